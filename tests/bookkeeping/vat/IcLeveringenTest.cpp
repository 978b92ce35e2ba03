// The intra-community supplies per customer and per invoice.
#include "bookkeeping/vat/IcLeveringen.h"
#include "platform/locale/Locale.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <gtest/gtest.h>

namespace {

using tkr::btw::IcIndeling;
using tkr::btw::IcRijen;
using Rijen = std::vector<std::vector<std::string>>;

// Puts customers and ledger lines in the database of HomeFixture, whose SetUp must run first,
// before a test inserts anything.
class IcLeveringenTest : public tkrtest::HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // The rows hold amounts as text such as "130,00", so the separator is fixed here for the
        // comparisons.
        tkr::locale::DecimaalTeken = ",";
    }
    void debiteur(int64_t num, const std::string& naam, const std::string& land)
    {
        // The VAT number is stored with a trailing space; the expected "DE12345" shows that the
        // rows give it without.
        c().execute("INSERT INTO TABELD (NUM, NAAM, BTW_LANDCO, BTW_IDENTI) VALUES (?,?,?,?)",
            { num, naam, land, land + "12345 " });
    }
    // Amounts are in cents: 10000 appears as "100,00".
    void levering(
        const char* soort, int64_t relat, int64_t faktuur, int64_t bedrag, const char* subadmin = "D")
    {
        lijn({ .soort = soort,
            .reken = 1300,
            .bedrag = bedrag,
            .relat = relat,
            .subadmin = subadmin,
            .datum = "2024-05-02",
            .faktuur = faktuur });
    }
};

// Three of the seven lines count: 100,00 + 50,00 - 20,00 = 130,00. The other four carry 999,00
// each, so one that slips through shows in the total.
TEST_F(IcLeveringenTest, OneRowPerCustomerWithSeparatorAndTotal)
{
    debiteur(20, "Müller GmbH", "DE");
    debiteur(10, "Jansen", "NL");
    debiteur(11, "Peeters", "");
    levering("F", 20, 2001, 10000);
    levering("V", 20, 2002, 5000);
    levering("F", 20, 2003, -2000); // a credit
    levering("F", 10, 2004, 99900); // domestic
    levering("F", 11, 2005, 99900); // no country code
    levering("I", 20, 2006, 99900); // a purchase
    levering("F", 20, 2007, 99900, "F"); // an article line
    EXPECT_EQ(IcRijen(IcIndeling::PerAfnemer),
        (Rijen { { "20", "Müller GmbH", "DE", "DE12345", "130,00", "1" },
            { "---------", "", "", "", "---------", "" }, { "Totaal", "", "", "", "130,00", "" } }));
}

TEST_F(IcLeveringenTest, PerInvoiceGroupsByCustomerAndInvoice)
{
    debiteur(20, "Müller GmbH", "DE");
    // The country code in small letters still counts as foreign: this customer gets a row.
    debiteur(21, "Dupont", "be");
    levering("F", 20, 2001, 10000);
    levering("F", 20, 2001, 2500);
    levering("F", 20, 2002, 4000);
    levering("F", 21, 2002, 7000); // the same invoice number at another customer
    const Rijen rijen = IcRijen(IcIndeling::PerFactuur);
    // Three groups (125,00, 40,00 and 70,00), the separator and the total of 235,00.
    ASSERT_EQ(rijen.size(), 5u);
    EXPECT_EQ(rijen[0],
        (std::vector<std::string> {
            "20", "Müller GmbH", "2001", "02-05-2024", "DE", "DE12345", "125,00", "1" }));
    EXPECT_EQ(rijen[1][6], "40,00");
    EXPECT_EQ(rijen[2][0], "21");
    EXPECT_EQ(rijen[2][6], "70,00");
    EXPECT_EQ(rijen[4][0], "Totaal");
    EXPECT_EQ(rijen[4][6], "235,00");
}

TEST_F(IcLeveringenTest, NothingQualifiesGivesNoRows)
{
    debiteur(10, "Jansen", "NL");
    levering("F", 10, 2001, 10000);
    // Without a qualifying line the separator and total rows are left out too.
    EXPECT_TRUE(IcRijen(IcIndeling::PerAfnemer).empty());
}

} // namespace
