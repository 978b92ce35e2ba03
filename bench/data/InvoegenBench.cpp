// Storing booking lines into an administration of 1,000,000 lines, one line per
// transaction as the screens store them: our record class against the sqlite3 shell
// running the same statements with the same values on the same file, in one run.
//
//   bench_invoegen [--lines N] [--front N] [--file F] [--profile]
//
//   --lines N    lines appended (default 1000)
//   --front N    lines stored and deleted at the front (default 3; each renumbers
//                every line of the file)
//   --file F     the file is made once and kept (made anew when missing)
//   --profile    prints the time per statement of our store path
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "records/MutatieBoeken.h"
#include "data/Gedeeld.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace tkr;

namespace {

constexpr int kRegels = 1'000'000;

const char* const kInsert
    = "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, DATUM, "
      "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) VALUES (3,'KAS','N',";

// The line the benchmark stores: a cash-journal line on account 4300.
BoekingsregelRecord lijn(const std::string& regel)
{
    BoekingsregelRecord b;
    b.REGEL = regel;
    b.REKEN = "4300";
    b.DATUM = "15-03-2024";
    b.BEDRAG = Money::fromCents(2500);
    b.OMSCHRIJV = "Kantoorartikelen";
    b.PERIODE = 3;
    return b;
}

// The same line as the shell stores it, as line `regel`.
std::string shellRegel(int64_t regel)
{
    const std::string n = std::to_string(regel);
    std::string sql = "UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=";
    sql += n;
    sql += ";\n";
    sql += kInsert;
    sql += n;
    sql += ",4300,1000,'',0,0,'2024-03-15',2500,'Kantoorartikelen',0,0,0,0,0);\n";
    return sql;
}

int64_t aantalRegels()
{
    return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt();
}

struct Meting {
    const char* wat;
    int regels;
    double ons = 0; // seconds per line
    double shell = 0;
};

} // namespace

int main(int argc, char** argv)
{
    int regels = 1000;
    int vooraan = 3;
    std::filesystem::path bestand;
    bool profiel = false;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--lines", &regels }, { "--front", &vooraan }, { "--file", &bestand },
                { "--profile", &profiel } },
            "bench_invoegen [--lines N] [--front N] [--file F] [--profile]"))
        return 2;
    const bool bewaar = !bestand.empty();
    bestand = tkrbench::OpenBenchAdministratie(bestand, "invoegen", kRegels);
    auto& c = db::DatabaseConnectie();
    const Boekingsdagboek kas { "KAS", "N", "1000", "", true };
    std::unique_ptr<tkrbench::SqlProfiel> profielen;
    if (profiel)
        profielen = std::make_unique<tkrbench::SqlProfiel>(c.handle());

    Meting metingen[] = {
        { "line appended at the end", regels },
        { "line stored at the front (line 1)", vooraan },
        { "line deleted at the front (line 1)", vooraan },
    };
    mutatieboeken mb;
    // Ours: the next line number and the store in one transaction, as the booking screen does.
    metingen[0].ons = tkrbench::best(1, [&] {
        for (int n = 0; n < regels; ++n) {
            db::Transaction tx(c);
            mb.InSertMutatieBoeken(lijn(std::to_string(mb.BepaalHoogsteRegelNr())), kas);
            tx.commit();
        }
    }) / regels;
    metingen[1].ons = tkrbench::best(1, [&] {
        for (int n = 0; n < vooraan; ++n) {
            db::Transaction tx(c);
            mb.InSertMutatieBoeken(lijn("1"), kas);
            tx.commit();
        }
    }) / vooraan;
    metingen[2].ons = tkrbench::best(1, [&] {
        for (int n = 0; n < vooraan; ++n)
            mb.VerwijderBoekingsRegel(1);
    }) / vooraan;
    if (profielen) {
        profielen->print();
        profielen.reset();
    }
    const int64_t na = aantalRegels();
    c.close();

    // The shell: the same statements, each line in a transaction of its own.
    const bool shell = tkrbench::have("sqlite3");
    if (shell) {
        const auto script = std::filesystem::temp_directory_path()
            / ("tkr-bench-invoegen-" + std::to_string(getpid()) + ".sql");
        const auto draai = [&](const std::string& tekst, int aantal) {
            std::ofstream(script) << "PRAGMA synchronous=FULL;\n" << tekst;
            const double t
                = tkrbench::runProgram({ "sqlite3", "-batch", bestand.string() }, script.string()) / aantal;
            std::filesystem::remove(script);
            return t;
        };
        std::string tekst;
        for (int n = 0; n < regels; ++n)
            tekst += "BEGIN IMMEDIATE;\nSELECT MAX(REGEL) FROM TABELB;\n" + shellRegel(na + n + 1)
                + "COMMIT;\n";
        metingen[0].shell = draai(tekst, regels);
        tekst.clear();
        for (int n = 0; n < vooraan; ++n)
            tekst += "BEGIN IMMEDIATE;\n" + shellRegel(1) + "COMMIT;\n";
        metingen[1].shell = draai(tekst, vooraan);
        tekst.clear();
        for (int n = 0; n < vooraan; ++n)
            tekst += "BEGIN IMMEDIATE;\nDELETE FROM TABELB WHERE REGEL=1;\nUPDATE TABELB SET REGEL=REGEL-1 "
                     "WHERE "
                     "REGEL>1;\nCOMMIT;\n";
        metingen[2].shell = draai(tekst, vooraan);
    }

    std::printf("\nStoring booking lines into %d lines, one transaction per line\n"
                "(ratio: the shell's time / ours)\n\n"
                "| what | lines | ours per line | sqlite3 shell per line | ratio |\n|---|---|---|---|---|\n",
        kRegels);
    for (const auto& m : metingen)
        std::printf("| %s | %d | %.3f ms | %s | %.2f |\n", m.wat, m.regels, m.ons * 1e3,
            shell ? (tkrbench::fixed(m.shell * 1e3, 3) + " ms").c_str() : "not installed",
            shell ? m.shell / m.ons : 0.0);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
