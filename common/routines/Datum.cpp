/*
 * Turns date texts into a Datum and writes a Datum back in two fixed layouts. LeesDatum does all
 * the checking: it splits the trimmed text, tests for digits, picks the order of the parts and
 * then tests the calendar. IsDatum keeps only its verdict, while DagEerst and JaarEerst print the
 * fields unchecked.
 */
#include "common/routines/Datum.h"

#include "common/routines/Tekst.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace tkr {

namespace {
bool leapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysIn(int m, int y)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

bool digitsOnly(const std::string& s)
{
    // The empty part in "1--2019" must fail here, as std::stoi would throw on it.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

std::optional<Datum> LeesDatum(const std::string& tekst)
{
    std::string t = tekst::Trim(tekst);
    std::vector<std::string> parts(1);
    for (char c : t) {
        if (c == '-' || c == '/')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    if (parts.size() != 3)
        return std::nullopt;
    for (const auto& p : parts) {
        if (!digitsOnly(p))
            return std::nullopt;
    }
    Datum d;
    // Four digits in front mean year first; the length limits also keep std::stoi within int.
    if (parts[0].size() == 4) {
        if (parts[1].size() > 2 || parts[2].size() > 2)
            return std::nullopt;
        d.jaar = std::stoi(parts[0]);
        d.maand = std::stoi(parts[1]);
        d.dag = std::stoi(parts[2]);
    } else {
        if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4))
            return std::nullopt;
        d.dag = std::stoi(parts[0]);
        d.maand = std::stoi(parts[1]);
        d.jaar = std::stoi(parts[2]);
        // The digit count decides, not the value: "19" becomes 2019, but "0019" stays 19 and is
        // refused below.
        if (parts[2].size() == 2)
            d.jaar += d.jaar < 30 ? 2000 : 1900;
    }
    // The month is tested before daysIn, which indexes its table with m - 1.
    if (d.jaar < 100 || d.maand < 1 || d.maand > 12 || d.dag < 1 || d.dag > daysIn(d.maand, d.jaar))
        return std::nullopt;
    return d;
}

bool IsDatum(const std::string& tekst)
{
    return LeesDatum(tekst).has_value();
}

Datum Vandaag()
{
    const std::time_t nu = std::time(nullptr);
    std::tm lokaal {};
    localtime_r(&nu, &lokaal);
    return Datum { lokaal.tm_year + 1900, lokaal.tm_mon + 1, lokaal.tm_mday };
}

std::string DagEerst(const Datum& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.dag, d.maand, d.jaar);
    return buf;
}

std::string JaarEerst(const Datum& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.jaar, d.maand, d.dag);
    return buf;
}

} // namespace tkr
