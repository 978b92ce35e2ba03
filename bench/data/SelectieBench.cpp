// The booking screens' selections over an administration of 1,000,000 booking
// lines: our selection (the statement, read into the record class) against the
// sqlite3 shell running the same statement with the same values on the same
// file, and against our own selection on the file without the booking-line
// indexes, in one run.
//
//   bench_selecties [runs] [file]   a given file is made once and kept
#include "admin/layout/AdministratieLayout.h"
#include "bench/data/BenchAdministratie.h"
#include "bench/support/PeerRun.h"
#include "data/Gedeeld.h"
#include "data/mutatieboeken.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

using namespace tkr;

namespace {

constexpr int kRegels = 1'000'000;

struct Selectie {
    const char* naam;
    const char* code;
    std::array<const char*, 5> z;
};

const Selectie kSelecties[] = {
    { "journal lines (menuknop1, KAS)", "menuknop1", { "KAS", "N", "1000", "", "" } },
    { "invoice journal (menuknop1, FAKTUU)", "menuknop1", { "FAKTUU", "F", "1300", "F", "" } },
    { "journal overview (menuknop2, KAS)", "menuknop2", { "KAS", "N", "1000", "", "" } },
    { "debtor ledger card (menuknop512)", "menuknop512", { "", "", "", "", "17" } },
    { "items of all debtors (menuknop514)", "menuknop514", { "", "", "", "", "" } },
    { "mutation overview (menuknop33)", "menuknop33", { "", "", "", "", "" } },
    { "reminders (menuknop62)", "menuknop62", { "FAKTUU", "F", "1300", "", "" } },
    { "ledger account (menuknop71)", "menuknop71", { "", "", "", "", "" } },
};

// The statements the connection ran, with their values written in.
std::vector<std::string> uitgevoerd;

int onthoud(unsigned, void*, void* statement, void*)
{
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        uitgevoerd.emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

struct Uitkomst {
    double tijd = 0;
    size_t rijen = 0;
    std::string sql; // the selection's statement (the last one run)
};

Uitkomst selecteer(const Selectie& s, int runs)
{
    Uitkomst u;
    mutatieboeken mb;
    u.tijd = tkrbench::best(runs, [&] {
        uitgevoerd.clear();
        HuidigeMenuknop = s.code;
        HuidigRelatieNummer = 17;
        Boekingsregel.REKEN = "1000";
        auto r = mb.GetMutatieBoeken(s.z[0], s.z[1], s.z[2], s.z[3], s.z[4]);
        u.rijen = r->recordCount();
    });
    if (!uitgevoerd.empty())
        u.sql = uitgevoerd.back();
    return u;
}

std::string seconden(double t)
{
    return tkrbench::fixed(t, 3) + " s";
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    const bool bewaar = argc > 2;
    const std::filesystem::path bestand = bewaar ? std::filesystem::path(argv[2])
                                                 : std::filesystem::temp_directory_path()
            / ("tkr-bench-selecties-" + std::to_string(getpid()) + ".db");
    if (!std::filesystem::exists(bestand)) {
        std::printf("making %s ...\n", bestand.c_str());
        tkrbench::MaakBenchAdministratie(bestand, kRegels);
    }
    auto& c = db::DatabaseConnectie();
    c.close();
    c.open(bestand);
    // The booking year of the benchmark administration.
    AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    AdministratieKenmerken.BoekjaarTot = "31-12-2024";
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, onthoud, nullptr);

    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-selectie-" + std::to_string(getpid()) + ".sql");
    std::vector<Uitkomst> met;
    std::vector<tkrbench::Line> regels;
    for (const Selectie& s : kSelecties) {
        const Uitkomst u = selecteer(s, runs);
        met.push_back(u);
        std::string peer = "sqlite3 not installed";
        double ratio = 0;
        if (shell && !u.sql.empty()) {
            std::ofstream(sqlBestand) << u.sql << ";\n";
            const double t = tkrbench::bestProgram(
                runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
            peer = seconden(t) + " (sqlite3 shell, same statement)";
            ratio = t / u.tijd;
        }
        regels.push_back({ std::string(s.naam) + ", " + std::to_string(u.rijen) + " rows", seconden(u.tijd),
            peer, ratio, "under 0.3 s" });
    }
    tkrbench::printTable("Selections over " + std::to_string(kRegels) + " booking lines, best of "
            + std::to_string(runs) + " runs",
        "the shell's time / ours", regels);

    // The same selections without the booking-line indexes, once each.
    {
        db::Transaction tx(c);
        for (const auto& i : admin::BoekingsIndexen())
            c.execute(std::string("DROP INDEX ") + i.naam);
        std::vector<tkrbench::Line> zonder;
        for (size_t k = 0; k < std::size(kSelecties); ++k) {
            const Uitkomst u = selecteer(kSelecties[k], 1);
            zonder.push_back({ kSelecties[k].naam, seconden(met[k].tijd) + " with the indexes",
                seconden(u.tijd) + " without", u.tijd / met[k].tijd, "" });
        }
        // Rolled back: the file keeps its indexes.
        tkrbench::printTable("The same without the booking-line indexes", "time without / time with", zonder);
    }
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
