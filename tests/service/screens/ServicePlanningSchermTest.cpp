// ZEPT2010 in the real main window: the first start on a new program folder, and the
// home screen worked by keys and its menu entries on a fixture of customers.
#include "common/state/SharedState.h"
#include "common/state/Sluiten.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Service.h"
#include "service/history/ServiceOpslag.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/NepModem.h"
#include "tests/support/ServiceProgramma.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tkr;

namespace {

service::frmServicePlanning* thuisScherm(tkrtest::Programma& p)
{
    return qobject_cast<service::frmServicePlanning*>(p.Scherm("frmServicePlanning"));
}

std::string cel(tkrtest::Programma& p, int rij, const char* raster = "MSHFlexGrid1")
{
    return p.Cel("frmServicePlanning", rij, 1, raster);
}

// A left click where the user makes it: on the window, at the place of a cell of the grid,
// so that it reaches whatever control lies there.
void klikInVenster(FlexGrid& raster, int rij, int kolom)
{
    const int wasRij = raster.Row(), wasKol = raster.Col();
    raster.setRow(rij);
    raster.setCol(kolom);
    const QPoint punt(raster.CellLeft() + 5, raster.CellTop() + 5);
    raster.setRow(wasRij);
    raster.setCol(wasKol);
    QWidget* venster = raster.window();
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, raster.mapTo(venster, punt));
    tkrtest::Programma::Wacht();
}

// The one-off customer as the user makes it on an empty home screen: R, the second entry
// of the pop-up ("Klant Invoeren"), the number 99999 over the proposal, a name, and the
// card's Invoeren pressed twice.
void toonLosseKlant(tkrtest::Programma& p)
{
    thuisScherm(p)->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_R);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    tkrtest::Programma::Wacht();
    QWidget* kaart = p.Scherm("frmKlantIVW");
    ASSERT_NE(kaart, nullptr);
    p.Toets(Qt::Key_Home);
    p.Typ("99999");
    p.Toets(Qt::Key_Return);
    p.Typ("Losse Klant");
    p.Toets(Qt::Key_Return);
    auto* invoeren = kaart->findChild<QPushButton*>("Command1_0");
    ASSERT_NE(invoeren, nullptr);
    for (int i = 0; i < 2; ++i) {
        invoeren->setFocus();
        p.Toets(Qt::Key_Return);
    }
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p.Scherm("frmKlantIVW"), nullptr);
    ASSERT_EQ(cel(p, 0), "99.999");
}

} // namespace

TEST(ServicePlanningScherm, TheFirstStartMakesTheServiceDatabaseAndShowsAnEmptyHomeScreen)
{
    tkrtest::ServiceProgramma p;
    const auto bestand = p.DatabaseBestand();
    EXPECT_TRUE(std::filesystem::exists(bestand));
    EXPECT_TRUE(std::filesystem::is_directory(p.ProgrammaMap() / "Files"));
    EXPECT_TRUE(std::filesystem::is_directory(p.ProgrammaMap() / "Servicerapport"));
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_TRUE(db::DatabaseConnectie().tableExists("ServHis"));

    EXPECT_EQ(p.Venster().windowTitle().toStdString(), " Zeptaris  2010");
    EXPECT_TRUE(p.Venster().windowState() & Qt::WindowMaximized);
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(s->Command1[i]->isEnabled()) << i;
        EXPECT_FALSE(s->Command2[i]->isEnabled()) << i;
    }
    EXPECT_EQ(cel(p, 0), "");
    EXPECT_EQ(p.Cel("frmServicePlanning", 26, 0), "Opmerkingen");
    EXPECT_EQ(p.Cel("frmServicePlanning", 19, 0, "MSHFlexGrid2"), "Planweek Machine");
    EXPECT_FALSE(s->Label3[2]->isVisible());
    // The date reads whole, the weekday of the longest name too.
    s->DTPicker1->setDate(QDate(2026, 12, 17)); // donderdag
    p.Wacht();
    EXPECT_EQ(tkrtest::Programma::Afgekapt(s->DTPicker1), "");

    // The next start opens the same database and makes nothing anew.
    db::DatabaseConnectie().execute("INSERT INTO Klanten (Field1, Field2) VALUES ('10.001', 'Bakker')");
    p.Herstart();
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field2 FROM Klanten").toText(), "Bakker");
}

