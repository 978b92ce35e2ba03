#include "app/Programma.h"

#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "maintenance/screens/OnderhoudSchermen.h"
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
    grootboek::RegistreerRekeningSchermen();
    dagboeken::RegistreerDagboekSchermen();
    onderhoud::RegistreerOnderhoudSchermen();
}

} // namespace tkr::programma
