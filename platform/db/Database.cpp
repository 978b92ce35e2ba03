#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <memory>
#include <unordered_map>
#include <wctype.h>

namespace tkr::db {

// ---------------------------------------------------------------- Value

static_assert(sizeof(Value) == 16, "a value is sixteen bytes");

void Value::clear()
{
    std::memset(raw_, 0, sizeof raw_);
}

void Value::setInt(int64_t v)
{
    clear();
    raw_[0] = static_cast<unsigned char>(Type::Integer);
    std::memcpy(raw_ + 8, &v, sizeof v);
}

Value::Value(double v)
{
    clear();
    raw_[0] = static_cast<unsigned char>(Type::Real);
    std::memcpy(raw_ + 8, &v, sizeof v);
}

void Value::setText(Type t, std::string_view s)
{
    clear();
    raw_[0] = static_cast<unsigned char>(t);
    if (s.size() <= kInside) {
        raw_[1] = static_cast<unsigned char>(s.size());
        if (!s.empty())
            std::memcpy(raw_ + 2, s.data(), s.size());
        return;
    }
    if (s.size() > UINT32_MAX)
        throw std::length_error("value too long");
    const auto size = static_cast<uint32_t>(s.size());
    char* p = new char[size];
    std::memcpy(p, s.data(), size);
    raw_[1] = kOnHeap;
    std::memcpy(raw_ + 4, &size, sizeof size);
    std::memcpy(raw_ + 8, &p, sizeof p);
}

char* Value::heap() const
{
    char* p;
    std::memcpy(&p, raw_ + 8, sizeof p);
    return p;
}

void Value::release()
{
    if (onHeap())
        delete[] heap();
}

int64_t Value::intValue() const
{
    int64_t v;
    std::memcpy(&v, raw_ + 8, sizeof v);
    return v;
}

double Value::realValue() const
{
    double v;
    std::memcpy(&v, raw_ + 8, sizeof v);
    return v;
}

std::string_view Value::text() const
{
    const Type t = type();
    if (t != Type::Text && t != Type::Blob)
        return {};
    if (!onHeap())
        return std::string_view(reinterpret_cast<const char*>(raw_ + 2), raw_[1]);
    uint32_t size;
    std::memcpy(&size, raw_ + 4, sizeof size);
    return std::string_view(heap(), size);
}

Value::Value(const Value& o)
{
    if (o.onHeap())
        setText(o.type(), o.text());
    else
        std::memcpy(raw_, o.raw_, sizeof raw_);
}

Value::Value(Value&& o) noexcept
{
    std::memcpy(raw_, o.raw_, sizeof raw_);
    if (o.onHeap()) {
        // The moved-from value keeps its type with an empty text.
        o.raw_[1] = 0;
        std::memset(o.raw_ + 2, 0, sizeof o.raw_ - 2);
    }
}

Value& Value::operator=(const Value& o)
{
    if (this != &o) {
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept
{
    if (this != &o) {
        release();
        std::memcpy(raw_, o.raw_, sizeof raw_);
        if (o.onHeap()) {
            o.raw_[1] = 0;
            std::memset(o.raw_ + 2, 0, sizeof o.raw_ - 2);
        }
    }
    return *this;
}

Value Value::blob(std::string_view bytes)
{
    Value v;
    v.setText(Type::Blob, bytes);
    return v;
}

int64_t Value::toInt() const
{
    switch (type()) {
    case Type::Integer:
        return intValue();
    case Type::Real:
        return static_cast<int64_t>(std::llround(realValue()));
    case Type::Text: {
        const std::string_view t = text();
        const char* b = t.data();
        const char* e = b + t.size();
        while (b < e && std::isspace(static_cast<unsigned char>(*b)))
            ++b;
        if (b < e && *b == '+')
            ++b;
        int64_t v = 0;
        std::from_chars(b, e, v);
        return v;
    }
    default:
        return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Integer:
        return static_cast<double>(intValue());
    case Type::Real:
        return realValue();
    case Type::Text: {
        std::string t(text());
        for (char& c : t)
            if (c == ',')
                c = '.';
        char* end = nullptr;
        double d = std::strtod(t.c_str(), &end);
        return end == t.c_str() ? 0.0 : d;
    }
    default:
        return 0.0;
    }
}

std::string Value::toText() const
{
    switch (type()) {
    case Type::Integer:
        return std::to_string(intValue());
    case Type::Real: {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, realValue());
        return std::string(buf, r.ptr);
    }
    case Type::Text:
    case Type::Blob:
        return std::string(text());
    default:
        return {};
    }
}

Money Value::toMoney() const
{
    switch (type()) {
    case Type::Integer:
        return Money::fromCents(intValue());
    case Type::Real:
        return Money::fromDouble(realValue());
    case Type::Text:
        return Money::parse(text()).value_or(Money());
    default:
        return Money();
    }
}

bool operator==(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Null:
        return true;
    case Value::Type::Integer:
        return a.intValue() == b.intValue();
    case Value::Type::Real:
        return a.realValue() == b.realValue();
    default:
        return a.text() == b.text();
    }
}

// ---------------------------------------------------------------- Recordset

static bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

size_t Recordset::indexOf(std::string_view name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (equalsNoCase(names_[i], name))
            return i;
    return npos;
}

bool Recordset::hasField(std::string_view name) const
{
    return indexOf(name) != npos;
}

const Value& Recordset::operator[](std::string_view name) const
{
    size_t i = indexOf(name);
    if (i == npos)
        throw DbError(SQLITE_ERROR, "unknown field " + std::string(name));
    return (*this)[i];
}

const Value& Recordset::operator[](size_t column) const
{
    if (pos_ >= count_)
        throw DbError(SQLITE_NOTFOUND, "no current record");
    const size_t columns = names_.size();
    if (column >= columns)
        throw std::out_of_range("no field " + std::to_string(column));
    if (pages_)
        return pagedValue(pos_, column);
    return values_[pos_ * columns + column];
}

void Recordset::notForward(const char* what) const
{
    if (stream_)
        throw DbError(SQLITE_MISUSE, std::string("a forward recordset has no ") + what);
}

void Recordset::movePrevious()
{
    notForward("previous row");
    pos_ = pos_ == 0 || pos_ == npos ? npos : pos_ - 1;
}

void Recordset::moveLast()
{
    notForward("last row");
    pos_ = count_ == 0 ? 0 : count_ - 1;
}

void Recordset::move(size_t row)
{
    notForward("row by number");
    pos_ = row;
}

size_t Recordset::recordCount() const
{
    notForward("count");
    return count_;
}

Recordset::Rows Recordset::rows() const
{
    notForward("rows but the current one");
    if (pages_)
        throw DbError(SQLITE_MISUSE, "a paged recordset has no block of all rows");
    return Rows(values_.data(), names_.size(), count_);
}

const Value& Recordset::at(size_t row, size_t column) const
{
    notForward("row by number");
    const size_t columns = names_.size();
    if (row >= count_ || column >= columns)
        throw std::out_of_range("no field " + std::to_string(column) + " in row " + std::to_string(row));
    if (pages_)
        return pagedValue(row, column);
    return values_[row * columns + column];
}

const Value& Recordset::Row::at(size_t column) const
{
    if (column >= columns_)
        throw std::out_of_range("no field " + std::to_string(column));
    return first_[column];
}

// ---------------------------------------------------------------- SQL functions

namespace {

// Number of bytes of the first `chars` UTF-8 characters of s.
size_t utf8Bytes(std::string_view s, int64_t chars)
{
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --chars;
    }
    return i;
}

int64_t utf8Length(std::string_view s)
{
    int64_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string_view textArg(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v))
             : std::string_view();
}

