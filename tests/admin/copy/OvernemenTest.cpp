/*
 * Takes the data of last year's administration over into a new one and checks the copied tables,
 * the opening balance and the booking year. Kantoor prepares both: OUD is upgraded, filled and
 * closed, while NIEUW stays open as doel. The copy functions write through that open connection
 * and get the source only as a path. The first test runs all the copies and then the opening
 * balance; the others look at a failing copy, an opening balance that cannot be made, and the
 * dates of booking years.
 */
#include "admin/copy/Overnemen.h"
#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::admin;

namespace {

// A folder of administrations with last year's books OUD (balances, open items of
// debtors and creditors, a password) and a freshly made NIEUW.
struct Kantoor {
    // Must stay the first member, as both paths are built from it. Members are destroyed in
    // reverse order, so doel is gone before the folder object is.
    tkrtest::TempDir dir;
    std::filesystem::path oud = AdministratieBestand(dir.path(), "OUD");
    std::filesystem::path nieuw = AdministratieBestand(dir.path(), "NIEUW");
    db::Connection doel;

    Kantoor()
    {
        std::filesystem::create_directories(oud.parent_path());
        std::filesystem::create_directories(nieuw.parent_path());
        {
            // The block closes this connection before PasDatabaseAan opens the same file by its
            // path.
            db::Connection c;
            MaakAdministratieBestand(oud, c);
        }
        // Only OUD is upgraded here. NIEUW keeps the layout it was made with, which is why the
        // first test can still upgrade it at its end.
        EXPECT_EQ(PasDatabaseAan(oud, "OUD").uitkomst, AanpasUitkomst::Aangepast);
        db::Connection c;
        c.open(oud);
        // TABELR holds amounts in whole units with decimals, TABELB in cents: 1500 on account 1000
        // returns as 150000. The control accounts agree with the open items: 1300 has 105, which
        // is 3000 + 7500 cents, and 1600 has -500, which is -20000 - 30000 cents. Change a line
        // and its ledger balance together, or the expected values below no longer fit.
        c.executeScript(R"SQL(
UPDATE TABELA SET Bedrijf='Oud & Zn', Wachtwoord='geheim', Periode=4, Euro_Conv='J', bbalansberekend=1, BTW=1;
UPDATE TABELR SET bedrag=1500 WHERE reken=1000;
UPDATE TABELR SET bedrag=-250.5 WHERE reken=1020;
UPDATE TABELR SET bedrag=105 WHERE reken=1300;
UPDATE TABELR SET bedrag=-500 WHERE reken=1600;
UPDATE TABELR SET bedrag=-3000 WHERE reken=1800;
UPDATE TABELR SET bedrag=1234.567 WHERE reken=4000;
UPDATE TABELW SET BTW_PERC12=0 WHERE BTW_ID IN (1,2);
UPDATE TABELC SET tegenreken=1999 WHERE DB_SOORT='B';
INSERT INTO TABELD (num, naam, iban_1) VALUES (10, 'Jansen', 'NL01BANK0123456789'), (11, 'Smit', NULL);
INSERT INTO TABELI (num, naam) VALUES (20, 'Leverancier A'), (21, 'Leverancier B');
INSERT INTO TABELJ (KPCode, KPtekst) VALUES (5, 'Werkplaats');
INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_Reke, SubAdmin, Relat, Faktuur, Datum, Bedrag, Omschrijv,
  Art_Nummer, Kostplaats) VALUES
 ('VERKOO','V', 1, 1300, 0, 'D', 10, 100, '2007-03-01', 12100, 'fact 100', 0, 0),
 ('BANK',  'N', 2, 1300, 0, 'D', 10, 100, '2007-04-01', -12100, 'betaald 100', 0, 0),
 ('VERKOO','V', 3, 1300, 0, 'D', 10, 101, '2007-05-01', 5000, 'fact 101', 0, 0),
 ('BANK',  'N', 4, 1300, 0, 'D', 10, 101, '2007-06-01', -2000, 'deel van ''t Hoekje', 7, 5),
 ('VERKOO','V', 5, 8001, 1300, '', 11, 5, '2007-07-01', -7500, 'fact 5', 0, 0),
 ('INKOOP','I', 6, 1600, 0, 'C', 20, 7, '2007-08-01', -20000, 'inkoop A', 0, 0),
 ('INKOOP','I', 7, 1600, 0, 'C', 21, 7, '2007-08-02', -30000, 'inkoop B', 0, 0),
 ('MEMORI','N', 8, 4000, 0, '', 0, 0, '2007-09-01', 4200, 'geen post', 0, 0);
)SQL");
        tkrtest::writeFile(oud.parent_path() / "D10.txt", "Klant sinds 1990");
        {
            db::Connection n;
            MaakAdministratieBestand(nieuw, n);
        }
        // The target gets a D10.txt of its own, so that the copy has to replace an existing file.
        tkrtest::writeFile(nieuw.parent_path() / "D10.txt", "oud");
        doel.open(nieuw);
    }
};

} // namespace

