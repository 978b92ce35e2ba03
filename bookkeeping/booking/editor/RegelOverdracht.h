#pragma once
// The mutation overview opens the booking screen on one of its lines: it hands the line
// (none: the screen starts on its first line) to the screen it opens, before the load,
// and the booking screen shows the overview again when it closes.
#include <cstdint>
#include <optional>

namespace tkr::boeking {

struct OverzichtOpening {
    std::optional<int64_t> regel;
};

// The booking screen as the overview opens it; its load takes the opening.
class OpentOpOverzichtRegel {
public:
    virtual ~OpentOpOverzichtRegel() = default;
    virtual void NeemOverzichtOpeningOver(OverzichtOpening opening) = 0;
};

} // namespace tkr::boeking
