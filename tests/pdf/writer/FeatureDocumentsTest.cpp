// One document per feature group: each must pass qpdf --check and render with
// pdftoppm without an error.
#include "tests/pdf/support/PdfTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <regex>

using tkr::PdfWriter;
using tkrtest::readFile;
using tkrtest::TempDir;
using tkrtest::writeFile;

namespace {

// Runs the writer through groups of related features and lets outside programs judge each result.
// The groups stand in one table as a name and a function; the caller opens the document, runs the
// function and ends the document. One test runs the table under several filter settings, others
// pick a group by name and search its file for details. The last test sends mixed data through the
// stream filters and compares what comes back.
void shapes(PdfWriter& w)
{
    w.SetLineWidth(0.5f);
    w.DrawLine(1, 1, 5, 5);
    w.MoveTo(1, 6);
    w.DrawLineTo(4, 7, 1);
    w.DrawCurve(1, 5, 6, 6, 8, 7, 6, 1);
    w.DrawCurve(2, 8, 9, 9, 9, 0, 0, 1);
    w.DrawCurve(3, 9, 10, 10, 10, 0, 0, 2);
    w.DrawRect(2, 10, 4, 3);
    w.DrawRect(7, 10, 4, 3, 4, 255, 1);
    w.DrawRect(12, 10, 4, 3, 4, 4 + 8 + 32 + 128, 0.5f);
    w.DrawArc(5, 16, 2, 0, 360, 1, false, 5);
    w.DrawArc(10, 16, 2, 30, 300, 0.5f, false, 10, 4);
    w.DrawEllipse(14, 16, 2, 1, 6);
    w.DrawCircle(17, 16, 1);
    w.DrawPolygon(4, 21, 2, 5, 4);
    w.DrawPolygon(9, 21, 2, -3);
    w.DrawPolyline(std::vector<float> { 12, 20, 13, 22, 14, 20, 15, 22 }, 0);
    w.DrawRect(1, 24, 3, 2, 128 + 1);
    w.DrawRect(1, 24, 5, 3, 4 + 1);
}

struct Feature {
    // The tests below look groups up by this exact text, so a renamed group must be renamed there
    // as well.
    const char* name;
    // Called between BeginDoc and EndDoc. A group may leave its last page open, because EndDoc
    // finishes it.
    std::function<void(PdfWriter&, const TempDir&)> build;
};

const std::vector<Feature>& features()
{
    static const std::vector<Feature> list = {
        { "pages and sizes",
            [](PdfWriter& w, const TempDir&) {
                for (int code : { -8, -1, 0, 1, 4, 8, 11, 17 }) {
                    w.SetPaperSize(code);
                    w.BeginPage();
                    w.DrawRect(10, 10, 50, 50);
                }
                // From here sizes are in inches, so the 3 by 2 below is 216 by 144 points.
                w.SetScale(1);
                w.SetPaperSize(255, 3, 2);
                w.BeginPage();
                w.EndPage();
                // Inserted as page 2 after the others exist, which moves the earlier pages 2 and
                // up back by one.
                w.BeginPage(2);
            } },
        { "units and margins",
            [](PdfWriter& w, const TempDir&) {
                for (int unit : { 0, 1, 2, 3 }) {
                    w.SetScale(unit);
                    // The last argument is true for units 0 and 2, so both its values are covered.
                    w.SetMargins(0.5f, 0.5f, 1, 1, unit % 2 == 0);
                    w.BeginPage();
                    w.SetXY(1, 1);
                    w.DrawRect(w.GetX(), w.GetY(), w.GetPageWidth(true) / 2, w.GetPageHeight(true) / 2);
                }
                w.SetScale(255, 5);
                w.SetPrecision(0);
                w.BeginPage();
                w.DrawCircle(10, 10, 5);
            } },
        { "rotation",
            [](PdfWriter& w, const TempDir&) {
                for (int view : { 0, 1, 2, 3, 7 }) {
                    w.SetPageView(view);
                    w.BeginPage();
                    w.DrawLine(0, 0, 100, 100);
                }
                w.SetPageView(2);
            } },
        { "colours in every notation",
            [](PdfWriter& w, const TempDir&) {
                w.BeginPage();
                int y = 10;
                for (const char* c : { "red", " Navy ", "#FF8000", "#12ab9C", "%25", "%100", "@0;100;100;0",
                         "@0,5;20;0;10", "@255;128;0", "beige", "Magenta" }) {
                    w.SetColorFill(c);
                    w.SetColorLine(c);
                    w.SetColorText(c);
                    w.DrawRect(10, static_cast<float>(y), 100, 15, 4);
                    y += 20;
                }
                // An empty colour and one of two numbers both parse to nothing; the rectangle
                // after them must still leave a valid document.
                w.SetColorFill("");
                w.SetColorLine("@1;2");
                w.DrawRect(10, static_cast<float>(y), 100, 15, 4);
            } },
        { "lines, rectangles, arcs, ellipses, polygons",
            [](PdfWriter& w, const TempDir&) {
                w.SetScale(3);
                w.BeginPage();
                shapes(w);
                w.SetLineStyle(32 + 2, 3);
                w.SetLineStyle(64 + 4);
            } },
        { "dashes",
            [](PdfWriter& w, const TempDir&) {
                w.SetScale(3);
                w.BeginPage();
                float y = 1;
                for (const char* d :
                    { "solid", "dash", "dot", "dashdot", "DASHDOTDOT", "0.3;0.1;0.05", "" }) {
                    w.SetDash(d, 0.05f);
                    w.DrawLine(1, y, 15, y);
                    y += 1;
                }
            } },
        { "transparency and blend modes",
            [](PdfWriter& w, const TempDir&) {
                w.BeginPage();
                w.SetColorFill("red");
                // The values cover both ends and a repeat: -5 is used as 0 and 250 as 100, while
                // the second 50 shares the state of the first. The counts in the resource test
                // rest on this list.
                for (int a : { -5, 0, 50, 50, 250 }) {
                    w.SetAlpha(static_cast<std::int16_t>(a));
                    w.DrawRect(10, 10, 100, 100, 5);
                }
                w.SetAlphaFill(30);
                w.SetAlphaLine(60);
                // Steps through -1, 2, 5 and so on up to 20; no value may record an error or give
                // a file the outside programs reject.
                for (int mode = -1; mode <= 20; mode += 3) {
                    w.SetBlend(mode);
                    w.DrawCircle(200, 200, 40, 4);
                }
            } },
        { "axial and radial gradients",
            [](PdfWriter& w, const TempDir&) {
                w.SetScale(3);
                w.BeginPage();
                // The fill names the gradient before it is defined two lines further on, so the
                // name has to be resolved later.
                w.SetColorFill("verloop");
                w.DrawRect(1, 1, 10, 3, 5);
                w.AddGradient("verloop", 0, "red", "blue", 1, 1, 11, 1);
                // Defined as Rond but used as rond, and cmyk as CMYK: pattern names are compared
                // in capitals.
                w.AddGradient("Rond", 1, "%0", "%100", 5, 10, 5, 10, 0, 3, true, false);
                w.AddGradient("cmyk", 0, "@0;100;0;0", "@100;0;0;0", 1, 15, 1, 20, 0, 0, true, true);
                w.SetColorFill("rond");
                w.DrawCircle(5, 10, 3, 5);
                w.SetColorLine("CMYK");
                w.SetLineWidth(0.5f);
                w.DrawRect(1, 15, 10, 5);
                // A gradient may also be defined while a reusable object is open.
                w.BeginObject("vorm");
                w.AddGradient("inobject", 0, "yellow", "green", 0, 0, 5, 5);
                w.EndObject();
            } },
        { "reusable objects and added content",
            [](PdfWriter& w, const TempDir&) {
                // Defined before any page exists, so the options and not a draw call put this
                // object on the pages.
                w.BeginObject("kop", 7);
                w.SetColorFill("silver");
                w.DrawRect(0, 0, 596, 40, 5);
                w.EndObject();
                w.BeginObject("voet", 16 + 2);
                w.DrawLine(0, 800, 596, 800);
                w.EndObject();
                w.BeginObject("logo");
                w.DrawCircle(50, 50, 20, 4);
                w.DrawObject("logo"); // not inside itself
                w.EndObject();
                for (int p = 0; p < 4; ++p) {
                    w.BeginPage();
                    w.DrawObject("logo");
                }
                w.BeginPage();
                // The object is drawn on a page that is already finished when its definition
                // follows.
                w.DrawObject("later");
                w.EndPage();
                w.BeginObject("later");
                w.DrawRect(100, 100, 10, 10);
                w.EndObject();
                std::int32_t page = 2;
                // Page 2 was completed several pages ago; this adds a line to its content without
                // making a new page.
                w.BeginOnPage(page);
                w.DrawLine(0, 0, 596, 842);
                w.EndOnPage();
            } },
        { "layers",
            [](PdfWriter& w, const TempDir&) {
                w.BeginPage();
                w.BeginLayer("SCREEN", false);
                w.DrawRect(10, 10, 50, 50, 4);
                w.EndLayer();
                w.BeginLayer("PRINTER");
                w.DrawRect(70, 10, 50, 50, 4);
                w.EndLayer();
                w.BeginLayer("Notities", true, false);
                // Differs from the layer around it only in case and must reuse it, which is why
                // the resource test counts three layers and not four.
                w.BeginLayer("notities");
                w.DrawLine(0, 0, 100, 100);
                w.EndLayer();
                w.EndLayer();
            } },
        { "tiling patterns",
            [](PdfWriter& w, const TempDir&) {
                w.BeginPage();
                w.BeginTiling("strepen", 0, 0, 10, 10, 10, 10);
                w.SetColorFill("red");
                w.DrawRect(0, 0, 5, 10, 5);
                w.EndTiling();
                // The last argument makes a pattern without colours, which takes its colour from
                // the text after the bar where it is used.
                w.BeginTiling("stippen", 0, 0, 8, 8, 8, 8, 1);
                w.SetColorFill("red"); // ignored: the pattern has no colours of its own
                w.DrawCircle(4, 4, 2, 5);
                w.EndTiling();
                w.SetColorFill("strepen");
                w.DrawRect(10, 10, 200, 100, 5);
                w.SetColorFill("stippen|blue");
                w.DrawRect(10, 150, 200, 100, 5);
                // The same pattern is used with an RGB, a CMYK and a grey base, each of which
                // needs a colour space to go with it.
                w.SetColorLine("stippen|@0;0;0;100");
                w.SetColorFill("stippen|%50");
                w.DrawRect(10, 300, 200, 100, 4);
            } },
        { "local spaces",
            [](PdfWriter& w, const TempDir&) {
                w.SetScale(3);
                w.BeginPage();
                w.SetColorLine("green");
                // BeginSpace saves the graphics state, so the red, the line width and the axis
                // changes made inside belong to this space. The rectangle after EndSpace is again
                // drawn with the outer settings.
                w.BeginSpace(5, 5, 2, 1, 30);
                w.SetColorLine("red");
                w.SetLineWidth(0.2f);
                w.DrawRect(0, 0, 2, 2);
                w.AxisSkewing(10, 5);
                w.AxisTranslation(1, 1);
                w.DrawRect(0, 0, 1, 1);
                w.EndSpace();
                w.DrawRect(1, 1, 1, 1);
            } },
        { "document scripts, bookmarks and viewer settings",
            [](PdfWriter& w, const TempDir&) {
                w.SetViewerPreferences(2 + 32 + 64 + 128 + 256 + 512 + 4096 + 16384);
                w.BeginPage();
                w.AddBookmark("Eerste", 1);
                w.BeginPage();
                // The second bookmark is added while page 2 is open, so the outline has entries
                // made on different pages.
                w.AddBookmark("Tweede", 1);
                for (int e = 0; e <= 8; ++e)
                    w.OnDocEvent(e, "var x = " + std::to_string(e) + ";");
                w.OnDocEvent(2, "this.zoom = 100;", true);
            } },
        { "PDF/A-1b",
            [](PdfWriter& w, const TempDir&) {
                // Set first, because the calls that follow ask for what this mode leaves out:
                // filters, transparency, a layer and a script. They must be dropped without an
                // error, as the main test expects error number 0.
                w.SetPDFa(true);
                w.SetCompression(4, 4, 4);
                w.SetViewerPreferences(2);
                w.BeginPage();
                w.SetAlpha(50);
                w.BeginLayer("x");
                w.EndLayer();
                w.OnDocEvent(2, "this.zoom = 100;");
                w.DrawRect(10, 10, 100, 100, 4);
            } },
    };
    return list;
}

} // namespace

