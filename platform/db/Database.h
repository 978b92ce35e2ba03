#pragma once
// The database layer: one SQLite connection per open administration, statements
// with bound values only, recordsets read into memory (whole, or only the columns a
// reader names), kept as the keys of their rows and read a block at a time, or read
// from the file as the reader moves forward, and transactions that roll back unless
// they are committed.
#include "platform/core/BestandSlot.h"
#include "platform/core/Money.h"

#include <cstddef>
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
// Sixteen bytes: the number and the text share their room, and a text of up to 14
// bytes is kept inside the value itself, so large recordsets stay small.
class Value {
public:
    enum class Type : uint8_t { Null, Integer, Real, Text, Blob };

    Value() { clear(); }
    Value(std::nullptr_t) { clear(); }
    Value(int v) { setInt(v); }
    Value(long v) { setInt(v); }
    Value(long long v) { setInt(v); }
    Value(unsigned v) { setInt(v); }
    Value(unsigned long v) { setInt(static_cast<int64_t>(v)); }
    Value(bool v) { setInt(v ? 1 : 0); }
    Value(double v);
    Value(const char* v) { setText(Type::Text, v ? std::string_view(v) : std::string_view()); }
    Value(const std::string& v) { setText(Type::Text, v); }
    Value(std::string_view v) { setText(Type::Text, v); }
    Value(Money m) { setInt(m.cents()); }
    static Value blob(std::string_view bytes);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value() { release(); }

    Type type() const { return static_cast<Type>(raw_[0]); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions as the screens want them: NULL reads as 0 / "" / 0.00.
    int64_t toInt() const; // Real rounds half away from zero; Text parses leading integer
    double toDouble() const;
    std::string toText() const; // Integer "123", Real without trailing zeros, Blob raw bytes
    // INTEGER holds cents; REAL holds units (rounded to cents); TEXT is parsed ("12.50"/"12,50").
    Money toMoney() const;
    bool toBool() const { return toInt() != 0; }

    friend bool operator==(const Value& a, const Value& b);

private:
    // raw_[0] the type; raw_[1] the length of a text kept inside, or kOnHeap.
    // Inside: the bytes at raw_[2..15]. On the heap: the length at raw_[4..7], the
    // pointer at raw_[8..15]. Integer and real: raw_[8..15].
    static constexpr uint8_t kOnHeap = 0xFF;
    static constexpr size_t kInside = 14;
    void clear();
    void setInt(int64_t v);
    void setText(Type t, std::string_view s);
    void release();
    bool onHeap() const { return raw_[1] == kOnHeap; }
    char* heap() const;
    int64_t intValue() const;
    double realValue() const;
    std::string_view text() const;
    alignas(8) unsigned char raw_[16];
};

using Params = std::vector<Value>;

// The rows of one SELECT, read into memory, with a cursor over them. The values are
// kept row after row in one block (row r, column c at r * fieldCount() + c).
//
// A forward recordset (Connection::stream) holds only its current row: moveNext reads
// the next one from the file, moveFirst runs the statement again. It has no count and
// no rows but the current one; asking for them throws DbError. Its statement lets go of
// the file once the last row has been read, and is closed when the recordset goes.
//
// A paged recordset (Connection::paged) holds the keys of its rows alone and reads the
// values of a block of rows when the cursor reaches it (one going on in order: from its
// walk), keeping the last few blocks: count, order and moves are those of a recordset
// read whole, but a value read stays valid only until the cursor moves to another row,
// and it has no block of all rows (rows() throws DbError).
class Recordset {
public:
    // One row: its values in column order.
    class Row {
    public:
        Row(const Value* first, size_t columns)
            : first_(first)
            , columns_(columns)
        {
        }
        size_t size() const { return columns_; }
        bool empty() const { return columns_ == 0; }
        const Value& operator[](size_t column) const { return first_[column]; }
        const Value& at(size_t column) const;
        const Value* begin() const { return first_; }
        const Value* end() const { return first_ + columns_; }

    private:
        const Value* first_;
        size_t columns_;
    };

    // All rows, for a range-for; valid for as long as the recordset lives.
    class Rows {
    public:
        class iterator {
        public:
            using value_type = Row;
            using difference_type = std::ptrdiff_t;
            iterator(const Value* at, size_t columns)
                : at_(at)
                , columns_(columns)
            {
            }
            Row operator*() const { return Row(at_, columns_); }
            iterator& operator++()
            {
                at_ += columns_;
                return *this;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }
            friend bool operator!=(const iterator& a, const iterator& b) { return a.at_ != b.at_; }

        private:
            const Value* at_;
            size_t columns_;
        };
        Rows(const Value* first, size_t columns, size_t count)
            : first_(first)
            , columns_(columns)
            , count_(count)
        {
        }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        Row operator[](size_t row) const { return Row(first_ + row * columns_, columns_); }
        iterator begin() const { return iterator(first_, columns_); }
        iterator end() const { return iterator(first_ + count_ * columns_, columns_); }

    private:
        const Value* first_;
        size_t columns_;
        size_t count_;
    };

    Recordset() = default;

