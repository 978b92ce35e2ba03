// Input that arrives while a handler lets the waiting events run waits until the handler is
// done: keys go in order to the control with the focus by then, a click to its control while
// that is still there, a window's close after the handler; a question asked meanwhile
// takes its answer.
#include "platform/ui/MsgBox.h"
#include "platform/ui/Toepassing.h"
#include "platform/ui/WachtendeInvoer.h"
#include "tests/platform/ui/InvoerLopen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tkr;

namespace {

// A window whose first box runs `handler` on F2 and logs where it begins and ends.
class Venster : public QWidget {
public:
    Venster()
    {
        auto* l = new QVBoxLayout(this);
        for (QLineEdit** v : { &a, &b }) {
            *v = new QLineEdit(this);
            l->addWidget(*v);
        }
        knop = new QPushButton("Knop", this);
        l->addWidget(knop);
        QObject::connect(knop, &QPushButton::clicked, [this] { log.push_back("klik"); });
        a->installEventFilter(&filter);
        filter.venster = this;
        resize(300, 200);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        a->setFocus();
    }

    void post(QEvent* e) { QCoreApplication::postEvent(windowHandle(), e); }
    void postToets(char c)
    {
        post(new QKeyEvent(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c))));
        post(new QKeyEvent(QEvent::KeyRelease, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c))));
    }
    void postKlik()
    {
        const QPointF punt = knop->mapTo(this, knop->rect().center());
        for (auto soort : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            post(new QMouseEvent(soort, punt, mapToGlobal(punt), Qt::LeftButton,
                soort == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    }
    // F2 into the first box, as typed: the handler runs, and then what waited.
    void druk()
    {
        QTest::keyClick(a, Qt::Key_F2);
        for (int i = 0; i < 50 && (ui::InvoerWacht() || i < 3); ++i)
            QCoreApplication::processEvents();
    }

    struct Filter : QObject {
        Venster* venster = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F2)
                return false;
            venster->log.push_back("begin");
            venster->handler();
            venster->log.push_back("eind");
            return true;
        }
    } filter;

    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QPushButton* knop = nullptr;
    std::function<void()> handler;
    std::vector<std::string> log;
};

} // namespace

TEST(WachtendeInvoer, KeysTypedWhileAHandlerLetsEventsRunComeAfterItInOrderWhereTheFocusIsThen)
{
    Venster v;
    v.handler = [&] {
        v.b->setFocus(); // the handler moves the focus on
        ui::LaatGebeurtenissenLopen();
        v.log.push_back(v.a->text().toStdString() + "|" + v.b->text().toStdString());
    };
    for (char c : std::string("xyz"))
        v.postToets(c);
    v.druk();
    EXPECT_EQ(v.log, (std::vector<std::string> { "begin", "|", "eind" }));
    EXPECT_EQ(v.a->text().toStdString(), "");
    EXPECT_EQ(v.b->text().toStdString(), "xyz");
}

