// The cost centres: maintenance and the booking line's picker.
#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/support/SchermTest.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace tkr;
using namespace tkr::lijsttest;

// Drives the cost-centre screen and its picker through menus, clicks and keys, then checks the
// banner, the grid and the table behind it. As a maintenance screen it adds and deletes cost
// centres; as a picker it hands a code to a booking line, played by ProefLijn or by the real
// booking screen. Keys go to the widget that has the focus, so the tests put the focus back on the
// grid where a button took it. The picker tests also check that the booking grid's editing state
// survives the visit.
TEST(KostenPlaatsScherm, CostCentresAreEnteredAndABookedOneIsNotDeleted)
{
    tkrtest::Programma p;
    const char* scherm = "frmKostenPlaatsNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootboekRekeningenKostenPlaats"));
    ASSERT_NE(p.Scherm(scherm), nullptr);
    for (const auto& [code, naam] : { std::pair { "7", "Werkplaats" }, std::pair { "8", "Kantoor" } }) {
        QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
        p.Wacht();
        ASSERT_EQ(p.Modus(), lijsten::Bewerking::Invoeren);
        // Enter after the code moves on to the name, and Enter after the name stores the line,
        // which the banner confirms.
        typVelden(p, { code, naam });
        EXPECT_EQ(p.Banner(), std::string("De kostenplaats ") + naam + " is aangemaakt/aangepast.");
    }
    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.query("SELECT KPTEKST FROM TABELJ WHERE KPCODE=7")[0].toText(), "Werkplaats");
    // A code of 0 is out of range.
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    p.Typ("0");
    p.Toets(Qt::Key_Return);
    // The refusal comes on leaving the code field, before a name is asked for. The line stays open
    // after it, so it has to be abandoned before the list can be walked again.
    EXPECT_EQ(p.Banner(), "De code van de kostenplaats moet een getal van 1 tot en met 99 zijn.");
    verlaatRegel(p);

    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG, KOSTPLAATS) "
              "VALUES ('MEMORI','N',1,4000,'2024-03-01',100,7)");
    // Delete followed by Enter gets the refusal at once for booked code 7. For code 8 the same two
    // keys bring a request to confirm, and one more Enter deletes it.
    gaNaar(p, scherm, "7");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Deze kostenplaats kan niet verwijderd worden omdat er bedragen op zijn geboekt.");
    // The focus has to return to the grid first, because gaNaar moves by arrow keys.
    p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    gaNaar(p, scherm, "8");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(),
        "De kostenplaats wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    p.Toets(Qt::Key_Return);
    EXPECT_TRUE(c.query("SELECT 1 FROM TABELJ WHERE KPCODE=8").empty());
    EXPECT_FALSE(c.query("SELECT 1 FROM TABELJ WHERE KPCODE=7").empty());
}

TEST(KostenPlaatsKiezer, EnterHandsTheCodeToTheBookingLineAndAnEmptyListAnswersZero)
{
    tkrtest::Programma p;
    const auto gedeeld = std::make_shared<ProefLijn>();
    ProefLijn& lijn = *gedeeld;
    RasterStaat lijnRaster;
    // The picker reaches this state through Bewerkstaat(). The pointer refers to a local of this
    // test, and it is cleared further on so that the later rounds run with a line that has no
    // grid.
    lijn.raster = &lijnRaster;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats'), (8, 'Kantoor')");
    const char* scherm = "frmKostenPlaatsNew";
    // The booking state is a global shared by the tests, so it is set again before each opening of
    // the picker.
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(gedeeld), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.kostplaats, "8");
    // The 8 here is the remembered column from boekingsStaat, not the chosen code. ProefLijn notes
    // it at the moment it takes the code, so the booking state must be back by then.
    EXPECT_EQ(lijn.staat, "Invoeren/8");
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    // The line's own grid state stands on column 5, the cost-centre cell.
    EXPECT_EQ(lijnRaster.HuidigeKolom, 5);
    lijn.raster = nullptr;

    // Esc leaves the line in its cost-centre cell.
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(gedeeld), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    // This list is not cleared between rounds, so a single 5 also shows that the earlier choice
    // with Enter did not report a closing without a choice.
    EXPECT_EQ(lijn.gesloten, std::vector<int> { 5 });
    // The state is read directly this time: Esc hands over no code, so the copy in ProefLijn still
    // dates from the first round.
    EXPECT_EQ(std::string(lijsten::Tekst(boekingsRaster.Modus)) + "/" + std::to_string(boekingsRaster.KeuzeKolom), "Invoeren/8");

    // Without cost centres a key after "Wijzigen" answers 0.
    c.execute("DELETE FROM TABELJ");
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(gedeeld), nullptr);
    p.Wacht();
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    // Without this the Enter would go to the button just clicked instead of the list.
    p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    // The 0 replaces the 8 left from the first round, so it is a real answer and not a field that
    // was never filled.
    EXPECT_EQ(lijn.kostplaats, "0");
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    // The line it answered has no grid here: nothing is left half entered for the menus.
    EXPECT_TRUE(menu::MagSchermVerlaten()) << p.Banner();
}

