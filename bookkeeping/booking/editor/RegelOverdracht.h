#pragma once
// The mutation overview opens the booking screen on one of its lines: it hands the
// journal and the line (none: the screen starts on its first line) through the screen's
// door (schermnaam::Balans1OpRegel), and the booking screen shows the overview again when
// it closes.
#include "records/MutatieBoeken.h"

#include <cstdint>
#include <optional>

namespace tkr::boeking {

struct OverzichtOpening {
    Boekingsdagboek dagboek {};
    std::optional<int64_t> regel;
    // Opened by the overview; false when the screen was opened by its name alone.
    bool vanuitOverzicht = false;
};

} // namespace tkr::boeking
