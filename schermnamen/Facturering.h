#pragma once
// The names of the screens of invoicing: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

namespace tkr::facturen {
struct FactuurContext;
struct VanFactuurKop;
} // namespace tkr::facturen

namespace tkr::schermnaam {

inline constexpr const char* FactuurKiezen = "frmFactuurKiezen";
inline constexpr const char* FactuurAfdrukken = "frmFactuurAfdrukken";
inline constexpr const char* FactuurBekijken = "frmFactuurBekijkenNew";
inline constexpr const char* FactuurenArtikelen = "frmFactuurenArtikelenNew";
inline constexpr const char* KHVRegels = "frmKHVRegelsNew";
inline constexpr const char* PositieAdres = "frmPositieAdres";
inline constexpr const char* Bedrijfslogo = "frmBedrijfslogo";

// The group of fixed lines the lines editor opens on.
enum class TekstRegelGroep {
    Geen,
    KopregelsFactuur,
    VoetregelsFactuur,
    KopregelsAanmanen,
    HoofdregelsAanmanen,
    VoetregelsAanmanen,
};
inline constexpr Deur<TekstRegelGroep> KHVRegelsVoor { KHVRegels };
// The invoice header, opened on the invoice journal chosen: it makes its invoices in it.
inline constexpr Deur<Boekingsdagboek> FactuurKiezenOp { FactuurKiezen };

// The invoice lines, and the print screen of the invoice just entered, opened on an invoice.
inline constexpr Deur<facturen::FactuurContext> FactuurenArtikelenVoor { FactuurenArtikelen };
inline constexpr Deur<facturen::FactuurContext> FactuurAfdrukkenVoor { FactuurAfdrukken };
// The invoice browser opened from the invoice header, with what the header hands it.
inline constexpr Deur<facturen::VanFactuurKop> FactuurBekijkenVanKop { FactuurBekijken };

} // namespace tkr::schermnaam
