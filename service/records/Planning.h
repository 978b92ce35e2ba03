#pragma once
// The record classes of planning and reporting: the planning period (ToonWeek), the
// choices of the last service report (Rapport) and the agenda (Agenda). The route
// lists (RouteLijst) have a header of their own.
#include "data/RecordFrame.h"
#include "service/records/RouteLijst.h"
#include "service/records/ServiceGedeeld.h"

#include <cstdint>
#include <string>

namespace tkr::service {

class ToonWeek {
public:
    RecordRef CurrentRecord;
    // Row 1 into ToonWeekVan and ToonWeekTot; no row or an empty week: NietGevonden 1 and
    // nothing is returned.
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

class Agenda {
public:
    RecordRef CurrentRecord;
    // All messages, newest first (an empty key; callers pass no other).
    RecordRef GetAgenda(const std::string& intKlantId);
    void InSertAgenda(int64_t intAgendaId);
    void DeleteAgenda(int64_t intAgendaId);
    // Marks every message of the current customer.
    void PutAgendaKleur(const std::string& intKlantNr);
    // The answer of the question whether the message may go: 6 (Yes) deletes it, 7 (No)
    // marks the customer's messages; HuidigAgendaID then becomes 0.
    void VerwijderBerichtuitAgenda(int16_t result);
};

} // namespace tkr::service
