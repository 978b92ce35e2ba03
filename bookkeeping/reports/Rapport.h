#pragma once
// What the four periodic reports share: the report grid, which the reports fill row by
// row and cell by cell, the amount and cell formats, and the output that turns a filled
// grid into the fixed-width report text and the rows of the spreadsheet file.
#include "platform/core/Money.h"

#include <optional>
#include <string>
#include <vector>

namespace tkr::periodieken {

enum class Soort { Balans, Exploitatie, Vermogen, Saldi };

// The report a command code asks for: menuknop::Exploitatie to VermogenKort (and
// ExploitatieAfdrukken to VermogenKortAfdrukken), SaldiAfdrukken; nothing for any other
// code.
struct Vorm {
    Soort soort;
    bool kort = false;
};
std::optional<Vorm> VormVan(const std::string& menuknop);

// The grid of a report: row 0 holds the headings; the reports only append rows at the
// end and set cells by row and column. A fresh grid holds the heading row and one empty
// row, as the screen's grid set-up leaves it.
class Raster {
public:
    explicit Raster(std::vector<std::string> koppen);
    int Rijen() const { return static_cast<int>(cellen_.size()); }
    int Kolommen() const { return static_cast<int>(koppen_.size()); }
    int LaatsteRij() const { return Rijen() - 1; }
    void VoegRijToe();
    // A row below the grid's last row is added first, so no cell is ever lost.
    void Zet(int rij, int kolom, const std::string& tekst);
    const std::string& Cel(int rij, int kolom) const;
    const std::vector<std::string>& Koppen() const { return koppen_; }

private:
    std::vector<std::string> koppen_;
    std::vector<std::vector<std::string>> cellen_;
};

// "#0.00" with the user's decimal sign; an empty amount gives the empty text.
std::string Bedrag(Money m);
std::string Bedrag(const std::optional<Money>& m);

// A right-aligned cell of `breedte` characters: trimmed, blanks in front. A text that
// does not fit keeps every character and widens the cell (an amount never loses a digit).
std::string Rechts(int breedte, const std::string& tekst);
// A left-aligned cell of exactly `breedte` characters: cut to the width, blanks after.
std::string Links(int breedte, const std::string& tekst);

// The company and period the title block names.
struct Titel {
    std::string bedrijf, adres, postcode, woonplaats;
    std::string boekjaar; // the heading of the year columns
    std::string periodeVan, periodeTot; // "dd-mm-yyyy"
    std::string datum; // today, "dd-mm-yyyy"
    std::string tijd; // now, in the user's long time format
    std::string database; // the administration's name
    int64_t aantalRegels = 0; // booking lines
    int64_t aantalRekeningen = 0; // ledger accounts
};

// The output of a filled grid: `tekst` is the fixed-width report (lines ended by CR LF)
// for the preview; `csv` the rows of "Afdruk.csv", the title lines as rows of one field,
// the heading and data rows split into their fields, and the closing empty row.
struct Afdruk {
    std::string tekst;
    std::vector<std::vector<std::string>> csv;
};
Afdruk MaakAfdruk(const Vorm& vorm, const Raster& raster, const Titel& titel);

// The window caption a report sets, and the kind title of its text.
std::string VensterTitel(const Vorm& vorm);

} // namespace tkr::periodieken
