// The VAT codes with their dated rates, and the VAT code of the revenue accounts.
#include "bookkeeping/vat/BtwCodes.h"
#include "bookkeeping/vat/BtwIndeling.h"
#include "data/Gedeeld.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <gtest/gtest.h>

namespace {

using tkr::btw::BtwCodes;
using tkr::btw::BtwIndeling;

// Helpers to set up VAT codes, ledger accounts and the booking year, and to read back what was
// stored. BtwCodes works on values read by Laad, so a test prepares its data first and loads
// afterwards.
class BtwCodesTest : public tkrtest::HomeFixture {
protected:
    // Changes the year in the shared state only; the stored settings keep theirs.
    void boekjaar(const std::string& jaar) { tkr::Staat().AdministratieKenmerken.BOEKJAAR = jaar; }
    // Fills one of the numbered rate columns and the account on the existing row of a code. The
    // column number becomes part of the column name, so it has to be one that TABELW has.
    void code(int id, int64_t rekening, int kolom, double percentage)
    {
        c().execute("UPDATE TABELW SET BTW_REK=?, BTW_PERC" + std::to_string(kolom) + "=? WHERE BTW_ID=?",
            { rekening, percentage, id });
    }
    // The defaults, kind 'P' in group 91, match what Bewaar gives an account it creates itself.
    void rekening(int64_t reken, const char* soort = "P", int groep = 91)
    {
        c().execute(
            "INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) VALUES (?,?,?,?,0,0)",
            { reken, std::string("Btw ") + std::to_string(reken), std::string(soort), groep });
    }
    std::string tabel(const std::string& kolom, int id)
    {
        return c().scalar("SELECT " + kolom + " FROM TABELW WHERE BTW_ID=?", { id }).toText();
    }
    // Empty when no banner was shown, so a test can also expect silence.
    std::string laatsteBanner() const { return banners.empty() ? "" : banners.back().tekst; }
};

TEST_F(BtwCodesTest, ShowsTheRateColumnInForceOnTheFirstDayOfTheBookingYear)
{
    // Code 5 carries a different rate in each of the last three columns; codes 1 to 4
    // keep the rates the new administration has.
    code(5, 1705, 10, 10);
    code(5, 1705, 11, 11);
    code(5, 1705, 12, 12);
    // The years lie on both sides of each change of column. On 1 January 2012 column 10 holds, in
    // 2013 and 2018 column 11, and from 2019 column 12, so code 5 reads 10, 11, 11 and 12.
    const struct {
        const char* jaar;
        const char* code5;
        const char* code1;
        const char* code2;
    } gevallen[] = { { "2012", "10", "19", "6" }, { "2013", "11", "21", "6" }, { "2018", "11", "21", "6" },
        { "2019", "12", "21", "9" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.jaar);
        boekjaar(g.jaar);
        // Made anew for each year, because the rates are those of the year in force when Laad
        // runs.
        BtwCodes codes;
        codes.Laad();
        EXPECT_EQ(codes.Percentage(5), g.code5);
        EXPECT_EQ(codes.Percentage(1), g.code1);
        EXPECT_EQ(codes.Percentage(2), g.code2);
        EXPECT_EQ(codes.Rekening(5), "1705");
        // A code without an account reads as "0", not as an empty text.
        EXPECT_EQ(codes.Rekening(6), "0");
        EXPECT_EQ(codes.Rekening(1), "1701");
    }
    // In both blocks of four, the first two codes are VAT to pay and the last two VAT to reclaim.
    for (int n : { 1, 2, 5, 6 })
        EXPECT_STREQ(BtwCodes::Omschrijving(n), " Af te dragen");
    for (int n : { 3, 4, 7, 8 })
        EXPECT_STREQ(BtwCodes::Omschrijving(n), " Te verrekenen");
}

TEST_F(BtwCodesTest, OnlyCodesFiveToEightChange)
{
    BtwCodes codes;
    codes.Laad();
    EXPECT_FALSE(codes.MagWijzigen(4));
    EXPECT_EQ(laatsteBanner(), "U kunt de eerste 4 BTW-codes niet aanpassen.");
    EXPECT_TRUE(codes.MagWijzigen(5));
    EXPECT_TRUE(codes.MagWijzigen(8));
}

TEST_F(BtwCodesTest, SavesAccountAndDecimalRateOfTheYearsColumnOnTheCodesOwnRow)
{
    rekening(1705);
    BtwCodes codes;
    codes.Laad();
    EXPECT_FALSE(codes.ControleerRekening(5, "1705").terug);
    // A variable and not a literal, because Bewaar can change the rate it is given.
    std::string percentage = "18,5";
    ASSERT_TRUE(codes.Bewaar(5, "1705", percentage));
    EXPECT_EQ(laatsteBanner(), "De BTW-Rekening is aangepast.");
    EXPECT_EQ(tabel("BTW_REK", 5), "1705");
    // The comma is stored as a point, and only in the column of the booking year: column 11 and
    // the row of code 6 stay as they were.
    EXPECT_EQ(tabel("BTW_PERC12", 5), "18.5"); // booking year 2024
    EXPECT_EQ(tabel("BTW_PERC11", 5), "0");
    EXPECT_EQ(tabel("BTW_REK", 6), "0");
    // A changed rate of an account with bookings warns and still saves.
    lijn({ .soort = "V", .reken = 1705, .bedrag = -100 });
    percentage = "9";
    ASSERT_TRUE(codes.Bewaar(5, "1705", percentage));
    EXPECT_EQ(tabel("BTW_PERC12", 5), "9");
    // The account loaded before the first save is still compared with, so 1705 counts as a change
    // again and gives the same banner.
    EXPECT_EQ(laatsteBanner(), "De BTW-Rekening is aangepast."); // loaded values are not refreshed
}

TEST_F(BtwCodesTest, AccountChecks)
{
    rekening(1705);
    rekening(1706);
    rekening(1760, "P", 17); // a liabilities account outside group 91 is accepted
    code(6, 1706, 12, 21);
    // A booking on 1706 ties code 6 to that account. 1705 would otherwise pass as its replacement,
    // so the refusal below comes from the booking alone.
    lijn({ .soort = "V", .reken = 1706, .bedrag = -100 });
    BtwCodes codes;
    codes.Laad();
    // cel is the text the cell ends up with and terug whether the entry is sent back. They vary
    // separately: 4000 is sent back but stays in the cell, 1701 gives way to the stored "0", and
    // "abc" stays without being sent back.
    const struct {
        int code;
        const char* typed;
        const char* banner;
        const char* cel;
        bool terug;
    } gevallen[] = {
        { 5, "abc", "Dit is geen numerieke waarde.", "abc", false },
        { 5, "1701", "U kunt de BTW-Rekening niet gebruiken, omdat deze al voorkomt in de BTW-Tabel.", "0",
            true },
        { 5, "4000",
            "Dit grootboekrekeningnummer is niet van soort 'P'. Kies een ander grootboekrekeningnummer.",
            "4000", true },
        { 6, "1705", "U kunt de BTW-Rekening niet wijzigen, omdat deze al wordt gebruikt in de boekingen.",
            "1706", true },
        { 5, "1760", "", "1760", false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.typed);
        // Cleared for each case, or the accepted 1760 would still see the banner of the case
        // before it.
        banners.clear();
        const auto u = codes.ControleerRekening(g.code, g.typed);
        EXPECT_EQ(laatsteBanner(), g.banner);
        EXPECT_EQ(u.cel, g.cel);
        EXPECT_EQ(u.terug, g.terug);
    }
}

TEST_F(BtwCodesTest, AccountZeroForcesRateZeroAndLeavesNoLedgerRowZero)
{
    c().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP) VALUES (0, 'x', 'P', 91)");
    // Starts from a real account, 1803, and a rate of 5, so that the zeros below must come from
    // the save.
    code(7, 1703 + 100, 12, 5);
    BtwCodes codes;
    codes.Laad();
    std::string percentage = "7";
    ASSERT_TRUE(codes.Bewaar(7, "0", percentage));
    // The caller's own text is changed as well, so what it shows agrees with the stored rate.
    EXPECT_EQ(percentage, "0");
    EXPECT_EQ(tabel("BTW_REK", 7), "0");
    EXPECT_EQ(tabel("BTW_PERC12", 7), "0");
    // The row for account 0 inserted above is gone after the save.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELR WHERE REKEN=0").toInt(), 0);
}

