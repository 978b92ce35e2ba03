#pragma once
// The balance of the open journal that the booking screen shows and the leave checks
// test, and the account check that compares every journal with the ledger.
#include <functional>
#include <optional>
#include <string>

namespace tkr::boekhouding {

// Computes Dagboeksaldo and HuidigDagboekSaldo of the open journal (HuidigDagboek) over
// the booking year, and writes a financial journal's balance as its account's total.
// Returns the balance line of the booking screen ("Saldo  KAS  12.50") when `scherm`
// is the booking screen, else nothing.
std::optional<std::string> BerekenDagboeksaldo(const std::string& scherm);

// The journal check grid, shown when the account check found differences (set by the
// screen that carries it).
std::function<void()>& ToonDagboekControle();

// Compares every journal with the ledger and every invoice of the invoice journal with
// zero; fills DagboekVerschillen and DagboekenMetVerschil and shows the check grid when
// something differs. With a key code other than 0 the balance is confirmed in the banner.
// True when a difference was found.
bool ControleerRekeningen(int toetsCode);

} // namespace tkr::boekhouding
