#include "admin/chooser/AdministratieKiezer.h"
#include "admin/copy/Overnemen.h"
#include "admin/upgrade/AanpassenMetVoortgang.h"
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "records/AdminKenmerken.h"

#include <exception>

namespace tkr::admin {

void ProgrammaKiezerOmgeving::Mededeling(const std::string& tekst, bool rood)
{
    Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
}

void ProgrammaKiezerOmgeving::VerwijderMededeling()
{
    Hoofdvenster().VerwijderMededeling();
}

std::string ProgrammaKiezerOmgeving::Banner() const
{
    return Hoofdvenster().PanelText(3);
}

void ProgrammaKiezerOmgeving::BewaarDatabaseNaam(const std::string& naam)
{
    Registry::Instance().RegSave("DatabaseNaam", naam);
}

void ProgrammaKiezerOmgeving::BewaarDatabaseDir(const std::string& map)
{
    Registry::Instance().RegSave("DatabaseDir", map);
}

db::Connection& ProgrammaKiezerOmgeving::DatabaseConnectie()
{
    return db::DatabaseConnectie();
}

void ProgrammaKiezerOmgeving::OpenDatabase(const std::filesystem::path& bestand)
{
    const std::string naam = bestand.stem().string();
    Staat().HuidigeAdministratieMap = naam;
    BewaarDatabaseNaam(naam);
    module1ext::OpenDatabase();
    // A file the settings do not lead to is opened as it was chosen, under its lock all the
    // same; one refused for its lock or its damage stays closed.
    if (!db::DatabaseConnectie().isOpen() && module1ext::WaaromNietGeopend().empty())
        module1ext::OpenBestand(bestand);
}

std::string ProgrammaKiezerOmgeving::WaaromNietGeopend() const
{
    return module1ext::WaaromNietGeopend();
}

void ProgrammaKiezerOmgeving::SluitDatabase()
{
    module1ext::SluitDatabase();
}

void ProgrammaKiezerOmgeving::Bezig(bool bezig)
{
    if (bezigMelder)
        bezigMelder(bezig);
}

Money ProgrammaKiezerOmgeving::DagboekSaldo() const
{
    return dagboekSaldo ? dagboekSaldo() : Money();
}

void ProgrammaKiezerOmgeving::AdministratieGewijzigd()
{
    // The home screen's lines are a view: a file they cannot be read from leaves them
    // as they were and the chooser's step goes on.
    if (!db::DatabaseConnectie().isOpen())
        return;
    try {
        MeldAndereAdministratie();
    } catch (const std::exception&) {
        // Only a view: its lines stay as they were (above).
    }
}

void MeldAndereAdministratie()
{
    try {
        AdminKenmerken().GetAdministratieKenmerken();
    } catch (const std::exception&) {
        return;
    }
    // The booking year the booking screens check dates against is the one just read.
    const auto& a = Staat().AdministratieKenmerken;
    Staat().BoekjaarVan = a.BoekjaarVan;
    Staat().BoekjaarTot = a.BoekjaarTot;
    Staat().BoekjaarOngeldig = IsDatum(a.BoekjaarVan) && IsDatum(a.BoekjaarTot) ? 0 : -1;
    MeldWijziging({ Wijziging::Administratie, {} });
}

AanpasResultaat PasHuidigeDatabaseAan(const Money& dagboekSaldo)
{
    // A database that the engine found damaged cannot be upgraded: it is repaired instead,
    // and the next opening's version check upgrades the repaired file.
    if (module1ext::HerstelAlsBeschadigd())
        return { AanpasUitkomst::Hersteld, {} };
    if (module1ext::DatabaseBeschadigd())
        return { AanpasUitkomst::Mislukt, module1ext::WaaromNietGeopend() };
    return PasAanMetVoortgang(
        AdministratieBestand(HuidigeDatabaseDir, HuidigeDatabaseNaam), HuidigeDatabaseNaam, dagboekSaldo);
}

} // namespace tkr::admin
