// The preview window as the user works it: pages in tabs, the zoom box, the page keys,
// the letters that move the focus, the arrows, the font buttons and closing.
#include "output/preview/screens/frmPreview.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/settings/AppSettings.h"
#include "platform/ui/MsgBox.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "tests/output/preview/PreviewFixture.h"
#include "tests/support/SchermTest.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>
#include <gtest/gtest.h>

using namespace tkr;

// Drives the preview window with simulated clicks and keys, then compares its widgets with the
// page state behind them in Voorbeeld(). Set-up makes a five-page report and waits until the
// window is active, because the key tests send to whichever widget has the focus; tear-down closes
// the window if a test has not done so already. The last test leaves this fixture aside and opens
// the preview inside a whole running program, where it is a subwindow of the main window's area.
class Venster : public tkrtest::PreviewFixture {
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        // At 72 lines a page, 72 * 4 + 1 = 289 lines fill four pages and put a single line on the
        // fifth.
        ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld("menuknop44", { tkrtest::Rapport(72 * 4 + 1) })); // five pages
        w = &Preview::PreviewVenster();
        // At this size a page at 90% fits in width but not in height, which the scroll bar checks
        // of the zoom test count on.
        w->resize(1000, 700);
        w->activateWindow();
        // Until a window of the program is active, QApplication::focusWidget() can be null and
        // Toets would have no widget to send to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        // Null when the test itself closed the window and it was deleted, as the Esc test does.
        if (w)
            w->close();
        QApplication::processEvents();
        PreviewFixture::TearDown();
    }
    // Sends a press and a release to the widget that has the focus at that moment, so a handler
    // that acts on both runs twice for one call.
    void Toets(Qt::Key toets) { QTest::keyClick(QApplication::focusWidget(), toets); }

    QPointer<frmPreview> w;
};

TEST_F(Venster, ShowsThePagesInTabsAtTheChosenZoom)
{
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->TabPreview->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->TabPreview->tabText(i), "Page " + QString::number(i + 1));
    EXPECT_EQ(w->cboPercent->count(), 18);
    EXPECT_EQ(w->cboPercent->currentText(), "100%");
    // The page keeps its width in twips; converted to pixels it is the width of the picture at
    // 100%, and the measure for the other zooms.
    const int breedte = ui::TwipsNaarPixels(w->Voorbeeld().Pagina.breedte);
    EXPECT_EQ(w->picChild->width(), breedte);
    EXPECT_FALSE(w->picChild->pixmap().isNull());

    QTest::mouseClick(w->btnPreview[1], Qt::LeftButton); // Zoom In
    EXPECT_EQ(w->cboPercent->currentText(), "110%");
    // One pixel of play allows for rounding the scaled width.
    EXPECT_NEAR(w->picChild->width(), breedte * 1.1, 1);
    QTest::mouseClick(w->btnPreview[2], Qt::LeftButton);
    QTest::mouseClick(w->btnPreview[2], Qt::LeftButton);
    EXPECT_EQ(w->cboPercent->currentText(), "90%");
    EXPECT_NEAR(w->picChild->width(), breedte * 0.9, 1);
    // The page is taller than the viewport: the vertical bar shows, the width fits.
    EXPECT_TRUE(w->vscPreview->isVisible());
    EXPECT_FALSE(w->hscPreview->isVisible());
    EXPECT_FALSE(w->imgCorner->isVisible());
}

