// The recompute of the ledger totals of a booking year over an administration of
// 1,000,000 booking lines, against the sqlite3 shell summing BEDRAG and BTW_BEDRAG over
// the index the recompute reads (indxBTotalen), run by run in turn. Gives the wall and
// CPU time of both (medians and ranges) and what a recompute adds to the process's
// resident memory.
//
//   bench_ledger [--runs N] [--lines N] [--file F] [--once]
//
//   --runs N    recomputes, each beside one shell run (default 7)
//   --lines N   booking lines of the administration (default 1,000,000)
//   --file F    the administration is made once and kept (made anew when missing)
//   --once      one recompute and no table: for timing the whole process from outside
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace tkr;

namespace {

double procesCpu()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double kinderenCpu()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
        + static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Reeks {
    std::vector<double> v;
    double mediaan() const
    {
        auto s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    std::string tekst(int decimalen, const char* eenheid) const
    {
        const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
        return tkrbench::fixed(mediaan(), decimalen) + eenheid + " (" + tkrbench::fixed(*mn, decimalen) + "-"
            + tkrbench::fixed(*mx, decimalen) + ")";
    }
};

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    int regels = 1'000'000;
    std::filesystem::path kept;
    bool eenmaal = false;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels }, { "--file", &kept }, { "--once", &eenmaal } },
            "bench_ledger [--runs N] [--lines N] [--file F] [--once]"))
        return 2;
    const auto thuis
        = std::filesystem::temp_directory_path() / ("tkr-bench-ledger-" + std::to_string(getpid()));
    std::filesystem::create_directories(thuis);
    setenv("TKR_HOME", thuis.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (thuis / "config").c_str(), 1);
    const auto bestand = tkrbench::OpenBenchAdministratie(kept, "ledger", regels);
    auto& c = db::DatabaseConnectie();

    HeadlessMainWindow venster;
    venster.product = tkr::Product::Boekhouding;
    InstalleerHoofdvenster(&venster);
    Staat().HuidigeMenuknop = "menuknop1";
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    const auto herbereken = [] {
        if (!boekhouding::BerekenPeriodeCijfers()) {
            std::fprintf(stderr, "de totalen zijn niet berekend\n");
            std::exit(1);
        }
    };
    const auto opruimen = [&] {
        InstalleerHoofdvenster(nullptr);
        c.close();
        if (kept.empty())
            std::filesystem::remove(bestand);
        std::filesystem::remove_all(thuis);
    };
    if (eenmaal) {
        herbereken();
        opruimen();
        return 0;
    }

    // The first recompute from the opened file on (it also leaves the totals right).
    const double basis = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    herbereken();
    herbereken();
    const double erbij = tkrbench::procStatusMB("VmHWM") - basis;

    const bool shell = tkrbench::have("sqlite3");
    const auto script = thuis / "som.sql";
    std::ofstream(script) << "SELECT SUM(BEDRAG), SUM(BTW_BEDRAG) FROM TABELB INDEXED BY indxBTotalen;\n";
    Reeks ons, onsCpu, peer, peerCpu, verhouding, cpuVerhouding;
    for (int r = 0; r < runs; ++r) {
        const double cpu0 = procesCpu();
        const auto t0 = std::chrono::steady_clock::now();
        herbereken();
        ons.v.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        onsCpu.v.push_back(procesCpu() - cpu0);
        if (!shell)
            continue;
        const double kind0 = kinderenCpu();
        peer.v.push_back(tkrbench::runProgram({ "sqlite3", "-batch", bestand.string() }, script.string()));
        peerCpu.v.push_back(kinderenCpu() - kind0);
        verhouding.v.push_back(ons.v.back() / peer.v.back());
        cpuVerhouding.v.push_back(onsCpu.v.back() / std::max(peerCpu.v.back(), 1e-3));
    }
    const std::string nvt = "not installed";
    tkrbench::printTable("The ledger totals of the booking year recomputed over " + std::to_string(regels)
            + " booking lines, median (range) of " + std::to_string(runs)
            + " runs;\nthe sqlite3 shell (a whole process) sums BEDRAG and BTW_BEDRAG over indxBTotalen, "
              "run by run in turn",
        "ours / the shell's, median of the runs' ratios",
        {
            { "recompute, wall", ons.tekst(3, " s"), shell ? peer.tekst(3, " s") : nvt,
                shell ? verhouding.mediaan() : 0, "under 0.3 s, at most 1.5" },
            { "recompute, CPU", onsCpu.tekst(3, " s"), shell ? peerCpu.tekst(3, " s") : nvt,
                shell ? cpuVerhouding.mediaan() : 0, "at most 2" },
            { "resident memory added by a recompute", tkrbench::fixed(erbij, 1) + " MB", "-", 0,
                "under 50 MB" },
        });
    opruimen();
    return 0;
}
