// The date and plan-week rules of service planning: the warranty of a machine, the
// states of a customer's plan weeks and the yearly move of a plan week after a visit.
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

using namespace tkr;
using namespace tkr::service;

// Both ends of each term are tried: a machine delivered on 01-06-2010 is still covered on
// 01-06-2020, is in its run-out the day after and past it on 02-06-2021. The J of the plan counts
// in lower case and with blanks around it; an N, an empty date or an unfilled date mask gives
// neither an end date nor a message.
TEST(Garantie, TenYearsFromDeliveryThenOneYearOfRunOut)
{
    const char* uitloop = "Deze machine zit in de uitlooptermijn.";
    const char* verlopen = "De garantietermijn van deze machine is verlopen.";
    const char* format = "De oplever- en/of aankoopdatum heeft een verkeerd format.";
    struct Geval {
        const char* levering;
        const char* plan;
        const char* vandaag;
        const char* garantieTot;
        const char* melding;
    } gevallen[] = {
        { "01-06-2010", "J", "2020-06-01", "01-06-2020", "" },
        { "01-06-2010", "J", "2020-06-02", "01-06-2020", uitloop },
        { "01-06-2010", "J", "2021-06-02", "01-06-2020", verlopen },
        { "01-06-2010", " j ", "2012-01-01", "01-06-2020", "" },
        { "01-06-2010", "N", "2030-01-01", "", "" },
        { "__-__-____", "J", "2030-01-01", "", "" },
        { "", "J", "2030-01-01", "", "" },
        { "1-6-2010", "J", "2012-01-01", "", format },
        { "01/06/2010", "J", "2012-01-01", "", format },
        // A leap day: the end dates are calendar dates.
        { "29-02-2008", "J", "2018-02-28", "28-02-2018", "" },
        { "29-02-2008", "J", "2018-03-01", "28-02-2018", uitloop },
        { "29-02-2008", "J", "2019-03-01", "28-02-2018", verlopen },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.levering) + " " + g.vandaag);
        // No expected end follows from the first date: counted from 15-05-2010 it would be
        // 15-05-2020, and a row with an unfilled delivery date expects no end at all.
        const GarantieUitkomst u = BepaalGarantie("15-05-2010", g.levering, g.plan, g.vandaag);
        EXPECT_EQ(u.garantieTot, g.garantieTot);
        EXPECT_EQ(u.melding, g.melding);
    }
    // Eleven years after 29-02-2008 there is no leap day either, so the run-out ends on
    // 28-02-2019; that is why the table calls this machine expired on 01-03-2019.
    EXPECT_EQ(BepaalGarantie("15-05-2010", "29-02-2008", "J", "2018-01-01").uitloopTot, "28-02-2019");
}

using Planweken = tkrtest::ServiceDatabase;

