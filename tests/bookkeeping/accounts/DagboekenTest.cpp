// Journals: the list's line counts, the definition checks and saves, the check grid's rows.
#include "bookkeeping/journals/Dagboeken.h"
#include "data/RecordFrame.h"
#include "tests/records/DataFixture.h"

using namespace tkr;
using namespace tkr::dagboeken;

namespace {

// Adds two helpers to the shared database fixture: one writes ledger lines straight into TABELB,
// the other finds a journal in a list that was read. The tests lean on journals they don't insert
// themselves, such as KAS, BAL, MEMORI and VERKOO, so the base fixture has to supply them, along
// with their counter-accounts.
class Dagboeken : public tkrtest::DataFixture {
protected:
    // Writes one line past the saving code, so nothing checks or totals it. The amount goes in as
    // whole cents (100000 is 1000.00), the date as yyyy-mm-dd, and REGEL is fixed at 1, so lines
    // of one journal share that number. Without a subadmin a default db::Value is bound instead of
    // a text.
    void regel(const char* s, const char* soort, int64_t reken, const char* datum, int64_t centen,
        const char* subadmin = nullptr)
    {
        c().execute(
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG, SUBADMIN) VALUES (?,?,1,?,?,?,?)",
            { s, soort, reken, datum, centen, subadmin ? db::Value(subadmin) : db::Value() });
    }
    // Returns a pointer into the caller's vector, so the list must outlive it and stay unchanged
    // while it is used. An unknown code gives nullptr.
    const DagboekRij* rij(const std::vector<DagboekRij>& lijst, const std::string& boek)
    {
        for (const auto& r : lijst)
            if (r.boek == boek)
                return &r;
        return nullptr;
    }
};

TEST_F(Dagboeken, TheListCountsTheLinesOfTheBookingPeriod)
{
    // Two of the three KAS lines fall in 2024. The one on 31 December counts as well, so the end
    // date belongs to the period.
    regel("KAS", "N", 4000, "2024-03-01", 1000);
    regel("KAS", "N", 4000, "2024-12-31", 1000);
    regel("KAS", "N", 4000, "2023-12-31", 1000); // outside the year
    regel("BAL", "B", 1000, "2023-01-01", 500); // opening lines count whatever their date
    regel("BAL", "B", 1300, "2025-01-01", 500, "D"); // with a relation kind, only up to the year's end
    // The period is passed as dd-mm-yyyy while the lines hold yyyy-mm-dd, so the reader has to
    // bring both to one form before comparing them.
    const auto lijst = LeesDagboekLijst(c(), "01-01-2024", "31-12-2024");
    // Eight is the number of journals the fixture supplies; adding one there changes this count.
    // RABO is inserted further down so that it stays out of it.
    ASSERT_EQ(lijst.size(), 8u);
    EXPECT_EQ(lijst[0].boek, "BAL") << "by kind, then code";
    EXPECT_EQ(rij(lijst, "KAS")->regels, 2);
    EXPECT_EQ(rij(lijst, "BAL")->regels, 1);
    EXPECT_EQ(rij(lijst, "MEMORI")->tegenreken, "0");
    // The fourth argument narrows the list to the invoice journal; the same period without it gave
    // all eight.
    const auto facturen = LeesDagboekLijst(c(), "01-01-2024", "31-12-2024", true);
    ASSERT_EQ(facturen.size(), 1u);
    EXPECT_EQ(facturen[0].boek, "FAKTUU");

    // RABO points at 1040, an account the ledger lacks at this point, so choosing it yields a
    // message. MEMORI opens with counter-account 0, which shows that 0 is not held to the same
    // demand.
    c().execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN) VALUES ('RABO','N',1040)");
    EXPECT_EQ(ControleerKeuze(c(), "RABO", "1040").melding,
        "De tegenrekening komt nog niet voor in het grootboek.");
    EXPECT_TRUE(ControleerKeuze(c(), "MEMORI", "0").openen);
    EXPECT_EQ(ControleerKeuze(c(), "MEMORI", "0").docNr, "J");
}

