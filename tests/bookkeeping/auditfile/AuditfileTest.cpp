/*
 * Makes audit files from a small administration and reads them back in several independent ways:
 * as raw bytes, with xmllint, with Python's XML reader and with a small tag scanner. The fixture
 * fills the tables with seven balanced booking lines before each test; the tests then change
 * settings or add lines and call MaakAuditFile on the same connection. What the file should hold
 * comes either from fixed values or from a query on the booking lines, so that content, order and
 * completeness are all compared with something other than the export itself. The checks need
 * python3 and xmllint to be installed.
 */
#include "bookkeeping/auditfile/Auditfile.h"
#include "data/RecordFrame.h"

#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using tkr::auditfile::MaakAuditFile;
namespace fs = std::filesystem;

// An administration with relations, every account kind, VAT codes, an opening balance
// and a year of lines in several journals; names with characters XML reserves.
class AuditfileFixture : public tkrtest::HomeFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the statements after it change tables that must
        // already be there on c().
        HomeFixture::SetUp();
        // The name holds an é, two bytes in UTF-8 (C3 A9), and an ampersand. In the file they have
        // to come out as the single byte E9 and as &amp;.
        c().execute("UPDATE TABELA SET Bedrijf='Bakkerij Caf\xc3\xa9 & Zn', Adres='Dorpsstraat 1', "
                    "PostCode='1234 AB', "
                    "WoonPlaats='Ons Dorp', NUM_KVK='12345678', BTW_Nummer='NL001234567B01'");
        c().execute("DELETE FROM TABELC");
        // Five journals, of which BAL alone has kind B. The read-back expects four journal
        // elements in the file, since the opening balance has a place of its own there.
        c().execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN) VALUES ('BAL','B',0,''), "
                    "('KAS','N',1000,''), ('BANK','N',1020,'NL11RABO0123456789'), ('VERKOO','V',1300,''), "
                    "('INKOOP','I',1600,'')");
        c().execute(
            "INSERT INTO TABELD (NUM, NAAM, KONT_PERS1, ADRES, PLAATS, PC, IBAN_1, IBAN_1_BIC) VALUES "
            "(5, 'Jansen & <Zonen>', 'Ren\xc3\xa9', 'Laan 2', 'Stad', '1000 AA', 'NL22INGB0001234567', "
            "'INGBNL2A'), (6, 'Zonder regels', NULL, NULL, NULL, NULL, NULL, NULL)");
        c().execute(
            "INSERT INTO TABELI (NUM, NAAM, IBAN_2) VALUES (7, 'Leverancier \"X\"', 'NL55RABO0222222222')");
        c().execute("UPDATE TABELR SET NAAMREKENI='Kas & bank <1>' WHERE REKEN=1000");
        // The opening balance: cash and capital.
        lijn({ .soort = "B", .reken = 1000, .bedrag = 50000, .datum = "2024-01-01", .regel = 1 });
        // Amounts are whole cents. The two opening lines cancel out, 50000 against -50000, and a
        // positive amount must read back as a debit (D) of 500.00.
        lijn({ .soort = "B", .reken = 1999, .bedrag = -50000, .datum = "2024-01-01", .regel = 2 });
        // A sale with VAT, its receipt at the bank, a purchase paid in cash.
        lijn({ .soort = "V",
            .reken = 8000,
            .bedrag = -10000,
            .tegen = 1300,
            .relat = 5,
            .subadmin = "D",
            .btwRek = 1701,
            .btw = -2100,
            .datum = "2024-02-10",
            .faktuur = 2024001,
            .regel = 3,
            .omschrijving = "Verkoop \xc3\xa9\xc3\xa9n" });
        // The receipt settles the sale including its VAT: 10000 + 2100 = 12100 cents, booked off
        // account 1300 against bank account 1020.
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -12100,
            .tegen = 1020,
            .relat = 5,
            .subadmin = "D",
            .datum = "2024-03-01",
            .faktuur = 2024001,
            .boek = "BANK",
            .regel = 4,
            .omschrijving = "Ontvangst & dank" });
        lijn({ .soort = "I",
            .reken = 4300,
            .bedrag = 5000,
            .tegen = 1600,
            .relat = 7,
            .subadmin = "C",
            .btwRek = 1703,
            .btw = 1050,
            .datum = "2024-04-02",
            .faktuur = 77,
            .regel = 5 });
        lijn({ .soort = "N",
            .reken = 1600,
            .bedrag = 6050,
            .tegen = 1000,
            .relat = 7,
            .subadmin = "C",
            .datum = "2024-04-03",
            .regel = 6 });
        // A line without a relation, VAT or invoice. Its date, the last day of the year, puts it
        // in the last period of each booking period tried below: 3, 2 and 12.
        lijn(
            { .soort = "N", .reken = 4300, .bedrag = 999, .tegen = 1000, .datum = "2024-12-31", .regel = 7 });
    }

    fs::path bestand() const { return dir / "AuditFile.xml"; }

    // The file checked against the published XAF 3.2 schema, which lies among the shared
    // fixtures beside the source tree (TKR_SHARED_DIR names another place).
    bool volgensSchema() const
    {
        const char* gedeeld = std::getenv("TKR_SHARED_DIR");
        const fs::path xsd = (gedeeld ? fs::path(gedeeld) : tkrtest::sourceDir() / ".." / "shared")
            / "fixtures" / "auditfile" / "XmlAuditfileFinancieel3.2.xsd";
        // A missing schema is a failure and not a skipped check, so a machine without the fixtures
        // cannot pass. ADD_FAILURE does not leave the function, hence the return after it.
        if (!fs::exists(xsd)) {
            ADD_FAILURE() << "the XAF 3.2 schema is missing: " << xsd;
            return false;
        }
        std::string uit;
        // xmllint ends with 0 only if the file fits the schema. What it printed goes into the
        // failure message, as the exit code alone would not tell which element is wrong.
        const int rc = tkrtest::runProgram({ "xmllint", "--noout", "--schema", xsd.string(), bestand().string() }, &uit);
        EXPECT_EQ(rc, 0) << uit;
        return rc == 0;
    }

    // Runs a script with the audit file as its first argument. A failed assert in the script ends
    // Python with a status other than 0, so a result of 0 means that each assert held.
    int python(const std::string& script)
    {
        const fs::path p = dir / "lees.py";
        // The unnamed stream is gone at the end of this statement, which writes out and closes the
        // script before python3 opens it.
        std::ofstream(p) << script;
        return std::system(("python3 " + p.string() + " " + bestand().string()).c_str());
    }
};

