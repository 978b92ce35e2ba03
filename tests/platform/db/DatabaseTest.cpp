#include "platform/db/Database.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace tkr;
using namespace tkr::db;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir / ("DEMO" + std::string(kDatabaseExtension));
        db.open(file, Connection::Mode::Create);
        db.executeScript("CREATE TABLE TABELB (REGEL INTEGER PRIMARY KEY, OMSCHR TEXT, BEDRAG INTEGER, "
                         "DATUM date, KOERS REAL)");
    }
    tkrtest::TempDir dir;
    std::filesystem::path file;
    Connection db;
};

TEST_F(DatabaseTest, TextsThatLookLikeSqlAreStoredUnchanged)
{
    const std::vector<std::string> texts = {
        "d'Hondt",
        "x'); DROP TABLE TABELB; --",
        "100%_",
        "'t Hoekje",
        "\"quoted\"",
        "",
        "café ñ €",
        "a\\b",
    };
    int64_t regel = 1;
    for (const auto& t : texts)
        db.execute("INSERT INTO TABELB (REGEL, OMSCHR) VALUES (?, ?)", { regel++, t });
    Recordset rs = db.query("SELECT OMSCHR FROM TABELB ORDER BY REGEL");
    ASSERT_EQ(rs.recordCount(), texts.size());
    for (const auto& t : texts) {
        EXPECT_EQ(rs["omschr"].toText(), t);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(db.tableExists("tabelb"));
    // A literal LIKE search finds the percent sign and the underscore only as themselves.
    auto n = db.scalar("SELECT count(*) FROM TABELB WHERE OMSCHR LIKE ? ESCAPE '\\'",
        { "%" + Connection::likeLiteral("0%_") + "%" });
    EXPECT_EQ(n.toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM TABELB WHERE OMSCHR LIKE ? ESCAPE '\\'",
                    { "%" + Connection::likeLiteral("a\\b") + "%" })
                  .toInt(),
        1);
}

TEST_F(DatabaseTest, StatementsAreCheckedBeforeTheyRun)
{
    // Two statements in one call, a wrong number of values and bad SQL are refused.
    EXPECT_THROW(db.execute("DELETE FROM TABELB; DROP TABLE TABELB"), DbError);
    EXPECT_THROW(db.execute("INSERT INTO TABELB (REGEL, OMSCHR) VALUES (?, ?)", { 1 }), DbError);
    EXPECT_THROW(db.query("SELEKT 1"), DbError);
    EXPECT_TRUE(db.tableExists("TABELB"));
    EXPECT_THROW(db.attach(dir / "other.db", "x; DROP TABLE TABELB"), DbError);
}

TEST_F(DatabaseTest, FailedChangeInsideTransactionLeavesFileAsItWas)
{
    for (int i = 1; i <= 10; ++i)
        db.execute("INSERT INTO TABELB (REGEL, BEDRAG) VALUES (?, ?)", { i, Money::fromCents(i * 100) });
    try {
        Transaction t(db);
        // Shift lines 4..10 up by one, then fail on a duplicate key before committing.
        db.execute("UPDATE TABELB SET REGEL = REGEL + 100 WHERE REGEL >= 4");
        db.execute("UPDATE TABELB SET REGEL = REGEL - 99 WHERE REGEL >= 104");
        db.execute("INSERT INTO TABELB (REGEL) VALUES (1)");
        t.commit();
        FAIL() << "duplicate key not refused";
    } catch (const DbError&) {
        // the refusal expected
    }
    EXPECT_FALSE(db.inTransaction());
    db.close();
    Connection again;
    again.open(file);
    Recordset rs = again.query("SELECT REGEL, BEDRAG FROM TABELB ORDER BY REGEL");
    ASSERT_EQ(rs.recordCount(), 10u);
    for (int i = 1; i <= 10; ++i, rs.moveNext()) {
        EXPECT_EQ(rs["REGEL"].toInt(), i);
        EXPECT_EQ(rs["BEDRAG"].toMoney(), Money::fromCents(i * 100));
    }
}

TEST_F(DatabaseTest, NestedTransactionsRollBackOnlyTheirOwnPart)
{
    Transaction outer(db);
    db.execute("INSERT INTO TABELB (REGEL) VALUES (1)");
    {
        Transaction inner(db);
        db.execute("INSERT INTO TABELB (REGEL) VALUES (2)");
    } // not committed: rolled back
    db.execute("INSERT INTO TABELB (REGEL) VALUES (3)");
    outer.commit();
    EXPECT_EQ(db.scalar("SELECT group_concat(REGEL) FROM TABELB").toText(), "1,3");
}

TEST_F(DatabaseTest, SumsTenMillionLinesOfTenCentsExactly)
{
    Transaction t(db);
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000) "
               "INSERT INTO TABELB (REGEL, BEDRAG) SELECT i, ? FROM n",
        { *Money::parse("0.10") });
    t.commit();
    EXPECT_EQ(db.scalar("SELECT SUM(BEDRAG) FROM TABELB").toMoney().toText(), "1000000.00");
}

