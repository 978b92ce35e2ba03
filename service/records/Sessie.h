#pragma once
// The session of the service product: where the user is. The current customer, its
// machine and machine kind, the service visit in hand, the list the customer was picked
// from and the plan weeks being worked on. The screens and the record classes read them
// here and change them through the named setters, never through a reference. A screen that changes
// which customer, machine, visit or plan week is current says so with the change notice
// (Wijziging::Klant, Machine, Bezoek, PlanWeek), and the card that stored the current
// customer says so too (Wijziging::KlantOpgeslagen), as does the store of a visit
// (Wijziging::BezoekOpgeslagen); the home screen and the open lists
// listen. Flags are -1 (true) and 0 (false).
#include "service/records/ServiceRecords.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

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

// Nothing is stored for no customer, nor for the one-off customer 99.999 (shown on the home
// screen, never stored itself): a visit, a machine or plan weeks for either are refused
// with this text in a red banner.
inline constexpr const char* kGeenKlantMelding = "Er is geen klant gekozen. Er is niets opgeslagen.";
class GeenKlantFout : public std::runtime_error {
public:
    GeenKlantFout()
        : std::runtime_error(kGeenKlantMelding)
    {
    }
};
// A change or a delete of a machine that the customer does not have (none is shown) is
// refused the same way.
inline constexpr const char* kGeenMachineMelding = "Er is geen machine gekozen. Er is niets opgeslagen.";
class GeenMachineFout : public std::runtime_error {
public:
    GeenMachineFout()
        : std::runtime_error(kGeenMachineMelding)
    {
    }
};

class Sessie {
public:
    Sessie() = default;
    Sessie(const Sessie&) = delete;
    Sessie& operator=(const Sessie&) = delete;

    // The current customer. A list that picks one sets its number; reading the customer
    // from the file sets the rest. The marks of how a customer was reached (the list it
    // was picked from, its agenda message and the plan week of its planning row) belong
    // to the customer they were set for: another customer made current by any of these
    // setters (picked in a list, stored on its card, the last customer again) clears
    // them; a customer only proposed (the number a new-customer card offers) is never
    // set here, so it clears nothing.
    const KlantRecord& Klant() const { return klant_; }
    // True when a stored customer is current: the one-off customer is none.
    bool HeeftKlant() const;
    // Throws GeenKlantFout when no stored customer is current: the check of every store.
    void EisKlant() const;
    void ZetKlant(KlantRecord klant)
    {
        wordtKlant(klant.Nummer());
        klant_ = std::move(klant);
    }
    void ZetKlantNummer(std::string nummer)
    {
        wordtKlant(nummer);
        klant_.Nummer() = std::move(nummer);
    }
    void ZetAantalMachines(int16_t aantal) { klant_.AantalMachines() = aantal; }
    void ZetKlantPlanWeken(std::string weken) { klant_.PlanWeken() = std::move(weken); }
    void ZetBezoekenPerJaar(int16_t aantal) { klant_.BezoekenPerJaar() = aantal; }
    void ZetLaatsteKlantBezoek(std::string datum) { klant_.LaatsteBezoek() = std::move(datum); }
    // A customer picked in a list: its number, the plan week of the row it was picked from
    // (empty: none) and no machine kind yet. The list marks itself afterwards
    // (ZetHerkomst, ZetAgendaID), for the customer it picked.
    void KiesKlant(std::string nummer, std::string planWeek = {})
    {
        wordtKlant(nummer);
        klant_.Nummer() = std::move(nummer);
        planWeken_.gekozen = std::move(planWeek);
        machine_.Soort().clear();
    }
    // The customer of the list's current row, current for a moment while the home screen
    // still shows the one before (the customer list closed by its button): no machine
    // kind, and the marks stay with the customer they were set for, read as none until
    // he is current again.
    void ZetKlantVoorOgenblik(std::string nummer)
    {
        klant_.Nummer() = std::move(nummer);
        machine_.Soort().clear();
    }
    // The customer the home screen shows (empty: none), to which the current customer goes
    // back when a list that picked another one closes without it.
    const std::string& BewaardKlantNummer() const { return bewaardKlantNummer_; }
    void ZetBewaardKlantNummer(std::string nummer) { bewaardKlantNummer_ = std::move(nummer); }
    // The highest customer number, for the customer card's next proposal.
    const std::string& HoogsteKlantNummer() const { return hoogsteKlantNummer_; }
    void ZetHoogsteKlantNummer(std::string nummer) { hoogsteKlantNummer_ = std::move(nummer); }

