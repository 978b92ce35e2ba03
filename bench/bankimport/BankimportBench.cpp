// The bank statement import and the audit file over an administration of 1,000,000
// booking lines: an MT940 statement of 100,000 transactions imported into a bank
// journal beside the sqlite3 shell running the same inserts in one transaction, and the
// audit file of the administration beside `sqlite3 -csv` dumping its booking lines into a
// file; with the peak memory each added, the import also for a statement a quarter as
// long. Each run times ours and then the shell on a fresh copy of the administration;
// the table gives the median and the range of the runs, the ratio taken within each run.
//
// The shell runs with the settings the import runs with: the same durability
// (synchronous FULL, the rollback journal of the file) and the same page cache.
//
//   bench_bankimport [--runs N] [--file F] [--transactions N]
//
//   --file F   the administration is made once and kept (made anew when missing)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/auditfile/Auditfile.h"
#include "bookkeeping/bankimport/Bankimport.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

constexpr int kRegels = 1'000'000;

// A RABOBANK statement of `n` receipts from the 500 debtors, each naming an invoice.
void schrijfAfschrift(const fs::path& bestand, int n)
{
    std::ofstream f(bestand, std::ios::binary);
    f << ":20:940S240101\r\n:25:NL11RABO0123456789 EUR\r\n:28C:1\r\n:60F:C231231EUR000000000000,00\r\n";
    char buf[256];
    for (int i = 0; i < n; ++i) {
        const int maand = i % 12 + 1;
        const int dag = i % 28 + 1;
        std::snprintf(buf, sizeof buf,
            ":61:24%02d%02dC%012d,%02dN541EREF\r\nNL00BANK%010d\r\n:86:/EREF/%d/REMI/betaling fakt %d regel "
            "%d\r\n"
            "dank u\r\n",
            maand, dag, i % 5000 + 1, i % 100, i % 500 + 1, i, (i * 4) / 4, i);
        f << buf;
    }
    f << ":62F:C241231EUR000000000000,00\r\n";
}

// The lines the import posted, as the INSERT statements the sqlite3 shell runs, with the
// settings of the import's connection.
void schrijfInserts(db::Connection& c, const fs::path& sql)
{
    std::ofstream f(sql);
    f << "PRAGMA synchronous=FULL;\nPRAGMA cache_size=-" << bankimport::kImportCacheKiB << ";\nBEGIN;\n";
    c.forEach(
        "SELECT S, REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, TEGEN_REKE, OMSCHRIJV FROM TABELB "
        "WHERE ART_NUMMER=-2 ORDER BY REGEL",
        {}, [&](const std::vector<db::Value>& v) {
            f << "INSERT INTO TABELB "
                 "(PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,TEGEN_REKE,"
                 "OMSCHRIJV,ART_NUMMER,KOSTPLAATS,BTW_CODE,BTW_REK,BTW_BEDRAG) VALUES (0,'"
              << v[0].toText() << "','N'," << v[1].toInt() << ',' << v[2].toInt() << ",'" << v[3].toText()
              << "'," << v[4].toInt() << ',' << v[5].toInt() << ",'" << v[6].toText() << "'," << v[7].toInt()
              << ',' << v[8].toInt() << ",'" << v[9].toText() << "',-2,0,0,0,0);\n";
            return true;
        });
    f << "COMMIT;\n";
}

// The figures of the runs: ours, the shell's and their ratio within each run.
struct Reeks {
    std::vector<double> ons, peer, ratio;
    double piek = 0;
    int64_t aantal = 0;

    void tel(double o, std::optional<double> p)
    {
        ons.push_back(o);
        if (p) {
            peer.push_back(*p);
            ratio.push_back(o / *p);
        }
    }
    std::string regel(const std::string& wat, const std::string& piekTekst) const
    {
        const auto r = [](const std::vector<double>& v, int d) {
            return v.empty() ? std::string("-") : tkrbench::range(tkrbench::spread(v), d);
        };
        return "| " + wat + " | " + std::to_string(aantal) + " | " + r(ons, 3) + " s | " + piekTekst + " | "
            + (peer.empty() ? std::string("not installed") : r(peer, 3) + " s") + " | " + r(ratio, 2)
            + " |\n";
    }
};

