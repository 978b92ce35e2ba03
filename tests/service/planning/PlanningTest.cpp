// The planning period, the checks on plan weeks and the planning overview's lists, on a
// new service database.
#include "service/records/Planning.h"
#include "service/planning/PlanWeken.h"
#include "service/planning/PlanningOverzicht.h"
#include "service/planning/Planningsperiode.h"
#include "tests/service/ServiceFixture.h"

using namespace tkr;
using namespace tkr::service;

using Planning = tkrtest::ServiceDatabase;

namespace {

// A customer's plan weeks with the states of week 1 and week 2 (nullptr: none).
void weken(const std::string& nummer, const std::string& naam, const std::string& planweken,
    const char* staat1, const char* staat2, const std::string& postcode = "1234 AB")
{
    // A null state pointer becomes a default db::Value, stored as NULL, so a test can tell a week
    // without a state from one holding blanks.
    db::DatabaseConnectie().execute(
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field27, Field30, Field31, Field32) "
        "VALUES (?, ?, 'Kerkweg 1', ?, 'Ede', ?, ?, ?, '1')",
        { nummer, naam, postcode, planweken, staat1 ? db::Value(staat1) : db::Value(),
            staat2 ? db::Value(staat2) : db::Value() });
}

// Gives both states as one string, week 1 before the slash. Only NULL turns into "-"; a state of
// blanks comes back as blanks. The customer must already be inserted, since the row is read
// without a check that it was found.
std::string staten(const std::string& nummer)
{
    const auto rs = db::DatabaseConnectie().query(
        "SELECT coalesce(Field30, '-'), coalesce(Field31, '-') FROM Klanten WHERE Field1 = ?", { nummer });
    return rs[0].toText() + "/" + rs[1].toText();
}

} // namespace

TEST_F(Planning, PlanWeeksAreOrderedByYearThenWeekAndTheYearMayLieNearToday)
{
    // Equal weeks count as out of order, while a pair with one week empty passes whichever side is
    // empty.
    const struct {
        const char* week1;
        const char* week2;
        bool inVolgorde;
    } paren[] = {
        { "38-24", "12-25", true }, // later in time, although "38" is above "12"
        { "12-25", "38-24", false },
        { "12-24", "12-24", false },
        { "12-24", "38-24", true },
        { "", "12-24", true },
        { "12-24", "", true },
    };
    for (const auto& p : paren)
        EXPECT_EQ(WekenInVolgorde(p.week1, p.week2), p.inVolgorde) << p.week1 << " " << p.week2;

    // With 24 as the current year, the accepted years run from one back to two ahead: 23 to 26
    // pass, 22 and 27 fail.
    const struct {
        const char* week1;
        bool toegestaan;
    } jaren[] = { { "10-22", false }, { "10-23", true }, { "10-24", true }, { "10-25", true },
        { "10-26", true }, { "10-27", false }, { "", false } };
    for (const auto& j : jaren)
        EXPECT_EQ(JaartalToegestaan(j.week1, 24), j.toegestaan) << j.week1;

    // A lone week always ends up in week1, even when the stored text starts with the blank that
    // stands before a second week.
    const struct {
        const char* opgeslagen;
        const char* week1;
        const char* week2;
    } gesplitst[] = { { "12-24 38-24", "12-24", "38-24" }, { "12-24 ", "12-24", "" },
        { " 38-24", "38-24", "" }, { "", "", "" } };
    for (const auto& g : gesplitst) {
        const PlanWeekPaar p = SplitsPlanWeken(g.opgeslagen);
        EXPECT_EQ(p.week1, g.week1) << g.opgeslagen;
        EXPECT_EQ(p.week2, g.week2) << g.opgeslagen;
    }
    // Four separate reasons to refuse: a digit still open, a week above the range, a week below
    // it, and a missing dash.
    for (const char* fout : { "12-2_", "53-24", "00-24", "1224" })
        EXPECT_FALSE(WeekOpslaanbaar(fout)) << fout;
}

