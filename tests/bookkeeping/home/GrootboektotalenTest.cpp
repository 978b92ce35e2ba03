#include "HomeFixture.h"

#include "bookkeeping/home/Grootboektotalen.h"

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

// The seed administration: KAS (N, 1000), INKOOP (I, control 1600), VERKOO (V, control
// 1300), FAKTUU (F, 1300), MEMORI (N, none), BAL (B); VAT accounts 1701-1704 of codes 1-4.
class GrootboektotalenTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        c().execute("UPDATE TABELR SET BEDRAG=77.77"); // what an earlier run left
        // A line of every journal kind, one closed, two outside the year, one on its last day.
        lijn({ .soort = "B", .reken = 1020, .bedrag = 50000, .datum = "2024-01-01" });
        lijn({ .soort = "N",
            .reken = 4300,
            .bedrag = 10000,
            .tegen = 1000,
            .btwRek = 1703,
            .btw = 2100,
            .datum = "2024-06-01" });
        lijn({ .soort = "N",
            .reken = 4300,
            .bedrag = 5000,
            .tegen = 1000,
            .btwRek = 1703,
            .btw = 1050,
            .dicht = true });
        lijn({ .soort = "V",
            .reken = 8001,
            .bedrag = 20000,
            .tegen = 1300,
            .relat = 5,
            .btwRek = 1701,
            .btw = 4200 });
        lijn({ .soort = "V", .reken = 8002, .bedrag = 1000, .tegen = 1300, .btwRek = 1701, .btw = 210 });
        lijn({ .soort = "I",
            .reken = 7001,
            .bedrag = 3000,
            .tegen = 1000,
            .relat = 7,
            .btwRek = 1703,
            .btw = 630 });
        lijn({ .soort = "I", .reken = 7002, .bedrag = 4000, .relat = 7, .btwRek = 1703, .btw = 840 });
        lijn({ .soort = "F", .reken = 8001, .bedrag = -10000, .tegen = 1300, .btwRek = 1701, .btw = -2100 });
        lijn({ .soort = "N", .reken = 4000, .bedrag = 1500, .boek = "MEMORI" });
        lijn({ .soort = "N", .reken = 4300, .bedrag = 99900, .tegen = 1000, .datum = "2023-12-31" });
        lijn({ .soort = "N", .reken = 4300, .bedrag = 88800, .tegen = 1000, .datum = "2025-01-01" });
        lijn({ .soort = "N", .reken = 4400, .bedrag = 500, .tegen = 1020, .datum = "2024-12-31" });
    }

    void verwacht(const std::vector<std::pair<int64_t, int64_t>>& totalen, const char* tabel = "TABELR")
    {
        for (const auto& [reken, centen] : totalen)
            EXPECT_EQ(totaal(reken, tabel), centen) << "rekening " << reken << " in " << tabel;
    }
};

TEST_F(GrootboektotalenTest, BookingYearTotalsAreExactToTheCent)
{
    HuidigeMenuknop = "menuknop1";
    ASSERT_TRUE(BerekenPeriodeCijfers());
    const std::vector<std::pair<int64_t, int64_t>> jaar = {
        { 1020, 50000 - 500 }, // opening balance, less the counter-account of a line on the last day
        { 4300, 10000 }, // the closed line and the lines of other years count nothing
        { 1000, -12100 - 3000 }, // counter-account of a financial line (with VAT) and of a purchase
        { 1703, 2100 - 630 - 840 }, // VAT: + on a financial line, - on purchase lines of a relation
        { 8001, 24200 - 10000 }, // a relation's sales line counts with VAT, an invoice line without
        { 1300, -20000 - 1000 }, // the debtors' control account as counter-account of sales lines
        { 1701, -4200 + 210 - 2100 },
        { 8002, 1000 },
        { 7001, 0 }, // a relation's purchase line against another counter-account
        { 7002, 4000 },
        { 4000, 1500 },
        { 4400, 500 },
        { 100, 0 }, // no lines: 0.00, whatever it held
        { 1600, 0 },
    };
    verwacht(jaar);
    verwacht(jaar, "TABELK");
    EXPECT_EQ(RekeningOntbreekt, 0);
    EXPECT_EQ(CenDSubAdminRekening, (std::array<int64_t, 2> { 1600, 1300 }));
    EXPECT_EQ(venster.panels[2].rfind("De administraties staan in", 0), 0u); // banner removed
}

TEST_F(GrootboektotalenTest, PeriodTotalsLeaveTheBookingYearAlone)
{
    c().execute("UPDATE TABELA SET VanDatum='01-03-2024', TotDatum='31-03-2024'");
    for (const char* code : { "menuknop44", "menuknop113" }) {
        SCOPED_TRACE(code);
        HuidigeMenuknop = code;
        ASSERT_TRUE(BerekenPeriodeCijfers());
        verwacht({ { 4300, 0 }, { 1000, -3000 }, { 1703, -630 - 840 }, { 1020, 0 }, { 8001, 14200 } });
        EXPECT_EQ(BoekjaarVan, "01-01-2024");
        EXPECT_EQ(BoekjaarTot, "31-12-2024");
        EXPECT_EQ(AdministratieKenmerken.VanDatum, "01-03-2024");
    }
    // The VAT overview's own wait banner stays; a periodic report's is removed.
    venster.Mededeling("wacht", Groen, Zwart, 0);
    ASSERT_TRUE(BerekenPeriodeCijfers());
    EXPECT_EQ(venster.panels[2], "wacht");
    HuidigeMenuknop = "menuknop44";
    ASSERT_TRUE(BerekenPeriodeCijfers());
    EXPECT_NE(venster.panels[2], "wacht");
}

