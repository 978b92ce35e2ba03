#include "grid/GridStatus.h"

namespace tkr {

namespace {
GridStatus status;
}

GridStatus& Gedeeld()
{
    return status;
}
void HerstelGridStatus()
{
    status = GridStatus();
}

} // namespace tkr