    bool eof() const { return pos_ >= count_; }
    bool bof() const { return count_ == 0 || pos_ == npos; }
    bool empty() const { return count_ == 0; }
    void moveFirst()
    {
        if (stream_)
            restart();
        else
            pos_ = 0;
    }
    void moveNext()
    {
        if (stream_)
            step();
        else if (pos_ < count_)
            ++pos_;
    }
    void movePrevious();
    void moveLast();
    void move(size_t row);
    size_t position() const { return pos_; }
    size_t recordCount() const;
    bool forwardOnly() const { return stream_ != nullptr; }
    bool paged() const { return pages_ != nullptr; }

    size_t fieldCount() const { return names_.size(); }
    const std::string& fieldName(size_t i) const { return names_.at(i); }
    bool hasField(std::string_view name) const;
    // Field of the current row by name (case-insensitive) or position; throws DbError
    // for an unknown name or when there is no current row.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](size_t column) const;
    // Throws std::out_of_range outside the rows and columns.
    const Value& at(size_t row, size_t column) const;
    Rows rows() const;

private:
    friend class Connection;
    struct Stream;
    struct Pages;
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t indexOf(std::string_view name) const;
    void notForward(const char* what) const;
    const Value& pagedValue(size_t row, size_t column) const;
    void step();
    void restart();
    std::vector<std::string> names_;
    std::vector<Value> values_;
    size_t count_ = 0;
    size_t pos_ = 0;
    // A forward recordset: values_ holds the current row and count_ is 1 while there is
    // one, 0 after the last.
    std::shared_ptr<Stream> stream_;
    // A paged recordset: values_ is empty and the blocks are read through pages_.
    std::shared_ptr<Pages> pages_;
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
    // Which opening of a file the connection holds: a number no other opening of this
    // run has (0 while closed).
    uint64_t opening() const { return db_ ? opening_ : 0; }

    // Runs one statement with bound values; returns the number of rows changed.
    int64_t execute(std::string_view sql, const Params& params = {});
    // Runs one SELECT and reads all its rows.
    Recordset query(std::string_view sql, const Params& params = {});
    // The same, keeping only the named columns of each row (the first column of that
    // name, as the recordset finds a field). A name the statement lacks is not kept:
    // reading it throws DbError as for any unknown field.
    Recordset query(std::string_view sql, const Params& params, const std::vector<std::string>& columns);
    // Runs one SELECT as a forward recordset: each row is read from the file when the
    // reader moves to it, none is kept.
    Recordset stream(std::string_view sql, const Params& params = {});
    // Runs one SELECT as a paged recordset. `keys` gives only the keys of its rows, in order
    // (`keyColumns` whole numbers a row, unique to it, e.g. its tables' rowids); they alone
    // are kept. `rows(n)`, with `params` and n values of the first key, yields those rows (the
    // columns, then the key columns), read a block at a time. `rows(0)`, the walk (empty:
    // none), yields all rows in the keys' order: a cursor going on block after block reads
    // them from it, sorted once, holding the file for reading until it ends, jumps or sees
    // a change. A row gone since the keys were read reads as NULLs.
    Recordset paged(std::string_view keys, const std::function<std::string(size_t)>& rows, size_t keyColumns,
        const Params& params = {});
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
    friend class Recordset;
    sqlite3_stmt* prepare(std::string_view sql, const Params& params);
    void giveBack(sqlite3_stmt* st);
    void clearCache();
    // Prepared statements kept for reuse, by their SQL text; a statement that is
    // in use is taken out of the cache until it is given back.
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
    [[noreturn]] void fail(int rc, std::string_view what) const;
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    uint64_t opening_ = 0;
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
// behind by a crash is not held by anyone and so does not count. A program that replaces
// the database file (a restore, a conversion, a repair) holds the lock alone from its last
// check to the moment the new file is in place, so that no program opens the file it
// replaces.
class AdministrationLock {
public:
    AdministrationLock() = default;
    ~AdministrationLock() { release(); }
    AdministrationLock(const AdministrationLock&) = delete;
    AdministrationLock& operator=(const AdministrationLock&) = delete;

    // Marks the administration open by this program. Other programs may hold it open at
    // the same time (their writes wait for each other); false when a program holds it
    // alone to replace it (inUse()), or when the lock file cannot be used: reason() says
    // why, naming the file.
    bool acquire(const std::filesystem::path& databaseFile);
    // Holds the administration alone, to replace its file: false when some program (this
    // one included) has it open (inUse()), or when the lock file cannot be used (reason()).
    bool acquireAlone(const std::filesystem::path& databaseFile);
    void release() { lock_.LaatLos(); }
    bool held() const { return lock_.Vast(); }
    // The last acquire failed because another holder had it (not because of the file).
    bool inUse() const { return inUse_; }
    // Why the last acquire failed on the lock file itself, naming it ("het slotbestand
    // /a/DEMO/DEMO.db.lock kan niet worden gebruikt: ..."); empty otherwise.
    const std::string& reason() const { return reason_; }
    static std::filesystem::path lockFileOf(const std::filesystem::path& databaseFile);
    // True when some program (this one included) holds the administration open, or when
    // its lock file cannot be opened to tell. A program that replaces the file takes
    // acquireAlone instead: this answer may be old by the time it acts.
    static bool isHeld(const std::filesystem::path& databaseFile);

private:
    bool take(const std::filesystem::path& databaseFile, BestandSlot::Soort soort);
    BestandSlot lock_;
    bool inUse_ = false;
    std::string reason_;
};

// The extension of administration database files.
inline constexpr const char* kDatabaseExtension = ".db";

// The one connection to the open administration.
Connection& DatabaseConnectie();

} // namespace tkr::db
