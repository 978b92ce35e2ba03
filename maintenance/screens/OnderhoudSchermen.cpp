#include "maintenance/screens/OnderhoudSchermen.h"

#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "shell/menu/Menus.h"

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen()
{
    menu::RegistreerScherm("frmBackupenRestoreNew", [] { return new frmBackupenRestoreNew; });
    menu::RegistreerScherm("frmMutatieBestandBeheer", [] { return new frmMutatieBestandBeheer; });
}

} // namespace tkr::onderhoud
