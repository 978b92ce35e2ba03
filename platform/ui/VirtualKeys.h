#pragma once
// Key codes as the screens and the grid editor compare them: the numbers of the
// Windows virtual keys (13 Enter, 27 Esc, 37..40 arrows, 112.. F1..), with the
// shift state summed as 1 Shift, 2 Ctrl, 4 Alt. The one key vocabulary of the
// program; KeyEvent.h turns Qt's events into it.
namespace tkr::vk {

enum : int {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Numpad0 = 96,
    Multiply = 106,
    Add = 107,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,
    F2 = 113,
    F3 = 114,
    F4 = 115,
    F5 = 116,
    F9 = 120,
    F10 = 121,
    Comma = 188,
    Minus = 189,
    Period = 190,
};

// A digit of the numeric keypad as the digit key of the same number; every other key as it is.
constexpr int ZonderNumeriekBlok(int toets)
{
    return toets >= Numpad0 && toets <= Numpad0 + 9 ? toets - Numpad0 + '0' : toets;
}

} // namespace tkr::vk