TEST(Overnemen, ATakeOverCarriesBalancesAndOpenItemsIntoABalancedOpeningBalance)
{
    Kantoor k;
    KopieerKopHoofdenVoetRegels(k.doel, k.oud);
    KopieerBedrijfsKenmerken(k.doel, k.oud);
    // There are two debtors and two creditors, yet the result is 1, which matches the single
    // information text D10.txt.
    EXPECT_EQ(KopieerRelaties(k.doel, k.oud), 1);
    KopieerDagboeken(k.doel, k.oud);
    KopieerBTWGegevens(k.doel, k.oud);
    KopieerArtikelen(k.doel, k.oud);
    KopieerGrootboek(k.doel, k.oud);
    KopieerKostenPlaatsen(k.doel, k.oud);
    KopieerSaldiGegevens(k.doel, k.oud);
    const auto datum = LeesDatum("28-03-2008");
    // The date is dereferenced in the next call, so a failed parse has to stop the test here.
    ASSERT_TRUE(datum);
    ASSERT_EQ(VerwerkBeginBalansDatum(k.doel, k.oud, *datum), BeginBalansUitkomst::Gemaakt);

    auto& c = k.doel;
    // Company data without the password and the marks that are not taken over.
    const auto a = c.query("SELECT * FROM TABELA");
    ASSERT_EQ(a.recordCount(), 1u);
    EXPECT_EQ(a["Bedrijf"].toText(), "Oud & Zn");
    EXPECT_TRUE(a["Wachtwoord"].isNull());
    EXPECT_TRUE(a["Periode"].isNull());
    EXPECT_TRUE(a["Euro_Conv"].isNull());
    EXPECT_TRUE(a["bbalansberekend"].isNull());
    EXPECT_EQ(a["UpdateDel"].toInt(), 0);
    EXPECT_EQ(a["BTW"].toInt(), 1);
    // The year starts on the given date and ends the day before that date a year later. TABELA
    // keeps these as day-first text, while the lines in TABELB have year-first dates.
    EXPECT_EQ(a["boekja_van"].toText(), "28-03-2008");
    EXPECT_EQ(a["boekja_tot"].toText(), "27-03-2009");

    // Relations without IBAN; the information text replaced by the old one.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELD").toInt(), 2);
    // Relation 10 is the one to look at, since 11 had no IBAN in OUD either.
    EXPECT_TRUE(c.scalar("SELECT iban_1 FROM TABELD WHERE num=10").isNull());
    EXPECT_EQ(tkrtest::readFile(k.nieuw.parent_path() / "D10.txt"), "Klant sinds 1990");

    // The opening balance: the balance-sheet accounts that are no control account, the
    // open items per relation and invoice, and the equity line; it sums to zero.
    struct Regel {
        int64_t regel, reken;
        std::string subadmin;
        int64_t relat, faktuur, centen;
        std::string datum, omschrijving;
    };
    // Invoice 100 is absent, as 12100 - 12100 leaves nothing. Invoice 101 keeps 5000 - 2000 =
    // 3000, with the date and text of its payment. Invoice 5 was booked as -7500 on 8001 with 1300
    // as counter account, so it is 7500 on 1300. Invoice number 7 occurs with creditors 20 and 21
    // and gives two lines, so items are grouped by relation as well as by number.
    const std::vector<Regel> verwacht = {
        { 1, 1000, "", 0, 0, 150000, "2008-03-28", "Kas" },
        { 2, 1020, "", 0, 0, -25050, "2008-03-28", "Bank" },
        { 3, 1300, "D", 10, 101, 3000, "2007-06-01", "deel van 't Hoekje" },
        { 4, 1300, "D", 11, 5, 7500, "2007-07-01", "fact 5" },
        { 5, 1600, "C", 20, 7, -20000, "2007-08-01", "inkoop A" },
        { 6, 1600, "C", 21, 7, -30000, "2007-08-02", "inkoop B" },
        { 7, 1800, "", 0, 0, -300000, "2008-03-28", "Lening/hypotheek" },
        { 8, 1999, "", 0, 0, 214550, "2008-03-28", "Vermogen begin boekjaar" },
    };
    // coalesce turns a missing SubAdmin into empty text, so it can be compared with the table
    // above.
    const auto b
        = c.query("SELECT Regel, Reken, coalesce(SubAdmin,''), Relat, Faktuur, Bedrag, Datum, Omschrijv, "
                  "Periode, S, DB_Soort, Art_Nummer, Kostplaats FROM TABELB ORDER BY Regel");
    // The loop indexes both lists with the same i, so their sizes must be equal first.
    ASSERT_EQ(b.recordCount(), verwacht.size());
    for (size_t i = 0; i < verwacht.size(); ++i) {
        const auto& v = verwacht[i];
        EXPECT_EQ(b.at(i, 0).toInt(), v.regel);
        EXPECT_EQ(b.at(i, 1).toInt(), v.reken) << i;
        EXPECT_EQ(b.at(i, 2).toText(), v.subadmin) << i;
        EXPECT_EQ(b.at(i, 3).toInt(), v.relat) << i;
        EXPECT_EQ(b.at(i, 4).toInt(), v.faktuur) << i;
        EXPECT_EQ(b.at(i, 5).toMoney(), Money::fromCents(v.centen)) << i;
        EXPECT_EQ(b.at(i, 6).toText(), v.datum) << i;
        EXPECT_EQ(b.at(i, 7).toText(), v.omschrijving) << i;
        // Each line gets period 3, the month of the opening date, also the open items that keep
        // their own date from 2007.
        EXPECT_EQ(b.at(i, 8).toInt(), 3) << i;
        EXPECT_EQ(b.at(i, 9).toText(), "BAL") << i;
        EXPECT_EQ(b.at(i, 10).toText(), "B") << i;
    }
    // Row 2 is invoice 101. Article 7 and cost centre 5 stand only on its payment line; the
    // invoice line has zeros there.
    EXPECT_EQ(b.at(2, 11).toInt(), 7);
    EXPECT_EQ(b.at(2, 12).toInt(), 5);
    // The seven lines before the equity line add up to -214550, so equity is 214550.
    EXPECT_EQ(c.scalar("SELECT SUM(Bedrag) FROM TABELB").toInt(), 0);

    // Ledger totals from the lines; the previous year's totals kept as such.
    EXPECT_EQ(c.scalar("SELECT bedrag FROM TABELR WHERE reken=1300").toMoney(), Money::fromCents(10500));
    EXPECT_EQ(c.scalar("SELECT bedrag FROM TABELR WHERE reken=1999").toMoney(), Money::fromCents(214550));
    EXPECT_EQ(c.scalar("SELECT bedrag FROM TABELR WHERE reken=4000").toMoney(), Money());
    // The old total 1234.567 is rounded to whole cents, 1234.57. Account 4000 has no line in the
    // opening balance, so its new total is zero.
    EXPECT_EQ(c.scalar("SELECT bedragv FROM TABELR WHERE reken=4000").toMoney(), Money::fromCents(123457));
    // OUD has 1999 here, but the counter account is not taken over.
    EXPECT_EQ(c.scalar("SELECT tegenreken FROM TABELC WHERE DB_SOORT='B'").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT KPtekst FROM TABELJ WHERE KPCode=5").toText(), "Werkplaats");

    // The VAT codes arrive with the last rate filled and survive a later layout upgrade.
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC12 FROM TABELW WHERE BTW_ID=1").toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC12 FROM TABELW WHERE BTW_ID=2").toDouble(), 6.0);
    // The upgrade works on the file by its path, so the open connection is closed first and opened
    // again afterwards.
    c.close();
    ASSERT_EQ(PasDatabaseAan(k.nieuw, "NIEUW").uitkomst, AanpasUitkomst::Aangepast);
    c.open(k.nieuw);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=2").toDouble(), 6.0);
    // The old administration is only read.
    db::Connection o;
    o.open(k.oud);
    EXPECT_EQ(o.scalar("SELECT count(*) FROM TABELB").toInt(), 8);
}

