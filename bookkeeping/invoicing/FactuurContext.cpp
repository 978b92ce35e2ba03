/*
 * Parks one invoice in a static slot: a second hand-over replaces the first, and taking it empties
 * the slot for the next.
 */
#include "bookkeeping/invoicing/FactuurContext.h"

#include <utility>

namespace tkr::facturen {

namespace {

std::optional<FactuurContext>& doorgegeven()
{
    static std::optional<FactuurContext> factuur;
    return factuur;
}

} // namespace

void GeefFactuurDoor(FactuurContext factuur)
{
    doorgegeven() = std::move(factuur);
}

std::optional<FactuurContext> NeemDoorgegevenFactuur()
{
    return std::exchange(doorgegeven(), std::nullopt);
}

} // namespace tkr::facturen
