// The nine turnover lists over an administration of 1,000,000 invoice article lines,
// in one run: our list (the variant's statement read forward and folded into one row
// per customer, article or invoice, as the screen fills its grid) beside the sqlite3
// shell running the same statement with the same values on the same file, with the
// peak memory our list added. The ratio is our time over the shell's (goal: at most
// 1.5).
//
//   bench_omzet [--runs N] [--file F] [--lines N]
//
//   --file F    the file is made once and kept (made anew when missing)
//   --lines N   the number of invoice article lines of a new file (1,000,000)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/articles/Artikelen.h"
#include "records/MutatieBoeken.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tkr;

namespace {

// 1000 articles over groups 1 and 2, 500 debtors, and the invoice article lines: ten
// lines an invoice, over 2024, amounts in cents; and sales journal lines.
void VulOmzet(int regels)
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
              "INSERT INTO TABELF (ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_NAAMLA, ART_VRKPRY, ART_VRKBTW) "
              "SELECT i, i % 2 + 1, 'art ' || i, 'artikel nummer ' || i, 10, 1 FROM n");
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT i % 12 + 1, 'FAKTUU', 'F', 2000000 + i, 8101, 0, 'F', (i / 10) % 500 + 1, i / 10, "
        "date('2024-01-01', '+' || (i % 366) || ' days'), -(i % 20000), '                             1', "
        "i % 1000 + 1, 1, 0, 0, 0, 0 FROM n",
        { regels });
    // And a tenth as many sales journal lines of the same debtors.
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT i % 12 + 1, 'VERKOO', 'V', 4000000 + i, 8001, 1300, 'D', i % 500 + 1, i, "
        "date('2024-01-01', '+' || (i % 366) || ' days'), i % 20000, 'verkoop', 0, 0, 0, 0, 0, 0 FROM n",
        { regels / 10 });
    tx.commit();
}

std::string seconden(double t)
{
    return tkrbench::fixed(t, 3) + " s";
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    int regels = 1'000'000;
    std::filesystem::path bestand;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--file", &bestand }, { "--lines", &regels } },
            "bench_omzet [--runs N] [--file F] [--lines N]"))
        return 2;
    const bool bewaar = !bestand.empty();
    const bool nieuw = bestand.empty() || !std::filesystem::exists(bestand);
    bestand = tkrbench::OpenBenchAdministratie(bestand, "omzet", 1);
    if (nieuw) {
        std::printf("adding %d invoice article lines ...\n", regels);
        VulOmzet(regels);
    }
    auto& c = db::DatabaseConnectie();
    Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
    tkrbench::SqlOpname opname(c.handle());
    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand
        = std::filesystem::temp_directory_path() / ("tkr-bench-omzet-" + std::to_string(getpid()) + ".sql");

    std::printf("\nTurnover lists over %lld booking lines, best of %d runs\n"
                "(ours: the statement read forward and folded into the list's rows, for the lists per\n"
                " article per invoice only their booking lines and totals, and a screenful; peak: what the\n"
                " process's peak memory rose; engine alone: the same statement stepped through on\n"
                " our connection, nothing kept; ratio: ours / the sqlite3 shell, goal at most 1.5)\n\n"
                "| list | rows | ours | peak | engine alone | sqlite3 shell | ratio "
                "|\n|---|---|---|---|---|---|---|\n",
        static_cast<long long>(c.query("SELECT COUNT(*) FROM TABELB")[0].toInt()), runs);
    for (int code = 80; code <= 88; ++code) {
        const auto soort = static_cast<artikelen::OmzetSoort>(code);
        size_t rijen = 0;
        const double voor = tkrbench::procStatusMB("VmRSS");
        tkrbench::resetPeakMemory();
        const bool paginas = artikelen::PerBoekingsregel(soort);
        if (paginas) {
            // The list's own statement, for the shell; ours reads its rows a page at a time.
            opname.statements.clear();
            mutatieboeken m;
            m.Vooruit = true;
            m.OmzetPerKlant(code);
        }
        const std::vector<std::string> lijstStatement = opname.statements;
        const double tijd = tkrbench::best(runs, [&] {
            opname.statements.clear();
            if (paginas) {
                // The rows folded into their booking lines and totals, and the first screenful.
                auto rs = artikelen::LeesOmzetIndex(c, soort);
                artikelen::OmzetPaginas p;
                p.Laad(soort, rs);
                for (size_t r = 0; r < std::min<size_t>(p.Aantal(), 40); ++r)
                    for (int k = 0; k < 6; ++k)
                        p.Cel(c, r, k);
                rijen = p.Aantal();
                return;
            }
            mutatieboeken m;
            m.Vooruit = true;
            RecordRef r = m.OmzetPerKlant(code);
            rijen = r.IsOpen() ? artikelen::GroepeerOmzet(soort, *r).size() : 0;
        });
        if (paginas)
            opname.statements = lijstStatement;
        const double piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
        std::string peer = "not installed", alleen = "-";
        double ratio = 0;
        // A copy: the engine-alone runs are recorded too, and the list of statements grows.
        const std::string statement = opname.statements.empty() ? std::string() : opname.statements.back();
        if (!statement.empty())
            alleen = seconden(tkrbench::MotorAlleen(c.handle(), statement, runs));
        if (shell && !statement.empty()) {
            std::ofstream(sqlBestand) << statement << ";\n";
            const double t = tkrbench::bestProgram(
                runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
            peer = seconden(t);
            ratio = tijd / t;
        }
        std::printf("| %s | %zu | %s | %.0f MB | %s | %s | %.2f |\n", artikelen::Opmaak(soort).titel, rijen,
            seconden(tijd).c_str(), piek, alleen.c_str(), peer.c_str(), ratio);
        std::fflush(stdout);
    }
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
