#pragma once
// The program values the grid editor and its screens read besides each grid's own editing
// state (RasterStaat.h: its edit mode, current column and row included): the open
// administration's state and the values of the data access.
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
