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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace tkr;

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
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    const auto herbereken = [] {
        if (!boekhouding::BerekenPeriodeCijfers("menuknop1")) {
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
    const auto t = tkrbench::inTurn(runs, herbereken,
        shell ? std::vector<std::string> { "sqlite3", "-batch", bestand.string() }
              : std::vector<std::string> {},
        script.string());
    auto tabel = tkrbench::inTurnLines(
        t, shell, "recompute, wall", "under 0.3 s, at most 1.5", "recompute, CPU", "at most 2");
    tabel.push_back(
        { "resident memory added by a recompute", tkrbench::fixed(erbij, 1) + " MB", "-", 0, "under 50 MB" });
    tkrbench::printTable("The ledger totals of the booking year recomputed over " + std::to_string(regels)
            + " booking lines, median (range) of " + std::to_string(runs)
            + " runs;\nthe sqlite3 shell (a whole process) sums BEDRAG and BTW_BEDRAG over indxBTotalen, "
              "run by run in turn",
        "ours / the shell's, median (range) of the runs' ratios", tabel);
    opruimen();
    return 0;
}
