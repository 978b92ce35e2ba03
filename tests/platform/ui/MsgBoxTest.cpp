#include "platform/ui/MsgBox.h"
#include "tests/platform/ui/InvoerLopen.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tkr::ui;

namespace {

// Presses a key in the box that opens next.
void drukInBox(Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w))) {
                QTest::keyClick(w, key);
                return;
            }
        }
    });
}

// Closes a box that took none of the keys it was meant to get, which would wait for ever.
class Vangnet {
public:
    Vangnet()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

} // namespace

TEST(MsgBox, EnterTakesTheDefaultButtonAndEscTheWayOut)
{
    struct Case {
        int buttons;
        Qt::Key key;
        int expected;
    } cases[] = {
        { vbOKOnly, Qt::Key_Return, vbOK },
        { vbYesNo + vbQuestion, Qt::Key_Return, vbYes },
        { vbYesNo + vbDefaultButton2, Qt::Key_Return, vbNo },
        { vbYesNoCancel + vbDefaultButton3, Qt::Key_Return, vbCancel },
        { vbYesNoCancel, Qt::Key_Escape, vbCancel },
        { vbYesNo, Qt::Key_Escape, vbNo },
        { vbOKCancel + vbCritical, Qt::Key_Escape, vbCancel },
    };
    for (const auto& c : cases) {
        drukInBox(c.key);
        EXPECT_EQ(MsgBox("Weet u het zeker?", c.buttons, "Telkaro"), c.expected) << c.buttons;
    }
}

// Every box speaks Dutch, whatever Qt's own language: the buttons of each button set,
// and a letter of a name answers the box.
TEST(MsgBox, EveryButtonHasItsDutchName)
{
    struct Case {
        int buttons;
        QStringList namen;
        Qt::Key letter;
        int expected;
    } cases[] = {
        { vbOKOnly, { "OK" }, Qt::Key_Return, vbOK },
        { vbOKCancel, { "OK", "Annuleren" }, Qt::Key_Escape, vbCancel },
        { vbAbortRetryIgnore, { "&Afbreken", "&Opnieuw", "&Negeren" }, Qt::Key_O, vbRetry },
        { vbYesNoCancel, { "&Ja", "&Nee", "Annuleren" }, Qt::Key_N, vbNo },
        { vbYesNo + vbQuestion, { "&Ja", "&Nee" }, Qt::Key_J, vbYes },
        { vbRetryCancel, { "&Opnieuw", "Annuleren" }, Qt::Key_O, vbRetry },
    };
    for (const auto& c : cases) {
        QStringList gezien;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* knop : box->buttons())
                gezien << knop->text();
            QTest::keyClick(box, c.letter);
        });
        EXPECT_EQ(MsgBox("Verwijder?", c.buttons, "Telkaro"), c.expected) << c.buttons;
        gezien.sort();
        QStringList namen = c.namen;
        namen.sort();
        EXPECT_EQ(gezien, namen) << c.buttons;
    }

    QStringList invoer;
    QTimer::singleShot(0, [&] {
        QWidget* dialoog = QApplication::activeModalWidget();
        if (!dialoog)
            return;
        for (auto* knop : dialoog->findChildren<QPushButton*>())
            invoer << knop->text();
        QTest::keyClick(dialoog, Qt::Key_Escape);
    });
    InputBox("Naam:", "Telkaro");
    invoer.sort();
    EXPECT_EQ(invoer, (QStringList { "Annuleren", "OK" }));
}

// Qt's own dialogs (the file chooser, the window menus) take its Dutch texts.
TEST(MsgBox, QtsOwnTextsAreDutch)
{
    ASSERT_TRUE(LaadQtVertaling()) << "qtbase_nl.qm is not installed (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuleren");
}

TEST(MsgBox, InputBoxGivesTheTextOrNothing)
{
    drukInBox(Qt::Key_Return);
    EXPECT_EQ(InputBox("Naam:", "Telkaro", "d'Hondt"), "d'Hondt");
    drukInBox(Qt::Key_Escape);
    EXPECT_EQ(InputBox("Naam:", "Telkaro", "weg"), "");
}

TEST(MsgBox, AnswererStandsInForTheUser)
{
    std::vector<std::string> gevraagd;
    ZetBoxBeantwoorder([&](const std::string& prompt, int buttons) {
        gevraagd.push_back(prompt);
        return BoxAntwoord { buttons == -1 ? vbOK : vbNo, "getypt" };
    });
    EXPECT_EQ(MsgBox("Verwijderen?", vbYesNo), vbNo);
    EXPECT_EQ(InputBox("Naam:"), "getypt");
    EXPECT_EQ(gevraagd, (std::vector<std::string> { "Verwijderen?", "Naam:" }));
    ZetBoxBeantwoorder(nullptr);
}

TEST(UiHelpers, ColoursOfTheProgramsLongForm)
{
    EXPECT_EQ(KleurVan(65280), QColor(0, 255, 0));
    EXPECT_EQ(KleurVan(255), QColor(255, 0, 0));
    EXPECT_EQ(KleurVan(16777215), QColor(255, 255, 255));
    EXPECT_EQ(KleurVan(0x123456), QColor(0x56, 0x34, 0x12));
}

// A letter that answers the box answers it at once: a key typed right after it (the
// user typing on in the screen the box came over) never presses the default button.
TEST(MsgBox, ALetterAnswersBeforeTheKeysTypedAfterIt)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::Key volgende;
    } cases[] = {
        { Qt::AltModifier, Qt::Key_Space },
        { Qt::NoModifier, Qt::Key_Space },
        { Qt::AltModifier, Qt::Key_Return },
    };
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Alt with a letter reaches its button only in the active window, as on screen.
            box->activateWindow();
            if (!QTest::qWaitForWindowActive(box))
                return;
            QTest::keyClick(box, Qt::Key_N, c.modifiers);
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, c.volgende, Qt::NoModifier, " "));
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, c.volgende, Qt::NoModifier, " "));
        });
        EXPECT_EQ(MsgBox("Toch sluiten?", vbYesNo + vbQuestion, "Telkaro"), vbNo)
            << c.modifiers.toInt() << " " << c.volgende;
    }
}

