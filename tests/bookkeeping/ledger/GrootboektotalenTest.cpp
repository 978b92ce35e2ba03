#include "HomeFixture.h"

#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "tests/bookkeeping/booking/GeheugenRaster.h"

#include <functional>
#include <map>
#include <memory>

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
    ASSERT_EQ(BerekenPeriodeTotalen("menuknop1"), Totalen::Berekend);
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
    EXPECT_EQ(Staat().CenDSubAdminRekening, (std::array<int64_t, 2> { 1600, 1300 }));
    EXPECT_EQ(venster.panels[2].rfind("De administraties staan in", 0), 0u); // banner removed
}

// The closed mark and the relation count as the engine reads them, whatever the value's
// type: a line without a closed mark is open, a text that reads as 0 too; a text in the
// relation column makes a relation's line.
TEST_F(GrootboektotalenTest, ClosedMarkAndRelationCountAsTheEngineReadsThem)
{
    struct Geval {
        const char* wat;
        const char* wijziging;
        std::vector<std::pair<int64_t, int64_t>> totalen;
    };
    const std::vector<Geval> gevallen = {
        { "no closed mark", "UPDATE TABELB SET DICHT=NULL WHERE REKEN=4400",
            { { 4400, 500 }, { 1020, 50000 - 500 } } },
        { "closed by -1", "UPDATE TABELB SET DICHT=-1 WHERE REKEN=8002", { { 8002, 0 }, { 1300, -20000 } } },
        { "closed by 0.5", "UPDATE TABELB SET DICHT=0.5 WHERE REKEN=8002",
            { { 8002, 0 }, { 1300, -20000 } } },
        { "a text that reads as 0", "UPDATE TABELB SET DICHT='nee' WHERE REKEN=8002",
            { { 8002, 1000 }, { 1300, -21000 } } },
        { "a text as relation", "UPDATE TABELB SET RELAT='x' WHERE REKEN=8002",
            { { 8002, 1210 }, { 1701, -4200 - 210 - 2100 } } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        tkr::db::Transaction tx(c());
        c().execute(g.wijziging);
        ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
        verwacht(g.totalen);
        tx.rollback();
    }
}

TEST_F(GrootboektotalenTest, PeriodTotalsLeaveTheBookingYearAlone)
{
    c().execute("UPDATE TABELA SET VanDatum='01-03-2024', TotDatum='31-03-2024'");
    for (const char* code : { "menuknop44", "menuknop113" }) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(BerekenPeriodeCijfers(code));
        verwacht({ { 4300, 0 }, { 1000, -3000 }, { 1703, -630 - 840 }, { 1020, 0 }, { 8001, 14200 } });
        EXPECT_EQ(Staat().BoekjaarVan, "01-01-2024");
        EXPECT_EQ(Staat().BoekjaarTot, "31-12-2024");
        EXPECT_EQ(Staat().AdministratieKenmerken.VanDatum, "01-03-2024");
    }
    // The VAT overview's own wait banner stays; a periodic report's is removed.
    venster.Mededeling("wacht", Groen, Zwart, 0);
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop113"));
    EXPECT_EQ(venster.panels[2], "wacht");
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop44"));
    EXPECT_NE(venster.panels[2], "wacht");
}

