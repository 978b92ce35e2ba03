#pragma once
// The shared values of service planning beside the session (Sessie.h): the planning
// period and the overview's filters, the master-data values the lookups fill, the
// report being made, the agenda message in hand and the service firm's own data. They
// live for the whole run. Flags are -1 (true) and 0 (false).
#include "service/records/Sessie.h"

#include <cstdint>
#include <string>

namespace tkr::service {

// The planning period (row 1 of ToonWeek).
inline std::string ToonWeekVan;
inline std::string ToonWeekTot;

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

// The values of the service report being made.
inline std::string RouteDatum;
inline std::string RapportDatum;
inline std::string RouteSB, RouteST, RouteLV, RouteFI, RouteDSF, RouteZOUT, RouteOpmerking;
inline std::string VorigeMonteur, VorigeStatus, VorigeReden, VorigeFacturatie;
inline int16_t ServiceRapportModus = 0;
inline int16_t HuidigeRapportPagina = 1;

// The agenda message in hand (0: none).
inline int64_t HuidigAgendaID = 0;

// The service firm's own data, from the rows of OVERIGE.
inline std::string EigenBedrijfsNaam, EigenBedrijfsAdres, EigenBedrijfsPostcode, EigenBedrijfsPlaats,
    EigenBedrijfsTelefoon, EigenBedrijfsEmail1, EigenBedrijfsEmail2, EigenBedrijfsWebsite,
    EigenBedrijfsExtraLocatie, EigenBedrijfsExtraAdres, EigenBedrijfsExtraTelefoon;

} // namespace tkr::service
