#include "platform/ui/WachtendeInvoer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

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

using VenstersysteemToets = QWindowSystemInterfacePrivate::KeyEvent;

struct Wachtend {
    QPointer<QObject> ontvanger;
    std::unique_ptr<QEvent> gebeurtenis; // a click, a close, or a key a test sends a control
    std::unique_ptr<VenstersysteemToets> toets; // a key as the window system gave it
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

// Where each key's press went, by its key on the keyboard, until its release: the release
// follows it there. One record for the window system's keys and the held ones alike.
struct Ingedrukt {
    quint32 sleutel;
    QPointer<QObject> naar;
};
std::vector<Ingedrukt> ingedrukt;

// The physical key: its scan code where the window system gives one, else its code.
quint32 Sleutel(quint32 scancode, int code)
{
    return scancode ? scancode : 0x80000000u | quint32(code);
}

void onthoudDruk(quint32 sleutel, QObject* naar)
{
    std::erase_if(ingedrukt, [sleutel](const Ingedrukt& i) { return i.sleutel == sleutel; });
    ingedrukt.push_back({ sleutel, naar });
}

// Where the release of `sleutel` goes: where its press went, while that is still there and
// in view; null when it acts nowhere (pressed in another program, or its window has gone).
QObject* losVan(quint32 sleutel, bool herhaling)
{
    auto it = std::find_if(
        ingedrukt.begin(), ingedrukt.end(), [sleutel](const Ingedrukt& i) { return i.sleutel == sleutel; });
    if (it == ingedrukt.end())
        return nullptr;
    QObject* naar = it->naar;
    if (!herhaling)
        ingedrukt.erase(it);
    auto* venster = qobject_cast<QWindow*>(naar);
    auto* widget = qobject_cast<QWidget*>(naar);
    if ((venster && !venster->isVisible()) || (widget && !widget->isVisible()))
        return nullptr;
    return naar;
}

// The window a window gone from view came over: its transient parent, else the window of the
// control it belongs to (a menu of the bar, a list of a box).
QWindow* ouderVan(QWindow* w)
{
    if (QWindow* ouder = w->transientParent())
        return ouder;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == w)
            if (QWidget* ouder = top->parentWidget())
                return ouder->window()->windowHandle();
    return nullptr;
}

QWindow* inBeeld(QWindow* w)
{
    while (w && !w->isVisible())
        w = ouderVan(w);
    return w;
}

// The last window other than a list that had the keys: where they go while the toolkit knows
// of no window in front (the window system takes the keys from the program's windows while a
// list or menu holds them, and may give them back only after the keys typed behind it).
QPointer<QWindow> laatsteVenster;

// The window that has the keys by what the program did with the keys before this one,
// whatever window the window system handed it to: a list that is dropped down, else the
// question that stands, else the window of the control with the focus, else the window the
// key came to; a window gone from view hands on to the one it came over.
QWindow* voorsteVenster(QWindow* bij)
{
    if (QWidget* lijst = QApplication::activePopupWidget())
        if (QWindow* v = lijst->window()->windowHandle())
            return v;
    if (QWindow* vraag = QGuiApplication::modalWindow(); vraag && vraag->isVisible())
        return vraag;
    QWindow* focus = nullptr;
    if (QWidget* w = QApplication::focusWidget())
        focus = w->window()->windowHandle();
    if (QWindow* v = inBeeld(focus ? focus : QGuiApplication::focusWindow()))
        return v;
    if (QWindow* v = inBeeld(bij))
        return v;
    return inBeeld(laatsteVenster);
}

// The depth at which a key is being handed on here: the application holds it no further.
// Input that a handler of that key lets run, deeper, waits as always.
int doorgeefDiepte = -1;

// Hands a key of the window system to the window it belongs to, as the window system would
// have: its shortcut check, then the key itself. The toolkit's own idea of the window in
// front follows, so the window's shortcuts and the menu bar hear the key as they should.
void bezorgToets(VenstersysteemToets& t)
{
    const quint32 sleutel = Sleutel(t.nativeScanCode, t.key);
    QWindow* naar = nullptr;
    if (t.keyType == QEvent::KeyRelease) {
        naar = qobject_cast<QWindow*>(losVan(sleutel, t.repeat));
        if (!naar)
            return;
    } else {
        naar = voorsteVenster(t.window);
        if (!naar)
            return;
        onthoudDruk(sleutel, naar);
        if (naar->type() != Qt::Popup && (naar->type() & Qt::Window)) {
            laatsteVenster = naar;
            if (naar != QGuiApplication::focusWindow())
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                    naar, Qt::ActiveWindowFocusReason);
        }
    }
    t.window = naar;
    const QScopedValueRollback<int> bezig(doorgeefDiepte, diepte);
    QGuiApplicationPrivate::processWindowSystemEvent(&t);
}

