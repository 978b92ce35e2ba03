/*
 * Converts folders of old dBase administrations into databases and checks the outcome in three
 * places: the returned lists and message, the files on disk, and SQL on the databases made. Each
 * test has PevMap fill a fresh Data folder through a Python script and then calls
 * ConverteerAdministraties on it. The second test also sends a converted database through
 * PasDatabaseAan. Where a later run must replace a database, the connection to it sits in an inner
 * block, so that it is closed first.
 */
#include "admin/convert/ConvertDBFtoMDB.h"
#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "platform/db/Database.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::admin;
namespace fs = std::filesystem;

namespace {

// A folder of old administrations written by an independent dBase writer.
struct PevMap {
    // Declared before data, because members are initialised in declaration order and data is built
    // from dir.
    tkrtest::TempDir dir;
    fs::path data = dir / "Data";
    PevMap()
    {
        std::string uitvoer;
        const int rc = tkrtest::runProgram(
            { "/usr/bin/python3", tkrtest::fixture("admin/pev.py").string(), data.string() }, &uitvoer);
        // EXPECT and not ASSERT: a fatal gtest assertion returns from the function, which a
        // constructor does not allow. After a failed script the test therefore goes on, with the
        // script's output in the report.
        EXPECT_EQ(rc, 0) << uitvoer;
    }
};

} // namespace

