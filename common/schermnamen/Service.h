#pragma once
// The names of the screens of service planning: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* ServicePlanning = "frmServicePlanning";

} // namespace tkr::schermnaam
