#pragma once
// The registration of the invoicing screens, and the print hand-over they share.
#include "bookkeeping/invoicing/FactuurTekst.h"
#include "schermnamen/Facturering.h"

#include <string_view>

class QWidget;

namespace tkr::facturen {

// Makes the invoicing screens known to the main window.
void RegistreerFactuurSchermen();

// The invoice or packing slip of `t` with the header and footer lines of the
// administration, shown in the print preview.
// `terugFocus`: the opener's control that takes the focus back from the preview.
void ToonInPreview(TekstInvoer t, std::string_view opdracht, QWidget* terugFocus = nullptr);

// Closes a screen once the event in hand has run.
void SluitLater(QWidget* scherm);

} // namespace tkr::facturen