TEST_F(AuditfileFixture, HoldsEveryLineOnceInBalanceAndWellFormed)
{
    // Everything after this reads the file, so there is no point in going on without it.
    ASSERT_TRUE(MaakAuditFile(c(), bestand()));
    std::ifstream f(bestand(), std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A search backwards from position 0 can match only at position 0. This therefore tests how
    // the file starts, with nothing before the XML declaration and with CR LF after it.
    EXPECT_EQ(inhoud.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<auditfile ", 0), 0u);
    EXPECT_NE(inhoud.find("Caf\xe9 &amp; Zn"), std::string::npos) << "é is the byte 0xE9";
    EXPECT_NE(inhoud.find("Jansen &amp; &lt;Zonen&gt;"), std::string::npos);
    EXPECT_EQ(inhoud.find("Zonder regels"), std::string::npos) << "a relation without lines is left out";
    // Without a schema xmllint checks only that the XML is well formed, which includes that the
    // bytes fit the encoding named in the declaration.
    EXPECT_EQ(std::system(("xmllint --noout " + bestand().string()).c_str()), 0);

    // Read back: every booking line once, each transaction in balance, the opening
    // balance equal to the opening journal, every account with its kind.
    EXPECT_EQ(python(R"(
import sys, xml.etree.ElementTree as ET
ns = {'x': 'http://www.auditfiles.nl/XAF/3.2'}
root = ET.parse(sys.argv[1]).getroot()
def cents(e):
    v = round(float(e.find('x:amnt', ns).text) * 100)
    return v if e.find('x:amntTp', ns).text == 'D' else -v
regels = [l.find('x:nr', ns).text for l in root.iter('{http://www.auditfiles.nl/XAF/3.2}trLine')]
regels += [l.find('x:nr', ns).text for l in root.iter('{http://www.auditfiles.nl/XAF/3.2}obLine')]
eigen = sorted(int(n) for n in regels if '.' not in n)
assert eigen == [1, 2, 3, 4, 5, 6, 7], eigen
for t in root.iter('{http://www.auditfiles.nl/XAF/3.2}transaction'):
    assert sum(cents(l) for l in t.findall('x:trLine', ns)) == 0, t.find('x:nr', ns).text
ob = {l.find('x:accID', ns).text: cents(l) for l in root.iter('{http://www.auditfiles.nl/XAF/3.2}obLine')}
assert ob == {'1000': 50000, '1999': -50000}, ob
soorten = {a.find('x:accID', ns).text: a.find('x:accTp', ns).text for a in root.iter('{http://www.auditfiles.nl/XAF/3.2}ledgerAccount')}
assert soorten['1000'] == 'B' and soorten['1999'] == 'B' and soorten['4300'] == 'P', soorten
assert [r.find('x:custSupID', ns).text for r in root.iter('{http://www.auditfiles.nl/XAF/3.2}customerSupplier')] == ['5', '7']
assert root.find('.//x:customerSupplier/x:custSupName', ns).text == 'Jansen & <Zonen>'
assert root.find('.//x:companyName', ns).text == 'Bakkerij Caf\u00e9 & Zn'
assert len(root.findall('.//x:journal', ns)) == 4
)"),
        0);

    EXPECT_TRUE(volgensSchema());
}

// The booking period decides the header's dates, the periods and the VAT rates; the
// file follows the published schema whatever the period.
TEST_F(AuditfileFixture, PeriodsAreTheMonthsOfTheBookingPeriod)
{
    // Three rate columns with three different values, so that the description in the file tells
    // which one was used. All the periods below must give the 21 of BTW_PERC12, not 0 or 19.
    c().execute("UPDATE TABELW SET BTW_PERC1=0, BTW_PERC11=19, BTW_PERC12=21 WHERE BTW_ID=1");
    c().execute("UPDATE TABELA SET BTW_Nummer=NULL"); // a firm without a VAT number
    const struct {
        const char* van;
        const char* tot;
        const char* perioden; // description, start and end of each period
        // The period numbers of the transactions (bank, purchases, two memorial, sales): a
        // date outside the booking period counts in the nearest period.
        const char* transacties;
    } gevallen[] = {
        { "01-04-2024", "30-06-2024",
            "april 2024 2024-04-01 2024-04-30|mei 2024 2024-05-01 2024-05-31|juni 2024 2024-06-01 2024-06-30|",
            "1 1 1 3 1 " },
        { "15-11-2024", "10-01-2025",
            "november 2024 2024-11-15 2024-11-30|december 2024 2024-12-01 2024-12-31|"
            "januari 2025 2025-01-01 2025-01-10|",
            "1 1 1 2 1 " },
        { "01-01-2024", "31-12-2024", nullptr, "3 4 4 12 2 " },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.van);
        c().execute("UPDATE TABELA SET Boekja_van=?, Boekja_tot=?", { g.van, g.tot });
        // Each round writes over the file of the round before, so replacing an existing file is
        // tested along the way.
        ASSERT_TRUE(MaakAuditFile(c(), bestand()));
        std::string uit;
        ASSERT_EQ(tkrtest::runProgram({ "python3", "-c", R"(
import sys, xml.etree.ElementTree as ET
ns = {'x': 'http://www.auditfiles.nl/XAF/3.2'}
root = ET.parse(sys.argv[1]).getroot()
h = root.find('x:header', ns)
print(h.find('x:startDate', ns).text, h.find('x:endDate', ns).text)
print(''.join('%s %s %s|' % (p.find('x:periodDesc', ns).text, p.find('x:startDatePeriod', ns).text,
    p.find('x:endDatePeriod', ns).text) for p in root.iter('{http://www.auditfiles.nl/XAF/3.2}period')))
print(''.join(t.find('x:periodNumber', ns).text + ' ' for t in root.iter('{http://www.auditfiles.nl/XAF/3.2}transaction')))
print([v.find('x:vatDesc', ns).text for v in root.iter('{http://www.auditfiles.nl/XAF/3.2}vatCode')][0])
)",
                                    bestand().string() },
                      &uit),
            0)
            << uit;
        // The script prints four lines, read here in the same order: header dates, periods, period
        // numbers and the first VAT description. Each period number is followed by a space, also
        // the last, which is why the expected strings end in one.
        std::istringstream regels(uit);
        std::string kop, perioden, transacties, btw;
        std::getline(regels, kop);
        std::getline(regels, perioden);
        std::getline(regels, transacties);
        std::getline(regels, btw);
        // The administration stores day-month-year and the file holds year-month-day: 15-11-2024
        // must come out as 2024-11-15.
        const std::string van = tkr::data::IsoDatum(g.van).value();
        const std::string tot = tkr::data::IsoDatum(g.tot).value();
        EXPECT_EQ(kop, van + " " + tot);
        // The full year has no list written out. The script ends each period with a bar, so twelve
        // bars mean twelve months.
        if (g.perioden)
            EXPECT_EQ(perioden, g.perioden);
        else
            EXPECT_EQ(std::count(perioden.begin(), perioden.end(), '|'), 12);
        EXPECT_EQ(transacties, g.transacties);
        EXPECT_EQ(btw, "BTW-code 1 (21%)");
        EXPECT_TRUE(volgensSchema());
    }
}

