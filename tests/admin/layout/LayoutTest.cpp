/*
 * Checks the database of a newly made administration: its tables, columns, indexes and seed rows,
 * and what creation does when it cannot finish. Most tests share a fixture that makes a fresh file
 * for each test, so one may drop indexes or add rows without affecting another. The expected
 * layout is written out as literals and compared with what SQLite's own catalogue reports. Indexes
 * are checked twice: their columns against a fixed map, and their use through the query plans of
 * typical statements. The last two tests do without the fixture because they need a creation that
 * fails.
 */
#include "admin/layout/AdministratieLayout.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace tkr;

namespace {

class NieuweAdministratie : public ::testing::Test {
protected:
    // The connection comes back open on the new file, so the tests query it without opening it
    // themselves.
    void SetUp() override { admin::MaakAdministratieBestand(dir / "NIEUW.db", c); }
    // Declared before the connection: members are destroyed in reverse order, so the connection
    // goes before the directory that holds its file.
    tkrtest::TempDir dir;
    db::Connection c;
};

TEST_F(NieuweAdministratie, HasEverySixteenTablesWithTheirColumnCounts)
{
    struct Verwacht {
        const char* tabel;
        size_t kolommen;
    };
    const Verwacht verwacht[] = { { "TABELA", 81 }, { "TABELB", 18 }, { "TABELC", 13 }, { "TABELD", 53 },
        { "TABELE", 7 }, { "TABELF", 8 }, { "TABELG", 3 }, { "TABELH", 3 }, { "TABELI", 53 }, { "TABELJ", 2 },
        { "TABELK", 19 }, { "TABELO", 13 }, { "TABELR", 18 }, { "TABELS", 53 }, { "TABELT", 13 },
        { "TABELW", 14 } };
    // The loop below only finds tables that are missing or have the wrong width; this count is
    // what notices an extra one.
    EXPECT_EQ(c.tables().size(), 16u);
    for (const auto& v : verwacht) {
        SCOPED_TRACE(v.tabel);
        // Fatal, because the column count of a table that is not there would only add a second,
        // misleading failure.
        ASSERT_TRUE(c.tableExists(v.tabel));
        EXPECT_EQ(c.columns(v.tabel).size(), v.kolommen);
    }
    // Asked for separately because indexKolommen does not look at TABELR.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name='indxReken' AND "
                       "tbl_name='TABELR'")
                  .toInt(),
        1);
}

// Index name and its table and columns, in order ("TABELB: S,DB_SOORT,REGEL"), of the
// booking lines and the relation tables.
std::map<std::string, std::string> indexKolommen(db::Connection& c)
{
    std::map<std::string, std::string> gevonden;
    // The inner select reads the columns of one index by seqno, and group_concat joins them in
    // that order. upper() is needed because columns are declared in mixed case: indxDNum lies over
    // "num" and comes out as "TABELD: NUM". An index on these four tables that kIndexen does not
    // name also lands in the result, so it fails the comparison too.
    const auto rs
        = c.query("SELECT name, tbl_name || ': ' || (SELECT upper(group_concat(name, ',')) FROM "
                  "(SELECT name FROM pragma_index_info(m.name) ORDER BY seqno)) FROM sqlite_master m "
                  "WHERE type='index' AND tbl_name IN ('TABELB', 'TABELD', 'TABELI', 'TABELS')");
    for (const auto& r : rs.rows())
        gevonden[r[0].toText()] = r[1].toText();
    return gevonden;
}

