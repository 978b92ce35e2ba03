/*
 * Checks the repair of a damaged database at two levels: HerstelBestand on a bare file with a work
 * file beside it, and HerstelDatabase on the administration that the settings point to. The first
 * is judged by its result and by the bytes on disk, the second mainly by the banner in
 * poort.panels[2], the kept ".oud" file and the reopened connection. The fixture aims process-wide
 * state (environment variables, registry, window port, shell environment) at a temporary
 * directory, which has to happen before the repair is called. BijOpenen hooks into SQLite's open
 * to run code halfway through a repair.
 */
#include "shell/repair/Herstel.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Werkvlak.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

// An administration file with enough rows to fill many pages, and an index.
void maakAdministratie(const fs::path& bestand)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::Create);
    c.executeScript("create table TABELB (Regel integer primary key, Omschrijv text, Bedrag integer);"
                    "create index ixOmschrijv on TABELB (Omschrijv);");
    // One transaction around all the inserts; otherwise SQLite would commit each of the 3000 rows
    // separately, which is far slower.
    db::Transaction t(c);
    // The amount follows from the row number, so a single row can be checked after a repair: row
    // 1234 holds 1234 * 7 = 8638.
    for (int i = 1; i <= 3000; ++i)
        c.execute("insert into TABELB values (?, ?, ?)", { i, "regel nummer " + std::to_string(i), i * 7 });
    t.commit();
}

void overschrijf(const fs::path& bestand, std::streamoff plek, size_t lengte)
{
    // Opening with both in and out keeps the existing contents; out alone would empty the file,
    // and the test would then damage nothing but an empty file.
    std::fstream f(bestand, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(plek);
    f.write(std::string(lengte, '\xA5').data(), static_cast<std::streamsize>(lengte));
}

// Byte offset of the index's root page. SQLite counts pages from 1, so page p starts at (p - 1) *
// page size: page 3 with pages of 4096 bytes starts at 8192.
std::streamoff paginaVanIndex(const fs::path& bestand)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::ReadOnly);
    auto pagina = c.scalar("select rootpage from sqlite_master where name = 'ixOmschrijv'").toInt();
    auto grootte = c.scalar("PRAGMA page_size").toInt();
    return static_cast<std::streamoff>((pagina - 1) * grootte);
}

// Index overwrites 64 bytes at the start of the index's root page and leaves the table's rows
// intact; Midden overwrites 600 bytes halfway through the file, whatever page lies there.
enum class Schade { Geen, Index, Midden };

class HerstelBestandTest : public ::testing::TestWithParam<Schade> {
protected:
    tkrtest::TempDir map;
};

