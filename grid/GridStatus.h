#pragma once
// Shared state of the grid editor: the per-cell flags the screens set for the
// current column, the row copies and the editor's own values. The
// program values the editor reads and writes (KolomIndex, RegelNummer,
// HuidigDagboek ...) are the program-wide ones of the shell and the data access; the
// editing state of a grid is its screen's (RasterStaat.h), its rules come from its
// screen too. One program-wide instance.
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"

#include <map>
#include <string>
#include <vector>

namespace tkr {

struct GridStatus {
    // Per-cell flags the screens set for the current column.
    int CelWijzigbaar = -1; // 0: typing and Backspace are refused
    int CelMetOpmaak = 0; // -1: input goes through the cell format
    int CelWaardeGoed = -1; // -1: the value of the cell is accepted
    int WijzigenToegestaan = 0; // -1: the record may be changed; the drop-down opens only then
    int ComboVernieuwen = 0; // -1: refill the drop-down when it next gets the focus
    int VerplaatsingWeigeren = 0; // 1: the next MoveToCell makes no move

    std::vector<std::string> RegelKopie; // the row as it was, every column of the grid
    std::map<int, std::vector<std::string>> RegelKopieBewaard; // saved copies by the screen's copy number
    int BewerkRegel = 0; // grid row being edited
    std::string Herkomst; // where the screen was opened from
    bool SorteerAflopend = false;
    int LaatsteSorteerKolom = 0;
    int StartToets = 0; // last key code pressed on a home screen

    // Values of screens that are not built yet, which the editor reads.
    int PostenPerFactuur = 0;
    int AantalKlanten = 0;

    // The text column `kolom` had before the change; empty for a column not kept.
    std::string OudeTekst(int kolom) const
    {
        return kolom >= 0 && static_cast<size_t>(kolom) < RegelKopie.size()
            ? RegelKopie[static_cast<size_t>(kolom)]
            : std::string();
    }
};

// The program-wide instance.
GridStatus& Gedeeld();
// Back to the values at start (a fresh program, or a fresh test), the program-wide
// screen state included.
void HerstelGridStatus();

} // namespace tkr
