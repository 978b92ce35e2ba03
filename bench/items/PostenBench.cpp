// The items of all relations of each kind (the first level of the all-relations screen:
// every relation's invoices summed into its amount, payments and balance) over an
// administration of 1,000,000 booking lines, beside the sqlite3 shell grouping the same
// lines per relation and invoice. The ratio is our time over the shell's. The list also
// runs on a tenth of the lines: the memory it adds must not grow with the lines, as it
// keeps one row per relation and reads the lines forward.
//
//   bench_posten [--runs N] [--lines N] [--relations N]
#include "admin/layout/AdministratieLayout.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/items/OpenPosten.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "tests/bookkeeping/items/GroteAdministratie.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

using namespace tkr;

namespace {

std::filesystem::path maak(int64_t relaties, int64_t regels)
{
    const auto bestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-posten-" + std::to_string(regels) + "-" + std::to_string(getpid()) + ".db");
    auto& c = db::DatabaseConnectie();
    c.close();
    std::filesystem::remove(bestand);
    admin::MaakAdministratieBestand(bestand, c);
    c.execute("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    tkrtest::MaakGroteAdministratie(c, relaties, regels);
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    return bestand;
}

struct Meting {
    double tijd = 0;
    double piek = 0;
    size_t rijen = 0;
};

Meting meet(posten::Soort soort, int runs)
{
    Meting m;
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    m.tijd = tkrbench::best(runs, [&] {
        const auto rijen = posten::AlleRelaties(db::DatabaseConnectie(), soort, true);
        if (rijen.empty())
            throw std::runtime_error("geen relaties");
        m.rijen = rijen.size() - 2;
    });
    m.piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
    return m;
}

std::string seconden(double t)
{
    return tkrbench::fixed(t, 3) + " s";
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    int64_t regels = 1'000'000;
    int64_t relaties = 5'000;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels, 1000 }, { "--relations", &relaties, 10 } },
            "bench_posten [--runs N] [--lines N] [--relations N]"))
        return 2;
    const posten::Soort soorten[] = { posten::Soort::Debiteur, posten::Soort::Crediteur, posten::Soort::Sub };
    const char* namen[] = { "all debtors", "all creditors", "all other relations" };
    double kleinePiek[3] = {};
    {
        const auto klein = maak(relaties, regels / 10);
        for (int k = 0; k < 3; ++k)
            kleinePiek[k] = meet(soorten[k], 1).piek;
        db::DatabaseConnectie().close();
        std::filesystem::remove(klein);
    }
    const auto bestand = maak(relaties, regels);
    const auto sql
        = std::filesystem::temp_directory_path() / ("tkr-bench-posten-" + std::to_string(getpid()) + ".sql");
    const bool shell = tkrbench::have("sqlite3");
    std::vector<tkrbench::Line> tijden, geheugen;
    for (int k = 0; k < 3; ++k) {
        const Meting m = meet(soorten[k], runs);
        std::string peer = "not installed";
        double ratio = 0;
        if (shell) {
            std::ofstream f(sql);
            f << tkrtest::GroepeerPerFactuur(soorten[k]) << "\n";
            f.close();
            double t = 0;
            try {
                t = tkrbench::bestProgram(
                    runs, { "sqlite3", "-batch", "-bail", bestand.string() }, sql.string());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "the shell failed on %s: %s\n", sql.c_str(), e.what());
                return 1;
            }
            peer = seconden(t);
            ratio = m.tijd / t;
        }
        tijden.push_back({ std::string(namen[k]) + " (" + std::to_string(m.rijen) + " relations)",
            seconden(m.tijd), peer, ratio, "at most 1.5" });
        geheugen.push_back(
            { namen[k], tkrbench::fixed(m.piek, 1) + " MB at " + std::to_string(regels) + " lines",
                tkrbench::fixed(kleinePiek[k], 1) + " MB at " + std::to_string(regels / 10) + " lines",
                kleinePiek[k] > 0 ? m.piek / kleinePiek[k] : 0, "about 1" });
    }
    tkrbench::printTable("Items of all relations over " + std::to_string(regels) + " booking lines and "
            + std::to_string(relaties) + " relations of each kind, best of " + std::to_string(runs) + " runs",
        "ours / sqlite3 shell", tijden);
    tkrbench::printTable("Memory the list adds", "ten times the lines / a tenth", geheugen);
    db::DatabaseConnectie().close();
    std::filesystem::remove(bestand);
    std::filesystem::remove(sql);
    return 0;
}
