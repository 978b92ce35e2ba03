#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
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
