// The restore of a backup of an older administration of 1,000,000 booking lines, as the
// program runs it (with the progress bar, in a stand-in of the main window): unpacking
// the archive, SQLite's full integrity check of the database, the adaptation of every
// line's counter-account to the current layout, and the swap into place. Beside it, on
// the same archive, three outside programs whose sum is the measure: `unzip -p` writing
// the database out, the sqlite3 shell's `PRAGMA integrity_check` on that file, and the
// shell running terugzetten-peer.sql on it (the indexes over the counter-account dropped,
// every line's counter-account set in one UPDATE, the indexes made again and the stamp
// set, in one transaction). Ours and the three go in turn, run by run. The archive is
// made with the program's own backup from the file as the program leaves it, with an
// older stamp and every counter-account wrong. Gives the wall time of each (medians and
// ranges), the sum of the three, and the ratio ours / the sum run by run; and of ours,
// the time its integrity check and its other statements took.
//
//   bench_terugzetten [--runs N] [--lines N] [--file F] [--trace] [--once]
//
//   --runs N    runs of each (default 5)
//   --lines N   booking lines of the administration (default 1,000,000)
//   --file F    the administration is made once and kept (made anew when missing); the
//               archive is kept beside it as F.terugzetten.zip
//   --trace     only one restore, printing each statement that took over 0.2 s
//   --once      only one restore, for timing the whole process from outside
#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "common/state/MainWindowPort.h"
#include "maintenance/backup/BackupEnRestore.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tkr;
namespace fs = std::filesystem;

#ifndef TKR_BENCH_MAP
#define TKR_BENCH_MAP "."
#endif

namespace {

double nu()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the restore's statements took, from SQLite's own timing of each: the integrity
// check apart from the others.
std::mutex tijdSlot;
double controleTijd = 0, andereTijd = 0;
bool toonTrage = false;
double traceBegin = 0;
int profiel(unsigned soort, void*, void* statement, void* tijd)
{
    if (soort != SQLITE_TRACE_PROFILE)
        return 0;
    const double s = static_cast<double>(*static_cast<sqlite3_int64*>(tijd)) / 1e9;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const bool controle = sql && std::strncmp(sql, "PRAGMA integrity_check", 22) == 0;
    std::lock_guard slot(tijdSlot);
    (controle ? controleTijd : andereTijd) += s;
    if (toonTrage && s >= 0.2)
        std::printf("  %7.2f s  %6.2f s  %.100s\n", nu() - traceBegin, s, sql ? sql : "?");
    return 0;
}
int profielAan(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, profiel, nullptr);
    return SQLITE_OK;
}

struct Stil : HeadlessMainWindow {
    void ToonVoortgang(int) override { }
    void VerbergVoortgang() override { }
};

