// The preview's outputs as the programs outside see them: the report files read by
// LibreOffice, the PDF checked by qpdf and rendered by poppler, the printed pages in
// the PDF printer's file, and the files handed to the desktop.
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/printer/Printer.h"
#include "platform/ui/MsgBox.h"
#include "tests/output/preview/PreviewFixture.h"
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>

using namespace tkr;
using tkrtest::Rapport;
using tkrtest::readFile;
using tkrtest::writeFile;

class Uitvoer : public tkrtest::PreviewFixture {
protected:
    void Geef(const std::string& tekst)
    {
        voorbeeld.Opdracht = "menuknop44";
        voorbeeld.Document.tekst = tekst;
        ASSERT_TRUE(voorbeeld.MaakAfdrukVoorbeeld()) << banner();
    }
    static int Paginas(const std::filesystem::path& pdf)
    {
        std::string uit;
        tkrtest::runProgram({ "pdfinfo", pdf.string() }, &uit);
        auto p = uit.find("Pages:");
        return p == std::string::npos ? -1 : std::stoi(uit.substr(p + 6));
    }
    // Page `n` of a PDF rendered by pdftoppm at `dpi`.
    QImage Render(const std::filesystem::path& pdf, int n, const std::string& dpi)
    {
        auto prefix = thuis() / ("render" + std::to_string(n));
        tkrtest::runProgram({ "pdftoppm", "-r", dpi, "-f", std::to_string(n), "-l", std::to_string(n), "-png",
            "-singlefile", pdf.string(), prefix.string() });
        return QImage(QString::fromStdString(prefix.string() + ".png"));
    }

    Afdrukvoorbeeld voorbeeld;
};

namespace {

// Three pages with a different mark at the top of each.
std::string DriePaginas()
{
    std::string t;
    for (int p = 1; p <= 3; ++p)
        t += "Pagina " + std::to_string(p) + " van de balans" + std::string(p * 10, '#') + "\r\n"
            + tkrtest::Rapport(71, "regel ");
    return t;
}

} // namespace

TEST_F(Uitvoer, RtfOpensInTheWordProcessorWithTheReportText)
{
    Geef("Balans per 31-12-2026\r\n"
         "Kas {contant} \\ 1.234,56\r\n"
         "Caf\xc3\xa9 De Hoek          -12,00\r\n");
    std::string tekst = tkrtest::LibreOffice(thuis() / "Afdruk.rtf", "txt:Text (encoded):UTF8");
    EXPECT_NE(tekst.find("Balans per 31-12-2026"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Kas {contant} \\ 1.234,56"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Caf\xc3\xa9 De Hoek          -12,00"), std::string::npos) << tekst;
}

TEST_F(Uitvoer, CsvOpensInTheSpreadsheetWithOneCellPerField)
{
    const std::vector<std::vector<std::string>> rijen = {
        { "Rekening", "Omschrijving", "Saldo" },
        { "1000", "Kas; klein", "1234,56" },
        { "1100", "Bank \"ING\"", "-12,00" },
        { "1200", "Caf\xc3\xa9 Noord\r\nachterzaal", "" },
    };
    ASSERT_TRUE(Preview::SchrijfAfdrukCsv(rijen));
    // The spreadsheet reads ';'-separated Windows text; every column as text, so the
    // cells come back as they were written. Written out again tab-separated in UTF-8.
    std::string uit = tkrtest::LibreOffice(
        thuis() / "Afdruk.csv", "csv:Text - txt - csv (StarCalc):9,34,76", "CSV:59,34,1,1,1/2/2/2/3/2");
    EXPECT_EQ(uit,
        "Rekening\tOmschrijving\tSaldo\n"
        "1000\tKas; klein\t1234,56\n"
        "1100\t\"Bank \"\"ING\"\"\"\t-12,00\n"
        "1200\t\"Caf\xc3\xa9 Noord\nachterzaal\"\t\n");
}

