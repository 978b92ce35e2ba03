#pragma once
// The names of the screens of the bookkeeping home screen and the administration's settings: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Boekhouding = "frmBoekhouding";
inline constexpr const char* AdministratieKenmerken = "frmAdministratieKenmerken";

} // namespace tkr::schermnaam
