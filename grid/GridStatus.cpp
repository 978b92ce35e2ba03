#include "grid/GridStatus.h"

namespace tkr {

void HerstelGridStatus()
{
    Staat().HuidigDagboek = {};
}

} // namespace tkr