TEST_F(Uitvoer, PdfHasOnePagePerPagePictureAndRendersToThem)
{
    Geef(DriePaginas());
    ASSERT_EQ(voorbeeld.picPreview.size(), 3u);
    voorbeeld.MaakPdfVanPaginas();
    const auto pdf = thuis() / "Afdruk.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << banner();
    EXPECT_EQ(pdftest::outsideCheck(pdf, {}, false), "");
    EXPECT_EQ(Paginas(pdf), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(std::filesystem::exists(thuis() / ("Afdruk" + std::to_string(n) + ".bmp")));
    // Opened in the viewer with the file's path as one argument.
    EXPECT_EQ(Aanroepen(), std::vector<std::string> { std::filesystem::absolute(pdf).string() });
    EXPECT_NE(readFile(pdf).find("/OpenAction"), std::string::npos);

    // Each page is its page picture, 19 cm wide at 1 cm from the left and the top:
    // rendered at the picture's own scale the ink lies where the picture has it.
    const double dpi = voorbeeld.picPreview[0].width() / (19 / 2.54);
    const int rand = static_cast<int>(dpi / 2.54 + 0.5);
    for (int n = 1; n <= 3; ++n) {
        QImage beeld = Render(pdf, n, std::to_string(dpi));
        ASSERT_FALSE(beeld.isNull());
        tkrtest::Inkt pagina = tkrtest::MeetInkt(voorbeeld.picPreview[static_cast<std::size_t>(n - 1)]);
        tkrtest::Inkt gerenderd = tkrtest::MeetInkt(beeld);
        EXPECT_NEAR(gerenderd.vak.left() - rand, pagina.vak.left(), 2) << n;
        EXPECT_NEAR(gerenderd.vak.top() - rand, pagina.vak.top(), 2) << n;
        EXPECT_NEAR(gerenderd.vak.right() - rand, pagina.vak.right(), 2) << n;
        EXPECT_NEAR(gerenderd.vak.bottom() - rand, pagina.vak.bottom(), 2) << n;
        EXPECT_NEAR(gerenderd.punten, pagina.punten, pagina.punten / 10) << n;
    }
}

TEST_F(Uitvoer, PdfHeldOpenIsLeftAlone)
{
    Geef(DriePaginas());
    writeFile(thuis() / "Afdruk.pdf", "oud");
    writeFile(thuis() / ".~lock.Afdruk.pdf#", "lock");
    voorbeeld.MaakPdfVanPaginas();
    EXPECT_EQ(readFile(thuis() / "Afdruk.pdf"), "oud");
    EXPECT_EQ(banner(), "Deze file is al in gebruik. Er wordt nu geen nieuwe file gemaakt.");
    EXPECT_EQ(bannerKleur(), Rood);
    EXPECT_FALSE(std::filesystem::exists(thuis() / "Afdruk1.bmp"));
    EXPECT_TRUE(Aanroepen().empty());
}

TEST_F(Uitvoer, PrintingPutsEveryPageOnThePdfPrinter)
{
    Geef(DriePaginas());
    const auto pdf = thuis() / "printer.pdf";
    Printer::Huidig().Copies(0);
    EXPECT_TRUE(voorbeeld.DrukPaginasAf(Printer::Huidig()));
    EXPECT_FALSE(std::filesystem::exists(pdf));

    Printer::Huidig().Copies(1);
    EXPECT_TRUE(voorbeeld.DrukPaginasAf(Printer::Huidig()));
    EXPECT_EQ(pdftest::outsideCheck(pdf, {}, false), "");
    ASSERT_EQ(Paginas(pdf), 3);
    // The page picture fills the printed page: at 144 dots to the inch the ink matches.
    for (int n = 1; n <= 3; ++n) {
        tkrtest::Inkt gedrukt = tkrtest::MeetInkt(Render(pdf, n, "144"));
        tkrtest::Inkt pagina = tkrtest::MeetInkt(voorbeeld.picPreview[static_cast<std::size_t>(n - 1)]);
        EXPECT_NEAR(gedrukt.vak.left(), pagina.vak.left(), 2) << n;
        EXPECT_NEAR(gedrukt.vak.top(), pagina.vak.top(), 2) << n;
        EXPECT_NEAR(gedrukt.vak.right(), pagina.vak.right(), 2) << n;
        EXPECT_NEAR(gedrukt.punten, pagina.punten, pagina.punten / 10) << n;
    }
}

TEST_F(Uitvoer, PrinterThatCannotStartShowsPrinterErrorOnce)
{
    Geef(DriePaginas());
    std::vector<std::string> boxen;
    ui::ZetBoxBeantwoorder([&](const std::string& tekst, int) {
        boxen.push_back(tekst);
        return ui::BoxAntwoord {};
    });
    Printer::Huidig().PdfUitvoer((thuis() / "geen-map" / "printer.pdf").string());
    Printer::Huidig().Copies(2);
    EXPECT_FALSE(voorbeeld.DrukPaginasAf(Printer::Huidig()));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0],
        "Make sure that you have a printer installed.  If a printer is installed, go into your printer "
        "properties look under the Setup tab, and make sure the ICM checkbox is checked and try printing "
        "again.");
}

TEST_F(Uitvoer, ReportFilesGoToTheDesktopAsOneArgument)
{
    // A program folder whose name a shell would split or act on.
    const auto map = thuis() / "map met; $(tekens)";
    std::filesystem::create_directories(map);
    setenv("TKR_HOME", map.c_str(), 1);
    writeFile(map / "Afdruk.rtf", "{\\rtf1 x}");
    Preview::OpenAfdrukRtf();
    Preview::OpenAfdrukCsv();
    EXPECT_EQ(banner(), "De spreadsheet is aangemaakt");
    EXPECT_EQ(Aanroepen(),
        (std::vector<std::string> { (map / "Afdruk.rtf").string(), (map / "Afdruk.csv").string() }));

    // The print of Afdruk.txt belongs to the service product only.
    Preview::PrintAfdrukTxt();
    EXPECT_EQ(Aanroepen().size(), 2u);
    HeadlessHoofdvenster().product = tkr::Product::Service;
    Preview::PrintAfdrukTxt();
    ASSERT_EQ(Aanroepen().size(), 3u);
    EXPECT_EQ(Aanroepen()[2], "lp:" + (map / "Afdruk.txt").string());
    HeadlessHoofdvenster().product = tkr::Product::Boekhouding;

    // A desktop that cannot open the file: the red banner after the notice.
    NepXdgOpen(4);
    Preview::OpenAfdrukCsv();
    EXPECT_EQ(banner(), "Het bestand kon niet worden geopend.");
    EXPECT_EQ(bannerKleur(), Rood);
}

TEST_F(Uitvoer, FileInUseCheck)
{
    EXPECT_FALSE(Preview::IsBestandInGebruik((thuis() / "bestaat-niet.pdf").string()));
    EXPECT_EQ(banner().rfind("De administraties staan in: ", 0), 0u); // banner cleared
    writeFile(thuis() / "Afdruk.pdf", "%PDF");
    EXPECT_FALSE(Preview::IsBestandInGebruik((thuis() / "Afdruk.pdf").string()));
    writeFile(thuis() / ".~lock.Afdruk.pdf#", "lock");
    EXPECT_TRUE(Preview::IsBestandInGebruik((thuis() / "Afdruk.pdf").string()));
    EXPECT_EQ(banner(), "Deze file is al in gebruik. Er wordt nu geen nieuwe file gemaakt.");
}
