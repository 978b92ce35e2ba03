#pragma once
// What the relation screens share in laying out their controls: the columns of a grid
// from a table.
#include <span>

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

} // namespace tkr::relaties
