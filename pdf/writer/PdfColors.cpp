// Colours: the caller's notations, the internal colour text and the fill and
// stroke operators.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <cctype>
#include <cmath>

namespace tkr {

namespace {

// Names are in upper case because ParseColor compares them with the trimmed, upper-case input.
// Values are already in the internal form, a marker and components from 0 to 1, so they need no
// further conversion.
struct NamedColor {
    const char* name;
    const char* value;
};
constexpr NamedColor kNamed[] = { { "BLACK", "#0 0 0" }, { "GRAY", "#0.502 0.502 0.502" },
    { "SILVER", "#0.753 0.753 0.753" }, { "WHITE", "#1 1 1" }, { "MAROON", "#0.502 0 0" },
    { "RED", "#1 0 0" }, { "PURPLE", "#0.502 0 0.502" }, { "FUCHSIA", "#1 0 1" }, { "MAGENTA", "#1 0 1" },
    { "GREEN", "#0 0.502 0" }, { "LIME", "#0 1 0" }, { "OLIVE", "#0.502 0.502 0" }, { "YELLOW", "#1 1 0" },
    { "NAVY", "#0 0 0.502" }, { "BLUE", "#0 0 1" }, { "TEAL", "#0 0.502 0.502" }, { "AQUA", "#0 1 1" },
    { "CYAN", "#0 1 1" }, { "ORANGE", "#1 0.498 0" }, { "AZURE", "#0.941 1 1" }, { "GOLD", "#1 0.843 0" },
    { "LIGHTBLUE", "#0.678 0.847 0.902" }, { "LIGHTCYAN", "#0.878 1 1" },
    { "LIGHTGREEN", "#0.565 0.933 0.565" }, { "LIGHTPINK", "#1 0.714 0.757" },
    { "LIGHTYELLOW", "#1 1 0.878" }, { "TOMATO", "#1 0.388 0.278" }, { "VIOLET", "#0.933 0.51 0.933" },
    { "PINK", "#1 0.753 0.796" }, { "IVORY", "#1 1 0.941" }, { "DARKGRAY", "#0.663 0.663 0.663" },
    { "DARKCYAN", "#0 0.545 0.545" }, { "DARKBLUE", "#0 0 0.545" }, { "BROWN", "#0.647 0.165 0.165" },
    { "BEIGE", "#0.961 0.961 0.863" } };

} // namespace

std::string PdfWriter::HexToRgbText(const std::string& text) const
{
    // The text must start with its marker character, which is skipped. Up to six digits are used,
    // and fewer count from the right: "#FF" is the number 255, which is pure blue.
    std::string digits = text.substr(1, 6);
    if (digits.empty())
        throw PdfError(pdferr::TypeMismatch, pdferr::description(pdferr::TypeMismatch));
    std::uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            throw PdfError(pdferr::TypeMismatch, pdferr::description(pdferr::TypeMismatch));
        // Six hexadecimal digits fill 24 bits, so the value cannot overflow. "#FF8000" splits into
        // 255, 128 and 0, giving 1, 128/255 and 0.
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    float r = static_cast<float>((v >> 16) & 255) / 255.0f;
    float g = static_cast<float>((v >> 8) & 255) / 255.0f;
    float b = static_cast<float>(v & 255) / 255.0f;
    return FormatReal(r) + " " + FormatReal(g) + " " + FormatReal(b);
}

void PdfWriter::ParseColor(std::string& color, std::string& baseColor) const
{
    // The colour is rewritten in place. The result starts with # for RGB, @ for CMYK or % for
    // gray; any other text is a pattern name, and an empty one means no colour.
    baseColor.clear();
    const std::string c = color;
    if (c.empty())
        return;
    if (c[0] == '#') {
        color = std::string(1, '#').append(HexToRgbText(c.substr(0, 7)));
        return;
    }
    if (c[0] == '%') {
        // The number is a percentage of darkness while the operator wants lightness, so %30
        // becomes 0.7 and %0 becomes 1, white.
        double v = pdftext::lenientNumber(c.substr(1));
        color = std::string(1, '%').append(FormatReal(static_cast<float>((100 - v) / 100)));
        return;
    }
    if (c[0] == '@') {
        // Parts are separated by semicolons, which leaves the comma free as a decimal sign.
        std::string t = c.substr(1);
        for (auto& ch : t) {
            if (ch == ',')
                ch = '.';
        }
        auto parts = SplitText(t, ";");
        // Four parts are CMYK percentages: "@0;100;50;0" gives 0, 1, 0.5 and 0. Three parts are
        // RGB values up to 255 and take the # marker. Any other count leaves the colour empty.
        if (parts.size() == 4) {
            color.assign(1, '@');
            for (std::size_t i = 0; i < 4; ++i)
                color.append(i ? " " : "")
                    .append(FormatReal(static_cast<float>(pdftext::lenientNumber(parts[i]) / 100)));
        } else if (parts.size() == 3) {
            color.assign(1, '#');
            for (std::size_t i = 0; i < 3; ++i)
                color.append(i ? " " : "")
                    .append(FormatReal(static_cast<float>(pdftext::lenientNumber(parts[i]) / 255)));
        } else {
            color.clear();
        }
        return;
    }
    auto parts = SplitText(c, "|");
    std::string name = pdftext::upperTrim(parts[0]);
    for (const auto& n : kNamed) {
        if (name == n.name) {
            color = n.value;
            return;
        }
    }
    // A name missing from the table is kept in upper case as a pattern name. The part after the
    // bar is the colour to paint it with: "P1|RED" gives P1 with the base "#1 0 0".
    color = name;
    if (parts.size() > 1) {
        std::string base = pdftext::upperTrim(parts[1]);
        if (!base.empty()) {
            // The base has gone through the split at the bar, so it has no base of its own and the
            // second result is dropped.
            std::string dummy;
            base = parts[1];
            ParseColor(base, dummy);
            baseColor = base;
        }
    }
}

void PdfWriter::writeColor(const std::string& color, const std::string& baseColor, bool stroke)
{
    // PDF does not allow colour operators inside an uncoloured pattern, which takes its colour
    // from where it is used.
    if (uncolouredPattern_)
        return;
    // The reference picks the flag for stroke or fill once. An empty colour sets it without
    // writing an operator; it is cleared at the end, after an operator has gone out.
    bool& none = stroke ? noLine_ : noFill_;
    if (color.empty()) {
        none = true;
        return;
    }
    // Fill operators are lower case, stroke operators upper case.
    auto op = [stroke](const char* fill) {
        std::string o = fill;
        if (stroke) {
            for (auto& c : o)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return o;
    };
    // The marker selects the operator and is not written: a stroke with "#1 0 0" gives "1 0 0 RG".
    const std::string rest = color.substr(1);
    if (color[0] == '#')
        WriteContent(rest + " " + op("rg"));
    else if (color[0] == '@')
        WriteContent(rest + " " + op("k"));
    else if (color[0] == '%')
        WriteContent(rest + " " + op("g"));
    else if (baseColor.empty()) {
        WriteContent("/Pattern " + op("cs") + " /" + tag_ + color + " " + op("scn"));
        (stroke ? lineBase_ : fillBase_).clear();
    } else {
        // An uncoloured pattern needs a colour space for its base and the base components before
        // its name. The marker of the base picks the space, with RGB for anything other than CMYK
        // or gray.
        std::string space = baseColor[0] == '@' ? "CS-CMYK" : baseColor[0] == '%' ? "CS-GRAY" : "CS-RGB";
        WriteContent(
            "/" + space + " " + op("cs") + " " + baseColor.substr(1) + " /" + tag_ + color + " " + op("scn"));
    }
    none = false;
}

void PdfWriter::WriteFillColor(const std::string& color, const std::string& baseColor)
{
    // This and its stroke counterpart expect the parsed form, not the caller's notation, and leave
    // the stored colour to the caller.
    writeColor(color, baseColor, false);
}

void PdfWriter::WriteLineColor(const std::string& color, const std::string& baseColor)
{
    writeColor(color, baseColor, true);
}

void PdfWriter::setColor(const std::string& given, bool stroke)
{
    if (uncolouredPattern_)
        return;
    // An empty colour turns painting off but leaves the stored colour as it was.
    if (given.empty()) {
        (stroke ? noLine_ : noFill_) = true;
        return;
    }
    // Parsing comes first, so a malformed hexadecimal colour throws before anything is written or
    // stored.
    std::string c = ansiFromUtf8(given), base;
    ParseColor(c, base);
    writeColor(c, base, stroke);
    (stroke ? line_ : fill_) = c;
    (stroke ? lineBase_ : fillBase_) = base;
}

void PdfWriter::SetColorFill(const std::string& Color)
{
    setColor(Color, false);
}

void PdfWriter::SetColorLine(const std::string& Color)
{
    setColor(Color, true);
}

void PdfWriter::SetColorText(const std::string& Color)
{
    if (uncolouredPattern_)
        return;
    if (Color.empty()) {
        noText_ = true;
        return;
    }
    // Unlike fill and line, the text colour is just parsed and stored here; no operator is
    // written.
    std::string c = ansiFromUtf8(Color), base;
    ParseColor(c, base);
    text_ = c;
    textBase_ = base;
    noText_ = false;
}

void PdfWriter::maskBytes(const std::string& colorMask, int rgb[3]) const
{
    // Black is the result unless the colour parses to RGB, so gray, CMYK, pattern and empty
    // colours all give three zeros.
    rgb[0] = rgb[1] = rgb[2] = 0;
    std::string c = ansiFromUtf8(colorMask), base;
    ParseColor(c, base);
    if (c.empty() || c[0] != '#')
        return;
    auto parts = SplitText(c.substr(1), " ");
    // Rounding recovers the byte from the shortened fraction: GRAY is stored as 0.502, and 0.502 *
    // 255 = 128.01 gives 128.
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i)
        rgb[i] = static_cast<int>(std::nearbyint(pdftext::lenientNumber(parts[i]) * 255));
}

} // namespace tkr