// The counter-accounts of the lines, summed per account: the same for ours and the peer.
std::string tegenRekeningen(const fs::path& bestand)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::ReadOnly);
    std::string uit;
    for (const auto& rij :
        c.query("SELECT TEGEN_REKE, count(*) FROM TABELB GROUP BY TEGEN_REKE ORDER BY 1").rows())
        uit += rij[0].toText() + ":" + rij[1].toText() + " ";
    return uit + "stamp " + c.scalar("SELECT VERSIENUM FROM TABELA").toText();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    int regels = 1'000'000;
    fs::path kept;
    bool metTrace = false, eenmaal = false;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels }, { "--file", &kept }, { "--trace", &metTrace },
                { "--once", &eenmaal } },
            "bench_terugzetten [--runs N] [--lines N] [--file F] [--trace] [--once]"))
        return 2;
    const auto thuis = fs::temp_directory_path() / ("tkr-bench-terugzetten-" + std::to_string(getpid()));
    fs::create_directories(thuis);
    setenv("TKR_HOME", thuis.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (thuis / "config").c_str(), 1);
    const fs::path script = fs::path(TKR_BENCH_MAP) / "terugzetten-peer.sql";
    if (!fs::exists(script)) {
        std::fprintf(stderr, "%s is missing\n", script.c_str());
        return 1;
    }

    // The archive: the file as the program leaves it (adapted once), with an older stamp
    // and every counter-account wrong, backed up as BENCH.
    const fs::path basis = tkrbench::OpenBenchAdministratie(kept, "terugzetten", regels);
    auto& c = db::DatabaseConnectie();
    c.close();
    const fs::path archief
        = kept.empty() ? thuis / "BENCH_2026_01_01_00_00.zip" : fs::path(basis.string() + ".terugzetten.zip");
    if (!fs::exists(archief)) {
        std::printf("making the archive %s ...\n", archief.c_str());
        if (admin::PasDatabaseAan(basis, "BENCH").uitkomst != admin::AanpasUitkomst::Aangepast) {
            std::fprintf(stderr, "the administration could not be adapted\n");
            return 1;
        }
        const fs::path maak = thuis / "maak" / "BENCH.db";
        fs::create_directories(maak.parent_path());
        fs::copy_file(basis, maak, fs::copy_options::overwrite_existing);
        c.open(maak);
        c.execute("UPDATE TABELA SET VERSIENUM=1");
        c.execute("UPDATE TABELB SET TEGEN_REKE=-1");
        c.close();
        const fs::path gemaakt = backup::MaakBackup(maak, thuis / "maak", "BENCH_2026_01_01_00_00", false);
        fs::rename(gemaakt, archief);
        fs::remove_all(maak.parent_path());
    }
    std::printf("archive %s: %.0f MB\n", archief.c_str(), static_cast<double>(fs::file_size(archief)) / 1e6);

    // The administrations folder the restore goes into; the live file it replaces is the
    // one the previous run left (a small file before the first).
    const fs::path databaseMap = thuis / "Database";
    const fs::path levend = databaseMap / "BENCH" / "BENCH.db";
    fs::create_directories(levend.parent_path());
    {
        db::Connection klein;
        klein.open(levend, db::Connection::Mode::Create);
        klein.execute("CREATE TABLE TABELA (VERSIENUM)");
    }
    Stil venster;
    InstalleerHoofdvenster(&venster);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(profielAan));
    const auto ons = [&]() {
        controleTijd = andereTijd = 0;
        const auto res = backup::ZetBackupTerug(archief, databaseMap, true);
        if (!res.aangepast || res.database != levend) {
            std::fprintf(stderr, "the restore did not adapt %s\n", levend.c_str());
            std::exit(1);
        }
    };

    if (eenmaal) {
        ons();
        sqlite3_reset_auto_extension();
        InstalleerHoofdvenster(nullptr);
        fs::remove_all(thuis);
        return 0;
    }
    if (metTrace) {
        toonTrage = true;
        std::printf("statements over 0.2 s (end, duration, text):\n");
        traceBegin = nu();
        ons();
        std::printf("the restore in %.2f s: integrity check %.2f s, other statements %.2f s\n",
            nu() - traceBegin, controleTijd, andereTijd);
        sqlite3_reset_auto_extension();
        InstalleerHoofdvenster(nullptr);
        fs::remove_all(thuis);
        return 0;
    }

    const bool peers = tkrbench::have("sqlite3") && tkrbench::have("unzip");
    const fs::path uitgepakt = thuis / "peer" / "BENCH.db";
    fs::create_directories(uitgepakt.parent_path());
    const std::string pakUit = "unzip -p '" + archief.string() + "' BENCH.db > '" + uitgepakt.string() + "'";
    const std::string controleer
        = "test \"$(sqlite3 '" + uitgepakt.string() + "' 'PRAGMA integrity_check')\" = ok";
    std::vector<double> wij, controle, andere, unzip, check, bijwerken, som, verhouding;
    std::string onzeRekeningen, peerRekeningen;
    for (int i = 0; i < runs; ++i) {
        const double t0 = nu();
        ons();
        wij.push_back(nu() - t0);
        controle.push_back(controleTijd);
        andere.push_back(andereTijd);
        if (i == 0)
            onzeRekeningen = tegenRekeningen(levend);
        if (!peers)
            continue;
        fs::remove(uitgepakt);
        unzip.push_back(tkrbench::runProgram({ "sh", "-c", pakUit }));
        check.push_back(tkrbench::runProgram({ "sh", "-c", controleer }));
        bijwerken.push_back(
            tkrbench::runProgram({ "sqlite3", "-batch", "-bail", uitgepakt.string() }, script.string()));
        som.push_back(unzip.back() + check.back() + bijwerken.back());
        verhouding.push_back(wij.back() / som.back());
        if (i == 0)
            peerRekeningen = tegenRekeningen(uitgepakt);
    }
    sqlite3_reset_auto_extension();
    InstalleerHoofdvenster(nullptr);

    const auto s = [](const std::vector<double>& v) {
        return v.empty() ? std::string("-") : tkrbench::range(tkrbench::spread(v), 2) + " s";
    };
    const std::string geen = peers ? "" : "not installed";
    std::vector<tkrbench::Line> tabel = {
        { "the whole restore", s(wij), peers ? s(som) + " (the three below)" : geen,
            verhouding.empty() ? 0 : tkrbench::spread(verhouding).median,
            "at most 0.8"
                + (verhouding.empty() ? std::string()
                                      : " (" + tkrbench::range(tkrbench::spread(verhouding), 2) + ")") },
        { "unpacking", "-", peers ? "unzip -p: " + s(unzip) : geen, 0, "" },
        { "the integrity check", s(controle), peers ? s(check) : geen, 0, "" },
        { "the adaptation (ours: every other statement)", s(andere), peers ? s(bijwerken) : geen, 0, "" },
    };
    tkrbench::printTable("The restore of a backup of an older administration of " + std::to_string(regels)
            + " booking lines, median (min-max) of " + std::to_string(runs)
            + " runs;\nbeside it unzip -p, the sqlite3 shell's integrity check and its drop-update-rebuild "
              "(terugzetten-peer.sql) on the same archive, run by run in turn",
        "ours / the sum of the three, median (min-max) of the runs' ratios", tabel);
    if (peers && onzeRekeningen != peerRekeningen)
        std::printf("\nthe counter-accounts differ:\n  ours: %s\n  peer: %s\n", onzeRekeningen.c_str(),
            peerRekeningen.c_str());
    fs::remove_all(thuis);
    if (kept.empty())
        fs::remove(basis);
    return 0;
}
