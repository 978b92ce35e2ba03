#include "admin/upgrade/DatabaseAanpassen.h"
#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "common/state/MainWindowPort.h"
#include "admin/layout/AdministratieLayout.h"
#include "common/routines/Tekst.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <set>

using namespace tkr;
using namespace tkr::admin;

namespace {

// Every table's declaration and rows, to tell whether a run changed anything.
std::string dump(const std::filesystem::path& bestand)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::ReadOnly);
    std::string uit;
    const auto schema = c.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    for (const auto& r : schema.rows())
        uit += r[0].toText() + " " + r[1].toText() + ": " + r[2].toText() + "\n";
    for (const auto& t : c.tables()) {
        const auto rs = c.query("SELECT * FROM " + db::Connection::quoteIdentifier(t) + " ORDER BY rowid");
        for (const auto& rij : rs.rows()) {
            uit += t + ":";
            for (const auto& v : rij)
                uit += " [" + std::to_string(static_cast<int>(v.type())) + "]" + v.toText();
            uit += "\n";
        }
    }
    return uit;
}

// The declarations of a table's indexes.
std::vector<std::string> indexen(const std::filesystem::path& bestand, const char* tabel)
{
    db::Connection c;
    c.open(bestand, db::Connection::Mode::ReadOnly);
    const auto rs
        = c.query("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name", { tabel });
    std::vector<std::string> uit;
    for (const auto& r : rs.rows())
        uit.push_back(r[0].toText());
    return uit;
}

std::vector<std::string> kolomNamen(db::Connection& c, const std::string& tabel)
{
    std::vector<std::string> namen;
    for (const auto& k : c.columns(tabel))
        namen.push_back(k.name);
    return namen;
}

bool heeftKolom(db::Connection& c, const std::string& tabel, const std::string& kolom)
{
    return c.columnExists(tabel, kolom);
}

// An administration OUD of the oldest layout: its tables carry its own name, amounts
// and numbers are plain floating-point numbers, phone numbers are split in two fields,
// and there is no VAT code table of the current kind.
std::filesystem::path maakOudeAdministratie(const tkrtest::TempDir& dir)
{
    const auto pad = dir / "OUD.db";
    db::Connection c;
    c.open(pad, db::Connection::Mode::Create);
    c.executeScript(R"SQL(
CREATE TABLE OUDA (versienum REAL, Boekjaar REAL, Bedrijf TEXT, Adres TEXT, PostCode TEXT, WoonPlaats TEXT,
  telefoon TEXT, bankrek TEXT, S TEXT, afdruk_1 TEXT, DatabaseNaam TEXT, Boekja_van TEXT, BTW INTEGER);
INSERT INTO OUDA VALUES (1, 2008, 'Oud BV', 'Dorpsstraat 1', '1234 AB', 'Ergens', '010-1234567', '123456789', 'X',
  'p', 'OUD', NULL, 0);
CREATE TABLE OUDB (periode REAL, S TEXT, DB_Soort TEXT, Regel REAL, Reken REAL, Tegen_REKE REAL, SubAdmin TEXT,
  Relat REAL, Faktuur REAL, Datum TEXT, Bedrag REAL, Omschrijv TEXT, Art_Nummer REAL, Boekgedaa INTEGER);
INSERT INTO OUDB VALUES (1,'KAS','N',1,1000,0,'',0,0,'2008-01-05',12.34,'kasboeking',NULL,1);
INSERT INTO OUDB VALUES (1,'KAS','N',2,1702,0,'',0,0,'2008-01-05',-2.1,'btw',NULL,1);
INSERT INTO OUDB VALUES (2,'INKOOP','I',3,4000,0,'C',12,0,'2008-02-01',-100.005,'zonder factuur',0,0);
INSERT INTO OUDB VALUES (2,'INKOOP','I',4,4000,0,'C',12,345,'2008-02-01',-55.5,'met factuur',0,0);
INSERT INTO OUDB VALUES (2,'BANK','N',5,8001,0,'D',7,3,'2008-02-03',1234567.89,'ontvangst',0,0);
CREATE TABLE OUDC (boek TEXT, Tegenreken REAL, DB_Soort TEXT, BANK_FORMAAT TEXT);
INSERT INTO OUDC VALUES ('KAS',1000,'N',NULL), ('INKOOP',1600,'I',NULL), ('BANK',1020,'N','x');
CREATE TABLE OUDD (num REAL, naam TEXT, plaats TEXT, netn TEXT, abon TEXT, netn_fax TEXT, abon_fax TEXT, bank TEXT,
  giro TEXT);
INSERT INTO OUDD VALUES (7, 'Jansen', ' Delft ', ' 015 ', '2123456 ', NULL, '2654321', '987654321', 'geen');
INSERT INTO OUDD VALUES (8, 'Pietersen', 'Gouda', '0182', '12345678901234567', NULL, NULL, NULL, NULL);
CREATE TABLE OUDR (bedrag REAL, bedragv REAL, reken REAL, naamrekeni TEXT, soort TEXT, groep REAL, subadmin TEXT,
  TEL_Veld REAL);
INSERT INTO OUDR VALUES (12.345, NULL, 1000, 'Kas', 'A', 10, NULL, 0);
INSERT INTO OUDR VALUES (0, 0, 4000, NULL, NULL, NULL, NULL, 0);
CREATE TABLE OUDH (regelnummer REAL, regeltekst TEXT, linksofrechts TEXT);
CREATE TABLE OUDW (x REAL);
CREATE TABLE TABELM (x REAL);
)SQL");
    return pad;
}

} // namespace

