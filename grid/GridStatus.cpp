/*
 * Sets the position values KolomIndex and RegelNummer back to zero.
 */
#include "grid/GridStatus.h"

namespace tkr {

void HerstelGridStatus()
{
    KolomIndex = 0;
    RegelNummer = 0;
}

} // namespace tkr
