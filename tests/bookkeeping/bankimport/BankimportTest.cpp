/*
 * Feeds small bank statements to the importers and checks the journal lines, messages, dates and
 * account totals that result. The fixture sets up two bank journals, a debtor and a creditor; a
 * test writes a statement into the folder, describes the import with opdracht, runs it and reads
 * the posted lines back as text with geimporteerd. The fixture's two invoices take line numbers 1
 * and 2, so imported lines start at 3. Further tests kill an import halfway, lock the database
 * from a second connection, and call the matching and format routines directly.
 */
#include "bookkeeping/bankimport/Bankimport.h"

#include "bookkeeping/journals/Dagboeken.h"
#include "shell/menu/OpenDagboek.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace tkr::bankimport;
namespace fs = std::filesystem;

// Both banks share one statement folder here. The IBANs of the journals, the debtor and the
// creditor return in the statements below, and changing one here changes what the imports match.
class BankFixture : public tkrtest::HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // These settings belong to the program and not to the database, so they are set again for
        // each test. The period covers all the statement dates that the tests expect to see
        // posted, 31 December 2023 to 14 May 2024.
        tkr::Staat().BoekjaarVan = "01-01-2023";
        tkr::Staat().BoekjaarTot = "31-12-2024";
        // The statements write amounts with a comma, such as 25,00.
        tkr::DecimaalTeken = ",";
        c().execute("DELETE FROM TABELC");
        // TEGENREKEN is the bank's ledger account, 1020 or 1030, which returns as the
        // counter-account of each imported line.
        c().execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT) VALUES "
                    "('RABO','N',1020,'NL11RABO0123456789','RABOBANK MT940'), "
                    "('ING','N',1030,'NL44INGB0001111111','ING-BANK MT940')");
        c().execute("INSERT INTO TABELD (NUM, NAAM, IBAN_1) VALUES (5, 'Klant', 'NL22INGB0001234567')");
        c().execute("INSERT INTO TABELI (NUM, NAAM, IBAN_2) VALUES (7, 'Leverancier', 'NL55RABO0222222222')");
        // Earlier invoices of the debtor and of the creditor.
        lijn({ .soort = "V",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 5,
            .subadmin = "D",
            .faktuur = 12,
            .regel = 1 });
        // Together with the debtor's line this is where the totals start: 10000 on 1300 and -5000
        // on 1600. The invoice numbers 12 and 77 are the ones that descriptions in the statements
        // can match.
        lijn({ .soort = "I",
            .reken = 1600,
            .bedrag = -5000,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 77,
            .regel = 2 });
        // An output stream creates a file but no folders, so schrijf needs this folder to exist.
        fs::create_directories(map());
    }

    fs::path map() const { return dir / "telebank" / "RABOBANK"; }

    void schrijf(const std::string& naam, const std::string& tekst)
    {
        // Binary mode writes the CR LF in the texts as it stands.
        std::ofstream f(map() / naam, std::ios::binary);
        f << tekst;
    }

    // Knows two journals: any code other than ING gets the details of RABO. The default from-date
    // lies before all statements, so it holds nothing back.
    Importopdracht opdracht(
        const std::string& bestand, const std::string& boek = "RABO", const std::string& vanaf = "01-01-2000")
    {
        const bool ing = boek == "ING";
        return { .boek = boek,
            .rekening = ing ? 1030 : 1020,
            .bankReken = ing ? "NL44INGB0001111111" : "NL11RABO0123456789",
            .map = map(),
            .bestand = bestand,
            .drive = "/",
            .vanaf = vanaf,
            .bankNaam = ing ? "ING-BANK SWI" : "RABOBANK SWI" };
    }

    // The imported lines: "line account kind relation invoice date amount counter description".
    std::vector<std::string> geimporteerd()
    {
        std::vector<std::string> uit;
        // Imported lines are picked out by ART_NUMMER -2, which leaves out the fixture's invoices.
        // The description comes last because it can hold spaces itself, and spaces also separate
        // the fields.
        for (auto rs = c().query("SELECT REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, TEGEN_REKE, "
                                 "OMSCHRIJV FROM TABELB WHERE ART_NUMMER=-2 ORDER BY REGEL");
             !rs.eof(); rs.moveNext()) {
            std::string r;
            for (size_t i = 0; i < 9; ++i)
                r += (i ? " " : "") + rs[i].toText();
            uit.push_back(r);
        }
        return uit;
    }
};

