#pragma once
// Backup and restore of an administration, without screens. A backup packs the
// administration's database and the text files of its folder into an archive named
// after it and the moment; a restore unpacks an archive into a work folder, checks
// and upgrades the database there, and only then puts the files in place, the
// database last and in one step, so that the administration is always either the
// old one or the restored one. The caller closes the connection first.
#include "platform/db/Database.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tkr::backup {

namespace fs = std::filesystem;

class BackupFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A restore refused because another program has the administration open.
class AdministratieGeopend : public BackupFout {
public:
    using BackupFout::BackupFout;
};

// A restore broken off because its work folder was removed while it ran.
class WerkMapVerdwenen : public BackupFout {
public:
    using BackupFout::BackupFout;
};

// The administration's lock file cannot be used: `reden` names the cause and the file.
class SlotbestandOnbruikbaar : public BackupFout {
public:
    SlotbestandOnbruikbaar(const std::string& wat, std::string reden)
        : BackupFout(wat)
        , reden(std::move(reden))
    {
    }
    std::string reden;
};

// "DEMO_2024_03_05_09_07": the name with every blank as "~", the year and the
// two-digit month, day, hour and minute; cut before a first "__" and without a
// final "_", so a name ending in "_" gives the bare name.
std::string ArchiefBasisNaam(const std::string& administratie, const std::tm& moment);

// The six cells of the restore list for an archive file name: Naam (with "~" back
// to blanks), Jaar, Maand, Dag, Uur, Minuut. A name without "_" fills Naam only.
std::array<std::string, 6> ArchiefNaamDelen(const std::string& bestandsnaam);

// One row of the restore list: its cells and the archive it stands for.
struct ArchiefRegel {
    std::array<std::string, 6> cellen;
    fs::path archief;
};

// The archives ("*.zip", any case) in `map`, by name. An archive whose name ends in
// "_.zip" after its minute loses that final "_" on disk (when the shorter name is
// free); its row keeps the cells of the name it had.
std::vector<ArchiefRegel> ZoekArchieven(const fs::path& map);

// The row of the backup list for the administration `naam` in the administrations
// folder `databaseMap`: its name and the boekjaar, bedrijf, adres, postcode and
// woonplaats of its settings row (NULL as empty text). Nothing when its database
// {databaseMap}/{naam}/{naam}.db is not there or cannot be read.
std::optional<std::array<std::string, 6>> ZoekAdministratie(
    const fs::path& databaseMap, const std::string& naam);

// The folder that holds the administrations' folders of archives: `pad` without a
// final "/", with "/Database" added when it does not contain "Database" (any case).
fs::path WerkMap(const std::string& pad);

// The database file of administration `naam`: {databaseMap}/{naam}/{naam}.db.
fs::path DatabaseBestand(const fs::path& databaseMap, const std::string& naam);

// Backs up the administration database `database` into {archiefMap}/{basisNaam}.zip,
// with the "*.txt" files of its folder when `metTeksten`. Its MVorig becomes false
// first. The database is copied through SQLite, so a write by another program
// cannot tear it, and the archive replaces one of the same name only when it is
// complete and checked. Returns the archive; throws BackupFout or PackerError.
fs::path MaakBackup(const fs::path& database, const fs::path& archiefMap, const std::string& basisNaam,
    bool metTeksten = true);

struct HerstelResultaat {
    std::string administratie; // the administration restored (the archive's database)
    fs::path database; // its database file
    bool aangepast = false; // the database was of an older layout and was upgraded
};

// Restores the archive into the administrations folder `databaseMap`: the archive
// holds one database {naam}.db, which goes to {databaseMap}/{naam}/, with its
// "*.txt" files. The archive is unpacked once, into a work folder beside the
// administration; the database there must pass SQLite's full integrity check and hold
// TABELA, and an older layout is upgraded there (as a fresh copy, see
// admin::Schrijfwijze) before anything is replaced. Any failure (a damaged archive, a
// disk that is full, the administration open in another program when the restore begins
// or when its files are to be replaced, a restore into it running in another program)
// throws BackupFout or PackerError and leaves the administration as it was; a work folder
// removed while the restore ran throws WerkMapVerdwenen. With `metVoortgang` the progress
// bar of long runs shows how far the unpacking and checking are (the program is painted
// meanwhile, without taking input), and is gone again before an upgrade shows its own.
HerstelResultaat ZetBackupTerug(
    const fs::path& archief, const fs::path& databaseMap, bool metVoortgang = false);

// The work folder a restore unpacks into, in the administration's folder.
fs::path TerugzetWerkMap(const fs::path& administratieMap);
// Removes the work folder that a restore stopped half-way (the program killed) left beside
// the administration database `database`, with the unpacked copy in it; never while a
// restore is using it, in this program or another (a restore holds the lock on the work
// folder's lock file beside it for as long as it runs; this does not wait for it). True
// when one was removed.
bool RuimOnderbrokenTerugzettenOp(const fs::path& database);

// What the home screen shows of the open administration after a restore: company,
// address, postcode and place, and the number of booking lines.
struct ThuisschermRegels {
    std::optional<std::string> bedrijf;
    std::optional<std::string> adres;
    std::optional<std::string> postcodePlaats;
    std::string boekingsregels; // "12 boekingsregels"
};
ThuisschermRegels LeesThuisschermRegels(db::Connection& c);

} // namespace tkr::backup
