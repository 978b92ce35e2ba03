// The planning screens in ZEPT2010's real main window, worked by keys: the planning
// overview and its hand-over to the home screen, the plan-week entry and the planning
// period.
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Service.h"
#include "service/home/Weergave.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/planning/PlanWeken.h"
#include "service/planning/Planningsperiode.h"
#include "service/planning/screens/frmPlanWeek.h"
#include "service/planning/screens/frmPlanWeekOverzichtNew.h"
#include "service/records/Planning.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/ServiceProgramma.h"
#include "tests/support/WeigertSluiten.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::service;
using tkrtest::haveProgram;
using tkrtest::runProgram;

namespace {

class PlanningSchermen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Weeks in every state; the period runs over the turn of the year.
        klant("10.001", "Tweemaal", "52-24 03-25", "wacht", "wacht");
        klant("10.002", "Eerste", "52-24 06-25", "wacht", "wacht");
        klant("10.003", "Tweede", "49-24 03-25", "wacht", "klaar");
        klant("10.004", "Gepland", "01-25 20-25", "pland", "wacht");
        klant("10.005", "Klaar", "12-24 38-24", "klaar", nullptr);
        ToonWeek().Replacetoonweek("50-24", "05-25");
    }

    static void klant(
        const char* nummer, const char* naam, const char* weken, const char* staat1, const char* staat2)
    {
        db::DatabaseConnectie().execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, "
                                        "Field27, Field30, Field31, Field32) "
                                        "VALUES (?, ?, 'Kerkweg 1', '1234 AB', 'Ede', ?, ?, ?, '1')",
            { nummer, naam, weken, staat1, staat2 ? db::Value(staat2) : db::Value() });
        db::DatabaseConnectie().execute(
            "INSERT INTO Machine (Field1, Field2, Field3, Field19) VALUES ('001.0000', ?, '1', ?)",
            { nummer, weken });
    }
    static std::string waarde(const std::string& sql, const std::string& klant)
    {
        return db::DatabaseConnectie().scalar(sql, { klant }).toText();
    }

    frmPlanWeekOverzichtNew* overzicht() const
    {
        return dynamic_cast<frmPlanWeekOverzichtNew*>(p.Scherm("frmPlanWeekOverzichtNew"));
    }
    // The data rows of the overview as number and plan week.
    std::vector<std::string> rijen() const
    {
        std::vector<std::string> uit;
        FlexGrid* g = overzicht()->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            uit.push_back(g->TextMatrix(r, 0) + " " + g->TextMatrix(r, 1));
        std::sort(uit.begin(), uit.end());
        return uit;
    }
    std::string huidigeRij() const
    {
        FlexGrid* g = overzicht()->MSHFlexGrid1;
        return g->TextMatrix(g->Row(), 0) + " " + g->TextMatrix(g->Row(), 1);
    }
    // The customer on the home screen, as a list's choice leaves it.
    void toonKlant(const char* nummer)
    {
        tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = nummer; });
        module1ext::ToonKlantGegevens();
        frmServicePlanning::Instantie()->Logica()->Command1_Click(0);
    }

    tkrtest::ServiceProgramma p;
};

TEST_F(PlanningSchermen, TheOverviewListsTheWaitingWeeksOfThePeriodAndHandsACustomerToTheHomeScreen)
{
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    ASSERT_NE(overzicht(), nullptr);
    EXPECT_EQ(overzicht()->windowTitle().toStdString(), "Planning klanten & onderhoud machines.");
    EXPECT_EQ(rijen(), (std::vector<std::string> { "10.001 03-25", "10.001 52-24", "10.002 52-24" }));
    EXPECT_EQ(overzicht()->Text3->text().toStdString(), "3");
    // The number and its head read whole at our font.
    EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*overzicht()->MSHFlexGrid1, 0), "");

    // Down to the second row, right to the name column, Enter: that customer on the home screen.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Right);
    const std::string gekozen = huidigeRij();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Cel("frmServicePlanning", 0, 1), gekozen.substr(0, 6));
    EXPECT_EQ(HuidigeSessie().PlanWeken().gekozen, gekozen.substr(7));
    EXPECT_EQ(HuidigeSessie().Herkomst().planning, -1);
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1) << "its first machine";
    ASSERT_NE(overzicht(), nullptr) << "the overview stays open";
    const int kolom = overzicht()->MSHFlexGrid1->Col();

    // Closed and opened again: on the same row and column.
    overzicht()->Knop(4)->click();
    EXPECT_EQ(overzicht(), nullptr);
    EXPECT_EQ(BedrijfsNrZEPT, gekozen.substr(0, 6));
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    EXPECT_EQ(huidigeRij(), gekozen);
    EXPECT_EQ(overzicht()->MSHFlexGrid1->Col(), kolom);

    // The other states are listed whatever the period.
    overzicht()->Knop(0)->click();
    EXPECT_EQ(rijen(), (std::vector<std::string> { "10.003 03-25", "10.005 12-24" }));
    overzicht()->Knop(1)->click();
    EXPECT_EQ(rijen(), (std::vector<std::string> { "10.004 01-25" }));

    // F3: a postcode narrows the waiting list at each key; Esc gives the grid back.
    p.Toets(Qt::Key_F3);
    ASSERT_EQ(p.Focus(), overzicht()->Text1[4]);
    p.Typ("9");
    EXPECT_EQ(rijen(), (std::vector<std::string> { " " }));
    EXPECT_FALSE(overzicht()->MSHFlexGrid1->isEnabled());
    p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(rijen().size(), 3u);
    p.Toets(Qt::Key_Escape);
    EXPECT_TRUE(overzicht()->MSHFlexGrid1->isEnabled());
}

