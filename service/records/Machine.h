#pragma once
// The machines of the service customers (table Machine), known by customer number
// (Field2) and machine number (Field3, 1 .. n without gaps).
#include "data/RecordFrame.h"
#include "service/records/Sessie.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tkr::service {

// The texts of columns 4 .. 19 of a machine record in order (index 0 is the serial number).
std::array<std::string*, 16> MachineTeksten(MachineRecord& m);

class Machine {
public:
    RecordRef CurrentRecord;

    // Machine number 0: all machines of the customer; another number: that machine.
    // Nothing found: returns nothing and leaves CurrentRecord as it was. Fills nothing.
    RecordRef GetMachine(const std::string& klantNummer, int16_t machineNummer);
    // Machine `machineNummer` of the customer, or nothing when it is not there.
    static std::optional<MachineRecord> Lees(const std::string& klantNummer, int16_t machineNummer);
    // The machines of that machine kind.
    RecordRef ControleerMachine(const std::string& artikelNummer);
    // Every machine of a customer that exists, by customer and machine number: the
    // columns Klant (the customer number), Soort (the kind) and Nummer (the machine
    // number as a whole number).
    static db::Recordset MachinesVanKlanten();
    // The customer's machines of that number whose kind is an article, while some article
    // has the type `type`: the columns MachineID (the row), Soort, Klant and Nummer.
    static db::Recordset MachinesMetArtikel(
        const std::string& klantNummer, int16_t machineNummer, const std::string& type);
    void InSertMachine(
        const std::string& klantNummer, int16_t machineNummer, const std::string& artikelNummer);
    // Rewrites the machine that carries that article number.
    void ChangeMachine(
        const std::string& artikelNummer, const std::string& klantNummer, int16_t machineNummer);
    // One machine, or with an empty machine number all machines of the customer.
    void DeleteMachine(
        const std::string& klantNummer, const std::string& artikelNummer, const std::string& machineNummer);
    // After machine the session's MachineNummer was deleted, the later machines move down by one.
    void VerAnderMachineNrinMachine(const std::string& klantNummer);
    // The date of the visit being stored (the session's Bezoek.Datum) as the machine's last visit.
    void PutLaatsteBezoekInMachine(const std::string& klantNummer, int16_t machineNummer);
    // Carries the customer's new plan weeks (the session's PlanWeken.week1/2, were
    // the session's PlanWeken.invoer1/2) over to its machines, when the machine on screen
    // (machineOpScherm) still carries the old ones; else a red banner when it carries neither.
    void PutServicePlanningInMachine(const std::string& klantNummer, int16_t machineOpScherm);
};

} // namespace tkr::service
