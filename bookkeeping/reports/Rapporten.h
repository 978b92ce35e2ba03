#pragma once
// The fill of each report's grid from the ledger copy, as the report's screen shows it
// before the output: the balance sheet, the profit-and-loss account, the capital
// movement (each full or short) and the balances of all accounts.
#include "bookkeeping/reports/Rapport.h"
#include "bookkeeping/reports/Rapportgegevens.h"

#include <string>

namespace tkr::periodieken {

// The headings of the grids; `boekjaar` heads the year columns.
Raster TweezijdigRaster(Soort soort, const std::string& boekjaar);
Raster VermogenRaster();
Raster SaldiRaster();

Raster BouwBalans(const Grootboek& g, bool kort, const std::string& boekjaar);
Raster BouwExploitatie(const Grootboek& g, bool kort, const std::string& boekjaar);
Raster BouwVermogen(const Grootboek& g, bool kort);
Raster BouwSaldi(const std::vector<Saldo>& saldi);

// ---- shared by the fills ----

inline const std::string kStreepjes(12, '-');

// The accounts of kind `soort` in group `groep`, in account order, and their sums (an
// empty amount counts as nothing).
struct GroepSom {
    std::vector<const Rekening*> rekeningen;
    Money bedrag, bedragv;
};
GroepSom SomVanGroep(const Grootboek& g, const std::string& soort, int64_t groep);
// The sum over a kind; nothing when the kind has no amount at all.
std::optional<Money> SomVanSoort(const Grootboek& g, const std::string& soort, bool vorigJaar = false);
std::vector<const Groep*> GroepenVan(const Grootboek& g, const std::string& soort);
// The cost centre as a cell: empty for 0.
std::string Kostplaats(const Rekening& r);
std::optional<Money> Min(const std::optional<Money>& m);
// The first 29 characters of a name.
std::string Naam29(const std::string& naam);

} // namespace tkr::periodieken