// Keys around a question, from the window system, while the window manager has not yet
// moved the keys to the window that should have them:
// - a box that is answered goes at once, but the window manager gives the keys back to the
//   screen it came over only a moment later: the window system hands the box's window the
//   answer and the keys typed right behind it, and those keys go on to the screen;
// - a box blocks the screen it came over at once, but gets the keys only a moment later:
//   the window system hands the screen the keys typed right behind the key that asked, and
//   those keys go to the box and answer it, and the keys after the answer reach the screen.
// For the message box and the input box alike.
TEST(MsgBox, KeysAroundAQuestionReachTheBoxAndThenTheScreen)
{
    enum class Venster { VanDeBox, VanHetScherm };
    struct Case {
        const char* naam;
        Venster venster; // the window the window system hands the keys
        std::vector<Qt::Key> toetsen; // the answer, then x and y
        std::function<void(QWidget*)> vraag;
    } cases[] = {
        { "answered box, message box answered by its letter", Venster::VanDeBox, { Qt::Key_N, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(MsgBox("Toch sluiten?", vbYesNo + vbQuestion, "Telkaro", scherm), vbNo); } },
        { "answered box, message box answered by Enter", Venster::VanDeBox, { Qt::Key_Return, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(MsgBox("Klaar.", vbOKOnly, "Telkaro", scherm), vbOK); } },
        { "answered box, input box answered by Enter", Venster::VanDeBox,
            { Qt::Key_7, Qt::Key_Return, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(InputBox("Aantal?", "Telkaro", "", scherm), "7"); } },
        { "new box, message box answered by its letter", Venster::VanHetScherm, { Qt::Key_J, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(MsgBox("Wilt u echt afsluiten?", vbYesNo + vbQuestion, "Telkaro", scherm), vbYes); } },
        { "new box, message box answered by Escape", Venster::VanHetScherm, { Qt::Key_Escape, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(MsgBox("Toch sluiten?", vbYesNo + vbQuestion, "Telkaro", scherm), vbNo); } },
        { "new box, input box answered by Enter", Venster::VanHetScherm, { Qt::Key_7, Qt::Key_Return, Qt::Key_X, Qt::Key_Y },
            [](QWidget* scherm) { EXPECT_EQ(InputBox("Aantal?", "Telkaro", "", scherm), "7"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        QWidget scherm;
        auto* vak = new QLineEdit(&scherm);
        scherm.show();
        scherm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
        vak->setFocus();
        vak->setText("Eerste");
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            QWindow* venster = scherm.windowHandle();
            if (c.venster == Venster::VanDeBox) {
                if (!QTest::qWaitForWindowActive(box))
                    return;
                venster = box->windowHandle();
            }
            // Queued as the window system queues them, for the window it names.
            for (Qt::Key toets : c.toetsen) {
                const QString tekst = toets == Qt::Key_Escape || toets == Qt::Key_Return
                    ? QString()
                    : QString(QChar(toets)).toLower();
                for (QEvent::Type soort : { QEvent::KeyPress, QEvent::KeyRelease })
                    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                        venster, soort, toets, Qt::NoModifier, tekst);
            }
        });
        const Vangnet vangnet;
        c.vraag(&scherm);
        tkrtest::LaatInvoerLopen();
        EXPECT_EQ(vak->text().toStdString(), "Eerstexy");
    }
}

// A key that asks a question, its answer typed right behind it and letters behind that, on a
// machine that reads them late: the answer waits with the input behind the asking key, and
// the letters come while the box stands but before the answer is handed to it. They come
// after the answer all the same, and reach the screen.
TEST(MsgBox, KeysTypedBehindAWaitingAnswerComeAfterIt)
{
    QWidget scherm;
    auto* vak = new QLineEdit(&scherm);
    struct Vraagt : QObject {
        QWidget* scherm = nullptr;
        int antwoord = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F4)
                return false;
            // The letters come the moment the box's loop first looks, before it is handed the
            // answer.
            QWindow* venster = scherm->windowHandle();
            QMetaObject::invokeMethod(qApp, [venster] { 
                for (const char* letter : { "x", "y", "z" })
                    for (QEvent::Type soort : { QEvent::KeyPress, QEvent::KeyRelease })
                        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(venster,
                            soort, Qt::Key_X + (letter[0] - 'x'), Qt::NoModifier, QString::fromLatin1(letter));
            }, Qt::QueuedConnection);
            antwoord = MsgBox("Wilt u het scherm toch sluiten?", vbYesNo + vbQuestion, "Telkaro", scherm);
            return true;
        }
    } vraagt;
    vraagt.scherm = &scherm;
    vak->installEventFilter(&vraagt);
    scherm.show();
    scherm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scherm));
    vak->setFocus();
    QWindow* venster = scherm.windowHandle();
    const auto later = [venster](Qt::Key k, const QString& tekst) {
        for (QEvent::Type soort : { QEvent::KeyPress, QEvent::KeyRelease })
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                venster, soort, k, Qt::NoModifier, tekst);
    };
    later(Qt::Key_A, "a");
    later(Qt::Key_F4, QString());
    later(Qt::Key_N, "n");
    const Vangnet vangnet;
    tkrtest::LaatInvoerLopen();
    EXPECT_EQ(vraagt.antwoord, vbNo);
    EXPECT_EQ(vak->text().toStdString(), "axyz");
}
