#pragma once
// What the machine card does when its action is confirmed, without its widgets: the rows
// as typed are stored in the mode the card was opened in, and the home screen (through
// its port, when it is loaded) shows the result.
#include "service/machines/MachineOpslag.h"
#include "common/state/Bewerking.h"

namespace tkr::service {

// Invoeren: a new machine, the home screen on the customer's first machine with the new
// count. Wijzigen: the machine rewritten; row 2 becomes the type of the kind it now has
// and the home screen's machine grid shows the rows. Verwijderen: the machine deleted,
// the home screen one machine back. What the store throws reaches the caller, with
// nothing written.
void VoerMachineKaartUit(lijsten::Bewerking modus, MachineRijen& rijen);

} // namespace tkr::service
