#pragma once
// Registers the bank statement import screen with the menu table.
namespace tkr::bankimport {
void RegistreerBankSchermen();
}
