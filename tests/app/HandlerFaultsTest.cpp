// The event loop of the running program: what a key or click handler throws is caught
// there and told on the banner, and the program goes on.
#include "common/state/MainWindowPort.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Toepassing.h"
#include "tests/support/SchermTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tkr;

// What a key or a click handler throws ends that handler only: the red banner says so in
// the program's words, the open screen keeps its state and the focus, and the next key
// is handled as ever.
TEST(HandlerFaults, AHandlerThatThrowsEndsOnlyThatHandler)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    QPointer<QWidget> s = p.Scherm("frmAdministratieKiezenNew");
    ASSERT_NE(s, nullptr);
    QPointer<QWidget> focus = p.Focus();
    ASSERT_TRUE(focus && s->isAncestorOf(focus));
    const std::string cel = p.Cel("frmAdministratieKiezenNew", 1, 0);

    struct Gooier : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12)
                throw std::out_of_range("basic_string::substr");
            return false;
        }
    } gooier;
    focus->installEventFilter(&gooier);
    p.Toets(Qt::Key_F12);
    EXPECT_EQ(p.Banner(), ui::FoutTekst());
    EXPECT_EQ(p.BannerKleur(), ui::KleurVan(Rood));
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(p.Focus(), focus);
    EXPECT_EQ(p.Cel("frmAdministratieKiezenNew", 1, 0), cel);
    focus->removeEventFilter(&gooier);

    // A click.
    QPushButton* knop = s->findChild<QPushButton*>();
    ASSERT_NE(knop, nullptr);
    knop->disconnect();
    QObject::connect(knop, &QPushButton::clicked, [] { throw std::runtime_error("klik"); });
    p.Toets(Qt::Key_Left); // a notice of the grid editor over the banner
    ASSERT_NE(p.Banner(), ui::FoutTekst());
    // Pressed as a click shows it (the slot runs from the event loop's timer; a mouse
    // click runs it the same way, from the loop's mouse event).
    knop->animateClick();
    p.Wacht(300);
    EXPECT_EQ(p.Banner(), ui::FoutTekst());
    ASSERT_FALSE(s.isNull());

    // Back in the grid, its keys work as ever.
    focus->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Left);
    EXPECT_EQ(p.Banner(), "U kunt hier niet naar de vorige kolom.");
}

// Ctrl+V in a multi-line box with nothing on the clipboard (no program holds it, as after
// a fresh start) pastes nothing and never reaches the box, which the toolkit's box would
// not survive under X; with a text on the clipboard the paste is the box's as ever.
TEST(HandlerFaults, CtrlVWithNothingOnTheClipboardLeavesAMultiLineBoxAsItIs)
{
    struct Tekstvak : QPlainTextEdit {
        int geplakt = 0;
        void insertFromMimeData(const QMimeData* bron) override
        {
            ++geplakt;
            QPlainTextEdit::insertFromMimeData(bron);
        }
    };
    struct OpgemaaktVak : QTextEdit {
        int geplakt = 0;
        void insertFromMimeData(const QMimeData* bron) override
        {
            ++geplakt;
            QTextEdit::insertFromMimeData(bron);
        }
    };
    const struct {
        const char* klembord; // nullptr: nothing on it
        const char* daarna;
        int geplakt;
    } gevallen[] = { { nullptr, "test ", 0 }, { "abc", "test abc", 1 } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.klembord ? g.klembord : "leeg");
        // What X hands when no program holds the clipboard: data without a format.
        QClipboard* klembord = QGuiApplication::clipboard();
        if (g.klembord)
            klembord->setText(g.klembord);
        else
            klembord->setMimeData(new QMimeData);
        Tekstvak platteTekst;
        OpgemaaktVak opgemaakt;
        platteTekst.setPlainText("test ");
        opgemaakt.setPlainText("test ");
        platteTekst.moveCursor(QTextCursor::End);
        opgemaakt.moveCursor(QTextCursor::End);
        QTest::keyClick(&platteTekst, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&opgemaakt, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(platteTekst.toPlainText().toStdString(), g.daarna);
        EXPECT_EQ(opgemaakt.toPlainText().toStdString(), g.daarna);
        EXPECT_EQ(platteTekst.geplakt, g.geplakt);
        EXPECT_EQ(opgemaakt.geplakt, g.geplakt);
    }
    QGuiApplication::clipboard()->clear();
}
