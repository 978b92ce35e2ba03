#pragma once
// The names of the screens of the administrations: the chooser and the conversion: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* AdministratieKiezen = "frmAdministratieKiezenNew";
inline constexpr const char* VanDBFnaarMDB = "frmVanDBFnaarMDB";

} // namespace tkr::schermnaam
