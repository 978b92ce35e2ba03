#pragma once
// The three relation kinds side by side: debtors, creditors and other
// sub-administration relations. Their lists and cards do the same work with their own
// table, letter, screens, command codes and words; this table holds every difference.
#include "records/Relaties.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tkr::relaties {

using data::RelatieSoort;

struct SoortGegevens {
    RelatieSoort soort;
    const char* letter; // "D", "C", "S"
    const char* tabel; // TABELD, TABELI, TABELS
    const char* lijst; // the list screen
    const char* kaart; // the card
    std::string_view codeBegin; // menuknop::ReeksDebiteuren ...: the fixed data, ledger card and items codes
    int64_t startZonderLaatste; // the start relation when none was picked before
    // Captions of the list: any role, fixed data, ledger card, items.
    const char* titel;
    const char* titelVasteGegevens;
    const char* titelGrootboekkaart;
    const char* titelPosten;
    const char* geenControleRekening;
    std::array<const char*, 3> uitleg; // lines 2 to 4 of the explanation
    const char* verwijderWeigering;
    const char* geenGrootboekkaart;
    const char* geenPosten;
    std::array<const char*, 3> help; // fixed data, ledger card, items
    // The card.
    const char* kaartTitel;
    const char* eersteInfoRegel;
    const char* geenNummer;
    const char* nulNummer;
    const char* nummerBestaat; // followed by the number and " bestaat al."
    const char* ingevoerd;
    const char* gewijzigd;
    const char* verwijderd;
};

const SoortGegevens& Gegevens(RelatieSoort soort);
// The kind whose list or card has this form name; nothing for another name.
const SoortGegevens* GegevensVanScherm(const std::string& naam);

// The control account of the kind (the ledger account marked with its letter) and its
// name; with several, the lowest. Nothing when the chart marks none.
struct ControleRekening {
    std::string reken;
    std::string naam;
};
std::optional<ControleRekening> ZoekControleRekening(RelatieSoort soort);
// The counter-account of the sales journal (debtors) or the purchase journal (creditors);
// nothing when there is none.
std::optional<std::string> DagboekTegenRekening(RelatieSoort soort);

// The relation as stored; nothing when it does not exist.
std::optional<RelatieRecord> LeesRelatie(RelatieSoort soort, int64_t nummer);

} // namespace tkr::relaties
