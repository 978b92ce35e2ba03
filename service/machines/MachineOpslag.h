#pragma once
// Storing, changing and deleting one machine of the current customer, with the
// customer's counters kept in step: the number of machines (AantalMachines), the yearly
// visits (BezoekenPerJaar), the last visit (LaatsteBezoek) and, when the last machine goes, the plan
// weeks (PlanWeken). Each action is one transaction: when a statement fails nothing is
// written, the shared values stay as they were and the error is thrown (db::DbError).
// The customer is the session's Klant, the machine the session's MachineNummer; the home screen is
// brought up to date by the caller.
#include <array>
#include <cstdint>
#include <string>

namespace tkr::service {

// The twenty rows of the machine card, in its row order.
using MachineRijen = std::array<std::string, 20>;

// The rows into the session's Machine and the machine kind's texts: trimmed and in upper
// case, month names in the dates as digits, empty plan weeks dropped. Row 11, the warranty
// date, is worked out from the machine's dates when it is shown and is not read back.
void LeesMachineRijen(const MachineRijen& rijen);

// A new machine, numbered after the customer's last one with the kind the session's Machine.Soort.
// Returns its number; the session's Klant.AantalMachines holds the new count.
int16_t MachineInvoeren(const MachineRijen& rijen);

// Rewrites the machine the session's MachineNummer with the kind whose type row 2 names; its
// service history moves to that kind. A type that no kind has keeps the machine's own
// kind. A repeated row of the same customer and number is removed (one per change) and
// logged in the database folder's "DubbeleRecords.txt".
void MachineWijzigen(const MachineRijen& rijen);

// Deletes the machine the session's MachineNummer with its service history; the later machines
// and their history move down by one. the session's Klant is read again; its last visit is the
// latest visit left. Returns the new number of machines.
// The change and the delete act only on a machine the customer has: with none shown
// (MachineNummer 0) or a number without a row they throw GeenMachineFout and write nothing.
int16_t MachineVerwijderen();

// The plan-week row of the card ("ww-jj ww-jj", incomplete weeks pass): false when a
// complete week is not 1 to 52 or its year not a number.
bool PlanWeekJuist(const std::string& rij);

} // namespace tkr::service