TEST_F(Venster, PageKeysTurnOneTwoOrThreePagesByControl)
{
    // Tab numbers count from 0. The step depends on the control with the focus: one page from
    // btnPDF and the zoom box, two from cmdMailen, three from cmdBron[0].
    struct Geval {
        QWidget* besturing;
        int van;
        int naar;
        QWidget* focus;
    } gevallen[] = {
        { w->btnPDF, 0, 1, w->cmdBron[1] }, // the tab's click puts the focus on Font Groot
        { w->cmdMailen, 0, 2, w->cmdMailen },
        { w->cmdBron[0], 0, 3, w->cmdBron[0] },
        { w->btnPDF, 4, 4, w->TabPreview }, // the last page: no other page
        { w->cboPercent, 2, 3, w->cboPercent },
    };
    for (const auto& g : gevallen) {
        w->TabPreview->setCurrentIndex(g.van);
        // Must come after the tab is set, since a change of tab moves the focus to cmdBron[1] and
        // the key would start from there.
        g.besturing->setFocus();
        Toets(Qt::Key_PageDown);
        EXPECT_EQ(w->TabPreview->currentIndex(), g.naar) << g.besturing->objectName().toStdString();
        EXPECT_EQ(w->Voorbeeld().GetoondePagina, g.naar);
        EXPECT_EQ(QApplication::focusWidget(), g.focus) << g.besturing->objectName().toStdString();
    }
    w->btnWord->setFocus();
    // The last case left tab 3 in front, so one page back is tab 2.
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(w->TabPreview->currentIndex(), 2);
}

TEST_F(Venster, LettersMoveTheFocusToTheirCommand)
{
    struct Geval {
        QWidget* van;
        Qt::Key toets;
        QWidget* naar;
    } gevallen[] = {
        { w->btnWord, Qt::Key_K, w->cmdBron[0] }, { w->btnWord, Qt::Key_G, w->cmdBron[1] },
        { w->btnWord, Qt::Key_I, w->btnPreview[1] }, { w->btnWord, Qt::Key_M, w->cmdMailen },
        { w->btnWord, Qt::Key_E, w->btnExcel }, { w->btnWord, Qt::Key_O, w->btnPreview[2] },
        { w->btnWord, Qt::Key_P, w->btnPreview[0] }, { w->btnWord, Qt::Key_F, w->btnPDF },
        { w->btnPDF, Qt::Key_W, w->btnWord }, { w->btnWord, Qt::Key_A, w->CmdClose },
        { w->CmdClose, Qt::Key_M, w->CmdClose }, // Afsluiten keeps it
        { w->cboPercent, Qt::Key_P, w->cboPercent }, // and so does the zoom box
        { w->cboPercent, Qt::Key_Left, w->btnPreview[2] }, { w->cboPercent, Qt::Key_Right, w->cmdMailen },
        { w->btnWord, Qt::Key_3, w->btnWord }, // 3 is no key of the window
    };
    for (const auto& g : gevallen) {
        // The focus is put back for each case, so no case depends on where the one before it
        // ended. W starts from btnPDF because from btnWord, its own target, a move could not be
        // seen.
        g.van->setFocus();
        Toets(g.toets);
        EXPECT_EQ(QApplication::focusWidget(), g.naar)
            << g.van->objectName().toStdString() << " " << QTest::toString(g.toets);
    }
    EXPECT_EQ(w->cboPercent->currentText(), "100%"); // the arrows did not change the zoom
}

TEST_F(Venster, ArrowsScrollThePageOnlyWhileThePreviewHasTheFocus)
{
    w->btnWord->setFocus();
    // Key-down and key-up each move the page 500 twips.
    QTest::keyPress(w->btnWord, Qt::Key_Down);
    QTest::keyRelease(w->btnWord, Qt::Key_Down);
    EXPECT_EQ(w->vscPreview->value(), 1000);
    Toets(Qt::Key_End);
    EXPECT_EQ(w->vscPreview->value(), 3000);
    // The bar counts in twips and the picture moves up by the same distance, so its top lies above
    // the viewport by 3000 twips in pixels.
    EXPECT_EQ(w->picChild->y(), -ui::TwipsNaarPixels(3000));
    Toets(Qt::Key_Home);
    Toets(Qt::Key_Home);
    EXPECT_EQ(w->vscPreview->value(), 0);
    // At the top there is nothing left to scroll: the value must stay 0 and not become -500.
    QTest::keyPress(w->btnWord, Qt::Key_Up);
    EXPECT_EQ(w->vscPreview->value(), 0);

    // Another window keeps its arrows while the preview is loaded.
    QSpinBox ander;
    ander.show();
    ander.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ander));
    ander.setFocus();
    QTest::keyClick(&ander, Qt::Key_Up);
    // A new spin box starts at 0, so 1 shows that the key reached it and was not taken by the
    // preview.
    EXPECT_EQ(ander.value(), 1);
    EXPECT_EQ(w->vscPreview->value(), 0);
}

