#pragma once
// The names of the screens of the articles and the turnover figures: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* ArtikelGroepen = "frmArtikelGroepenNew";
inline constexpr const char* Artikelen = "frmArtikelenNew";
inline constexpr const char* OmzetCijfers = "frmOmzetCijfersNew";

} // namespace tkr::schermnaam
