#pragma once
// The customer overview without its window: the list of all customers it keeps for the
// grid editor's search, its keys (the grid's, the screen's and those of the six search
// boxes), the hand-over of a chosen customer to the service home screen, and what its
// closing leaves behind.
#include "service/home/ThuisTerug.h"

#include <optional>
#include <string>
#include <vector>

namespace tkr {
class RasterPoort;
}

namespace tkr::service {

// Number, plan weeks, name, street, postcode, place and ID of every customer, by number.
// A value the table holds as null is kept as an empty text, so that an empty search box
// lists that customer too.
using KlantenRijen = std::vector<std::vector<std::optional<std::string>>>;
KlantenRijen LeesKlantenLijst();
// The number of customers; `vorig` when it cannot be counted.
int TelKlanten(int vorig);

// A customer chosen in the overview becomes the current one, with no machine and no
// plan week chosen; the home screen shows it unless the number is empty. True when a
// customer was shown; the notice of the new customer then moves the home screen to its
// first machine.
bool KiesKlantUitLijst(const std::string& nummer);
// The number proposed for a new customer after the highest one ("12.345" gives
// "12.346"); a tail of 999 carries into the next thousand ("10.999" gives "11.000").
// Nothing when no number of the form "##.###" follows it.
std::optional<std::string> VolgendKlantNummer(const std::string& hoogste);

// "Afsluiten": the customer of the current row is the current one for a moment, without
// a machine kind; the home screen still shows the customer before, whose marks stay his.
void VerlaatKlantenLijst(const std::string& nummer);
// The overview closes on `nummer`: it is kept as the last chosen customer, and the
// screen state goes back to rest.
void SluitKlantenLijst(const std::string& nummer);

// What the overview needs of its window beside the grid.
class KlantenLijstOmgeving {
public:
    virtual ~KlantenLijstOmgeving() = default;
    virtual void Fout(const std::string& tekst) = 0;
    virtual void WisBanner() = 0;
    virtual void Help() = 0;
    // The grid editor is bound to the grid.
    virtual bool RasterGebonden() const = 0;
    // The grid editor sorts the name column (a letter typed in the number column).
    virtual void SorteerOpNaam() = 0;
    // Esc handed to the grid editor: in the number column it closes the list.
    virtual void EscNaarEditor() = 0;
    // F3: the six search boxes under their columns, the focus in the name box.
    virtual void ToonZoekVakken() = 0;
    // The grid editor lists the kept rows that hold the texts of the six boxes.
    virtual void Zoek() = 0;
    // The grid takes keys again (Esc in a box) or not (while a search shows).
    virtual void ZetRasterAan(bool aan) = 0;
    virtual void RasterFocus() = 0;
    virtual void ZoekVakFocus(int vak) = 0;
    // The customer card, when it is open, closes; false when it stays (a refused close).
    [[nodiscard]] bool SluitKlantKaart() { return sluitKlantKaart(); }
    // The list closes; false when it stays (a refused close).
    [[nodiscard]] bool Sluit() { return sluitScherm(); }

protected:
    // The closes behind SluitKlantKaart() and Sluit(), which hold their answers.
    virtual bool sluitKlantKaart() = 0;
    virtual bool sluitScherm() = 0;
};

class KlantenLijst {
public:
    // `thuis`: the home screen under the list, told what the list did.
    KlantenLijst(RasterPoort& raster, KlantenLijstOmgeving& omgeving, NaarThuis thuis = {});

    // The load: the command code, the home screen's customer brought back, and every
    // customer for the grid (none, with the failure on the banner, when the table
    // cannot be read).
    KlantenRijen Laad();

    // A key down in the grid, as the grid editor hands it on (vk:: codes); a digit of
    // the keypad comes back as the digit. Enter shows the row's customer and closes.
    void RasterToets(int& toets);
    // A key pressed anywhere on the screen, before the control that has the focus sees
    // it; true when it goes no further (also when the list closed while it was handled).
    // `metCtrlOfAlt`: Ctrl or Alt is held.
    bool SchermToets(int toets, bool metCtrlOfAlt);
    // A key pressed (`ingedrukt`) or released in search box `vak`; true takes it.
    bool ZoekVakToets(int vak, int toets, bool ingedrukt);
    // The mouse pressed and released on the grid; `opKop`: released on the header row.
    void MuisNeer();
    void MuisLos(bool opKop);
    // "Afsluiten".
    void Afsluiten();
    // The list closes, whatever way; once.
    void Gesloten();

    // The number in column 0 of the grid's current row; empty without a data row.
    std::string HuidigNummer() const;

private:
    RasterPoort& raster_;
    KlantenLijstOmgeving& o_;
    NaarThuis thuis_;
    bool gesloten_ = false;
};

} // namespace tkr::service