TEST_P(HerstelBestandTest, RepairsOrReportsAndKeepsTheOriginal)
{
    const fs::path bestand = map / "DEMO.db";
    const fs::path werk = map / "newdatabase.db";
    maakAdministratie(bestand);
    if (GetParam() == Schade::Index)
        overschrijf(bestand, paginaVanIndex(bestand), 64);
    if (GetParam() == Schade::Midden)
        overschrijf(bestand, static_cast<std::streamoff>(fs::file_size(bestand) / 2), 600);
    // Read after the damage is done, so the comparisons below are with the file as the repair
    // received it, not with the healthy one.
    const std::string voor = tkrtest::readFile(bestand);
    // Proves that SQLite notices the damage; without this the Index case could pass on a file that
    // needed no repair.
    if (GetParam() == Schade::Index) {
        db::Connection c;
        c.open(bestand, db::Connection::Mode::ReadOnly);
        ASSERT_NE(c.scalar("PRAGMA integrity_check").toText(), "ok");
    }

    auto uit = module1ext::HerstelBestand(bestand, werk);

    // Success is demanded only where the table's rows are intact. For Midden either outcome is
    // accepted, but the branch that applies must then hold completely.
    if (GetParam() != Schade::Midden) {
        ASSERT_TRUE(uit.gelukt) << uit.fout;
    }
    if (uit.gelukt) {
        EXPECT_EQ(tkrtest::readFile(uit.bewaard), voor);
        EXPECT_EQ(uit.bewaard, fs::path(bestand.string() + ".oud"));
        EXPECT_FALSE(fs::exists(werk));
        db::Connection c;
        c.open(bestand, db::Connection::Mode::ReadOnly);
        EXPECT_EQ(c.scalar("PRAGMA integrity_check").toText(), "ok");
        if (GetParam() != Schade::Midden) {
            EXPECT_EQ(c.scalar("select count(*) from TABELB").toInt(), 3000);
            // Searches on the indexed column, so the lookup can go through the index that was
            // damaged in the Index case.
            EXPECT_EQ(
                c.scalar("select Bedrag from TABELB where Omschrijv = 'regel nummer 1234'").toInt(), 8638);
        }
    } else {
        // A failed repair has to give a reason and leave the original byte for byte as it was.
        EXPECT_FALSE(uit.fout.empty());
        EXPECT_EQ(tkrtest::readFile(bestand), voor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schades, HerstelBestandTest, ::testing::Values(Schade::Geen, Schade::Index, Schade::Midden));

TEST(HerstelBestand, NotADatabaseIsReportedAndLeftAlone)
{
    tkrtest::TempDir map;
    const fs::path bestand = map / "DEMO.db";
    tkrtest::writeFile(bestand, std::string(8192, 'x'));
    auto uit = module1ext::HerstelBestand(bestand, map / "newdatabase.db");
    EXPECT_FALSE(uit.gelukt);
    EXPECT_EQ(tkrtest::readFile(bestand), std::string(8192, 'x'));
    // A second kept file does not overwrite the first.
    tkrtest::writeFile(map / "DEMO.db.oud", "eerder");
    // With DEMO.db.oud already taken, the next name gets a number: DEMO.db.oud2.
    EXPECT_EQ(module1ext::BewaarNaam(bestand), map / "DEMO.db.oud2");
}

// The repair of the open administration, with its banners.
class HerstelDatabaseTest : public ::testing::Test {
protected:
    tkrtest::TempDir thuis;
    HeadlessMainWindow poort;
    fs::path map, bestand;
    std::vector<std::string> titels; // of the questions asked

    void SetUp() override
    {
        // Set before the first use of the registry below; the last argument makes setenv replace a
        // value that is already there.
        setenv("XDG_CONFIG_HOME", thuis.path().c_str(), 1);
        setenv("TKR_HOME", thuis.path().c_str(), 1);
        poort.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        locale::WerkstationModus = -1;
        map = thuis / "Database";
        Registry::Instance().RegSave("DatabaseDir", map.string());
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        Staat().HuidigeAdministratieMap = "DEMO";
        // Only the directory is made here. Each test writes its own file, or leaves it out to play
        // a missing administration.
        bestand = map / "DEMO" / "DEMO.db";
        fs::create_directories(bestand.parent_path());
        // Stands in for the message box: it records the title and returns at once, so no test
        // waits for a user.
        shell::HuidigeOmgeving().melding
            = [this](const std::string&, const std::string& titel) { titels.push_back(titel); };
    }
    void TearDown() override
    {
        // The database is closed before the temporary directory goes. The port and the message
        // callback both point into this fixture, so they are cleared before it is destroyed.
        module1ext::SluitDatabase();
        InstalleerHoofdvenster(nullptr);
        shell::HuidigeOmgeving() = {};
    }
};

TEST_F(HerstelDatabaseTest, RepairedAdministrationIsOpenedAgain)
{
    maakAdministratie(bestand);
    module1ext::HerstelDatabase();
    EXPECT_EQ(titels, std::vector<std::string> { "DEMO" })
        << "the question is asked once, titled by the administration";
    EXPECT_EQ(poort.panels[2], "De database DEMO is hersteld. Druk op een toets.");
    EXPECT_TRUE(fs::exists(bestand.string() + ".oud"));
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(db::DatabaseConnectie().scalar("select count(*) from TABELB").toInt(), 3000);
}

TEST_F(HerstelDatabaseTest, AnAdministrationOpenInAnotherProgramIsNotReplaced)
{
    maakAdministratie(bestand);
    // Has to stay in scope during the repair, since the lock is meant to be held throughout that
    // call.
    db::AdministrationLock anderProgramma; // its own lock, as a second program has
    ASSERT_TRUE(anderProgramma.acquire(bestand));
    module1ext::HerstelDatabase();
    EXPECT_EQ(poort.panels[2],
        "De database DEMO kan niet worden hersteld zolang een ander programma deze open heeft. Sluit dat "
        "programma.");
    EXPECT_EQ(poort.achtergrond, Rood);
    EXPECT_FALSE(fs::exists(bestand.string() + ".oud")) << "the file was not replaced";
    // A refused repair still leaves this program with an open connection to the administration.
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
}

// While it lives, `wat` runs each time a connection of this program opens a file named
// `naam`: a step into the repair as it checks its work file, after its last check whether
// another program has the administration open and before the swap.
class BijOpenen {
public:
    BijOpenen(std::string naam, std::function<void()> wat)
    {
        // Name and action are filled in before the hook is registered, and the destructor works in
        // reverse order, so the hook does not run with half of them set.
        naam_() = std::move(naam);
        actie() = std::move(wat);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&BijOpenen::geopend));
    }
    ~BijOpenen()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&BijOpenen::geopend));
        actie() = nullptr;
    }
    // A copy would cancel the one shared registration when destroyed, while the first object still
    // counts on it.
    BijOpenen(const BijOpenen&) = delete;
    BijOpenen& operator=(const BijOpenen&) = delete;

