// Which window a key from the window system belongs to: a list that drops down is a window
// of its own, and a question's box blocks the screen it came over before it has the keys.
// The keys are queued as the window system queues them, each for the window it names.
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/Toepassing.h"
#include "tests/platform/ui/InvoerLopen.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

void vanVenstersysteem(QWindow* venster, QEvent::Type soort, Qt::Key toets)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        venster, soort, toets, Qt::NoModifier);
}

void laatLopen()
{
    tkrtest::LaatInvoerLopen();
}

// A card that moves on to the next box on Enter and counts the Enter keys it gets.
class Kaart : public QWidget {
public:
    Kaart()
    {
        lijst->addItems({ "GEEN FORMAAT", "ING-BANK CSV", "RABOBANK MT940" });
        lijst->setGeometry(10, 10, 200, 24);
        volgende->setGeometry(10, 50, 200, 24);
        lijst->installEventFilter(this);
        volgende->installEventFilter(this);
        resize(300, 120);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
            ++enters;
            if (e->type() == QEvent::KeyPress && o == lijst)
                volgende->setFocus();
        }
        return false;
    }
    QComboBox* lijst = new QComboBox(this);
    QLineEdit* volgende = new QLineEdit(this);
    int enters = 0;
};

} // namespace

// The Enter that picks from an open list closes it at the key's shortcut check; the press
// that follows, and the release the window system then hands the card, stay with the list.
// Enter once the list is closed reaches the card.
TEST(ToetsVenster, TheEnterThatPicksFromAnOpenListActsInTheListAlone)
{
    Kaart kaart;
    kaart.show();
    kaart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaart));
    kaart.lijst->setFocus();
    kaart.lijst->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QWindow* lijstVenster = popup->window()->windowHandle();
    vanVenstersysteem(lijstVenster, QEvent::KeyPress, Qt::Key_Down);
    vanVenstersysteem(lijstVenster, QEvent::KeyRelease, Qt::Key_Down);
    vanVenstersysteem(lijstVenster, QEvent::KeyPress, Qt::Key_Down);
    vanVenstersysteem(lijstVenster, QEvent::KeyRelease, Qt::Key_Down);
    vanVenstersysteem(lijstVenster, QEvent::KeyPress, Qt::Key_Return);
    laatLopen();
    // The list has gone with the press; its release comes to the card's window.
    vanVenstersysteem(kaart.windowHandle(), QEvent::KeyRelease, Qt::Key_Return);
    laatLopen();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(kaart.lijst->currentText().toStdString(), "RABOBANK MT940");
    EXPECT_EQ(kaart.enters, 0);
    EXPECT_EQ(QApplication::focusWidget(), kaart.lijst);

    // The next Enter is the card's.
    vanVenstersysteem(kaart.windowHandle(), QEvent::KeyPress, Qt::Key_Return);
    vanVenstersysteem(kaart.windowHandle(), QEvent::KeyRelease, Qt::Key_Return);
    laatLopen();
    EXPECT_EQ(QApplication::focusWidget(), kaart.volgende);
    EXPECT_EQ(kaart.enters, 2);
}

// A release whose press went to another window, or to no window of this program, acts
// nowhere; a key pressed on a window that has gone goes to the window with the focus.
TEST(ToetsVenster, AReleaseGoesWhereItsPressWent)
{
    Kaart kaart;
    kaart.show();
    kaart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaart));
    kaart.volgende->setFocus();
    // Pressed elsewhere, released over the card.
    vanVenstersysteem(kaart.windowHandle(), QEvent::KeyRelease, Qt::Key_Return);
    laatLopen();
    EXPECT_EQ(kaart.enters, 0);

    // A window that went before the key was pressed: the key is the user's next one.
    QWidget weg;
    weg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&weg));
    QWindow* wegVenster = weg.windowHandle();
    weg.hide();
    kaart.activateWindow();
    kaart.volgende->setFocus();
    vanVenstersysteem(wegVenster, QEvent::KeyPress, Qt::Key_Return);
    vanVenstersysteem(wegVenster, QEvent::KeyRelease, Qt::Key_Return);
    laatLopen();
    EXPECT_EQ(kaart.enters, 2);
}

