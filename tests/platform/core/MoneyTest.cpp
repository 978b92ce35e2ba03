/*
 * Pins down how Money reads, writes and rounds amounts, which it holds as whole cents. Parsing
 * either gives cents or no value at all, and halves round away from zero in parsing, conversion
 * and percentages alike.
 */
#include "platform/core/Money.h"

#include <gtest/gtest.h>

using tkr::Money;

TEST(Money, ParsesTypedAmounts)
{
    // With both separators present the last one marks the decimals, and one that repeats only
    // groups: "1.234.567" is 1234567 whole, so 123456700 cents.
    struct Case {
        const char* text;
        std::optional<int64_t> cents;
    } cases[] = {
        { "12.50", 1250 },
        { "12,50", 1250 },
        { "12,5", 1250 },
        { "-0.5", -50 },
        { "  7 ", 700 },
        { "1.234,56", 123456 },
        { "1,234.56", 123456 },
        { "1.234.567", 123456700 },
        { "0.285", 29 },
        { "-0.285", -29 },
        { "+3", 300 },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "12,5x", std::nullopt },
        { "-", std::nullopt },
        { ",", std::nullopt },
        { "1 000", std::nullopt },
    };
    for (const auto& c : cases) {
        auto m = Money::parse(c.text);
        ASSERT_EQ(m.has_value(), c.cents.has_value()) << c.text;
        if (m) {
            EXPECT_EQ(m->cents(), *c.cents) << c.text;
        }
    }
}

TEST(Money, WritesFixedTwoDecimals)
{
    EXPECT_EQ(Money::fromCents(-1250).toText(), "-12.50");
    EXPECT_EQ(Money::fromCents(5).toText(), "0.05");
    EXPECT_EQ(Money::fromCents(-5).toText(), "-0.05");
    EXPECT_EQ(Money::fromCents(123456789).toDisplay(','), "1234567,89");
    // The lowest value has no positive counterpart in int64_t, so writing it cannot rely on plain
    // negation.
    EXPECT_EQ(Money::fromCents(INT64_MIN).toText(), "-92233720368547758.08");
    EXPECT_EQ(Money::fromCents(-150).toWholeText(), "-2");
    EXPECT_EQ(Money::fromCents(49).toWholeText(), "0");
}

TEST(Money, RoundsDoublesAndPercentagesHalfAwayFromZero)
{
    EXPECT_EQ(Money::fromDouble(0.285).cents(), 29);
    EXPECT_EQ(Money::fromDouble(-0.285).cents(), -29);
    // In doubles 1.005 * 100 falls just below 100.5, so simply scaling and rounding would give
    // 100.
    EXPECT_EQ(Money::fromDouble(1.005).cents(), 101);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).cents(), 30);
    // 21% of 0.50 is 0.105 -> 0.11; 9% of -12.34 is -1.1106 -> -1.11
    EXPECT_EQ(Money::fromCents(50).percentOf(2100).cents(), 11);
    EXPECT_EQ(Money::fromCents(-1234).percentOf(900).cents(), -111);
}

// Adding 0.10 as a double would drift; whole cents give exactly 100,000,000.
TEST(Money, SumsTenMillionDimesExactly)
{
    Money total;
    const Money dime = *Money::parse("0.10");
    for (int i = 0; i < 10'000'000; ++i)
        total += dime;
    EXPECT_EQ(total.toText(), "1000000.00");
}