private:
    // Kept as function statics because SQLite calls a plain function without an object. A second
    // BijOpenen would replace the name and action of the first, so only one may live at a time.
    static std::function<void()>& actie()
    {
        static std::function<void()> f;
        return f;
    }
    static std::string& naam_()
    {
        static std::string n;
        return n;
    }
    // Runs inside the opening of each new connection in this process. Returning anything but
    // SQLITE_OK would make that open fail.
    static int geopend(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        const char* pad = sqlite3_db_filename(db, "main");
        // Compares the last path component only, so the directory does not matter. An action that
        // opens a file with another name, as the test below does with DEMO.db, does not set itself
        // off again.
        if (actie() && pad && fs::path(pad).filename() == naam_())
            actie()();
        return SQLITE_OK;
    }
};

// From its last check to the swap the repair holds the administration alone: a program that
// opens it in that window is refused, and so stores nothing into the file that is replaced.
// Once the repair is done the administration can be opened again, by this program and others.
TEST_F(HerstelDatabaseTest, AProgramOpeningTheAdministrationAsItIsRepairedIsRefused)
{
    maakAdministratie(bestand);
    std::string uitkomst;
    BijOpenen inHetVenster("newdatabase.db", [&] {
        // The work file may be opened more than once; only the first attempt counts.
        if (!uitkomst.empty())
            return;
        db::AdministrationLock ander;
        if (!ander.acquire(bestand)) {
            // Tells a lock held elsewhere from any other failure, whose reason then shows up in
            // the failed comparison.
            uitkomst = ander.inUse() ? "geweigerd" : ander.reason();
            return;
        }
        uitkomst = "geopend";
        db::Connection c;
        c.open(bestand);
        c.execute("insert into TABELB values (5000, 'tussendoor', 1)");
    });
    module1ext::HerstelDatabase();
    EXPECT_EQ(uitkomst, "geweigerd");
    EXPECT_EQ(poort.panels[2], "De database DEMO is hersteld. Druk op een toets.");
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(db::DatabaseConnectie().scalar("select count(*) from TABELB").toInt(), 3000);
    // The lock is granted although this program has the administration open again at this point.
    db::AdministrationLock daarna;
    EXPECT_TRUE(daarna.acquire(bestand)) << "the repair let go of it";
}

// A lock file that cannot be used (a link in its place) keeps the file as it is, and the
// banner names the cause instead of another program.
TEST_F(HerstelDatabaseTest, AnUnusableLockFileIsNamedAndTheFileIsNotReplaced)
{
    maakAdministratie(bestand);
    const fs::path slot = db::AdministrationLock::lockFileOf(bestand);
    // The link's target does not exist, so a lock file opened through the link would create it;
    // the last check, which does not follow links, shows that nothing appeared there.
    fs::create_symlink(thuis / "buiten", slot);
    module1ext::HerstelDatabase();
    EXPECT_EQ(poort.panels[2],
        "De database DEMO kan niet worden hersteld: het slotbestand kan niet worden gebruikt, het is een "
        "koppeling naar een ander bestand: "
            + slot.string() + ".");
    EXPECT_EQ(poort.achtergrond, Rood);
    EXPECT_FALSE(fs::exists(bestand.string() + ".oud")) << "the file was not replaced";
    EXPECT_FALSE(fs::exists(fs::symlink_status(thuis / "buiten")));
}

TEST_F(HerstelDatabaseTest, UnrepairableFileGetsTheFailureBanner)
{
    tkrtest::writeFile(bestand, std::string(8192, 'x'));
    module1ext::HerstelDatabase();
    EXPECT_EQ(poort.panels[2],
        "De database DEMO kon niet worden hersteld: het bestand is geen database, of zo beschadigd dat het "
        "er "
        "geen meer lijkt. Het oude bestand is ongewijzigd.");
    EXPECT_EQ(poort.achtergrond, Rood);
    EXPECT_EQ(tkrtest::readFile(bestand), std::string(8192, 'x'));
}

TEST_F(HerstelDatabaseTest, MissingAdministrationIsMadeAnewAndTheBannerSaysSo)
{
    std::string gemaakt;
    // Records the path and reports success without making a file, so the banner rests on the
    // return value alone.
    shell::HuidigeOmgeving().maakDatabase = [&](const std::string& pad) {
        gemaakt = pad;
        return true;
    };
    module1ext::HerstelDatabase();
    EXPECT_EQ(gemaakt, bestand.string());
    EXPECT_EQ(poort.panels[2],
        "De database DEMO bestond niet meer. Er is een nieuwe, lege administratie DEMO aangemaakt.");
}

} // namespace
