#pragma once
// Registers the overview screens with the menu table.
namespace tkr::overzichten {
void RegistreerOverzichtSchermen();
}