// Two statements of the journal's account and one of another account in a RABOBANK file;
// the last transaction is still open at the end of the file.
const char* kRabobank = ":940:\r\n"
                        ":20:940S231231\r\n"
                        ":25:NL11RABO0123456789 EUR\r\n"
                        ":28C:0\r\n"
                        ":60F:C231230EUR000000001000,00\r\n"
                        ":61:231231C000000000100,00N541EREF\r\n"
                        "NL22INGB0001234567\r\n"
                        ":86:/EREF/X/REMI/betaling fakt 2012\r\n"
                        " dank u\r\n"
                        ":61:231231D000000000050,00N541EREF\r\n"
                        "0000000000\r\n"
                        ":86: Kosten rekening\r\n"
                        "januari\r\n"
                        ":61:221230C000000000033,00N541EREF\r\n"
                        "NL22INGB0001234567\r\n"
                        ":86:/REMI/te oud\r\n"
                        "x\r\n"
                        ":62F:C231231EUR000000001050,00\r\n"
                        ":20:940S231231\r\n"
                        ":25:NL99RABO9999999999 EUR\r\n"
                        ":60F:C231230EUR000000001000,00\r\n"
                        ":61:231231C000000000777,00N541EREF\r\n"
                        "NL22INGB0001234567\r\n"
                        ":86:/REMI/andere rekening\r\n"
                        "x\r\n"
                        ":62F:C231231EUR000000001777,00\r\n"
                        ":20:940S240102\r\n"
                        ":25:NL11RABO0123456789 EUR\r\n"
                        ":60F:C240101EUR000000001050,00\r\n"
                        ":61:240102C000000000020,00N541EREF\r\n"
                        "NL22INGB0001234567\r\n"
                        ":86:/REMI/fakt 12 en 13\r\n"
                        "ok\r\n"
                        ":61:240102RC000000000010,00N541EREF\r\n"
                        "NL55RABO0222222222\r\n"
                        ":86:/REMI/storno\r\n"
                        "x\r\n";

TEST_F(BankFixture, Mt940RabobankStagesTheOwnAccountsLinesFromTheFromDate)
{
    schrijf("0301.SWI", kRabobank);
    const int64_t cache = c().scalar("PRAGMA cache_size").toInt();
    // The file holds six transactions. The one of 30 December 2022 lies before the from-date and
    // the one of 777,00 is on another account, which leaves four.
    const Uitkomst u = ImporteerMT940(c(), opdracht("0301.SWI", "RABO", "01-01-2023"), Bank::Rabobank);
    EXPECT_EQ(c().scalar("PRAGMA cache_size").toInt(), cache) << "the import gives its larger cache back";
    EXPECT_FALSE(u.mislukt);
    EXPECT_EQ(u.melding, "Er zijn 4 RABOBANK-boekingen geimporteerd in de administratie.");
    // Amounts are cents, signed for the account in the second field: a credit of 100,00 gives
    // -10000 on 1300 and a debit of 50,00 gives 5000 on 1600. Lines of a description are joined as
    // they are, so " dank u" keeps its own space while "januari" sticks to the word before it.
    EXPECT_EQ(geimporteerd(),
        (std::vector<std::string> {
            // a receipt comes off the debtors; the debtor is found by IBAN, but "fakt 2012" names no invoice
            // 12
            "3 1300 D 5 0 2023-12-31 -10000 1020 betaling fakt 2012 dank u",
            // bank costs: no counterparty, the text from its sixth character
            "4 1600 C 0 0 2023-12-31 5000 1020 Kosten rekeningjanuari",
            "5 1300 D 5 12 2024-01-02 -2000 1020 fakt 12 en 13ok",
            // a reversed credit is money paid out; a creditor is found in the creditors
            "6 1600 C 7 0 2024-01-02 1000 1020 stornox",
        }));
    // The next from-date is the day after the newest line, in the journal too.
    EXPECT_EQ(u.volgendeVanaf, "03-01-2024");
    // The journal stores the date as year-month-day, while the outcome gives it as day-month-year.
    EXPECT_EQ(c().scalar("SELECT DATUM FROM TABELC WHERE BOEK='RABO'").toText(), "2024-01-03");
    EXPECT_EQ(c().scalar("SELECT BANK_PAD FROM TABELC WHERE BOEK='RABO'").toText(), map().string());
    // Neither of these files may stay behind next to the statement.
    EXPECT_FALSE(fs::exists(map() / "output.asc"));
    EXPECT_FALSE(fs::exists(map() / "schema.ini"));
}

