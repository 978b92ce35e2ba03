#pragma once
// The machines of the service customers (table Machine), known by customer number
// (Field2) and machine number (Field3, 1 .. n without gaps).
#include "data/RecordFrame.h"
#include "service/records/ServiceGedeeld.h"

#include <array>
#include <cstdint>
#include <string>

namespace tkr::service {

// Field4 .. Field19 of a machine record, by number (index 0 is Field4).
std::array<std::string*, 16> MachineTeksten(MachineRecord& m);

class Machine {
public:
    RecordRef CurrentRecord;

    // Machine number 0: all machines of the customer; another number: that machine. The
    // first row is copied into HuidigeMachine. Nothing found: returns nothing and leaves
    // CurrentRecord and HuidigeMachine as they were.
    RecordRef GetMachine(const std::string& klantNummer, int16_t machineNummer);
    // The machines of that machine kind.
    RecordRef ControleerMachine(const std::string& artikelNummer);
    void InSertMachine(
        const std::string& klantNummer, int16_t machineNummer, const std::string& artikelNummer);
    // Rewrites the machine that carries that article number.
    void ChangeMachine(
        const std::string& artikelNummer, const std::string& klantNummer, int16_t machineNummer);
    // One machine, or with an empty machine number all machines of the customer.
    void DeleteMachine(
        const std::string& klantNummer, const std::string& artikelNummer, const std::string& machineNummer);
    // After machine HuidigMachineNummer was deleted, the later machines move down by one.
    void VerAnderMachineNrinMachine(const std::string& klantNummer);
    // The date of the visit being stored (HuidigeService.Field4) as the machine's last visit.
    void PutLaatsteBezoekInMachine(const std::string& klantNummer, int16_t machineNummer);
    // Carries the customer's new plan weeks (PlanWeek1/2, were PlanWeekInvoer1/2) over to
    // its machines, when the machine on screen (machineOpScherm) still carries the old
    // ones; else a red banner when it carries neither.
    void PutServicePlanningInMachine(const std::string& klantNummer, int16_t machineOpScherm);
};

} // namespace tkr::service