TEST_F(GrootboektotalenTest, PeriodicReportsStoreOnlyThePeriodAndMarkThePeriodFigures)
{
    c().execute("UPDATE TABELA SET VanDatum='01-03-2024', TotDatum='31-03-2024', UpdateDel=1, "
                "Boekja_van='01-01-2024'");
    ASSERT_EQ(MaakPeriodeKlaarvoorPeriodieken("menuknop42"), Totalen::Berekend);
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
        { "on a closed line", { .reken = 5555, .bedrag = 100, .dicht = true }, "5555" },
        { "outside the year, the lowest of two",
            { .reken = 5555, .bedrag = 100, .tegen = 5556, .btwRek = 5557, .datum = "2023-01-01" }, "5555" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        c().execute("DELETE FROM TABELB WHERE REKEN IN (0, 5555) OR TEGEN_REKE=5556 OR BTW_REK=5557");
        lijn(g.lijn);
        EXPECT_EQ(BerekenPeriodeTotalen("menuknop71"), Totalen::RekeningOntbreekt);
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
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(totaal(4300), 10000);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELR WHERE REKEN=100").toInt(), 0);
}

TEST_F(GrootboektotalenTest, RangeThatIsNoRangeWritesNothing)
{
    Staat().BoekjaarVan = "--";
    EXPECT_FALSE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(totaal(4300), 7777);
    EXPECT_EQ(banners.back().tekst, "De grootboekrekeningen worden berekend voor alle boekingen.");
}

TEST_F(GrootboektotalenTest, FailureRollsBackEveryTotal)
{
    c().execute("DROP TABLE TABELK");
    EXPECT_FALSE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(banners.back().tekst, "De grootboekrekeningen konden niet worden berekend.");
    EXPECT_EQ(banners.back().achtergrond, Rood);
    EXPECT_EQ(totaal(4300), 7777);
    EXPECT_EQ(totaal(1020), 7777);
}

// Every ledger total in cents.
std::map<int64_t, int64_t> alleTotalen(db::Connection& c)
{
    std::map<int64_t, int64_t> t;
    for (auto rs = c.query("SELECT REKEN, BEDRAG FROM TABELR"); !rs.eof(); rs.moveNext())
        t[rs[0].toInt()] = std::llround(rs[1].toDouble() * 100);
    return t;
}

// The accounts whose total differs from a recompute of the booking year, as "account:
// stored / recomputed" in cents. The recompute is rolled back, so what the file held
// goes on.
std::vector<std::string> verschillenMetHerberekening(db::Connection& c)
{
    const auto opgeslagen = alleTotalen(c);
    std::map<int64_t, int64_t> herberekend;
    {
        db::Transaction tx(c);
        EXPECT_TRUE(BerekenPeriodeCijfers("menuknop1"));
        herberekend = alleTotalen(c);
        tx.rollback();
    }
    std::vector<std::string> verschillen;
    for (const auto& [reken, centen] : herberekend)
        if (opgeslagen.at(reken) != centen)
            verschillen.push_back(std::to_string(reken) + ": " + std::to_string(opgeslagen.at(reken)) + " / "
                + std::to_string(centen));
    return verschillen;
}

// After one booking the totals move by what the stored line put on them taken out and
// what it puts on them now taken in, so totals that held the booking year's recompute
// still do: also for lines of other years, closed lines, and lines whose counter-account,
// VAT account or relation changes.
TEST_F(GrootboektotalenTest, AdjustmentAfterABookingMovesTheTotalsByTheLinesDifference)
{
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    struct Geval {
        const char* wat;
        const char* regel; // which line changes; "" for a new line
        const char* opslag; // the store, ?1 the line's number
    };
    const Geval gevallen[] = {
        { "cash line moved to another account", "REKEN=4300 AND BEDRAG=10000",
            "UPDATE TABELB SET REKEN=4400 WHERE REGEL=?1" },
        { "cash line moved into the next year", "REKEN=4400 AND BEDRAG=10000",
            "UPDATE TABELB SET DATUM='2025-01-02' WHERE REGEL=?1" },
        { "line of the year before moved into this one", "BEDRAG=99900",
            "UPDATE TABELB SET DATUM='2024-02-01' WHERE REGEL=?1" },
        { "closed line opened", "BEDRAG=5000", "UPDATE TABELB SET DICHT=0 WHERE REGEL=?1" },
        { "sales line of a relation closed", "REKEN=8001 AND BEDRAG=20000",
            "UPDATE TABELB SET DICHT=1 WHERE REGEL=?1" },
        { "purchase line of a relation put against the creditors' account", "REKEN=7001",
            "UPDATE TABELB SET TEGEN_REKE=1600 WHERE REGEL=?1" },
        { "sales line given a relation and the debtors' account", "REKEN=8002",
            "UPDATE TABELB SET RELAT=5, TEGEN_REKE=1300, BEDRAG=1500 WHERE REGEL=?1" },
        { "cash line's VAT moved to another VAT account", "REKEN=4300 AND BEDRAG=99900",
            "UPDATE TABELB SET BTW_REK=1704, BTW_BEDRAG=900 WHERE REGEL=?1" },
        { "new debtor's line on the control account", "",
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, DATUM, BEDRAG, BTW_REK, "
            "BTW_BEDRAG, "
            "DICHT) VALUES ('VERKOO', 'V', ?1, 1300, 'D', 5, '2024-05-01', 12100, 1701, 2100, 0)" },
        { "new opening-balance line on a VAT account", "",
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG, BTW_REK, BTW_BEDRAG, DICHT) "
            "VALUES ('BAL', 'B', ?1, 1701, '2024-01-01', 99999, 1701, 0, 0)" },
        { "new line on an account the VAT table does not know as VAT account", "",
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, BTW_REK, BTW_BEDRAG, "
            "DICHT) "
            "VALUES ('KAS', 'N', ?1, 4000, 1000, '2024-05-01', 1000, 4400, 210, 0)" },
        { "purchase line deleted", "REKEN=7002", "DELETE FROM TABELB WHERE REGEL=?1" },
        { "financial line of the last day deleted", "REKEN=4400 AND BEDRAG=500",
            "DELETE FROM TABELB WHERE REGEL=?1" },
    };
    int64_t nieuw = 9000;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const int64_t nr = *g.regel
            ? c().scalar(std::string("SELECT REGEL FROM TABELB WHERE ") + g.regel).toInt()
            : ++nieuw;
        ASSERT_NE(nr, 0);
        const auto oud = LeesGeboekteRegel(nr);
        ASSERT_EQ(oud.has_value(), *g.regel != '\0');
        c().execute(g.opslag, { nr });
        std::array<std::string, 13> oudeRegel {};
        ASSERT_TRUE(PasGrootBoekRekeningenaan(oudeRegel, oud, LeesGeboekteRegel(nr)));
        EXPECT_EQ(oudeRegel[7], "0");
        EXPECT_EQ(oudeRegel[9], "0");
        EXPECT_EQ(verschillenMetHerberekening(c()), std::vector<std::string> {});
    }

    // A failure writes nothing and says so.
    const auto voor = alleTotalen(c());
    const auto regel = LeesGeboekteRegel(
        c().scalar("SELECT REGEL FROM TABELB WHERE REKEN=8001 AND NOT DICHT LIMIT 1").toInt());
    ASSERT_TRUE(regel);
    c().execute("DROP TABLE TABELW");
    std::array<std::string, 13> oudeRegel {};
    EXPECT_FALSE(PasGrootBoekRekeningenaan(oudeRegel, std::nullopt, regel));
    EXPECT_EQ(banners.back().tekst, "De grootboekrekeningen konden niet worden berekend.");
    EXPECT_EQ(banners.back().achtergrond, Rood);
    EXPECT_EQ(alleTotalen(c()), voor);
}

