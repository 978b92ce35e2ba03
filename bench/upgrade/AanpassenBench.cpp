// The adaptation of an administration file to the current layout (the first open of a
// file with an older stamp), over an administration of 1,000,000 booking lines with the
// program's indexes: once on a file whose lines need nothing changed, once on one whose
// every line needs another counter-account. Beside it the sqlite3 shell gives every
// line's counter-account its journal's account in one plain UPDATE on a copy without
// indexes. Each run works on a fresh copy (the copy is not timed); ours and the shell's
// runs go in turn. Ours runs as the program runs it, with the banner and the progress bar
// (in a stand-in of the main window). Gives the wall and CPU time of each (medians and
// ranges), the largest rollback journal seen while a run wrote, how often the bar moved
// a second and the longest it stood still.
//
//   bench_aanpassen [--runs N] [--lines N] [--file F] [--trace]
//
//   --runs N    runs of each kind (default 5)
//   --lines N   booking lines of the administration (default 1,000,000)
//   --file F    the administration is made once and kept (made anew when missing); its
//               two variants are kept beside it
//   --trace     only one run on the file whose every line changes, printing where the
//               bar stood every half second and each statement that took over 0.2 s
#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "common/state/MainWindowPort.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

double nu()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The largest size the rollback journal beside `bestand` reaches while `f` runs, in MB.
double grootsteJournaal(const fs::path& bestand, const std::function<void()>& f)
{
    const fs::path journaal = bestand.string() + "-journal";
    std::atomic<bool> klaar { false };
    std::atomic<uintmax_t> grootste { 0 };
    std::thread kijker([&] {
        while (!klaar) {
            std::error_code ec;
            const auto n = fs::file_size(journaal, ec);
            if (!ec && n > grootste)
                grootste = n;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    f();
    klaar = true;
    kijker.join();
    return static_cast<double>(grootste) / 1e6;
}

void kopieer(const fs::path& van, const fs::path& naar)
{
    fs::remove(naar);
    fs::remove(naar.string() + "-journal");
    fs::copy_file(van, naar);
}

// The main window as the run sees it: when the bar moves, and the longest it stands still.
struct Kijker : HeadlessMainWindow {
    void Begin()
    {
        bewegingen = 0;
        langst = 0;
        laatste = -1;
    }
    void ToonVoortgang(int promille) override
    {
        const double t = nu();
        if (laatste >= 0 && promille == laatste)
            return;
        if (laatste >= 0)
            langst = std::max(langst, t - vorige);
        vorige = t;
        laatste = promille;
        ++bewegingen;
    }
    void VerbergVoortgang() override { }
    int64_t bewegingen = 0;
    double langst = 0;
    double vorige = 0;
    int laatste = -1;
};

// The trace: statements of every connection that take long, with when they ended.
double traceBegin = 0;
std::mutex traceSlot;
int traceStatement(unsigned soort, void*, void* statement, void* tijd)
{
    if (soort != SQLITE_TRACE_PROFILE)
        return 0;
    const double s = static_cast<double>(*static_cast<sqlite3_int64*>(tijd)) / 1e9;
    if (s < 0.2)
        return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    std::lock_guard slot(traceSlot);
    const auto st = static_cast<sqlite3_stmt*>(statement);
    std::printf("  %7.2f s  %6.2f s  %6.1f M steps  %.100s\n", nu() - traceBegin, s,
        sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0) / 1e6, sql ? sql : "?");
    std::fflush(stdout);
    return 0;
}
int traceAan(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, traceStatement, nullptr);
    return SQLITE_OK;
}

// One adaptation of `bron`'s copy `werk` as the program runs it, printing the bar every
// half second, the statements that took long, and the longest the bar stood still.
void trace(const fs::path& bron, const fs::path& werk)
{
    kopieer(bron, werk);
    struct Stand {
        double t;
        int promille;
    };
    struct Volger : HeadlessMainWindow {
        std::vector<Stand> standen;
        void ToonVoortgang(int promille) override { standen.push_back({ nu() - traceBegin, promille }); }
        void VerbergVoortgang() override { }
    } volger;
    InstalleerHoofdvenster(&volger);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceAan));
    traceBegin = nu();
    std::printf("statements over 0.2 s (end, duration, engine steps, text):\n");
    const auto r = admin::PasAanMetVoortgang(werk, "BENCH");
    const double totaal = nu() - traceBegin;
    sqlite3_reset_auto_extension();
    InstalleerHoofdvenster(nullptr);
    std::printf("outcome %d in %.2f s\nthe bar every half second:\n", static_cast<int>(r.uitkomst), totaal);
    double volgende = 0, langst = 0, sinds = 0, langstVanaf = 0;
    int vorige = -1;
    for (const auto& s : volger.standen) {
        if (s.promille != vorige) {
            if (vorige >= 0 && s.t - sinds > langst) {
                langst = s.t - sinds;
                langstVanaf = sinds;
            }
            sinds = s.t;
            vorige = s.promille;
        }
        if (s.t >= volgende) {
            std::printf("  %6.1f s  %5.1f %%\n", s.t, s.promille / 10.0);
            volgende += 0.5;
        }
    }
    std::printf("longest still: %.2f s from %.2f s\n", langst, langstVanaf);
}

