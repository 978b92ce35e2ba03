// An entry chosen with the keys from the grid editor's open drop-down list goes into the
// cell, and the keys after it reach the grid again. Under a real X server (this suite
// also runs under xvfb-run) the focus that came back from the closing list once opened
// the list again, out of sight, and every later key went to it.
#include "schermnamen/Artikelen.h"
#include "platform/flexgrid/FlexGrid.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace tkr;

TEST(KeuzelijstOpScherm, AfterAChoiceFromTheOpenListTheKeysReachTheGridAgain)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelen"));
    p.Wacht(50);
    QWidget* scherm = p.Scherm(schermnaam::Artikelen);
    auto* raster = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
    QTest::mouseClick(scherm->findChild<QPushButton*>("Command1_1"), Qt::LeftButton); // "&Invoeren"
    p.Wacht(20);
    p.Typ("9");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(raster->Col(), 1);
    // Down opens the group list (groups 0, 1 and 2) on group 0; two more reach group 2,
    // and Enter takes it.
    p.Toets(Qt::Key_Down);
    p.Wacht(50);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(raster->TextMatrix(raster->Row(), 1), "2");
    // The next Enter goes on in the grid.
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(raster->Col(), 2);
}

} // namespace
