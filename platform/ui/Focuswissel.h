#pragma once
// When a focus event is a focus change for the program's own got-focus and lost-focus
// handlers. Keys that go to a menu (of the bar, or one that pops up), to a list that drops
// down, to a question's box or to another window, and then come back to the control they
// left, never left it: the user goes on where he was, with the caret and the selection as
// they stood. The control's entry handling (caret to the start, select all, clear, the
// field marked anew) is not run again, and its leave handling is not run at all. A text
// box's selection, which the toolkit drops when the bar takes the keys, is put back (from
// the program's start, for every text box, whether or not a handler asks here). A list
// that drops down for the first time takes the keys twice, the second time with no reason
// given; both times are the list's.
//
// Every handler of the program that acts on the focus coming or going asks here first, so
// that one rule holds for the whole program.
#include <functional>

class QEvent;
class QObject;

namespace tkr::ui {

// For a FocusIn of `control`: true when the control gets the keys; false when they come
// back to it from a menu, a list, a question or another window that held them for a while
// (a question the control had the keys for, see KeertTerugNaVraag, counts as well).
[[nodiscard]] bool KrijgtFocus(const QObject* control, const QEvent& event);

// For a FocusOut of `control`: its leave handler `verliest` runs now, with this event, when
// another control takes the keys. When a menu, a list, a question or another window takes them, it waits:
// it runs once another control of the control's window takes the keys (before that
// control's own handlers, with a FocusOut of its own), and never when they come back to the
// control, or when the control is gone or hidden by then.
void VerliestFocus(QObject* control, QEvent& event, std::function<void(QEvent& event)> verliest);

} // namespace tkr::ui
