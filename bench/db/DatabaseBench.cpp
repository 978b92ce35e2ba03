// Bulk insert and summing of one million booking-line rows in one transaction.
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace tkr;
using namespace tkr::db;

namespace {

// The process number keeps simultaneous runs apart; within one process both benchmarks use the
// same path.
std::filesystem::path benchFile()
{
    return std::filesystem::temp_directory_path() / ("tkr-bench-" + std::to_string(getpid()) + ".db");
}

// Needs an empty table, because REGEL is the primary key and starts at 1. Accounts cycle through
// 1000 to 1039 and amounts through 0 to 9999 cents: row 41 puts 41 cents on account 1001.
void fill(Connection& db, int rows)
{
    Transaction t(db);
    for (int i = 1; i <= rows; ++i)
        db.execute("INSERT INTO TABELB (REGEL, REKEN, BEDRAG, DATUM) VALUES (?, ?, ?, ?)",
            { i, 1000 + i % 40, Money::fromCents(i % 10000), "2019-03-31" });
    t.commit();
}

void openFresh(Connection& db)
{
    // A file left behind would already hold TABELB, and creating the table would fail.
    std::filesystem::remove(benchFile());
    db.open(benchFile(), Connection::Mode::Create);
    db.executeScript(
        "CREATE TABLE TABELB (REGEL INTEGER PRIMARY KEY, REKEN INTEGER, BEDRAG INTEGER, DATUM date)");
}

void BM_InsertMillionLines(benchmark::State& state)
{
    for (auto _ : state) {
        // Making the file and its table stays out of the measured time.
        state.PauseTiming();
        Connection db;
        openFresh(db);
        state.ResumeTiming();
        fill(db, 1'000'000);
    }
    std::filesystem::remove(benchFile());
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_InsertMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SumMillionLinesPerAccount(benchmark::State& state)
{
    Connection db;
    openFresh(db);
    fill(db, 1'000'000);
    for (auto _ : state) {
        // Starts at zero in each pass; the million rows hold 100 rounds of 0 to 9999 cents,
        // together 4,999,500,000 cents.
        Money total;
        db.forEach("SELECT REKEN, SUM(BEDRAG) FROM TABELB GROUP BY REKEN", {}, [&](const auto& row) {
            total += row[1].toMoney();
            return true;
        });
        benchmark::DoNotOptimize(total);
    }
    db.close();
    std::filesystem::remove(benchFile());
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_SumMillionLinesPerAccount)->Unit(benchmark::kMillisecond);

} // namespace
