#pragma once
// The names of the screens of the articles and the turnover figures: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::artikelen {
struct OverArtikelen;
}

namespace tkr::schermnaam {

inline constexpr const char* ArtikelGroepen = "frmArtikelGroepenNew";
inline constexpr const char* Artikelen = "frmArtikelenNew";
inline constexpr const char* OmzetCijfers = "frmOmzetCijfersNew";

// The article groups opened over the articles screen by Insert in its group list.
inline constexpr Deur<artikelen::OverArtikelen> ArtikelGroepenOverArtikelen { ArtikelGroepen };

} // namespace tkr::schermnaam
