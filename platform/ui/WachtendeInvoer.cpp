#include "platform/ui/WachtendeInvoer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace tkr::ui {

namespace {

// A loop that brings events: the program's own (depth 0) or one that a handler runs.
// Events it brings come at its depth; deeper ones are sent by the handlers themselves,
// or come from a question's own loop, and never wait.
struct Lus {
    int diepte;
    bool houdtVast;
};
std::vector<Lus> lussen;
int diepte = 0; // events being handled, one inside the other
// Closed meanwhile: deleted once the last handler that lets the events run is done.
std::vector<QPointer<QObject>> teVerwijderen;


Lus binnensteLus()
{
    return lussen.empty() ? Lus { 0, false } : lussen.back();
}

struct Wachtend {
    QPointer<QObject> ontvanger;
    std::unique_ptr<QEvent> gebeurtenis;
    QPointer<QWidget> onder; // a click: the control it was made on
    QPointer<QWindow> over; // the window the receiving window (a question's box) was over
};
std::deque<Wachtend> wachtrij;
// Input from the window system was just handled: what its handler left for the loop (a
// screen's close, its removal) goes first, and input behind it waits for that turn.
bool beurt = false;
bool gepland = false;
Qt::MouseButtons gedropt; // buttons whose waiting press was dropped

bool isMuis(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool isInvoer(const QObject* o, const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::Close:
        // Only the window system closes a window itself; the program closes its widgets.
        return o->isWindowType();
    default:
        return isMuis(e);
    }
}

// The control under a click: the receiver itself, or for a window the control at the point.
QWidget* onderKlik(QObject* ontvanger, const QEvent* e)
{
    if (!ontvanger)
        return nullptr;
    if (ontvanger->isWidgetType())
        return static_cast<QWidget*>(ontvanger);
    if (!ontvanger->isWindowType())
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != ontvanger)
            continue;
        const QPoint punt = static_cast<const QSinglePointEvent*>(e)->position().toPoint();
        QWidget* kind = w->childAt(punt);
        return kind ? kind : w;
    }
    return nullptr;
}

void bezorg();

void plan()
{
    if (gepland || (wachtrij.empty() && !beurt) || !QCoreApplication::instance())
        return;
    gepland = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &bezorg, Qt::QueuedConnection);
}

// Where a held key's press went, by its key on the keyboard: its release follows it.
struct Doorgegeven {
    quint32 code;
    QPointer<QObject> naar;
};
std::vector<Doorgegeven> doorgegeven;

// Hands a held key on: a release to where its press went, anything else to `vraag` when a
// question's box takes the keys, else to where the focus is now.
void geefToetsDoor(Wachtend& w, QObject* vraag = nullptr)
{
    auto* toets = static_cast<QKeyEvent*>(w.gebeurtenis.get());
    const quint32 code = toets->nativeScanCode();
    if (code && w.gebeurtenis->type() == QEvent::KeyRelease) {
        auto it = std::find_if(doorgegeven.begin(), doorgegeven.end(),
            [code](const Doorgegeven& d) { return d.code == code; });
        if (it != doorgegeven.end()) {
            // The release goes where its press went (a list closed by it takes it along).
            QPointer<QObject> naar = it->naar;
            doorgegeven.erase(it);
            auto* venster = qobject_cast<QWindow*>(naar.data());
            if (naar && (!venster || venster->isVisible()))
                QCoreApplication::sendEvent(naar, w.gebeurtenis.get());
            return;
        }
    }
    // To the window that holds the focus now, which hands it to its focus control (or an
    // open menu).
    QObject* naar = w.ontvanger;
    if (vraag) {
        naar = vraag;
    } else if (QWidget* focus = QApplication::focusWidget()) {
        if (QWindow* venster = focus->window()->windowHandle())
            naar = venster;
    } else if (!naar && w.over && w.over->isVisible()) {
        // A box that has gone by now (a question answered), while the window manager has not
        // given the keys back yet: the window it was over. (One still there but hidden
        // hands the key on itself, as the application does for every window gone from view.)
        naar = w.over;
    }
    if (!naar)
        return;
    if (code && w.gebeurtenis->type() == QEvent::KeyPress) {
        std::erase_if(doorgegeven, [code](const Doorgegeven& d) { return d.code == code; });
        doorgegeven.push_back({ code, naar });
    }
    QCoreApplication::sendEvent(naar, w.gebeurtenis.get());
}

void geefKlikDoor(Wachtend& w)
{
    auto* muis = static_cast<QSinglePointEvent*>(w.gebeurtenis.get());
    if (muis->type() == QEvent::MouseButtonRelease) {
        // The release goes where its press went; a dropped press drops its release.
        const bool pers = !(gedropt & muis->button());
        gedropt &= ~muis->button();
        if (pers && w.ontvanger)
            QCoreApplication::sendEvent(w.ontvanger, muis);
        return;
    }
    // A click goes to the control it was made on while that is still there, in view and
    // at the same point; else it is dropped.
    if (!w.onder || !w.onder->isVisible() || !w.onder->isEnabled() || onderKlik(w.ontvanger, muis) != w.onder) {
        if (muis->type() != QEvent::Wheel)
            gedropt |= muis->button();
        return;
    }
    QCoreApplication::sendEvent(w.ontvanger, muis);
}

