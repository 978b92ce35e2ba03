#pragma once
// The editing state of one screen's grid: its edit mode, which column has the drop-down,
// whether typing searches, whether a cell is being edited, where the cursor may go, and
// what Enter and a click do. The screen that owns the grid holds it (GridHost) and sets it in its load;
// the grid editor and the screen's logic read and change that screen's state only, so a
// pick list over a screen has its own and leaves the screen's as it was.
#include "common/state/Bewerking.h"

#include <cstdint>
#include <string>

namespace tkr {

struct RasterStaat {
    lijsten::Bewerking Modus = lijsten::Bewerking::Geen; // what the screen does with its current line
    int64_t KeuzeKolom = -1; // grid column with the drop-down list (-1 none)
    int16_t ZoekenAan = 0; // -1: typing outside an edit searches the grid
    int16_t CelBewerken = 0; // -1: a cell is being edited, the next key starts its text anew
    int16_t KolomWisselen = 0; // -1: the cursor may move to another column
    std::string ZoekTekst; // text typed so far for the grid search
    int64_t EersteKolom = 0; // leftmost column the cursor may stand in
    int16_t EnterNaarScherm = 0; // -1: Enter on a browsed grid goes to the screen
    int16_t KlikKiestRij = 0; // -1: a click on a data row picks it and closes the list
};

} // namespace tkr