TEST(DatabaseAanpassen, BringsTheOldestLayoutToTheCurrentOneKeepingTheData)
{
    tkrtest::TempDir dir;
    const auto pad = maakOudeAdministratie(dir);
    const auto r = PasDatabaseAan(pad, "OUD");
    ASSERT_EQ(r.uitkomst, AanpasUitkomst::Aangepast) << r.fout;

    db::Connection c;
    c.open(pad);
    for (const char* t : { "TABELA", "TABELB", "TABELC", "TABELD", "TABELE", "TABELF", "TABELG", "TABELH",
             "TABELI", "TABELJ", "TABELK", "TABELR", "TABELS", "TABELW" })
        EXPECT_TRUE(c.tableExists(t)) << t;
    for (const char* t : { "OUDH", "OUDW", "TABELM", "OUDA" })
        EXPECT_FALSE(c.tableExists(t)) << t;

    // Settings row: stamp last, year cut, defaults where empty, old columns gone.
    auto a = c.query("SELECT * FROM TABELA");
    ASSERT_EQ(a.recordCount(), 1u);
    EXPECT_EQ(a["versienum"].toText(), "20181224");
    EXPECT_EQ(a["Boekjaar"].toText(), "2008");
    EXPECT_EQ(a["Bedrijf"].toText(), "Oud BV");
    EXPECT_EQ(a["boekja_van"].toText(), "01-01-1900");
    EXPECT_EQ(a["Positie"].toInt(), 30);
    EXPECT_EQ(a["VanDatum"].toText(), "01-01-1900");
    EXPECT_EQ(a["TotDatum"].toText(), "31-12-9999");
    EXPECT_EQ(a["Kostplaats"].toText(), "J");
    EXPECT_FALSE(heeftKolom(c, "TABELA", "afdruk_1"));
    EXPECT_FALSE(heeftKolom(c, "TABELA", "DatabaseNaam"));
    EXPECT_TRUE(heeftKolom(c, "TABELA", "BBalansBerekend"));

    // Booking lines: amounts in cents, numbers whole, new columns filled, counter-accounts
    // from the journals and VAT marks on the VAT accounts.
    auto b
        = c.query("SELECT Regel, Reken, Bedrag, Tegen_REKE, Art_Nummer, BTW_CODE, BTW_REK, KOSTPLAATS, DICHT "
                  "FROM TABELB ORDER BY Regel");
    ASSERT_EQ(b.recordCount(), 5u);
    struct Regel {
        int64_t reken, centen, tegen, btwCode, btwRek;
    };
    const Regel verwacht[] = { { 1000, 1234, 1000, 0, 0 }, { 1702, -210, 1000, 2, 1702 },
        { 4000, -10001, 0, 0, 0 }, { 4000, -5550, 1600, 0, 0 }, { 8001, 123456789, 1020, 0, 0 } };
    for (size_t i = 0; i < 5; ++i) {
        b.move(i);
        EXPECT_EQ(b["Regel"].type(), db::Value::Type::Integer);
        EXPECT_EQ(b["Regel"].toInt(), static_cast<int64_t>(i + 1));
        EXPECT_EQ(b["Reken"].toInt(), verwacht[i].reken);
        EXPECT_EQ(b["Bedrag"].type(), db::Value::Type::Integer) << i;
        EXPECT_EQ(b["Bedrag"].toMoney(), Money::fromCents(verwacht[i].centen)) << i;
        EXPECT_EQ(b["Tegen_REKE"].toInt(), verwacht[i].tegen) << i;
        EXPECT_EQ(b["BTW_CODE"].toInt(), verwacht[i].btwCode) << i;
        EXPECT_EQ(b["BTW_REK"].toInt(), verwacht[i].btwRek) << i;
        EXPECT_FALSE(b["Art_Nummer"].isNull());
        EXPECT_FALSE(b["KOSTPLAATS"].isNull());
    }
    EXPECT_FALSE(heeftKolom(c, "TABELB", "Boekgedaa"));
    EXPECT_FALSE(heeftKolom(c, "TABELC", "BANK_FORMAAT"));
    EXPECT_TRUE(heeftKolom(c, "TABELC", "BANKFORMAT"));

    // Relations: the split phone numbers joined (a missing part counts as empty) and
    // cut to 15 characters, place trimmed, IBAN from the old account number.
    auto d = c.query("SELECT num, naam, plaats, telefoon, telefax, IBAN_1, IBAN_2 FROM TABELD ORDER BY num");
    ASSERT_EQ(d.recordCount(), 2u);
    EXPECT_EQ(d["naam"].toText(), "Jansen");
    EXPECT_EQ(d["plaats"].toText(), "Delft");
    EXPECT_EQ(d["telefoon"].toText(), "0152123456");
    EXPECT_EQ(d["telefax"].toText(), "2654321");
    EXPECT_EQ(d["IBAN_1"].toText(), "AA0000000987654321");
    EXPECT_EQ(d["IBAN_2"].toText(), "geen");
    d.moveNext();
    EXPECT_EQ(d["telefoon"].toText(), "018212345678901");
    EXPECT_TRUE(d["telefax"].isNull());
    EXPECT_FALSE(heeftKolom(c, "TABELD", "netn"));
    EXPECT_FALSE(heeftKolom(c, "TABELD", "abon_fax"));
    EXPECT_EQ(kolomNamen(c, "TABELI"), kolomNamen(c, "TABELS"));

    // Accounts kept, empty names and kinds filled, totals to cents.
    auto rek = c.query("SELECT reken, naamrekeni, soort, groep, bedrag, bedragv FROM TABELR ORDER BY reken");
    ASSERT_EQ(rek.recordCount(), 2u);
    EXPECT_DOUBLE_EQ(rek["bedrag"].toDouble(), 12.35);
    EXPECT_EQ(rek["bedragv"].toDouble(), 0.0);
    rek.moveNext();
    EXPECT_EQ(rek["naamrekeni"].toText(), "4000");
    EXPECT_EQ(rek["soort"].toText(), "O");
    EXPECT_EQ(rek["groep"].toInt(), 0);
    EXPECT_FALSE(heeftKolom(c, "TABELR", "TEL_Veld"));
    EXPECT_FALSE(
        c.scalar("SELECT 1 FROM sqlite_master WHERE type='index' AND name='indxReken' COLLATE NOCASE")
            .isNull());

    // The booking lines have the indexes of a new administration.
    {
        db::Connection nieuw;
        MaakAdministratieBestand(dir / "NIEUW.db", nieuw);
    }
    for (const char* tabel : { "TABELB", "TABELD", "TABELI", "TABELS" }) {
        SCOPED_TRACE(tabel);
        EXPECT_EQ(indexen(pad, tabel), indexen(dir / "NIEUW.db", tabel));
        EXPECT_EQ(indexen(pad, tabel).size(),
            static_cast<size_t>(std::count_if(BoekingsIndexen().begin(), BoekingsIndexen().end(),
                [&](const BoekingsIndex& i) { return std::string(i.tabel) == tabel; })));
    }

    // Text lines numbered 1 to 75 in the old table that took the new name; the standard VAT codes.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELW").toInt(), 8);
    EXPECT_EQ(c.columns("TABELW").size(), 15u);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=2").toDouble(), 9.0);
}

