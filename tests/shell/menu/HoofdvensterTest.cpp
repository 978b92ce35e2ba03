/*
 * Runs the real main window on a temporary DEMO administration and checks which screen each menu
 * entry shows and with which command code. SetUp writes the database, registers simple widgets
 * under the names of screens the entries open, and only then makes and starts the window. The
 * tests trigger entries by action or by key and read back the visible screens, their commands and
 * the banner panel. A journal screen with an adjustable difference lets them see the leave check
 * refuse an entry and let it pass.
 */
#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "shell/checks/Boekjaar.h"
#include "shell/ui/MDIForm1.h"
#include "tests/shell/ThuisStandIns.h"
#include "tests/shell/menu/DagboekStandIn.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

// The program registers the home screens' stand-ins; these tests open the main window
// without it.
[[maybe_unused]] const bool standIns = tkrtest::RegistreerThuisStandIns();

// Gives EindeProces an empty body, so the main window's own version of that step does not run
// inside the test process.
class TestVenster : public MDIForm1 {
public:
    using MDIForm1::MDIForm1;

protected:
    void EindeProces() override { }
};

// The real main window on the DEMO administration, with two screens of later subsystems.
class HoofdvensterTest : public ::testing::Test {
protected:
    tkrtest::TempDir home;
    tkrtest::TempDir config;
    // Held by pointer so that TearDown decides when the window goes.
    std::unique_ptr<TestVenster> w;

    void SetUp() override
    {
        setenv("TKR_HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        // A value inherited from the environment of the test run would otherwise reach the
        // program.
        unsetenv("TKR_HOSTED");
        fs::path map = home.path() / "Database" / "DEMO";
        fs::create_directories(map);
        db::Connection c;
        c.open(map / (std::string("DEMO") + db::kDatabaseExtension), db::Connection::Mode::Create);
        c.executeScript("CREATE TABLE TABELA (Boekja_van TEXT, Boekja_tot TEXT, MVorig INTEGER);"
                        "INSERT INTO TABELA VALUES ('01-01-2024', '31-12-2024', 0);");
        // Closed before the window is made, which opens the same file through its own connection.
        c.close();
        // Plain widgets are enough here: an entry is enabled once its screen is registered, and
        // only the name, the command and the visibility are compared.
        for (const char* naam : { "frmPeriodeBalansNew", "frmDagBoekenNew" })
            menu::RegistreerScherm(naam, [] { return new QWidget; });
        menu::RegistreerScherm("frmBalans1New", [] { return new tkrtest::DagboekStandIn; });
        w = std::make_unique<TestVenster>("frmBoekhouding");
        w->Start();
        module1ext::ControleerBoekjaar(-1);
    }
    void TearDown() override
    {
        // The window goes while the database is still open, so nothing it does on destruction
        // meets a closed connection.
        w.reset();
        module1ext::SluitDatabase();
    }

    // A screen that is not loaded gives null and counts as not visible, just like one that is
    // loaded but hidden.
    bool zichtbaar(const char* naam)
    {
        QMdiSubWindow* s = w->GeladenScherm(naam);
        return s && !s->isHidden();
    }
    // The command the loaded screen of that name was opened with.
    static std::string opdrachtVan(const char* naam) { return menu::OpdrachtVan(menu::GeladenScherm(naam)); }
};

TEST_F(HoofdvensterTest, MenuEntriesRunByClickAndAcceleratorAndTheLeaveCheckGuardsThem)
{
    EXPECT_EQ(Staat().BoekjaarVan, "01-01-2024");
    // SetUp inserted 0, so a 1 here was written while the administration was being opened.
    EXPECT_EQ(db::DatabaseConnectie().scalar("select MVorig from TABELA").toInt(), 1);
    // Entries whose screen does not exist yet are disabled; the others work.
    EXPECT_FALSE(w->Menu("mnuBTWRekeningen")->isEnabled());
    EXPECT_FALSE(w->Menu("mnuInstellingenKiesAdministratie")->isEnabled());
    EXPECT_TRUE(w->Menu("mnuPeriodiekenBalans")->isEnabled());

    w->Menu("mnuDagBoeken")->trigger();
    EXPECT_EQ(opdrachtVan("frmDagBoekenNew"), "menuknop1");
    EXPECT_TRUE(zichtbaar("frmDagBoekenNew"));

    w->Menu("mnuPeriodiekenBalans")->trigger();
    EXPECT_EQ(opdrachtVan("frmPeriodeBalansNew"), "menuknop44");
    EXPECT_TRUE(zichtbaar("frmPeriodeBalansNew"));
    // The entry takes away the previous working screen, while the home screen stays.
    EXPECT_FALSE(zichtbaar("frmDagBoekenNew"));
    EXPECT_TRUE(zichtbaar("frmBoekhouding"));

    // "Ba&lans Kort" by its accelerator in the open group.
    QMenu* groep = w->MenuGroep("mnuPeriodeCijfers");
    // The group must really be on screen before it can receive the key, hence the wait for its
    // window.
    groep->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(groep));
    QTest::keyClick(groep, Qt::Key_L);
    // Both balance entries use the same screen, so only the code, 45 after 44, shows that the
    // other entry ran. The comparison is retried while events are processed, as the screen need
    // not be there right after the key press.
    QTRY_COMPARE(opdrachtVan("frmPeriodeBalansNew"), std::string("menuknop45"));
    EXPECT_TRUE(zichtbaar("frmPeriodeBalansNew"));

