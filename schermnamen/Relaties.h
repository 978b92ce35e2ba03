#pragma once
// The names of the screens of the relation lists and the relations side menu: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

namespace tkr::relaties {
struct RelatieAntwoord;
}

namespace tkr::schermnaam {

inline constexpr const char* Debiteuren = "frmDebiteurenNew";
inline constexpr const char* Crediteuren = "frmCrediteurenNew";
inline constexpr const char* SubAdministraties = "frmSubAdministratiesNew";
inline constexpr const char* RelatiesMenu = "frmRelatiesMenu";
inline constexpr const char* DebCreSubAdm = "frmDebCreSubAdmNew";

// The relation lists opened from the ledger list on their control account, which the
// mutation overview they open is of.
inline constexpr Deur<RekeningKeuze> DebiteurenOp { Debiteuren };
inline constexpr Deur<RekeningKeuze> CrediteurenOp { Crediteuren };
inline constexpr Deur<RekeningKeuze> SubAdministratiesOp { SubAdministraties };
// The relation lists opened as the pick list of a booking line or the invoice choice,
// answering the screen that asked.
inline constexpr Deur<relaties::RelatieAntwoord> DebiteurenKiezer { Debiteuren };
inline constexpr Deur<relaties::RelatieAntwoord> CrediteurenKiezer { Crediteuren };
inline constexpr Deur<relaties::RelatieAntwoord> SubAdministratiesKiezer { SubAdministraties };

} // namespace tkr::schermnaam
