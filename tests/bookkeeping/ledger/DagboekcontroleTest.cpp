#include "HomeFixture.h"

#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

class DagboekcontroleTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        DecimaalTeken = ",";
    }
    void open(const char* boek, const char* soort, const char* rekening)
    {
        HuidigDagboek[0] = boek;
        HuidigDagboek[1] = soort;
        HuidigDagboek[2] = rekening;
    }
    void debiteur(int64_t num) { c().execute("INSERT INTO TABELD (num, naam) VALUES (?, 'klant')", { num }); }
};

TEST_F(DagboekcontroleTest, FinancialJournalBalanceBecomesItsAccountTotal)
{
    lijn({ .soort = "B", .reken = 1000, .bedrag = 20000 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .btwRek = 1703, .btw = 1050 });
    lijn({ .soort = "N", .reken = 4400, .bedrag = 1000, .tegen = 1000 }); // empty VAT amount below
    c().execute("UPDATE TABELB SET BTW_BEDRAG=NULL WHERE REKEN=4400");
    lijn({ .soort = "N", .reken = 4300, .bedrag = 7000, .tegen = 1000, .datum = "2023-06-01" });
    open("KAS", "N", "1000");
    EXPECT_EQ(BerekenDagboeksaldo("frmBalans1New"), "Saldo  KAS  129,50");
    EXPECT_EQ(Dagboeksaldo, Money::fromCents(20000 - 6050 - 1000));
    EXPECT_EQ(HuidigDagboekSaldo, Money::fromCents(12950)); // the total was 0.00
    EXPECT_EQ(totaal(1000), 12950);
    // Nothing stored in between: no change left to account for.
    EXPECT_EQ(BerekenDagboeksaldo("frmGrootboekenNew"), std::nullopt);
    EXPECT_TRUE(HuidigDagboekSaldo.isZero());
}

TEST_F(DagboekcontroleTest, PurchaseSalesAndOpeningBalanceJournals)
{
    lijn({ .soort = "I", .reken = 7001, .bedrag = -1000, .tegen = 1600 }); // counter-account, no mark
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1210, .tegen = 1600, .subadmin = "C" });
    lijn({ .soort = "I", .reken = 7002, .bedrag = -300 }); // no counter-account
    lijn({ .soort = "B", .reken = 1000, .bedrag = 2500, .datum = "2019-01-01" }); // any date
    open("INKOOP", "I", "1600");
    BerekenDagboeksaldo("frmBalans1New");
    EXPECT_EQ(Dagboeksaldo, Money::fromCents(-(1210 - 300)));
    EXPECT_EQ(HuidigDagboekSaldo, Dagboeksaldo);
    open("BAL", "B", "0");
    EXPECT_EQ(BerekenDagboeksaldo("frmBalans1New"), "Saldo  BAL  -25,00");
    open("MEMORI", "N", "0");
    EXPECT_EQ(BerekenDagboeksaldo("frmBalans1New"), "Saldo  MEMORI  0,00");
    EXPECT_TRUE(HuidigDagboekSaldo.isZero());
}

TEST_F(DagboekcontroleTest, AccountCheckListsJournalsAndInvoicesThatDiffer)
{
    debiteur(5);
    int getoond = 0;
    ToonDagboekControle() = [&] { ++getoond; };
    // Two unbalanced invoices of +5.00 and -5.00 do not cancel out, and the last
    // invoice of the selection counts too.
    lijn({ .soort = "F", .reken = 1300, .bedrag = 12100, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -11600, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "F", .reken = 1300, .bedrag = 12100, .relat = 5, .faktuur = 2 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -12600, .relat = 5, .faktuur = 2 });
    lijn({ .soort = "F", .reken = 1300, .bedrag = 100, .relat = 5, .faktuur = 3 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -100, .relat = 5, .faktuur = 3 });
    // A purchase journal whose lines add up to 12.50.
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1250, .subadmin = "C" });
    EXPECT_TRUE(ControleerRekeningen(116));
    EXPECT_EQ(DagboekVerschillen[0], Money::fromCents(1000));
    EXPECT_EQ(DagboekenMetVerschil[0], "FAKTUU");
    ASSERT_EQ(DagboekenMetVerschil.size(), 2u);
    EXPECT_EQ(DagboekenMetVerschil[1], "INKOOP");
    EXPECT_EQ(DagboekVerschillen[1], Money::fromCents(1250));
    EXPECT_EQ(getoond, 1);
    EXPECT_TRUE(banners.empty()); // no success banner while something differs
    ToonDagboekControle() = nullptr;
}

TEST_F(DagboekcontroleTest, BalancedBooksAreConfirmedOnlyFromTheKeyboard)
{
    debiteur(5);
    lijn({ .soort = "F", .reken = 1300, .bedrag = 12100, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -12100, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 500, .tegen = 1000 });
    HuidigeMenuknop = "menuknop1";
    ASSERT_TRUE(BerekenPeriodeCijfers()); // the bank account's total agrees with its journal
    banners.clear();
    EXPECT_FALSE(ControleerRekeningen(0));
    EXPECT_TRUE(banners.empty());
    EXPECT_FALSE(ControleerRekeningen(116));
    EXPECT_EQ(banners.back().tekst, "De Grootboekrekeningen en dagboeken zijn in evenwicht.");
    EXPECT_EQ(HuidigeMenuknop, "menuknop1");
    // Without an account on the invoice journal there is nothing to compare.
    c().execute("UPDATE TABELC SET TEGENREKEN=NULL WHERE DB_SOORT='F'");
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1250, .subadmin = "C" });
    EXPECT_FALSE(ControleerRekeningen(116));
}

} // namespace tkrtest