TEST_F(DatabaseTest, ValuesConvertAsTheScreensReadThem)
{
    struct Case {
        Value v;
        int64_t i;
        std::string text;
        int64_t cents;
    } cases[] = {
        { Value(), 0, "", 0 },
        { Value(20190001LL), 20190001, "20190001", 20190001 },
        { Value(12.5), 13, "12.5", 1250 },
        { Value("12,50"), 12, "12,50", 1250 },
        { Value(" 42abc"), 42, " 42abc", 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toInt(), c.i) << c.text;
        EXPECT_EQ(c.v.toText(), c.text);
        EXPECT_EQ(c.v.toMoney().cents(), c.cents) << c.text;
    }
}

// Each kind of value comes back from a query as it went in, texts on either side of
// the length that is kept inside the value included.
TEST_F(DatabaseTest, ValuesComeBackFromAQueryAsTheyWentIn)
{
    const std::string nul("a\0b", 3);
    const Value cases[] = {
        Value(),
        Value(0),
        Value(-9223372036854775807LL - 1),
        Value(9223372036854775807LL),
        Value(-0.5),
        Value(1e300),
        Value(""),
        Value("abcdefghijklmn"), // 14 bytes
        Value("abcdefghijklmno"), // 15 bytes
        Value(std::string(5000, 'x')),
        Value(nul),
        Value("café ñ €"),
        Value::blob(""),
        Value::blob(std::string("\0\1\2\377", 4)),
        Value::blob(std::string(100, '\0')),
    };
    db.executeScript("CREATE TABLE T (N INTEGER PRIMARY KEY, V)");
    for (size_t i = 0; i < std::size(cases); ++i)
        db.execute("INSERT INTO T VALUES (?, ?)", { static_cast<int64_t>(i), cases[i] });
    Recordset rs = db.query("SELECT V FROM T ORDER BY N");
    ASSERT_EQ(rs.recordCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Value& v = rs.at(i, 0);
        EXPECT_EQ(v.type(), cases[i].type()) << i;
        EXPECT_TRUE(v == cases[i]) << i << " " << v.toText();
        EXPECT_EQ(v.toText(), cases[i].toText()) << i;
        EXPECT_EQ(v.toInt(), cases[i].toInt()) << i;
        EXPECT_EQ(rs.rows()[i][0].toText(), cases[i].toText()) << i;
    }
    EXPECT_EQ(rs.at(10, 0).toText().size(), 3u);
    // Values differ by type as well as by content.
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_FALSE(Value(1.0) == Value(1));
    EXPECT_FALSE(Value::blob("ab") == Value("ab"));
    EXPECT_FALSE(Value(std::string(20, 'a')) == Value(std::string(20, 'b')));
    EXPECT_TRUE(Value() == Value(nullptr));
}

// A long text survives copies, moves and assignments between values, and a value
// kept in a vector that grows.
TEST_F(DatabaseTest, LongTextsSurviveCopiesAndMoves)
{
    const std::string lang(40, 'q');
    Value a(lang);
    Value b = a;
    Value c = std::move(a);
    EXPECT_EQ(b.toText(), lang);
    EXPECT_EQ(c.toText(), lang);
    b = Value(7);
    EXPECT_EQ(b.toInt(), 7);
    b = c;
    c = c;
    Value& alias = c;
    c = std::move(alias);
    EXPECT_EQ(b.toText(), lang);
    EXPECT_EQ(c.toText(), lang);
    Value d("kort");
    d = b;
    EXPECT_EQ(d.toText(), lang);
    std::vector<Value> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(i % 2 ? Value(lang + std::to_string(i)) : Value(i));
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(many[static_cast<size_t>(i)].toText(), i % 2 ? lang + std::to_string(i) : std::to_string(i));
}