TEST_F(BankFixture, Mt940IngReadsTheCounterpartyFromTheInformation)
{
    schrijf("ing.SWI",
        ":20:P231231\r\n"
        ":25:NL44INGB0001111111EUR\r\n"
        ":28C:1\r\n"
        ":60F:C231230EUR100,00\r\n"
        ":61:2312311231D50,00NTRF//X\r\n"
        "/TRCD/00100/\r\n"
        ":86:/CNTP/NL55RABO0222222222/RABONL2U/\r\n"
        "/NAME/Leverancier/\r\n"
        "/REMI/USTD//factuur 77 betaald\r\n"
        ":62F:C231231EUR50,00\r\n"
        ":20:P240101\r\n"
        ":25:NL44INGB0001111111EUR\r\n"
        // information that follows its statement line directly is passed over
        ":61:2401010101C10,00NTRF\r\n"
        ":86:/REMI/USTD//niet geplaatst\r\n"
        ":62F:C240101EUR60,00\r\n");
    const Uitkomst u = ImporteerMT940(c(), opdracht("ing.SWI", "ING"), Bank::Ing);
    EXPECT_EQ(u.melding, "Er zijn 1 ING-Bank-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(
        geimporteerd(), std::vector<std::string> { "3 1600 C 7 77 2023-12-31 5000 1030 factuur 77 betaald" });
}

TEST_F(BankFixture, Mt940WithoutItsAccountPostsNothing)
{
    struct Geval {
        const char* naam;
        const char* tekst;
    };
    // A statement without an account line must end the same way as one for a strange account: its
    // transaction cannot be tied to the journal, so it is not posted.
    const Geval gevallen[] = {
        { "zonder :25:",
            ":20:X\r\n:61:231231C000000000100,00N541EREF\r\nNL22\r\n:86:/REMI/a\r\nb\r\n:62F:C\r\n" },
        { "andere rekening",
            ":20:X\r\n:25:NL99RABO9999999999 "
            "EUR\r\n:61:231231C000000000100,00N541EREF\r\nNL22\r\n:86:/REMI/a\r\n"
            "b\r\n:62F:C\r\n" },
    };
    for (const auto& g : gevallen) {
        schrijf("a.SWI", g.tekst);
        const Uitkomst u = ImporteerMT940(c(), opdracht("a.SWI"), Bank::Rabobank);
        EXPECT_EQ(u.melding, "Het rekeningnummer komt niet voor in de boekingen.") << g.naam;
        EXPECT_TRUE(geimporteerd().empty()) << g.naam;
        EXPECT_FALSE(fs::exists(map() / "output.asc")) << g.naam;
    }
}

// Rows written by Python's csv module (quotes around fields with a comma, CR LF).
void pythonCsv(const fs::path& bestand, const std::string& rijen)
{
    // The rows arrive as the source text of a Python list and are pasted into the script, so
    // Python interprets escapes such as \xe9. The file is written in Latin-1, where that é is one
    // byte.
    const fs::path script = bestand.parent_path() / "maak.py";
    {
        // The inner block closes the script file before python3 is started on it.
        std::ofstream f(script);
        f << "import csv, sys\n"
             "with open(sys.argv[1], 'w', newline='', encoding='latin-1') as f:\n"
             "    csv.writer(f).writerows("
          << rijen << ")\n";
    }
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_EQ(std::system(("python3 " + script.string() + " " + bestand.string()).c_str()), 0);
}

