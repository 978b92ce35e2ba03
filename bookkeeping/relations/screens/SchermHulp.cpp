/*
 * Lays out a grid from a column table, leaving a header row and one empty row.
 */
#include "bookkeeping/relations/screens/SchermHulp.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

namespace tkr::relaties {

void ZetRasterKolommen(FlexGrid& grid, std::span<const RasterKolom> kolommen)
{
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(static_cast<int>(kolommen.size()));
    grid.setRows(2);
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const int c = static_cast<int>(k);
        grid.setTextMatrix(0, c, kolommen[k].kop);
        // The table gives widths in twips, the grid wants pixels.
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        grid.setColAlignment(c, kolommen[k].uitlijning);
        // The column data carries the longest entry allowed in that column.
        grid.setColData(c, kolommen[k].invoer);
    }
}

} // namespace tkr::relaties
