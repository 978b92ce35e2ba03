#pragma once
// Debtors (TABELD), creditors (TABELI) and other sub-administration relations
// (TABELS): one relation at a time between its row and the record of the caller that
// reads or stores it.
#include "common/state/Administratiestaat.h"
#include "data/RecordFrame.h"

#include <cstdint>
#include <optional>

namespace tkr {

namespace data {
// The common work of the three relation classes.
enum class RelatieSoort { Debiteur, Crediteur, SubAdministratie };
// 0: every relation of the kind by number; else that relation, read into `record` when
// it is there and one is given.
RecordRef HaalRelatie(RelatieSoort soort, int64_t nummer, RelatieRecord* record = nullptr);
// Writes `record` into the row `nummer` (made first when `nieuw` and not there; a new row
// clears what the card does not show in `record`).
void SchrijfRelatie(RelatieSoort soort, int64_t nummer, RelatieRecord& record, bool nieuw);
bool VerwijderRelatie(RelatieSoort soort, int64_t nummer);
RecordRef ZoekRelaties(RelatieSoort soort, const std::string& zoekwoord);
// True when booking lines of this relation kind carry the number.
bool HeeftBoekingen(RelatieSoort soort, int64_t nummer);
bool RelatieBestaat(RelatieSoort soort, int64_t nummer);
// The highest number of the kind; nothing when there is none.
std::optional<int64_t> HoogsteRelatieNummer(RelatieSoort soort);
int64_t AantalRelaties(RelatieSoort soort);
// The relation of the kind picked last, kept in the settings row (LAST_DEBNR,
// LAST_CRENR, LAST_SUBNR); nothing when none is kept.
std::optional<int64_t> LaatsteRelatie(RelatieSoort soort);
void ZetLaatsteRelatie(RelatieSoort soort, int64_t nummer);
} // namespace data

// Each class holds the relation it read last (`Relatie`, number `Nummer`); the insert
// stores `Relatie` as a new number, the replace stores it back under `Nummer`.
class Debiteuren {
public:
    RecordRef CurrentRecord; // empty whenever an operation has returned
    RelatieRecord Relatie;
    int64_t Nummer = 0;

    // 0: all debtors by number; else that debtor into `Relatie` (not found: an empty
    // recordset, `HeeftRij()` false, and `Relatie` as it was).
    RecordRef GetDebiteuren(int64_t intDebiteurenId);
    RecordRef InSertDebiteuren(int64_t lclDerdenID);
    // Writes `Relatie` into the row of `Nummer`.
    RecordRef ReplaceDebiteuren(int64_t intDebiteurenId);
    // False, and nothing deleted, while booking lines of the debtor exist.
    bool DeleteDebiteuren(int64_t DebiteurenID);
    RecordRef ZoekDebiteurenRegels(const std::string& zoekwoord);
};

class Crediteuren {
public:
    RecordRef CurrentRecord;
    RelatieRecord Relatie;
    int64_t Nummer = 0;

    // Not found: no recordset at all.
    RecordRef GetCrediteuren(int64_t intCrediteurenId);
    RecordRef InSertCrediteuren(int64_t lclDerdenID);
    RecordRef ReplaceCrediteuren(int64_t intCrediteurenId);
    bool DeleteCrediteuren(int64_t CrediteurenID);
    RecordRef ZoekCrediteurenRegels(const std::string& zoekwoord);
};

class SubAdministraties {
public:
    RecordRef CurrentRecord;
    RelatieRecord Relatie;
    int64_t Nummer = 0;

    // Not found: no recordset at all.
    RecordRef GetSubAdministraties(int64_t nummer);
    RecordRef InSertSubAdministraties(int64_t nummer);
    RecordRef ReplaceSubAdministraties(int64_t nummer);
    bool DeleteSubAdministraties(int64_t nummer);
    RecordRef ZoekSubadministratiesRegels(const std::string& woord);
};

} // namespace tkr