// Bookings typed on the booking screen's line editor, one after the other: after each
// stored, changed or deleted line the totals the adjustment left must be what a full
// recompute of the booking year gives, for every account, to the cent; each step goes on
// from what the adjustments alone left.
class AanpassingNaBoekingTest : public HomeFixture {
protected:
    class Omgeving : public boeking::BoekOmgeving {
    public:
        void Mededeling(const std::string& t, long achter, long voor, bool beep) override
        {
            Hoofdvenster().Mededeling(t, achter, voor, beep ? 1 : 0);
        }
        void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
        std::string Banner() const override { return Hoofdvenster().PanelText(3); }
    };

    void SetUp() override
    {
        HomeFixture::SetUp();
        raster.Bewerkstaat().InvoerStap = 0;
        DecimaalTeken = ".";
        c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (1, 'Bakkerij De Korenaar BV')");
        c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (7, 'Kantoorhandel Pen & Papier')");
    }

    // The journal on the screen, the cursor on the empty row below its lines.
    void open(const std::string& code)
    {
        auto rs = c().query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK=?", { code });
        raster = GeheugenRaster();
        editor = std::make_unique<boeking::BoekingsEditor>(raster, omgeving);
        editor->ZetDagboek({ code, rs[0].toText(), std::to_string(rs[1].toInt()), "0" });
        editor->VulRaster();
    }

