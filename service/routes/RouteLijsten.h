#pragma once
// What the route-list screen does, without its widgets: one route list at a time,
// newest first, from the rows of all lists read at the start; paging to older and newer
// lists; a customer moved to the end of the route or taken out of it by the mouse; the
// visiting order stored whenever the screen leaves a list; the whole list deleted by a
// second press; the printed form and the PDF for the mail book.
#include "data/RecordFrame.h"
#include "grid/RasterPoort.h"
#include "service/records/RouteLijst.h"
#include "service/records/ServiceStamgegevens.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr::service {

// The grid's columns: the table's, then the table row's own number (not seen).
namespace routekolom {
inline constexpr int Naam = 0;
inline constexpr int EersteTotaal = 4; // SB, ST, LV, FI, DSF, Zout: 4 .. 9
inline constexpr int LaatsteTotaal = 9;
inline constexpr int ID = 11;
inline constexpr int Sleutel = 12;
inline constexpr int Rij = 13;
inline constexpr int Aantal = 14;
} // namespace routekolom

// The buttons of the row, by index.
namespace routeknop {
inline constexpr int Print = 0;
inline constexpr int Scan = 1;
inline constexpr int Verwijderen = 2;
inline constexpr int Afsluiten = 3;
inline constexpr int Vorige = 4;
inline constexpr int Volgende = 5;
} // namespace routeknop

// What the logic needs of the screen besides its grid: the buttons, the caption, the
// banner, a question, the printer, the screen's picture, closing.
class RouteLijstOmgeving {
public:
    virtual ~RouteLijstOmgeving() = default;
    virtual bool KnopAan(int knop) const = 0;
    virtual void ZetKnop(int knop, bool aan) = 0;
    virtual void KnopFocus(int knop) = 0;
    virtual void ZetTitel(const std::string& titel) = 0;
    virtual void Groen(const std::string& tekst) = 0;
    virtual void Rood(const std::string& tekst) = 0;
    virtual void WisBanner() = 0;
    // A Yes/No question; true for Yes.
    virtual bool VraagJaNee(const std::string& vraag) = 0;
    // Prints the grid as the route-list form headed by company, mechanic and date; false
    // when the printer could not print it.
    virtual bool Print(const std::string& bedrijf, const std::string& monteur, const std::string& datum) = 0;
    // The folder of the files waiting for the mail book ("mail-map" in the program folder).
    virtual std::string MailMap() const = 0;
    // Saves the picture of the screen as a bitmap file; false when it cannot be written.
    virtual bool BewaarBeeld(const std::string& pad) = 0;
    // Makes the PDF of that bitmap in the mail folder; false after the banner of a refusal.
    virtual bool MaakPdf(const std::string& bitmap) = 0;
    // Closes the screen (its close runs Sluit of the logic).
    virtual void SluitScherm() = 0;
};

class RouteLijsten {
public:
    RouteLijsten(RasterPoort& raster, RouteLijstOmgeving& o);

    // The screen opens: the newest list is shown.
    void Laad();
    // Enter or a click on a button of the row.
    void Knop(int index);
    // A mouse button released on the grid (1 left, 2 right) over row `rij`, after the
    // grid editor made it the current row.
    void MuisOp(int knop, int rij);
    // Left and Right anywhere on the screen page to the older and the newer list, also
    // while those buttons are disabled.
    void PijlToets(int toets);
    // Every key released on the screen sets the edit mode.
    void ToetsLos(int toets);
    // The screen closes, by "Afsluiten" or by Esc on a button.
    void Sluit();

    // The number of the shown list counted from the newest (1).
    int Positie() const { return positie_; }
    // The key of the shown list ("yyyy-mm-dd CODE"), empty before any.
    const std::string& GetoondeSleutel() const { return getoond_; }
    // The file names of the PDF and its bitmap in the mail folder for a list's key:
    // date + "_" + the first two characters of the mechanic's code + "_".
    static std::string ScanNaam(const std::string& sleutel);
    // Between the first and the second press of "Verwijderen".
    bool WachtOpVerwijderen() const { return bevestigVerwijderen_; }

private:
    void LeesRouteKop();
    void VulRoute();
    void SchrijfTotaalRijen(bool bijLaden);
    void ZetTitel();
    void ControleerAantalRoutes();
    bool Hernummer();
    void ZetVolgendeKnop();
    void LeesOpnieuwAlsOpHetEind();
    void Toon();
    void Print();
    void Scan();
    void Verwijderen();
    void Afsluiten();
    void Vorige();
    void Volgende();
    void NaarEinde(int rij);
    void NeemUitLijst(int rij);
    void SchrijfTotalen(int rij);
    bool IsKlantRij(int rij) const;
    std::vector<int64_t> KlantRijen(int zonder = -1) const;
    bool OpHetEind() const;

    RasterPoort& r_;
    RouteLijstOmgeving& o_;
    RouteLijst routes_;
    Monteur monteurs_;
    RecordRef records_;
    int positie_ = 1;
    std::string routeSleutel_;
    std::string getoond_;
    // The shown list's date (year first) and its mechanic, for the caption and the print.
    std::string datum_;
    MonteurRecord monteur_;
    std::string bedrijfsNaam_;
    bool bevestigVerwijderen_ = false;
    int regelTeller_ = 0;
    std::array<double, 12> totalen_ {};
};

} // namespace tkr::service