// The order of the columns matters as much as their choice. In indxBDagboek, REGEL follows
// directly on S and DB_SOORT, so once those two are fixed the lines come out sorted by REGEL;
// TEGEN_REKE, DATUM and REKEN behind it let a query that needs only these columns skip the table.
// A change to an index in the layout has to be made here as well.
const std::map<std::string, std::string> kIndexen = {
    { "indxBRegel", "TABELB: REGEL" },
    { "indxBDagboek", "TABELB: S,DB_SOORT,REGEL,TEGEN_REKE,DATUM,REKEN" },
    { "indxBDagboekFaktuur", "TABELB: S,DB_SOORT,FAKTUUR" },
    { "indxBSaldo", "TABELB: S,DB_SOORT,TEGEN_REKE,DATUM,SUBADMIN,BEDRAG,BTW_BEDRAG" },
    { "indxBRelat", "TABELB: RELAT,DATUM,SUBADMIN,TEGEN_REKE,BEDRAG" },
    { "indxBReken", "TABELB: REKEN,DATUM,DB_SOORT,BEDRAG,BTW_BEDRAG" },
    { "indxBTegenReke", "TABELB: TEGEN_REKE,DATUM,REKEN,BEDRAG" },
    { "indxBDatum", "TABELB: DATUM" },
    { "indxBFaktuur", "TABELB: FAKTUUR" },
    { "indxBBtwRek", "TABELB: BTW_REK" },
    { "indxBTotalen", "TABELB: DB_SOORT,REKEN,TEGEN_REKE,BTW_REK,RELAT,DICHT,DATUM,BEDRAG,BTW_BEDRAG" },
    { "indxDNum", "TABELD: NUM" },
    { "indxINum", "TABELI: NUM" },
    { "indxSNum", "TABELS: NUM" },
};

// Gives the plan as text, one step per line. EXPLAIN QUERY PLAN does not run the statement, so an
// UPDATE can be examined without changing a row. Column 3 of its result is the readable
// description; the columns before it only number the steps.
std::string plan(db::Connection& c, const std::string& sql)
{
    std::string uit;
    const auto rs = c.query("EXPLAIN QUERY PLAN " + sql);
    for (const auto& r : rs.rows())
        uit += r[3].toText() + "\n";
    return uit;
}

TEST_F(NieuweAdministratie, BookingLinesAreIndexedForTheSelectionsFromCreation)
{
    EXPECT_EQ(indexKolommen(c), kIndexen);
    // How the engine answers the statements the indexes are for: from an index, without
    // sorting what an index gives in order, and sums without reading the lines.
    struct Geval {
        const char* sql;
        // Matched as plain text within the plan. The space that ends "INDEX indxBDagboek " is
        // deliberate: without it indxBDagboekFaktuur would match too.
        const char* welGebruikt;
        // "SCAN TABELB" also matches a scan that walks a whole index, so its absence means the
        // rows are really searched for. "TEMP B-TREE" is the step SQLite adds when it has to sort
        // or group for itself.
        const char* nietGebruikt;
    };
    // The plus in "+DATUM" keeps SQLite from using an index for that term, which leaves the choice
    // to the other conditions. The FAKTUU statement stands here twice because a case holds one
    // wanted text, and both its tables need checking. The last case does read every line, so it
    // forbids the sort and not the scan: its four GROUP BY columns are the first four of
    // indxBTotalen, and the groups arrive in order.
    const Geval gevallen[] = {
        { "SELECT MAX(REGEL) FROM TABELB", "COVERING INDEX indxBRegel", "SCAN TABELB" },
        { "UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=5", "INDEX indxBRegel", "SCAN TABELB" },
        { "SELECT * FROM TABELB WHERE RELAT=17 AND DATUM BETWEEN '1900-01-01' AND '2024-12-31'",
            "INDEX indxBRelat", "SCAN TABELB" },
        { "SELECT * FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND S='KAS' AND DB_SOORT='N' AND "
          "TABELB.TEGEN_REKE=1000 AND +DATUM BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY REGEL",
            "INDEX indxBDagboek ", "TEMP B-TREE" },
        { "SELECT TABELB.REGEL AS REGEL FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND S='KAS' AND "
          "DB_SOORT='N' AND TABELB.TEGEN_REKE=1000 AND +DATUM BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY "
          "REGEL",
            "COVERING INDEX indxBDagboek ", "TEMP B-TREE" },
        { "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND S='FAKTUU' AND DB_SOORT='F' AND "
          "+DATUM BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY FAKTUUR",
            "INDEX indxBDagboekFaktuur", "TEMP B-TREE" },
        { "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND S='FAKTUU' AND DB_SOORT='F' AND "
          "+DATUM BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY FAKTUUR",
            "INDEX indxDNum", "SCAN TABELD" },
        { "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S='KAS' AND DB_SOORT='N' "
          "AND TEGEN_REKE=1000 AND DATUM BETWEEN '2024-01-01' AND '2024-12-31'",
            "COVERING INDEX indxBSaldo", "SCAN TABELB" },
        { "SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'B' AND REKEN=8001", "COVERING INDEX indxBReken",
            "SCAN TABELB" },
        { "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN<>1300 AND TEGEN_REKE=1300",
            "COVERING INDEX indxBTegenReke", "SCAN TABELB" },
        { "SELECT SUM(BTW_BEDRAG) FROM TABELB WHERE DB_SOORT<>'B' AND ((SUBADMIN='D' AND REKEN=1300) OR "
          "(SUBADMIN='C' AND REKEN=1600)) AND BTW_REK=1701",
            "INDEX indxBBtwRek", "SCAN TABELB" },
        // What the recompute of the ledger totals reads of every line.
        { "SELECT DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, SUM(BEDRAG), SUM(BTW_BEDRAG) FILTER (WHERE RELAT<>0) "
          "FROM TABELB WHERE DICHT IS NOT TRUE AND +DATUM BETWEEN '2024-01-01' AND '2024-12-31' "
          "GROUP BY DB_SOORT, REKEN, TEGEN_REKE, BTW_REK",
            "COVERING INDEX indxBTotalen", "TEMP B-TREE" },
    };
    for (const auto& g : gevallen) {
        const std::string p = plan(c, g.sql);
        // Not fatal, so one run reports every statement that lost its index, each with its full
        // plan.
        EXPECT_NE(p.find(g.welGebruikt), std::string::npos) << g.sql << "\n" << p;
        EXPECT_EQ(p.find(g.nietGebruikt), std::string::npos) << g.sql << "\n" << p;
    }
}

