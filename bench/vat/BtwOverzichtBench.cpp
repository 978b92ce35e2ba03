// The two VAT overviews of a quarter over an administration of 1,000,000 booking lines
// (invoice article and VAT lines, sales, purchases and memorial lines with VAT, foreign
// debtors), the ledger totals of the period included, beside the sqlite3 shell running
// the same statements, with their values written in, on the same file, run by run in
// turn. The ratio is our time over the shell's. Each overview also runs on a tenth of
// the lines: the memory it adds must not grow with the lines.
//
//   bench_btw [--runs N] [--lines N]
#include "admin/layout/AdministratieLayout.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/vat/BtwOverzicht.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

using namespace tkr;

namespace {

std::filesystem::path maak(int regels)
{
    const auto bestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-btw-" + std::to_string(regels) + "-" + std::to_string(getpid()) + ".db");
    auto& c = db::DatabaseConnectie();
    c.close();
    std::filesystem::remove(bestand);
    admin::MaakAdministratieBestand(bestand, c);
    db::Transaction tx(c);
    c.execute("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024', "
              "VanDatum='01-04-2024', TotDatum='30-06-2024'");
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) "
              "INSERT INTO TABELD (NUM, NAAM, BTW_LANDCO, BTW_IDENTI) SELECT i, 'Debiteur ' || i, "
              "CASE i % 10 WHEN 0 THEN 'DE' WHEN 1 THEN 'BE' ELSE 'NL' END, 'NL' || i FROM n");
    // Eight lines make one pattern: an invoice's debtor, article and VAT lines, a sale with
    // its VAT, a purchase with its VAT and a memorial line.
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, "
        "OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT i % 12 + 1, "
        "CASE i % 8 WHEN 0 THEN 'FAKTUU' WHEN 1 THEN 'FAKTUU' WHEN 2 THEN 'FAKTUU' WHEN 3 THEN 'VERKOO' "
        "WHEN 4 THEN 'VERKOO' WHEN 5 THEN 'INKOOP' WHEN 6 THEN 'INKOOP' ELSE 'MEMORI' END, "
        "CASE i % 8 WHEN 0 THEN 'F' WHEN 1 THEN 'F' WHEN 2 THEN 'F' WHEN 3 THEN 'V' WHEN 4 THEN 'V' "
        "WHEN 5 THEN 'I' WHEN 6 THEN 'I' ELSE 'N' END, i, "
        "CASE i % 8 WHEN 0 THEN 1300 WHEN 1 THEN 8001 WHEN 2 THEN 1701 + i % 2 WHEN 3 THEN 1300 WHEN 4 THEN "
        "8002 "
        "WHEN 5 THEN 7001 WHEN 6 THEN 1703 + i % 2 ELSE 4300 END, 0, "
        "CASE i % 8 WHEN 0 THEN 'D' WHEN 1 THEN 'F' WHEN 3 THEN 'D' WHEN 5 THEN 'C' ELSE '' END, "
        "CASE WHEN i % 8 IN (0, 3, 4) THEN i % 500 + 1 WHEN i % 8 = 5 THEN 7 ELSE 0 END, i / 8, "
        "date('2024-01-01', '+' || (i % 366) || ' days'), "
        "CASE i % 8 WHEN 0 THEN 12100 WHEN 1 THEN -10000 WHEN 2 THEN -2100 WHEN 3 THEN 6050 WHEN 4 THEN "
        "-5000 "
        "WHEN 5 THEN 4000 WHEN 6 THEN 840 ELSE 1000 END, "
        "CASE WHEN i % 8 = 1 THEN printf('%-29s%d', 'Artikel', i % 3) ELSE 'regel ' || i END, 0, 0, "
        "CASE i % 8 WHEN 3 THEN 1701 WHEN 4 THEN 1701 WHEN 5 THEN 1703 WHEN 7 THEN 1704 ELSE 0 END, "
        "CASE i % 8 WHEN 3 THEN -1050 WHEN 4 THEN 1050 WHEN 5 THEN 840 WHEN 7 THEN 90 ELSE 0 END, 0, 0 FROM "
        "n",
        { regels });
    tx.commit();
    admin::MaakBoekingsIndexen(c);
    Staat().AdministratieKenmerken.BOEKJAAR = "2024";
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    return bestand;
}

