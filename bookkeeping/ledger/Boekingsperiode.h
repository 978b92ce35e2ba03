#pragma once
// The rules every booking screen applies to a typed date and to a change of a stored
// line: the date against the booking period, the period number it gets, closed
// bookings, and two routines over the booking file (the earliest date and the
// numbering of the opening balance).
#include "grid/RasterStaat.h"

#include <string>

namespace tkr::boekhouding {

// True when `datum` may be booked. A date before the booking period is refused every
// time; a date after it is refused once with a question and accepted at the second
// try. `poging` belongs to the calling screen and carries that second try.
// `gridKolom` is set to the date column (6) when `datum` is no date.
// Sets whether the cursor of `raster` (the calling screen's grid) may move on.
bool ValtDatuminBoekingsperiode(RasterStaat& raster, int& gridKolom, const std::string& datum, int& poging);

// True when the date lies in the booking period (invoice entry checks this first); the
// cursor of `raster` may move on only then.
bool IsBoekJaarGelijkAanFactuurJaar(RasterStaat& raster, const std::string& tekst);

// True (with a red banner) when line `regelnummer`, or in the invoice journal the
// invoice `factuur`, is closed. `celWaardeGoed` and whether the cursor of `raster` may
// move on are 0 while it is closed and -1 otherwise; a line number that is no number
// leaves them.
bool IsBoekingEchtDicht(RasterStaat& raster, const std::string& regelnummer, const std::string& factuur,
    const std::string& datum, int& celWaardeGoed, const std::string& dagboekSoort);

// The period number of `datum` in a booking period of that length: the month for a
// month, the quarter for a quarter, otherwise 1 (and always 1 in the opening balance,
// journal kind "B").
int BerekenPeriodeobvLengte(const std::string& datum, const std::string& cpVanPeriode,
    const std::string& cpTotPeriode, const std::string& dagboekSoort);
// The period number a line of a journal of kind `dagboekSoort` dated `datum` gets in the
// administration's booking period.
int PeriodeInBoekjaar(const std::string& datum, const std::string& dagboekSoort);

// Stores the earliest of the first day of the booking year and the earliest booking
// date as the earliest date, the first day of the year and the period start.
void BewaarVroegsteDatum();

// Numbers the opening-balance lines 1, 2, 3 ... by account, relation and invoice.
void HerNummeringRegels();

} // namespace tkr::boekhouding
