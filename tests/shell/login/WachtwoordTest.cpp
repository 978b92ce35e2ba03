/*
 * Tests the password screen in both its roles: opened with "menuknop127" it sets, changes or
 * clears the password, and opened with an empty code it asks for it before the program may be
 * used. Each test places the screen in a small main window and types into its boxes. The password
 * lives in two places, the stored setting and the global HuidigWachtwoord, and reading the setting
 * through RegGet overwrites the global. The order in which a test saves, clears and reads them
 * therefore decides what the screen finds.
 */
#include "shell/login/Wachtwoord.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

class WachtwoordTest : public ::testing::Test {
protected:
    tkrtest::TempDir config;
    QMainWindow venster;
    // The main window takes ownership in setCentralWidget, so the fixture does not delete it.
    QMdiArea* vlak = new QMdiArea;

    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("TKR_HOME", config.path().c_str(), 1);
        LoginNaam.clear();
        HuidigWachtwoord.clear();
        venster.setCentralWidget(vlak);
        // The menu bar and the home screen are there so that a test can see the check disable them
        // and enable them again.
        venster.menuBar()->addMenu("Instellingen");
        auto* thuis = new QWidget;
        thuis->setObjectName("frmBoekhouding");
        vlak->addSubWindow(thuis);
        shell::HuidigeOmgeving().venster = &venster;
        shell::HuidigeOmgeving().werkvlak = vlak;
    }
    void TearDown() override
    {
        // The environment points at members of this fixture, so it is emptied before they are
        // destroyed.
        shell::HuidigeOmgeving() = {};
        HuidigWachtwoord.clear();
    }

    // The screen as the menu shows it, inside the main window.
    QPointer<frmWachtwoord> open(const std::string& code)
    {
        auto* scherm = new frmWachtwoord(menu::Opening { .opdracht = code });
        // Closing the sub-window also deletes the screen in it, which is why callers get a
        // QPointer that turns null.
        vlak->addSubWindow(scherm)->setAttribute(Qt::WA_DeleteOnClose);
        scherm->show();
        return scherm;
    }

    // Types the text and presses Enter, the key that makes the screen take the box's value.
    static void typ(QLineEdit* vak, const char* tekst)
    {
        QTest::keyClicks(vak, tekst);
        QTest::keyClick(vak, Qt::Key_Return);
    }

    // Returns the stored password. RegGet delivers it in HuidigWachtwoord, so the held value is
    // set aside first and put back, and looking does not change what the screen works with.
    std::string opgeslagen()
    {
        const std::string vast = HuidigWachtwoord;
        Registry::Instance().RegGet("Wachtwoord");
        std::string uit = HuidigWachtwoord;
        HuidigWachtwoord = vast;
        return uit;
    }

    // A close hides the sub-window at once, but its deletion waits for the event loop, so a hidden
    // parent counts as closed as much as a null pointer does.
    static bool dicht(const QPointer<frmWachtwoord>& s) { return !s || s->parentWidget()->isHidden(); }
};

TEST_F(WachtwoordTest, AnswerBoxHoldsOnlyJOrN)
{
    auto s = open("menuknop127");
    QTest::keyClicks(s->Text1[0], "x");
    EXPECT_EQ(s->Text1[0]->text(), "");
    QTest::keyClicks(s->Text1[0], "j");
    EXPECT_EQ(s->Text1[0]->text(), "J");
    // A new letter replaces the old one: after "J", typing "n" gives "N" and not "JN".
    QTest::keyClicks(s->Text1[0], "n");
    EXPECT_EQ(s->Text1[0]->text(), "N");
    QTest::keyClick(s->Text1[0], Qt::Key_Return);
    EXPECT_FALSE(s->Text1[1]->isEnabled());
    EXPECT_FALSE(s->Command1[1]->isEnabled());
}

