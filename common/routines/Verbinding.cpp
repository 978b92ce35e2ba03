// The database connection of the running product and its existence checks.
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace tkr::module1ext {

namespace fs = std::filesystem;

namespace {

// The open administration is held with the lock file beside it for as long as it is open.
db::AdministrationLock& administratieSlot()
{
    // One lock for the whole process, made at first use; releasing it is left to SluitDatabase and
    // the opening code.
    static db::AdministrationLock lock;
    return lock;
}

// The hook that openAdministratie calls with the file's path just before opening it; empty until
// ZetVoorOpenen sets one.
std::function<void(const fs::path&)>& voorOpenen()
{
    static std::function<void(const fs::path&)> f;
    return f;
}

void groeneMededeling(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

// Both sides are lowered first, so "/srv/DATABASE" contains "/database"; an empty `wat` is found
// in any text.
bool bevat(const std::string& tekst, const std::string& wat)
{
    return tekst::LCase(tekst).find(tekst::LCase(wat)) != std::string::npos;
}

// A name that becomes a folder or file name must be one plain name.
bool gewoneNaam(const std::string& naam)
{
    // A slash would lead into another folder, and a zero byte would cut the path short where the
    // system reads it as a C string.
    return !naam.empty() && naam != "." && naam != ".." && naam.find('/') == std::string::npos
        && naam.find('\0') == std::string::npos;
}

std::string bestandsnaam(const std::string& naam)
{
    return naam + db::kDatabaseExtension;
}

// The service product's one database file.
fs::path serviceBestand()
{
    return fs::path(HuidigeDatabaseDir) / bestandsnaam(kServiceDatabaseBestand);
}

// The name serves twice, as folder and as file: with "DEMO" for both, the file is DEMO/DEMO plus
// the extension under HuidigeDatabaseDir. HuidigeAdministratieMap must therefore be set first.
fs::path administratieBestand()
{
    return fs::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap / bestandsnaam(HuidigeDatabaseNaam);
}

std::string& waaromNietGeopend()
{
    static std::string reden;
    return reden;
}

bool& beschadigd()
{
    static bool b = false;
    return b;
}

std::function<void()>& herstel()
{
    static std::function<void()> f;
    return f;
}

// SQLite keeps the primary code in the low byte of an extended one: 266 (a read error) & 0xFF
// gives 10, SQLITE_IOERR. An exception that is no DbError gives -1, which matches no case in
// DatabaseFoutTekst.
int primaireCode(const std::exception& e)
{
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d ? d->code() & 0xFF : -1;
}

// The database is closed because it is damaged; the banner and the menus say why.
void alsBeschadigd(const fs::path& bestand, const std::exception& e)
{
    // The connection goes before the lock, so that the file is not still open here when another
    // program may take it.
    db::DatabaseConnectie().close();
    administratieSlot().release();
    beschadigd() = true;
    waaromNietGeopend() = "De database " + bestand.filename().string()
        + " kan niet worden gebruikt: " + DatabaseFoutTekst(e) + ".";
    Hoofdvenster().SetPanelText(2, "Er is nog geen administratie actief.");
    Hoofdvenster().Mededeling(waaromNietGeopend(), Rood, Wit, 0);
}

// The lock before the file: a database that another program is replacing, or whose lock
// file cannot be used, is not opened, and the banner says why.
void openBestand(const fs::path& bestand)
{
    // Whatever was open is closed and its lock given up first, even when the new file then turns
    // out not to open.
    db::Connection& c = db::DatabaseConnectie();
    c.close();
    db::AdministrationLock& slot = administratieSlot();
    slot.release();
    waaromNietGeopend().clear();
    beschadigd() = false;
    // A refused lock is told in the banner and not thrown, so callers must ask isOpen()
    // afterwards.
    if (!slot.acquire(bestand)) {
        waaromNietGeopend() = "De database " + bestand.filename().string() + " is niet geopend: "
            + (slot.inUse() ? std::string("een ander programma zet deze nu terug of vervangt deze. Kies de "
                                          "administratie opnieuw zodra dat klaar is.")
                            : slot.reason() + ".");
        Hoofdvenster().Mededeling(waaromNietGeopend(), Rood, Wit, 0);
        return;
    }
    try {
        c.open(bestand);
    } catch (const std::exception& e) {
        // The lock must not outlive a failed opening. Damage ends in the banner and the flag that
        // HerstelAlsBeschadigd reads; any other failure is thrown on with the path in front, its
        // code cut down to the primary one.
        slot.release();
        if (IsBeschadigd(e)) {
            alsBeschadigd(bestand, e);
            return;
        }
        throw db::DbError(primaireCode(e), bestand.string() + ": " + DatabaseFoutTekst(e));
    }
}

void openServiceDatabase()
{
    // These globals are set first because serviceBestand() builds its path from
    // HuidigeDatabaseDir. When the file is missing, the function ends with nothing open.
    HuidigeDatabaseNaam = "ZEPT";
    HuidigeDatabaseDir = ServiceDatabaseMap();
    SluitDatabase();
    fs::path bestand = serviceBestand();
    if (!mCommon::BestandBestaat(bestand.string())) {
        groeneMededeling("De Database is niet aanwezig of staat op de verkeerde plaats.");
        return;
    }
    openBestand(bestand);
    // openBestand can return without an open database, so the panel text follows the connection
    // and not the mere return.
    Hoofdvenster().SetPanelText(2,
        db::DatabaseConnectie().isOpen() ? "Het programma gebruikt: " + bestand.filename().string()
                                         : std::string("Er is nog geen administratie actief."));
    Hoofdvenster().SetPanelText(3, "De database staat in: " + HuidigeDatabaseDir);
}

// Settles the name, then the folder, then closes the old administration and opens the new one. The
// order matters, since administratieBestand() is put together from all of these.
void openAdministratie(PaneelTwee paneel)
{
    Registry& reg = Registry::Instance();
    reg.RegGet("DatabaseNaam");
    // A name holding "ZEPT" in any case belongs to the service product, so "zept" and an empty
    // name both become "DEMO", which is then stored.
    if (bevat(HuidigeDatabaseNaam, "ZEPT") || HuidigeDatabaseNaam.empty())
        HuidigeDatabaseNaam = "DEMO";
    reg.RegSave("DatabaseNaam", HuidigeDatabaseNaam);
    Staat().HuidigeAdministratieMap = HuidigeDatabaseNaam;

    reg.RegGet("DatabaseDir");
    // The standard folder takes over only in workstation mode -1, when the stored path has no
    // "/database" in it in upper or lower case.
    if (!bevat(HuidigeDatabaseDir, "/database") && WerkstationModus == -1)
        HuidigeDatabaseDir = App::Path() + "/Database";

    if (WerkstationModus == 0) {
        // Server edition and nobody logged in: nothing is opened until the login.
        if (bevat(HuidigeDatabaseDir, HostedDatabaseMap())) {
            groeneMededeling("Oeps2");
        } else {
            HuidigeDatabaseDir = HostedDatabaseMap() + "/" + LoginNaam + "/Database";
            groeneMededeling("Oeps");
        }
        // Returns before RegSave, so the folder worked out for the login is not stored here.
        return;
    }
    reg.RegSave("DatabaseDir", HuidigeDatabaseDir);

    // Closed before the check, so that no earlier administration is still open behind the chooser
    // when the new one is missing.
    SluitDatabase();
    // A stored name that is no plain name cannot point outside the administrations
    // folder: it counts as an administration that is not there.
    if (gewoneNaam(HuidigeDatabaseNaam) && mCommon::BestandBestaat(administratieBestand().string())) {
        // The hook runs while the old database is closed and the lock on the new one is not yet
        // taken.
        if (voorOpenen())
            voorOpenen()(administratieBestand());
        openBestand(administratieBestand());
        // An administration left closed is not the one the program uses.
        if (paneel == PaneelTwee::Bijwerken)
            Hoofdvenster().SetPanelText(2,
                db::DatabaseConnectie().isOpen()
                    ? "Het programma gebruikt: " + bestandsnaam(HuidigeDatabaseNaam)
                    : std::string("Er is nog geen administratie actief."));
    } else {
        Hoofdvenster().ToonAdministratieKiezer();
    }
}

} // namespace

std::string HostedDatabaseMap()
{
    return App::Path() + "/Morvane/XXDatabase";
}

std::string ServiceDatabaseMap()
{
    return App::Path() + "/ZeptDatabase";
}

void ZetVoorOpenen(std::function<void(const fs::path& database)> f)
{
    voorOpenen() = std::move(f);
}

// The running product decides what is opened; with any product other than these two, nothing is
// opened and the open database stays. Failures other than damage or a refused lock reach the
// caller as exceptions.
void OpenDatabase(PaneelTwee paneel)
{
    // What an earlier opening found is of the file it opened: this opening says anew.
    waaromNietGeopend().clear();
    beschadigd() = false;
    const Product product = Hoofdvenster().HuidigProduct();
    if (product == Product::Service)
        openServiceDatabase();
    else if (product == Product::Boekhouding)
        openAdministratie(paneel);
}

// Opens exactly this file, leaving the stored name and folder as they are; the same lock, banner
// and damage handling apply.
void OpenBestand(const fs::path& bestand)
{
    openBestand(bestand);
}

bool HeropenDatabase()
{
    try {
        OpenDatabase();
        // No exception is not enough: a refused lock, a damaged file or a missing administration
        // also ends here, with false.
        return db::DatabaseConnectie().isOpen();
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(
            std::string("De database kon niet worden geopend: ") + e.what(), Rood, Wit, 0);
        return false;
    }
}

// The text is empty after a normal opening. The reference is to the one kept text, which the next
// opening clears, so copy it to keep it.
const std::string& WaaromNietGeopend()
{
    return waaromNietGeopend();
}

bool IsBeschadigd(const std::exception& e)
{
    const int code = primaireCode(e);
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Gives a clause without capital or full stop, because callers set it inside a sentence of their
// own. Codes without a case fall back to the exception's own text.
std::string DatabaseFoutTekst(const std::exception& e)
{
    switch (primaireCode(e)) {
    case SQLITE_CORRUPT:
        return "het bestand is beschadigd";
    case SQLITE_NOTADB:
        return "het bestand is geen database, of zo beschadigd dat het er geen meer lijkt";
    case SQLITE_CANTOPEN:
        return "het bestand kan niet worden geopend";
    case SQLITE_READONLY:
        return "het bestand mag alleen worden gelezen";
    case SQLITE_IOERR:
        return "de schijf gaf een lees- of schrijffout";
    case SQLITE_FULL:
        return "de schijf is vol";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "u hebt geen rechten op het bestand";
    default:
        return e.what();
    }
}

bool DatabaseBeschadigd()
{
    return beschadigd();
}

// For damage found after the opening. The path is asked before alsBeschadigd closes the
// connection; if it is already closed, the file follows from the product and the current name.
void MeldBeschadigd(const std::exception& e)
{
    db::Connection& c = db::DatabaseConnectie();
    const bool service = Hoofdvenster().HuidigProduct() == Product::Service;
    alsBeschadigd(c.isOpen() ? c.path() : service ? serviceBestand() : administratieBestand(), e);
}

void ZetHerstel(std::function<void()> f)
{
    herstel() = std::move(f);
}

// True means that the repair handler was run, not that the repair worked. The damage flag is not
// cleared here; the next opening does that.
bool HerstelAlsBeschadigd()
{
    if (!beschadigd() || !herstel())
        return false;
    herstel()();
    return true;
}

void SluitDatabase()
{
    try {
        db::DatabaseConnectie().close();
    } catch (...) {
        // A connection that fails to close is let go all the same: it is opened afresh next time.
    }
    // Outside the try, so the lock is given up even when closing throws.
    administratieSlot().release();
}

void ControleerDatabaseMap()
{
    Registry& reg = Registry::Instance();
    reg.RegGet("DatabaseDir");
    if (tekst::UCase(tekst::Left(HuidigeDatabaseDir, 2)) == "A:")
        reg.RegSave("DatabaseDir", App::Path() + "/Database");
    // An empty folder setting counts as missing too. The flag set to 0 here is not put back to -1
    // by this function.
    if (!mCommon::MapBestaat(HuidigeDatabaseDir)) {
        Staat().DatabaseMapGeldig = 0;
        Hoofdvenster().VerwijderMededeling();
        Hoofdvenster().ToonBoekhouding();
        return;
    }
    // A folder written from the root with a doubled separator ("//data") is stored once.
    if (HuidigeDatabaseDir.rfind("//", 0) == 0) {
        // Dropping the first character turns "//data" into "/data".
        reg.RegSave("DatabaseDir", HuidigeDatabaseDir.substr(1));
        groeneMededeling("U kunt TKR2010 niet in de root-map zetten. Kies een andere map.");
    }
}

bool BestaatDatabase()
{
    bool service = Hoofdvenster().HuidigProduct() == Product::Service;
    fs::path bestand = service ? serviceBestand() : administratieBestand();
    // The service file has a fixed name, so only an administration's name needs the plain-name
    // check.
    if ((!service && !gewoneNaam(HuidigeDatabaseNaam)) || !mCommon::BestandBestaat(bestand.string())) {
        groeneMededeling("De database bestaat nog niet.");
        return false;
    }
    return true;
}

// Looks in the named database without touching the open one. An empty name is simply false, but a
// database that is not there stores "DEMO" as the next name and throws.
bool BestaatTabel(const std::string& naam, const std::string& tabel)
{
    if (naam.empty())
        return false;
    fs::path bestand;
    if (Hoofdvenster().HuidigProduct() == Product::Service)
        bestand = tekst::UCase(naam) == "ZEPT" ? serviceBestand()
                                               : fs::path(HuidigeDatabaseDir) / bestandsnaam(naam);
    else
        bestand = fs::path(HuidigeDatabaseDir) / naam / bestandsnaam(naam);
    if (!gewoneNaam(naam) || !mCommon::BestandBestaat(bestand.string())) {
        groeneMededeling("De database bestaat niet, het programma start nu met de DEMO-database op.");
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        // Code 0 is no SQLite failure, so DatabaseFoutTekst passes this message on unchanged.
        throw db::DbError(0, "De database " + bestand.string() + " bestaat niet.");
    }
    // A second, read-only connection leaves the running one alone and closes when it goes out of
    // scope.
    db::Connection tweede;
    tweede.open(bestand, db::Connection::Mode::ReadOnly);
    for (const std::string& t : tweede.tables()) {
        // SQLite table names do not differ by case, hence the comparison in capitals.
        if (tekst::UCase(t) == tekst::UCase(tabel))
            return true;
    }
    return false;
}

std::string GeefComputerNaam()
{
    return App::ComputerName();
}

} // namespace tkr::module1ext

namespace tkr::mCommon {

namespace fs = std::filesystem;

bool BestandBestaat(const std::string& pad)
{
    if (pad.empty())
        return false;
    std::error_code ec;
    fs::file_status st = fs::status(pad, ec);
    // A path that is not there is an ordinary "no" without a banner. Only other errors, such as a
    // folder that may not be read, are told.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        std::string ext = db::kDatabaseExtension;
        // The length is compared first, since the subtraction would wrap around for a path shorter
        // than the extension.
        bool database
            = pad.size() >= ext.size() && pad.compare(pad.size() - ext.size(), ext.size(), ext) == 0;
        Hoofdvenster().Mededeling(database ? "De database is niet aanwezig op de door u aangegeven locatie."
                                           : "Even geduld alstublieft.",
            Groen, Zwart, 0);
        return false;
    }
    return fs::exists(st) && !fs::is_directory(st);
}

bool MapBestaat(const std::string& pad)
{
    if (pad.empty())
        return false;
    std::error_code ec;
    bool map = fs::is_directory(pad, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        Hoofdvenster().Mededeling(
            "De databasemap kan niet gevonden worden. De standaardmap wordt nu geselecteerd.", Groen, Zwart,
            0);
        return false;
    }
    return map;
}

// Adds a forward slash, at most one: "/data" becomes "/data/" and "/data/" stays. An empty path
// stays empty, as a slash would make it the root.
void VoegBackslashToe(std::string& pad)
{
    if (!pad.empty() && pad.back() != '/')
        pad += '/';
}

void VerwijderBestand(const std::string& pad)
{
    // BestandBestaat is false for a folder, so folders are left alone. A failed removal is not
    // reported; check afterwards if it matters.
    if (BestandBestaat(pad)) {
        std::error_code ec;
        fs::remove(pad, ec);
    }
}

} // namespace tkr::mCommon
