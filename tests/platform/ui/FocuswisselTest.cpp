// Keys that go to a menu of the bar or to a box's own list and come back to the same box
// never left it: the box is given back as it stood, caret and selection, and its got-focus
// and leave handlers see no focus change.
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A window with a bar of one menu, the boxes under test and a box to go on to.
struct Venster {
    QMainWindow venster;
    QMenu* menu = nullptr;
    QLineEdit* tekst = new QLineEdit;
    tkr::ui::MaskEdit* masker = new tkr::ui::MaskEdit;
    tkr::KeyTextBox* rastervak = new tkr::KeyTextBox;
    QPlainTextEdit* regels = new QPlainTextEdit;
    QComboBox* lijst = new QComboBox;
    QLineEdit* ander = new QLineEdit;

    Venster()
    {
        menu = venster.menuBar()->addMenu("&Relaties");
        menu->addAction("Klant");
        menu->addAction("Leverancier");
        auto* midden = new QWidget;
        auto* kolom = new QVBoxLayout(midden);
        for (QWidget* w : std::initializer_list<QWidget*> { tekst, masker, rastervak, regels, lijst, ander })
            kolom->addWidget(w);
        lijst->addItems({ "Een", "Twee", "Drie" });
        venster.setCentralWidget(midden);
        venster.show();
        QApplication::setActiveWindow(&venster);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&venster));
    }

    static void Wacht() { QApplication::processEvents(); }

    // The bar's menu opened as an Alt letter opens it, then Esc, Esc: the first closes the
    // menu and leaves the bar holding the keys, the second gives them back.
    void AltLetterEscEsc()
    {
        venster.menuBar()->setActiveAction(menu->menuAction());
        Wacht();
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        Wacht();
        ASSERT_EQ(QApplication::focusWidget(), venster.menuBar()) << "the bar holds the keys";
        QTest::keyClick(venster.menuBar(), Qt::Key_Escape);
        Wacht();
    }

    // Alt alone starts the bar; Esc gives the keys back.
    void AltEsc()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        Wacht();
        ASSERT_EQ(QApplication::focusWidget(), venster.menuBar()) << "the bar holds the keys";
        QTest::keyClick(venster.menuBar(), Qt::Key_Escape);
        Wacht();
    }
};

struct Stand {
    std::string tekst;
    int begin = 0, lengte = 0, caret = 0;
    bool operator==(const Stand&) const = default;
};

void PrintTo(const Stand& s, std::ostream* os)
{
    *os << '"' << s.tekst << "\" selected " << s.begin << "+" << s.lengte << " caret " << s.caret;
}

Stand StandVan(QWidget* w)
{
    if (auto* r = qobject_cast<QPlainTextEdit*>(w)) {
        const QTextCursor c = r->textCursor();
        return { r->toPlainText().toStdString(), c.selectionStart(), c.selectionEnd() - c.selectionStart(),
            c.position() };
    }
    auto* v = qobject_cast<QLineEdit*>(w);
    return { v->text().toStdString(), v->hasSelectedText() ? v->selectionStart() : v->cursorPosition(),
        v->selectionLength(), v->cursorPosition() };
}

void Selecteer(QWidget* w, int anker, int caret)
{
    if (auto* r = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = r->textCursor();
        c.setPosition(anker);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        r->setTextCursor(c);
    } else {
        qobject_cast<QLineEdit*>(w)->setSelection(anker, caret - anker);
    }
}

