#pragma once
// The names of the screens of the articles and the turnover figures: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

#include <memory>

namespace tkr::artikelen {
struct OverArtikelen;
class ArtikelKeuzeDoel;
} // namespace tkr::artikelen

namespace tkr::schermnaam {

inline constexpr const char* ArtikelGroepen = "frmArtikelGroepenNew";
inline constexpr const char* Artikelen = "frmArtikelenNew";
inline constexpr const char* OmzetCijfers = "frmOmzetCijfersNew";

// The article groups opened over the articles screen by Insert in its group list.
inline constexpr Deur<artikelen::OverArtikelen> ArtikelGroepenOverArtikelen { ArtikelGroepen };
// The articles opened as the picker of an invoice line, answering that line.
inline constexpr Deur<std::weak_ptr<artikelen::ArtikelKeuzeDoel>> ArtikelenKiezer { Artikelen };

} // namespace tkr::schermnaam
