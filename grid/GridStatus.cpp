#include "grid/GridStatus.h"

namespace tkr {

void HerstelGridStatus()
{
    Staat().BewerkModus.clear();
    KolomIndex = 0;
    RegelNummer = 0;
    Staat().ToonAllePosten = 0;
    Staat().AlleenOmzetRekeningen = 0;
    Staat().HuidigDagboek = {};
    Staat().RapportSoort.clear();
}

} // namespace tkr
