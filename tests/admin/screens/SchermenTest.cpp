#include "admin/chooser/AdministratieKiezer.h"
#include "admin/convert/ConvertDBFtoMDB.h"
#include "admin/copy/Overnemen.h"
#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "admin/screens/frmAdministratieKiezenNew.h"
#include "admin/screens/frmVanDBFnaarMDB.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/TestSupport.h"
#include "tests/admin/upgrade/VoortgangVerwacht.h"

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::admin;
namespace fs = std::filesystem;

namespace {

// A program folder with the administration DEMO open, and a folder of old dBase
// administrations written by an independent dBase writer.
struct Omgeving {
    // Stays the first member: members are initialised in the order of their declaration, and data
    // is built from this folder.
    tkrtest::TempDir tmp;
    fs::path data = tmp / "PEV" / "Data";
    fs::path demo;
    Omgeving()
    {
        // The folder and name are written straight into the globals, without going through the
        // settings store as Kantoor does. They have to name the same file as demo, since the
        // conversion test expects the open administration to be upgraded.
        HuidigeDatabaseDir = (tmp / "Database").string();
        HuidigeDatabaseNaam = "DEMO";
        demo = AdministratieBestand(tmp / "Database", "DEMO");
        fs::create_directories(demo.parent_path());
        db::Connection c;
        MaakAdministratieBestand(demo, c);
        // Collects what the script prints, so that a nonzero exit is reported together with the
        // script's own words.
        std::string uitvoer;
        EXPECT_EQ(
            tkrtest::runProgram(
                { "/usr/bin/python3", tkrtest::fixture("admin/pev.py").string(), data.string() }, &uitvoer),
            0)
            << uitvoer;
        HeadlessHoofdvenster().panels = {};
    }
};

std::string banner()
{
    return Hoofdvenster().PanelText(3);
}

// An administrations folder with ALFA (open) and BETA; the settings store in a folder
// of the test's own.
struct Kantoor {
    // Declared before dir, which is derived from it, and destroyed after everything a test
    // declares later than its Kantoor.
    tkrtest::TempDir tmp;
    fs::path dir = tmp / "Database";
    Kantoor()
    {
        // Set before the first RegSave below, so that the settings land under this test's folder
        // and not in those of the user who runs the tests.
        setenv("XDG_CONFIG_HOME", (tmp / "config").string().c_str(), 1);
        for (const char* naam : { "ALFA", "BETA" }) {
            const auto pad = AdministratieBestand(dir, naam);
            fs::create_directories(pad.parent_path());
            // Local to the loop body, so the connection to ALFA is gone before BETA is made, and
            // neither is held by the fixture when a chooser opens the file.
            db::Connection c;
            MaakAdministratieBestand(pad, c);
        }
        WerkstationModus = -1;
        // The folder and name go into the settings store, not into the globals. The chooser tests
        // rely on this: they find ALFA as the current name without setting it themselves.
        Registry::Instance().RegSave("DatabaseDir", dir.string());
        Registry::Instance().RegSave("DatabaseNaam", "ALFA");
        HeadlessHoofdvenster().panels = {};
        HeadlessHoofdvenster().product = tkr::Product::Boekhouding;
    }
    ~Kantoor() { HeadlessHoofdvenster().product = tkr::Product::Geen; }
};

// The names in the list (row 0 holds the headers).
std::vector<std::string> namenIn(const FlexGrid* grid)
{
    std::vector<std::string> namen;
    // Starts below the header row: with ALFA and BETA listed Rows() is 3 and r takes 1 and 2. A
    // list without administrations still has one blank row, which comes out as one empty string
    // and not as an empty vector.
    for (int r = 1; r < grid->Rows(); ++r)
        namen.push_back(grid->TextMatrix(r, 0));
    return namen;
}

// The chooser shown and active, its list in the user's hands.
void open(frmAdministratieKiezenNew& scherm)
{
    scherm.show();
    scherm.activateWindow();
    // A failed ASSERT in a helper returns from the helper alone; the calling test records the
    // failure and goes on with its next line.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
    scherm.MSHFlexGrid1->setFocus();
    // Focus given to the grid has to end up in the editor's edit box, because druk and typ send
    // their keys to the focus widget and not to the grid.
    ASSERT_EQ(QApplication::focusWidget(), scherm.clsmshflexgrid->EditBox());
}

// Keys as the user types them, to whatever holds the focus.
void druk(Qt::Key k)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k);
}
void typ(const char* tekst)
{
    for (const char* c = tekst; *c; ++c) {
        // The focus is looked up again for each character, since handling a key can move it or
        // close the form; a null widget must not reach keyClick.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), *c);
    }
}

} // namespace

