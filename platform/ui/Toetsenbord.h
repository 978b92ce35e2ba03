#pragma once
// Hands the keyboard on between the program's top-level windows the way a window manager
// does. Without one (a bare X server) nothing does it: a message box or dialog that opens
// beside the main window does not take the keyboard, and when it closes the keyboard goes
// to the screen's root and stays there. Qt then counts no window of ours active and sends
// no focus-in, so controls that act on the focus they get (the grid editor places its edit
// box on it) stay dead, although the keys still arrive while the mouse is over the window.
class QWidget;

namespace tkr::ui {

// From now on: a top-level window that shows while the program holds the keyboard takes
// it, and when the window that held it hides, the keyboard goes back to the open modal
// window, else to the window it was opened over, else to `hoofdvenster`. Once per program;
// a later call only changes the main window.
void VolgToetsenbord(QWidget* hoofdvenster);

} // namespace tkr::ui
