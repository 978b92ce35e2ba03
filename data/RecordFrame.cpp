#include "data/RecordFrame.h"

#include "data/Gedeeld.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tkr {

void ToonMededeling(const std::string& tekst, long achtergrond, long voorgrond)
{
    if (Mededeling)
        Mededeling(tekst, achtergrond, voorgrond, 0);
}

void ToonMeldingsVenster(const std::string& tekst)
{
    if (MeldingsVenster)
        MeldingsVenster(tekst);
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

bool schrikkeljaar(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

bool geldigeDatum(int j, int m, int d)
{
    static const int dagen[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (j < 1 || j > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    int max = dagen[m - 1] + (m == 2 && schrikkeljaar(j) ? 1 : 0);
    return d <= max;
}

std::string iso(int j, int m, int d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", j, m, d);
    return buf;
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
    std::string r(s);
    for (auto& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string Knip(std::string_view s, size_t n)
{
    size_t tekens = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (tekens == n)
                return std::string(s.substr(0, i));
            ++tekens;
        }
    }
    return std::string(s);
}

std::optional<int64_t> LeesGeheel(std::string_view s)
{
    std::string t = Trim(s);
    if (t.empty())
        return std::nullopt;
    const char* b = t.data();
    const char* e = t.data() + t.size();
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
    std::string t = Trim(tekst);
    int delen[3] = { 0, 0, 0 };
    int lengtes[3] = { 0, 0, 0 };
    int deel = 0;
    char scheiding = 0;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (lengtes[deel] >= 4)
                return std::nullopt;
            delen[deel] = delen[deel] * 10 + (c - '0');
            ++lengtes[deel];
        } else if (c == '-' || c == '/' || c == '.') {
            if (scheiding == 0)
                scheiding = c;
            if (c != scheiding || deel == 2 || lengtes[deel] == 0)
                return std::nullopt;
            ++deel;
        } else {
            return std::nullopt;
        }
    }
    if (deel != 2 || lengtes[2] == 0)
        return std::nullopt;
    int j, m, d;
    if (lengtes[0] == 4) { // yyyy-mm-dd
        j = delen[0];
        m = delen[1];
        d = delen[2];
    } else if (lengtes[2] == 4 && lengtes[0] <= 2 && lengtes[1] <= 2) {
        d = delen[0];
        m = delen[1];
        j = delen[2];
    } else {
        return std::nullopt;
    }
    if (!geldigeDatum(j, m, d))
        return std::nullopt;
    return iso(j, m, d);
}

std::string IsoDatumOfWeiger(std::string_view tekst, const char* wat)
{
    auto d = IsoDatum(tekst);
    if (!d)
        throw db::DbError(0, std::string("Geen geldige ") + wat + ": '" + std::string(tekst) + "'");
    return *d;
}

std::string DatumTekst(std::string_view isoTekst)
{
    auto d = IsoDatum(isoTekst);
    if (!d)
        return Trim(isoTekst);
    const std::string& s = *d;
    return s.substr(8, 2) + "-" + s.substr(5, 2) + "-" + s.substr(0, 4);
}

std::string VandaagIso()
{
    std::time_t nu = std::time(nullptr);
    std::tm lokaal {};
    localtime_r(&nu, &lokaal);
    return iso(lokaal.tm_year + 1900, lokaal.tm_mon + 1, lokaal.tm_mday);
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