TEST(Overnemen, AFailingStepLeavesTheNewAdministrationAsItWas)
{
    Kantoor k;
    {
        db::Connection o;
        o.open(k.oud);
        // Without this column in the source the article copy fails, which the test needs in order
        // to see what is left behind.
        o.execute("ALTER TABLE TABELE DROP COLUMN Art_GR_BT6");
    }
    const auto voor = k.doel.query("SELECT * FROM TABELF").recordCount();
    EXPECT_THROW(KopieerArtikelen(k.doel, k.oud), db::DbError);
    EXPECT_EQ(k.doel.query("SELECT * FROM TABELF").recordCount(), voor);
    // Both tables keep the rows they had before the call, so no half of the copy remains.
    EXPECT_EQ(k.doel.scalar("SELECT count(*) FROM TABELE").toInt(), 3);
    // The connection is usable afterwards and no longer holds the other file.
    KopieerKostenPlaatsen(k.doel, k.oud);
    EXPECT_EQ(k.doel.scalar("SELECT count(*) FROM TABELJ").toInt(), 1);
    // A source that is not there is refused, and not made.
    EXPECT_THROW(KopieerGrootboek(k.doel, k.dir / "GEEN" / "GEEN.db"), db::DbError);
    EXPECT_FALSE(std::filesystem::exists(k.dir / "GEEN" / "GEEN.db"));
}

