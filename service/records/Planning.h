#pragma once
// The record classes of planning and reporting: the planning period (ToonWeek), the
// choices of the last service report (Rapport). The route lists (RouteLijst) and the
// agenda (Agenda) have headers of their own.
#include "data/RecordFrame.h"
#include "service/records/Agenda.h"
#include "service/records/RouteLijst.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tkr::service {

// The planning period: the plan weeks (ww-jj) from and to which the planning overview
// shows the customers in hand. The table keeps it; it is read where it is used.
struct Planningsperiode {
    std::string van, tot;
};

class ToonWeek {
public:
    RecordRef CurrentRecord;
    // Row 1; nothing when there is no row, a week is empty or the table cannot be read.
    static std::optional<Planningsperiode> Lees();
    // Stores the period from and to (trimmed) as row 1.
    RecordRef Replacetoonweek(const std::string& van, const std::string& tot);
};

// The choices of a service report that the next one may take over: the date, the
// mechanic, the status, the reason and the invoicing form.
struct RapportKeuzes {
    std::string datum, monteur, status, reden, facturatie;
};

class Rapport {
public:
    RecordRef CurrentRecord;
    // The remembered choices, each by its row's key '1' .. '5' (a key without a row gives
    // an empty text); the counter goes up by the number of rows.
    RapportKeuzes GetRapport(int& intRapportID);
    // Remembers choice 0 .. 4 of `keuzes` (the date, mechanic, status, reason, invoicing form).
    RecordRef ReplaceRapport(int intRapportID, const RapportKeuzes& keuzes);
};

} // namespace tkr::service
