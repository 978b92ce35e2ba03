#pragma once
// The names of the screens of open items and reminders: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* RelatieGrootboekKaart = "frmRelatieGrootboekKaartNew";
inline constexpr const char* RelatiePosten = "frmRelatiePostenNew";
inline constexpr const char* AlleRelatiesPosten = "frmAlleRelatiesPostenNew";
inline constexpr const char* Posten = "frmPostenNew";
inline constexpr const char* AanmanenRelaties = "frmAanmanenRelatiesNew";

} // namespace tkr::schermnaam
