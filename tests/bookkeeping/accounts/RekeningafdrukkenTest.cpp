// The prints of the ledger accounts screen, the picker's counter-account guard and the
// change of an account group, on an administration made by the creation code.
#include "bookkeeping/accounts/Rekeningafdrukken.h"
#include "bookkeeping/accounts/Grootboek.h"
#include "tests/records/DataFixture.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::grootboek;

namespace {

// Characters, not bytes: the separator line holds en dashes.
size_t tekens(const std::string& s)
{
    size_t n = 0;
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> lijnenVan(const std::string& tekst)
{
    std::vector<std::string> lijnen;
    for (size_t van = 0, tot; (tot = tekst.find("\r\n", van)) != std::string::npos; van = tot + 2)
        lijnen.push_back(tekst.substr(van, tot - van));
    return lijnen;
}

// The text at a 1-based column up to the next blank.
std::string op(const std::string& lijn, size_t kolom)
{
    if (lijn.size() < kolom)
        return {};
    const std::string rest = lijn.substr(kolom - 1);
    return rest.substr(0, rest.find(' '));
}

MutatieRegel regel(int64_t nr, const char* s, int64_t reken, int64_t tegen, int64_t btwRek, int64_t centen,
    int64_t btwCenten, const char* omschrijving = "")
{
    MutatieRegel r;
    r.regel = nr;
    r.s = s;
    r.datum = "01-02-2024";
    r.relat = 5;
    r.faktuur = 100 + nr;
    r.reken = reken;
    r.tegenReken = tegen;
    r.btwRek = btwRek;
    r.bedrag = Money::fromCents(centen);
    r.btwBedrag = Money::fromCents(btwCenten);
    r.omschrijving = omschrijving;
    return r;
}

// A purchase of 100.00 with 21.00 VAT on 4000 against the bank 1100 and VAT account
// 1701; a line on 1100 with 1100 as its own counter-account; a line on 4000 that touches
// 1701 with a VAT amount of 0; a credit on 4000; a large amount on 9000.
const std::vector<MutatieRegel> kRegels = {
    regel(1, "INKOOP", 4000, 1100, 1701, 10000, 2100, "Inkoop papier"),
    regel(2, "MEMORI", 1100, 1100, 0, 5000, 0, "Overboeking"),
    regel(3, "MEMORI", 4000, 0, 1701, 2000, 0, "Correctie"),
    regel(4, "MEMORI", 4000, 0, 0, -2000, 0, "Terug"),
    regel(5, "MEMORI", 9000, 0, 0, 1234567891, 0, "Groot"),
};
const std::vector<LijstRekening> kLijst = { { "4000", "Inkoopkosten" }, { "1100", "Bank" },
    { "1701", "BTW te vorderen" }, { "8888", "Zonder regels" }, { "9000", "Groot" }, { "", "" } };

TEST(MutatieOverzicht, EachAccountListsTheAmountsItsLinesMeanForItWithItsBlockAndTheTotals)
{
    const auto rijen = MutatieOverzichtRijen(kLijst, kRegels, ',');
    auto rij = [](std::initializer_list<const char*> cellen) {
        return std::vector<std::string>(cellen.begin(), cellen.end());
    };
    const std::vector<std::vector<std::string>> verwacht = {
        rij({ "Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving" }),
        rij({ "1", "INKOOP", "01-02-2024", "5", "101", "100,00", "", "4000", "Inkoop papier" }),
        rij({ "3", "MEMORI", "01-02-2024", "5", "103", "20,00", "", "4000", "Correctie" }),
        rij({ "4", "MEMORI", "01-02-2024", "5", "104", "", "-20,00", "4000", "Terug" }),
        rij({ "", "", "", "", "", "-------------", "--------------" }),
        rij({ "Debet  ", "", "", "", "", "120,00" }),
        rij({ "Credit  ", "", "", "", "", "", "-20,00" }),
        rij({ "Saldo  ", "Inkoopkosten", "", "", "", "", "100,00" }),
        // The counter-account rule wins, also for a line on its own counter-account.
        rij({ "1", "INKOOP", "01-02-2024", "5", "101", "", "-121,00", "1100", "Inkoop papier" }),
        rij({ "2", "MEMORI", "01-02-2024", "5", "102", "", "-50,00", "1100", "Overboeking" }),
        rij({ "", "", "", "", "", "-------------", "--------------" }),
        rij({ "Debet  ", "", "", "", "", "0,00" }),
        rij({ "Credit  ", "", "", "", "", "", "-171,00" }),
        rij({ "Saldo  ", "Bank", "", "", "", "", "-171,00" }),
        // A line that touches the account through its VAT account alone shows the account
        // itself; one of amount 0 is counted but not listed.
        rij({ "1", "INKOOP", "01-02-2024", "5", "101", "21,00", "", "1701", "Inkoop papier" }),
        rij({ "", "", "", "", "", "-------------", "--------------" }),
        rij({ "Debet  ", "", "", "", "", "21,00" }),
        rij({ "Credit  ", "", "", "", "", "", "0,00" }),
        rij({ "Saldo  ", "BTW te vorderen", "", "", "", "", "21,00" }),
        rij({ "5", "MEMORI", "01-02-2024", "5", "105", "12345678,91", "", "9000", "Groot" }),
        rij({ "", "", "", "", "", "-------------", "--------------" }),
        rij({ "Debet  ", "", "", "", "", "12345678,91" }),
        rij({ "Credit  ", "", "", "", "", "", "0,00" }),
        rij({ "Saldo  ", "Groot", "", "", "", "", "12345678,91" }),
        rij({ "" }),
        rij({ "Aantal regels: ", "8", "", "Debet: ", "12345819,91", "", "Credit: ", "-191,00", "",
            "saldo: 12345628,91" }),
        rij({ "Einde overzicht" }),
    };
    EXPECT_EQ(rijen, verwacht);

    MutatieKop kop;
    kop.bedrijf = { "Bakker", "Dorpsstraat 1", "1234 AB", "Delft" };
    kop.datum = "14-12-2026";
    kop.tijd = "10:11:12";
    kop.databaseNaam = "DEMO";
    kop.mutaties = 5;
    kop.rekeningen = 60;
    const auto lijnen = lijnenVan(MutatieOverzichtTekst(kLijst, kRegels, kop, ','));
    ASSERT_GT(lijnen.size(), 30u);
    EXPECT_EQ(lijnen[0] + lijnen[3], "");
    for (size_t i = 4; i < lijnen.size(); ++i)
        ASSERT_EQ(tekens(lijnen[i]), 400u) << i;
    EXPECT_EQ(op(lijnen[4], 20) + "|" + lijnen[4].substr(85, 19), "MUTATIE-OVERZICHT|Telkaro 2010 - Pag.");
    EXPECT_EQ(lijnen[5].substr(19, 48), "Bedrijfsnaam: Bakker\tDorpsstraat 1\t1234 AB\tDelft");
    EXPECT_EQ(lijnen[9].substr(19, 52), "Aantal records in het mutatiebestand   DEMO TABELB 5");
    // The first purchase line under 4000 (a debit) and under 1100 (a credit).
    struct Veld {
        size_t lijn, kolom;
        const char* tekst;
    } velden[] = {
        // A whole date reaches column 57: the relation starts one blank after it.
        { 14, 20, "1" }, { 14, 32, "INKOOP" }, { 14, 48, "01-02-2024" }, { 14, 59, "5" }, { 14, 70, "101" },
        { 14, 87, "100,00" }, { 14, 95, "4000" }, { 14, 105, "Inkoop" },
        { 22, 40, "01-02-2024" }, { 22, 87, "-121,00" }, { 22, 95, "1100" }, { 22, 110, "Inkoop" },
        { 17, 62, "---------" }, { 17, 74, "----------" }, { 18, 62, "120,00" }, { 19, 74, "-20,00" },
        { 20, 20, "Saldo" }, { 20, 74, "100,00" },
        // The large amount reaches column 97: the account starts one blank after it.
        { 35, 87, "12345678,91" }, { 35, 99, "9000" },
    };
    for (const Veld& v : velden)
        EXPECT_EQ(op(lijnen[v.lijn], v.kolom), v.tekst) << v.lijn << ":" << v.kolom << "\n" << lijnen[v.lijn];
    EXPECT_EQ(lijnen[21].substr(19, 3), "\xE2\x80\x93") << "the separator line of en dashes";
    const size_t slot = 42;
    EXPECT_EQ(op(lijnen[slot], 38) + " " + op(lijnen[slot], 53), "Aantal 8");
    EXPECT_EQ(lijnen[slot].substr(63, 19), "Debet: 12345819,91 ");
    EXPECT_EQ(lijnen[slot + 2].substr(19, 15), "Einde overzicht");
    // The page is filled up to line 87: 6 + 8 touching lines, then blank lines.
    EXPECT_EQ(lijnen.size(), slot + 4 + (87 - 14 + 1));
    EXPECT_EQ(lijnen.back(), std::string(400, ' '));

    // Without any line the listing is its heading, the totals and 82 blank lines.
    const auto leeg = lijnenVan(MutatieOverzichtTekst(kLijst, {}, kop, ','));
    ASSERT_EQ(leeg.size(), 14u + 5 + 82);
    EXPECT_EQ(leeg.back(), std::string(400, ' '));
    EXPECT_EQ(op(leeg[15], 53), "0");
}

TEST(GrootboekenAfdruk, TheListPrintsItsRowsAtTheirColumnsWithoutThePostcode)
{
    const std::vector<std::vector<std::string>> rijen = {
        { "4000", "Een omschrijving die veel langer is dan vijfendertig tekens", "K", "40", "1234,50", "0,00", "" },
        { "1300", "Debiteuren", "A", "13", "-5,00", "12345678,91", "D" },
        { "", "", "", "", "", "", "" },
    };
    const auto lijnen = lijnenVan(GrootboekenTekst(rijen, { "Bakker", "Dorpsstraat 1", "1234 AB", "Delft" },
        "14-12-2026", "10:11:12"));
    ASSERT_EQ(lijnen.size(), 7u) << "two empty lines, title, company, heading and the two accounts";
    EXPECT_EQ(lijnen[2], "\tGrootBoeken");
    EXPECT_EQ(lijnen[3], "\tBedrijfsnaam: Bakker\tDorpsstraat 1\tDelft\tTijdstip afdrukken: 14-12-2026\t10:11:12");
    const std::pair<size_t, const char*> kop[] = { { 10, "RekenNr" }, { 20, "Omschrijving" }, { 60, "Soort" },
        { 70, "Groep" }, { 95, "Totaal" }, { 110, "Voorheen" }, { 130, "CDS" } };
    for (const auto& [kolom, tekst] : kop)
        EXPECT_EQ(op(lijnen[4], kolom), tekst);
    EXPECT_EQ(lijnen[5].substr(19, 36), "Een omschrijving die veel langer is ") << "cut to 35";
    EXPECT_EQ(op(lijnen[5], 60) + op(lijnen[5], 70) + "|" + op(lijnen[5], 95), "K40|1234,50");
    EXPECT_EQ(op(lijnen[6], 110) + "|" + op(lijnen[6], 130), "12345678,91|D");
}

class Grootboekregels : public tkrtest::DataFixture { };

TEST_F(Grootboekregels, TheCounterAccountOfACashJournalIsRefusedOutsideTheOpeningBalance)
{
    // DEMO: KAS (kind N) books against 1000; the sales journal against 1300.
    struct Geval {
        const char* dagboekSoort;
        int64_t reken;
        bool geweigerd;
    } gevallen[] = {
        { "I", 1000, true }, { "N", 1000, true }, { "B", 1000, false }, { "", 1000, false },
        { "I", 1300, false }, { "I", 4000, false },
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(IsTegenRekeningVanDagboek(c(), g.dagboekSoort, g.reken), g.geweigerd)
            << g.dagboekSoort << " " << g.reken;
}

TEST_F(Grootboekregels, AGroupNoAccountUsesTakesANewKeyAndAUsedGroupOnlyANewName)
{
    c().execute("INSERT INTO TABELG (REKEN_SOOR, GROEP_NUM, GROEP_NAAM) VALUES ('K', 47, 'Autokosten')");
    auto groep = [&](const char* soort, int64_t nummer) {
        db::Recordset rs
            = c().query("SELECT GROEP_NAAM FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", { soort, nummer });
        return rs.empty() ? std::string("(geen)") : rs[0].toText();
    };
    // Kind, number and name at once, the name with an apostrophe.
    EXPECT_FALSE(WijzigGroep(c(), "K", 47, { "O", 88, "'t Wagenpark" }));
    EXPECT_EQ(groep("K", 47), "(geen)");
    EXPECT_EQ(groep("O", 88), "'t Wagenpark");
    // A key that another group has is refused; both groups stay as they were.
    EXPECT_EQ(WijzigGroep(c(), "O", 88, { "O", 87, "Dubbel" }).value_or(""),
        "Het rekeningnummer 88 kan niet gewijzigd worden want komt al voor in de boekingen.");
    EXPECT_EQ(groep("O", 88) + "|" + groep("O", 87), "'t Wagenpark|Overige opbrengsten");
    // K 40 holds Loonkosten: its name changes, its key stays whatever was typed.
    EXPECT_FALSE(WijzigGroep(c(), "K", 40, { "K", 39, "Personeel" }));
    EXPECT_EQ(groep("K", 40), "Personeel");
    EXPECT_EQ(groep("K", 39), "(geen)");
    EXPECT_EQ(WijzigGroep(c(), "K", 77, { "K", 78, "Weg" }).value_or(""), "Deze grootboekgroep bestaat niet meer.");
    EXPECT_EQ(WijzigGroep(c(), "O", 88, { "X", 88, "Fout" }).value_or(""),
        "Deze letter mag hier niet ingevoerd worden, alleen de letters A,K,O,P,Q of V");
}

} // namespace
