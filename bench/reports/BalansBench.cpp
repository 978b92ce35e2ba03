// The balance sheet over an administration of 1,000,000 booking lines, as its screen makes
// it (the period stored, the ledger totals recomputed for it, the report copy refilled,
// the grid filled and the report text and spreadsheet rows made), against the sqlite3
// shell running the GROUP BY of the recompute over the same file, run by run in turn,
// with wall and CPU time. Also the growth of the process's peak memory over the runs.
//
//   bench_balans [--runs N] [--lines N] [--file F]
//
//   --runs N    runs of ours, each beside one of the shell's (default 7)
//   --lines N   booking lines of the administration (default 1,000,000)
//   --file F    the administration is made once and kept (made anew when missing)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/reports/RapportMaken.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tkr;

int main(int argc, char** argv)
{
    int runs = 7;
    int regels = 1'000'000;
    std::filesystem::path kept;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels }, { "--file", &kept } },
            "bench_balans [--runs N] [--lines N] [--file F]"))
        return 2;
    const auto thuis
        = std::filesystem::temp_directory_path() / ("tkr-bench-balans-" + std::to_string(getpid()));
    std::filesystem::create_directories(thuis);
    setenv("TKR_HOME", thuis.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (thuis / "config").c_str(), 1);
    const auto bestand = tkrbench::OpenBenchAdministratie(kept, "balans", regels);
    auto& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELA SET VanDatum='01-01-2024', TotDatum='31-12-2024'");

    HeadlessMainWindow venster;
    venster.product = tkr::Product::Boekhouding;
    InstalleerHoofdvenster(&venster);

    size_t rijen = 0;
    const auto balans = [&] {
        periodieken::Fout fout = periodieken::Fout::Geen;
        const auto rapport = periodieken::MaakRapport("menuknop44", fout);
        if (!rapport) {
            std::fprintf(stderr, "de balans is niet gemaakt\n");
            std::exit(1);
        }
        rijen = rapport->afdruk.csv.size();
    };
    balans(); // warms the cache
    const bool shell = tkrbench::have("sqlite3");
    const auto script = thuis / "groepen.sql";
    std::ofstream(script) << "SELECT DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, SUM(BEDRAG), "
                             "SUM(BTW_BEDRAG), COUNT(*) FILTER (WHERE DB_SOORT COLLATE BINARY >= 'a') "
                             "FROM TABELB WHERE +DATUM BETWEEN '2024-01-01' AND '2024-12-31' "
                             "GROUP BY DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT;\n";
    // The shell's runs are processes of their own: the peak is ours alone.
    const double basis = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    const auto t = tkrbench::inTurn(runs, balans,
        shell ? std::vector<std::string> { "sqlite3", "-batch", bestand.string() }
              : std::vector<std::string> {},
        script.string());
    const double piek = tkrbench::procStatusMB("VmHWM") - basis;

    auto tabel = tkrbench::inTurnLines(
        t, shell, "balance sheet, recompute included, wall", "at most 1.5", "the same, CPU", "");
    tabel.push_back({ "peak resident memory added by the runs", tkrbench::fixed(piek, 1) + " MB", "-", 0,
        "under 50 MB" });
    tkrbench::printTable("The balance sheet over " + std::to_string(regels) + " booking lines ("
            + std::to_string(rijen) + " rows of Afdruk.csv), median (range) of " + std::to_string(runs)
            + " runs;\nthe sqlite3 shell (a whole process) runs the recompute's GROUP BY over the booking "
              "lines, run by run in turn",
        "ours / the shell's, median (range) of the runs' ratios", tabel);
    InstalleerHoofdvenster(nullptr);
    c.close();
    if (kept.empty())
        std::filesystem::remove(bestand);
    std::filesystem::remove_all(thuis);
    return 0;
}
