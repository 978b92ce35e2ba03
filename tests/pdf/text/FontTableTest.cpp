// The standard fonts' width tables, the code pages and the font table of the
// writer: selecting, registering and writing fonts.
#include "pdf/fonts/PdfFontTables.h"
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;
namespace fonts = tkr::pdffonts;

namespace {

// Checks the built-in font data at two levels. The plain tests look up widths, Unicode maps and
// /Differences text straight from the font tables, comparing single entries first and then rules
// over whole ranges. The FontTable tests go through a writer: the fixture opens a document and a
// page, a test selects fonts and reads the resulting records through the probe, and finish()
// closes the document and returns the bytes of the file. Checks on the file's contents therefore
// come after finish().
struct WidthRow {
    const char* face; // "arial" or "times"
    int charset;
    int code;
    int widths[4]; // regular, bold, italic, bold italic
};

// Hands on a reference to the table instead of a copy. Every face other than "arial" reads the
// Times tables, so a mistyped face in a row would be compared with Times widths.
const fonts::WidthTable& table(const std::string& face, int charset, int style)
{
    return face == "arial" ? fonts::arialWidths(charset, style) : fonts::timesWidths(charset, style);
}

TEST(FontWidths, TellingRowsOfArialAndTimes)
{
    // Neighbouring code pages can differ by one unit for the same character: the blank is 278 wide
    // in Arial charset 0 but 277 in charset 204. Rows with four different widths, such as Arial
    // 204 code 129 (541, 566, 543, 613), also reveal swapped styles.
    const WidthRow rows[] = {
        { "arial", 0, 9, { 272, 311, 259, 311 } },
        { "arial", 0, 32, { 278, 278, 278, 278 } },
        { "arial", 0, 53, { 556, 556, 556, 556 } },
        { "arial", 0, 64, { 1015, 975, 1015, 975 } },
        { "arial", 0, 65, { 667, 722, 667, 722 } },
        { "arial", 0, 87, { 944, 944, 944, 944 } },
        { "arial", 0, 105, { 222, 278, 222, 278 } },
        { "arial", 0, 109, { 833, 889, 833, 889 } },
        { "arial", 0, 127, { 750, 750, 750, 750 } },
        { "arial", 0, 128, { 556, 556, 556, 556 } },
        { "arial", 0, 129, { 750, 750, 750, 750 } },
        { "arial", 0, 233, { 556, 556, 556, 556 } },
        { "arial", 204, 32, { 277, 277, 277, 277 } },
        { "arial", 204, 128, { 864, 885, 842, 885 } },
        { "arial", 204, 129, { 541, 566, 543, 613 } },
        { "arial", 204, 198, { 923, 903, 916, 927 } },
        { "arial", 204, 239, { 541, 604, 550, 610 } },
        { "arial", 161, 193, { 666, 722, 666, 722 } },
        { "arial", 161, 210, { 750, 750, 750, 750 } },
        { "arial", 161, 225, { 578, 614, 570, 620 } },
        { "arial", 238, 138, { 666, 666, 666, 666 } },
        { "arial", 162, 221, { 277, 277, 277, 277 } },
        { "arial", 186, 129, { 750, 750, 750, 750 } },
        { "times", 0, 0, { 333, 333, 333, 333 } },
        { "times", 0, 32, { 250, 250, 250, 250 } },
        { "times", 0, 38, { 778, 833, 778, 778 } },
        { "times", 0, 43, { 564, 570, 675, 570 } },
        { "times", 0, 65, { 722, 722, 611, 667 } },
        { "times", 0, 97, { 444, 500, 500, 500 } },
        { "times", 0, 157, { 778, 778, 778, 778 } },
        { "times", 0, 128, { 500, 500, 500, 500 } },
        { "times", 0, 153, { 980, 1000, 980, 1000 } },
        { "times", 0, 255, { 500, 500, 444, 444 } },
        { "times", 186, 38, { 777, 833, 777, 777 } },
        { "times", 186, 172, { 563, 569, 674, 605 } },
        { "times", 186, 192, { 722, 722, 610, 666 } },
        { "times", 186, 225, { 277, 277, 278, 277 } },
        { "times", 204, 127, { 777, 777, 777, 777 } },
        { "times", 204, 136, { 500, 500, 500, 500 } },
        { "times", 204, 185, { 954, 1004, 942, 915 } },
        { "times", 204, 216, { 1008, 1098, 1042, 1125 } },
        { "times", 204, 255, { 459, 541, 464, 515 } },
        { "times", 238, 157, { 427, 520, 363, 531 } },
        { "times", 238, 163, { 610, 666, 556, 610 } },
        { "times", 238, 239, { 646, 733, 608, 748 } },
        { "times", 161, 211, { 582, 653, 594, 619 } },
        { "times", 161, 254, { 658, 730, 697, 723 } },
        { "times", 161, 255, { 777, 777, 777, 777 } },
        { "times", 162, 142, { 777, 777, 777, 777 } },
        { "times", 162, 153, { 979, 1000, 979, 1000 } },
        { "times", 162, 208, { 722, 777, 722, 722 } },
        { "times", 162, 253, { 277, 277, 277, 277 } },
    };
    for (const auto& row : rows) {
        // The style number doubles as the index into widths: bit 1 is bold and bit 2 italic, so 3
        // is the bold italic column.
        for (int style = 0; style < 4; ++style) {
            EXPECT_EQ(
                table(row.face, row.charset, style)[static_cast<std::size_t>(row.code)], row.widths[style])
                << row.face << " charset " << row.charset << " code " << row.code << " style " << style;
        }
    }
}

TEST(FontWidths, RulesThatHoldForWholeTables)
{
    // Unknown charsets and the style bits above the lowest two fall back.
    for (int charset : { 1, 2, 128, 163, 177, 255, -1 })
        EXPECT_EQ(&fonts::arialWidths(charset, 0), &fonts::arialWidths(0, 0)) << charset;
    // Comparing addresses shows that the same table is returned, not merely one with equal widths.
    // 5 is binary 101; its lowest two bits give 1, bold.
    EXPECT_EQ(&fonts::timesWidths(0, 5), &fonts::timesWidths(0, 1));
    // The lowest two bits of -1 are both set, so it selects style 3.
    EXPECT_EQ(&fonts::timesWidths(0, -1), &fonts::timesWidths(0, 3));

    // In the Arial check, style | 2 and style & 1 pair each italic table with its upright one: 2
    // with 0, and 3 with 1. Codes below 32 stay out because they may differ: the regular width of
    // code 9 is 272, the italic one 259.
    for (int style = 0; style < 4; ++style) {
        // Western Arial: italic equals upright from code 32 on.
        for (int code = 32; code < 256; ++code)
            EXPECT_EQ(fonts::arialWidths(0, style | 2)[code], fonts::arialWidths(0, style & 1)[code]) << code;
        // Codes 0-127 of the truncated Times tables are one table.
        for (int charset : { 186, 204, 238, 161, 162 }) {
            for (int code = 0; code < 128; ++code)
                EXPECT_EQ(fonts::timesWidths(charset, style)[code], fonts::timesWidths(186, style)[code]);
        }
        // Rounding and truncation part by at most one.
        for (int code = 32; code < 127; ++code) {
            // The rounded width comes first, so the difference may be 1 but not -1. For the
            // regular ampersand, code 38, it is 778 - 777 = 1.
            int d = fonts::timesWidths(0, style)[code] - fonts::timesWidths(204, style)[code];
            EXPECT_TRUE(d == 0 || d == 1) << code;
        }
    }
    // Only the Cyrillic Times tables go above 1000.
    for (int charset : { 0, 186, 238, 161, 162 }) {
        // The limit is inclusive because bold Times in charset 0 has a width of exactly 1000 at
        // code 153. Charset 204 is left out: its code 216 reaches 1125 in bold italic.
        for (int style = 0; style < 4; ++style) {
            for (int code = 0; code < 256; ++code)
                EXPECT_LE(fonts::timesWidths(charset, style)[code], 1000);
        }
    }
}

TEST(FontWidths, SymbolAndZapfDingbats)
{
    // Several pairs sit on either side of a change, such as code 29 with 332 and code 30 with 600,
    // so a table shifted by one entry fails.
    const std::pair<int, int> symbol[] = { { 0, 332 }, { 29, 332 }, { 30, 600 }, { 32, 250 }, { 65, 722 },
        { 97, 631 }, { 124, 200 }, { 127, 600 }, { 128, 600 }, { 160, 600 }, { 164, 167 }, { 171, 1042 },
        { 188, 1000 }, { 219, 1042 }, { 240, 600 }, { 242, 274 }, { 255, 600 } };
    for (auto [code, width] : symbol)
        EXPECT_EQ(fonts::symbol()[code], width) << code;
    // Here a gap among the upper codes has width 0, as at 142, 160, 240 and 255, while the control
    // codes 0 and 31 have 600.
    const std::pair<int, int> zapf[] = { { 0, 600 }, { 31, 600 }, { 32, 278 }, { 33, 974 }, { 36, 980 },
        { 117, 788 }, { 120, 138 }, { 127, 0 }, { 128, 390 }, { 141, 334 }, { 142, 0 }, { 160, 0 },
        { 161, 732 }, { 212, 894 }, { 213, 838 }, { 214, 1016 }, { 215, 458 }, { 239, 874 }, { 240, 0 },
        { 241, 874 }, { 254, 918 }, { 255, 0 } };
    for (auto [code, width] : zapf)
        EXPECT_EQ(fonts::zapfDingbats()[code], width) << code;
    // The run of equal widths ends at 211; the pair for 212 above, with 894, pins the upper edge.
    for (int code = 172; code <= 211; ++code)
        EXPECT_EQ(fonts::zapfDingbats()[code], 788) << code;
}

TEST(CodePages, TellingEntriesAndUndefinedCodes)
{
    struct Entry {
        int charset, code, unicode;
    };
    // A unicode of -1 marks a code that the page leaves undefined. In { -1, 157, -1 } the first -1
    // is the charset asked for and the last is that mark.
    const Entry entries[] = { { 0, 128, 8364 }, { 0, 153, 8482 }, { 0, 159, 376 }, { 0, 255, 255 },
        { 0, 129, -1 }, { 77, 128, 8364 }, { -1, 157, -1 }, { 161, 162, 902 }, { 161, 211, 931 },
        { 161, 242, 962 }, { 161, 254, 974 }, { 161, 255, -1 }, { 162, 208, 286 }, { 162, 221, 304 },
        { 162, 253, 305 }, { 162, 254, 351 }, { 186, 168, 216 }, { 186, 192, 260 }, { 186, 208, 352 },
        { 186, 255, 729 }, { 186, 161, -1 }, { 186, 165, -1 }, { 204, 128, 1026 }, { 204, 185, 8470 },
        { 204, 192, 1040 }, { 204, 255, 1103 }, { 204, 152, -1 }, { 238, 138, 352 }, { 238, 165, 260 },
        { 238, 208, 272 }, { 238, 255, 729 } };
    for (const auto& e : entries)
        EXPECT_EQ(fonts::charsetUnicodeMap(e.charset)[e.code], e.unicode) << e.charset << " " << e.code;

    // Codes below 128 must map to themselves, so all the undefined codes counted here lie in the
    // upper half.
    const std::pair<int, int> undefinedCounts[]
        = { { 0, 5 }, { 161, 17 }, { 162, 7 }, { 186, 12 }, { 204, 1 }, { 238, 5 } };
    for (auto [charset, count] : undefinedCounts) {
        auto map = fonts::charsetUnicodeMap(charset);
        int undefined = 0;
        for (int c = 0; c < 256; ++c) {
            if (c < 128) {
                EXPECT_EQ(map[c], c);
            }
            undefined += map[c] == -1;
            // 8482, the trademark sign, is the highest code point allowed in any of these pages;
            // the numero sign, 8470, and the euro, 8364, lie below it.
            EXPECT_LE(map[c], 8482);
        }
        EXPECT_EQ(undefined, count) << charset;
    }
}

// The /Differences array names exactly the codes its code page defines.
TEST(CodePages, DifferencesNameEveryDefinedCodeOnce)
{
    // Each count is 128 less the page's undefined codes: 128 - 5 = 123 for charset 0 and 128 - 17
    // = 111 for charset 161. A change to a code page must keep both lists in step.
    const std::pair<int, int> nameCounts[]
        = { { 0, 123 }, { 161, 111 }, { 162, 121 }, { 186, 116 }, { 204, 127 }, { 238, 123 } };
    for (auto [charset, names] : nameCounts) {
        const std::string text = fonts::charsetDifferences(charset);
        // These are assertions because the parsing below cuts off the brackets blindly. The first
        // one also stops an empty text from reaching back().
        ASSERT_EQ(text.substr(0, 5), "[128 ");
        ASSERT_EQ(text.back(), ']');
        std::set<int> named;
        int code = -1;
        std::istringstream tokens(text.substr(1, text.size() - 2));
        // A number sets the current code, and each name takes that code and moves on by one. In
        // "128 /Euro 130 /quotesinglbase" the euro gets 128, and the 130 then skips 129.
        for (std::string token; tokens >> token;) {
            if (token[0] != '/') {
                code = std::stoi(token);
            } else {
                // insert() reports false when the code is already in the set, which happens if a
                // number in the array jumps back over codes already named.
                EXPECT_TRUE(named.insert(code).second) << charset << " names " << code << " twice";
                ++code;
            }
        }
        EXPECT_EQ(static_cast<int>(named.size()), names) << charset;
        auto map = fonts::charsetUnicodeMap(charset);
        // Comparing two truth values checks both directions: a defined code without a name fails,
        // and so does a name for an undefined code.
        for (int c = 128; c < 256; ++c)
            EXPECT_EQ(named.count(c) == 1, map[c] != -1) << "charset " << charset << " code " << c;
    }
    EXPECT_EQ(fonts::charsetDifferences(77), fonts::charsetDifferences(0));
    // No number stands between the two names, so the euro takes the code right after daggerdbl.
    EXPECT_NE(fonts::charsetDifferences(204).find("/daggerdbl /Euro"), std::string::npos);
    // "/omegatonos]" is 12 characters long. The array ends with this name because code 254 is
    // omega with tonos (974) and 255 is undefined in charset 161.
    EXPECT_EQ(
        fonts::charsetDifferences(161).substr(fonts::charsetDifferences(161).size() - 12), "/omegatonos]");
}

class FontTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.BeginDoc((dir / "f.pdf").string());
        w.BeginPage();
    }
    // Ends the document before reading, so that the returned bytes are the finished file. The
    // tests select and draw before calling it.
    std::string finish()
    {
        w.EndDoc();
        return tkrtest::readFile(dir / "f.pdf");
    }
    // Declaration order matters: the probe is built from w, so w must come first, and the
    // directory, declared before both, is destroyed last.
    tkrtest::TempDir dir;
    PdfWriter w;
    PdfWriterProbe probe { w };
};

