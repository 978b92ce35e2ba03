#pragma once
// The record classes of planning and reporting: the planning period (ToonWeek), the
// choices of the last service report (Rapport). The route lists (RouteLijst) and the
// agenda (Agenda) have headers of their own.
#include "data/RecordFrame.h"
#include "service/records/Agenda.h"
#include "service/records/RouteLijst.h"
#include "service/records/ServiceGedeeld.h"

#include <cstdint>
#include <string>

namespace tkr::service {

class ToonWeek {
public:
    RecordRef CurrentRecord;
    // Row 1 into ToonWeekVan and ToonWeekTot; no row or an empty week: nothing is
    // returned.
    RecordRef Gettoonweek(int16_t id);
    // Stores the period from and to (trimmed) as row 1 and in ToonWeekVan and ToonWeekTot.
    RecordRef Replacetoonweek(const std::string& van, const std::string& tot);
};

class Rapport {
public:
    RecordRef CurrentRecord;
    // The remembered choices into RapportDatum, VorigeMonteur, VorigeStatus, VorigeReden
    // and VorigeFacturatie, each by its row's key '1' .. '5'; the counter goes up by the
    // number of rows.
    RecordRef GetRapport(int& intRapportID);
    // Remembers choice 0 .. 4 (the date, mechanic, status, reason, invoicing form).
    RecordRef ReplaceRapport(int intRapportID);
};

} // namespace tkr::service