TEST_F(BankFixture, CsvLayoutsOfTheThreeBanks)
{
    // ING: nine columns, the date year-month-day or day-month-year, "Af" or "Bij".
    pythonCsv(map() / "ing.csv",
        "[['20240513', 'Klant, B.V.', 'nl44ingb0001111111', 'NL22', 'GT', 'Af', '25,00', 'x', 'Factuur 12.'],"
        " ['14052024', 'Lev', 'NL44INGB0001111111', 'NL22', 'GT', 'Bij', '12,50', 'x', '\"quoted\" text!'],"
        " ['20240515', 'Lev', 'NL44INGB0001111111', 'NL22', 'GT', 'Overig', '1,00', 'x', 'geen richting.'],"
        " ['20240512', 'Lev', 'NL44INGB0001111111', 'NL22', 'GT', 'Af', '1,00', 'x', 'te vroeg.'],"
        " ['20240515', 'Lev', 'NL99INGB0009999999', 'NL22', 'GT', 'Af', '1,00', 'x', 'andere rekening.']]");
    EXPECT_TRUE(ControleerIngCsv(map() / "ing.csv"));
    // Of the five rows two remain. "Overig" is neither in nor out, 12 May lies before the
    // from-date and the last row is on another account. The row of 13 May shows that the from-date
    // itself still counts, and its lower-case account number that case does not matter.
    Uitkomst u = ImporteerINGCsv(c(), opdracht("ing.csv", "ING", "13-05-2024"));
    EXPECT_EQ(u.melding, "Er zijn 2 ING-Bank-boekingen geimporteerd in de administratie.");
    // These lines carry no relation and no invoice, although the first text names invoice 12. That
    // text went in as "Factuur 12." and lost its point.
    EXPECT_EQ(geimporteerd(),
        (std::vector<std::string> {
            "3 1600 0 0 0 2024-05-13 2500 1030 Factuur 12", // paid out: the bank goes down
            // the reader keeps the closing quote of a field that starts with a data quote,
            // and the last character of the description goes
            "4 1300 0 0 0 2024-05-14 -1250 1030 \"quoted\" text!", // received
        }));
    // The newest posted line is of 14 May. The two rows of 15 May were passed over and do not push
    // the date on.
    EXPECT_EQ(u.volgendeVanaf, "15-05-2024");
    EXPECT_EQ(totaal(1030), 1250 - 2500) << "the bank account moves as the statement: in 12.50, out 25.00";

    // RABOBANK: a title line, the own account with leading zeros.
    c().execute("DELETE FROM TABELB WHERE ART_NUMMER=-2");
    pythonCsv(map() / "rabo.csv",
        "[['Boekdatum', 'Valutadatum', 'Rek.nr.klant', 'Muntsoort', 'Bedrag', 'Bij/Af', 'Transactiesoort',"
        "  'Tegenrekening', 'Naam (tegenrekening)', 'Adres (tegenrekening)', 'Postcode Woonplaats "
        "(tegenrekening)',"
        "  'Betalingskenmerk', 'Omschrijving'],"
        " ['02-03-2024', '02-03-2024', '0123456789', 'EUR', '10,00', 'Bij', 'ov', 'NL22', 'A', 'B', 'C', '', "
        "'caf\\xe9, de Hoek']]");
    EXPECT_TRUE(ControleerRabobankKolommen(map() / "rabo.csv"));
    Importopdracht rabo = opdracht("rabo.csv");
    // The file has 0123456789 and the journal 123456789; the two have to count as the same
    // account.
    rabo.bankReken = "123456789";
    u = ImporteerRabobankCsv(c(), rabo);
    EXPECT_EQ(u.melding, "Er zijn 1 RABOBANK-boekingen geimporteerd in de administratie.");
    // The Latin-1 byte E9 comes back as UTF-8, and the comma inside the quoted field does not
    // split it.
    EXPECT_EQ(geimporteerd(),
        std::vector<std::string> { "3 1300 0 0 0 2024-03-02 -1000 1020 caf\xc3\xa9, de Hoek" });

    // SNS: nineteen columns, a signed amount, every line on account 4, which is added.
    c().execute("DELETE FROM TABELB WHERE ART_NUMMER=-2");
    const auto leeg = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += ", ''";
        return s;
    };
    // The columns add up as 2 + 8 + 1 + 6 + 1 + 1 = 19, with the amount in the eleventh and the
    // description in the eighteenth. Another number of empty columns would move both.
    const std::string rij
        = "['01-04-2024', '00123456'" + leeg(8) + ", '-12,50'" + leeg(6) + ", '[huur april]', '']";
    pythonCsv(map() / "sns.csv", "[" + rij + "]");
    EXPECT_TRUE(ControleerSnsCsv(map() / "sns.csv"));
    Importopdracht sns = opdracht("sns.csv", "ING");
    // This has to match the 00123456 in the file, in spite of the "#" and the different number of
    // zeros.
    sns.bankReken = "0123#456";
    sns.bankNaam = "SNS-BANK CSV";
    u = ImporteerSNSCsv(c(), sns);
    EXPECT_EQ(u.melding, "Er zijn 1 SNS-Bank-boekingen geimporteerd in de administratie.");
    // A negative amount is money paid out: -12,50 gives 1250 on account 4, and the brackets around
    // the description are gone.
    EXPECT_EQ(geimporteerd(), std::vector<std::string> { "3 4 0 0 0 2024-04-01 1250 1030 huur april" });
    // The new account takes its name from the bank name in the import order.
    EXPECT_EQ(c().scalar("SELECT NAAMREKENI FROM TABELR WHERE REKEN=4").toText(), "SNS-BANK CSV");
}