TEST(frmVanDBFnaarMDB, ConvertersTheChosenFolderAndNamesTheDamagedTable)
{
    Omgeving o;
    frmVanDBFnaarMDB scherm;
    scherm.ZetPad(o.data);
    scherm.show();

    // While a run shows its banner a second press does nothing.
    Hoofdvenster().Mededeling(kMeldingConversieBezig, Groen, Zwart, 0);
    QTest::mouseClick(scherm.Command1[0], Qt::LeftButton);
    // No OUD.db shows that the press was ignored. The check has to come before the second press,
    // which does make that file.
    EXPECT_FALSE(fs::exists(o.data / "OUD" / "OUD.db"));

    // With the banner taken away the same button starts a run. The panel and the progress records
    // are cleared as well, so that the checks below see what this run wrote.
    Hoofdvenster().VerwijderMededeling();
    HeadlessHoofdvenster().panels[2].clear();
    HeadlessHoofdvenster().voortgangen.clear();
    QTest::mouseClick(scherm.Command1[0], Qt::LeftButton);
    EXPECT_EQ(banner(), "De conversie is niet helemaal gelukt bij: KAPOT (KAPOTD.DBF).");
    EXPECT_EQ(HeadlessHoofdvenster().achtergrond, Rood);
    // The damaged table does not stop the run: OUD is converted, and KAPOT too gets its database
    // although the banner names it.
    EXPECT_TRUE(fs::exists(o.data / "OUD" / "OUD.db"));
    EXPECT_TRUE(fs::exists(o.data / "KAPOT" / "KAPOT.db"));
    EXPECT_FALSE(scherm.ProgressBar1->isVisible());
    EXPECT_TRUE(scherm.isEnabled());
    // The open administration was brought to the current layout at the end of the run.
    db::Connection c;
    // Read over a connection of the test's own, so the stamp checked is the one stored in the file
    // and not a value the program holds in memory.
    c.open(o.demo);
    EXPECT_EQ(c.scalar("SELECT versienum FROM TABELA").toText(), "20181224");
    tkrtest::verwachtAanpassingMetVoortgang();
}

TEST(frmVanDBFnaarMDB, MovingThroughTheFolderListChangesNothingUntilEnterAndAClickOpens)
{
    Omgeving o;
    frmVanDBFnaarMDB scherm;
    scherm.ZetPad(o.data);
    scherm.show();
    ASSERT_EQ(scherm.Dir1->count(), 4); // .., KAPOT, LEEG, OUD
    scherm.Dir1->setFocus();
    // Two presses move the current row from 0 (..) to 2 (LEEG). The path must still be the
    // starting folder after that; Enter is what makes LEEG the chosen one.
    QTest::keyClick(scherm.Dir1, Qt::Key_Down);
    QTest::keyClick(scherm.Dir1, Qt::Key_Down);
    // Both sides are compared in resolved form, because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(scherm.Pad(), fs::weakly_canonical(o.data));
    EXPECT_EQ(scherm.Text1->text().toStdString(), "Gekozen pad: " + fs::weakly_canonical(o.data).string());
    QTest::keyClick(scherm.Dir1, Qt::Key_Return);
    EXPECT_EQ(scherm.Pad(), fs::weakly_canonical(o.data / "LEEG"));
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(),
        "De conversie vindt plaats in de map die u hieronder hebt aangeklikt als u op converteren klikt.");

    // Row 0 is the entry for the parent folder, so one click leads from LEEG back to the data
    // folder. The rectangle is in viewport coordinates, and the viewport is also where an item
    // view takes its mouse events.
    const QRect r = scherm.Dir1->visualItemRect(scherm.Dir1->item(0));
    QTest::mouseClick(scherm.Dir1->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(scherm.Pad(), fs::weakly_canonical(o.data));

    QTest::keyClick(scherm.Dir1, Qt::Key_Escape);
    EXPECT_FALSE(scherm.isVisible());
}

