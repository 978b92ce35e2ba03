#pragma once
// What the agenda overview and the agenda entry do besides their controls: the rows of
// the overview, the hand-over of a chosen message and its customer to the service home
// screen, the delete, the limit-date rules of the entry and the store of a new message.
#include "service/records/Agenda.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::service {

// One row of the overview: entry date and limit date year first, staff member, customer
// number, name, place, message, mark and ID; `rood` for a customer whose messages were
// kept after a visit.
inline constexpr int kAgendaKolommen = 9;
struct AgendaRegel {
    std::array<std::string, kAgendaKolommen> cellen;
    bool rood = false;
};
// Every message, highest ID first. A table that cannot be read gives no rows.
std::vector<AgendaRegel> LeesAgendaRegels();
// The ID in the last cell of a row; nothing when it holds no whole number.
std::optional<int64_t> AgendaId(const std::string& cel);

// A message chosen by the mouse or by "Servicerapport" / "Serviceinvoer": it is armed
// and its customer becomes the current one, with no machine, and is shown on the home
// screen; the notice of the new customer moves the home screen to its first machine.
void KiesAgendaBericht(const std::string& klantNummer, int64_t id);
// Enter on a row: its customer is shown without arming the message, and told alike.
void ToonAgendaKlant(const std::string& klantNummer);
// Deletes the message; a failing statement throws.
void VerwijderAgendaBericht(int64_t id);

// The limit date as the mask box holds it ("__-__-____" while nothing is typed).
// A complete date of the calendar.
bool IsLimietDatum(const std::string& tekst);
// Enter in the mask box: a month above 12 clears the box, a date is accepted, anything
// else changes nothing.
enum class LimietEnter { Wissen, Aanvaard, Niets };
LimietEnter LimietDatumEnter(const std::string& tekst);

// A new message as the entry screen holds it is stored: dates and message in lower case, the staff member as
// the first two characters of the short code in capitals; apostrophes are kept as typed. A failing statement
// throws.
void SlaAgendaBerichtOp(const NieuwAgendaBericht& b);

} // namespace tkr::service
