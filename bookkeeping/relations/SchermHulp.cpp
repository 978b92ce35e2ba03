#include "bookkeeping/relations/SchermHulp.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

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
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        grid.setColAlignment(c, kolommen[k].uitlijning);
        grid.setColData(c, kolommen[k].invoer);
    }
}

void PasLetterInBreedte(QWidget* besturing, const QString& tekst, int ruimte)
{
    QFont letter = besturing->font();
    if (ruimte < 0)
        ruimte = besturing->width() - 4;
    const bool inPixels = letter.pointSizeF() <= 0;
    for (int stap = 0; stap < 12 && QFontMetrics(letter).horizontalAdvance(tekst) > ruimte; ++stap) {
        if (inPixels && letter.pixelSize() > 8)
            letter.setPixelSize(letter.pixelSize() - 1);
        else if (!inPixels && letter.pointSizeF() > 6)
            letter.setPointSizeF(letter.pointSizeF() - 0.5);
        else
            break;
    }
    besturing->setFont(letter);
}

} // namespace tkr::relaties