// One waiting event a turn of the event loop, so that what its handler left for the loop
// (a screen closing, the focus moving) is done before the next one comes, as when typed.
void bezorg()
{
    gepland = false;
    const Lus lus = binnensteLus();
    // Inside a handler (this call is one deeper than its loop): the handler's end plans it anew.
    if (lus.houdtVast || diepte != lus.diepte + 1)
        return;
    beurt = false;
    if (wachtrij.empty())
        return;
    Wachtend w = std::move(wachtrij.front());
    wachtrij.pop_front();
    if (w.gebeurtenis->type() == QEvent::Close) {
        if (w.ontvanger) {
            QCloseEvent sluit;
            QCoreApplication::sendEvent(w.ontvanger, &sluit);
        }
    } else if (isMuis(w.gebeurtenis.get())) {
        geefKlikDoor(w);
    } else {
        geefToetsDoor(w);
    }
    beurt = true;
    plan();
}

void laatLopen(bool houdtVast, QEventLoop::ProcessEventsFlags vlaggen)
{
    lussen.push_back({ diepte, houdtVast });
    struct Klaar {
        ~Klaar()
        {
            lussen.pop_back();
            if (!HandlerLaatLopen())
                for (QPointer<QObject>& o : std::exchange(teVerwijderen, {}))
                    if (o)
                        o->deleteLater();
            // Let run outside any handler: nothing else hands the waiting input on.
            const Lus lus = binnensteLus();
            if (diepte == lus.diepte && !lus.houdtVast)
                plan();
        }
    } klaar;
    QCoreApplication::processEvents(vlaggen);
}

} // namespace

void LaatGebeurtenissenLopen(QEventLoop::ProcessEventsFlags vlaggen)
{
    laatLopen(true, vlaggen);
}

void LaatGebeurtenissenLopenNaast(QEventLoop::ProcessEventsFlags vlaggen)
{
    laatLopen(false, vlaggen);
}

bool HandlerLaatLopen()
{
    return std::any_of(lussen.begin(), lussen.end(), [](const Lus& l) { return l.houdtVast; });
}

void VerwijderLater(QObject* object)
{
    if (!object)
        return;
    if (HandlerLaatLopen())
        teVerwijderen.emplace_back(object);
    else
        object->deleteLater();
}

bool InvoerWacht()
{
    return !wachtrij.empty();
}

bool InvoerWachtNu()
{
    const Lus lus = binnensteLus();
    return lus.houdtVast && diepte == lus.diepte;
}

void GeefWachtendeToetsenAan(QWidget* vraag)
{
    QPointer<QWidget> box(vraag);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [box] {
            if (!box || !box->isVisible() || wachtrij.empty())
                return;
            const QEvent::Type soort = wachtrij.front().gebeurtenis->type();
            if (soort != QEvent::KeyPress && soort != QEvent::KeyRelease && soort != QEvent::ShortcutOverride)
                return;
            Wachtend w = std::move(wachtrij.front());
            wachtrij.pop_front();
            geefToetsDoor(w, box->windowHandle() ? static_cast<QObject*>(box->windowHandle()) : box.data());
            GeefWachtendeToetsenAan(box);
        },
        Qt::QueuedConnection);
}

bool HoudVast(QObject* ontvanger, QEvent* gebeurtenis)
{
    if (!ontvanger || !isInvoer(ontvanger, gebeurtenis))
        return false;
    const Lus lus = binnensteLus();
    // Input waits while a handler lets the events run, behind input still waiting, and
    // until the loop has gone round after input from the window system.
    if (diepte != lus.diepte || !(lus.houdtVast || !wachtrij.empty() || beurt))
        return false;
    switch (gebeurtenis->type()) {
    case QEvent::ShortcutOverride:
        // The key itself comes next and waits; no shortcut takes it meanwhile.
        gebeurtenis->accept();
        return true;
    case QEvent::Close:
        gebeurtenis->ignore(); // not closed now
        break;
    default:
        break;
    }
    QWidget* onder = isMuis(gebeurtenis) ? onderKlik(ontvanger, gebeurtenis) : nullptr;
    auto* venster = qobject_cast<QWindow*>(ontvanger);
    wachtrij.push_back({ ontvanger, std::unique_ptr<QEvent>(gebeurtenis->clone()), onder,
        venster ? venster->transientParent() : nullptr });
    return true;
}

Afhandeling::Afhandeling(const QObject* ontvanger, const QEvent* gebeurtenis)
    // Input the loop brings from the window system (or a queue standing in for it) to a window.
    : vanVenster_(ontvanger && ontvanger->isWindowType() && isInvoer(ontvanger, gebeurtenis)
          && gebeurtenis->type() != QEvent::ShortcutOverride && gebeurtenis->type() != QEvent::Close
          && diepte == binnensteLus().diepte)
{
    ++diepte;
}

Afhandeling::~Afhandeling()
{
    --diepte;
    const Lus lus = binnensteLus();
    if (vanVenster_)
        beurt = true;
    if (diepte == lus.diepte && !lus.houdtVast)
        plan();
}

} // namespace tkr::ui