struct Reeks {
    std::vector<double> wand, cpu, journaal;
    int64_t bewegingen = 0; // times the bar moved, over all runs
    double langsteStilte = 0; // the longest time the bar stood still in any run, in seconds
};

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    int regels = 1'000'000;
    fs::path kept;
    bool metTrace = false;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels }, { "--file", &kept }, { "--trace", &metTrace } },
            "bench_aanpassen [--runs N] [--lines N] [--file F] [--trace]"))
        return 2;
    const auto thuis = fs::temp_directory_path() / ("tkr-bench-aanpassen-" + std::to_string(getpid()));
    fs::create_directories(thuis);
    setenv("TKR_HOME", thuis.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (thuis / "config").c_str(), 1);

    // The file as the program leaves it (adapted once, every counter-account right), and
    // from it the two kept variants: an older stamp alone, and an older stamp with every
    // counter-account wrong; the shell's copy of the latter has no indexes.
    const fs::path basis = tkrbench::OpenBenchAdministratie(kept, "aanpassen", regels);
    auto& c = db::DatabaseConnectie();
    const fs::path niets = basis.string() + ".niets", alles = basis.string() + ".alles",
                   kaal = basis.string() + ".kaal";
    if (!fs::exists(niets) || !fs::exists(alles) || !fs::exists(kaal) || kept.empty()) {
        std::printf("making the variants of %s ...\n", basis.c_str());
        c.close();
        if (admin::PasDatabaseAan(basis, "BENCH").uitkomst != admin::AanpasUitkomst::Aangepast) {
            std::fprintf(stderr, "the administration could not be adapted\n");
            return 1;
        }
        c.open(basis);
        c.execute("UPDATE TABELA SET VERSIENUM=1");
        c.close();
        kopieer(basis, niets);
        kopieer(basis, alles);
        c.open(alles);
        c.execute("UPDATE TABELB SET TEGEN_REKE=-1");
        c.close();
        kopieer(alles, kaal);
        c.open(kaal);
        const auto indexen = c.query(
            "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='TABELB' AND sql IS NOT NULL");
        for (const auto& rij : indexen.rows())
            c.execute("DROP INDEX " + db::Connection::quoteIdentifier(rij[0].toText()));
        c.execute("VACUUM");
    }
    c.close();

    // What the adaptation gives every line, as one plain statement.
    const fs::path script = thuis / "plain.sql";
    std::ofstream(script) << "UPDATE TABELB SET TEGEN_REKE=CASE S WHEN 'KAS' THEN 1000 WHEN 'BANK' THEN 1020 "
                             "WHEN 'VERKOO' THEN 1300 ELSE 0 END;\n";
    const fs::path werk = thuis / "werk.db";
    if (metTrace) {
        trace(alles, werk);
        fs::remove_all(thuis);
        return 0;
    }
    const bool shell = tkrbench::have("sqlite3");
    Kijker kijker;
    InstalleerHoofdvenster(&kijker);
    const auto ons = [&](const fs::path& bron, Reeks& r) {
        kopieer(bron, werk);
        const double cpu0 = tkrbench::processCpu();
        const double t0 = nu();
        r.journaal.push_back(grootsteJournaal(werk, [&] {
            // With a listener, as the program runs it: the progress bar is told how far
            // the run is every 100 ms.
            kijker.Begin();
            if (admin::PasAanMetVoortgang(werk, "BENCH").uitkomst != admin::AanpasUitkomst::Aangepast) {
                std::fprintf(stderr, "the adaptation failed\n");
                std::exit(1);
            }
        }));
        r.wand.push_back(nu() - t0);
        r.cpu.push_back(tkrbench::processCpu() - cpu0);
        r.bewegingen += kijker.bewegingen;
        r.langsteStilte = std::max(r.langsteStilte, kijker.langst);
    };
    Reeks nietsRuns, allesRuns, shellRuns;
    std::vector<double> verhouding;
    for (int i = 0; i < runs; ++i) {
        ons(niets, nietsRuns);
        ons(alles, allesRuns);
        if (!shell)
            continue;
        kopieer(kaal, werk);
        const double cpu0 = tkrbench::childrenCpu();
        double t = 0;
        shellRuns.journaal.push_back(grootsteJournaal(werk, [&] {
            t = tkrbench::runProgram({ "sqlite3", "-batch", werk.string() }, script.string());
        }));
        shellRuns.wand.push_back(t);
        shellRuns.cpu.push_back(tkrbench::childrenCpu() - cpu0);
        verhouding.push_back(allesRuns.wand.back() / t);
    }

    const auto s = [](const std::vector<double>& v, const char* eenheid, int decimalen = 3) {
        return v.empty() ? std::string("-") : tkrbench::range(tkrbench::spread(v), decimalen) + eenheid;
    };
    const auto getal = [](double x) {
        char tekst[32];
        std::snprintf(tekst, sizeof tekst, "%.2f", x);
        return std::string(tekst);
    };
    const auto per = [&](const Reeks& r) {
        double wand = 0;
        for (double w : r.wand)
            wand += w;
        return getal(wand > 0 ? static_cast<double>(r.bewegingen) / wand : 0.0);
    };
    std::vector<tkrbench::Line> tabel = {
        { "nothing to change, wall", s(nietsRuns.wand, " s"), "-", 0, "under 2 s" },
        { "nothing to change, CPU", s(nietsRuns.cpu, " s"), "-", 0, "" },
        { "nothing to change, largest rollback journal", s(nietsRuns.journaal, " MB", 1), "-", 0, "" },
        { "every line changed, wall", s(allesRuns.wand, " s"),
            shell ? s(shellRuns.wand, " s") : "not installed",
            verhouding.empty() ? 0 : tkrbench::spread(verhouding).median,
            "at most 2"
                + (verhouding.empty() ? std::string()
                                      : " (" + tkrbench::range(tkrbench::spread(verhouding), 2) + ")") },
        { "every line changed, CPU", s(allesRuns.cpu, " s"), s(shellRuns.cpu, " s"), 0, "" },
        { "every line changed, largest rollback journal", s(allesRuns.journaal, " MB", 1),
            s(shellRuns.journaal, " MB", 1), 0, "" },
        { "every line changed, moves of the bar a second", per(allesRuns), "-", 0, "" },
        { "every line changed, longest the bar stood still", getal(allesRuns.langsteStilte) + " s", "-", 0,
            "at most 1 s" },
    };
    tkrbench::printTable("The adaptation of an administration of " + std::to_string(regels)
            + " booking lines with an older stamp, median (range) of " + std::to_string(runs)
            + " runs, each on a fresh copy;\nthe sqlite3 shell (a whole process) sets every line's "
              "counter-account in one plain UPDATE on a copy without indexes, run by run in turn",
        "ours / the shell's wall time, median (range) of the runs' ratios", tabel);
    InstalleerHoofdvenster(nullptr);
    fs::remove_all(thuis);
    if (kept.empty())
        for (const auto& f : { basis, niets, alles, kaal })
            fs::remove(f);
    return 0;
}
