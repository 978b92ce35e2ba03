#pragma once
// What the booking screen is opened on through its door (schermnaam::Balans1OpRegel): the
// journal it books on until it closes, chosen in the journal list or handed by the
// mutation overview, and the overview's line it starts on.
#include "records/MutatieBoeken.h"

#include <cstdint>
#include <optional>

namespace tkr::boeking {

struct OverzichtOpening {
    Boekingsdagboek dagboek {};
    std::optional<int64_t> regel; // the overview's line (none: the screen's first line)
    // Opened by the overview, which it shows again when it closes.
    bool vanuitOverzicht = false;
};

} // namespace tkr::boeking