// A screen over the home screen is made with the loaded home screen's hand-back and call
// side, also when it is registered after the home screen came; once the home screen is
// gone, what it handed does nothing and a screen made then gets neither.
TEST(ServicePlanningScherm, ScreensOverTheHomeScreenAreMadeWithWhatTheLoadedHomeScreenHands)
{
    constexpr const char* kProef = "frmProefOverThuis";
    std::vector<service::Thuis> gekregen;
    const auto maak = [&gekregen](const menu::Opening&, const service::Thuis& t) {
        gekregen.push_back(t);
        return new QWidget;
    };
    {
        tkrtest::ServiceProgramma p;
        auto* thuis = p.Thuis();
        ASSERT_NE(thuis, nullptr);
        service::RegistreerOverThuis(kProef, maak);
        ASSERT_NE(menu::ToonScherm(kProef), nullptr);
        ASSERT_EQ(gekregen.size(), 1u);
        ASSERT_TRUE(gekregen[0].terug);
        ASSERT_TRUE(gekregen[0].belzijde);
        EXPECT_EQ(gekregen[0].belzijde(), static_cast<service::ServiceActieOmgeving*>(thuis));
        gekregen[0].terug(service::ThuisTerug::Bezet);
        EXPECT_FALSE(thuis->isEnabled());
        gekregen[0].terug(service::ThuisTerug::Vrij);
        EXPECT_TRUE(thuis->isEnabled());
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(p.Scherm(kProef)));
    }
    gekregen[0].terug(service::ThuisTerug::Bezet);
    EXPECT_EQ(gekregen[0].belzijde(), nullptr) << "no call side of a home screen that has gone";
    {
        tkrtest::Programma p;
        QWidget* proef = menu::ToonScherm(kProef);
        ASSERT_NE(proef, nullptr);
        ASSERT_EQ(gekregen.size(), 2u);
        EXPECT_FALSE(gekregen[1].terug);
        EXPECT_FALSE(gekregen[1].belzijde);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(proef));
    }
    service::RegistreerOverThuis(kProef, {});
    EXPECT_FALSE(menu::SchermBestaat(kProef));
}

// The program ends with all its screens or keeps every one of them: a screen that cannot
// close now (as a mail screen while its mail is sent) is asked before any screen closes,
// by F4 on the home screen and by the menu's "Afsluiten" alike.
TEST(ServicePlanningScherm, AnEndAScreenRefusesKeepsEveryScreen)
{
    struct Bezig : QWidget, SluitVraag {
        bool bezig = true;
        bool MagNuSluiten() const override { return !bezig; }
        void closeEvent(QCloseEvent* e) override
        {
            if (bezig)
                e->ignore();
        }
    };
    constexpr const char* kBezig = "frmProefBezig";
    menu::RegistreerScherm(kBezig, [] {
        auto* w = new Bezig;
        w->resize(200, 100);
        return w;
    });
    tkrtest::ServiceProgramma p;
    ASSERT_TRUE(p.KiesMenu("mnuTelefoonBoek"));
    auto* bezig = dynamic_cast<Bezig*>(menu::ToonScherm(kBezig));
    ASSERT_NE(bezig, nullptr);
    const std::vector<std::string> schermen { "frmServicePlanning", "frmTelefoonboekNew", kBezig };
    const auto allemaal = [&] {
        tkrtest::Programma::Wacht();
        for (const std::string& naam : schermen)
            if (!p.Scherm(naam))
                return naam + " has gone";
        return std::string();
    };
    const std::string melding
        = "Dit scherm is nog bezig. Het programma kan pas worden afgesloten als het klaar is.";

    // F4 on the home screen, Ja. The busy screen comes to the front, also when a menu
    // entry's unload it refused had hidden it.
    module1ext::SchermVenster(bezig)->hide();
    p.Thuis()->MSHFlexGrid1->setFocus();
    p.BeantwoordBox(ui::vbYes);
    p.Toets(Qt::Key_F4);
    EXPECT_EQ(allemaal(), "");
    EXPECT_EQ(p.Banner(), melding);
    EXPECT_EQ(p.Beeindigd(), 0);
    EXPECT_TRUE(p.Thuis()->isVisible());
    EXPECT_TRUE(bezig->isVisible());
    EXPECT_EQ(shell::HuidigeOmgeving().werkvlak->activeSubWindow(), module1ext::SchermVenster(bezig));

    // The menu's "Afsluiten", and the window's own close.
    ASSERT_TRUE(p.KiesMenu("mnuAfsluiten"));
    EXPECT_EQ(allemaal(), "");
    EXPECT_EQ(p.Beeindigd(), 0);
    EXPECT_FALSE(p.Venster().close());
    EXPECT_EQ(allemaal(), "");
    EXPECT_EQ(p.Beeindigd(), 0);

    // Done: F4 and Ja end the program.
    bezig->bezig = false;
    p.Thuis()->MSHFlexGrid1->setFocus();
    p.BeantwoordBox(ui::vbYes);
    p.Toets(Qt::Key_F4);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.Beeindigd(), 1);
    menu::RegistreerScherm(kBezig, {});
}

