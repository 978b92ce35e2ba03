#pragma once
// The names of the screens of the relation lists and the relations side menu: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Debiteuren = "frmDebiteurenNew";
inline constexpr const char* Crediteuren = "frmCrediteurenNew";
inline constexpr const char* SubAdministraties = "frmSubAdministratiesNew";
inline constexpr const char* RelatiesMenu = "frmRelatiesMenu";
inline constexpr const char* DebCreSubAdm = "frmDebCreSubAdmNew";

} // namespace tkr::schermnaam
