#include "platform/ui/Toepassing.h"
#include "platform/ui/Rustmelder.h"
#include "platform/ui/WachtendeInvoer.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qwindowsysteminterface_p.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace tkr::ui {

// WachtendeInvoer.cpp: holds a key of the window system while input waits, else hands it to
// the window it belongs to; false for what is no key press or release.
bool NeemToets(QWindowSystemInterfacePrivate::KeyEvent& toets);

namespace {

// A key press on its way through the handlers, and what waits for it to be through.
struct Druk {
    const QEvent* gebeurtenis;
    uint64_t nummer;
    std::vector<std::function<void()>> na;
};

std::vector<Druk>& drukken()
{
    static std::vector<Druk> d;
    return d;
}

uint64_t laatsteDruk = 0;

std::function<void(const std::string&)>& melder()
{
    static std::function<void(const std::string&)> m;
    return m;
}

void meld(const char* wat)
{
    std::fprintf(stderr, "Een handeling is afgebroken: %s\n", wat);
    if (!melder())
        return;
    try {
        melder()(FoutTekst());
    } catch (...) {
        // What cannot be shown was written above.
    }
}

// Runs `f`; what it throws is told instead of ending the program.
template <typename F> auto opgevangen(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const std::exception& e) {
        meld(e.what());
    } catch (...) {
        meld("onbekende fout");
    }
    return {};
}

// The multi-line box a key or a click is for: the box itself takes the keys, its
// viewport the mouse.
QAbstractScrollArea* MeerRegeligVak(QObject* ontvanger)
{
    auto vak = [](QObject* o) -> QAbstractScrollArea* {
        if (auto* p = qobject_cast<QPlainTextEdit*>(o))
            return p;
        return qobject_cast<QTextEdit*>(o);
    };
    if (QAbstractScrollArea* v = vak(ontvanger))
        return v;
    QAbstractScrollArea* v = ontvanger ? vak(ontvanger->parent()) : nullptr;
    return v && v->viewport() == ontvanger ? v : nullptr;
}

// A paste into a multi-line box (Ctrl+V, Shift+Insert, or the middle button under X)
// while no program holds the clipboard: the toolkit's box reads the empty clipboard as
// data and ends the program. Nothing is there to paste, so the key or click is taken
// here and the box keeps its text.
bool PlaktNiets(QObject* ontvanger, QEvent* gebeurtenis)
{
    QClipboard::Mode bron = QClipboard::Clipboard;
    if (gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (!toets->matches(QKeySequence::Paste))
            return false;
        if (toets->key() == Qt::Key_Insert && toets->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
            bron = QClipboard::Selection;
    } else if (gebeurtenis->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(gebeurtenis)->button() != Qt::MiddleButton)
            return false;
        bron = QClipboard::Selection;
    } else {
        return false;
    }
    if (!MeerRegeligVak(ontvanger))
        return false;
    QClipboard* klembord = QGuiApplication::clipboard();
    if (bron == QClipboard::Selection && !klembord->supportsSelection())
        return false;
    const QMimeData* inhoud = klembord->mimeData(bron);
    return !inhoud || inhoud->formats().isEmpty();
}

// The click that drops a list down: its release, where the button went down, picks nothing
// from the list, however late the program reads it (the toolkit's list tells the release of
// the opening click from a pick by the time between them, and on a busy machine picked the
// item under the pointer). A release elsewhere, a drag onto an item, still picks.
struct OpeningsKlik {
    Qt::MouseButton knop = Qt::NoButton;
    QPointF plek;
    QPointer<QWidget> lijst;
};
OpeningsKlik openingsKlik;

void OnthoudKlikDieLijstOpende(QObject* ontvanger, const QEvent* gebeurtenis, const QWidget* lijstVoor)
{
    if (gebeurtenis->type() != QEvent::MouseButtonPress || !ontvanger->isWindowType())
        return;
    QWidget* lijst = QApplication::activePopupWidget();
    const auto* muis = static_cast<const QMouseEvent*>(gebeurtenis);
    openingsKlik = lijst && lijst != lijstVoor ? OpeningsKlik { muis->button(), muis->globalPosition(), lijst }
                                               : OpeningsKlik {};
}

bool KlikDieLijstOpende(QObject* ontvanger, const QEvent* gebeurtenis)
{
    if (gebeurtenis->type() != QEvent::MouseButtonRelease || !ontvanger->isWindowType())
        return false;
    const auto* muis = static_cast<const QMouseEvent*>(gebeurtenis);
    if (openingsKlik.knop != muis->button())
        return false;
    const OpeningsKlik klik = std::exchange(openingsKlik, {});
    return klik.lijst && klik.lijst == QApplication::activePopupWidget()
        && (muis->globalPosition() - klik.plek).manhattanLength() < QApplication::startDragDistance();
}

// A key the window system handed a window of the program that has gone meanwhile (a question's
// box answered by the key before it, on a machine too busy to read the keys as they come)
// would name no window the toolkit knows, and the toolkit's layer for the window system drops
// such a key. It is handed to a window still there instead, as it comes from the window server;
// where it goes from there is decided below like every key's.
class ToetsVoorWeggegaanVenster : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& soort, void* bericht, qintptr*) override
    {
        if (soort == "xcb_generic_event_t" && bericht)
            RichtToetsOpVensterInBeeld(bericht);
        return false;
    }
};

