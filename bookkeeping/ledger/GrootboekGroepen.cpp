#include "bookkeeping/ledger/GrootboekGroepen.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace tkr::boekhouding {

namespace {

struct Sleutel {
    std::string soort;
    int64_t reken, tegen, btwRek;
    bool relatie, telt;
    bool operator==(const Sleutel&) const = default;
};

struct SleutelHash {
    size_t operator()(const Sleutel& k) const
    {
        size_t h = std::hash<std::string>()(k.soort);
        for (int64_t v : { k.reken, k.tegen, k.btwRek, int64_t(k.relatie) * 2 + k.telt })
            h = h * 1000003u ^ std::hash<int64_t>()(v);
        return h;
    }
};

struct GroepSom {
    int64_t bedrag = 0;
    int64_t btw = 0;
};

using Groepen = std::unordered_map<Sleutel, GroepSom, SleutelHash>;

// The groups, and the one the last line went to: read in the order of an index over the
// key, most lines go to the group of the line before them.
struct Stand {
    Groepen groepen;
    const Sleutel* vorige = nullptr;
    GroepSom* vorigeSom = nullptr;
};

bool zelfdeGroep(const Sleutel& k, std::string_view soort, int64_t reken, int64_t tegen, int64_t btwRek,
    bool relatie, bool telt)
{
    return k.reken == reken && k.tegen == tegen && k.btwRek == btwRek && k.relatie == relatie
        && k.telt == telt && k.soort == soort;
}

std::string_view waardeTekst(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

void stap(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto** stand = static_cast<Stand**>(sqlite3_aggregate_context(ctx, sizeof(Stand*)));
    if (!stand)
        return sqlite3_result_error_nomem(ctx);
    if (!*stand)
        *stand = new Stand;
    const std::string_view datum = waardeTekst(a[6]);
    const bool open = sqlite3_value_int64(a[5]) == 0;
    const bool telt = open && !datum.empty() && datum >= waardeTekst(a[9]) && datum <= waardeTekst(a[10]);
    const std::string_view soort = waardeTekst(a[0]);
    const int64_t reken = sqlite3_value_int64(a[1]);
    const int64_t tegen = sqlite3_value_int64(a[2]);
    const int64_t btwRek = sqlite3_value_int64(a[3]);
    const bool relatie = sqlite3_value_int64(a[4]) != 0;
    Stand& st = **stand;
    if (!st.vorige || !zelfdeGroep(*st.vorige, soort, reken, tegen, btwRek, relatie, telt)) {
        auto [plek, nieuw]
            = st.groepen.try_emplace(Sleutel { std::string(soort), reken, tegen, btwRek, relatie, telt });
        st.vorige = &plek->first;
        st.vorigeSom = &plek->second;
    }
    st.vorigeSom->bedrag += sqlite3_value_int64(a[7]);
    st.vorigeSom->btw += sqlite3_value_int64(a[8]);
}

void jsonTekst(std::string& uit, std::string_view s)
{
    uit += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            uit += '\\';
            uit += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            uit += ' ';
        } else {
            uit += c;
        }
    }
    uit += '"';
}