TEST_F(BankFixture, CsvChecksAndOutcomes)
{
    pythonCsv(map() / "acht.csv", "[['1', '2', '3', '4', '5', '6', '7', '8']]");
    EXPECT_FALSE(ControleerIngCsv(map() / "acht.csv"));
    // A file without rows passes both layout checks. Only the import itself, further down, reports
    // that the account does not occur in it.
    pythonCsv(map() / "leeg.csv", "[]");
    EXPECT_TRUE(ControleerIngCsv(map() / "leeg.csv"));
    EXPECT_TRUE(ControleerRabobankKolommen(map() / "leeg.csv"));
    pythonCsv(map() / "titels.csv", "[['BoekDatum', 'Valutadatum']]");
    EXPECT_FALSE(ControleerRabobankKolommen(map() / "titels.csv"));
    // Lines of the account, all before the from-date; an empty file.
    pythonCsv(
        map() / "oud.csv", "[['20240101', 'x', 'NL44INGB0001111111', '', '', 'Af', '1,00', '', 'oud.']]");
    // The account does occur here, so the message is about the period. If no row has the account,
    // the other message follows.
    EXPECT_EQ(ImporteerINGCsv(c(), opdracht("oud.csv", "ING", "01-02-2024")).melding,
        "De ING-Bank-boekingen komen niet voor in de geselecteerde periode");
    EXPECT_EQ(ImporteerINGCsv(c(), opdracht("leeg.csv", "ING")).melding,
        "Het rekeningnummer komt niet voor in de boekingen.");
    // Nothing was posted that could move the date on, so the journal ends with the from-date of
    // the last import, 01-01-2000.
    EXPECT_EQ(c().scalar("SELECT DATUM FROM TABELC WHERE BOEK='ING'").toText(), "2000-01-01");
}

TEST_F(BankFixture, TotalsAndJournalBalanceFollowThePosting)
{
    schrijf("0301.SWI", kRabobank);
    ASSERT_FALSE(ImporteerMT940(c(), opdracht("0301.SWI", "RABO", "01-01-2023"), Bank::Rabobank).mislukt);
    // What the sqlite3 shell sums per account: each line on its own account, and a bank
    // journal's line against its counter-account.
    const std::string sql
        = "SELECT R, SUM(B) FROM (SELECT REKEN R, BEDRAG B FROM TABELB UNION ALL SELECT TEGEN_REKE, -BEDRAG "
          "FROM "
          "TABELB WHERE DB_SOORT='N' AND TEGEN_REKE<>0) WHERE R IN (1020,1300,1600) GROUP BY R ORDER BY R";
    // The sqlite3 shell opens the database file on its own, so this sum does not come from the
    // program under test, and it covers only what was committed.
    const std::string uit = (dir / "som.txt").string();
    ASSERT_EQ(
        std::system(("sqlite3 -separator ' ' " + c().path().string() + " \"" + sql + "\" > " + uit).c_str()),
        0);
    std::ifstream f(uit);
    std::string rij;
    int n = 0;
    while (std::getline(f, rij)) {
        std::istringstream in(rij);
        int64_t reken = 0, centen = 0;
        in >> reken >> centen;
        EXPECT_EQ(totaal(reken), centen) << reken;
        ++n;
    }
    // If the shell returned no rows, the loop would check nothing and still pass. The count makes
    // sure that all three accounts were compared.
    EXPECT_EQ(n, 3);
    // The four transactions as the bank sees them: 100,00 and 20,00 in, 50,00 and 10,00 out, so
    // 6000 cents remain.
    EXPECT_EQ(totaal(1020), 10000 - 5000 + 2000 - 1000);
    EXPECT_TRUE(tkr::menu::OpenDagboekverschil().isZero());

    // Deleting the journal's lines recomputes the totals.
    EXPECT_EQ(VerwijderDagboekRegels(c(), "RABO"), 4);
    // The totals return to where the fixture left them: nothing on 1020, and on 1300 only the
    // debtor's invoice of 10000.
    EXPECT_EQ(totaal(1020), 0);
    EXPECT_EQ(totaal(1300), 10000);
    // With its bank account number emptied, the ING journal gives 0 in the call below, even though
    // a line has just been added to it.
    c().execute("UPDATE TABELC SET BANK_REKEN='' WHERE BOEK='ING'");
    lijn({ .reken = 4000, .bedrag = 100, .tegen = 1030, .boek = "ING" });
    EXPECT_EQ(VerwijderDagboekRegels(c(), "ING"), 0);
}

