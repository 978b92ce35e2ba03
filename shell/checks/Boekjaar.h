#pragma once
// The booking-year check of an opened administration and the rule that account 1999
// (equity at the start of the year) is used once, in the opening balance only.
#include "grid/RasterStaat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tkr::module1ext {

// What the booking-year check needs of the home screen: its account check.
std::function<void(int16_t)>& ControleerRekeningenHandler();

// Reads the booking year of the open administration (DatabaseConnectie) into BoekjaarVan,
// BoekjaarTot and BoekjaarOngeldig, and keeps the mark MVorig: -1 after opening, 0 when
// the home screen closes.
void ControleerBoekjaar(int16_t Controleren);

// Where account 1999 is typed: a booking line, the account picker of the booking screen,
// or elsewhere (the rule does not concern it).
enum class Rekening1999Vanuit { Anders, Boekingsregel, Rekeningkiezer };

// The state the 1999 rule reads from the calling screen.
struct Rekening1999Invoer {
    Rekening1999Vanuit vanuit = Rekening1999Vanuit::Anders;
    std::string dagboekSoort; // kind of the current journal ("B" opening balance)
    std::string rekening; // column 1 of the current grid row
    std::vector<std::string> oudeRijWaarden; // that row's cells before the edit
    std::string boekingsRekening; // column 1 of the booking screen's row (picker)
};
// -1 when account 1999 is refused (a banner was shown), 0 when accepted or not
// concerned. `celWaardeGoed` and whether the cursor of `raster` (the calling screen's
// grid) may move on follow the outcome. The picker's accepted account moves the booking
// line it answers (`regel`, the editing state of the booking screen's grid) on to its
// account field.
int16_t ControleerRekening1999(const Rekening1999Invoer& invoer, int16_t& celWaardeGoed, RasterStaat& raster,
    RasterStaat* regel = nullptr);

} // namespace tkr::module1ext
