#pragma once
// An amount of money in whole cents. Bookings, totals and balances are always
// summed in cents; floating point never touches an amount.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tkr {

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(int64_t cents) { return Money(cents); }
    // Rounds half away from zero to whole cents (for values read from REAL columns).
    static Money fromDouble(double units);
    // Parses "12.50", "12,50", "-0.5", "1.234,56", "1,234.56", " 7 ", "12" (one or two decimals,
    // thousands separators allowed when a decimal separator follows). Empty or malformed
    // text gives nullopt; more than two decimals are rounded half away from zero.
    static std::optional<Money> parse(std::string_view text);

    constexpr int64_t cents() const { return cents_; }
    double toDouble() const { return static_cast<double>(cents_) / 100.0; }
    constexpr bool isZero() const { return cents_ == 0; }

    // "#0.00": "-12.50", "0.00", "1234567.89" (point, no thousands separators).
    std::string toText() const;
    // The same with the given decimal separator, for display ("12,50").
    std::string toDisplay(char decimalSeparator) const;
    // Whole units, rounded half away from zero ("#0").
    std::string toWholeText() const;

    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money& operator+=(Money o)
    {
        cents_ += o.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        cents_ -= o.cents_;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return Money(a.cents_ + b.cents_); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.cents_ - b.cents_); }
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

    // Amount times a percentage given in hundredths of a percent (21% = 2100),
    // rounded half away from zero to cents: VAT on a net amount.
    Money percentOf(int64_t basisPoints) const;
    Money abs() const { return Money(cents_ < 0 ? -cents_ : cents_); }

private:
    constexpr explicit Money(int64_t c)
        : cents_(c)
    {
    }
    int64_t cents_ = 0;
};

} // namespace tkr
