// The font table: standard fonts with their built-in metrics, TrueType fonts
// embedded from a file, and the font objects of both.
#include "pdf/fonts/PdfFontTables.h"
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tkr {

namespace {

// Keeps the font table of the document and writes the objects for its fonts. SetFont picks a font
// by family, style and charset; one not yet known gets a new record, built-in metrics and its
// object at once. AddFont reads a TrueType file, derives widths and descriptor values from its
// tables and embeds the file, after which SetFont finds it by its alias. The metric loaders and
// WriteFontObjects work on the newest record, so they have to run before another record is added.
// Both ways write to the output file, which must be open by then.
std::string withoutBlanks(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c != ' ')
            out += c;
    }
    return out;
}

} // namespace

// Records count from 1, so index 0 stays unused and can mean "not found". The returned reference
// holds only until the next call, which may move the whole table.
PdfFont& PdfWriter::newFontRecord()
{
    ++fontCount_;
    growTable(static_cast<std::size_t>(fontCount_), fontTableBound_);
    fonts_.reserve(fontTableBound_ + 1);
    fonts_.resize(static_cast<std::size_t>(fontCount_) + 1);
    fonts_[static_cast<std::size_t>(fontCount_)] = PdfFont {};
    return fonts_[static_cast<std::size_t>(fontCount_)];
}

// Writes to the file only when a font is used for the first time, and then needs a document opened
// by BeginDoc. Later calls with the same font just select it.
void PdfWriter::SetFont(const std::string& FontFamily, float Size, std::int32_t Style, std::int32_t Encoding)
{
    fontFamily_ = FontFamily;
    fontStyle_ = Style;
    fontEncoding_ = Encoding;
    // A size of 0 keeps the current one; if none was ever set, 10 is used.
    if (Size != 0)
        fontSize_ = Size;
    if (fontSize_ == 0)
        fontSize_ = 10;

    std::string family = withoutBlanks(FontFamily);
    const std::string upper = pdftext::upper(family);
    if (upper == "TIMES" || upper == "TIMESNEWROMAN")
        family = "TimesNewRoman";
    else if (upper == "COURIER" || upper == "COURIERNEW")
        family = "CourierNew";
    else if (upper == "HELVETICA" || upper == "ARIAL")
        family = "Arial";
    else if (upper == "SYMBOL")
        family = "Symbol";
    else if (upper == "ZAPFDINGBATS")
        family = "ZapfDingbats";

    std::string name = family;
    const bool standard = family == "Arial" || family == "CourierNew" || family == "TimesNewRoman";
    const bool symbolic = family == "Symbol" || family == "ZapfDingbats";
    std::int32_t found = 0;
    if (standard) {
        // Bits 1 and 2 are bold and italic; other style bits do not affect the choice of font.
        // "Times New Roman" with style 3 and charset 204 becomes "TimesNewRoman,BoldItalic-204",
        // so each charset has its own resource.
        std::string style = (Style & 1) ? "Bold" : "";
        if (Style & 2)
            style += "Italic";
        if (!style.empty())
            name += "," + style;
        if (Encoding != 0)
            name += "-" + std::to_string(Encoding);
    } else if (!symbolic) {
        // A TrueType font is found by its alias whatever the charset asked
        // for: it has the one charset it was added with.
        const std::string alias = pdftext::upper(family);
        for (std::int32_t i = 1; i <= fontCount_ && found == 0; ++i) {
            const PdfFont& f = fonts_[static_cast<std::size_t>(i)];
            if (f.IsTrueType && f.Key == alias)
                found = i;
        }
        // Another family in another charset gets a resource name of its own.
        if (found == 0 && Encoding != 0)
            name += "-" + std::to_string(Encoding);
    }

    const std::string key = pdftext::upper(name);
    // Symbol and ZapfDingbats are the same in every charset.
    for (std::int32_t i = 1; i <= fontCount_ && found == 0; ++i) {
        const PdfFont& f = fonts_[static_cast<std::size_t>(i)];
        if (f.Key == key && (f.Charset == Encoding || symbolic))
            found = i;
    }
    if (found == 0) {
        PdfFont& f = newFontRecord();
        f.Charset = Encoding;
        // Charset and differences have to be in the record before the metrics are loaded, since
        // the Arial and Times loaders choose their widths by the record's charset.
        if (family != "Symbol" && family != "ZapfDingbats")
            f.Differences = pdffonts::charsetDifferences(Encoding);
        if (family == "TimesNewRoman")
            LoadTimesMetrics(Style);
        else if (family == "CourierNew")
            LoadCourierNewMetrics(Style);
        else if (family == "Symbol")
            LoadSymbolMetrics();
        else if (family == "ZapfDingbats")
            LoadZapfDingbatsMetrics();
        else
            LoadArialMetrics(Style);
        // The loader has just set the key from the plain font name, without the charset. The full
        // key has to replace it: with "ARIAL" in place of "ARIAL-204" the search above would miss,
        // and each call would add the font again.
        fonts_[static_cast<std::size_t>(fontCount_)].Key = key;
        WriteFontObjects(name, {}, 0, {});
        found = fontCount_;
    }
    currentFontName_ = name;
    currentFontIndex_ = found;
}

