#pragma once
// What the two programs do before their main window starts: the first start's
// administration DEMO, and the registration of every screen with the menus.

namespace tkr::programma {

// A program folder without an administrations folder is a first start: it begins with
// the administration DEMO. Later a missing DEMO is never made again behind the user's back.
void MaakDemoBijEersteStart();

// Registers every screen and action of the program with the menu table. A new screen is
// added here and is then reachable from its menu entries.
void RegistreerSchermen();

} // namespace tkr::programma
