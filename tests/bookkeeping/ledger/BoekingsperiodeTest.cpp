/*
 * Checks how dates, period numbers, closed bookings, opening-balance numbering and the earliest
 * date behave against the booking year 2018. The functions under test read that year from the
 * shared Staat(), so a test that needs another period writes it there before the call. Answers
 * come back through return values, passed-in variables, the grid's KolomWisselen, banners and the
 * booking file; several tests preset these to tell a written value from a leftover.
 */
#include "HomeFixture.h"

#include "bookkeeping/ledger/Boekingsperiode.h"

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

class BoekingsperiodeTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        Staat().BoekjaarVan = "01-01-2018";
        Staat().BoekjaarTot = "31-12-2018";
    }
    RasterStaat raster; // the calling screen's grid
};

// One screen's counter carries the second try from one call to the next.
TEST_F(BoekingsperiodeTest, DateBeforeIsRefusedDateAfterIsAcceptedAtTheSecondTry)
{
    struct Stap {
        const char* datum;
        bool goed;
        const char* banner; // empty: cleared
        int16_t magVerder;
    };
    const char* voor = "Deze datum valt voor de boekingsperiode. U kunt daarom deze datum niet boeken.";
    const char* na = "Deze datum valt buiten de boekingsperiode. Druk op Enter om toch verder te gaan.";
    // The order of the rows matters. The refusal of 31-12-2017 leaves the counter at 1, so
    // 02-01-2019 passes at once; that acceptance starts the count anew, so the same date is
    // refused in the fifth row and passes in the sixth. The last row shows that the end day
    // belongs to the period.
    const Stap stappen[] = {
        { "15-03-2018", true, "", 0 },
        { "31-12-2017", false, voor, 0 },
        { "31-12-2017", false, voor, 0 }, // every time
        { "02-01-2019", true, "", 0 }, // the counter is already 1 after a refusal
        { "02-01-2019", false, na, -1 },
        { "02-01-2019", true, "", -1 },
        { "31-12-2018", true, "", -1 },
    };
    int poging = 0;
    for (const auto& s : stappen) {
        SCOPED_TRACE(s.datum);
        int kolom = 3;
        // Banners, KolomWisselen and the beep count outlive a call, so each step starts from a
        // known state or counts from here.
        banners.clear();
        raster.KolomWisselen = 0;
        const int beeps = venster.beeps;
        EXPECT_EQ(ValtDatuminBoekingsperiode(raster, kolom, s.datum, poging), s.goed);
        if (*s.banner) {
            ASSERT_FALSE(banners.empty());
            EXPECT_EQ(banners.back().tekst, s.banner);
            EXPECT_EQ(venster.beeps, beeps + 1);
            EXPECT_EQ(raster.KolomWisselen, s.magVerder);
        }
        EXPECT_EQ(kolom, 3);
    }
}

TEST_F(BoekingsperiodeTest, NoDateSendsTheGridToTheDateColumnWithoutAMessage)
{
    int kolom = 2, poging = 0;
    // Starts at -1 so that the 0 below must come from the call. February has no 31st, and such a
    // date leaves the counter at 0: it does not use up a first try.
    raster.KolomWisselen = -1;
    EXPECT_FALSE(ValtDatuminBoekingsperiode(raster, kolom, "31-02-2018", poging));
    EXPECT_EQ(kolom, 6);
    EXPECT_EQ(raster.HuidigeKolom, 6);
    EXPECT_EQ(raster.KolomWisselen, 0);
    EXPECT_TRUE(banners.empty());
    EXPECT_EQ(poging, 0);
}

TEST_F(BoekingsperiodeTest, EmptyPeriodIsTakenFromTheBookingYear)
{
    // One empty bound is enough: BoekjaarTot still holds its date from SetUp. The start becomes
    // the first day of BOEKJAAR, and that day is itself accepted.
    Staat().BoekjaarVan.clear();
    Staat().AdministratieKenmerken.BOEKJAAR = "2018";
    int kolom = 0, poging = 0;
    EXPECT_TRUE(ValtDatuminBoekingsperiode(raster, kolom, "01-01-2018", poging));
    EXPECT_EQ(Staat().BoekjaarVan, "01-01-2018");
    EXPECT_EQ(Staat().BoekjaarTot, "31-12-2018");
}

TEST_F(BoekingsperiodeTest, PeriodNumberFollowsThePeriodLength)
{
    struct Geval {
        const char* datum;
        const char* van;
        const char* tot;
        const char* soort;
        int periode;
    };
    // The period's length picks the rule: a full year gives 1, three months give the quarter (May
    // 2, November 4), one month gives its own number. The last row spans thirteen months and gives
    // 1, not 12.
    const Geval gevallen[] = {
        { "15-03-2018", "01-01-2018", "31-12-2018", "N", 1 },
        { "15-05-2018", "01-04-2018", "30-06-2018", "N", 2 }, // a quarter
        { "15-11-2018", "01-10-2018", "31-12-2018", "N", 4 },
        { "15-02-2018", "01-02-2018", "28-02-2018", "N", 2 }, // a month: the month
        { "15-02-2018", "01-02-2018", "28-02-2018", "B", 1 }, // always 1 in the opening balance
        { "15-12-9998", "01-12-9998", "31-12-9999", "N", 1 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.datum);
        EXPECT_EQ(BerekenPeriodeobvLengte(g.datum, g.van, g.tot, g.soort), g.periode);
        Staat().BoekjaarVan = g.van;
        Staat().BoekjaarTot = g.tot;
        EXPECT_EQ(PeriodeInBoekjaar(g.datum, g.soort), g.periode);
    }
}

