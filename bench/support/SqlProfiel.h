#pragma once
// Where a benchmark's database time goes: the time SQLite spent in each statement
// text, summed over its runs, printed as a table with the most expensive first.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace tkrbench {

class SqlProfiel {
public:
    // Starts counting the statements of `db` (the program's connection handle).
    explicit SqlProfiel(sqlite3* db);
    ~SqlProfiel();
    SqlProfiel(const SqlProfiel&) = delete;
    SqlProfiel& operator=(const SqlProfiel&) = delete;

    // The `top` most expensive statement texts, with runs, total and mean time.
    void print(size_t top = 15) const;

    struct Teller {
        int64_t runs = 0;
        int64_t nanoseconden = 0;
    };
    const std::map<std::string, Teller>& tellers() const { return tellers_; }

private:
    static int trace(unsigned soort, void* zelf, void* statement, void* tijd);
    sqlite3* db_;
    std::map<std::string, Teller> tellers_;
};

// The statements a connection runs, with their values written in, in the order they
// started (the last one is the statement a selection ran).
class SqlOpname {
public:
    explicit SqlOpname(sqlite3* db);
    ~SqlOpname();
    SqlOpname(const SqlOpname&) = delete;
    SqlOpname& operator=(const SqlOpname&) = delete;
    std::vector<std::string> statements;

private:
    static int trace(unsigned soort, void* zelf, void* statement, void*);
    sqlite3* db_;
};

// The engine alone: the statement stepped through on `db` with every column of every
// row read and nothing kept; the shortest wall time of `runs` runs, in seconds.
double MotorAlleen(sqlite3* db, const std::string& sql, int runs);

} // namespace tkrbench