void resultText(sqlite3_context* ctx, std::string_view s)
{
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// MID(text, start[, n]) counts characters (LEFT and RIGHT are SQL keywords here: use MID
// and the RIGHTSTR function below).
void fnRightStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto s = textArg(argv[0]);
    int64_t n = std::max<int64_t>(0, sqlite3_value_int64(argv[1]));
    int64_t len = utf8Length(s);
    resultText(ctx, s.substr(utf8Bytes(s, std::max<int64_t>(0, len - n))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto s = textArg(argv[0]);
    int64_t start = std::max<int64_t>(1, sqlite3_value_int64(argv[1]));
    auto rest = s.substr(utf8Bytes(s, start - 1));
    if (argc > 2)
        rest = rest.substr(0, utf8Bytes(rest, std::max<int64_t>(0, sqlite3_value_int64(argv[2]))));
    resultText(ctx, rest);
}

// VAL(text): the leading number of a text, 0 when there is none.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    std::string s(textArg(argv[0]));
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+'))
        ++j;
    bool dot = false;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || (s[j] == '.' && !dot))) {
        dot = dot || s[j] == '.';
        ++j;
    }
    std::string num = s.substr(i, j - i);
    if (!dot) {
        int64_t v = 0;
        std::from_chars(num.data() + (num.size() && num[0] == '+'), num.data() + num.size(), v);
        return sqlite3_result_int64(ctx, v);
    }
    sqlite3_result_double(ctx, std::strtod(num.c_str(), nullptr));
}

// NZ(value[, other]): NULL replaced by `other` (or 0).
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

// YEAR/MONTH/DAY of an ISO date text "yyyy-mm-dd".
template <int Offset, int Length> void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto s = textArg(argv[0]);
    if (s.size() < 10 || s[4] != '-' || s[7] != '-')
        return sqlite3_result_null(ctx);
    int v = 0;
    auto part = s.substr(Offset, Length);
    if (std::from_chars(part.data(), part.data() + part.size(), v).ec != std::errc())
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, v);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string s(textArg(argv[0]));
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    resultText(ctx, s);
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string s(textArg(argv[0]));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    resultText(ctx, s);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, utf8Length(textArg(argv[0])));
}

// ---- Case-insensitive comparison over the whole of Unicode