    // The journal balance must be 0.00 before leaving.
    auto* boeken = dynamic_cast<tkrtest::DagboekStandIn*>(menu::ToonScherm("frmBalans1New"));
    ASSERT_NE(boeken, nullptr);
    // 1234 cents is a difference of 12.34, so the next entry is refused: the banner gives the
    // reason and the balance screen keeps its code, menuknop45.
    boeken->verschil = Money::fromCents(1234);
    w->Menu("mnuDagBoeken")->trigger();
    EXPECT_EQ(
        w->PanelText(3), "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    EXPECT_EQ(opdrachtVan("frmPeriodeBalansNew"), "menuknop45");
    EXPECT_TRUE(zichtbaar("frmPeriodeBalansNew"));
    // 0.004 rounds to 0.00 in whole cents, so the same entry now goes through.
    boeken->verschil = Money::fromDouble(0.004);
    w->Menu("mnuDagBoeken")->trigger();
    EXPECT_EQ(opdrachtVan("frmDagBoekenNew"), "menuknop1");
    EXPECT_TRUE(zichtbaar("frmDagBoekenNew"));

    // The shell's own screens open in the main window.
    w->Menu("mnuInstellingenWachtwoord")->trigger();
    EXPECT_EQ(opdrachtVan("frmWachtwoord"), "menuknop127");
    EXPECT_TRUE(zichtbaar("frmWachtwoord"));
    w->Menu("mnuSplashTKR")->trigger();
    EXPECT_TRUE(zichtbaar("frmSplashTKR"));
    EXPECT_FALSE(zichtbaar("frmWachtwoord"));
    // This entry has no command code, so its screen is opened with an empty one.
    EXPECT_EQ(opdrachtVan("frmSplashTKR"), "");
}

TEST_F(HoofdvensterTest, HostedModeShowsTheLoginBeforeAnyMenuAction)
{
    // 0 means that nobody has logged in yet. The click then brings up the login screen and the
    // chosen entry does not open.
    locale::WerkstationModus = 0;
    w->Menu("mnuDagBoeken")->trigger();
    EXPECT_TRUE(zichtbaar("frmLogIn"));
    EXPECT_FALSE(zichtbaar("frmDagBoekenNew"));
    // The mode is global and TearDown does not reset it. The checks above are EXPECTs, so this
    // line is reached even when one of them fails.
    locale::WerkstationModus = -1;
}

} // namespace