TEST(Focuswissel, ABoxIsGivenBackWithItsCaretAndSelectionAfterAMenuOfTheBar)
{
    struct Vak {
        const char* naam;
        std::function<QWidget*(Venster&)> box;
    };
    const Vak vakken[] = {
        { "text box", [](Venster& v) -> QWidget* { return v.tekst; } },
        { "mask box without a mask", [](Venster& v) -> QWidget* { return v.masker; } },
        { "grid's edit box", [](Venster& v) -> QWidget* { return v.rastervak; } },
        { "multi-line box", [](Venster& v) -> QWidget* { return v.regels; } },
    };
    struct Weg {
        const char* naam;
        void (Venster::*menu)();
    };
    const Weg wegen[] = {
        { "Alt+letter, Esc, Esc", &Venster::AltLetterEscEsc },
        { "Alt, Esc", &Venster::AltEsc },
    };
    // The whole text selected, and part of it selected backwards (the caret at its start).
    struct Selectie {
        const char* naam;
        int anker, caret;
        const char* na; // "Nieuw" typed then
    };
    const Selectie selecties[] = {
        { "all", 0, 9, "Nieuw" },
        { "\"Een\" from its end", 9, 6, "Klant Nieuw" },
    };
    for (const Vak& vak : vakken)
        for (const Weg& weg : wegen)
            for (const Selectie& sel : selecties) {
                SCOPED_TRACE(std::string(vak.naam) + ", " + weg.naam + ", " + sel.naam);
                Venster v;
                QWidget* box = vak.box(v);
                box->setFocus(Qt::TabFocusReason);
                Venster::Wacht();
                QTest::keyClicks(box, "Klant Een");
                Selecteer(box, sel.anker, sel.caret);
                const Stand voor = StandVan(box);
                ASSERT_GT(voor.lengte, 0);
                (v.*weg.menu)();
                ASSERT_EQ(QApplication::focusWidget(), box) << "the keys are back in the box";
                EXPECT_EQ(StandVan(box), voor);
                QTest::keyClicks(box, "Nieuw");
                EXPECT_EQ(StandVan(box).tekst, sel.na);
            }
}

// A masked box keeps its caret (the character there selected) through the menu.
TEST(Focuswissel, AMaskBoxKeepsItsCaretAfterAMenuOfTheBar)
{
    Venster v;
    v.masker->zetMasker("####.AA");
    v.masker->setFocus(Qt::TabFocusReason);
    Venster::Wacht();
    QTest::keyClicks(v.masker, "83");
    const int caret = v.masker->caret();
    v.AltLetterEscEsc();
    ASSERT_EQ(QApplication::focusWidget(), v.masker);
    EXPECT_EQ(v.masker->caret(), caret);
    QTest::keyClicks(v.masker, "21AB");
    EXPECT_EQ(v.masker->waarde(), "8321.AB");
}

// A box's list that drops down for the first time takes the keys from the box twice (the
// second time with no reason given); closed again, the box never lost them.
TEST(Focuswissel, AListThatDropsDownAndClosesIsNoFocusChangeOfItsBox)
{
    Venster v;
    int krijgt = 0, verliest = 0;
    struct Luisteraar : QObject {
        std::function<bool(QObject*, QEvent*)> f;
        bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
    } luisteraar;
    luisteraar.f = [&](QObject* o, QEvent* e) {
        if (e->type() == QEvent::FocusIn && tkr::ui::KrijgtFocus(o, *e))
            ++krijgt;
        if (e->type() == QEvent::FocusOut)
            tkr::ui::VerliestFocus(o, *e, [&](QEvent&) { ++verliest; });
        return false;
    };
    v.lijst->installEventFilter(&luisteraar);
    v.lijst->setFocus(Qt::TabFocusReason);
    Venster::Wacht();
    ASSERT_EQ(krijgt, 1);
    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        v.lijst->showPopup();
        Venster::Wacht();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Venster::Wacht();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), v.lijst);
        EXPECT_EQ(krijgt, 1) << "its got-focus handling ran again";
        EXPECT_EQ(verliest, 0) << "its leave handling ran";
    }
    // Another control takes the keys: now the list loses them, once.
    v.ander->setFocus(Qt::TabFocusReason);
    Venster::Wacht();
    EXPECT_EQ(verliest, 1);
    v.lijst->setFocus(Qt::TabFocusReason);
    Venster::Wacht();
    EXPECT_EQ(krijgt, 2);
}

} // namespace
