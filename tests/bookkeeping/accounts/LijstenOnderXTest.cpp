// The lists of the chart of accounts opened from their menu entries take the first arrow
// key as a move down the list. Under a real X server (this suite also runs under
// xvfb-run) the grid once kept the focus on first showing, with the edit box over the
// header row, and the first key gave "Hier mag ik niet komen.".
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "tests/support/SchermTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tkr;

TEST(LijstOpScherm, TheFirstArrowKeyMovesDownTheListOpenedFromItsMenu)
{
    struct Geval {
        const char* menu;
        const char* scherm;
    };
    for (const Geval& g : { Geval { "mnuGrootBoekRekeningenGrootboekrekeningen", "frmGrootboekenNew" },
             Geval { "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew" } }) {
        SCOPED_TRACE(g.menu);
        tkrtest::Programma p;
        db::DatabaseConnectie().execute(
            "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats'), (8, 'Kantoor')");
        ASSERT_TRUE(p.KiesMenu(g.menu));
        p.Wacht(50);
        auto* raster = p.Scherm(g.scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
        ASSERT_EQ(raster->Row(), 1);
        p.Toets(Qt::Key_Down);
        p.Wacht(20);
        EXPECT_TRUE(p.Boxen().empty()) << p.Boxen().front();
        EXPECT_EQ(raster->Row(), 2);
    }
}

} // namespace
