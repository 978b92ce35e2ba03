// The route-list screen in ZEPT2010's real main window, worked by keys and the mouse: the
// newest list with its totals, the order of the visits changed and stored, customers and
// whole lists deleted, paging, the printed form and the PDF for the mail book.
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "platform/ui/MsgBox.h"
#include "service/records/Sessie.h"
#include "service/routes/RouteLijsten.h"
#include "service/routes/screens/frmRoutelijstNew.h"
#include "tests/support/ServiceProgramma.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <regex>

using namespace tkr;
using service::frmRoutelijstNew;

namespace {

const std::string kNieuwste = "2011-04-03 JAN";
const std::string kMidden = "2011-04-02 PK";
const std::string kOudste = "2011-03-01 JAN";

class RouteLijstScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan de Wit', 'JAN'), "
                  "(2, 'Piet Kok', 'PK')");
        c.execute(
            "INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (1, 'bedrijfsnaam', 'Koeltechniek BV')");
        VulLijsten();
    }

    // Three lists. Bakker is in the newest and in the middle one; in the newest Smit and
    // De Vries share an ID, as two reports added to a renumbered list can leave them.
    static void VulLijsten()
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("DELETE FROM RouteLijst");
        struct Rij {
            int id;
            const std::string& sleutel;
            const char *klant, *sb, *st, *dsf, *zout;
        } rijen[] = {
            { 3, kMidden, "Bakker", "1", "0", "1", "10" },
            { 1, kNieuwste, "Bakker", "1", "0", "2", "25" },
            { 2, kNieuwste, "Smit", "0", "1", "", "5" },
            { 2, kNieuwste, "De Vries", "1", "0", "x", "0" },
            { 1, kOudste, "Visser", "2", "0", "0", "" },
            { 4, kMidden, "Jansen", "0", "1", "3", "15" },
        };
        for (const Rij& r : rijen)
            c.execute(
                "INSERT INTO RouteLijst (ID, Sleutelveld, Klant, Straat, Woonplaats, Monteur, SB, ST, LV, "
                "FI, DSF, ZOUT, Opmerkingen) VALUES (?, ?, ?, 'Dorpsstraat 1', 'Ede', ?, ?, ?, '0', '1', "
                "?, ?, '')",
                { r.id, r.sleutel, r.klant, r.sleutel.substr(11), r.sb, r.st, r.dsf, r.zout });
    }

    frmRoutelijstNew* scherm() const { return dynamic_cast<frmRoutelijstNew*>(p.Scherm("frmRoutelijstNew")); }
    frmRoutelijstNew& open()
    {
        EXPECT_TRUE(p.KiesMenu("mnuRoutelijsten"));
        tkrtest::Programma::Wacht();
        frmRoutelijstNew* s = scherm();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Column k of every row below the header.
    std::vector<std::string> kolom(int k) const
    {
        std::vector<std::string> uit;
        FlexGrid* g = scherm()->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            uit.push_back(g->TextMatrix(r, k));
        return uit;
    }
    std::vector<std::string> totalen() const
    {
        FlexGrid* g = scherm()->MSHFlexGrid1;
        std::vector<std::string> uit;
        for (int c = 4; c <= 9; ++c)
            uit.push_back(g->TextMatrix(g->Rows() - 1, c));
        return uit;
    }
    void druk(int knop) const
    {
        scherm()->Knop(knop)->click();
        tkrtest::Programma::Wacht();
    }
    bool aan(int knop) const { return scherm()->Knop(knop)->isEnabled(); }
    // A click on a customer's name with that mouse button.
    void klik(int rij, Qt::MouseButton knop = Qt::LeftButton) const
    {
        tkrtest::Programma::KlikCel(*scherm()->MSHFlexGrid1, rij, 0, knop);
    }
    // The rows of a list in the table, by ID: "name/ID".
    static std::string tabel(const std::string& sleutel)
    {
        return db::DatabaseConnectie()
            .scalar("SELECT group_concat(Klant || '/' || ID, ', ') FROM (SELECT * FROM RouteLijst WHERE "
                    "Sleutelveld = ? ORDER BY ID, rowid)",
                { sleutel })
            .toText();
    }

    tkrtest::ServiceProgramma p;
};

} // namespace