TEST_F(Planning, StoringAPeriodReArmsTheDoneAndEmptyWeeksInsideIt)
{
    // Against the period 40-14 to 05-15, these rows try both edges: 40-14 and 05-15 count as
    // inside, 06-15 is one week too late. The weeks outside it hold klaar, pland, wacht or no
    // state, and each must keep what it has.
    weken("10.001", "Klaar", "02-15 30-15", "klaar", "klaar");
    weken("10.002", "Rand", "40-14 20-15", nullptr, "pland"); // week 1 on the first week
    weken("10.003", "Blanco", "05-15 10-15", "   ", "wacht");
    weken("10.004", "Later", "06-15 30-16", "klaar", nullptr);
    weken("10.005", "Een", "03-15 ", "klaar", nullptr);

    // The two-digit years are compared as they stand, so 50-99 to 05-00 is refused as running
    // backwards, not taken as a turn of the century.
    const struct {
        const char* van;
        const char* tot;
        PeriodeUitkomst uitkomst;
    } perioden[] = {
        { "10-15", "10-15", PeriodeUitkomst::Volgorde },
        { "50-99", "05-00", PeriodeUitkomst::Volgorde },
        { "10-1", "20-15", PeriodeUitkomst::Onvolledig },
    };
    for (const auto& p : perioden) {
        EXPECT_EQ(SlaPlanningsperiodeOp(p.van, p.tot), p.uitkomst) << p.van;
        EXPECT_EQ(staten("10.001"), "klaar/klaar") << "refused: nothing changes";
    }
    // Must come before the accepted period below, as it shows that none of the refused ones left a
    // first week behind.
    EXPECT_TRUE(tekst("SELECT Field1 FROM ToonWeek WHERE ID = 1").empty());

    EXPECT_EQ(SlaPlanningsperiodeOp("40-14", "05-15"), PeriodeUitkomst::Opgeslagen);
    EXPECT_EQ(tekst("SELECT Field1 || '..' || Field2 FROM ToonWeek WHERE ID = 1"), "40-14..05-15");
    EXPECT_EQ(ToonWeek::Lees()->van, "40-14");
    // 02-15 lies inside the period and goes from klaar to wacht; 30-15 lies outside and stays
    // klaar, so the two weeks of one customer are judged separately.
    EXPECT_EQ(staten("10.001"), "wacht/klaar");
    EXPECT_EQ(staten("10.002"), "wacht/pland");
    EXPECT_EQ(staten("10.003"), "wacht/wacht");
    EXPECT_EQ(staten("10.004"), "klaar/-");
    EXPECT_EQ(staten("10.005"), "wacht/-");
}

TEST_F(Planning, TheOverviewListsOneRowPerWeekInTheStateOfTheSelection)
{
    weken("10.001", "Tweemaal", "52-24 03-25", "wacht", "wacht");
    weken("10.002", "Eerste", "52-24 06-25", "wacht", "wacht");
    weken("10.003", "Tweede", "49-24 03-25", "wacht", "klaar");
    weken("10.004", "Gepland", "01-25 20-25", "pland", "wacht", "5678 CD");
    weken("10.005", "Klaar", "02-25 30-25", "klaar", "pland");
    // Waiting but without a plan week, so this customer may not appear in the lists below.
    weken("10.006", "Geen", "", "wacht", nullptr);
    ToonWeek().Replacetoonweek("50-24", "05-25");

    // Joins the customer number, the plan week and column 6, which numbers the rows from 1 within
    // each list.
    auto lijst = [](int selectie, const std::string& postcode = "") {
        std::vector<std::string> uit;
        for (const auto& r : LeesPlanningRijen(selectie, postcode, "").rijen)
            uit.push_back(r[0] + " " + r[1] + " " + r[6]);
        return uit;
    };
    EXPECT_EQ(lijst(kInBehandeling1),
        (std::vector<std::string> { "10.001 52-24 1", "10.001 03-25 2", "10.002 52-24 3" }))
        << "06-25 and 49-24 lie outside the period";
    // 10.004 is the one customer with this postcode: 01-25 is in the period but pland, and 20-25
    // waits but falls after 05-25.
    EXPECT_EQ(lijst(kInBehandeling1, "5678"), (std::vector<std::string> {}));
    // 30-25 is listed although the period ends at 05-25: the period limits the waiting list, not
    // this one.
    EXPECT_EQ(lijst(kInBehandeling2), (std::vector<std::string> { "10.004 01-25 1", "10.005 30-25 2" }));
    EXPECT_EQ(lijst(kAfgehandeld, "5678"), (std::vector<std::string> { "10.005 02-25 1", "10.003 03-25 2" }))
        << "the filters narrow only the waiting list";

    // Clearing the first week alone is enough for the period to count as not stored, and
    // periodeGelezen then tells this apart from a period in which nothing waits.
    db::DatabaseConnectie().execute("UPDATE ToonWeek SET Field1 = NULL");
    const PlanningSelectie zonderPeriode = LeesPlanningRijen(kInBehandeling1, "", "");
    EXPECT_FALSE(zonderPeriode.periodeGelezen);
    EXPECT_TRUE(zonderPeriode.rijen.empty());
}