// A screen that refuses its close for what it holds (as the settings editor does while its
// booking period is no date) stops F4 with Ja, the menu's "Afsluiten", the window's close and
// a button of the home screen before any screen closes: it stands in front with its reason,
// the program runs on with every screen; let go, F4 and Ja end the program.
TEST(ServicePlanningScherm, AScreenThatRefusesItsCloseKeepsEveryScreen)
{
    struct Weigert : QWidget, SluitWeigering {
        bool weigert = true;
        bool WeigertSluiten() override
        {
            if (weigert)
                Hoofdvenster().Mededeling("De reden.", Groen, Zwart, 0);
            return weigert;
        }
        void closeEvent(QCloseEvent* e) override
        {
            if (weigert)
                e->ignore();
        }
    };
    constexpr const char* kWeigert = "frmProefWeigert";
    menu::RegistreerScherm(kWeigert, [] {
        auto* w = new Weigert;
        w->resize(200, 100);
        return w;
    });
    tkrtest::ServiceProgramma p;
    ASSERT_TRUE(p.KiesMenu("mnuTelefoonBoek"));
    auto* weigert = dynamic_cast<Weigert*>(menu::ToonScherm(kWeigert));
    ASSERT_NE(weigert, nullptr);
    const auto f4 = [&] {
        p.Thuis()->MSHFlexGrid1->setFocus();
        p.BeantwoordBox(ui::vbYes);
        p.Toets(Qt::Key_F4);
    };
    const std::pair<const char*, std::function<void()>> acties[] = {
        { "F4", f4 },
        { "Afsluiten", [&] { p.KiesMenu("mnuAfsluiten"); } },
        { "the window's close", [&] { p.Venster().close(); } },
        { "a button of the home screen", [&] { p.Thuis()->Command2[4]->click(); } },
    };
    for (const auto& [naam, actie] : acties) {
        SCOPED_TRACE(naam);
        actie();
        tkrtest::Programma::Wacht();
        for (const char* scherm : { "frmServicePlanning", "frmTelefoonboekNew", kWeigert })
            EXPECT_NE(p.Scherm(scherm), nullptr) << scherm;
        EXPECT_EQ(p.Beeindigd(), 0);
        EXPECT_EQ(p.Banner(), "De reden.");
        EXPECT_TRUE(weigert->isVisible());
        EXPECT_EQ(shell::HuidigeOmgeving().werkvlak->activeSubWindow(), module1ext::SchermVenster(weigert));
    }
    weigert->weigert = false;
    f4();
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.Beeindigd(), 1);
    menu::RegistreerScherm(kWeigert, {});
}

