#pragma once
// The names of the screens of open items and reminders: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

namespace tkr::schermnaam {

inline constexpr const char* RelatieGrootboekKaart = "frmRelatieGrootboekKaartNew";
inline constexpr const char* RelatiePosten = "frmRelatiePostenNew";
inline constexpr const char* AlleRelatiesPosten = "frmAlleRelatiesPostenNew";
inline constexpr const char* Posten = "frmPostenNew";
inline constexpr const char* AanmanenRelaties = "frmAanmanenRelatiesNew";

// The ledger card and the items of one relation, opened on the relation chosen.
inline constexpr Deur<RelatieKeuze> RelatieGrootboekKaartVan { RelatieGrootboekKaart };
inline constexpr Deur<RelatieKeuze> RelatiePostenVan { RelatiePosten };

} // namespace tkr::schermnaam
