#pragma once
// The opening balance of a new booking year, rebuilt inside the booking file: carried
// balances of the balance-sheet accounts, the open items per relation and invoice, the
// VAT and equity lines; the opening balance numbered first. And the backup of the
// administration that the settings editor carries.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tkr::boekhouding {

// "01-01-" + year, and "31-12-" + (year - 1).
std::string EersteDagVanJaar(const std::string& jaar);
std::string LaatsteDagVorigJaar(const std::string& jaar);

enum class BeginbalansUitkomst {
    Berekend, // the opening balance was rebuilt
    Geweigerd, // an opening item of a relation has no invoice outside the opening balance
    NietsTeDoen, // no booking lines, no opening-balance journal, or no amount at all
    Mislukt, // a step failed: nothing was changed (red banner)
};

// Rebuilds the opening balance of the booking year AdministratieKenmerken.BOEKJAAR in
// one transaction. `boekjaarVeld` is the booking year as the settings editor shows it;
// a refusal over a debtor's item sets the stored booking year to one less than it.
BeginbalansUitkomst BerekenBeginbalans(const std::string& boekjaarVeld);

// Packs `bestanden` into the archive `archief` (made or added to); true only when the
// archive holds them afterwards.
using Inpakker = std::function<bool(
    const std::filesystem::path& archief, const std::vector<std::filesystem::path>& bestanden)>;
// The program's packer: a zip archive.
bool PakInZip(const std::filesystem::path& archief, const std::vector<std::filesystem::path>& bestanden);

// The archive name of a backup made at `tijd`: folder + "_yyyy_mm_dd_hh_mm" ("__" cut).
std::string BackupNaam(const std::string& map, const std::tm& tijd);
// The folder the backups of the administrations go into.
std::filesystem::path BackupMap(const std::string& databaseDir);

// Packs the open administration's database and its relation text files into a dated
// archive with `inpakker`; the administration is closed meanwhile and opened again after.
// False (with a red banner) when no archive was made.
bool MaakBackupAdministratie(const Inpakker& inpakker = PakInZip);

} // namespace tkr::boekhouding
