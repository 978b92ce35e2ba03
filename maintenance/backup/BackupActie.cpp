/*
 * Backs up and restores the open administration's database, closing the connection around the file
 * work and showing the outcome as a coloured banner. A row from Lijst goes to Druk, which needs
 * two presses before it hands over to Backup or Restore. Exceptions from the archive work are
 * caught here and turned into a red message or an empty path. The current database folder, name
 * and administration folder are shared state, so the paths built here follow whichever
 * administration is current.
 */
#include "maintenance/backup/BackupActie.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/packer/Packer.h"
#include "platform/settings/Registry.h"

#include <exception>

namespace tkr::backup {

namespace {

void groen(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

// Opens the administration of the settings store again; a failure is told in red, and
// the action's own outcome stands.
void heropen()
{
    module1ext::HeropenDatabase();
}

} // namespace

fs::path OpenAdministratieBestand()
{
    return fs::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap
        / (HuidigeDatabaseNaam + db::kDatabaseExtension);
}

fs::path MaakBackupVanMutatieBestand(const std::string& backupNaam)
{
    module1ext::SluitDatabase();
    fs::path archief;
    try {
        // Built inside the try, so a failure here also ends in an empty path and the reopening
        // below.
        const fs::path database = OpenAdministratieBestand();
        std::string naam = backupNaam;
        // The suffix goes on backupNaam, not on the last name tried: with x.zip and x_2.zip
        // present the result is x_3, not x_2_3.
        for (int i = 2; fs::exists(database.parent_path() / (naam + ".zip")); ++i)
            naam = backupNaam + "_" + std::to_string(i);
        archief = MaakBackup(database, database.parent_path(), naam, false);
    } catch (const std::exception&) {
        archief.clear();
    }
    // Placed after the catch so that the connection is reopened on success and failure alike.
    heropen();
    return archief;
}

bool BackupVanMutatieBestand(const std::string& backupNaam)
{
    return !MaakBackupVanMutatieBestand(backupNaam).empty();
}

std::vector<LijstRegel> BackupEnRestoreActie::Lijst(const std::string& mapPad) const
{
    std::vector<LijstRegel> regels;
    if (modus_ == Modus::Backup) {
        // At most one row, with an empty archive path; no match gives an empty list, which Druk
        // later refuses.
        if (auto rij = ZoekAdministratie(HuidigeDatabaseDir, HuidigeDatabaseNaam))
            regels.push_back({ *rij, {} });
        return regels;
    }
    // The folder name is appended to a path, so one that is not a plain name yields no rows.
    if (!packer::Packer::isPlainName(Staat().HuidigeAdministratieMap))
        return regels;
    for (auto& a : ZoekArchieven(WerkMap(mapPad) / Staat().HuidigeAdministratieMap))
        regels.push_back({ a.cellen, a.archief });
    return regels;
}

bool BackupEnRestoreActie::Druk(const LijstRegel* regel, const std::string& mapPad, const std::tm& nu)
{
    if (!bevestigd_) {
        groen(modus_ == Modus::Backup
                ? "De backup wordt gemaakt als u op Enter of nogmaals op de knop backup DB drukt."
                : "De backup wordt teruggezet als u op Enter of nogmaals op de knop restore DB drukt.");
        bevestigd_ = true;
        return false;
    }
    // Disarmed before the checks, so a refused press also has to be confirmed afresh, and a press
    // handled during DoEvents below can only arm.
    bevestigd_ = false;
    const bool leeg = !regel || regel->cellen[0].empty();
    if (modus_ == Modus::Restore && leeg) {
        groen("U kunt geen backup terugzetten, omdat die niet aanwezig is.");
        return false;
    }
    if (leeg)
        return false; // no administration listed: nothing to back up
    groen("Even geduld alstublieft...");
    module1ext::SluitDatabase();
    // Lets the window process pending events, such as painting the banner, before the work blocks
    // it.
    Hoofdvenster().DoEvents();
    return modus_ == Modus::Backup ? Backup(mapPad, nu) : Restore(*regel);
}

bool BackupEnRestoreActie::Backup(const std::string& mapPad, const std::tm& nu)
{
    try {
        module1ext::OpenDatabase(); // the administration of the settings store is the one backed up
        const fs::path database = OpenAdministratieBestand();
        module1ext::SluitDatabase();
        basisNaam_ = ArchiefBasisNaam(HuidigeDatabaseNaam, nu);
        Registry::Instance().RegGet("DatabaseDir");
        // Assigned only when MaakBackup returns; after a failure archief_ keeps its earlier value
        // while basisNaam_ already holds the new name.
        archief_ = MaakBackup(database, WerkMap(mapPad) / Staat().HuidigeAdministratieMap, basisNaam_);
        groen(kMeldingGemaakt);
        return true;
    } catch (const std::exception&) {
        module1ext::SluitDatabase();
        rood(kMeldingNietGemaakt);
        return true;
    }
}

bool BackupEnRestoreActie::Restore(const LijstRegel& regel)
{
    try {
        basisNaam_ = regel.archief.stem().string();
        archief_ = regel.archief;
        const auto res = ZetBackupTerug(regel.archief, HuidigeDatabaseDir, true);
        // Set before heropen, so the reopening already sees the restored administration's folder.
        Staat().HuidigeAdministratieMap = res.administratie;
    } catch (const AdministratieGeopend&) {
        heropen();
        rood(kMeldingEldersGeopend);
        return true;
    } catch (const WerkMapVerdwenen&) {
        heropen();
        rood(kMeldingWerkMapVerdwenen);
        return true;
    } catch (const SlotbestandOnbruikbaar& e) {
        // Not another program: the cause and the lock file are named.
        heropen();
        rood(std::string(kMeldingNietTeruggezet) + ": " + e.reden + ".");
        return true;
    } catch (const std::exception&) {
        // Handlers are tried in order, so this general one must stay last or the specific messages
        // above would be lost.
        heropen();
        rood(kMeldingNietTeruggezet);
        return true;
    }
    heropen();
    // heropen reports no result, so the connection itself is asked before the screens are told.
    if (db::DatabaseConnectie().isOpen()) {
        try {
            // The open administration was replaced: the settings values follow it and the
            // screens that show it are told.
            admin::MeldAndereAdministratie();
        } catch (const std::exception&) {
            // Only the views: the restore stands, and they show it when next read.
        }
    }
    groen(kMeldingTeruggezet);
    return true;
}

} // namespace tkr::backup
