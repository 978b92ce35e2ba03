// The ledger totals of a booking year over 1,000,000 booking lines of every journal
// kind, with relations, counter-accounts, VAT accounts and closed lines. The file is
// left behind when TKR_BENCH_BEWAAR is set, so another tool can be timed on it.
#include "admin/layout/AdministratieLayout.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "data/Gedeeld.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

using namespace tkr;

namespace {

constexpr int kRegels = 1000000;

std::filesystem::path benchFile()
{
    return std::filesystem::temp_directory_path() / ("tkr-bench-home-" + std::to_string(getpid()) + ".db");
}

void openAdministratie()
{
    auto& c = db::DatabaseConnectie();
    c.close();
    std::filesystem::remove(benchFile());
    admin::MaakAdministratieBestand(benchFile(), c);
    db::Transaction tx(c);
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT i % 12 + 1, "
        "CASE i % 6 WHEN 0 THEN 'KAS' WHEN 1 THEN 'BANK' WHEN 2 THEN 'VERKOO' WHEN 3 THEN 'FAKTUU' "
        "WHEN 4 THEN 'INKOOP' ELSE 'BAL' END, "
        "CASE i % 6 WHEN 0 THEN 'N' WHEN 1 THEN 'N' WHEN 2 THEN 'V' WHEN 3 THEN 'F' WHEN 4 THEN 'I' ELSE 'B' "
        "END, "
        "i, CASE i % 7 WHEN 0 THEN 4300 WHEN 1 THEN 8001 WHEN 2 THEN 8002 WHEN 3 THEN 7001 WHEN 4 THEN 4000 "
        "WHEN 5 THEN 1300 ELSE 1600 END, "
        "CASE i % 6 WHEN 0 THEN 1000 WHEN 1 THEN 1020 WHEN 2 THEN 1300 WHEN 3 THEN 1300 WHEN 4 THEN 1600 "
        "ELSE 0 "
        "END, "
        "CASE WHEN i % 4 = 0 THEN 'D' ELSE '' END, CASE WHEN i % 3 = 0 THEN i % 500 + 1 ELSE 0 END, i / 4, "
        "date('2023-07-01', '+' || (i % 365) || ' days'), (i % 20000) - 10000, 'regel ' || i, 0, 0, "
        "1701 + i % 4, (i % 2000) - 1000, 0, i % 50 = 0 "
        "FROM n",
        { kRegels });
    tx.commit();
    BoekjaarVan = "01-01-2024";
    BoekjaarTot = "31-12-2024";
}

void BM_GrootboektotalenBoekjaar(benchmark::State& state)
{
    openAdministratie();
    HuidigeMenuknop = "menuknop1";
    for (auto _ : state) {
        if (!boekhouding::BerekenPeriodeCijfers())
            state.SkipWithError("de totalen zijn niet berekend");
    }
    state.SetItemsProcessed(state.iterations() * kRegels);
    db::DatabaseConnectie().close();
    if (std::getenv("TKR_BENCH_BEWAAR"))
        std::cerr << "bestand: " << benchFile().string() << "\n";
    else
        std::filesystem::remove(benchFile());
}
BENCHMARK(BM_GrootboektotalenBoekjaar)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