TEST(frmAdministratieKiezenNew, TheListIsTheEditorsGridWithTheChoosersColumns)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    open(scherm);
    FlexGrid& g = *scherm.MSHFlexGrid1;
    // Compares addresses: the editor must work on the very grid the form shows, not on a second
    // one with the same contents.
    EXPECT_EQ(scherm.clsmshflexgrid->FlexGridControl(), &g);
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.FixedRows(), 1);
    const std::vector<std::string> koppen { "Naam:", "Boekjaar", "Bedrijf", "Straat", "Postcode", "Plaats",
        "ID" };
    const std::vector<int> invoer { 20, 4, 20, 20, 7, 20, 0 };
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), koppen[static_cast<size_t>(c)]);
        EXPECT_EQ(g.ColData(c), invoer[static_cast<size_t>(c)]) << c;
        EXPECT_EQ(g.ColAlignment(c), c == 6 ? 7 : 1) << c;
    }
    EXPECT_EQ(namenIn(&g), (std::vector<std::string> { "ALFA", "BETA" }));
    EXPECT_EQ(g.Row(), 1);
    // Both flags are -1 while the chooser has the editor and 0 once it has closed.
    EXPECT_EQ(scherm.Bewerkstaat().EnterNaarScherm, -1);
    EXPECT_EQ(scherm.Bewerkstaat().KlikKiestRij, -1);
    // Esc in the list closes the chooser and gives the editor's flags back.
    druk(Qt::Key_Escape);
    EXPECT_FALSE(scherm.isVisible());
    EXPECT_EQ(scherm.Bewerkstaat().EnterNaarScherm, 0);
    EXPECT_EQ(scherm.Bewerkstaat().KlikKiestRij, 0);
}

TEST(frmAdministratieKiezenNew, ArrowsMoveTheChoiceAndEnterOpensIt)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    open(scherm);
    druk(Qt::Key_Down);
    // Row 0 holds the headers, so BETA, the second name, is row 2. The label has to follow the row
    // without Enter being pressed.
    EXPECT_EQ(scherm.MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "BETA");
    druk(Qt::Key_Up);
    EXPECT_EQ(scherm.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "ALFA");
    druk(Qt::Key_Down);
    druk(Qt::Key_Return);
    EXPECT_EQ(banner(), "Telkaro 2010 gaat nu met BETA werken.");
    // Enter opens BETA and announces it, but the form is still there; this button closes it. A
    // mouse click on a row, tested further on, does both at once.
    QTest::mouseClick(scherm.Command1()[0], Qt::LeftButton);
    EXPECT_FALSE(scherm.isVisible());
    EXPECT_EQ(HuidigeDatabaseNaam, "BETA");
}

TEST(frmAdministratieKiezenNew, TypingNarrowsTheListAndEnterChoosesTheAdministration)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    open(scherm);
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "ALFA");
    typ("B");
    EXPECT_EQ(namenIn(scherm.MSHFlexGrid1), (std::vector<std::string> { "BETA" }));
    // The first typed character replaces the name that was shown: the label goes from ALFA to B,
    // not to ALFAB.
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "B");
    // Backspace empties the name: the list holds every administration again; typing
    // narrows anew.
    druk(Qt::Key_Backspace);
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "");
    EXPECT_EQ(namenIn(scherm.MSHFlexGrid1), (std::vector<std::string> { "ALFA", "BETA" }));
    EXPECT_EQ(scherm.MSHFlexGrid1->Row(), 1);
    typ("BE");
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "BE");
    EXPECT_EQ(namenIn(scherm.MSHFlexGrid1), (std::vector<std::string> { "BETA" }));
    // The label holds just BE here. Enter takes the administration left in the narrowed list, so
    // BETA is opened and no new one called BE is proposed.
    druk(Qt::Key_Return);
    EXPECT_EQ(banner(), "Telkaro 2010 gaat nu met BETA werken.");
    QTest::mouseClick(scherm.Command1()[0], Qt::LeftButton);
    EXPECT_FALSE(scherm.isVisible());
    EXPECT_EQ(HuidigeDatabaseNaam, "BETA");
}