// The lines as the file lists them: "journal:line" for the transactions, "B:line" for
// the opening balance; the VAT and counter-account lines left out.
std::vector<std::string> regelsInBestand(const fs::path& bestand)
{
    std::ifstream f(bestand, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Gives the text from just past the tag up to the next "<". That is the whole value, because a
    // "<" inside a value is written as &lt; in XML.
    const auto waardeNa = [&](const std::string& tag, size_t plek) {
        const size_t begin = plek + tag.size();
        return inhoud.substr(begin, inhoud.find('<', begin) - begin);
    };
    std::vector<std::string> regels;
    std::string journaal;
    for (size_t i = inhoud.find('<'); i != std::string::npos; i = inhoud.find('<', i + 1)) {
        // The journal code stands before the journal's lines, so the last code seen holds for each
        // trLine until the next one.
        if (inhoud.compare(i, 7, "<jrnID>") == 0)
            journaal = waardeNa("<jrnID>", i);
        // The line tag and the number tag are matched as one string. A transaction has an nr too,
        // and that one must not be taken for a line.
        for (const auto& [tag, soort] : { std::pair<std::string, std::string> { "<trLine><nr>", "" },
                 std::pair<std::string, std::string> { "<obLine><nr>", "B" } })
            if (inhoud.compare(i, tag.size(), tag) == 0) {
                const std::string nr = waardeNa(tag, i);
                if (nr.find('.') == std::string::npos)
                    regels.push_back((soort.empty() ? journaal : soort) + ":" + nr);
            }
    }
    return regels;
}

// However the lines were stored, the file lists the opening balance in line order and
// the journals one after the other, each in line order: as the journal index reads them.
TEST_F(AuditfileFixture, ListsTheLinesInJournalAndLineOrderHoweverTheyWereStored)
{
    struct Geval {
        const char* naam;
        std::vector<tkrtest::Lijn> lijnen;
    };
    // The line numbers in these cases stay clear of 1 to 7, which the fixture has already used.
    const std::vector<Geval> gevallen {
        { "journals interleaved, each stored in line order",
            { { .soort = "N", .reken = 4300, .bedrag = 1, .tegen = 1020, .boek = "BANK", .regel = 20 },
                { .soort = "N", .reken = 4300, .bedrag = 2, .tegen = 1000, .regel = 21 },
                { .soort = "N", .reken = 4300, .bedrag = 3, .tegen = 1020, .boek = "BANK", .regel = 22 } } },
        { "a journal renumbered after an insert",
            { { .soort = "N", .reken = 4300, .bedrag = 1, .tegen = 1000, .regel = 30 },
                { .soort = "N", .reken = 4300, .bedrag = 2, .tegen = 1000, .regel = 10 },
                { .soort = "N", .reken = 4300, .bedrag = 3, .tegen = 1000, .regel = 20 } } },
        { "an opening line stored after a later one",
            { { .soort = "B", .reken = 1000, .bedrag = 5, .regel = 12 },
                { .soort = "B", .reken = 1999, .bedrag = -5, .regel = 11 } } },
        { "journal codes that differ only in case",
            { { .soort = "N", .reken = 4300, .bedrag = 1, .tegen = 1000, .boek = "Kas", .regel = 50 },
                { .soort = "N", .reken = 4300, .bedrag = 2, .tegen = 1000, .boek = "KAS", .regel = 51 } } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case starts again from the fixture's seven lines. The export runs inside the open
        // savepoint on the same connection, so it sees lines that were never committed.
        c().execute("SAVEPOINT geval");
        // The lines are stored in the order listed. The renumbered journal goes in as 30, 10, 20
        // and has to come out as 10, 20, 30.
        for (const tkrtest::Lijn& l : g.lijnen)
            lijn(l);
        std::vector<std::string> verwacht;
        c().forEach("SELECT 'B:' || REGEL FROM TABELB WHERE DB_SOORT='B' ORDER BY REGEL", {},
            [&](const std::vector<tkr::db::Value>& v) {
                verwacht.push_back(v[0].toText());
                return true;
            });
        // In SQL a comparison with NULL is never true, so a line without a kind would drop out of
        // the expected list without the second condition.
        c().forEach("SELECT TRIM(S) || ':' || REGEL FROM TABELB WHERE DB_SOORT<>'B' OR DB_SOORT IS NULL "
                    "ORDER BY S, DB_SOORT, REGEL",
            {}, [&](const std::vector<tkr::db::Value>& v) {
                verwacht.push_back(v[0].toText());
                return true;
            });
        ASSERT_TRUE(MaakAuditFile(c(), bestand()));
        EXPECT_EQ(regelsInBestand(bestand()), verwacht);
        // ROLLBACK TO undoes the lines but leaves the savepoint itself open. RELEASE closes it;
        // without that the next case would nest inside this one.
        c().execute("ROLLBACK TO geval");
        c().execute("RELEASE geval");
    }
}

// Journals of thousands of interleaved lines with descriptions of every length, one
// longer than the blocks they are put aside in, come back whole and in order.
TEST_F(AuditfileFixture, ManyLinesAndLongDescriptionsComeBackWhole)
{
    // One transaction around the inserts, since SQLite would otherwise commit each of the 3000
    // lines separately.
    c().execute("BEGIN");
    std::map<std::string, std::string> omschrijvingen; // by line number
    for (int i = 0; i < 3000; ++i) {
        const int64_t regel = 100 + i;
        // Lengths run from 0 to 96 and the number at the end makes each text unique: i = 100 gives
        // "www#100". A text that ended up at the wrong line or lost a piece is therefore noticed.
        std::string o = std::string(static_cast<size_t>(i % 97), 'a' + static_cast<char>(i % 26)) + "#"
            + std::to_string(i);
        // The closing mark differs from the rest of the text, so that a lost last character shows
        // too.
        if (i == 1500)
            o = std::string(1'100'000, 'L') + "!"; // longer than a block of the file as well
        // Odd numbers go to KAS and even ones to BANK. Each journal gets 1500 lines stored in
        // turn, which the export has to pull apart.
        lijn({ .soort = "N",
            .reken = 4300,
            .bedrag = i + 1,
            .tegen = i % 2 ? 1000 : 1020,
            .faktuur = i,
            .boek = i % 2 ? "KAS" : "BANK",
            .regel = regel,
            .omschrijving = o });
        omschrijvingen[std::to_string(regel)] = o;
    }
    c().execute("COMMIT");
    ASSERT_TRUE(MaakAuditFile(c(), bestand()));

    std::ifstream f(bestand(), std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t gevonden = 0;
    for (size_t i = inhoud.find("<trLine><nr>"); i != std::string::npos;
         i = inhoud.find("<trLine><nr>", i + 1)) {
        // 12 is the length of the tag pair searched for, and the 6 further down that of "<desc>".
        const size_t nr = i + 12;
        const std::string regel = inhoud.substr(nr, inhoud.find('<', nr) - nr);
        const auto o = omschrijvingen.find(regel);
        // The fixture's own lines and the ones the export adds are not in the map and are passed
        // over.
        if (o == omschrijvingen.end())
            continue;
        // The first description after the line number is the line's own. The texts hold only
        // letters, digits, "#" and "!", so they stand in the file unescaped and can be compared as
        // they are.
        const size_t d = inhoud.find("<desc>", nr) + 6;
        ASSERT_EQ(inhoud.substr(d, inhoud.find('<', d) - d), o->second) << regel;
        ++gevonden;
    }
    // The loop judges only the lines it comes across. This count shows that none of the 3000 is
    // missing, and the ordered list after it that none appears twice.
    EXPECT_EQ(gevonden, omschrijvingen.size());
    std::vector<std::string> verwacht;
    c().forEach("SELECT 'B:' || REGEL FROM TABELB WHERE DB_SOORT='B' ORDER BY REGEL", {},
        [&](const std::vector<tkr::db::Value>& v) {
            verwacht.push_back(v[0].toText());
            return true;
        });
    c().forEach("SELECT TRIM(S) || ':' || REGEL FROM TABELB WHERE DB_SOORT<>'B' ORDER BY S, DB_SOORT, REGEL",
        {}, [&](const std::vector<tkr::db::Value>& v) {
            verwacht.push_back(v[0].toText());
            return true;
        });
    EXPECT_EQ(regelsInBestand(bestand()), verwacht);
}

TEST_F(AuditfileFixture, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    // The folder does not exist, and the export has to report failure instead of making it.
    EXPECT_FALSE(MaakAuditFile(c(), dir / "ontbreekt" / "AuditFile.xml"));
    std::ofstream(bestand()) << "oud";
    // A folder with something in it occupies the .tmp name, so this attempt fails as well, now
    // with an older AuditFile.xml in place that must keep its content.
    fs::create_directories(dir / "AuditFile.xml.tmp" / "bezet");
    EXPECT_FALSE(MaakAuditFile(c(), bestand()));
    std::ifstream f(bestand());
    std::string oud;
    f >> oud;
    EXPECT_EQ(oud, "oud");
}

} // namespace