// The states of the two plan weeks (Field30, Field31) after the plan weeks were
// confirmed and after a service entry or printed report.
TEST_F(Planweken, StatesOfThePlanWeeks)
{
    // Bevestigd runs the two updates that follow the plan-week screen and uses the old and new
    // weeks; Service runs UpdateSBinKlanten and uses the visit kind, so its rows leave those weeks
    // empty.
    enum class Stap { Bevestigd, Service };
    struct Geval {
        const char* naam;
        // In the Bevestigd rows these already are the confirmed weeks, so a change shows only by
        // comparing the old weeks with the new ones.
        const char* weken; // stored plan weeks
        const char* staat1;
        const char* staat2;
        Stap stap;
        const char* oud1; // the weeks as the plan-week screen opened with them
        const char* oud2;
        const char* nieuw1; // as confirmed
        const char* nieuw2;
        bool nieuwBezoek; // the weeks of a new service visit
        bool uitPlanning;
        // Decides which state a visit touches: 40-25 is the second of the stored weeks 10-25
        // 40-25, so Field31 changes and Field30 stays.
        const char* gekozen; // the session's PlanWeken.gekozen
        const char* soort; // the visit kind of a service entry
        const char* verwacht1; // "-" for null
        const char* verwacht2;
        // Field28 after the step: the visit's date when SB or S.B. is entered from the planning,
        // otherwise still empty.
        const char* laatsteBezoek;
    } gevallen[] = {
        { "a changed first week keeps its state", "12-25 40-25", "wacht", "pland", Stap::Bevestigd, "10-25",
            "40-25", "12-25", "40-25", false, false, "", "", "wacht", "pland", "" },
        { "a newly filled second week waits", "10-25 40-25", "klaar", nullptr, Stap::Bevestigd, "10-25", "",
            "10-25", "40-25", false, false, "", "", "klaar", "wacht", "" },
        { "not when picked from the planning", "10-25 40-25", "klaar", nullptr, Stap::Bevestigd, "10-25", "",
            "10-25", "40-25", false, true, "", "", "klaar", "-", "" },
        { "an emptied second week has no state", "10-25 ", "wacht", "wacht", Stap::Bevestigd, "10-25",
            "40-25", "10-25", "", false, false, "", "", "wacht", "-", "" },
        { "confirmed in a new service visit: done", "10-25 40-25", "wacht", "wacht", Stap::Bevestigd, "10-25",
            "40-25", "10-25", "40-25", true, true, "40-25", "", "wacht", "klaar", "" },
        { "a visit from the planning row: done", "10-25 40-25", "pland", "wacht", Stap::Service, "", "", "",
            "", false, true, "10-25", "SB", "klaar", "wacht", "05-03-2025" },
        { "S.B. counts alike, from null", "10-25 40-25", nullptr, "wacht", Stap::Service, "", "", "", "", false,
            true, "40-25", "S.B.", "-", "klaar", "05-03-2025" },
        { "a visit from the customer list: no state", "10-25 40-25", "wacht", "wacht", Stap::Service, "", "",
            "", "", false, false, "10-25", "SB", "wacht", "wacht", "" },
        { "lower case is no service visit", "10-25 40-25", "wacht", "wacht", Stap::Service, "", "", "", "",
            false, true, "10-25", "sb", "wacht", "wacht", "" },
        { "a printed report: planned", "10-25 40-25", "wacht", "wacht", Stap::Service, "", "", "", "", false,
            true, "40-25", "pland", "wacht", "pland", "" },
        { "a changed entry without kind re-arms week 1", "10-25 40-25", "klaar", "pland", Stap::Service, "",
            "", "", "", false, false, "", "", "wacht", "pland", "" },
        { "one week never keeps a second state", "10-25", "klaar", "klaar", Stap::Service, "", "", "", "", false,
            true, "10-25", "pland", "pland", "-", "" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The checks below select without a WHERE, so the table may hold only this row's customer.
        c().execute("DELETE FROM Klanten");
        klant("10.001", "Een", g.weken);
        c().execute("UPDATE Klanten SET Field30 = ?, Field31 = ?",
            { g.staat1 ? db::Value(g.staat1) : db::Value(), g.staat2 ? db::Value(g.staat2) : db::Value() });
        Klanten k;
        k.GetKlanten("10.001", 0);
        tkrtest::WijzigHerkomst([&](auto& r) { r.planning = g.uitPlanning ? -1 : 0; });
        tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen = g.gekozen; });
        tkrtest::WijzigBezoek([&](auto& r) { r.Datum() = "05-03-2025"; });
        if (g.stap == Stap::Bevestigd) {
            // The screen opened with invoer1 and invoer2 and confirmed week1 and week2. A second
            // week that goes from empty to 40-25 outside the planning gets the state wacht.
            tkrtest::WijzigPlanWeken([&](auto& r) {
                r.invoer1 = g.oud1;
                r.invoer2 = g.oud2;
                r.week1 = g.nieuw1;
                r.week2 = g.nieuw2;
            });
            k.UpdatePlanWeekinKlanten("10.001");
            k.UpdateField30enField31inKlanten("10.001", g.nieuwBezoek);
        } else {
            k.UpdateSBinKlanten("10.001", g.soort, g.gekozen);
        }
        // An empty text would read back as empty and fail a row that expects "-", so a state that
        // is taken away has to become NULL.
        EXPECT_EQ(tekst("SELECT ifnull(Field30, '-') FROM Klanten"), g.verwacht1);
        EXPECT_EQ(tekst("SELECT ifnull(Field31, '-') FROM Klanten"), g.verwacht2);
        EXPECT_EQ(tekst("SELECT ifnull(Field28, '') FROM Klanten"), g.laatsteBezoek);
    }
}

