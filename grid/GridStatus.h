#pragma once
// The program values the grid editor reads and writes besides its screen's editing state
// (RasterStaat.h, its edit mode and current column and row included): the journal of the
// shell and the data access.
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"

namespace tkr {

// Back to the values at start (a fresh program, or a fresh test).
void HerstelGridStatus();

} // namespace tkr
