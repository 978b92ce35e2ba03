#pragma once
// The booking lines the mutation overview and the journal overview read, and every
// statement they run: the lines of one account or relation, the search of the booking
// year, the lines of one journal, the invoices whose lines do not add up, and the few
// lookups of the hand-over to booking or invoice entry. The lines are read forward and
// handed over one at a time; a screen keeps only the line numbers it shows and reads
// the lines of the rows on view by their numbers.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "platform/core/Money.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tkr::db {
class Connection;
}

namespace tkr::overzichten {

// One booking line; a column without value is empty (nullopt or "").
struct Lijn {
    std::string S; // journal code, trimmed
    int64_t REGEL = 0;
    std::optional<int64_t> RELAT, FAKTUUR, REKEN, TEGEN_REKE, BTW_REK, KOSTPLAATS, ART_NUMMER, BTW_CODE;
    std::string DATUM; // "dd-mm-yyyy"
    std::optional<Money> BEDRAG, BTW_BEDRAG;
    std::string OMSCHRIJV;
    std::string DB_SOORT;
    std::string SUBADMIN;
};
using LijnLezer = std::function<void(const Lijn&)>;

// The booking year as "yyyy-mm-dd"; a date that is no date refuses (DbError).
struct Periode {
    std::string van, tot;
};
Periode Boekjaar();

enum class Volgorde { RegelNummer, Datum };

// The lines of the booking year on account `reken` (as account, counter-account or VAT
// account), by line number or by date; of relation `relatie` when it is not 0 (then by
// invoice). Nothing when the administration has no journal.
void LeesRekeningLijnen(db::Connection& c, int64_t reken, int64_t relatie, Volgorde volgorde,
    const Periode& p, const LijnLezer& lijn);

// The lines of the booking year, by date, whose description, invoice number or amount
// (written as the user's number settings write it: "121", "-12,5") holds `tekst`,
// whatever the case; the text is searched literally.
void LeesZoekLijnen(
    db::Connection& c, const std::string& tekst, char decimaalTeken, const Periode& p, const LijnLezer& lijn);

// The lines of the journal overview: journal `dagboek` of kind `soort` with its
// counter-account `tegenrekening` ("0" none), as the booking-line store selects them for
// the screen's command `opdracht`.
void LeesDagboekLijnen(const std::string& dagboek, const std::string& soort, const std::string& tegenrekening,
    const std::string& opdracht, const LijnLezer& lijn);

// The lines of the booking year of invoice journal `dagboek` that belong to an invoice
// whose lines (over all dates) do not add up to 0.00, by invoice and line. A line
// without invoice number (0 or none) belongs to no invoice. Nothing is written.
void LeesOngelijkeFacturen(
    db::Connection& c, const std::string& dagboek, const Periode& p, const LijnLezer& lijn);

// The lines with these numbers, in any order.
std::vector<Lijn> LijnenMetNummers(db::Connection& c, const std::vector<int64_t>& regels);

// Whether the account is a VAT account; it holds for one account the whole load.
bool IsBtwRekening(db::Connection& c, int64_t reken);

// What the booking screen needs of the journal of a line: its counter-account.
struct DagboekVanLijn {
    std::string tegenrekening;
};
DagboekVanLijn LeesDagboekVanLijn(db::Connection& c, const std::string& dagboek);

// The relation kind of line `regel`.
std::string RelatieSoortVanLijn(db::Connection& c, int64_t regel);

// The invoice of a line as the invoice lines screen opens on it: its number (empty when
// the line has none), standing in the booking file, at the line's date.
facturen::FactuurContext FactuurVanLijn(const Lijn& lijn);

} // namespace tkr::overzichten
