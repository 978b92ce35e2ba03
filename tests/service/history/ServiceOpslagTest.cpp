// Storing a new service visit: the history row as typed, the last visits, the plan-week
// step of a service visit, the agenda question, and a failing store that leaves nothing.
#include "service/history/ServiceOpslag.h"
#include "common/state/MainWindowPort.h"
#include "service/records/Klanten.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"
#include "tests/service/home/NepThuis.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tkr;
using service::HistorieRegel;

namespace {

// Stands in for the entry screen. It answers the store's questions with a preset reply and records
// what was asked, whether it was told to close and how often the screens were switched back on, so
// the tests can check the store without a window.
class NepInvoer : public service::ServiceInvoerOmgeving {
public:
    std::vector<std::string> vragen;
    // The reply to each question. It starts as no, so a test that wants the yes path has to set
    // it.
    bool ja = false;
    bool gesloten = false;
    int aan = 0;
    lijsten::Bewerking modus = lijsten::Bewerking::Geen;
    lijsten::Bewerking Modus() const override { return modus; }

    bool VraagJaNee(const std::string& vraag) override
    {
        vragen.push_back(vraag);
        return ja;
    }
    void SluitInvoer() override { gesloten = true; }
    void ZetSchermenAan() override { ++aan; }
    void ZetInvoerAan(bool) override { }
};

class ServiceOpslaan : public tkrtest::ServiceDatabase {
protected:
    // Order matters here: the base fixture is set up before rows are added, and the customer is
    // fetched only after the UPDATE, so the fetch meets the last-visit date and both weeks on
    // "wacht".
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        klant("10.001", "Bakker", "10-24 36-24", 1);
        machine("10.001", 1, "001.0000", "01-06-2010", "J", "10-24 36-24");
        c().execute("UPDATE Klanten SET Field28 = '01-02-2023', Field30 = 'wacht', Field31 = 'wacht'");
        service::Klanten().GetKlanten("10.001", 0);
        service::HuidigeSessie().ZetMachineNummer(1);
        tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "001.0000"; });
        // WijzigBezoek below fills in three fields only. Starting from an empty visit keeps a
        // value such as Servicebeurt "SB" from an earlier test out of this one.
        service::HuidigeSessie().ZetBezoek({});
        tkrtest::WijzigBezoek([&](auto& r) {
            r.Datum() = "05-03-2024";
            r.Monteur() = "JB";
            r.Opmerkingen() = "'t Hoekje";
        });
        service::HuidigeSessie().ZetAgendaID(0);
        invoer.modus = lijsten::Bewerking::Invoeren;
        // Clears the banner text and colour, so a message found later comes from the store under
        // test.
        HeadlessHoofdvenster() = {};
        service::ZetServiceThuis(&thuis);
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, which is destroyed after the
        // test; left in place it would dangle.
        service::ZetServiceThuis(nullptr);
        ServiceDatabase::TearDown();
    }

    tkrtest::NepThuis thuis;
    NepInvoer invoer;
    // The entry as it hands itself to the store.
    const service::InvoerVerwijzing verwijzing = std::make_shared<service::ServiceInvoerOmgeving* const>(&invoer);
};

TEST_F(ServiceOpslaan, NewVisitIsStoredAsTypedAndShownAtTheTop)
{
    ASSERT_TRUE(service::ServiceInvoerenofAanpassen("", verwijzing));

    // The typed 05-03-2024 is kept year first in ServHis, as 2024-03-05, while Machine and Klanten
    // below keep it day first. The apostrophe in the remark shows that quotes survive the way into
    // SQL.
    EXPECT_EQ(tekst("SELECT Field4 || '|' || Field5 || '|' || Field14 || '|' || Field1 || '|' || Field3 "
                    "FROM ServHis"),
        "2024-03-05|JB|'t Hoekje|001.0000|1");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine"), "05-03-2024");
    EXPECT_EQ(tekst("SELECT Field28 FROM Klanten"), "05-03-2024");
    ASSERT_EQ(thuis.historie.size(), 1u);
    const HistorieRegel& r = thuis.historie[0];
    EXPECT_EQ(r[0], "2024-03-05");
    EXPECT_EQ(r[10], "'t Hoekje") << "the new line shows the remark as typed";
    // Column 12 of a history line carries the ID of its ServHis row, which ties the line to the
    // stored visit.
    EXPECT_EQ(r[12], tekst("SELECT ID FROM ServHis"));
    EXPECT_EQ(thuis.machine[18], "05-03-2024");
    EXPECT_TRUE(invoer.gesloten);
    EXPECT_GE(invoer.aan, 1);
    EXPECT_EQ(tekst("SELECT Field30 FROM Klanten"), "wacht") << "a visit without SB leaves the plan weeks";
}