struct Meting {
    double piek = 0; // MB the process's peak rose over the runs
    size_t statements = 0;
    tkrbench::InTurn t;
};

// The overview from `bron` run `runs` times, each beside the sqlite3 shell (when `shell`)
// running the statements of its first run, with their values written in, from `sql`.
// Both sides make the ledger totals of the period too, in the statements the program
// ran for them.
Meting meet(btw::Bron bron, int runs, const std::filesystem::path& bestand, const std::filesystem::path& sql,
    bool shell)
{
    const auto overzicht = [bron] {
        btw::BtwOverzicht o(bron);
        if (o.Bereken({ "2024-04-01", "2024-06-30" }) != btw::BtwOverzicht::Afloop::Klaar)
            throw std::runtime_error("het overzicht is niet gemaakt");
    };
    Meting m;
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    {
        tkrbench::SqlOpname opname(db::DatabaseConnectie().handle());
        overzicht();
        m.statements = opname.statements.size();
        std::ofstream f(sql);
        for (const std::string& s : opname.statements)
            f << s << ";\n";
    }
    m.t = tkrbench::inTurn(runs, overzicht,
        shell ? std::vector<std::string> { "sqlite3", "-batch", "-bail", bestand.string() }
              : std::vector<std::string> {},
        sql.string());
    m.piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    int regels = 1'000'000;
    if (!tkrbench::LeesOpties(argc, argv, { { "--runs", &runs }, { "--lines", &regels, 1000 } },
            "bench_btw [--runs N] [--lines N]"))
        return 2;
    const btw::Bron bronnen[] = { btw::Bron::Grootboek, btw::Bron::Factuur };
    const char* namen[] = { "VAT overview from the ledger", "VAT overview from the invoices" };
    const auto sql
        = std::filesystem::temp_directory_path() / ("tkr-bench-btw-" + std::to_string(getpid()) + ".sql");
    // The memory each overview adds, on a tenth of the lines.
    double kleinePiek[2] = {};
    {
        const auto klein = maak(regels / 10);
        for (int k = 0; k < 2; ++k)
            kleinePiek[k] = meet(bronnen[k], 1, klein, sql, false).piek;
        db::DatabaseConnectie().close();
        std::filesystem::remove(klein);
    }
    const auto bestand = maak(regels);
    const bool shell = tkrbench::have("sqlite3");
    std::vector<tkrbench::Line> tijden, geheugen;
    for (int k = 0; k < 2; ++k) {
        Meting m;
        try {
            m = meet(bronnen[k], runs, bestand, sql, shell);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s (the statements are in %s)\n", namen[k], e.what(), sql.c_str());
            return 1;
        }
        const std::string naam = std::string(namen[k]) + " (" + std::to_string(m.statements) + " statements)";
        for (auto& regel :
            tkrbench::inTurnLines(m.t, shell, naam + ", wall", "at most 1.5", naam + ", CPU", ""))
            tijden.push_back(std::move(regel));
        geheugen.push_back(
            { namen[k], tkrbench::fixed(m.piek, 1) + " MB at " + std::to_string(regels) + " lines",
                tkrbench::fixed(kleinePiek[k], 1) + " MB at " + std::to_string(regels / 10) + " lines",
                kleinePiek[k] > 0 ? m.piek / kleinePiek[k] : 0, "under 50 MB, about 1" });
    }
    tkrbench::printTable("VAT overviews of a quarter over " + std::to_string(regels)
            + " booking lines, the ledger totals of the period included, median (range) of "
            + std::to_string(runs)
            + " runs;\nthe sqlite3 shell (a whole process) runs the statements of "
              "our first run, run by run in turn",
        "ours / the shell's, median (range) of the runs' ratios", tijden);
    tkrbench::printTable(
        "Peak resident memory the overviews add over their runs", "ten times the lines / a tenth", geheugen);
    db::DatabaseConnectie().close();
    std::filesystem::remove(bestand);
    std::filesystem::remove(sql);
    return 0;
}
