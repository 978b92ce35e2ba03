#include "shell/screens/SchermStaat.h"

#include "common/state/SharedState.h"
#include "grid/GridStatus.h"

namespace tkr::lijsten {

SchermStaat SchermStaat::Bewaar()
{
    SchermStaat s;
    s.keuzeKolom = KeuzeKolom;
    s.zoekenAan = ZoekenAan;
    s.celBewerken = CelBewerken;
    s.kolomWisselen = KolomWisselen;
    s.enterNaarScherm = EnterNaarScherm;
    s.klikKiestRij = KlikKiestRij;
    s.bewerkModus = BewerkModus;
    s.zoekTekst = ZoekTekst;
    s.eersteKolom = EersteKolom;
    s.kolomIndex = KolomIndex;
    s.regelKopie = Gedeeld().RegelKopie;
    s.menuknop = HuidigeMenuknop;
    return s;
}

void SchermStaat::Herstel() const
{
    KeuzeKolom = keuzeKolom;
    ZoekenAan = zoekenAan;
    CelBewerken = celBewerken;
    KolomWisselen = kolomWisselen;
    EnterNaarScherm = enterNaarScherm;
    KlikKiestRij = klikKiestRij;
    BewerkModus = bewerkModus;
    ZoekTekst = zoekTekst;
    EersteKolom = eersteKolom;
    KolomIndex = kolomIndex;
    Gedeeld().RegelKopie = regelKopie;
    HuidigeMenuknop = menuknop;
}

} // namespace tkr::lijsten
