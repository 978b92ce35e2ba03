// A menu of the bar opened by Alt and closed again never takes the keys from the box the
// user types in: the box's own got-focus handling (caret to the start, select, clear, reload)
// does not run again, and the next letter lands where the caret stood. The same for the
// handlers of a card's fields, of a grid's edit box and of a screen's own boxes.
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "service/customers/screens/frmKlantIVW.h"
#include "service/home/screens/frmServicePlanning.h"
#include "shell/screens/LijstScherm.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace tkr;

namespace {

// Alt with the letter of a menu of the bar, then Esc, Esc, as the user leaves it: the first
// Esc closes the drop-down part, the second lets go of the bar.
void menuOpenEnDicht(tkrtest::Programma& p, Qt::Key letter)
{
    QWidget* voor = p.Focus();
    ASSERT_NE(voor, nullptr);
    p.Toets(letter, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(qobject_cast<QMenu*>(menu)) << "Alt opened a menu";
    QTest::keyClick(menu, Qt::Key_Escape);
    p.Wacht();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(qobject_cast<QMenuBar*>(p.Focus())) << "the bar holds the keys";
    p.Toets(Qt::Key_Escape);
    ASSERT_EQ(p.Focus(), voor) << "the keys are back in the box";
}

QLineEdit* vak(tkrtest::Programma& p)
{
    return qobject_cast<QLineEdit*>(p.Focus());
}

// ZEPT2010's customer card, Klant Wijzigen, on the name row. After the menu the row is
// still the one marked; once another control takes the keys while the bar holds them the
// row lets go of its mark.
TEST(MenuFocus, ACardFieldKeepsItsCaretAndItsMarkAfterAMenu)
{
    ASSERT_TRUE(tkrtest::OpBureaublad1600x1000());
    tkrtest::Programma p { tkrtest::Programma::Zept() };
    db::DatabaseConnectie().execute("INSERT INTO Klanten (Field1, Field2, Field5, Field32) "
                                    "VALUES ('10.001', 'Klant Een', 'Ede', '1')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Toets(Qt::Key_Return);
    ASSERT_TRUE(p.KiesMenu("mnuRelatieWijzigen"));
    auto* k = dynamic_cast<service::frmKlantIVW*>(p.Scherm("frmKlantIVW"));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(p.Focus(), k->Text1[1]);
    ASSERT_EQ(k->Text1[1]->text().toStdString(), "Klant Een");
    // Marked: its caption coloured otherwise than the caption of a row without the focus.
    const auto gemarkeerd = [&] {
        return k->Label1[1]->palette().color(QPalette::Window)
            != k->Label1[2]->palette().color(QPalette::Window);
    };
    EXPECT_TRUE(gemarkeerd());

    p.Typ("K");
    menuOpenEnDicht(p, Qt::Key_R);
    p.Typ("z");
    EXPECT_EQ(k->Text1[1]->text().toStdString(), "KzKlant Een");
    EXPECT_TRUE(gemarkeerd());

    // The bar holds the keys, and the home screen's grid takes them from there.
    p.Toets(Qt::Key_R, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    p.Wacht();
    ASSERT_TRUE(qobject_cast<QMenuBar*>(p.Focus()));
    EXPECT_TRUE(gemarkeerd()) << "the menu took nothing from the row";
    auto* thuis = qobject_cast<service::frmServicePlanning*>(p.Scherm("frmServicePlanning"));
    ASSERT_NE(thuis, nullptr);
    thuis->MSHFlexGrid1->setFocus();
    p.Wacht();
    EXPECT_FALSE(gemarkeerd()) << "the row lost the keys to the home screen";
}

// TKR2010: a screen's own box typed in, a menu opened and closed between two parts of the
// text.
TEST(MenuFocus, TheNextLetterAfterAMenuGoesWhereTheCaretStood)
{
    struct Geval {
        const char* naam;
        std::function<void(tkrtest::Programma&)> open; // the focus in the box
        const char* voor;
        const char* na;
        std::string verwacht;
        Qt::Key menu; // a menu of the bar, no button of the screen
    };
    const Geval gevallen[] = {
        { "firm's settings, booking year's begin",
            [](tkrtest::Programma& p) {
                ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
                p.Wacht();
                p.Toets(Qt::Key_Down);
            },
            "01", "02", "01-02", Qt::Key_I },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::Programma p;
        p.Wacht(50);
        g.open(p);
        QLineEdit* box = vak(p);
        ASSERT_NE(box, nullptr) << (p.Focus() ? p.Focus()->objectName().toStdString() : "(niets)");
        p.Typ(g.voor);
        menuOpenEnDicht(p, g.menu);
        p.Typ(g.na);
        EXPECT_EQ(box->text().toStdString().substr(0, g.verwacht.size()), g.verwacht);
    }
}

} // namespace
