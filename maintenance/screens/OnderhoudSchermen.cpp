#include "maintenance/screens/OnderhoudSchermen.h"

#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "shell/ui/MDIForm1.h"

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen()
{
    MDIForm1::RegistreerScherm("frmBackupenRestoreNew", [](MDIForm1&) { return new frmBackupenRestoreNew; });
    MDIForm1::RegistreerScherm(
        "frmMutatieBestandBeheer", [](MDIForm1&) { return new frmMutatieBestandBeheer; });
}

} // namespace tkr::onderhoud
