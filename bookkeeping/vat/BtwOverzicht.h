#pragma once
// The two VAT overviews without their window: the rubric grid of the periodic VAT return
// (13 rows under the titles, 7 columns), its computation from the ledger or from the
// invoiced turnover, and the report text that goes to the preview and "Afdruk.csv".
// Amounts are summed in cents and shown in whole euros, rounded half away from zero.
#include "bookkeeping/vat/BtwOpslag.h"

#include <array>
#include <cstdint>
#include <string>

namespace tkr::btw {

enum class Bron {
    Grootboek, // from all bookings of the ledger (menuknop::BtwOmzetGrootboek)
    Factuur, // from the invoices made in the program (menuknop::BtwOmzetFactuur)
};

// Rows and columns of the grid, as the report and the computations name them.
enum Rij : int {
    HoogTarief = 1,
    LaagTarief = 2,
    Btw5 = 3,
    Btw6 = 4,
    NulTarief = 5,
    Buitenland = 6,
    Totaal = 8,
    Verschuldigd = 9, // 5a
    Voorbelasting = 10, // 5b
    TeBetalen = 12, // 5g
    Noot = 13,
};
enum Kolom : int { Code = 0, Leveringen = 1, Omzet = 2, Percent = 3, Berekend = 4, Geboekt = 5, Id = 6 };

class BtwOverzicht {
public:
    static constexpr int kRijen = 14; // the titles and 13 rubric rows
    static constexpr int kKolommen = 7;
    using Raster = std::array<std::array<std::string, kKolommen>, kRijen>;

    explicit BtwOverzicht(Bron soort);

    Bron Soort() const { return soort_; }
    // The grid as the screen loads it, and after the last complete computation.
    const Raster& Cellen() const { return raster_; }

    enum class Afloop {
        Klaar, // the grid holds the figures of the period
        Gestopt, // ended early; the banner says why; the grid is as it was
        Mislukt, // a statement failed: red banner, the grid is as it was
    };
    // Computes the period's figures. The ledger totals are recomputed for the period
    // stored in the settings row first (the command code in force selects it).
    Afloop Bereken(const Periode& periode);

    // The report text (lines end with CR LF; values in the rubric lines are separated by
    // TAB) for the period given as "dd-mm-yyyy", made today at `tijd`.
    std::string Rapport(const std::string& van, const std::string& tot, const std::string& tijd) const;

private:
    struct Werk;
    Afloop berekenGrootboek(const Periode& p, Raster& r);
    Afloop berekenFactuur(const Periode& p, Raster& r);

    Bron soort_;
    Raster raster_ {};
    // Of the ledger overview, for the report: the turnover derived from the booked VAT of
    // codes 1, 2, 5 and 6 as a fraction (teller / noemer, euros), and the booked VAT per
    // code in whole euros.
    struct Afgeleid {
        __int128 teller = 0;
        __int128 noemer = 1;
    };
    std::array<Afgeleid, 9> omzetPerCode_ {};
    std::array<int64_t, 9> geboektPerCode_ {};
};

} // namespace tkr::btw
