/*
 * Checks the rules behind the administration's settings without opening a screen: how fields are
 * shown and taken back, which booking years and periods are accepted, and what a save changes. The
 * settings live in the shared Staat().AdministratieKenmerken; ToonVelden turns them into a list of
 * texts, NeemVeldenOver puts edited texts back, and BewaarKenmerken stores the result. An edit to
 * the list therefore has no effect on a save until NeemVeldenOver has run. Refusals and warnings
 * are read from the last banner the fixture caught.
 */
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include "records/AdminKenmerken.h"
#include "bookkeeping/settings/Kenmerken.h"
#include "common/routines/Module1ext.h"
#include "data/RecordFrame.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

// Loads the settings into the shared state before each test, so every test starts from the
// fixture's administration and not from what an earlier test left there.
class KenmerkenTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // The expected rates, such as "07.50", are written with a point, so the separator is fixed
        // before the settings are read.
        DecimaalTeken = ".";
        AdminKenmerken().GetAdministratieKenmerken();
    }
};

TEST_F(KenmerkenTest, FieldsAreShownGroupedAndTakenAsTheScreenTakesThem)
{
    Staat().AdministratieKenmerken.BANKREK = "nl00bank0123456789";
    Staat().AdministratieKenmerken.DEB_G_PERC = "7.5";
    auto v = ToonVelden();
    // Showing splits the bank number into groups of four with points and leaves its letters in
    // lower case; the rate 7.5 is filled out to two digits on both sides.
    EXPECT_EQ(v[12], "nl00.bank.0123.4567.89");
    EXPECT_EQ(v[17], "07.50");
    v[3] = "'t hoekje";
    v[6] = "  utrecht ";
    v[15] = "nl.1234.56.789.b01";
    // A rate typed without a separator has its last two digits taken as decimals: 1250 becomes
    // 12.50.
    v[17] = "1250";
    NeemVeldenOver(v);
    EXPECT_EQ(Staat().AdministratieKenmerken.BEDRIJF, "'T HOEKJE"); // the apostrophe stays
    EXPECT_EQ(Staat().AdministratieKenmerken.WOONPLAATS, "UTRECHT");
    EXPECT_EQ(Staat().AdministratieKenmerken.BTW_NUMMER, "NL.1234.56.789.B01");
    EXPECT_EQ(Staat().AdministratieKenmerken.DEB_G_PERC, "12.50");
    v[17] = "ab";
    NeemVeldenOver(v);
    // The list itself is corrected too, so the caller can show the replaced rate.
    EXPECT_EQ(v[17], "0.00");
}

TEST_F(KenmerkenTest, BookingYearAgainstTheOpenItemsOfTheOpeningBalance)
{
    // The year has to lie after that of every open item in the opening balance. An item dated
    // 2019-06-01 therefore refuses 2019 and allows 2020.
    EXPECT_TRUE(IsBoekjaarHoogGenoeg("2019")); // no items
    lijn({ .soort = "B",
        .reken = 1300,
        .bedrag = 5000,
        .relat = 3,
        .subadmin = "D",
        .datum = "2019-06-01",
        .faktuur = 17 });
    lijn({ .soort = "B",
        .reken = 1300,
        .bedrag = 0,
        .relat = 3,
        .subadmin = "D",
        .datum = "2025-06-01",
        .faktuur = 18 }); // amount 0.00: no part
    lijn({ .soort = "B",
        .reken = 1600,
        .bedrag = 5000,
        .relat = 4,
        .subadmin = "C",
        .datum = "2024-06-01",
        .faktuur = 19 });
    // Shares account, subadministration and invoice 19 with the creditor's opening item, though
    // the relation differs (9 against 4). That item no longer counts as open, or its date in 2024
    // would refuse 2020 below.
    lijn({ .soort = "I", .reken = 1600, .bedrag = 5000, .relat = 9, .subadmin = "C", .faktuur = 19 });
    EXPECT_FALSE(IsBoekjaarHoogGenoeg("2019"));
    EXPECT_EQ(
        banners.back().tekst, "Het boekjaar is te laag ingesteld. Verhoog die nu om verder te kunnen gaan.");
    EXPECT_TRUE(IsBoekjaarHoogGenoeg("2020")); // the creditor's item is booked elsewhere
    // A year that is no number is not held against the items and passes.
    EXPECT_TRUE(IsBoekjaarHoogGenoeg("20x0"));
}