// The case tables of the C library's UTF-8 locale; ASCII only when it is not installed.
locale_t unicodeCase()
{
    static const locale_t l = [] {
        locale_t x = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t {});
        return x ? x : newlocale(LC_CTYPE_MASK, "C.utf8", locale_t {});
    }();
    return l;
}

// One character in the form in which case does not count ("Ü" and "ü", "ẞ" and "ß").
char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    locale_t l = unicodeCase();
    if (!l || c > 0x10FFFF)
        return c;
    return static_cast<char32_t>(towlower_l(towupper_l(static_cast<wint_t>(c), l), l));
}

// The next character of UTF-8 text; a byte that starts no valid character stands for
// itself, outside the Unicode range, so it only ever matches itself.
char32_t nextChar(std::string_view s, size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    const int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (more < 0 || i + static_cast<size_t>(more) > s.size())
        return 0x110000u + b;
    char32_t c = b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80)
            return 0x110000u + b;
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(more);
    return c;
}

// NOCASE: text compared character by character with case folded away.
int collateNoCase(void*, int na, const void* pa, int nb, const void* pb)
{
    std::string_view a(static_cast<const char*>(pa), static_cast<size_t>(na));
    std::string_view b(static_cast<const char*>(pb), static_cast<size_t>(nb));
    size_t i = 0, j = 0;
    // Plain ASCII on both sides, the usual case (journal codes, names), byte by byte;
    // from the first character beyond ASCII on, character by character.
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if ((x | y) >= 0x80)
            break;
        const int lx = x >= 'A' && x <= 'Z' ? x + 32 : x, ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly)
            return lx < ly ? -1 : 1;
        ++i;
        ++j;
    }
    while (i < a.size() && j < b.size()) {
        const char32_t x = foldCase(nextChar(a, i));
        const char32_t y = foldCase(nextChar(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

// A like() pattern taken apart once per statement: its items with case folded away.
struct LikePattern {
    enum Kind : char { Literal, One, Any };
    struct Item {
        Kind kind;
        char32_t c;
    };
    std::string text;
    char32_t escape;
    std::vector<Item> items;
    // "%text%" with ASCII characters only: the text with case folded away, searched
    // byte by byte in text that is ASCII too.
    std::string ascii;
};

std::unique_ptr<LikePattern> compileLike(std::string_view p, char32_t escape)
{
    auto made = std::make_unique<LikePattern>(LikePattern { std::string(p), escape, {}, {} });
    for (size_t i = 0; i < p.size();) {
        char32_t c = nextChar(p, i);
        if (c == escape && i < p.size())
            made->items.push_back({ LikePattern::Literal, foldCase(nextChar(p, i)) });
        else if (c == '%')
            made->items.push_back({ LikePattern::Any, 0 });
        else if (c == '_')
            made->items.push_back({ LikePattern::One, 0 });
        else
            made->items.push_back({ LikePattern::Literal, foldCase(c) });
    }
    const auto& it = made->items;
    if (it.size() > 2 && it.front().kind == LikePattern::Any && it.back().kind == LikePattern::Any
        && std::all_of(it.begin() + 1, it.end() - 1,
            [](const LikePattern::Item& x) { return x.kind == LikePattern::Literal && x.c < 0x80; }))
        for (auto x = it.begin() + 1; x != it.end() - 1; ++x)
            made->ascii.push_back(static_cast<char>(x->c));
    return made;
}

// The search of an ASCII "%text%" pattern (`naald`, case folded) in `text`: 1 found, 0
// not found in text that is all ASCII, -1 not found in text that is not (a character
// beyond ASCII may fold to an ASCII letter, as the Kelvin sign does, so the caller then
// matches character by character).
int zoekAscii(std::string_view naald, std::string_view text)
{
    static const auto klein = [] {
        std::array<unsigned char, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
        return t;
    }();
    const size_t m = naald.size();
    const auto eerste = static_cast<unsigned char>(naald[0]);
    bool ascii = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            ascii = false;
            continue;
        }
        if (klein[b] != eerste || text.size() - i < m)
            continue;
        size_t k = 1;
        while (k < m && klein[static_cast<unsigned char>(text[i + k])] == static_cast<unsigned char>(naald[k]))
            ++k;
        if (k == m)
            return 1;
    }
    return ascii ? 0 : -1;
}

// Greedy match that goes back to the last "%" on a mismatch; the text is read one
// character at a time, ti and starText being byte offsets into it.
bool likeMatch(const std::vector<LikePattern::Item>& items, std::string_view text)
{
    size_t pi = 0, ti = 0, star = SIZE_MAX, starText = 0;
    while (ti < text.size()) {
        if (pi < items.size() && items[pi].kind == LikePattern::Any) {
            star = pi++;
            starText = ti;
            continue;
        }
        size_t next = ti;
        const char32_t c = foldCase(nextChar(text, next));
        if (pi < items.size() && (items[pi].kind == LikePattern::One || items[pi].c == c)) {
            ++pi;
            ti = next;
        } else if (star != SIZE_MAX) {
            pi = star + 1;
            nextChar(text, starText);
            ti = starText;
        } else {
            return false;
        }
    }
    while (pi < items.size() && items[pi].kind == LikePattern::Any)
        ++pi;
    return pi == items.size();
}

// like(pattern, text[, escape]): "%" any run of characters, "_" one character, case
// folded away as NOCASE does. The pattern is taken apart once and kept with the
// statement while it stays the same.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    char32_t escape = 0x7FFFFFFF;
    if (argc > 2) {
        const auto e = textArg(argv[2]);
        size_t at = 0;
        if (!e.empty())
            escape = nextChar(e, at);
        if (e.empty() || at != e.size())
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    }
    const auto p = textArg(argv[0]);
    std::unique_ptr<LikePattern> made;
    const auto* pattern = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern || pattern->escape != escape || pattern->text != p) {
        made = compileLike(p, escape);
        pattern = made.get();
    }
    const auto text = textArg(argv[1]);
    const int snel = pattern->ascii.empty() ? -1 : zoekAscii(pattern->ascii, text);
    const bool match = snel >= 0 ? snel == 1 : likeMatch(pattern->items, text);
    if (made)
        sqlite3_set_auxdata(ctx, 0, made.release(), [](void* x) { delete static_cast<LikePattern*>(x); });
    sqlite3_result_int(ctx, match);
}

