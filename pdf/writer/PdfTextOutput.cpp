// Single lines of text: measuring, placing, aligning, justifying, fitting and
// decorating them, and the text state the text members share.
#include "pdf/writer/PdfWriter.h"

#include <cmath>
#include <limits>

namespace tkr {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;

// Counts bytes of the one-byte font encoding, not UTF-8 characters; 32767 still passes, 32768
// throws Overflow.
void checkLength(const std::string& text)
{
    // The character counters of the measuring are 16-bit.
    if (text.size() > 32767)
        throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
}

} // namespace

// Works in points and divides by scale_ at the end, so the result is in user units. Character
// spacing counts once per byte, the last included, and word spacing once per code 32. Two glyphs
// of width 500 at size 12, without spacing, at 100 percent and scale 1, give 1000 * 12 / 1000 =
// 12. An unknown font index gives 0 before the length is checked.
float PdfWriter::MeasureText(const std::string& text, std::int32_t fontIndex, float size) const
{
    if (fontIndex < 1 || fontIndex > fontCount_)
        return 0;
    checkLength(text);
    const auto& widths = fonts_[static_cast<std::size_t>(fontIndex)].Widths;
    double sum = 0;
    std::int32_t blanks = 0;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        sum += widths[code];
        if (code == 32)
            ++blanks;
    }
    const double n = static_cast<double>(text.size());
    return static_cast<float>(
        (n * charSpacing_ + sum * size / 1000.0 + blanks * wordSpacing_) * hScaling_ / 100.0 / scale_);
}

// The phrase must become font bytes first, because Widths is indexed by one-byte code.
float PdfWriter::GetTextWidth(const std::string& Phrase)
{
    return MeasureText(fontBytes(Phrase), currentFontIndex_, fontSize_);
}

// The plain font height in user units, without leading_; ShowText applies the leading itself. A
// Height of 1100 at size 10 and scale 1 gives 11.
float PdfWriter::GetTextHeight() const
{
    if (currentFontIndex_ < 1 || currentFontIndex_ > fontCount_)
        return 0;
    return static_cast<float>(fonts_[static_cast<std::size_t>(currentFontIndex_)].Height
        * static_cast<double>(fontSize_) / 1000.0 / scale_);
}

