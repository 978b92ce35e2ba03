#include "shell/screens/SchermStaat.h"

#include "common/state/SharedState.h"

namespace tkr::lijsten {

SchermStaat SchermStaat::Bewaar()
{
    SchermStaat s;
    s.kolomIndex = KolomIndex;
    return s;
}

void SchermStaat::Herstel() const
{
    KolomIndex = kolomIndex;
}

} // namespace tkr::lijsten