TEST(ServicePlanningScherm, KeysAndMenuEntriesOnTheShownCustomer)
{
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field26, Field27, Field32) "
        "VALUES ('10.001', 'Bakker', 'Dorpsstraat 1', '1234 AB', 'Ede', 'Jan', '', '12-19 38-19', '2')");
    for (int n = 1; n <= 2; ++n)
        c.execute(
            "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10, Field12, Field19) VALUES "
            "('001.0000', '10.001', ?, ?, '01-05-2010', '01-06-2010', 'J', '12-19 38-19')",
            { std::to_string(n), "SN" + std::to_string(n) });
    c.execute(
        "INSERT INTO ServHis (Field2, Field3, Field4, Field5) VALUES ('10.001', '1', '2019-03-05', 'JB')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);

    // Z: the customer last chosen, with its first machine and that machine's history.
    p.Toets(Qt::Key_Z);
    EXPECT_EQ(cel(p, 1), "Bakker");
    EXPECT_EQ(cel(p, 25), "2");
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN1");
    EXPECT_EQ(cel(p, 11, "MSHFlexGrid2"), "01-06-2020");
    ASSERT_EQ(s->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(s->ListView1->topLevelItem(0)->text(0).toStdString(), "2019-03-05");
    EXPECT_TRUE(s->Label3[2]->isVisible()) << s->Label3[2]->text().toStdString();
    EXPECT_TRUE(s->Command1[0]->isEnabled());
    EXPECT_FALSE(s->Command1[1]->isEnabled());
    EXPECT_TRUE(s->Command2[2]->isEnabled());

    // The arrows of the customer grid page through the machines.
    s->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Right);
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN2");
    EXPECT_EQ(s->ListView1->topLevelItemCount(), 0);
    p.Toets(Qt::Key_Left);
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN1");

    // "Selecteren NAW-Gegevens": name and address on the clipboard.
    ASSERT_TRUE(p.KiesMenu("mnuSelecterenNAWGegevens"));
    EXPECT_EQ(
        QApplication::clipboard()->text().toStdString(), "Bakker\r\nDorpsstraat 1\r\n1234 AB\r\nEde\r\nJan");

    // "Afdrukken Klantenkaart": one landscape page, and the printer's orientation back.
    tkrtest::TempDir uit;
    Printer& printer = Printer::Huidig();
    printer.PdfUitvoer((uit.path() / "kaart.pdf").string());
    printer.Orientation(1);
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenKlantenkaart"));
    printer.PdfUitvoer("");
    ASSERT_TRUE(std::filesystem::exists(uit.path() / "kaart.pdf"));
    EXPECT_EQ(printer.Orientation(), 1) << "the landscape page belongs to that print only";
    if (tkrtest::haveProgram("pdfinfo")) {
        std::string info;
        tkrtest::runProgram({ "pdfinfo", (uit.path() / "kaart.pdf").string() }, &info);
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("842 x 595"), std::string::npos) << "A4 on its side\n" << info;
    }
    EXPECT_TRUE(s->ListView1->isVisible()) << "the screen looks as before";
    EXPECT_FALSE(s->Image1[1]->isVisible());

    // Esc clears the screen.
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(cel(p, 1), "");
    EXPECT_FALSE(s->Command1[2]->isEnabled());
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "");
}

// The one-off customer 99.999 shows on the home screen with its report button alone: the
// keys of its grey buttons (a new machine, a visit, a change or delete of a machine, an
// agenda entry, a mail, a call) do nothing, typed in the customer grid or after a click on
// the screen's background, and nothing is stored for it.
TEST(ServicePlanningScherm, TheKeysOfTheOneOffCustomersGreyButtonsDoNothing)
{
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);
    const auto opgeslagen = [&] {
        return c
            .scalar(
                "SELECT (SELECT count(*) FROM Machine) || '|' || (SELECT count(*) FROM ServHis) || '|' || "
                "(SELECT count(*) FROM Agenda) || '|' || (SELECT count(*) FROM Klanten)")
            .toText();
    };
    const std::string leeg = opgeslagen();
    for (const bool klik : { false, true }) {
        SCOPED_TRACE(klik ? "after a click on the home screen" : "in the customer grid");
        s->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_Escape);
        toonLosseKlant(p);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(s->Command1[i]->isEnabled()) << i;
            EXPECT_EQ(s->Command2[i]->isEnabled(), i == 2) << i;
        }
        for (const Qt::Key toets :
            { Qt::Key_I, Qt::Key_S, Qt::Key_W, Qt::Key_V, Qt::Key_A, Qt::Key_M, Qt::Key_B }) {
            SCOPED_TRACE(QKeySequence(toets).toString().toStdString());
            if (klik) {
                QWidget* venster = s->window();
                QTest::mouseClick(
                    venster->windowHandle(), Qt::LeftButton, {}, s->mapTo(venster, QPoint(5, 5)));
                p.Wacht();
            } else {
                s->MSHFlexGrid1->setFocus();
            }
            p.Toets(toets);
            p.Wacht();
            for (const char* naam : { "frmMachineIVW", "frmServiceIVW", "frmAgendaInvoer", "frmSendMail" })
                if (QWidget* w = p.Scherm(naam)) {
                    ADD_FAILURE() << naam << " opened";
                    EXPECT_TRUE(menu::ProbeerSchermTeSluiten(w));
                    p.Wacht();
                }
            EXPECT_EQ(s->Command2[0]->text().toStdString(), "Klant\nBellen") << "no call";
            EXPECT_EQ(cel(p, 0), "99.999");
        }
        EXPECT_EQ(opgeslagen(), leeg);
    }
}

