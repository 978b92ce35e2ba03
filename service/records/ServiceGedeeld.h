#pragma once
// The shared values of service planning: the current customer, machine, machine kind
// and service entry, the list a customer was picked from, the plan weeks being worked
// on, the master-data values the lookups fill and the service firm's own data. They
// live for the whole run; every screen of the service product sees the same values.
// Flags are -1 (true) and 0 (false).
#include <cstdint>
#include <string>

namespace tkr::service {

// The current customer: one value per column of Klanten. Field32 (number of machines)
// and Field33 (yearly visits) are whole numbers, Field34 (notes file) a flag.
struct KlantRecord {
    std::string Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field9, Field10, Field11,
        Field12, Field13, Field14, Field15, Field16, Field17, Field18, Field19, Field20, Field21, Field22,
        Field23, Field24, Field25, Field26, Field27, Field28, Field29, Field30, Field31;
    int16_t Field32 = 0;
    int16_t Field33 = 0;
    bool Field34 = false;
};
inline KlantRecord HuidigeKlant;
// The number of the current customer ("10.000"): the customer's Field1 itself.
inline std::string& HuidigKlantNummer = HuidigeKlant.Field1;
// The highest customer number, for the customer card's next proposal.
inline std::string HoogsteKlantNummer;

// The current machine: Field1 (the article number of its kind) and Field4 .. Field19.
struct MachineRecord {
    std::string Field1, Field4, Field5, Field6, Field7, Field8, Field9, Field10, Field11, Field12, Field13,
        Field14, Field15, Field16, Field17, Field18, Field19;
};
inline MachineRecord HuidigeMachine;
// The machine on the home screen (0: none) and the copy a pick list saves.
inline int16_t HuidigMachineNummer = 0;
inline int16_t BewaardMachineNummer = 0;

// The current machine kind. Its article number is the current machine's Field1: reading
// a machine sets it, reading the kind writes the found number back into it.
struct ArtikelRecord {
    std::string& ArticleNummer;
    std::string ArticleOmschrijving;
    std::string ArticleMerk;
    std::string ArticleType;
};
inline ArtikelRecord HuidigArtikel { HuidigeMachine.Field1, {}, {}, {} };

// The service entry in hand: Field4 (the date as typed, "dd-mm-yyyy") .. Field15, and
// the ID of the history row to change or delete.
struct ServiceRecord {
    std::string Field4, Field5, Field6, Field7, Field8, Field9, Field10, Field11, Field12, Field13, Field14,
        Field15;
    int64_t ID = 0;
};
inline ServiceRecord HuidigeService;
// The service date of the last entry ("dd-mm-yyyy"), offered again by the next one.
inline std::string ServiceDatum;

// From which list the current customer was picked (methods 1 to 4).
inline int16_t KlantUitOverzichten = 0;
inline int16_t KlantUitAgenda = 0;
inline int16_t KlantUitPlanning = 0;
inline int16_t KlantUitKlantenlijst = 0;

// Warranty end and run-out end of the current machine, "dd-mm-yyyy" or empty.
inline std::string GarantieTot;
inline std::string UitloopTot;

// Plan weeks (ww-jj). GekozenPlanWeek: the week of the planning row the customer was
// picked from. PlanWeek1/2: as confirmed on the plan-week screen (and moved one year on
// after a service visit); PlanWeekInvoer1/2: as the screen showed them, then confirmed.
inline std::string GekozenPlanWeek;
inline std::string PlanWeek1;
inline std::string PlanWeek2;
inline std::string PlanWeekInvoer1;
inline std::string PlanWeekInvoer2;
inline int16_t PlanWeekDoorgeschoven1 = 0;
inline int16_t PlanWeekDoorgeschoven2 = 0;
inline std::string MachinePlanWeek1;
inline std::string MachinePlanWeek2;
// The planning period (row 1 of ToonWeek) and the planning overview's filters.
inline std::string ToonWeekVan;
inline std::string ToonWeekTot;
inline std::string SelectiePostCode;
inline std::string SelectiePlaats;

// Values the master-data lookups fill.
inline std::string HuidigeMonteurKort;
inline std::string HuidigeMonteurNaam;
inline std::string HuidigeMonteurTelefoon;
inline std::string HuidigeKMKort;
inline std::string HuidigFactuurID;
inline std::string HuidigeFactuurOmschrijving;
inline int64_t HuidigRedenID = 0;
inline std::string HuidigeRedenOmschrijving;
inline std::string HuidigeStatusOmschrijving;
inline int16_t ModemPoortNummer = 0;
inline std::string ModemVoorCijfer;
// Flags the mechanic lookup reads: route lists take the mechanic from their key, the
// service entry is open, an agenda entry waits for its confirming press.
inline int16_t RouteLijstModus = 0;
inline int16_t ServiceInvoerOpen = 0;
inline int16_t BevestigInvoeren = 0;
// Between the first and the second press of a delete button that asks to be pressed
// again: -1.
inline int16_t BevestigVerwijderen = 0;
// The key of the route list on the route-list screen.
inline std::string HuidigeRouteLijst;

// The values of the service report being made.
inline std::string RouteDatum;
inline std::string RapportDatum;
inline std::string RouteSB, RouteST, RouteLV, RouteFI, RouteDSF, RouteZOUT, RouteOpmerking;
inline std::string VorigeMonteur, VorigeStatus, VorigeReden, VorigeFacturatie;
inline int16_t ServiceRapportModus = 0;
inline int16_t HuidigeRapportPagina = 1;

// The agenda message in hand (0: none) and the values of a new message.
inline int64_t HuidigAgendaID = 0;
inline std::string AgendaDatumInvoer, AgendaDatumLimiet, AgendaMedeWerker, AgendaBedrijfsnr,
    AgendaBedrijfsNaam, AgendaPlaats, AgendaBericht;

// The service firm's own data, from the rows of OVERIGE.
inline std::string EigenBedrijfsNaam, EigenBedrijfsAdres, EigenBedrijfsPostcode, EigenBedrijfsPlaats,
    EigenBedrijfsTelefoon, EigenBedrijfsEmail1, EigenBedrijfsEmail2, EigenBedrijfsWebsite,
    EigenBedrijfsExtraLocatie, EigenBedrijfsExtraAdres, EigenBedrijfsExtraTelefoon;

} // namespace tkr::service