TEST(Conversie, OldAdministrationsBecomeDatabasesAndADamagedTableIsNamed)
{
    PevMap pev;
    std::vector<std::pair<size_t, size_t>> stappen;
    const auto r
        = ConverteerAdministraties(pev.data, [&](size_t i, size_t k) { stappen.emplace_back(i, k); });
    // KAPOT stands in both lists: a damaged table does not stop its database from being made, it
    // only gets the administration named with the file at fault.
    EXPECT_EQ(r.gemaakt, (std::vector<std::string> { "KAPOT", "OUD" }));
    EXPECT_EQ(r.mislukt, (std::vector<std::string> { "KAPOT (KAPOTD.DBF)" }));
    EXPECT_EQ(r.Melding(), "De conversie is niet helemaal gelukt bij: KAPOT (KAPOTD.DBF).");
    EXPECT_EQ(stappen.size(), 2u);
    EXPECT_FALSE(fs::exists(pev.data / "LEEG" / "LEEG.db"));

    // The work files are gone, the old tables stay.
    EXPECT_FALSE(fs::exists(pev.data / "OUD" / "OUD___1.txt"));
    EXPECT_FALSE(fs::exists(pev.data / "OUD" / "OUDB__2.dbf"));
    EXPECT_FALSE(fs::exists(pev.data / "OUD" / "OUD__9.dbf"));
    EXPECT_TRUE(fs::exists(pev.data / "OUD" / "OUDX__1.dbf")); // not a name of the list
    EXPECT_TRUE(fs::exists(pev.data / "OUD" / "OUDB.DBF"));

    db::Connection k;
    k.open(pev.data / "KAPOT" / "KAPOT.db");
    // The unreadable KAPOTD.DBF still gives a TABELD, but one without rows.
    EXPECT_EQ(k.scalar("SELECT count(*) FROM TABELD").toInt(), 0);
    // The table made for the unreadable file has the columns of a new administration's.
    std::vector<std::string> kolommen, layout;
    for (const auto& kolom : k.columns("TABELD"))
        kolommen.push_back(kolom.name);
    for (const auto& kolom : ZoekTabel("TABELD")->kolommen)
        layout.push_back(kolom.naam);
    // Comparing the vectors checks the order of the columns as well as their names.
    EXPECT_EQ(kolommen, layout);
    // The other tables of a damaged administration are still converted. Not every table exists
    // afterwards, though: TABELB is absent here.
    EXPECT_EQ(k.scalar("SELECT NAAMREKENI FROM TABELR").toText(), "Kas");
    EXPECT_FALSE(k.tableExists("TABELB"));

    db::Connection c;
    c.open(pev.data / "OUD" / "OUD.db");
    // The conversion leaves the database at version 1; raising it is the work of PasDatabaseAan,
    // which the next test calls.
    EXPECT_EQ(c.scalar("SELECT VERSIENUM FROM TABELA").toInt(), 1);
    // The VAT settings are expected as rows of TABELW, one per code, and no longer as numbered
    // columns of TABELA.
    EXPECT_FALSE(c.columnExists("TABELA", "BTW_1"));
    EXPECT_FALSE(c.columnExists("TABELA", "BTW_3REK"));
    const auto w = c.query("SELECT BTW_ID, BTW_REK, BTW_PERC FROM TABELW ORDER BY BTW_ID");
    ASSERT_EQ(w.recordCount(), 3u);
    EXPECT_EQ(w.at(0, 1).toInt(), 1701);
    EXPECT_DOUBLE_EQ(w.at(0, 2).toDouble(), 19.0);
    EXPECT_EQ(w.at(1, 0).toInt(), 2);
    EXPECT_EQ(w.at(2, 0).toInt(), 3);
    EXPECT_EQ(w.at(2, 1).toInt(), 0);

    // Text lines: cut to the column, quotes kept, marks after the counts of the old table.
    const auto h = c.query("SELECT Regelnummer, Regeltekst, LinksofRechts FROM TABELH ORDER BY Regelnummer");
    // Five blocks of 15 lines, so block n, counted from zero, starts at row 15 * n: rows 0, 15,
    // 30, 45 and 60.
    ASSERT_EQ(h.recordCount(), 75u);
    // The 13 characters before the filler and 61 times x make 74, the length the text is cut to.
    EXPECT_EQ(h.at(0, 1).toText(), "'t Winkeltje " + std::string(61, 'x'));
    EXPECT_EQ(h.at(15, 1).toText(), "r1 voet 1");
    EXPECT_EQ(h.at(30, 1).toText(), "r2 kop 1");
    EXPECT_EQ(h.at(45, 1).toText(), "r3 kop 1");
    EXPECT_EQ(h.at(60, 1).toText(), "r2 voet 1");
    // Row 69 is the tenth line of the last block. It has no text but does have a mark below, since
    // marks follow the counts and not the text.
    EXPECT_EQ(h.at(69, 1).toText(), "");
    std::string marks;
    // One character per row, so that a failure shows the whole pattern at once.
    for (size_t i = 0; i < 75; ++i)
        marks += h.at(i, 2).toText().empty() ? '.' : 'L';
    EXPECT_EQ(marks,
        "LLL............" // invoice header: 3 lines in use
        "LLLLLLLLLL....." // invoice footer 16-25 kept, 26-30 unused
        "LLLLLLLLLLLLLLL" // reminder header: all 15
        "..............." // reminder body: none
        "LLLLLLLLLL.....");
}

