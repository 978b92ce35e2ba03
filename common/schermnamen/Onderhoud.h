#pragma once
// The names of the screens of maintenance: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* BackupenRestore = "frmBackupenRestoreNew";
inline constexpr const char* MutatieBestandBeheer = "frmMutatieBestandBeheer";

} // namespace tkr::schermnaam