TEST_F(RouteLijstScherm, ShowsTheNewestListWithItsTotalsAndPagesByTheArrows)
{
    frmRoutelijstNew& s = open();
    EXPECT_EQ(
        s.windowTitle().toStdString(), "RouteLijst Koeltechniek BV     Route:   Jan de Wit   2011-04-03");
    EXPECT_EQ(
        kolom(0), (std::vector<std::string> { "Bakker", "Smit", "De Vries", "------------", "Totaal" }));
    // The empty and the non-numeric DSF add nothing.
    EXPECT_EQ(totalen(), (std::vector<std::string> { "2", "1", "0", "3", "2", "30" }));
    EXPECT_EQ(p.Cel("frmRoutelijstNew", 0, 9), "Zout");
    EXPECT_EQ(p.Cel("frmRoutelijstNew", 0, 0, "MSHFlexGrid3"), "StartTijd Rit");
    {
        // Every head of the ride shows whole, and the grid holds the columns.
        auto* rit = s.findChild<FlexGrid*>("MSHFlexGrid3");
        ASSERT_NE(rit, nullptr);
        int breedte = 0;
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*rit, c), "") << c;
            breedte += rit->ColWidth(c);
        }
        EXPECT_LE(breedte, rit->viewport()->width());
        EXPECT_LE(rit->geometry().right(), s.width());
    }
    EXPECT_LE(s.MSHFlexGrid1->ColWidth(12), 1) << "the key is not seen";
    EXPECT_FALSE(aan(service::routeknop::Volgende));
    EXPECT_TRUE(aan(service::routeknop::Vorige));

    // Left and Right page, also past the ends, where the newest list comes back; a
    // lowercase letter reaches nothing.
    const struct {
        Qt::Key toets;
        const char* sleutel;
        int positie;
        bool vorige, volgende;
    } stappen[] = {
        { Qt::Key_Left, "2011-04-02 PK", 2, true, true },
        { Qt::Key_Left, "2011-03-01 JAN", 3, false, true },
        { Qt::Key_Left, "2011-04-03 JAN", 4, true, true },
        // "Volgende" enables "Vorige" before it fills, also on the oldest list.
        { Qt::Key_Right, "2011-03-01 JAN", 3, true, true },
        { Qt::Key_Right, "2011-04-02 PK", 2, true, true },
        { Qt::Key_Right, "2011-04-03 JAN", 1, true, false },
        { Qt::Key_Right, "2011-04-03 JAN", 0, true, false },
    };
    for (const auto& st : stappen) {
        p.Toets(st.toets);
        EXPECT_EQ(s.Logica().GetoondeSleutel(), st.sleutel) << st.positie;
        EXPECT_EQ(s.Logica().Positie(), st.positie);
        EXPECT_EQ(aan(service::routeknop::Vorige), st.vorige) << st.positie;
        EXPECT_EQ(aan(service::routeknop::Volgende), st.volgende) << st.positie;
        EXPECT_EQ(kolom(0).back(), "Totaal");
    }
    EXPECT_EQ(
        s.windowTitle().toStdString(), "RouteLijst Koeltechniek BV     Route:   Jan de Wit   2011-04-03");
    const auto voor = kolom(0);
    p.Typ("v");
    EXPECT_EQ(kolom(0), voor);
    EXPECT_FALSE(s.Logica().WachtOpVerwijderen());
}