// A click made meanwhile goes to its button once the handler is done, while that button is
// still there and in view at that place; else it is dropped, its release with it.
TEST(WachtendeInvoer, AClickWaitsAndIsDroppedWhenItsControlWentMeanwhile)
{
    const struct {
        const char* naam;
        std::function<void(Venster&)> meanwhile;
        std::vector<std::string> log;
    } gevallen[] = {
        { "the button stays", [](Venster&) {}, { "begin", "eind", "klik" } },
        { "the button hidden", [](Venster& v) { v.knop->hide(); }, { "begin", "eind" } },
        { "the button gone", [](Venster& v) { delete v.knop; }, { "begin", "eind" } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Venster v;
        v.handler = [&] {
            ui::LaatGebeurtenissenLopen();
            g.meanwhile(v);
        };
        v.postKlik();
        v.druk();
        EXPECT_EQ(v.log, g.log);
    }
}

// The window manager's close of the window meanwhile: the handler finishes on an open window,
// and the window closes after it.
TEST(WachtendeInvoer, TheWindowsCloseWaitsForTheHandler)
{
    Venster v;
    bool openNa = false;
    v.handler = [&] {
        ui::LaatGebeurtenissenLopen();
        openNa = v.isVisible();
    };
    v.post(new QCloseEvent);
    v.druk();
    EXPECT_TRUE(openNa);
    EXPECT_FALSE(v.isVisible());
}

// A question asked while the handler lets the events run (here by a timer) takes the keys
// typed into it; a key typed before it still waits for the handler.
TEST(WachtendeInvoer, AQuestionAskedMeanwhileTakesItsAnswer)
{
    Venster v;
    QMessageBox::StandardButton antwoord = QMessageBox::NoButton;
    v.handler = [&] {
        QTimer::singleShot(0, [&] {
            QMessageBox box(QMessageBox::Question, "Vraag", "Doorgaan?", QMessageBox::Yes | QMessageBox::No, &v);
            box.setDefaultButton(QMessageBox::Yes);
            QTimer::singleShot(50, &box, [&box] {
                QCoreApplication::postEvent(box.windowHandle(),
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
            });
            QTimer::singleShot(3000, &box, [&box] { box.reject(); }); // never waits for good
            box.exec();
            antwoord = box.standardButton(box.clickedButton());
        });
        for (int i = 0; i < 20 && antwoord == QMessageBox::NoButton; ++i)
            ui::LaatGebeurtenissenLopen(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    v.postToets('q');
    v.druk();
    EXPECT_EQ(antwoord, QMessageBox::Yes);
    EXPECT_EQ(v.a->text().toStdString(), "q") << "the key typed before the question came after the handler";
}

// A window closed and let go while a handler lets the events run (a close that an earlier key
// left queued) stays until the handler is done, and goes after it.
TEST(WachtendeInvoer, AWindowLetGoMeanwhileGoesOnlyAfterTheHandler)
{
    auto* v = new Venster;
    QPointer<Venster> w = v;
    bool daarNa = false;
    v->handler = [&] {
        QTimer::singleShot(0, v, [v] {
            v->hide();
            ui::VerwijderLater(v);
        });
        ui::LaatGebeurtenissenLopen();
        ui::LaatGebeurtenissenLopen();
        daarNa = !w.isNull();
        if (w)
            w->log.push_back("nog er");
    };
    v->druk();
    EXPECT_TRUE(daarNa);
    for (int i = 0; i < 5 && w; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A key the window system handed a box over the window while the handler ran (a question
// answered, the window manager not yet giving the keys back) still goes somewhere when the
// box has gone by its turn and no control has the focus: to the window the box was over.
TEST(WachtendeInvoer, AKeyForABoxThatWentMeanwhileGoesToTheWindowItWasOver)
{
    Venster v;
    struct Log : QObject {
        std::string toetsen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                toetsen += static_cast<QKeyEvent*>(e)->text().toStdString();
            return false;
        }
    } log;
    v.installEventFilter(&log);
    v.handler = [&] {
        auto* box = new QWidget;
        box->resize(100, 50);
        box->show();
        box->windowHandle()->setTransientParent(v.windowHandle());
        for (const char* t : { "q", "w" }) {
            const auto k = static_cast<Qt::Key>(QChar(t[0]).toUpper().unicode());
            QCoreApplication::postEvent(box->windowHandle(), new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, t));
            QCoreApplication::postEvent(box->windowHandle(), new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, t));
        }
        ui::LaatGebeurtenissenLopen();
        delete box;
        v.a->clearFocus(); // the window has no control with the focus at the keys' turn
    };
    v.druk();
    EXPECT_EQ(log.toetsen, "qw");
}

// Keys typed while the handler that asks a question is still at work (the key that asks,
// then its answer at once) were typed while the box was being made: the first answers the
// question; what the answer leaves goes on after the handler, where the focus is then.
TEST(WachtendeInvoer, KeysTypedAheadOfAQuestionAnswerIt)
{
    struct Geval {
        const char* toetsen;
        int antwoord;
        const char* daarna;
    } gevallen[] = {
        { "nxy", ui::vbNo, "xy" },
        { "jz", ui::vbYes, "z" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        Venster v;
        ASSERT_FALSE(ui::InvoerWacht());
        int antwoord = 0;
        v.handler = [&] {
            // The keys typed ahead come while the handler lets the events run, and wait.
            for (const char* c = g.toetsen; *c; ++c)
                v.postToets(*c);
            ui::LaatGebeurtenissenLopen();
            QTimer vangnet; // a box that took none of the keys would wait for ever
            vangnet.setSingleShot(true);
            QObject::connect(&vangnet, &QTimer::timeout, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
            vangnet.start(3000);
            antwoord = ui::MsgBox("Wilt u het programma nu echt afsluiten?", ui::vbYesNo + ui::vbQuestion, "ZEPT", &v);
            // The screen behind takes the keys again where they were.
            v.activateWindow();
            v.a->setFocus();
        };
        v.druk();
        tkrtest::LaatInvoerLopen();
        EXPECT_EQ(antwoord, g.antwoord);
        EXPECT_EQ(v.a->text().toStdString(), g.daarna);
    }
}
