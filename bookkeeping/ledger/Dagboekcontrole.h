#pragma once
// The balance of the open journal that the booking screen shows and the leave checks
// test, and the account check that compares every journal with the ledger.
#include "bookkeeping/ledger/Grootboektotalen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::boekhouding {

// Computes Dagboeksaldo and HuidigDagboekSaldo of the open journal (HuidigDagboek) over
// the booking year, and writes a financial journal's balance as its account's total.
// Returns the balance line of the booking screen ("Saldo  KAS  12.50") when `scherm`
// is the booking screen, else nothing.
std::optional<std::string> BerekenDagboeksaldo(const std::string& scherm);

// Whether the journal balance and the number of booking lines last computed still hold:
// nothing has been written to the administration since, by this program or another.
// Taken before a booking line is stored.
struct Boekstand {
    bool saldo = false;
    bool regels = false;
};
Boekstand NeemBoekstand();

// After a booking line was stored, changed or deleted (`oud` and `nieuw` as for
// PasGrootBoekRekeningenaan), in the line's transaction: as BerekenDagboeksaldo, with the
// balance's sums moved by the line's difference where `stand` says the last ones of this
// journal and booking year still hold, so the journal's lines are not read again.
std::optional<std::string> BerekenDagboeksaldoNa(const Boekstand& stand, const std::string& scherm,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw);

// The number of booking lines after a line was stored (`verschil` 1), changed (0) or
// deleted (-1): the last count moved by `verschil` where `stand` says it still holds,
// else counted.
int64_t AantalBoekingsregelsNa(const Boekstand& stand, int64_t verschil);

// Compares every journal with the ledger and every invoice of the invoice journal with
// zero; fills DagboekVerschillen and DagboekenMetVerschil and shows the check grid when
// something differs (through the main window, by its name). With a key code other than 0 the balance is
// confirmed in the banner. True when a difference was found.
bool ControleerRekeningen(int toetsCode);

} // namespace tkr::boekhouding
