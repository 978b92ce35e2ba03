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
    Staat().KeuzeKolom = -1;
    Staat().ZoekenAan = 0;
    Staat().CelBewerken = 0;
    Staat().BewerkModus.clear();
    Staat().KolomWisselen = -1;
    Staat().ZoekTekst.clear();
    Staat().EersteKolom = 0;
    Staat().EnterNaarScherm = 0;
    Staat().KlikKiestRij = 0;
    KolomIndex = 0;
    RegelNummer = 0;
    Staat().ToonAllePosten = 0;
    Staat().AlleenOmzetRekeningen = 0;
    Staat().HuidigDagboek = {};
    Staat().HuidigeRelatieSoort.clear();
    Staat().RapportSoort.clear();
}

} // namespace tkr