// Takes font bytes, with x, y, width and indent in user units, and throws before writing anything
// when no valid font is selected. Flag 2 aligns right, 4 centres, 64 justifies, 128 shrinks to the
// width and 256 shrinks or stretches to it. With 64 the caller's string itself is changed.
void PdfWriter::ShowText(
    float x, float y, float width, std::string& text, float indent, std::int32_t flags, bool newLine)
{
    if (currentFontIndex_ < 1 || currentFontIndex_ > fontCount_)
        throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
    const PdfFont& font = fonts_[static_cast<std::size_t>(currentFontIndex_)];
    const float s = scale_;
    const float size = fontSize_;
    const float rememberedScaling = hScaling_;
    bool scalingReset = false;

    // 1. measure
    float measured = 0, textWidth = 0, blankWidth = 0;
    std::int32_t blanks = 0;
    if (flags & 64) {
        std::size_t at;
        // Each pass drops one blank of a pair until runs are single, so at most one trailing blank
        // is left to pop below. Extra blanks would otherwise take a share of the spare width.
        while ((at = text.find("  ")) != std::string::npos)
            text.erase(at, 1);
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        checkLength(text);
        const double unit = size / 1000.0 * hScaling_ / 100.0 / s;
        double sum = 0;
        for (char c : text) {
            const auto code = static_cast<unsigned char>(c);
            if (code == 32)
                ++blanks;
            else
                sum += font.Widths[code] * unit;
        }
        // Here measured holds the glyphs without the blanks, which is why the justify case
        // subtracts the blanks separately.
        measured = static_cast<float>(sum);
        blankWidth = static_cast<float>(font.Widths[32] * unit);
        textWidth = measured + blanks * blankWidth;
    } else {
        // The fitting ratio is written as an absolute Tz value, so the text has to be measured at
        // 100 percent; the caller's scaling comes back at the end.
        if (flags & (128 | 256)) {
            hScaling_ = 100;
            scalingReset = true;
        }
        measured = textWidth = MeasureText(text, currentFontIndex_, size);
    }
    // Counting the indent here and adding it to shift later keeps the alignment right: width 100,
    // text 40 and indent 10, centred, give (100 - 50) / 2 + 10 = 35.
    if (indent != 0)
        measured += indent;

    // 3. alignment inside the width
    float shift = 0;
    std::string prefix, suffix;
    // 455 keeps bits 1, 2, 4, 64, 128 and 256. The match is exact, so two alignment bits together
    // fall to the default and leave shift at 0.
    switch (flags & 455) {
    case 2:
        shift = width - measured;
        break;
    case 4:
        shift = (width - measured) / 2;
        break;
    case 64:
        // Without a blank there is nothing to stretch and the division would be by zero, so such a
        // text stays at the left.
        if (blanks >= 1) {
            // Width 100, glyphs 70 and five blanks of 4 leave 10, so each blank grows by 2. The
            // suffix puts the regular word spacing back, and textWidth grows so that decoration
            // lines span the stretched text.
            const float spare = width - measured - blanks * blankWidth;
            prefix = FormatScaled(spare / blanks) + " Tw ";
            suffix = " " + FormatReal(wordSpacing_) + " Tw";
            textWidth += spare;
        }
        break;
    case 128:
    case 256:
        // Text of 200 in a width of 150 gets 75 Tz under either flag; text of 100 is widened to
        // 150 Tz only under 256.
        if (measured > width) {
            prefix = FormatReal(width * 100 / measured) + " Tz ";
            suffix = " " + FormatReal(rememberedScaling) + " Tz";
        } else if ((flags & 455) == 256) {
            prefix = FormatReal(width * 100 / measured) + " Tz ";
            suffix = "  " + FormatReal(rememberedScaling) + " Tz";
        }
        break;
    default:
        break;
    }
    if (indent != 0)
        shift += indent;

    // 5. the box of what is drawn, in points from the bottom of the page
    const float descent = size * static_cast<float>(font.Descent) / 1000;
    const float height = GetTextHeight();
    // y runs down from the top of the page while the box runs up from the bottom, hence the
    // subtraction from pageHeight_. The second vertical edge lies one leaded line height above the
    // first.
    SetLastBox((shift + x) * s, pageHeight_ - y * s + descent, (shift + x + measured) * s,
        (height * leading_ - y) * s + descent + pageHeight_);
    const float advance = height * s * leading_;
    const float start = (shift + x) * s;

    // PDF paints filled glyphs with the same colour as filled shapes, so the text colour is
    // swapped in and the fill colour written back afterwards.
    const bool recolour = fill_ != text_ || fillBase_ != textBase_;
    if (recolour)
        WriteFillColor(text_, textBase_);
    WriteContent("BT");
    WriteContent("/" + tag_ + currentFontName_ + " " + FormatReal(size) + " Tf ");
    // The -1 turns the glyphs upright, since y grows downwards here.
    WriteContent("1 0 0 -1 " + FormatReal(start) + " " + FormatScaled(y) + " Tm");
    WriteContent(prefix + "(" + EscapeString(text) + ") Tj" + suffix);
    WriteContent("ET");

    // Bit 4 draws a line below the baseline, 8 above the text and 16 through it. At size 16 the
    // offsets are 2, -12.8 and -4.8, with a line width of 1. The q/Q pair undoes the colour, width
    // and origin set for them.
    if (fontStyle_ & (4 | 8 | 16)) {
        WriteContent("q");
        if (line_ != text_ || lineBase_ != textBase_)
            WriteLineColor(text_, textBase_);
        WriteContent(FormatReal(size / 16) + " w ");
        WriteContent("1 0 0 1 " + FormatReal(start) + " " + FormatScaled(y) + " cm");
        const float offsets[3] = { size / 8, size * -0.8f, size * -0.3f };
        const int bits[3] = { 4, 8, 16 };
        for (int i = 0; i < 3; ++i) {
            if (fontStyle_ & bits[i])
                WriteContent("0 " + FormatReal(offsets[i]) + " m " + FormatScaled(textWidth) + " "
                    + FormatReal(offsets[i]) + " l S");
        }
        WriteContent("Q");
    }
    if (recolour)
        WriteFillColor(fill_, fillBase_);
    if (scalingReset)
        hScaling_ = rememberedScaling;

    // x_ and y_ are kept in points, so callers divide them by scale_ before passing them back in.
    if (newLine) {
        x_ = 0;
        y_ = y * s + advance;
    } else {
        x_ = (textWidth + x) * s;
        y_ = y * s;
    }
}

