#include "shell/ui/AltToetsen.h"

#include "platform/ui/KeyEvent.h"
#include "shell/layout/SchermOpzet.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace tkr::shell {

namespace {

// Set on the bar while the menu it holds was opened otherwise than by Alt.
constexpr const char* kNietDoorAlt = "tkrMenuNietDoorAlt";

bool IsAltMetTekst(const QKeyEvent& toets)
{
    return (toets.modifiers() & Qt::AltModifier) && !(toets.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && !toets.text().isEmpty() && toets.text().at(0).isPrint();
}

// The screen a control belongs to: the widget of its sub-window.
QWidget* SchermVan(QWidget* w)
{
    while (w && w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w && w->parentWidget() ? w : nullptr;
}

QPushButton* KnopVanScherm(QWidget* besturing, int letter)
{
    QWidget* scherm = SchermVan(besturing);
    if (!scherm)
        return nullptr;
    const QList<QPushButton*> lijst = scherm->findChildren<QPushButton*>();
    return module1ext::KnopMetSneltoets(std::vector<QPushButton*>(lijst.begin(), lijst.end()), letter);
}

// The letter of a caption on the bar: the one marked with "&", else the first.
int BalkLetter(const QString& tekst)
{
    const qsizetype amp = tekst.indexOf('&');
    const QString letter = amp >= 0 && amp + 1 < tekst.size() ? tekst.mid(amp + 1, 1) : tekst.left(1);
    return letter.isEmpty() ? 0 : letter.at(0).toUpper().unicode();
}

// The drop-down menu of the bar with that letter. An entry of the bar that acts at once is
// never one: a letter would run it, and its screen reset would close the screen the user
// types in, so it is reached by the arrows or the mouse only.
QAction* MenuMetLetter(QMenuBar& balk, int letter)
{
    for (QAction* a : balk.actions())
        if (a->menu() && a->isVisible() && a->isEnabled() && !a->isSeparator() && BalkLetter(a->text()) == letter)
            return a;
    return nullptr;
}

void OpenMenu(QMenuBar& balk, QAction* a)
{
    balk.setProperty(kNietDoorAlt, true);
    balk.setActiveAction(a);
    // Its first entry chosen as Down chooses it: a sub-menu there stays closed.
    QKeyEvent neer(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(a->menu(), &neer);
}

bool AltLetter(QWidget* doel, QKeyEvent& toets, QMenuBar* balk)
{
    // The same press without its text: every handler still sees Alt and the key.
    QKeyEvent zonderTekst(QEvent::KeyPress, toets.key(), toets.modifiers(), toets.nativeScanCode(),
        toets.nativeVirtualKey(), toets.nativeModifiers(), QString(), toets.isAutoRepeat(),
        static_cast<quint16>(toets.count()));
    QPointer<QWidget> bewaard = doel;
    QCoreApplication::sendEvent(doel, &zonderTekst);
    const int letter = vk::keyCode(toets);
    if (zonderTekst.isAccepted() || letter < 'A' || letter > 'Z' || !bewaard || !balk
        || bewaard->window() != balk->window() || QApplication::activePopupWidget()
        || QApplication::activeModalWidget())
        return true;
    if (QPushButton* knop = KnopVanScherm(bewaard, letter)) {
        knop->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (QAction* a = MenuMetLetter(*balk, letter))
        OpenMenu(*balk, a);
    return true;
}

} // namespace

bool AltToets(QObject* doel, QEvent* gebeurtenis, QMenuBar* balk)
{
    const QEvent::Type soort = gebeurtenis->type();
    if (balk && soort == QEvent::MouseButtonPress && doel == balk)
        balk->setProperty(kNietDoorAlt, true);
    if (soort != QEvent::KeyPress && soort != QEvent::ShortcutOverride)
        return false;
    auto& toets = static_cast<QKeyEvent&>(*gebeurtenis);
    auto* w = qobject_cast<QWidget*>(doel);
    // A menu takes Alt letters as its own: they choose its entries.
    if (soort == QEvent::KeyPress && w && IsAltMetTekst(toets) && !qobject_cast<QMenu*>(w)
        && !qobject_cast<QMenuBar*>(w))
        return AltLetter(w, toets, balk);
    if (!balk || soort != QEvent::ShortcutOverride || toets.key() != Qt::Key_Alt
        || (toets.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || QApplication::activePopupWidget())
        return false;
    // Alt starts the bar at its first menu each time. An entry the mouse chose on the bar
    // (or rests on) stays the bar's current one, which Alt would take up instead: it is let
    // go first, as the mouse leaving the bar lets it go. A bar that still holds the keyboard
    // after a menu opened otherwise than by Alt closed by Esc lets go of it first, or Alt
    // would end its hold instead.
    if (balk->hasFocus()) {
        if (!balk->property(kNietDoorAlt).toBool())
            return false;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(balk, &esc);
    }
    balk->setProperty(kNietDoorAlt, false);
    QEvent weg(QEvent::Leave);
    QCoreApplication::sendEvent(balk, &weg);
    return false;
}

} // namespace tkr::shell