TEST_F(BankFixture, AKilledImportLeavesNoneOrAllOfItsLines)
{
    // The statement has to be large enough for a kill to land in the middle of the import.
    constexpr int kRegels = 50000;
    std::string t = ":20:X\r\n:25:NL11RABO0123456789 EUR\r\n";
    for (int i = 0; i < kRegels; ++i)
        t += ":61:240102C000000000001,00N541EREF\r\nNL00\r\n:86:/REMI/r\r\nx\r\n";
    t += ":62F:C\r\n";
    schrijf("groot.SWI", t);
    const fs::path db = c().path();
    // An SQLite connection must not be carried across a fork. The parent closes its own first, and
    // the child opens a new one.
    c().close();
    // The waits differ so that the kill can fall early, halfway or after the end. The outcome must
    // hold for each, whatever the speed of the machine.
    for (const int ms : { 30, 300, 900, 2000 }) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            c().open(db);
            ImporteerMT940(c(), opdracht("groot.SWI"), Bank::Rabobank);
            // _exit skips the exit handlers and destructors, which would otherwise run a second
            // time in this copy of the test program.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        // Once the child has been waited for, its file locks are gone and the database can be
        // opened here.
        waitpid(pid, nullptr, 0);
        c().open(db);
        const int64_t geimporteerd = c().scalar("SELECT COUNT(*) FROM TABELB WHERE ART_NUMMER=-2").toInt();
        // A round that did finish leaves its lines for the next one, so the count may be 0, 50000
        // or a higher multiple. A remainder would mean that part of an import was kept.
        EXPECT_EQ(geimporteerd % kRegels, 0) << ms;
        // The numbers run without gaps from the lines that were there.
        EXPECT_EQ(c().scalar("SELECT MAX(REGEL) FROM TABELB").toInt(),
            c().scalar("SELECT COUNT(*) FROM TABELB").toInt());
        c().close();
    }
    c().open(db);
}

// While another program writes the administration, an import of either kind says that
// nothing was posted, and posts nothing.
TEST_F(BankFixture, AnAdministrationBeingWrittenElsewherePostsNothing)
{
    schrijf("0301.SWI", kRabobank);
    pythonCsv(map() / "ing.csv", "[['20240513', 'x', 'NL44INGB0001111111', '', '', 'Af', '1,00', '', 'a.']]");
    tkr::db::Connection ander;
    ander.open(c().path());
    // BEGIN IMMEDIATE takes the write lock straight away, without a change having to be made. The
    // other connection can still read but not write.
    ander.executeScript("BEGIN IMMEDIATE");
    // The importing connection gives up after 50 milliseconds of waiting for the lock.
    sqlite3_busy_timeout(c().handle(), 50);
    const Uitkomst uitkomsten[] = {
        ImporteerMT940(c(), opdracht("0301.SWI", "RABO", "01-01-2023"), Bank::Rabobank),
        ImporteerINGCsv(c(), opdracht("ing.csv", "ING")),
    };
    for (const Uitkomst& u : uitkomsten) {
        EXPECT_TRUE(u.mislukt);
        EXPECT_EQ(u.melding, "De bankboekingen konden niet worden geimporteerd; er is niets geboekt.");
        EXPECT_EQ(u.aantal, 0);
    }
    ander.executeScript("ROLLBACK");
    EXPECT_TRUE(geimporteerd().empty());
    // A failed import must not leave its transaction open on c(). The same import is then repeated
    // with the lock gone and has to succeed.
    EXPECT_FALSE(c().inTransaction());
    EXPECT_FALSE(ImporteerMT940(c(), opdracht("0301.SWI", "RABO", "01-01-2023"), Bank::Rabobank).mislukt);
}

