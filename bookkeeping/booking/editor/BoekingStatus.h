#pragma once
// The shared values of booking entry that the pickers beside the booking screen read
// and write: the account the account list opens on and the kind of the line's account.
#include <string>

namespace tkr {

// The account the account list opens on when it is the booking screen's picker (0: none).
inline double ZoekRekening = 0;
// Kind (SOORT: A, P, Q, K, O, V) of the account of the booking line in hand.
inline std::string RekeningSoort;

} // namespace tkr
