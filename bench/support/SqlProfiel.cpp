/*
 * Collects what SQLite reports about a connection's statements through its trace hook, and times
 * one statement run directly on the engine. Both classes register themselves in the constructor
 * and unregister in the destructor; the static trace functions get their object back through the
 * pointer given at registration. A connection holds one trace hook, so a second object on it
 * replaces the first, and the connection must stay open until the object is gone.
 */
#include "bench/support/SqlProfiel.h"

#include "bench/support/PeerRun.h"

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace tkrbench {

SqlProfiel::SqlProfiel(sqlite3* db)
    : db_(db)
{
    sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, trace, this);
}

SqlProfiel::~SqlProfiel()
{
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int SqlProfiel::trace(unsigned, void* zelf, void* statement, void* tijd)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    // The key is the text with its placeholders, so runs with different bound values add up in one
    // counter.
    auto& t = static_cast<SqlProfiel*>(zelf)->tellers_[sql ? sql : "?"];
    ++t.runs;
    t.nanoseconden += static_cast<int64_t>(*static_cast<sqlite3_uint64*>(tijd));
    return 0;
}

void SqlProfiel::print(size_t top) const
{
    std::vector<std::pair<std::string, Teller>> rijen(tellers_.begin(), tellers_.end());
    std::sort(rijen.begin(), rijen.end(),
        [](const auto& a, const auto& b) { return a.second.nanoseconden > b.second.nanoseconden; });
    std::printf("\n| statement | runs | total | mean |\n|---|---|---|---|\n");
    for (size_t i = 0; i < rijen.size() && i < top; ++i) {
        const auto& [sql, t] = rijen[i];
        // 6,000,000 ns over 3 runs prints as 0.006 s in total and 2.000 ms on average.
        std::printf("| %.110s | %lld | %.3f s | %.3f ms |\n", sql.c_str(), static_cast<long long>(t.runs),
            static_cast<double>(t.nanoseconden) / 1e9,
            static_cast<double>(t.nanoseconden) / 1e6 / static_cast<double>(std::max<int64_t>(t.runs, 1)));
    }
    std::fflush(stdout);
}

SqlOpname::SqlOpname(sqlite3* db)
    : db_(db)
{
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, trace, this);
}

SqlOpname::~SqlOpname()
{
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int SqlOpname::trace(unsigned, void* zelf, void* statement, void*)
{
    // The expanded text belongs to the caller, so it is copied and then freed; when SQLite gives
    // null the statement is left out.
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        static_cast<SqlOpname*>(zelf)->statements.emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

double MotorAlleen(sqlite3* db, const std::string& sql, int runs)
{
    return tkrbench::best(runs, [&] {
        sqlite3_stmt* st = nullptr;
        // Preparing falls inside the timed call, so each run includes it.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        const int n = sqlite3_column_count(st);
        int64_t som = 0;
        // Each value read feeds the sum, which the test below uses. An empty text adds 0, its
        // closing byte.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                    som += sqlite3_column_bytes(st, i) + sqlite3_column_text(st, i)[0];
                else
                    som += sqlite3_column_int64(st, i);
        sqlite3_finalize(st);
        if (som == 42)
            std::printf(" ");
    });
}

} // namespace tkrbench