TEST_F(BtwCodesTest, ANewAccountIsMadeAsLiabilityInGroup91)
{
    BtwCodes codes;
    codes.Laad();
    std::string percentage = "9";
    // 1799 is not in the ledger yet. The save adds it and names it after the description of code
    // 6, leading space included.
    ASSERT_TRUE(codes.Bewaar(6, "1799", percentage));
    auto rs = c().query("SELECT NAAMREKENI, SOORT, GROEP FROM TABELR WHERE REKEN=1799");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[0].toText(), " Af te dragen");
    EXPECT_EQ(rs[1].toText(), "P");
    EXPECT_EQ(rs[2].toInt(), 91);
}

class BtwIndelingTest : public BtwCodesTest {
protected:
    std::string codeVan(int64_t reken)
    {
        // An account that never got a code reads as an empty text.
        return c().scalar("SELECT BTW_CODE FROM TABELR WHERE REKEN=?", { reken }).toText();
    }
};

TEST_F(BtwIndelingTest, ListsRevenueAccountsOfRevenueGroups)
{
    // Kind 'O' alone is not enough: in group 89 this account stays off the list, which would
    // otherwise have eight rows.
    c().execute(
        "INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP) VALUES (8900, 'Zonder groep', 'O', 89)");
    c().execute("UPDATE TABELR SET BTW_CODE='1' WHERE REKEN=8001");
    const auto rijen = BtwIndeling::Rijen();
    ASSERT_EQ(rijen.size(), 7u);
    EXPECT_EQ(rijen.front().reken, 8001);
    EXPECT_EQ(rijen.front().btwCode, "1");
    EXPECT_EQ(rijen[1].btwCode, "");
    EXPECT_EQ(rijen.back().reken, 8700);
}

