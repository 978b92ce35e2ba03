#pragma once
// The backup and restore actions on the open administration, as the backup screen
// and the booking-file maintenance run them: the connection is closed around the
// work, and the outcome is told in the banner. No screens here.
#include "maintenance/backup/BackupEnRestore.h"

#include <array>
#include <ctime>
#include <functional>
#include <string>

namespace tkr::backup {

inline constexpr const char* kMeldingGemaakt = "De backup van de administratie is gemaakt";
inline constexpr const char* kMeldingNietGemaakt = "De backup van de administratie is NIET gemaakt";
inline constexpr const char* kMeldingTeruggezet = "De backup van de administratie is teruggezet";
inline constexpr const char* kMeldingNietTeruggezet = "De backup van de administratie is NIET teruggezet";
inline constexpr const char* kMeldingEldersGeopend
    = "De backup van de administratie is NIET teruggezet: de administratie is geopend in een ander programma";
inline constexpr const char* kMeldingWerkMapVerdwenen
    = "De backup van de administratie is NIET teruggezet: "
      "de map waarin hij werd uitgepakt, is intussen verwijderd";

// The database file of the open administration.
fs::path OpenAdministratieBestand();

// Backs up the open administration's database alone into its own folder as
// {backupNaam}.zip, with the connection closed meanwhile and opened again after.
// The name holds the minute only: when an archive of that name is already there
// (an earlier action in the same minute), "_2", "_3", ... follows, so an archive
// that still holds the booking lines is never overwritten by a later one.
// This is the backup step of the booking-file maintenance: the archive made and
// checked, or an empty path when it failed.
fs::path MaakBackupVanMutatieBestand(const std::string& backupNaam);
// The same, telling only whether it succeeded.
bool BackupVanMutatieBestand(const std::string& backupNaam);

enum class Modus { Backup, Restore };

// One row of the screen's list: six cells and, in restore mode, the archive.
struct LijstRegel {
    std::array<std::string, 6> cellen;
    fs::path archief;
};

// The action of the backup screen's second button, with its confirmation: the first
// press only arms it, the next one runs it.
class BackupEnRestoreActie {
public:
    explicit BackupEnRestoreActie(Modus modus)
        : modus_(modus)
    {
    }
    Modus modus() const { return modus_; }

    // Backup mode: the open administration's row. Restore mode: the archives in
    // {werkmap of mapPad}/{HuidigeAdministratieMap}.
    std::vector<LijstRegel> Lijst(const std::string& mapPad) const;

    // Enter on the button with `regel` the grid's current row (nullptr: none) and
    // `mapPad` the folder list's path. Returns true when the action ran (successfully
    // or not), false when the press only armed it or was refused.
    bool Druk(const LijstRegel* regel, const std::string& mapPad, const std::tm& nu);

    bool bevestigd() const { return bevestigd_; }
    void ZetTerug() { bevestigd_ = false; }
    const std::string& archiefBasisNaam() const { return basisNaam_; }
    const fs::path& laatsteArchief() const { return archief_; }

private:
    bool Backup(const std::string& mapPad, const std::tm& nu);
    bool Restore(const LijstRegel& regel);

    Modus modus_;
    bool bevestigd_ = false;
    std::string basisNaam_;
    fs::path archief_;
};

} // namespace tkr::backup
