#pragma once
// The database layer: one SQLite connection per open administration, statements
// with bound values only, recordsets read into memory, and transactions that roll
// back unless they are committed.
#include "platform/core/Money.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tkr::db {

class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& what)
        : std::runtime_error(what)
        , code_(code)
    {
    }
    int code() const { return code_; }

private:
    int code_;
};

// One value of a column or a parameter. Money binds as whole cents (INTEGER), so it
// belongs in the INTEGER money columns; for a REAL column bind `money.toDouble()`.
class Value {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(int v)
        : type_(Type::Integer)
        , int_(v)
    {
    }
    Value(long v)
        : type_(Type::Integer)
        , int_(v)
    {
    }
    Value(long long v)
        : type_(Type::Integer)
        , int_(v)
    {
    }
    Value(unsigned v)
        : type_(Type::Integer)
        , int_(v)
    {
    }
    Value(unsigned long v)
        : type_(Type::Integer)
        , int_(static_cast<int64_t>(v))
    {
    }
    Value(bool v)
        : type_(Type::Integer)
        , int_(v ? 1 : 0)
    {
    }
    Value(double v)
        : type_(Type::Real)
        , real_(v)
    {
    }
    Value(const char* v)
        : type_(Type::Text)
        , text_(v ? v : "")
    {
    }
    Value(std::string v)
        : type_(Type::Text)
        , text_(std::move(v))
    {
    }
    Value(std::string_view v)
        : type_(Type::Text)
        , text_(v)
    {
    }
    Value(Money m)
        : type_(Type::Integer)
        , int_(m.cents())
    {
    }
    static Value blob(std::string bytes);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions as the screens want them: NULL reads as 0 / "" / 0.00.
    int64_t toInt() const; // Real rounds half away from zero; Text parses leading integer
    double toDouble() const;
    std::string toText() const; // Integer "123", Real without trailing zeros, Blob raw bytes
    // INTEGER holds cents; REAL holds units (rounded to cents); TEXT is parsed ("12.50"/"12,50").
    Money toMoney() const;
    bool toBool() const { return toInt() != 0; }

    friend bool operator==(const Value& a, const Value& b);

private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0;
    std::string text_;
};

using Params = std::vector<Value>;

// The rows of one SELECT, read into memory, with a cursor over them.
class Recordset {
public:
    Recordset() = default;

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return rows_.empty() || pos_ == npos; }
    bool empty() const { return rows_.empty(); }
    void moveFirst() { pos_ = 0; }
    void moveNext()
    {
        if (pos_ < rows_.size())
            ++pos_;
    }
    void movePrevious() { pos_ = pos_ == 0 || pos_ == npos ? npos : pos_ - 1; }
    void moveLast() { pos_ = rows_.empty() ? 0 : rows_.size() - 1; }
    void move(size_t row) { pos_ = row; }
    size_t position() const { return pos_; }
    size_t recordCount() const { return rows_.size(); }

    size_t fieldCount() const { return names_.size(); }
    const std::string& fieldName(size_t i) const { return names_.at(i); }
    bool hasField(std::string_view name) const;
    // Field of the current row by name (case-insensitive) or position; throws DbError
    // for an unknown name or when there is no current row.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](size_t column) const;
    const Value& at(size_t row, size_t column) const { return rows_.at(row).at(column); }
    const std::vector<std::vector<Value>>& rows() const { return rows_; }

private:
    friend class Connection;
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t indexOf(std::string_view name) const;
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    size_t pos_ = 0;
};

struct ColumnInfo {
    std::string name;
    std::string type;
    bool notNull = false;
    bool primaryKey = false;
};

class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file (Create makes it when missing); throws DbError on failure.
    void open(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Runs one statement with bound values; returns the number of rows changed.
    int64_t execute(std::string_view sql, const Params& params = {});
    // Runs one SELECT and reads all its rows.
    Recordset query(std::string_view sql, const Params& params = {});
    // First column of the first row, or NULL when there is no row.
    Value scalar(std::string_view sql, const Params& params = {});
    // Calls `row` for each row without keeping them (large reads); stop by returning false.
    void forEach(std::string_view sql, const Params& params,
        const std::function<bool(const std::vector<Value>&)>& row);
    // Several statements without values (table layouts); stops at the first error.
    void executeScript(std::string_view sql);
    int64_t lastInsertRowId() const;

    // Makes another database file readable under `alias` (a plain identifier chosen by
    // the program, never by data); the path is bound, never written into the SQL.
    void attach(const std::filesystem::path& file, std::string_view alias);
    void detach(std::string_view alias);

    bool tableExists(std::string_view table, std::string_view schema = "main");
    bool columnExists(std::string_view table, std::string_view column, std::string_view schema = "main");
    std::vector<ColumnInfo> columns(std::string_view table, std::string_view schema = "main");
    std::vector<std::string> tables(std::string_view schema = "main");

    bool inTransaction() const;
    sqlite3* handle() const { return db_; }

    // Quotes an identifier that comes from the program's own table of names.
    static std::string quoteIdentifier(std::string_view name);
    // Escapes %, _ and \ so typed text is searched literally with LIKE ... ESCAPE '\'.
    static std::string likeLiteral(std::string_view text);

private:
    friend struct StatementLease;
    sqlite3_stmt* prepare(std::string_view sql, const Params& params);
    void giveBack(sqlite3_stmt* st);
    void clearCache();
    // Prepared statements kept for reuse, by their SQL text; a statement that is
    // in use is taken out of the cache until it is given back.
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
    [[noreturn]] void fail(int rc, std::string_view what) const;
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

// A change that stands or falls as a whole. Nested guards become savepoints.
// The destructor rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Connection& c_;
    std::string savepoint_;
    bool done_ = false;
};

// The sign that an administration is open: a file "<database>.lock" beside it, held
// with an advisory lock for as long as the administration is open. A lock file left
// behind by a crash is not held by anyone and so does not count.
class AdministrationLock {
public:
    AdministrationLock() = default;
    ~AdministrationLock() { release(); }
    AdministrationLock(const AdministrationLock&) = delete;
    AdministrationLock& operator=(const AdministrationLock&) = delete;

    // Marks the administration open by this program. Other programs may hold it open at
    // the same time (their writes wait for each other); false only when the lock file
    // cannot be made.
    bool acquire(const std::filesystem::path& databaseFile);
    void release();
    bool held() const { return fd_ >= 0; }
    static std::filesystem::path lockFileOf(const std::filesystem::path& databaseFile);
    // True when some program (this one included) holds the administration open. A file
    // that is to be replaced (the repair) may only be replaced when this is false.
    static bool isHeld(const std::filesystem::path& databaseFile);

private:
    int fd_ = -1;
    std::filesystem::path file_;
};

// The extension of administration database files.
inline constexpr const char* kDatabaseExtension = ".db";

// The one connection to the open administration.
Connection& DatabaseConnectie();

} // namespace tkr::db
