#include "tests/overviews/logic/OverzichtFixture.h"

#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "data/Gedeeld.h"
#include "overviews/Mutatielijst.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tkr;
using namespace tkr::overzichten;

namespace tkrtest {
namespace {

struct BedragGeval {
    const char* naam;
    std::vector<Lijn> lijnen;
    int64_t rekening;
    std::vector<std::string> rijen; // "line:amount"
    const char* debet;
    const char* credit;
};

class MutatieOverzichtTest : public OverzichtFixture { };

// What one account sees of each line: its own amount, what the line books on its
// counter-account, the gross purchase, the memorial VAT taken off, and the control
// account's other sign.
TEST_F(MutatieOverzichtTest, AmountsAndTotalsFollowTheRoleOfTheAccountInEachLine)
{
    const std::vector<BedragGeval> gevallen = {
        { "debit and credit", { { .reken = 4000, .bedrag = 123450 }, { .reken = 4000, .bedrag = -20000 } },
            4000, { "1:1234.50", "2:-200.00" }, "1234.50", "-200.00" },
        { "purchase on an account that is no VAT account shows the gross amount",
            { { .soort = "I", .reken = 4000, .bedrag = 10000, .btw = 2100 } }, 4000, { "1:121.00" }, "121.00",
            "0.00" },
        { "the counter-account sees minus the amount", { { .reken = 1100, .bedrag = -5000, .tegen = 4000 } },
            4000, { "1:50.00" }, "50.00", "0.00" },
        { "a journal's account as counter-account of a financial line pays its VAT too",
            { { .reken = 4300, .bedrag = 10000, .tegen = 1000, .btwRek = 1703, .btw = 2100 },
                { .reken = 8001, .bedrag = -5000, .tegen = 1000, .btwRek = 1701, .btw = -1050 } },
            1000, { "1:-121.00", "2:60.50" }, "60.50", "-121.00" },
        { "a purchase on the creditors' account as counter-account: neither gross nor turned",
            { { .soort = "I",
                .reken = 7001,
                .bedrag = 12100,
                .tegen = 1600,
                .relat = 7,
                .btwRek = 1703,
                .btw = -2100 } },
            1600, { "1:-121.00" }, "0.00", "-121.00" },
        { "an opening balance on a journal's account", { { .soort = "B", .reken = 1000, .bedrag = 50000 } },
            1000, { "1:500.00" }, "500.00", "0.00" },
        { "memorial VAT on the VAT account is taken off the totals",
            { { .reken = 4000, .bedrag = 10000, .btwRek = 1500, .btw = 2100 } }, 1500, { "1:-21.00" }, "0.00",
            "21.00" },
        { "the creditors' control account sees a purchase with the other sign",
            { { .soort = "I", .reken = 1600, .bedrag = 25000 } }, 1600, { "1:-250" }, "0.00", "-250.00" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        c().execute("DELETE FROM TABELB");
        Staat().CenDSubAdminRekening = { 1600, 1300 };
        int64_t regel = 0;
        for (Lijn l : g.lijnen) {
            l.regel = ++regel;
            lijn(l);
        }
        ASSERT_TRUE(laad(g.rekening));
        EXPECT_EQ(rijen(), g.rijen);
        EXPECT_EQ(VastTekst(overzicht.totalen().debet), g.debet);
        EXPECT_EQ(VastTekst(overzicht.totalen().credit), g.credit);
    }
    EXPECT_EQ(SaldoTekst(Money::fromCents(103450)), "Per saldo:" + std::string(14 + 7, ' ') + "1034.50");
    DecimaalTeken = ",";
    EXPECT_EQ(SaldoTekst(Money::fromCents(-123450)), "Per saldo:" + std::string(14 + 8, ' ') + "-1234,50");
}

TEST_F(MutatieOverzichtTest, TotalsEqualTheSumsOfTheSqliteShellOverTheSameLines)
{
    if (!haveProgram("sqlite3"))
        GTEST_SKIP() << "no sqlite3 shell";
    const int64_t bedragen[] = { 1999, -45050, 70001, -1, 123456789, -99, 0, 5 };
    int64_t regel = 0;
    for (int64_t b : bedragen)
        lijn({ .reken = 8000, .bedrag = b, .regel = ++regel });
    lijn({ .reken = 1100, .bedrag = 777, .tegen = 8000, .regel = ++regel });
    lijn({ .reken = 8000, .bedrag = 1000, .datum = "2023-12-31", .regel = ++regel }); // another year
    lijn({ .reken = 8100, .bedrag = 1000, .regel = ++regel }); // another account
    ASSERT_TRUE(laad(8000));
    std::string uit;
    ASSERT_EQ(
        runProgram(
            { "sqlite3", (dir / "TEST.db").string(),
                "SELECT SUM(CASE WHEN b>0 THEN b ELSE 0 END) || '|' || SUM(CASE WHEN b<0 THEN b ELSE 0 END) "
                "FROM (SELECT CASE WHEN REKEN=8000 THEN BEDRAG ELSE -BEDRAG END AS b FROM TABELB WHERE "
                "(REKEN=8000 OR TEGEN_REKE=8000 OR BTW_REK=8000) AND DATUM BETWEEN '2024-01-01' AND "
                "'2024-12-31')" },
            &uit),
        0);
    EXPECT_EQ(std::to_string(overzicht.totalen().debet.cents()) + "|"
            + std::to_string(overzicht.totalen().credit.cents()) + "\n",
        uit);
    EXPECT_EQ(overzicht.aantal(), 9u);
}

struct PaarGeval {
    const char* naam;
    bool openPosten;
    std::vector<std::pair<int64_t, int64_t>> lijnen; // invoice, amount in cents; line numbers 1, 2 ...
    std::vector<std::string> rijen;
};

// In the open-items view a balanced invoice goes; lines of two invoices never cancel,
// and the full view keeps every line.
TEST_F(MutatieOverzichtTest, OpenItemsDropBalancedInvoicesOnlyAndTheFullViewKeepsEveryLine)
{
    const std::vector<PaarGeval> gevallen = {
        { "balanced invoice before another", true, { { 1, 10000 }, { 1, -10000 }, { 2, 5000 } },
            { "3:50.00" } },
        { "balanced invoice at the end", true, { { 2, 5000 }, { 1, 10000 }, { 1, -10000 } }, { "1:50.00" } },
        { "a list of one balanced pair keeps its second line", true, { { 1, 10000 }, { 1, -10000 } },
            { "2:-100.00" } },
        { "two invoices that cancel stay", true, { { 1, 3000 }, { 1, 10000 }, { 2, -10000 } },
            { "1:30.00", "2:100.00", "3:-100.00" } },
        { "the last two of two invoices stay", true, { { 1, 10000 }, { 2, -10000 } },
            { "1:100.00", "2:-100.00" } },
        { "full view keeps a balanced pair", false, { { 1, 10000 }, { 1, -10000 } },
            { "1:100.00", "2:-100.00" } },
        { "full view keeps lines of nothing", false, { { 1, 0 }, { 1, 0 } }, { "1:0.00", "2:0.00" } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        c().execute("DELETE FROM TABELB");
        int64_t regel = 0;
        Money debet, credit;
        for (auto [factuur, bedrag] : g.lijnen) {
            lijn({ .reken = 4000, .bedrag = bedrag, .faktuur = factuur, .regel = ++regel });
            (bedrag > 0 ? debet : credit) += Money::fromCents(bedrag);
        }
        alleenOpenPosten = g.openPosten;
        ASSERT_TRUE(laad(4000));
        EXPECT_EQ(rijen(), g.rijen);
        // Taking a balanced invoice out of view leaves the totals as they were.
        EXPECT_EQ(overzicht.totalen().debet, debet);
        EXPECT_EQ(overzicht.totalen().credit, credit);
    }
}

TEST_F(MutatieOverzichtTest, NoLinesInThePeriodKeepsTheGridAndSaysSoForAnAccountOrARelation)
{
    lijn({ .reken = 4000, .bedrag = 100, .datum = "2023-06-01" });
    EXPECT_FALSE(laad(4000));
    overzicht.ZetRelatie("D", 17);
    EXPECT_FALSE(laad(1300));
    EXPECT_EQ(omgeving.banners,
        (std::vector<std::string> { "Er zijn geen mutatiegegevens van deze grootboekrekening bekend.",
            "Er zijn geen mutatiegegevens van deze relatie bekend." }));
    // Without any journal nothing is selected.
    c().execute("DELETE FROM TABELC");
    lijn({ .reken = 4000, .bedrag = 100 });
    overzicht.ZetRelatie("", 0);
    EXPECT_FALSE(laad(4000));
}

// A relation's lines: a debtor's sale booked against the control account counts as the
// debt it makes, so a paid invoice balances; for another relation kind ("S") only the
// own account counts.
TEST_F(MutatieOverzichtTest, RelationLinesCountTheCounterAccountForDebtorsButNotForOtherRelations)
{
    lijn({ .soort = "V",
        .reken = 8001,
        .bedrag = -12100,
        .tegen = 1300,
        .relat = 17,
        .btwRek = 1701,
        .btw = 2100,
        .faktuur = 5,
        .regel = 1 });
    lijn({ .reken = 1300,
        .bedrag = -12100,
        .tegen = 1020,
        .relat = 17,
        .subadmin = "D",
        .faktuur = 5,
        .regel = 2 });
    lijn({ .reken = 1300, .bedrag = 999, .relat = 18, .subadmin = "D", .faktuur = 6, .regel = 3 });
    for (const char* soort : { "D", "S" }) {
        SCOPED_TRACE(soort);
        overzicht.ZetRelatie(soort, 17);
        ASSERT_TRUE(laad(1300));
        // By invoice, journal kind and line.
        EXPECT_EQ(rijen(), (std::vector<std::string> { "2:-121.00", "1:121.00" }));
        EXPECT_EQ(VastTekst(overzicht.totalen().debet), std::string(soort) == "D" ? "121.00" : "0.00");
        EXPECT_EQ(VastTekst(overzicht.totalen().credit), "-121.00");
    }
    // The paid invoice leaves the debtor's open items.
    overzicht.ZetRelatie("D", 17);
    alleenOpenPosten = true;
    lijn({ .soort = "V",
        .reken = 8001,
        .bedrag = -5000,
        .tegen = 1300,
        .relat = 17,
        .faktuur = 7,
        .regel = 4 });
    ASSERT_TRUE(laad(1300));
    EXPECT_EQ(rijen(), std::vector<std::string> { "4:50.00" });
}

// A relation's overview names in its caption the relation it was handed, read from that
// relation's own table; two overviews open at once each keep their own.
TEST_F(MutatieOverzichtTest, TheCaptionNamesTheRelationEachOverviewWasHanded)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (17, 'Jansen BV'), (18, 'Bakkerij Smit')");
    c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (17, 'Groothandel Vos')");
    c().execute("INSERT INTO TABELS (NUM, NAAM) VALUES (17, 'Filiaal Noord')");
    struct Geval {
        const char* soort;
        int64_t nummer;
        const char* naam;
    };
    for (const Geval& g : std::vector<Geval> { { "D", 17, "Jansen BV" }, { "D", 18, "Bakkerij Smit" },
             { "C", 17, "Groothandel Vos" }, { "S", 17, "Filiaal Noord" }, { "D", 99, "" } }) {
        SCOPED_TRACE(std::string(g.soort) + std::to_string(g.nummer));
        StilleOmgeving andere;
        MutatieOverzicht ander(andere, "menuknop31");
        ander.ZetRelatie("D", 18);
        overzicht.ZetRelatie(g.soort, g.nummer);
        const auto titel = overzicht.Titel();
        ASSERT_TRUE(titel);
        EXPECT_TRUE(titel->ends_with(std::string("  (") + g.naam + ")")) << *titel;
        const auto andereTitel = ander.Titel();
        ASSERT_TRUE(andereTitel);
        EXPECT_TRUE(andereTitel->ends_with("  (Bakkerij Smit)")) << *andereTitel;
    }
}

struct ZoekGeval {
    const char* tekst;
    std::vector<std::string> regels; // line numbers found, in date order
};

TEST_F(MutatieOverzichtTest, SearchFindsDescriptionInvoiceAndAmountAndTakesWildcardsLiterally)
{
    lijn(
        { .reken = 4000, .bedrag = 1250, .datum = "2024-05-01", .regel = 1, .omschrijving = "Huur januari" });
    lijn({ .reken = 4000,
        .bedrag = 700,
        .datum = "2024-02-01",
        .faktuur = 4711,
        .regel = 2,
        .omschrijving = "x" });
    lijn({ .reken = 4000, .bedrag = 300, .regel = 3, .omschrijving = "100% korting" });
    lijn({ .reken = 4000, .bedrag = 300, .regel = 4, .omschrijving = "a_b" });
    lijn({ .reken = 4000, .bedrag = 300, .regel = 5, .omschrijving = "'t Hoekje" });
    lijn({ .reken = 4000, .bedrag = 300, .regel = 6, .omschrijving = "huurder ab 10" });
    lijn({ .reken = 4000, .bedrag = 1250, .datum = "2023-05-01", .regel = 7, .omschrijving = "huur" });
    overzicht.ZetOpdracht("menuknop33");
    const std::vector<ZoekGeval> gevallen = {
        { "HUUR", { "6", "1" } },
        { "4711", { "2" } },
        { "12.5", { "1" } },
        { "%", { "3" } },
        { "_", { "4" } },
        { "'t", { "5" } },
        { "geen", {} },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        ASSERT_TRUE(overzicht.Zoek(g.tekst));
        std::vector<std::string> gevonden;
        for (size_t r = 0; r < overzicht.aantal(); ++r)
            gevonden.push_back(overzicht.Cel(r, 1));
        EXPECT_EQ(gevonden, g.regels);
    }
    // An empty box reads nothing: the rows stay, the totals are 0.
    ASSERT_TRUE(overzicht.Zoek("huur"));
    EXPECT_FALSE(overzicht.Zoek(""));
    EXPECT_EQ(overzicht.aantal(), 2u);
    EXPECT_EQ(overzicht.totalen().saldo(), Money());
}

// The search belongs to no account: every line shows what it books on its own account,
// also a line booked against the account of an overview open beside it; a VAT line on its
// own account counts unseen.
TEST_F(MutatieOverzichtTest, SearchShowsEveryLineAsItsOwnAccountBooksIt)
{
    lijn({ .reken = 8000, .bedrag = 10000, .regel = 1, .omschrijving = "zoek" });
    lijn({ .reken = 1100, .bedrag = -10000, .tegen = 8000, .btw = -2100, .regel = 2, .omschrijving = "zoek" });
    lijn({ .reken = 4000, .bedrag = 1250, .regel = 3, .omschrijving = "zoek" });
    lijn({ .reken = 1500, .bedrag = 500, .btwRek = 1500, .regel = 4, .omschrijving = "zoek" });
    StilleOmgeving andere;
    MutatieOverzicht rekening8000(andere, "menuknop31");
    rekening8000.ZetRekening(8000, "Omzet");
    ASSERT_TRUE(rekening8000.Laad(false));
    overzicht.ZetOpdracht("menuknop33");
    ASSERT_TRUE(overzicht.Zoek("zoek"));
    EXPECT_EQ(rijen(), (std::vector<std::string> { "1:100.00", "2:-100.00", "3:12.50" }));
    EXPECT_EQ(VastTekst(overzicht.totalen().debet), "117.50");
    EXPECT_EQ(VastTekst(overzicht.totalen().credit), "-100.00");
}

// Esc brings back the list the overview came from: the ledger list waiting out of sight,
// or a relation list made anew on the account the overview showed.
TEST_F(MutatieOverzichtTest, EscReturnsToTheListItCameFromOnItsAccount)
{
    struct Geval {
        const char* soort;
        const char* getoond;
    };
    for (const Geval& g : { Geval { "", "frmGrootboekenNew" }, Geval { "D", "frmDebiteurenNew 1300" },
             Geval { "C", "frmCrediteurenNew 1300" } }) {
        SCOPED_TRACE(g.soort);
        StilleOmgeving o;
        MutatieOverzicht m(o, "menuknop31");
        m.ZetRekening(1300, "Debiteuren");
        m.ZetRelatie(g.soort, 17);
        m.Esc();
        EXPECT_TRUE(o.gesloten);
        EXPECT_EQ(o.getoond, std::vector<std::string> { g.getoond });
    }
}

// Enter on an invoice line opens the invoice lines screen for a debtor's invoice only;
// the overview hides and keeps its mode and row to come back to.
TEST_F(MutatieOverzichtTest, AnInvoiceLineOpensTheInvoiceLinesScreenForItsDebtor)
{
    lijn({ .soort = "F",
        .reken = 1300,
        .bedrag = 12100,
        .relat = 17,
        .subadmin = "D",
        .faktuur = 2024001,
        .regel = 1,
        .omschrijving = "factuur" });
    lijn({ .soort = "F",
        .reken = 8000,
        .bedrag = -10000,
        .relat = 17,
        .subadmin = "C",
        .faktuur = 2024001,
        .regel = 2,
        .omschrijving = "factuur" });
    overzicht.ZetOpdracht("menuknop33");
    ASSERT_TRUE(overzicht.Zoek("factuur"));
    overzicht.Enter(2);
    EXPECT_TRUE(omgeving.getoond.empty());
    overzicht.Enter(1);
    EXPECT_EQ(omgeving.getoond, std::vector<std::string> { "frmFactuurenArtikelenNew" });
    EXPECT_TRUE(omgeving.verborgen);
    // The invoice the invoice lines screen opens on.
    const auto factuur = omgeving.factuur;
    ASSERT_TRUE(factuur.has_value());
    EXPECT_EQ(factuur->FactuurNummer, "2024001");
    EXPECT_TRUE(factuur->FactuurBestaat);
    EXPECT_EQ(factuur->FactuurDatum, "15-03-2024");
    EXPECT_EQ(omgeving.terug, "menuknop33");
    EXPECT_EQ(overzicht.TerugRij(), 1);
}

} // namespace
} // namespace tkrtest
