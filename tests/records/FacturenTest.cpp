/*
 * Checks the life of an invoice in the booking lines: finding the next number, writing the head,
 * adding article and VAT lines, changing the debtor and deleting. A new invoice takes its number
 * first, then its head lines in a fixed order, then article lines that may each be followed by a
 * VAT line. Data passes through one head record and one line record, and the line returned by a
 * head step goes into the next step. The invoice number alone does not identify an invoice, as
 * other journals can use the same one, so several tests add such lines to see that they are left
 * alone.
 */
#include "DataFixture.h"

#include "records/MutatieBoeken.h"

using namespace tkr;

namespace {

// Keeps the head and the line between calls, as the steps of an invoice build on each other.
class Facturen : public tkrtest::DataFixture {
protected:
    void SetUp() override
    {
        // The base must go first, as it opens the database and resets the shared state.
        DataFixture::SetUp();
        kop.dagboek = "FAKTUU";
        kop.datum = "10-05-2024";
        kop.relatie = 12;
        kop.afleveradres = 0;
    }

    // The three head lines of a new invoice at the end of the file.
    void nieuweFactuur()
    {
        // The number goes into both the head and the line before anything is written. A failing
        // ASSERT leaves only this helper, not the test that called it.
        const auto nummer = mb.BepaalHoogsteFactuurNr();
        ASSERT_TRUE(nummer);
        kop.nummer = *nummer;
        lijn.FAKTUUR = *nummer;
        lijn.REGEL = std::to_string(mb.BepaalHoogsteRegelNr());
        lijn.REKEN = "1300";
        lijn.BEDRAG = Money();
        lijn.PERIODE = 5;
        lijn.OMSCHRIJV = "Factuur mei";
        mb.InsertFactuurinMutatieBoeken1(lijn, kop);
        // The returned line has to be passed on, because its number moves along: a head that
        // starts at 101 ends with REGEL 103.
        lijn = mb.InsertFactuurinMutatieBoeken2(lijn, kop);
        lijn = mb.InsertFactuurinMutatieBoeken3(lijn, kop);
    }

    // An article line of `centen` with VAT code `code` at the number after the last line.
    void artikelregel(int64_t centen, int64_t code, int64_t basisPunten)
    {
        lijn.REGEL = std::to_string(mb.BepaalHoogsteRegelNr());
        lijn.REKEN = "8001";
        lijn.BEDRAG = Money::fromCents(centen);
        lijn.BTW_CODE = code;
        // The line is reused after earlier calls, so the VAT account is put back to 0 here.
        lijn.BTW_REK = 0;
        lijn.ART_NUMMER = 1;
        lijn.OMSCHRIJV = "      1.000      10.000  0.001";
        // The article line goes first, because the VAT line, if one is needed, takes the number
        // after it.
        mb.InsertFactuurinMutatieBoeken4(lijn, kop);
        mb.InsertFactuurBTWinMutatieBoeken(lijn, kop, basisPunten);
    }

    // The invoice and the line a test stores.
    Factuurkop kop;
    BoekingsregelRecord lijn;
    mutatieboeken mb;
};

TEST_F(Facturen, NextInvoiceNumber)
{
    struct Geval {
        int64_t hoogste; // 0: no invoices
        const char* verwacht;
        bool gegeven;
    };
    // 999999 is the last number given out in normal counting: after 999998 it is still offered,
    // but once it is in use there is no number and one red banner appears. A file already beyond
    // that limit simply counts on, from 1000005 to 1000006.
    const Geval gevallen[] = {
        { 0, "1", true },
        { 41, "42", true },
        { 999998, "999999", true },
        { 999999, "", false },
        { 1000005, "1000006", true },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.hoogste);
        c().execute("DELETE FROM TABELB");
        banners.clear();
        // Lines of another journal do not count, nor the article lines of an invoice.
        regel(1, "MEMORI", "N", 4000, "2024-03-01", 100, "D", 1, 5000000);
        // Both decoys have a number above every highest number in the table, so counting one of
        // them would give 5000001 or 7000001.
        regel(2, "FAKTUU", "F", 8001, "2024-03-01", 100, "F", 1, 7000000);
        if (g.hoogste)
            regel(3, "FAKTUU", "F", 1300, "2024-03-01", 100, "D", 1, g.hoogste);
        const auto nummer = mb.BepaalHoogsteFactuurNr();
        EXPECT_EQ(nummer.has_value(), g.gegeven);
        EXPECT_EQ(nummer.value_or(""), g.verwacht);
        if (!g.gegeven) {
            ASSERT_EQ(banners.size(), 1u);
            EXPECT_EQ(banners[0].achtergrond, Rood);
        }
    }
}