TEST_F(RouteLijstScherm, ARowMovedToTheEndIsStoredInTheShownListOnlyWhenTheScreenLeavesIt)
{
    // How the screen leaves the list, and whether the new order is stored.
    const struct {
        const char* hoe;
        bool bewaard;
    } gevallen[] = { { "Afsluiten", true }, { "Vorige", true }, { "Esc", false } };
    for (const auto& g : gevallen) {
        VulLijsten();
        frmRoutelijstNew& s = open();
        klik(1);
        EXPECT_EQ(kolom(0),
            (std::vector<std::string> { "Smit", "De Vries", "Bakker", std::string(16, '-'), "Totaal" }))
            << g.hoe;
        EXPECT_EQ(totalen(), (std::vector<std::string> { "2", "1", "0", "3", "2", "30" })) << g.hoe;
        if (std::string(g.hoe) == "Esc") {
            s.Knop(service::routeknop::Vorige)->setFocus();
            p.Toets(Qt::Key_Escape);
        } else {
            druk(std::string(g.hoe) == "Afsluiten" ? service::routeknop::Afsluiten
                                                   : service::routeknop::Vorige);
        }
        tkrtest::Programma::Wacht();
        EXPECT_EQ(
            tabel(kNieuwste), g.bewaard ? "Smit/1, De Vries/2, Bakker/3" : "Bakker/1, Smit/2, De Vries/2")
            << g.hoe;
        EXPECT_EQ(tabel(kMidden), "Bakker/3, Jansen/4") << "the other list's Bakker keeps his place";
        if (scherm())
            druk(service::routeknop::Afsluiten);
        EXPECT_EQ(scherm(), nullptr);
    }

    // Esc after a key abandons the "edit" in the grid editor, which takes the separator
    // row away; a move still keeps every customer. (A key the grid does nothing with: Tab
    // goes on to the buttons.)
    VulLijsten();
    open();
    p.Toets(Qt::Key_F12);
    p.Toets(Qt::Key_Escape);
    klik(1);
    EXPECT_EQ(kolom(0),
        (std::vector<std::string> { "Smit", "De Vries", "Bakker", std::string(16, '-'), "Totaal" }));
    EXPECT_EQ(totalen(), (std::vector<std::string> { "2", "1", "0", "3", "2", "30" }));

    // A click on the header sorts nothing; a click on the edit box, which lies over the
    // current cell (De Vries, a row down), moves that row.
    FlexGrid& g = *scherm()->MSHFlexGrid1;
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kolom(0).front(), "Smit");
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(g.Row(), 2);
    QWidget* vak = scherm()->clsmshflexgrid->EditBox();
    ASSERT_TRUE(vak && vak->isVisible());
    QTest::mouseClick(vak, Qt::LeftButton, {}, QPoint(5, 5));
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kolom(0),
        (std::vector<std::string> { "Smit", "Bakker", "De Vries", std::string(16, '-'), "Totaal" }));
}

TEST_F(RouteLijstScherm, ARightClickTakesTheClickedCustomerOutAfterAYes)
{
    open();
    // Smit and De Vries share ID 2 in this list.
    p.BeantwoordBox(ui::vbNo);
    klik(2, Qt::RightButton);
    ASSERT_EQ(p.Boxen().size(), 1u);
    EXPECT_EQ(p.Boxen().back(), "Weet u zeker dat u Smit uit de lijst wilt verwijderen ?")
        << "the question names the clicked cell";
    EXPECT_EQ(kolom(0).size(), 5u);
    EXPECT_EQ(tabel(kNieuwste), "Bakker/1, Smit/2, De Vries/2");

    p.BeantwoordBox(ui::vbYes);
    klik(2, Qt::RightButton);
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "Bakker", "De Vries", "------------", "Totaal" }));
    EXPECT_EQ(totalen(), (std::vector<std::string> { "2", "0", "0", "2", "2", "25" }));
    EXPECT_EQ(tabel(kNieuwste), "Bakker/1, De Vries/2") << "De Vries with the same ID stays";
    EXPECT_EQ(tabel(kMidden), "Bakker/3, Jansen/4");

    // A move after the delete still finds the rows; the last customers out leave an empty grid.
    klik(1);
    druk(service::routeknop::Afsluiten);
    EXPECT_EQ(tabel(kNieuwste), "De Vries/1, Bakker/2");
    open();
    for (int i = 0; i < 2; ++i) {
        p.BeantwoordBox(ui::vbYes);
        klik(1, Qt::RightButton);
    }
    EXPECT_EQ(tabel(kNieuwste), "");
    EXPECT_EQ(scherm()->MSHFlexGrid1->Rows(), 2);
    const auto boxen = p.Boxen().size();
    klik(1, Qt::RightButton);
    EXPECT_EQ(p.Boxen().size(), boxen) << "nothing left to ask about";
}

