/*
 * Runs the administration settings, the header and footer lines, the relation defaults and the
 * upkeep of the booking file against the fixture's database. Settings travel through the shared
 * state behind Staat(): a Get call fills it from TABELA, the test edits it and a Replace call
 * writes it back. The stored row is then queried directly, which shows what was cut, converted or
 * refused on the way. The booking file tests pass in their own callbacks, so a backup can succeed
 * or fail without being made.
 */
#include "DataFixture.h"

#include "records/AdminKenmerken.h"
#include "records/BTW.h"
#include "records/KopHoofdenVoetRegels.h"
#include "records/MutatieBestandBeheer.h"

using namespace tkr;

namespace {

using Instellingen = tkrtest::DataFixture;

TEST_F(Instellingen, SettingsRowReadAndWrittenBack)
{
    AdminKenmerken ak;
    ak.GetAdministratieKenmerken();
    EXPECT_EQ(Staat().AdministratieKenmerken.BEDRIJF, "Nieuwe Administratie");
    EXPECT_EQ(Staat().AdministratieKenmerken.VERSIENUM, "1");
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarTot, "31-12-2100");
    EXPECT_EQ(Staat().AdministratieKenmerken.POSTBUS, "");
    EXPECT_FALSE(Staat().AdministratieKenmerken.BTW);

    // A reference into the shared state, so the edits below are what the write picks up, and what
    // the write corrects is visible through it too.
    auto& a = Staat().AdministratieKenmerken;
    a.BEDRIJF = "Bakkerij 't Hoekje";
    a.TELEFOON = "033-123456789012"; // 16 characters, the column holds 15
    a.BANKREK = "12.34.56.789";
    a.DEB_G_PERC = "";
    a.BOEKJAAR = "2024xx";
    ak.ReplaceAdminKenmerken();
    // The empty percentage is also replaced in the state itself, not just in the row.
    EXPECT_EQ(a.DEB_G_PERC, "0.00");
    auto rs = c().query("SELECT * FROM TABELA");
    EXPECT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Bedrijf"].toText(), "Bakkerij 't Hoekje");
    EXPECT_EQ(rs["telefoon"].toText(), "033-12345678901");
    EXPECT_EQ(rs["bankrek"].toText(), "123456789");
    EXPECT_EQ(rs["Boekjaar"].toText(), "2024");

    // The underscore reads as a zero and the comma as the decimal point, so "1_,5" becomes 10.5.
    a.DEB_G_PERC = "1_,5";
    ak.ReplaceAdminKenmerken();
    EXPECT_DOUBLE_EQ(c().scalar("SELECT Deb_G_Perc FROM TABELA").toDouble(), 10.5);
    // Text that is no number makes the whole write fail: the new name set with it must not reach
    // the row either.
    a.DEB_G_PERC = "veel";
    a.BEDRIJF = "Niet opgeslagen";
    EXPECT_THROW(ak.ReplaceAdminKenmerken(), db::DbError);
    EXPECT_EQ(c().scalar("SELECT Bedrijf FROM TABELA").toText(), "Bakkerij 't Hoekje");
}

TEST_F(Instellingen, MissingSettingsRowGivesDefaultsAndIsMadeOnWriting)
{
    c().execute("DELETE FROM TABELA");
    AdminKenmerken ak;
    auto r = ak.GetAdministratieKenmerken();
    // Without a row the result is at its end, yet the state has been filled with defaults.
    EXPECT_TRUE(r->eof());
    EXPECT_EQ(Staat().AdministratieKenmerken.VERSIENUM, "01-01-1990");
    EXPECT_EQ(Staat().AdministratieKenmerken.Kostplaats, "J");
    EXPECT_EQ(Staat().AdministratieKenmerken.VanDatum, "");
    // An empty booking year is filled in with four characters during the write, which also inserts
    // the missing row.
    Staat().AdministratieKenmerken.BOEKJAAR = "";
    Staat().AdministratieKenmerken.BEDRIJF = "Nieuw";
    ak.ReplaceAdminKenmerken();
    EXPECT_EQ(Staat().AdministratieKenmerken.BOEKJAAR.size(), 4u);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELA WHERE Bedrijf='Nieuw'").toInt(), 1);

    // NULL and empty text are read differently: a NULL start date becomes today, an empty end date
    // stays empty.
    c().execute("UPDATE TABELA SET VanDatum=NULL, TotDatum=''");
    ak.GetAdministratieKenmerken();
    EXPECT_EQ(Staat().AdministratieKenmerken.VanDatum, data::VandaagTekst());
    EXPECT_EQ(Staat().AdministratieKenmerken.TotDatum, "");
}

