#pragma once
// The names of the screens of the bank-statement import: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* TeleBanking = "frmTeleBanking";

} // namespace tkr::schermnaam