// Whether the X server gives the keys to a window of the program in view (asked: one round
// trip to the server); false where the program runs on another window system.
bool ToetsenBijHetProgramma()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* verbinding = x11 ? x11->connection() : nullptr;
    if (!verbinding)
        return false;
    xcb_get_input_focus_reply_t* antwoord
        = xcb_get_input_focus_reply(verbinding, xcb_get_input_focus(verbinding), nullptr);
    if (!antwoord)
        return false;
    const xcb_window_t focus = antwoord->focus;
    std::free(antwoord);
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->isVisible() && static_cast<xcb_window_t>(w->winId()) == focus)
            return true;
    return false;
}

// Every key the window system hands the program comes here first, before the toolkit has
// chosen a control for it: it waits while input waits, and goes to the window that has the
// keys by the order the user typed them in (platform/ui/WachtendeInvoer.cpp), not to the one
// the window system chose when the key was typed: a box that has just gone, the screen
// under a question that is still being made, or a list not yet dropped down.
class ToetsenVanHetVenstersysteem : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override
    {
        if (e->type == QWindowSystemInterfacePrivate::Key
            && NeemToets(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(e)))
            return true;
        // A window manager slower than the program may give the keys to a question's box
        // the program has already answered and taken away: that window is no longer in front.
        if (e->type == QWindowSystemInterfacePrivate::ActivatedWindow) {
            QWindow* venster = static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(e)->activated;
            // The toolkit takes the keys as gone when the window it last saw them go to hides
            // and no other takes them; a question's box never has them from the X server, which
            // keeps them with the window the box came over all along. Asked, it says so.
            if (!venster && ToetsenBijHetProgramma())
                return true;
            if (venster && !venster->isVisible())
                return true;
        }
        return QWindowSystemEventHandler::sendEvent(e);
    }
};

} // namespace

Toepassing::Toepassing(int& argc, char** argv)
    : QApplication(argc, argv)
{
    static ToetsenVanHetVenstersysteem toetsen;
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&toetsen);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        static ToetsVoorWeggegaanVenster weggegaan;
        installNativeEventFilter(&weggegaan);
    }
    StartRustmelder();
}

bool Toepassing::notify(QObject* ontvanger, QEvent* gebeurtenis)
{
    if (HoudVast(ontvanger, gebeurtenis))
        return true;
    const Afhandeling afhandeling(ontvanger, gebeurtenis);
    if (PlaktNiets(ontvanger, gebeurtenis))
        return true;
    // A key press that a handler sends on as it stands is still the same press.
    const bool nieuweDruk = gebeurtenis->type() == QEvent::KeyPress
        && std::none_of(drukken().begin(), drukken().end(),
            [gebeurtenis](const Druk& d) { return d.gebeurtenis == gebeurtenis; });
    if (nieuweDruk)
        drukken().push_back({ gebeurtenis, ++laatsteDruk, {} });
    if (KlikDieLijstOpende(ontvanger, gebeurtenis))
        return true;
    QWidget* lijstVoor = QApplication::activePopupWidget();
    const bool uit = opgevangen([&] { return QApplication::notify(ontvanger, gebeurtenis); });
    OnthoudKlikDieLijstOpende(ontvanger, gebeurtenis, lijstVoor);
    if (nieuweDruk) {
        std::vector<std::function<void()>> na = std::move(drukken().back().na);
        drukken().pop_back();
        for (auto& f : na)
            opgevangen([&f] {
                f();
                return true;
            });
    }
    return uit;
}

void RichtToetsOpVensterInBeeld(void* xcbGebeurtenis)
{
    auto* bytes = static_cast<uint8_t*>(xcbGebeurtenis);
    const uint8_t type = bytes[0] & 0x7f;
    if (type != 2 && type != 3) // key press, key release
        return;
    // The event's window: the 32-bit number at byte 12 of a key event.
    uint32_t venster = 0;
    std::memcpy(&venster, bytes + 12, sizeof venster);
    QWindow* ander = nullptr;
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (!w->handle() || !w->isVisible())
            continue;
        if (static_cast<uint32_t>(w->winId()) == venster)
            return;
        if (!ander && w->type() != Qt::Popup && (w->type() & Qt::Window))
            ander = w;
    }
    QWindow* naar = QGuiApplication::focusWindow();
    if (!naar || !naar->handle() || !naar->isVisible())
        naar = ander;
    if (naar) {
        const auto nieuw = static_cast<uint32_t>(naar->winId());
        std::memcpy(bytes + 12, &nieuw, sizeof nieuw);
    }
}

void ZetFoutMelder(std::function<void(const std::string& tekst)> m)
{
    melder() = std::move(m);
}

std::string FoutTekst()
{
    return "Door een fout in het programma is deze handeling niet afgemaakt. Uw werk staat nog open; u "
           "kunt verder werken.";
}

uint64_t ToetsDruk()
{
    return drukken().empty() ? 0 : drukken().back().nummer;
}

void NaToetsDruk(std::function<void()> na)
{
    if (!drukken().empty())
        drukken().back().na.push_back(std::move(na));
    else if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(na), Qt::QueuedConnection);
    else
        na();
}

} // namespace tkr::ui
