#pragma once
// The names of the screens of service planning: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

#include <memory>
#include <string>

namespace tkr::service {
class ServiceInvoerOmgeving;
struct RapportKoppeling;
}

namespace tkr::schermnaam {

inline constexpr const char* ServicePlanning = "frmServicePlanning";
inline constexpr const char* KlantenOverzicht = "frmKlantenNew";
inline constexpr const char* KlantKaart = "frmKlantIVW";
inline constexpr const char* MachineKaart = "frmMachineIVW";
inline constexpr const char* PlanWeekInvoer = "frmPlanWeek";
inline constexpr const char* AgendaOverzicht = "frmAgendaNew";
inline constexpr const char* AgendaInvoer = "frmAgendaInvoer";
inline constexpr const char* AgendaGegevens = "frmAgendaGegevens";
inline constexpr const char* ToonWeek = "frmToonWeek";
inline constexpr const char* Telefoonboek = "frmTelefoonboekNew";
inline constexpr const char* PlanWeekOverzicht = "frmPlanWeekOverzichtNew";
inline constexpr const char* ServiceInvoer = "frmServiceIVW";
inline constexpr const char* ServiceRapport = "frmServiceRapport";
inline constexpr const char* PreServiceRapport = "frmPreServiceRapport";
inline constexpr const char* ServiceOverzichten = "frmOverZichtenNew";
inline constexpr const char* MailBoek = "frmMailBoekNew";
inline constexpr const char* StamGegevens = "frmStamGegevensNew";
inline constexpr const char* Routelijst = "frmRoutelijstNew";
inline constexpr const char* ControlePlanweek = "frmControlePlanweekNew";
inline constexpr const char* ControleMachineNummers1 = "frmControleMachineNrs1New";
inline constexpr const char* ControleMachineNaam = "frmControleMachineNaamNew";
inline constexpr const char* ControleMachineNummers2 = "frmControleMachineNrs2New";

// The agenda message a service report is made for: the text view shows it, and the report
// entry carries it into the report as its remarks.
struct AgendaBericht {
    std::string tekst;
};
inline constexpr Deur<AgendaBericht> AgendaGegevensMet { AgendaGegevens };
inline constexpr Deur<AgendaBericht> PreServiceRapportMet { PreServiceRapport };
// The report page opened by its entry, which hands the tie the page puts itself in.
inline constexpr Deur<std::shared_ptr<service::RapportKoppeling>> ServiceRapportVoor { ServiceRapport };

// The cards opened in the edit mode their opener asks.
inline constexpr Deur<lijsten::Bewerking> MachineKaartIn { MachineKaart };
inline constexpr Deur<lijsten::Bewerking> ServiceInvoerIn { ServiceInvoer };
// The plan weeks: for a visit in that mode, or (Geen) for the visit of the service entry
// that opened them, if any.
inline constexpr Deur<lijsten::Bewerking> PlanWeekInvoerIn { PlanWeekInvoer };
// The plan weeks opened by the service entry for its visit, handing itself.
inline constexpr Deur<std::shared_ptr<service::ServiceInvoerOmgeving* const>> PlanWeekVoorInvoer {
    PlanWeekInvoer
};

} // namespace tkr::schermnaam
