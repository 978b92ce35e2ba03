// The four check lists opened from their entries of the menu "Instellingen": the
// findings under the headings, the progress bar over the status bar while they scan.
#include "common/state/MainWindowPort.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "service/machines/screens/MachineControleLijst.h"
#include "tests/support/ServiceProgramma.h"

#include <QProgressBar>
#include <gtest/gtest.h>

using namespace tkr;

// Plants a few faults in the database, opens four check lists through the menu and compares the
// cells of each grid with a table of expected rows. One running program serves all cases in turn,
// so the same progress bar is used again and must be full and hidden after each scan. A scan may
// still run when the menu call has returned, so the cells are read only after a wait.
TEST(MachineControleSchermen, EachMenuEntryListsItsFindingsRowByRow)
{
    tkrtest::ServiceProgramma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles (ArticleNummer, ArticleType) VALUES ('001.0000', 'AQ')");
    c.execute("INSERT INTO Klanten (Field1, Field2, Field27) VALUES ('10.001', 'x', '12-15 40-15'), "
              "('10.002', 'y', '12-15')");
    // Customer 10.001 has two plan weeks against one on its machine. Customer 10.002 has three
    // machines numbered 4 and none numbered 1, the last of them of a kind that is not in Articles.
    c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES "
              "('001.0000', '10.001', '1', 'A', '12-15'), ('001.0000', '10.002', '4', 'B', '12-15'), "
              "('001.0000', '10.002', '4', 'C', '12-15'), ('009.0000', '10.002', '4', 'D', '12-15')");
    struct Geval {
        const char* menu;
        const char* scherm;
        const char* kop2;
        std::vector<std::vector<std::string>> rijen;
    };
    const Geval gevallen[] = {
        { "mnuInstellingenControlePlanweek", "frmControlePlanweekNew", "PW Klant",
            { { "1", "10.001", "12-15 40-15", "12-15", "" } } },
        { "mnuInstellingenControleMachineNummers", "frmControleMachineNrs1New", "Machine",
            { { "1", "10.002", "001.0000", "4", "" }, { "2", "10.002", "001.0000", "4", "" },
                { "3", "10.002", "009.0000", "4", "" } } },
        { "mnuInstellingenControleMachinenaam", "frmControleMachineNaamNew", "Machine",
            { { "1", "10.002", "009.0000", "4", "" }, { "", "", "", "", "" } } },
        { "mnuInstellingenControleMachineNummers2", "frmControleMachineNrs2New", "Machine",
            { { "1", "10.002", "001.0000", "4", "C" }, { "2", "10.002", "009.0000", "4", "D" } } },
    };
    QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
    ASSERT_NE(balk, nullptr);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.scherm);
        ASSERT_TRUE(p.KiesMenu(g.menu));
        auto* lijst = dynamic_cast<service::MachineControleLijst*>(p.Scherm(g.scherm));
        ASSERT_NE(lijst, nullptr);
        // At most 200 waits of 10. The empty first cell is waited for as well, since a list that
        // has not started yet is not busy either.
        for (int i = 0; i < 200 && (lijst->Bezig() || lijst->Cel(1, 0).empty()); ++i)
            p.Wacht(10);
        EXPECT_FALSE(lijst->Bezig());
        EXPECT_EQ(lijst->MSHFlexGrid1->TextMatrix(0, 2), g.kop2);
        // The n-th finding in row n; the machine-kind list keeps its spare empty row.
        ASSERT_EQ(lijst->MSHFlexGrid1->Rows(), static_cast<int>(g.rijen.size()) + 1);
        // Row 0 holds the headings, so finding r stands in grid row r + 1.
        for (size_t r = 0; r < g.rijen.size(); ++r)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(lijst->Cel(static_cast<int>(r) + 1, k), g.rijen[r][static_cast<size_t>(k)])
                    << r << "," << k;
        EXPECT_FALSE(balk->isVisible());
        EXPECT_EQ(balk->value(), balk->maximum()) << "the bar stood full before it went";
        EXPECT_EQ(
            balk->parentWidget()->objectName().toStdString().find("frmServicePlanning"), std::string::npos)
            << "the bar stands in the status bar";
    }
}
