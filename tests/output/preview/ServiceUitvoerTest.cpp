// The outputs of the service-planning product: the route list on the printer, the
// picture of a screen, and the PDF of a screen's bitmap in "mail-map".
#include "output/preview/ServiceUitvoer.h"
#include "common/state/MainWindowPort.h"
#include "output/preview/AfdrukBestanden.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "tests/output/preview/PreviewFixture.h"
#include "tests/pdf/support/PdfTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace tkr;
using tkrtest::readFile;

// Runs the service product's printing code and judges it by what comes out: route list lines
// compared as data, and PDFs in the test's home folder read back through pdfinfo and pdftotext.
// The fixture sets the main window's product to Service before a test runs; one helper then fills
// the route grid, and another turns a printed line into a single comparable string. The tests
// reach the printer through Printer::Huidig(), so the orientation set on it matters before and
// after a print.
class Service : public tkrtest::PreviewFixture {
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        HeadlessHoofdvenster().product = tkr::Product::Service;
    }
    // A route grid: heading row, `klanten` customers, and the total row.
    void VulRoute(FlexGrid& grid, int klanten)
    {
        grid.setCols(11);
        grid.setRows(klanten + 2);
        grid.setTextMatrix(0, 0, "Klant");
        for (int r = 1; r <= klanten; ++r) {
            grid.setTextMatrix(r, 0, "Klant " + std::to_string(r));
            // Forty letters are more than the 28 the list prints, so the cut shows. The letter
            // follows the row: row 1 gives 'a' + 1, a street of b's.
            grid.setTextMatrix(r, 1, std::string(40, static_cast<char>('a' + r % 26)));
            grid.setTextMatrix(r, 2, "Utrecht");
            grid.setTextMatrix(r, 10, "bel vooraf");
        }
        grid.setTextMatrix(klanten + 1, 0, "Totaal");
        grid.setTextMatrix(klanten + 1, 9, "12");
        // A remark in the total row is there to be dropped: the list must end that row at column
        // 9, and this text may not turn up in the printed PDF.
        grid.setTextMatrix(klanten + 1, 10, "niet afdrukken");
    }
    static std::string Tekst(const Preview::PrintRegel& regel)
    {
        // The tab goes in brackets before its text, so pieces at 0 and 60 read as "[0]a[60]b" and
        // a moved column fails the comparison just as a changed text does.
        std::string t;
        for (const auto& [tab, stuk] : regel)
            t += "[" + std::to_string(tab) + "]" + stuk;
        return t;
    }
};

TEST_F(Service, RouteListLinesFillUpTo18GridRows)
{
    QWidget scherm;
    FlexGrid grid(&scherm);
    FlexGrid ritten(&scherm);
    ritten.setRows(2);
    ritten.setCols(6);
    for (int c = 0; c < 6; ++c)
        ritten.setTextMatrix(1, c, "w" + std::to_string(c));
    const Preview::RouteKop kop { "Koeltechniek BV", "Jan", "01-03-2026" };
    struct Geval {
        int klanten;
        // Filler lines up to 18 grid rows, heading and total included: 3 customers make 5 rows and
        // need 13, 16 make exactly 18, and 20 make 22, where the filler stays 0.
        std::size_t opvulling;
    } gevallen[] = { { 3, 13 }, { 16, 0 }, { 20, 0 } };
    for (const auto& g : gevallen) {
        VulRoute(grid, g.klanten);
        auto regels = Preview::RouteLijstRegels(grid, &ritten, kop);
        const std::size_t rijen = static_cast<std::size_t>(g.klanten) + 1;
        // The sum counts six lines before the customers, the rows, a line of hyphens, the filler
        // and four closing lines: 6 + 4 + 1 + 13 + 4 = 28 for 3 customers. A wrong size ends the
        // test here, before the indexes below could run past the end.
        ASSERT_EQ(regels.size(), 6 + rijen + 1 + g.opvulling + 4) << g.klanten;
        EXPECT_EQ(Tekst(regels[2]), "[0]RouteLijst Koeltechniek BV [60]Route voor:  Jan[100]01-03-2026");
        EXPECT_EQ(Tekst(regels[1]), "[0]" + std::string(224, '-'));
        // A customer row: the street's first 28 characters at Tab(39), remarks at Tab(153).
        const auto& klant = regels[6];
        EXPECT_EQ(klant[1], (std::pair<int, std::string> { 39, std::string(28, 'b') }));
        EXPECT_EQ(klant.back(), (std::pair<int, std::string> { 153, "bel vooraf" }));
        // The total row ends at Zout and a line of hyphens takes the remarks' place.
        const auto& totaal = regels[6 + rijen - 1];
        EXPECT_EQ(totaal.back(), (std::pair<int, std::string> { 145, "12" }));
        EXPECT_EQ(Tekst(regels[6 + rijen]), "[0]" + std::string(224, '-'));
        EXPECT_EQ(Tekst(regels.back()), "[30]w0[50]w1[70]w2[90]w3[110]w4[130]w5");
    }
}

