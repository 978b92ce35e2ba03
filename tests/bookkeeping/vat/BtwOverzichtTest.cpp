// The two VAT overviews: the rubric figures of a quarter, the rounding of the return
// rubrics, the foreign supplies, the period and the report text.
#include "bookkeeping/vat/BtwOverzicht.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/vat/BtwOpslag.h"
#include "data/Gedeeld.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

using namespace tkr::btw;
using tkrtest::Lijn;

// Works on the fixture's own database: the helpers write booking lines in cents, bereken runs an
// overview over the quarter, and cel reads a figure back as the text the grid shows. Rows must
// therefore be in place before bereken is called; an overview already computed is only compared,
// not refreshed.
class BtwOverzichtTest : public tkrtest::HomeFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because kwartaal updates a row of TABELA that must already exist;
        // an UPDATE on an empty table would change nothing and raise no error.
        HomeFixture::SetUp();
        kwartaal();
    }
    // The period is stored where the overviews and the home screen's period figures read it.
    void kwartaal(const std::string& van = "01-01-2024", const std::string& tot = "31-03-2024")
    {
        // No WHERE clause: TABELA is treated as a single settings row. The dates are stored day
        // first, unlike those in the booking lines.
        c().execute("UPDATE TABELA SET VanDatum=?, TotDatum=?", { van, tot });
    }
    // The same quarter as kwartaal's defaults, written year first like the dates of the booking
    // lines. Change the two together.
    const Periode periode { "2024-01-01", "2024-03-31" };

    void debiteur(int64_t num, const std::string& naam, const std::string& land)
    {
        // The VAT number is built from the country text exactly as given, so " nl" yields "
        // nl123456789", leading space included.
        c().execute("INSERT INTO TABELD (NUM, NAAM, BTW_LANDCO, BTW_IDENTI) VALUES (?,?,?,?)",
            { num, naam, land, land + "123456789" });
    }
    // An article line of an invoice: the 30th character of its description is the VAT code.
    void artikel(char code, int64_t bedrag, int64_t faktuur, int64_t reken = 8001,
        const std::string& datum = "2024-02-10")
    {
        // Turnover is a credit, so callers pass a negative amount: -10050 is a sale of 100.50. The
        // line carries no relation; the invoice number is what it shares with the debtor's line.
        lijn({ .soort = "F",
            .reken = reken,
            .bedrag = bedrag,
            .relat = 0,
            .subadmin = "F",
            .datum = datum,
            .faktuur = faktuur,
            .omschrijving = std::string(29, ' ') + code });
    }
    // The debtor's side of an invoice or sale: a positive amount including VAT on control account
    // 1300. No date is given, so the default of lijn has to fall inside the quarter.
    void debiteurRegel(const char* soort, int64_t relat, int64_t bedrag, int64_t faktuur)
    {
        lijn({ .soort = soort,
            .reken = 1300,
            .bedrag = bedrag,
            .relat = relat,
            .subadmin = "D",
            .faktuur = faktuur });
    }
    void code(int id, int64_t rekening, double percentage)
    {
        // Changes an existing code row only; an id that TABELW lacks would pass silently. The
        // ledger account is added just when it is missing, so a test can call this for 1703 as
        // well without making a duplicate.
        c().execute("UPDATE TABELW SET BTW_REK=?, BTW_PERC12=? WHERE BTW_ID=?", { rekening, percentage, id });
        if (c().query("SELECT REKEN FROM TABELR WHERE REKEN=?", { rekening }).eof())
            c().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) VALUES "
                        "(?,'Btw','P',91,0,0)",
                { rekening });
    }
    std::string cel(const BtwOverzicht& o, int rij, int kolom) { return o.Cellen()[rij][kolom]; }
    BtwOverzicht bereken(Bron bron)
    {
        BtwOverzicht o(bron);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The text of the last banner is added to the failure to show why a run stopped.
        EXPECT_EQ(o.Bereken(periode), BtwOverzicht::Afloop::Klaar)
            << (banners.empty() ? "" : banners.back().tekst);
        return o;
    }
};