TEST_F(Dagboeken, ANewJournalOfEachKindIsCheckedAndSaved)
{
    // Each case is a definition and the message it should yield. They run in order against one
    // database, so a journal stored by an earlier case is there for the later ones. The first case
    // has neither kind nor account and still reports the duplicate name, found although "kas" is
    // typed in lower case. In the last one the account number has 16 characters where 18 are
    // wanted.
    struct Geval {
        Definitie d;
        const char* melding; // empty: stored
    } gevallen[] = {
        { { "kas", 0, "", "N", "", "" }, "Dit dagboek bestaat al. Kies een andere naam." },
        { { "RABO", 1040, "N", "N", "", "" }, "De tegenrekening komt nog niet voor in het grootboek." },
        { { "KAS2", 1000, "N", "N", "", "" },
            "Er is al een dagboek van het soort N met deze tegenrekening aanwezig." },
        { { "INKOOP2", 1600, "I", "N", "", "" },
            "U kunt maar 1 dagboek van het soort I met deze tegenrekening invoeren." },
        { { "BAL2", 0, "B", "N", "", "" },
            "U kunt maar 1 dagboek van de soort balans en deze tegenrekening aanmaken." },
        { { "FACT2", 1300, "F", "N", "", "" }, "U kunt maar 1 dagboek van de soort Factuur aanmaken." },
        { { "ABN", 1090, "N", "N", "ING-BANK MT940", "NL12.INGB.0001.2345.67" }, "" },
        { { "MEMO2", 0, "N", "N", "", "" }, "" }, // a second memorial journal without counter-account is fine
        { { "INK2", 7001, "I", "N", "", "" }, "" },
        { { "VERK2", 8700, "V", "N", "", "" }, "" },
        { { "BANK2", 1800, "N", "N", "RABOBANK CSV", "NL12RABO00012345" },
            "Het bankrekeningnummer moet 18 tekens lang zijn." },
    };
    // BewaarNieuw returns an empty optional when the journal is stored and the message when it is
    // refused; value_or turns both into a text that can be compared with the table.
    for (const Geval& g : gevallen)
        EXPECT_EQ(BewaarNieuw(c(), g.d, "14-12-2026").value_or(""), g.melding) << g.d.boek;
    db::Recordset abn = c().query(
        "SELECT TEGENREKEN, DB_SOORT, BANK_REKEN, BANKFORMAT, DATUM FROM TABELC WHERE BOEK='ABN'");
    // Stops the test here if ABN was not stored, because the field checks below need a row to read
    // from.
    ASSERT_FALSE(abn.empty());
    EXPECT_EQ(abn[0].toInt(), 1090);
    // The typed number has 22 characters, four of them dots; without those the 18 that the length
    // check asks for remain.
    EXPECT_EQ(abn[2].toText(), "NL12INGB0001234567") << "stored without the dots";
    EXPECT_EQ(abn[3].toText(), "ING-BANK MT940");
    EXPECT_EQ(abn[4].toText(), "2026-12-14");
    // Saving the journal also marks its counter-account in the ledger table, so one save touches
    // both TABELC and TABELR.
    EXPECT_EQ(c().query("SELECT TEGEN_REKE FROM TABELR WHERE REKEN=1090")[0].toText(), "T");
    // A refused definition must leave no row behind.
    EXPECT_EQ(c().query("SELECT COUNT(*) FROM TABELC WHERE BOEK='BANK2'")[0].toInt(), 0);
}

