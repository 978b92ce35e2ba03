// The rules of the chart of accounts on an administration made by the creation code.
#include "bookkeeping/accounts/Grootboek.h"
#include "tests/records/DataFixture.h"
#include "tests/support/TestSupport.h"

#include <fstream>

using namespace tkr;
using namespace tkr::grootboek;

namespace {

// Calls the chart-of-accounts functions straight on the fixture's connection, without a screen,
// and checks the exact Dutch message or the stored rows. The checking functions answer with an
// optional text, where no value means no objection, or with a result that holds either a message
// or the parsed account. Saving and deleting are separate calls that the tests make after a check,
// so the order check, then store, is the caller's task. The print test builds one text twice from
// the same rows, as fixed columns and as separated cells.
class Grootboek : public tkrtest::DataFixture {
protected:
    // Puts one ledger line straight into the table, past the booking code. Journal, line number,
    // date and amount are fixed, so two calls differ in nothing but account and cost centre.
    // Leaving out the second argument stores cost centre 0.
    void boek(int64_t reken, int64_t kostplaats = 0)
    {
        c().execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG, KOSTPLAATS) VALUES "
                    "('MEMORI','N',1,?,'2024-03-01',1250,?)",
            { reken, kostplaats });
    }
};

TEST_F(Grootboek, DeleteIsRefusedForAVatAccountACounterAccountAndABookedAccountInThatOrder)
{
    boek(1701); // a VAT account that is booked as well: the VAT refusal comes first
    boek(4000);
    struct Geval {
        int64_t reken;
        const char* melding;
    } gevallen[] = {
        { 1701, "U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd." },
        { 1020, "U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen." },
        { 4000, "Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt." },
    };
    // A missing refusal becomes an empty text through value_or, so it shows up as a plain mismatch
    // with the account number beside it.
    for (const Geval& g : gevallen)
        EXPECT_EQ(WaaromNietVerwijderen(c(), g.reken).value_or(""), g.melding) << g.reken;
    // 4100 has no ledger line here and gets no objection. The question comes first because the
    // deletion itself returns no refusal to the caller.
    EXPECT_FALSE(WaaromNietVerwijderen(c(), 4100));
    VerwijderRekening(c(), 4100);
    EXPECT_FALSE(RekeningBestaat(c(), 4100));
    // 4000 is still there, so the deletion took the given number and no booked neighbour.
    EXPECT_TRUE(RekeningBestaat(c(), 4000));
}

TEST_F(Grootboek, ALineIsCheckedBeforeItIsStored)
{
    const std::string onvolledig = "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";
    struct Geval {
        // The fields are raw cell texts in the order number, name, kind, group, amount, a field
        // left empty here, and the subledger letter. Amounts carry a decimal comma: "12,50" is
        // stored as 12.5.
        RegelTekst regel;
        std::string melding;
    } gevallen[] = {
        { { "4010", "Telefoon", "K", "", "0,00", "", "" }, onvolledig },
        { { "4010", "", "K", "43", "0,00", "", "" }, onvolledig },
        { { "0", "Telefoon", "K", "43", "0,00", "", "" },
            "Het rekeningnummer moet een getal van 1 tot en met 99999 zijn." },
        { { "100000", "Telefoon", "K", "43", "0,00", "", "" },
            "Het rekeningnummer moet een getal van 1 tot en met 99999 zijn." },
        { { "4010", "Telefoon", "K", "100", "0,00", "", "" },
            "Het groepsnummer moet een getal van 0 tot en met 99 zijn." },
        { { "4010", "Telefoon", "X", "43", "0,00", "", "" }, "De soort moet A, K, O, P, Q of V zijn." },
        // 1300 is the debtors' control account already; the account itself may keep its letter.
        { { "4010", "Telefoon", "K", "43", "0,00", "", "d" },
            "Er kan maar een D worden ingevoerd in het rekeningschema." },
        { { "1300", "Debiteuren", "A", "13", "0,00", "", "d" }, "" },
        { { "4010", "'t Hoekje", "k", "43", "12,50", "", "x" }, "" },
    };
    for (const Geval& g : gevallen) {
        const Controle uit = ControleerRegel(c(), g.regel);
        EXPECT_EQ(uit.melding, g.melding) << g.regel.reken << " " << g.regel.naam;
        // Message and account exclude each other: a parsed account is present exactly when the
        // message is empty, so a caller may test either one.
        EXPECT_EQ(uit.rekening.has_value(), g.melding.empty());
    }
    // Index 8 is the last case, the one with a lower-case k and the letter x. A case inserted
    // before it shifts the index and makes the expectations below fail.
    const Controle goed = ControleerRegel(c(), gevallen[8].regel);
    ASSERT_TRUE(goed.rekening);
    EXPECT_EQ(goed.rekening->soort, "K");
    EXPECT_EQ(goed.rekening->subadmin, "") << "a letter other than C, D or S becomes empty";
    // A value other than 0 is planted first; otherwise the 0 read back at the end would prove
    // nothing about the save.
    c().execute("UPDATE TABELR SET BEG_BAL=5 WHERE REKEN=4300");
    BewaarRekening(c(), *goed.rekening);
    // The same save call takes both numbers, with no flag for new or existing. The copy under 4300
    // overwrites the account that was just given an opening balance.
    Rekening changed = *goed.rekening;
    changed.reken = 4300;
    BewaarRekening(c(), changed);
    db::Recordset rs = c().query("SELECT NAAMREKENI, BEDRAG, BEG_BAL FROM TABELR WHERE REKEN=4010");
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].toText(), "'t Hoekje") << "the apostrophe is stored as typed";
    EXPECT_DOUBLE_EQ(rs[1].toDouble(), 12.5);
    EXPECT_EQ(c().query("SELECT BEG_BAL FROM TABELR WHERE REKEN=4300")[0].toInt(), 0)
        << "a save puts the period columns to 0";
}

