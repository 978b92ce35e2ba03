#include "admin/screens/AdministratieSchermen.h"

#include "admin/chooser/AdministratieKiezer.h"

#include "admin/screens/frmAdministratieKiezenNew.h"
#include "admin/screens/frmVanDBFnaarMDB.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"

namespace tkr::admin {

void RegistreerAdministratieSchermen()
{
    MDIForm1::RegistreerScherm(
        "frmAdministratieKiezenNew", [](MDIForm1&) { return new frmAdministratieKiezenNew; });
    MDIForm1::RegistreerScherm("frmVanDBFnaarMDB", [](MDIForm1&) { return new frmVanDBFnaarMDB; });
    // The hidden entry "Aanpassen" brings the open administration to the current layout.
    menu::RegistreerActie(
        menu::kActieDatabaseAanpassen, [](const menu::MenuIngang&) { PasHuidigeDatabaseAan(); });
}

} // namespace tkr::admin
