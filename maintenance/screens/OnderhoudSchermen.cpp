#include "maintenance/screens/OnderhoudSchermen.h"

#include "common/routines/Module1ext.h"
#include "maintenance/backup/BackupEnRestore.h"

#include "schermnamen/Onderhoud.h"
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmDownLoad.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "maintenance/screens/frmWoordenBoek.h"
#include "platform/shell/HtmlHelp.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/MenuTabel.h"
#include "shell/menu/Menus.h"

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen()
{
    // A restore stopped half-way leaves its work copy beside the administration until the
    // administration is opened next.
    module1ext::ZetVoorOpenen([](const std::filesystem::path& d) { backup::RuimOnderbrokenTerugzettenOp(d); });
    menu::RegistreerScherm(
        schermnaam::BackupenRestore, [](const menu::Opening& o) { return new frmBackupenRestoreNew(o); });
    menu::RegistreerScherm(schermnaam::MutatieBestandBeheer,
        [](const menu::Opening& o) { return new frmMutatieBestandBeheer(o); });
    menu::RegistreerScherm(schermnaam::DownLoad, [] { return new frmDownLoad; });
    menu::RegistreerScherm(schermnaam::WoordenBoek, [] { return new frmWoordenBoek; });
    // The Help menus: the entry's page in the help book of its product.
    menu::RegistreerActie(menu::kActieHelp, [](const menu::MenuIngang& e) {
        const bool service = e.product == menu::Product::ServicePlanning;
        shell::ToonHelp(help::Gedeeld().HHSetHelpFile(1, service ? Product::Service : Product::Boekhouding),
            e.argument ? e.argument : "");
    });
}

} // namespace tkr::onderhoud