TEST_F(GrootboektotalenTest, PeriodicReportsStoreOnlyThePeriodAndMarkThePeriodFigures)
{
    c().execute("UPDATE TABELA SET VanDatum='01-03-2024', TotDatum='31-03-2024', UpdateDel=1, "
                "Boekja_van='01-01-2024'");
    HuidigeMenuknop = "menuknop42";
    ASSERT_TRUE(MaakPeriodeKlaarvoorPeriodieken());
    EXPECT_EQ(c().scalar("SELECT UpdateDel FROM TABELA").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT Boekja_van FROM TABELA").toText(), "01-01-2024");
    EXPECT_EQ(totaal(4300), 0);
    EXPECT_EQ(totaal(1000), -3000);
}

TEST_F(GrootboektotalenTest, AccountMissingFromTheLedgerStopsBeforeAnyTotalChanges)
{
    struct Geval {
        const char* wat;
        Lijn lijn;
        const char* rekening;
    };
    const Geval gevallen[] = {
        { "own account", { .reken = 5555, .bedrag = 100 }, "5555" },
        { "counter-account only", { .reken = 4300, .bedrag = 100, .tegen = 5556 }, "5556" },
        { "VAT account only", { .reken = 4300, .bedrag = 100, .btwRek = 5557, .btw = 21 }, "5557" },
        { "account 0", { .reken = 0, .bedrag = 100 }, "0" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        c().execute("DELETE FROM TABELB WHERE REKEN IN (0, 5555) OR TEGEN_REKE=5556 OR BTW_REK=5557");
        lijn(g.lijn);
        HuidigeMenuknop = "menuknop71";
        EXPECT_FALSE(BerekenPeriodeCijfers());
        EXPECT_EQ(RekeningOntbreekt, -1);
        EXPECT_EQ(banners.back().tekst,
            std::string("Het rekeningnummer ") + g.rekening
                + " ontbreekt in het grootboek.Voer deze eerst in.");
        EXPECT_EQ(totaal(4300), 7777);
    }
}

TEST_F(GrootboektotalenTest, IncompleteAccountsGoButAnEmptyTotalIsNoReason)
{
    c().execute("UPDATE TABELR SET BEDRAG=NULL, BEDRAGV=NULL WHERE REKEN=4300");
    c().execute("UPDATE TABELR SET NAAMREKENI=NULL WHERE REKEN=100");
    HuidigeMenuknop = "menuknop1";
    ASSERT_TRUE(BerekenPeriodeCijfers());
    EXPECT_EQ(totaal(4300), 10000);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELR WHERE REKEN=100").toInt(), 0);
}

TEST_F(GrootboektotalenTest, RangeThatIsNoRangeWritesNothing)
{
    BoekjaarVan = "--";
    HuidigeMenuknop = "menuknop1";
    EXPECT_FALSE(BerekenPeriodeCijfers());
    EXPECT_EQ(totaal(4300), 7777);
    EXPECT_EQ(banners.back().tekst, "De grootboekrekeningen worden berekend voor alle boekingen.");
}

TEST_F(GrootboektotalenTest, FailureRollsBackEveryTotal)
{
    c().execute("DROP TABLE TABELK");
    HuidigeMenuknop = "menuknop1";
    EXPECT_FALSE(BerekenPeriodeCijfers());
    EXPECT_EQ(banners.back().tekst, "De grootboekrekeningen konden niet worden berekend.");
    EXPECT_EQ(banners.back().achtergrond, Rood);
    EXPECT_EQ(totaal(4300), 7777);
    EXPECT_EQ(totaal(1020), 7777);
}

// After one booking, the totals it touches are set anew over all dates.
TEST_F(GrootboektotalenTest, AdjustmentAfterABooking)
{
    std::array<std::string, 13> oudeRegel {};
    // A memorial line moved from 4300 to 4400: both accounts follow their lines.
    HuidigDagboek[1] = "N";
    Boekingsregel.REKEN = "4400";
    Boekingsregel.DATUM = "15-03-2024";
    VorigeRekening = "4300";
    ASSERT_TRUE(PasGrootBoekRekeningenaan(oudeRegel));
    EXPECT_EQ(totaal(4400), 500);
    EXPECT_EQ(totaal(4300), 10000 + 5000 + 99900 + 88800);
    EXPECT_EQ(oudeRegel[7], "0");
    EXPECT_EQ(oudeRegel[9], "0");
    // VAT accounts: everything booked on them outside the opening balance, less the VAT of
    // debtor and creditor lines on the control accounts.
    lijn({ .soort = "B", .reken = 1701, .bedrag = 99999 });
    lijn({ .soort = "V", .reken = 1701, .bedrag = 300 });
    lijn({ .soort = "V", .reken = 1300, .bedrag = 12100, .subadmin = "D", .btwRek = 1701, .btw = 2100 });
    // A debtor's invoice line: its account with VAT, the control accounts anew.
    HuidigDagboek[1] = "V";
    Boekingsregel.REKEN = "8001";
    Boekingsregel.FAKTUUR = "12";
    HuidigRelatieNummer = 5;
    ASSERT_TRUE(PasGrootBoekRekeningenaan(oudeRegel));
    EXPECT_EQ(totaal(1701), 300 - 2100);
    EXPECT_EQ(totaal(8001), 24200 - 12100);
    EXPECT_EQ(totaal(1300), 12100 - (20000 + 1000 - 10000));
    // Without a relation the line's account counts without VAT.
    HuidigRelatieNummer = 0;
    ASSERT_TRUE(PasGrootBoekRekeningenaan(oudeRegel));
    EXPECT_EQ(totaal(8001), 20000 - 10000);
}

} // namespace tkrtest
