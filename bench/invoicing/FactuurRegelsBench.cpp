// One invoice of 1,000 article lines stored line by line, as the invoice lines screen
// stores them, at the end of an administration of 100,000 booking lines, beside the
// sqlite3 shell storing the same lines with the same total updates: per line the insert,
// the debtor and VAT lines' amounts and the three ledger totals, one transaction a line.
// Each run makes a new invoice with us and then with the shell on a copy of the file; the
// table gives the median and range over the runs of our time a line (lines 1-20 around
// the 10th, lines 981-1,000 at the end, all lines) and of the ratio to the shell's mean
// line in the same run.
//
//   bench_factuurregels [--runs N] [--lines N] [--invoice-lines N]
//
//   --runs N           invoices made by each side (5)
//   --lines N          booking lines of the administration (100,000)
//   --invoice-lines N  lines of each invoice (1,000)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tkr;

namespace {

double gemiddeld(const std::vector<double>& v, size_t van, size_t tot)
{
    double som = 0;
    for (size_t i = van; i < tot; ++i)
        som += v[i];
    return som / static_cast<double>(tot - van);
}

// A new invoice on debtor 1, dated 15 March 2024, as the invoice header makes it.
facturen::FactuurContext nieuweFactuur()
{
    facturen::FactuurContext f;
    f.FactuurNummer = *facturen::opslag::VolgendFactuurNummer();
    f.Dagboek = "FAKTUU";
    f.Tegenrekening = 1300;
    f.DebiteurenRekening = 1300;
    f.FactuurDatum = "15-03-2024";
    f.HuidigePeriode = 3;
    f.FactuurRelatie = 1;
    f.FactuurAfleveradres = 1;
    f.FactuurOmschrijving = "Levering maart";
    facturen::opslag::MaakFactuur(f, true);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    int regels = 100'000;
    int factuurRegels = 1'000;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--lines", &regels, 10 }, { "--invoice-lines", &factuurRegels, 40 } },
            "bench_factuurregels [--runs N] [--lines N] [--invoice-lines N]"))
        return 2;
    const auto bestand = tkrbench::OpenBenchAdministratie({}, "factuurregels", regels);
    auto& c = db::DatabaseConnectie();
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    if (!boekhouding::BerekenPeriodeCijfers({})) {
        std::fprintf(stderr, "the ledger totals could not be computed\n");
        return 1;
    }
    const auto kopie = std::filesystem::temp_directory_path()
        / ("tkr-bench-factuurregels-shell-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(kopie);
    c.execute("VACUUM INTO ?", { kopie.string() });
    const bool shell = tkrbench::have("sqlite3");

    // 2 x 12.50 of article 1 at VAT code 1: -25.00 on 8101 a line.
    facturen::opslag::RegelInvoer invoer;
    invoer.artikel = 1;
    invoer.getallen = { 2000, 12500, 0, 1 };
    std::vector<double> begin, eind, alle, peer, ratio;
    for (int run = 0; run < runs; ++run) {
        auto f = nieuweFactuur();
        facturen::opslag::BerekenTotalen(f);
        std::vector<double> t;
        for (int n = 0; n < factuurRegels; ++n) {
            const auto b0 = std::chrono::steady_clock::now();
            const auto b = facturen::opslag::BoekNieuweRegel(f, invoer, std::nullopt);
            t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count());
            if (!b.geboekt) {
                std::fprintf(stderr, "line %d refused: %s\n", n, b.melding.c_str());
                return 1;
            }
        }
        const auto m = static_cast<size_t>(factuurRegels);
        begin.push_back(gemiddeld(t, 0, 20));
        eind.push_back(gemiddeld(t, m - 20, m));
        alle.push_back(gemiddeld(t, 0, m));
        const int64_t verwacht = 2500LL * factuurRegels;
        if (f.TotaalExclusief.cents() != verwacht) {
            std::fprintf(stderr, "the invoice's net total is %lld, not %lld\n",
                static_cast<long long>(f.TotaalExclusief.cents()), static_cast<long long>(verwacht));
            return 1;
        }
        if (!shell)
            continue;
        // The shell: the same invoice on the copy; per line the insert, the debtor and VAT
        // lines moved to the new totals and the three ledger totals, one transaction each.
        const auto script = std::filesystem::temp_directory_path()
            / ("tkr-bench-factuurregels-" + std::to_string(getpid()) + ".sql");
        {
            const int64_t factuur = 900000 + run;
            std::ofstream sql(script);
            sql << "PRAGMA synchronous=FULL;\nCREATE TEMP TABLE k AS SELECT MAX(REGEL) AS r FROM TABELB;\n"
                   "INSERT INTO TABELB (PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,"
                   "OMSCHRIJV,ART_NUMMER,BTW_CODE,BTW_REK) SELECT 3,'FAKTUU','F',r+1,1300,'D',1,"
                << factuur << ",'2024-03-15',0,'Levering maart',1,0,0 FROM k;\n"
                << "INSERT INTO TABELB (PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,"
                   "OMSCHRIJV,ART_NUMMER,BTW_CODE,BTW_REK) SELECT 3,'FAKTUU','F',r+2,1701,'',1,"
                << factuur << ",'2024-03-15',0,'Levering maart',0,1,1701 FROM k;\n";
            for (int n = 1; n <= factuurRegels; ++n) {
                const int64_t netto = 2500LL * n;
                const int64_t btw = (netto * 21 + 50) / 100;
                sql << "BEGIN IMMEDIATE;\n"
                       "INSERT INTO TABELB "
                       "(PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,"
                       "OMSCHRIJV,ART_NUMMER,BTW_CODE,BTW_REK) SELECT 3,'FAKTUU','F',r+2+"
                    << n << ",8101,'F',1," << factuur
                    << ",'2024-03-15',-2500,'      2.000      12.500  0.001',1,1,1701 FROM k;\n"
                       "UPDATE TABELB SET BEDRAG="
                    << netto + btw
                    << ", PERIODE=3 WHERE REGEL=(SELECT r+1 FROM k);\nUPDATE TABELB SET BEDRAG=" << -btw
                    << " WHERE REGEL=(SELECT r+2 FROM k);\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)-2500)/100.0 WHERE REKEN=8101;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)-525)/100.0 WHERE REKEN=1701;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)+3025)/100.0 WHERE REKEN=1300;\nCOMMIT;\n";
            }
        }
        peer.push_back(
            tkrbench::runProgram({ "sqlite3", "-batch", kopie.string() }, script.string()) / factuurRegels);
        std::filesystem::remove(script);
        ratio.push_back(alle.back() / peer.back());
    }
    c.close();
    std::filesystem::remove(bestand);
    std::filesystem::remove(kopie);

    std::printf(
        "\nOne invoice of %d article lines stored line by line after %d booking lines, %d runs: "
        "median (range) a line\n(ratio: ours / the sqlite3 shell's mean line in the same run; goal: at "
        "most 2, and the last lines no dearer than the first)\n\n"
        "| lines 1-20 | lines %d-%d | all lines | sqlite3 shell | ratio |\n|---|---|---|---|---|\n",
        factuurRegels, regels, runs, factuurRegels - 19, factuurRegels);
    std::printf("| %s ms | %s ms | %s ms | %s | %s |\n", tkrbench::range(tkrbench::spread(begin), 3, 1e3).c_str(),
        tkrbench::range(tkrbench::spread(eind), 3, 1e3).c_str(), tkrbench::range(tkrbench::spread(alle), 3, 1e3).c_str(),
        shell ? (tkrbench::range(tkrbench::spread(peer), 3, 1e3) + " ms").c_str() : "not installed",
        shell ? tkrbench::range(tkrbench::spread(ratio), 2).c_str() : "-");
    return 0;
}