    void toets(int k) { raster.Toets(*editor, k); }

    // Enter in column 0, then every field the cursor comes to: the given text, or what
    // the cell holds.
    void boek(const std::map<int, std::string>& velden)
    {
        raster.kol = 0;
        toets(vk::Enter);
        for (int stap = 0; stap < 12 && raster.Bewerkstaat().InvoerStap != 0; ++stap) {
            const int kol = raster.kol;
            const auto it = velden.find(kol);
            raster.ZetCel(raster.rij, kol, it == velden.end() ? raster.Cel(raster.rij, kol) : it->second);
            toets(vk::Enter);
            ASSERT_FALSE(raster.kol == kol && raster.Bewerkstaat().InvoerStap != 0)
                << "field " << kol << " refused: " << Hoofdvenster().PanelText(3);
        }
        ASSERT_EQ(raster.Bewerkstaat().InvoerStap, 0) << "the line was not stored";
    }

    // One step on journal `code`: a new line (rij 0) or line `rij` stored with the given
    // fields, or deleted.
    void voerUit(const std::string& code, int rij, const std::map<int, std::string>& velden, bool verwijderen)
    {
        open(code);
        if (rij != 0) {
            ASSERT_LT(rij, raster.Rijen() - 1);
            raster.rij = rij;
        }
        if (verwijderen)
            ASSERT_TRUE(editor->VerwijderRegel());
        else
            boek(velden);
    }

    // The totals kept by difference equal a full recompute, and the journal balance
    // after the line is what the journal's lines give.
    void totalenKloppen()
    {
        EXPECT_EQ(verschillenMetHerberekening(c()), std::vector<std::string> {});
        const Money saldo = editor->DagboekSaldo();
        EXPECT_EQ(
            BerekenDagboeksaldo(DagboekVan(editor->Dagboek()), { Staat().BoekjaarVan, Staat().BoekjaarTot })
                .saldo,
            saldo);
    }

    GeheugenRaster raster;
    Omgeving omgeving;
    std::unique_ptr<boeking::BoekingsEditor> editor;
};