TEST(DatabaseAanpassen, ASecondRunChangesNothing)
{
    tkrtest::TempDir dir;
    const auto pad = maakOudeAdministratie(dir);
    ASSERT_EQ(PasDatabaseAan(pad, "OUD").uitkomst, AanpasUitkomst::Aangepast);
    const auto na1 = dump(pad);
    ASSERT_EQ(PasDatabaseAan(pad, "OUD").uitkomst, AanpasUitkomst::Aangepast);
    EXPECT_EQ(dump(pad), na1);
}

TEST(DatabaseAanpassen, ANewAdministrationGetsTheStandardVatCodesOnceAndThenKeepsItsOwn)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "NIEUW.db";
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
        EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELW").toInt(), 20);
    }
    ASSERT_EQ(PasDatabaseAan(pad, "NIEUW").uitkomst, AanpasUitkomst::Aangepast);
    {
        db::Connection c;
        c.open(pad);
        EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELW").toInt(), 8);
        EXPECT_EQ(c.scalar("SELECT versienum FROM TABELA").toText(), "20181224");
        EXPECT_FALSE(IsOuderDanHuidigeVersie(c.scalar("SELECT versienum FROM TABELA")));
        // The user changes a rate and adds a code of his own.
        c.execute("UPDATE TABELW SET BTW_PERC12=10, BTW_PERC13=NULL WHERE BTW_ID=2");
        c.execute("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC12) VALUES (9, 1709, 3)");
    }
    ASSERT_EQ(PasDatabaseAan(pad, "NIEUW").uitkomst, AanpasUitkomst::Aangepast);
    db::Connection c;
    c.open(pad);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELW").toInt(), 9);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC12 FROM TABELW WHERE BTW_ID=2").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=2").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=9").toDouble(), 3.0);
}

