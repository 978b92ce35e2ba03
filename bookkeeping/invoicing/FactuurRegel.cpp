/*
 * Turns decimal text into scaled whole numbers and back, and builds and reads the line record from
 * them. Writing goes from numbers through VastTekst to fixed-width pieces; reading cuts the same
 * positions and hands them to LeesVast, so both sides must change together. The net amount is
 * multiplied in 128 bits and rounded once, at the final division. The functions keep no state, so
 * they can be called in any order.
 */
#include "bookkeeping/invoicing/FactuurRegel.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "data/RecordFrame.h"

#include <algorithm>

namespace tkr::facturen {

namespace {

int64_t macht(int decimalen)
{
    int64_t m = 1;
    for (int i = 0; i < decimalen; ++i)
        m *= 10;
    return m;
}

// n / d rounded half away from zero.
int64_t deelAfgerond(__int128 n, __int128 d)
{
    // The sign is set aside first because adding d / 2 rounds away from zero only for positive
    // numbers: -5 / 2 becomes (5 + 1) / 2 = 3, then -3.
    const bool negatief = (n < 0) != (d < 0);
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    const __int128 q = (n + d / 2) / d;
    return static_cast<int64_t>(negatief ? -q : q);
}

std::string rechts(int breedte, std::string tekst)
{
    return module1ext::LijnUitLinks(breedte, tekst);
}

} // namespace

std::optional<int64_t> LeesVast(const std::string& invoer, int decimalen)
{
    std::string s = data::Trim(invoer);
    if (s.empty())
        return std::nullopt;
    bool negatief = false;
    if (s[0] == '-' || s[0] == '+') {
        negatief = s[0] == '-';
        s.erase(0, 1);
    }
    std::replace(s.begin(), s.end(), ',', '.');
    const auto punt = s.find('.');
    const std::string heel = s.substr(0, punt);
    std::string deel = punt == std::string::npos ? std::string() : s.substr(punt + 1);
    // At most 15 whole digits: with three decimals the result stays below 10^18 and fits in 64
    // bits. A second mark is refused, so "1.234,50" gives nothing rather than 1234.50.
    if ((heel.empty() && deel.empty()) || heel.size() > 15 || deel.find('.') != std::string::npos)
        return std::nullopt;
    for (char c : heel + deel)
        if (c < '0' || c > '9')
            return std::nullopt;
    const int64_t m = macht(decimalen);
    int64_t waarde = heel.empty() ? 0 : std::stoll(heel) * m;
    bool opHogen = false;
    if (static_cast<int>(deel.size()) > decimalen) {
        opHogen = deel[static_cast<size_t>(decimalen)] >= '5';
        deel.resize(static_cast<size_t>(decimalen));
    }
    deel.append(static_cast<size_t>(decimalen) - deel.size(), '0');
    if (!deel.empty())
        waarde += std::stoll(deel);
    if (opHogen)
        ++waarde;
    return negatief ? -waarde : waarde;
}

std::string VastTekst(int64_t waarde, int decimalen, char teken)
{
    const int64_t m = macht(decimalen);
    const bool negatief = waarde < 0;
    // Adding 1 before negating keeps the lowest int64_t value from overflowing; the 1 is put back
    // once the number is unsigned.
    const uint64_t a = negatief ? static_cast<uint64_t>(-(waarde + 1)) + 1 : static_cast<uint64_t>(waarde);
    std::string deel = std::to_string(a % static_cast<uint64_t>(m));
    deel.insert(0, static_cast<size_t>(decimalen) - deel.size(), '0');
    return (negatief ? "-" : "") + std::to_string(a / static_cast<uint64_t>(m)) + teken + deel;
}

std::string RegelPrijsTekst(int64_t duizendsten, char teken)
{
    return tekst::PrijsTekst(duizendsten, teken);
}

// 2.000 x 1.250 at 10.00% discount: 2000 x 1250 x 9000 = 22,500,000,000, and divided by
// 100,000,000 that is 225 cents.
Money NettoBedrag(const RegelGetallen& g)
{
    // thousandths x thousandths x hundredths of a percent = 1e-6 x 1e-4 / 100 units
    const __int128 n = static_cast<__int128>(g.aantal) * g.prijs * (10000 - g.korting);
    return Money::fromCents(deelAfgerond(n, static_cast<__int128>(100000000)));
}

Money BtwOver(Money netto, int64_t basisPunten)
{
    return netto.percentOf(basisPunten);
}

std::string ArtikelRecord(const RegelGetallen& g, bool prijsMetDrieDecimalen)
{
    return rechts(11, VastTekst(g.aantal, 3))
        + rechts(12, prijsMetDrieDecimalen ? VastTekst(g.prijs, 3) : RegelPrijsTekst(g.prijs))
        + rechts(6, VastTekst(g.korting, 2)) + std::to_string(g.btwCode);
}

std::string VrijeTekstRecord(const std::string& tekst, int btwCode)
{
    // The second trim drops a blank that the cut may leave at the end.
    const std::string t = data::Trim(data::Knip(data::Trim(tekst), 29));
    return t + tkr::tekst::Space(29 - std::min<size_t>(29, tkr::tekst::Len(t))) + std::to_string(btwCode);
}

RecordVelden LeesRecord(const std::string& o)
{
    // substr throws when its start lies past the end, so a short record yields empty pieces
    // instead.
    auto stuk
        = [&](size_t van, size_t lengte) { return van < o.size() ? o.substr(van, lengte) : std::string(); };
    RecordVelden v;
    v.aantal = LeesVast(stuk(0, 11), 3).value_or(0);
    v.prijs = LeesVast(stuk(11, 12), 3).value_or(0);
    v.korting = LeesVast(stuk(23, 6), 2).value_or(0);
    const std::string code = stuk(29, 1);
    v.btwCode = !code.empty() && code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : 0;
    v.tekst = data::Trim(stuk(0, 29));
    return v;
}

bool BedragTeGroot(Money bedrag)
{
    return bedrag >= Money::fromCents(10000000000LL);
}

} // namespace tkr::facturen
