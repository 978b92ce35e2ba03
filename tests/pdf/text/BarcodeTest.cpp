// Barcodes: their widths and bars as written, texts they refuse, and every
// kind read back from a rendered page by a barcode reader.
#include "tests/pdf/text/PageContentTest.h"

#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

class Barcode : public PageContentTest { };

TEST_F(Barcode, Code128SwitchesToCodeSetCForRunsOfDigits)
{
    const float m = 0.72f;
    struct Case {
        const char* text;
        int symbols; // start, data, switches and check, 11 modules each; stop 13
    };
    const Case cases[] = {
        { "12345", 6 }, // Start C, 12, 34, Code B, 5, check
        { "AB123456", 8 }, // Start B, A, B, Code C, 12, 34, 56, check
        { "AB1234", 7 }, // Start B, A, B, Code C, 12, 34, check
        { "AB12345", 8 }, // Start B, A, B, 1, Code C, 23, 45, check
        { "12", 4 }, // Start B, 1, 2, check
    };
    for (const auto& c : cases) {
        const float width = w.DrawBarCode(4, c.text, 10, 10, false);
        EXPECT_FLOAT_EQ(width, (20 + c.symbols * 11 + 13) * m) << c.text;
    }
    // The first symbol of 12345: Start C, then 12 and 34 (bars of one module each).
    written();
    w.DrawBarCode(4, "12345", 0, 0, false);
    const std::string bars = written();
    EXPECT_EQ(bars.substr(0, 28), "\r7.2 0 0.72 14.4 re f*\r7.92 ");
}

TEST_F(Barcode, FrameZoomHeightAndText)
{
    w.SetFont("Arial", 9);
    const std::string arial = probe.currentFontName();
    // The zoom is held between 0.8 and 2.
    EXPECT_FLOAT_EQ(w.DrawBarCode(4, "12", 0, 0, false, 0.5f), w.DrawBarCode(4, "12", 0, 0, false, 0.8f));
    EXPECT_FLOAT_EQ(w.DrawBarCode(4, "12", 0, 0, false, 3), w.DrawBarCode(4, "12", 0, 0, false, 2));
    written();
    // Height is bars and text band together; the line is centred below.
    w.DrawBarCode(4, "12", 0, 0, true, 1, 30);
    const std::string content = written();
    EXPECT_NE(content.find(" 0.72 25.32 re f*"), std::string::npos) << content;
    EXPECT_NE(content.find("CourierNew 10.08 Tf"), std::string::npos);
    EXPECT_NE(content.find("(12) Tj"), std::string::npos);
    EXPECT_EQ(probe.currentFontName(), arial); // the font before the call again
    // A height not above the text band gives bars one module high.
    w.DrawBarCode(4, "12", 0, 0, true, 1, 4);
    EXPECT_NE(written().find(" 0.72 0.72 re f*"), std::string::npos);
}

TEST_F(Barcode, TextsASymbologyCannotCarryDrawNothing)
{
    struct Case {
        int type;
        const char* text;
    };
    const Case cases[] = { { 0, "12A4" }, { 0, "12345" }, { 0, "12345678901234" }, { 5, "123456" },
        { 5, "12345b7" }, { 4, "" }, { 4, "a\tb" }, { 4, "\u00c6" }, { 2, "12 4" }, { 3, "123456789" },
        { 3, "1234" }, { 3, "12a45" }, { 1, "caf\u00e9" }, { 6, "12" }, { -1, "12" } };
    for (const auto& c : cases) {
        EXPECT_EQ(w.DrawBarCode(c.type, c.text, 10, 10, false), 0) << c.type << " " << c.text;
        EXPECT_EQ(written(), "") << c.type << " " << c.text;
    }
}

