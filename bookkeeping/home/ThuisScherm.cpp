/*
 * Runs the bookkeeping home screen: opening the administration, the start checks, the shortcut
 * keys, the switch to a second administration and the conditions for closing. Laad opens the
 * database and marks the checks as due; Activeer runs them once and then shows the password
 * screen, pending messages or the settings screen. The flag startControlesTeDoen_ links the two,
 * and StartFormActivate and the F10 switch set it again to force a new round. Messages that must
 * outlast the checks wait in naHerstel_ and naControle_. Menus, popups and other screens are
 * reached through omgeving_.
 */
#include "bookkeeping/home/ThuisScherm.h"

#include "admin/layout/AdministratieLayout.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/ledger/Melding.h"
#include "bookkeeping/settings/Kenmerken.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"
#include "records/AdminKenmerken.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Dagboeken.h"
#include "schermnamen/Gereedschap.h"
#include "schermnamen/Overzichten.h"
#include "schermnamen/Relaties.h"
#include "shell/checks/Boekjaar.h"
#include "shell/menu/Menus.h"

#include <cctype>
#include <filesystem>

namespace tkr::boekhouding {

namespace {

// Looks for the word anywhere in the path and in any case, so "C:\TKR\DataBase2" passes and an
// empty path does not. The cast to unsigned char is needed because tolower is undefined for
// negative values.
bool bevatDatabase(const std::string& map)
{
    std::string k = map;
    for (auto& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k.find("database") != std::string::npos;
}

enum class ToetsSoort { Menu, Popup, Direct, F10 };
// One shortcut: either code triggers it, which lets '1' and 97 share a row, and a key with a
// single code has it twice. The x is used for Popup rows alone, where it goes to ToonPopup with
// the name.
struct ToetsActie {
    int code1, code2;
    ToetsSoort soort;
    const char* naam;
    int x = 0;
};

// The home screen's keys: letters, digits of both keyboards and function keys.
const ToetsActie kToetsen[] = {
    { 121, 121, ToetsSoort::F10, "" },
    { 'B', 'B', ToetsSoort::Menu, "mnuDagBoeken" },
    { 'M', 'M', ToetsSoort::Popup, "mnuMutaties", 2000 },
    { 'P', 'P', ToetsSoort::Popup, "mnuPeriodeCijfers", 2800 },
    { 'K', 'K', ToetsSoort::Menu, "mnuKenmerkenAdministratie" },
    { '1', 97, ToetsSoort::Menu, "mnuDebiteurenAlleRelatiesPostenVanuitPreview" },
    { '2', 98, ToetsSoort::Menu, "mnuCrediteurenAlleRelatiesPostenVanuitPreview" },
    { '3', 99, ToetsSoort::Menu, "mnuPeriodiekenPeriodeCijfersTijdvak" },
    { '4', 100, ToetsSoort::Menu, "mnuPeriodiekenExploitatierekening" },
    { '5', 101, ToetsSoort::Menu, "mnuPeriodiekenExploitatierekeningKort" },
    { '6', 102, ToetsSoort::Menu, "mnuPeriodiekenBalans" },
    { '7', 103, ToetsSoort::Menu, "mnuPeriodiekenBalansKort" },
    { '8', 104, ToetsSoort::Menu, "mnuPeriodiekenVermogensVerloop" },
    { '9', 105, ToetsSoort::Menu, "mnuPeriodiekenVermogensVerloopKort" },
    { '0', 96, ToetsSoort::Menu, "mnuPeriodiekenPeriodes" },
    { 'R', 'R', ToetsSoort::Direct, schermnaam::RelatiesMenu },
    { 'F', 'F', ToetsSoort::Popup, "mnuFacturen", 4800 },
    { 'G', 'G', ToetsSoort::Popup, "mnuGrootboek", 5600 },
    { 'S', 'S', ToetsSoort::Menu, "mnuAfdrukkenSaldivandeRekeningen" },
    { 'A', 'A', ToetsSoort::Popup, "mnuAfdrukken", 9200 },
    { 'W', 'W', ToetsSoort::Popup, "mnuBTW", 10200 },
    { 'I', 'I', ToetsSoort::Popup, "mnuInstellingenTKR", 10600 },
    { 'T', 'T', ToetsSoort::Menu, "mnuTeleBanking" },
    { 'X', 'X', ToetsSoort::Menu, "mnuInstellingenMutatieBestandBackUpenRestoreBackup" },
    { 'C', 'C', ToetsSoort::Menu, "mnuInstellingenMutatieBestandBackUpenRestoreRestore" },
    { 'Z', 'Z', ToetsSoort::Menu, "mnuInstellingenKiesAdministratie" },
    { 114, 114, ToetsSoort::Direct, schermnaam::MutatieOverZicht },
    { 112, 112, ToetsSoort::Menu, "mnuHelpSchermTKR" },
    { 'H', 'H', ToetsSoort::Popup, "mnuHelpmenuTKR", 11000 },
};

} // namespace

bool IsOudeVersie(const std::string& versie)
{
    const auto getal = data::LeesGetal(versie);
    const auto vereist = data::LeesGetal(VereisteDatabaseVersie);
    return !getal || *getal < *vereist;
}

void ThuisScherm::Laad()
{
    geladen_ = true;
    startControlesTeDoen_ = true;
    Staat().ProgrammaVersie = std::to_string(App::Major) + "." + std::to_string(App::Minor);
    // These flags use -1 for true and 0 for false; Toets acts on the 0.
    Staat().DatabaseMapGeldig = -1;
    auto& reg = Registry::Instance();
    reg.RegGet("Wachtwoord");
    GetLocalInfo::ReadSeparators();
    WinVersion::GetWindowsVersion();
    reg.RegSave("RelatieMenu", "0");
    Hoofdvenster().DoEvents();
    try {
        module1ext::OpenDatabase();
        // An administration the opening left closed keeps the banner that says why; the
        // start checks repair one that is damaged.
        if (WerkstationModus != 0 && !db::DatabaseConnectie().isOpen()
            && !module1ext::WaaromNietGeopend().empty())
            return;
        // This and the booking year check follow each opening of a database, here, after a repair
        // and after the F10 switch, because both depend on the administration that is open.
        BepalenCenDSubAdminRekening();
        module1ext::ControleerBoekjaar(-1);
    } catch (const std::exception& e) {
        // Damage is reported but not repaired here: startControlesTeDoen_ is still set, so the
        // repair comes with the first Activeer.
        if (module1ext::IsBeschadigd(e)) {
            module1ext::MeldBeschadigd(e);
            Hoofdvenster().SetPanelText(2, "Er is nog geen administratie actief.");
            return;
        }
        Hoofdvenster().SetPanelText(2, "Er is nog geen administratie actief.");
        RodeMelding(std::string("De database kon niet worden geopend: ") + e.what());
        return;
    }
    GroeneMelding(WerkstationModus == 0 ? "Kies een inlognaam" : "Even geduld alstublieft..");
}

bool ThuisScherm::startControles()
{
    // Clearing happens in this entry alone. The repeat further down calls the overload with the
    // flag directly, so the text of a repair survives it.
    naHerstel_.clear();
    return startControles(false);
}

// The flag tells whether a repair already ran in this round; it decides whether damage found later
// leads to another pass or to a final red message. False means that Activeer must stop and leave
// the banner standing.
bool ThuisScherm::startControles(bool hersteld)
{
    // Cleared before the first check, so a round that fails is not repeated at each activation; it
    // takes StartFormActivate, Laad or an F10 switch to ask for a new one.
    startControlesTeDoen_ = false;
    auto& c = db::DatabaseConnectie();
    // A database that the engine found damaged goes through the upgrade's door, which
    // repairs it (once per start) instead; the repair's banner stays once the checks are done.
    if (!hersteld && !c.isOpen() && module1ext::DatabaseBeschadigd()) {
        omgeving_.PasDatabaseAan();
        hersteld = true;
        // The banner text is saved now because the checks below overwrite it; Activeer shows it
        // again afterwards.
        naHerstel_ = Hoofdvenster().PanelText(3);
        if (c.isOpen()) {
            try {
                BepalenCenDSubAdminRekening();
                module1ext::ControleerBoekjaar(-1);
            } catch (const std::exception& e) {
                // Damage is reported and falls through to the closed-database test below; other
                // errors go on to the caller.
                if (!module1ext::IsBeschadigd(e))
                    throw;
                module1ext::MeldBeschadigd(e);
            }
        }
    }
    if (!c.isOpen()) {
        // Why the opening left it closed; a repair that ran has said so already.
        if (!module1ext::WaaromNietGeopend().empty()) {
            const std::string reden = naHerstel_.empty() ? module1ext::WaaromNietGeopend() : naHerstel_;
            RodeMelding(reden);
        }
        return false;
    }
    if (Staat().AdministratieInGebruik) {
        RodeMelding(
            "Deze administratie is al in gebruik. Kies een andere via Instellingen,Kies Administratie.");
        module1ext::SluitDatabase();
        omgeving_.ZetMenuZichtbaar("mnuDatabaseAanpassen", false);
        return false;
    }
    GroeneMelding("Even geduld alstublieft...");
    omgeving_.ZetMenuZichtbaar("mnuDatabaseAanpassen", false);
    if (!IsdeDatabaseGoed())
        return false;
    // Without a settings row nothing further can be checked, so DEMO becomes the chosen
    // administration. Its name is saved before the opening, in the same order as in the F10
    // switch.
    if (!AdminKenmerken::HeeftRij(c)) {
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        GroeneMelding("De geselecteerde adminstratie is corrupt. Daarom selecteert TKR nu DEMO.");
        module1ext::OpenDatabase();
        return false;
    }
    Staat().AdminVersieNum = AdminKenmerken::VersieNummer(c);
    // The upgrade has to come before the indexes, the settings and the ledger totals, which work
    // on the current layout.
    if (IsOudeVersie(Staat().AdminVersieNum)) {
        GroeneMelding("Even geduld alstublieft...");
        omgeving_.PasDatabaseAan();
    }
    try {
        // A file of the current layout made before the booking lines were indexed
        // gets its indexes here; where they exist this changes nothing.
        admin::MaakBoekingsIndexen(c);
        AdminKenmerken().GetAdministratieKenmerken();
        omgeving_.VulRaster(ThuisRegels(true));
        // The ledger totals of the administration just opened hold its booking year. Where
        // the settings row marks them as current (each booking keeps them so), they stand.
        if (!AdminKenmerken::PeriodeCijfersBijgewerkt(c)) {
            // The mark is set after a successful calculation alone; after a failure the totals are
            // computed again at the next start checks.
            if (BerekenPeriodeCijfers({}))
                AdminKenmerken::ZetPeriodeCijfersBijgewerkt(c);
        }
        Hoofdvenster().VerwijderMededeling();
        omgeving_.MaakOnderhoudZichtbaar();
    } catch (const std::exception& e) {
        // Damage that shows up during the checks starts them again from the top, where the repair
        // runs if the database is closed and marked as damaged by then. After a repair in this
        // round there is no further pass, which keeps it from going round and round.
        if (module1ext::IsBeschadigd(e)) {
            module1ext::MeldBeschadigd(e);
            if (!hersteld)
                return startControles(false);
            RodeMelding(naHerstel_.empty() ? module1ext::WaaromNietGeopend() : naHerstel_);
            return false;
        }
        // Errors other than damage are reported as missing write permission. The 0 set here is
        // what makes the next key press in Toets save the folder and show the bookkeeping again.
        GroeneMelding("U heeft geen schrijfrechten voor deze administratie. Druk op een toets.");
        Staat().DatabaseMapGeldig = 0;
        return false;
    }
    return true;
}

void ThuisScherm::Activeer()
{
    Hoofdvenster().DoEvents();
    // When the checks fail, their own message must stay, so this leaves before
    // VerwijderMededeling. The waiting naControle_ is dropped so that it cannot turn up in a later
    // round.
    if (startControlesTeDoen_ && !startControles()) {
        naControle_.clear();
        return;
    }
    // The password is asked for when a password is set, the entry has not been passed yet and no
    // task is pending in opdracht_.
    if (opdracht_.empty() && !omgeving_.IngangGelopen() && !HuidigWachtwoord.empty())
        omgeving_.ToonScherm(schermnaam::Wachtwoord);
    Hoofdvenster().VerwijderMededeling();
    if (!naHerstel_.empty()) {
        // What the repair said: a file it could not save is left closed, and that stays red.
        if (db::DatabaseConnectie().isOpen())
            GroeneMelding(naHerstel_);
        else
            RodeMelding(naHerstel_);
        naHerstel_.clear();
    }
    // Shown after the repair's text, so this message has the last word. Both texts are emptied
    // once shown and do not return at the next activation.
    if (!naControle_.empty()) {
        RodeMelding(naControle_);
        naControle_.clear();
    }
    if (Staat().BoekjaarOngeldig)
        omgeving_.ToonScherm(schermnaam::AdministratieKenmerken);
}

void ThuisScherm::StartFormActivate()
{
    startControlesTeDoen_ = true;
    Activeer();
}

bool ThuisScherm::IsdeDatabaseGoed()
{
    if (!bevatDatabase(HuidigeDatabaseDir)) {
        GroeneMelding(
            "Dit is geen Database-map02.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.");
        return false;
    }
    if (Staat().AdministratieInGebruik) {
        RodeMelding(
            "Deze administratie is al in gebruik. Kies een andere via Instellingen, Kies Administratie.");
        return false;
    }
    return db::DatabaseConnectie().isOpen();
}

void ThuisScherm::Toets(int code, int shift)
{
    Hoofdvenster().DoEvents();
    // Bits 2 and 4 of shift switch the shortcuts off, while bit 1 does not: a shift of 1 gives 1 &
    // 6 = 0 and the key works, a shift of 2 or 3 gives 2 and it is ignored.
    const bool thuisToets = !(shift & 6);
    if (thuisToets && code == 116 && db::DatabaseConnectie().isOpen())
        ControleerVoorBoekingen(code);
    if (geladen_ && thuisToets) {
        for (const auto& t : kToetsen) {
            if (code != t.code1 && code != t.code2)
                continue;
            switch (t.soort) {
            case ToetsSoort::F10:
                WisselNaarF10Administratie();
                break;
            case ToetsSoort::Menu:
                // A key must not reach a menu item that is switched off, so the state is asked
                // first.
                if (omgeving_.MenuWerkt(t.naam))
                    omgeving_.KiesMenu(t.naam);
                break;
            case ToetsSoort::Popup:
                omgeving_.ToonPopup(t.naam, t.x);
                break;
            case ToetsSoort::Direct:
                // The row with 114 also records a task and passes it to the screen; the other
                // Direct row opens its screen without one.
                if (code == 114) {
                    opdracht_ = menuknop::MutatiesZoeken;
                    omgeving_.ToonSchermVoor(t.naam, opdracht_);
                } else {
                    omgeving_.ToonScherm(t.naam);
                }
                break;
            }
            // The first matching row wins; this leaves the loop, whereas the breaks above leave
            // just the switch.
            break;
        }
        if (code == 27)
            Hoofdvenster().VerwijderMededeling();
    }
    // Stands outside the test on shift and geladen_, so any key answers the message that
    // startControles left. Setting the flag back to -1 makes it happen once.
    if (!Staat().DatabaseMapGeldig) {
        Registry::Instance().RegSave("DatabaseDir", HuidigeDatabaseDir);
        Staat().DatabaseMapGeldig = -1;
        Hoofdvenster().VerwijderMededeling();
        Hoofdvenster().ToonBoekhouding();
    }
}

Rekeningcontrole ThuisScherm::ControleerVoorBoekingen(int toetsCode)
{
    // The task stays in opdracht_, and Activeer does not ask for the password while it is filled.
    opdracht_ = menuknop::Boeken;
    return ControleerRekeningen(toetsCode);
}

void ThuisScherm::WisselNaarF10Administratie()
{
    // No screen keeps working on the administration that goes: the switch waits for them all.
    if (!omgeving_.SluitWerkSchermen())
        return;
    auto& reg = Registry::Instance();
    reg.RegGet("DatabaseNaamF10");
    // A copy is taken before the names are exchanged. With A open and B stored, B becomes
    // DatabaseNaam and A the F10 name, so a second press returns to A. With nothing stored yet,
    // the switch goes to DEMO.
    const std::string andere = DatabaseNaamF10.empty() ? std::string("DEMO") : DatabaseNaamF10;
    reg.RegSave("DatabaseNaamF10", HuidigeDatabaseNaam);
    reg.RegSave("DatabaseNaam", andere);
    module1ext::SluitDatabase();
    try {
        module1ext::OpenDatabase();
        BepalenCenDSubAdminRekening();
        module1ext::ControleerBoekjaar(-1);
    } catch (const std::exception& e) {
        RodeMelding(std::string("De database kon niet worden geopend: ") + e.what());
        return;
    }
    // The other administration gets the checks of the start, the layout version included.
    startControlesTeDoen_ = true;
    Activeer();
}

bool ThuisScherm::WeigertSluiten()
{
    // A journal without an account of its own must balance before the program closes.
    const std::optional<menu::OpenDagboek> open = omgeving_.OpenDagboek();
    // The difference is compared as text, so toText has to give two decimals for a zero balance to
    // match. An account of "0" marks the journal without its own account.
    if (open && open->verschil.toText() != "0.00" && open->dagboek.rekening == "0") {
        RodeMelding("Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
        return true;
    }
    if (!bevatDatabase(HuidigeDatabaseDir)) {
        RodeMelding(
            "Dit is geen Database-map03.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.");
        return true;
    }
    return false;
}

// The booking year check and the removal of the file also run when closing is refused. The error
// code form of remove does not throw, so a file that is absent or locked cannot hold up the
// closing.
bool ThuisScherm::MagSluiten()
{
    const bool mag = !WeigertSluiten();
    if (db::DatabaseConnectie().isOpen())
        module1ext::ControleerBoekjaar(0);
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(App::Path()) / "PEVKlant.txt", ec);
    return mag;
}

Rekeningcontrole ControleerRekeningen(int toetsCode)
{
    Rekeningcontrole uit = VergelijkDagboeken({ Staat().BoekjaarVan, Staat().BoekjaarTot });
    // A comparison that did not take place must not read as a difference, so the flag is put to
    // false for the callers.
    if (!uit.gecontroleerd) {
        uit.verschil = false;
        return uit;
    }
    if (uit.verschil) {
        // While the banner asks which administration to use, the control screen is held back; the
        // difference is still returned. The callback refers to the local result, so it has to run
        // before this function returns.
        if (Hoofdvenster().PanelText(3).rfind("Uit welke administratie", 0) != 0)
            Hoofdvenster().OpenSchermMet(schermnaam::ControleRekeningen, [&uit] {
                menu::ToonScherm(schermnaam::ControleRekeningenMet,
                    menu::Opening { .opdracht = std::string(menuknop::Boeken) }, uit);
            });
    } else if (toetsCode != 0) {
        // A balanced ledger is reported when a key asked for the check; with code 0 the check
        // stays silent.
        Hoofdvenster().Mededeling("De Grootboekrekeningen en dagboeken zijn in evenwicht.", Groen, Zwart, 0);
    }
    return uit;
}

} // namespace tkr::boekhouding