// The administration has no cost centres: the list opened by Down from the line's
// cost-centre field answers the first key with the notice and a 0 in the line, which
// stays in the field until Enter checks the 0 and goes on.
TEST(KostenPlaatsKiezer, AnEmptyListOpenedFromTheBookingLineAnswersZero)
{
    tkrtest::Programma p;
    // The test depends on an administration without cost centres; with a row present, Enter would
    // choose that row.
    ASSERT_EQ(db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELJ").toInt(), 0);
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    gaNaar(p, "frmDagBoekenNew", "MEMORI");
    p.Toets(Qt::Key_Return);
    const char* boeking = "frmBalans1New";
    ASSERT_NE(p.Scherm(boeking), nullptr);
    auto* grid = p.Scherm(boeking)->findChild<FlexGrid*>("MSHFlexGrid1");
    // The empty first text sends Enter alone and leaves that field as it is. Account 4300 and
    // amount 12 follow, which brings the cursor to the cost-centre column, 5.
    typVelden(p, { "", "4300", "12" });
    ASSERT_EQ(grid->Col(), 5) << p.Banner();
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmKostenPlaatsNew"), nullptr);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(p.Banner(), "U heeft nog geen kostenplaatsen ingevoerd.");
    EXPECT_EQ(p.Cel(boeking, 1, 5), "0");
    EXPECT_EQ(grid->Col(), 5);
    ASSERT_NE(p.Focus(), nullptr);
    // The focus must be back inside the booking screen, or the Enter below would not reach the
    // line.
    EXPECT_TRUE(p.Scherm(boeking)->isAncestorOf(p.Focus()));
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 6) << p.Banner();
    // The line stays unfinished; the next test starts without it.
}

// Cost centres typed by keys one after another: Insert reaches "Invoeren", Enter presses
// it, the new row makes room above the current one with every other row in sight, and it
// takes the code and the description, each time.
TEST(KostenPlaatsScherm, CostCentresAreTypedByKeysOneAfterAnother)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    const char* scherm = "frmKostenPlaatsNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootboekRekeningenKostenPlaats"));
    ASSERT_NE(p.Scherm(scherm), nullptr);
    auto& grid = *p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    p.Wacht(20);
    // The stored rows in the grid's order, the current row left out.
    auto opgeslagen = [&] {
        std::vector<std::string> uit;
        for (int i = 1; i < grid.Rows(); ++i)
            if (i != grid.Row() && !grid.TextMatrix(i, 0).empty())
                uit.push_back(rij(p, scherm, i, 2));
        return uit;
    };
    for (const auto& [code, naam] : { std::pair { "10", "Werkplaats" }, std::pair { "20", "Kantoor" },
             std::pair { "30", "Grootformaat" } }) {
        SCOPED_TRACE(naam);
        std::vector<std::string> voor = opgeslagen();
        // The lambda leaves out the current row, so a stored one is put back in its place. Data
        // rows start at 1 and the vector at 0: row 1 goes in at index 0. In an empty list the
        // current row has no code and nothing is added.
        if (!grid.TextMatrix(grid.Row(), 0).empty())
            voor.insert(voor.begin() + (grid.Row() - 1), rij(p, scherm, grid.Row(), 2));
        p.Toets(Qt::Key_Insert);
        ASSERT_EQ(p.Focus(), p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"));
        p.Toets(Qt::Key_Return);
        // A bare separator is what rij gives for two empty cells.
        EXPECT_EQ(rij(p, scherm, grid.Row(), 2), "|");
        // The new row is now the current one and is left out, so what remains must be the old rows
        // in their old order.
        EXPECT_EQ(opgeslagen(), voor);
        // -1 means no visible difference; unequal image sizes give -2 and fail here as well.
        EXPECT_EQ(anderGetoondeRij(grid), -1);
        typVelden(p, { code, naam });
        EXPECT_EQ(p.Banner(), std::string("De kostenplaats ") + naam + " is aangemaakt/aangepast.");
    }
    EXPECT_EQ(
        c.query("SELECT group_concat(KPCODE || ' ' || KPTEKST, ', ') FROM (SELECT * FROM TABELJ ORDER BY "
                "KPCODE)")[0]
            .toText(),
        "10 Werkplaats, 20 Kantoor, 30 Grootformaat");
    EXPECT_EQ(anderGetoondeRij(grid), -1);
}
