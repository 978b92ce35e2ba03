#pragma once
// The shared values of the bookkeeping home screen (the control accounts, the period of
// the booking in hand, the journal balances and the outcome of the ledger-total and
// account checks) live in the state object; the layout version is the program's own.
#include "common/state/Administratiestaat.h"
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr {

// The layout version an administration database must have.
inline const std::string VereisteDatabaseVersie = "20181224";

} // namespace tkr