TEST(DatabaseAanpassen, AFailureHalfwayLeavesTheFileAsItWas)
{
    tkrtest::TempDir dir;
    const auto pad = maakOudeAdministratie(dir);
    {
        db::Connection c;
        c.open(pad);
        // A database that refuses a statement late in the run, after most tables have
        // been changed: the table of other relations does not take updates.
        c.execute(CreateStatement(Tabel { "TABELS", ZoekTabel("TABELD")->kolommen }));
        c.execute("INSERT INTO TABELS (num, naam) VALUES (1, 'x')");
        c.execute(
            "CREATE TRIGGER weiger BEFORE UPDATE ON TABELS BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    }
    const auto voor = dump(pad);
    const auto r = PasDatabaseAan(pad, "OUD");
    EXPECT_EQ(r.uitkomst, AanpasUitkomst::Mislukt);
    EXPECT_NE(r.fout.find("geweigerd"), std::string::npos) << r.fout;
    EXPECT_EQ(dump(pad), voor);
}

TEST(DatabaseAanpassen, AJournalOutOfBalanceOnlyDropsTheOldTables)
{
    tkrtest::TempDir dir;
    const auto pad = maakOudeAdministratie(dir);
    const auto r = PasDatabaseAan(pad, "OUD", Money::fromCents(1250));
    EXPECT_EQ(r.uitkomst, AanpasUitkomst::DagboekNietInBalans);
    db::Connection c;
    c.open(pad);
    EXPECT_FALSE(c.tableExists("OUDH"));
    EXPECT_FALSE(c.tableExists("TABELM"));
    EXPECT_TRUE(c.tableExists("OUDA"));
    EXPECT_FALSE(c.tableExists("TABELA"));
}

TEST(DatabaseAanpassen, AnAdministrationNamedTabelKeepsItsTextLinesAndVatCodes)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "TABEL.db";
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
        c.execute("UPDATE TABELH SET regeltekst='Eigen kop' WHERE regelnummer=1");
    }
    ASSERT_EQ(PasDatabaseAan(pad, "tabel").uitkomst, AanpasUitkomst::Aangepast);
    db::Connection c;
    c.open(pad);
    EXPECT_EQ(c.scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=1").toText(), "Eigen kop");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELH").toInt(), 75);
}

TEST(DatabaseAanpassen, CounterAccountsFollowTheJournal)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "T.db";
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
        c.execute("DELETE FROM TABELC");
        c.executeScript(R"SQL(
INSERT INTO TABELC (boek, tegenreken, db_soort) VALUES ('MEMO', 0, 'N'), ('BANK', 1020, 'N'), ('INK', 1600, 'I'),
  ('VERK', 1300, 'V'), ('FACT', 1300, 'F'), ('TWEE', 1000, 'N'), ('TWEE', 1010, 'N'), ('', 5000, 'N'),
  ('LAAT', 9000, 'N');
INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, Relat, Faktuur, Bedrag) VALUES
  ('MEMO','N',1,4000,77,0,0,100), ('BANK','N',2,4000,0,0,0,100),
  ('INK','I',3,4000,5,12,0,100), ('INK','I',4,4000,5,12,345,100),
  ('VERK','V',5,8000,5,3,0,100), ('VERK','V',6,8000,5,3,9,100),
  ('FACT','F',7,8000,5,3,9,100), ('LAAT','N',8,4000,42,0,0,100), ('twee','N',9,4000,0,0,0,100);
)SQL");
    }
    // A journal code listed twice: its lines end with the account of its last listing.
    ASSERT_EQ(PasDatabaseAan(pad, "T").uitkomst, AanpasUitkomst::Aangepast);
    db::Connection c;
    c.open(pad);
    const std::vector<int64_t> verwacht = { 0, 1020, 0, 1600, 0, 1300, 0, 42, 1010 };
    const auto rs = c.query("SELECT Tegen_REKE FROM TABELB ORDER BY Regel");
    ASSERT_EQ(rs.recordCount(), verwacht.size());
    for (size_t i = 0; i < verwacht.size(); ++i)
        EXPECT_EQ(rs.at(i, 0).toInt(), verwacht[i]) << "line " << i + 1;
}

TEST(KolomHerstel, AddsOnlyTheMissingColumnsInListOrder)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "R.db";
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
    }
    EXPECT_EQ(HerstelAlleTabellen(pad), 0);
    {
        db::Connection c;
        c.open(pad);
        c.executeScript(R"SQL(
DROP TABLE TABELJ;
CREATE TABLE TABELJ (kptekst TEXT);
ALTER TABLE TABELI DROP COLUMN iban_2;
ALTER TABLE TABELI DROP COLUMN telefax;
ALTER TABLE TABELR DROP COLUMN sal_cre;
ALTER TABLE TABELH RENAME COLUMN regeltekst TO REGELTEKST;
DROP TABLE TABELW;
)SQL");
    }
    EXPECT_EQ(HerstelAlleTabellen(pad), 4);
    db::Connection c;
    c.open(pad);
    EXPECT_EQ(kolomNamen(c, "TABELJ"), (std::vector<std::string> { "kptekst", "KPCode" }));
    const auto i = kolomNamen(c, "TABELI");
    ASSERT_GE(i.size(), 2u);
    EXPECT_EQ(i[i.size() - 2], "telefax");
    EXPECT_EQ(tekst::UCase(i.back()), "IBAN_2");
    EXPECT_EQ(kolomNamen(c, "TABELD").size(), 53u);
    EXPECT_TRUE(heeftKolom(c, "TABELR", "sal_cre")); // a column of the layout like every other
    EXPECT_FALSE(c.tableExists("TABELW"));
    // The layout's storage: a cost-centre code is a whole number.
    c.execute("INSERT INTO TABELJ (kptekst, KPCode) VALUES ('x', '12')");
    EXPECT_EQ(c.scalar("SELECT typeof(KPCode) FROM TABELJ").toText(), "integer");
}

