// The booking file at size: a line stored at the front of 100,000 lines (every line
// behind it is renumbered; the booking-line indexes are kept up to date).
#include "bench/data/BenchAdministratie.h"
#include "data/Gedeeld.h"
#include "data/mutatieboeken.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace tkr;

namespace {

std::filesystem::path benchFile(int regels)
{
    return std::filesystem::temp_directory_path()
        / ("tkr-bench-data-" + std::to_string(getpid()) + "-" + std::to_string(regels) + ".db");
}

void openAdministratie(int regels)
{
    std::filesystem::remove(benchFile(regels));
    tkrbench::MaakBenchAdministratie(benchFile(regels), regels);
}

void sluit(int regels)
{
    db::DatabaseConnectie().close();
    std::filesystem::remove(benchFile(regels));
}

void BM_RegelVooraanInvoegen(benchmark::State& state)
{
    const int regels = static_cast<int>(state.range(0));
    openAdministratie(regels);
    mutatieboeken mb;
    Zoekterm = { "KAS", "N", "1000", "", "" };
    for (auto _ : state) {
        Boekingsregel = {};
        Boekingsregel.REGEL = "1";
        Boekingsregel.REKEN = "4300";
        Boekingsregel.DATUM = "15-03-2024";
        Boekingsregel.BEDRAG = Money::fromCents(2500);
        Boekingsregel.OMSCHRIJV = "vooraan";
        mb.InSertMutatieBoeken();
    }
    sluit(regels);
}
BENCHMARK(BM_RegelVooraanInvoegen)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
