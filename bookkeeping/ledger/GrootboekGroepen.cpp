#include "bookkeeping/ledger/GrootboekGroepen.h"

#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <string_view>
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

} // namespace tkr::boekhouding
