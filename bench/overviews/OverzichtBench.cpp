// The mutation overview over an administration of 1,000,000 booking lines: the lines of
// one account loaded as the screen loads them, with the first page of rows read as the
// screen shows it, and the search over all lines of the booking year, each beside the
// sqlite3 shell running the same statements on the same file, with the peak memory the
// load added.
//
//   bench_overzichten [--runs N] [--file F]
//
//   --file F   the file is made once and kept (made anew when missing)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/accounts/GrootboekLijst.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "overviews/MutatieOverzicht.h"
#include "platform/db/Database.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tkr;

namespace {

constexpr int kRegels = 1'000'000;
constexpr size_t kPagina = 40; // rows the screen shows at once

class StilleOmgeving : public overzichten::OverzichtOmgeving {
public:
    void Groen(const std::string&) override { }
    void WisBanner() override { }
    bool SchermBestaat(const std::string&) override { return false; }
    void ToonScherm(const std::string&, bool) override { }
    void Verberg() override { }
    void Sluit() override { }
};

struct Meting {
    const char* naam;
    std::function<void(overzichten::MutatieOverzicht&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    std::filesystem::path bestand;
    if (!tkrbench::LeesOpties(argc, argv, { { "--runs", &runs }, { "--file", &bestand } },
            "bench_overzichten [--runs N] [--file F]"))
        return 2;
    const bool bewaar = !bestand.empty();
    bestand = tkrbench::OpenBenchAdministratie(bestand, "overzichten", kRegels);
    Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
    DecimaalTeken = ".";
    auto& c = db::DatabaseConnectie();
    tkrbench::SqlOpname opname(c.handle());
    StilleOmgeving omgeving;

    const std::vector<Meting> metingen = {
        { "overview of account 4000 by line number",
            [](overzichten::MutatieOverzicht& o) {
                Staat().HuidigeMenuknop = "menuknop31";
                cpMutatieZoekReken = 4000;
                o.Laad();
            } },
        { "overview of account 4000 by date",
            [](overzichten::MutatieOverzicht& o) {
                Staat().HuidigeMenuknop = "menuknop32";
                cpMutatieZoekReken = 4000;
                o.Laad();
            } },
        { "search 'regel 12345' over the booking year",
            [](overzichten::MutatieOverzicht& o) {
                Staat().HuidigeMenuknop = "menuknop33";
                cpMutatieZoekReken = 0;
                o.Zoek("regel 12345");
            } },
        { "search '7' over the booking year",
            [](overzichten::MutatieOverzicht& o) {
                Staat().HuidigeMenuknop = "menuknop33";
                cpMutatieZoekReken = 0;
                o.Zoek("7");
            } },
    };

    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-overzicht-" + std::to_string(getpid()) + ".sql");
    std::printf("\nMutation overview over %d booking lines, best of %d runs (ours: the lines selected and\n"
                "turned into rows, and the first %zu rows read as the screen shows them; shell: the same\n"
                "statements in the sqlite3 shell; ratio: ours / shell, the goal at most 1.5)\n\n"
                "| overview | rows | ours | peak | sqlite3 shell | ratio |\n|---|---|---|---|---|---|\n",
        kRegels, runs, kPagina);
    for (const Meting& m : metingen) {
        size_t rijen = 0;
        const double voor = tkrbench::procStatusMB("VmRSS");
        tkrbench::resetPeakMemory();
        const double tijd = tkrbench::best(runs, [&] {
            opname.statements.clear();
            overzichten::MutatieOverzicht o(omgeving);
            m.run(o);
            rijen = o.aantal();
            for (size_t r = 0; r < std::min(kPagina, rijen); ++r)
                for (int k = 0; k < overzichten::MutatieOverzicht::kKolommen; ++k)
                    o.Cel(r, k);
        });
        const double piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
        std::string peer = "not installed";
        double ratio = 0;
        if (shell) {
            std::ofstream uit(sqlBestand);
            for (const std::string& s : opname.statements)
                uit << s << ";\n";
            uit.close();
            const double t = tkrbench::bestProgram(
                runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
            peer = tkrbench::fixed(t, 3) + " s";
            ratio = tijd / t;
        }
        std::printf("| %s | %zu | %s s | %.0f MB | %s | %.2f |\n", m.naam, rijen,
            tkrbench::fixed(tijd, 3).c_str(), piek, peer.c_str(), ratio);
        std::fflush(stdout);
    }
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