TEST_F(NieuweAdministratie, IndexesOfAnEarlierLayoutAreMadeAgainOverTheirNewColumns)
{
    // A file indexed as before: the journal index over the date, no line-number index,
    // a relation table without its index; and the lines it holds stay as they are.
    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, DATUM) VALUES ('KAS', 'N', 1, '2024-03-01')");
    c.execute("DROP INDEX indxBDagboek");
    // The name is right but the columns are not, so a repair that only looked for missing names
    // would pass this index by.
    c.execute("CREATE INDEX indxBDagboek ON TABELB(S, DB_SOORT, DATUM)");
    c.execute("DROP INDEX indxBRegel");
    c.execute("DROP INDEX indxSNum");
    // Makes sure the steps above really spoiled the indexes; otherwise the comparison after the
    // repair would prove nothing.
    ASSERT_NE(indexKolommen(c), kIndexen);
    admin::MaakBoekingsIndexen(c);
    EXPECT_EQ(indexKolommen(c), kIndexen);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE S='KAS' AND REGEL=1").toInt(), 1);
    // Where they are as they should be, nothing is made again.
    const auto sql = [&] {
        const auto rs = c.query("SELECT name, sql FROM sqlite_master ORDER BY name");
        std::vector<std::vector<db::Value>> rijen;
        for (const auto& r : rs.rows())
            rijen.emplace_back(r.begin(), r.end());
        return rijen;
    };
    const auto voor = sql();
    admin::MaakBoekingsIndexen(c);
    EXPECT_EQ(sql(), voor);
}