TEST(frmAdministratieKiezenNew, AClickOnARowChoosesItAndClosesTheList)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    open(scherm);
    FlexGrid& g = *scherm.MSHFlexGrid1;
    // Row 2 is made current for a moment because CellLeft and CellTop tell the place of the
    // current cell. Going back to row 1 afterwards makes sure that the click itself has to choose
    // BETA.
    g.setRow(2);
    const QPoint p(g.CellLeft() + 5, g.CellTop() + 5);
    g.setRow(1);
    // The cell position is measured from the grid widget while the event goes to its viewport, so
    // the viewport's own offset is subtracted.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p - g.viewport()->pos());
    // Waits with the event loop running, as the form need not be closed yet when mouseClick
    // returns.
    QTRY_VERIFY(!scherm.isVisible());
    EXPECT_EQ(HuidigeDatabaseNaam, "BETA");
}

TEST(frmAdministratieKiezenNew, ANewNameIsMadeAndRegisteredWhenTheTakeOverIsDeclined)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    open(scherm);
    typ("NIEUW");
    EXPECT_EQ(scherm.Label1[1]->text().toStdString(), "NIEUW");
    druk(Qt::Key_Return);
    // The first Enter on an unknown name just asks; the second one, below, makes the file.
    EXPECT_EQ(banner(), "De administratie NIEUW bestaat niet, druk op Enter om deze nu aan te maken.");
    EXPECT_EQ(scherm.MSHFlexGrid1->TextMatrix(1, 0), "NIEUW");
    EXPECT_EQ(scherm.Command1()[2]->text().toStdString(), "&Kiezen");
    druk(Qt::Key_Return);
    EXPECT_EQ(banner(), AdministratieKiezer::kVraagOvernemen);
    // The file exists while the question about taking over is still open, so declining it leaves a
    // usable new administration behind.
    EXPECT_TRUE(fs::exists(AdministratieBestand(k.dir, "NIEUW")));
    EXPECT_TRUE(scherm.isEnabled());
    // The same button has two meanings here: the first press declines the take-over and leaves the
    // form open, the second closes the form with NIEUW as the current administration.
    QTest::mouseClick(scherm.Command1()[0], Qt::LeftButton);
    EXPECT_EQ(banner(), AdministratieKiezer::kAfgebroken);
    QTest::mouseClick(scherm.Command1()[0], Qt::LeftButton);
    EXPECT_FALSE(scherm.isVisible());
    EXPECT_EQ(banner(), "Vul nu alvast de bedrijfsgegevens van deze administratie in .");
    EXPECT_EQ(HuidigeDatabaseNaam, "NIEUW");
}

