#include "maintenance/screens/OnderhoudSchermen.h"

#include "common/schermnamen/Onderhoud.h"
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmDownLoad.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "shell/menu/Menus.h"

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen()
{
    menu::RegistreerScherm(schermnaam::BackupenRestore, [] { return new frmBackupenRestoreNew; });
    menu::RegistreerScherm(schermnaam::MutatieBestandBeheer, [] { return new frmMutatieBestandBeheer; });
    menu::RegistreerScherm(schermnaam::DownLoad, [] { return new frmDownLoad; });
}

} // namespace tkr::onderhoud
