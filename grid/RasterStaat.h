#pragma once
// The editing state of one screen's grid: its edit mode, which column has the drop-down,
// whether typing searches, whether a cell is being edited, where the cursor stands and
// may go, the row its search found, and what Enter and a click do. Each of these changes
// while the grid is edited, by the editor or by the screen's logic; the screen's load
// gives them their first values (InitialiseerScherm). What the editor does for a screen
// and never changes while it shows is the screen's rules (SchermRegels, GridHost.h).
// The screen that owns the grid holds its state (GridHost); the grid editor and the
// screen's logic read and change that screen's state only, so a pick list over a screen
// has its own and leaves the screen's as it was.
#include "common/state/Bewerking.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tkr {

struct RasterStaat {
    lijsten::Bewerking Modus = lijsten::Bewerking::Geen; // what the screen does with its current line
    int64_t KeuzeKolom = -1; // grid column with the drop-down list (-1 none)
    int16_t ZoekenAan = 0; // -1: typing outside an edit searches the grid
    int16_t CelBewerken = 0; // -1: a cell is being edited, the next key starts its text anew
    int16_t KolomWisselen = 0; // -1: the cursor may move to another column
    std::string ZoekTekst; // text typed so far for the grid search
    int64_t EersteKolom = 0; // leftmost column the cursor may stand in
    // The column the cursor stands in, or goes to when the screen's logic moves it: the
    // editor and the screen hand it to each other here.
    int64_t HuidigeKolom = 0;
    // The row the search found, or the row being edited.
    int64_t HuidigeRegel = 0;
    int16_t EnterNaarScherm = 0; // -1: Enter on a browsed grid goes to the screen
    int16_t KlikKiestRij = 0; // -1: a click on a data row picks it and closes the list
    // The field of the line being entered on a line-entry grid (booking lines, invoice
    // lines); not 0 while a line is half entered, and the menus wait until it is stored
    // or abandoned.
    int64_t InvoerStap = 0;

    // What the screen sets for its current column before the editor reads it.
    int CelWijzigbaar = -1; // 0: typing and Backspace are refused
    int CelMetOpmaak = 0; // -1: input goes through the cell format
    int CelWaardeGoed = -1; // -1: the value of the cell is accepted
    int WijzigenToegestaan = 0; // -1: the record may be changed; the drop-down opens only then
    int ComboVernieuwen = 0; // -1: refill the drop-down when it next gets the focus
    int VerplaatsingWeigeren = 0; // 1: the next MoveToCell makes no move

    std::vector<std::string> RegelKopie; // the row as it was, every column of the grid
    std::map<int, std::vector<std::string>> RegelKopieBewaard; // saved copies by the screen's copy number
    int BewerkRegel = 0; // grid row being edited
    bool SorteerAflopend = false;
    int LaatsteSorteerKolom = 0;

    // The screen's own values that the editor's keys and search read (and Herkomst, which
    // the editor clears when an Insert comes from the drop-down).
    std::string Herkomst; // where the screen was opened from
    int PostenPerFactuur = 0; // -1: the items list can switch to items per invoice
    int AantalKlanten = 0; // the customers the customer list searches

    int16_t AllePosten = 0; // -1: F5 has switched the list to all items, 0: open items only
    int64_t FocusKolom = -1; // the column the cursor goes to when the grid gets the focus (-1 none)

    // The text column `kolom` had before the change; empty for a column not kept.
    std::string OudeTekst(int kolom) const
    {
        return kolom >= 0 && static_cast<size_t>(kolom) < RegelKopie.size()
            ? RegelKopie[static_cast<size_t>(kolom)]
            : std::string();
    }
};

} // namespace tkr