TEST_F(DatabaseTest, WideSelectionsKeepEveryRowAndColumnApart)
{
    // 30 columns over 2,000 rows: each cell holds its own row and column.
    std::string select = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) SELECT ";
    for (int k = 0; k < 30; ++k)
        select += (k ? ", " : "") + (k % 3 == 0   ? "i * 100 + " + std::to_string(k)
                                      : k % 3 == 1 ? "printf('rij %05d kolom %02d', i, " + std::to_string(k) + ")"
                                                   : "NULL")
            + " AS K" + std::to_string(k);
    select += " FROM n";
    Recordset rs = db.query(select);
    ASSERT_EQ(rs.recordCount(), 2000u);
    ASSERT_EQ(rs.fieldCount(), 30u);
    EXPECT_EQ(rs.fieldName(29), "K29");
    char buf[40];
    size_t r = 0;
    for (const auto& row : rs.rows()) {
        ASSERT_EQ(row.size(), 30u);
        for (size_t k = 0; k < 30; ++k) {
            std::snprintf(buf, sizeof buf, "rij %05zu kolom %02zu", r, k);
            const std::string expected = k % 3 == 0 ? std::to_string(r * 100 + k) : k % 3 == 1 ? buf : "";
            ASSERT_EQ(row[k].toText(), expected) << r << "," << k;
            ASSERT_EQ(&rs.at(r, k), &row[k]);
        }
        ++r;
    }
    EXPECT_EQ(r, 2000u);
    rs.move(1234);
    EXPECT_EQ(rs["k1"].toText(), "rij 01234 kolom 01");
    EXPECT_TRUE(rs["K2"].isNull());
    EXPECT_EQ(rs[27].toInt(), 123427);
    EXPECT_THROW(rs.at(2000, 0), std::out_of_range);
    EXPECT_THROW(rs.at(0, 30), std::out_of_range);
    EXPECT_THROW(rs[30], std::out_of_range);
    EXPECT_THROW(rs.rows()[0].at(30), std::out_of_range);
}

TEST_F(DatabaseTest, CursorStopsAtBothEnds)
{
    Recordset none = db.query("SELECT REGEL, OMSCHR FROM TABELB");
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.bof());
    EXPECT_EQ(none.fieldCount(), 2u);
    EXPECT_TRUE(none.rows().empty());
    EXPECT_TRUE(none.rows().begin() == none.rows().end());
    EXPECT_THROW(none["REGEL"], DbError);
    EXPECT_THROW(none.at(0, 0), std::out_of_range);
    none.moveLast();
    EXPECT_TRUE(none.eof());

    for (int i = 1; i <= 3; ++i)
        db.execute("INSERT INTO TABELB (REGEL) VALUES (?)", { i });
    Recordset rs = db.query("SELECT REGEL FROM TABELB ORDER BY REGEL");
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs["REGEL"].toInt(), 1);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs[size_t { 0 }], DbError);
    rs.moveLast();
    EXPECT_EQ(rs["REGEL"].toInt(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext();
    EXPECT_EQ(rs.position(), 3u);
    EXPECT_THROW(rs["REGEL"], DbError);
    rs.movePrevious();
    EXPECT_EQ(rs["REGEL"].toInt(), 3);
    rs.moveFirst();
    EXPECT_EQ(rs[size_t { 0 }].toInt(), 1);
}

// A forward recordset reads one row at a time: the same rows as a query, moveFirst runs
// the statement again, and it refuses what it does not hold. Read to the end, it leaves
// the file free for another program's write.
TEST_F(DatabaseTest, ForwardRecordsetReadsRowByRowAndLetsGoOfTheFileAtTheEnd)
{
    Recordset leeg = db.stream("SELECT REGEL FROM TABELB");
    EXPECT_TRUE(leeg.eof());
    EXPECT_THROW(leeg["REGEL"], DbError);

    for (int i = 1; i <= 3; ++i)
        db.execute("INSERT INTO TABELB (REGEL, OMSCHR) VALUES (?, ?)", { i, "regel " + std::to_string(i) });
    Recordset rs = db.stream("SELECT REGEL, OMSCHR FROM TABELB WHERE REGEL>=? ORDER BY REGEL", { 2 });
    EXPECT_TRUE(rs.forwardOnly());
    EXPECT_EQ(rs.fieldCount(), 2u);
    std::vector<std::string> gelezen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        gelezen.push_back(rs["REGEL"].toText() + ":" + rs[size_t { 1 }].toText());
    EXPECT_EQ(gelezen, (std::vector<std::string> { "2:regel 2", "3:regel 3" }));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs["REGEL"], DbError);

    Connection ander;
    ander.open(file);
    ander.execute("PRAGMA busy_timeout=0");
    EXPECT_NO_THROW(ander.execute("INSERT INTO TABELB (REGEL) VALUES (4)"));

    // Again from the start, now with the new row.
    rs.moveFirst();
    EXPECT_EQ(rs["REGEL"].toInt(), 2);
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(rs["REGEL"].toInt(), 4);
    EXPECT_THROW(rs.recordCount(), DbError);
    EXPECT_THROW(rs.at(0, 0), DbError);
    EXPECT_THROW(rs.moveLast(), DbError);
    EXPECT_THROW(rs.movePrevious(), DbError);
    EXPECT_THROW(rs.move(0), DbError);
    EXPECT_THROW(rs.rows(), DbError);

    // A statement that fails on its way through throws where it fails.
    Recordset fout = db.stream("SELECT CASE WHEN REGEL=3 THEN abs(-9223372036854775807-1) ELSE REGEL END "
                               "FROM TABELB ORDER BY REGEL");
    EXPECT_EQ(fout[size_t { 0 }].toInt(), 1);
    fout.moveNext();
    EXPECT_THROW(fout.moveNext(), DbError);
}