TEST_F(NieuweAdministratie, ColumnsStandInTheirOrder)
{
    // Spot checks of names and positions that other parts of the program copy by position.
    struct Kolom {
        const char* tabel;
        size_t positie;
        const char* naam;
    };
    // Positions count from zero, so { "TABELA", 80 } is the last of its 81 columns. A column
    // inserted in the middle shifts the ones behind it and shows up here, even where the count was
    // adjusted to match.
    const Kolom kolommen[] = {
        { "TABELA", 0, "versienum" },
        { "TABELA", 29, "logoopenposten" },
        { "TABELA", 30, "UpdateMut" },
        { "TABELA", 80, "bbalansberekend" },
        { "TABELB", 3, "Regel" },
        { "TABELB", 10, "Bedrag" },
        { "TABELB", 17, "DICHT" },
        { "TABELD", 0, "num" },
        { "TABELD", 52, "iban_2_bic" },
        { "TABELK", 3, "kostplaats" },
        { "TABELK", 18, "plusofmin" },
        { "TABELR", 2, "reken" },
        { "TABELW", 13, "BTW_PERC12" },
        { "TABELT", 10, "Bedrag" },
    };
    for (const auto& k : kolommen) {
        SCOPED_TRACE(std::string(k.tabel) + "." + k.naam);
        auto cols = c.columns(k.tabel);
        // Must stop the test, since the next line indexes with this position.
        ASSERT_LT(k.positie, cols.size());
        EXPECT_EQ(cols[k.positie].name, k.naam);
    }
    // The three relation tables share one column list.
    auto d = c.columns("TABELD"), i = c.columns("TABELI"), s = c.columns("TABELS");
    for (size_t n = 0; n < d.size(); ++n) {
        EXPECT_EQ(d[n].name, i[n].name);
        EXPECT_EQ(d[n].name, s[n].name);
    }
}

TEST_F(NieuweAdministratie, HoldsExactlyTheSeedRows)
{
    struct Aantal {
        const char* tabel;
        int64_t rijen;
    };
    const Aantal aantallen[] = { { "TABELA", 1 }, { "TABELB", 0 }, { "TABELC", 8 }, { "TABELD", 0 },
        { "TABELE", 3 }, { "TABELF", 2 }, { "TABELG", 25 }, { "TABELH", 75 }, { "TABELI", 0 },
        { "TABELJ", 0 }, { "TABELK", 0 }, { "TABELO", 0 }, { "TABELR", 39 }, { "TABELS", 0 }, { "TABELT", 0 },
        { "TABELW", 20 } };
    for (const auto& a : aantallen) {
        SCOPED_TRACE(a.tabel);
        EXPECT_EQ(c.scalar(std::string("SELECT COUNT(*) FROM ") + a.tabel).toInt(), a.rijen);
    }
    // Together with the row count above and the distinct count below, this shows that the numbers
    // 1 to 75 each occur once: 75 rows, all within the range, with 75 different values.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELH WHERE regeltekst IS NULL AND linksofrechts IS NULL AND "
                       "regelnummer BETWEEN 1 AND 75")
                  .toInt(),
        75);
    EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT regelnummer) FROM TABELH").toInt(), 75);
}

