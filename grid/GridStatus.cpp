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
    Staat().BewerkModus.clear();
    KolomIndex = 0;
    RegelNummer = 0;
    Staat().HuidigDagboek = {};
    Staat().HuidigeRelatieSoort.clear();
}

} // namespace tkr