TEST_F(KenmerkenTest, PeriodRules)
{
    EXPECT_TRUE(BoekjaarInPeriode("2019", "01-01-2019", "31-12-2019"));
    EXPECT_FALSE(BoekjaarInPeriode("2020", "01-01-2019", "31-12-2019"));
    EXPECT_FALSE(BoekjaarInPeriode("2018", "01-01-2019", "31-12-2019"));
    // Only the year of the end date moves along with the booking year; day and month stay.
    EXPECT_EQ(EinddatumVolgt("2020", "31-12-2019"), "31-12-2020");
    EXPECT_EQ(EinddatumVolgt("2019", "31-12-2019"), "31-12-2019");
    EXPECT_EQ(StandaardPeriodeDatum(1, "2024"), "01-01-2024");
    EXPECT_FALSE(DatumCompleet("31-02-2019"));
    EXPECT_EQ(banners.back().tekst, "U heeft een onjuiste datum ingevoerd.");
    EXPECT_TRUE(BoekingsdatumBereik(1, "geen datum")); // no bookings: nothing to check
    lijn({ .reken = 4300, .datum = "2024-03-15" });
    // The same text passed while there were no bookings; with one to compare against, an
    // unreadable date is refused.
    EXPECT_FALSE(BoekingsdatumBereik(1, "geen datum"));
    // True together with a banner: bookings outside the period only warn. The first argument picks
    // the side, 1 for the begin (15 March lies before 1 April) and 2 for the end (15 March lies
    // after 1 March).
    EXPECT_TRUE(BoekingsdatumBereik(1, "01-04-2024"));
    EXPECT_EQ(banners.back().tekst,
        "Er zijn boekingen aanwezig met een datum voor de door u ingevoerde begindatum.");
    EXPECT_TRUE(BoekingsdatumBereik(2, "01-03-2024"));
    EXPECT_EQ(
        banners.back().tekst, "Er zijn boekingen aanwezig met een datum na de door u ingevoerde einddatum.");
    // An unfilled input mask counts as a wrong date and stops the close.
    Staat().AdministratieKenmerken.BoekjaarVan = "__-__-____";
    EXPECT_FALSE(SluitControle());
    EXPECT_EQ(banners.back().tekst, "De ingevulde beginperiode heeft het verkeerde format");
}

// The company data, the booking year and the VAT-rate mode are stored, and a reopened
// administration shows them.
TEST_F(KenmerkenTest, SaveIsSeenByTheReopenedAdministration)
{
    alsProgrammaAdministratie();
    AdminKenmerken().GetAdministratieKenmerken();

    auto v = ToonVelden();
    // Only the year changes here, so it falls outside the period still in force and nothing is
    // stored.
    v[0] = "2030";
    NeemVeldenOver(v);
    EXPECT_FALSE(BewaarKenmerken().bewaard);
    EXPECT_EQ(banners.back().tekst, "Het boekjaar moet in de boekingsperiode liggen.");

    v[1] = "01-01-2030";
    v[2] = "31-12-2030";
    v[3] = "Bakkerij de Korrel";
    v[4] = "Molenweg 1";
    v[12] = "nl00.bank.0123.4567.89";
    NeemVeldenOver(v);
    // Set on the shared state directly, not through the list of fields; the save stores it with
    // the rest.
    Staat().AdministratieKenmerken.BTW = true;
    lijn({ .reken = 4300, .bedrag = 1250, .datum = "2030-03-15" });
    lijn({ .reken = 4300, .bedrag = 9900, .datum = "2024-03-15" }); // outside the new period
    db::DatabaseConnectie().execute("UPDATE TABELA SET UpdateDel=1");
    const auto u = BewaarKenmerken();
    EXPECT_TRUE(u.bewaard);
    EXPECT_TRUE(u.boekjaarGewijzigd);
    EXPECT_TRUE(u.periodeGewijzigd);
    // The ledger totals are recomputed for the new period at once, so the booking period
    // just saved is kept and no later screen widens it to all dates.
    EXPECT_EQ(totaal(4300), 1250);
    // 1 marks the ledger totals as up to date, 0 as stale.
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT UpdateDel FROM TABELA").toInt(), 1);
    EXPECT_EQ(data::Tekst(db::DatabaseConnectie().scalar("SELECT Boekja_van FROM TABELA")), "01-01-2030");
    EXPECT_EQ(data::Tekst(db::DatabaseConnectie().scalar("SELECT Boekja_tot FROM TABELA")), "31-12-2030");
    // A recompute that cannot run (an account missing from the ledger) leaves them stale.
    lijn({ .reken = 9876, .bedrag = 100, .datum = "2030-04-01" });
    // The period has to change here, because that is what sets off the recompute. The save itself
    // succeeds even though the recompute cannot.
    v[1] = "01-02-2030";
    NeemVeldenOver(v);
    EXPECT_TRUE(BewaarKenmerken().bewaard);
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT UpdateDel FROM TABELA").toInt(), 0);
    // Removes the line on the missing account, so that it no longer blocks the recompute.
    db::DatabaseConnectie().execute("DELETE FROM TABELB");
    v[1] = "01-01-2030";
    NeemVeldenOver(v);
    EXPECT_TRUE(BewaarKenmerken().bewaard);
    db::DatabaseConnectie().execute("UPDATE TABELA SET UpdateDel=1");
    // Nothing changed since the last save, so the totals stay marked as up to date.
    EXPECT_TRUE(BewaarKenmerken().bewaard);
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT UpdateDel FROM TABELA").toInt(), 1);

    module1ext::SluitDatabase();
    // Emptied between close and open, so that the values checked below can only come from the
    // stored administration.
    Staat().AdministratieKenmerken = {};
    module1ext::OpenDatabase();
    AdminKenmerken().GetAdministratieKenmerken();
    EXPECT_EQ(Staat().AdministratieKenmerken.BOEKJAAR, "2030");
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarVan, "01-01-2030");
    // Stored without the points that the field shows.
    EXPECT_EQ(Staat().AdministratieKenmerken.BANKREK, "nl00bank0123456789");
    EXPECT_TRUE(Staat().AdministratieKenmerken.BTW);
    // The company is in capitals because taking over the fields raised it, while the address stays
    // as typed. The count is 0 since the booking lines were deleted above.
    EXPECT_EQ(ThuisRegels(true),
        (std::array<std::string, 5> { "BAKKERIJ DE KORREL", "Molenweg 1", "1234 AA WOONPLAATS",
            "0 boekingsregels", "BTW-percentage afhankelijk van tabel" }));
}

} // namespace tkrtest
