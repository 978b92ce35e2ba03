// Text lines on the page: the operators written, measuring, alignment,
// justification, fitting, decoration and the current position; and text in
// every standard font and code page read back by pdftotext and pdffonts.
#include "tests/pdf/text/PageContentTest.h"

#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

class TextOutput : public PageContentTest { };

TEST_F(TextOutput, MeasuresInTheCurrentFont)
{
    EXPECT_EQ(w.GetTextWidth("abc"), 0); // no font yet
    EXPECT_EQ(w.GetTextHeight(), 0);
    w.SetFont("Arial", 10);
    EXPECT_FLOAT_EQ(w.GetTextWidth(" "), 2.78f);
    EXPECT_FLOAT_EQ(w.GetTextHeight(), 12.21f);
    w.SetCharSpacing(1);
    EXPECT_FLOAT_EQ(w.GetTextWidth(" "), 3.78f);
    EXPECT_FLOAT_EQ(w.GetTextWidth("  "), 7.56f);
    w.SetWordSpacing(2);
    w.SetTextHorizontalScaling(50);
    EXPECT_FLOAT_EQ(w.GetTextWidth("  "), 5.78f); // (2 + 5.56 + 4) / 2
    EXPECT_EQ(written(), "\r1 Tc\r2 Tw\r50 Tz");
    // A new page starts with the default text state again.
    w.BeginPage();
    EXPECT_FLOAT_EQ(w.GetTextWidth("  "), 5.56f);
    // Millimetres: the width in user units.
    w.SetScale(2);
    EXPECT_NEAR(w.GetTextWidth("W"), 9.44f / 2.8346f, 1e-4);
    // Text in a code page is measured by its own codes: Cyrillic capital DJE.
    w.SetScale(0);
    w.SetFont("Arial", 10, 0, 204);
    EXPECT_FLOAT_EQ(w.GetTextWidth("\u0402"), 8.64f);
}

