#include "HomeFixture.h"

#include "bookkeeping/home/ThuisScherm.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"

#include <functional>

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
        gekozen = { boek, soort, rekening, "" };
    }
    Boekingsdagboek gekozen; // the journal the journal list chose
    void debiteur(int64_t num) { c().execute("INSERT INTO TABELD (num, naam) VALUES (?, 'klant')", { num }); }
    Dagboek dagboek() const { return DagboekVan(gekozen); }
    Boekjaar jaar() const { return { Staat().BoekjaarVan, Staat().BoekjaarTot }; }
    // The balance of the open journal, and its line as the booking screen shows it.
    const Dagboekbalans& bereken() { return balans = BerekenDagboeksaldo(dagboek(), jaar()); }
    std::string label() const { return SaldoRegel(gekozen.code, balans.saldo); }
    // The balance read from the journal's lines whatever was kept.
    Money uitDeRegels() { return BerekenDagboeksaldo(dagboek(), jaar(), Saldobron::Regels).saldo; }
    // The administration closed and opened again, as by a program started anew: nothing
    // this one kept in memory holds.
    void opnieuwGeopend()
    {
        c().close();
        c().open(dir / "TEST.db");
    }
    Dagboekbalans balans;
};

TEST_F(DagboekcontroleTest, FinancialJournalBalanceBecomesItsAccountTotal)
{
    lijn({ .soort = "B", .reken = 1000, .bedrag = 20000 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .btwRek = 1703, .btw = 1050 });
    lijn({ .soort = "N", .reken = 4400, .bedrag = 1000, .tegen = 1000 }); // empty VAT amount below
    c().execute("UPDATE TABELB SET BTW_BEDRAG=NULL WHERE REKEN=4400");
    lijn({ .soort = "N", .reken = 4300, .bedrag = 7000, .tegen = 1000, .datum = "2023-06-01" });
    open("KAS", "N", "1000");
    bereken();
    EXPECT_EQ(label(), "Saldo  KAS  129,50");
    EXPECT_EQ(balans.saldo, Money::fromCents(20000 - 6050 - 1000));
    EXPECT_EQ(balans.verschil, Money::fromCents(12950)); // the total was 0.00
    EXPECT_EQ(totaal(1000), 12950);
    // Nothing stored in between: no change left to account for.
    EXPECT_EQ(bereken().verschil, Money());
}

TEST_F(DagboekcontroleTest, PurchaseSalesAndOpeningBalanceJournals)
{
    lijn({ .soort = "I", .reken = 7001, .bedrag = -1000, .tegen = 1600 }); // counter-account, no mark
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1210, .tegen = 1600, .subadmin = "C" });
    lijn({ .soort = "I", .reken = 7002, .bedrag = -300 }); // no counter-account
    lijn({ .soort = "B", .reken = 1000, .bedrag = 2500, .datum = "2019-01-01" }); // any date
    open("INKOOP", "I", "1600");
    bereken();
    EXPECT_EQ(balans.saldo, Money::fromCents(-(1210 - 300)));
    EXPECT_EQ(balans.verschil, balans.saldo);
    open("BAL", "B", "0");
    bereken();
    EXPECT_EQ(label(), "Saldo  BAL  -25,00");
    open("MEMORI", "N", "0");
    bereken();
    EXPECT_EQ(label(), "Saldo  MEMORI  0,00");
    EXPECT_EQ(balans.verschil, Money());
}

