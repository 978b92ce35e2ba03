// The balances of all accounts: the stored opening balance, turnover and closing balance
// of every account over the booking year, and the report's grid with its totals.
#include "bookkeeping/reports/RapportMaken.h"
#include "tests/bookkeeping/reports/RapportFixture.h"

#include <map>

using namespace tkr;
using namespace tkr::periodieken;

namespace {

// Tests here add booking lines with lijn, run the report, and then check both the columns stored
// in TABELR and the grid that comes back.
class Saldi : public tkrtest::RapportFixture {
protected:
    // Gives one stored amount as whole cents, so that expectations compare exactly. The column
    // name is joined into the SQL because a placeholder binds values only.
    int64_t centen(int64_t reken, const char* kolom)
    {
        // Rounds instead of cutting off, since a double can land just under the cent: 0.29 * 100
        // gives 28.999..., which a cast would turn into 28.
        return std::llround(
            c().scalar(std::string("SELECT ") + kolom + " FROM TABELR WHERE REKEN=?", { reken }).toDouble()
            * 100);
    }
};

} // namespace

TEST_F(Saldi, TurnoverAndBalancesOfEveryAccountOverTheBookingYear)
{
    lijn({ .soort = "B", .reken = 1000, .bedrag = 50000, .datum = "2024-01-01" });
    lijn({ .soort = "B", .reken = 1000, .bedrag = 99900, .datum = "2023-12-31" }); // outside the year
    // Contra account 1000 takes amount and VAT together with the sign turned: -(10000 + 2100) =
    // -12100, in credit.
    lijn({ .soort = "N", .reken = 4300, .bedrag = 10000, .tegen = 1000, .btwRek = 1703, .btw = 2100 });
    lijn({ .soort = "N", .reken = 1000, .bedrag = 3000 });
    lijn({ .soort = "V", .reken = 8001, .bedrag = -20000, .tegen = 1300 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -5000, .tegen = 1300 }); // an invoice is not mirrored
    lijn({ .soort = "N", .reken = 4000, .bedrag = 700, .tegen = 4000 }); // nor a line on its own account
    // With a zero amount the VAT still reaches 1701, while contra account 1020 stays at zero.
    lijn({ .soort = "N", .reken = 4000, .bedrag = 0, .tegen = 1020, .btwRek = 1701, .btw = -300 });
    // 9999 has no booking lines, so its expected zeros show that old values are overwritten there
    // too.
    c().execute("UPDATE TABELR SET BEG_BAL=123, SAL_DEB=5 WHERE REKEN=9999"); // an earlier run

    // Starts as a failure, so that Geen below proves MaakRapport set it.
    Fout fout = Fout::Mislukt;
    const auto rapport = MaakRapport("menuknop103", fout);
    ASSERT_TRUE(rapport);
    EXPECT_EQ(fout, Fout::Geen);

    struct Verwacht {
        int64_t beginBalans, debet, credit, saldoDebet, saldoCredit;
    };
    // In cents, credits negative. Opening, debit and credit add up to a balance placed by its
    // sign: 50000 + 3000 - 12100 = 40900, in debit.
    const std::map<int64_t, Verwacht> verwacht = {
        { 1000, { 50000, 3000, -12100, 40900, 0 } },
        { 1020, { 0, 0, 0, 0, 0 } },
        { 1300, { 0, 20000, 0, 20000, 0 } },
        { 1701, { 0, 0, -300, 0, -300 } },
        { 1703, { 0, 2100, 0, 2100, 0 } },
        { 4000, { 0, 700, 0, 700, 0 } },
        { 4300, { 0, 10000, 0, 10000, 0 } },
        { 8001, { 0, 0, -25000, 0, -25000 } },
        { 9999, { 0, 0, 0, 0, 0 } },
    };
    for (const auto& [reken, v] : verwacht) {
        SCOPED_TRACE(reken);
        EXPECT_EQ(centen(reken, "BEG_BAL"), v.beginBalans);
        EXPECT_EQ(centen(reken, "JAR_DEB"), v.debet);
        EXPECT_EQ(centen(reken, "JAR_CRE"), v.credit);
        EXPECT_EQ(centen(reken, "SAL_DEB"), v.saldoDebet);
        EXPECT_EQ(centen(reken, "SAL_CRE"), v.saldoCredit);
    }

    // Every account one row in account order, then the rule row and the totals row.
    const Raster& r = rapport->raster;
    const int64_t rekeningen = c().scalar("SELECT COUNT(*) FROM TABELR").toInt();
    // The three extra rows are row 0, above the accounts, and the rule and totals rows below them.
    ASSERT_EQ(r.Rijen(), rekeningen + 3);
    int64_t vorige = 0;
    for (int i = 1; i <= rekeningen; ++i) {
        const int64_t reken = std::stoll(r.Cel(i, 0));
        // Strictly rising, so an account listed twice fails as well.
        EXPECT_LT(vorige, reken);
        vorige = reken;
        if (reken == 1000) {
            EXPECT_EQ(r.Cel(i, 1), "Kas");
            EXPECT_EQ((std::vector<std::string> {
                          r.Cel(i, 3), r.Cel(i, 4), r.Cel(i, 5), r.Cel(i, 6), r.Cel(i, 7), r.Cel(i, 8) }),
                (std::vector<std::string> { "500.00", "30.00", "-121.00", "409.00", "0.00", "409.00" }));
        }
    }
    const int regel = static_cast<int>(rekeningen) + 1;
    EXPECT_EQ(r.Cel(regel, 1), std::string(46, '-'));
    EXPECT_EQ(r.Cel(regel, 8), std::string(11, '-'));
    EXPECT_EQ(r.Cel(regel + 1, 1), "Totaal");
    EXPECT_EQ(r.Cel(regel + 1, 3), "500.00");
    // 3000 + 20000 + 2100 + 700 + 10000 = 35800 cents.
    EXPECT_EQ(r.Cel(regel + 1, 4), "358.00");
    EXPECT_EQ(r.Cel(regel + 1, 5), "-374.00");
    EXPECT_EQ(r.Cel(regel + 1, 8), "484.00") << "the balances shown, added up";
}
