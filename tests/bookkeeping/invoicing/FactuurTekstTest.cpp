/*
 * Checks the plain text of invoices and packing slips line by line against literal expected
 * output. Each test creates an invoice in the fixture's f and, in three of the four, books lines
 * on it. A text input is then built from the stored data, rendered with FactuurTekst or
 * PakbonTekst, and split into lines for comparison. The order matters: the input takes its
 * snapshot of the booked lines when it is built, so lines booked later need a fresh one. Because
 * positions are compared exactly, adding or dropping one line in the layout shifts every index
 * after it.
 */
#include "FactuurFixture.h"

#include "bookkeeping/invoicing/FactuurTekst.h"

#include <sstream>

using namespace tkr;
using namespace tkr::facturen;

namespace tkrtest {

namespace {

// Splits on CRLF only and drops the breaks. What follows the last break is always added, even when
// empty, so "A\r\nB\r\n" gives "A", "B" and "". That is why the expected lists for texts ending in
// a break close with an empty string.
std::vector<std::string> regelsVan(const std::string& tekst)
{
    std::vector<std::string> uit;
    size_t begin = 0;
    // The search resumes two characters past the match, so neither half of the break ends up in a
    // line, and two breaks in a row give an empty line.
    for (size_t p; (p = tekst.find("\r\n", begin)) != std::string::npos; begin = p + 2)
        uit.push_back(tekst.substr(begin, p - begin));
    uit.push_back(tekst.substr(begin));
    return uit;
}

class FactuurTekstTest : public FactuurFixture {
protected:
    // Call this after MaakFactuur, since it copies f.FactuurNummer, and after the lines under test
    // are booked. Tests change single fields of the returned copy to vary the layout.
    TekstInvoer invoer()
    {
        TekstInvoer t;
        t.kopTekst = "\r\nKOP\r\n";
        t.voetTekst = "VOET\r\n";
        t.adresPositie = 45;
        t.adresNaam = "Jansen BV";
        t.adresStraat = "Dorpsstraat 1";
        t.adresPostcode = "1234 AB";
        t.adresPlaats = "Ergens";
        t.afdrukDebNr = "J";
        t.debiteurNummer = 1234;
        t.factuurNummer = f.FactuurNummer;
        t.betreft = "Levering maart";
        t.datum = "15-03-2024";
        // Reads the stored lines of invoice 1 at this moment; the result does not follow later
        // bookings.
        t.regels = opslag::LeesRegels(1);
        // The rates are looked up for the invoice date and copied in the same order, so the
        // position in btwPercentages has to keep matching the VAT code order used by the renderer.
        const auto tarieven = opslag::Tarieven(t.datum);
        for (size_t i = 0; i < tarieven.size(); ++i)
            t.btwPercentages[i] = tarieven[i].basisPunten;
        return t;
    }
};

// The invoice of the main road: articles at codes 1, 2 and 0 (one discounted), a free
// text, a credit line, and an article deleted from the article file afterwards.
TEST_F(FactuurTekstTest, FactuurMetAlleSoortenRegels)
{
    opslag::MaakFactuur(f, true);
    c().execute("INSERT INTO TABELF (ART_NUMMER, ART_GROEP, ART_NAAMLA, ART_VRKEEN, ART_VRKPRY) "
                "VALUES (3, 1, 'weg straks', 'doos', 4)");
    for (const auto& r : { artikel(1, "2", "12.50", "0", 1), artikel(2, "3", "15", "10", 2),
             artikel(1, "1", "10", "0", 0), vrij("Voorrijkosten", "17.50", 1, 8700),
             artikel(2, "-1", "15", "0", 1), artikel(3, "1", "4", "0", 1) })
        ASSERT_TRUE(opslag::BoekNieuweRegel(f, r, std::nullopt).geboekt);
    // Deleted only after the posting, which needed the article. The line then prints without
    // description and unit, but keeps its quantity, price 4.00, amount and VAT letter.
    c().execute("DELETE FROM TABELF WHERE ART_NUMMER=3");

    const auto regels = regelsVan(FactuurTekst(invoer()));
    // The amounts add up as 25.00 + 40.50 + 10.00 + 17.50 - 15.00 + 4.00 = 82.00, where 40.50 is 3
    // x 15.00 less 10 %. The high base of 31.50 includes the free text of 17.50, although that
    // line prints no letter. VAT is rounded per rate: 21 % of 31.50 is 6.615, so 6.62, and 9 % of
    // 40.50 is 3.645, so 3.65. Together that makes 92.27.
    const std::vector<std::string> verwacht = {
        "",
        "KOP",
        "",
        std::string(45, ' ') + "Jansen BV",
        std::string(45, ' ') + "Dorpsstraat 1",
        std::string(45, ' ') + "1234 AB   Ergens",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "Deb.nr.: 1234",
        "Factuur: 1",
        "Betreft: Levering maart                                     Datum:     15-03-2024",
        std::string(81, '='),
        "",
        "Aantal      Omschrijving                       Prijs  Eenheid  Kort.       Bedrag",
        std::string(81, '='),
        "",
        "    2.00    omschrijving van artikel 1         12.50  stuks       0.00      25.00  H",
        "    3.00    omschrijving van artikel 2         15.00  stuks      10.00      40.50  L",
        "    1.00    omschrijving van artikel 1         10.00  stuks       0.00      10.00   ",
        "            Voorrijkosten                                                   17.50   ",
        "   -1.00    omschrijving van artikel 2         15.00  stuks       0.00     -15.00  H",
        "    1.00                                        4.00              0.00       4.00  H",
        std::string(68, ' ') + "-------------",
        "Totaal exclusief BTW" + std::string(41, ' ') + "               82.00",
        "BTW Hoog      " + std::string(9, ' ') + "21.00 % over" + std::string(21, ' ') + "31.50"
            + std::string(16, ' ') + "6.62",
        "BTW Laag      " + std::string(10, ' ') + "9.00 % over" + std::string(21, ' ') + "40.50"
            + std::string(16, ' ') + "3.65",
        std::string(68, ' ') + "-------------",
        "Factuurbedrag      " + std::string(57, ' ') + "92.27",
        std::string(68, ' ') + "=============",
        "VOET",
        "",
    };
    EXPECT_EQ(regels, verwacht);
    // The subject line, the full rules, the heading and the total lines share one width of 81, so
    // their right edges line up. The index is printed on failure to show which line is off.
    for (size_t i : { 16, 17, 19, 20, 29, 30, 31, 33 })
        EXPECT_EQ(regels[i].size(), 81u) << i;
    // The printed total is what the posting booked on the debtor.
    EXPECT_EQ(som("REKEN=1300"), 9227);
}

TEST_F(FactuurTekstTest, PakbonEnLegeFactuur)
{
    opslag::MaakFactuur(f, true);
    TekstInvoer t = invoer();
    t.afdrukDebNr = "N";
    t.artikelprijsInclBTW = "J";
    const auto leeg = regelsVan(FactuurTekst(t));
    // No lines: no heading, the "Incl.BTW" line between the rules, no totals but the amount.
    ASSERT_GE(leeg.size(), 24u);
    // With the debtor number switched off its line disappears instead of staying blank, so the
    // invoice number moves up from index 15 to 14.
    EXPECT_EQ(leeg[14], "Factuur: 1");
    EXPECT_EQ(leeg[16], std::string(81, '='));
    EXPECT_EQ(leeg[17], "                                             Incl.BTW                    Incl.BTW");
    EXPECT_EQ(leeg[18], std::string(81, '='));
    EXPECT_EQ(leeg[19], "");
    EXPECT_EQ(leeg[20], "");
    EXPECT_EQ(leeg[21], std::string(68, ' ') + "-------------");
    EXPECT_EQ(leeg[22], "Factuurbedrag      " + std::string(58, ' ') + "0.00");

    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "2", "12.50", "0", 1), std::nullopt).geboekt);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, vrij("Let op: breekbaar", "0", 0, 8700), std::nullopt).geboekt);
    // Built anew because the earlier input was filled before the two lines were booked; this also
    // restores the debtor number and the prices without VAT.
    t = invoer();
    t.factuurRelatieNaam = { "Jansen BV", "" };
    t.afleverRelatieNaam = { "Magazijn Jansen", "" };
    t.afleverAdres = "Loods 4";
    t.afleverPostcode = "1234 AC";
    t.afleverPlaats = "Ergens";
    const auto pakbon = regelsVan(PakbonTekst(t));
    // Differs from the invoice in more than the delivery address: the rules are 79 wide,
    // descriptions start one column further right, and there are no discounts, amounts, VAT
    // letters, totals or foot text. The free text without an amount is padded with spaces.
    const std::vector<std::string> verwacht = {
        "",
        "KOP",
        "",
        std::string(45, ' ') + "Jansen BV",
        std::string(45, ' ') + "Dorpsstraat 1",
        std::string(45, ' ') + "1234 AB   Ergens",
        "",
        "",
        "",
        "",
        "Afleveradres:",
        "Magazijn Jansen",
        "Loods 4",
        "1234 AC Ergens",
        "",
        "",
        "",
        "Deb.nr.: 1234",
        "Factuur: 1",
        "Betreft: Levering maart                                   Datum:     15-03-2024",
        std::string(79, '='),
        "",
        "Aantal      Omschrijving                       Prijs  Eenheid",
        std::string(79, '='),
        "",
        "    2.00     omschrijving van artikel 1        12.50  stuks                        ",
        "            Let op: breekbaar" + std::string(58, ' '),
        "",
    };
    EXPECT_EQ(pakbon, verwacht);
}

