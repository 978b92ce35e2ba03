/*
 * Copies the current menu command out of the shared state and writes it back on request.
 */
#include "shell/screens/SchermStaat.h"

#include "common/state/SharedState.h"

namespace tkr::lijsten {

SchermStaat SchermStaat::Bewaar()
{
    SchermStaat s;
    s.menuknop = Staat().HuidigeMenuknop;
    return s;
}

void SchermStaat::Herstel() const
{
    // Overwrites any command set since Bewaar; the copy stays, so repeating is harmless.
    Staat().HuidigeMenuknop = menuknop;
}

} // namespace tkr::lijsten