// With no planning period stored the overview lists nothing, and it is still left by keys:
// Tab goes round the grid and all five buttons, and Alt+A closes it, whatever the list holds.
TEST_F(PlanningSchermen, TheOverviewWithNoPeriodStoredIsLeftByTabAndByAltA)
{
    struct Geval {
        const char* naam;
        bool periode;
    } gevallen[] = { { "no period", false }, { "a period", true } };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.periode)
            ToonWeek().Replacetoonweek("50-24", "05-25");
        else // as a new database holds it
            db::DatabaseConnectie().execute("UPDATE ToonWeek SET Field1 = NULL, Field2 = NULL");
        ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
        ASSERT_NE(overzicht(), nullptr);
        EXPECT_EQ(rijen().size(), g.periode ? 3u : 1u);
        std::vector<QWidget*> ring;
        for (int i = 0; i < 6; ++i) {
            p.Toets(Qt::Key_Tab);
            ring.push_back(p.Focus());
        }
        for (int knop = 0; knop < 5; ++knop)
            EXPECT_EQ(ring[static_cast<size_t>(knop)], overzicht()->Knop(knop)) << knop;
        FlexGrid* g = overzicht()->MSHFlexGrid1;
        const GridEditor* editor = overzicht()->clsmshflexgrid.get();
        EXPECT_TRUE(ring[5] == g || g->isAncestorOf(ring[5]) || (editor && ring[5] == editor->EditBox()))
            << "round to the grid";
        p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(p.Focus(), overzicht()->Knop(4)) << "Shift+Tab from the grid: Afsluiten";

        // Alt+A from the grid closes the overview, as Afsluiten does.
        overzicht()->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_A, Qt::AltModifier);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(overzicht(), nullptr);
        EXPECT_TRUE(frmServicePlanning::Instantie()->isAncestorOf(p.Focus())) << "the home screen has the focus";
    }
}

