#pragma once
// The totals of the ledger accounts (TABELR.BEDRAG): what the booking lines of a date
// range put on each account, on its own line, as counter-account and as VAT account.
#include <array>
#include <string>

namespace tkr::boekhouding {

// Recomputes every ledger total for the range the command code asks for: the booking
// year, or for the periodic reports ("menuknop4..") and the VAT overviews ("menuknop113",
// "menuknop114") the period stored in the settings row (which leaves the booking year as
// it is). Then refreshes the report copy TABELK. One aggregate over the booking file,
// written in one transaction.
// Returns false when nothing was written: a range that is no range, an account of the
// booking file missing from the ledger (RekeningOntbreekt -1, with a banner), or a
// failure (rolled back, red banner); callers that report on the totals stop then.
bool BerekenPeriodeCijfers();

// For the periodic reports: stores the period of the settings row (or the booking year
// when there is no row), recomputes the totals for it and marks them as period figures
// (UpdateDel false). False as BerekenPeriodeCijfers.
bool MaakPeriodeKlaarvoorPeriodieken();

// After a booking line was stored, changed or deleted (Boekingsregel.REKEN, VorigeRekening,
// HuidigDagboek): sets anew the totals of every account the line can have touched, its
// account and its former one, the journal's own account, the two control accounts and
// the VAT accounts, by the same rules as the recompute but over the open lines of every
// date. Empty amount cells 7 and 9 of `oudeRegel` (the edited grid row) become "0".
// One transaction; a failure rolls back and shows a red banner (false).
bool PasGrootBoekRekeningenaan(std::array<std::string, 13>& oudeRegel);

} // namespace tkr::boekhouding
