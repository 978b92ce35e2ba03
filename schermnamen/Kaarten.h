#pragma once
// The names of the screens of the relation cards: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::relaties {
struct KaartVraag;
}

namespace tkr::schermnaam {

inline constexpr const char* Debiteur = "frmDebiteur";
inline constexpr const char* Crediteur = "frmCrediteur";
inline constexpr const char* SubAdministratie = "frmSubAdministratie";

// The cards opened by their list on what the list asks (its mode and relation).
inline constexpr Deur<relaties::KaartVraag> DebiteurOp { Debiteur };
inline constexpr Deur<relaties::KaartVraag> CrediteurOp { Crediteur };
inline constexpr Deur<relaties::KaartVraag> SubAdministratieOp { SubAdministratie };

} // namespace tkr::schermnaam
