#pragma once
// The names of the screens of the mutation overviews and the journal overview: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* MutatieOverZicht = "frmMutatieOverZichtNew";
inline constexpr const char* Balans2 = "frmBalans2New";

} // namespace tkr::schermnaam
