#include "app/Programma.h"

#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "bookkeeping/cards/frmRelatieKaart.h"
#include "bookkeeping/home/frmBoekhouding.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "maintenance/screens/OnderhoudSchermen.h"
#include "output/preview/frmPreview.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace tkr::programma {

void MaakDemoBijEersteStart()
{
    namespace fs = std::filesystem;
    const fs::path map = fs::path(App::Path()) / "Database";
    std::error_code ec;
    if (fs::exists(map, ec))
        return;
    fs::create_directories(map / "DEMO", ec);
    try {
        db::Connection c;
        admin::MaakAdministratieBestand(map / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension), c);
    } catch (const std::exception&) {
        // The start goes on; the main window tells that there is no administration.
    }
}

void RegistreerSchermen()
{
    admin::RegistreerAdministratieSchermen();
    boekhouding::RegistreerBoekhoudingSchermen();
    onderhoud::RegistreerOnderhoudSchermen();
    relaties::RegistreerRelatieSchermen();
    kaarten::RegistreerKaartSchermen();
    Preview::RegistreerPreview();
}

} // namespace tkr::programma
