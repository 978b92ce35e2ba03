#pragma once
// The names of the screens of the mutation overviews: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* MutatieOverZicht = "frmMutatieOverZichtNew";

} // namespace tkr::schermnaam