TEST(Conversie, AConvertedAdministrationUpgradesWithItsRelationsAccountsAndLines)
{
    PevMap pev;
    ConverteerAdministraties(pev.data);
    const auto pad = pev.data / "OUD" / "OUD.db";
    // Everything below reads what the upgrade leaves behind, so the test stops here if it fails.
    ASSERT_EQ(PasDatabaseAan(pad, "OUD").uitkomst, AanpasUitkomst::Aangepast);

    db::Connection c;
    c.open(pad);
    const auto d = c.query("SELECT num, naam, plaats, telefoon, opmerking FROM TABELD ORDER BY num");
    ASSERT_EQ(d.recordCount(), 2u);
    EXPECT_EQ(d["naam"].toText(), "Jansen & Zn");
    EXPECT_EQ(d["telefoon"].toText(), "0152123456");
    EXPECT_EQ(d["opmerking"].toText(), "vaste klant\r\nsinds 1990");
    const auto r = c.query("SELECT reken, naamrekeni, bedrag FROM TABELR ORDER BY reken");
    ASSERT_EQ(r.recordCount(), 3u);
    EXPECT_EQ(r["reken"].toInt(), 1000);
    EXPECT_EQ(r["bedrag"].toMoney(), Money::fromCents(10050));
    const auto b
        = c.query("SELECT Regel, Reken, Relat, Faktuur, Datum, Bedrag, Omschrijv, Tegen_Reke FROM TABELB "
                  "ORDER BY Regel");
    ASSERT_EQ(b.recordCount(), 3u);
    EXPECT_EQ(b.at(0, 5).toMoney(), Money::fromCents(1234));
    EXPECT_EQ(b.at(1, 6).toText(), "omzet caf\u00e9");
    EXPECT_EQ(b.at(1, 7).toInt(), 1000);
    EXPECT_EQ(b.at(2, 3).toInt(), 2007001);
    EXPECT_EQ(b.at(2, 4).toText(), "2007-02-01");
    // 1,234,567.89 must arrive exact to the cent.
    EXPECT_EQ(b.at(2, 5).toMoney(), Money::fromCents(123456789));
    EXPECT_EQ(c.scalar("SELECT Boekjaar FROM TABELA").toText(), "2007");
    // The conversion alone gave OUD three VAT codes; after the upgrade there are eight.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELW").toInt(), 8);
}

TEST(Conversie, ASecondRunReplacesTheDatabasesAndAnEmptyFolderMakesNone)
{
    PevMap pev;
    ConverteerAdministraties(pev.data);
    const auto pad = pev.data / "OUD" / "OUD.db";
    {
        db::Connection c;
        c.open(pad);
        // A marker that no conversion makes: it is gone only if the next run really replaced the
        // file.
        c.execute("CREATE TABLE extra (x)");
    }
    EXPECT_TRUE(ConverteerAdministraties(pev.data).mislukt.size() == 1);
    db::Connection c;
    c.open(pad);
    EXPECT_FALSE(c.tableExists("extra"));
    // Still 75 and not 150: a second run does not add its lines to the earlier ones.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELH").toInt(), 75);

    tkrtest::TempDir leeg;
    const auto r = ConverteerAdministraties(leeg.path());
    EXPECT_TRUE(r.gemaakt.empty());
    // With nothing to convert there is also nothing that failed, so the message is the one for
    // success.
    EXPECT_EQ(r.Melding(), "De conversie is uitgevoerd.");
}

// An administration another program has open is not replaced under it: the run names it
// with the reason and converts the others; once it is closed, a next run converts it.
TEST(Conversie, AnAdministrationOpenInAnotherProgramIsLeftAndNamed)
{
    PevMap pev;
    ConverteerAdministraties(pev.data);
    const auto pad = pev.data / "OUD" / "OUD.db";
    {
        db::Connection c;
        c.open(pad);
        c.execute("CREATE TABLE extra (x)");
    }
    db::AdministrationLock ander;
    // The lock is held by this object until release, so the run below meets an administration in
    // use.
    ASSERT_TRUE(ander.acquire(pad));
    const auto r = ConverteerAdministraties(pev.data);
    EXPECT_EQ(r.gemaakt, (std::vector<std::string> { "KAPOT" }));
    EXPECT_EQ(r.Melding(),
        "De conversie is niet helemaal gelukt bij: KAPOT (KAPOTD.DBF), OUD (geopend in een ander programma).");
    {
        db::Connection c;
        // The lock keeps the conversion out but not a plain connection, so the marker can be read
        // while it is held.
        c.open(pad);
        EXPECT_TRUE(c.tableExists("extra")) << "the open database was replaced";
    }
    ander.release();
    EXPECT_EQ(ConverteerAdministraties(pev.data).gemaakt, (std::vector<std::string> { "KAPOT", "OUD" }));
    db::Connection c;
    c.open(pad);
    EXPECT_FALSE(c.tableExists("extra"));
}
