#pragma once
// The settings row of the administration (TABELA) and the shared record
// `AdministratieKenmerken` the screens read it from.
#include "data/RecordFrame.h"

#include <optional>
#include <string>

namespace tkr {

class AdminKenmerken {
public:
    RecordRef CurrentRecord;

    // Reads the row into `AdministratieKenmerken`; a missing row gives the defaults.
    RecordRef GetAdministratieKenmerken();
    // Writes the record into the row (made when missing), as one change.
    void ReplaceAdminKenmerken();

    // Single values of the row on connection c.
    // The row is there.
    static bool HeeftRij(db::Connection& c);
    // The layout version as stored; a row without one gets 1 first.
    static std::string VersieNummer(db::Connection& c);
    // The layout version as stored, read only; nothing when there is no row.
    static std::optional<db::Value> OpgeslagenVersie(db::Connection& c);
    // The ledger totals of the booking period are up to date (UpdateDel).
    static bool PeriodeCijfersBijgewerkt(db::Connection& c);
    static void ZetPeriodeCijfersBijgewerkt(db::Connection& c);
    // A change to the booking lines, the VAT accounts, the control accounts or the booking
    // period leaves the totals stale: the next open or journal list recomputes them.
    static void ZetPeriodeCijfersVerouderd(db::Connection& c);
    // The previous-year check is on (MVorig).
    static void ZetMVorig(db::Connection& c, bool aan);
};

} // namespace tkr
