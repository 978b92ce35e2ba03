#pragma once
// A report from start to end, as its screen's load makes it: for the periodic reports
// the period prepared and the ledger totals recomputed for it, then the report copy of
// the ledger refilled and the grid filled; for the balances of all accounts the stored
// balances recomputed over the booking year; then the report text and spreadsheet rows.
#include "bookkeeping/reports/Rapport.h"

#include <optional>
#include <string>

namespace tkr::periodieken {

struct Rapport {
    Vorm vorm;
    Raster raster;
    Afdruk afdruk;
};

enum class Fout {
    Geen,
    Mislukt, // a statement failed: nothing is to be shown of the report
    Ontbreekt, // an account of the booking lines is missing from the ledger (its banner shows)
};

// The report of a command code (see VormVan); empty with the reason when it failed.
std::optional<Rapport> MaakRapport(const std::string& menuknop, Fout& fout);

} // namespace tkr::periodieken
