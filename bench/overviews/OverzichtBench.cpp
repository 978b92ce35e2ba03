// The mutation overview over an administration of 1,000,000 booking lines: the lines of
// one account loaded as the screen loads them, with the first page of rows read as the
// screen shows it, and the search over all lines of the booking year; and the booking
// screen's search in the cash journal. Each beside the sqlite3 shell running the same
// statements on the same file, run by run in turn, with wall and CPU time and the peak
// memory the runs added.
//
//   bench_overzichten [--runs N] [--file F]
//
//   --file F   the file is made once and kept (made anew when missing)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/accounts/GrootboekLijst.h"
#include "records/MutatieBoeken.h"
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
    void ToonRelatieLijst(schermnaam::Deur<schermnaam::RekeningKeuze>, int64_t) override { }
    void ToonSchermMetTerug(const std::string&, const std::string&, const std::string&) override { }
    void ToonBoekingen(const Boekingsdagboek&, const std::string&, std::optional<int64_t>) override { }
    void ToonFactuurRegels(const facturen::FactuurContext&, const std::string&, const std::string&) override
    {
    }
    void Verberg() override { }
    void Sluit() override { }
};

struct Meting {
    const char* naam;
    // One run; gives the rows found.
    std::function<size_t()> run;
};

// The mutation overview loaded by `laad`, and the first page of rows read as the screen
// shows them.
size_t overzicht(const std::function<void(overzichten::MutatieOverzicht&)>& laad)
{
    StilleOmgeving omgeving;
    overzichten::MutatieOverzicht o(omgeving);
    laad(o);
    const size_t rijen = o.aantal();
    for (size_t r = 0; r < std::min(kPagina, rijen); ++r)
        for (int k = 0; k < overzichten::MutatieOverzicht::kKolommen; ++k)
            o.Cel(r, k);
    return rijen;
}

// The booking screen's search in the cash journal: the found lines read forward once, each
// column the search layout shows.
size_t kasZoeken(const std::string& tekst)
{
    mutatieboeken mb;
    mb.Zoekterm[0] = "KAS";
    mb.Kolommen = mutatieboeken::ZoekKolommen();
    mb.Vooruit = true;
    mb.Opdracht = "ZoekenNaar";
    const RecordRef r = mb.ZoekMutatieRegels(tekst);
    size_t rijen = 0, som = 0;
    if (!r.IsOpen())
        return 0;
    for (; !r->eof(); r->moveNext(), ++rijen)
        for (const auto& kolom : mb.Kolommen)
            som += (*r)[kolom].toText().size();
    if (som == 42)
        std::printf(" ");
    return rijen;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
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
    const std::vector<Meting> metingen = {
        { "overview of account 4000 by line number",
            [] {
                return overzicht([](overzichten::MutatieOverzicht& o) {
                    o.ZetOpdracht("menuknop31");
                    o.ZetRekening(4000, "");
                    o.Laad();
                });
            } },
        { "overview of account 4000 by date",
            [] {
                return overzicht([](overzichten::MutatieOverzicht& o) {
                    o.ZetOpdracht("menuknop32");
                    o.ZetRekening(4000, "");
                    o.Laad();
                });
            } },
        { "search 'regel 12345' over the booking year",
            [] {
                return overzicht([](overzichten::MutatieOverzicht& o) {
                    o.ZetOpdracht("menuknop33");
                    o.Zoek("regel 12345");
                });
            } },
        { "search '7' over the booking year",
            [] {
                return overzicht([](overzichten::MutatieOverzicht& o) {
                    o.ZetOpdracht("menuknop33");
                    o.Zoek("7");
                });
            } },
        { "search 'regel 12345' in the cash journal", [] { return kasZoeken("regel 12345"); } },
        { "search '7' in the cash journal", [] { return kasZoeken("7"); } },
    };

    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-overzicht-" + std::to_string(getpid()) + ".sql");
    std::printf("\nSearches and the mutation overview over %d booking lines, median (range) of %d runs\n"
                "(ours: the lines selected and turned into rows, and the first %zu rows read as the screen\n"
                "shows them; the cash journal's search reads every row found; shell: the statements of our\n"
                "first run in the sqlite3 shell (a whole process), run by run in turn; ratio: ours / the\n"
                "shell's, median (range) of the runs' ratios, the goal at most 1.2 for the searches)\n\n"
                "| what | rows | ours | CPU | peak | sqlite3 shell | CPU | ratio | CPU ratio |\n"
                "|---|---|---|---|---|---|---|---|---|\n",
        kRegels, runs, kPagina);
    using tkrbench::range, tkrbench::spread;
    for (const Meting& m : metingen) {
        size_t rijen = 0;
        const auto run = [&] { rijen = m.run(); };
        const double voor = tkrbench::procStatusMB("VmRSS");
        tkrbench::resetPeakMemory();
        {
            tkrbench::SqlOpname opname(c.handle());
            run();
            std::ofstream uit(sqlBestand);
            for (const std::string& s : opname.statements)
                uit << s << ";\n";
        }
        const auto t = tkrbench::inTurn(runs, run,
            shell ? std::vector<std::string> { "sqlite3", "-batch", "-readonly", bestand.string() }
                  : std::vector<std::string> {},
            sqlBestand.string());
        const double piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
        const std::string nvt = shell ? "" : "not installed";
        std::printf("| %s | %zu | %s s | %s s | %.0f MB | %s s | %s s | %s | %s |\n", m.naam, rijen,
            range(spread(t.ours), 3).c_str(), range(spread(t.oursCpu), 3).c_str(), piek,
            shell ? range(spread(t.peer), 3).c_str() : "-", shell ? range(spread(t.peerCpu), 3).c_str() : "-",
            shell ? range(spread(t.ratio), 2).c_str() : "-",
            shell ? range(spread(t.cpuRatio), 2).c_str() : "-");
        std::fflush(stdout);
    }
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