TEST_F(Grootboek, PreviousYearColumnMustSumToZeroAndIncompleteAccountsAreMendedOrRemoved)
{
    EXPECT_FALSE(ControleVorigJaar(c()));
    c().execute("UPDATE TABELR SET BEDRAGV=12.5 WHERE REKEN=1000");
    // The 12.5 entered on 1000 comes back as -12.50: the total counts this account with its sign
    // reversed.
    EXPECT_EQ(ControleVorigJaar(c()).value_or(""),
        "Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel -12.50 groot.");
    // Amounts that only cancel in cents are balanced: no floating-point remainder.
    c().execute("UPDATE TABELR SET BEDRAGV=0.1 WHERE REKEN=1000");
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, so a bare comparison with 0 would report a
    // difference here.
    c().execute("UPDATE TABELR SET BEDRAGV=0.2 WHERE REKEN=1020");
    c().execute("UPDATE TABELR SET BEDRAGV=-0.3 WHERE REKEN=1030");
    EXPECT_FALSE(ControleVorigJaar(c()));

    c().execute("UPDATE TABELR SET BEDRAG=NULL WHERE REKEN=4000");
    c().execute("UPDATE TABELR SET NAAMREKENI=NULL WHERE REKEN=4100");
    // One pass treats the two gaps differently: a NULL amount can be filled in, but an account
    // without a name is removed.
    VerwijderOnvolledigeRekeningen(c());
    EXPECT_TRUE(RekeningBestaat(c(), 4000)) << "a missing total becomes 0, the account stays";
    EXPECT_FALSE(RekeningBestaat(c(), 4100));
}