// The statements of a paged recordset over TABELB: the rows of `voorwaarde` among n
// lines, and with none, the walk: all of them in the order `orde` (none when empty).
std::function<std::string(size_t)> blokVan(const std::string& voorwaarde, const std::string& orde = {})
{
    return [voorwaarde, orde](size_t n) -> std::string {
        const std::string rijen = "SELECT OMSCHR, BEDRAG, REGEL FROM TABELB WHERE " + voorwaarde;
        if (n == 0)
            return orde.empty() ? std::string() : rijen + " ORDER BY " + orde;
        std::string lijst;
        for (size_t i = 0; i < n; ++i)
            lijst += i ? ",?" : "?";
        return rijen + " AND REGEL IN (" + lijst + ")";
    };
}

// A paged recordset keeps the keys it read; the values come from the file when a block
// is reached: a row changed since shows its new values, a row deleted since reads as
// NULLs, and the administration closed under it is said instead of read.
TEST_F(DatabaseTest, PagedRecordsetReadsItsRowsByTheirKeys)
{
    db.execute("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r WHERE n<600) "
               "INSERT INTO TABELB (REGEL, OMSCHR, BEDRAG) SELECT n, 'regel ' || n, n FROM r");
    const auto blok = blokVan("BEDRAG % 2 = ?");
    const char* sleutels = "SELECT REGEL FROM TABELB WHERE BEDRAG % 2 = ? ORDER BY BEDRAG DESC";
    Recordset rs = db.paged(sleutels, blok, 1, { 0 });
    Recordset ongelezen = db.paged(sleutels, blok, 1, { 1 });
    ASSERT_TRUE(rs.paged());
    ASSERT_EQ(rs.recordCount(), 300u);
    EXPECT_EQ(rs.fieldCount(), 2u);
    EXPECT_EQ(rs["BEDRAG"].toInt(), 600);
    EXPECT_THROW(rs.rows(), DbError);

    db.execute("UPDATE TABELB SET OMSCHR='gewijzigd' WHERE REGEL=2");
    db.execute("DELETE FROM TABELB WHERE REGEL=4");
    rs.moveLast();
    EXPECT_EQ(rs["OMSCHR"].toText(), "gewijzigd");
    rs.movePrevious();
    EXPECT_TRUE(rs["BEDRAG"].isNull());
    EXPECT_EQ(rs.at(0, 1).toInt(), 600);

    db.close();
    EXPECT_EQ(rs.at(1, 1).toInt(), 598); // a block kept
    EXPECT_THROW(ongelezen["OMSCHR"], DbError);
}

// A cursor going through a paged recordset block after block reads the later blocks
// from the whole selection, sorted once; it must still read what the keys would give:
// a row changed before or while it goes shows its new values, a row deleted reads as
// NULLs, a row added does not come in, a change rolled back is not seen, and the file is
// let go once the last row is read.
TEST_F(DatabaseTest, PagedRecordsetWalkedInOrderReadsWhatItsKeysWould)
{
    // Sorted on a column without an index: the walk's rows are copied when it begins.
    const auto blok = blokVan("BEDRAG > ?", "BEDRAG DESC, REGEL");
    const char* sleutels = "SELECT REGEL FROM TABELB WHERE BEDRAG > ? ORDER BY BEDRAG DESC, REGEL";
    constexpr int64_t kRijen = 1200; // row i is line kRijen - i
    const auto wijzig = [&] {
        db.execute("UPDATE TABELB SET OMSCHR='gewijzigd' WHERE REGEL IN (100, 1000)");
    };
    const auto verplaats = [&] {
        db.execute("DELETE FROM TABELB WHERE REGEL=300");
        db.execute("INSERT INTO TABELB (REGEL, OMSCHR, BEDRAG) VALUES (2000, 'nieuw', 250)");
    };
    struct Geval {
        const char* naam;
        size_t waar; // the row the cursor is on when the file changes
        std::function<void()> verander;
        bool gewijzigd, verplaatst; // what the reader sees of it
    };
    const Geval gevallen[] = {
        { "changed before the walk", 0, wijzig, true, false },
        { "rows gone and come before the walk", 0, verplaats, false, true },
        { "changed under the walk", 700, [&] { wijzig(); verplaats(); }, true, true },
        { "rolled back under the walk", 700,
            [&] {
                Transaction t(db);
                wijzig();
                verplaats();
                t.rollback();
            },
            false, false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        db.execute("DELETE FROM TABELB");
        db.execute("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r WHERE n<?) "
                   "INSERT INTO TABELB (REGEL, OMSCHR, BEDRAG) SELECT n, 'regel ' || n, n FROM r",
            { kRijen });
        Recordset rs = db.paged(sleutels, blok, 1, { 0 });
        ASSERT_EQ(rs.recordCount(), static_cast<size_t>(kRijen));
        size_t i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            if (i == g.waar)
                g.verander();
            const int64_t regel = kRijen - static_cast<int64_t>(i);
            if (g.verplaatst && regel == 300) {
                EXPECT_TRUE(rs["OMSCHR"].isNull());
                EXPECT_TRUE(rs["BEDRAG"].isNull());
                continue;
            }
            // Line 100 (row 1100) is read after the change, line 1000 (row 200) after it only
            // when the file changed before the first row.
            const bool nieuw = g.gewijzigd && (regel == 100 || (regel == 1000 && i >= g.waar));
            ASSERT_EQ(rs["OMSCHR"].toText(), nieuw ? "gewijzigd" : "regel " + std::to_string(regel)) << i;
            ASSERT_EQ(rs["BEDRAG"].toInt(), regel) << i;
        }
        EXPECT_EQ(i, static_cast<size_t>(kRijen));

        Connection ander;
        ander.open(file);
        ander.execute("PRAGMA busy_timeout=0");
        EXPECT_NO_THROW(ander.execute("UPDATE TABELB SET BEDRAG=BEDRAG WHERE REGEL=1"));
    }

    // A walk that stops half-way lets go of the file when its recordset goes.
    {
        Recordset rs = db.paged(sleutels, blok, 1, { 0 });
        for (size_t i = 0; i < 800; ++i, rs.moveNext())
            ASSERT_FALSE(rs["OMSCHR"].isNull());
    }
    Connection ander;
    ander.open(file);
    ander.execute("PRAGMA busy_timeout=0");
    EXPECT_NO_THROW(ander.execute("UPDATE TABELB SET BEDRAG=BEDRAG WHERE REGEL=1"));
}

