#pragma once
// Makes the screens of the chart of accounts known to the main window; the pick lists
// that the booking screen opens; the hand-over of the prints to the print preview and
// to the word processor and spreadsheet program.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace tkr::grootboek {

class BoekingsRegelDoel;

void RegistreerRekeningSchermen();

// The account picker of the booking line `doel` (menuknop::Boeken): the ledger
// accounts screen, shown against the booking screen, seeking the account number typed
// in the line or starting its search with the character typed there (0: none). The list
// answers `doel` from its load on. `focusNaToets`: the line's grid takes the focus back
// after the key that opened the list, which takes it once the events in hand have run.
// The screen shown; null when there is none.
QWidget* ToonRekeningKiezer(
    std::weak_ptr<BoekingsRegelDoel> doel, int toets, int64_t zoekRekening = 0, bool focusNaToets = false);
// The cost-centre picker of the booking line `doel` (menuknop::Boeken).
QWidget* ToonKostenPlaatsKiezer(std::weak_ptr<BoekingsRegelDoel> doel, bool focusNaToets = false);
// Puts a picker against the booking screen: centred on it, its bottom on the booking
// screen's bottom, inside the work area.
void PlaatsBijBoeking(QWidget* kiezer);

// Writes a report file ("Afdruk.csv", "Afdruk.txt") into the program folder; false, with
// a red banner, when it cannot be written.
bool SchrijfAfdruk(const std::string& naam, const std::string& tekst);

// Builds the chart-of-accounts overview of the open administration: "Afdruk.csv" (with
// the list separator) and "Afdruk.txt" (fixed width) in the program folder, then hands
// the fixed-width text to the preview. False, with a red banner, when a file could not
// be written.
bool MaakRekeningSchema(std::string_view opdracht);

} // namespace tkr::grootboek