TEST_F(Dagboeken, AStoredJournalReadsBackAsTheChangeFormShowsIt)
{
    // Joins the eight fields with bars so that one comparison covers both their values and their
    // order. The bar is left out as long as the result is empty, that is, before the journal code.
    auto samen = [](const std::array<std::string, 8>& velden) {
        std::string uit;
        for (const auto& v : velden)
            uit += (uit.empty() ? "" : "|") + v;
        return uit;
    };
    // The code is stored with a trailing blank, yet it has to be found as "ABN" and come back
    // without the blank.
    c().execute("INSERT INTO TABELC (BOEK, DATUM, BOEKBEDRAG, TEGENREKEN, DB_SOORT, DB_DOC_NR, BANKFORMAT, "
                "BANK_REKEN) VALUES ('ABN ', '2024-03-05', 12.5, 1040, 'N', 'J', 'ING-BANK MT940', "
                "'NL12INGB0001234567')");
    // Fills in just the code and the kind, so that every other field has to come from the reader's
    // defaults: today's date, zero amounts and account, N for the document number, GEEN FORMAAT
    // and bank account 0.
    c().execute("INSERT INTO TABELC (BOEK, DB_SOORT) VALUES ('LEEG', 'N')");
    const auto abn = LeesDefinitieVelden(c(), "ABN");
    ASSERT_TRUE(abn) << "the stored code is compared trimmed";
    EXPECT_EQ(samen(*abn), "ABN|05-03-2024|12.5|1040|N|J|ING-BANK MT940|NL12INGB0001234567");
    const auto leeg = LeesDefinitieVelden(c(), "LEEG");
    ASSERT_TRUE(leeg);
    EXPECT_EQ(samen(*leeg), "LEEG|" + data::VandaagTekst() + "|0|0|N|N|GEEN FORMAAT|0");
    // An unknown code gives an empty optional, not a set of default fields; that keeps it apart
    // from LEEG, which exists but is nearly blank.
    EXPECT_FALSE(LeesDefinitieVelden(c(), "GEEN"));
}

TEST_F(Dagboeken, AChangeCarriesTheCounterAccountIntoTheLinesAndRetotalsIt)
{
    // Sales journal VERKOO on 1300: opening balance 1000.00 on 1300, revenue credited
    // 250.00 on 8001, so the debtors' account 1300 is debited: 1250.00, the same total the
    // ledger recompute gives it.
    regel("BAL", "B", 1300, "2024-01-01", 100000);
    // A credit is negative. The counter-account takes the opposite side, so 1300 goes from 100000
    // to 100000 - (-25000) = 125000 cents, the 1250.00 expected below.
    regel("VERKOO", "V", 8001, "2024-02-01", -25000);
    // The bank format given here is a text that should not survive the save: the row must hold
    // GEEN FORMAAT afterwards.
    Definitie d { "VERKOO", 1300, "V", "J", "Bel anders MORVANE", "" };
    // The third argument is the code the journal is stored under, here equal to the one in the
    // definition, so the journal is not renamed. An empty result means the change was accepted.
    ASSERT_FALSE(BewaarWijziging(c(), d, "VERKOO", "/prog"));
    EXPECT_DOUBLE_EQ(c().query("SELECT BEDRAG FROM TABELR WHERE REKEN=1300")[0].toDouble(), 1250.0);
    db::Recordset j = c().query("SELECT BANKFORMAT, BANK_PAD, DB_DOC_NR FROM TABELC WHERE BOEK='VERKOO'");
    EXPECT_EQ(j[0].toText(), "GEEN FORMAAT");
    EXPECT_EQ(j[1].toText(), "/prog/telebank/GEE");
    EXPECT_EQ(j[2].toText(), "J");
    // The line was inserted without a counter-account; the save has to write the journal's account
    // into lines that already exist.
    EXPECT_EQ(c().query("SELECT TEGEN_REKE FROM TABELB WHERE S='VERKOO'")[0].toInt(), 1300);

    // Another purchase journal may share the kind's first counter-account, not another one's.
    c().execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN) VALUES ('INK2','I',1750)");
    c().execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN) VALUES ('INK3','I',1800)");
    // INK3 tries to move from 1800 to 1750, which INK2 holds, and is refused.
    EXPECT_EQ(BewaarWijziging(c(), { "INK3", 1750, "I", "N", "", "" }, "INK3", "/prog").value_or(""),
        "Deze tegenrekening is al gebruikt. Kies een ander numer.");
    // Moving INK2 to 1600 is accepted although INKOOP uses that account. BewaarNieuw refuses the
    // same combination for a new journal, so the two checks must not be merged into one.
    EXPECT_FALSE(BewaarWijziging(c(), { "INK2", 1600, "I", "N", "", "" }, "INK2", "/prog"));
    EXPECT_EQ(BankPad("/prog", "RABOBANK MT940"), "/prog/telebank/RABOBANK");
    EXPECT_EQ(BankPad("/prog", "ABN-AMROBANK TAB"), "/prog/telebank/ABN-AMROBANK");
}

