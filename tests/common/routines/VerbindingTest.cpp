/*
 * Opens, closes and checks administrations as real database files in temporary folders. A test
 * saves a name or folder in the settings and calls the routine, which opens the database, falls
 * back to another or refuses. The outcome is read from the connection, the settings written back
 * and the panels of a headless window. The connection, the window pointer and the current names
 * are global, so the fixture sets up the window and modes before each test and closes the database
 * after it.
 */
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/Registry.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tkr;
using namespace tkr::module1ext;
namespace fs = std::filesystem;

namespace {

// Each test gets a new fixture and so its own home and settings folders; a name saved by one test
// is not found by the next.
class VerbindingTest : public ::testing::Test {
protected:
    tkrtest::TempDir home;
    tkrtest::TempDir config;
    HeadlessMainWindow w;

    void SetUp() override
    {
        // Both variables must point at the temporary folders before a routine looks for settings
        // or databases; the 1 replaces a value that is already set.
        setenv("TKR_HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        w.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&w);
        // The server test sets this global to 0, so it is put back here for each test.
        WerkstationModus = -1;
        LoginNaam.clear();
    }
    void TearDown() override
    {
        // The connection is global: left open, it would carry over into the next test. Closing
        // when nothing is open does no harm, so tests may close it themselves.
        SluitDatabase();
        // The window is a member of the fixture and disappears with it, so no pointer to it may
        // stay behind.
        InstalleerHoofdvenster(nullptr);
    }

    db::AdministrationLock alleen; // another program's, holding an administration alone

    std::string dbDir() const { return (home.path() / "Database").string(); }

    // Makes <folder>/<naam>/<naam>.db and returns its path; "Bakker" becomes
    // Database/Bakker/Bakker.db under the temporary home. An empty map means that default folder.
    // The one table, TABELA, is what the existence checks look for.
    fs::path maakAdministratie(const std::string& naam, const std::string& map = {})
    {
        fs::path dir = fs::path(map.empty() ? dbDir() : map) / naam;
        fs::create_directories(dir);
        fs::path file = dir / (naam + db::kDatabaseExtension);
        db::Connection c;
        c.open(file, db::Connection::Mode::Create);
        c.execute("CREATE TABLE TABELA (BEDRIJF TEXT)");
        return file;
    }

    void bewaar(const std::string& key, const std::string& value)
    {
        settings::SaveSetting("Morvane", "Instelling", key, value);
    }
    std::string bewaard(const std::string& key) { return settings::GetSetting("Morvane", "Instelling", key); }
};

} // namespace

TEST_F(VerbindingTest, OpensTheAdministrationOfTheSettings)
{
    fs::path file = maakAdministratie("Bakker");
    bewaar("DatabaseNaam", "Bakker");
    OpenDatabase();
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(db::DatabaseConnectie().path(), file);
    EXPECT_EQ(Staat().HuidigeAdministratieMap, "Bakker");
    EXPECT_EQ(w.panels[1], "Het programma gebruikt: Bakker.db");
    // No folder was saved beforehand: opening fills in the default and writes it to the settings.
    EXPECT_EQ(bewaard("DatabaseDir"), dbDir());
    EXPECT_TRUE(db::AdministrationLock::isHeld(file)) << "the open administration is marked open";

    SluitDatabase();
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    EXPECT_FALSE(db::AdministrationLock::isHeld(file));
    SluitDatabase(); // closing twice is harmless
}

// Opening again after a tool let go of the database: a file that the database engine finds
// damaged, or no database at all, is said in red on the banner, in Dutch, not passed over;
// it stays closed, and the callers of the repair find it damaged and have it repaired.
TEST_F(VerbindingTest, OpeningAgainSaysAFailure)
{
    fs::path file = maakAdministratie("Bakker");
    bewaar("DatabaseNaam", "Bakker");
    EXPECT_TRUE(HeropenDatabase());
    EXPECT_NE(w.achtergrond, Rood);
    EXPECT_FALSE(DatabaseBeschadigd());
    SluitDatabase();

    // The file still exists but holds no database, so the failure comes from its contents and not
    // from a missing file.
    tkrtest::writeFile(file, std::string(4096, 'x'));
    int herstellingen = 0;
    // Stands in for the real repair and only counts, so the file stays damaged.
    ZetHerstel([&] { ++herstellingen; });
    EXPECT_FALSE(HeropenDatabase());
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(w.achtergrond, Rood);
    EXPECT_EQ(w.panels[2],
        "De database Bakker.db kan niet worden gebruikt: het bestand is geen database, of zo beschadigd dat "
        "het "
        "er geen meer lijkt.");
    EXPECT_EQ(WaaromNietGeopend(), w.panels[2]);
    EXPECT_EQ(w.panels[1], "Er is nog geen administratie actief.");
    EXPECT_TRUE(DatabaseBeschadigd());
    EXPECT_TRUE(HerstelAlsBeschadigd());
    EXPECT_EQ(herstellingen, 1);
    // The callback refers to a local variable and must be withdrawn before the test returns.
    ZetHerstel(nullptr);
}

// An administration whose lock cannot be had is not opened: not while another program
// holds it alone to replace its file (a restore), nor through a link in its lock file's
// place; the banner says why, naming the lock file where that is the cause. Once the
// cause is gone it opens.
TEST_F(VerbindingTest, AnAdministrationWhoseLockCannotBeHadStaysClosedAndTheBannerSaysWhy)
{
    const fs::path file = maakAdministratie("Bakker");
    const fs::path slotBestand = db::AdministrationLock::lockFileOf(file);
    bewaar("DatabaseNaam", "Bakker");
    const struct {
        const char* wat;
        // maak puts the obstacle in place and weg removes it. An ASSERT that fails inside maak
        // leaves only that lambda; the loop goes on and its own checks then fail.
        std::function<void()> maak, weg;
        std::string banner;
    } gevallen[] = {
        { "held alone by a restore", [&] { ASSERT_TRUE(alleen.acquireAlone(file)); },
            [&] { alleen.release(); },
            "De database Bakker.db is niet geopend: een ander programma zet deze nu terug of vervangt deze. "
            "Kies de administratie opnieuw zodra dat klaar is." },
        { "a link as its lock file", [&] { fs::create_symlink(home.path() / "buiten", slotBestand); },
            [&] { fs::remove(slotBestand); },
            "De database Bakker.db is niet geopend: het slotbestand kan niet worden gebruikt, het is een "
            "koppeling naar een ander bestand: "
                + slotBestand.string() + "." },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        g.maak();
        OpenDatabase();
        EXPECT_FALSE(db::DatabaseConnectie().isOpen());
        EXPECT_EQ(w.panels[2], g.banner);
        EXPECT_EQ(w.achtergrond, Rood);
        EXPECT_EQ(WaaromNietGeopend(), g.banner);
        // The link points to a file that does not exist. Had the lock been opened through the
        // link, that file could have been created here.
        EXPECT_FALSE(fs::exists(home.path() / "buiten"));
        g.weg();
        OpenDatabase();
        EXPECT_TRUE(db::DatabaseConnectie().isOpen());
        EXPECT_TRUE(db::AdministrationLock::isHeld(file));
        // A successful opening also clears the reason kept from the failed one.
        EXPECT_EQ(WaaromNietGeopend(), "");
        // Releases the lock, so that the next case starts with an administration that nobody
        // holds.
        SluitDatabase();
    }
}

// An empty name and "zeptkopie" both lead to DEMO, and an unsuitable folder to the program's own.
// The corrected values are saved as well, so the settings agree with what is open.
TEST_F(VerbindingTest, NamesAndFoldersFallBackToDemo)
{
    maakAdministratie("DEMO");
    struct Case {
        const char* naam;
        const char* map;
    } cases[] = {
        { "", "" }, { "zeptkopie", "" },
        { "DEMO", "/elders/administraties" }, // no "/database" in it: the program's own folder
    };
    for (const auto& c : cases) {
        bewaar("DatabaseNaam", c.naam);
        bewaar("DatabaseDir", c.map);
        OpenDatabase();
        EXPECT_TRUE(db::DatabaseConnectie().isOpen()) << c.naam << c.map;
        EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
        EXPECT_EQ(bewaard("DatabaseNaam"), "DEMO");
        EXPECT_EQ(HuidigeDatabaseDir, dbDir());
        EXPECT_EQ(bewaard("DatabaseDir"), dbDir());
    }
}

TEST_F(VerbindingTest, MissingOrUnsafeAdministrationShowsTheChooser)
{
    maakAdministratie("DEMO");
    fs::create_directories(home.path() / "buiten");
    // A real administration outside the administrations folder; the name with ".." points there
    // and must be refused although it exists.
    maakAdministratie("geheim", (home.path() / "buiten").string());
    for (const char* naam : { "Onbekend", "../buiten/geheim" }) {
        OpenDatabase(); // DEMO first, so a failure must close it
        ASSERT_TRUE(db::DatabaseConnectie().isOpen());
        bewaar("DatabaseNaam", naam);
        // The count runs on through the loop, so each round compares with its own starting value.
        int voor = w.kiezerGetoond;
        OpenDatabase();
        EXPECT_EQ(w.kiezerGetoond, voor + 1) << naam;
        EXPECT_FALSE(db::DatabaseConnectie().isOpen()) << naam;
        // The next round has to begin by opening DEMO again.
        bewaar("DatabaseNaam", "DEMO");
    }
}

TEST_F(VerbindingTest, CopyModeLeavesPanelTwoAlone)
{
    maakAdministratie("DEMO");
    // Panel two is index 1, as the panels count from 0.
    w.panels[1] = "Uit welke administratie";
    OpenDatabase(PaneelTwee::Laten);
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(w.panels[1], "Uit welke administratie");
}

// SetUp has cleared the login name, so the part of the path between the hosted folder and
// "Database" is empty, which gives the double slash. A saved folder that does name a user still
// opens nothing without a login; only the message differs.
TEST_F(VerbindingTest, ServerEditionOpensNothingBeforeLogin)
{
    maakAdministratie("DEMO");
    WerkstationModus = 0;
    OpenDatabase();
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(w.panels[2], "Oeps");
    EXPECT_EQ(HuidigeDatabaseDir, HostedDatabaseMap() + "//Database");
    EXPECT_EQ(bewaard("DatabaseDir"), "") << "the hosted folder is not saved";

    bewaar("DatabaseDir", HostedDatabaseMap() + "/piet/Database");
    OpenDatabase();
    EXPECT_EQ(w.panels[2], "Oeps2");
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
}

// This product opens its one database without a name in the settings. First its file is missing,
// which gives a message; then it is made and opened.
TEST_F(VerbindingTest, ServiceProductOpensItsOneDatabase)
{
    w.product = tkr::Product::Service;
    OpenDatabase();
    EXPECT_EQ(w.panels[2], "De Database is niet aanwezig of staat op de verkeerde plaats.");
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());