TEST(Overnemen, OpeningBalanceNeedsAJournalAndLines)
{
    {
        Kantoor k;
        k.doel.execute("DELETE FROM TABELC WHERE DB_SOORT='B'");
        EXPECT_EQ(
            VerwerkBeginBalansDatum(k.doel, k.oud, Datum { 2008, 3, 28 }), BeginBalansUitkomst::GeenDagboek);
        EXPECT_EQ(k.doel.scalar("SELECT count(*) FROM TABELB").toInt(), 0);
        // The booking year is still the one NIEUW was made with, so a missing journal changes
        // neither lines nor settings.
        EXPECT_EQ(k.doel.scalar("SELECT boekja_tot FROM TABELA").toText(), "31-12-2100");
    }
    {
        Kantoor k;
        db::Connection o;
        o.open(k.oud);
        // The opening balance draws on two sources, open items from TABELB and balances from
        // TABELR. Both must be emptied, as either one alone would still give lines.
        o.execute("DELETE FROM TABELB");
        o.execute("UPDATE TABELR SET bedrag=0");
        EXPECT_EQ(MaakBeginBalansAan(k.doel, k.oud, Datum { 2008, 1, 1 }), BeginBalansUitkomst::GeenRegels);
        EXPECT_EQ(k.doel.scalar("SELECT count(*) FROM TABELB").toInt(), 0);
    }
}

