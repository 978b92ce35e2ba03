#pragma once
// The line the booking screen opens on, handed by the screen that opens it (the mutation
// overview's Enter on a line). The booking screen takes it once, when it loads, so it
// never reaches a later booking screen.
#include <cstdint>
#include <optional>

namespace tkr::boeking {

void GeefTeOpenenRegel(int64_t regel);
// The handed line, taken; nothing when none is handed.
std::optional<int64_t> NeemTeOpenenRegel();

} // namespace tkr::boeking
