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

std::string_view waardeTekst(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

void stap(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto** groepen = static_cast<Groepen**>(sqlite3_aggregate_context(ctx, sizeof(Groepen*)));
    if (!groepen)
        return sqlite3_result_error_nomem(ctx);
    if (!*groepen)
        *groepen = new Groepen;
    const std::string_view datum = waardeTekst(a[6]);
    const bool open = sqlite3_value_int64(a[5]) == 0;
    const bool telt = open && !datum.empty() && datum >= waardeTekst(a[9]) && datum <= waardeTekst(a[10]);
    Sleutel k { std::string(waardeTekst(a[0])), sqlite3_value_int64(a[1]), sqlite3_value_int64(a[2]),
        sqlite3_value_int64(a[3]), sqlite3_value_int64(a[4]) != 0, telt };
    GroepSom& s = (**groepen)[std::move(k)];
    s.bedrag += sqlite3_value_int64(a[7]);
    s.btw += sqlite3_value_int64(a[8]);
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
    auto** groepen = static_cast<Groepen**>(sqlite3_aggregate_context(ctx, 0));
    std::string uit = "[";
    if (groepen && *groepen) {
        bool eerste = true;
        for (const auto& [k, s] : **groepen) {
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
        delete *groepen;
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
