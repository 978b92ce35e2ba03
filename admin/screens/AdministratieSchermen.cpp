/*
 * Hands the menu a factory per screen and one action as lambdas, so registering itself builds no
 * window and upgrades nothing.
 */
#include "admin/screens/AdministratieSchermen.h"

#include "admin/chooser/AdministratieKiezer.h"

#include "admin/screens/frmAdministratieKiezenNew.h"
#include "admin/screens/frmVanDBFnaarMDB.h"
#include "schermnamen/Administratie.h"
#include "shell/menu/Menus.h"
#include "shell/menu/OpenDagboek.h"

namespace tkr::admin {

void RegistreerAdministratieSchermen()
{
    // The chooser passes the opening on to its LijstScherm base.
    menu::RegistreerScherm(schermnaam::AdministratieKiezen,
        [](const menu::Opening& o) { return new frmAdministratieKiezenNew(o); });
    menu::RegistreerScherm(schermnaam::VanDBFnaarMDB, [] { return new frmVanDBFnaarMDB; });
    // The hidden entry "Aanpassen" brings the open administration to the current layout.
    menu::RegistreerActie(menu::kActieDatabaseAanpassen, [](const menu::MenuIngang&) {
        // Evaluated when the action runs, not at registration, so the value is current.
        PasHuidigeDatabaseAan(menu::OpenDagboekverschil());
    });
}

} // namespace tkr::admin