TEST(PdfFeatures, EveryGroupPassesTheOutsideChecks)
{
    for (const auto& f : features()) {
        // The three settings are no filter, filter bit 2 and filter bit 4, used alike for the
        // three kinds of stream.
        for (int compression : { 0, 2, 4 }) {
            SCOPED_TRACE(std::string(f.name) + ", filter bits " + std::to_string(compression));
            // A new directory and writer for every run keep fonts, patterns and errors of one
            // group out of the next.
            TempDir dir;
            auto path = dir / "doc.pdf";
            PdfWriter w;
            w.BeginDoc(path.string());
            // Comes before the group is built, so a group that sets its own compression, as the
            // PDF/A one does, has the last word.
            w.SetCompression(compression, compression, compression);
            f.build(w, dir);
            w.EndDoc();
            EXPECT_EQ(w.ErrNumber(), 0);
            EXPECT_EQ(pdftest::outsideCheck(path), "");
        }
    }
}

TEST(PdfFeatures, ResourcesAndVersionsOfTheGroups)
{
    TempDir dir;
    auto build = [&](const char* name) {
        for (const auto& f : features()) {
            if (f.name == std::string(name)) {
                auto path = dir / "f.pdf";
                // No compression is set here, since the searches below read operators straight
                // from the file text.
                PdfWriter w;
                w.BeginDoc(path.string());
                f.build(w, dir);
                w.EndDoc();
                return readFile(path);
            }
        }
        // An unknown name gives an empty text, on which the searches for something present fail.
        return std::string();
    };
    auto count = [](const std::string& s, const std::string& what) {
        std::size_t n = 0;
        // Moves on one character after a hit, so overlapping matches are counted too.
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    };
    std::string t = build("transparency and blend modes");
    EXPECT_EQ(t.substr(0, 8), "%PDF-1.4");
    // Two rectangles use an alpha of 50, but the state for it is written once and referred to
    // twice.
    EXPECT_EQ(count(t, "/Type /ExtGState /ca 0.5 /CA 0.5"), 1u);
    EXPECT_EQ(count(t, "GS_50 gs"), 2u);
    EXPECT_EQ(count(t, "GS_0 gs"), 2u);
    EXPECT_EQ(count(t, "GS_100 gs"), 1u);
    EXPECT_NE(t.find("/BM /Luminosity"), std::string::npos);

    std::string l = build("layers");
    EXPECT_EQ(l.substr(0, 8), "%PDF-1.5");
    EXPECT_EQ(count(l, "/Type /OCG"), 3u);
    EXPECT_NE(l.find("/Name (Notities)"), std::string::npos);
    // The print event belongs to the layer named PRINTER and the view event to SCREEN, the two
    // names with a meaning of their own.
    EXPECT_NE(l.find("/Event /Print"), std::string::npos);
    EXPECT_NE(l.find("/Event /View"), std::string::npos);

    std::string a = build("PDF/A-1b");
    EXPECT_EQ(a.substr(0, 8), "%PDF-1.4");
    // The group itself asks for filters, so their absence shows that PDF/A mode overrules the
    // request.
    EXPECT_EQ(a.find("/Filter"), std::string::npos);
    EXPECT_EQ(a.find("/ExtGState"), std::string::npos);
    EXPECT_EQ(a.find("JavaScript"), std::string::npos);
    EXPECT_EQ(a.find("/OCG"), std::string::npos);
    EXPECT_NE(a.find("<pdfaid:part>1</pdfaid:part>"), std::string::npos);
    EXPECT_NE(a.find("/OutputIntents ["), std::string::npos);
    EXPECT_NE(a.find("/DestOutputProfile"), std::string::npos);
    EXPECT_EQ(a.find("/PageMode"), std::string::npos);
    EXPECT_NE(a.find("/HideMenubar true"), std::string::npos);

    std::string r = build("reusable objects and added content");
    // The four forms are kop, voet, logo and later; drawing logo inside itself adds none.
    EXPECT_EQ(count(r, "/Subtype /Form"), 4u);
    // Objects with options 7 on every page, 18 (even pages, over the content).
    EXPECT_EQ(count(r, "kop Do Q"), 5u);
    EXPECT_EQ(count(r, "voet Do Q"), 2u);
    EXPECT_EQ(r.find("##"), std::string::npos);

    std::string s = build("document scripts, bookmarks and viewer settings");
    EXPECT_NE(s.find("/PageMode /UseOutlines"), std::string::npos);
    EXPECT_NE(s.find("/OpenAction << /S /JavaScript /JS "), std::string::npos);
    EXPECT_NE(s.find("/Outlines "), std::string::npos);
    EXPECT_NE(s.find("(globalscript)"), std::string::npos);
    EXPECT_NE(s.find("/PageLayout /OneColumn"), std::string::npos);
}

