#include "platform/ui/MsgBox.h"
#include "platform/ui/Toetsenbord.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace tkr::ui;

namespace {

// A main window with one edit box that counts the focus-ins it gets.
class Hoofd : public QWidget {
public:
    struct Vak : QLineEdit {
        using QLineEdit::QLineEdit;
        int focusIn = 0;
        void focusInEvent(QFocusEvent* e) override
        {
            ++focusIn;
            QLineEdit::focusInEvent(e);
        }
    };
    Vak* vak;
    Hoofd()
    {
        vak = new Vak(this);
        new QVBoxLayout(this);
        layout()->addWidget(vak);
        resize(300, 100);
    }
};

} // namespace

// After a message box or a window of its own closes, the keyboard is back on the window
// it was opened over: that window is active and its controls get their focus-in.
TEST(Toetsenbord, GaatTerugNaarHetVensterOnderDeBox)
{
    Hoofd hoofd;
    VolgToetsenbord(&hoofd);
    hoofd.show();
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));

    struct Case {
        const char* naam;
        std::function<void()> open;
    } cases[] = {
        { "message box",
            [&] {
                QTimer::singleShot(0, [] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                            QTest::keyClick(box, Qt::Key_Return);
                });
                EXPECT_EQ(MsgBox("Doorgaan?", vbOKOnly, {}, &hoofd), vbOK);
            } },
        { "window of its own",
            [&] {
                auto* los = new QWidget(&hoofd, Qt::Window);
                los->setAttribute(Qt::WA_DeleteOnClose);
                los->show();
                EXPECT_TRUE(QTest::qWaitForWindowActive(los));
                los->close();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        c.open();
        QTest::qWait(20);
        EXPECT_EQ(QApplication::activeWindow(), &hoofd);
        hoofd.setFocus();
        const int voor = hoofd.vak->focusIn;
        hoofd.vak->setFocus();
        EXPECT_EQ(hoofd.vak->focusIn, voor + 1);
    }
    VolgToetsenbord(nullptr);
}