// CENTEN(x): an amount as whole cents, read as a field is read (Value::toMoney): an
// integer holds cents, a decimal number euros, a text an amount as typed; NULL stays NULL.
// Sums of it stay exact whatever another program stored.
void fnCenten(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Value v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
        v = Value(static_cast<long long>(sqlite3_value_int64(argv[0])));
        break;
    case SQLITE_FLOAT:
        v = Value(sqlite3_value_double(argv[0]));
        break;
    default:
        v = Value(textArg(argv[0]));
        break;
    }
    sqlite3_result_int64(ctx, v.toMoney().cents());
}

void registerFunctions(sqlite3* db)
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        { "RIGHTSTR", 2, fnRightStr },
        { "MID", 2, fnMid },
        { "MID", 3, fnMid },
        { "VAL", 1, fnVal },
        { "CENTEN", 1, fnCenten },
        { "NZ", 1, fnNz },
        { "NZ", 2, fnNz },
        { "UCASE", 1, fnUpper },
        { "LCASE", 1, fnLower },
        { "LEN", 1, fnLen },
        { "YEAR", 1, fnDatePart<0, 4> },
        { "MONTH", 1, fnDatePart<5, 2> },
        { "DAY", 1, fnDatePart<8, 2> },
        { "like", 2, fnLike },
        { "like", 3, fnLike },
    };
    for (const auto& f : fns)
        sqlite3_create_function_v2(
            db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn, nullptr, nullptr, nullptr);
    // Replaces SQLite's own NOCASE, which folds ASCII letters only, for every column
    // declared with it.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr);
}

Value columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return Value(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
            static_cast<size_t>(sqlite3_column_bytes(st, i))));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        return Value::blob(
            std::string_view(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, i))));
    }
    default:
        return Value();
    }
}

} // namespace

// A prepared statement borrowed from the connection's cache for one call.
struct StatementLease {
    Connection& c;
    sqlite3_stmt* st;
    ~StatementLease() { c.giveBack(st); }
};

// ---------------------------------------------------------------- Connection

Connection::~Connection()
{
    close();
}

void Connection::open(const std::filesystem::path& file, Mode mode)
{
    close();
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
        : mode == Mode::Create         ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                       : SQLITE_OPEN_READWRITE;
    // Before the library starts: no count of the memory it uses, which would take one lock
    // for every allocation of every connection and make readers on several threads queue.
    static const bool zonderGeheugenTelling = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)zonderGeheugenTelling;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw DbError(rc, "cannot open " + file.string() + ": " + msg);
    }
    db_ = db;
    path_ = file;
    static std::atomic<uint64_t> openingen { 0 };
    opening_ = ++openingen;
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    registerFunctions(db_);
    try {
        // Reading the schema tells a database from some other file.
        executeScript("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; SELECT count(*) FROM sqlite_master;");
    } catch (...) {
        close();
        throw;
    }
}

void Connection::clearCache()
{
    for (auto& [sql, st] : cache_)
        sqlite3_finalize(st);
    cache_.clear();
}

void Connection::giveBack(sqlite3_stmt* st)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    const char* sql = sqlite3_sql(st);
    if (!db_ || !sql || cache_.size() >= 200 || cache_.count(std::string_view(sql))) {
        sqlite3_finalize(st);
        return;
    }
    cache_.emplace(sql, st);
}

