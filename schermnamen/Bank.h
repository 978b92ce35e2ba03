#pragma once
// The names of the screens of the bank-statement import: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

namespace tkr::schermnaam {

inline constexpr const char* TeleBanking = "frmTeleBanking";

// The import, opened on the bank journal chosen: the statements are booked on it.
inline constexpr Deur<Boekingsdagboek> TeleBankingOp { TeleBanking };

} // namespace tkr::schermnaam
