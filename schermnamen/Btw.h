#pragma once
// The names of the screens of VAT: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* BTW = "frmBTWNew";
inline constexpr const char* BTWIndeling = "frmBTWIndelingNew";
inline constexpr const char* BTWOmzet1 = "frmBTWOmzet1New";
inline constexpr const char* BTWOmzet2 = "frmBTWOmzet2New";
inline constexpr const char* ICLeveringen = "frmICLeveringenNew";

} // namespace tkr::schermnaam