// The new booking year starts on the opening-balance date and runs one year, whatever
// booking year the settings row held before; a year from a leap day ends on 28 February.
TEST(Overnemen, TheOpeningBalanceDateStartsAYearLongBookingYear)
{
    struct Geval {
        const char* vanVoor;
        Datum datum;
        const char *boekjaar, *van, *tot;
    };
    // A year from 28-03-2008 ends on 27-03-2009. 2029 has no 29 February, so a year from
    // 29-02-2028 ends on 28-02-2029. A year from 01-03-2027 ends on the leap day 29-02-2028.
    const std::vector<Geval> gevallen = {
        { "01-01-2026", Datum { 2027, 1, 1 }, "2027", "01-01-2027", "31-12-2027" },
        { "01-04-2008", Datum { 2008, 3, 28 }, "2008", "28-03-2008", "27-03-2009" },
        { "", Datum { 2028, 2, 29 }, "2028", "29-02-2028", "28-02-2029" },
        { "01-03-2026", Datum { 2027, 3, 1 }, "2027", "01-03-2027", "29-02-2028" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(DagEerst(g.datum));
        // A new pair for each case, because the call writes lines and dates into the target.
        Kantoor k;
        k.doel.execute(
            "UPDATE TABELA SET Boekjaar='2026', boekja_van=?, boekja_tot='31-12-2026'", { g.vanVoor });
        ASSERT_EQ(VerwerkBeginBalansDatum(k.doel, k.oud, g.datum), BeginBalansUitkomst::Gemaakt);
        const auto a = k.doel.query("SELECT Boekjaar, boekja_van, boekja_tot FROM TABELA");
        EXPECT_EQ(a[0].toText(), g.boekjaar);
        EXPECT_EQ(a[1].toText(), g.van);
        EXPECT_EQ(a[2].toText(), g.tot);
    }
}

// The booking year after the other administration's is a whole year from the day after
// its end, also across a leap day; a period longer than a year gives none.
TEST(Overnemen, TheNextBookingYearFollowsTheOtherAdministrationsYear)
{
    struct Geval {
        const char *van, *tot;
        std::optional<Boekjaar> volgend;
    };
    // The year ending 28-02-2028 is followed by one that starts on the leap day itself, and the
    // year ending 28-02-2029 by one from 1 March. The last period, 01-01-2026 to 01-01-2027, is
    // one day longer than a year and gives nothing.
    const std::vector<Geval> gevallen = {
        { "01-01-2026", "31-12-2026", Boekjaar { { 2027, 1, 1 }, { 2027, 12, 31 } } },
        { "01-03-2027", "28-02-2028", Boekjaar { { 2028, 2, 29 }, { 2029, 2, 28 } } },
        { "29-02-2028", "28-02-2029", Boekjaar { { 2029, 3, 1 }, { 2030, 2, 28 } } },
        { "01-01-2026", "01-01-2027", std::nullopt },
    };
    // One pair is enough here, since each case first overwrites both dates in OUD.
    Kantoor k;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.van) + " - " + g.tot);
        {
            db::Connection o;
            o.open(k.oud);
            o.execute("UPDATE TABELA SET boekja_van=?, boekja_tot=?", { g.van, g.tot });
        }
        const auto jaar = VolgendBoekjaar(k.oud);
        // Once this holds, a value in jaar means there is one in g.volgend too, so both can be
        // dereferenced below.
        ASSERT_EQ(jaar.has_value(), g.volgend.has_value());
        if (jaar) {
            EXPECT_EQ(DagEerst(jaar->van), DagEerst(g.volgend->van));
            EXPECT_EQ(DagEerst(jaar->tot), DagEerst(g.volgend->tot));
        }
    }
}