// A click on the customer grid reaches it: the grid takes the focus with the clicked row
// marked, and the keys work on from there as after a list gave it the focus (the arrows
// move the row and page through the machines). The click chooses a number row for the
// call, puts the e-mail address on the clipboard and opens the remarks box; a click on the
// machine grid takes the focus there and leaves the customer grid's row.
TEST(ServicePlanningScherm, AClickOnTheCustomerGridReachesItAndTheKeysWorkOnFromThere)
{
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field8, Field9, Field15, Field26, Field32) VALUES "
        "('10.001', 'Bakker', '010-1234567', '0318-123456', 'bakker@example.nl', 'achterom bellen', '2')");
    for (const char* n : { "1", "2" })
        c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4) VALUES ('001.0000', '10.001', ?, ?)",
            { n, std::string("SN") + n });
    c.execute(
        "INSERT INTO ServHis (Field2, Field3, Field4, Field5) VALUES ('10.001', '1', '2019-03-05', 'JB')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);
    p.Toets(Qt::Key_Z);
    ASSERT_EQ(cel(p, 1), "Bakker");
    FlexGrid& g = *s->MSHFlexGrid1;
    constexpr long kGroen = 32768;

    // The focus elsewhere, as after a click on the history list; then a click on a caption.
    s->ListView1->setFocus();
    p.Wacht();
    klikInVenster(g, 3, 0);
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.CellBackColorAt(3, 0), kGroen) << "the clicked row marked";
    EXPECT_NE(g.CellBackColorAt(0, 0), kGroen);
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.CellBackColorAt(4, 0), kGroen);
    p.Toets(Qt::Key_Right);
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN2");
    p.Toets(Qt::Key_Left);
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN1");

    // The number row for the call: chosen by a click on it, kept when the row left for a
    // click elsewhere is no number row, dropped when that row is left.
    klikInVenster(g, 8, 1);
    EXPECT_EQ(s->GekozenRegel(), 8);
    klikInVenster(g, 3, 1);
    EXPECT_EQ(s->GekozenRegel(), 8);
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(s->GekozenRegel(), 0);

    // The e-mail row hands its address to the clipboard; another row leaves it alone.
    QApplication::clipboard()->setText("eerder");
    klikInVenster(g, 10, 1);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "eerder");
    klikInVenster(g, 14, 1);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "bakker@example.nl");

    // The remarks cell opens the remarks box, three rows high for remarks; its caption
    // does nothing; a click on the box closes it and the grid has the focus again.
    klikInVenster(g, 26, 0);
    EXPECT_FALSE(s->Text1_0->isVisible());
    klikInVenster(g, 26, 1);
    ASSERT_TRUE(s->Text1_0->isVisible());
    EXPECT_EQ(s->Text1_0->toPlainText().toStdString(), "achterom bellen");
    EXPECT_EQ(s->Text1_0->height(), 3 * g.RowHeight(0));
    QTest::mouseClick(s->Text1_0->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    p.Wacht();
    EXPECT_FALSE(s->Text1_0->isVisible());
    EXPECT_TRUE(g.hasFocus());

    // The machine grid takes the focus with its clicked row marked; the customer grid's
    // row is left.
    FlexGrid& m = *s->MSHFlexGrid2;
    klikInVenster(m, 5, 0);
    EXPECT_TRUE(m.hasFocus());
    EXPECT_EQ(m.Row(), 5);
    EXPECT_EQ(m.CellBackColorAt(5, 0), kGroen);
    EXPECT_NE(g.CellBackColorAt(g.Row(), 0), kGroen);
    EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "SN1") << "the machine shown stays";
}

