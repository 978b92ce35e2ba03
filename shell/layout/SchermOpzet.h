#pragma once
// Set-up and placement of the screens inside the main window.
#include "common/state/Bewerking.h"

#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace tkr {
class GridHost;
}

namespace tkr::module1ext {

// How a screen's grid starts when the screen loads: the first values of its editing state
// (RasterStaat), which the editor and the screen's logic change while the grid is edited.
// What the editor does for the screen throughout is its SchermRegels (GridHost.h).
struct RasterRegels {
    int64_t keuzeKolom = -1; // grid column with the drop-down list (-1 none)
    bool zoekenAan = false; // typing outside an edit searches the grid
    bool celBewerken = false; // a cell is being edited: the next key starts its text anew
    lijsten::Bewerking bewerking = lijsten::Bewerking::Geen; // what the screen does with its current line
    bool kolomWisselen = false; // the cursor may move to another column
    int64_t eersteKolom = 0; // leftmost column the cursor may stand in
    bool enterNaarScherm = false; // Enter on a browsed grid goes to the screen
    bool klikKiestRij = false; // a click on a data row picks it and closes the list
};
// Key preview on, and the editing state of the screen's grid started from `regels`; the
// search text starts empty.
void InitialiseerScherm(GridHost* scherm, const RasterRegels& regels);
// Size factor, placement by the main window's state, the home screen's font size, and
// captions that do not fit their boxes at that size made smaller (TekstInpassen.h).
// Where a screen goes in the maximised main window: centred, as the home screen (top left;
// it also keeps its own font), as the splash screen (near the top left), or where it is
// (the account picker over the booking screen).
enum class SchermPlaats { Midden, Hoofdscherm, Splash, Blijft };
void PasSchermGrootteAan(QWidget* scherm, SchermPlaats plaats = SchermPlaats::Midden);
// A home screen hands its date box as it loads: every other screen of its product takes
// that box's font size (times the size factor) for all its controls.
void ZetDatumvakVanThuis(QWidget* datumvak);
void CentreerScherm(QWidget* scherm);
void PlaatsSchermBijHoofdscherm(QWidget* scherm);
void ZetTabStopsUit(QWidget* scherm);
void ZetTabStopAan(QWidget* scherm);
void WisSchermPositie(QWidget* scherm);
// The button row's accelerator: Insert acts as I, Delete as V; the first visible and
// enabled button of `Command1` whose accelerator letter matches gets the focus and the
// key code becomes 0.
void KiesKnopMetSneltoets(int16_t& toetsCode, QWidget* besturing);
// The visible, enabled button whose caption marks `letter` (upper case) after its "&".
QPushButton* KnopMetSneltoets(const std::vector<QPushButton*>& knoppen, int letter);

// -1 when the reference is empty.
template <class T> int16_t IsNiets(const T* p)
{
    return p ? 0 : -1;
}

// The name of a control without its array index ("Command1(2)" and "Command1_2" give "Command1").
std::string BasisNaam(const QWidget* besturing);
// Index of a control array element (-1 when the name has none).
int ArrayIndex(const QWidget* besturing);
// The window that holds a screen inside the main window (its sub-window), or the screen.
QWidget* SchermVenster(QWidget* scherm);
// The sub-window that holds `besturing` (a screen or a control on it) becomes the active
// one of the main window, in front of the others; nothing when it lies in none.
void ZetVenstervoor(QWidget* besturing);
// The sub-window that holds `scherm` stands centred over the one that holds `besturing` (a
// screen or a control on it); nothing when either lies in none.
void ZetMiddenOver(QWidget* scherm, QWidget* besturing);

} // namespace tkr::module1ext
