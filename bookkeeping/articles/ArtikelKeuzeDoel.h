#pragma once
// The invoice line that the article list answers while it is the article picker of the
// invoice lines screen (menuknop::Boeken, menuknop::ReeksMutaties... and
// menuknop::FacturenBekijken).
// The invoice lines screen hands its line to the list it opens; a list without one, or
// whose screen is gone, only closes on Enter on an article.
#include "grid/RasterStaat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tkr::artikelen {

// The article chosen in the picker, as the invoice line takes it.
struct GekozenArtikel {
    int64_t nummer = 0; // "Art.Nr."
    std::string omschrijving; // "ArtikelOmschrijving"
    // The stored selling price excluding VAT as the list shows it (`PrijsTekst`: two
    // decimals, three when the third is used, with the locale's separator); the picker
    // hands this over also while it shows prices including VAT.
    std::string prijs;
    // The article's own VAT code (0 when its cell holds no number).
    int btwCode = 0;
};

// Where the picker places itself: the invoice lines screen's window in pixels of the
// main window's work area. The picker takes its left and width, and puts its bottom
// edge on the invoice lines screen's bottom edge.
struct DoelVlak {
    int links = 0, boven = 0, breedte = 0, hoogte = 0;
};

class ArtikelKeuzeDoel {
public:
    virtual ~ArtikelKeuzeDoel() = default;
    // The article number in the current invoice line ("Art.Nr.", its "#" removed), where
    // the picker starts; empty when the line has none.
    virtual std::string ArtikelNummer() const = 0;
    // The chosen article into the current invoice line, once the picker has closed:
    // "Artikelen" the description,
    // "Art.Nr." the number, "Aantal", "Korting" and "Bedrag" 0.00, "Prijs" the price,
    // "BTW" "0"; the line leaves free-text mode and goes on in "Aantal" (column 3) with
    // its grid enabled and focused; the line takes the article's own VAT code with it.
    virtual void NeemArtikelOver(const GekozenArtikel& artikel) = 0;
    // The picker closed with Esc in its number column: the invoice grid is enabled and
    // gets the focus on the cell it had.
    virtual void KeuzeGesloten() = 0;
    // The editing state of the invoice grid the line is on, which the picker leaves
    // editing the line's article cell as it closes; none when the target has no grid.
    virtual RasterStaat* Bewerkstaat() { return nullptr; }
    // The invoice lines screen's window, when the picker should place itself over it.
    virtual std::optional<DoelVlak> Vlak() const { return std::nullopt; }
    // The date of the invoice the line belongs to ("dd-mm-yyyy"), at which the picker reads
    // the VAT rates while that invoice is made or changed.
    virtual std::string FactuurDatum() const { return {}; }
    // Whether that invoice is made in the invoice journal, whose booking reads the rates
    // at the invoice's date.
    virtual bool InFactuurDagboek() const { return false; }
};

} // namespace tkr::artikelen
