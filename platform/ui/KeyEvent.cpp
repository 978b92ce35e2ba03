/*
 * Translates Qt key and mouse values into plain integers, without keeping any state. keyCode names
 * the key that was pressed, while asciiCode gives the character it types, so one event can have a
 * code in the first and 0 in the second. Both shift functions share one set of bits, so key and
 * mouse handlers can test them alike.
 */
#include "platform/ui/KeyEvent.h"

#include <QKeyEvent>

namespace tkr::vk {

int keyCode(const QKeyEvent& e)
{
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // Qt's digit and letter values equal their ASCII codes, so they pass unchanged; a keypad 5
    // becomes Numpad0 + 5.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return keypad ? Numpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the Shift is still found through shiftState.
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Control:
        return Control;
    case Qt::Key_Alt:
        return Menu;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_Asterisk:
        return keypad ? Multiply : 0;
    case Qt::Key_Plus:
        // Off the keypad, plus shares 187 with the equals key below.
        return keypad ? Add : 187;
    case Qt::Key_Minus:
        return keypad ? Subtract : Minus;
    case Qt::Key_Slash:
        return keypad ? Divide : 191;
    case Qt::Key_Comma:
        return Comma;
    case Qt::Key_Period:
        return keypad ? Decimal : Period;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return 0;
    }
}

int shiftState(const QKeyEvent& e)
{
    return mouseShift(e.modifiers());
}

int mouseShift(Qt::KeyboardModifiers m)
{
    // The bits add up: Shift with Alt gives 1 | 4 = 5.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0)
        | ((m & Qt::AltModifier) ? 4 : 0);
}

int mouseButton(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

int asciiCode(const QKeyEvent& e)
{
    // Decided by key before the modifier test below, so Ctrl+Enter still gives 13.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    // Ctrl or Alt with a key types nothing, though X11 hands a text for them: Alt with a
    // letter is a shortcut, Ctrl with one a control code. Ctrl and Alt together stand for
    // AltGr and still type, as does AltGr itself (no Ctrl or Alt modifier on X11).
    const bool ctrl = e.modifiers() & Qt::ControlModifier;
    const bool alt = e.modifiers() & Qt::AltModifier;
    // Unequal means exactly one of the two is held; both or neither go on to the text.
    if (ctrl != alt)
        return 0;
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    const uint c = t.at(0).unicode();
    // Control codes and 127 (Delete) count as typing nothing; an "é" gives 233.
    return c < 32 || c == 127 ? 0 : static_cast<int>(c);
}

} // namespace tkr::vk