// The repair completes each table to the columns a new administration has, so code
// that reads any column of the layout finds it after the repair.
TEST(KolomHerstel, EveryRepairedTableGetsAllColumnsOfTheLayout)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "R.db";
    const char* const tabellen[] = { "TABELA", "TABELB", "TABELC", "TABELD", "TABELI", "TABELS", "TABELE",
        "TABELF", "TABELG", "TABELH", "TABELJ", "TABELR", "TABELW" };
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
        for (const char* t : tabellen) {
            c.execute(std::string("DROP TABLE ") + t);
            c.execute(std::string("CREATE TABLE ") + t + " (" + ZoekTabel(t)->kolommen.front().naam + ")");
        }
    }
    HerstelAlleTabellen(pad);
    db::Connection c;
    c.open(pad);
    for (const char* t : tabellen) {
        std::vector<std::string> verwacht;
        for (const auto& k : ZoekTabel(t)->kolommen)
            verwacht.push_back(tekst::LCase(k.naam));
        std::vector<std::string> er;
        for (const auto& k : kolomNamen(c, t))
            er.push_back(tekst::LCase(k));
        EXPECT_EQ(er, verwacht) << t;
    }
}

TEST(KolomHerstel, ControleerTabelNamenRenamesTheOldestLayoutOnly)
{
    tkrtest::TempDir dir;
    const auto pad = dir / "KLANT.db";
    {
        db::Connection c;
        c.open(pad, db::Connection::Mode::Create);
        c.executeScript("CREATE TABLE KLANTA (versienum REAL); INSERT INTO KLANTA VALUES (20100101);"
                        "CREATE TABLE klantb (x); CREATE TABLE KLANTR (y); CREATE TABLE ANDERS (z);");
    }
    ControleerTabelNamen(pad, "KLANT");
    db::Connection c;
    c.open(pad);
    EXPECT_EQ(c.tables(), (std::vector<std::string> { "ANDERS", "TABELA", "TABELB", "TABELR" }));
    EXPECT_TRUE(IsOuderDanHuidigeVersie(c.scalar("SELECT versienum FROM TABELA")));
    EXPECT_EQ(c.scalar("SELECT versienum FROM TABELA").toInt(), 1);
    c.execute("UPDATE TABELA SET versienum=5");
    c.close();
    ControleerTabelNamen(pad, "KLANT");
    c.open(pad);
    EXPECT_EQ(c.scalar("SELECT versienum FROM TABELA").toInt(), 5);
}

TEST(Field33, CountsThePlanWeeksOfEachCustomersMachines)
{
    db::Connection c;
    tkrtest::TempDir dir;
    c.open(dir / "Zept.db", db::Connection::Mode::Create);
    c.executeScript(R"SQL(
CREATE TABLE Klanten (Field1 TEXT, Field2 TEXT);
CREATE TABLE Machine (Field1 TEXT, Field2 TEXT, Field19 TEXT);
INSERT INTO Klanten VALUES ('10.000','geen machines'), ('10.001','een week'), ('10.002','drie machines'),
  ('10.003','spaties');
INSERT INTO Machine VALUES ('1','10.001','12-08'), ('2','10.002','12-08'), ('3','10.002','12-08 40-08'),
  ('4','10.002',''), ('5','10.003','   '), ('6','10.003','05-09   '), ('7','10.003',NULL);
)SQL");
    for (int run = 0; run < 2; ++run) {
        CreateandUpdateField33(c);
        const auto rs = c.query("SELECT Field1, Field33 FROM Klanten ORDER BY Field1");
        const std::vector<std::string> verwacht = { "0", "1", "3", "1" };
        ASSERT_EQ(rs.recordCount(), verwacht.size());
        for (size_t i = 0; i < verwacht.size(); ++i)
            EXPECT_EQ(rs.at(i, 1).toText(), verwacht[i]) << rs.at(i, 0).toText() << " run " << run;
    }
}

namespace {

// An administration in the current layout whose stamp is older, so that it is adapted
// again, with booking lines of every journal of the new administration: BAL (B), KAS (N,
// 1000), BANK (N, 1020), GIRO (N, 1030), INKOOP (I, 1600), FAKTUU (F), VERKOO (V, 1300)
// and MEMORI (N, 0). Line n of `regels` lines goes to journal n mod 8; its counter-account
// is what the adaptation gives it, or for the lines `fout` picks, another one; VAT lines
// on 1701 carry their account and code.
std::filesystem::path maakAangepasteAdministratie(
    const tkrtest::TempDir& dir, const std::string& naam, int regels,
    const std::function<bool(int)>& fout = [](int) { return false; })
{
    const auto pad = dir / (naam + ".db");
    {
        db::Connection c;
        MaakAdministratieBestand(pad, c);
    }
    EXPECT_EQ(PasDatabaseAan(pad, naam).uitkomst, AanpasUitkomst::Aangepast);
    db::Connection c;
    c.open(pad);
    db::Transaction tx(c);
    static const char* const boeken[]
        = { "BAL", "KAS", "BANK", "GIRO", "INKOOP", "FAKTUU", "VERKOO", "MEMORI" };
    static const char* const soorten[] = { "B", "N", "N", "N", "I", "F", "V", "N" };
    for (int n = 1; n <= regels; ++n) {
        const int j = n % 8;
        // Purchase and sales lines with a relation and an invoice, and every third without.
        const int64_t relat = j == 4 || j == 6 ? (n % 3 == 0 ? 0 : 7) : 0;
        const int64_t faktuur = relat ? n : 0;
        const int64_t goed = j == 1 ? 1000
            : j == 2                ? 1020
            : j == 3                ? 1030
            : j == 4 && relat       ? 1600
            : j == 6 && relat       ? 1300
                                    : 0;
        const bool btw = n % 5 == 0;
        c.execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
            "VALUES (1,?,?,?,?,?,'',?,?,'2024-03-01',?,'regel',0,?,?,0,0,0)",
            { boeken[j], soorten[j], n, btw ? 1701 : 4000 + j, fout(n) ? goed + 5 : goed, relat, faktuur,
                n * 100, btw ? 1 : 0, btw ? 1701 : 0 });
    }
    c.execute("UPDATE TABELA SET VERSIENUM=1");
    tx.commit();
    return pad;
}