TEST_F(AanpassingNaBoekingTest, AdjustedTotalsEqualTheRecomputeAfterEveryLine)
{
    using namespace boeking;
    struct Stap {
        const char* wat;
        const char* dagboek;
        int rij; // 0: a new line below the journal's lines; else the grid row of the line
        std::map<int, std::string> velden;
        bool verwijderen = false; // the line of `rij` is deleted
    };
    const Stap stappen[] = {
        { "opening balance: bank", "BAL", 0,
            { { kReken, "1020" }, { kDatum, "1-1-2024" }, { kBedrag, "1000" } } },
        { "opening balance: VAT still to pay", "BAL", 0,
            { { kReken, "1701" }, { kDatum, "1-1-2024" }, { kBedrag, "-50" } } },
        { "opening balance: open item of a debtor", "BAL", 0,
            { { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "900" }, { kDatum, "1-1-2024" },
                { kBedrag, "300" } } },
        { "opening balance: loan", "BAL", 0,
            { { kReken, "1800" }, { kDatum, "1-1-2024" }, { kBedrag, "-1250" } } },
        { "sale with VAT", "VERKOO", 0,
            { { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "21-3-2024" },
                { kBedrag, "-242" }, { kBtwCode, "1" } } },
        { "sale with low VAT on the same invoice", "VERKOO", 0,
            { { kReken, "8101" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "21-3-2024" },
                { kBedrag, "-10.90" }, { kBtwCode, "2" } } },
        { "cash sale without a relation", "VERKOO", 0,
            { { kReken, "8700" }, { kDatum, "22-3-2024" }, { kBedrag, "-35" } } },
        { "purchase with VAT", "INKOOP", 0,
            { { kReken, "7001" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "20-4-2024" },
                { kBedrag, "121" }, { kBtwCode, "3" } } },
        { "bank payment of the debtor's invoice", "BANK", 0,
            { { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "2-5-2024" },
                { kBedrag, "-252.90" } } },
        { "bank payment of the opening item", "BANK", 0,
            { { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "900" }, { kDatum, "3-5-2024" },
                { kBedrag, "-300" } } },
        { "bank payment to the creditor", "BANK", 0,
            { { kReken, "1600" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "4-6-2024" },
                { kBedrag, "121" } } },
        { "memorial line", "MEMORI", 0,
            { { kReken, "4300" }, { kDatum, "15-7-2024" }, { kBedrag, "60.50" } } },
        { "memorial counter line", "MEMORI", 0,
            { { kReken, "1090" }, { kDatum, "15-7-2024" }, { kBedrag, "-60.50" } } },
        { "cash line with the VAT split off", "KAS", 0,
            { { kReken, "4300" }, { kDatum, "1-8-2024" }, { kBedrag, "121" }, { kBtwCode, "3" } } },
        { "bank line with low VAT", "BANK", 0,
            { { kReken, "4200" }, { kDatum, "2-9-2024" }, { kBedrag, "54.50" }, { kBtwCode, "4" } } },
        { "VAT paid from the bank", "BANK", 0,
            { { kReken, "1701" }, { kDatum, "30-9-2024" }, { kBedrag, "50" } } },
        { "memorial line moved to another account", "MEMORI", 1, { { kReken, "4400" } } },
        { "sales line moved to another revenue account", "VERKOO", 1, { { kReken, "8002" } } },
        { "cash line changed to low VAT", "KAS", 1, { { kBedrag, "109" }, { kBtwCode, "4" } } },
        { "bank payment changed to another amount", "BANK", 1, { { kBedrag, "-242" } } },
        { "purchase line deleted", "INKOOP", 1, {}, true },
        { "sales line deleted", "VERKOO", 2, {}, true },
        { "bank line with VAT deleted", "BANK", 4, {}, true },
    };
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.wat);
        voerUit(s.dagboek, s.rij, s.velden, s.verwijderen);
        if (HasFatalFailure())
            return;
        totalenKloppen();
    }
}

// Lines whose stored counter-account or VAT account changes or is not what a lookup
// now gives: a VAT code whose account was moved after the line was stored, a sales
// line that gets a relation (and so the debtors' account as counter-account), a line
// that loses its VAT. `stand` holds after the step, so each case is what it says.
TEST_F(AanpassingNaBoekingTest, AdjustedTotalsFollowTheStoredCounterAndVatAccounts)
{
    using namespace boeking;
    struct Stap {
        const char* wat;
        const char* vooraf; // run on the file before the step, "" for nothing
        const char* dagboek;
        int rij;
        std::map<int, std::string> velden;
        bool verwijderen = false;
        const char* stand = ""; // a query on the file that gives 1 after the step
    };
    const Stap stappen[] = {
        { "cash line with VAT code 3", "", "KAS", 0,
            { { kReken, "4300" }, { kDatum, "1-8-2024" }, { kBedrag, "121" }, { kBtwCode, "3" } } },
        { "purchase with VAT code 3", "", "INKOOP", 0,
            { { kReken, "7001" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "20-4-2024" },
                { kBedrag, "121" }, { kBtwCode, "3" } },
            false, "SELECT COUNT(*) FROM TABELB WHERE S='INKOOP' AND BTW_REK=1703 AND TEGEN_REKE=1600" },
        { "sale without a relation", "", "VERKOO", 0,
            { { kReken, "8001" }, { kDatum, "22-3-2024" }, { kBedrag, "-121" } }, false,
            "SELECT COUNT(*) FROM TABELB WHERE S='VERKOO' AND TEGEN_REKE=0" },
        // Codes 3 and 4 swap their VAT accounts: the stored lines keep the old one.
        { "cash line changed after its VAT account moved",
            "UPDATE TABELW SET BTW_REK=CASE BTW_REK WHEN 1703 THEN 1704 WHEN 1704 THEN 1703 ELSE BTW_REK END",
            "KAS", 1, { { kBedrag, "242" } }, false,
            "SELECT COUNT(*) FROM TABELB WHERE S='KAS' AND BTW_REK=1704" },
        { "purchase deleted after its VAT account moved", "", "INKOOP", 1, {}, true },
        { "sale given a relation", "", "VERKOO", 1, { { kRelatie, "1" }, { kDocument, "1002" } }, false,
            "SELECT COUNT(*) FROM TABELB WHERE S='VERKOO' AND TEGEN_REKE=1300" },
        { "cash line changed to no VAT", "", "KAS", 1, { { kBtwCode, "0" } }, false,
            "SELECT COUNT(*) FROM TABELB WHERE S='KAS' AND BTW_REK=0 AND BTW_BEDRAG=0" },
        { "sale deleted", "", "VERKOO", 1, {}, true },
    };
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.wat);
        if (*s.vooraf)
            c().execute(s.vooraf);
        voerUit(s.dagboek, s.rij, s.velden, s.verwijderen);
        if (HasFatalFailure())
            return;
        if (*s.stand) {
            EXPECT_EQ(c().scalar(s.stand).toInt(), 1) << s.stand;
        }
        totalenKloppen();
    }
}

