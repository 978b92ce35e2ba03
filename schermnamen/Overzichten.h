#pragma once
// The names of the screens of the mutation overviews and the journal overview: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

namespace tkr::schermnaam {

inline constexpr const char* MutatieOverZicht = "frmMutatieOverZichtNew";
inline constexpr const char* Balans2 = "frmBalans2New";

// The mutation overview of the account, and of the relation, chosen.
inline constexpr Deur<RekeningKeuze> MutatieOverZichtOp { MutatieOverZicht };
// The journal overview (and the invoice check) of the journal chosen.
inline constexpr Deur<Boekingsdagboek> Balans2Op { Balans2 };

} // namespace tkr::schermnaam