// The rows of the booking lines that an adaptation writes, kept by a trigger.
void telSchrijven(const std::filesystem::path& pad)
{
    db::Connection c;
    c.open(pad);
    c.executeScript("CREATE TABLE geschreven (id INTEGER); CREATE TRIGGER schrijf AFTER UPDATE ON TABELB "
                    "BEGIN INSERT INTO geschreven VALUES (old.rowid); END;");
}

std::set<int64_t> geschreven(const std::filesystem::path& pad)
{
    db::Connection c;
    c.open(pad);
    std::set<int64_t> r;
    const auto rs = c.query("SELECT id FROM geschreven");
    for (const auto& rij : rs.rows())
        r.insert(rij[0].toInt());
    c.execute("DELETE FROM geschreven");
    c.execute("UPDATE TABELA SET VERSIENUM=1");
    return r;
}

// The statements of the adaptation that give the booking lines their counter-account,
// VAT marks and empty numbers, in the form that writes every line they select.
void alleRegelsSchrijven(const std::filesystem::path& pad)
{
    db::Connection c;
    c.open(pad);
    db::Transaction tx(c);
    const auto dagboeken = c.query("SELECT TEGENREKEN, BOEK, DB_SOORT FROM TABELC ORDER BY TEGENREKEN");
    for (const auto& rij : dagboeken.rows()) {
        if (!rij[1].isNull() && rij[1].toText().empty())
            break;
        const std::string code = tekst::Trim(rij[1].toText()), soort = tekst::Trim(rij[2].toText());
        if (soort == "I" || soort == "V") {
            c.execute("UPDATE TABELB SET TEGEN_REKE=? WHERE S=? AND (RELAT<>0 AND FAKTUUR<>0) AND EXISTS "
                      "(SELECT 1 FROM TABELB b WHERE b.DB_SOORT=? AND trim(b.S)=?)",
                { rij[0].toInt(), code, soort, code });
            c.execute("UPDATE TABELB SET TEGEN_REKE=0 WHERE S=? AND (RELAT=0 OR FAKTUUR=0) AND EXISTS "
                      "(SELECT 1 FROM TABELB b WHERE b.DB_SOORT=? AND b.S=?)",
                { code, soort, code });
        } else if (soort == "F") {
            c.execute("UPDATE TABELB SET TEGEN_REKE=0 WHERE S=?", { code });
        } else {
            c.execute("UPDATE TABELB SET TEGEN_REKE=? WHERE S=?", { rij[0].toInt(), code });
        }
    }
    for (const char* k : { "ART_NUMMER", "BTW_CODE", "BTW_REK", "BTW_BEDRAG", "KOSTPLAATS", "PERIODE" })
        c.execute(std::string("UPDATE TABELB SET ") + k + "=0 WHERE " + k + " IS NULL");
    const auto codes = c.query("SELECT BTW_ID, BTW_REK FROM TABELW ORDER BY rowid");
    for (const auto& rij : codes.rows()) {
        c.execute("UPDATE TABELB SET BTW_REK=REKEN WHERE REKEN=?", { rij[1].toInt() });
        c.execute("UPDATE TABELB SET BTW_CODE=? WHERE REKEN=?", { rij[0].toInt(), rij[1].toInt() });
    }
    tx.commit();
}

} // namespace

