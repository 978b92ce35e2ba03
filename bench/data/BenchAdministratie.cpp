/*
 * Builds repeatable booking data for the benchmarks and leaves the program's shared connection
 * open on it. Opening makes the file only when it is missing: the layout is created first, then
 * filled by SQL inside one transaction. A file that already exists keeps the rows it has. Each
 * booking line is computed from its line number, so equal arguments give equal rows.
 */
#include "bench/data/BenchAdministratie.h"

#include "admin/layout/AdministratieLayout.h"
#include "data/Gedeeld.h"

#include <cstdio>
#include <unistd.h>

namespace tkrbench {

using namespace tkr;

void MaakBenchAdministratie(const std::filesystem::path& bestand, int regels)
{
    auto& c = db::DatabaseConnectie();
    c.close();
    admin::MaakAdministratieBestand(bestand, c);
    // The day offsets run from 0 to 729, so the last date is 2024-12-30.
    VulBenchAdministratie(regels, "2023-01-01", 730);
    Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
}

void VulBenchAdministratie(int regels, const std::string& eersteDag, int dagen)
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) "
        "INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) SELECT i, 'Debiteur ' || i, 'J', 30 FROM n");
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
              "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
              "SELECT i % 12 + 1, "
              "CASE i % 5 WHEN 0 THEN 'KAS' WHEN 1 THEN 'BANK' WHEN 2 THEN 'VERKOO' WHEN 3 THEN 'FAKTUU' "
              "ELSE 'MEMORI' END, "
              "CASE i % 5 WHEN 0 THEN 'N' WHEN 1 THEN 'N' WHEN 2 THEN 'V' WHEN 3 THEN 'F' ELSE 'N' END, "
              "i, CASE i % 3 WHEN 0 THEN 1300 WHEN 1 THEN 8001 ELSE 4000 END, "
              "CASE i % 5 WHEN 0 THEN 1000 WHEN 1 THEN 1020 WHEN 2 THEN 1300 ELSE 0 END, "
              "CASE WHEN i % 3 = 0 THEN 'D' ELSE '' END, i % 500 + 1, i / 4, "
              "date(?, '+' || (i % ?) || ' days'), (i % 20000) - 10000, 'regel ' || i, 0, 0, 0, "
              "0, 0 FROM n",
        { regels, eersteDag, dagen });
    tx.commit();
}

std::filesystem::path OpenBenchAdministratie(
    std::filesystem::path bestand, const std::string& naam, int regels)
{
    if (bestand.empty())
        bestand = std::filesystem::temp_directory_path()
            / ("tkr-bench-" + naam + "-" + std::to_string(getpid()) + ".db");
    if (!std::filesystem::exists(bestand)) {
        std::printf("making %s ...\n", bestand.c_str());
        MaakBenchAdministratie(bestand, regels);
    }
    // After a new file is made the connection is still open on it; closing first lets new and kept
    // files take the same path.
    auto& c = db::DatabaseConnectie();
    c.close();
    c.open(bestand);
    admin::MaakBoekingsIndexen(c);
    return bestand;
}

} // namespace tkrbench