// An overview that stays when Afsluiten closes it (a refused close) keeps the keys: the
// home screen under it is not told it was left. Let go, Alt+A closes it.
TEST_F(PlanningSchermen, AnOverviewThatStaysOnAfsluitenKeepsTheKeys)
{
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    ASSERT_NE(overzicht(), nullptr);
    {
        tkrtest::WeigertSluiten weigert(overzicht());
        overzicht()->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_A, Qt::AltModifier);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(weigert.Geweigerd(), 1);
        ASSERT_NE(overzicht(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmPlanWeekOverzichtNew"));
    }
    p.Toets(Qt::Key_A, Qt::AltModifier);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(overzicht(), nullptr);
    EXPECT_TRUE(frmServicePlanning::Instantie()->isAncestorOf(p.Focus())) << "the home screen has the focus";
}

// With no planning period stored nothing lays the overview's rows out, so its grid has no
// editor: every key path still works on the empty list, opened by P on the home screen.
// The filters take what is typed and list nothing; Esc gives the grid back.
TEST_F(PlanningSchermen, TheOverviewWithNoPeriodStoredTakesEveryKey)
{
    db::DatabaseConnectie().execute("UPDATE ToonWeek SET Field1 = NULL, Field2 = NULL");
    auto knop = [this](int i) { return [this, i] { overzicht()->Knop(i)->setFocus(); }; };
    auto raster = [this] { overzicht()->MSHFlexGrid1->setFocus(); };
    auto filters = [this] { p.Toets(Qt::Key_F3); };
    const struct Geval {
        const char* naam;
        std::function<void()> begin; // where the keys are typed
        std::vector<int> toetsen;
        int klik; // the button clicked after the keys, or -1
        const char* filters; // the postcode and place boxes afterwards
        bool rasterAan; // the grid can be typed in again
        const char* open; // the screen open afterwards (the overview closed when empty)
    } gevallen[] = {
        { "F3, letters", filters, { Qt::Key_A, Qt::Key_B }, -1, "ab|", false, schermnaam::PlanWeekOverzicht },
        { "F3, digits", filters, { Qt::Key_1, Qt::Key_2 }, -1, "12|", false, schermnaam::PlanWeekOverzicht },
        { "F3, a digit and Backspace", filters, { Qt::Key_9, Qt::Key_Backspace }, -1, "|", false,
            schermnaam::PlanWeekOverzicht },
        { "F3, a letter and Enter", filters, { Qt::Key_E, Qt::Key_Return }, -1, "e|", false,
            schermnaam::PlanWeekOverzicht },
        { "F3, Tab, a letter in the place box", filters, { Qt::Key_Tab, Qt::Key_E }, -1, "|e", false,
            schermnaam::PlanWeekOverzicht },
        { "F3, a letter and Esc", filters, { Qt::Key_E, Qt::Key_Escape }, -1, "e|", true,
            schermnaam::PlanWeekOverzicht },
        { "F3 twice, a digit", filters, { Qt::Key_F3, Qt::Key_5 }, -1, "5|", false,
            schermnaam::PlanWeekOverzicht },
        { "F3, a letter, In behandeling 1", filters, { Qt::Key_E }, 2, "e|", false,
            schermnaam::PlanWeekOverzicht },
        { "F3, a letter, Afsluiten", filters, { Qt::Key_E }, 4, "|", false, "" },
        { "the grid: letters, digits, Enter", raster, { Qt::Key_A, Qt::Key_1, Qt::Key_Return }, -1, "|", true,
            schermnaam::PlanWeekOverzicht },
        { "the grid: arrows, Home, End", raster, { Qt::Key_Down, Qt::Key_Right, Qt::Key_Home, Qt::Key_End },
            -1, "|", true, schermnaam::PlanWeekOverzicht },
        { "a click on the grid, Enter",
            [this] { tkrtest::Programma::KlikCel(*overzicht()->MSHFlexGrid1, 1, 0); }, { Qt::Key_Return }, -1,
            "|", true, schermnaam::PlanWeekOverzicht },
        { "the grid: Tab to the first button and Enter", raster, { Qt::Key_Tab, Qt::Key_Return }, -1, "|",
            true, schermnaam::PlanWeekOverzicht },
        { "Afgehandeld by Enter", knop(0), { Qt::Key_Return }, -1, "|", true, schermnaam::PlanWeekOverzicht },
        { "In behandeling 2 by Space", knop(1), { Qt::Key_Space }, -1, "|", true,
            schermnaam::PlanWeekOverzicht },
        { "Selectie by Enter", knop(3), { Qt::Key_Return }, -1, "|", true, schermnaam::ToonWeek },
        { "Afsluiten by Enter", knop(4), { Qt::Key_Return }, -1, "|", true, "" },
        { "Esc on a button", knop(2), { Qt::Key_Escape }, -1, "|", true, "" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        frmServicePlanning::Instantie()->MSHFlexGrid1->setFocus();
        tkrtest::Programma::Wacht();
        p.Toets(Qt::Key_P);
        tkrtest::Programma::Wacht();
        ASSERT_NE(overzicht(), nullptr);
        ASSERT_EQ(overzicht()->clsmshflexgrid, nullptr) << "no rows laid out";
        g.begin();
        tkrtest::Programma::Wacht();
        for (int toets : g.toetsen)
            p.Toets(toets);
        if (g.klik >= 0)
            overzicht()->Knop(g.klik)->click();
        tkrtest::Programma::Wacht();
        if (!*g.open) {
            EXPECT_EQ(overzicht(), nullptr);
            continue;
        }
        EXPECT_NE(p.Scherm(g.open), nullptr);
        ASSERT_NE(overzicht(), nullptr);
        EXPECT_EQ(rijen(), (std::vector<std::string> { " " })) << "nothing listed";
        EXPECT_EQ(
            (overzicht()->Text1[4]->text() + "|" + overzicht()->Text1[5]->text()).toStdString(), g.filters);
        EXPECT_EQ(overzicht()->MSHFlexGrid1->isEnabled(), g.rasterAan);
        for (QLineEdit* vak : { overzicht()->Text1[4], overzicht()->Text1[5] })
            if (vak->isVisible())
                EXPECT_EQ(tkrtest::Programma::AfgekaptIn(vak, "1234 AB"), "") << "what is typed can be read";
        if (QWidget* periode = p.Scherm(schermnaam::ToonWeek)) {
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(periode));
        }
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(overzicht()));
        tkrtest::Programma::Wacht();
    }
}