TEST_F(Venster, FontButtonRendersTheReportAgainAtTheNextSize)
{
    // Zoom and tab are first moved away from their starting values; otherwise the return to 100%
    // and page 0 below would prove nothing.
    QTest::mouseClick(w->btnPreview[1], Qt::LeftButton);
    w->TabPreview->setCurrentIndex(2);
    QTest::mouseClick(w->cmdBron[1], Qt::LeftButton); // Font Groot
    EXPECT_EQ(w->Label1->text(), "9,5");
    // The new size is also stored as a setting, with the same decimal comma as the label.
    EXPECT_EQ(settings::GetSetting(App::Title, "Instelling", "FontPeriodieken"), "9,5");
    EXPECT_EQ(w->cboPercent->currentText(), "100%");
    EXPECT_EQ(w->Voorbeeld().GetoondePagina, 0);
    // 289 lines at 9.5 points: 68 lines a page, so five pages again; tabs follow.
    EXPECT_EQ(w->TabPreview->count(), static_cast<int>(w->Voorbeeld().picPreview.size()));
}

TEST_F(Venster, TabShowsItsPageAndActivationShowsPageOneAgain)
{
    w->TabPreview->setCurrentIndex(2);
    EXPECT_EQ(w->Voorbeeld().GetoondePagina, 2);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdBron[1]);
    w->Form_Activate();
    EXPECT_EQ(w->Voorbeeld().GetoondePagina, 0);
    // Activation resets the page shown but not the tab, so the two can differ: page 0 is shown
    // here while tab 2 stays selected. Code that needs the page on view must ask GetoondePagina.
    EXPECT_EQ(w->TabPreview->currentIndex(), 2);
}

TEST_F(Venster, EscClosesTheWindowAndReleasesTheWheel)
{
    EXPECT_EQ(MousewheelExt::GekoppeldScherm(), w.data());
    w->btnPDF->setFocus();
    Toets(Qt::Key_Escape);
    QApplication::processEvents();
    // processEvents() does not carry out a deleteLater() posted outside a running event loop, so
    // the deferred deletion is sent by hand; without it the window could still exist at the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The wheel coupling holds a plain pointer to the window, which would dangle if it outlived
    // it.
    EXPECT_EQ(MousewheelExt::GekoppeldScherm(), nullptr);
}

TEST(PreviewInProgram, HandOverShowsThePreviewOverTheMainWindowsArea)
{
    tkrtest::Programma p;
    tkrtest::Programma::Wacht(100);
    const AfdrukDocument rapport { tkrtest::Rapport(100) };
    ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld("menuknop44", rapport));
    QWidget* w = p.Scherm("frmPreview");
    ASSERT_NE(w, nullptr);
    // The cast gives null when the preview's window is not a subwindow, and the check after it
    // stops the test before sub is used.
    auto* sub = qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(w));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->geometry(), sub->mdiArea()->viewport()->rect()); // over the main window's area
    tkrtest::Programma::Wacht();
    EXPECT_EQ(sub->windowTitle(), "Printvoorbeeld");
    EXPECT_EQ(p.Focus(), w->findChild<QWidget*>("cmdBron_1"));
    // At 72 lines a page, 100 lines make one full page and a second of 28.
    EXPECT_EQ(w->findChild<QTabBar*>("TabPreview")->count(), 2);

    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.Scherm("frmPreview"), nullptr);
    // The next report loads the window afresh.
    ASSERT_TRUE(Preview::MaakAfdrukVoorbeeld("menuknop44", rapport));
    tkrtest::Programma::Wacht();
    EXPECT_NE(p.Scherm("frmPreview"), nullptr);
}