TEST_F(Facturen, ExistenceTestOfAnInvoiceNumber)
{
    regel(1, "FAKTUU", "F", 1300, "2024-03-01", 100, "D", 12, 41);
    // Blanks around the number are ignored, and text that is no number gives false instead of an
    // exception.
    const std::pair<const char*, bool> gevallen[]
        = { { "41", true }, { " 41 ", true }, { "42", false }, { "12a", false }, { "", false } };
    for (const auto& [nummer, bestaat] : gevallen) {
        EXPECT_EQ(mb.KijkOfDeFactuurAlBestaat(nummer), bestaat) << nummer;
    }
}

TEST_F(Facturen, ANewInvoiceGetsItsThreeHeadLinesAtTheEnd)
{
    // With a hundred lines the numbering must go by value: compared as text, 99 would come after
    // 100.
    for (int n = 1; n <= 100; ++n)
        regel(n, "KAS", "N", 4000);
    nieuweFactuur();
    EXPECT_EQ(lijn.REGEL, "103");
    auto rs = c().query("SELECT * FROM TABELB WHERE REGEL>100 ORDER BY REGEL");
    ASSERT_EQ(rs.recordCount(), 3u);
    struct Verwacht {
        int64_t regel, reken;
        const char* soort;
        int64_t btwCode, btwRek;
    };
    // The first head line books on the debtor account with kind D and without VAT. The other two
    // stand for VAT codes 1 and 2 and have their VAT account in both REKEN and BTW_REK.
    const Verwacht verwacht[]
        = { { 101, 1300, "D", 0, 0 }, { 102, 1701, "", 1, 1701 }, { 103, 1702, "", 2, 1702 } };
    for (const auto& v : verwacht) {
        EXPECT_EQ(rs["REGEL"].toInt(), v.regel);
        EXPECT_EQ(rs["REKEN"].toInt(), v.reken);
        EXPECT_EQ(rs["SUBADMIN"].toText(), v.soort);
        EXPECT_EQ(rs["BTW_CODE"].toInt(), v.btwCode);
        EXPECT_EQ(rs["BTW_REK"].toInt(), v.btwRek);
        EXPECT_EQ(rs["FAKTUUR"].toInt(), 1);
        EXPECT_EQ(rs["RELAT"].toInt(), 12);
        EXPECT_EQ(rs["S"].toText(), "FAKTUU");
        EXPECT_EQ(rs["DATUM"].toText(), "2024-05-10");
        EXPECT_EQ(rs["PERIODE"].toInt(), 5);
        EXPECT_EQ(rs["OMSCHRIJV"].toText(), "Factuur mei");
        rs.moveNext();
    }
}

TEST_F(Facturen, AHeadThatFailsHalfWayLeavesNoLinesWhenTheCallerHoldsOneTransaction)
{
    // Only the third head line has VAT code 2, so the first two are already in the table when this
    // one is refused.
    c().execute("CREATE TEMP TRIGGER weiger BEFORE INSERT ON TABELB WHEN NEW.BTW_CODE=2 "
                "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    {
        // The head steps do not undo each other. Leaving this block without a commit is what
        // removes the lines already written.
        db::Transaction tx(c());
        EXPECT_ANY_THROW(nieuweFactuur());
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 0);
}