// After a stored, changed or deleted line the balance moves by the line's difference: it
// must be what reading the journal's lines gives, for every kind of journal, also when
// the line leaves or enters what the balance selects.
TEST_F(DagboekcontroleTest, BalanceAfterALineIsTheBalanceOfTheJournalsLines)
{
    lijn({ .soort = "B", .reken = 1000, .bedrag = 20000 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .btwRek = 1703, .btw = 1050 });
    lijn({ .soort = "I", .reken = 7001, .bedrag = -1000, .tegen = 1600 });
    const char* const kInsert
        = "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, DATUM, BEDRAG, "
          "BTW_BEDRAG) VALUES ";
    struct Stap {
        const char* wat;
        const char* boek;
        const char* soort;
        const char* rekening;
        const char* regel; // which line changes; "" for a new line
        std::string opslag; // ?1 the line's number
    };
    const Stap stappen[] = {
        { "cash line", "KAS", "N", "1000", "",
            std::string(kInsert) + "('KAS', 'N', ?1, 4300, 1000, '', '2024-04-01', 2500, 525)" },
        { "cash line moved to the year before", "KAS", "N", "1000", "BEDRAG=2500",
            "UPDATE TABELB SET DATUM='2023-04-01' WHERE REGEL=?1" },
        { "cash line's amount changed", "KAS", "N", "1000", "BEDRAG=5000",
            "UPDATE TABELB SET BEDRAG=6000, BTW_BEDRAG=0 WHERE REGEL=?1" },
        { "cash line deleted", "KAS", "N", "1000", "BEDRAG=6000", "DELETE FROM TABELB WHERE REGEL=?1" },
        { "creditor's purchase line", "INKOOP", "I", "1600", "",
            std::string(kInsert) + "('INKOOP', 'I', ?1, 1600, 1600, 'C', '2024-02-01', -400, 0)" },
        { "purchase line without counter-account", "INKOOP", "I", "1600", "",
            std::string(kInsert) + "('INKOOP', 'I', ?1, 7002, 0, '', '2024-02-01', 300, 63)" },
        { "purchase line given the counter-account", "INKOOP", "I", "1600", "BEDRAG=300",
            "UPDATE TABELB SET TEGEN_REKE=1600 WHERE REGEL=?1" },
        { "purchase line that had the counter-account without mark loses it", "INKOOP", "I", "1600",
            "BEDRAG=-1000", "UPDATE TABELB SET TEGEN_REKE=0 WHERE REGEL=?1" },
        { "opening balance line of an earlier year", "BAL", "B", "0", "",
            std::string(kInsert) + "('BAL', 'B', ?1, 1020, 0, '', '2019-01-01', 300, 0)" },
    };
    int64_t nieuw = 9000;
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.wat);
        open(s.boek, s.soort, s.rekening);
        bereken(); // as the booking screen shows the journal
        const auto stand = NeemBoekstand();
        EXPECT_TRUE(stand.saldo);
        const int64_t nr = *s.regel
            ? c().scalar(std::string("SELECT REGEL FROM TABELB WHERE ") + s.regel).toInt()
            : ++nieuw;
        const auto oud = LeesGeboekteRegel(nr);
        c().execute(s.opslag, { nr });
        const auto na = BerekenDagboeksaldoNa(stand, dagboek(), jaar(), oud, LeesGeboekteRegel(nr));
        const Money saldo = na.saldo;
        const auto verschil = na.verschil;
        const int64_t rekeningTotaal = totaal(1000);
        EXPECT_EQ(uitDeRegels(), saldo);
        EXPECT_EQ(totaal(1000), rekeningTotaal);
        if (std::string(s.soort) != "N") {
            EXPECT_EQ(verschil, saldo);
        }
    }
}

// An opening of a journal takes the balance kept of its last one while nothing has been
// written since; whatever writes in between, it is what the journal's lines give.
TEST_F(DagboekcontroleTest, TheBalanceKeptForTheNextOpeningIsTheBalanceOfTheLines)
{
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000 });
    lijn({ .soort = "I", .reken = 1000, .bedrag = 700, .tegen = 1600 }); // another journal on the account
    const char* const kLijn = "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG) "
                              "VALUES ('KAS', 'N', ?, 4300, 1000, '2024-04-01', 1000)";
    int64_t nr = 100;
    // A line stored as the booking screen stores it: the balance moved in the change.
    auto regelMetSaldo = [&](bool vastleggen) {
        const auto stand = NeemBoekstand();
        db::Transaction tx(c());
        c().execute(kLijn, { ++nr });
        BerekenDagboeksaldoNa(stand, dagboek(), jaar(), std::nullopt, LeesGeboekteRegel(nr));
        if (!vastleggen)
            return;
        tx.commit();
        BevestigDagboeksaldo();
    };
    struct Stap {
        const char* wat;
        std::function<void()> schrijf;
    };
    const Stap stappen[] = {
        { "nothing", [] {} },
        { "another journal opened",
            [&] {
                BerekenDagboeksaldo({ "INKOOP", "I", 1600 }, jaar());
            } },
        { "a line stored with the balance moved, committed", [&] { regelMetSaldo(true); } },
        { "a line stored with the balance moved, undone", [&] { regelMetSaldo(false); } },
        { "a line in this program elsewhere", [&] { c().execute(kLijn, { ++nr }); } },
        { "a line changed in this program, then undone",
            [&] {
                db::Transaction tx(c());
                c().execute("UPDATE TABELB SET BEDRAG=BEDRAG+1 WHERE S='KAS'");
            } },
        { "a line by another program",
            [&] {
                db::Connection ander;
                ander.open(dir / "TEST.db");
                ander.execute(kLijn, { ++nr });
            } },
        { "every line gone", [&] { c().execute("DELETE FROM TABELB"); } },
    };
    open("KAS", "N", "1000");
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.wat);
        bereken();
        s.schrijf();
        const Money geopend = bereken().saldo;
        EXPECT_EQ(geopend, uitDeRegels());
        EXPECT_EQ(totaal(1000), geopend.cents());
    }
}