void Connection::close()
{
    clearCache();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

namespace {
// What a write that waited the whole busy time-out for another program tells the user.
constexpr const char* kBusyText
    = "De administratie wordt door een ander programma bijgewerkt. De wijziging is niet opgeslagen.";

bool isBusy(int rc)
{
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}
} // namespace

void Connection::fail(int rc, std::string_view what) const
{
    if (isBusy(rc))
        throw DbError(rc, kBusyText);
    std::string msg(what);
    if (db_) {
        msg += ": ";
        msg += sqlite3_errmsg(db_);
    }
    throw DbError(rc, msg);
}

sqlite3_stmt* Connection::prepare(std::string_view sql, const Params& params)
{
    if (!db_)
        throw DbError(SQLITE_MISUSE, "no database open");
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = SQLITE_OK;
    if (auto it = cache_.find(sql); it != cache_.end()) {
        st = it->second;
        cache_.erase(it);
    } else {
        rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, &tail);
        if (rc != SQLITE_OK)
            fail(rc, "prepare failed for \"" + std::string(sql) + "\"");
    }
    if (!st)
        throw DbError(SQLITE_MISUSE, "empty statement");
    if (tail && *tail) {
        std::string_view rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
        if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
            sqlite3_finalize(st);
            throw DbError(SQLITE_MISUSE, "one statement at a time: \"" + std::string(sql) + "\"");
        }
    }
    int expected = sqlite3_bind_parameter_count(st);
    if (expected != static_cast<int>(params.size())) {
        sqlite3_finalize(st);
        throw DbError(SQLITE_RANGE,
            "statement wants " + std::to_string(expected) + " values, got " + std::to_string(params.size())
                + ": \"" + std::string(sql) + "\"");
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        int idx = static_cast<int>(i + 1);
        switch (v.type()) {
        case Value::Type::Null:
            rc = sqlite3_bind_null(st, idx);
            break;
        case Value::Type::Integer:
            rc = sqlite3_bind_int64(st, idx, v.toInt());
            break;
        case Value::Type::Real:
            rc = sqlite3_bind_double(st, idx, v.toDouble());
            break;
        case Value::Type::Text: {
            std::string t = v.toText();
            rc = sqlite3_bind_text(st, idx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::Blob: {
            std::string t = v.toText();
            rc = sqlite3_bind_blob(st, idx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            fail(rc, "bind failed");
        }
    }
    return st;
}

int64_t Connection::execute(std::string_view sql, const Params& params)
{
    StatementLease g { *this, prepare(sql, params) };
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        fail(rc, "\"" + std::string(sql) + "\" failed");
    return sqlite3_changes64(db_);
}

Recordset Connection::query(std::string_view sql, const Params& params)
{
    StatementLease g { *this, prepare(sql, params) };
    Recordset rs;
    int n = sqlite3_column_count(g.st);
    for (int i = 0; i < n; ++i)
        rs.names_.emplace_back(sqlite3_column_name(g.st, i));
    int rc;
    const auto columns = static_cast<size_t>(n);
    // The block doubles as it fills. Its unused tail is never written, so it takes
    // no memory; shrinking it to fit would briefly hold the values twice.
    rs.values_.reserve(columns * 16);
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            rs.values_.push_back(columnValue(g.st, i));
        ++rs.count_;
    }
    if (rc != SQLITE_DONE)
        fail(rc, "\"" + std::string(sql) + "\" failed");
    return rs;
}

Recordset Connection::query(
    std::string_view sql, const Params& params, const std::vector<std::string>& columns)
{
    StatementLease g { *this, prepare(sql, params) };
    Recordset rs;
    const int n = sqlite3_column_count(g.st);
    std::vector<int> from;
    for (const std::string& name : columns) {
        int i = 0;
        while (i < n && !equalsNoCase(sqlite3_column_name(g.st, i), name))
            ++i;
        if (i == n)
            continue;
        from.push_back(i);
        rs.names_.emplace_back(sqlite3_column_name(g.st, i));
    }
    rs.values_.reserve(from.size() * 16);
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        for (int i : from)
            rs.values_.push_back(columnValue(g.st, i));
        ++rs.count_;
    }
    if (rc != SQLITE_DONE)
        fail(rc, "\"" + std::string(sql) + "\" failed");
    return rs;
}

// The statement a forward recordset reads from; it belongs to the recordset alone.
struct Recordset::Stream {
    sqlite3_stmt* st = nullptr;
    std::string sql;
    size_t read = 0; // rows read since the statement (re)started
    bool done = false;
    ~Stream() { close(); }
    void close()
    {
        sqlite3_finalize(st);
        st = nullptr;
        done = true;
    }
};

Recordset Connection::stream(std::string_view sql, const Params& params)
{
    Recordset rs;
    rs.stream_ = std::make_shared<Recordset::Stream>();
    rs.stream_->st = prepare(sql, params);
    rs.stream_->sql = sql;
    const int n = sqlite3_column_count(rs.stream_->st);
    for (int i = 0; i < n; ++i)
        rs.names_.emplace_back(sqlite3_column_name(rs.stream_->st, i));
    rs.values_.resize(static_cast<size_t>(n));
    rs.step();
    return rs;
}

void Recordset::step()
{
    Stream& s = *stream_;
    if (s.done) {
        count_ = 0;
        return;
    }
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = columnValue(s.st, static_cast<int>(i));
        count_ = 1;
        ++s.read;
        return;
    }
    count_ = 0;
    if (rc == SQLITE_DONE) {
        // Read to the end: the statement lets go of the file at once.
        sqlite3_reset(s.st);
        s.done = true;
        return;
    }
    std::string msg
        = isBusy(rc) ? kBusyText : "\"" + s.sql + "\" failed: " + sqlite3_errmsg(sqlite3_db_handle(s.st));
    s.close();
    throw DbError(rc, msg);
}

