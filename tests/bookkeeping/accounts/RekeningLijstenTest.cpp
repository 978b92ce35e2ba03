// The chart-of-accounts print and the read-only account lists.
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
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Uitvoer.h"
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

// Opens the account lists and the chart print from their menu entries and checks what each leaves
// behind: report files, grid rows or a changed key code. The print runs without further input and
// ends in the preview, with a text file and a spreadsheet file in the program folder. The list
// tests read the grid as text through the helpers in lijsttest. The last test covers several
// maintenance lists with one scenario, because they share the same way of inserting a row.
TEST(RekeningSchemaScherm, ThePrintMenuWritesTheChartAsTextAndSpreadsheet)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenRekeningenSchema"));
    p.Wacht(20);
    // The cast gives null when a screen of another type carries this name, so the assertion below
    // covers both a missing and a wrong screen.
    auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
    ASSERT_NE(voorbeeld, nullptr);
    const std::string overgedragen = voorbeeld->Voorbeeld().Document.tekst;
    EXPECT_TRUE(voorbeeld->isVisible()) << "the preview shows the chart";
    EXPECT_EQ(p.Scherm("frmRekeningenSchemaNew"), nullptr) << "only the preview stays on screen";
    // rfind from position 0 matches at the start of the text alone, so this says that the banner
    // does not begin with these words.
    EXPECT_EQ(p.Banner().rfind("Het printen", 0), std::string::npos) << "its unload clears the banner";
    const auto tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_EQ(tekst, overgedragen) << "the preview gets the fixed-width text";
    EXPECT_NE(tekst.find("Rekeningschema"), std::string::npos);
    EXPECT_NE(tekst.find("100"), std::string::npos);
    EXPECT_NE(tekst.find("Grond en gebouwen"), std::string::npos);
    const auto csv = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.csv");
    // The group is padded to 6 characters in the spreadsheet too, with a separator on both sides;
    // the number's own padding begins right after 100.
    EXPECT_NE(csv.find(LijstScheidingsteken + "1     " + LijstScheidingsteken + "100 "), std::string::npos)
        << "the spreadsheet version separates its fields";
}

TEST(RekeningLijsten, TheGroupNameListAndTheControlAccountList)
{
    tkrtest::Programma p;
    // The account gets group 98, for which no group row is added. It goes in before the list is
    // opened, so that the list could have picked it up.
    db::DatabaseConnectie().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) "
                                    "VALUES (4999, 'Zonder groep', 'K', 98, 0, 0)");
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenOmschrijvingvandeGroepen"));
    const char* groepen = "frmGrootboekenOmschrijvingNew";
    // The fourth cell is the account's name and the fifth the group's description; they differ in
    // the capital of the last word, so a mix-up of the two would show.
    EXPECT_EQ(rij(p, groepen, 1, 6), "A|1|100|Grond en gebouwen|Grond en Gebouwen|1");
    auto* grid = p.Scherm(groepen)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(grid->TextMatrix(r, 2), "4999") << "an account without a group row is not listed";
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie"));
    const char* sub = "frmGrootboekenmetSubadminNew";
    // The two control accounts come in order of number, the debtors with D before the creditors
    // with C.
    EXPECT_EQ(rij(p, sub, 1, 6), "1300|Debiteuren|A|13|D|");
    EXPECT_EQ(rij(p, sub, 2, 6), "1600|Crediteuren|P|16|C|");
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(sub), nullptr);
}

TEST(RekeningLijsten, TheControlAccountListTakesNoTypedCapitalA)
{
    tkrtest::Programma p;
    struct Lijst {
        const char* menu;
        const char* naam;
        // True for the list that must swallow the capital A. The other list is there for
        // comparison and must let the same key through.
        bool weigert;
    } lijsten[] = {
        { "mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie", "frmGrootboekenmetSubadminNew",
            true },
        { "mnuGrootBoekRekeningenOmschrijvingvandeGroepen", "frmGrootboekenOmschrijvingNew", false },
    };
    for (const auto& [menu, naam, weigert] : lijsten) {
        ASSERT_TRUE(p.KiesMenu(menu));
        auto* lijst = dynamic_cast<lijsten::LijstScherm*>(p.Scherm(naam));
        ASSERT_NE(lijst, nullptr) << naam;
        for (int teken : { 'A', 'a', 'B', '1' }) {
            // The handler takes the key by reference and sets it to 0 to swallow it, so it works
            // on a copy and the original stays available for the comparison.
            int t = teken;
            lijst->Form_KeyPress(t);
            // Of the eight combinations one gives 0: the capital A in the control-account list.
            // The small a passes in both lists.
            EXPECT_EQ(t, weigert && teken == 'A' ? 0 : teken) << naam << " " << char(teken);
        }
    }
}

// Insert in the lists that keep master data: the new row makes room above the current
// row, and every row keeps its text, on screen as in the grid.
TEST(RekeningLijsten, InsertMakesRoomAboveTheCurrentRowWithEveryRowInSight)
{
    const struct {
        const char* menu;
        const char* scherm;
        const char* rijen; // made first, when the administration has none
    } gevallen[] = {
        { "mnuGrootBoekRekeningenGrootboekrekeningen", kGrootboek, nullptr },
        { "mnuFacturenArtikelGroepen", "frmArtikelGroepenNew", nullptr },
        { "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew",
            "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (10, 'Werkplaats'), (20, 'Kantoor')" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.scherm);
        // A new program for each case, so the rows and the abandoned line of one list do not reach
        // the next.
        tkrtest::Programma p;
        if (g.rijen)
            db::DatabaseConnectie().execute(g.rijen);
        ASSERT_TRUE(p.KiesMenu(g.menu));
        ASSERT_NE(p.Scherm(g.scherm), nullptr);
        auto& grid = *p.Scherm(g.scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
        p.Wacht(20);
        std::vector<std::string> voor;
        for (int i = 1; i < grid.Rows(); ++i)
            voor.push_back(grid.TextMatrix(i, 0) + "|" + grid.TextMatrix(i, 1));
        // With fewer than two rows the test could not show that the order of the rows survives the
        // insertion.
        ASSERT_GE(voor.size(), 2u);
        p.Toets(Qt::Key_Insert);
        ASSERT_EQ(p.Focus(), p.Scherm(g.scherm)->findChild<QPushButton*>("Command1_1"));
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(p.Modus(), lijsten::Bewerking::Invoeren);
        // The new row takes the place of the current one, row 1, and pushes it down: old row 1 is
        // now row 2. That is why the second collection starts at 2 and must equal the first.
        EXPECT_EQ(grid.Row(), 1);
        std::vector<std::string> na;
        for (int i = 2; i < grid.Rows(); ++i)
            na.push_back(grid.TextMatrix(i, 0) + "|" + grid.TextMatrix(i, 1));
        // The joined text is empty exactly when both cells are.
        EXPECT_EQ(grid.TextMatrix(1, 0) + grid.TextMatrix(1, 1), "");
        EXPECT_EQ(na, voor);
        EXPECT_EQ(anderGetoondeRij(grid), -1);
        // The open line is abandoned so that the program does not end in the middle of an entry.
        verlaatRegel(p);
    }
}
