#pragma once
// The import of bank statement files into a bank journal: the MT940 statements of
// RABOBANK, ING and SNS and the CSV exports of the same three banks. An importer reads
// the statement, writes its lines to the staging file "output.asc" (described by
// "schema.ini") in the statement folder, and posts the staged lines as booking lines of
// the journal in one transaction with the recompute of the ledger totals, the journal
// balance and the journal's next import date; then it removes the two files.
#include "platform/db/Database.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tkr::bankimport {

enum class Bank { Ing, Rabobank, Sns };

// What an importer takes from the import screen.
struct Importopdracht {
    std::string boek; // journal code
    int64_t rekening = 0; // the journal's own account (0 when none)
    std::string bankReken; // the journal's bank account number
    std::filesystem::path map; // statement folder; the staging files are written here
    std::string bestand; // statement file name inside the folder
    std::string drive; // its first character is kept as the journal's drive
    std::string vanaf; // from-date "dd-mm-yyyy"; older lines are skipped
    std::string bankNaam; // the bank and format as shown ("ING-BANK SWI"): name of a missing account
};

struct Uitkomst {
    std::string melding; // the banner
    bool mislukt = false; // nothing was posted (red banner)
    int64_t aantal = 0; // lines posted
    std::string volgendeVanaf; // the next from-date "dd-mm-yyyy" (empty when it failed)
};

// The page cache of the connection while an import runs, in KiB; the cache it had
// returns afterwards.
inline constexpr int64_t kImportCacheKiB = 64 * 1024;

Uitkomst ImporteerMT940(db::Connection& c, const Importopdracht& o, Bank bank);
Uitkomst ImporteerINGCsv(db::Connection& c, const Importopdracht& o);
Uitkomst ImporteerSNSCsv(db::Connection& c, const Importopdracht& o);
Uitkomst ImporteerRabobankCsv(db::Connection& c, const Importopdracht& o);

// ---- the checks and routines of the screen ----

// The first line of the file has 9 (ING) or 19 (SNS) fields; a file without a first line passes.
bool ControleerIngCsv(const std::filesystem::path& bestand);
bool ControleerSnsCsv(const std::filesystem::path& bestand);
// The 13 column titles of a RABOBANK export; a file without a first line passes.
bool ControleerRabobankKolommen(const std::filesystem::path& bestand);

// The account-number key of a numeric text: from its first non-zero digit among the
// first ten characters; "" when the text is no number or has no such digit.
std::string VerwijderVoorloopNullen(const std::string& tekst);
// Whether a bank account number of a statement is the journal's: numbers by their key,
// other texts whole without blanks and in upper case; an empty key matches nothing.
bool ZelfdeRekening(const std::string& a, const std::string& b);

// The invoice number of relation `relatie` that the description names ("fakt"/"fact"
// followed somewhere by the number as a whole digit run); "0" when none.
std::string ZoekFactuurInOmschrijving(db::Connection& c, int64_t relatie, const std::string& omschrijving);

// Gives every file of the folder ending in ".940" the ending ".SWI"; a name that is taken is left.
void GetFiles(const std::filesystem::path& map);

// The bank and format a journal's BANKFORMAT shows in the import screen's grid.
struct BankWeergave {
    std::string bank;
    std::string formaat;
};
BankWeergave ToonBankFormaat(const std::string& bankformat);

// Which importer a file runs: by the shown bank's first eight characters and the file's
// ending; false for a combination without importer.
struct Keuze {
    bool csv = false;
    Bank bank = Bank::Ing;
};
bool KiesImporteur(const std::string& bank, const std::string& bestand, Keuze& keuze);
// The format check of that combination (true when none applies).
bool ControleerBestand(const Keuze& keuze, const std::filesystem::path& bestand);

// The journal's import settings; a value the row does not hold stays empty.
struct DagboekInstellingen {
    std::optional<std::string> drive, pad, bankformat;
};
DagboekInstellingen LeesDagboekInstellingen(db::Connection& c, const std::string& boek, int64_t rekening);
// The last import folder of the first journal of the bank (the first eight characters
// of the shown bank); nothing when none holds one.
std::optional<std::string> LaatsteBankMap(db::Connection& c, const std::string& bank);
// Forgets the import folder of every journal of that bank.
void VergeetBankMap(db::Connection& c, const std::string& bank);
// After an import run: the journal's import date ("dd-mm-yyyy"), and empty amounts made 0.
void BewaarImportDatum(db::Connection& c, const std::string& boek, const std::string& datum);

// Deletes every booking line of a journal with a bank account and recomputes the
// totals, in one transaction; the number of lines deleted. Throws on failure.
int64_t VerwijderDagboekRegels(db::Connection& c, const std::string& boek);

} // namespace tkr::bankimport
