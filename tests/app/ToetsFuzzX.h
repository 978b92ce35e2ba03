#pragma once
// The key fuzz's way through the X server (the fuzz run with QT_QPA_PLATFORM=xcb): keys and
// mouse buttons sent with XTest on a connection of the fuzz's own, the window manager's
// close, and a picture of the screen.
#include <string>

namespace tkrtest::fuzz::x {

// Connects to the display in DISPLAY; false without one or without XTest.
bool Open();
// The key code of a key of the toolkit (Qt::Key_A, Qt::Key_Shift, ...), 0 when the
// keyboard has none.
unsigned Toetscode(int toets);
// A key pressed or released, the pointer moved to a place on the screen, the left button
// pressed or released.
void Toets(unsigned code, bool neer);
void Beweeg(int x, int y);
void Knop(bool neer);
// The major code of the X input extension (its events come as generic events), 0 without it.
int XInputCode();
// An atom of the display by its name.
unsigned long Atoom(const char* naam);
// The window manager asked to close the window (its close button).
void SluitVenster(unsigned long venster);
// A mark sent to a window of the program behind what was sent before it: the server hands the
// program every key sent before it ahead of it.
void Merk(unsigned long venster, unsigned long atoom, long nummer);
// Sends what was made and waits until the server has taken it.
void Verstuur();
// The whole screen as a picture (PNG); false when it could not be written.
bool Schermafbeelding(const std::string& pad);

} // namespace tkrtest::fuzz::x