// A quarter with lines at every code, a German debtor, purchase VAT and memorial lines.
TEST_F(BtwOverzichtTest, BothOverviewsGiveTheRubricFiguresOfTheReturnRules)
{
    // Codes 5 to 8 each get an account of their own, so that a line on 1705 to 1708 can be traced
    // to one code.
    code(5, 1705, 21);
    code(6, 1706, 9);
    code(7, 1707, 21);
    code(8, 1708, 9);
    debiteur(10, "Bakkerij Jansen", "NL");
    debiteur(20, "Müller GmbH", "DE");
    debiteur(30, "Smit", " nl");
    // Invoices made in the program.
    artikel('1', -10050, 2001);
    // 21% of 100.50 is 21.105, booked as 21.11; together they make the 121.61 on the debtor's
    // line. These odd cents are what the rounding checks at the end of the test rely on.
    lijn({ .soort = "F", .reken = 1701, .bedrag = -2111, .faktuur = 2001 });
    debiteurRegel("F", 10, 12161, 2001);
    artikel('2', -20000, 2002, 8101);
    lijn({ .soort = "F", .reken = 1702, .bedrag = -1850, .faktuur = 2002 });
    // Smit's country is " nl", with a space and in lower case. His 218.50 must not count as
    // foreign: the invoice overview is expected to show 500 there, which is Müller's invoice
    // alone.
    debiteurRegel("F", 30, 21850, 2002);
    artikel('5', -10000, 2003, 8002);
    lijn({ .soort = "F", .reken = 1705, .bedrag = -2100, .faktuur = 2003 });
    artikel('6', -5000, 2004, 8102);
    lijn({ .soort = "F", .reken = 1706, .bedrag = -450, .faktuur = 2004 });
    artikel('0', -50000, 2005, 8201);
    debiteurRegel("F", 20, 50000, 2005);
    artikel('0', -3000, 2006, 8202);
    debiteurRegel("F", 10, 3000, 2006);
    // Sales journal: a domestic sale with its VAT, a sale to the German debtor.
    lijn({ .soort = "V",
        .reken = 1300,
        .bedrag = 60500,
        .relat = 10,
        .subadmin = "D",
        .btwRek = 1701,
        .btw = -10500 });
    lijn({ .soort = "V",
        .reken = 8001,
        .bedrag = -50000,
        .relat = 10,
        .subadmin = "D",
        .btwRek = 1701,
        .btw = 10500 });
    lijn({ .soort = "V", .reken = 1701, .bedrag = -10500 });
    lijn({ .soort = "V",
        .reken = 8002,
        .bedrag = -4000,
        .relat = 10,
        .subadmin = "D",
        .btwRek = 1705,
        .btw = 840 });
    // A sale of 300.00 to the German debtor in the sales journal. With his invoice of 500.00 it
    // gives the 800 expected in the ledger overview.
    debiteurRegel("V", 20, 30000, 0);
    // Purchases with input VAT, memorial lines.
    lijn({ .soort = "I",
        .reken = 7001,
        .bedrag = 40000,
        .relat = 40,
        .subadmin = "C",
        .btwRek = 1703,
        .btw = 8400 });
    lijn({ .soort = "I", .reken = 1703, .bedrag = 8400 });
    lijn({ .soort = "I",
        .reken = 1600,
        .bedrag = -48400,
        .relat = 40,
        .subadmin = "C",
        .btwRek = 1703,
        .btw = -8400 });
    lijn({ .soort = "I", .reken = 1704, .bedrag = 905 });
    lijn({ .soort = "I", .reken = 1707, .bedrag = 2150 });
    lijn({ .soort = "N", .reken = 1708, .bedrag = 450 });
    lijn({ .soort = "N", .reken = 1701, .bedrag = -1000 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 1000, .btwRek = 1703, .btw = 210 });
    // A memorial turnover line whose VAT account is the code number itself; the ledger's
    // check wants an account for every VAT account a line names.
    code(9, 5, 0);
    lijn({ .soort = "N", .reken = 8002, .bedrag = -7000, .btwRek = 5 });
    // Outside the quarter.
    artikel('1', -99900, 2100, 8001, "2024-04-02");
    lijn({ .soort = "V", .reken = 1701, .bedrag = -99900, .datum = "2024-04-02" });

    // Translates the row names the script prints into grid rows. The lookup uses at(), so a name
    // not listed here throws and fails the test instead of being skipped.
    const std::map<std::string, int> rijen = { { "1a", HoogTarief }, { "1b", LaagTarief }, { "BTW-5", Btw5 },
        { "BTW-6", Btw6 }, { "1e", NulTarief }, { "3", Buitenland }, { "Totaal", Totaal },
        { "5a", Verschuldigd }, { "5b", Voorbelasting }, { "5g", TeBetalen } };
    const std::map<std::string, int> kolommen = { { "Omzet", Omzet }, { "Geboekt", Geboekt } };
    const BtwOverzicht grootboek = bereken(Bron::Grootboek);
    const BtwOverzicht factuur = bereken(Bron::Factuur);

    const std::string script = (std::filesystem::path(__FILE__).parent_path() / "btw_rubrieken.py").string();
    // The expected figures come from a script that gets this test's own database file and the same
    // period as the overviews, so every line above feeds both sides of the comparison.
    const std::string opdracht
        = "/usr/bin/python3 '" + script + "' '" + (dir / "TEST.db").string() + "' 2024-01-01 2024-03-31";
    FILE* p = popen(opdracht.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string uit;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        uit += buf;
    // The output is read to its end before pclose, which waits for the script and returns its
    // status. A script that fails stops the test here, with whatever it printed.
    ASSERT_EQ(pclose(p), 0) << uit;
    std::istringstream regels(uit);
    std::string welk, rij, kolom, waarde;
    int vergeleken = 0;
    // Each line holds four words: overview, row, column and value. Reading is by whitespace, so
    // none of them may contain a space.
    while (regels >> welk >> rij >> kolom >> waarde) {
        SCOPED_TRACE(welk + " " + rij + " " + kolom);
        const BtwOverzicht& o = welk == "grootboek" ? grootboek : factuur;
        EXPECT_EQ(cel(o, rijen.at(rij), kolommen.at(kolom)), waarde);
        ++vergeleken;
    }
    // Without this count a script that printed nothing would let the test pass. Adding or dropping
    // a figure in the script means changing the number.
    EXPECT_EQ(vergeleken, 29);
    // 5g is 5a minus 5b in both.
    for (const BtwOverzicht* o : { &grootboek, &factuur })
        EXPECT_EQ(std::stoll(cel(*o, TeBetalen, Geboekt)),
            std::stoll(cel(*o, Verschuldigd, Geboekt)) - std::stoll(cel(*o, Voorbelasting, Geboekt)));
    // A few figures by hand: the German debtor's invoice and sale are foreign supplies.
    EXPECT_EQ(cel(grootboek, Buitenland, Omzet), "800");
    EXPECT_EQ(cel(factuur, Buitenland, Omzet), "500");
    EXPECT_EQ(cel(factuur, HoogTarief, Omzet), "101"); // 100.50 rounds away from zero
    EXPECT_EQ(cel(factuur, HoogTarief, Geboekt), "21"); // 21.11 cut to whole euros
    EXPECT_EQ(cel(grootboek, HoogTarief, Percent), "21,00");
}

// Lines as the booking screen stores them: a relation's purchase carries its VAT negated
// against the control account; the ledger turns it back on the VAT account.
TEST_F(BtwOverzichtTest, BothOverviewsTakeTheInputVatTheLedgerBooks)
{
    // The lines below name 1300 and 1600 directly, so the test only makes sense while these are
    // the control accounts of debtors and creditors.
    ASSERT_EQ(ControleRekening("D"), 1300);
    ASSERT_EQ(ControleRekening("C"), 1600);
    // A purchase of 605.00 at 21%.
    lijn({ .soort = "I",
        .reken = 7001,
        .bedrag = 60500,
        .tegen = 1600,
        .relat = 40,
        .subadmin = "C",
        .btwRek = 1703,
        .btw = -10500 });
    // A sale: an invoice of 121.00 (the invoice overview counts no sales journal).
    artikel('1', -10000, 7001);
    lijn({ .soort = "F", .reken = 1701, .bedrag = -2100, .faktuur = 7001 });
    debiteurRegel("F", 10, 12100, 7001);
    // A memorial cost line with 21.00 input VAT.
    lijn({ .soort = "N", .reken = 4300, .bedrag = 10000, .tegen = 1000, .btwRek = 1703, .btw = 2100 });

    const BtwOverzicht grootboek = bereken(Bron::Grootboek);
    // Taken between the two runs and compared again after the second, to show that the invoice run
    // leaves the VAT account as it was. The amount is 105.00 from the purchase plus 21.00 from the
    // memorial line, although the two are stored with opposite signs.
    const int64_t opBtwRekening = totaal(1703);
    const BtwOverzicht factuur = bereken(Bron::Factuur);
    EXPECT_EQ(opBtwRekening, 12600);
    EXPECT_EQ(totaal(1703), 12600);
    for (const BtwOverzicht* o : { &grootboek, &factuur }) {
        SCOPED_TRACE(o == &grootboek ? "grootboek" : "factuur");
        EXPECT_EQ(cel(*o, Voorbelasting, Geboekt), "126");
        EXPECT_EQ(
            cel(*o, TeBetalen, Geboekt), std::to_string(std::stoll(cel(*o, Verschuldigd, Geboekt)) - 126));
    }
    EXPECT_EQ(cel(factuur, TeBetalen, Geboekt), cel(grootboek, TeBetalen, Geboekt));
}

TEST_F(BtwOverzichtTest, InputVatRoundsHalvesAwayFromZero)
{
    // 1234.50 becomes 1235 where rounding halves to even would give 1234, and -1234.50 mirrors it.
    // With no VAT owed, the amount to pay is the input VAT with its sign turned; for 0.40 it must
    // read "0", not "-0".
    const struct {
        int64_t centen;
        const char* voorbelasting;
        const char* teBetalen;
    } gevallen[]
        = { { 123450, "1235", "-1235" }, { 40, "0", "0" }, { -123450, "-1235", "1235" }, { 50, "1", "-1" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.centen);
        // The fixture is set up once per test, not per case, so the line of the case before has to
        // go or the amounts would add up.
        c().execute("DELETE FROM TABELB");
        lijn({ .soort = "I", .reken = 1703, .bedrag = g.centen });
        const BtwOverzicht o = bereken(Bron::Grootboek);
        EXPECT_EQ(cel(o, Voorbelasting, Geboekt), g.voorbelasting);
        EXPECT_EQ(cel(o, TeBetalen, Geboekt), g.teBetalen);
        EXPECT_EQ(cel(o, Voorbelasting, Omzet), "0");
        for (int rij : { 1, 2, 3, 4, 5, 9, 10, 12 })
            EXPECT_EQ(cel(o, rij, Berekend), "0");
    }
}

TEST_F(BtwOverzichtTest, InvoicedTurnoverOfAGermanDebtor)
{
    debiteur(20, "Müller GmbH", "DE");
    // The foreign figure is the debtor's full amount, VAT included. It is taken off the zero-rate
    // turnover: 500 - 500 = 0, and 50 - 121 = -71. Without a zero-rate article that row stays at 0
    // and does not become -121.
    const struct {
        const char* naam;
        std::vector<std::pair<char, int64_t>> artikelen;
        int64_t debiteur;
        const char* hoog;
        const char* buitenland;
        const char* nul;
    } gevallen[] = {
        { "zero rate", { { '0', -50000 } }, 50000, "0", "500", "0" },
        { "high rate", { { '1', -10000 } }, 12100, "100", "121", "0" },
        { "high rate and domestic zero rate", { { '1', -10000 }, { '0', -5000 } }, 12100, "100", "121",
            "-71" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        c().execute("DELETE FROM TABELB");
        for (const auto& [code, bedrag] : g.artikelen)
            artikel(code, bedrag, 3001);
        // Has no WHERE clause, so it must run before debiteurRegel; afterwards it would also wipe
        // relation 20 from the debtor's line.
        if (g.artikelen.size() > 1)
            c().execute("UPDATE TABELB SET RELAT=0"); // the zero-rate line is a domestic one
        debiteurRegel("F", 20, g.debiteur, 3001);
        const BtwOverzicht o = bereken(Bron::Factuur);
        EXPECT_EQ(cel(o, HoogTarief, Omzet), g.hoog);
        EXPECT_EQ(cel(o, Buitenland, Omzet), g.buitenland);
        EXPECT_EQ(cel(o, NulTarief, Omzet), g.nul);
    }
}

TEST_F(BtwOverzichtTest, LargeTotalsStayExact)
{
    // 1,234,567,800 cents has more digits than a single-precision float can hold exactly, so a sum
    // kept in one would show here.
    artikel('1', -1234567800, 4001);
    const BtwOverzicht o = bereken(Bron::Factuur);
    EXPECT_EQ(cel(o, HoogTarief, Omzet), "12345678");
    EXPECT_EQ(cel(o, Totaal, Omzet), "12345678");
}

TEST_F(BtwOverzichtTest, MissingInputRateIsNamedAndTheRunGoesOn)
{
    // Codes 3 and 7 both lose their rate while code 4 keeps its own. The run must still end as
    // Klaar, which bereken checks.
    code(3, 1703, 0);
    code(7, 1707, 0);
    lijn({ .soort = "I", .reken = 1703, .bedrag = 2100 });
    lijn({ .soort = "I", .reken = 1707, .bedrag = 2100 });
    lijn({ .soort = "I", .reken = 1704, .bedrag = 900 });
    const BtwOverzicht o = bereken(Bron::Grootboek);
    bool genoemd = false;
    // All banners are searched, because code 7 lacks a rate too and the message for code 3 need
    // not be the last one.
    for (const auto& b : banners)
        if (b.tekst == "Er is nog geen BTW-Percentage ingevoerd in 'BTW_rekeningen' bij BTW-Code=3") {
            genoemd = true;
            EXPECT_EQ(b.achtergrond, tkr::Rood);
        }
    EXPECT_TRUE(genoemd);
    EXPECT_EQ(cel(o, Voorbelasting, Geboekt), "9"); // code 4 only
}

TEST_F(BtwOverzichtTest, RunsLeaveTheBookingYearAlone)
{
    lijn({ .soort = "I", .reken = 1703, .bedrag = 2100 });
    // Repeated, since a run that put the quarter in place of the booking year could also upset the
    // next one. The year is checked both in TABELA and in the program's shared state.
    for (int run = 0; run < 2; ++run)
        bereken(Bron::Grootboek);
    bereken(Bron::Factuur);
    auto rs = c().query("SELECT Boekja_van, Boekja_tot FROM TABELA");
    EXPECT_EQ(rs[0].toText(), "01-01-2024");
    EXPECT_EQ(rs[1].toText(), "31-12-2024");
    EXPECT_EQ(tkr::Staat().BoekjaarVan, "01-01-2024");
    EXPECT_EQ(tkr::Staat().BoekjaarTot, "31-12-2024");
}

TEST_F(BtwOverzichtTest, AFailingStatementLeavesTheGridAndGivesARedBanner)
{
    artikel('1', -10000, 5001);
    // Not const: the same object computes a second time below, and only then can the test see
    // whether a failed run keeps the earlier grid.
    BtwOverzicht o = bereken(Bron::Grootboek);
    c().execute("DROP TABLE TABELD");
    EXPECT_EQ(o.Bereken(periode), BtwOverzicht::Afloop::Mislukt);
    EXPECT_EQ(banners.back().tekst, "Het BTW-overzicht kon niet worden gemaakt.");
    EXPECT_EQ(banners.back().achtergrond, tkr::Rood);
    EXPECT_EQ(cel(o, HoogTarief, Percent), "21,00"); // the figures of the run before
}

TEST_F(BtwOverzichtTest, ReportText)
{
    tkr::Staat().AdministratieKenmerken.BEDRIJF = "Bakkerij";
    tkr::Staat().AdministratieKenmerken.ADRES = "Dorpsstraat 1";
    tkr::Staat().AdministratieKenmerken.POSTCODE = "1234 AB";
    tkr::Staat().AdministratieKenmerken.WOONPLAATS = "Ede";
    lijn({ .soort = "I", .reken = 1703, .bedrag = 123450 });
    artikel('1', -10000, 6001);
    for (Bron bron : { Bron::Grootboek, Bron::Factuur }) {
        const BtwOverzicht o = bereken(bron);
        const std::string t = o.Rapport("01-01-2024", "31-03-2024", "10:15:00");
        std::vector<std::string> r;
        // Splits on CR LF only, so a lone LF stays inside its line, as r[7] expects. Text after
        // the last CR LF is dropped; an empty last element therefore means the report closes with
        // a blank line.
        for (size_t b = 0, e; (e = t.find("\r\n", b)) != std::string::npos; b = e + 2)
            r.push_back(t.substr(b, e - b));
        // Fatal, because the fixed indexes below would otherwise read past the end of a short
        // report.
        ASSERT_GT(r.size(), 30u);
        EXPECT_EQ(r[0], "");
        EXPECT_EQ(r[1], std::string(70, '-'));
        EXPECT_EQ(r[2].size(), 80u);
        std::string bedrijf = "van Bakkerij||Dorpsstraat 1||1234 AB||Ede";
        // The line is filled out to 80 characters: 41 of text and 39 spaces here. The subtraction
        // is unsigned, so the company details in this test must stay within 80 characters
        // together.
        EXPECT_EQ(r[3], bedrijf + std::string(80 - bedrijf.size(), ' '));
        EXPECT_EQ(r[5], "Periode: 01-01-2024 tot en met 31-03-2024 (boekjaar: 2024)");
        EXPECT_EQ(r[7], "\n");
        EXPECT_EQ(r[10], "Leveringen:            Omzet:          %:       Berekend:     Geboekt:  ");
        EXPECT_EQ(r[10].size(), 72u);
        // Both variants are ten characters wide, with the figure set to the right. The same
        // article line gives 0 in the ledger overview and 100 in the invoice overview.
        const std::string omzet
            = bron == Bron::Grootboek ? std::string(9, ' ') + "0" : std::string(7, ' ') + "100";
        // The last column is one character wider in the ledger report: ten spaces before the 0
        // against nine. The 5b line further down differs in the same way.
        EXPECT_EQ(r[12],
            "1a Hoog Tarief:    " + omzet + "\t" + std::string(7, ' ') + "21,00\t" + std::string(8, ' ')
                + "0\t" + std::string(bron == Bron::Grootboek ? 10 : 9, ' ') + "0");
        const size_t n = r.size();
        EXPECT_EQ(r[n - 1], "");
        EXPECT_EQ(r[n - 2],
            bron == Bron::Grootboek ? "Het berekende bedrag is een geschat en theoretisch bedrag"
                                    : "Het berekende bedrag is een geschat en theoretisch bedrag.");
        const std::string b5 = "5b Voorbelasting                 " + std::string(15, ' ')
            + std::string(8, ' ') + "0\t" + std::string(bron == Bron::Grootboek ? 7 : 6, ' ') + "1235";
        // Looked up by content, not by index, since the ledger report has two extra BTW- lines, as
        // the count below checks. The 1235 is the input VAT of 1234.50, rounded up.
        EXPECT_NE(std::find(r.begin(), r.end(), b5), r.end()) << b5;
        EXPECT_EQ(std::count_if(
                      r.begin(), r.end(), [](const std::string& s) { return s.rfind("   BTW-", 0) == 0; }),
            bron == Bron::Grootboek ? 2 : 0);
    }
}

} // namespace