// A page takes the paper size that holds when it ends: a size set while a page is
// open is that page's, so the first size of the group (A0) is no page's at all.
// Page 2 is the one inserted last, in inches.
TEST(PdfFeatures, EachPageHasThePaperSizeThatHeldWhenItEnded)
{
    TempDir dir;
    auto path = dir / "sizes.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    for (const auto& f : features())
        if (f.name == std::string("pages and sizes"))
            f.build(w, dir);
    w.EndDoc();
    std::string info;
    // The range may run past the last page, so 99 simply asks for all sizes.
    ASSERT_EQ(pdftest::run({ "pdfinfo", "-f", "1", "-l", "99", path.string() }, &info), 0) << info;
    std::vector<std::string> sizes;
    // Captures the width and height text and ignores a paper name that pdfinfo may print after the
    // unit.
    const std::regex page(R"(Page +\d+ size: +(\S+ x \S+) pts)");
    for (auto m = std::sregex_iterator(info.begin(), info.end(), page); m != std::sregex_iterator(); ++m)
        sizes.push_back((*m)[1]);
    // The sizes are one step behind the codes: page 1 was begun under -8 but ended under -1,
    // giving 1192 x 842. The page begun under 17 ended after the switch to 3 by 2 inches, so it
    // measures 216 x 144 like the last page and the inserted page 2.
    const std::vector<std::string> expected = { "1192 x 842", "216 x 144", "596 x 842", "842 x 596",
        "298 x 421", "612 x 792", "1224 x 792", "756 x 522", "216 x 144", "216 x 144" };
    EXPECT_EQ(sizes, expected) << info;
}