TEST_F(Dagboeken, DeletingAJournalIsRefusedWhileAnyLineCarriesItsCode)
{
    // The list would show no GIRO lines for 2024, so its line count can't decide whether a journal
    // is free of bookings. HeeftBoekingen takes no period and looks at every year.
    regel("GIRO", "N", 4000, "2019-05-01", 100); // outside the booking year, still a line
    EXPECT_TRUE(HeeftBoekingen(c(), "GIRO"));
    EXPECT_FALSE(HeeftBoekingen(c(), "MEMORI"));
}

TEST_F(Dagboeken, TheCheckGridListsEveryPlaceThatDiffers)
{
    // Codes and differences are parallel arrays: the amount at a position belongs to the journal
    // at that position. Positions with zero are skipped and the rest keep their order, so KAS
    // (-12.50) comes before GIRO, where a single cent is enough to be listed.
    Verschillen v { { "FAKTUU", "KAS", "BANK", "GIRO" },
        { Money::fromCents(0), Money::fromCents(-1250), Money::fromCents(0), Money::fromCents(1) } };
    const auto rijen = ControleRijen(v);
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[0].dagboek, "KAS");
    EXPECT_EQ(rijen[0].verschil.toText(), "-12.50");
    EXPECT_EQ(rijen[1].dagboek, "GIRO");
    v.verschillen[0] = Money::fromCents(500); // the invoice journal's place is listed too
    EXPECT_EQ(ControleRijen(v).front().dagboek, "FAKTUU");
}

} // namespace

#include "bookkeeping/journals/Verslag.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <sstream>