TEST_F(WachtwoordTest, NewPasswordIsStoredAsAHashAndAskedAtTheNextCheck)
{
    auto s = open("menuknop127");
    typ(s->Text1[0], "j");
    EXPECT_TRUE(s->Text1[1]->isEnabled());
    EXPECT_EQ(s->Label1[1]->text(), "Voer het nieuwe wachtwoord in. ");
    typ(s->Text1[1], "Geheim7");
    // The repeat differs from "Geheim7", so its box is emptied and saving stays disabled until
    // both entries match.
    typ(s->Text1[2], "anders");
    EXPECT_EQ(s->Text1[2]->text(), "");
    EXPECT_FALSE(s->Command1[1]->isEnabled());
    typ(s->Text1[2], "Geheim7");
    ASSERT_TRUE(s->Command1[1]->isEnabled());
    QTest::keyClick(s->Command1[1], Qt::Key_Return);
    EXPECT_TRUE(dicht(s));
    EXPECT_TRUE(IsWachtwoordHash(opgeslagen()));
    EXPECT_TRUE(WachtwoordKlopt("Geheim7", opgeslagen()));
    EXPECT_EQ(tkrtest::readFile(config / "telkaro" / "Morvane.ini").find("Geheim7"), std::string::npos);

    // Next start: the check holds the main window until the right password is typed.
    Registry::Instance().RegGet("Wachtwoord");
    // The stored hash was just read into HuidigWachtwoord, and the empty code opens the screen as
    // the check.
    auto c = open("");
    EXPECT_FALSE(venster.menuBar()->isEnabled());
    // subWindowList() gives creation order by default, so front() is the home screen added in
    // SetUp.
    EXPECT_FALSE(vlak->subWindowList().front()->isEnabled());
    // Differs from the password only in the case of its first letter. Neither this nor Escape
    // closes the check.
    typ(c->Text1[1], "geheim7");
    EXPECT_FALSE(dicht(c));
    EXPECT_EQ(c->Text1[1]->text(), "");
    QTest::keyClick(c->Text1[1], Qt::Key_Escape);
    EXPECT_FALSE(dicht(c));
    typ(c->Text1[1], "Geheim7");
    EXPECT_TRUE(dicht(c));
    EXPECT_EQ(HuidigWachtwoord, "");
    EXPECT_TRUE(venster.menuBar()->isEnabled());
    EXPECT_TRUE(vlak->subWindowList().front()->isEnabled());
}

TEST_F(WachtwoordTest, ChangingOrClearingAsksTheCurrentPasswordFirst)
{
    // Saved without MaakWachtwoordHash, so this also covers a plain stored value: typing "oud" is
    // accepted below.
    Registry::Instance().RegSave("Wachtwoord", "oud");
    HuidigWachtwoord.clear();
    auto s = open("menuknop127");
    typ(s->Text1[0], "j");
    EXPECT_EQ(s->Label1[1]->text(), "Voer het huidige wachtwoord in.");
    EXPECT_FALSE(s->Text1[2]->isEnabled());
    // Two empty boxes cannot clear it before the current one was given.
    QTest::keyClick(s->Command1[1], Qt::Key_Return);
    EXPECT_FALSE(dicht(s));
    typ(s->Text1[1], "fout");
    EXPECT_EQ(s->Label1[1]->text(), "Voer het huidige wachtwoord in.");
    typ(s->Text1[1], "oud");
    EXPECT_EQ(s->Label1[1]->text(), "Voer het nieuwe wachtwoord in. ");
    // The same box serves twice: once the current password is right it is emptied and its label
    // asks for the new one.
    EXPECT_EQ(s->Text1[1]->text(), "");
    // Both boxes empty: saving removes the password.
    QTest::keyClick(s->Text1[1], Qt::Key_Return);
    QTest::keyClick(s->Text1[2], Qt::Key_Return);
    ASSERT_TRUE(s->Command1[1]->isEnabled());
    QTest::keyClick(s->Command1[1], Qt::Key_Return);
    EXPECT_TRUE(dicht(s));
    EXPECT_EQ(opgeslagen(), "");
}

TEST_F(WachtwoordTest, HeldPasswordThatWasNeverSavedFailsTheSecondComparison)
{
    // The held hash matches what is typed, but the settings contain no password. One match is not
    // enough: the check stays open and the held value is emptied.
    HuidigWachtwoord = MaakWachtwoordHash("tijdelijk", 1000);
    auto c = open("");
    typ(c->Text1[1], "tijdelijk");
    EXPECT_FALSE(dicht(c));
    EXPECT_EQ(HuidigWachtwoord, "");
}

} // namespace