// An administration that cannot be opened is refused with its reason, never opened past a
// lock that another program holds alone or that cannot be used; closing the chooser on that
// refusal opens DEMO instead and says so behind the reason.
TEST(frmAdministratieKiezenNew, AnAdministrationThatCannotBeOpenedIsRefusedWithItsReason)
{
    struct Geval {
        const char* naam;
        // The lock is passed in by the loop and not made inside the function, because it must
        // still be held when the chooser tries to open the file.
        std::function<void(const fs::path& bestand, db::AdministrationLock& ander)> maak;
        std::function<std::string(const fs::path& bestand)> reden;
    };
    const Geval gevallen[] = {
        { "held alone by a restore",
            [](const fs::path& bestand, db::AdministrationLock& ander) {
                ASSERT_TRUE(ander.acquireAlone(bestand));
            },
            [](const fs::path&) -> std::string {
                return "De database BETA.db is niet geopend: een ander programma zet deze nu terug of "
                       "vervangt deze. Kies de administratie opnieuw zodra dat klaar is.";
            } },
        { "a link as its lock file",
            [](const fs::path& bestand, db::AdministrationLock&) {
                // The target of the link is not created by this case; that the lock file is a link
                // is reason enough to refuse it.
                fs::create_symlink(bestand.parent_path() / "buiten", db::AdministrationLock::lockFileOf(bestand));
            },
            [](const fs::path& bestand) {
                return "De database BETA.db is niet geopend: het slotbestand kan niet worden gebruikt, het is "
                       "een koppeling naar een ander bestand: "
                    + db::AdministrationLock::lockFileOf(bestand).string() + ".";
            } },
        { "damaged",
            [](const fs::path& bestand, db::AdministrationLock&) {
                std::string inhoud = tkrtest::readFile(bestand);
                // An SQLite file starts with a header of 100 bytes that identifies it. Overwriting
                // exactly those keeps the file's size but leaves it unrecognisable as a database.
                inhoud.replace(0, 100, std::string(100, '\xA5'));
                tkrtest::writeFile(bestand, inhoud);
            },
            [](const fs::path&) -> std::string {
                return "De database BETA.db kan niet worden gebruikt: het bestand is geen database, of zo "
                       "beschadigd dat het er geen meer lijkt.";
            } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Kantoor k;
        const fs::path beta = AdministratieBestand(k.dir, "BETA");
        // Taken before the case does its work. The damaged case changes the file itself, which is
        // why it is left out of the comparison at the end.
        const std::string voor = tkrtest::readFile(beta);
        // Declared between the fixture and the form: the form is destroyed first, then the lock,
        // and the folder that holds the files last.
        db::AdministrationLock ander;
        g.maak(beta, ander);
        frmAdministratieKiezenNew scherm({});
        open(scherm);
        typ("BE");
        druk(Qt::Key_Return);
        EXPECT_EQ(banner(), g.reden(beta));
        EXPECT_EQ(HeadlessHoofdvenster().achtergrond, Rood);
        // After the refusal no database is open at all: BETA was not opened and the chooser does
        // not fall back to ALFA. DEMO follows when the form is closed.
        EXPECT_FALSE(db::DatabaseConnectie().isOpen());
        EXPECT_TRUE(scherm.isVisible());
        scherm.close();
        EXPECT_FALSE(scherm.isVisible());
        EXPECT_EQ(banner(), g.reden(beta) + AdministratieKiezer::kNuDemo);
        Registry::Instance().RegGet("DatabaseNaam");
        EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
        // Nothing was written into the file refused.
        if (std::string(g.naam) != "damaged")
            EXPECT_TRUE(tkrtest::readFile(beta) == voor) << "the refused file was written";
        // Closing the form opened DEMO on the shared connection. It is closed here so that the
        // folder can go and the next round starts without an open database.
        module1ext::SluitDatabase();
    }
}

TEST(frmAdministratieKiezenNew, TheFolderListChangesTheAdministrationsFolder)
{
    Kantoor k;
    frmAdministratieKiezenNew scherm({});
    scherm.show();
    QTest::mouseClick(scherm.Command1()[1], Qt::LeftButton); // "Map"
    ASSERT_TRUE(scherm.Dir1->isVisible());
    // Into ALFA: a folder below the administrations folder is cut back to it.
    scherm.Dir1->setCurrentRow(1);
    // Row 1 is ALFA, below the parent entry. The current folder stays the Database folder, and the
    // list keeps both names.
    QTest::keyClick(scherm.Dir1, Qt::Key_Return);
    EXPECT_EQ(HuidigeDatabaseDir, k.dir.string());
    EXPECT_EQ(namenIn(scherm.MSHFlexGrid1), (std::vector<std::string> { "ALFA", "BETA" }));
    // Up to a folder that holds no administrations: closing is refused.
    scherm.Dir1->setCurrentRow(0);
    QTest::keyClick(scherm.Dir1, Qt::Key_Return);
    EXPECT_EQ(HuidigeDatabaseDir, k.tmp.path().string());
    EXPECT_EQ(
        scherm.Label2->text().toStdString(), "De administratie staat in de map: " + k.tmp.path().string());
    // Nothing is found in this folder, yet the grid keeps one blank row under its headers.
    EXPECT_EQ(namenIn(scherm.MSHFlexGrid1), (std::vector<std::string> { "" }));
    scherm.close();
    // The form refuses the close request and stays visible, with the reason in the banner.
    EXPECT_TRUE(scherm.isVisible());
    EXPECT_EQ(banner(), AdministratieKiezer::kErnstigeFouten);
}

TEST(AdministratieSchermen, KiesAdministratieOpensTheChooserInTheWorkAreaAndAfsluitenClosesIt)
{
    Kantoor k;
    setenv("TKR_HOME", k.tmp.path().c_str(), 1);
    RegistreerAdministratieSchermen();
    MDIForm1 hoofdvenster("frmBoekhouding");
    hoofdvenster.show();
    ASSERT_TRUE(menu::KiesMenu("mnuInstellingenKiesAdministratie"));
    QMdiSubWindow* sub = hoofdvenster.GeladenScherm("frmAdministratieKiezenNew");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(menu::OpdrachtVan(sub->widget()), "menuknop125");
    auto* scherm = qobject_cast<frmAdministratieKiezenNew*>(sub->widget());
    ASSERT_NE(scherm, nullptr);
    // Closing may delete the subwindow. A QPointer turns null by itself then, so the last check
    // accepts either a deleted or a hidden window; sub must not be used after the click.
    QPointer<QMdiSubWindow> venster(sub);
    EXPECT_EQ(namenIn(scherm->MSHFlexGrid1), (std::vector<std::string> { "ALFA", "BETA" }));
    ASSERT_TRUE(venster->isVisible());
    QTest::mouseClick(scherm->Command1()[0], Qt::LeftButton);
    QTRY_VERIFY(venster.isNull() || !venster->isVisible());
}

TEST(AdministratieSchermen, TheConversionAndTheLayoutUpgradeRunFromTheMenu)
{
    Kantoor k;
    setenv("TKR_HOME", k.tmp.path().c_str(), 1);
    RegistreerAdministratieSchermen();
    MDIForm1 hoofdvenster("frmBoekhouding");
    ASSERT_TRUE(menu::KiesMenu("mnuInstellingenConvertDBFtoMDB"));
    QMdiSubWindow* conversie = hoofdvenster.GeladenScherm("frmVanDBFnaarMDB");
    ASSERT_NE(conversie, nullptr);
    EXPECT_EQ(menu::OpdrachtVan(conversie->widget()), "menuknop128");
    EXPECT_NE(qobject_cast<frmVanDBFnaarMDB*>(conversie->widget()), nullptr);

    // An administration of an older layout is brought up to date by "Aanpassen".
    const fs::path alfa = AdministratieBestand(k.dir, "ALFA");
    {
        // The inner block ends this connection before the menu starts the upgrade on the same
        // file.
        db::Connection c;
        c.open(alfa);
        c.execute("UPDATE TABELA SET versienum='20000101'");
    }
    // No chooser has run in this test, so the globals that say which administration the upgrade
    // works on are set by hand.
    HuidigeDatabaseDir = k.dir.string();
    HuidigeDatabaseNaam = "ALFA";
    // What the upgrade shows is watched in the stand-in of the main window.
    InstalleerHoofdvenster(nullptr);
    // Progress recorded earlier, such as by another test, is dropped, so the closing check judges
    // this upgrade alone.
    HeadlessHoofdvenster().voortgangen.clear();
    ASSERT_TRUE(menu::KiesMenu("mnuDatabaseAanpassen"));
    db::Connection c;
    c.open(alfa);
    // The stamp has gone from 20000101 to 20181224, read from the file after the upgrade.
    EXPECT_EQ(c.scalar("SELECT versienum FROM TABELA").toText(), "20181224");
    tkrtest::verwachtAanpassingMetVoortgang();
}