TEST_F(RouteLijstScherm, DeletingTheShownListShowsTheListTheOrderOfPagingGives)
{
    const struct {
        const char* geval;
        int naarOuder; // Left presses before the delete
        std::vector<std::string> weg; // lists removed before the screen opens
        std::string getoond;
        int positie;
        bool vorige, volgende;
    } gevallen[] = {
        { "newest of three", 0, {}, kOudste, 2, false, true },
        { "middle", 1, {}, kOudste, 2, false, true },
        { "oldest", 2, {}, kMidden, 2, false, true },
        { "newest of two", 0, { kOudste }, kMidden, 1, false, false },
        { "the only one", 0, { kOudste, kMidden }, kNieuwste, 0, false, false },
    };
    for (const auto& g : gevallen) {
        VulLijsten();
        for (const auto& sleutel : g.weg)
            db::DatabaseConnectie().execute("DELETE FROM RouteLijst WHERE Sleutelveld = ?", { sleutel });
        frmRoutelijstNew& s = open();
        for (int i = 0; i < g.naarOuder; ++i)
            p.Toets(Qt::Key_Left);
        const std::string weg = s.Logica().GetoondeSleutel();

        // A first press asks; another button withdraws it, so the next press asks again.
        druk(service::routeknop::Verwijderen);
        EXPECT_EQ(
            p.Banner(), "Druk nogmaals op de knop verwijderen om de routelijst definitief te verwijderen.");
        EXPECT_EQ(p.Focus(), s.Knop(service::routeknop::Afsluiten));
        druk(service::routeknop::Print);
        EXPECT_NE(
            p.Banner(), "Druk nogmaals op de knop verwijderen om de routelijst definitief te verwijderen.");
        druk(service::routeknop::Verwijderen);
        EXPECT_FALSE(tabel(weg).empty()) << g.geval;
        druk(service::routeknop::Verwijderen);

        EXPECT_EQ(tabel(weg), "") << g.geval;
        EXPECT_EQ(s.Logica().GetoondeSleutel(), g.getoond) << g.geval;
        EXPECT_EQ(s.Logica().Positie(), g.positie) << g.geval;
        EXPECT_EQ(aan(service::routeknop::Vorige), g.vorige) << g.geval;
        EXPECT_EQ(aan(service::routeknop::Volgende), g.volgende) << g.geval;
        EXPECT_EQ(kolom(0).back(), "Totaal") << g.geval << ": the rows of the list stay on view";
        druk(service::routeknop::Afsluiten);
    }
}