TEST_F(BoekingsperiodeTest, InvoiceDateOutsideThePeriodNamesThePeriod)
{
    EXPECT_TRUE(IsBoekJaarGelijkAanFactuurJaar(raster, "31-12-2018"));
    EXPECT_EQ(raster.KolomWisselen, -1);
    EXPECT_FALSE(IsBoekJaarGelijkAanFactuurJaar(raster, "01-01-2019"));
    EXPECT_EQ(raster.KolomWisselen, 0);
    EXPECT_EQ(banners.back().tekst,
        "De datum valt buiten de boekingsperiode (01-01-2018 - 31-12-2018). Druk een toets.");
    // The refusal above left 0. Back at -1, this shows that a text that is no date is refused
    // without touching KolomWisselen.
    raster.KolomWisselen = -1;
    EXPECT_FALSE(IsBoekJaarGelijkAanFactuurJaar(raster, "geen datum"));
    EXPECT_EQ(raster.KolomWisselen, -1);
}

TEST_F(BoekingsperiodeTest, ClosedBookings)
{
    lijn({ .soort = "N", .reken = 4300, .bedrag = 100, .datum = "2018-03-01", .regel = 1 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 100, .datum = "2018-03-01", .dicht = true, .regel = 2 });
    lijn({ .soort = "N", .reken = 4300, .bedrag = 100, .datum = "2017-12-31", .regel = 3 });
    lijn({ .soort = "F",
        .reken = 1300,
        .bedrag = 100,
        .subadmin = "D",
        .datum = "2018-03-01",
        .dicht = true,
        .faktuur = 17,
        .regel = 4 });
    struct Geval {
        const char* regel;
        const char* datum;
        const char* soort;
        const char* factuur;
        bool dicht;
    };
    const Geval gevallen[] = {
        { "1", "01-03-2018", "N", "0", false },
        { "2", "01-03-2018", "N", "0", true }, // DICHT
        { "3", "31-12-2017", "N", "0", true }, // dated before the period
        { "9", "31-12-2017", "N", "0", false }, // no such line
        { "4", "01-03-2018", "F", "17", true }, // the invoice's debtor line
        { "4", "01-03-2018", "F", "18", false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.regel);
        int cel = 5;
        EXPECT_EQ(IsBoekingEchtDicht(raster, g.regel, g.factuur, g.datum, cel, g.soort), g.dicht);
        EXPECT_EQ(cel, g.dicht ? 0 : -1);
        EXPECT_EQ(raster.KolomWisselen, g.dicht ? 0 : -1);
    }
    EXPECT_EQ(banners.back().tekst, "U kunt niet boeken, omdat deze boeking is afgesloten.");
    int cel = 5;
    // A line number of 0 or a text that is no number gives false and leaves both preset values, 5
    // and 7, alone.
    raster.KolomWisselen = 7;
    EXPECT_FALSE(IsBoekingEchtDicht(raster, "0", "", "01-03-2018", cel, "N"));
    EXPECT_FALSE(IsBoekingEchtDicht(raster, "x", "", "01-03-2018", cel, "N"));
    EXPECT_EQ(cel, 5);
    EXPECT_EQ(raster.KolomWisselen, 7);
}

TEST_F(BoekingsperiodeTest, OpeningBalanceIsNumberedByAccountRelationAndInvoice)
{
    lijn({ .soort = "N", .reken = 4300, .regel = 50, .omschrijving = "ander" });
    // The old numbers run against the wanted order: account 1000 must overtake 1300, and relation
    // 1 must overtake 2. The line of kind N keeps its 50.
    lijn({ .soort = "B", .reken = 1300, .relat = 2, .faktuur = 9, .regel = 40, .omschrijving = "c" });
    lijn({ .soort = "B", .reken = 1300, .relat = 1, .faktuur = 8, .regel = 41, .omschrijving = "b" });
    lijn({ .soort = "B", .reken = 1000, .regel = 42, .omschrijving = "a" });
    HerNummeringRegels();
    EXPECT_EQ(regels(),
        (std::vector<std::pair<int64_t, std::string>> {
            { 1, "a" }, { 2, "b" }, { 3, "c" }, { 50, "ander" } }));
}

TEST_F(BoekingsperiodeTest, EarliestDateIsTheEarlierOfYearStartAndFirstBooking)
{
    BewaarVroegsteDatum(); // an empty booking file: nothing
    EXPECT_EQ(c().scalar("SELECT VroegsteDatum FROM TABELA").toText(), "01-01-1900");
    lijn({ .reken = 4300, .datum = "2017-11-05" });
    // This date is earlier than both the year start and the booking, yet it is replaced: the
    // stored value takes no part in the choice.
    c().execute("UPDATE TABELA SET VroegsteDatum='01-01-2017'");
    BewaarVroegsteDatum();
    EXPECT_EQ(c().scalar("SELECT VroegsteDatum FROM TABELA").toText(), "05-11-2017");
    EXPECT_EQ(c().scalar("SELECT Boekja_van FROM TABELA").toText(), "05-11-2017");
    // VanDatum must hold the year start from SetUp, even though the booking of 05-11-2017 is
    // earlier.
    c().execute("UPDATE TABELA SET VroegsteDatum='01-01-2019'");
    BewaarVroegsteDatum();
    EXPECT_EQ(c().scalar("SELECT VanDatum FROM TABELA").toText(), "01-01-2018");
}

} // namespace tkrtest