    fs::create_directories(ServiceDatabaseMap());
    db::Connection c;
    c.open(fs::path(ServiceDatabaseMap()) / (std::string("Zept") + db::kDatabaseExtension),
        db::Connection::Mode::Create);
    c.execute("CREATE TABLE Klanten (Field1 INTEGER)");
    // Closed before the program opens the same file through its own connection.
    c.close();
    OpenDatabase();
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    // The name is kept in capitals while the file stays "Zept.db", so file and name may differ in
    // case. Table names are matched regardless of case too.
    EXPECT_EQ(HuidigeDatabaseNaam, "ZEPT");
    EXPECT_EQ(w.panels[1], "Het programma gebruikt: Zept.db") << "the file as it is named";
    EXPECT_TRUE(fs::exists(fs::path(ServiceDatabaseMap()) / "Zept.db"));
    EXPECT_EQ(w.panels[2], "De database staat in: " + ServiceDatabaseMap());
    EXPECT_TRUE(BestaatTabel("ZEPT", "klanten"));
    EXPECT_TRUE(BestaatDatabase());
}

TEST_F(VerbindingTest, ExistenceChecks)
{
    maakAdministratie("DEMO");
    OpenDatabase();
    EXPECT_TRUE(BestaatTabel("DEMO", "tabela"));
    EXPECT_FALSE(BestaatTabel("DEMO", "TABELB"));
    // An empty database name gives false and does not fall back to DEMO.
    EXPECT_FALSE(BestaatTabel("", "TABELA"));
    EXPECT_TRUE(BestaatDatabase());

    bewaar("DatabaseNaam", "Bakker");
    // No file was made for Bakker. The question throws instead of answering false, and the saved
    // name has by then been put back to DEMO, with a message.
    EXPECT_THROW(BestaatTabel("Bakker", "TABELA"), db::DbError);
    EXPECT_EQ(w.panels[2], "De database bestaat niet, het programma start nu met de DEMO-database op.");
    EXPECT_EQ(bewaard("DatabaseNaam"), "DEMO");

    // Changes only the current names, not the settings, to an administration that has no file.
    HuidigeDatabaseNaam = Staat().HuidigeAdministratieMap = "Weg";
    EXPECT_FALSE(BestaatDatabase());
    EXPECT_EQ(w.panels[2], "De database bestaat nog niet.");
}

