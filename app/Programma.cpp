/*
 * Prepares the program before its main window exists. One function makes a first administration
 * when the program folder has none, and the other sets two database hooks and then lets each
 * module register its screens. main calls them in that order, the first only in the bookkeeping
 * build, and constructs the window afterwards. Both ways of making an administration go through
 * MaakAdministratieBestand and stop its standard exceptions here, so a failure does not end the
 * program.
 */
#include "app/Programma.h"

#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/articles/screens/ArtikelSchermen.h"
#include "bookkeeping/auditfile/screens/frmAuditFile.h"
#include "bookkeeping/bankimport/screens/BankSchermen.h"
#include "bookkeeping/booking/screens/frmBalans1New.h"
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "bookkeeping/items/screens/PostenScherm.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "bookkeeping/reports/screens/PeriodiekSchermen.h"
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "bookkeeping/vat/screens/BtwSchermen.h"
#include "common/routines/Module1ext.h"
#include "maintenance/screens/OnderhoudSchermen.h"
#include "output/mail/screens/MailSchermen.h"
#include "output/preview/screens/frmPreview.h"
#include "overviews/screens/OverzichtSchermen.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "service/agenda/screens/frmAgendaNew.h"
#include "service/customers/screens/frmKlantIVW.h"
#include "service/customers/screens/frmKlantenNew.h"
#include "service/history/screens/frmServiceIVW.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/machines/screens/frmMachineIVW.h"
#include "service/mailbook/screens/frmMailBoekNew.h"
#include "service/masterdata/screens/frmStamGegevensNew.h"
#include "service/overviews/screens/frmOverZichtenNew.h"
#include "service/phonebook/screens/frmTelefoonboekNew.h"
#include "service/planning/screens/PlanningSchermen.h"
#include "service/report/screens/frmPreServiceRapport.h"
#include "service/routes/screens/frmRoutelijstNew.h"
#include "shell/layout/Werkvlak.h"
#include "shell/repair/Herstel.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace tkr::programma {

void MaakDemoBijEersteStart()
{
    namespace fs = std::filesystem;
    const fs::path map = fs::path(App::Path()) / "Database";
    std::error_code ec;
    // The folder alone decides, not its contents: an existing but empty Database folder also ends
    // the function here. With the error code, a failing check does not throw but counts as not
    // existing.
    if (fs::exists(map, ec))
        return;
    // Makes Database and DEMO in one call. An error lands in ec instead of being thrown, as this
    // line stands outside the try block.
    fs::create_directories(map / "DEMO", ec);
    try {
        db::Connection c;
        // The administration's name serves as both folder and file name: Database/DEMO/DEMO
        // followed by the database extension.
        admin::MaakAdministratieBestand(map / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension), c);
    } catch (const std::exception&) {
        // The start goes on; the main window tells that there is no administration.
    }
}

void RegistreerSchermen()
{
    // A database that the engine finds damaged is repaired where the program finds it so; an
    // administration whose file went meanwhile is made anew, empty.
    module1ext::ZetHerstel([] { module1ext::HerstelDatabase(); });
    // The hook captures nothing, so it can run long after this function has returned. It gets the
    // full path of the database file and reports success as a bool, so the shell need not handle
    // standard exceptions from it.
    shell::HuidigeOmgeving().maakDatabase = [](const std::string& pad) {
        try {
            std::error_code ec;
            // The folder may have gone together with the file, so the whole path above the file is
            // made first; folders that exist are left as they are.
            std::filesystem::create_directories(std::filesystem::path(pad).parent_path(), ec);
            db::Connection c;
            admin::MaakAdministratieBestand(pad, c);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // The hooks above are in place before the first module registers. Each call hands over to a
    // module, which brings its own screens.
    admin::RegistreerAdministratieSchermen();
    boeking::RegistreerBoekingSchermen();
    boekhouding::RegistreerBoekhoudingSchermen();
    boekhouding::RegistreerKenmerkenSchermen();
    grootboek::RegistreerRekeningSchermen();
    artikelen::RegistreerArtikelSchermen();
    dagboeken::RegistreerDagboekSchermen();
    onderhoud::RegistreerOnderhoudSchermen();
    relaties::RegistreerRelatieSchermen();
    kaarten::RegistreerKaartSchermen();
    facturen::RegistreerFactuurSchermen();
    posten::RegistreerPostenSchermen();
    periodieken::RegistreerPeriodiekSchermen();
    btw::RegistreerBtwSchermen();
    overzichten::RegistreerOverzichtSchermen();
    bankimport::RegistreerBankSchermen();
    auditfile::RegistreerAuditFileScherm();
    Preview::RegistreerPreview();
    mail::RegistreerMailSchermen();
    // The service modules are registered in the bookkeeping program too, and the bookkeeping
    // modules in the service program: this list has no build switch, and the two programs differ
    // in their start screen.
    service::RegistreerServiceSchermen();
    service::RegistreerKlantenSchermen();
    service::RegistreerAgendaSchermen();
    service::RegistreerKlantKaart();
    service::RegistreerServiceHistorieSchermen();
    service::RegistreerMachineSchermen();
    service::RegistreerPlanningSchermen();
    service::RegistreerRapportSchermen();
    service::RegistreerRouteSchermen();
    service::RegistreerServiceOverzichten();
    service::RegistreerMailBoekSchermen();
    service::RegistreerStamGegevensSchermen();
    service::RegistreerTelefoonboekScherm();
}

} // namespace tkr::programma
