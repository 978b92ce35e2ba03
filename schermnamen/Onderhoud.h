#pragma once
// The names of the screens of maintenance: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* BackupenRestore = "frmBackupenRestoreNew";
inline constexpr const char* MutatieBestandBeheer = "frmMutatieBestandBeheer";
inline constexpr const char* DownLoad = "frmDownLoad";
inline constexpr const char* WoordenBoek = "frmWoordenBoek";

} // namespace tkr::schermnaam
