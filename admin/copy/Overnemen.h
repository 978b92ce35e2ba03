#pragma once
// Taking data over from another administration into a new one, group of tables by
// group of tables, and the carry-over of the other administration's balances and
// open items as the opening balance of the new booking year.
//
// Every routine works on `doel`, the connection open on the new administration, reads
// the other administration's file `bron` (attached by its path, read only) and runs
// in one transaction: a failure throws and leaves the new administration as it was.
#include "common/routines/Datum.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tkr::admin {

// The database file of an administration: <folder>/<name>/<name>.db.
std::filesystem::path AdministratieBestand(const std::filesystem::path& databaseDir, std::string_view naam);

void KopieerKopHoofdenVoetRegels(db::Connection& doel, const std::filesystem::path& bron);
// The settings row without the password, the period field, the euro mark and the
// opening-balance mark; the new row must have its totals recomputed (`UpdateDel` false).
void KopieerBedrijfsKenmerken(db::Connection& doel, const std::filesystem::path& bron);
// Debtors, creditors and other relations without their IBAN columns. Afterwards the
// text files of the other administration's folder (the relations' information texts
// among them) are copied into the new administration's folder; a file that cannot be
// copied is passed over. Returns the number of files copied.
int KopieerRelaties(db::Connection& doel, const std::filesystem::path& bron);
// The journals; the new administration's booking lines are emptied, and journals of
// the opening balance lose their own account.
void KopieerDagboeken(db::Connection& doel, const std::filesystem::path& bron);
void KopieerBTWGegevens(db::Connection& doel, const std::filesystem::path& bron);
void KopieerArtikelen(db::Connection& doel, const std::filesystem::path& bron);
void KopieerGrootboek(db::Connection& doel, const std::filesystem::path& bron);
void KopieerKostenPlaatsen(db::Connection& doel, const std::filesystem::path& bron);
// The ledger accounts with each total of the other administration as the amount of
// the previous year, and the totals 0.00.
void KopieerSaldiGegevens(db::Connection& doel, const std::filesystem::path& bron);

inline constexpr const char* kMeldingOvernemenMislukt
    = "Het overnemen is mislukt. De nieuwe administratie is hierdoor niet gewijzigd.";
inline constexpr const char* kMeldingGeenBeginBalansDagboek
    = "Er is geen dagboek voor de beginbalans. De beginbalans is niet aangemaakt.";
inline constexpr const char* kMeldingRekenVariabel = "Reken (is nu 1999) nog variabel maken";
inline constexpr const char* kMeldingAllesOvergenomen
    = "Alle gegevens zijn overgenomen uit de oude administratie. Kies nu afsluiten.";

enum class BeginBalansUitkomst {
    Gemaakt, // the opening balance is written, numbered, dated and totalled
    GeenDagboek, // the new administration has no journal of the opening balance
    GeenRegels, // the other administration gave no opening-balance line
};

// Writes the opening balance of the new administration from `bron`: the balances of
// the balance-sheet accounts, the open items per relation and invoice of debtors and
// creditors, and the equity line that brings it to zero; then numbers every booking
// line afresh, gives every line the month of `datum` as period and recomputes the
// ledger totals.
BeginBalansUitkomst MaakBeginBalansAan(
    db::Connection& doel, const std::filesystem::path& bron, const Datum& datum);

struct Boekjaar {
    Datum van, tot;
};
// The booking year that starts on `begin`: to the day before the same date a year later
// (from 29 February to 28 February, from 1 March to the end of February).
Boekjaar BoekjaarVanaf(const Datum& begin);

// The booking year that follows the other administration's: from the day after its last
// day, one year long. Nothing when that administration cannot be read or its booking
// period is no year (not two dates, or longer than a year, as a new administration's).
std::optional<Boekjaar> VolgendBoekjaar(const std::filesystem::path& bron);

// The opening-balance date step: the carry-over, and the new booking year in the
// settings row: it starts on the opening-balance date and runs one year (`boekja_van`,
// `boekja_tot` as "dd-mm-yyyy", `Boekjaar` the year it starts in); in one transaction.
BeginBalansUitkomst VerwerkBeginBalansDatum(
    db::Connection& doel, const std::filesystem::path& bron, const Datum& datum);

} // namespace tkr::admin
