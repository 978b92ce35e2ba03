// Opening an administration of 1,000,000 booking lines to the home screen (the load and
// the first activation of the home screen, as at start-up and after a choice of
// administration), warm and with the file out of the system's cache, against the sqlite3
// shell summing the amounts over the index the ledger-total recompute reads. Once with
// the ledger totals marked current in the settings row, once with them to be recomputed.
//
//   bench_openen [--runs N] [--file F]
//
//   --runs N   runs of each measurement; the table gives the median (default 5)
//   --file F   the administration is made once and kept (made anew when missing)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bookkeeping/home/ThuisScherm.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace tkr;

namespace {

constexpr int kRegels = 1'000'000;
const char* const kNaam = "OPENEN";

// The program around the home screen: nothing to show.
struct StilleOmgeving : boekhouding::ThuisOmgeving {
    bool KiesMenu(const std::string&) override { return true; }
    bool MenuWerkt(const std::string&) override { return true; }
    void ToonPopup(const std::string&, int) override { }
    void ToonScherm(const std::string&) override { }
    void ToonSchermVoor(const std::string&, const std::string&) override { }
    bool IngangGelopen() override { return false; }
    void PasDatabaseAan() override { }
    void ZetMenuZichtbaar(const std::string&, bool) override { }
    void MaakOnderhoudZichtbaar() override { }
    void VulRaster(const std::array<std::string, 5>& r) override { regels = r[3]; }
    std::optional<menu::OpenDagboek> OpenDagboek() const override { return std::nullopt; }
    bool SluitWerkSchermen() override { return true; }
    std::string regels;
};

// Drops the file's pages from the system's cache, so the next read comes from the disk.
void uitCache(const std::filesystem::path& bestand)
{
    for (const auto& p : { bestand, std::filesystem::path(bestand.string() + "-wal") }) {
        const int fd = ::open(p.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

double mediaan(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double seconden(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::filesystem::path kept;
    if (!tkrbench::LeesOpties(
            argc, argv, { { "--runs", &runs }, { "--file", &kept } }, "bench_openen [--runs N] [--file F]"))
        return 2;
    // A program folder of its own, the administration in its Database folder.
    const auto thuis
        = std::filesystem::temp_directory_path() / ("tkr-bench-openen-" + std::to_string(getpid()));
    const auto map = thuis / "Database" / kNaam;
    std::filesystem::create_directories(map);
    setenv("TKR_HOME", thuis.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (thuis / "config").c_str(), 1);
    const auto bestand = map / (std::string(kNaam) + ".db");
    if (!kept.empty()) {
        tkrbench::OpenBenchAdministratie(kept, "openen", kRegels);
        db::DatabaseConnectie().close();
        std::filesystem::create_symlink(std::filesystem::absolute(kept), bestand);
    } else {
        tkrbench::OpenBenchAdministratie(bestand, "openen", kRegels);
        db::DatabaseConnectie().close();
    }

    HeadlessMainWindow venster;
    venster.product = tkr::Product::Boekhouding;
    InstalleerHoofdvenster(&venster);
    WerkstationModus = -1;
    Registry::Instance().RegSave("DatabaseDir", (thuis / "Database").string());
    Registry::Instance().RegSave("DatabaseNaam", kNaam);

    StilleOmgeving omgeving;
    const auto open = [&] {
        boekhouding::ThuisScherm scherm(omgeving);
        scherm.Laad();
        scherm.Activeer();
    };
    const auto zetUpdateDel = [&](int waarde) {
        db::Connection c;
        c.open(bestand);
        c.execute("UPDATE TABELA SET UpdateDel=?", { waarde });
    };
    const bool shell = tkrbench::have("sqlite3");
    const auto script = thuis / "som.sql";
    std::ofstream(script) << "SELECT SUM(BEDRAG), SUM(BTW_BEDRAG) FROM TABELB INDEXED BY indxBTotalen;\n";
    const auto shellSom = [&] {
        return tkrbench::runProgram({ "sqlite3", "-batch", bestand.string() }, script.string());
    };

    struct Meting {
        const char* wat;
        double ons = 0;
        double peer = 0;
        const char* doel;
    };
    std::vector<Meting> metingen;
    for (const int updateDel : { 1, 0 }) {
        // Current totals, and totals the settings row says must be recomputed.
        std::vector<double> warm, koud, peerWarm, peerKoud;
        for (int r = 0; r < runs; ++r) {
            zetUpdateDel(updateDel);
            open(); // warms the cache
            zetUpdateDel(updateDel);
            warm.push_back(seconden(open));
            if (shell)
                peerWarm.push_back(shellSom());
            db::DatabaseConnectie().close();
            zetUpdateDel(updateDel);
            uitCache(bestand);
            koud.push_back(seconden(open));
            db::DatabaseConnectie().close();
            if (shell) {
                uitCache(bestand);
                peerKoud.push_back(shellSom());
            }
        }
        const bool huidig = updateDel != 0;
        metingen.push_back({ huidig ? "warm, totals current" : "warm, totals recomputed", mediaan(warm),
            shell ? mediaan(peerWarm) : 0, "under 0.3 s" });
        metingen.push_back({ huidig ? "cold, totals current" : "cold, totals recomputed", mediaan(koud),
            shell ? mediaan(peerKoud) : 0, "at most 1.5x the shell's time" });
    }
    std::printf(
        "\nOpening an administration of %d booking lines to the home screen (%s), median of %d "
        "runs;\nthe sqlite3 shell sums BEDRAG and BTW_BEDRAG over indxBTotalen, the index the recompute "
        "reads\n(ratio: ours / the shell's)\n\n| what | ours | sqlite3 shell | ratio | goal |\n"
        "|---|---|---|---|---|\n",
        kRegels, omgeving.regels.c_str(), runs);
    for (const auto& m : metingen)
        std::printf("| %s | %.3f s | %s | %s | %s |\n", m.wat, m.ons,
            shell ? (tkrbench::fixed(m.peer, 3) + " s").c_str() : "not installed",
            shell ? tkrbench::fixed(m.ons / m.peer, 2).c_str() : "-", m.doel);
    InstalleerHoofdvenster(nullptr);
    std::filesystem::remove_all(thuis);
    return 0;
}