namespace {

// What every standard-font loader puts into the newest record.
void fillStandard(PdfFont& f, const std::string& name, std::int16_t height, std::int32_t descent,
    const pdffonts::WidthTable& widths)
{
    f.IsTrueType = false;
    f.Name = name;
    f.Height = height;
    f.Descent = descent;
    f.Widths = widths;
    f.Key = pdftext::upper(f.Name);
}

pdffonts::WidthTable courierWidths()
{
    pdffonts::WidthTable widths;
    widths.fill(600);
    return widths;
}

} // namespace

void PdfWriter::LoadArialMetrics(std::int32_t style)
{
    PdfFont& f = fonts_[static_cast<std::size_t>(fontCount_)];
    fillStandard(
        f, "Arial" + pdffonts::styleSuffix(style), 1221, -221, pdffonts::arialWidths(f.Charset, style));
}

void PdfWriter::LoadTimesMetrics(std::int32_t style)
{
    PdfFont& f = fonts_[static_cast<std::size_t>(fontCount_)];
    fillStandard(f, "TimesNewRoman" + pdffonts::styleSuffix(style), 1107, -216,
        pdffonts::timesWidths(f.Charset, style));
}

void PdfWriter::LoadCourierNewMetrics(std::int32_t style)
{
    // The pitch is fixed, so a single table, built on first use, serves all styles and charsets.
    static const pdffonts::WidthTable widths = courierWidths();
    fillStandard(fonts_[static_cast<std::size_t>(fontCount_)], "CourierNew" + pdffonts::styleSuffix(style),
        1133, -300, widths);
}

void PdfWriter::LoadSymbolMetrics()
{
    fillStandard(fonts_[static_cast<std::size_t>(fontCount_)], "Symbol", 1225, -220, pdffonts::symbol());
}

void PdfWriter::LoadZapfDingbatsMetrics()
{
    fillStandard(
        fonts_[static_cast<std::size_t>(fontCount_)], "ZapfDingbats", 1221, -221, pdffonts::zapfDingbats());
}

