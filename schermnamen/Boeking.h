#pragma once
// The names of the screens of booking: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Balans1 = "frmBalans1New";

} // namespace tkr::schermnaam