TEST_F(Instellingen, HeaderAndFooterBlocks)
{
    KopHoofdenVoetRegels khv;
    auto document = KopHoofdenVoetRegels::Document::Factuur;
    KopHoofdenVoetTekst blokken = khv.BepaalKopHoofdenVoetTekst(document, "Factuur");
    // With no text written yet the header is already one line break, while the footer is empty.
    EXPECT_EQ(blokken.kop, "\r\n");
    EXPECT_EQ(blokken.voet, "");

    struct Regel {
        int nr;
        const char* tekst;
        const char* uitlijning; // nullptr: NULL
    };
    // Numbers 1 to 6 feed the header, 16 the footer, 46 and 47 the letter heading. A lower-case
    // "r" and a NULL mark count as right, whereas number 4 with its empty mark and number 5 with
    // the text "0" are left out of the block.
    const Regel regels[] = {
        { 1, "aaaaaaaaaaaaaaaaaaaa", "R" },
        { 2, "Bakkerij 't Hoekje, Dorpsstraat 1!", "r" }, // 34 characters
        { 3, "links", "L" },
        { 4, "zonder mark", "" },
        { 5, "0", "R" },
        { 6, "null mark", nullptr },
        { 16, "voet", "R" },
        { 46, "brief1", "L" },
        { 47, "brief2", "L" },
    };
    for (const auto& r : regels) {
        khv.ReplaceKopHoofdenVoetRegels(r.nr, { r.tekst, r.uitlijning ? r.uitlijning : "" });
        // The write call was given an empty mark for nullptr, so the NULL has to be put in the row
        // afterwards.
        if (!r.uitlijning)
            c().execute("UPDATE TABELH SET LinksofRechts=NULL WHERE RegelNummer=?", { r.nr });
    }
    EXPECT_EQ(khv.GeschrevenRegel, 47);
    blokken = khv.BepaalKopHoofdenVoetTekst(document, "Factuur");
    // The indent is 80 - 34 = 46 spaces and is shared: the text of 20 characters starts in the
    // same column as the one of 34, as does the footer.
    const std::string inspringing(80 - 34, ' '); // the widest header text ends at column 80
    EXPECT_EQ(blokken.kop,
        "\r\n" + inspringing + std::string(20, 'a') + "\r\n" + inspringing
            + "Bakkerij 't Hoekje, Dorpsstraat 1!\r\n" + "links\r\n" + inspringing + "null mark\r\n");
    EXPECT_EQ(blokken.voet, inspringing + "voet\r\n");

    EXPECT_EQ(khv.BepaalKopHoofdenVoetTekst(document, "Pakbon").voet, "");

    document = KopHoofdenVoetRegels::Document::Aanmaning;
    // The second pass shows that text and counter start afresh on a call; if they added up, the
    // counter would be 4.
    for (int keer = 0; keer < 2; ++keer) {
        EXPECT_EQ(khv.BepaalKopHoofdenVoetTekst(document, "Pakbon").hoofd, "brief1\r\nbrief2\r\n");
        EXPECT_EQ(khv.cpHoofdRegelNr, 2);
    }

    // The text is cut to 74 characters and the mark to its first letter.
    khv.ReplaceKopHoofdenVoetRegels(10, { std::string(80, 'x'), "Links" });
    auto rs = khv.GetKopHoofdenVoetRegels(10);
    EXPECT_EQ((*rs)["RegelTekst"].toText(), std::string(74, 'x'));
    EXPECT_EQ((*rs)["LinksofRechts"].toText(), "L");
}

