/*
 * Makes a control's font smaller in small steps until the text fits the room it has, then sets
 * that font on the control.
 */
#include "bookkeeping/relations/LetterMaat.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

namespace tkr::relaties {

void PasLetterInBreedte(QWidget* besturing, const QString& tekst, int ruimte)
{
    QFont letter = besturing->font();
    if (ruimte < 0)
        ruimte = besturing->width() - 4;
    const bool inPixels = letter.pointSizeF() <= 0;
    // Stops at 6 points or 8 pixels even when the text is still too wide: from 10 points that
    // takes 8 steps of 0.5.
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
