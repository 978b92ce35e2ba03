/*
 * Pins down the fixed-point arithmetic and text layout of an invoice line. Typed text becomes
 * scaled integers, from which the net amount, the VAT and a 30-character record are made; the
 * record is then read back into the same integers. Expected values are written out as literals,
 * and the tests share no state, so they run in any order.
 */
#include "bookkeeping/invoicing/FactuurRegel.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::facturen;

namespace {

// Net amounts and VAT against Python's decimal with ROUND_HALF_UP:
// Decimal(q) * Decimal(p) * (100 - Decimal(d)) / 100, quantized to 0.01.
TEST(FactuurRegel, NettoEnBtwTotDeCent)
{
    struct Geval {
        const char *aantal, *prijs, *korting;
        int64_t netto; // cents
        int64_t btw21; // cents, 21 % of the net amount
    } gevallen[] = {
        { "2", "12.50", "0", 2500, 525 }, { "3", "0.333", "0", 100, 21 }, // 0.999 -> 1.00
        { "1", "0.125", "0", 13, 3 }, // 0.125 -> 0.13 (half up); 0.0273 -> 0.03
        { "7", "1.105", "10", 696, 146 }, // 6.9615 -> 6.96; 1.4616 -> 1.46
        { "1.5", "19.99", "12.5", 2624, 551 }, // 26.236875 -> 26.24; 5.5104 -> 5.51
        { "-2", "12.50", "0", -2500, -525 }, // a credit line
        { "4", "2.50", "100", 0, 0 },
        { "999999.999", "99.999", "0", 9999899990, 2099978998 }, // 99998999.900001 -> 99998999.90
    };
    for (const auto& g : gevallen) {
        // Quantity and price are held in thousandths and discount in hundredths of a percent: 1500
        // * 19990 * (10000 - 1250) / 10^8 = 2623.6875, so 2624 cents. The results are dereferenced
        // unchecked, so each text in the table must parse.
        const RegelGetallen r { *LeesVast(g.aantal, 3), *LeesVast(g.prijs, 3), *LeesVast(g.korting, 2), 1 };
        const Money netto = NettoBedrag(r);
        EXPECT_EQ(netto.cents(), g.netto) << g.aantal << " x " << g.prijs << " -" << g.korting << "%";
        // VAT is taken over the net amount already rounded to cents, with the rate in basis
        // points: 2624 * 2100 / 10000 = 551.04, so 551.
        EXPECT_EQ(BtwOver(netto, 2100).cents(), g.btw21) << g.aantal << " x " << g.prijs;
    }
    // 99,999,999.99 is the largest amount accepted; one cent more is too large.
    EXPECT_FALSE(BedragTeGroot(Money::fromCents(9999999999)));
    EXPECT_TRUE(BedragTeGroot(Money::fromCents(10000000000)));
}

TEST(FactuurRegel, RegelRecordsVanDertigTekens)
{
    const RegelGetallen g { 2000, 12500, 0, 1 };
    // The fields are 11, 12, 6 and 1 wide without separators, so the closing "0.001" is discount
    // 0.00 followed by VAT code 1.
    EXPECT_EQ(ArtikelRecord(g, false), "      2.000       12.50  0.001");
    EXPECT_EQ(ArtikelRecord(g, true), "      2.000      12.500  0.001");
    // A new line keeps a price's third decimal; whole cents keep two.
    EXPECT_EQ(ArtikelRecord({ 1000, 1234, 1250, 2 }, false), "      1.000       1.234 12.502");
    EXPECT_EQ(ArtikelRecord({ 1000000, 125, 0, 0 }, false), "   1000.000       0.125  0.000");
    EXPECT_EQ(VrijeTekstRecord("Montage en uur", 0), "Montage en uur" + std::string(15, ' ') + "0");
    EXPECT_EQ(VrijeTekstRecord("", 0), std::string(29, ' ') + "0");
    // Outer spaces go before the cut to 29 characters; cutting first would lose two letters of the
    // text.
    EXPECT_EQ(VrijeTekstRecord("  Een tekst die langer is dan negenentwintig tekens  ", 5),
        "Een tekst die langer is dan n5");

    // Read back by position, whatever decimal mark the reader's locale writes.
    const RecordVelden v = LeesRecord("      1.000        1.23 12.502");
    EXPECT_EQ(v.aantal, 1000);
    // Two decimals in the record still come back as thousandths.
    EXPECT_EQ(v.prijs, 1230);
    EXPECT_EQ(v.korting, 1250);
    EXPECT_EQ(v.btwCode, 2);
    EXPECT_EQ(LeesRecord(VrijeTekstRecord("Vracht", 6)).tekst, "Vracht");
    EXPECT_EQ(LeesRecord(VrijeTekstRecord("Vracht", 6)).btwCode, 6);
}

// Halves round away from zero, so -1,2345 gives -1235; empty or malformed text gives no value
// instead of 0.
TEST(FactuurRegel, GetallenMetVasteDecimalen)
{
    struct Geval {
        const char* tekst;
        int decimalen;
        std::optional<int64_t> waarde;
    } gevallen[] = {
        { "12,5", 3, 12500 },
        { " 12.5 ", 2, 1250 },
        { "0.0005", 3, 1 },
        { "-1,2345", 3, -1235 },
        { ".5", 2, 50 },
        { "", 2, std::nullopt },
        { "1.2.3", 2, std::nullopt },
        { "12a", 2, std::nullopt },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesVast(g.tekst, g.decimalen), g.waarde) << g.tekst;
    EXPECT_EQ(VastTekst(12500, 3), "12.500");
    // The sign must survive a whole part of zero.
    EXPECT_EQ(VastTekst(-5, 2, ','), "-0,05");
}

// A line's price: two decimals, three when the third is used.
TEST(FactuurRegel, PrijsMetTweeOfDrieDecimalen)
{
    const struct {
        int64_t duizendsten;
        char teken;
        const char* tekst;
    } gevallen[] = {
        { 125, ',', "0,125" },
        { 2500, ',', "2,50" },
        { 1234, '.', "1.234" },
        { 0, ',', "0,00" },
        { 12000, '.', "12.00" },
        { -125, ',', "-0,125" },
        { -5, '.', "-0.005" },
        { -2500, '.', "-2.50" },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(RegelPrijsTekst(g.duizendsten, g.teken), g.tekst) << g.duizendsten;
}

} // namespace