// The first opening of a journal in a program takes the balance kept in the file by the
// last opening or stored line, by this program or one before it, without reading a line.
TEST_F(DagboekcontroleTest, TheFirstOpeningInAProgramTakesTheBalanceKeptInTheFile)
{
    lijn({ .soort = "B", .reken = 1000, .bedrag = 20000 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .btwRek = 1703, .btw = 1050 });
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1210, .tegen = 1600, .subadmin = "C" });
    lijn({ .soort = "I", .reken = 1000, .bedrag = 700, .tegen = 1600 }); // a purchase on the cash account
    struct Geval {
        const char* boek;
        const char* soort;
        const char* rekening;
        int64_t saldo; // cents
    };
    const Geval gevallen[] = {
        { "KAS", "N", "1000", 20000 + 700 - 6050 },
        { "INKOOP", "I", "1600", -1210 },
        { "BAL", "B", "0", -20000 },
    };
    int64_t nr = 500;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.boek);
        open(g.boek, g.soort, g.rekening);
        bereken();
        opnieuwGeopend();
        {
            LeestRegels gelezen(c(), "FROM TABELB");
            EXPECT_EQ(bereken().saldo, Money::fromCents(g.saldo));
            EXPECT_EQ(gelezen.statements, std::vector<std::string>());
        }
        EXPECT_EQ(uitDeRegels(), balans.saldo);
        // A line stored as the booking screen stores it moves the kept balance with it.
        const auto stand = NeemBoekstand();
        {
            db::Transaction tx(c());
            c().execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, DATUM, BEDRAG, "
                        "BTW_BEDRAG) VALUES (?, ?, ?, 4300, ?, 'C', '2024-05-01', 1000, 210)",
                { g.boek, g.soort, ++nr, std::stoll(g.rekening) });
            BerekenDagboeksaldoNa(stand, dagboek(), jaar(), std::nullopt, LeesGeboekteRegel(nr));
            tx.commit();
        }
        opnieuwGeopend();
        {
            LeestRegels gelezen(c(), "FROM TABELB");
            EXPECT_EQ(bereken().saldo, Money::fromCents(g.saldo - 1210));
            EXPECT_EQ(gelezen.statements, std::vector<std::string>());
        }
        EXPECT_EQ(uitDeRegels(), balans.saldo);
    }
}

// Whatever writes a booking line, in this program or another, and however the booking
// lines come to be made anew, the next program's first opening shows what the journal's
// lines give.
TEST_F(DagboekcontroleTest, TheBalanceKeptInTheFileFollowsEveryWriteOfALine)
{
    lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .regel = 1 });
    lijn({ .soort = "I", .reken = 1000, .bedrag = 700, .tegen = 1600, .regel = 2 });
    const auto ander = [&](const char* sql) {
        db::Connection ander;
        ander.open(dir / "TEST.db");
        ander.execute(sql);
    };
    struct Stap {
        const char* wat;
        std::function<void()> schrijf;
    };
    const Stap stappen[] = {
        { "a cash line stored",
            [&] {
                c().execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, "
                            "BTW_BEDRAG) VALUES ('KAS', 'N', 3, 4400, 1000, '2024-06-01', 2000, 420)");
            } },
        { "a sales line on the cash account by another program",
            [&] {
                ander("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, BTW_BEDRAG) "
                      "VALUES ('VERKOO', 'V', 4, 1000, 8000, '2024-06-02', 990, 0)");
            } },
        { "a line's amount changed", [&] { c().execute("UPDATE TABELB SET BEDRAG=BEDRAG+1 WHERE REGEL=1"); } },
        { "a line's VAT amount changed by another program",
            [&] { ander("UPDATE TABELB SET BTW_BEDRAG=77 WHERE REGEL=3"); } },
        { "a line moved out of the booking year",
            [&] { c().execute("UPDATE TABELB SET DATUM='2023-12-31' WHERE REGEL=3"); } },
        { "a line moved to another journal", [&] { c().execute("UPDATE TABELB SET S='BANK' WHERE REGEL=1"); } },
        { "a line moved back, the code in other capitals",
            [&] { c().execute("UPDATE TABELB SET S='kas' WHERE REGEL=1"); } },
        { "the other journal's line moved off the account",
            [&] { c().execute("UPDATE TABELB SET REKEN=1100 WHERE REGEL=2"); } },
        { "the lines renumbered", [&] { c().execute("UPDATE TABELB SET REGEL=REGEL+10"); } },
        { "a line deleted by another program", [&] { ander("DELETE FROM TABELB WHERE REGEL=11"); } },
        { "a change undone",
            [&] {
                db::Transaction tx(c());
                c().execute("DELETE FROM TABELB");
            } },
        { "the booking lines made anew, one more among them",
            [&] {
                c().executeScript("CREATE TABLE B2 AS SELECT * FROM TABELB; DROP TABLE TABELB; "
                                  "ALTER TABLE B2 RENAME TO TABELB; "
                                  "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG) "
                                  "VALUES ('KAS', 'N', 40, 4300, 1000, '2024-07-01', 3300)");
            } },
        { "a line after that", [&] { c().execute("DELETE FROM TABELB WHERE REGEL=40"); } },
        { "every line gone", [&] { c().execute("DELETE FROM TABELB"); } },
    };
    open("KAS", "N", "1000");
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.wat);
        bereken();
        s.schrijf();
        opnieuwGeopend();
        const Money geopend = bereken().saldo;
        EXPECT_EQ(geopend, uitDeRegels());
        EXPECT_EQ(totaal(1000), geopend.cents());
    }
}