// The lines are grouped as the index orders them, which compares kinds without regard to
// case; a kind in another case still follows its own rules (here: none of a financial
// journal's), a line without a kind only puts its amount on its own account, and a line of
// the running transaction counts.
TEST_F(GrootboektotalenTest, KindsDifferingInCaseOnlyKeepTheirOwnRules)
{
    lijn({ .soort = "n",
        .reken = 4300,
        .bedrag = 700,
        .tegen = 1000,
        .btwRek = 1703,
        .btw = 70,
        .datum = "2024-05-01" });
    lijn({ .soort = "n", .reken = 4300, .bedrag = 5, .tegen = 1000, .relat = 9, .btwRek = 1703, .btw = 1 });
    // Beside the first, without a closed mark.
    lijn({ .soort = "n", .reken = 4300, .bedrag = 3, .tegen = 1000, .btwRek = 1703, .datum = "2024-05-02" });
    c().execute("UPDATE TABELB SET DICHT=NULL WHERE BEDRAG=3");
    lijn({ .soort = "N", .reken = 4400, .bedrag = 11, .tegen = 1020, .datum = "2024-05-03" });
    c().execute("UPDATE TABELB SET DB_SOORT=NULL WHERE BEDRAG=11");
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    verwacht({ { 4300, 10000 + 700 + 5 + 3 }, { 1000, -12100 - 3000 }, { 1703, 2100 - 630 - 840 + 70 + 1 },
        { 4400, 500 + 11 }, { 1020, 50000 - 500 } });

    tkr::db::Transaction tx(c());
    lijn({ .soort = "N", .reken = 4400, .bedrag = 5000, .tegen = 1020, .datum = "2024-06-01" });
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    verwacht({ { 4400, 500 + 11 + 5000 }, { 1020, 50000 - 500 - 5000 } });
}

// A recompute that finds every total right writes nothing (no wait for the disk); the
// report copy still follows any change of the ledger, a name's case too.
TEST_F(GrootboektotalenTest, ARecomputeThatChangesNothingWritesNothing)
{
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    const auto wijzigingen = [&] { return c().scalar("SELECT total_changes()").toInt(); };
    const int64_t voor = wijzigingen();
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(wijzigingen(), voor);

    c().execute("UPDATE TABELR SET NAAMREKENI='kas klein' WHERE REKEN=1000");
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(c().scalar("SELECT NAAMREKENI FROM TABELK WHERE REKEN=1000").toText(), "kas klein");
    c().execute("UPDATE TABELR SET NAAMREKENI='Kas Klein' WHERE REKEN=1000");
    c().execute("UPDATE TABELR SET BEDRAG=BEDRAG+1 WHERE REKEN=4300");
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    EXPECT_EQ(c().scalar("SELECT NAAMREKENI FROM TABELK WHERE REKEN=1000").toText(), "Kas Klein");
    verwacht({ { 4300, 10000 } });
    verwacht({ { 4300, 10000 } }, "TABELK");
}