TEST_F(Instellingen, DefaultRelationSettings)
{
    DebCreSubAdm d;
    // Old values are put in first, so the read has to overwrite them: the flag with "N" and the
    // account with "0".
    Staat().RelatieStandaarden.DEBBTWrek = "1701";
    Staat().RelatieStandaarden.DEB_MEMO = "J";
    d.GetDebCreSubAdm();
    const auto& s = Staat().RelatieStandaarden;
    EXPECT_EQ(s.DEB_DAGEN, "14");
    EXPECT_EQ(s.CRE_DAGEN, "30");
    EXPECT_EQ(s.DEB_AANMAA, "J");
    EXPECT_EQ(s.DEB_N_AFDR, "J");
    EXPECT_EQ(s.DEB_PAK_PA, "N");
    EXPECT_EQ(s.DEB_KORTIN, "0");
    EXPECT_EQ(s.DEBBTWrek, "0"); // empty column
    EXPECT_EQ(Staat().RelatieStandaarden.DEB_MEMO, "N");
    EXPECT_EQ(Staat().AdministratieKenmerken.Kostplaats, "J");

    // Values are cut to the column before they are converted: 365 becomes 36 and 170123 becomes
    // 17012. Unlike the administration settings, text that is no number ("x", "12.#5") is stored
    // as 0 and does not throw.
    Staat().RelatieStandaarden.DEB_DAGEN = "365";
    Staat().RelatieStandaarden.CRE_DAGEN = "x";
    Staat().RelatieStandaarden.DEBBTWrek = "170123";
    Staat().RelatieStandaarden.DEB_AANMAA = "Ja";
    Staat().RelatieStandaarden.SUB_AANMAA = "";
    Staat().RelatieStandaarden.DEB_KORTIN = "12.#5";
    d.ReplaceDebCreSubAdm();
    auto rs = c().query("SELECT * FROM TABELA");
    EXPECT_EQ(rs["Deb_Dagen"].toInt(), 36);
    EXPECT_EQ(rs["Cre_dagen"].toInt(), 0);
    EXPECT_EQ(rs["DebBTWRek"].toInt(), 17012);
    EXPECT_EQ(rs["Deb_Aanmaa"].toText(), "J");
    EXPECT_EQ(rs["Sub_Aanmaa"].toText(), "");
    EXPECT_EQ(rs["Deb_Kortin"].toInt(), 0);

    c().execute("DELETE FROM TABELA");
    Staat().RelatieStandaarden.DEB_DAGEN = "21";
    d.ReplaceDebCreSubAdm();
    EXPECT_EQ(c().scalar("SELECT Deb_Dagen FROM TABELA").toInt(), 21);
}

TEST_F(Instellingen, BookingFileIsEmptiedOnlyAfterASuccessfulBackup)
{
    regel(1, "KAS", "N", 4000, "2024-03-01", 1000);
    regel(2, "", "N", 4000, "2024-03-01", 1000); // a line without journal stays
    c().execute("UPDATE TABELR SET BEDRAG=12.5 WHERE REKEN=4000");
    std::string naam;
    // Both callbacks keep the name they were given; their return value tells LeegMaken whether the
    // backup succeeded.
    auto mislukt = [&](const std::string& n) {
        naam = n;
        return false;
    };
    auto gelukt = [&](const std::string& n) {
        naam = n;
        return true;
    };
    bool herberekend = false;
    auto herbereken = [&](db::Connection&) { herberekend = true; };

    // A missing recalculation is refused even with a good backup. The count of 2 below covers this
    // call and the failed backup together.
    EXPECT_THROW(MutatieBestandBeheer::LeegMaken(true, gelukt, nullptr), db::DbError);
    EXPECT_FALSE(MutatieBestandBeheer::LeegMaken(true, mislukt, herbereken));
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 2);
    EXPECT_FALSE(herberekend);
    EXPECT_EQ(banners.back().achtergrond, Rood);
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(naam.rfind("DEMO_", 0), 0u);

    int64_t over = -1;
    // The lines with a journal go, and the number left is handed back through the last argument:
    // 1, the line without journal.
    EXPECT_TRUE(MutatieBestandBeheer::LeegMaken(true, gelukt, herbereken, &over));
    EXPECT_TRUE(herberekend);
    EXPECT_EQ(over, 1);
    // The recalculation callback does no more than set a flag, so LeegMaken itself moves the 12.5
    // to BEDRAGV and puts BEDRAG at 0.
    EXPECT_DOUBLE_EQ(c().scalar("SELECT BEDRAGV FROM TABELR WHERE REKEN=4000").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=4000").toDouble(), 0);
}

