#include "tests/overviews/logic/OverzichtFixture.h"

#include "bookkeeping/invoicing/FactuurContext.h"
#include "data/Gedeeld.h"
#include "overviews/Dagboekoverzicht.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace tkr;
using namespace tkr::overzichten;

namespace tkrtest {
namespace {

class DagboekoverzichtTest : public OverzichtFixture {
protected:
    void SetUp() override
    {
        OverzichtFixture::SetUp();
        overzicht.ZetOpdracht("menuknop65");
        overzicht.ZetDagboek({ "FAKTUU", "F", "1300", "" });
    }
    // An invoice line of the invoice journal (or of `boek`).
    void factuurLijn(
        int64_t faktuur, int64_t bedrag, const std::string& boek = "FAKTUU", const std::string& soort = "F")
    {
        lijn({ .soort = soort,
            .reken = 8000,
            .bedrag = bedrag,
            .relat = 17,
            .subadmin = "D",
            .faktuur = faktuur,
            .boek = boek,
            .regel = ++regel_ });
    }
    // The invoice numbers listed.
    std::set<std::string> gelijst()
    {
        std::set<std::string> uit;
        for (size_t r = 0; r < overzicht.aantal(); ++r)
            uit.insert(overzicht.Cel(r, 0));
        return uit;
    }
    std::string periodeSom()
    {
        std::string uit;
        EXPECT_EQ(
            runProgram(
                { "sqlite3", (dir / "TEST.db").string(),
                    "SELECT COUNT(*) || '|' || TOTAL(PERIODE * REGEL) || '|' || TOTAL(PERIODE) FROM TABELB" },
                &uit),
            0);
        return uit;
    }