TEST_F(Facturen, ArticleLinesAndTheVatLineOfTheirCode)
{
    nieuweFactuur();
    // Code 1 books on 1701, which the invoice's VAT-high line uses already: no extra line.
    artikelregel(10000, 1, 2100);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 4);
    auto art = c().query("SELECT * FROM TABELB WHERE REGEL=4");
    // Article amounts are stored with the sign turned: 100.00 on the invoice becomes -100.00 in
    // the line.
    EXPECT_EQ(art["BEDRAG"].toMoney(), Money::fromCents(-10000));
    EXPECT_EQ(art["SUBADMIN"].toText(), "F");
    // The leading blanks must stay, unlike in a description stored by InSertMutatieBoeken, which
    // loses them.
    EXPECT_EQ(art["OMSCHRIJV"].toText(), "      1.000      10.000  0.001");

    // Code 3 (1703) has no line yet: a VAT line of -21% follows the article line.
    regel(99, "KAS", "N", 4000, "2024-05-10", 100, "", 0, 0, 0, "daarna");
    // Leaves number 5 free for the article line and 6 taken, so that the VAT line has to make room
    // and this line ends at 7.
    c().execute("UPDATE TABELB SET REGEL=6 WHERE REGEL=99");
    lijn.REGEL = "5";
    lijn.BEDRAG = Money::fromCents(12345);
    lijn.BTW_CODE = 3;
    // The VAT line takes its description from the head, while the line record still holds the
    // article text.
    kop.omschrijving = "Factuur 't Hoekje";
    mb.InsertFactuurinMutatieBoeken4(lijn, kop);
    mb.InsertFactuurBTWinMutatieBoeken(lijn, kop, 2100);
    auto btw = c().query("SELECT * FROM TABELB WHERE REGEL=6");
    EXPECT_EQ(btw["REKEN"].toInt(), 1703);
    // The exact product is 25.9245, rounded to whole cents, with the same turned sign as the
    // article line.
    EXPECT_EQ(btw["BEDRAG"].toMoney(), Money::fromCents(-2592)); // 21% of 123.45 = 25.92
    EXPECT_EQ(btw["BTW_CODE"].toInt(), 3);
    EXPECT_EQ(btw["OMSCHRIJV"].toText(), "Factuur 't Hoekje");
    EXPECT_EQ(c().scalar("SELECT REGEL FROM TABELB WHERE OMSCHRIJV='daarna'").toInt(), 7);

    // A second line of that code adds no second VAT line.
    artikelregel(5000, 3, 2100);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE REKEN=1703").toInt(), 1);
    // VAT code 0 changes nothing.
    const auto aantal = c().scalar("SELECT COUNT(*) FROM TABELB").toInt();
    lijn.BTW_CODE = 0;
    mb.InsertFactuurBTWinMutatieBoeken(lijn, kop, 2100);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), aantal);
}

TEST_F(Facturen, ChangingTheDebtorMovesOnlyThisInvoicesLines)
{
    nieuweFactuur();
    artikelregel(10000, 1, 2100);
    regel(50, "MEMORI", "N", 4000, "2024-05-01", 100, "", 99, 1); // another journal, same number 1
    regel(51, "FAKTUU", "F", 1300, "2024-05-01", 100, "D", 99, 2); // another invoice
    lijn.REGEL = "1";
    lijn.FAKTUUR = "1";
    lijn.SUBADMIN = "D";
    lijn.BEDRAG = Money::fromCents(12100);
    lijn.REKEN = "1300";
    kop.relatie = 33;
    mb.ReplaceMutatieBoekenVanuitBoekingenFactuur(lijn, kop);
    EXPECT_EQ(
        c().scalar("SELECT COUNT(*) FROM TABELB WHERE FAKTUUR=1 AND S='FAKTUU' AND RELAT=33").toInt(), 4);
    EXPECT_EQ(c().scalar("SELECT RELAT FROM TABELB WHERE REGEL=50").toInt(), 99);
    EXPECT_EQ(c().scalar("SELECT RELAT FROM TABELB WHERE REGEL=51").toInt(), 99);
    EXPECT_EQ(c().scalar("SELECT BEDRAG FROM TABELB WHERE REGEL=1").toMoney(), Money::fromCents(12100));
}

TEST_F(Facturen, DeletingAnInvoiceLeavesItsNumbersFree)
{
    regel(1, "FAKTUU", "F", 1300, "2024-05-01", 100, "D", 12, 7);
    regel(2, "FAKTUU", "F", 8001, "2024-05-01", -100, "F", 12, 7);
    regel(3, "FAKTUU", "F", 1300, "2024-05-01", 100, "D", 12, 8);
    // Has the same invoice number 7 but belongs to KAS, so it must survive. The lines that remain
    // keep their numbers 3 and 4 and do not move down.
    regel(4, "KAS", "N", 1300, "2024-05-01", -100, "D", 12, 7);
    mb.DeleteMutatieBoekenobvFactuurNr("7");
    EXPECT_EQ(regels(), (std::vector<std::pair<int64_t, std::string>> { { 3, "" }, { 4, "" } }));
    mb.DeleteMutatieBoekenobvFactuurNr("");
    EXPECT_EQ(regels().size(), 2u);
}

} // namespace