namespace {

using tkr::dagboeken::VerslagRegel;

std::vector<std::string> lijnen(const std::string& tekst)
{
    // Each pass cuts the text from van up to the next CR LF and then steps over those two
    // characters. Empty lines are kept, which the fixed line indexes in the tests depend on; text
    // after the last CR LF is dropped. So "a", CR LF, CR LF, "b" gives "a" and an empty line.
    std::vector<std::string> uit;
    for (size_t van = 0, tot; (tot = tekst.find("\r\n", van)) != std::string::npos; van = tot + 2)
        uit.push_back(tekst.substr(van, tot - van));
    return uit;
}

// A cash journal: two own lines (one without description), an opening line of its
// counter-account, and a line of another kind that the print leaves out.
std::vector<VerslagRegel> kasRegels()
{
    auto regel
        = [](const char* nr, const char* soort, const char* reken, int64_t centen, const char* omschrijving) {
              VerslagRegel r;
              r.regel = nr;
              r.s = "KAS";
              r.datum = "01-03-2024";
              r.relat = "0";
              r.faktuur = "0";
              r.reken = reken;
              r.artNummer = "77";
              r.dbSoort = soort;
              r.bedrag = Money::fromCents(centen);
              // A null description sets the flag, while an empty text would not; the print lays
              // out a line with the flag differently from one with a text.
              r.zonderOmschrijving = omschrijving == nullptr;
              r.omschrijving = omschrijving ? omschrijving : "";
              return r;
          };
    return { regel("1", "N", "4300", 12550, "Papier; enveloppen"),
        regel("2", "N", "4000", 1234567891, nullptr), regel("3", "B", "1000", 50000, "Beginsaldo kas"),
        regel("4", "V", "8001", 999, "Andere soort") };
}

TEST(DagboekVerslag, ThePrintHasItsFixedColumnsAndItsTotalsAndNeverCutsAnAmount)
{
    tkr::dagboeken::VerslagKop kop { { "Bakker", "Dorpsstraat 1", "1234 AB", "Delft" }, "14-12-2026",
        "10:11:12", 42, 39 };
    const auto l = lijnen(tkr::dagboeken::OverzichtsVerslag(kasRegels(), "N", kop, ','));
    // Guards the indexes used below, the highest of which is 16. The substr calls are also checks
    // in a way, since they throw when a line is shorter than their start position.
    ASSERT_GE(l.size(), 17u);
    EXPECT_EQ(l[2], std::string(9, ' ') + "OVERZICHTSVERSLAG");
    EXPECT_EQ(l[3], std::string(10, ' ') + "Bedrijfsnaam:Bakker\tDorpsstraat 1\t1234 AB\tDelft");
    EXPECT_EQ(l[4].substr(31), "14-12-2026\t10:11:12");
    EXPECT_EQ(l[6].substr(47), "42");
    EXPECT_EQ(l[7].substr(49), "39");
    EXPECT_EQ(l[8].size(), 111u);
    // Class N: amount as stored ending in column 80, account in column 95, then TAB and the text.
    const std::string& n = l[10];
    EXPECT_EQ(n.substr(0, 24), std::string(13, ' ') + "1       KAS");
    // The print shows the amount with the sign it is stored with; the spreadsheet export of the
    // same line shows -125,50.
    EXPECT_EQ(n.substr(59, 21), std::string(15, ' ') + "125,50");
    EXPECT_EQ(n.substr(80, 15), std::string(11, ' ') + "4300");
    EXPECT_EQ(n.substr(95), "\t" + std::string("Papier; enveloppen") + std::string(17, ' '));
    // Without description the article number follows the account directly; the amount
    // that does not fit its 21 positions keeps every digit.
    EXPECT_NE(l[11].find("12345678,91"), std::string::npos) << l[11];
    EXPECT_EQ(l[11].substr(l[11].size() - 6), "400077");
    EXPECT_EQ(l[12].substr(95, 1), "\t") << "the opening line of the counter-account is printed";
    // Three journal lines at 10 to 12 put the rule at 13. Had the line of kind V been printed, the
    // rule would have moved to 14.
    EXPECT_EQ(l[13], std::string(10, ' ') + std::string(103, '-')) << "the line of another kind is left out";
    EXPECT_NE(l[14].find("Aantal regels: 3"), std::string::npos);
    // The balance is the journal's own two lines with the sign turned: -(125,50 + 12345678,91) =
    // -12345804,41. The opening line of 500,00 is counted among the three lines but is not part of
    // this figure.
    EXPECT_NE(l[14].find("saldo: -12345804,41"), std::string::npos) << l[14];
    EXPECT_EQ(l[16].substr(98), "Einde overzicht");
}

// The totals line keeps a blank before every balance, also when the balance just fills
// its field, as a bank journal's "saldo: 1165,00" does; one that leaves room keeps the
// widths of the line, one too long for its field keeps every digit.
TEST(DagboekVerslag, TheTotalsLineKeepsEveryBalanceApart)
{
    struct Geval {
        int64_t centen; // the bank line's amount
        const char* saldo;
        size_t lengte; // of the totals line
    };
    const tkr::dagboeken::VerslagKop kop { { "Bakker", "", "", "" }, "14-12-2026", "10:11:12", 2, 39 };
    // Negative amounts are used because the balance turns the sign: -116500 cents prints as
    // 1165,00. Each extra digit makes the totals line one character longer, from 102 to 104.
    for (const Geval& g : { Geval { -116500, "1165,00", 103 }, Geval { -99900, "999,00", 102 },
             Geval { -1234500, "12345,00", 104 } }) {
        SCOPED_TRACE(g.saldo);
        VerslagRegel r;
        r.regel = "1";
        r.s = "BANK";
        r.datum = "01-03-2024";
        r.reken = "1600";
        r.dbSoort = "N";
        r.omschrijving = "papier";
        r.bedrag = Money::fromCents(g.centen);
        const auto l = lijnen(tkr::dagboeken::OverzichtsVerslag({ r }, "N", kop, ','));
        ASSERT_GE(l.size(), 13u);
        // With one journal line at index 10 and the rule at 11, the totals stand at 12.
        const std::string& totalen = l[12];
        std::vector<std::string> velden;
        // Splitting on blanks exposes a missing one: two values that touch would come out as a
        // single field. It ignores surplus blanks, so the length is compared separately.
        std::istringstream in(totalen);
        for (std::string veld; in >> veld;)
            velden.push_back(veld);
        EXPECT_EQ(velden,
            (std::vector<std::string> { "Aantal", "regels:", "1", "saldo:", g.saldo, "0,00", "saldo:", g.saldo }))
            << totalen;
        EXPECT_EQ(totalen.size(), g.lengte) << totalen;
    }
}

TEST(DagboekVerslag, TheSpreadsheetExportReadsBackCellForCell)
{
    tkrtest::TempDir tmp;
    const auto csv = tmp / "Afdruk.csv";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the other program opens it. Binary mode keeps the line ends as the export wrote them.
    std::ofstream(csv, std::ios::binary) << tkr::dagboeken::DagboekCsv(kasRegels(), "N", ";", ',');
    std::string uit;
    // An independent CSV reader judges the quoting, so this test needs python3 at that path. The
    // output is shown when the program fails.
    ASSERT_EQ(tkrtest::runProgram({ "/usr/bin/python3", "-c",
                                      "import csv,sys,json\n"
                                      "print(json.dumps(list(csv.reader(open(sys.argv[1], newline=''), "
                                      "delimiter=';'))))",
                                      csv.string() },
                  &uit),
        0)
        << uit;
    // The description with a semicolon must stay one cell. Own lines have their sign turned and
    // the opening line keeps its sign, so the total is -125,50 - 12345678,91 + 500,00 =
    // -12345304,41, which is 500,00 away from the balance in the print.
    const std::string verwacht
        = "[[\"Regel\", \"Dagboek\", \"Datum\", \"Relatie\", \"Factuur\", \"Bedrag\", \"Reken\", "
          "\"Omschrijving\"], "
          "[\"1\", \"KAS\", \"01-03-2024\", \"0\", \"0\", \"-125,50\", \"4300\", "
          "\"Papier; enveloppen\"], "
          "[\"2\", \"KAS\", \"01-03-2024\", \"0\", \"0\", \"-12345678,91\", \"4000\", \"\"], "
          "[\"3\", \"KAS\", \"01-03-2024\", \"0\", \"0\", \"500,00\", \"1000\", "
          "\"Beginsaldo kas\"], "
          "[\""
        + std::string(100, '-') + "\"], [\"Totaal: \", \"\", \"\", \"\", \"\", \"-12345304,41\"]]\n";
    EXPECT_EQ(uit, verwacht);
}

} // namespace

