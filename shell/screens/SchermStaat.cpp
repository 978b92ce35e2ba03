#include "shell/screens/SchermStaat.h"

#include "common/state/SharedState.h"
#include "grid/GridStatus.h"

namespace tkr::lijsten {

SchermStaat SchermStaat::Bewaar()
{
    SchermStaat s;
    s.kolomIndex = KolomIndex;
    s.regelKopie = Gedeeld().RegelKopie;
    s.menuknop = Staat().HuidigeMenuknop;
    return s;
}

void SchermStaat::Herstel() const
{
    KolomIndex = kolomIndex;
    Gedeeld().RegelKopie = regelKopie;
    Staat().HuidigeMenuknop = menuknop;
}

} // namespace tkr::lijsten
