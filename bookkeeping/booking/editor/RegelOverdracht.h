#pragma once
// The mutation overview opens the booking screen on one of its lines: it hands the line
// (none: the screen starts on its first line), and the booking screen shows the overview
// again when it closes. The booking screen takes the hand-over once, when it loads, so it
// never reaches a later booking screen.
#include <cstdint>
#include <optional>

namespace tkr::boeking {

struct OverzichtOpening {
    std::optional<int64_t> regel;
};

void GeefTeOpenenRegel(std::optional<int64_t> regel);
// The hand-over, taken; nothing when the screen is not opened for the overview.
std::optional<OverzichtOpening> NeemTeOpenenRegel();

} // namespace tkr::boeking
