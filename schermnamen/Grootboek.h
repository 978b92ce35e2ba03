#pragma once
// The names of the screens of the chart of accounts: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::grootboek {
struct GroepKeuze;
struct RegelVraag;
} // namespace tkr::grootboek

namespace tkr::schermnaam {

inline constexpr const char* Grootboeken = "frmGrootboekenNew";
inline constexpr const char* KostenPlaatsen = "frmKostenPlaatsNew";
inline constexpr const char* GrootboekGroepen = "frmGrootboekGroepenNew";
inline constexpr const char* RekeningenSchema = "frmRekeningenSchemaNew";
inline constexpr const char* GrootboekenOmschrijving = "frmGrootboekenOmschrijvingNew";
inline constexpr const char* GrootboekenMetSubadmin = "frmGrootboekenmetSubadminNew";

// The account groups opened as the groups picker of a ledger line.
inline constexpr Deur<grootboek::GroepKeuze> GrootboekGroepenKiezer { GrootboekGroepen };
// The ledger list and the cost centres opened as the picker of a booking line, answering
// that line and started on what it holds.
inline constexpr Deur<grootboek::RegelVraag> GrootboekenKiezer { Grootboeken };
inline constexpr Deur<grootboek::RegelVraag> KostenPlaatsenKiezer { KostenPlaatsen };

} // namespace tkr::schermnaam