// Writes one object for a standard font and up to three for a TrueType font: the font as n, its
// descriptor as n + 1 and the file as n + 2. These references are written ahead of their objects,
// so no other object may be started in between.
std::int32_t PdfWriter::WriteFontObjects(const std::string& fontName, const PdfBytes& fontFile,
    std::int32_t fontFileLength, const std::string& descriptorText)
{
    const PdfFont& r = fonts_[static_cast<std::size_t>(fontCount_)];
    std::int32_t n = 0;
    StartObj(n);
    // EndDoc puts this list into the page resources and the form dictionary. The tag makes the
    // name match the one page content has to use.
    fontEntries_ += "/" + tag_ + fontName + " " + std::to_string(n) + " 0 R ";
    WriteLine(std::string("<< /Type /Font /Subtype /") + (r.IsTrueType ? "TrueType" : "Type1") + " /Name /"
        + tag_ + fontName + " /BaseFont /" + r.Name + " /FirstChar 32 /LastChar 255");
    const std::string upperName = pdftext::upper(r.Name);
    // Symbol and ZapfDingbats bring an encoding of their own, which an /Encoding entry would
    // override.
    if (upperName != "SYMBOL" && upperName != "ZAPFDINGBATS")
        WriteLine("/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
            + (r.Differences.empty() ? std::string() : "/Differences " + r.Differences) + " >>");
    std::string widths = "/Widths [";
    // Covers the 224 codes declared by /FirstChar and /LastChar. The line breaks after each
    // sixteenth code, first after 47.
    for (int code = 32; code < 256; ++code) {
        widths += std::to_string(r.Widths[static_cast<std::size_t>(code)]) + " ";
        if ((code & 15) == 15)
            widths += "\r";
    }
    widths += "]\r>>";
    if (!r.IsTrueType) {
        WriteLine(widths);
        EndObj();
        return n;
    }
    // The width text ends with ">>" and closes the dictionary, so the descriptor entry has to come
    // before it.
    WriteLine("/FontDescriptor " + std::to_string(n + 1) + " 0 R\r" + widths);
    EndObj();
    StartObj(0);
    WriteLine("<< /Type /FontDescriptor /FontName /" + r.Name + " " + descriptorText + " ");
    // A length of 0, as after a font file that could not be read, leaves a descriptor without an
    // embedded file.
    if (fontFileLength != 0) {
        WriteLine("/FontFile2 " + std::to_string(n + 2) + " 0 R >>");
        EndObj();
        StartObj(0);
        WriteLine("<<");
        WriteStream(fontFile, 0, "", fontFileLength, StreamKind::EmbeddedFile);
        EndObj();
    } else {
        WriteLine(" >>");
        EndObj();
    }
    return n;
}

// Turns text into the byte codes of the selected font, so the font has to be set before the text
// is converted. With no font selected, charset 0 applies.
std::string PdfWriter::fontBytes(const std::string& utf8) const
{
    std::int32_t charset = 0;
    if (currentFontIndex_ >= 1 && currentFontIndex_ <= fontCount_)
        charset = fonts_[static_cast<std::size_t>(currentFontIndex_)].Charset;
    if (pdffonts::groupOf(charset) == pdffonts::CharsetGroup::Western)
        return ansiFromUtf8(utf8);
    return pdffonts::encodeForCharset(utf8, charset);
}

// ------------------------------------------------------------ TrueType

namespace {

// Big-endian fields of a font file read in memory; a read outside the file
// throws, and the step that made it is recorded and skipped.
struct FontImage {
    // Only a reference, so the byte buffer has to outlive this object.
    const PdfBytes& bytes;