// A file whose lines are right already writes none of them; one with some lines wrong
// writes just those.
TEST(DatabaseAanpassen, OnlyTheLinesWhoseValuesChangeAreWritten)
{
    tkrtest::TempDir dir;
    const auto pad = maakAangepasteAdministratie(dir, "GOED", 80);
    telSchrijven(pad);
    std::vector<std::pair<int64_t, int64_t>> voortgang;
    const auto luister = [&](int64_t gedaan, int64_t totaal) { voortgang.emplace_back(gedaan, totaal); };
    ASSERT_EQ(PasDatabaseAan(pad, "GOED", Money(), luister).uitkomst, AanpasUitkomst::Aangepast);
    EXPECT_EQ(geschreven(pad), std::set<int64_t> {});

    {
        db::Connection c;
        c.open(pad);
        c.execute("UPDATE TABELB SET TEGEN_REKE=99 WHERE REGEL IN (9, 10)"); // KAS, BANK
        c.execute("UPDATE TABELB SET TEGEN_REKE=1600 WHERE REGEL=12"); // INKOOP without relation
        c.execute("UPDATE TABELB SET KOSTPLAATS=NULL WHERE REGEL=17");
        c.execute("UPDATE TABELB SET BTW_CODE=3 WHERE REGEL=20"); // a VAT line on 1701
        c.execute("DELETE FROM geschreven");
    }
    ASSERT_EQ(PasDatabaseAan(pad, "GOED", Money(), luister).uitkomst, AanpasUitkomst::Aangepast);
    EXPECT_EQ(geschreven(pad), (std::set<int64_t> { 9, 10, 12, 17, 20 }));
    // The progress ends where it said it would.
    ASSERT_FALSE(voortgang.empty());
    EXPECT_EQ(voortgang.back().first, voortgang.back().second);
}

// Whether few lines change or nearly all (then the indexes are made again), the tables
// come out as the statements that write every line they select leave them.
TEST(DatabaseAanpassen, WritingOnlyChangedLinesGivesTheSameTables)
{
    struct Geval {
        const char* naam;
        std::function<bool(int)> fout;
    };
    const Geval gevallen[] = {
        { "NIETS", [](int) { return false; } },
        { "ENKELE", [](int n) { return n % 37 == 0; } },
        { "ALLE", [](int n) { return n % 7 != 0; } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::TempDir dir;
        const auto pad = maakAangepasteAdministratie(dir, g.naam, 400, g.fout);
        {
            db::Connection c;
            c.open(pad);
            c.execute("UPDATE TABELB SET PERIODE=NULL, BTW_REK=REKEN+1 WHERE REGEL % 50 = 0");
            // A journal code listed twice: the later account holds.
            c.execute("INSERT INTO TABELC (BOEK, TEGENREKEN, DB_SOORT) VALUES ('KAS', 1010, 'N')");
        }
        const auto oud = dir / "OUD.db";
        std::filesystem::copy_file(pad, oud);
        alleRegelsSchrijven(oud);
        std::vector<std::pair<int64_t, int64_t>> voortgang;
        ASSERT_EQ(
            PasDatabaseAan(pad, g.naam, Money(), [&](int64_t a, int64_t b) { voortgang.emplace_back(a, b); })
                .uitkomst,
            AanpasUitkomst::Aangepast);
        ASSERT_EQ(PasDatabaseAan(oud, g.naam).uitkomst, AanpasUitkomst::Aangepast);
        EXPECT_EQ(dump(pad), dump(oud));
        // The progress only moves forward and ends where it said it would.
        for (size_t i = 1; i < voortgang.size(); ++i)
            EXPECT_LE(voortgang[i - 1].first, voortgang[i].first);
        if (!voortgang.empty()) {
            EXPECT_EQ(voortgang.back().first, voortgang.back().second);
        }
    }
}

// The listener hears at least once in every interval while the run works, also while one
// long statement runs (the lines and indexes of a file whose every counter-account is
// wrong are written in a few statements), the bar never goes back and ends full.
TEST(DatabaseAanpassen, ProgressIsHeardEveryIntervalAlsoWithinALongStatement)
{
    struct Geval {
        const char* naam;
        bool oudeVorm; // columns of the booking lines that the run retypes: the table is copied
    };
    for (const auto& g : { Geval { "ALLE", false }, Geval { "VORM", true } }) {
        SCOPED_TRACE(g.naam);
        tkrtest::TempDir dir;
        const auto pad = maakAangepasteAdministratie(dir, g.naam, 3000, [](int) { return true; });
        if (g.oudeVorm) {
            db::Connection c;
            c.open(pad);
            c.execute("ALTER TABLE TABELB ADD COLUMN BOEK_SALDO REAL");
        }
        // A clock that moves one millisecond each time it is read.
        int64_t ms = 0;
        AanpasVoortgang v;
        v.interval = std::chrono::milliseconds(5);
        v.klok = [&] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(++ms)); };
        struct Melding {
            int64_t gedaan, totaal, ms;
        };
        std::vector<Melding> meldingen;
        v.melding = [&](int64_t gedaan, int64_t totaal) { meldingen.push_back({ gedaan, totaal, ms }); };
        ASSERT_EQ(PasDatabaseAan(pad, g.naam, Money(), v).uitkomst, AanpasUitkomst::Aangepast);

        // The run took many intervals of this clock, and each had its word.
        EXPECT_GT(ms, 50 * 5);
        ASSERT_GT(meldingen.size(), 50u);
        for (size_t i = 1; i < meldingen.size(); ++i) {
            EXPECT_EQ(meldingen[i].totaal, meldingen[0].totaal);
            EXPECT_GE(meldingen[i].gedaan, meldingen[i - 1].gedaan);
            EXPECT_LE(meldingen[i].ms - meldingen[i - 1].ms, 5) << "after " << meldingen[i - 1].ms << " ms";
        }
        EXPECT_EQ(meldingen.back().gedaan, meldingen.back().totaal);
        // The bar moves through the run, not only at its end.
        EXPECT_LT(meldingen[meldingen.size() / 2].gedaan, meldingen.back().totaal);
        EXPECT_GT(meldingen[meldingen.size() / 2].gedaan, 0);
    }
}