// The groups of the booking lines a recompute read are kept in the file for the next
// recompute of the range, in this program or the next, which then reads no line; whatever
// writes a line in between, and however the booking lines come to be made anew, the
// totals are what the lines give.
TEST_F(GrootboektotalenTest, TheGroupsKeptForTheNextRecomputeFollowEveryWriteOfALine)
{
    const auto ander = [&](const char* sql) {
        tkr::db::Connection ander;
        ander.open(dir / "TEST.db");
        ander.execute(sql);
    };
    struct Stap {
        const char* wat;
        std::function<void()> schrijf;
        bool leestRegels = false;
    };
    const Stap stappen[] = {
        { "nothing", [] {} },
        { "a line stored",
            [&] {
                lijn({ .soort = "V", .reken = 8002, .bedrag = 300, .tegen = 1300, .relat = 5, .btwRek = 1701,
                    .btw = 63, .regel = 50 });
            } },
        { "a line by another program",
            [&] {
                ander("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, BTW_REK, DATUM, BEDRAG, "
                      "BTW_BEDRAG, DICHT) VALUES ('KAS', 'N', 51, 4400, 1000, 1703, '2024-08-01', 900, 189, 0)");
            } },
        { "amounts changed", [&] { c().execute("UPDATE TABELB SET BEDRAG=BEDRAG+7, BTW_BEDRAG=2 WHERE REGEL=51"); } },
        { "a line closed", [&] { c().execute("UPDATE TABELB SET DICHT=-1 WHERE REGEL=50"); } },
        { "a closed line opened by another program", [&] { ander("UPDATE TABELB SET DICHT=0 WHERE REKEN=4300 AND DICHT<>0"); } },
        { "a line moved out of the year and another into it",
            [&] {
                c().execute("UPDATE TABELB SET DATUM='2025-02-01' WHERE REGEL=51");
                c().execute("UPDATE TABELB SET DATUM='2024-12-01' WHERE BEDRAG=99900");
            } },
        { "a line's kind in small letters, its relation and accounts changed",
            [&] {
                c().execute("UPDATE TABELB SET DB_SOORT='n' WHERE REKEN=4400");
                c().execute("UPDATE TABELB SET RELAT=0, TEGEN_REKE=1000, BTW_REK=1704 WHERE REGEL=50");
            } },
        { "the lines renumbered", [&] { c().execute("UPDATE TABELB SET REGEL=REGEL+100"); } },
        { "a line deleted by another program", [&] { ander("DELETE FROM TABELB WHERE REKEN=7001"); } },
        { "a change undone",
            [&] {
                tkr::db::Transaction tx(c());
                c().execute("DELETE FROM TABELB");
            } },
        { "the booking lines made anew, one more among them",
            [&] {
                c().executeScript("CREATE TABLE B2 AS SELECT * FROM TABELB; DROP TABLE TABELB; "
                                  "ALTER TABLE B2 RENAME TO TABELB; "
                                  "INSERT INTO TABELB (DB_SOORT, REKEN, DATUM, BEDRAG) "
                                  "VALUES ('N', 4000, '2024-07-01', 3300)");
            },
            true },
        { "a line after that", [&] { c().execute("DELETE FROM TABELB WHERE BEDRAG=3300"); } },
        { "every line gone", [&] { c().execute("DELETE FROM TABELB"); } },
    };
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.wat);
        ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
        s.schrijf();
        c().close();
        c().open(dir / "TEST.db");
        {
            LeestRegels gelezen(c(), "GROUP BY DB_SOORT");
            ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1"));
            EXPECT_EQ(gelezen.statements.empty(), !s.leestRegels);
        }
        const auto uitDeRegels = GrootboekSaldi(c(), "2024-01-01", "2024-12-31");
        for (auto rs = c().query("SELECT REKEN FROM TABELR"); !rs.eof(); rs.moveNext()) {
            const int64_t reken = rs[0].toInt();
            const auto t = uitDeRegels.find(reken);
            EXPECT_EQ(totaal(reken), t == uitDeRegels.end() ? 0 : t->second) << "rekening " << reken;
        }
    }
}

} // namespace tkrtest