    // The current machine, its kind and its number (0: none). A list clears the number
    // while it is open; BewaardMachineNummer is the machine the home screen shows, to
    // which the number goes back when the list closes.
    const MachineRecord& Machine() const { return machine_; }
    void ZetMachineGegevens(MachineRecord machine) { machine_ = std::move(machine); }
    // The machine's kind (an article number), as when a kind is chosen for it.
    void ZetMachineSoort(std::string soort) { machine_.Soort() = std::move(soort); }
    const ArtikelRecord& Artikel() const { return artikel_; }
    void ZetArtikel(ArtikelRecord artikel) { artikel_ = std::move(artikel); }
    int16_t MachineNummer() const { return machineNummer_; }
    int16_t BewaardMachineNummer() const { return bewaardMachineNummer_; }
    // The current machine's number alone; the machine the home screen shows stays.
    void ZetMachineNummer(int16_t nummer) { machineNummer_ = nummer; }
    // Machine `nummer` of the current customer becomes the current one and the shown one.
    void ZetMachine(int16_t nummer) { machineNummer_ = bewaardMachineNummer_ = nummer; }
    // The current machine becomes the shown one, or the shown one the current one again.
    void BewaarMachineNummer() { bewaardMachineNummer_ = machineNummer_; }
    void HerstelMachineNummer() { machineNummer_ = bewaardMachineNummer_; }
    // A customer just picked and shown: its first machine, or none when it has no machines.
    void KiesEersteMachine() { ZetMachine(klant_.AantalMachines() > 0 ? 1 : 0); }
    // Warranty end and run-out end of the current machine, "dd-mm-yyyy" or empty.
    const std::string& GarantieTot() const { return garantieTot_; }
    const std::string& UitloopTot() const { return uitloopTot_; }
    void ZetGarantie(std::string tot, std::string uitloop)
    {
        garantieTot_ = std::move(tot);
        uitloopTot_ = std::move(uitloop);
    }

    // The service visit in hand, and the date of the last one ("dd-mm-yyyy"), which the
    // next entry offers again.
    const ServiceRecord& Bezoek() const { return bezoek_; }
    void ZetBezoek(ServiceRecord bezoek) { bezoek_ = std::move(bezoek); }
    const std::string& BezoekDatum() const { return bezoekDatum_; }
    void ZetBezoekDatum(std::string datum) { bezoekDatum_ = std::move(datum); }
    // The mechanic of the last visit entered, which the next entry offers with the date
    // (empty: none).
    const MonteurRecord& BezoekMonteur() const { return bezoekMonteur_; }
    void ZetBezoekMonteur(MonteurRecord monteur) { bezoekMonteur_ = std::move(monteur); }

    // From which list the current customer was picked; set once the customer is current,
    // for him (none while another one is current).
    const KlantHerkomst& Herkomst() const;
    void ZetHerkomst(KlantHerkomst herkomst)
    {
        merkVoorKlant();
        herkomst_ = herkomst;
    }
    // The agenda message the current customer was picked by (0: none), until the report or
    // the service visit made for it asks whether it may go. The agenda screen closes when
    // it opens those, so the message travels with the customer, and with no other one.
    int64_t AgendaID() const { return merkenVanKlant() ? agendaID_ : 0; }
    void ZetAgendaID(int64_t id)
    {
        merkVoorKlant();
        agendaID_ = id;
    }
    // The plan week of the planning row the current customer was picked from (empty: none,
    // also while another customer is current).
    std::string GekozenPlanWeek() const { return merkenVanKlant() ? planWeken_.gekozen : std::string(); }
    const PlanWeekWaarden& PlanWeken() const { return planWeken_; }
    void ZetPlanWeken(PlanWeekWaarden weken) { planWeken_ = std::move(weken); }
    // The plan weeks as confirmed (week1/2), and as the plan-week screen shows them (invoer1/2).
    void ZetWeken(std::string week1, std::string week2)
    {
        planWeken_.week1 = std::move(week1);
        planWeken_.week2 = std::move(week2);
    }
    void ZetInvoerWeken(std::string invoer1, std::string invoer2)
    {
        planWeken_.invoer1 = std::move(invoer1);
        planWeken_.invoer2 = std::move(invoer2);
    }

    // What the current customer, machine, visit or plan week became, told to the listeners.
    void MeldKlant();
    void MeldKlantOpgeslagen();
    void MeldMachine();
    void MeldBezoek();
    void MeldBezoekOpgeslagen();
    void MeldPlanWeek();

    // Every value back at its start, as when the program starts.
    void Wis();

private:
    // The marks go when `nummer` is another customer than the one they were set for.
    void wordtKlant(const std::string& nummer);
    // A mark is about to be set for the current customer: the marks of another one go.
    void merkVoorKlant();
    // Whether the current customer is the one the marks were set for.
    bool merkenVanKlant() const;

    KlantRecord klant_;
    std::string hoogsteKlantNummer_;
    std::string bewaardKlantNummer_;
    MachineRecord machine_;
    ArtikelRecord artikel_;
    int16_t machineNummer_ = 0;
    int16_t bewaardMachineNummer_ = 0;
    std::string garantieTot_;
    std::string uitloopTot_;
    ServiceRecord bezoek_;
    std::string bezoekDatum_;
    MonteurRecord bezoekMonteur_;
    KlantHerkomst herkomst_;
    int64_t agendaID_ = 0;
    // The customer the marks were set for (trimmed).
    std::string merkKlant_;
    PlanWeekWaarden planWeken_;
};

// The one session of the running program.
Sessie& HuidigeSessie();

} // namespace tkr::service
