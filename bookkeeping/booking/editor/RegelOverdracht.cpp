#include "bookkeeping/booking/editor/RegelOverdracht.h"

#include <utility>

namespace tkr::boeking {

namespace {

std::optional<int64_t>& gegeven()
{
    static std::optional<int64_t> regel;
    return regel;
}

} // namespace

void GeefTeOpenenRegel(int64_t regel)
{
    gegeven() = regel;
}

std::optional<int64_t> NeemTeOpenenRegel()
{
    return std::exchange(gegeven(), std::nullopt);
}

} // namespace tkr::boeking
