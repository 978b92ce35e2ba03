#pragma once
// The totals of the ledger accounts (TABELR.BEDRAG): what the booking lines of a date
// range put on each account, on its own line, as counter-account and as VAT account.
// The recompute reads the booking lines through the index that holds every column it
// needs (indxBTotalen); after one booking the totals move by the line's difference.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tkr::db {
class Connection;
}

namespace tkr::boekhouding {

// Recomputes every ledger total for the range the caller's command code asks for: the
// booking year, or for the periodic reports (menuknop::ReeksPeriodiek) and the VAT overviews
// (menuknop::BtwOmzetGrootboek, BtwOmzetFactuur) the period stored in the settings row (which leaves the
// booking year as it is). An empty code is the booking year. Then refreshes the report copy TABELK. One
// aggregate over the booking file, written in one transaction. Nothing is written for a range that is no
// range, an account of the booking file missing from the ledger (with a banner), or a failure (rolled back,
// red banner); callers that report on the totals stop then.
enum class Totalen { Berekend, RekeningOntbreekt, Mislukt };
Totalen BerekenPeriodeTotalen(std::string_view opdracht);
// True when the totals were written (Totalen::Berekend).
bool BerekenPeriodeCijfers(std::string_view opdracht);

// What the open booking lines dated from `van` to `tot` ("yyyy-mm-dd") put on each
// account by the rules of the recompute, in cents. Nothing is written.
std::map<int64_t, int64_t> GrootboekSaldi(db::Connection& c, const std::string& van, const std::string& tot);

// For the periodic reports: stores the period of the settings row (or the booking year
// when there is no row), recomputes the totals for it and marks them as period figures
// (UpdateDel false). Not Berekend as BerekenPeriodeTotalen.
Totalen MaakPeriodeKlaarvoorPeriodieken(std::string_view opdracht);

// What a stored booking line puts on the ledger totals: the columns that decide where
// its amounts go, as the line holds them (amounts in cents, the date "yyyy-mm-dd").
struct GeboekteRegel {
    std::string dagboek; // S
    std::string soort; // DB_SOORT
    int64_t reken = 0;
    int64_t tegen = 0; // the counter-account decided when the line was stored
    int64_t btwRek = 0; // the VAT account decided when the line was stored
    bool relatie = false;
    std::string subadmin;
    bool dicht = false;
    std::string datum;
    int64_t bedrag = 0;
    int64_t btw = 0;
};

// What a booking line of kind `soort` puts on its counter-account `tegen`, in cents: a
// line of a financial, purchase or sales journal whose counter-account is another account
// than its own `reken` puts minus its amount there (a financial line with its VAT); any
// other line puts nothing there. The ledger totals and the mutation overview both count it so.
int64_t OpTegenrekening(const std::string& soort, int64_t reken, int64_t tegen, int64_t bedrag, int64_t btw);

// The stored booking line with number `regel`; nothing when there is none.
std::optional<GeboekteRegel> LeesGeboekteRegel(int64_t regel);

// After a booking line was stored, changed or deleted: every total moves by what the
// stored line `oud` put on it (nothing for a new line) taken out and what `nieuw` puts on
// it (nothing for a deleted line) taken in, by the rules of the booking-year recompute, so
// that totals that held a recompute still do. Empty amount cells 7 and 9 of `oudeRegel`
// (the edited grid row) become "0". One transaction; a failure rolls back and shows a red
// banner (false).
bool PasGrootBoekRekeningenaan(std::array<std::string, 13>& oudeRegel,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw);

} // namespace tkr::boekhouding
