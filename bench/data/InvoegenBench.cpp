// The booking file at size: a line stored at the front of 100,000 lines (every line
// behind it is renumbered; the booking-line indexes are kept up to date).
#include "admin/layout/AdministratieLayout.h"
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

// A new administration with `regels` booking lines over five journals and 500 debtors,
// dated over two booking years.
void openAdministratie(int regels)
{
    auto& c = db::DatabaseConnectie();
    c.close();
    std::filesystem::remove(benchFile(regels));
    admin::MaakAdministratieBestand(benchFile(regels), c);
    db::Transaction tx(c);
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) "
        "INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) SELECT i, 'Debiteur ' || i, 'J', 30 FROM n");
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
        "SELECT i % 12 + 1, "
        "CASE i % 5 WHEN 0 THEN 'KAS' WHEN 1 THEN 'BANK' WHEN 2 THEN 'VERKOO' WHEN 3 THEN 'FAKTUU' "
        "ELSE 'MEMORI' END, "
        "CASE i % 5 WHEN 0 THEN 'N' WHEN 1 THEN 'N' WHEN 2 THEN 'V' WHEN 3 THEN 'F' ELSE 'N' END, "
        "i, CASE i % 3 WHEN 0 THEN 1300 WHEN 1 THEN 8001 ELSE 4000 END, "
        "CASE i % 5 WHEN 0 THEN 1000 WHEN 1 THEN 1020 WHEN 2 THEN 1300 ELSE 0 END, "
        "CASE WHEN i % 3 = 0 THEN 'D' ELSE '' END, i % 500 + 1, i / 4, "
        "date('2023-01-01', '+' || (i % 730) || ' days'), (i % 20000) - 10000, 'regel ' || i, 0, 0, 0, 0, 0 "
        "FROM n",
        { regels });
    tx.commit();
    AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    AdministratieKenmerken.BoekjaarTot = "31-12-2024";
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
