#pragma once
// The session of the service product: where the user is. The current customer, its
// machine and machine kind, the service visit in hand, the list the customer was picked
// from and the plan weeks being worked on; every screen of the service product and the
// record classes read and change them here, through the records. A screen that changes
// which customer, machine, visit or plan week is current says so with the change notice
// (Wijziging::Klant, Machine, Bezoek, PlanWeek); the home screen and the open lists
// listen. Flags are -1 (true) and 0 (false).
#include "service/records/ServiceRecords.h"

#include <cstdint>
#include <string>

namespace tkr::service {

// From which list the current customer was picked (methods 1 to 4); one flag at most is set.
struct KlantHerkomst {
    int16_t overzichten = 0;
    int16_t agenda = 0;
    int16_t planning = 0;
    int16_t klantenlijst = 0;
};

// Plan weeks (ww-jj). gekozen: the week of the planning row the customer was picked from.
// week1/2: as confirmed on the plan-week screen (and moved one year on after a service
// visit); invoer1/2: as the screen showed them, then confirmed; doorgeschoven1/2: which
// of the two a service visit moved; machineWeek1/2: a machine's weeks while they move.
struct PlanWeekWaarden {
    std::string gekozen;
    std::string week1, week2;
    std::string invoer1, invoer2;
    int16_t doorgeschoven1 = 0, doorgeschoven2 = 0;
    std::string machineWeek1, machineWeek2;
};

class Sessie {
public:
    Sessie() = default;
    Sessie(const Sessie&) = delete;
    Sessie& operator=(const Sessie&) = delete;

    // The current customer; the lists put the chosen number into its Nummer().
    KlantRecord& Klant() { return klant_; }
    // The highest customer number, for the customer card's next proposal.
    std::string& HoogsteKlantNummer() { return hoogsteKlantNummer_; }

    // The current machine, its kind and its number (0: none). A list clears the number
    // while it is open; BewaardMachineNummer is the machine the home screen shows, to
    // which the number goes back when the list closes.
    MachineRecord& Machine() { return machine_; }
    ArtikelRecord& Artikel() { return artikel_; }
    int16_t& MachineNummer() { return machineNummer_; }
    int16_t& BewaardMachineNummer() { return bewaardMachineNummer_; }
    // Machine `nummer` of the current customer becomes the current one and the shown one.
    void ZetMachine(int16_t nummer) { machineNummer_ = bewaardMachineNummer_ = nummer; }
    // A customer just picked and shown: its first machine, or none when it has no machines.
    void KiesEersteMachine() { ZetMachine(klant_.AantalMachines() > 0 ? 1 : 0); }
    // Warranty end and run-out end of the current machine, "dd-mm-yyyy" or empty.
    std::string& GarantieTot() { return garantieTot_; }
    std::string& UitloopTot() { return uitloopTot_; }

    // The service visit in hand, and the date of the last one ("dd-mm-yyyy"), which the
    // next entry offers again.
    ServiceRecord& Bezoek() { return bezoek_; }
    std::string& BezoekDatum() { return bezoekDatum_; }

    KlantHerkomst& Herkomst() { return herkomst_; }
    PlanWeekWaarden& PlanWeken() { return planWeken_; }

    // What the current customer, machine, visit or plan week became, told to the listeners.
    void MeldKlant();
    void MeldMachine();
    void MeldBezoek();
    void MeldPlanWeek();

    // Every value back at its start, as when the program starts.
    void Wis();

private:
    KlantRecord klant_;
    std::string hoogsteKlantNummer_;
    MachineRecord machine_;
    ArtikelRecord artikel_;
    int16_t machineNummer_ = 0;
    int16_t bewaardMachineNummer_ = 0;
    std::string garantieTot_;
    std::string uitloopTot_;
    ServiceRecord bezoek_;
    std::string bezoekDatum_;
    KlantHerkomst herkomst_;
    PlanWeekWaarden planWeken_;
};

// The one session of the running program.
Sessie& HuidigeSessie();

} // namespace tkr::service