void Recordset::restart()
{
    Stream& s = *stream_;
    if (s.read == 1 && count_ == 1)
        return; // on the first row already
    if (!s.st)
        throw DbError(SQLITE_MISUSE, "the statement of this recordset has been closed");
    sqlite3_reset(s.st);
    s.done = false;
    s.read = 0;
    step();
}

// The keys of a paged recordset, the blocks of its rows read last, and the walk that
// reads them in order for a cursor going through them one after the other.
struct Recordset::Pages {
    static constexpr size_t kBlock = 256; // rows a block
    static constexpr size_t kKept = 4; // blocks kept
    // Blocks the cursor reads one after the other before the rows are walked in order.
    static constexpr size_t kWalkAfter = 2;
    Connection* con = nullptr;
    uint64_t opening = 0; // the opening of the file the keys come from
    std::string sql; // the rows of one block's keys
    Params params; // the selection's values; a block's first keys follow them
    size_t keyColumns = 1;
    std::vector<int64_t> keys; // keyColumns a row
    struct Block {
        size_t number = npos;
        uint64_t used = 0;
        std::vector<Value> values;
    };
    std::array<Block, kKept> blocks;
    uint64_t clock = 0;

    // The whole selection in the order of the keys (empty: none), its statement while a
    // walk is under way, the row it gives next, and what the file's changes stood at
    // when it began: a change since ends the walk, as the rows it has sorted are those
    // of before.
    std::string walkSql;
    sqlite3_stmt* walk = nullptr;
    size_t walkRow = 0;
    int64_t walkChanges = 0;
    int64_t walkVersion = 0;
    bool walkSpent = false; // a walk ended before the last row: the blocks come by their keys
    size_t cursorBlock = npos; // the block the cursor read last
    size_t inOrder = 0; // blocks the cursor read one after the other up to it

    ~Pages() { endWalk(); }
    void endWalk()
    {
        sqlite3_finalize(walk);
        walk = nullptr;
    }
    int64_t dataVersion() const { return con->scalar("PRAGMA data_version").toInt(); }
    // Fills the `n` values of block `number` from the walk; false (and the walk ended)
    // when the walk does not give that block's rows, which are then read by their keys.
    bool fromWalk(size_t number, size_t n, size_t columns, std::vector<Value>& values);
    // Fills the `n` rows from `first` on by their keys; a row not found stays NULLs.
    void readBlock(size_t first, size_t n, size_t columns, std::vector<Value>& values);
};

bool Recordset::Pages::fromWalk(size_t number, size_t n, size_t columns, std::vector<Value>& values)
{
    const size_t first = number * kBlock;
    if (walk
        && (walkRow != first || sqlite3_total_changes64(con->handle()) != walkChanges
            || dataVersion() != walkVersion)) {
        endWalk();
        walkSpent = true;
    }
    if (!walk) {
        if (walkSpent || walkSql.empty() || inOrder < kWalkAfter)
            return false;
        try {
            walk = con->prepare(walkSql, params);
        } catch (const DbError&) {
            walkSpent = true;
            return false;
        }
        walkChanges = sqlite3_total_changes64(con->handle());
        walkVersion = dataVersion();
        for (walkRow = 0; walkRow < first; ++walkRow)
            if (sqlite3_step(walk) != SQLITE_ROW) {
                endWalk();
                walkSpent = true;
                return false;
            }
    }
    const int k = static_cast<int>(keyColumns);
    const int cols = static_cast<int>(columns);
    for (size_t i = 0; i < n; ++i) {
        bool same = sqlite3_step(walk) == SQLITE_ROW;
        for (int j = 0; j < k && same; ++j)
            same = sqlite3_column_int64(walk, cols + j)
                == keys[(first + i) * keyColumns + static_cast<size_t>(j)];
        if (!same) {
            // A row gone, come or moved since the keys were read, or the walk failed.
            endWalk();
            walkSpent = true;
            return false;
        }
        for (int c = 0; c < cols; ++c)
            values[i * columns + static_cast<size_t>(c)] = columnValue(walk, c);
    }
    walkRow = first + n;
    if (walkRow * keyColumns == keys.size())
        endWalk(); // the last row read: the file is let go at once
    return true;
}