TEST_F(ServiceOpslaan, ServiceVisitFromThePlanningMarksTheWeekDoneAndMovesItOn)
{
    tkrtest::WijzigHerkomst([&](auto& r) { r.planning = -1; });
    // The chosen week equals week1, so the first of the two plan weeks is the one this visit
    // completes.
    tkrtest::WijzigPlanWeken([&](auto& r) {
        r.gekozen = "10-24";
        r.week1 = "10-24";
        r.week2 = "36-24";
        r.invoer1 = "10-24";
        r.invoer2 = "36-24";
    });
    tkrtest::WijzigBezoek([&](auto& r) { r.Servicebeurt() = "SB"; });

    ASSERT_TRUE(service::ServiceInvoerenofAanpassen("SB", verwijzing));

    // Only the first week changes: its status goes from "wacht" to "klaar" and 10-24 becomes
    // 10-25, while 36-24 and its status stay. The machine's own copy of the weeks has to follow.
    EXPECT_EQ(
        tekst("SELECT Field30 || '|' || Field31 || '|' || Field27 FROM Klanten"), "klaar|wacht|10-25 36-24");
    EXPECT_EQ(tekst("SELECT Field19 FROM Machine"), "10-25 36-24");
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis WHERE Field6 = 'SB'"), "1");
    EXPECT_TRUE(invoer.gesloten);
}

// The insert refused by the database: nothing of the visit stays, in the tables or on
// the screens, with or without the plan-week step of a service visit.
TEST_F(ServiceOpslaan, FailingInsertLeavesEverythingAsItWas)
{
    // RAISE(ABORT) undoes just the refused INSERT, so any customer or machine update the store
    // made before it would still show in the checks below unless the store takes it back itself.
    c().execute("CREATE TRIGGER geweigerd BEFORE INSERT ON ServHis BEGIN SELECT RAISE(ABORT, 'vol'); END");
    // Both passes use the same database without a reset, so the second also depends on the first
    // having left everything unchanged.
    for (const char* soort : { "", "SB" }) {
        SCOPED_TRACE(soort);
        tkrtest::WijzigHerkomst([&](auto& r) { r.planning = -1; });
        tkrtest::WijzigPlanWeken([&](auto& r) {
            r.gekozen = r.week1 = "10-24";
            r.week2 = r.invoer2 = "36-24";
        });
        tkrtest::WijzigPlanWeken([&](auto& r) { r.invoer1 = "10-24"; });
        // Assigning to the member keeps its address, which verwijzing holds, and sets the counter
        // and flags back to zero, so each pass must earn its own result. It also resets modus to
        // Geen, hence the next line.
        invoer = {};
        invoer.modus = lijsten::Bewerking::Invoeren; // the entry opened for a new visit
        thuis.machine[18] = "05-03-2019";
        HeadlessHoofdvenster() = {};

        EXPECT_FALSE(service::ServiceInvoerenofAanpassen(soort, verwijzing));

        EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
        EXPECT_EQ(tekst("SELECT Field28 || '|' || Field27 || '|' || Field30 FROM Klanten"),
            "01-02-2023|10-24 36-24|wacht");
        // A completed store would have put 05-03-2024 and, for a planned "SB" visit, 10-25 36-24
        // here.
        EXPECT_EQ(tekst("SELECT Field18 || '|' || Field19 FROM Machine"), "2019-03-05|10-24 36-24");
        EXPECT_EQ(service::HuidigeSessie().PlanWeken().week1, "10-24");
        EXPECT_EQ(HeadlessHoofdvenster().panels[2], "Controleer de invoer, want er zit een fout in.");
        EXPECT_EQ(HeadlessHoofdvenster().achtergrond, Rood);
        EXPECT_TRUE(thuis.historie.empty());
        EXPECT_FALSE(invoer.gesloten) << "the entry stays open to be corrected";
        EXPECT_GE(invoer.aan, 1) << "both screens take input again";
        EXPECT_EQ(invoer.Modus(), lijsten::Bewerking::Invoeren);
    }
}

TEST_F(ServiceOpslaan, AgendaCustomerIsAskedAboutHisMessage)
{
    c().execute("INSERT INTO Agenda (ID, Bedrijfsnr, Bericht) VALUES (7, '10.001', 'filter')");
    // Unlike the other tests the mode is Geen, so the visit has to be stored on the strength of
    // the agenda origin set below.
    invoer.modus = lijsten::Bewerking::Geen;
    tkrtest::WijzigHerkomst([&](auto& r) { r.agenda = -1; });
    service::HuidigeSessie().ZetAgendaID(7);
    invoer.ja = true;

    ASSERT_TRUE(service::ServiceInvoerenofAanpassen("", verwijzing));

    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "1") << "an agenda customer's visit is stored";
    ASSERT_EQ(invoer.vragen.size(), 1u);
    EXPECT_EQ(invoer.vragen[0], "Wilt u dit bericht nu verwijderen uit het agenda-overzicht?");
    EXPECT_EQ(tekst("SELECT count(*) FROM Agenda"), "0");
    // Once the message is deleted the session must drop its ID; 7 would point to a row that is
    // gone.
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 0);
}

} // namespace
