#pragma once
// The service product's common routines: they fill the service home screen from the
// record classes (customer, machine, history), keep the current customer and machine in
// step with it, decide a machine's warranty and move a customer's plan week one year on
// after a service visit. Without a loaded home screen they only read and write the data.
#include "service/home/ServiceThuisOmgeving.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr::service {

// The warranty of a machine: ten years from delivery, then one year of run-out.
struct GarantieUitkomst {
    std::string garantieTot; // "dd-mm-yyyy", empty when no warranty applies
    std::string uitloopTot;
    std::string melding; // the notice to show, empty for none
};
// For the purchase and delivery dates ("dd-mm-yyyy"), the service/warranty plan ("J")
// and today ("yyyy-mm-dd"). The end dates are counted by the calendar, so a delivery on
// 29-02 ends on 28-02 of a year without leap day.
GarantieUitkomst BepaalGarantie(const std::string& aankoop, const std::string& levering,
    const std::string& plan, const std::string& vandaagIso);

// The history line `regel` of the home screen becomes the visit in hand, to be changed
// or deleted.
void KiesBezoek(const HistorieRegel& regel);

// A plan week ww-jj one year on: (yy + 1) mod 100 in two digits ("38-99" gives "38-00").
std::string WeekVolgendJaar(const std::string& week);

} // namespace tkr::service

namespace tkr::service {
class KlantRecord;
}

namespace tkr::module1ext {

// The 27 rows of a customer as the customer grid and the customer card show them: the
// bank, giro and VAT numbers grouped with points, the machine count, the remarks.
std::array<std::string, service::kKlantRijen> KlantRijTeksten(const service::KlantRecord& klant);
// The customer grid shows the session's customer, which becomes the one the home screen
// shows; its rows.
std::array<std::string, service::kKlantRijen> ToonSessieKlant(service::ServiceThuisOmgeving& t);

// Reads customer the session's Klant.Nummer into the session's Klant and shows it in the customer
// grid; enables the five action buttons.
void ToonKlantGegevens();
// The same in two steps: a list that picks a customer reads it; the home screen shows it
// when the notice comes.
void LeesKlant();
void ToonKlantOpScherm(service::ServiceThuisOmgeving& t);
// Reads machine the session's MachineNummer of the current customer, its kind and its
// warranty ends into the session; false for machine 0, which is not read. A machine
// that is not there reads empty.
bool LeesHuidigeMachine();
// The twenty rows of the machine grid and the machine card, from the session's machine
// and kind as read.
std::array<std::string, service::kMachineRijen> MachineRijTeksten();
// What the home screen's machine grid shows: the session's machine read from the file,
// with the warranty notice; empty rows for machine 0.
std::array<std::string, service::kMachineRijen> MachineRasterUitBestand();
// The session's machine becomes the one the home screen shows: it is read with its kind
// and warranty, the service entry button follows it, and the change is told
// (Wijziging::Machine) so that the home screen draws its machine grid.
void ToonMachineGegevens();
// The machine line and the history list of the current machine, newest first.
void ToonServiceHistorie();
// The history of the current machine as the list shows it, newest first.
std::vector<service::HistorieRegel> HistorieUitBestand();
// The list the customer was picked from (1 overviews, 2 agenda, 3 planning, 4 customer
// list).
void ZetZoekMethode(int16_t methode);
// The session's machine number back at the machine the home screen shows, after a list
// cleared it.
void HerstelMachineNummer();
void DoeNiets(int16_t waarde);
// Counts the customer's yearly visits over its machines into its BezoekenPerJaar.
void TelMachinesVanKlant(const std::string& klantNummer);
// the session's GarantieTot and the session's UitloopTot of the current machine, and the home
// screen's notice.
void ControleerGarantie();
// After a service visit: the plan week of the planning row (the session's GekozenPlanWeek) moves one
// year on in the customer's plan weeks and in its machines.
void SchuifPlanWeekKlantDoor(const std::string& klantNummer);
void SchuifPlanWeekMachineDoor();

} // namespace tkr::module1ext
