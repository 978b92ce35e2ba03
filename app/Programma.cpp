#include "app/Programma.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/articles/screens/ArtikelSchermen.h"
#include "bookkeeping/booking/screens/frmBalans1New.h"
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "bookkeeping/reports/screens/PeriodiekSchermen.h"
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "bookkeeping/vat/screens/BtwSchermen.h"
#include "common/schermnamen/Dagboeken.h"
#include "maintenance/backup/BackupActie.h"
#include "maintenance/screens/OnderhoudSchermen.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/frmPreview.h"
#include "overviews/screens/OverzichtSchermen.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "shell/menu/Menus.h"
#include "shell/ui/HomeStandIns.h"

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
    periodieken::RegistreerPeriodiekSchermen();
    btw::RegistreerBtwSchermen();
    overzichten::RegistreerOverzichtSchermen();
    Preview::RegistreerPreview();
    // The home screens not built yet (service planning) open as stand-ins.
    RegistreerThuisStandIns();

    // The chart of accounts and the journals hand their prints to the preview, recompute
    // the ledger totals through the home screen and list its account check's differences.
    grootboek::AfdrukVoorbeeld() = [](const std::string& tekst) {
        AfdrukTekst = tekst;
        Preview::MaakAfdrukVoorbeeld();
    };
    grootboek::OpenAfdrukCsv() = [](const std::string&) { Preview::OpenAfdrukCsv(); };
    grootboek::OpenAfdrukRtf() = [] { Preview::OpenAfdrukRtf(); };
    dagboeken::BerekenPeriodeCijfersHaak() = [] { return boekhouding::BerekenPeriodeCijfers(); };
    dagboeken::VerschillenBron() = [] {
        return dagboeken::Verschillen { DagboekenMetVerschil, DagboekVerschillen };
    };
    boekhouding::ToonDagboekControle() = [] { menu::ToonScherm(schermnaam::ControleRekeningen); };
    // A restore or a clean-up of the booking file changes the open administration under
    // the home screen: the shared settings values follow it and its screens are told.
    backup::ThuisschermVernieuwen()
        = [](const backup::ThuisschermRegels&) { admin::MeldAndereAdministratie(); };
}

} // namespace tkr::programma