// The debtor's VAT number prints as it is kept, letters and all; only an empty one
// leaves the line out. The packing slip never carries it.
TEST_F(FactuurTekstTest, BtwNummerVanDeDebiteur)
{
    opslag::MaakFactuur(f, true);
    const struct {
        const char* nummer;
        const char* regel; // line 12 of the invoice
    } gevallen[] = {
        { "001122334B01", "Uw BTW.: 001122334B01" },
        { "NL001122334B01", "Uw BTW.: NL001122334B01" },
        { "123456789", "Uw BTW.: 123456789" },
        { "", "" },
        { "   ", "" },
    };
    for (const auto& g : gevallen) {
        TekstInvoer t = invoer();
        t.relatieBTWNummer = g.nummer;
        const auto regels = regelsVan(FactuurTekst(t));
        ASSERT_GE(regels.size(), 16u);
        // The VAT number takes the place of a blank line, so the debtor and invoice numbers stay
        // at 14 and 15 whether it is printed or not.
        EXPECT_EQ(regels[11], "") << g.nummer;
        EXPECT_EQ(regels[12], g.regel) << g.nummer;
        EXPECT_EQ(regels[14], "Deb.nr.: 1234") << g.nummer;
        EXPECT_EQ(regels[15], "Factuur: 1") << g.nummer;
        EXPECT_EQ(PakbonTekst(t).find("BTW.:"), std::string::npos) << g.nummer;
    }
}