// Esc empties the home screen: the arrows then page through no machine of the customer
// shown before, no button comes on, and a visit, a machine or plan weeks stored for no
// customer, or for the one-off customer 99.999 (never stored itself), are refused with the
// red banner, with nothing written.
TEST(ServicePlanningScherm, TheEmptiedScreenActsOnNoMachineAndNothingIsStoredForNoStoredCustomer)
{
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field27, Field32) VALUES ('10.001', 'Bakker', '12-19', '2'), "
        "('10.003', 'Visser', '12-19', '2')");
    for (const char* klant : { "10.001", "10.003" })
        for (const char* n : { "1", "2" })
            c.execute(
                "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES ('001.0000', ?, ?, "
                "?, '12-19')",
                { klant, n, std::string("SN") + n });
    c.execute(
        "INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5) VALUES ('001.0000', '10.003', '2', "
        "'2019-03-05', 'JB')");
    const auto inhoud = [&] {
        return c
            .scalar("SELECT (SELECT count(*) FROM ServHis) || '|' || (SELECT count(*) FROM Machine) || '|' "
                    "|| (SELECT group_concat(Field27, ',') FROM Klanten)")
            .toText();
    };
    const std::string voor = inhoud();
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);
    p.Toets(Qt::Key_Z);
    ASSERT_EQ(cel(p, 1), "Bakker");
    ASSERT_TRUE(s->Command1[0]->isEnabled());

    p.Toets(Qt::Key_Escape);
    for (const Qt::Key pijl : { Qt::Key_Right, Qt::Key_Left, Qt::Key_Right }) {
        SCOPED_TRACE(pijl == Qt::Key_Right ? "Right" : "Left");
        s->MSHFlexGrid1->setFocus();
        p.Toets(pijl);
        EXPECT_EQ(cel(p, 0), "");
        EXPECT_EQ(cel(p, 3, "MSHFlexGrid2"), "");
        EXPECT_EQ(s->ListView1->topLevelItemCount(), 0) << "no history of any customer";
        for (int i = 0; i < s->ListView2->topLevelItemCount(); ++i)
            EXPECT_EQ(s->ListView2->topLevelItem(i)->text(0).toStdString(), "") << "no machine line";
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(s->Command1[i]->isEnabled()) << i;
            EXPECT_FALSE(s->Command2[i]->isEnabled()) << i;
        }
    }

    // The stores themselves, reached past the screen: each refuses.
    const std::string geenKlant = "Er is geen klant gekozen. Er is niets opgeslagen.";
    struct Stand {
        const char* naam;
        std::function<void()> toon;
    };
    const Stand standen[] = {
        { "the emptied screen", [&] { p.Toets(Qt::Key_Escape); } },
        { "the one-off customer",
            [&] {
                s->MSHFlexGrid1->setFocus();
                p.Toets(Qt::Key_Escape);
                toonLosseKlant(p);
            } },
    };
    struct Geval {
        const char* naam;
        std::function<void()> sla;
    };
    const Geval gevallen[] = {
        { "a visit, stored as its entry does",
            [&] {
                struct Invoer : service::ServiceInvoerOmgeving {
                    bool VraagJaNee(const std::string&) override { return true; }
                    void SluitInvoer() override { }
                    void ZetSchermenAan() override { }
                    void ZetInvoerAan(bool) override { }
                    lijsten::Bewerking Modus() const override { return lijsten::Bewerking::Invoeren; }
                } invoer;
                tkrtest::WijzigBezoek([](auto& b) {
                    b.Datum() = "05-03-2024";
                    b.Monteur() = "JB";
                    b.Opmerkingen() = "Bezoek zonder klant";
                });
                EXPECT_FALSE(service::ServiceInvoerenofAanpassen(
                    "", std::make_shared<service::ServiceInvoerOmgeving* const>(&invoer)));
            } },
        { "a machine typed on its card",
            [&] {
                s->ToonKaart(schermnaam::MachineKaartIn, lijsten::Bewerking::Invoeren);
                ASSERT_NE(p.Scherm("frmMachineIVW"), nullptr);
                p.Toets(Qt::Key_Return); // the machine kind offered
                if (QWidget* lijst = p.Focus(); lijst && lijst->inherits("QComboBox"))
                    p.Toets(Qt::Key_Return);
                p.Typ("SN9");
                auto* knop = p.Scherm("frmMachineIVW")->findChild<QPushButton*>("Command1_0");
                ASSERT_NE(knop, nullptr);
                knop->setFocus();
                p.Toets(Qt::Key_Return);
                p.Toets(Qt::Key_Return);
                p.Wacht(50);
                EXPECT_NE(p.Scherm("frmMachineIVW"), nullptr) << "the card stays open";
            } },
        { "plan weeks typed in their entry",
            [&] {
                s->ToonKaart(schermnaam::PlanWeekInvoerIn, lijsten::Bewerking::Geen);
                ASSERT_NE(p.Scherm("frmPlanWeek"), nullptr);
                p.Typ("1224");
                p.Toets(Qt::Key_Return);
                p.Typ("3824");
                p.Toets(Qt::Key_Return);
                p.Toets(Qt::Key_Return);
                EXPECT_NE(p.Scherm("frmPlanWeek"), nullptr) << "the entry stays open";
            } },
    };
    for (const Stand& stand : standen)
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(std::string(stand.naam) + ": " + g.naam);
            stand.toon();
            g.sla();
            EXPECT_EQ(p.Banner(), geenKlant);
            EXPECT_EQ(p.BannerKleur(), QColor(Qt::red));
            EXPECT_EQ(inhoud(), voor);
            for (const char* naam : { "frmMachineIVW", "frmPlanWeek" })
                if (QWidget* w = p.Scherm(naam)) {
                    EXPECT_TRUE(menu::ProbeerSchermTeSluiten(w));
                }
            p.Wacht();
        }
}