// The grid editor's pick list hears the Enter that picks from its open list as a key of its
// own (it fills the cell and moves on), once; the screen behind hears nothing of it.
TEST(ToetsVenster, APickListHearsTheEnterThatPicksOnce)
{
    QWidget scherm;
    auto* lijst = new tkr::KeyComboBox(&scherm);
    lijst->addItems({ "0 geen", "1 hoog", "2 laag", "3 verlegd" });
    lijst->setGeometry(10, 10, 200, 24);
    std::vector<int> omlaag, omhoog;
    lijst->KeyDown = [&](int& k, int) { omlaag.push_back(k); };
    lijst->KeyUp = [&](int& k, int) { omhoog.push_back(k); };
    scherm.resize(300, 100);
    scherm.show();
    scherm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
    lijst->setFocus();
    lijst->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QWindow* lijstVenster = popup->window()->windowHandle();
    for (QEvent::Type soort : { QEvent::KeyPress, QEvent::KeyRelease })
        vanVenstersysteem(lijstVenster, soort, Qt::Key_Down);
    vanVenstersysteem(lijstVenster, QEvent::KeyPress, Qt::Key_Return);
    laatLopen();
    vanVenstersysteem(scherm.windowHandle(), QEvent::KeyRelease, Qt::Key_Return);
    laatLopen();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(lijst->currentText().toStdString(), "1 hoog");
    EXPECT_EQ(std::count(omlaag.begin(), omlaag.end(), 13), 1);
    EXPECT_EQ(std::count(omhoog.begin(), omhoog.end(), 13), 0);
}

// The click that drops a list down is the same click however late the program reads its
// release: the release where the button went down picks nothing and the list stays open for
// the keys or the click that pick. (The toolkit's list tells them apart by the time between
// the press and the release; a busy machine made it pick the item under the pointer.)
TEST(ToetsVenster, TheReleaseOfTheClickThatOpensAListPicksNothingHoweverLate)
{
    Kaart kaart;
    kaart.show();
    kaart.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaart));
    kaart.lijst->setFocus();
    kaart.lijst->setCurrentIndex(1);
    const int dubbel = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(30);
    QWindow* venster = kaart.windowHandle();
    const QPoint pijl = kaart.lijst->geometry().topRight() + QPoint(-6, 12);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(venster, pijl,
        kaart.mapToGlobal(pijl), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    laatLopen();
    ASSERT_TRUE(QApplication::activePopupWidget());
    // The program reads the release long after the list showed.
    QTest::qWait(120);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(venster, pijl,
        kaart.mapToGlobal(pijl), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    laatLopen();
    QApplication::setDoubleClickInterval(dubbel);
    EXPECT_TRUE(QApplication::activePopupWidget());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    laatLopen();
    EXPECT_EQ(kaart.lijst->currentIndex(), 1);
}

// A key the X server made out to a window of the program that has gone by the time the program
// reads it (a question's box answered by the key before) is made out to the window in front;
// the toolkit would drop it. Other events, and keys for a window in view, stay as they are.
TEST(ToetsVenster, AKeyForAWindowThatHasGoneGoesToTheWindowInFront)
{
    QWidget scherm;
    scherm.show();
    scherm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
    QWidget box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto weg = static_cast<uint32_t>(box.winId());
    box.hide();
    scherm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
    const auto voor = static_cast<uint32_t>(scherm.winId());
    struct Geval {
        const char* naam;
        uint8_t type; // as the X server numbers its events; the top bit marks one sent by a client
        uint32_t venster;
        uint32_t daarna;
    } gevallen[] = {
        { "key press for the box that went", 2, weg, voor },
        { "key release for the box that went", 3, weg, voor },
        { "key press sent by a client for the box that went", 2 | 0x80, weg, voor },
        { "key press for the window in view", 2, voor, voor },
        { "button press for the box that went", 4, weg, weg },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        uint8_t gebeurtenis[32] = {};
        gebeurtenis[0] = g.type;
        std::memcpy(gebeurtenis + 12, &g.venster, sizeof g.venster);
        tkr::ui::RichtToetsOpVensterInBeeld(gebeurtenis);
        uint32_t venster = 0;
        std::memcpy(&venster, gebeurtenis + 12, sizeof venster);
        EXPECT_EQ(venster, g.daarna);
    }
}