TEST_F(Grootboek, CostCentresAreCheckedAndABookedOneStays)
{
    struct Geval {
        const char* code;
        const char* tekst;
        const char* melding;
    } gevallen[] = {
        { "", "Werkplaats", "U kunt de gegevens pas bewaren als alle velden zijn ingevuld." },
        { "7", "", "U kunt de gegevens pas bewaren als alle velden zijn ingevuld." },
        { "100", "Werkplaats", "De code van de kostenplaats moet een getal van 1 tot en met 99 zijn." },
        { "x1", "Werkplaats", "De code van de kostenplaats moet een getal van 1 tot en met 99 zijn." },
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(ControleerKostenPlaats(g.code, g.tekst).value_or(""), g.melding) << g.code;
    // This check gets two texts and no connection, so it judges their form and cannot tell whether
    // code 7 is already in use.
    EXPECT_FALSE(ControleerKostenPlaats("7", "Werkplaats"));
    BewaarKostenPlaats(c(), 7, "Werkplaats", true);
    BewaarKostenPlaats(c(), 8, "Kantoor", true);
    // The last argument separates adding (true) from rewriting (false): code 8 is renamed in
    // place, which is why the list below holds two entries and not three.
    BewaarKostenPlaats(c(), 8, "Kantoor Delft", false);
    boek(4000, 7);
    EXPECT_TRUE(KostenPlaatsGeboekt(c(), 7));
    EXPECT_FALSE(KostenPlaatsGeboekt(c(), 8));
    const auto lijst = LeesKostenPlaatsen(c());
    ASSERT_EQ(lijst.size(), 2u);
    EXPECT_EQ(lijst[1].tekst, "Kantoor Delft");
}

TEST_F(Grootboek, ChartOfAccountsPrintHasItsFixedColumnsAndItsCsvReadsBackCellForCell)
{
    std::vector<SchemaRegel> regels = LeesSchemaRegels(c());
    ASSERT_FALSE(regels.empty());
    EXPECT_EQ(regels[0].reken, "100") << "by account number";
    // This row strains each column: the group has 7 characters where 6 fit, the number 24 where 20
    // fit, and the name contains both the separator and quotes.
    regels.push_back({ "K", "1234567", "123456789012345678901234", "Naam; met \"aanhalingstekens\"" });
    const Bedrijf b { "Bakker; Zn", "Dorpsstraat 1", "1234 AB", "Delft" };
    const std::string tekst = RekeningSchemaTekst(regels, b, "", "14-12-2026", "10:11:12");
    std::vector<std::string> lijnen;
    // Text after the last CRLF is not collected, so the line count below also fails when the final
    // row lacks its line end.
    for (size_t van = 0, tot; (tot = tekst.find("\r\n", van)) != std::string::npos; van = tot + 2)
        lijnen.push_back(tekst.substr(van, tot - van));
    ASSERT_EQ(lijnen.size(), 7 + regels.size());
    EXPECT_EQ(lijnen[1], "      Rekeningschema");
    EXPECT_EQ(lijnen[3], "Bedrijfsnaam:\tBakker; Zn\tDorpsstraat 1\t1234 AB\tDelft");
    EXPECT_EQ(lijnen[4], "Tijdstip afdrukken:\t\t14-12-2026\t10:11:12     ");
    EXPECT_EQ(lijnen[6],
        std::string(10, ' ') + "SoortGroep     Reken" + std::string(11 + 23, ' ') + "Omschrijving");
    // The widths add up to 76: 14 spaces and the kind make 15, the group takes 6, the number 20,
    // and the description is right-aligned in 35.
    EXPECT_EQ(lijnen[7],
        std::string(14, ' ') + "A1     100" + std::string(17, ' ') + std::string(18, ' ')
            + "Grond en gebouwen");
    // The check starts at the column header, index 6, because the title and company lines above it
    // have no fixed width.
    for (size_t i = 6; i < lijnen.size(); ++i)
        EXPECT_EQ(lijnen[i].size(), 76u) << lijnen[i];
    EXPECT_EQ(lijnen.back().substr(15, 26), "123456" + std::string("12345678901234567890"))
        << "group and number cut";

    // The spreadsheet version, read by Python's csv module.
    tkrtest::TempDir tmp;
    const auto csv = tmp / "Afdruk.csv";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Python opens it. Binary mode keeps the CRLF line ends unchanged.
    std::ofstream(csv, std::ios::binary) << RekeningSchemaTekst(regels, b, ";", "14-12-2026", "10:11:12");
    std::string uit;
    // Python prints the rows as JSON, so tabs and quotes come back escaped; the searches below
    // therefore look for \t and \" as two characters.
    ASSERT_EQ(tkrtest::runProgram({ "/usr/bin/python3", "-c",
                                      "import csv,sys,json\n"
                                      "print(json.dumps(list(csv.reader(open(sys.argv[1], newline=''), "
                                      "delimiter=';'))))",
                                      csv.string() },
                  &uit),
        0)
        << uit;
    // The padding stays inside the cells, and an empty cell stands between number and description.
    const std::string grond = "[\"" + std::string(14, ' ') + "A\", \"1     \", \"100" + std::string(17, ' ')
        + "\", \"\", \"" + std::string(18, ' ') + "Grond en gebouwen\"]";
    EXPECT_NE(uit.find(grond), std::string::npos) << uit;
    EXPECT_NE(
        uit.find("[\"Bedrijfsnaam:\\tBakker; Zn\\tDorpsstraat 1\\t1234 AB\\tDelft\"]"), std::string::npos)
        << "the company line is one cell, its separator inside quotes";
    EXPECT_NE(
        uit.find("\"" + std::string(7, ' ') + "Naam; met \\\"aanhalingstekens\\\"\"]"), std::string::npos)
        << uit;
    EXPECT_NE(uit.find("[\"" + std::string(10, ' ') + "Soort\", \"Groep     \", \"Reken"
                  + std::string(11, ' ') + "\", \"\", \"" + std::string(23, ' ') + "Omschrijving\"]"),
        std::string::npos)
        << uit;
}

} // namespace
