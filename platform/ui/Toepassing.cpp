#include "platform/ui/Toepassing.h"
#include "platform/ui/Rustmelder.h"
#include "platform/ui/WachtendeInvoer.h"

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
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace tkr::ui {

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

// Which window a key belongs to. The window system hands each key press to one window,
// and the rest of that key belongs there too. A list that drops down is a window of its
// own: the Enter that picks from it closes it at the key's shortcut check, and the press
// that follows that check, and the release that the window system then hands the screen
// behind, go with the list; so one key never acts in two windows. A key pressed on a window
// already gone from view (a question's box just answered, before the window manager has
// given the keys back to the screen it came over) is the user's next key: it goes where the
// keys go now, the window of the control that has the focus, else the window the box was
// over.
class ToetsEigenaars {
public:
    // What becomes of a key event: handed on as it stands, to `naar`, or taken here.
    struct Besluit {
        bool weg = false;
        QWindow* naar = nullptr;
        bool nu = false; // handed on now, never held for a handler: it is a gone list's key
    };

    Besluit Bepaal(QObject* ontvanger, const QEvent* gebeurtenis)
    {
        if (!gebeurtenis->spontaneous())
            return {};
        const auto* toets = static_cast<const QKeyEvent*>(gebeurtenis);
        switch (gebeurtenis->type()) {
        case QEvent::ShortcutOverride:
            controle_ = { VensterVan(ontvanger), Sleutel(*toets), toets->timestamp(), false, true };
            controle_.zichtbaar = controle_.venster && controle_.venster->isVisible();
            // A key that a shortcut takes goes no further than this check: its release
            // belongs here all the same.
            if (controle_.zichtbaar)
                Onthoud(controle_.sleutel, controle_.venster);
            return {};
        case QEvent::KeyPress:
            if (auto* venster = qobject_cast<QWindow*>(ontvanger))
                return Druk(venster, *toets);
            return {};
        case QEvent::KeyRelease:
            if (auto* venster = qobject_cast<QWindow*>(ontvanger))
                return LosLaten(venster, *toets);
            return {};
        default:
            return {};
        }
    }

private:
    // The physical key: its scan code where the window system gives one, else its code.
    static quint32 Sleutel(const QKeyEvent& toets)
    {
        return toets.nativeScanCode() ? toets.nativeScanCode() : 0x80000000u | quint32(toets.key());
    }

    static QWindow* VensterVan(QObject* o)
    {
        if (auto* venster = qobject_cast<QWindow*>(o))
            return venster;
        auto* w = qobject_cast<QWidget*>(o);
        return w && w->window() ? w->window()->windowHandle() : nullptr;
    }

    Besluit Druk(QWindow* venster, const QKeyEvent& toets)
    {
        const quint32 sleutel = Sleutel(toets);
        const Controle controle = std::exchange(controle_, Controle {});
        if (venster->isVisible()) {
            // While a list is dropped down the toolkit hands it every key, also one the window
            // system gave the screen before the list had the keys: the key is the list's.
            QWindow* eigenaar = venster;
            if (QWidget* lijst = QApplication::activePopupWidget())
                if (QWindow* v = lijst->window()->windowHandle())
                    eigenaar = v;
            Onthoud(sleutel, eigenaar);
            return {};
        }
        // The window went at this key's shortcut check (a list that picks on Enter): the
        // press is still its own, for the list's handlers, and its release goes with it.
        if (controle.geldig && controle.venster == venster && controle.sleutel == sleutel
            && controle.tijd == toets.timestamp() && controle.zichtbaar) {
            Onthoud(sleutel, venster);
            return { false, nullptr, true };
        }
        QWindow* naar = nullptr;
        if (QWidget* focus = QApplication::focusWidget())
            if (QWindow* v = focus->window()->windowHandle(); v && v != venster && v->isVisible())
                naar = v;
        if (!naar)
            if (QWindow* ouder = venster->transientParent(); ouder && ouder->isVisible())
                naar = ouder;
        Onthoud(sleutel, naar ? naar : venster);
        return { false, naar };
    }

    Besluit LosLaten(QWindow* venster, const QKeyEvent& toets)
    {
        const quint32 sleutel = Sleutel(toets);
        auto it = std::find_if(ingedrukt_.begin(), ingedrukt_.end(),
            [sleutel](const Ingedrukt& i) { return i.sleutel == sleutel; });
        if (it == ingedrukt_.end())
            // Pressed in another program: not this program's key.
            return { true, nullptr };
        QWindow* eigenaar = it->venster;
        // Handed on to its window, the release comes back here there.
        if (eigenaar && eigenaar != venster && eigenaar->isVisible())
            return { false, eigenaar };
        if (!toets.isAutoRepeat())
            ingedrukt_.erase(it);
        // Nothing of a key acts in a window that has gone, nor elsewhere.
        return { eigenaar != venster || !venster->isVisible(), nullptr };
    }

    void Onthoud(quint32 sleutel, QWindow* venster)
    {
        for (auto& i : ingedrukt_)
            if (i.sleutel == sleutel) {
                i.venster = venster;
                return;
            }
        ingedrukt_.push_back({ sleutel, venster });
    }

    // The last key seen at its shortcut check, which the window system hands the window of
    // the focus before the press itself.
    struct Controle {
        QPointer<QWindow> venster;
        quint32 sleutel = 0;
        quint64 tijd = 0;
        bool zichtbaar = false;
        bool geldig = false;
    };
    struct Ingedrukt {
        quint32 sleutel;
        QPointer<QWindow> venster;
    };
    Controle controle_;
    std::vector<Ingedrukt> ingedrukt_; // keys pressed and not yet released
};

// A question's box that is being made holds the keys from the moment it blocks the screen
// it came over, before the window manager has given it the keys: the keys the window
// system still hands that screen, which the toolkit would drop there, go to the box, so a
// key typed right behind the key that asked answers the question.
class ToetsenNaarVraag : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override
    {
        if (e->type == QWindowSystemInterfacePrivate::Key) {
            auto* toets = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(e);
            QGuiApplicationPrivate* app = QGuiApplicationPrivate::instance();
            QWindow* vraag = QGuiApplication::modalWindow();
            if (toets->window && vraag && vraag != toets->window && vraag->isVisible() && !app->popupActive()
                && app->isWindowBlocked(toets->window))
                toets->window = vraag;
        }
        return QWindowSystemEventHandler::sendEvent(e);
    }
};

ToetsEigenaars& toetsEigenaars()
{
    static ToetsEigenaars e;
    return e;
}

} // namespace

Toepassing::Toepassing(int& argc, char** argv)
    : QApplication(argc, argv)
{
    static ToetsenNaarVraag naarVraag;
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&naarVraag);
    StartRustmelder();
}

bool Toepassing::notify(QObject* ontvanger, QEvent* gebeurtenis)
{
    ToetsEigenaars::Besluit besluit;
    if (gebeurtenis->type() == QEvent::KeyPress || gebeurtenis->type() == QEvent::KeyRelease
        || gebeurtenis->type() == QEvent::ShortcutOverride) {
        besluit = toetsEigenaars().Bepaal(ontvanger, gebeurtenis);
        if (besluit.weg)
            return true;
        if (besluit.naar)
            return notify(besluit.naar, gebeurtenis);
    }
    if (!besluit.nu && HoudVast(ontvanger, gebeurtenis))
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
    const bool uit = opgevangen([&] { return QApplication::notify(ontvanger, gebeurtenis); });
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
