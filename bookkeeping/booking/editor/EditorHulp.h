#pragma once
// What the files of the line editor share: the connection and cell texts read as
// numbers, amounts and dates. Amounts of the booking file are whole
// cents; the ledger's totals are REAL units.
#include "records/BTW.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tkr::boeking::hulp {

inline db::Connection& con()
{
    return db::DatabaseConnectie();
}

inline std::optional<int64_t> geheel(const std::string& s)
{
    return data::LeesGeheel(data::Trim(s));
}
inline bool isGetal(const std::string& s)
{
    return data::LeesGetal(data::Trim(s)).has_value();
}
inline bool isCijfer(int teken)
{
    return teken >= '0' && teken <= '9';
}

// An amount typed or shown in a cell ("12,50", "-7.5"); nothing for any other text.
inline std::optional<Money> leesBedrag(std::string s)
{
    s = data::Trim(s);
    std::replace(s.begin(), s.end(), ',', '.');
    if (s.empty())
        return std::nullopt;
    return Money::parse(s);
}
inline Money bedragOfNul(const std::string& s)
{
    return leesBedrag(s).value_or(Money());
}

// A column of the booking file in cents, and a ledger total in units; NULL is 0.
inline Money centen(const db::Value& v)
{
    return v.isNull() ? Money() : v.toMoney();
}
inline Money eenheden(const db::Value& v)
{
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

// "#0.00" with the user's decimal sign.
inline std::string bedragTekst(Money m)
{
    return m.toDisplay(DecimaalTeken.empty() ? '.' : DecimaalTeken[0]);
}

// The VAT account and rate (basis points) of a code on a date, and the date the lookup
// looked at (the command code may put another in its place); nothing found for a code
// without a row.
struct Tarief {
    int64_t rekening = 0;
    int64_t basisPunten = 0;
    bool gevonden = false;
    std::string peildatum;
};
inline Tarief tariefVan(int64_t code, const std::string& datum, const BtwLezing& lezing)
{
    BTW btw;
    const RecordRef r = btw.GetBTW(code, datum, lezing);
    if (code <= 0 || !r.IsOpen() || r->eof())
        return { .peildatum = btw.Peildatum };
    const db::Recordset& rs = *r;
    return { rs["BTW_REK"].isNull() ? 0 : rs["BTW_REK"].toInt(),
        rs["BTW_PERC"].isNull() ? 0 : static_cast<int64_t>(std::llround(rs["BTW_PERC"].toDouble() * 100)),
        true, btw.Peildatum };
}

// The VAT contained in a gross amount at a rate in basis points, to the cent (half away
// from zero): amount x rate / (100 + rate).
inline Money btwIn(Money bruto, int64_t basisPunten)
{
    const int64_t n = bruto.cents() * basisPunten;
    const int64_t d = 10000 + basisPunten;
    return Money::fromCents(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

} // namespace tkr::boeking::hulp
