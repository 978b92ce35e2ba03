/*
 * Turns Qt's key, focus and mouse events into the callbacks the screens set, for a text box and a
 * drop-down list. A key press becomes a key code and a character code, offered to KeyDown and then
 * KeyPress before the control acts on it. A handler may delete the control, so the press handling
 * checks a QPointer after each callback before it touches members again. The open list's view gets
 * keys of its own; an event filter sends them through the same handling.
 */
#include "platform/flexgrid/KeyTextBox.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

namespace tkr {

KeyTextBox::KeyTextBox(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
}

void KeyTextBox::SetText(const std::string& t)
{
    setText(QString::fromStdString(t));
    setCursorPosition(0);
}

void KeyTextBox::SetBackColor(long c)
{
    backColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, vbKleur(c));
    setPalette(p);
}

void KeyTextBox::SetForeColor(long c)
{
    foreColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Text, vbKleur(c));
    setPalette(p);
}

bool KeyTextBox::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // QWidget::event would use Tab and Backtab to move the focus before keyPressEvent saw
        // them.
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void KeyTextBox::keyPressEvent(QKeyEvent* e)
{
    QPointer<KeyTextBox> self(this);
    int code = vk::keyCode(*e);
    const int shift = vk::shiftState(*e);
    // Read before KeyDown runs, so a handler that clears the key code does not hold back the
    // KeyPress that follows.
    int ascii = vk::asciiCode(*e);
    if (KeyDown)
        KeyDown(code, shift);
    if (!self)
        return;
    if (IsAltLetter(*e)) {
        // A key event arrives accepted; ignore() is what lets it travel on to the parent.
        if (code != 0)
            e->ignore();
        return;
    }
    if (ascii != 0) {
        if (KeyPress)
            KeyPress(ascii);
        if (!self || ascii == 0)
            return;
        // Backspace comes as character 8, so KeyPress can stop it; other codes below 32 insert
        // nothing. A full box still takes a character over a selection, because insert() replaces
        // the selected text.
        if (ascii == 8)
            backspace();
        else if (ascii >= 32 && (maxLength_ <= 0 || text().size() < maxLength_ || hasSelectedText()))
            insert(QString(QChar(static_cast<char16_t>(ascii))));
        return;
    }
    switch (code) {
    case vk::Left:
    case vk::Right:
    case vk::Home:
    case vk::End:
    case vk::Delete:
        // Only these keys reach QLineEdit's own key handling, so its editing shortcuts do not work
        // here.
        QLineEdit::keyPressEvent(e);
        break;
    default:
        break;
    }
}

void KeyTextBox::keyReleaseEvent(QKeyEvent* e)
{
    // A held key sends repeated releases; only the real one raises KeyUp.
    if (e->isAutoRepeat())
        return;
    int code = vk::keyCode(*e);
    if (KeyUp)
        KeyUp(code, vk::shiftState(*e));
}

void KeyTextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Back from a menu, a list or a question the user goes on typing where he was: no new entry.
    if (GotFocus && ui::KrijgtFocus(this, *e))
        GotFocus();
}

void KeyTextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    ui::VerliestFocus(this, *e, [this](QEvent&) {
        if (LostFocus)
            LostFocus();
    });
}

void KeyTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QPointer<KeyTextBox> self(this);
    // Qt goes first, so handlers see the caret and selection as the click left them.
    QLineEdit::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    if (MouseUp)
        MouseUp(vk::mouseButton(e->button()), vk::mouseShift(e->modifiers()), p.x(), p.y());
    if (self && Click)
        Click();
}

void KeyTextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (DblClick)
        DblClick();
}

KeyComboBox::KeyComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    view()->installEventFilter(this);
}

// Returns true when the key is finished with, false to let the open list act on it. Only the event
// filter uses the result.
bool KeyComboBox::handleKey(QKeyEvent* e, bool inList)
{
    QPointer<KeyComboBox> self(this);
    int code = vk::keyCode(*e);
    const int shift = vk::shiftState(*e);
    int ascii = vk::asciiCode(*e);
    if (inList && (code == vk::Enter || code == vk::Escape || code == vk::Insert || code == vk::F1)) {
        // The choice stays as the arrows left it; the list closes before the key is handled.
        hidePopup();
    }
    if (KeyDown)
        KeyDown(code, shift);
    if (!self)
        return true;
    if (ascii >= 32) {
        if (KeyPress)
            KeyPress(ascii);
        if (!self || ascii == 0)
            return true;
        // A character the list lets through moves it to the entry it begins.
        if (inList)
            return false;
    }
    if (code == vk::Up || code == vk::Down) {
        if (inList)
            return false; // the list moves its highlight; the release copies it
        // Stops at both ends: with 3 entries and index 2, Down gives 3 and is refused. With
        // nothing chosen (-1), Down picks entry 0.
        const int i = currentIndex() + (code == vk::Down ? 1 : -1);
        if (i >= 0 && i < count())
            setCurrentIndex(i);
    }
    return true;
}

void KeyComboBox::keyPressEvent(QKeyEvent* e)
{
    handleKey(e, false);
}

void KeyComboBox::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;
    int code = vk::keyCode(*e);
    if (KeyUp)
        KeyUp(code, vk::shiftState(*e));
}

bool KeyComboBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == view()) {
        if (e->type() == QEvent::KeyPress)
            return handleKey(static_cast<QKeyEvent*>(e), true);
        if (e->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Copied before KeyUp is raised, so its handler reads the entry now highlighted.
            // Repeated releases copy too, though they raise no KeyUp.
            if (view()->currentIndex().isValid())
                setCurrentIndex(view()->currentIndex().row());
            keyReleaseEvent(ke);
            return true;
        }
    }
    return QComboBox::eventFilter(o, e);
}

void KeyComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    // The focus coming back from the closing list never left the control: no GotFocus
    // (whose handler may open the list again), as none was lost on the way out.
    if (GotFocus && e->reason() != Qt::PopupFocusReason && !ui::KeertTerugNaVraag(this))
        GotFocus();
}

void KeyComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // While the list is showing, the focus has only moved into it, so the control does not count
    // as left.
    if (LostFocus && !view()->isVisible())
        LostFocus();
}

} // namespace tkr