TEST_F(Service, RouteListPrintsInLandscape)
{
    QWidget scherm;
    FlexGrid grid(&scherm);
    VulRoute(grid, 3);
    // No grid of trips is handed over here; the list must still print, with the text StartTijd Rit
    // in it.
    Preview::PrintRouteLijst(grid, nullptr, { "Koeltechniek BV", "Jan", "01-03-2026" });
    const auto pdf = thuis() / "printer.pdf";
    EXPECT_EQ(pdftest::outsideCheck(pdf, {}, false), "");
    std::string info, tekst;
    tkrtest::runProgram({ "pdfinfo", pdf.string() }, &info);
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info; // landscape
    tkrtest::runProgram({ "pdftotext", "-layout", pdf.string(), "-" }, &tekst);
    EXPECT_NE(tekst.find("RouteLijst Koeltechniek BV"), std::string::npos) << tekst;
    // The line is built with two spaces after the colon. pdftotext spaces its output by position,
    // so the blanks read back need not match those printed.
    EXPECT_NE(tekst.find("Route voor: Jan"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Zout"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Opmerkingen"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("StartTijd Rit"), std::string::npos);
    EXPECT_EQ(tekst.find("niet afdrukken"), std::string::npos);
    // Orientation 1 is portrait. The checks above do not stop the test when they fail, so the
    // printer is set back in that case too.
    Printer::Huidig().Orientation(1);
}

TEST_F(Service, ScreenPictureOnOnePage)
{
    QLabel scherm("Servicerapport klant 01.234");
    scherm.setObjectName("frmServiceRapport");
    scherm.resize(400, 300);
    // Starts from landscape, so the portrait found afterwards must come from PrintFormulier
    // itself.
    Printer::Huidig().Orientation(2);
    Preview::PrintFormulier(&scherm, true);
    EXPECT_EQ(Printer::Huidig().Orientation(), 1); // the service report prints in portrait
    std::string info;
    tkrtest::runProgram({ "pdfinfo", (thuis() / "printer.pdf").string() }, &info);
    auto p = info.find("Pages:");
    // Has to stop the test when the label is missing: npos + 6 would wrap round to 5 and the
    // number would be read from the wrong place.
    ASSERT_NE(p, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(p + 6)), 1);
}

TEST_F(Service, PdfOfTheRouteListWaitsInMailMap)
{
    // The folder in the bitmap's path, in either case, does not decide where the PDF goes: that is
    // mail-map in the home folder. Commas and quotes leave the name, and so does a blank beside an
    // underscore: "10-26 _01.234_ Smit" becomes "10-26_01.234_Smit".
    struct Geval {
        std::string bitmap;
        std::string pdf;
    } gevallen[] = {
        { "/p/mail-map/10-26_01.234_Jansen, \"De\" Bakker_Utrecht_.bmp",
            "10-26_01.234_Jansen De Bakker_Utrecht_.pdf" },
        { "/p/MAIL-MAP/10-26 _01.234_ Smit_Breda_.bmp", "10-26_01.234_Smit_Breda_.pdf" },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Preview::ServicePdfPad(g.bitmap), (thuis() / "mail-map" / g.pdf).string());

    const auto map = thuis() / "mail-map";
    std::filesystem::create_directories(map);
    QImage beeld(600, 400, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    const auto bitmap = map / "10-26_01.234_Jansen, Bakker_Utrecht_.bmp";
    ASSERT_TRUE(Preview::SchrijfPaginaBitmap(beeld, bitmap));
    ASSERT_TRUE(Preview::MaakRouteLijstPdf(bitmap.string())) << banner();
    // The comma goes from the PDF's name but stays in the bitmap's, so the two differ in more than
    // their extension.
    const auto pdf = map / "10-26_01.234_Jansen Bakker_Utrecht_.pdf";
    EXPECT_EQ(pdftest::outsideCheck(pdf, {}, false), "");
    EXPECT_TRUE(std::filesystem::exists(bitmap)); // the screen deletes its bitmap itself
    EXPECT_FALSE(std::filesystem::exists(aanroepen())); // nothing is opened
}
