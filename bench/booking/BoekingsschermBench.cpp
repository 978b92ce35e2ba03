// 10,000 booking lines typed into the booking screen's line editor and stored through
// its store path (line number, store, ledger totals, journal balance, each line in its
// own transaction) into a booking file of 100,000 lines; beside it the sqlite3 shell
// running the same line shift and insert, one transaction per line, on a copy of the
// same file. TKR_BENCH_REGELS sets the number of new lines, TKR_BENCH_BESTAAND that of the
// lines already in the file; with TKR_BENCH_PROFIEL set,
// the time per statement of the store path is printed.
#include "bench/booking/StilleOmgeving.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/bookkeeping/booking/GeheugenRaster.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace tkr;
using namespace tkr::boeking;

namespace {

// The lines the file holds before the new ones; TKR_BENCH_BESTAAND sets another number.
int bestaand()
{
    const char* n = std::getenv("TKR_BENCH_BESTAAND");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100'000;
}

int aantalNieuw()
{
    const char* n = std::getenv("TKR_BENCH_REGELS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}

std::filesystem::path bestand(const char* naam)
{
    return std::filesystem::temp_directory_path()
        / ("tkr-bench-booking-" + std::to_string(getpid()) + "-" + naam + ".db");
}

void maakBestand()
{
    auto& c = db::DatabaseConnectie();
    std::filesystem::remove(bestand("scherm"));
    tkrbench::MaakBenchAdministratie(bestand("scherm"), bestaand());
    c.close();
    std::filesystem::remove(bestand("shell"));
    std::filesystem::copy_file(bestand("scherm"), bestand("shell"));
    c.open(bestand("scherm"));
}

void BM_RegelsViaHetBoekingsscherm(benchmark::State& state)
{
    const int kNieuw = aantalNieuw();
    const int kBestaand = bestaand();
    maakBestand();
    std::unique_ptr<tkrbench::SqlProfiel> profiel;
    if (std::getenv("TKR_BENCH_PROFIEL"))
        profiel = std::make_unique<tkrbench::SqlProfiel>(db::DatabaseConnectie().handle());
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    DecimaalTeken = ".";
    StandaardRekening = "J";
    tkrtest::GeheugenRaster raster;
    tkrbench::StilleBoekOmgeving stil;
    BoekingsEditor editor(raster, stil);
    editor.ZetDagboek({ "KAS", "N", "1000", "0" });
    for (auto _ : state) {
        editor.ToonDagboekRegels();
        const char* velden[kAantalKolommen]
            = { "", "4300", "", "0", "17", "0", "15-03-2024", "121.00", "3", "", "Kantoorartikelen", "" };
        for (int n = 0; n < kNieuw; ++n) {
            // Enter in column 0, then each field as the cursor comes to it; Enter in the
            // description stores the line.
            for (int stap = 0; stap < 12; ++stap) {
                const int k = raster.kol;
                const int rij = raster.rij;
                if (k > 0 && velden[k][0] != '\0')
                    raster.ZetCel(raster.rij, k, velden[k]);
                raster.Toets(editor, vk::Enter);
                if (raster.rij != rij)
                    break;
            }
        }
    }
    const int64_t aantal = db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt();
    if (aantal != kBestaand + kNieuw)
        state.SkipWithError(("booking file holds " + std::to_string(aantal) + " lines").c_str());
    state.SetItemsProcessed(kNieuw);
    if (profiel) {
        profiel->print();
        profiel.reset();
    }
    db::DatabaseConnectie().close();

    // The sqlite3 shell: the same shift and insert per line, each in its own transaction.
    const auto script
        = std::filesystem::temp_directory_path() / ("tkr-bench-booking-" + std::to_string(getpid()) + ".sql");
    {
        std::ofstream sql(script);
        sql << "PRAGMA synchronous=FULL;\n";
        for (int n = 0; n < kNieuw; ++n) {
            const int regel = kBestaand + n + 1;
            sql << "BEGIN IMMEDIATE;\nUPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=" << regel
                << ";\nINSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, "
                   "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, "
                   "KOSTPLAATS) "
                   "VALUES (3,'KAS','N',"
                << regel
                << ",4300,1000,'',0,17,'2024-03-15',10000,'Kantoorartikelen',0,3,1703,2100,0);\nCOMMIT;\n";
        }
    }
    const auto begin = std::chrono::steady_clock::now();
    const std::string opdracht = "sqlite3 '" + bestand("shell").string() + "' < '" + script.string() + "'";
    const int rc = std::system(opdracht.c_str());
    const double seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["sqlite3_shell_s"] = rc == 0 ? seconden : -1;
    std::filesystem::remove(script);
    std::filesystem::remove(bestand("scherm"));
    std::filesystem::remove(bestand("shell"));
}
BENCHMARK(BM_RegelsViaHetBoekingsscherm)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