// Imports the statement into a fresh copy of the administration; ours.
double importeer(
    const fs::path& basis, const fs::path& werk, const fs::path& map, const std::string& naam, Reeks& reeks)
{
    auto& c = db::DatabaseConnectie();
    c.close();
    fs::copy_file(basis, werk, fs::copy_options::overwrite_existing);
    c.open(werk);
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    bankimport::Uitkomst u;
    const double t = tkrbench::best(1, [&] {
        u = bankimport::ImporteerMT940(c,
            { .boek = "BENCH",
                .rekening = 1020,
                .bankReken = "NL11RABO0123456789",
                .map = map,
                .bestand = naam,
                .drive = "/",
                .vanaf = "01-01-2000",
                .bankNaam = "RABOBANK SWI" },
            bankimport::Bank::Rabobank);
    });
    if (u.mislukt) {
        std::fprintf(stderr, "import failed: %s\n", u.melding.c_str());
        std::exit(1);
    }
    reeks.piek = std::max(reeks.piek, tkrbench::procStatusMB("VmHWM") - voor);
    reeks.aantal = u.aantal;
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    int transacties = 100'000;
    fs::path bestand;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--file", &bestand }, { "--transactions", &transacties, 4 } },
            "bench_bankimport [--runs N] [--file F] [--transactions N]"))
        return 2;
    const bool bewaar = !bestand.empty();
    bestand = tkrbench::OpenBenchAdministratie(bestand, "bankimport", kRegels);
    DecimaalTeken = ",";
    {
        auto& c = db::DatabaseConnectie();
        c.execute("DELETE FROM TABELC WHERE BOEK='BENCH'");
        c.execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT) VALUES "
                  "('BENCH','N',1020,'NL11RABO0123456789','RABOBANK MT940')");
        c.execute("UPDATE TABELD SET IBAN_1='NL00BANK' || printf('%010d', NUM)");
        c.execute("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
        c.close();
    }

    const fs::path map = fs::temp_directory_path() / ("tkr-bench-bank-" + std::to_string(getpid()));
    fs::create_directories(map);
    const fs::path werk = map / "werk.db";
    const fs::path sql = map / "inserts.sql";
    schrijfAfschrift(map / "kwart.SWI", transacties / 4);
    schrijfAfschrift(map / "heel.SWI", transacties);

    std::printf(
        "\nBank import and audit file over %d booking lines, %d runs: median (least-most) (ratio: ours /\n"
        "the sqlite3 shell in the same run, the goal at most 1.5; peak: the most memory a run added)\n\n"
        "| run | lines | ours | peak | sqlite3 shell | ratio |\n|---|---|---|---|---|---|\n",
        kRegels, runs);
    const bool shell = tkrbench::have("sqlite3");
    for (const char* naam : { "kwart.SWI", "heel.SWI" }) {
        Reeks reeks;
        for (int i = 0; i < runs; ++i) {
            const double t = importeer(bestand, werk, map, naam, reeks);
            std::optional<double> p;
            if (shell) {
                if (i == 0)
                    schrijfInserts(db::DatabaseConnectie(), sql);
                db::DatabaseConnectie().close();
                fs::copy_file(bestand, werk, fs::copy_options::overwrite_existing);
                p = tkrbench::runProgram({ "sqlite3", "-batch", werk.string() }, sql.string());
            }
            reeks.tel(t, p);
        }
        const int n = std::string(naam) == "heel.SWI" ? transacties : transacties / 4;
        std::printf("%s",
            reeks
                .regel("MT940 import of " + std::to_string(n) + " transactions",
                    tkrbench::fixed(reeks.piek, 0) + " MB")
                .c_str());
        std::fflush(stdout);
    }
    db::DatabaseConnectie().close();

    // The audit file of the administration.
    {
        auto& c = db::DatabaseConnectie();
        c.open(bestand);
        const fs::path xml = map / "AuditFile.xml";
        // The shell writes its dump into a file, as we write ours.
        const fs::path csv = map / "TABELB.csv";
        Reeks reeks;
        reeks.aantal = kRegels;
        bool gelukt = true;
        for (int i = 0; i < runs; ++i) {
            const double voor = tkrbench::procStatusMB("VmRSS");
            tkrbench::resetPeakMemory();
            const double t = tkrbench::best(1, [&] { gelukt = auditfile::MaakAuditFile(c, xml) && gelukt; });
            reeks.piek = std::max(reeks.piek, tkrbench::procStatusMB("VmHWM") - voor);
            std::optional<double> p;
            if (shell)
                p = tkrbench::runProgram({ "sh", "-c",
                    "sqlite3 -readonly -csv '" + bestand.string() + "' 'SELECT * FROM TABELB' > '"
                        + csv.string() + "'" });
            reeks.tel(t, p);
        }
        const auto grootte = gelukt ? fs::file_size(xml) : 0;
        char wat[64];
        std::snprintf(wat, sizeof wat, "audit file (%.0f MB written)", static_cast<double>(grootte) / 1e6);
        std::printf("%s", reeks.regel(wat, tkrbench::fixed(reeks.piek, 0) + " MB").c_str());
        c.close();
    }
    fs::remove_all(map);
    if (!bewaar)
        fs::remove(bestand);
    return 0;
}