Recordset Connection::paged(std::string_view keys, const std::function<std::string(size_t)>& rows,
    size_t keyColumns, const Params& params)
{
    Recordset rs;
    auto pages = std::make_shared<Recordset::Pages>();
    pages->con = this;
    pages->opening = opening();
    pages->keyColumns = keyColumns;
    pages->params = params;
    {
        StatementLease g { *this, prepare(keys, params) };
        if (sqlite3_column_count(g.st) != static_cast<int>(keyColumns))
            throw DbError(SQLITE_MISUSE, "the keys of a paged recordset: \"" + std::string(keys) + "\"");
        int rc;
        while ((rc = sqlite3_step(g.st)) == SQLITE_ROW)
            for (int i = 0; i < static_cast<int>(keyColumns); ++i)
                pages->keys.push_back(sqlite3_column_int64(g.st, i));
        if (rc != SQLITE_DONE)
            fail(rc, "\"" + std::string(keys) + "\" failed");
    }
    pages->sql = rows(Recordset::Pages::kBlock);
    pages->walkSql = rows(0);
    // The names, from the statement of a block without its key columns.
    Params leeg = params;
    leeg.resize(params.size() + Recordset::Pages::kBlock);
    {
        StatementLease g { *this, prepare(pages->sql, leeg) };
        const int n = sqlite3_column_count(g.st) - static_cast<int>(keyColumns);
        if (n < 0)
            throw DbError(SQLITE_MISUSE, "the rows of a paged recordset: \"" + pages->sql + "\"");
        for (int i = 0; i < n; ++i)
            rs.names_.emplace_back(sqlite3_column_name(g.st, i));
    }
    rs.count_ = pages->keys.size() / keyColumns;
    rs.pages_ = std::move(pages);
    return rs;
}

const Value& Recordset::pagedValue(size_t row, size_t column) const
{
    Pages& p = *pages_;
    const bool cursor = row == pos_; // not a row asked by number elsewhere
    const size_t number = row / Pages::kBlock;
    const size_t columns = names_.size();
    Pages::Block* block = nullptr;
    for (auto& b : p.blocks)
        if (b.number == number)
            block = &b;
    if (!block) {
        if (!p.con->isOpen() || p.con->opening() != p.opening) {
            p.endWalk();
            throw DbError(SQLITE_MISUSE, "the administration of this recordset has been closed");
        }
        if (cursor) {
            p.inOrder = p.cursorBlock != npos && number == p.cursorBlock + 1 ? p.inOrder + 1 : 0;
            p.cursorBlock = number;
        }
        block = &*std::min_element(p.blocks.begin(), p.blocks.end(),
            [](const Pages::Block& a, const Pages::Block& b) { return a.used < b.used; });
        block->number = npos;
        const size_t first = number * Pages::kBlock;
        const size_t n = std::min(Pages::kBlock, count_ - first);
        block->values.assign(n * columns, Value());
        if (!cursor || !p.fromWalk(number, n, columns, block->values)) {
            std::fill(block->values.begin(), block->values.end(), Value());
            p.readBlock(first, n, columns, block->values);
        }
        block->number = number;
    }
    block->used = ++p.clock;
    return block->values[(row - number * Pages::kBlock) * columns + column];
}

void Recordset::Pages::readBlock(size_t first, size_t n, size_t columns, std::vector<Value>& values)
{
    const size_t k = keyColumns;
    // Where each row of the block stands, by its first key.
    std::unordered_multimap<int64_t, size_t> waar;
    waar.reserve(n);
    Params waarden = params;
    waarden.reserve(params.size() + kBlock);
    for (size_t i = 0; i < n; ++i) {
        const int64_t sleutel = keys[(first + i) * k];
        waar.emplace(sleutel, i);
        waarden.emplace_back(static_cast<long long>(sleutel));
    }
    waarden.resize(params.size() + kBlock); // the rest of the list NULL
    StatementLease g { *con, con->prepare(sql, waarden) };
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        const int64_t sleutel = sqlite3_column_int64(g.st, static_cast<int>(columns));
        const auto [van, tot] = waar.equal_range(sleutel);
        for (auto it = van; it != tot; ++it) {
            const int64_t* eigen = &keys[(first + it->second) * k];
            bool gelijk = true;
            for (size_t j = 1; j < k && gelijk; ++j)
                gelijk = sqlite3_column_int64(g.st, static_cast<int>(columns + j)) == eigen[j];
            if (!gelijk)
                continue;
            for (size_t c = 0; c < columns; ++c)
                values[it->second * columns + c] = columnValue(g.st, static_cast<int>(c));
            break;
        }
    }
    if (rc != SQLITE_DONE)
        con->fail(rc, "\"" + sql + "\" failed");
}

Value Connection::scalar(std::string_view sql, const Params& params)
{
    StatementLease g { *this, prepare(sql, params) };
    int rc = sqlite3_step(g.st);
    if (rc == SQLITE_ROW)
        return columnValue(g.st, 0);
    if (rc != SQLITE_DONE)
        fail(rc, "\"" + std::string(sql) + "\" failed");
    return Value();
}

void Connection::forEach(
    std::string_view sql, const Params& params, const std::function<bool(const std::vector<Value>&)>& row)
{
    StatementLease g { *this, prepare(sql, params) };
    int n = sqlite3_column_count(g.st);
    std::vector<Value> values(static_cast<size_t>(n));
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            values[static_cast<size_t>(i)] = columnValue(g.st, i);
        if (!row(values))
            return;
    }
    if (rc != SQLITE_DONE)
        fail(rc, "\"" + std::string(sql) + "\" failed");
}

void Connection::executeScript(std::string_view sql)
{
    if (!db_)
        throw DbError(SQLITE_MISUSE, "no database open");
    std::string text(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = isBusy(rc) ? kBusyText : err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(rc, msg);
    }
}

