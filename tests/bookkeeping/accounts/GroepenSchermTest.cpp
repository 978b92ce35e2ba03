// The account groups: maintenance and the ledger line's picker.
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

// Drives the account groups screen with menu choices, keys and clicks, once opened from the menu
// and twice from the group column of an unfinished ledger line, and checks banners, grid cells and
// stored rows. Each test starts its own Programma. Within a test the steps build on each other:
// typVelden fills the columns in order, verlaatRegel leaves the line before the cursor goes
// elsewhere, and the K 47 entered at the start of the first test is the group renumbered at its
// end.
TEST(GroepenScherm, GroupsAreEnteredAndTheVatGroupAndUsedGroupsStay)
{
    tkrtest::Programma p;
    const char* scherm = "frmGrootboekGroepenNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootboekgroepen"));
    ASSERT_NE(p.Scherm(scherm), nullptr);
    EXPECT_EQ(rij(p, scherm, 1, 3), "A|1|Grond en Gebouwen");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    EXPECT_EQ(p.Banner(), "Druk nu op Pijl-neer om een letter uit de lijst te selecteren.");
    typVelden(p, { "K", "47", "Autokosten" });
    EXPECT_EQ(p.Banner(), "Er is een nieuwe grootboekgroep aangemaakt.");
    db::Connection& c = db::DatabaseConnectie();
    // Reads the table itself, because the banner alone does not prove that the group was stored.
    EXPECT_EQ(c.query("SELECT GROEP_NAAM FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=47")[0].toText(),
        "Autokosten");
    verlaatRegel(p);

    const std::pair<const char*, const char*> geweigerd[] = {
        { "P", "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening." },
        { "K", "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen." },
    };
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (const auto& [soort, melding] : geweigerd) {
        // P 91 (the VAT group) and K 40 (Loonkosten uses it).
        const std::string nummer = std::string(soort) == "P" ? "91" : "40";
        // The groups start at row 1. If none has this kind and number, r ends equal to Rows() and
        // the check below stops the test before a key is sent.
        int r = 1;
        while (r < grid->Rows() && !(grid->TextMatrix(r, 0) == soort && grid->TextMatrix(r, 1) == nummer))
            ++r;
        ASSERT_LT(r, grid->Rows());
        // At most one of these two loops sends keys: from row 5 to row 8 the first is skipped and
        // the second presses Down three times.
        while (grid->Row() > r)
            p.Toets(Qt::Key_Up);
        while (grid->Row() < r)
            p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Delete);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), melding);
        // The arrow keys of the next round must reach the grid, so it gets the focus back after
        // the refused delete.
        grid->setFocus();
        p.Wacht();
    }
    // The query leaves out the kind, so the 2 holds only while no other kind has a group 40 or 91.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TABELG WHERE GROEP_NUM IN (40, 91)")[0].toInt(), 2);

    // "Wijzigen" on a group that accounts use changes its name only.
    auto naar = [&](const char* soort, const char* nummer) {
        int r = 1;
        while (r < grid->Rows() && !(grid->TextMatrix(r, 0) == soort && grid->TextMatrix(r, 1) == nummer))
            ++r;
        // A failing ASSERT returns from the lambda only; the test itself goes on with the cursor
        // where it was.
        ASSERT_LT(r, grid->Rows());
        // The limit of 40 presses ends the loop even when the cursor does not move.
        for (int i = 0; i < 40 && grid->Row() > r; ++i)
            p.Toets(Qt::Key_Up);
        for (int i = 0; i < 40 && grid->Row() < r; ++i)
            p.Toets(Qt::Key_Down);
    };
    naar("K", "40");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    EXPECT_EQ(p.Banner(),
        "De RekeningSoort-en groep kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.");
    verlaatRegel(p);

    // The new group K 47 is used by no account: kind, number and name change in one edit.
    grid->setFocus();
    p.Wacht();
    naar("K", "47");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Wijzigen);
    // Enter keeps the kind K and goes on to the number, where 48 is typed over 47.
    p.Toets(Qt::Key_Return);
    p.Typ("48"); // a number the kind has already: refused, the stored one comes back
    p.Toets(Qt::Key_Return);
    // The message names the stored number 47, not the refused 48.
    EXPECT_EQ(
        p.Banner(), "Het rekeningnummer 47 kan niet gewijzigd worden want komt al voor in de boekingen.");
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1) + " " + std::to_string(grid->Col()), "47 1")
        << "the cursor stays in the number";
    // The cursor is still in column 1, so the first value is the number and the second the name;
    // the apostrophe must reach the table unchanged.
    typVelden(p, { "57", "Auto's" });
    db::Recordset nieuw = c.query("SELECT GROEP_NAAM FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=57");
    ASSERT_FALSE(nieuw.empty()) << p.Banner();
    EXPECT_EQ(nieuw[0].toText(), "Auto's");
    // The old key must be gone: the edit renumbers the row and does not add a second one.
    EXPECT_TRUE(c.query("SELECT 1 FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=47").empty());
}

