/*
 * Does the rounding for VAT figures and turns cents and basis points into text and back, in whole
 * numbers throughout.
 */
#include "bookkeeping/vat/BtwGetallen.h"

#include "platform/core/Money.h"
#include "platform/locale/Locale.h"

#include <cstdlib>

namespace tkr::btw {

namespace {

char decimaal()
{
    // Falls back to a comma while the locale has no separator set.
    return locale::DecimaalTeken.empty() ? ',' : locale::DecimaalTeken[0];
}

} // namespace

// Rounds halves away from zero by working on the absolute value: 250 / 100 gives (500 + 100) / 200
// = 3, and -250 gives -3. The denominator must be positive.
int64_t DeelHeel(__int128 teller, __int128 noemer)
{
    const bool negatief = teller < 0;
    const __int128 t = negatief ? -teller : teller;
    const __int128 q = (2 * t + noemer) / (2 * noemer);
    return static_cast<int64_t>(negatief ? -q : q);
}

int64_t Heel(int64_t centen)
{
    return DeelHeel(centen, 100);
}

std::string HeelTekst(int64_t eenheden)
{
    return std::to_string(eenheden);
}

std::string HeelOfLeeg(int64_t eenheden)
{
    return eenheden == 0 ? std::string() : std::to_string(eenheden);
}

// Drops trailing zeros: 2100 gives 21, 650 gives 6,5 and 605 gives 6,05 with a comma.
std::string PercentageTekst(int64_t basisPunten, char scheiding)
{
    const int64_t a = std::llabs(basisPunten);
    std::string t = (basisPunten < 0 ? "-" : "") + std::to_string(a / 100);
    if (const int64_t rest = a % 100; rest != 0) {
        t += scheiding;
        t += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0)
            t += static_cast<char>('0' + rest % 10);
    }
    return t;
}

std::string PercentageTekst(int64_t basisPunten)
{
    return PercentageTekst(basisPunten, decimaal());
}

std::string PercentageTweeDecimalen(int64_t basisPunten)
{
    return Money::fromCents(basisPunten).toDisplay(decimaal());
}

std::optional<int64_t> LeesBasisPunten(const std::string& tekst)
{
    // A rate is parsed as money, since hundredths of a percent scale like cents.
    const auto m = Money::parse(tekst);
    if (!m)
        return std::nullopt;
    return m->cents();
}

std::string BedragTekst(int64_t centen)
{
    return Money::fromCents(centen).toDisplay(decimaal());
}

} // namespace tkr::btw
