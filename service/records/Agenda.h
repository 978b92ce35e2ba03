#pragma once
// The agenda of the service desk (table Agenda): short messages about customers, each
// with its entry date, limit date, office staff member and customer. A message chosen in
// the agenda overview is handed to the service screens, which offer to remove it once
// the visit is stored or the report printed.
#include "data/RecordFrame.h"
#include "service/records/Sessie.h"

#include <cstdint>
#include <string>

namespace tkr::service {

// A new agenda message: entry and limit date, staff member, customer number, name and
// place, the message.
struct NieuwAgendaBericht {
    std::string invoerDatum, limietDatum, medewerker, klantNummer, klantNaam, klantPlaats, bericht;
};

class Agenda {
public:
    RecordRef CurrentRecord;
    // All messages, highest ID first (callers pass the empty key). A statement that fails
    // gives an empty recordset, never nothing.
    RecordRef GetAgenda(const std::string& intKlantId);
    // A new message, name and place trimmed and the message cut to its first 200
    // characters; the database gives the ID.
    void InSertAgenda(const NieuwAgendaBericht& b);
    void DeleteAgenda(int64_t intAgendaId);
    // Marks every message of the current customer (AgendaKleur "1").
    void PutAgendaKleur(const std::string& intKlantNr);
    // The answer of the question whether the message may go: 6 (Yes) deletes it, 7 (No)
    // marks the customer's messages, anything else runs nothing; the session's agenda message then
    // becomes 0.
    void VerwijderBerichtuitAgenda(int16_t result);
};

} // namespace tkr::service