TEST(GroepenKiezer, TheLedgerLinesGroupIsPickedFromTheGroupsOfItsKindAndTheLineIsStoredWithIt)
{
    tkrtest::Programma p;
    const char* groepen = "frmGrootboekGroepenNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Invoeren);
    typVelden(p, { "4010", "Telefoon", "K" });
    // Three values fill columns 0 to 2. The cursor must now be in the group column, or Down would
    // not open the group drop-down.
    ASSERT_EQ(p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->Col(), 3);
    // Down opens the group drop-down, Insert in it the groups of the line's kind.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Insert);
    ASSERT_NE(p.Scherm(groepen), nullptr);
    auto* grid = p.Scherm(groepen)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, 0), "K") << r;

    // A new group of the kind is made there, then picked.
    QTest::mouseClick(p.Scherm(groepen)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Invoeren);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 0), "K") << "the new group is of the line's kind";
    // The kind is already filled in, so Enter passes it and typVelden starts at the number.
    p.Toets(Qt::Key_Return);
    typVelden(p, { "47", "Telefoonkosten" });
    EXPECT_EQ(p.Banner(), "Er is een nieuwe grootboekgroep aangemaakt.");
    verlaatRegel(p);
    for (int i = 0; i < 30 && grid->Row() > 1; ++i)
        p.Toets(Qt::Key_Up);
    // The number alone identifies the row, as the list holds only kind K. The loop also stops at
    // the last row, so the name is checked before Enter picks it.
    for (int i = 0; i < 30 && grid->TextMatrix(grid->Row(), 1) != "47" && grid->Row() < grid->Rows() - 1; ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 2), "Telefoonkosten");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(groepen), nullptr);
    const int rij = huidigeRij(p, kGrootboek);
    EXPECT_EQ(p.Cel(kGrootboek, rij, 3), "47");
    EXPECT_NE(p.Modus(kGrootboek), lijsten::Bewerking::Geen) << "the ledger line is still being typed";
    // Four Enters are enough from column 3: one for the group, two for the columns left empty and
    // one on "Rel", which stores the line. The loop stops as soon as 4010 exists.
    for (int i = 0; i < 4 && rekening(4010) == "(geen)"; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4010), "Telefoon|K|47|");
}

// The groups picker left with Esc: the ledger line goes on as it was, with the focus back
// in the ledger grid.
TEST(GroepenKiezer, EscLeavesTheLedgerLineAsItWasWithTheFocusInItsGrid)
{
    tkrtest::Programma p;
    const char* groepen = "frmGrootboekGroepenNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    typVelden(p, { "4010", "Telefoon", "K" });
    auto* grootboek = p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_EQ(grootboek->Col(), 3);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Insert);
    ASSERT_NE(p.Scherm(groepen), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(p.Scherm(groepen), nullptr);
    EXPECT_NE(p.Modus(kGrootboek), lijsten::Bewerking::Geen) << "the ledger line is still being typed";
    ASSERT_NE(p.Focus(), nullptr);
    // Any widget inside the ledger screen passes, so the focus may also be in an edit box within
    // the grid.
    EXPECT_TRUE(p.Scherm(kGrootboek)->isAncestorOf(p.Focus())) << p.Focus()->metaObject()->className();
}