// The call button by keys on the modem line (socat and python3; skipped without them),
// and the notes box by a click.
TEST(ServicePlanningScherm, BCallsTheChosenNumberRowAndHangsUpTheNotesBoxWritesAndOpensTheFile)
{
    tkrtest::NepModem modem;
    if (!modem.Beschikbaar())
        GTEST_SKIP() << "socat or python3 is missing";
    tkrtest::NepBureaublad bureaublad;
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field9, Field13, Field32) "
        "VALUES ('10.001', 'Bakker {&} \\ Zoë', 'Dorpsstraat 1', '1234 AB', 'Ede', '010-1234567', "
        "'0318-123 456', '06-12345678', '0')");
    c.execute("DELETE FROM Telefoon");
    c.execute("INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (1, '0')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    Registry::Instance().RegSave("ModemApparaat", modem.Poort());
    auto* s = thuisScherm(p);
    ASSERT_NE(s, nullptr);
    p.Toets(Qt::Key_Z);
    ASSERT_EQ(cel(p, 1), "Bakker {&} \\ Zoë");

    // The row the keys went to is dialled, behind the prefix; B again hangs up.
    struct Gang {
        int rij;
        std::string opdracht;
    };
    const Gang gangen[] = { { 12, "ATDT00612345678\r" }, { 8, "ATDT00318123456\r" } };
    std::string log;
    for (const Gang& g : gangen) {
        SCOPED_TRACE(g.rij);
        // A customer shown anew stands on its first row.
        p.Toets(Qt::Key_Escape);
        p.Toets(Qt::Key_Z);
        s->MSHFlexGrid1->setFocus();
        for (int i = 0; i < g.rij; ++i)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(s->MSHFlexGrid1->Row(), g.rij);
        p.Toets(Qt::Key_B);
        log += g.opdracht;
        EXPECT_EQ(modem.WachtOpLog(log.size()), log);
        EXPECT_EQ(s->Command2[0]->text().toStdString(), "Afbreken");
        EXPECT_TRUE(s->Label3[1]->isVisible());
        EXPECT_EQ(s->Label3[1]->text().toStdString(),
            "Het nummer " + g.opdracht.substr(4, g.opdracht.size() - 5) + " wordt nu gebeld.");
        p.Toets(Qt::Key_B);
        log += "ATH\r";
        EXPECT_EQ(modem.WachtOpLog(log.size()), log);
        EXPECT_EQ(s->Command2[0]->text().toStdString(), "Klant\nBellen");
        EXPECT_FALSE(s->Label3[1]->isVisible());
    }

    // A click on the notes box writes the customer's file, marks him and opens the file.
    QTest::mouseClick(s->Text1_1, Qt::LeftButton);
    p.Wacht();
    const auto bestand = p.ProgrammaMap() / "Files" / "file10.001.rtf";
    ASSERT_TRUE(std::filesystem::exists(bestand));
    EXPECT_NE(tkrtest::readFile(bestand).find("Bakker \\{&\\} \\\\ Zo\\'eb\\line"), std::string::npos);
    EXPECT_EQ(c.scalar("SELECT Field34 FROM Klanten WHERE Field1 = '10.001'").toText(), "1");
    ASSERT_EQ(bureaublad.Aanroepen().size(), 1u);
    EXPECT_EQ(bureaublad.Aanroepen()[0], bestand.string());
}