// A query that keeps only some columns keeps them in the order asked, each the first
// column of its name; a name the statement lacks reads as an unknown field.
TEST_F(DatabaseTest, QueryKeepsOnlyTheColumnsAskedFor)
{
    db.execute("INSERT INTO TABELB (REGEL, OMSCHR, BEDRAG) VALUES (1, 'een', 100), (2, 'twee', 200)");
    Recordset rs = db.query("SELECT A.REGEL, A.OMSCHR, A.BEDRAG, B.REGEL FROM TABELB A, TABELB B "
                            "WHERE B.REGEL=3-A.REGEL ORDER BY A.REGEL",
        {}, { "bedrag", "REGEL", "ONTBREEKT" });
    ASSERT_EQ(rs.fieldCount(), 2u);
    EXPECT_EQ(rs.fieldName(0), "BEDRAG");
    EXPECT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.at(1, 0).toInt(), 200);
    EXPECT_EQ(rs.at(1, 1).toInt(), 2);
    EXPECT_FALSE(rs.hasField("OMSCHR"));
    EXPECT_THROW(rs["ONTBREEKT"], DbError);
}

TEST_F(DatabaseTest, JetFunctionsCountCharacters)
{
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        { "SELECT MID('Zoë Jansen', 1, 3)", "Zoë" },
        { "SELECT RIGHTSTR('Zoë Jansen', 6)", "Jansen" },
        { "SELECT MID('Zoë Jansen', 3, 3)", "ë J" },
        { "SELECT MID('Zoë Jansen', 5)", "Jansen" },
        { "SELECT LEN('Zoë')", "3" },
        { "SELECT VAL('  123abc')", "123" },
        { "SELECT VAL('abc')", "0" },
        { "SELECT NZ(NULL, 'x')", "x" },
        { "SELECT YEAR('2019-03-31') || '/' || MONTH('2019-03-31') || '/' || DAY('2019-03-31')",
            "2019/3/31" },
        { "SELECT UCASE('abc') || LCASE('DEF')", "ABCdef" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.scalar(c.sql).toText(), c.expected) << c.sql;
}

TEST_F(DatabaseTest, AttachesAnotherAdministrationByItsPath)
{
    auto otherDir = dir / "it's 100% other";
    std::filesystem::create_directories(otherDir);
    auto other = otherDir / "OUD.db";
    {
        Connection o;
        o.open(other, Connection::Mode::Create);
        o.executeScript(
            "CREATE TABLE TABELB (REGEL INTEGER, OMSCHR TEXT); INSERT INTO TABELB VALUES (7, 'oud');");
    }
    db.attach(other, "src");
    EXPECT_TRUE(db.tableExists("TABELB", "src"));
    db.execute("INSERT INTO TABELB (REGEL, OMSCHR) SELECT REGEL, OMSCHR FROM src.TABELB");
    db.detach("src");
    EXPECT_EQ(db.scalar("SELECT OMSCHR FROM TABELB WHERE REGEL = 7").toText(), "oud");
    EXPECT_THROW(db.attach(dir / "missing.db", "src"), DbError);
}

