#pragma once
// Alt with a key in the main window: never text, and the menu bar from its first menu.

class QEvent;
class QMenuBar;
class QObject;

namespace tkr::shell {

// For the main window's application-wide event filter; true when the event is taken.
//
// An Alt key (without Ctrl, so AltGr's Ctrl+Alt still types) that carries text is handed
// to the control with the focus without its text: the screen's handlers still see the key,
// but no box types it. When none of them took it, a letter goes to the screen's button
// whose caption marks that letter, else opens the drop-down menu of the bar whose caption
// marks it or starts with it, else goes nowhere. It never runs an entry of the bar that acts
// at once, and never closes a screen.
//
// Alt alone starts the bar at its first menu: an entry the mouse left active is let go,
// and a bar still held after a menu opened otherwise than by Alt (a click, an Alt letter)
// and closed by Esc lets go of the keyboard first, so Alt does not end it instead.
bool AltToets(QObject* doel, QEvent* gebeurtenis, QMenuBar* balk);

} // namespace tkr::shell
