#include "shell/screens/SchermStaat.h"

#include "common/state/SharedState.h"
#include "grid/GridStatus.h"

namespace tkr::lijsten {

SchermStaat SchermStaat::Bewaar()
{
    SchermStaat s;
    s.keuzeKolom = Staat().KeuzeKolom;
    s.zoekenAan = Staat().ZoekenAan;
    s.celBewerken = Staat().CelBewerken;
    s.kolomWisselen = Staat().KolomWisselen;
    s.enterNaarScherm = Staat().EnterNaarScherm;
    s.klikKiestRij = Staat().KlikKiestRij;
    s.bewerkModus = Staat().BewerkModus;
    s.zoekTekst = Staat().ZoekTekst;
    s.eersteKolom = Staat().EersteKolom;
    s.kolomIndex = KolomIndex;
    s.regelKopie = Gedeeld().RegelKopie;
    s.menuknop = Staat().HuidigeMenuknop;
    return s;
}

void SchermStaat::Herstel() const
{
    Staat().KeuzeKolom = keuzeKolom;
    Staat().ZoekenAan = zoekenAan;
    Staat().CelBewerken = celBewerken;
    Staat().KolomWisselen = kolomWisselen;
    Staat().EnterNaarScherm = enterNaarScherm;
    Staat().KlikKiestRij = klikKiestRij;
    Staat().BewerkModus = bewerkModus;
    Staat().ZoekTekst = zoekTekst;
    Staat().EersteKolom = eersteKolom;
    KolomIndex = kolomIndex;
    Gedeeld().RegelKopie = regelKopie;
    Staat().HuidigeMenuknop = menuknop;
}

} // namespace tkr::lijsten
