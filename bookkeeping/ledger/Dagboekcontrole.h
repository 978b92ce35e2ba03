#pragma once
// The balance of the open journal that the booking screen shows and the leave checks
// test, and the account check that compares every journal with the ledger.
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/MutatieBoeken.h"
#include "common/state/MainWindowPort.h"
#include "platform/core/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::boekhouding {

// A journal as its balance reads it: code (S), kind (DB_SOORT) and its own account.
struct Dagboek {
    std::string code;
    std::string soort;
    int64_t rekening = 0;
};
// The journal the journal list chose, as its balance reads it.
Dagboek DagboekVan(const Boekingsdagboek& gekozen);

// The booking year, "dd-mm-yyyy"; an end that is no date leaves no line in range.
struct Boekjaar {
    std::string van;
    std::string tot;
};

// The balance of a journal: its own lines and, for a financial journal, what the other
// journals booked on its account. `berekend` is false for a kind without a balance
// (the invoice journal). `verschil` is the difference the leave checks require to be
// 0.00: the balance itself, or for a financial journal with an account the balance less
// the account's total before this computation; none when the ledger has no such total.
struct Dagboekbalans {
    bool berekend = false;
    Money eigen;
    Money andere;
    Money saldo;
    std::optional<Money> verschil;
};

// Where the balance's sums are taken from: kept where they still hold, or the journal's
// lines whatever was kept.
enum class Saldobron { Bewaard, Regels };

// Computes the balance of `dagboek` over `jaar`, and writes a financial journal's
// balance as its account's total. The sums are kept, in the file as well, and stand
// until a booking line that may change them is written, by this program or another; the
// journal's lines are read only when none stand (or `bron` asks for them).
Dagboekbalans BerekenDagboeksaldo(
    const Dagboek& dagboek, const Boekjaar& jaar, Saldobron bron = Saldobron::Bewaard);

// Called after the change in which BerekenDagboeksaldoNa moved the balance has been
// committed: the balance may serve the journal's next opening.
void BevestigDagboeksaldo();

// The balance line of the booking screen: "Saldo  KAS  12.50".
std::string SaldoRegel(const std::string& code, const Money& saldo);

// Whether the journal balance and the number of booking lines last computed still hold:
// nothing has been written to the administration since, by this program or another.
// Taken before a booking line is stored.
struct Boekstand {
    bool saldo = false;
    bool regels = false;
};
Boekstand NeemBoekstand();

// After a booking line was stored, changed or deleted (`oud` and `nieuw` as for
// PasGrootBoekRekeningenaan), in the line's transaction: as BerekenDagboeksaldo, with the
// balance's sums moved by the line's difference where `stand` says the last ones of this
// journal and booking year still hold, so the journal's lines are not read again.
Dagboekbalans BerekenDagboeksaldoNa(const Boekstand& stand, const Dagboek& dagboek, const Boekjaar& jaar,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw);

// The number of booking lines after a line was stored (`verschil` 1), changed (0) or
// deleted (-1): the last count moved by `verschil` where `stand` says it still holds,
// else counted.
int64_t AantalBoekingsregelsNa(const Boekstand& stand, int64_t verschil);

// What the account check found: place 0 the invoice journal (the sum of the invoices of
// the booking year that do not add up to zero), then one place per other journal whose
// balance differs from its account's total.
struct Rekeningcontrole {
    bool gecontroleerd = false; // false: no invoice journal with an account, nothing compared
    std::vector<Money> verschillen;
    std::vector<std::string> dagboeken;
    bool verschil = false;
};

// Compares every journal with the ledger and every invoice of the invoice journal with
// zero over `jaar`.
Rekeningcontrole VergelijkDagboeken(const Boekjaar& jaar);

} // namespace tkr::boekhouding