TEST_F(DatabaseTest, OpeningSomethingThatIsNoDatabaseFails)
{
    tkrtest::writeFile(dir / "junk.db", std::string(4096, 'x'));
    Connection c;
    EXPECT_THROW(c.open(dir / "junk.db"), DbError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_THROW(c.open(dir / "absent.db"), DbError);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.db"));
}

// Text columns ignore case for every letter, not only A-Z: searches (LIKE) and
// comparisons and sorts of NOCASE columns.
TEST_F(DatabaseTest, CaseIsIgnoredBeyondAscii)
{
    db.executeScript("CREATE TABLE REL (NAAM TEXT COLLATE NOCASE)");
    struct Geval {
        const char* tekst;
        const char* patroon;
        bool gevonden;
    };
    const Geval gevallen[] = {
        { "Müller", "MÜLLER", true },
        { "Café de Klok", "%CAFÉ%", true },
        { "STRAẞE", "straße", true },
        { "Ελλάδα", "ΕΛΛΆΔΑ", true },
        { "Zoë", "zo_", true },
        { "Zoë", "zoe", false },
        { "100% Müller", "100\\%%", true },
        { "100 Müller", "100\\%%", false },
        { "a_b", "a\\_b", true },
        { "axb", "a\\_b", false },
        { "Bakker", "%k%r", true },
        { "Bakker", "%k%x", false },
        { "Ééé Müller", "%é_m%", true },
        { "ÉéÉ", "%éé", true },
        { "ÉéÉx", "%éé", false },
        // "%text%" of ASCII letters: found anywhere, in any case, only whole.
        { "Bakker", "%KKE%", true },
        { "Bakker", "%bakker%", true },
        { "Bakker", "%akkerx%", false },
        { "Bak", "%bakk%", false },
        { "Straße Bakker", "%KER%", true },
        { "Straße", "%sse%", false },
        // Text beyond ASCII that folds to the ASCII letters of the pattern (the Kelvin sign).
        { "\u212Aelvin", "%kel%", true },
        { "Zoë \u212Aelvin", "%KEL%", true },
    };
    db.executeScript("CREATE TABLE G (TEKST TEXT, PATROON TEXT, GEVONDEN INTEGER)");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + " LIKE " + g.patroon);
        EXPECT_EQ(db.scalar("SELECT ? LIKE ? ESCAPE '\\'", { g.tekst, g.patroon }).toBool(), g.gevonden);
        db.execute("INSERT INTO G VALUES (?, ?, ?)", { g.tekst, g.patroon, g.gevonden ? 1 : 0 });
    }
    // One statement over rows that each bring their own pattern: what was taken apart
    // for one row's pattern never decides another row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM G WHERE (TEKST LIKE PATROON ESCAPE '\\') <> GEVONDEN").toInt(), 0);
    for (const char* naam : { "émile", "ÉMILE B", "Émile c", "Müller" })
        db.execute("INSERT INTO REL (NAAM) VALUES (?)", { naam });
    EXPECT_EQ(db.scalar("SELECT NAAM FROM REL WHERE NAAM = 'MÜLLER'").toText(), "Müller");
    EXPECT_EQ(db.scalar("SELECT group_concat(NAAM, '|') FROM (SELECT NAAM FROM REL WHERE NAAM LIKE 'ÉMILE%' "
                        "ORDER BY NAAM)")
                  .toText(),
        "émile|ÉMILE B|Émile c");
    // Comparisons that start in ASCII and go on beyond it, both ways.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM REL WHERE NAAM = 'mÜller' OR NAAM = 'ÉMILE b'").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM REL WHERE NAAM > 'mA' AND NAAM < 'MÜLLERs'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT ? = ? COLLATE NOCASE", { "\u212Aelvin", "KELVIN" }).toBool(), true);
}

