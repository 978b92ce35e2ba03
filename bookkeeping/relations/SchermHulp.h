#pragma once
// What the relation screens share in laying out their controls: the columns of a grid
// from a table, and captions laid out in twips for a wider system font (a text wider
// than its control is written a little smaller, so that it can be read whole).
#include <span>

class QWidget;
class QString;

namespace tkr {
class FlexGrid;
}

namespace tkr::relaties {

// One grid column: header, width in twips, alignment (1 left, 7 right), longest entry.
struct RasterKolom {
    const char* kop;
    int breedte;
    int uitlijning;
    int invoer;
};
// A header row and one empty row with these columns.
void ZetRasterKolommen(FlexGrid& grid, std::span<const RasterKolom> kolommen);

// `ruimte`: the pixels the text has; the control's width when not given.
void PasLetterInBreedte(QWidget* besturing, const QString& tekst, int ruimte = -1);

} // namespace tkr::relaties
