// The invoice browser's list over an administration of 1,000,000 booking lines (100,000
// invoices of a debtor line and nine article lines): our list beside the sqlite3 shell
// running the same statement on the same file, with the peak memory our list added. The
// ratio is our time over the shell's (goal: at most 1.5).
//
//   bench_facturen [--runs N] [--file F] [--lines N]
//
//   --file F    the file is made once and kept (made anew when missing)
//   --lines N   the number of booking lines of a new file (1,000,000)
#include "bench/data/BenchAdministratie.h"
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "bench/support/SqlProfiel.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tkr;

namespace {

// Invoices of ten lines each over 2024: the debtor line of one of 500 debtors and nine
// article lines; amounts in cents.
void VulFacturen(int regels)
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    c.execute("DELETE FROM TABELB");
    c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?-1) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT i / 10 % 12 + 1, 'FAKTUU', 'F', i + 1, CASE WHEN i % 10 = 0 THEN 1300 ELSE 8101 END, 0, "
        "CASE WHEN i % 10 = 0 THEN 'D' ELSE 'F' END, (i / 10) % 500 + 1, i / 10 + 1, "
        "date('2024-01-01', '+' || (i / 10 % 366) || ' days'), CASE WHEN i % 10 = 0 THEN 9 * 1210 ELSE -1210 "
        "END, "
        "CASE WHEN i % 10 = 0 THEN 'Levering ' || (i / 10 + 1) ELSE '      1.000      12.100  0.001' END, "
        "CASE WHEN i % 10 = 0 THEN (i / 10) % 500 + 1 ELSE i % 1000 + 1 END, 1, 0, 0, 0, 0 FROM n",
        { regels });
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    int regels = 1'000'000;
    std::filesystem::path bestand;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--file", &bestand }, { "--lines", &regels, 10 } },
            "bench_facturen [--runs N] [--file F] [--lines N]"))
        return 2;
    const bool bewaar = !bestand.empty();
    const bool nieuw = bestand.empty() || !std::filesystem::exists(bestand);
    bestand = tkrbench::OpenBenchAdministratie(bestand, "facturen", 1);
    if (nieuw) {
        std::printf("adding %d booking lines of invoices ...\n", regels);
        VulFacturen(regels);
    }
    auto& c = db::DatabaseConnectie();
    tkrbench::SqlOpname opname(c.handle());
    size_t rijen = 0;
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    const double tijd = tkrbench::best(runs, [&] {
        opname.statements.clear();
        rijen = facturen::opslag::LeesFactuurLijst().size();
    });
    const double piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
    std::string peer = "not installed";
    double ratio = 0;
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-facturen-" + std::to_string(getpid()) + ".sql");
    if (tkrbench::have("sqlite3") && !opname.statements.empty()) {
        std::ofstream(sqlBestand) << opname.statements.back() << ";\n";
        const double t = tkrbench::bestProgram(
            runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
        peer = tkrbench::fixed(t, 3) + " s";
        ratio = tijd / t;
    }
    std::printf(
        "\nThe invoice browser's list over %lld booking lines, best of %d runs\n"
        "(peak: what the process's peak memory rose; ratio: ours / the sqlite3 shell, goal at "
        "most 1.5)\n\n| list | invoices | ours | peak | sqlite3 shell | ratio |\n|---|---|---|---|---|---|\n"
        "| invoice browser | %zu | %s s | %.0f MB | %s | %.2f |\n",
        static_cast<long long>(c.query("SELECT COUNT(*) FROM TABELB")[0].toInt()), runs, rijen,
        tkrbench::fixed(tijd, 3).c_str(), piek, peer.c_str(), ratio);
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
