#pragma once
// Mouse-wheel scrolling for one screen at a time: the grid screens, the print preview
// and the service report entry screen hook themselves as they load.
#include "common/state/Bewerking.h"

#include <cstdint>

class QScrollBar;
class QWidget;

namespace tkr::MousewheelExt {

// The grid editor of a grid screen, as the wheel uses it.
class RasterEditor {
public:
    virtual ~RasterEditor() = default;
    virtual int Col() const = 0;
    virtual void SetCol(int kolom) = 0;
    virtual void SetBlnKeyCode(int16_t waarde) = 0;
    virtual void Tb_KeyDown(int toetsCode, int shift) = 0;
    virtual void Muis() = 0;
    // The edit mode of the screen the editor serves.
    virtual lijsten::Bewerking& Modus() = 0;
};

// Tells which grid editor a screen holds (its member clsmshflexgrid); nullptr clears it.
void ZetRasterEditor(QWidget* scherm, RasterEditor* editor);

// What the wheel moves on a screen: the grid cursor (through the screen's grid editor),
// the print preview's page bar, the service report entry's bar, or nothing.
enum class Wiel { Niets, Raster, Voorbeeld, Rapport };

// Hooks the screen (the previous one is unhooked first). With `eindigtBewerking` a turn
// first ends the screen's edit mode (the VAT classification and the account settings).
void KoppelMuiswiel(QWidget* scherm, Wiel wiel, bool eindigtBewerking = false);
// Hooks a screen whose wheel moves its scroll bar `balk` (the preview's page bar, the
// report entry's bar): the screen hands its own bar.
void KoppelMuiswiel(QWidget* scherm, Wiel wiel, QScrollBar* balk);
void OntkoppelMuiswiel();
// The hooked screen, or nullptr (also after it was closed).
QWidget* GekoppeldScherm();
// One wheel turn on the hooked screen: positive away from the user, 120 per notch.
void VerwerkMuiswiel(int delta);

} // namespace tkr::MousewheelExt
