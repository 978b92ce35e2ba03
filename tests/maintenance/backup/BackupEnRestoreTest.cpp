#include "maintenance/backup/BackupEnRestore.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "common/state/MainWindowPort.h"
#include "platform/packer/Packer.h"
#include "tests/admin/upgrade/VoortgangVerwacht.h"
#include "tests/maintenance/backup/AdministratieFixture.h"
#include "tests/maintenance/backup/HerstelBijControle.h"
#include "tests/platform/packer/KleineSchijf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

using namespace tkr;
using namespace tkr::backup;
namespace fs = std::filesystem;
using tkrtest::readFile;
using tkrtest::writeFile;

// Compares file contents without printing them.
#define EXPECT_SAME_BYTES(a, b) EXPECT_TRUE((a) == (b)) << "the bytes differ"
#define ASSERT_SAME_BYTES(a, b) ASSERT_TRUE((a) == (b)) << "the bytes differ"

namespace {

using Cellen = std::array<std::string, 6>;

TEST(ArchiefNaam, IsMadeFromTheAdministrationAndTheMomentAndReadBackIntoSixCells)
{
    const struct {
        const char* administratie;
        const char* basisNaam;
    } namen[] = {
        { "DEMO", "DEMO_2024_03_05_09_07" }, { "Mijn Zaak", "Mijn~Zaak_2024_03_05_09_07" },
        { "DEMO_", "DEMO" }, // cut at the first "__": every backup goes into one archive
    };
    for (const auto& n : namen)
        EXPECT_EQ(ArchiefBasisNaam(n.administratie, tkrtest::VasteMoment()), n.basisNaam);

    const struct {
        const char* bestand;
        Cellen cellen;
    } delen[] = {
        { "DEMO_2024_03_05_09_07.zip", { "DEMO", "2024", "03", "05", "09", "07" } },
        { "Mijn~Zaak_2024_03_05_09_07.zip", { "Mijn Zaak", "2024", "03", "05", "09", "07" } },
        { "DEMO.zip", { "DEMO", "", "", "", "", "" } },
        { "DEMO_2024_03_05_09_07_.zip", { "DEMO", "2024", "03", "05", "09", "07_" } },
        { "ADMINISTRATIE1_2024_03_05_09_07.zip", { "ADMINISTRATIE1", "2024", "03", "05", "09", "07" } },
        // A part without its "_" after it stays empty, as do all parts after it.
        { "DEMO_2024_03.zip", { "DEMO", "2024", "", "", "", "" } },
    };
    for (const auto& d : delen)
        EXPECT_EQ(ArchiefNaamDelen(d.bestand), d.cellen) << d.bestand;
}

TEST(ArchiefNaam, TheWorkingFolderAlwaysEndsInADatabaseFolder)
{
    EXPECT_EQ(WerkMap("/home/piet/Telkaro/Database/"), fs::path("/home/piet/Telkaro/Database"));
    EXPECT_EQ(WerkMap("/media/stick/database"), fs::path("/media/stick/database"));
    EXPECT_EQ(WerkMap("/media/stick"), fs::path("/media/stick/Database"));
}

class BackupTest : public ::testing::Test {
protected:
    fs::path maakBackup()
    {
        return MaakBackup(adm.database, adm.map, ArchiefBasisNaam("DEMO", tkrtest::VasteMoment()));
    }
    // The bytes of one entry of an archive.
    std::string ingang(const fs::path& archief, const std::string& naam)
    {
        const fs::path uit = adm.dir / ("uit-" + std::to_string(++uitgepakt));
        fs::create_directories(uit);
        packer::Packer::extract(archief, { naam }, uit);
        return readFile(uit / naam);
    }
    std::vector<std::string> mapInhoud() { return adm.namen(); }
    tkrtest::AdministratieMap adm;
    int uitgepakt = 0;
};

TEST_F(BackupTest, ABackupHoldsTheDatabaseAndItsTextsAndIsListedForRestore)
{
    writeFile(adm.map / "ouder.zip", "geen archief"); // another file in the folder is listed as well
    const fs::path archief = maakBackup();
    EXPECT_EQ(archief, adm.map / "DEMO_2024_03_05_09_07.zip");
    if (tkrtest::haveProgram("unzip")) {
        std::string uit;
        EXPECT_EQ(tkrtest::runProgram({ "unzip", "-t", archief.string() }, &uit), 0) << uit;
    }
    std::vector<std::string> namen;
    for (const auto& e : packer::Packer::entries(archief))
        namen.push_back(e.name);
    EXPECT_EQ(namen, (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db" }));

    // MVorig is false in the administration and in its backup.
    for (const fs::path& f : { adm.database, adm.dir / "uit-kopie" / "DEMO.db" }) {
        if (f.parent_path().filename() == "uit-kopie") {
            fs::create_directories(f.parent_path());
            packer::Packer::extract(archief, { "DEMO.db" }, f.parent_path());
        }
        db::Connection c;
        c.open(f, db::Connection::Mode::ReadOnly);
        EXPECT_FALSE(c.scalar("SELECT MVorig FROM TABELA").toBool()) << f;
    }

    const auto regels = ZoekArchieven(adm.map);
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_EQ(regels[0].cellen, (Cellen { "DEMO", "2024", "03", "05", "09", "07" }));
    EXPECT_EQ(regels[0].archief, archief);
    EXPECT_EQ(regels[1].cellen, (Cellen { "ouder", "", "", "", "", "" }));
    EXPECT_EQ(mapInhoud(),
        (std::vector<std::string> {
            "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip", "ouder.zip" }));

    const auto rij = ZoekAdministratie(adm.databaseMap, "DEMO");
    ASSERT_TRUE(rij);
    EXPECT_EQ((*rij)[0], "DEMO");
    EXPECT_EQ((*rij)[2], "Oud BV");
    EXPECT_EQ((*rij)[5], "Gouda");
    EXPECT_FALSE(ZoekAdministratie(adm.databaseMap, "ANDERE"));
    EXPECT_FALSE(ZoekAdministratie(adm.databaseMap, ".."));
}

TEST_F(BackupTest, AnArchiveEndingInAnUnderscoreLosesItOnDiskAndKeepsItsCells)
{
    writeFile(adm.map / "DEMO_2024_03_05_09_07_.zip", "a");
    const auto regels = ZoekArchieven(adm.map);
    ASSERT_EQ(regels.size(), 1u);
    EXPECT_EQ(regels[0].cellen[5], "07_");
    EXPECT_EQ(regels[0].archief, adm.map / "DEMO_2024_03_05_09_07.zip");
    EXPECT_TRUE(fs::exists(regels[0].archief));
}

TEST_F(BackupTest, ARestoreOverAChangedAdministrationGivesBackTheArchivedStateByteForByte)
{
    const fs::path archief = maakBackup();
    const std::string gearchiveerd = ingang(archief, "DEMO.db");
    {
        db::Connection c;
        c.open(adm.database);
        c.execute("DELETE FROM TABELB WHERE Regel=2");
        c.execute("UPDATE TABELA SET Bedrijf='Nieuw BV'");
    }
    writeFile(adm.map / "1001.txt", "veranderd");
    fs::remove(adm.map / "1002.TXT");
    writeFile(adm.map / "1003.txt", "nieuw na de backup");
    ASSERT_FALSE(readFile(adm.database) == gearchiveerd);
    // The office shares the administration through its group: the restored files keep that.
    const auto gedeeld = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
        | fs::perms::group_write | fs::perms::others_read;
    fs::permissions(adm.database, gedeeld);
    fs::permissions(adm.map / "1001.txt", gedeeld);

    const auto res = ZetBackupTerug(archief, adm.databaseMap);
    EXPECT_EQ(fs::status(adm.database).permissions(), gedeeld);
    EXPECT_EQ(fs::status(adm.map / "1001.txt").permissions(), gedeeld);
    EXPECT_EQ(res.administratie, "DEMO");
    EXPECT_EQ(res.database, adm.database);
    EXPECT_FALSE(res.aangepast);
    EXPECT_SAME_BYTES(readFile(adm.database), gearchiveerd);
    EXPECT_EQ(readFile(adm.map / "1001.txt"), "Klant belt altijd op maandag.\r\n");
    EXPECT_EQ(readFile(adm.map / "1002.TXT"), "Heeft een tweede vestiging.\r\n");
    // No work folder and no copy of the replaced files stays behind.
    EXPECT_EQ(mapInhoud(),
        (std::vector<std::string> {
            "1001.txt", "1002.TXT", "1003.txt", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));

    db::Connection c;
    c.open(adm.database);
    const auto thuis = LeesThuisschermRegels(c);
    EXPECT_EQ(thuis.bedrijf, "Oud BV");
    EXPECT_EQ(thuis.postcodePlaats, "1234 AB Gouda");
    EXPECT_EQ(thuis.boekingsregels, "3 boekingsregels");
}

TEST_F(BackupTest, ARestoreFromAnOlderLayoutIsUpgradedBeforeItReplacesAnything)
{
    {
        db::Connection c;
        c.open(adm.database);
        c.execute("UPDATE TABELA SET versienum=20150101");
    }
    const fs::path archief = maakBackup();
    {
        db::Connection c;
        c.open(adm.database);
        c.execute("UPDATE TABELA SET versienum=?, Bedrijf='Nieuw BV'", { admin::DatabaseVersie });
    }
    HeadlessHoofdvenster().voortgangen.clear();
    const auto res = ZetBackupTerug(archief, adm.databaseMap);
    EXPECT_TRUE(res.aangepast);
    tkrtest::verwachtAanpassingMetVoortgang();
    db::Connection c;
    c.open(adm.database, db::Connection::Mode::ReadOnly);
    EXPECT_FALSE(admin::IsOuderDanHuidigeVersie(c.scalar("SELECT versienum FROM TABELA")));
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "Oud BV");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB").toInt(), 3);
}

// Writes an archive with the given entries, made outside the backup.
void schrijfArchief(const fs::path& archief, const std::vector<std::pair<std::string, std::string>>& ingangen)
{
    int code = 0;
    zip_t* z = zip_open(archief.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [naam, bytes] : ingangen) {
        void* kopie = std::malloc(bytes.size() + 1);
        std::memcpy(kopie, bytes.data(), bytes.size());
        zip_file_add(z, naam.c_str(), zip_source_buffer(z, kopie, bytes.size(), 1), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST_F(BackupTest, ARestoreThatCannotBeCompletedLeavesTheAdministrationUntouched)
{
    const fs::path archief = maakBackup();
    const std::string goed = readFile(archief);
    const std::string database = readFile(adm.database);
    std::string omgezet = goed;
    const size_t inDatabase = goed.rfind("DEMO.db") - 200; // inside the deflated database
    omgezet[inDatabase] = static_cast<char>(omgezet[inDatabase] ^ 0x21);
    std::string legeDatabase;
    {
        db::Connection c;
        c.open(adm.dir / "leeg.db", db::Connection::Mode::Create);
        c.execute("CREATE TABLE X (a)");
        c.close();
        legeDatabase = readFile(adm.dir / "leeg.db");
    }

    const fs::path kapot = adm.dir / "kapot" / "DEMO_2024_03_05_09_08.zip";
    fs::create_directories(kapot.parent_path());
    const struct {
        const char* wat;
        std::function<void()> maak;
    } gevallen[] = {
        { "cut short", [&] { writeFile(kapot, goed.substr(0, goed.size() - 100)); } },
        { "a byte changed in the database", [&] { writeFile(kapot, omgezet); } },
        { "not an archive", [&] { writeFile(kapot, "PK nep"); } },
        { "no database in it",
            [&] {
                schrijfArchief(kapot, { { "1001.txt", "tekst" } });
            } },
        { "two databases",
            [&] {
                schrijfArchief(kapot, { { "DEMO.db", database }, { "ANDER.db", database } });
            } },
        { "a database that is no SQLite file",
            [&] {
                schrijfArchief(kapot, { { "DEMO.db", "onzin" } });
            } },
        { "a database without TABELA",
            [&] {
                schrijfArchief(kapot, { { "DEMO.db", legeDatabase } });
            } },
        { "a database named to leave the folder",
            [&] {
                schrijfArchief(kapot, { { "...db", database } });
            } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        g.maak();
        EXPECT_ANY_THROW(ZetBackupTerug(kapot, adm.databaseMap));
        EXPECT_SAME_BYTES(readFile(adm.database), database);
        EXPECT_EQ(mapInhoud(),
            (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));
    }

    // Open in another program: refused as well.
    db::AdministrationLock ander;
    ASSERT_TRUE(ander.acquire(adm.database));
    EXPECT_THROW(ZetBackupTerug(archief, adm.databaseMap), BackupFout);
    EXPECT_SAME_BYTES(readFile(adm.database), database);
}

// A backup into a folder where another backup is being made is refused and leaves the
// other's work alone: that one completes.
TEST_F(BackupTest, ASecondBackupWhileOneIsBeingMadeIsRefusedAndTheFirstCompletes)
{
    std::string tweede;
    tkrtest::BijControle midden(
        [&](const fs::path&) {
            if (!tweede.empty())
                return;
            tweede = "bezig";
            try {
                MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_08");
                tweede = "gemaakt";
            } catch (const BackupFout& e) {
                tweede = e.what();
            }
        },
        ".backup-in-aanmaak");
    const fs::path archief = maakBackup();
    EXPECT_EQ(tweede,
        "De map " + (adm.map / ".backup-in-aanmaak").string()
            + " is in gebruik door een andere backup of restore.");
    EXPECT_EQ(mapInhoud(),
        (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));
    EXPECT_NO_THROW(ZetBackupTerug(archief, adm.databaseMap));
}

TEST_F(BackupTest, ABackupOntoAFullDiskFailsAndLeavesNoArchive)
{
    const fs::path vol = adm.dir / "stick";
    fs::create_directories(vol);
    tkrtest::KleineSchijf schijf(vol);
    if (!schijf.bruikbaar())
        GTEST_SKIP() << "no small disk or read-only folder available";
    EXPECT_ANY_THROW(MaakBackup(adm.database, vol, "DEMO_2024_03_05_09_07"));
    EXPECT_TRUE(schijf.inhoud().empty());
}

// A restore killed at any moment leaves the old administration or the restored one. The
// kills fall at each change the restore makes in the administration's folder (seen as
// it happens), and at moments spread over a whole run.
TEST(HerstelOnderbroken, AKillDuringARestoreLeavesTheOldOrTheRestoredAdministration)
{
    constexpr int kRegels = 2000;
    tkrtest::AdministratieMap adm(kRegels, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    {
        db::Connection c;
        c.open(adm.database);
        c.execute("UPDATE TABELA SET Bedrijf='Oud BV'");
        c.execute("DELETE FROM TABELB WHERE Regel > 100");
        c.execute("VACUUM");
    }
    const std::string oud = readFile(adm.database);
    const fs::path bewaard = adm.dir / "oud.db";
    writeFile(bewaard, oud);

    // The changes in the folder: files made, renamed and removed.
    const int wacht = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(wacht, 0);
    ASSERT_GE(
        inotify_add_watch(wacht, adm.map.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO), 0);
    alignas(inotify_event) char buffer[16 * 1024];
    const auto leesWijzigingen = [&] {
        int n = 0;
        for (ssize_t gelezen; (gelezen = read(wacht, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + gelezen;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++n;
        return n;
    };
    auto herstelInKind = [&]() -> pid_t {
        leesWijzigingen(); // what the test itself did before
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                ZetBackupTerug(archief, adm.databaseMap);
                _exit(0);
            } catch (...) {
                _exit(1);
            }
        }
        return pid;
    };
    // Waits for `wijzigingen` changes in the folder (the child ending first ends the wait).
    const auto wachtOp = [&](pid_t kind, int wijzigingen) {
        pollfd p { wacht, POLLIN, 0 };
        for (int gezien = 0; gezien < wijzigingen;) {
            if (poll(&p, 1, 5) > 0)
                gezien += leesWijzigingen();
            else if (waitpid(kind, nullptr, WNOHANG) == kind)
                return false;
        }
        return true;
    };
    // One restore: how long it takes here and how many changes it makes.
    const auto begin = std::chrono::steady_clock::now();
    const pid_t eerste = herstelInKind();
    int status = 0;
    waitpid(eerste, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto duur
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    const int stappen = leesWijzigingen();
    ASSERT_GE(stappen, 4) << "the work folder, the texts and the database";

    int oudGezien = 0;
    int teruggezetGezien = 0;
    const int opTijd = 20;
    for (int ronde = 0; ronde < stappen + opTijd; ++ronde) {
        fs::copy_file(bewaard, adm.database, fs::copy_options::overwrite_existing);
        const pid_t kind = herstelInKind();
        if (ronde < stappen)
            wachtOp(kind, ronde + 1);
        else
            usleep(static_cast<useconds_t>(
                static_cast<double>(duur.count()) * (ronde - stappen) / (opTijd - 2)));
        kill(kind, SIGKILL);
        waitpid(kind, &status, 0);

        db::Connection c;
        c.open(adm.database);
        ASSERT_EQ(c.scalar("PRAGMA integrity_check").toText(), "ok") << "round " << ronde;
        const std::string bedrijf = c.scalar("SELECT Bedrijf FROM TABELA").toText();
        if (bedrijf == "Oud BV") {
            c.close();
            ASSERT_SAME_BYTES(readFile(adm.database), oud) << "round " << ronde;
            ++oudGezien;
        } else {
            ASSERT_EQ(bedrijf, "Archief BV") << "round " << ronde;
            ASSERT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB").toInt(), kRegels) << "round " << ronde;
            ++teruggezetGezien;
        }
    }
    close(wacht);
    // Both outcomes were reached, so the kills fell before and after the swap.
    EXPECT_GT(oudGezien, 0);
    EXPECT_GT(teruggezetGezien, 0);
    // The next restore clears what an interrupted one left.
    ZetBackupTerug(archief, adm.databaseMap);
    EXPECT_FALSE(fs::exists(adm.map / ".terugzetten"));
}

void zetBedrijf(const fs::path& database, const std::string& bedrijf)
{
    db::Connection c;
    c.open(database);
    c.execute("UPDATE TABELA SET Bedrijf=?", { bedrijf });
}

// What a restore stopped half-way leaves beside the administration (its work folder with
// the unpacked copy) goes when it is cleared, and nothing else of the folder: not a name
// that only looks like it, and through a link only the link.
TEST(HerstelOnderbroken, TheWorkCopyItLeftGoesAndNothingElse)
{
    tkrtest::AdministratieMap adm;
    const fs::path werk = TerugzetWerkMap(adm.map);
    ASSERT_EQ(werk.parent_path(), adm.map);
    const fs::path buiten = adm.dir / "elders";
    fs::create_directories(buiten);
    writeFile(buiten / "DEMO.db", "van een ander");
    writeFile(adm.map / ".terugzetten-oud", "blijft");
    fs::create_directories(adm.map / "terugzetten");
    writeFile(adm.map / "terugzetten" / "DEMO.db", "blijft");
    const std::string database = readFile(adm.database);
    struct Geval {
        const char* wat;
        std::function<void()> maak;
        bool weg;
    };
    const Geval gevallen[] = {
        { "the unpacked copy and a text",
            [&] {
                fs::create_directories(werk);
                fs::copy_file(adm.database, werk / "DEMO.db");
                writeFile(werk / "1001.txt", "tekst");
            },
            true },
        { "nothing", [] {}, false },
        { "an empty folder", [&] { fs::create_directories(werk); }, true },
        { "a link to another folder", [&] { fs::create_directory_symlink(buiten, werk); }, true },
        // The restore was killed before it made its folder.
        { "only the lock file", [&] { writeFile(adm.map / ".terugzetten.lock", ""); }, false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        g.maak();
        EXPECT_EQ(RuimOnderbrokenTerugzettenOp(adm.database), g.weg);
        EXPECT_FALSE(fs::exists(fs::symlink_status(werk)));
        EXPECT_FALSE(fs::exists(adm.map / ".terugzetten.lock"));
        EXPECT_SAME_BYTES(readFile(adm.database), database);
        EXPECT_EQ(readFile(adm.map / "1001.txt"), "Klant belt altijd op maandag.\r\n");
        EXPECT_EQ(readFile(adm.map / ".terugzetten-oud"), "blijft");
        EXPECT_EQ(readFile(adm.map / "terugzetten" / "DEMO.db"), "blijft");
        EXPECT_EQ(readFile(buiten / "DEMO.db"), "van een ander");
    }
}

// While a restore of the administration runs in this program, its work folder is in use and
// stays, however often it is cleared meanwhile; the restore completes.
TEST(HerstelOnderbroken, TheWorkFolderOfARunningRestoreStays)
{
    tkrtest::AdministratieMap adm(3000, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    zetBedrijf(adm.database, "Oud BV");
    const fs::path werk = TerugzetWerkMap(adm.map);
    std::atomic<bool> klaar = false;
    std::string fout;
    std::thread herstel([&] {
        try {
            ZetBackupTerug(archief, adm.databaseMap);
        } catch (const std::exception& e) {
            fout = e.what();
        }
        klaar = true;
    });
    int gezien = 0;
    int weg = 0;
    while (!klaar) {
        if (fs::exists(werk))
            ++gezien;
        // The open routine may write the administration's path in another way.
        weg += RuimOnderbrokenTerugzettenOp(adm.map / "." / "DEMO.db");
    }
    herstel.join();
    EXPECT_EQ(fout, "");
    EXPECT_EQ(weg, 0);
    EXPECT_GT(gezien, 0) << "the clearing never met the restore at work";
    db::Connection c;
    c.open(adm.database);
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "Archief BV");
}

// A restore running in another program holds its work folder: neither the clearing that
// comes before an administration opens nor a second restore removes it, and its restore
// completes, unless the administration was opened meanwhile: then it keeps the
// administration as it was. Once the restoring program died, the folder it left goes.
TEST(HerstelOnderbroken, TheWorkFolderOfARestoreInAnotherProgramGoesOnlyWhenThatProgramDied)
{
    tkrtest::AdministratieMap adm(3, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    const fs::path werk = TerugzetWerkMap(adm.map);
    const struct {
        const char* wat;
        bool geopend; // the administration opened while the other program restores
        bool sterft;
        const char* fout;
        const char* bedrijf;
    } gevallen[] = {
        { "the restoring program goes on", false, false, "", "Archief BV" },
        { "the administration is opened meanwhile", true, false,
            "De administratie DEMO is geopend in een ander programma.", "Oud BV" },
        { "the restoring program dies", false, true, "", "Oud BV" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        zetBedrijf(adm.database, "Oud BV");
        tkrtest::HerstelElders elders(archief, adm.databaseMap);
        ASSERT_TRUE(elders.gestopt());
        ASSERT_TRUE(fs::exists(werk / "DEMO.db"));
        db::AdministrationLock open;
        if (g.geopend) {
            ASSERT_TRUE(open.acquire(adm.database));
        }
        EXPECT_FALSE(RuimOnderbrokenTerugzettenOp(adm.database));
        EXPECT_THROW(ZetBackupTerug(archief, adm.databaseMap), BackupFout);
        EXPECT_TRUE(fs::exists(werk / "DEMO.db")) << "the folder of the running restore went";

        if (g.sterft) {
            elders.Sterf();
            EXPECT_TRUE(RuimOnderbrokenTerugzettenOp(adm.database));
        } else {
            EXPECT_EQ(elders.Verder(), g.fout);
        }
        open.release();
        EXPECT_FALSE(RuimOnderbrokenTerugzettenOp(adm.database)) << "nothing left";
        EXPECT_EQ(adm.namen(),
            (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));
        db::Connection c;
        c.open(adm.database);
        EXPECT_EQ(c.scalar("PRAGMA integrity_check").toText(), "ok");
        EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), g.bedrijf);
    }
}

// From its last check to the swap the restore holds the administration alone: a program
// that opens it in that window (here as the restore plays back a journal a crash left
// beside the database, a step inside the window) is refused, and so stores nothing into
// the file that is replaced.
TEST(HerstelOnderbroken, AProgramOpeningTheAdministrationAsItIsReplacedIsRefused)
{
    tkrtest::AdministratieMap adm(3, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    zetBedrijf(adm.database, "Oud BV");
    writeFile(adm.database.string() + "-journal", "");
    std::string uitkomst;
    tkrtest::BijControle inHetVenster(
        [&](const fs::path&) {
            if (!uitkomst.empty())
                return; // the opening below
            uitkomst = "bezig";
            db::AdministrationLock ander;
            if (!ander.acquire(adm.database)) {
                uitkomst = ander.inUse() ? "geweigerd" : ander.reason();
                return;
            }
            uitkomst = "geopend";
            db::Connection c;
            c.open(adm.database);
            c.execute("UPDATE TABELA SET Bedrijf='Tussendoor BV'");
        },
        "DEMO");
    EXPECT_NO_THROW(ZetBackupTerug(archief, adm.databaseMap));
    EXPECT_EQ(uitkomst, "geweigerd");
    db::Connection c;
    c.open(adm.database);
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "Archief BV");
    c.close();
    db::AdministrationLock daarna;
    EXPECT_TRUE(daarna.acquire(adm.database)) << "the restore let go of it";
}

// A link where the restore's lock file would be is never followed: the restore is refused,
// naming it, and what it points to is neither made nor touched; the link stays.
TEST(HerstelOnderbroken, ALinkInThePlaceOfTheWorkFoldersLockFileIsRefused)
{
    tkrtest::AdministratieMap adm(3, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    zetBedrijf(adm.database, "Oud BV");
    const fs::path slot = TerugzetWerkMap(adm.map).string() + ".lock";
    const fs::path doel = adm.dir / "buiten";
    fs::create_symlink(doel, slot);
    try {
        ZetBackupTerug(archief, adm.databaseMap);
        ADD_FAILURE() << "restored through a link";
    } catch (const BackupFout& e) {
        EXPECT_EQ(std::string(e.what()),
            "De map " + TerugzetWerkMap(adm.map).string() + " kan niet worden aangemaakt: het slotbestand "
                + slot.string()
                + " kan niet worden gebruikt: het is een koppeling naar een ander bestand.");
    }
    EXPECT_FALSE(RuimOnderbrokenTerugzettenOp(adm.database));
    EXPECT_TRUE(fs::is_symlink(slot));
    EXPECT_FALSE(fs::exists(fs::symlink_status(doel)));
    db::Connection c;
    c.open(adm.database);
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "Oud BV");
}

// A restore whose work folder is removed while it runs (by whatever) says so, and leaves
// the administration as it was; a folder put in its place is not the restore's and stays.
TEST(HerstelOnderbroken, ARestoreWhoseWorkFolderWasRemovedSaysSoAndLeavesTheAdministration)
{
    tkrtest::AdministratieMap adm(3, "Archief BV");
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    zetBedrijf(adm.database, "Oud BV");
    writeFile(adm.map / "1001.txt", "Nieuwer dan de backup.\r\n");
    const std::string database = readFile(adm.database);
    const struct {
        const char* wat;
        bool ander; // another folder of the same name put in its place
    } gevallen[] = { { "removed", false }, { "removed and another put in its place", true } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        tkrtest::BijControle weg([&](const fs::path& werk) {
            fs::remove_all(werk);
            if (g.ander) {
                fs::create_directories(werk);
                writeFile(werk / "van een ander", "blijft");
            }
        });
        try {
            ZetBackupTerug(archief, adm.databaseMap);
            ADD_FAILURE() << "restored without its work folder";
        } catch (const WerkMapVerdwenen& e) {
            EXPECT_EQ(std::string(e.what()),
                "De map " + TerugzetWerkMap(adm.map).string()
                    + ", waarin de backup werd uitgepakt, is tijdens het terugzetten verwijderd.");
        }
        EXPECT_SAME_BYTES(readFile(adm.database), database);
        EXPECT_EQ(readFile(adm.map / "1001.txt"), "Nieuwer dan de backup.\r\n");
        if (g.ander) {
            EXPECT_EQ(readFile(TerugzetWerkMap(adm.map) / "van een ander"), "blijft");
            fs::remove_all(TerugzetWerkMap(adm.map));
        }
        EXPECT_EQ(adm.namen(),
            (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));
    }
}

// Every table's declaration and rows, in order.
std::string inhoud(const fs::path& bestand)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::ReadOnly);
    std::string uit;
    const auto schema = c.query("SELECT name, sql FROM sqlite_master ORDER BY type, name");
    for (const auto& t : schema.rows()) {
        uit += t[1].toText() + "\n";
        if (!c.tableExists(t[0].toText()))
            continue;
        const auto rijen
            = c.query("SELECT * FROM " + db::Connection::quoteIdentifier(t[0].toText()) + " ORDER BY rowid");
        for (const auto& rij : rijen.rows()) {
            for (const auto& v : rij)
                uit += (v.isNull() ? std::string("NULL") : v.toText()) + "|";
            uit += "\n";
        }
    }
    return uit;
}

// The restore adapts its unpacked copy of an older administration without a journal: it
// comes out as the adaptation of the administration itself leaves it, and takes writes
// and their undoing as any administration does. When the adaptation fails the
// administration stays as it was and nothing of the restore is left.
TEST(HerstelAanpassing, TheUnpackedCopyIsAdaptedAsTheAdministrationItselfWouldBe)
{
    tkrtest::AdministratieMap adm(300);
    {
        db::Connection c;
        c.open(adm.database);
        c.execute("UPDATE TABELA SET versienum=20150101");
        // Most counter-accounts wrong, so that their indexes are dropped and made again.
        c.execute("UPDATE TABELB SET S='KAS', TEGEN_REKE=-1 WHERE Regel % 4 <> 0");
    }
    const fs::path archief = MaakBackup(adm.database, adm.map, "DEMO_2024_03_05_09_07");
    const fs::path eigen = adm.dir / "eigen";
    fs::create_directories(eigen);
    packer::Packer::extract(archief, { "DEMO.db" }, eigen);
    ASSERT_EQ(admin::PasDatabaseAan(eigen / "DEMO.db", "DEMO").uitkomst, admin::AanpasUitkomst::Aangepast);

    const auto res = ZetBackupTerug(archief, adm.databaseMap);
    ASSERT_TRUE(res.aangepast);
    EXPECT_EQ(inhoud(adm.database), inhoud(eigen / "DEMO.db"));
    db::Connection c;
    c.open(adm.database);
    EXPECT_EQ(c.scalar("PRAGMA integrity_check").toText(), "ok");
    EXPECT_EQ(c.scalar("PRAGMA journal_mode").toText(), "delete");
    {
        db::Transaction tx(c);
        c.execute("UPDATE TABELA SET Bedrijf='Weg BV'");
    }
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "Oud BV");
    c.close();

    // An older archive whose adaptation is refused late in the run.
    {
        db::Connection oud;
        oud.open(eigen / "DEMO.db");
        oud.execute("UPDATE TABELA SET versienum=20150101");
        oud.execute("INSERT INTO TABELS (num, naam) VALUES (1, 'x')");
        oud.execute(
            "CREATE TRIGGER weiger BEFORE UPDATE ON TABELS BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    }
    const fs::path geweigerd = adm.dir / "DEMO_2024_03_05_09_08.zip";
    packer::Packer::pack(geweigerd, { eigen / "DEMO.db" });
    const std::string voor = readFile(adm.database);
    EXPECT_THROW(ZetBackupTerug(geweigerd, adm.databaseMap), BackupFout);
    EXPECT_SAME_BYTES(readFile(adm.database), voor);
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(adm.map))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(
        namen, (std::vector<std::string> { "1001.txt", "1002.TXT", "DEMO.db", "DEMO_2024_03_05_09_07.zip" }));
}

} // namespace