TEST_F(NieuweAdministratie, SeedValuesAreThoseOfANewAdministration)
{
    auto a = c.query("SELECT * FROM TABELA");
    EXPECT_EQ(a["versienum"].toInt(), 1);
    EXPECT_EQ(a["Boekjaar"].toText(), "9999");
    EXPECT_EQ(a["Bedrijf"].toText(), "Nieuwe Administratie");
    // TABELA keeps its dates as text with the day first, while the Datum of TABELC, checked
    // further down, has the year first.
    EXPECT_EQ(a["Boekja_van"].toText(), "01-01-1900");
    EXPECT_EQ(a["Boekja_tot"].toText(), "31-12-2100");
    EXPECT_EQ(a["TotDatum"].toText(), "31-12-9999");
    EXPECT_EQ(a["Deb_Dagen"].toInt(), 14);
    EXPECT_TRUE(a["toonalleboekingen"].toBool());
    EXPECT_FALSE(a["BTW"].toBool());
    EXPECT_TRUE(a["Wachtwoord"].isNull());
    EXPECT_TRUE(a["logofactuur"].isNull());

    // Sorted by rowid, so the order in which the journals were inserted is checked along with
    // their codes.
    auto dagboeken = c.query("SELECT boek, DB_Soort, Tegenreken, Datum FROM TABELC ORDER BY rowid");
    const char* codes[] = { "BAL", "KAS", "BANK", "GIRO", "INKOOP", "FAKTUU", "VERKOO", "MEMORI" };
    for (const char* code : codes) {
        // Ends the test when there are too few rows, before a value is read past the last one. A
        // ninth row would go unnoticed here; HoldsExactlyTheSeedRows counts them.
        ASSERT_FALSE(dagboeken.eof());
        EXPECT_EQ(dagboeken["boek"].toText(), code);
        dagboeken.moveNext();
    }
    auto faktuu = c.query("SELECT * FROM TABELC WHERE boek='FAKTUU'");
    EXPECT_EQ(faktuu["DB_Soort"].toText(), "F");
    EXPECT_EQ(faktuu["Tegenreken"].toInt(), 1300);
    EXPECT_EQ(faktuu["Datum"].toText(), "2006-12-31");

    auto debiteuren = c.query("SELECT * FROM TABELR WHERE reken=1300");
    EXPECT_EQ(debiteuren["subadmin"].toText(), "D");
    EXPECT_EQ(debiteuren["naamrekeni"].toText(), "Debiteuren");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELR WHERE tegen_reke='T'").toInt(), 3);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELR WHERE reken BETWEEN 1705 AND 1708").toInt(), 0);

    auto hoog = c.query("SELECT * FROM TABELW WHERE BTW_ID=1");
    EXPECT_EQ(hoog["BTW_REK"].toInt(), 1701);
    // One row holds several percentages side by side: BTW_ID 1 has 18.5 in BTW_PERC8 and 21 in
    // BTW_PERC12.
    EXPECT_DOUBLE_EQ(hoog["BTW_PERC8"].toDouble(), 18.5);
    EXPECT_DOUBLE_EQ(hoog["BTW_PERC12"].toDouble(), 21);
    auto laag = c.query("SELECT * FROM TABELW WHERE BTW_ID=4");
    EXPECT_EQ(laag["BTW_REK"].toInt(), 1704);
    EXPECT_DOUBLE_EQ(laag["BTW_PERC12"].toDouble(), 9);
    // Of the 20 seeded rows, the 16 with a BTW_ID above 4 are empty places, with account 0 and
    // rate 0.
    EXPECT_EQ(
        c.scalar("SELECT COUNT(*) FROM TABELW WHERE BTW_ID>4 AND BTW_REK=0 AND BTW_PERC12=0").toInt(), 16);
}

TEST_F(NieuweAdministratie, TextAndColumnNamesCompareWithoutRegardToCase)
{
    // SQLite ignores case in table and column names by itself, but compares text exactly unless a
    // collation says otherwise. That 'kas' finds 'KAS' is therefore something the program has to
    // arrange, and the stored spelling is what comes back.
    EXPECT_EQ(c.scalar("SELECT boek FROM TABELC WHERE BOEK='kas'").toText(), "KAS");
    EXPECT_EQ(c.scalar("SELECT BOEKJA_VAN FROM tabela").toText(), "01-01-1900");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELR WHERE SUBADMIN='d'").toInt(), 1);
    // Nothing but the program keeps keys unique.
    c.execute("INSERT INTO TABELC (boek) VALUES ('KAS')");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELC WHERE boek='KAS'").toInt(), 2);
}

TEST(AdministratieAanmaken, RefusesAnExistingFileAndLeavesItAlone)
{
    tkrtest::TempDir dir;
    // The content is no database at all, so the comparison at the end shows that not a byte was
    // written, not merely that the tables survived.
    tkrtest::writeFile(dir / "X.db", "niet aanraken");
    db::Connection c;
    EXPECT_THROW(admin::MaakAdministratieBestand(dir / "X.db", c), db::DbError);
    EXPECT_EQ(tkrtest::readFile(dir / "X.db"), "niet aanraken");
}

TEST(AdministratieAanmaken, AFailureLeavesNothingHalfMade)
{
    tkrtest::TempDir dir;
    db::Connection c;
    c.open(dir / "half.db", db::Connection::Mode::Create);
    c.execute("CREATE TABLE TABELH (x INTEGER)"); // makes the creation fail half-way
    // Calls the layout step directly on an open connection, since MaakAdministratieBestand would
    // already refuse the existing file and never reach the clash over TABELH.
    EXPECT_THROW(admin::MaakAdministratieLayout(c), db::DbError);
    // Neither table may remain after the error: creation has to succeed as a whole or be undone as
    // a whole.
    EXPECT_FALSE(c.tableExists("TABELA"));
    EXPECT_FALSE(c.tableExists("TABELC"));
}

} // namespace
