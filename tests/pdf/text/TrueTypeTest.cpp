// TrueType fonts embedded from a file.
#include "pdf/fonts/PdfFontTables.h"
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;

namespace {

// Builds documents with fonts taken from an installed font directory, then checks the writer's own
// font records and the bytes of the finished file. The fixture opens a document with one page
// before the test body; a test adds fonts, reads the records through the probe, and calls finish
// to end the document and get its text. Error numbers are read straight after the AddFont call
// they belong to. The damaged files are made at run time from an intact font.
const std::string kLiberation = "/usr/share/fonts/truetype/liberation/";

}

namespace {

class TrueType : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running, so no test works on a writer without a
    // document. One face stands for the whole font package.
    void SetUp() override
    {
        if (!std::filesystem::exists(kLiberation + "LiberationSans-Regular.ttf"))
            GTEST_SKIP() << "fonts-liberation missing";
        w.BeginDoc((dir / "t.pdf").string());
        w.BeginPage();
    }
    // The file is read after EndDoc, when it is complete. Call this once per test, since a second
    // EndDoc throws.
    std::string finish()
    {
        w.EndDoc();
        return tkrtest::readFile(dir / "t.pdf");
    }
    // Members are destroyed in reverse order, so the writer is gone before the directory that
    // holds its file.
    tkrtest::TempDir dir;
    PdfWriter w;
    PdfWriterProbe probe { w };
};

TEST_F(TrueType, RegistersTheFontUnderItsFullNameWithArialsWidths)
{
    // With an empty alias the font's own name is returned as the alias.
    EXPECT_EQ(w.AddFont(kLiberation + "LiberationSans-Regular.ttf", "", false, 238), "LiberationSans");
    ASSERT_EQ(probe.fontCount(), 1);
    const auto& f = probe.font(1);
    EXPECT_EQ(f.Key, "LIBERATIONSANS");
    EXPECT_EQ(f.Name, "LiberationSans");
    EXPECT_TRUE(f.IsTrueType);
    EXPECT_EQ(f.Charset, 0); // whatever was asked for
    EXPECT_EQ(f.Differences, "");
    EXPECT_EQ(f.Descent, -212);
    EXPECT_EQ(f.Height, 905 + 212);
    // Liberation Sans has Arial's advance widths; undefined codes take the
    // width of the missing glyph, 365.
    const auto& arial = tkr::pdffonts::arialWidths(0, 0);
    // A 750 in the Arial table counts as an undefined code and must be 365 here; other codes must
    // match exactly.
    for (int code = 32; code < 256; ++code)
        EXPECT_EQ(f.Widths[code], arial[code] == 750 ? 365 : arial[code]) << code;
    EXPECT_EQ(probe.currentFontIndex(), 0); // adding does not select

    const std::string pdf = finish();
    EXPECT_NE(
        pdf.find("/Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontBBox ["), std::string::npos);
    EXPECT_NE(pdf.find("/MissingWidth 365 /StemV 70 /ItalicAngle 0 /CapHeight 905 /XHeight 452 /Ascent 905 "
                       "/Descent -212"),
        std::string::npos);
    // Length1 is the length of the uncompressed font program, so equality with the file size shows
    // that the whole font is embedded and not a subset.
    EXPECT_NE(pdf.find("/Length1 "
                  + std::to_string(std::filesystem::file_size(kLiberation + "LiberationSans-Regular.ttf"))),
        std::string::npos);
}

TEST_F(TrueType, StylesAndPitchInNameAndFlags)
{
    struct Case {
        const char* file;
        const char* name;
        const char* flags;
    };
    // Flags add up from 32 for a nonsymbolic font, 64 for italic and 1 for fixed pitch: 96 is 32 +
    // 64 and 97 is 32 + 64 + 1. Bold adds nothing.
    const Case cases[] = {
        { "LiberationSans-BoldItalic.ttf", "LiberationSansBoldItalic,BoldItalic", "/Flags 96 " },
        { "LiberationSerif-Bold.ttf", "LiberationSerifBold,Bold", "/Flags 32 " },
        { "LiberationMono-Italic.ttf", "LiberationMonoItalic,Italic", "/Flags 97 " },
    };
    for (const auto& c : cases) {
        const std::string alias = w.AddFont(kLiberation + c.file);
        EXPECT_EQ(probe.font(probe.fontCount()).Name, c.name);
        // Holds only if the alias is the beginning of the full name, which goes on with the style
        // after a comma.
        EXPECT_EQ(alias + probe.font(probe.fontCount()).Name.substr(alias.size()), c.name);
    }
    const std::string pdf = finish();
    for (const auto& c : cases)
        EXPECT_NE(pdf.find(std::string("/FontName /") + c.name + " " + c.flags), std::string::npos) << c.name;
    EXPECT_NE(pdf.find("/StemV 120 /ItalicAngle -12"), std::string::npos);
}

