#pragma once
// Two working values of the booking editor: the account the booking screen's account
// picker opens on, and the kind of the line's account, which the VAT code rules read.
#include <string>

namespace tkr {

// The account the account list opens on when it is the booking screen's picker (0: none).
inline double ZoekRekening = 0;
// Kind (SOORT: A, P, Q, K, O, V) of the account of the booking line in hand.
inline std::string RekeningSoort;

} // namespace tkr
