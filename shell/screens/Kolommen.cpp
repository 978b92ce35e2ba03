#include "shell/screens/Kolommen.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

namespace tkr::lijsten {

void ZetKolommen(FlexGrid& grid, std::span<const Kolom> kolommen)
{
    // The columns first: they make the header cells that the fixed row takes.
    grid.setCols(static_cast<int>(kolommen.size()));
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const int c = static_cast<int>(k);
        grid.setTextMatrix(0, c, kolommen[k].kop);
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        grid.setColAlignment(c, static_cast<int>(kolommen[k].uitlijning));
        grid.setColData(c, kolommen[k].invoer);
        grid.setTextMatrix(1, c, "");
    }
}

void ZetToonRaster(FlexGrid& grid, std::span<const Kolom> kolommen, const ToonVorm& vorm)
{
    grid.setRows(vorm.rijen);
    grid.setCols(static_cast<int>(kolommen.size()));
    grid.setFixedRows(vorm.vasteRijen);
    grid.setFixedCols(vorm.vasteKolommen);
    grid.setGridLines(0);
    grid.setScrollBars(0);
    grid.setEnabled(false);
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const int c = static_cast<int>(k);
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        if (kolommen[k].uitlijning != Uitlijning::Standaard)
            grid.setColAlignment(c, static_cast<int>(kolommen[k].uitlijning));
    }
    for (int r = 0; r < vorm.vasteHoogte; ++r)
        grid.setRowHeight(r, ui::TwipsNaarPixels(240));
}

} // namespace tkr::lijsten
