// Text boxes, table grids and rich text: lines, rests, alignment, frames,
// cells and tagged runs.
#include "tests/pdf/text/PageContentTest.h"

#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

class Layout : public PageContentTest {
protected:
    void SetUp() override
    {
        PageContentTest::SetUp();
        w.SetFont("Courier", 10); // 6 points a character, lines 11.33 high
    }
    // The texts shown, in order.
    static std::vector<std::string> shown(const std::string& content)
    {
        std::vector<std::string> out;
        for (std::size_t at = content.find(") Tj"); at != std::string::npos;
             at = content.find(") Tj", at + 1)) {
            const std::size_t open = content.rfind('(', at);
            out.push_back(content.substr(open + 1, at - open - 1));
        }
        return out;
    }
};

TEST_F(Layout, TextBoxBreaksLinesAndHandsBackTheRest)
{
    // 60 points wide: ten characters a line; 3 lines high.
    const std::string rest
        = w.DrawTextBox(10, 10, 60, 35, "een twee drie vier vijf zes zeven acht negen tien");
    EXPECT_EQ(shown(written()), (std::vector<std::string> { "een twee", "drie vier", "vijf zes" }));
    EXPECT_EQ(rest, std::string(1, '\0') + "zeven acht negen tien");
    // The rest continues the paragraph: its first line is not indented,
    // though the indentation counts in its width.
    w.SetBoxStyle(1, 12);
    w.DrawTextBox(10, 60, 60, 100, rest);
    const std::string next = written();
    EXPECT_EQ(shown(next), (std::vector<std::string> { "zeven", "acht negen", "tien" }));
    EXPECT_NE(next.find("1 0 0 -1 10 "), std::string::npos) << next;
    // Paragraphs: an empty one holds a blank; the first line of each is indented.
    w.DrawTextBox(10, 200, 60, 100, "a\r\n\r\nb");
    const std::string paragraphs = written();
    EXPECT_EQ(shown(paragraphs), (std::vector<std::string> { "a", " ", "b" }));
    EXPECT_EQ(pdftest::occurrences(paragraphs, "1 0 0 -1 22 "), 3);
    // A box too low for one line still shows it.
    w.SetBoxStyle();
    EXPECT_EQ(w.DrawTextBox(10, 300, 60, 1, "een\rtwee"), "twee");
    EXPECT_EQ(shown(written()), (std::vector<std::string> { "een" }));
}

TEST_F(Layout, TextBoxAlignmentFrameAndPosition)
{
    // Height 0 with a frame: as high as the lines, the position below it.
    w.SetBoxStyle(1, 0, 2, 3, 2, 4);
    w.DrawTextBox(10, 10, 64, 0, "een twee drie", 9, 0);
    const std::string framed = written();
    const float advance = 1133 * 10 / 1000.0f;
    EXPECT_NE(framed.find("10 10 64 " + probe.formatReal(7 + 2 * advance) + " re"), std::string::npos)
        << framed;
    EXPECT_FLOAT_EQ(w.GetY(), 10 + 7 + 2 * advance);
    // Justified: full lines stretched by word spacing, the last line left.
    w.SetBoxStyle();
    w.DrawTextBox(10, 100, 60, 100, "aa bb cc dd ee ff", 72);
    const std::string justified = written();
    EXPECT_EQ(pdftest::occurrences(justified, " Tw ("), 1) << justified;
    // Empty text: nothing drawn, the position at the box.
    w.DrawTextBox(5, 7, 60, 20, "", 9, 0);
    EXPECT_EQ(written(), "");
    EXPECT_FLOAT_EQ(w.GetY(), 27);
    // Text in another code page comes back in UTF-8.
    w.SetFont("Arial", 10, 0, 204);
    EXPECT_EQ(w.DrawTextBox(10, 400, 200, 1, "\u0421\u0447\u0451\u0442\r\u0420\u0443\u0431\u043b\u044c"),
        "\u0420\u0443\u0431\u043b\u044c");
}