TEST(BankRoutines, AccountKeysAndInvoiceNumbers)
{
    EXPECT_EQ(VerwijderVoorloopNullen("0012345678"), "12345678");
    EXPECT_EQ(VerwijderVoorloopNullen("123"), "123");
    // Not every number comes back shortened. This longer row of digits and the text with letters
    // both give an empty result, which a caller has to allow for.
    EXPECT_EQ(VerwijderVoorloopNullen("00000000001234"), "");
    EXPECT_EQ(VerwijderVoorloopNullen("NL12"), "");
    struct Geval {
        const char* a;
        const char* b;
        bool zelfde;
    };
    // Leading zeros, spaces and case make no difference, but other check digits in an IBAN make
    // another account. Two numbers without any significant digit do not count as equal.
    const Geval gevallen[] = {
        { "00123456", "0123456", true },
        { "nl11 rabo 0123456789", "NL11RABO0123456789", true },
        { "NL11RABO0123456789", "NL22RABO0123456789", false },
        { "", "", false },
        { "0000", "0", false },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ZelfdeRekening(g.a, g.b), g.zelfde) << g.a << " / " << g.b;
}

TEST_F(BankFixture, AnInvoiceMatchesOnlyAsAWholeDigitRun)
{
    lijn({ .soort = "V", .reken = 1300, .bedrag = 100, .relat = 5, .subadmin = "D", .faktuur = 7715 });
    // This debtor really has a line with invoice 0. Without it the case "fakt 0 en 100" would give
    // 0 simply because there was nothing to find.
    lijn({ .soort = "V", .reken = 1300, .bedrag = 100, .relat = 5, .subadmin = "D", .faktuur = 0 });
    struct Geval {
        const char* omschrijving;
        const char* factuur;
    };
    // The 12 in "2012" is part of a longer number and does not count. In "FAKT7715." the digits
    // may follow the word directly and a point may follow them; capitals do not matter either.
    const Geval gevallen[] = {
        { "betaling fakt 2012", "0" }, { "Factuur 12", "12" }, { "FAKT7715.", "7715" },
        { "betaling 12", "0" }, // no invoice named
        { "fakt 0 en 100", "0" }, // invoice 0 never matches
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ZoekFactuurInOmschrijving(c(), 5, g.omschrijving), g.factuur) << g.omschrijving;
}

TEST(BankRoutines, ShownBankAndImporterChoice)
{
    struct Geval {
        const char* bankformat;
        const char* bank;
        const char* formaat;
    };
    // The name shown is not always the first word of the stored format: "FRIESLAN ASCII" is shown
    // as RABOBANK with CSV.
    const Geval gevallen[] = {
        { "RABOBANK MT940", "RABOBANK", "SWI" },
        { "ABN-AMROBANK TAB", "ABN-AMROBANK", "TAB" },
        { "GEEN FORMAAT", "GEEN FORMAAT.", "---------" },
        { "FRIESLAN ASCII", "RABOBANK", "CSV" },
        { "ING-BANK CSV", "ING-BANK", "CSV" },
    };
    for (const auto& g : gevallen) {
        const BankWeergave w = ToonBankFormaat(g.bankformat);
        EXPECT_EQ(w.bank + "/" + w.formaat, std::string(g.bank) + "/" + g.formaat);
    }
    Keuze k;
    EXPECT_TRUE(KiesImporteur("ING-BANK", "AFSCHRIFT.csv", k));
    EXPECT_TRUE(k.csv);
    EXPECT_FALSE(KiesImporteur("ING-BANK", "AFSCHRIFT.txt", k));
    // A TAB format of this bank can be shown, as above, but there is no importer to choose for it.
    EXPECT_FALSE(KiesImporteur("ABN-AMROBANK", "a.tab", k));
    EXPECT_TRUE(KiesImporteur("SNS-BANK", "a.SWI", k));
    // The first call set csv in this same k, so the choice of a SWI file must have set it back.
    EXPECT_FALSE(k.csv);
    EXPECT_EQ(k.bank, Bank::Sns);
}

} // namespace