    std::int64_t read(std::int64_t offset, int size, bool isUnsigned) const
    {
        if (offset < 0 || offset + size > static_cast<std::int64_t>(bytes.size()))
            throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
        std::int64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = v * 256 + bytes[static_cast<std::size_t>(offset + i)];
        // Signed fields are two's complement: the bytes FF FF read as 65535 and become -1.
        if (size == 2 && !isUnsigned && v > 32767)
            v -= 65536;
        if (size == 4 && !isUnsigned && v > 2147483647)
            v -= 4294967296LL;
        // Values past 2147483647 are refused instead of being used as table offsets.
        if (size == 4 && isUnsigned && v > 2147483647)
            throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
        return v;
    }
    std::int64_t u16(std::int64_t offset) const { return read(offset, 2, true); }
    std::int64_t s16(std::int64_t offset) const { return read(offset, 2, false); }
    std::int64_t u32(std::int64_t offset) const { return read(offset, 4, true); }
};

std::int32_t roundEven(double v)
{
    // With the default rounding mode, halves go to the even neighbour: 0.5 gives 0, and both 1.5
    // and 2.5 give 2.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace

// A missing file ends the call with an empty alias and no new record. Past that point a font is
// always added, even when steps failed, so a caller has to look at the recorded error, which is
// that of the last failed step. The last two parameters are not used.
std::string PdfWriter::AddFont(const std::string& TTFFile, const std::string& FontAlias, bool, std::int32_t)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(TTFFile, ec)) {
        RecordError("AddFont", TTFFile, pdferr::FileNotFound, pdferr::description(pdferr::FileNotFound));
        return {};
    }
    PdfBytes image;
    // Every step below that fails is recorded and skipped; what it would have
    // set keeps its earlier value.
    auto step = [&](auto&& body) {
        try {
            body();
        } catch (const PdfError& e) {
            RecordError("AddFont", TTFFile, e.number(), pdferr::description(e.number()));
        }
    };
    step([&] {
        std::ifstream in(TTFFile, std::ios::binary);
        if (!in)
            throw PdfError(pdferr::PathFileAccess, pdferr::description(pdferr::PathFileAccess));
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const FontImage f { image };

    std::int64_t os2 = 0, head = 0, hhea = 0, hmtx = 0, glyf = 0, loca = 0, post = 0, name = 0, cmap = 0;
    step([&] {
        const std::int64_t tables = f.u16(4);
        for (std::int64_t i = 0; i < tables; ++i) {
            const std::int64_t rec = 12 + 16 * i;
            // The value is dropped; the read is there for its range check. It throws unless the
            // record reaches into the file up to its offset field, and only then may the tag be
            // taken through iterators, which check nothing.
            f.u32(rec + 8);
            const std::string tag(image.begin() + rec, image.begin() + rec + 4);
            const std::int64_t offset = f.u32(rec + 8);
            if (tag == "OS/2")
                os2 = offset;
            else if (tag == "head")
                head = offset;
            else if (tag == "hhea")
                hhea = offset;
            else if (tag == "hmtx")
                hmtx = offset;
            else if (tag == "glyf")
                glyf = offset;
            else if (tag == "loca")
                loca = offset;
            else if (tag == "post")
                post = offset;
            else if (tag == "name")
                name = offset;
            else if (tag == "cmap")
                cmap = offset;
        }
    });

    float scale = 0;
    bool haveScale = false;
    std::int32_t avgWidth = 0, ascent = 0, descent = 0, maxWidth = 0, missingWidth = 0;
    std::int64_t weight = 0, metricsCount = 0;
    bool shortLoca = false, fixedPitch = false, symbolic = false;
    float italicAngle = 0;
    auto scaled = [&](std::int64_t v) {
        if (!haveScale)
            throw PdfError(pdferr::DivisionByZero, pdferr::description(pdferr::DivisionByZero));
        return roundEven(static_cast<double>(v) * static_cast<double>(scale));
    };
    step([&] {
        const std::int64_t units = f.u16(head + 18);
        if (units == 0)
            throw PdfError(pdferr::DivisionByZero, pdferr::description(pdferr::DivisionByZero));
        // Brings font units to the thousandths of the font size that PDF uses. With 2048 units the
        // factor is about 0.488, and a width of 1139 becomes 556. Without it, scaled throws and
        // the dependent values stay 0.
        scale = 1000.0f / static_cast<float>(units);
        haveScale = true;
    });
    step([&] { avgWidth = scaled(f.s16(os2 + 2)); });
    step([&] { ascent = scaled(f.u16(os2 + 74)); });
    // The file stores the descent as a positive distance and PDF wants it negative: 434 units of
    // 2048 become -212.
    step([&] { descent = scaled(-f.u16(os2 + 76)); });
    step([&] { weight = f.u16(os2 + 4); });
    step([&] { shortLoca = f.s16(head + 50) == 0; });
    step([&] { maxWidth = scaled(f.u16(hhea + 10)); });
    step([&] { metricsCount = f.u16(hhea + 34); });
    // The first entry of hmtx belongs to glyph 0, which stands for a missing character.
    step([&] { missingWidth = scaled(f.u16(hmtx)); });
    step([&] {
        const double angle
            = static_cast<double>(f.s16(post + 4)) + static_cast<double>(f.u16(post + 6)) / 65536.0;
        italicAngle = static_cast<float>(std::nearbyint(angle * 100.0) / 100.0);
    });
    step([&] { fixedPitch = f.u32(post + 12) != 0; });

    // Indexed by Unicode value up to 8482, U+2122, the highest character that Windows-1252
    // contains. Glyph 0 means that the font lacks the character.
    std::vector<std::uint16_t> glyphMap(8483, 0);
    step([&] {
        const std::int64_t records = f.u16(cmap + 2);
        for (std::int64_t i = 0; i < records; ++i) {
            const std::int64_t rec = cmap + 4 + 8 * i;
            if (f.u16(rec) != 3)
                continue;
            // Within platform 3, encoding 0 marks a symbol font. The flag later decides which name
            // record is read and which descriptor flag is set.
            symbolic = f.u16(rec + 2) == 0;
            const std::int64_t sub = cmap + f.u32(rec + 4);
            if (f.u16(sub) != 4)
                continue;
            const std::int64_t segs = f.u16(sub + 6) / 2;
            for (std::int64_t k = 0; k < segs; ++k) {
                // Format 4 holds parallel arrays of segs two-byte fields. Two padding bytes follow
                // the end codes, which is why they start at 14 and the others count from 16.
                const std::int64_t endCode = f.u16(sub + 14 + 2 * k);
                const std::int64_t startCode = f.u16(sub + 16 + 2 * segs + 2 * k);
                const std::int64_t delta = f.s16(sub + 16 + 4 * segs + 2 * k);
                const std::int64_t rangeAt = sub + 16 + 6 * segs + 2 * k;
                const std::int64_t range = f.u16(rangeAt);
                const std::int64_t last = std::min<std::int64_t>(endCode, 8482);
                for (std::int64_t c = startCode; c <= last; ++c) {
                    std::int64_t glyph = 0;
                    if (range == 0) {
                        // Glyph numbers wrap at 16 bits: character 65 with a delta of -29 gives
                        // glyph 36.
                        glyph = (c + delta) & 0xFFFF;
                    } else {
                        // The range offset counts from the place where it is stored itself, hence
                        // rangeAt in the sum. A glyph of 0 stays 0, because adding the delta would
                        // turn a missing character into some other glyph.
                        const std::int64_t g = f.u16(rangeAt + range + 2 * (c - startCode));
                        glyph = g == 0 ? 0 : (g + delta) & 0xFFFF;
                    }
                    glyphMap[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(glyph);
                }
                // Segments are sorted by end code, so the ones that follow lie beyond the map.
                if (endCode >= 8482)
                    break;
            }
            break;
        }
    });

    std::array<std::int16_t, 256> widths {};
    std::int64_t box[4] = { 0, 0, 0, 0 }; // xMin, yMin, xMax, yMax
    const auto map = pdffonts::charsetUnicodeMap(0);
    for (int code = 0; code < 256; ++code) {
        // Each code is a step of its own, so one bad glyph costs no other code its width. The
        // width is set before the outline is read and therefore survives a bad outline entry.
        step([&] {
            const std::int32_t u = map[static_cast<std::size_t>(code)];
            if (u == -1) {
                widths[static_cast<std::size_t>(code)] = static_cast<std::int16_t>(missingWidth);
                return;
            }
            const std::int64_t g = glyphMap[static_cast<std::size_t>(u)];
            // Glyphs beyond the metrics count share the last width in the table, as fixed-pitch
            // fonts use it.
            const std::int64_t entry = g < metricsCount ? g : metricsCount - 1;
            widths[static_cast<std::size_t>(code)]
                = static_cast<std::int16_t>(scaled(f.u16(hmtx + 4 * entry)));
            // The short form of loca stores half the offset, so it is doubled. The next entry
            // marks the end of the glyph.
            const std::int64_t at = shortLoca ? 2 * f.u16(loca + 2 * g) : f.u32(loca + 4 * g);
            const std::int64_t next = shortLoca ? 2 * f.u16(loca + 2 * (g + 1)) : f.u32(loca + 4 * (g + 1));
            // Equal offsets mean a glyph without outline, such as the space. A negative contour
            // count marks a composite glyph, which adds nothing to the box.
            if (at == next || f.s16(glyf + at) < 0)
                return;
            box[0] = std::min(box[0], f.s16(glyf + at + 2));
            box[1] = std::min(box[1], f.s16(glyf + at + 4));
            box[2] = std::max(box[2], f.s16(glyf + at + 6));
            box[3] = std::max(box[3], f.s16(glyf + at + 8));
        });
    }
    if (haveScale) {
        for (auto& v : box)
            v = roundEven(static_cast<double>(static_cast<float>(v) * scale));
    }

    std::string fullName;
    step([&] {
        const std::int64_t count = f.u16(name + 2);
        const std::int64_t strings = name + f.u16(name + 4);
        bool taken = false;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t rec = name + 6 + 12 * i;
            // Reads the full font name, name number 4, in the encoding that fits the character map
            // found above.
            if (f.u16(rec) != 3 || f.u16(rec + 2) != (symbolic ? 0 : 1) || f.u16(rec + 6) != 4)
                continue;
            const std::int64_t language = f.u16(rec + 4);
            const bool english = language == 0x0409 || language == 0x0809 || language == 0x0C09
                || language == 0x1009 || language == 0x1409 || language == 0x1809;
            // The first match is taken in any language; after that only an English one may replace
            // it, and it ends the search.
            if (taken && !english)
                continue;
            const std::int64_t length = f.u16(rec + 8);
            const std::int64_t offset = f.u16(rec + 10);
            std::string text;
            // The text is UTF-16 with the high byte first, so the low bytes sit at odd places: 00
            // 41 gives "A". Blanks are dropped because the result becomes a PDF name.
            for (std::int64_t j = 1; j <= length - 1; j += 2) {
                const char c = static_cast<char>(f.read(strings + offset + j, 1, true));
                if (c != ' ')
                    text += c;
            }
            fullName = text;
            if (taken)
                break;
            taken = true;
        }
    });

    const std::string alias = FontAlias.empty() ? fullName : FontAlias;
    PdfFont& r = newFontRecord();
    r.Key = pdftext::upper(alias);
    r.IsTrueType = true;
    std::string suffix = weight > 500 ? "Bold" : "";
    if (italicAngle != 0)
        suffix += "Italic";
    r.Name = fullName + (suffix.empty() ? "" : "," + suffix);
    r.Widths = widths;
    // An ascent of 905 and a descent of -212 give a height of 1117.
    r.Height = static_cast<std::int16_t>(ascent + std::abs(descent));
    r.Descent = descent;
    r.Charset = 0;

    // The descriptor flags add up: 1 for fixed pitch, 4 for a symbol font or else 32, and 64 for
    // italic. An italic text font of fixed pitch gets 97.
    const int flags = (italicAngle != 0 ? 64 : 0) + (fixedPitch ? 1 : 0) + (symbolic ? 4 : 32);
    const std::string descriptor = "/Flags " + std::to_string(flags) + " /FontBBox [" + std::to_string(box[0])
        + " " + std::to_string(box[1]) + " " + std::to_string(box[2]) + " " + std::to_string(box[3])
        + "] /MissingWidth " + std::to_string(missingWidth) + " /StemV " + (weight <= 500 ? "70" : "120")
        + " /ItalicAngle " + FormatReal(italicAngle) + " /CapHeight " + std::to_string(ascent) + " /XHeight "
        + std::to_string(roundEven(ascent / 2.0)) + " /Ascent " + std::to_string(ascent) + " /Descent "
        + std::to_string(descent) + " /MaxWidth " + std::to_string(maxWidth) + " /AvgWidth "
        + std::to_string(avgWidth);
    // The whole file is embedded, not a subset. This write is not a guarded step, so an error in
    // it reaches the caller.
    WriteFontObjects(alias, image, static_cast<std::int32_t>(image.size()), descriptor);
    return alias;
}

} // namespace tkr
