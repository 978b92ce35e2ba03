#include "platform/core/Money.h"

#include <cmath>
#include <cstdlib>

namespace tkr {

Money Money::fromDouble(double units)
{
    // A value typed with two decimals may be stored as 0.28499999...; the tiny nudge
    // keeps such a value on its own cent before rounding half away from zero.
    double scaled = units * 100.0;
    return Money(std::llround(scaled + std::copysign(1e-7, scaled)));
}

std::optional<Money> Money::parse(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    text = text.substr(b, e - b);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // With both '.' and ',' the last one is the decimal separator and the other groups
    // thousands; one kind used once is the decimal separator; used more than once it
    // groups thousands and there are no decimals.
    size_t lastSep = text.find_last_of(".,");
    size_t decimalPos = std::string_view::npos;
    if (lastSep != std::string_view::npos) {
        bool bothKinds = text.find('.') != std::string_view::npos && text.find(',') != std::string_view::npos;
        bool usedOnce = text.find(text[lastSep]) == lastSep;
        if (bothKinds || usedOnce)
            decimalPos = lastSep;
    }
    std::string_view whole = decimalPos == std::string_view::npos ? text : text.substr(0, decimalPos);
    std::string_view frac
        = decimalPos == std::string_view::npos ? std::string_view() : text.substr(decimalPos + 1);
    char thousands = decimalPos != std::string_view::npos ? (text[decimalPos] == '.' ? ',' : '.')
        : lastSep != std::string_view::npos               ? text[lastSep]
                                                          : '\0';
    int64_t units = 0;
    bool anyDigit = false;
    for (char c : whole) {
        if (c >= '0' && c <= '9') {
            if (units > (INT64_MAX / 100 - 9) / 10)
                return std::nullopt;
            units = units * 10 + (c - '0');
            anyDigit = true;
        } else if (c == thousands && thousands != '\0') {
            continue;
        } else {
            return std::nullopt;
        }
    }
    int64_t cents = 0;
    int digits = 0;
    bool roundUp = false;
    for (char c : frac) {
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        if (digits < 2)
            cents = cents * 10 + (c - '0');
        else if (digits == 2)
            roundUp = c >= '5';
        ++digits;
    }
    if (!anyDigit)
        return std::nullopt;
    if (digits == 1)
        cents *= 10;
    int64_t total = units * 100 + cents + (roundUp ? 1 : 0);
    return Money(negative ? -total : total);
}

std::string Money::toText() const
{
    return toDisplay('.');
}

std::string Money::toDisplay(char decimalSeparator) const
{
    uint64_t a = cents_ < 0 ? static_cast<uint64_t>(-(cents_ + 1)) + 1 : static_cast<uint64_t>(cents_);
    std::string s = std::to_string(a / 100);
    s += decimalSeparator;
    uint64_t c = a % 100;
    s += static_cast<char>('0' + c / 10);
    s += static_cast<char>('0' + c % 10);
    if (cents_ < 0)
        s.insert(s.begin(), '-');
    return s;
}

std::string Money::toWholeText() const
{
    int64_t a = cents_ < 0 ? -cents_ : cents_;
    int64_t whole = (a + 50) / 100;
    if (whole == 0)
        return "0";
    std::string s = std::to_string(whole);
    if (cents_ < 0)
        s.insert(s.begin(), '-');
    return s;
}

Money Money::percentOf(int64_t basisPoints) const
{
    // cents * bp / 10000, rounded half away from zero, in 128-bit to avoid overflow.
    __int128 p = static_cast<__int128>(cents_) * basisPoints;
    __int128 q = p / 10000;
    __int128 r = p % 10000;
    if (r < 0)
        r = -r;
    if (r * 2 >= 10000)
        q += p < 0 ? -1 : 1;
    return Money(static_cast<int64_t>(q));
}

} // namespace tkr