TEST(PdfFeatures, EveryFilterAndCombinationDecodesWithQpdf)
{
    // The fixed seed gives the same data in every run, so a failure can be repeated.
    std::mt19937 gen(3);
    std::vector<std::uint8_t> samples;
    const char* text = "1 0 0 RG 12.5 30 m 100 30 l S BT /F1 12 Tf (Factuur 2010-0042) Tj ET\n";
    // Mixes single random bytes with pieces of 20 to 59 characters of content text, so that the
    // filters meet both noise and repetition. The text must stay at least 59 characters long, or
    // the copy would read beyond it.
    while (samples.size() < 30000) {
        if (gen() % 3 == 0)
            samples.push_back(static_cast<std::uint8_t>(gen()));
        else
            samples.insert(samples.end(), text, text + 20 + gen() % 40);
    }
    // The last piece may overshoot, so the length is cut back to a known number.
    samples.resize(30000);
    samples.insert(samples.end(), 3000, 0); // a long run
    // Three bytes make a pixel: 33000 / 3 / 100 gives 110 rows. The resize keeps the data an exact
    // rectangle if the amounts above are changed.
    const int width = 100, height = static_cast<int>(samples.size() / 3 / width);
    samples.resize(static_cast<std::size_t>(width) * height * 3);

    // The low byte chooses the filters, which may be combined, and multiples of 256 choose a
    // level: 2 + 5 * 256 is filter bit 2 at level 5.
    const int settings[] = { 1, 2, 4, 8, 16, 2 + 256, 2 + 5 * 256, 4 + 256, 4 + 2 * 256, 4 + 3 * 256,
        1 + 2 + 8, 4 + 16, 2 + 4, 1 + 4 + 8 + 16, 32 + 64 + 128 };
    for (int setting : settings) {
        SCOPED_TRACE("setting " + std::to_string(setting));
        TempDir dir;
        auto path = dir / "f.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.SetCompression(setting, setting);
        w.AddImagePattern("data", width, height, samples, {});
        w.BeginPage();
        w.DrawImage("data", 0, 0, 100, 100);
        w.SetColorFill("teal");
        w.DrawRect(10, 10, 20, 20, 4);
        w.EndDoc();
        // A file that fails here is not worth decoding, so the test stops.
        ASSERT_EQ(pdftest::outsideCheck(path), "");
        const std::string f = readFile(path);
        int image = pdftest::objectWith(f, "/Subtype /Image");
        std::string decoded = pdftest::decodedStream(path, image);
        // Compared as a truth value, so that a failure prints the first 200 bytes and not all
        // 33000 twice.
        EXPECT_TRUE(decoded == std::string(samples.begin(), samples.end())) << decoded.substr(0, 200);
    }
    // Levels the encoders have no table for are refused.
    TempDir dir;
    PdfWriter w;
    w.BeginDoc((dir / "x.pdf").string());
    // The level is accepted here without a word; the exception comes when EndPage encodes the
    // page's content.
    w.SetCompression(2 + 6 * 256);
    w.BeginPage();
    EXPECT_THROW(w.EndPage(), tkr::PdfError);
}