    int64_t regel_ = 0;
    Dagboekoverzicht overzicht { omgeving };
};

// Only the invoices whose own lines in the invoice journal do not add up are listed: the
// same number in another journal does not count, lines without invoice join no invoice,
// and the check writes nothing into the booking lines.
TEST_F(DagboekoverzichtTest, TheInvoiceCheckListsExactlyTheUnbalancedInvoicesAndChangesNoLine)
{
    if (!haveProgram("sqlite3"))
        GTEST_SKIP() << "no sqlite3 shell";
    factuurLijn(0, 700); // no invoice: joins no sum
    factuurLijn(1, 12100);
    factuurLijn(1, -10000);
    factuurLijn(1, -2100);
    factuurLijn(2, 5000);
    factuurLijn(2, -4000);
    factuurLijn(3, 1000);
    factuurLijn(3, -1000);
    factuurLijn(3, 999, "KAS", "N"); // the same number in another journal
    factuurLijn(4, 10);
    factuurLijn(4, 20);
    factuurLijn(4, -30);
    factuurLijn(5, 100);
    factuurLijn(5, -100);
    lijn({ .soort = "F",
        .reken = 8000,
        .bedrag = 100,
        .datum = "2023-12-01",
        .faktuur = 5,
        .boek = "FAKTUU",
        .regel = ++regel_ }); // an earlier year counts in the check, is not listed
    c().execute("UPDATE TABELB SET PERIODE = REGEL % 4");
    const std::string voor = periodeSom();
    overzicht.Laad();
    EXPECT_EQ(gelijst(), (std::set<std::string> { "2", "5" }));
    EXPECT_EQ(overzicht.aantal(), 4u);
    EXPECT_TRUE(overzicht.factuurIndeling());
    EXPECT_EQ(periodeSom(), voor);
    overzicht.Activeer();
    EXPECT_TRUE(omgeving.banners.empty());

    c().execute("DELETE FROM TABELB WHERE FAKTUUR IN (2, 5)");
    const std::string daarna = periodeSom();
    overzicht.Laad();
    EXPECT_EQ(overzicht.aantal(), 0u);
    overzicht.Activeer();
    EXPECT_EQ(omgeving.banners, std::vector<std::string> { "Alle facturen zijn in evenwicht." });
    EXPECT_EQ(periodeSom(), daarna);
}

// A line another program stored as a decimal number (euros, as the program reads it)
// counts in whole cents: a sum that only differs by the residue of decimal fractions
// balances, a real difference does not.
TEST_F(DagboekoverzichtTest, TheInvoiceCheckComparesWholeCentsWhateverTheStorage)
{
    const struct {
        int64_t faktuur;
        std::vector<double> euros; // stored as decimal numbers
        int64_t centen; // a line stored in cents
        bool gelijst;
    } gevallen[] = {
        { 11, { -100.1 }, 10010, false },
        { 12, { 0.1, 0.2 }, -30, false },
        { 13, { 0.1, 0.2, -0.3 }, 0, false },
        { 14, { -120.5 }, 12100, true },
        { 15, { 0.07 }, -6, true },
    };
    std::set<std::string> verwacht;
    for (const auto& g : gevallen) {
        for (double e : g.euros) {
            factuurLijn(g.faktuur, 0);
            c().execute("UPDATE TABELB SET BEDRAG=? WHERE REGEL=?", { e, regel_ });
            ASSERT_EQ(
                c().scalar("SELECT typeof(BEDRAG) FROM TABELB WHERE REGEL=?", { regel_ }).toText(), "real");
        }
        if (g.centen != 0)
            factuurLijn(g.faktuur, g.centen);
        if (g.gelijst)
            verwacht.insert(std::to_string(g.faktuur));
    }
    overzicht.Laad();
    EXPECT_EQ(gelijst(), verwacht);
}

TEST_F(DagboekoverzichtTest, EnterOnAListedInvoiceOpensItInTheInvoiceLinesScreenAndCloses)
{
    factuurLijn(2024007, 5000);
    overzicht.Laad();
    ASSERT_EQ(overzicht.Cel(0, 0), "202400");
    overzicht.Enter(2); // the empty row
    EXPECT_TRUE(omgeving.getoond.empty());
    overzicht.Enter(1);
    EXPECT_EQ(omgeving.getoond, std::vector<std::string> { "frmFactuurenArtikelenNew" });
    EXPECT_TRUE(omgeving.gesloten);
    const auto factuur = omgeving.factuur; // the invoice the lines screen opens on
    ASSERT_TRUE(factuur.has_value());
    EXPECT_EQ(factuur->FactuurNummer, "2024007");
}

// The journal overview: a line of the opening balance adds to the balance, every other
// line takes its amount and VAT off; a line without account is not listed.
TEST_F(DagboekoverzichtTest, TheJournalOverviewRunsTheBalanceLineByLine)
{
    for (int64_t reken : { 1000, 4000 })
        if (c().scalar("SELECT COUNT(*) FROM TABELR WHERE REKEN=?", { reken }).toInt() == 0)
            c().execute("INSERT INTO TABELR (REKEN, NAAMREKENI) VALUES (?, 'x')", { reken });
    overzicht.ZetOpdracht("menuknop2");
    overzicht.ZetDagboek({ "KAS", "N", "1000", "" });
    lijn({ .soort = "B", .reken = 1000, .bedrag = 50000, .boek = "BAL", .regel = 1 });
    lijn({ .reken = 4000, .bedrag = 10000, .tegen = 1000, .btw = 2100, .regel = 2 });
    lijn({ .reken = 0, .bedrag = 99900, .tegen = 1000, .regel = 3 });
    lijn({ .reken = 4000, .bedrag = -2000, .tegen = 1000, .regel = 4 });
    overzicht.Laad();
    EXPECT_FALSE(overzicht.factuurIndeling());
    std::vector<std::string> saldi;
    for (size_t r = 0; r < overzicht.aantal(); ++r)
        saldi.push_back(overzicht.Cel(r, 0) + ":" + overzicht.Cel(r, 10));
    EXPECT_EQ(saldi, (std::vector<std::string> { "1:500.00", "2:379.00", "4:399.00" }));
    EXPECT_EQ(VastTekst(overzicht.laatsteSaldo()), "399.00");
    EXPECT_EQ(overzicht.Koppen()[9], "KAS");
}

} // namespace
} // namespace tkrtest