namespace {

class BankDagboeken : public tkrtest::DataFixture { };

TEST_F(BankDagboeken, TheBankImportChecksTheChosenJournal)
{
    c().execute("UPDATE TABELC SET BANKFORMAT='ING-BANK MT940', BANK_REKEN='NL12INGB0001234567', "
                "DATUM='2024-05-31' WHERE BOEK='BANK'");
    // GIRO lacks a format and is also passed bank account 0. The format message is expected, so
    // that check has to come before the one on the account.
    c().execute("UPDATE TABELC SET BANKFORMAT=NULL WHERE BOEK='GIRO'");
    // KAS gets a format so that the check gets past that point and reaches the missing bank
    // account.
    c().execute("UPDATE TABELC SET BANKFORMAT='RABOBANK CSV' WHERE BOEK='KAS'");
    struct Geval {
        const char* boek;
        const char* soort;
        const char* tegen;
        const char* bank;
        const char* melding;
        bool openen;
    } gevallen[] = {
        { "BANK", "N", "1020", "NL12INGB0001234567", "", true },
        { "GIRO", "N", "1030", "0",
            "U heeft het Bankformaat nog niet aangegeven. Kies wijzigen om dat nu te doen.", false },
        { "INKOOP", "I", "1600", "0", "Dit dagboek is niet van soort N.", false },
        { "KAS", "N", "1000", "0", "Er is geen bankrekening opgegeven in het dagboek.", false },
    };
    for (const Geval& g : gevallen) {
        const auto k = dagboeken::ControleerBankKeuze(c(), g.boek, g.soort, g.tegen, g.bank);
        EXPECT_EQ(k.melding, g.melding) << g.boek;
        EXPECT_EQ(k.openen, g.openen) << g.boek;
    }
    // The journal's stored DATUM comes back as the date of the last import, turned from yyyy-mm-dd
    // into dd-mm-yyyy.
    EXPECT_EQ(dagboeken::ControleerBankKeuze(c(), "BANK", "N", "1020", "NL12INGB0001234567").laatsteImport,
        "31-05-2024");
}

} // namespace