// A price with a third decimal keeps it, in the stored line and on the invoice and the
// packing slip, so that the printed price times the quantity is the printed amount; a
// price of whole cents still prints with two decimals.
TEST_F(FactuurTekstTest, PrijsMetDerdeDecimaal)
{
    opslag::MaakFactuur(f, true);
    c().execute("INSERT INTO TABELF (ART_NUMMER, ART_GROEP, ART_NAAMLA, ART_VRKEEN, ART_VRKPRY) "
                "VALUES (5, 1, 'Flyer A5 kleur', 'stuks', 0.125), (6, 1, 'Envelop', 'doos', 2.5)");
    for (const auto& r : { artikel(5, "1000", "0.125", "0", 1), artikel(6, "4", "2.50", "0", 1) })
        ASSERT_TRUE(opslag::BoekNieuweRegel(f, r, std::nullopt).geboekt);
    // The stored text uses a decimal point; the comma set further down affects only the printed
    // text.
    EXPECT_EQ(data::Tekst(c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE ART_NUMMER=5")),
        "   1000.000       0.125  0.001");
    EXPECT_EQ(data::Tekst(c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE ART_NUMMER=6")),
        "      4.000        2.50  0.001");

    TekstInvoer t = invoer();
    t.decimaal = ',';
    auto regels = regelsVan(FactuurTekst(t));
    ASSERT_GE(regels.size(), 24u);
    // 1000 x 0,125 is 125,00, whereas a price cut to 0,13 would suggest 130,00. No line has a
    // discount here, and the unit and discount columns are left blank, unlike in the first test.
    EXPECT_EQ(regels[22], " 1000,00    Flyer A5 kleur                     0,125                       125,00  H");
    EXPECT_EQ(regels[23], "    4,00    Envelop                             2,50                        10,00  H");

    // Prices including VAT (21 %): 0,125 becomes 0,15125, kept to the thousandth; a price
    // of whole cents is rounded to the cent as before.
    t.artikelprijsInclBTW = "J";
    regels = regelsVan(FactuurTekst(t));
    ASSERT_GE(regels.size(), 24u);
    // The amount comes from 125,00 x 1,21 = 151,25 and not from the rounded price, which would
    // give 151,00. Likewise the envelopes below print 12,10, not 4 x 3,03 = 12,12.
    EXPECT_EQ(regels[22], " 1000,00    Flyer A5 kleur                     0,151                       151,25  H");
    EXPECT_EQ(regels[23], "    4,00    Envelop                             3,03                        12,10  H");

    // The same input still asks for prices including VAT, but the packing slip prints them without
    // it.
    regels = regelsVan(PakbonTekst(t));
    // The last three entries are the two article lines and the empty remainder after the final
    // break.
    const std::vector<std::string> pakbon(regels.end() - 3, regels.end());
    EXPECT_EQ(pakbon,
        (std::vector<std::string> {
            " 1000,00     Flyer A5 kleur                    0,125  stuks                        ",
            "    4,00     Envelop                            2,50  doos                         ",
            "",
        }));
}

} // namespace

} // namespace tkrtest
