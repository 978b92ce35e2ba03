// The program password in the running program, set and asked by keys only.
#include "common/state/SharedState.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tkr;

TEST(WachtwoordInProgramma, SetByKeysAndAskedAtTheNextStart)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenWachtwoord"));
    ASSERT_NE(p.Scherm("frmWachtwoord"), nullptr);
    p.Typ("J");
    p.Toets(Qt::Key_Return);
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_EQ(p.Focus()->objectName(), "Command1(1)") << "Bewaren takes the Enter";
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmWachtwoord"), nullptr) << "saved and closed";

    // The next start holds the program at the check until the right password is typed.
    p.Herstart();
    ASSERT_NE(p.Scherm("frmWachtwoord"), nullptr);
    p.Typ("fout");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmWachtwoord"), nullptr) << "a wrong password is refused";
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmWachtwoord"), nullptr);
    EXPECT_TRUE(HuidigWachtwoord.empty());
}