TEST_F(FontTable, FamiliesStylesAndCharsetsGiveTheirNames)
{
    struct Case {
        const char* family;
        float size;
        int style, encoding;
        const char* resource;
        const char* name;
        short height;
    };
    // Style bit 4 leaves the name alone: 4 gives plain Arial, 5 bold and 7 bold italic. Verdana
    // keeps its own resource name but takes Arial's font name and height. Symbol and Zapf Dingbats
    // drop both style and charset from their names, though the record still holds the charset
    // asked for.
    const Case cases[] = {
        { "Times New Roman", 12, 3, 0, "TimesNewRoman,BoldItalic", "TimesNewRoman,BoldItalic", 1107 },
        { "times", 0, 3, 238, "TimesNewRoman,BoldItalic-238", "TimesNewRoman,BoldItalic", 1107 },
        { "Arial", 0, 1, 238, "Arial,Bold-238", "Arial,Bold", 1221 },
        { "arial", 0, 4, 0, "Arial", "Arial", 1221 },
        { "Arial", 0, 7, 0, "Arial,BoldItalic", "Arial,BoldItalic", 1221 },
        { "Courier", 0, 5, 204, "CourierNew,Bold-204", "CourierNew,Bold", 1133 },
        { "Symbol", 0, 3, 238, "Symbol", "Symbol", 1225 },
        { "Zapf Dingbats", 0, 1, 204, "ZapfDingbats", "ZapfDingbats", 1221 },
        { "Verdana", 0, 1, 0, "Verdana", "Arial,Bold", 1221 },
    };
    for (const auto& c : cases) {
        w.SetFont(c.family, c.size, c.style, c.encoding);
        const auto& f = probe.font(probe.currentFontIndex());
        EXPECT_EQ(probe.currentFontName(), c.resource) << c.family;
        EXPECT_EQ(f.Name, c.name) << c.family;
        EXPECT_EQ(f.Height, c.height) << c.family;
        EXPECT_EQ(f.Charset, c.encoding) << c.family;
        EXPECT_FALSE(f.IsTrueType);
    }
    EXPECT_FLOAT_EQ(probe.fontSize(), 12); // a size of 0 keeps the size
    // This holds only while each row leads to a record of its own; a new row that shares one with
    // an earlier row would break the count.
    EXPECT_EQ(probe.fontCount(), static_cast<int>(std::size(cases)));
    // Selecting again finds the records and writes nothing new.
    const std::string resources = probe.fontResources();
    for (const auto& c : cases)
        w.SetFont(c.family, c.size, c.style, c.encoding);
    EXPECT_EQ(probe.fontResources(), resources);
}

