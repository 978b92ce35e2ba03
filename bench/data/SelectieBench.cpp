// The booking-line store's selections over an administration of 1,000,000 booking
// lines, in one run: our selection kept (the statement run and held by the record
// class: a selection in order holds the keys of its rows and reads their values a
// block at a time), kept and then walked (every row once, every column read), and read
// forward (the rows walked once the same way, none kept), each with the peak memory it
// added; the engine alone (the selection's statement stepped through and every column
// read, straight on SQLite, nothing kept); and the sqlite3 shell running that statement
// with the same values on the same file. The ratio is the shell's time over that of the
// forward read.
//
//   bench_selecties [--runs N] [--file F] [--only TEXT] [--plan] [--without-indexes]
//
//   --file F            the file is made once and kept (made anew when missing)
//   --only TEXT         only the selections whose name holds TEXT
//   --plan              prints each statement's query plan
//   --without-indexes   also times our selections once on the file without the
//                       booking-line indexes (dropped in a transaction that is
//                       rolled back)
#include "admin/layout/AdministratieLayout.h"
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
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

using namespace tkr;

namespace {

constexpr int kRegels = 1'000'000;

struct Selectie {
    const char* naam;
    // Runs the selection through the record class.
    std::function<RecordRef(mutatieboeken&)> run;
};

// A selection of `GetMutatieBoeken` under command code `code` with search terms `z`.
Selectie kies(const char* naam, const char* code, std::array<const char*, 5> z)
{
    return { naam, [code, z](mutatieboeken& mb) {
                mb.Opdracht = code;
                return mb.GetMutatieBoeken(z[0], z[1], z[2], z[3], z[4]);
            } };
}

std::vector<Selectie> selecties()
{
    return {
        kies("journal lines, cash journal (menuknop1)", "menuknop1", { "KAS", "N", "1000", "", "" }),
        kies("journal lines, sales journal (menuknop1)", "menuknop1", { "VERKOO", "V", "1300", "", "" }),
        kies("invoice journal, all lines (menuknop1)", "menuknop1", { "FAKTUU", "F", "1300", "F", "" }),
        kies("invoice journal, one invoice (menuknop1)", "menuknop1", { "FAKTUU", "F", "1300", "", "1234" }),
        kies("journal overview, cash journal (menuknop2)", "menuknop2", { "KAS", "N", "1000", "", "" }),
        kies("journal overview, invoice journal (menuknop2)", "menuknop2", { "FAKTUU", "F", "1300", "", "" }),
        kies("mutation overview (menuknop33)", "menuknop33", { "", "", "", "", "" }),
        kies("ledger card of one debtor (menuknop512)", "menuknop512", { "", "", "", "", "17" }),
        kies("items of one debtor (menuknop513)", "menuknop513", { "", "", "", "17", "" }),
        kies("items of all debtors (menuknop514)", "menuknop514", { "", "", "", "", "" }),
        kies("items per invoice (menuknop515)", "menuknop515", { "", "", "", "", "" }),
        kies("invoices to print (menuknop61)", "menuknop61", { "FAKTUU", "F", "", "", "" }),
        kies("reminders (menuknop62)", "menuknop62", { "FAKTUU", "F", "1300", "", "" }),
        kies("invoice check (menuknop65)", "menuknop65", { "FAKTUU", "F", "1300", "", "" }),
        kies("ledger account (menuknop71)", "menuknop71", { "", "", "", "", "" }),
        kies("telebanking (menuknop91)", "menuknop91", { "BANK", "N", "1020", "", "" }),
        kies("journal print (menuknop101)", "menuknop101", { "KAS", "N", "", "", "" }),
        { "all lines of the booking year",
            [](mutatieboeken& mb) { return mb.GetAlleMutatieBoeken("0", "0"); } },
        { "ledger balances, second pass",
            [](mutatieboeken& mb) { return mb.GetAlleMutatieBoekenSaldivdRekeningen(1); } },
        { "search in the cash journal",
            [](mutatieboeken& mb) {
                mb.Opdracht = "ZoekenNaar";
                mb.Zoekterm[0] = "KAS";
                return mb.ZoekMutatieRegels("regel 12345");
            } },
    };
}

struct Uitkomst {
    double tijd = 0;
    double piek = 0; // MB the process's peak rose over what it held before
    size_t rijen = 0;
    std::string sql; // the selection's statement (the last one run)
};

// Every value of the current row read, as a report reads its fields.
int64_t leesRij(const db::Recordset& rs)
{
    int64_t som = 0;
    for (size_t i = 0; i < rs.fieldCount(); ++i) {
        const db::Value& v = rs[i];
        som += v.type() == db::Value::Type::Text ? static_cast<int64_t>(v.toText().size()) : v.toInt();
    }
    return som;
}

// How a run reads the selection: kept (the rows counted), kept and every row walked
// once with every column read, or read forward the same way.
enum class Lezing { Bewaard, BewaardGelopen, Vooruit };

// The selection read as `lezing` says.
Uitkomst selecteer(const Selectie& s, int runs, Lezing lezing, tkrbench::SqlOpname& opname)
{
    const bool vooruit = lezing == Lezing::Vooruit;
    Uitkomst u;
    const double voor = tkrbench::procStatusMB("VmRSS");
    tkrbench::resetPeakMemory();
    u.tijd = tkrbench::best(runs, [&] {
        mutatieboeken mb;
        mb.Vooruit = vooruit;
        opname.statements.clear();
        mb.Relatie = 17;
        mb.Rekening = "1000";
        mb.Factuur = "1234";
        RecordRef r = s.run(mb);
        if (lezing == Lezing::Bewaard) {
            u.rijen = r->recordCount();
            return;
        }
        int64_t som = 0;
        u.rijen = 0;
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            som += leesRij(*r);
            ++u.rijen;
        }
        if (som == 42)
            std::printf(" ");
    });
    u.piek = std::max(0.0, tkrbench::procStatusMB("VmHWM") - voor);
    if (!opname.statements.empty())
        u.sql = opname.statements.back();
    return u;
}

