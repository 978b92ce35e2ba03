/*
 * Gives the record classes their common result type and the conversions between text, numbers,
 * dates and database values. A RecordRef checks its state on each dereference, so rows are reached
 * only when it was made by Open. Whole numbers and dates each have two readers: one returns
 * nullopt for unusable input, the other builds on it and throws DbError with the rejected text.
 * Dates go through LeesDatum and come out year first or day first.
 */
#include "data/RecordFrame.h"

#include "common/routines/Datum.h"
#include "common/routines/Tekst.h"
#include "data/Gedeeld.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

namespace tkr {

void ToonMededeling(const std::string& tekst, long achtergrond, long voorgrond)
{
    Hoofdvenster().Mededeling(tekst, achtergrond, voorgrond, 0);
}

void ToonMeldingsVenster(const std::string& tekst)
{
    if (data::MeldingsVenster)
        data::MeldingsVenster(tekst);
}

RecordRef RecordRef::Ongeopend()
{
    RecordRef r;
    r.toestand_ = Toestand::Ongeopend;
    return r;
}

RecordRef RecordRef::Open(db::Recordset rs)
{
    RecordRef r;
    r.toestand_ = Toestand::Open;
    r.rs_ = std::make_shared<db::Recordset>(std::move(rs));
    return r;
}

db::Recordset& RecordRef::operator*() const
{
    // rs_ is filled only by Open, so this check keeps the dereference below from reaching an empty
    // pointer; operator-> comes through here too.
    if (toestand_ != Toestand::Open)
        throw db::DbError(0, "De recordset is niet geopend.");
    return *rs_;
}

namespace data {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string Hoofdletters(std::string_view s)
{
    return tekst::UCase(std::string(s));
}

std::string Knip(std::string_view s, size_t n)
{
    return tekst::Left(std::string(s), n);
}

std::optional<int64_t> LeesGeheel(std::string_view s)
{
    std::string t = Trim(s);
    if (t.empty())
        return std::nullopt;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars accepts a minus but no plus, so a leading plus is stepped over: "+42" gives 42.
    // Text left over, as in "42a", and a value beyond int64_t both end in nullopt.
    if (*b == '+')
        ++b;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e)
        return std::nullopt;
    return v;
}

int64_t GeheelOfWeiger(std::string_view s, const char* wat)
{
    auto v = LeesGeheel(s);
    if (!v)
        throw db::DbError(0, std::string("Geen geldig ") + wat + ": '" + std::string(s) + "'");
    return *v;
}

std::optional<double> LeesGetal(std::string_view s)
{
    std::string t = Trim(s);
    if (t.empty())
        return std::nullopt;
    // A comma becomes a point, so "12,5" is read as "12.5"; "1.234,5" turns into "1.234.5", which
    // strtod does not read to its end, and gives nullopt.
    for (auto& c : t)
        if (c == ',')
            c = '.';
    char* eind = nullptr;
    double v = std::strtod(t.c_str(), &eind);
    if (eind != t.c_str() + t.size())
        return std::nullopt;
    return v;
}

std::optional<std::string> IsoDatum(std::string_view tekst)
{
    const auto d = LeesDatum(std::string(tekst));
    if (!d)
        return std::nullopt;
    return JaarEerst(*d);
}

std::string IsoDatumOfWeiger(std::string_view tekst, const char* wat)
{
    auto d = IsoDatum(tekst);
    if (!d)
        throw db::DbError(0, std::string("Geen geldige ") + wat + ": '" + std::string(tekst) + "'");
    return *d;
}

std::string DatumTekst(std::string_view iso)
{
    const auto d = LeesDatum(std::string(iso));
    return d ? DagEerst(*d) : Trim(iso);
}

std::string VandaagIso()
{
    return JaarEerst(Vandaag());
}

std::string VandaagTekst()
{
    return DatumTekst(VandaagIso());
}

std::string Tekst(const db::Value& v, const std::string& leeg)
{
    if (v.isNull())
        return leeg;
    return v.toText();
}

} // namespace data
} // namespace tkr
