// One booking line typed into the booking screen's line editor and stored through its
// store path (line number, store, ledger totals, journal balance, line count, in one
// transaction) at the end of an administration of 1,000,000 booking lines, against the
// sqlite3 shell running the same insert and the same three total updates in one
// transaction per line on a copy of the same file. Afterwards the ledger totals must be
// what a full recompute gives; the journal balance after a line is timed on its own,
// by the line's difference and read anew, with the plan of the statements that read it.
//
//   bench_boekregel [--lines N] [--file F] [--profile]
//
//   --lines N    lines stored, one at a time (default 200); the table gives the median
//   --file F     the administration is made once and kept (made anew when missing)
//   --profile    prints the time per statement of our store path
#include "bench/booking/StilleOmgeving.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/bookkeeping/booking/GeheugenRaster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace tkr;
using namespace tkr::boeking;

namespace {

constexpr int kRegels = 1'000'000;

double mediaan(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double sinds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

std::map<int64_t, int64_t> totalen(db::Connection& c)
{
    std::map<int64_t, int64_t> t;
    for (auto rs = c.query("SELECT REKEN, BEDRAG FROM TABELR"); !rs.eof(); rs.moveNext())
        t[rs[0].toInt()] = std::llround(rs[1].toDouble() * 100);
    return t;
}

// The accounts whose stored total differs from a full recompute of the booking year
// (which is rolled back).
int verschillenMetHerberekening(db::Connection& c)
{
    const auto opgeslagen = totalen(c);
    db::Transaction tx(c);
    HuidigeMenuknop = "menuknop1";
    if (!boekhouding::BerekenPeriodeCijfers())
        return -1;
    int verschillen = 0;
    for (const auto& [reken, centen] : totalen(c))
        if (opgeslagen.at(reken) != centen) {
            std::printf("  account %lld: stored %lld, recomputed %lld\n", static_cast<long long>(reken),
                static_cast<long long>(opgeslagen.at(reken)), static_cast<long long>(centen));
            ++verschillen;
        }
    tx.rollback();
    return verschillen;
}

} // namespace

int main(int argc, char** argv)
{
    int regels = 200;
    std::filesystem::path bestand;
    bool profiel = false;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--lines", &regels }, { "--file", &bestand }, { "--profile", &profiel } },
            "bench_boekregel [--lines N] [--file F] [--profile]"))
        return 2;
    const bool bewaar = !bestand.empty();
    bestand = tkrbench::OpenBenchAdministratie(bestand, "boekregel", kRegels);
    auto& c = db::DatabaseConnectie();
    BoekjaarVan = AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    BoekjaarTot = AdministratieKenmerken.BoekjaarTot = "31-12-2024";
    DecimaalTeken = ".";
    StandaardRekening = "J";
    HuidigDagboek = { "KAS", "N", "1000", "0", "" };
    // The totals start as a recompute leaves them, in both files.
    HuidigeMenuknop = "menuknop1";
    if (!boekhouding::BerekenPeriodeCijfers()) {
        std::fprintf(stderr, "the ledger totals could not be computed\n");
        return 1;
    }
    c.close();
    const auto kopie = std::filesystem::temp_directory_path()
        / ("tkr-bench-boekregel-shell-" + std::to_string(getpid()) + ".db");
    std::filesystem::copy_file(bestand, kopie, std::filesystem::copy_options::overwrite_existing);
    c.open(bestand);

    tkrtest::GeheugenRaster raster;
    tkrbench::StilleBoekOmgeving stil;
    BoekingsEditor editor(raster, stil);
    HuidigeMenuknop = "menuknop1";
    editor.ToonDagboekRegels();
    std::unique_ptr<tkrbench::SqlProfiel> profielen;
    if (profiel)
        profielen = std::make_unique<tkrbench::SqlProfiel>(c.handle());
    // A cash line on 4300 of 121.00 with VAT code 3: 100.00 on 4300, 21.00 on 1703, and
    // -121.00 on the cash account 1000.
    const char* velden[kAantalKolommen]
        = { "", "4300", "", "0", "17", "0", "15-03-2024", "121.00", "3", "", "Kantoorartikelen", "" };
    const int64_t voor = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    std::vector<double> tijden;
    for (int n = 0; n < regels; ++n) {
        // Enter in column 0, then each field as the cursor comes to it; Enter in the
        // description stores the line. Only that last key is timed.
        const int rij = raster.rij;
        double t = 0;
        for (int stap = 0; stap < 12 && raster.rij == rij; ++stap) {
            const int k = raster.kol;
            if (k > 0 && velden[k][0] != '\0')
                raster.ZetCel(raster.rij, k, velden[k]);
            const auto begin = std::chrono::steady_clock::now();
            raster.Toets(editor, vk::Enter);
            t = sinds(begin);
        }
        tijden.push_back(t);
    }
    if (profielen) {
        profielen->print();
        profielen.reset();
    }
    const int64_t na = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    if (na != voor + regels) {
        std::fprintf(stderr, "the booking file holds %lld lines, not %lld\n", static_cast<long long>(na),
            static_cast<long long>(voor + regels));
        return 1;
    }
    std::printf("\nledger totals after the lines against a full recompute:\n");
    const int verschillen = verschillenMetHerberekening(c);
    std::printf("  %s\n", verschillen == 0 ? "equal, every account to the cent" : "DIFFERENT");

    // The journal balance after a line, on its own: moved by the line's difference as the
    // store path does, and read anew from the journal's lines, with how the engine answers
    // that.
    std::vector<double> naRegel, opnieuw;
    const auto dagboek = boekhouding::DagboekVan(HuidigDagboek);
    const boekhouding::Boekjaar jaar { BoekjaarVan, BoekjaarTot };
    for (int n = 0; n < 50; ++n) {
        const auto stand = boekhouding::NeemBoekstand();
        auto begin = std::chrono::steady_clock::now();
        boekhouding::BerekenDagboeksaldoNa(stand, dagboek, jaar, std::nullopt, std::nullopt);
        naRegel.push_back(sinds(begin));
        begin = std::chrono::steady_clock::now();
        boekhouding::BerekenDagboeksaldo(dagboek, jaar);
        opnieuw.push_back(sinds(begin));
    }
    std::printf("\njournal balance of KAS after a line: %.3f ms by the line's difference; read anew from the "
                "journal's lines %.3f ms (medians of 50); those statements read:\n",
        mediaan(naRegel) * 1e3, mediaan(opnieuw) * 1e3);
    for (const char* sql :
        { "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE DB_SOORT<>'N' AND "
          "DB_SOORT<>'F' AND REKEN=1000 AND DATUM BETWEEN '2024-01-01' AND '2024-12-31'",
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S='KAS' AND "
            "DB_SOORT='N' "
            "AND TEGEN_REKE=1000 AND DATUM BETWEEN '2024-01-01' AND '2024-12-31'" })
        for (auto rs = c.query(std::string("EXPLAIN QUERY PLAN ") + sql); !rs.eof(); rs.moveNext())
            std::printf("  %s\n", rs[3].toText().c_str());
    c.close();

    // The shell: the same insert and the same three total updates, one transaction a line.
    const bool shell = tkrbench::have("sqlite3");
    double peer = 0;
    if (shell) {
        const auto script = std::filesystem::temp_directory_path()
            / ("tkr-bench-boekregel-" + std::to_string(getpid()) + ".sql");
        {
            std::ofstream sql(script);
            sql << "PRAGMA synchronous=FULL;\n";
            for (int n = 0; n < regels; ++n) {
                const int64_t regel = voor + n + 1;
                sql << "BEGIN IMMEDIATE;\nSELECT MAX(REGEL) FROM TABELB;\nUPDATE TABELB SET REGEL=REGEL+1 "
                       "WHERE "
                       "REGEL>="
                    << regel
                    << ";\nINSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, "
                       "RELAT, "
                       "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, "
                       "KOSTPLAATS) "
                       "VALUES (3,'KAS','N',"
                    << regel
                    << ",4300,1000,'',0,17,'2024-03-15',10000,'Kantoorartikelen',0,3,1703,2100,0);\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)+10000)/100.0 WHERE REKEN=4300;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)-12100)/100.0 WHERE REKEN=1000;\n"
                       "UPDATE TABELR SET BEDRAG=(ROUND(BEDRAG*100)+2100)/100.0 WHERE REKEN=1703;\nCOMMIT;\n";
            }
        }
        peer = tkrbench::runProgram({ "sqlite3", "-batch", kopie.string() }, script.string()) / regels;
        std::filesystem::remove(script);
    }
    std::filesystem::remove(kopie);
    if (!bewaar)
        std::filesystem::remove(bestand);

    const double ons = mediaan(tijden);
    std::printf("\nOne booking line stored at the end of %d lines (%d lines, one transaction each)\n"
                "(ratio: ours / the shell's; goal: at most 2)\n\n"
                "| what | ours per line (median) | ours (mean) | sqlite3 shell per line (mean) | ratio |\n"
                "|---|---|---|---|---|\n",
        kRegels, regels);
    double som = 0;
    for (double t : tijden)
        som += t;
    std::printf("| line typed and stored in KAS | %.3f ms | %.3f ms | %s | %s |\n", ons * 1e3,
        som / regels * 1e3, shell ? (tkrbench::fixed(peer * 1e3, 3) + " ms").c_str() : "not installed",
        shell ? tkrbench::fixed(ons / peer, 2).c_str() : "-");
    return verschillen == 0 ? 0 : 1;
}
