#pragma once
// The invoicing screens under their form names, and the print hand-over they share.
#include "bookkeeping/invoicing/FactuurTekst.h"

class QWidget;

namespace tkr::facturen {

inline constexpr const char* kSchermFactuurKiezen = "frmFactuurKiezen";
inline constexpr const char* kSchermFactuurRegels = "frmFactuurenArtikelenNew";
inline constexpr const char* kSchermFactuurAfdrukken = "frmFactuurAfdrukken";
inline constexpr const char* kSchermFacturenBekijken = "frmFactuurBekijkenNew";
inline constexpr const char* kSchermTekstRegels = "frmKHVRegelsNew";
inline constexpr const char* kSchermPositieAdres = "frmPositieAdres";
inline constexpr const char* kSchermBedrijfslogo = "frmBedrijfslogo";

// Makes the invoicing screens known to the main window.
void RegistreerFactuurSchermen();

// The invoice or packing slip of `t` with the header and footer lines of the
// administration, shown in the print preview.
void ToonInPreview(TekstInvoer t);

// Closes a screen once the event in hand has run.
void SluitLater(QWidget* scherm);

} // namespace tkr::facturen