// The one way the program's doors run the upgrade: the banner, and a bar that goes from
// empty to full without going back and moves at least once every five ticks of the window
// (half a second at the program's tick), also through statements that tell nothing for long;
// afterwards the bar is gone and the banner at rest, or red when the upgrade failed.
TEST(PasAanMetVoortgang, TheBarMovesEveryFewTicksUnderTheBannerAndGoesAway)
{
    tkrtest::TempDir dir;
    const auto pad = maakAangepasteAdministratie(dir, "VORM", 3000, [](int) { return true; });
    {
        db::Connection c;
        c.open(pad);
        c.execute("ALTER TABLE TABELB ADD COLUMN BOEK_SALDO REAL");
    }
    auto& venster = HeadlessHoofdvenster();
    const Product product = venster.product;
    venster.product = Product::Boekhouding;
    venster.voortgangen.clear();
    ASSERT_EQ(PasAanMetVoortgang(pad, "VORM", Money(), std::chrono::milliseconds(1)).uitkomst,
        AanpasUitkomst::Aangepast);
    const auto v = venster.voortgangen;
    ASSERT_GT(v.size(), 50u);
    EXPECT_EQ(v.front().promille, 0);
    EXPECT_EQ(v[v.size() - 2].promille, 1000);
    EXPECT_EQ(v.back().promille, -1);
    size_t gelijk = 0, langst = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        EXPECT_EQ(v[i].banner, kMeldingAanpassen) << i;
        EXPECT_GE(v[i].promille, v[i - 1].promille) << i;
        gelijk = v[i].promille == v[i - 1].promille && v[i].promille < 999 ? gelijk + 1 : 0;
        langst = std::max(langst, gelijk);
    }
    EXPECT_LT(langst, 5u) << "ticks in a row without a move";
    EXPECT_NE(venster.panels[2], kMeldingAanpassen);

    venster.voortgangen.clear();
    const auto r = PasAanMetVoortgang(dir / "WEG.db", "WEG", Money(), std::chrono::milliseconds(1));
    EXPECT_EQ(r.uitkomst, AanpasUitkomst::Mislukt);
    EXPECT_EQ(venster.panels[2], kMeldingAanpassenMislukt);
    EXPECT_EQ(venster.achtergrond, Rood);
    ASSERT_FALSE(venster.voortgangen.empty());
    EXPECT_EQ(venster.voortgangen.back().promille, -1);
    venster.product = product;
}

// One long statement tells nothing for a while (an index being sorted at the end of a
// large file): the bar goes on through it, never standing for more than a few ticks, but
// at no more than half the pace the run told before, so it does not run towards the end
// of the part while most of that part is left; when the run tells again, it follows.
TEST(MetVoortgangsbalk, ThroughALongSilenceTheBarMovesWithoutRunningAhead)
{
    struct Venster : HeadlessMainWindow {
        std::atomic<int> tikken { 0 };
        std::vector<int> waarden;
        void ToonVoortgang(int promille) override
        {
            waarden.push_back(promille);
            ++tikken;
        }
    } venster;
    InstalleerHoofdvenster(&venster);
    const auto wacht = [&](int n) {
        const int tot = venster.tikken + n;
        while (venster.tikken < tot)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    int stilVan = 0, stilTot = 0;
    MetVoortgangsbalk(
        [&](const AanpasVoortgang& v) {
            // A first part to 10 % in ten ticks, telling each.
            v.deel(100, 1000);
            for (int i = 1; i <= 10; ++i) {
                v.melding(i * 10, 1000);
                wacht(1);
            }
            // A part to 90 % that tells nothing for 200 ticks, then that it is done.
            v.deel(900, 1000);
            stilVan = venster.tikken;
            wacht(200);
            stilTot = venster.tikken;
            v.melding(900, 1000);
            wacht(2);
        },
        std::chrono::milliseconds(1));
    InstalleerHoofdvenster(nullptr);

    const auto& w = venster.waarden;
    ASSERT_GE(w.size(), static_cast<size_t>(stilTot + 1));
    for (size_t i = 1; i < w.size(); ++i)
        EXPECT_GE(w[i], w[i - 1]) << i;
    EXPECT_EQ(w.back(), 900);
    // Through the silence the bar moved, at least every few ticks, and it stood well short
    // of the part's end when the run told it was there.
    int gelijk = 0, langst = 0;
    for (int i = stilVan + 1; i < stilTot; ++i) {
        gelijk = w[static_cast<size_t>(i)] == w[static_cast<size_t>(i - 1)] ? gelijk + 1 : 0;
        langst = std::max(langst, gelijk);
    }
    EXPECT_LT(langst, 10) << "ticks in a row without a move";
    EXPECT_GT(w[static_cast<size_t>(stilTot - 1)], 150);
    EXPECT_LT(w[static_cast<size_t>(stilTot - 1)], 400) << "the bar ran towards the end of the part";
}
