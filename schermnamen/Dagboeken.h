#pragma once
// The names of the screens of the journals: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::dagboeken {
struct DagboekOpening;
}
namespace tkr::boekhouding {
struct Rekeningcontrole;
}

namespace tkr::schermnaam {

inline constexpr const char* DagBoeken = "frmDagBoekenNew";
inline constexpr const char* ControleRekeningen = "frmControleRekeningenNew";
inline constexpr const char* DagBoek = "frmDagBoek";

// The journal definition form opened by the journal list on one of its journals.
inline constexpr Deur<dagboeken::DagboekOpening> DagBoekVoor { DagBoek };
// The journals out of balance, opened on what the account check found.
inline constexpr Deur<boekhouding::Rekeningcontrole> ControleRekeningenMet { ControleRekeningen };

} // namespace tkr::schermnaam