TEST_F(Barcode, WidthsOfTheOtherSymbologies)
{
    const float m = 0.72f, e = 0.936f;
    EXPECT_FLOAT_EQ(w.DrawBarCode(0, "123456789012", 0, 0, false), 113 * e);
    EXPECT_FLOAT_EQ(w.DrawBarCode(5, "1234567", 0, 0, false), 85 * e);
    EXPECT_FLOAT_EQ(w.DrawBarCode(1, "", 0, 0, false), 19 * m);
    written();
    // Interleaved 2 of 5 of nothing: start and stop, four bars.
    EXPECT_FLOAT_EQ(w.DrawBarCode(2, "", 0, 0, false), 20 * m);
    EXPECT_EQ(pdftest::occurrences(written(), " re f*"), 4);
    // POSTNET: 12345 has 32 bars, ZIP+4 52.
    EXPECT_NEAR(w.DrawBarCode(3, "12345", 0, 0, false), 14.4f + 32 * 3.6f, 1e-3);
    EXPECT_EQ(pdftest::occurrences(written(), " re f*"), 32);
    EXPECT_NEAR(w.DrawBarCode(3, "12345-6789", 0, 0, false), 14.4f + 52 * 3.6f, 1e-3);
    EXPECT_EQ(pdftest::occurrences(written(), " re f*"), 52);
    // Code 39 bars are stroked, each with its width; the width before is put back.
    w.SetLineWidth(0.25f);
    written();
    w.DrawBarCode(1, "A", 0, 0, false);
    const std::string code39 = written();
    EXPECT_EQ(pdftest::occurrences(code39, " l S"), 15); // *, A, *: five bars each
    EXPECT_EQ(code39.substr(code39.size() - 7), "\r0.25 w");
}

// Every kind that a reader knows comes back as its payload.
TEST(BarcodeReading, EveryKindDecodes)
{
    if (!tkrtest::haveProgram("zbarimg") || !tkrtest::haveProgram("pdftoppm"))
        GTEST_SKIP() << "zbar-tools or poppler-utils missing";
    struct Case {
        int type;
        const char* text;
        bool check;
        const char* decoded; // as zbarimg reports it
    };
    const Case cases[] = {
        { 0, "123456789012", false, "EAN-13:1234567890128" },
        { 0, "8712345678906", false, "EAN-13:8712345678906" }, { 5, "1234567", false, "EAN-8:12345670" },
        { 4, "Factuur 2024-00017", false, "CODE-128:Factuur 2024-00017" },
        { 4, "AB123456", false, "CODE-128:AB123456" }, { 4, "12345", false, "CODE-128:12345" },
        { 1, "TKR-2024 $5", false, "CODE-39:TKR-2024 $5" },
        { 1, "A", true, "CODE-39:AA" }, // the check character of A is A
        { 1, "ab", false, "CODE-39:+A+B" }, // Full ASCII, as the plain symbols
        { 2, "12345678", false, "I2/5:12345678" },
        { 2, "1234567", true, "I2/5:12345670" }, // 3+2*... check digit 0
    };
    tkrtest::TempDir dir;
    PdfWriter w;
    w.SetScale(2);
    w.BeginDoc((dir / "codes.pdf").string());
    for (const auto& c : cases) {
        w.BeginPage();
        // Bars take the fill colour, which is white until it is set.
        w.SetColorFill("Black");
        EXPECT_GT(w.DrawBarCode(c.type, c.text, 20, 20, true, 2, 0, c.check), 0) << c.text;
    }
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(dir / "codes.pdf"), "");
    ASSERT_EQ(tkrtest::runProgram({ "pdftoppm", "-r", "300", "-gray", "-png", (dir / "codes.pdf").string(),
                  (dir / "page").string() }),
        0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "page-%02zu.png", i + 1);
        std::string out = "\n";
        tkrtest::runProgram({ "zbarimg", "-q", (dir / name).string() }, &out);
        out = "\n" + out;
        EXPECT_NE(out.find(std::string("\n") + cases[i].decoded + "\n"), std::string::npos)
            << cases[i].text << ": " << out;
    }
}

} // namespace