// After a service visit for a customer picked from the planning row, that plan week
// moves one year on, in the customer and in its machines.
TEST_F(Planweken, ThePlannedWeekMovesOneYearOn)
{
    // A week moves only where it is the chosen one: with 12-19 chosen, a machine that has just
    // 38-19 keeps it and one that has just 12-19 gets 12-20. With nothing chosen no week moves.
    struct Geval {
        const char* weken; // the customer's confirmed weeks
        const char* gekozen; // the planning row's week ("": picked elsewhere)
        const char* machines[3];
        const char* klantNa;
        const char* machinesNa;
    } gevallen[] = {
        { "12-19 38-19", "38-19", { "12-19 38-19", "12-19 38-19", "12-19" }, "12-19 38-20",
            "12-19 38-20|12-19 38-20|12-19" },
        { "12-19 38-19", "12-19", { "12-19 38-19", "38-19", "12-19" }, "12-20 38-19",
            "12-20 38-19|38-19|12-20" },
        { "12-99 38-99", "38-99", { "12-99 38-99", "12-99 38-99", "" }, "12-99 38-00",
            "12-99 38-00|12-99 38-00|" },
        { "30-08", "30-08", { "30-08", "", "" }, "30-09", "30-09||" },
        { "12-19 38-19", "", { "12-19 38-19", "", "" }, "12-19 38-19", "12-19 38-19||" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.weken) + " / " + g.gekozen);
        c().execute("DELETE FROM Klanten");
        c().execute("DELETE FROM Machine");
        // The stored text "oud" is in no expected result, so the customer's new weeks must come
        // from the session's plan weeks, even in the row where no week moves.
        klant("10.001", "Een", "oud", 3);
        for (int n = 0; n < 3; ++n)
            machine("10.001", n + 1, "001.0000", "01-06-2010", "J", g.machines[n]);
        tkrtest::WijzigKlant([&](auto& r) {
            r.Nummer() = "10.001";
            r.AantalMachines() = 3;
        });
        const std::string weken = g.weken;
        // A week takes five characters and a blank parts the two, so the second starts at index 6.
        // The size test keeps substr(6) from throwing on a single week such as 30-08, which is
        // only five characters long.
        tkrtest::WijzigPlanWeken([&](auto& r) {
            r.week1 = r.invoer1 = weken.substr(0, 5);
            r.week2 = r.invoer2 = weken.size() > 6 ? weken.substr(6) : "";
        });
        tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen = g.gekozen; });
        module1ext::SchuifPlanWeekKlantDoor("10.001");
        EXPECT_EQ(tekst("SELECT trim(Field27) FROM Klanten"), g.klantNa);
        // Sorting on Field3 fixes the order of the joined text. A machine without weeks still adds
        // an empty part, hence "30-09||" for one filled machine and two empty ones.
        EXPECT_EQ(
            tekst("SELECT group_concat(trim(Field19), '|') FROM (SELECT * FROM Machine ORDER BY Field3)"),
            g.machinesNa);
    }
    // The year has two digits and rolls over from 99 to 00, while the week number stays.
    EXPECT_EQ(WeekVolgendJaar("38-99"), "38-00");
}