void einde(sqlite3_context* ctx)
{
    auto** stand = static_cast<Stand**>(sqlite3_aggregate_context(ctx, 0));
    std::string uit = "[";
    if (stand && *stand) {
        bool eerste = true;
        for (const auto& [k, s] : (*stand)->groepen) {
            if (!eerste)
                uit += ',';
            eerste = false;
            uit += '[';
            jsonTekst(uit, k.soort);
            for (int64_t v :
                { k.reken, k.tegen, k.btwRek, int64_t(k.relatie), int64_t(k.telt), s.bedrag, s.btw })
                uit += ',' + std::to_string(v);
            uit += ']';
        }
        delete *stand;
    }
    uit += ']';
    sqlite3_result_text(ctx, uit.c_str(), static_cast<int>(uit.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegistreerGrootboekGroepen(sqlite3* db)
{
    sqlite3_create_function_v2(db, "grootboek_groepen", 11, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        nullptr, stap, einde, nullptr);
}

namespace {

// The parts of GroepeerInDelen that one connection reads: it takes the next part not yet
// taken until none is left, and adds the groups of each to `uit` (a JSON array).
bool groepeerDelen(const std::string& pad, const std::vector<GroepenDeel>& delen,
    std::atomic<size_t>& volgende, const std::string& van, const std::string& tot, std::string& uit)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pad.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    RegistreerGrootboekGroepen(db);
    // The file mapped into memory rather than read page by page: the readers read the
    // same index pages, which the system then keeps once for all of them.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
    // One statement per kind of part: kind and account, kind without account, no kind.
    const char* const waar[]
        = { "DB_SOORT=?3 AND REKEN=?4", "DB_SOORT=?3 AND REKEN IS NULL", "DB_SOORT IS NULL" };
    sqlite3_stmt* st[3] = {};
    bool gelukt = true;
    for (int i = 0; i < 3 && gelukt; ++i) {
        const std::string sql
            = std::string("SELECT grootboek_groepen(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, "
                          "DICHT, DATUM, BEDRAG, BTW_BEDRAG, ?1, ?2) FROM TABELB WHERE ")
            + waar[i];
        gelukt
            = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st[i], nullptr) == SQLITE_OK;
        if (gelukt) {
            sqlite3_bind_text(st[i], 1, van.c_str(), static_cast<int>(van.size()), SQLITE_STATIC);
            sqlite3_bind_text(st[i], 2, tot.c_str(), static_cast<int>(tot.size()), SQLITE_STATIC);
        }
    }
    uit = "[";
    for (size_t d = volgende++; gelukt && d < delen.size(); d = volgende++) {
        const GroepenDeel& deel = delen[d];
        sqlite3_stmt* s = st[!deel.soort ? 2 : deel.reken ? 0 : 1];
        if (deel.soort)
            sqlite3_bind_text(s, 3, deel.soort->c_str(), static_cast<int>(deel.soort->size()), SQLITE_STATIC);
        if (deel.soort && deel.reken)
            sqlite3_bind_int64(s, 4, *deel.reken);
        gelukt = sqlite3_step(s) == SQLITE_ROW;
        if (gelukt) {
            // The part's array without its brackets, after the groups already there.
            const auto* tekst = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const size_t n = tekst ? static_cast<size_t>(sqlite3_column_bytes(s, 0)) : 0;
            if (n > 2) {
                if (uit.size() > 1)
                    uit += ',';
                uit.append(tekst + 1, n - 2);
            }
        }
        sqlite3_reset(s);
    }
    uit += ']';
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
    sqlite3_close(db);
    return gelukt;
}

} // namespace

std::optional<std::vector<std::string>> GroepeerInDelen(const std::string& pad,
    const std::vector<GroepenDeel>& delen, const std::string& van, const std::string& tot)
{
    const size_t lezers
        = std::min<size_t>({ std::max(1u, std::thread::hardware_concurrency()), 8, delen.size() });
    std::vector<std::string> uit(lezers);
    std::vector<char> gelukt(lezers, 0);
    std::atomic<size_t> volgende { 0 };
    std::vector<std::thread> draden;
    try {
        for (size_t l = 0; l < lezers; ++l)
            draden.emplace_back(
                [&, l] { gelukt[l] = groepeerDelen(pad, delen, volgende, van, tot, uit[l]); });
    } catch (const std::system_error&) {
        // No thread for a reader: the readers started take the parts.
        gelukt.resize(draden.size());
        uit.resize(draden.size());
    }
    for (auto& t : draden)
        t.join();
    if (draden.empty() || volgende < delen.size())
        return std::nullopt;
    for (const char g : gelukt)
        if (!g)
            return std::nullopt;
    return uit;
}

} // namespace tkr::boekhouding