// Two programs with one administration open: a change that reads before it writes
// waits for the other program's change instead of failing at once, and only a wait
// that runs out is an error, with nothing half-written.
TEST_F(DatabaseTest, AChangeWaitsForAnotherProgramThatWrites)
{
    db.execute("INSERT INTO TABELB (REGEL, BEDRAG) VALUES (1, 0)");
    db.close();
    struct Geval {
        int wachtMs; // this program's busy time-out
        int houdtMs; // how long the other program keeps its change open
        bool lukt;
    };
    for (const Geval g : { Geval { 5000, 600, true }, Geval { 200, 1500, false } }) {
        SCOPED_TRACE(g.wachtMs);
        int pijp[2];
        ASSERT_EQ(pipe(pijp), 0);
        const pid_t ander = fork();
        if (ander == 0) {
            close(pijp[0]);
            Connection c;
            c.open(file);
            Transaction t(c);
            c.execute("UPDATE TABELB SET BEDRAG = BEDRAG + 1 WHERE REGEL = 1");
            if (write(pijp[1], "x", 1) != 1)
                _exit(2);
            usleep(static_cast<useconds_t>(g.houdtMs) * 1000);
            t.commit();
            _exit(0);
        }
        close(pijp[1]);
        char x;
        ASSERT_EQ(read(pijp[0], &x, 1), 1);
        close(pijp[0]);
        Connection c;
        c.open(file);
        sqlite3_busy_timeout(c.handle(), g.wachtMs);
        bool gelukt = false;
        try {
            Transaction t(c);
            const int64_t bedrag = c.scalar("SELECT BEDRAG FROM TABELB WHERE REGEL = 1").toInt();
            c.execute("UPDATE TABELB SET BEDRAG = ? WHERE REGEL = 1", { bedrag + 10 });
            c.execute("INSERT INTO TABELB (REGEL, BEDRAG) VALUES (2, 0)");
            t.commit();
            gelukt = true;
        } catch (const DbError& e) {
            EXPECT_EQ(std::string(e.what()),
                "De administratie wordt door een ander programma bijgewerkt. De wijziging is niet "
                "opgeslagen.");
        }
        int status = 0;
        waitpid(ander, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(gelukt, g.lukt);
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(c.scalar("SELECT group_concat(REGEL || ':' || BEDRAG) FROM TABELB").toText(),
            g.lukt ? "1:11,2:0" : "1:1");
        c.execute("DELETE FROM TABELB WHERE REGEL = 2");
        c.execute("UPDATE TABELB SET BEDRAG = 0");
    }
}

TEST(AdministrationLock, TellsAnOpenAdministrationFromAStaleLockFileAndIsSharedBetweenPrograms)
{
    tkrtest::TempDir dir;
    auto file = dir / "DEMO.db";
    // A lock file left behind by a crash is not held.
    tkrtest::writeFile(AdministrationLock::lockFileOf(file), "");
    EXPECT_FALSE(AdministrationLock::isHeld(file));

    AdministrationLock lock;
    ASSERT_TRUE(lock.acquire(file));
    EXPECT_TRUE(AdministrationLock::isHeld(file));
    // Another program may hold it open as well; the lock file stays until the last one
    // lets go.
    int naarKind[2], naarOuder[2];
    ASSERT_EQ(pipe(naarKind), 0);
    ASSERT_EQ(pipe(naarOuder), 0);
    pid_t pid = fork();
    if (pid == 0) {
        AdministrationLock other;
        char ok = other.acquire(file) ? '1' : '0';
        char c = 0;
        if (write(naarOuder[1], &ok, 1) != 1 || read(naarKind[0], &c, 1) != 1)
            _exit(2);
        other.release();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(naarOuder[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    lock.release();
    EXPECT_TRUE(AdministrationLock::isHeld(file)) << "still open in the other program";
    EXPECT_TRUE(std::filesystem::exists(AdministrationLock::lockFileOf(file)));
    ASSERT_EQ(write(naarKind[1], "x", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(AdministrationLock::isHeld(file));
    EXPECT_FALSE(std::filesystem::exists(AdministrationLock::lockFileOf(file)));
    for (int fd : { naarKind[0], naarKind[1], naarOuder[0], naarOuder[1] })
        close(fd);
}

// The flags of this program's open descriptor of `bestand`; -1 when it has none.
int openVlaggen(const std::filesystem::path& bestand)
{
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(e.path(), ec) != bestand)
            continue;
        const std::string info = tkrtest::readFile("/proc/self/fdinfo/" + e.path().filename().string());
        const auto p = info.find("flags:");
        return p == std::string::npos ? -1 : static_cast<int>(std::stol(info.substr(p + 6), nullptr, 8));
    }
    return -1;
}

// What a program of another user (nobody) finds of a lock file: `wat` runs in a child
// process under that user and its answer comes back.
std::string AlsAnderGebruiker(const std::function<std::string()>& wat)
{
    int pijp[2];
    if (pipe(pijp) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pijp[0]);
        const std::string uit = setgid(65534) == 0 && setuid(65534) == 0 ? wat() : "no other user";
        [[maybe_unused]] const auto n = write(pijp[1], uit.data(), uit.size());
        _exit(0);
    }
    close(pijp[1]);
    std::string uit;
    char buf[512];
    for (ssize_t n; (n = read(pijp[0], buf, sizeof buf)) > 0;)
        uit.append(buf, static_cast<size_t>(n));
    close(pijp[0]);
    waitpid(pid, nullptr, 0);
    return uit;
}

// A lock needs no right to write: a lock file the user may not write (another user's, or
// the user's own whose rights were taken away) still marks the administration open, and
// is still seen held; the user's own gets its rights back. Where no lock can be taken at
// all, the reason names the file.
TEST(AdministrationLock, ALockFileTheUserMayNotWriteStillServesAndOneThatCannotBeReadIsNamed)
{
    namespace fs = std::filesystem;
    tkrtest::TempDir dir;
    const auto file = dir / "DEMO.db";
    const auto slotBestand = AdministrationLock::lockFileOf(file);
    const bool root = geteuid() == 0;

    // The user's own, at mode 000 (left by a crash).
    tkrtest::writeFile(slotBestand, "");
    fs::permissions(slotBestand, fs::perms::none);
    EXPECT_FALSE(AdministrationLock::isHeld(file)) << "a stale lock file holds nothing";
    AdministrationLock lock;
    ASSERT_TRUE(lock.acquire(file)) << lock.reason();
    EXPECT_TRUE(AdministrationLock::isHeld(file));
    // Opened to read only (which root, whom no mode stops, is checked by as well).
    const int vlaggen = openVlaggen(slotBestand);
    ASSERT_NE(vlaggen, -1);
    EXPECT_EQ(vlaggen & O_ACCMODE, O_RDONLY);
    EXPECT_NE(vlaggen & O_NOFOLLOW, 0);
    if (!root) { // root opens it whatever its mode, and so leaves the mode as it is
        EXPECT_EQ(fs::status(slotBestand).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }

    // Held while its rights are taken away: still seen held.
    fs::permissions(slotBestand, fs::perms::none);
    EXPECT_TRUE(AdministrationLock::isHeld(file));

    if (!root)
        GTEST_SKIP() << "a lock file of another user can only be made as root";
    // Another user's, at 0644, held by its owner: that user's program sees it held and may
    // hold it open beside it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(slotBestand,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    if (AlsAnderGebruiker([&] { return access(dir.path().c_str(), X_OK) == 0 ? "ok" : "no"; }) != "ok")
        GTEST_SKIP() << "the user nobody cannot reach " << dir.path() << " (the temporary folder)";
    EXPECT_EQ(AlsAnderGebruiker([&] {
        AdministrationLock ander;
        return std::string(AdministrationLock::isHeld(file) ? "held" : "free") + ","
            + (ander.acquire(file) ? "open" : ander.reason());
    }),
        "held,open");
    // Another user's that may not be read: no lock, the reason names the file, and it is
    // not counted free.
    fs::permissions(slotBestand, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(AlsAnderGebruiker([&] {
        AdministrationLock ander;
        return std::string(AdministrationLock::isHeld(file) ? "held" : "free") + ","
            + (ander.acquire(file) ? "open" : ander.reason());
    }),
        "held,het slotbestand kan niet worden gebruikt, u hebt geen recht om het te lezen of te maken: "
            + slotBestand.string());
}

// A link where the lock file would be is never followed: no lock is taken through it (the
// reason names the file), what it points to is neither made nor touched, and the link stays.
TEST(AdministrationLock, ALinkInThePlaceOfTheLockFileIsRefusedAndItsTargetLeftAlone)
{
    namespace fs = std::filesystem;
    tkrtest::TempDir dir;
    tkrtest::TempDir buiten;
    const auto file = dir / "DEMO.db";
    const auto slotBestand = AdministrationLock::lockFileOf(file);
    const struct {
        const char* wat;
        bool doelBestaat;
    } gevallen[] = { { "a link to nothing", false }, { "a link to a file", true } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto doel = buiten / "doel";
        fs::remove(doel);
        if (g.doelBestaat)
            tkrtest::writeFile(doel, "van een ander");
        fs::create_symlink(doel, slotBestand);
        for (const bool alleen : { false, true }) {
            AdministrationLock lock;
            EXPECT_FALSE(alleen ? lock.acquireAlone(file) : lock.acquire(file));
            EXPECT_FALSE(lock.inUse());
            EXPECT_EQ(lock.reason(),
                "het slotbestand kan niet worden gebruikt, het is een koppeling naar een ander bestand: " + slotBestand.string());
        }
        EXPECT_TRUE(AdministrationLock::isHeld(file)) << "what cannot be told free counts as held";
        EXPECT_TRUE(fs::is_symlink(slotBestand));
        EXPECT_EQ(fs::exists(doel), g.doelBestaat);
        if (g.doelBestaat) {
            EXPECT_EQ(tkrtest::readFile(doel), "van een ander");
        }
        fs::remove(slotBestand);
    }
}

} // namespace

namespace {

TEST_F(DatabaseTest, SameStatementCanRunInsideItsOwnRead)
{
    for (int i = 1; i <= 3; ++i)
        db.execute("INSERT INTO TABELB (REGEL, BEDRAG) VALUES (?, ?)", { i, i });
    // The outer read keeps its statement while the inner call needs the same text.
    const char* sql = "SELECT REGEL, BEDRAG FROM TABELB WHERE REGEL >= ? ORDER BY REGEL";
    std::vector<std::string> seen;
    db.forEach(sql, { 1 }, [&](const std::vector<Value>& row) {
        Recordset inner = db.query(sql, { row[0].toInt() });
        seen.push_back(row[0].toText() + ":" + std::to_string(inner.recordCount()));
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string> { "1:3", "2:2", "3:1" }));
    // Values of an earlier call do not stick to the statement.
    EXPECT_EQ(db.query(sql, { 3 }).recordCount(), 1u);
}

} // namespace