// What was written since the last balance or line count, by another program or by this
// one elsewhere, makes the next one read the lines again.
TEST_F(DagboekcontroleTest, SomethingWrittenInBetweenMakesTheBalanceAndTheCountReadTheLines)
{
    open("KAS", "N", "1000");
    const char* const kLijn = "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG) "
                              "VALUES ('KAS', 'N', 77, 4300, 1000, '2024-04-01', 1000)";
    for (const bool anderProgramma : { true, false }) {
        SCOPED_TRACE(anderProgramma ? "another program" : "this program");
        c().execute("DELETE FROM TABELB WHERE REGEL=77");
        bereken();
        AantalBoekingsregelsNa(NeemBoekstand(), 0);
        const auto stand = NeemBoekstand();
        EXPECT_TRUE(stand.saldo);
        EXPECT_TRUE(stand.regels);
        if (anderProgramma) {
            db::Connection ander;
            ander.open(dir / "TEST.db");
            ander.execute(kLijn);
        } else {
            c().execute(kLijn);
        }
        const auto daarna = NeemBoekstand();
        EXPECT_FALSE(daarna.saldo);
        EXPECT_FALSE(daarna.regels);
        EXPECT_EQ(BerekenDagboeksaldoNa(daarna, dagboek(), jaar(), std::nullopt, std::nullopt).saldo,
            Money::fromCents(-1000));
        EXPECT_EQ(AantalBoekingsregelsNa(daarna, 0), 1);
    }
}

TEST_F(DagboekcontroleTest, AccountCheckListsJournalsAndInvoicesThatDiffer)
{
    debiteur(5);
    venster.geopend.clear();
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
    const Rekeningcontrole uit = ControleerRekeningen(116);
    EXPECT_TRUE(uit.verschil);
    EXPECT_EQ(uit.verschillen[0], Money::fromCents(1000));
    EXPECT_EQ(uit.dagboeken[0], "FAKTUU");
    ASSERT_EQ(uit.dagboeken.size(), 2u);
    EXPECT_EQ(uit.dagboeken[1], "INKOOP");
    EXPECT_EQ(uit.verschillen[1], Money::fromCents(1250));
    EXPECT_EQ(venster.geopend, std::vector<std::string> { "frmControleRekeningenNew" });
    EXPECT_TRUE(banners.empty()); // no success banner while something differs
}

TEST_F(DagboekcontroleTest, BalancedBooksAreConfirmedOnlyFromTheKeyboard)
{
    debiteur(5);
    lijn({ .soort = "F", .reken = 1300, .bedrag = 12100, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "F", .reken = 8001, .bedrag = -12100, .relat = 5, .faktuur = 1 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 500, .tegen = 1000 });
    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1")); // the bank account's total agrees with its journal
    banners.clear();
    EXPECT_FALSE(ControleerRekeningen(0).verschil);
    EXPECT_TRUE(banners.empty());
    EXPECT_FALSE(ControleerRekeningen(116).verschil);
    EXPECT_EQ(banners.back().tekst, "De Grootboekrekeningen en dagboeken zijn in evenwicht.");
    // Without an account on the invoice journal there is nothing to compare.
    c().execute("UPDATE TABELC SET TEGENREKEN=NULL WHERE DB_SOORT='F'");
    lijn({ .soort = "I", .reken = 1600, .bedrag = 1250, .subadmin = "C" });
    EXPECT_FALSE(ControleerRekeningen(116).verschil);
}

} // namespace tkrtest
