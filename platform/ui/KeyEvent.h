#pragma once
// Qt's key and mouse events in the program's key vocabulary (VirtualKeys.h).
#include "platform/ui/VirtualKeys.h"

#include <Qt>

class QKeyEvent;

namespace tkr::vk {

// The key code of a key event (0 when the key has none).
int keyCode(const QKeyEvent& e);
// 1 Shift + 2 Ctrl + 4 Alt.
int shiftState(const QKeyEvent& e);
// The character code the key types (Enter 13, Esc 27, Tab 9, Backspace 8), 0 for none.
// Characters above 255 are given as their Unicode value.
int asciiCode(const QKeyEvent& e);

// Mouse button as 1 left, 2 right, 4 middle; modifiers as the shift state above.
int mouseButton(Qt::MouseButton b);
int mouseShift(Qt::KeyboardModifiers m);

} // namespace tkr::vk