int64_t Connection::lastInsertRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

static void checkAlias(std::string_view alias)
{
    bool ok = !alias.empty() && !std::isdigit(static_cast<unsigned char>(alias[0]));
    for (char c : alias)
        ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok)
        throw DbError(SQLITE_MISUSE, "bad database alias");
}

void Connection::attach(const std::filesystem::path& file, std::string_view alias)
{
    checkAlias(alias);
    if (!std::filesystem::exists(file))
        throw DbError(SQLITE_CANTOPEN, "cannot attach " + file.string() + ": no such file");
    execute("ATTACH DATABASE ? AS " + std::string(alias), { file.string() });
}

void Connection::detach(std::string_view alias)
{
    checkAlias(alias);
    execute("DETACH DATABASE " + std::string(alias));
}

bool Connection::tableExists(std::string_view table, std::string_view schema)
{
    checkAlias(schema);
    return !scalar("SELECT 1 FROM " + std::string(schema)
            + ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
        { std::string(table) })
                .isNull();
}

std::vector<ColumnInfo> Connection::columns(std::string_view table, std::string_view schema)
{
    checkAlias(schema);
    Recordset rs = query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, ?)",
        { std::string(table), std::string(schema) });
    std::vector<ColumnInfo> out;
    for (const auto& row : rs.rows())
        out.push_back({ row[0].toText(), row[1].toText(), row[2].toBool(), row[3].toInt() > 0 });
    return out;
}

bool Connection::columnExists(std::string_view table, std::string_view column, std::string_view schema)
{
    for (const auto& c : columns(table, schema))
        if (equalsNoCase(c.name, column))
            return true;
    return false;
}

std::vector<std::string> Connection::tables(std::string_view schema)
{
    checkAlias(schema);
    Recordset rs = query("SELECT name FROM " + std::string(schema)
        + ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
          "ORDER BY name");
    std::vector<std::string> out;
    for (const auto& row : rs.rows())
        out.push_back(row[0].toText());
    return out;
}

bool Connection::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

std::string Connection::quoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Connection::likeLiteral(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------- Transaction

static std::atomic<uint64_t> savepointCounter { 0 };

Transaction::Transaction(Connection& c)
    : c_(c)
{
    // The outermost change takes the write lock at once, waiting (busy time-out) while
    // another program writes. A deferred start would read first and then fail at once
    // with "database is locked" when it wants to write. Nested changes are savepoints.
    if (!c_.inTransaction()) {
        c_.executeScript("BEGIN IMMEDIATE");
        return;
    }
    savepoint_ = "tkr_sp" + std::to_string(++savepointCounter);
    c_.executeScript("SAVEPOINT " + savepoint_);
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            rollback();
        } catch (...) {
            // A destructor may not throw; the connection undoes the unfinished work when it closes.
        }
    }
}

void Transaction::commit()
{
    if (done_)
        throw DbError(SQLITE_MISUSE, "transaction already ended");
    c_.executeScript(savepoint_.empty() ? "COMMIT" : "RELEASE SAVEPOINT " + savepoint_);
    done_ = true;
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    if (savepoint_.empty()) {
        if (c_.inTransaction())
            c_.executeScript("ROLLBACK");
        return;
    }
    c_.executeScript("ROLLBACK TO SAVEPOINT " + savepoint_ + "; RELEASE SAVEPOINT " + savepoint_);
}

// ---------------------------------------------------------------- AdministrationLock

std::filesystem::path AdministrationLock::lockFileOf(const std::filesystem::path& databaseFile)
{
    return std::filesystem::path(databaseFile.string() + ".lock");
}

bool AdministrationLock::acquire(const std::filesystem::path& databaseFile)
{
    // Shared: more programs may hold one administration open at once.
    return take(databaseFile, BestandSlot::Soort::Gedeeld);
}

bool AdministrationLock::acquireAlone(const std::filesystem::path& databaseFile)
{
    return take(databaseFile, BestandSlot::Soort::Alleen);
}

bool AdministrationLock::take(const std::filesystem::path& databaseFile, BestandSlot::Soort soort)
{
    inUse_ = false;
    reason_.clear();
    switch (lock_.Neem(lockFileOf(databaseFile), soort)) {
    case BestandSlot::Uitkomst::Genomen:
        return true;
    case BestandSlot::Uitkomst::InGebruik:
        inUse_ = true;
        return false;
    case BestandSlot::Uitkomst::Fout:
        break;
    }
    // The cause before the file's name: a banner too narrow for a long path still says why.
    reason_ = "het slotbestand kan niet worden gebruikt, " + lock_.Reden() + ": " + lockFileOf(databaseFile).string();
    return false;
}

bool AdministrationLock::isHeld(const std::filesystem::path& databaseFile)
{
    return BestandSlot::IsVast(lockFileOf(databaseFile));
}

// ---------------------------------------------------------------- the shared connection

Connection& DatabaseConnectie()
{
    static Connection connection;
    return connection;
}

} // namespace tkr::db