// The bank-account template box: the first character opens it (typed in the account box),
// the rest overtype place by place; "\b" is Backspace, "\x7f" Delete, "<" Home.
TEST(BankSjabloonToetsen, TypedKeysOvertypeThePlacesThatTakeThem)
{
    // The template has 18 places in groups divided by dots: eight that take letters or digits,
    // shown as A, then ten for digits, shown as #. An emptied place shows # even among the first
    // eight. Rekening turns each # into 0 and leaves an untouched A as it is, and Vol holds once
    // all 18 places are filled. In the last case the nineteenth character finds no place left and
    // is dropped.
    struct Geval {
        const char* toetsen;
        const char* tekst;
        const char* rekening; // what Enter hands to the account box
        bool vol;
    } gevallen[] = {
        { "INGB", "INGB.AAAA.####.####.##", "INGB.AAAA.0000.0000.00", false },
        { "nl12ingb0001234567", "NL12.INGB.0001.2345.67", "NL12.INGB.0001.2345.67", true },
        // A letter where a digit belongs is not taken; the cursor waits for a digit.
        { "ABCDEFGHX7", "ABCD.EFGH.7###.####.##", "ABCD.EFGH.7000.0000.00", false },
        { "AB-C", "ABCA.AAAA.####.####.##", "ABCA.AAAA.0000.0000.00", false },
        // Backspace empties the place before the cursor, skipping the dot.
        { "ABCDE\b\b", "ABC#.#AAA.####.####.##", "ABC0.0AAA.0000.0000.00", false },
        { "ABCDE\bX", "ABCD.XAAA.####.####.##", "ABCD.XAAA.0000.0000.00", false },
        // Home and typing again overtype from the start; Delete empties the place at the cursor.
        { "ABCDE<Z", "ZBCD.EAAA.####.####.##", "ZBCD.EAAA.0000.0000.00", false },
        { "ABCDE<\x7f", "#BCD.EAAA.####.####.##", "0BCD.EAAA.0000.0000.00", false },
        { "NL12INGB00012345678", "NL12.INGB.0001.2345.67", "NL12.INGB.0001.2345.67", true },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        const std::string t = g.toetsen;
        BankSjabloon s = BankSjabloon::Begin(t[0]);
        // Starts at 1 because Begin has already placed the first character. When adding a case,
        // end the literal after \x7f if a hex digit follows, since the escape would otherwise
        // swallow that digit.
        for (size_t i = 1; i < t.size(); ++i) {
            if (t[i] == '\b')
                s.Terug();
            else if (t[i] == '\x7f')
                s.Wis();
            else if (t[i] == '<')
                s.cursor = 0;
            else
                s.Typ(t[i]);
        }
        EXPECT_EQ(s.tekst, g.tekst);
        EXPECT_EQ(s.Rekening(), g.rekening);
        EXPECT_EQ(s.Vol(), g.vol);
    }
}

TEST(BankSjabloonToetsen, AStoredNumberIsLaidIntoTheTemplate)
{
    // A number is accepted with or without dots and in either case. One that doesn't fit is
    // rejected whole: the XY in digit places gives the blank mask, not a half-filled template. "0"
    // is what LeesDefinitieVelden returns for a journal without a bank account, so it must open
    // blank as well.
    const std::pair<const char*, const char*> gevallen[] = {
        { "NL12INGB0001234567", "NL12.INGB.0001.2345.67" },
        { "nl12.ingb.0001.2345.67", "NL12.INGB.0001.2345.67" },
        { "0", BankSjabloon::kMasker },
        { "", BankSjabloon::kMasker },
        { "NL12INGB00012345XY", BankSjabloon::kMasker },
    };
    for (const auto& [opgeslagen, tekst] : gevallen) {
        const BankSjabloon s = BankSjabloon::Laad(opgeslagen);
        EXPECT_EQ(s.tekst, tekst) << opgeslagen;
        // The cursor starts at the first place, also for a filled template, so typing overtypes
        // the stored number from its beginning.
        EXPECT_EQ(s.cursor, 0);
    }
}