TEST_F(FontTable, OneRecordForTheNamesOfArial)
{
    w.SetFont("helvetica");
    EXPECT_FLOAT_EQ(probe.fontSize(), 10);
    // Neither style 4 nor blanks inside the family name lead to a second record.
    w.SetFont("Arial", 0, 4);
    w.SetFont("A r i a l");
    EXPECT_EQ(probe.fontCount(), 1);
    w.SetFontSize(0);
    w.SetFont("Arial");
    EXPECT_FLOAT_EQ(probe.fontSize(), 10);
    const std::string pdf = finish();
    const std::string tag = probe.tag();
    // The first and last match coincide when there is just one. The text would also match the
    // start of /Type /FontDescriptor, so a descriptor would count as a second match.
    EXPECT_EQ(pdf.find("/Type /Font"), pdf.rfind("/Type /Font"));
    EXPECT_NE(
        pdf.find("/Name /" + tag + "Arial /BaseFont /Arial /FirstChar 32 /LastChar 255"), std::string::npos);
}

// Every font has a resource name of its own, whatever charsets it is asked in.
TEST_F(FontTable, ResourceNamesStayUnique)
{
    w.SetFont("Symbol");
    w.SetFont("Symbol", 0, 0, 238);
    EXPECT_EQ(probe.fontCount(), 1);
    w.SetFont("Verdana");
    w.SetFont("Verdana", 0, 0, 238);
    EXPECT_EQ(probe.currentFontName(), "Verdana-238");
    EXPECT_EQ(probe.font(probe.currentFontIndex()).Charset, 238);
    const std::string alias
        = w.AddFont("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "Eigen");
    // With an empty alias the TrueType checks are skipped, and the rest of the test goes on with
    // Verdana-238 as the current font.
    if (!alias.empty()) {
        w.SetFont("Eigen", 0, 0, 204);
        EXPECT_TRUE(probe.font(probe.currentFontIndex()).IsTrueType);
        // Unlike the standard fonts, the registered font gets no "-204" suffix.
        EXPECT_EQ(probe.currentFontName(), "Eigen");
    }
    w.DrawText(10, 10, "x");
    finish();
    EXPECT_EQ(pdftest::outsideCheck(dir / "f.pdf"), "");
}

TEST_F(FontTable, FontDictionaries)
{
    w.SetFont("Verdana");
    w.SetFont("Symbol", 0, 1);
    w.SetFont("Arial", 0, 0, 238);
    const std::string tag = probe.tag();
    const std::string pdf = finish();
    // Verdana: Arial's name, encoding and widths under its own resource name.
    const std::size_t at
        = pdf.find("/Name /" + tag + "Verdana /BaseFont /Arial /FirstChar 32 /LastChar 255\n");
    // An assertion, since every offset below is counted from this match.
    ASSERT_NE(at, std::string::npos);
    // The dictionary is walked by its line feeds: the line with the names, then the encoding, then
    // the widths. The rows inside the widths array end in carriage returns, so they do not disturb
    // the search.
    const std::size_t encoding = pdf.find('\n', at) + 1;
    const std::string prefix
        = "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128 /Euro "
          "130 /quotesinglbase";
    EXPECT_EQ(pdf.compare(encoding, prefix.size(), prefix), 0);
    const std::size_t widthsAt = pdf.find('\n', encoding) + 1;
    const std::string widths = pdf.substr(widthsAt, pdf.find("]\r>>", widthsAt) + 1 - widthsAt);
    // 224 widths in 14 lines of 16, the first ending with code 47.
    EXPECT_EQ(std::count(widths.begin(), widths.end(), '\r'), 14);
    EXPECT_EQ(widths.substr(0, 9), "/Widths [");
    EXPECT_EQ(widths.substr(9, widths.find('\r') - 9),
        "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 ");
    // Leaves out the 9 characters of "/Widths [" and the closing bracket, 10 in all, so that only
    // numbers remain to be read.
    std::istringstream numbers(widths.substr(9, widths.size() - 10));
    int entries = 0;
    for (int value; numbers >> value;)
        ++entries;
    // Codes 32 to 255 inclusive make 255 - 32 + 1 = 224 entries.
    EXPECT_EQ(entries, 224);
    // Symbol: no encoding; Arial Central European: its own differences.
    EXPECT_NE(pdf.find("/BaseFont /Symbol /FirstChar 32 /LastChar 255\n/Widths ["), std::string::npos);
    // The charset suffix belongs to the resource name only; BaseFont stays plain Arial. The jump
    // from 130 to 132 shows that code 131 is undefined in this page.
    EXPECT_NE(pdf.find("Arial-238 /BaseFont /Arial /FirstChar 32 /LastChar 255\n/Encoding << /Type /Encoding "
                       "/BaseEncoding /WinAnsiEncoding /Differences [128 /Euro 130 /quotesinglbase 132"),
        std::string::npos);
    EXPECT_EQ(pdftest::outsideCheck(dir / "f.pdf"), "");
}

} // namespace
