#pragma once
// For a program driven from outside through the window system (the typed flows of the test
// suite): with TKR_RUSTMELDER naming a file, each time the program has nothing left to do
// and waits for the user, it writes there how many key and button presses and releases it
// has read from the window system, where the focus is, which window is in front and where
// its buttons are. A driver that typed N keys waits until the file counts N and so knows the
// program has taken them all.
namespace tkr::ui {

// Starts the reporting when TKR_RUSTMELDER is set; otherwise does nothing.
void StartRustmelder();

// A question's box went: the report gives the time from reading the press that answered it
// (the last key or button press read) to the box's going, in milliseconds.
void MeldVraagWeg();

} // namespace tkr::ui