TEST_F(TextOutput, ShowingWithoutAFontFailsBeforeWriting)
{
    try {
        w.DrawText(1, 1, "x");
        FAIL() << "no error";
    } catch (const tkr::PdfError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(written(), "");
}

TEST_F(TextOutput, AlignmentAndPosition)
{
    w.SetFont("Arial", 10);
    const float width = w.GetTextWidth("Total");
    const std::string tf = "/" + probe.tag() + "Arial 10 Tf ";
    struct Case {
        int align;
        float x;
    };
    for (Case c : { Case { 1, 5 }, Case { 2, 5 - width }, Case { 4, 5 - width / 2 }, Case { 3, 5 },
             Case { 5, 5 }, Case { 6, 5 }, Case { 7, 5 } }) {
        w.DrawText(5, 20, "Total", c.align);
        // Black text over the white fill colour: the text colour is set and the fill put back.
        EXPECT_EQ(written(),
            "\r0 0 0 rg\rBT\r" + tf + "\r1 0 0 -1 " + probe.formatReal(c.x)
                + " 20 Tm\r(Total) Tj\rET\r1 1 1 rg")
            << c.align;
        EXPECT_FLOAT_EQ(probe.xPt(), 5 + width) << c.align; // the shift is not part of the position
        EXPECT_FLOAT_EQ(probe.yPt(), 20);
    }
    // The box of the text, from the bottom of the page.
    w.DrawText(5, 20, "Total", 2);
    const float* box = probe.lastBox();
    EXPECT_FLOAT_EQ(box[0], 5 - width);
    EXPECT_FLOAT_EQ(box[2], 5);
    EXPECT_FLOAT_EQ(box[1], 842 - 20 - 2.21f);
}

TEST_F(TextOutput, JustifiedTextSpreadsTheSpareWidthOverTheBlanks)
{
    w.SetFont("Arial", 10);
    std::string text = "a  b c ";
    probe.showText(0, 10, 100, text, 0, 64);
    EXPECT_EQ(text, "a b c"); // collapsed in the caller's variable
    // a, b 5.56, c 5; blanks 2.78 each; spare 100 - 16.12 - 5.56 = 78.32
    std::string content = written();
    EXPECT_NE(content.find("Tm\r39.16 Tw (a b c) Tj 0 Tw\rET"), std::string::npos) << content;
    EXPECT_FLOAT_EQ(probe.xPt(), 100);

    std::string single = "word";
    probe.showText(0, 10, 100, single, 0, 64);
    EXPECT_NE(written().find("Tm\r(word) Tj\rET"), std::string::npos);
}

TEST_F(TextOutput, FittingByHorizontalScaling)
{
    w.SetFont("Courier", 10); // 6 points a character
    w.SetTextHorizontalScaling(90);
    written();
    struct Case {
        int flags;
        float width;
        const char* line;
    };
    const Case cases[] = {
        { 128, 100, "(abcde) Tj" }, // narrower: left as it is
        { 128, 15, "50 Tz (abcde) Tj 90 Tz" },
        { 256, 15, "50 Tz (abcde) Tj 90 Tz" },
        { 256, 60, "200 Tz (abcde) Tj  90 Tz" },
    };
    for (const auto& c : cases) {
        std::string text = "abcde";
        probe.showText(0, 10, c.width, text, 0, c.flags);
        EXPECT_NE(written().find(std::string("Tm\r") + c.line + "\rET"), std::string::npos)
            << c.flags << " " << c.width;
        EXPECT_FLOAT_EQ(probe.hScaling(), 90);
    }
}

TEST_F(TextOutput, DecorationsAndTextColour)
{
    w.SetFont("Arial", 16, 4 | 8 | 16);
    w.SetColorText("#FF0000");
    w.DrawText(2, 30, "ab");
    const std::string content = written();
    const std::string expected = "\r1 0 0 rg\rBT\r/" + probe.tag()
        + "Arial 16 Tf \r1 0 0 -1 2 30 Tm\r(ab) Tj\rET\rq\r1 0 0 RG\r1 w \r1 0 0 1 2 30 cm\r0 2 m 17.792 2 l "
          "S\r0 "
          "-12.8 m 17.792 -12.8 l S\r0 -4.8 m 17.792 -4.8 l S\rQ\r1 1 1 rg";
    EXPECT_EQ(content, expected);
}

TEST_F(TextOutput, WriteTextContinuesAndWriteTextLnBreaks)
{
    w.SetFont("Arial", 10);
    w.SetXY(10, 50);
    w.WriteText("ab");
    w.WriteText("cd", 3, 50);
    EXPECT_FLOAT_EQ(probe.fontSize(), 10);
    EXPECT_FLOAT_EQ(probe.xPt(), 10 + 11.12f + 5.28f);
    EXPECT_FLOAT_EQ(probe.yPt(), 50);
    std::string content = written();
    EXPECT_NE(content.find("Arial 5 Tf \r1 0 0 -1 21.12 50 Tm\r(cd) Tj"), std::string::npos) << content;
    w.WriteTextLn("ef");
    EXPECT_FLOAT_EQ(probe.xPt(), 0);
    EXPECT_FLOAT_EQ(probe.yPt(), 50 + 12.21f);
    w.WriteText("gh");
    EXPECT_NE(written().find("1 0 0 -1 0 62.21 Tm\r(gh) Tj"), std::string::npos);
}

TEST_F(TextOutput, CircularTextPutsEveryCharacterInItsOwnSpace)
{
    w.SetFont("Courier", 10);
    w.DrawTextCircular(100, 100, 50, "ABC", 270, 4);
    const std::string content = written();
    int spaces = 0;
    for (std::size_t at = 0; (at = content.find("\rq\r", at)) != std::string::npos; ++at)
        ++spaces;
    EXPECT_EQ(spaces, 3);
    // The middle character sits at the top of the circle, upright.
    EXPECT_NE(content.find("\rq\r1 0 0 1 100 50 cm"), std::string::npos) << content;
    EXPECT_FLOAT_EQ(probe.xPt(), 100);
    EXPECT_FLOAT_EQ(probe.yPt(), 100);
}

TEST_F(TextOutput, TextModeAndItsRange)
{
    w.SetTextMode(2);
    EXPECT_EQ(written(), "\r2 Tr");
    EXPECT_THROW(w.SetTextMode(40000), tkr::PdfError);
}

// Text in every standard font and code page comes back out of the file as
// it was given, and the fonts are listed as written.
TEST(TextRoundTrip, EveryStandardFontAndCodePageExtracts)
{
    if (!tkrtest::haveProgram("pdftotext") || !tkrtest::haveProgram("pdffonts"))
        GTEST_SKIP() << "poppler-utils missing";
    struct Line {
        const char* family;
        int style, charset;
        const char* text;
    };
    const Line lines[] = {
        { "Arial", 0, 0, "Factuur 2024 \u20ac 1.234,56 caf\u00e9 \u00e6\u00f8\u00e5 \u00bd" },
        { "Arial", 1, 238,
            "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144 \u0158\u00ed\u010d" },
        { "Arial", 2, 204, "\u0421\u0447\u0451\u0442 \u2116 42 \u0440\u0443\u0431\u043b\u044c" },
        // (Greek capital delta, capital omega and small mu carry the glyph names of
        // the increment, ohm and micro signs and extract as those.)
        { "Arial", 3, 161,
            "\u039b\u03bf\u03b3\u03b1\u03c1\u03b9\u03b1\u03c3\u03c4\u03b9\u03ba\u03cc\u03c2 "
            "\u03ce\u03c1\u03b1" },
        { "Times New Roman", 0, 162, "\u011e\u00fcl \u015eirket \u0130stanbul \u0131\u015f\u0131k" },
        { "Times New Roman", 3, 186, "R\u0113\u0137ins \u0160\u0101 \u0105\u010d\u0119 \u0117\u012f" },
        { "Times New Roman", 1, 0, "Bedrag \u00a7 12 \u2122 \u201cquote\u201d" },
        { "Courier New", 2, 204, "\u041a\u043e\u0434 \u0416\u0429\u042e" },
        { "Courier", 0, 0, "Grootboek 8000" },
    };
    tkrtest::TempDir dir;
    PdfWriter w;
    w.BeginDoc((dir / "r.pdf").string());
    w.BeginPage();
    float y = 20;
    for (const auto& l : lines) {
        w.SetFont(l.family, 12, l.style, l.charset);
        w.DrawText(20, y, l.text);
        y += 20;
    }
    w.SetFont("Symbol", 12);
    w.DrawText(20, y, "abg");
    w.EndDoc();
    ASSERT_EQ(w.ErrNumber(), 0);
    EXPECT_EQ(pdftest::outsideCheck(dir / "r.pdf"), "");

    std::string text;
    ASSERT_EQ(tkrtest::runProgram({ "pdftotext", "-layout", (dir / "r.pdf").string(), "-" }, &text), 0);
    for (const auto& l : lines)
        EXPECT_NE(text.find(l.text), std::string::npos) << l.text << "\n" << text;
    EXPECT_NE(text.find("\u03b1\u03b2\u03b3"), std::string::npos) << text;

    std::string listing;
    ASSERT_EQ(tkrtest::runProgram({ "pdffonts", (dir / "r.pdf").string() }, &listing), 0);
    for (const char* name : { "Arial ", "Arial,Bold ", "Arial,Italic ", "Arial,BoldItalic ", "TimesNewRoman ",
             "TimesNewRoman,BoldItalic ", "TimesNewRoman,Bold ", "CourierNew,Italic ", "CourierNew ",
             "Symbol " })
        EXPECT_NE(listing.find(std::string("\n") + name), std::string::npos) << name << "\n" << listing;
    EXPECT_EQ(listing.find(" yes "), std::string::npos) << "no standard font is embedded\n" << listing;
}

} // namespace