TEST_F(BtwIndelingTest, ACodeIsWrittenOnlyUpToTheHighestUsableCode)
{
    EXPECT_EQ(BtwIndeling::Keuzelijst(), (std::vector<std::string> { "0", "1", "2", "3", "4" }));
    EXPECT_EQ(BtwIndeling::HoogsteCode(), 4);
    // The cases build on each other, all on account 8001: the refused "5" leaves the "0" written
    // just before it. An empty entry clears the code, and one that is no number is accepted but
    // stores no code either.
    const struct {
        const char* typed;
        bool geschreven;
        const char* code;
    } gevallen[] = { { "2", true, "2" }, { "0", true, "0" }, { "5", false, "0" }, { "", true, "" },
        { "x", true, "" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.typed);
        banners.clear();
        EXPECT_EQ(BtwIndeling::Kies(8001, g.typed), g.geschreven);
        EXPECT_EQ(codeVan(8001), g.code);
        const char* banner = g.geschreven
            ? ""
            : "De ingevoerde BTW-Code komt niet voor in de BTW-tabel. Voer een andere waarde in.";
        EXPECT_EQ(laatsteBanner(), banner);
    }
    // Code 6 with rate and account, code 5 without rate: offered, but refused.
    code(6, 1706, 12, 21);
    EXPECT_EQ(BtwIndeling::Keuzelijst().back(), "6");
    EXPECT_FALSE(BtwIndeling::Kies(8001, "6"));
    // With 5, 7 and 8 filled as well, the codes run from 1 to 8 without a gap, and the highest
    // usable code rises from 4 to 8.
    code(5, 1705, 12, 9);
    code(7, 1707, 12, 9);
    code(8, 1708, 12, 21);
    EXPECT_EQ(BtwIndeling::HoogsteCode(), 8);
    EXPECT_TRUE(BtwIndeling::Kies(8001, "8"));
}

// A booking year on whose first day no rate column holds offers no code, whatever another
// screen read before.
TEST_F(BtwIndelingTest, NoRateColumnOnTheFirstDayOffersNoCode)
{
    // Loaded on purpose for the fixture's year, 2024, so that rates are in memory when the year
    // changes below.
    BtwCodes codes;
    codes.Laad();
    EXPECT_EQ(BtwIndeling::Keuzelijst(), (std::vector<std::string> { "0", "1", "2", "3", "4" }));
    // The list follows the new year without another Laad.
    boekjaar("1000");
    EXPECT_EQ(BtwIndeling::Keuzelijst(), (std::vector<std::string> { "0" }));
    EXPECT_EQ(BtwIndeling::HoogsteCode(), 0);
    banners.clear();
    // Even code 1, which has an account and rates, is refused now, and the account stays without a
    // code.
    EXPECT_FALSE(BtwIndeling::Kies(8001, "1"));
    EXPECT_EQ(codeVan(8001), "");
}

} // namespace
