/*
 * Keeps one pending request in a process-wide slot until it is taken; a newer one overwrites it.
 */
#include "bookkeeping/booking/editor/RegelOverdracht.h"

#include <utility>

namespace tkr::boeking {

namespace {

std::optional<OverzichtOpening>& gegeven()
{
    static std::optional<OverzichtOpening> opening;
    return opening;
}

} // namespace

void GeefTeOpenenRegel(std::optional<int64_t> regel)
{
    // Even without a line the slot is filled, which differs from no request.
    gegeven() = OverzichtOpening { regel };
}

std::optional<OverzichtOpening> NeemTeOpenenRegel()
{
    // Reading empties the slot, so a second take yields nothing.
    return std::exchange(gegeven(), std::nullopt);
}

} // namespace tkr::boeking
