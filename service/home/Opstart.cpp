/*
 * Locates the service database and makes it, and the folders the service product uses, where they
 * are missing.
 */
#include "service/home/Opstart.h"

#include "common/routines/Module1ext.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "service/layout/ServiceLayout.h"

#include <system_error>

namespace tkr::service {

std::filesystem::path ServiceDatabaseBestand()
{
    return std::filesystem::path(module1ext::ServiceDatabaseMap())
        / (std::string("Zept") + db::kDatabaseExtension);
}

bool MaakServiceDatabaseAlsNieuw()
{
    const auto bestand = ServiceDatabaseBestand();
    std::error_code ec;
    if (std::filesystem::exists(bestand, ec))
        return false;
    MaakServiceBestand(bestand);
    return true;
}

void MaakServiceMappen()
{
    std::error_code ec;
    // A folder that exists is no error. A failure stays in ec, so no filesystem_error is thrown
    // and the next folder is still tried.
    for (const char* map : { "Files", "Servicerapport" })
        std::filesystem::create_directories(std::filesystem::path(App::Path()) / map, ec);
}

} // namespace tkr::service
