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
    KolomIndex = 0;
    RegelNummer = 0;
    Staat().ToonAllePosten = 0;
    Staat().AlleenOmzetRekeningen = 0;
    Staat().HuidigDagboek = {};
    Staat().HuidigeRelatieSoort.clear();
    Staat().RapportSoort.clear();
}

} // namespace tkr
