#pragma once
// The names of the screens of the relation cards: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Debiteur = "frmDebiteur";
inline constexpr const char* Crediteur = "frmCrediteur";
inline constexpr const char* SubAdministratie = "frmSubAdministratie";

} // namespace tkr::schermnaam
