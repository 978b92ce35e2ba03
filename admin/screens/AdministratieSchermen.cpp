#include "admin/screens/AdministratieSchermen.h"

#include "admin/screens/frmAdministratieKiezenNew.h"
#include "admin/screens/frmVanDBFnaarMDB.h"
#include "shell/ui/MDIForm1.h"

namespace tkr::admin {

void RegistreerAdministratieSchermen()
{
    MDIForm1::RegistreerScherm(
        "frmAdministratieKiezenNew", [](MDIForm1&) { return new frmAdministratieKiezenNew; });
    MDIForm1::RegistreerScherm("frmVanDBFnaarMDB", [](MDIForm1&) { return new frmVanDBFnaarMDB; });
}

} // namespace tkr::admin