TEST_F(Instellingen, CleaningKeepsInvoiceAndImportLines)
{
    regel(1, "KAS", "N", 4000, "2024-03-01", 0);
    regel(2, "FAKTUU", "F", 8001, "2024-03-01", 0);
    regel(3, "BANK", "N", 4000, "2024-03-01", 0);
    regel(4, "BANK", "N", 4000, "2024-03-01", 0);
    regel(5, "KAS", "N", 4000, "2024-03-01", 100);
    c().execute("UPDATE TABELB SET ART_NUMMER=-2 WHERE REGEL=3");
    c().execute("UPDATE TABELB SET ART_NUMMER=-3 WHERE REGEL=4");
    // A callback that returns false gives -1, which can't be mistaken for a count of removed
    // lines, and leaves the file as it was.
    EXPECT_EQ(MutatieBestandBeheer::Saneren([](const std::string&) { return false; }), -1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 5);
    EXPECT_EQ(MutatieBestandBeheer::Saneren([](const std::string&) { return true; }), 1);
    EXPECT_EQ(banners.back().tekst, "Er zijn 1 records met bedrag 0 (muv. facturen) verwijderd.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 4);
}

TEST_F(Instellingen, PeriodsSwitchAndReopenWithinTheBookingYear)
{
    // The call switches the stored setting and returns the caption that goes with the new state,
    // so after this one the column holds 0. A NULL column is treated as in a new administration.
    EXPECT_EQ(MutatieBestandBeheer::PeriodesAanOfUit(), "&Uitzetten"); // new administrations show all
    EXPECT_EQ(c().scalar("SELECT ToonAlleBoekingen FROM TABELA").toInt(), 0);
    EXPECT_EQ(MutatieBestandBeheer::PeriodesAanOfUit(), "&Aanzetten");
    c().execute("UPDATE TABELA SET ToonAlleBoekingen=NULL");
    EXPECT_EQ(MutatieBestandBeheer::PeriodesAanOfUit(), "&Uitzetten");

    regel(1, "KAS", "N", 4000, "2024-03-01");
    regel(2, "KAS", "N", 4000, "2023-03-01");
    // Both lines are closed, but the one of 2023 lies outside the booking year and has to stay
    // closed. Reopening also sets the earliest date back to 01-01-1900.
    c().execute("UPDATE TABELB SET PERIODE=3, DICHT=1");
    c().execute("UPDATE TABELA SET VroegsteDatum='01-04-2024'");
    MutatieBestandBeheer::PeriodesOpenen();
    EXPECT_EQ(c().scalar("SELECT DICHT FROM TABELB WHERE REGEL=1").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT DICHT FROM TABELB WHERE REGEL=2").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT VroegsteDatum FROM TABELA").toText(), "01-01-1900");
}

TEST(BackupNaam, LeavesOutLeadingZeros)
{
    std::tm m {};
    // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as 3 in
    // the name.
    m.tm_year = 2019 - 1900;
    m.tm_mon = 2;
    m.tm_mday = 7;
    m.tm_hour = 9;
    m.tm_min = 5;
    EXPECT_EQ(MutatieBestandBeheer::BackupNaam("DEMO", m), "DEMO_2019_3_7_9_5");
}

} // namespace
