#pragma once
// The program values the grid editor reads and writes besides its screen's editing state
// (RasterStaat.h, its edit mode included): the current column and row (KolomIndex,
// RegelNummer).
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"

namespace tkr {

// Back to the values at start (a fresh program, or a fresh test).
void HerstelGridStatus();

} // namespace tkr