TEST_F(Layout, TableCellsAndNesting)
{
    w.BeginTable(1, 2, 0.5f, { 3, 4, 5 });
    auto cell = w.TableCell(3, 1);
    EXPECT_EQ(cell, (std::array<float, 4> { 1, 3, 3, 0.5f }));
    w.TableRowHeight(1);
    EXPECT_EQ(w.TableCell(5, 2), (std::array<float, 4> { 4, 4.5f, 4, 1 }));
    EXPECT_EQ(w.TableCell(1, 7), (std::array<float, 4> { 8, 2, 5, 0.5f })); // the last column
    EXPECT_EQ(w.TableCell(1, 0)[0], 1); // the first
    EXPECT_EQ(w.TableCell(1, 2, 1, 5)[2], 9); // columns 2 and 3 only
    EXPECT_EQ(w.TableCell(2, 1, 2, 1)[3], 1); // rows 2 and 3
    EXPECT_THROW(w.TableCell(0, 1), tkr::PdfError);
    w.BeginTable(20, 20, 2, {});
    EXPECT_EQ(w.TableCell(1, 1), (std::array<float, 4> { 20, 20, 0, 2 }));
    w.EndTable();
    EXPECT_EQ(w.TableCell(1, 1)[0], 1); // the outer table again
    w.EndTable();
    written();
    EXPECT_EQ(w.TableCell(1, 1), (std::array<float, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(written(), "");
}

TEST_F(Layout, RichTextRunsTagsAndBackgrounds)
{
    w.SetTextTag("b", "", 0, 1);
    w.SetTextTag("i", "", 0, 2);
    w.SetTextTag("rood", "Times", 14, -1, 0, "Red", "Yellow");
    w.SetColorFill(""); // no background for the base style
    written();
    w.DrawTextRich(10, 10, 300, 100, "one <b>two</b> three");
    std::string content = written();
    EXPECT_EQ(shown(content), (std::vector<std::string> { "one ", "two ", "three" }));
    EXPECT_EQ(pdftest::occurrences(content, " re"), 0);
    EXPECT_NE(content.find("CourierNew,Bold 10 Tf"), std::string::npos) << content;
    // Nesting adds styles; a closing tag ends the innermost one; an
    // unmatched closing tag and codes 1 and 2 are ordinary text.
    w.DrawTextRich(10, 100, 300, 100, "<i>a <b>b</b></i></b> x\x01y <rood>R</rood> <c>");
    content = written();
    EXPECT_EQ(shown(content), (std::vector<std::string> { "a ", "b", "", "x\x01y ", "R ", "<c>" }));
    EXPECT_NE(content.find("CourierNew,BoldItalic 10 Tf \r1 0 0 -1"), std::string::npos);
    EXPECT_NE(content.find("TimesNewRoman 14 Tf"), std::string::npos);
    EXPECT_EQ(pdftest::occurrences(content, " re\rf*"), 1); // the yellow background of R
    EXPECT_NE(content.find("1 1 0 rg"), std::string::npos);
    EXPECT_NE(content.find("1 0 0 rg\rBT"), std::string::npos); // red text
    // Lines break at the width; blanks only change nothing.
    w.SetXY(3, 3);
    w.DrawTextRich(10, 300, 60, 100, "   ");
    EXPECT_EQ(written(), "");
    EXPECT_FLOAT_EQ(w.GetX(), 3);
    w.DrawTextRich(10, 300, 60, 100, "een twee drie vier");
    content = written();
    EXPECT_EQ(shown(content), (std::vector<std::string> { "een ", "twee", "drie ", "vier" }));
    EXPECT_EQ(pdftest::occurrences(content, " Tm"), 4);
}

// A page of boxes, a table and rich text passes the outside checks and its
// text reads back.
TEST(LayoutDocument, ReadsBack)
{
    if (!tkrtest::haveProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils missing";
    tkrtest::TempDir dir;
    PdfWriter w;
    w.BeginDoc((dir / "d.pdf").string());
    w.BeginPage();
    w.SetFont("Arial", 11);
    w.SetBoxStyle(1.2f, 10, 4, 4, 4, 4, 15, 3);
    std::string rest = w.DrawTextBox(40, 40, 200, 60,
        "Saldo per rekening over de periode januari tot en met december, gesplitst naar kostenplaats.", 72,
        0);
    w.DrawTextBox(260, 40, 200, 0, rest, 9, 0);
    w.BeginTable(40, 150, 18, { 110, 120 });
    for (int r = 1; r <= 3; ++r) {
        auto c = w.TableCell(r, 1);
        w.DrawTextBox(c[0], c[1], c[2], c[3], "Rekening " + std::to_string(8000 + r));
        c = w.TableCell(r, 2);
        w.DrawTextBox(c[0], c[1], c[2], c[3], std::to_string(r * 125) + ",00", 2 | 32);
    }
    w.EndTable();
    w.SetTextTag("b", "", 0, 1, 0, "", "Yellow");
    w.DrawTextRich(40, 250, 300, 0, "Totaal <b>375,00</b> euro", 9, 0);
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(dir / "d.pdf"), "");
    std::string text;
    tkrtest::runProgram({ "pdftotext", (dir / "d.pdf").string(), "-" }, &text);
    for (const char* part : { "gesplitst", "Rekening 8003", "375,00", "Totaal" })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

} // namespace