TEST_F(RouteLijstScherm, PrintFormulierPrintsTheListInItsNewOrderWithTheTotals)
{
    if (!tkrtest::haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is missing";
    tkrtest::TempDir uit;
    const auto pdf = uit.path() / "route.pdf";
    Printer::Huidig().PdfUitvoer(pdf.string());
    frmRoutelijstNew& s = open();
    klik(1);
    // The ride box under the list is printed under the list.
    const char* const rit[] = { "07:45", "16:30", "8:45", "10250", "10412", "162" };
    for (int c = 0; c < 6; ++c)
        s.MSHFlexGrid3()->setTextMatrix(1, c, rit[c]);
    druk(service::routeknop::Print);
    Printer::Huidig().PdfUitvoer("");
    Printer::Huidig().Orientation(1);
    std::string tekst;
    tkrtest::runProgram({ "pdftotext", "-layout", pdf.string(), "-" }, &tekst);
    EXPECT_NE(tekst.find("RouteLijst Koeltechniek BV"), std::string::npos) << tekst;
    EXPECT_TRUE(std::regex_search(tekst, std::regex("Route voor: +Jan de Wit +2011-04-03"))) << tekst;
    const auto smit = tekst.find("Smit"), vries = tekst.find("De Vries"), bakker = tekst.find("Bakker");
    ASSERT_NE(bakker, std::string::npos) << tekst;
    EXPECT_LT(smit, vries);
    EXPECT_LT(vries, bakker);
    EXPECT_TRUE(std::regex_search(tekst, std::regex("\\n *Totaal +2 +1 +0 +3 +2 +30 *\\n"))) << tekst;
    EXPECT_TRUE(std::regex_search(tekst, std::regex("\\n *07:45 +16:30 +8:45 +10250 +10412 +162 *\\n"))) << tekst;
}

// Tab goes from the grid along the enabled buttons, left to right, and back to the grid;
// Shift+Tab the other way.
TEST_F(RouteLijstScherm, TabReachesTheButtons)
{
    frmRoutelijstNew& s = open();
    using namespace service::routeknop;
    ASSERT_FALSE(aan(Volgende)); // the newest list: nothing newer
    QWidget* raster = s.MSHFlexGrid1;
    auto inRaster = [&] {
        QWidget* f = p.Focus();
        return f == raster || (f && f->parentWidget() == raster->parentWidget() && f->inherits("QLineEdit"));
    };
    ASSERT_TRUE(inRaster());
    for (int knop : { Print, Scan, Verwijderen, Vorige, Afsluiten }) {
        p.Toets(Qt::Key_Tab);
        EXPECT_EQ(p.Focus(), s.Knop(knop)) << knop;
    }
    p.Toets(Qt::Key_Tab);
    EXPECT_TRUE(inRaster());
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(p.Focus(), s.Knop(Afsluiten));
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(p.Focus(), s.Knop(Vorige));
}

// A print that fails says so; it does not pass for printed.
TEST_F(RouteLijstScherm, PrintFormulierThatFailsShowsTheRedBanner)
{
    Printer::Huidig().PdfUitvoer("/proc/geen-map/route.pdf");
    open();
    druk(service::routeknop::Print);
    Printer::Huidig().PdfUitvoer("");
    Printer::Huidig().Orientation(1);
    EXPECT_EQ(p.Banner(), "De routelijst kon niet worden afgedrukt.");
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
}

TEST_F(RouteLijstScherm, ScanFormulierLeavesThePdfOfTheScreenInTheMailFolder)
{
    open();
    druk(service::routeknop::Scan);
    const auto map = p.ProgrammaMap() / "mail-map";
    const auto pdf = map / "2011-04-03_JA_.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << p.Banner();
    for (const auto& f : std::filesystem::directory_iterator(map))
        EXPECT_NE(f.path().extension(), ".bmp") << f.path();
    if (tkrtest::haveProgram("qpdf")) {
        std::string uitvoer;
        EXPECT_EQ(tkrtest::runProgram({ "qpdf", "--check", pdf.string() }, &uitvoer), 0) << uitvoer;
    }
    // The picture is headed by the screen's caption bar: company, mechanic and date, in
    // white on the bar's colour above the grid. The page drawn at 72 dots to the inch:
    // the picture stands 1 cm (28 dots) from the top and the left.
    if (tkrtest::haveProgram("pdftoppm")) {
        tkrtest::TempDir uit;
        ASSERT_EQ(tkrtest::runProgram({ "pdftoppm", "-r", "72", "-png", "-singlefile", pdf.string(),
                      (uit.path() / "pagina").string() }),
            0);
        QImage pagina(QString::fromStdString((uit.path() / "pagina.png").string()));
        ASSERT_FALSE(pagina.isNull());
        int balk = 0, letter = 0;
        for (int x = 30; x < 300; ++x) {
            const QColor k = pagina.pixelColor(x, 33);
            balk += k.blue() > 90 && k.red() < 80 && k.green() < 80;
            letter += k.red() > 160 && k.green() > 160 && k.blue() > 160;
        }
        EXPECT_GT(balk, 100) << "no caption bar on top";
        EXPECT_GT(letter, 0) << "no caption text in the bar";
    }
    // A key holding "/" still names one file directly in the mail folder.
    EXPECT_EQ(service::RouteLijsten::ScanNaam("2011/04/03 JAN").find('/'), std::string::npos);
}