// Hands a held key on: a key of the window system as it gave it; a key a test sent a control
// to where its press went (a release whose press was held too), else to `vraag` when a
// question's box takes the keys, else to where the focus is now.
void geefToetsDoor(Wachtend& w, QObject* vraag = nullptr)
{
    if (w.toets) {
        bezorgToets(*w.toets);
        return;
    }
    auto* toets = static_cast<QKeyEvent*>(w.gebeurtenis.get());
    const quint32 sleutel = Sleutel(toets->nativeScanCode(), toets->key());
    if (w.gebeurtenis->type() == QEvent::KeyRelease
        && std::any_of(ingedrukt.begin(), ingedrukt.end(), [sleutel](const Ingedrukt& i) { return i.sleutel == sleutel; })) {
        if (QObject* naar = losVan(sleutel, toets->isAutoRepeat()))
            QCoreApplication::sendEvent(naar, w.gebeurtenis.get());
        return;
    }
    QObject* naar = w.ontvanger;
    if (vraag) {
        naar = vraag;
    } else if (QWidget* focus = QApplication::focusWidget()) {
        if (QWindow* venster = focus->window()->windowHandle())
            naar = venster;
    } else if (!naar && w.over && w.over->isVisible()) {
        // A box that has gone by now: the window it was over.
        naar = w.over;
    }
    if (!naar)
        return;
    if (w.gebeurtenis->type() == QEvent::KeyPress)
        onthoudDruk(sleutel, naar);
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
    if (w.toets) {
        geefToetsDoor(w);
    } else if (w.gebeurtenis->type() == QEvent::Close) {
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

namespace {

bool isToets(const Wachtend& w)
{
    if (w.toets)
        return true;
    const QEvent::Type soort = w.gebeurtenis->type();
    return soort == QEvent::KeyPress || soort == QEvent::KeyRelease || soort == QEvent::ShortcutOverride;
}

// The question whose box takes the keys that wait, while it is in view.
QPointer<QWidget> vraagInBeeld;

// A question stands and keys typed before it wait to be handed to it: a key typed now
// comes after them, whatever loop reads it.
bool toetsenWachtenOpVraag()
{
    return vraagInBeeld && vraagInBeeld->isVisible() && std::any_of(wachtrij.begin(), wachtrij.end(), isToets);
}

} // namespace

void GeefWachtendeToetsenAan(QWidget* vraag)
{
    vraagInBeeld = vraag;
    QPointer<QWidget> box(vraag);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [box] {
            if (!box || !box->isVisible())
                return;
            // The first key that waits; a click or a close before it waits on for the handler's
            // end: it was made on a window the question stands over.
            auto it = std::find_if(wachtrij.begin(), wachtrij.end(), isToets);
            if (it == wachtrij.end())
                return;
            Wachtend w = std::move(*it);
            wachtrij.erase(it);
            geefToetsDoor(w, box->windowHandle() ? static_cast<QObject*>(box->windowHandle()) : box.data());
            GeefWachtendeToetsenAan(box);
        },
        Qt::QueuedConnection);
}

namespace {

// Input waits while a handler lets the events run, behind input still waiting, and until
// the loop has gone round after input from the window system.
bool moetWachten()
{
    const Lus lus = binnensteLus();
    return diepte == lus.diepte && (lus.houdtVast || !wachtrij.empty() || beurt);
}

} // namespace

bool NeemToets(QWindowSystemInterfacePrivate::KeyEvent& toets)
{
    if (toets.keyType != QEvent::KeyPress && toets.keyType != QEvent::KeyRelease)
        return false;
    if (moetWachten() || toetsenWachtenOpVraag()) {
        wachtrij.push_back({ toets.window.data(), nullptr, std::make_unique<VenstersysteemToets>(toets), nullptr, nullptr });
        return true;
    }
    bezorgToets(toets);
    return true;
}

bool HoudVast(QObject* ontvanger, QEvent* gebeurtenis)
{
    if (!ontvanger || !isInvoer(ontvanger, gebeurtenis))
        return false;
    // A key of the window system is held before the toolkit sees it, or handed on here.
    if (doorgeefDiepte == diepte && gebeurtenis->type() != QEvent::Close && !isMuis(gebeurtenis))
        return false;
    if (!moetWachten())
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
    wachtrij.push_back({ ontvanger, std::unique_ptr<QEvent>(gebeurtenis->clone()), nullptr, onder,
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