// With a width of 0, x is the anchor: the text starts there, ends there with Align 2, or is
// centred on it with 4. The mask keeps out the justify and fit flags, which need a real width.
void PdfWriter::DrawText(float x, float y, const std::string& Text, std::int32_t Align)
{
    std::string bytes = fontBytes(Text);
    ShowText(x, y, 0, bytes, 0, Align & 7, false);
}

void PdfWriter::WriteText(const std::string& Text, std::int32_t TextStyle, float PercenteSize)
{
    const float savedY = y_;
    const float savedSize = fontSize_;
    const float s = scale_;
    const float x = x_ / s;
    float y = 0;
    if (TextStyle == 0) {
        y = y_ / s;
    } else {
        // Taken before the size changes, so style 1 rises by half the height of the full-size
        // font.
        const float h = GetTextHeight();
        fontSize_ = PercenteSize / 100 * fontSize_;
        const float d = currentFontIndex_ >= 1 && currentFontIndex_ <= fontCount_
            ? static_cast<float>(fonts_[static_cast<std::size_t>(currentFontIndex_)].Descent)
            : 0;
        if (TextStyle == 3)
            y = y_ / s;
        else if (TextStyle == 2)
            y = (y_ - d * (savedSize + fontSize_) / 1000) / s;
        else if (TextStyle == 1)
            y = (y_ - d * fontSize_ / 1000) / s - h / 2;
    }
    std::string bytes = fontBytes(Text);
    // The size and y_ are put back on failure too; x_ keeps its advance so that the next text
    // continues the line.
    try {
        ShowText(x, y, 0, bytes, 0, 1, false);
    } catch (...) {
        y_ = savedY;
        fontSize_ = savedSize;
        throw;
    }
    y_ = savedY;
    fontSize_ = savedSize;
}

void PdfWriter::WriteTextLn(const std::string& Text)
{
    std::string bytes = fontBytes(Text);
    ShowText(x_ / scale_, y_ / scale_, 0, bytes, 0, 1, true);
}

void PdfWriter::DrawTextCircular(
    float x, float y, float Ray, const std::string& Text, float StartAngle, std::int32_t Align)
{
    const std::string bytes = fontBytes(Text);
    // The arc length of one degree, so dividing a text width by k gives degrees.
    const float k = static_cast<float>(Ray * kRadiansPerDegree);
    const float arc = MeasureText(bytes, currentFontIndex_, fontSize_) / k;
    if ((Align & 7) == 2)
        StartAngle -= arc;
    else if ((Align & 7) == 4)
        StartAngle -= arc / 2;
    float angle = StartAngle;
    for (char c : bytes) {
        std::string one(1, c);
        const float a = MeasureText(one, currentFontIndex_, fontSize_) / k;
        const float m = angle + a / 2;
        const double r = m * kRadiansPerDegree;
        // Each character gets its own space, with the origin on the circle at the middle of its
        // arc. At m = 270, the top of the circle, the rotation is 0 and the character stands
        // upright.
        BeginSpace(static_cast<float>(x + Ray * std::cos(r)), static_cast<float>(y + Ray * std::sin(r)), 1, 1,
            270 - m);
        ShowText(0, 0, 0, one, 0, 4, false);
        EndSpace();
        angle += a;
    }
    const float s = scale_;
    // ShowText set the box for each single character; this replaces it with the square around the
    // whole circle.
    SetLastBox((x - Ray) * s, pageHeight_ - (y - Ray) * s, (x + Ray) * s, pageHeight_ - (y + Ray) * s);
    SetXY(x, y);
}