TEST_F(VerbindingTest, AdministrationsFolderCheck)
{
    bewaar("DatabaseDir", (home.path() / "nergens").string());
    // Starts at -1, so the 0 below can only come from the check.
    Staat().DatabaseMapGeldig = -1;
    ControleerDatabaseMap();
    EXPECT_EQ(Staat().DatabaseMapGeldig, 0);
    EXPECT_EQ(w.boekhoudingGetoond, 1);

    fs::create_directories(home.path() / "Database");
    Staat().DatabaseMapGeldig = -1;
    // One slash too many in front: the check removes it, saves the corrected folder and warns, but
    // the folder stays valid.
    bewaar("DatabaseDir", "/" + dbDir());
    ControleerDatabaseMap();
    EXPECT_EQ(Staat().DatabaseMapGeldig, -1);
    EXPECT_EQ(bewaard("DatabaseDir"), dbDir());
    EXPECT_EQ(w.panels[2], "U kunt TKR2010 niet in de root-map zetten. Kies een andere map.");
}

TEST_F(VerbindingTest, FileAndFolderTests)
{
    fs::path file = maakAdministratie("DEMO");
    EXPECT_TRUE(mCommon::BestandBestaat(file.string()));
    EXPECT_FALSE(mCommon::BestandBestaat(""));
    EXPECT_FALSE(mCommon::BestandBestaat(file.parent_path().string())) << "a folder is no file";
    EXPECT_TRUE(mCommon::MapBestaat(file.parent_path().string()));
    EXPECT_FALSE(mCommon::MapBestaat(file.string()));
    EXPECT_FALSE(mCommon::MapBestaat(""));

    struct Case {
        const char* in;
        const char* uit;
    } cases[] = { { "/data", "/data/" }, { "/data/", "/data/" }, { "", "" } };
    // The slash is added in place and never doubled. An empty path stays empty; with a slash it
    // would mean the root folder.
    for (const auto& c : cases) {
        std::string pad = c.in;
        mCommon::VoegBackslashToe(pad);
        EXPECT_EQ(pad, c.uit);
    }

    mCommon::VerwijderBestand(file.string());
    EXPECT_FALSE(fs::exists(file));
    // Removing a file that is already gone must pass without an exception.
    mCommon::VerwijderBestand(file.string());
}