// The five buttons read whole at one font: none is drawn smaller than the others to fit
// its caption (on a desktop, at the font of a real X server, the two "In behandeling" were).
TEST_F(PlanningSchermen, TheFiveButtonsReadWholeAtOneFont)
{
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    p.Wacht(20);
    ASSERT_NE(overzicht(), nullptr);
    const double punten = overzicht()->Knop(0)->font().pointSizeF();
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(overzicht()->Knop(i)->font().pointSizeF(), punten)
            << overzicht()->Knop(i)->text().toStdString();
}

TEST_F(PlanningSchermen, PlanWeeksTypedByKeysAreStoredInYearOrder)
{
    const struct {
        const char* week1;
        const char* week2;
        const char* opgeslagen;
        const char* banner;
    } gevallen[] = {
        { "3824", "1225", "38-24 12-25", "" }, { "1225", "3824", "12-24 38-24", kWeekVolgordeMelding },
        { "1224", "1224", "12-24 38-24", kWeekVolgordeMelding }, { "1224", "", "12-24 ", "" },
        { "12", "3825", "12-24 38-24", kOnvolledigeWeekMelding }, // a week left half typed
    };
    for (const auto& g : gevallen) {
        db::DatabaseConnectie().execute("UPDATE Klanten SET Field27 = '12-24 38-24' WHERE Field1 = '10.005'");
        db::DatabaseConnectie().execute("UPDATE Machine SET Field19 = '12-24 38-24' WHERE Field2 = '10.005'");
        toonKlant("10.005");
        ASSERT_TRUE(frmServicePlanning::Instantie()->Logica()->PlanWeekKolomKlik());
        auto* s = dynamic_cast<frmPlanWeek*>(p.Scherm("frmPlanWeek"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Week[0].Text1->text().toStdString(), "12-24");
        EXPECT_EQ(s->Week[1].Text1->text().toStdString(), "38-24");
        p.Typ(g.week1);
        p.Toets(Qt::Key_Return);
        if (*g.week2)
            p.Typ(g.week2);
        else
            for (int i = 0; i < 5; ++i)
                p.Toets(Qt::Key_Backspace);
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(waarde("SELECT Field27 FROM Klanten WHERE Field1 = ?", "10.005"), g.opgeslagen) << g.week1;
        if (*g.banner) {
            EXPECT_EQ(p.Banner(), g.banner) << g.week1;
            EXPECT_NE(p.Scherm("frmPlanWeek"), nullptr) << "stays open";
            s->Command1[1]->click();
        } else {
            EXPECT_EQ(p.Scherm("frmPlanWeek"), nullptr);
            EXPECT_EQ(waarde("SELECT trim(Field19) FROM Machine WHERE Field2 = ?", "10.005"),
                std::string(g.opgeslagen).substr(0, std::string(g.opgeslagen).find_last_not_of(' ') + 1))
                << "the machine follows";
        }
    }

    // During a new service visit the home screen takes no input; Afsluiten stores nothing.
    tkrtest::WijzigHerkomst([&](auto& r) { r.agenda = 0; });
    frmServicePlanning::Instantie()->ToonKaart(schermnaam::PlanWeekInvoerIn, lijsten::Bewerking::Invoeren);
    ASSERT_NE(p.Scherm("frmPlanWeek"), nullptr);
    EXPECT_FALSE(frmServicePlanning::Instantie()->isEnabled());
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmPlanWeek"), nullptr);
    EXPECT_TRUE(frmServicePlanning::Instantie()->isEnabled());
}

TEST_F(PlanningSchermen, ThePeriodTypedByKeysIsStoredAndReArmsTheCustomers)
{
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    overzicht()->Knop(3)->click();
    QWidget* s = p.Scherm("frmToonWeek");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->findChild<QLineEdit*>("Text1_0")->text().toStdString(), "50-24");
    auto* ok = s->findChild<QPushButton*>("Command1_0");
    EXPECT_FALSE(ok->isEnabled());

    // The same week twice: refused, nothing stored.
    p.Typ("1015");
    p.Toets(Qt::Key_Return);
    p.Typ("1015");
    EXPECT_TRUE(ok->isEnabled());
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), kWeekVolgordeMelding);
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field1 FROM ToonWeek").toText(), "50-24");

    // Week 53 is emptied as soon as its two digits are in.
    s->findChild<QLineEdit*>("Text1_0")->setFocus();
    p.Typ("53");
    EXPECT_EQ(s->findChild<QLineEdit*>("MaskEdBox1_0")->text().toStdString(), "__-__");
    p.Typ("4014");
    p.Toets(Qt::Key_Return);
    p.Typ("2425");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmToonWeek"), nullptr);
    ASSERT_NE(overzicht(), nullptr) << "the overview is on view again";
    EXPECT_EQ(overzicht()->Text3->text().toStdString(), "9") << "listed by the new period";
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field1 || '..' || Field2 FROM ToonWeek").toText(),
        "40-14..24-25");
    EXPECT_EQ(waarde("SELECT Field30 FROM Klanten WHERE Field1 = ?", "10.005"), "wacht");
    EXPECT_EQ(waarde("SELECT Field31 FROM Klanten WHERE Field1 = ?", "10.003"), "wacht");
    EXPECT_EQ(waarde("SELECT Field30 FROM Klanten WHERE Field1 = ?", "10.004"), "pland");
}