void toonPlan(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

std::string seconden(double t)
{
    return tkrbench::fixed(t, 3) + " s";
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    std::filesystem::path bestand;
    bool plan = false, zonder = false;
    std::string alleen;
    if (!tkrbench::LeesOpties(argc, argv,
            { { "--runs", &runs }, { "--file", &bestand }, { "--only", &alleen }, { "--plan", &plan },
                { "--without-indexes", &zonder } },
            "bench_selecties [--runs N] [--file F] [--only TEXT] [--plan] [--without-indexes]"))
        return 2;
    const bool bewaar = !bestand.empty();
    bestand = tkrbench::OpenBenchAdministratie(bestand, "selecties", kRegels);
    auto& c = db::DatabaseConnectie();
    // The booking year of the benchmark administration.
    Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
    Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
    tkrbench::SqlOpname opname(c.handle());

    const bool shell = tkrbench::have("sqlite3");
    const auto sqlBestand = std::filesystem::temp_directory_path()
        / ("tkr-bench-selectie-" + std::to_string(getpid()) + ".sql");
    std::vector<Selectie> lijst;
    for (auto& s : selecties())
        if (std::string(s.naam).find(alleen) != std::string::npos)
            lijst.push_back(std::move(s));
    std::vector<Uitkomst> met;
    std::vector<double> bewaard; // the kept time of each selection
    std::printf("\nSelections over %d booking lines, best of %d runs\n"
                "(kept: the rows held by the record class; forward: walked once, every column read,\n"
                " none kept; peak: what the process's peak memory rose; engine alone: the same\n"
                " statement on SQLite, every column read, nothing kept; ratio: the shell's time /\n"
                " forward)\n\n"
                "| selection | rows | kept | peak | kept, walked | peak | forward | peak | engine alone | sqlite3 "
                "shell | ratio |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|\n",
        kRegels, runs);
    for (const Selectie& s : lijst) {
        const Uitkomst u = selecteer(s, runs, Lezing::Bewaard, opname);
        const Uitkomst w = selecteer(s, runs, Lezing::BewaardGelopen, opname);
        // The forward read runs the selection's own statement, which the peers run too.
        const Uitkomst v = selecteer(s, runs, Lezing::Vooruit, opname);
        if (u.rijen != v.rijen || w.rijen != v.rijen)
            std::printf("(!) %s: %zu rows kept, %zu walked, %zu read forward\n", s.naam, u.rijen, w.rijen,
                v.rijen);
        met.push_back(v);
        bewaard.push_back(u.tijd);
        std::string peer = "not installed";
        double ratio = 0;
        if (shell && !v.sql.empty()) {
            std::ofstream(sqlBestand) << v.sql << ";\n";
            const double t = tkrbench::bestProgram(
                runs, { "sqlite3", "-batch", "-readonly", bestand.string() }, sqlBestand.string());
            peer = seconden(t);
            ratio = t / v.tijd;
        }
        std::printf("| %s | %zu | %s | %.0f MB | %s | %.0f MB | %s | %.0f MB | %s | %s | %.2f |\n", s.naam,
            u.rijen, seconden(u.tijd).c_str(), u.piek, seconden(w.tijd).c_str(), w.piek,
            seconden(v.tijd).c_str(), v.piek,
            v.sql.empty() ? "-" : seconden(tkrbench::MotorAlleen(c.handle(), v.sql, runs)).c_str(),
            peer.c_str(), ratio);
        std::fflush(stdout);
    }
    if (plan) {
        std::printf("\nQuery plans\n");
        for (size_t k = 0; k < lijst.size(); ++k) {
            std::printf("\n%s\n  %s\n", lijst[k].naam, met[k].sql.c_str());
            toonPlan(c.handle(), met[k].sql);
        }
    }

    if (zonder) {
        db::Transaction tx(c);
        for (const auto& i : admin::BoekingsIndexen())
            c.execute(std::string("DROP INDEX ") + i.naam);
        std::vector<tkrbench::Line> regels;
        for (size_t k = 0; k < lijst.size(); ++k) {
            const Uitkomst u = selecteer(lijst[k], 1, Lezing::Bewaard, opname);
            regels.push_back({ lijst[k].naam, seconden(bewaard[k]) + " with the indexes",
                seconden(u.tijd) + " without", u.tijd / bewaard[k], "" });
        }
        // Rolled back: the file keeps its indexes.
        tkrbench::printTable("The same without the booking-line indexes", "time without / time with", regels);
    }
    c.close();
    std::filesystem::remove(sqlBestand);
    if (!bewaar)
        std::filesystem::remove(bestand);
    return 0;
}