TEST_F(TrueType, MissingFileIsRecordedAndWritesNothing)
{
    EXPECT_EQ(w.AddFont((dir / "nope.ttf").string(), "Nope"), "");
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "Folvane.AddFont");
    EXPECT_NE(w.ErrDescription().find("nope.ttf"), std::string::npos);
    EXPECT_EQ(probe.fontCount(), 0);
}

// A damaged font file records its errors, is still registered and embedded
// as it is, and the document stays valid.
TEST_F(TrueType, DamagedFilesAreEmbeddedWithTheirErrorsRecorded)
{
    const std::string whole = tkrtest::readFile(kLiberation + "LiberationSans-Regular.ttf");
    tkrtest::writeFile(dir / "cut.ttf", whole.substr(0, 300));
    std::string noUnits = whole;
    // unitsPerEm of the head table set to 0
    const std::size_t tables = static_cast<unsigned char>(whole[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        // A 12-byte header comes before records of 16 bytes, so record 2 starts at 44. The table's
        // offset is at byte 8 of its record.
        const std::size_t rec = 12 + 16 * i;
        if (whole.compare(rec, 4, "head") == 0) {
            std::size_t at = 0;
            // The cast keeps bytes above 127 from being added as negative numbers.
            for (int k = 0; k < 4; ++k)
                at = at * 256 + static_cast<unsigned char>(whole[rec + 8 + k]);
            noUnits[at + 18] = noUnits[at + 19] = 0;
        }
    }
    tkrtest::writeFile(dir / "nounits.ttf", noUnits);
    tkrtest::writeFile(dir / "empty.ttf", "");

    EXPECT_EQ(w.AddFont((dir / "cut.ttf").string(), "Cut"), "Cut");
    EXPECT_EQ(w.ErrNumber(), 9);
    EXPECT_EQ(w.AddFont((dir / "nounits.ttf").string(), "NoUnits"), "NoUnits");
    EXPECT_EQ(w.ErrNumber(), 11);
    const auto& f = probe.font(2);
    // Without units per em there is nothing to scale by, so the metrics are 0, yet the font can
    // still be selected and drawn with below.
    EXPECT_EQ(f.Widths[65], 0);
    EXPECT_EQ(f.Height, 0);
    EXPECT_EQ(w.AddFont((dir / "empty.ttf").string(), "Empty"), "Empty");
    EXPECT_EQ(probe.fontCount(), 3);
    w.SetFont("NoUnits", 12);
    w.DrawText(10, 20, "x");
    finish();
    EXPECT_EQ(pdftest::outsideCheck(dir / "t.pdf", {}, false), "");
}

TEST_F(TrueType, TextInAnEmbeddedFontExtractsAndIsListedAsEmbedded)
{
    if (!tkrtest::haveProgram("pdffonts"))
        GTEST_SKIP() << "poppler-utils missing";
    w.SetCompression(0, 0, 2);
    const std::string alias = w.AddFont(kLiberation + "LiberationSerif-Italic.ttf", "Serif");
    w.SetFont(alias, 14);
    // The euro sign, accents and trademark sign lie outside ASCII, so finding the text again
    // proves the way from UTF-8 to one-byte codes and back.
    const std::string text = "Kasboek \u20ac 12,50 \u00e9\u00e8 \u2122";
    w.DrawText(20, 40, text);
    w.SetFont("Arial", 10);
    w.DrawText(20, 80, "standard");
    finish();
    EXPECT_EQ(pdftest::outsideCheck(dir / "t.pdf"), "");
    std::string out;
    ASSERT_EQ(tkrtest::runProgram({ "pdftotext", (dir / "t.pdf").string(), "-" }, &out), 0);
    EXPECT_NE(out.find(text), std::string::npos) << out;
    ASSERT_EQ(tkrtest::runProgram({ "pdffonts", (dir / "t.pdf").string() }, &out), 0);
    EXPECT_NE(out.find("LiberationSerifItalic,Italic"), std::string::npos) << out;
    // The runs of blanks are the column padding of the pdffonts listing and must match exactly.
    EXPECT_NE(out.find("TrueType          WinAnsi          yes"), std::string::npos) << out;
    EXPECT_NE(out.find("Type 1            Custom           no"), std::string::npos) << out;
}

} // namespace
