#pragma once
// Captions laid out in twips for a smaller system font: a text wider than its control
// is written a little smaller, so that it can be read whole.
class QWidget;
class QString;

namespace tkr::relaties {

// `ruimte`: the pixels the text has; the control's width when not given.
void PasLetterInBreedte(QWidget* besturing, const QString& tekst, int ruimte = -1);

} // namespace tkr::relaties
