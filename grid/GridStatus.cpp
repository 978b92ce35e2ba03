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
    KeuzeKolom = -1;
    ZoekenAan = 0;
    CelBewerken = 0;
    BewerkModus.clear();
    KolomWisselen = -1;
    ZoekTekst.clear();
    EersteKolom = 0;
    EnterNaarScherm = 0;
    KlikKiestRij = 0;
    HuidigeMenuknop.clear();
    KolomIndex = 0;
    RegelNummer = 0;
    ToonAllePosten = 0;
    AlleenOmzetRekeningen = 0;
    HuidigDagboek = {};
    HuidigeRelatieSoort.clear();
    RapportSoort.clear();
}

} // namespace tkr
