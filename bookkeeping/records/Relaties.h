#pragma once
// Debtors (TABELD), creditors (TABELI) and other sub-administration relations
// (TABELS): one relation at a time between its row and the current-relation record.
#include "data/RecordFrame.h"

#include <cstdint>
#include <optional>

namespace tkr {

struct RelatieRecord;

namespace data {
// The common work of the three relation classes.
enum class RelatieSoort { Debiteur, Crediteur, SubAdministratie };
// The current-relation record of the kind: HuidigeDebiteur, HuidigeCrediteur or
// HuidigeSubAdministratie.
RelatieRecord& HuidigeRelatie(RelatieSoort soort);
// A debtor that is not there is no longer the invoice head's debtor when
// `vergeetFactuurDebiteur` (looked up while booking).
RecordRef HaalRelatie(RelatieSoort soort, int64_t nummer, bool vergeetFactuurDebiteur = false);
void SchrijfRelatie(RelatieSoort soort, int64_t nummer, bool nieuw);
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

class Debiteuren {
public:
    RecordRef CurrentRecord; // empty whenever an operation has returned

    // 0: all debtors by number; else that debtor into `HuidigeDebiteur` (not found: an
    // empty recordset, `HeeftRij()` false; while booking, `vergeetFactuurDebiteur`, the
    // invoice head's debtor is forgotten).
    RecordRef GetDebiteuren(int64_t intDebiteurenId, bool vergeetFactuurDebiteur = false);
    RecordRef InSertDebiteuren(int64_t lclDerdenID);
    // Writes the record into the row of `HuidigRelatieNummer`.
    RecordRef ReplaceDebiteuren(int64_t intDebiteurenId);
    // False, and nothing deleted, while booking lines of the debtor exist.
    bool DeleteDebiteuren(int64_t DebiteurenID);
    RecordRef ZoekDebiteurenRegels(const std::string& zoekwoord);
};

class Crediteuren {
public:
    RecordRef CurrentRecord;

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

    // Not found: no recordset at all.
    RecordRef GetSubAdministraties(int64_t nummer);
    RecordRef InSertSubAdministraties(int64_t nummer);
    RecordRef ReplaceSubAdministraties(int64_t nummer);
    bool DeleteSubAdministraties(int64_t nummer);
    RecordRef ZoekSubadministratiesRegels(const std::string& woord);
};

} // namespace tkr
