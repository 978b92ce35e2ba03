#include "platform/ui/Focuswissel.h"

#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace tkr::ui {

namespace {

// The reasons Qt gives when the keys go to a menu or a list that drops down, to the bar,
// or to another window, and when they come back from there.
bool IsTussenpoosReden(Qt::FocusReason reden)
{
    return reden == Qt::PopupFocusReason || reden == Qt::MenuBarFocusReason
        || reden == Qt::ActiveWindowFocusReason;
}

// The bar, a menu and the part of a list that drops down hold the keys only for a while.
bool IsTussenpoos(const QWidget* w)
{
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)
        || w->window()->windowType() == Qt::Popup;
}

// The keys go to a menu, a list or another window for a while. A box's list that drops down
// for the first time takes them twice: once for the list (a popup's reason), then once more,
// with no reason given, for the list's entries.
bool IsTussenpoos(const QFocusEvent& event)
{
    if (IsTussenpoosReden(event.reason()))
        return true;
    const QWidget* naar = QApplication::focusWidget();
    return event.type() == QEvent::FocusOut && naar && IsTussenpoos(naar);
}

// The one-line text of a control: a text box, or the box of a list one types in.
QLineEdit* RegelVan(QWidget* w)
{
    if (auto* vak = qobject_cast<QLineEdit*>(w))
        return vak;
    if (auto* lijst = qobject_cast<QComboBox*>(w))
        return lijst->lineEdit();
    return nullptr;
}

// A text box's selection as it stood when the keys went: the toolkit drops it when the bar
// takes them, and it is put back when they come back.
struct Selectie {
    QPointer<QLineEdit> vak;
    QString tekst;
    int anker = 0;
    int caret = 0;

    static Selectie Van(QLineEdit* vak)
    {
        if (!vak || !vak->hasSelectedText())
            return {};
        const int begin = vak->selectionStart();
        const int eind = begin + vak->selectionLength();
        const int caret = vak->cursorPosition();
        return { vak, vak->text(), caret == begin ? eind : begin, caret };
    }

    // Only onto the same text, with the caret where the selection left it and nothing
    // selected since.
    void ZetTerug() const
    {
        if (vak && !vak->hasSelectedText() && vak->text() == tekst && vak->cursorPosition() == caret)
            vak->setSelection(anker, caret - anker);
    }
};

// Per window: the control that let the keys go for a while, its selection then, and its
// leave handlers that wait for the keys to go on to another control of that window.
struct Verlaten {
    QPointer<QWidget> venster;
    QPointer<QWidget> besturing;
    std::vector<std::function<void(QEvent&)>> wachtend;
    Selectie selectie;
};

class Volger : public QObject {
public:
    Volger()
        : QObject(qApp)
    {
        qApp->installEventFilter(this);
    }

    Verlaten* Van(const QWidget* w)
    {
        std::erase_if(verlaten_, [](const Verlaten& v) { return !v.venster || !v.besturing; });
        const QWidget* venster = w->window();
        const auto it = std::find_if(
            verlaten_.begin(), verlaten_.end(), [&](const Verlaten& v) { return v.venster == venster; });
        return it == verlaten_.end() ? nullptr : &*it;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type soort = event->type();
        if (soort != QEvent::FocusIn && soort != QEvent::FocusOut)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || IsTussenpoos(w))
            return false;
        const bool tussenpoos = IsTussenpoos(*static_cast<QFocusEvent*>(event));
        Verlaten* v = Van(w);
        if (soort == QEvent::FocusOut) {
            if (tussenpoos) {
                // The handlers that ask on this event wait again (a menu the bar took over
                // takes the keys from the control twice).
                if (v && v->besturing != w) {
                    laatGaan(*v);
                    v = Van(w);
                }
                if (!v)
                    v = &verlaten_.emplace_back(Verlaten { w->window(), w, {}, {} });
                v->besturing = w;
                v->wachtend.clear();
                // Taken before the box handles the event. Taken from the keys a second time
                // (the bar after its menu), the box may have let its selection go already.
                Selectie nu = Selectie::Van(RegelVan(w));
                if (nu.vak || v->selectie.vak != RegelVan(w))
                    v->selectie = nu;
            } else if (v && v->besturing == w) {
                // Leaving for good now: its handlers run on this event.
                v->wachtend.clear();
                v->besturing = nullptr;
            }
            return false;
        }
        if (v && v->besturing == w) {
            // Back where the keys were: they never left, and the box stands as it stood.
            v->wachtend.clear();
            std::exchange(v->selectie, {}).ZetTerug();
        } else if (v) {
            laatGaan(*v);
        }
        return false;
    }

private:
    // Another control of the window took the keys: the control that let them go loses them.
    void laatGaan(Verlaten& v)
    {
        QPointer<QWidget> besturing = v.besturing;
        auto wachtend = std::exchange(v.wachtend, {});
        v.besturing = nullptr;
        for (auto& verliest : wachtend) {
            if (!besturing || !besturing->isVisible())
                break;
            QFocusEvent weg(QEvent::FocusOut, Qt::OtherFocusReason);
            verliest(weg);
        }
    }

    std::vector<Verlaten> verlaten_;
};

Volger& volger()
{
    static QPointer<Volger> v;
    if (!v)
        v = new Volger;
    return *v;
}

// From the program's start: a box no handler asks about gets its selection back as well.
void StartVolger()
{
    volger();
}
Q_COREAPP_STARTUP_FUNCTION(StartVolger)

} // namespace

bool KrijgtFocus(const QObject* control, const QEvent& event)
{
    if (event.type() != QEvent::FocusIn)
        return false;
    const auto* w = qobject_cast<const QWidget*>(control);
    if (!w)
        return true;
    Volger& v = volger();
    if (KeertTerugNaVraag(w))
        return false;
    if (!IsTussenpoos(static_cast<const QFocusEvent&>(event)))
        return true;
    const Verlaten* verlaten = v.Van(w);
    return !(verlaten && verlaten->besturing == w);
}

void VerliestFocus(QObject* control, QEvent& event, std::function<void(QEvent& event)> verliest)
{
    if (event.type() != QEvent::FocusOut)
        return;
    auto* w = qobject_cast<QWidget*>(control);
    Verlaten* verlaten = w ? volger().Van(w) : nullptr;
    if (verlaten && verlaten->besturing == w && IsTussenpoos(static_cast<const QFocusEvent&>(event)))
        verlaten->wachtend.push_back(std::move(verliest));
    else
        verliest(event);
}

} // namespace tkr::ui
