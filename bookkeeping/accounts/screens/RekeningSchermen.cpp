#include "bookkeeping/accounts/screens/RekeningSchermen.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/screens/LijstScherm.h"
#include "bookkeeping/accounts/screens/StamSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/AdminKenmerken.h"
#include "data/RecordFrame.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "shell/menu/Menus.h"

#include <QTime>

#include <filesystem>
#include <fstream>

namespace tkr::grootboek {

std::function<void(const std::string&)>& AfdrukVoorbeeld()
{
    static std::function<void(const std::string&)> voorbeeld;
    return voorbeeld;
}

std::function<void(const std::string&)>& OpenAfdrukCsv()
{
    static std::function<void(const std::string&)> openen;
    return openen;
}

bool SchrijfAfdruk(const std::string& naam, const std::string& tekst)
{
    const std::filesystem::path pad = std::filesystem::path(App::Path()) / naam;
    std::ofstream uit(pad, std::ios::binary | std::ios::trunc);
    uit << tekst;
    uit.close();
    if (!uit) {
        Hoofdvenster().Mededeling(
            "Het bestand " + pad.filename().string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
        return false;
    }
    return true;
}

bool DrukRekeningSchemaAf()
{
    std::vector<SchemaRegel> regels;
    Bedrijf bedrijf;
    try {
        db::Connection& c = db::DatabaseConnectie();
        regels = LeesSchemaRegels(c);
        AdminKenmerken kenmerken;
        kenmerken.GetAdministratieKenmerken();
        bedrijf = { AdministratieKenmerken.BEDRIJF, AdministratieKenmerken.ADRES,
            AdministratieKenmerken.POSTCODE, AdministratieKenmerken.WOONPLAATS };
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De grootboekrekeningen konden niet worden gelezen.", Rood, Wit, 0);
        return false;
    }
    const std::string datum = data::VandaagTekst();
    const std::string tijd = QTime::currentTime().toString("HH:mm:ss").toStdString();
    if (!SchrijfAfdruk("Afdruk.csv", RekeningSchemaTekst(regels, bedrijf, LijstScheidingsteken, datum, tijd)))
        return false;
    const std::string tekst = RekeningSchemaTekst(regels, bedrijf, "", datum, tijd);
    if (!SchrijfAfdruk("Afdruk.txt", tekst))
        return false;
    if (AfdrukVoorbeeld())
        AfdrukVoorbeeld()(tekst);
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    return true;
}

void RegistreerRekeningSchermen()
{
    menu::RegistreerScherm("frmGrootboekenNew", [] { return new frmGrootboekenNew; });
    menu::RegistreerScherm("frmKostenPlaatsNew", [] { return new frmKostenPlaatsNew; });
    menu::RegistreerScherm("frmGrootboekGroepenNew", [] { return new frmGrootboekGroepenNew; });
    menu::RegistreerScherm("frmRekeningenSchemaNew", [] { return new frmRekeningenSchemaNew; });
    menu::RegistreerScherm("frmGrootboekenOmschrijvingNew", MaakGroepsOmschrijvingLijst);
    menu::RegistreerScherm("frmGrootboekenmetSubadminNew", MaakSubadministratieLijst);
}

} // namespace tkr::grootboek