// The value is both kept and written, so that MeasureText agrees with what the page shows; the
// next two setters do the same.
void PdfWriter::SetCharSpacing(float w)
{
    charSpacing_ = w;
    WriteContent(FormatReal(charSpacing_) + " Tc");
}

void PdfWriter::SetWordSpacing(float w)
{
    wordSpacing_ = w;
    WriteContent(FormatReal(wordSpacing_) + " Tw");
}

void PdfWriter::SetTextHorizontalScaling(float Percent)
{
    hScaling_ = Percent;
    WriteContent(FormatReal(hScaling_) + " Tz");
}

// The mode is only written, not kept, as measuring does not depend on it.
void PdfWriter::SetTextMode(std::int32_t Mode)
{
    if (Mode < std::numeric_limits<std::int16_t>::min() || Mode > std::numeric_limits<std::int16_t>::max())
        throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
    WriteContent(std::to_string(Mode) + " Tr");
}

// A negative LineSpacing keeps the current leading. Indentation and padding are converted to
// points with the scale of this moment, while Ray is stored as given.
void PdfWriter::SetBoxStyle(float LineSpacing, float Indentation, float PaddingLeft, float PaddingTop,
    float PaddingRight, float PaddingBottom, std::int32_t BoxBorder, float Ray)
{
    if (LineSpacing >= 0)
        leading_ = LineSpacing;
    boxIndentation_ = Indentation * scale_;
    boxPadding_[0] = PaddingLeft * scale_;
    boxPadding_[1] = PaddingTop * scale_;
    boxPadding_[2] = PaddingRight * scale_;
    boxPadding_[3] = PaddingBottom * scale_;
    textBoxBorder_ = BoxBorder;
    boxRay_ = Ray;
}

// An empty name forgets all tags by resetting the count. A known name, compared case-sensitively,
// is overwritten; a new one is silently ignored once 255 are in use.
void PdfWriter::SetTextTag(const std::string& TagName, const std::string& FontFamily, float FontSize,
    std::int32_t FontStyle, std::int32_t Encoding, const std::string& FontColor, const std::string& BackColor)
{
    if (TagName.empty()) {
        textTagCount_ = 0;
        return;
    }
    std::int32_t index = 0;
    for (std::int32_t i = 1; i <= textTagCount_; ++i) {
        if (textTags_[static_cast<std::size_t>(i)].TagName == TagName) {
            index = i;
            break;
        }
    }
    if (index == 0) {
        if (textTagCount_ == 255)
            return;
        ++textTagCount_;
        // Slot 0 stays unused, hence 256 entries for 255 tags. The first tag after a reset also
        // wipes the old entries.
        if (textTagCount_ == 1)
            textTags_.assign(256, PdfTextTag {});
        index = textTagCount_;
    }
    PdfTextTag& tag = textTags_[static_cast<std::size_t>(index)];
    tag.TagName = TagName;
    tag.FontFamily = FontFamily;
    tag.FontStyle = FontStyle;
    tag.Encoding = Encoding;
    tag.FontSize = FontSize;
    std::string base;
    tag.FontColor = FontColor;
    // ParseColor works on the stored string itself; the base colour it hands back is not kept in
    // the tag.
    ParseColor(tag.FontColor, base);
    tag.BackColor = BackColor;
    ParseColor(tag.BackColor, base);
}

} // namespace tkr