TEST_F(PlanningSchermen, AServiceVisitOfAPlannedWeekStoresTheWeeksThenTheVisitAndMovesTheWeekOn)
{
    if (!haveProgram("sqlite3"))
        GTEST_SKIP() << "no sqlite3 shell";
    klant("10.006", "Servicebeurt", "12-24 38-24", "wacht", "wacht");
    db::DatabaseConnectie().execute(
        "INSERT INTO Machine (Field1, Field2, Field3, Field19) VALUES ('001.0000', '10.006', '2', '20-24')");
    db::DatabaseConnectie().execute("UPDATE Klanten SET Field32 = '2' WHERE Field1 = '10.006'");
    db::DatabaseConnectie().execute(
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    ToonWeek().Replacetoonweek("10-24", "40-24");

    // His row 38-24 chosen in the planning overview.
    ASSERT_TRUE(p.KiesMenu("mnuPlanning"));
    for (int i = 0; i < 10 && huidigeRij() != "10.006 38-24"; ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(huidigeRij(), "10.006 38-24");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Cel("frmServicePlanning", 0, 1), "10.006");
    overzicht()->Knop(4)->click();

    // The service entry by keys: S on the home screen, the date, the mechanic, S.B., then
    // the two presses of the store button open the plan-week entry, which holds both
    // screens until its OK.
    auto* thuis = frmServicePlanning::Instantie();
    thuis->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_S);
    tkrtest::Programma::Wacht();
    ASSERT_NE(p.Scherm("frmServiceIVW"), nullptr);
    p.Toets(Qt::Key_Up);
    p.Typ("16092024");
    p.Toets(Qt::Key_Return);
    p.Typ("Jan Bos");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return); // S.B.
    for (int i = 0; i < 7; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return); // on to the invoice number
    p.Toets(Qt::Key_Return); // the store button
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmPlanWeek"), nullptr);
    EXPECT_FALSE(thuis->isEnabled());
    ASSERT_NE(p.Scherm("frmServiceIVW"), nullptr);
    EXPECT_FALSE(p.Scherm("frmServiceIVW")->isEnabled());
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmPlanWeek"), nullptr);
    EXPECT_EQ(p.Scherm("frmServiceIVW"), nullptr) << "the stored entry closes";
    EXPECT_TRUE(thuis->isEnabled());

    const auto shell = [&](const std::string& sql) {
        std::string uit;
        EXPECT_EQ(runProgram({ "sqlite3", db::DatabaseConnectie().path().string(), sql }, &uit), 0);
        return uit;
    };
    EXPECT_EQ(shell("SELECT Field27, Field30, Field31, Field28 FROM Klanten WHERE Field1 = '10.006'"),
        "12-24 38-25|wacht|klaar|16-09-2024\n");
    EXPECT_EQ(shell("SELECT Field3, trim(Field19) FROM Machine WHERE Field2 = '10.006' ORDER BY Field3"),
        "1|12-24 38-25\n2|20-24\n")
        << "only the machine that carried the week moves on";
    EXPECT_EQ(
        shell("SELECT Field3, Field4, Field6 FROM ServHis WHERE Field2 = '10.006'"), "1|2024-09-16|SB\n");
}

} // namespace
