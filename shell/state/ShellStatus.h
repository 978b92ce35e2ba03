#pragma once
// Shared values of the application shell: the menu context that entries hand to the
// screens they open, the screen-state values of the grid screens and the booking year.
#include <cstdint>
#include <string>

namespace tkr {

// Command code of the menu entry or screen mode that opened the working screen
// ("menuknop1", "menuknop44", "mailadres" ...); empty when no code applies.
extern std::string HuidigeMenuknop;
// Command code to restore when a screen opened from this one closes.
extern std::string VorigeMenuknop;
// Field of the booking line in progress; 0 when no line is being entered.
extern int16_t InvoerStap;
// Balance of the current journal over the booking period; leaving requires "0.00".
extern double HuidigDagboekSaldo;
// -1 while a booking line is changed from a mutation overview.
extern int16_t RegelVanuitOverzicht;
// Relation kind in use: "D", "C", "S" or empty.
extern std::string HuidigeRelatieSoort;
// -1: item screens show all items; 0: open items only.
extern int16_t ToonAllePosten;
// -1 while the all-items screen is open only to print.
extern int16_t AllePostenVanuitPreview;
// Sub-kind of the screen or document ("CijfersVorigJaar", "Factuur" ...).
extern std::string RapportSoort;
// Which list the service overviews screen builds ("Planning", "Machines" ...).
extern std::string OverzichtSoort;
// In-memory copies of the settings values RegelNummer and KolomIndex.
extern int64_t RegelNummer;
extern int64_t KolomIndex;
// 0 on a hosted machine until a user has logged in, -1 otherwise.
extern int16_t WerkstationModus;

// Screen-state values, set by each grid screen's load in one call.
extern int16_t KeuzeKolom; // grid column with the drop-down list; -1 none
extern int16_t ZoekenAan; // typing outside an edit searches the grid
extern int16_t CelBewerken; // a cell is being edited
extern std::string BewerkModus; // "Invoeren", "Wijzigen", "Verwijderen", "Afdrukken", "Printen" or empty
extern int16_t KolomWisselen; // the cursor may move to another column
extern std::string ZoekTekst; // text typed so far for the grid search
extern int16_t EersteKolom; // leftmost column the cursor may stand in
extern int16_t EnterNaarScherm; // Enter on a browsed grid goes to the screen's own handler
extern int16_t KlikKiestRij; // a click on a data row picks it and closes the list
// Size factor of the screens: 0 at start, 1 from the first screen set-up on.
extern float SchermFactor;

// First and last day of the booking year as stored ("dd-mm-yyyy"); empty when null.
extern std::string BoekjaarVan;
extern std::string BoekjaarTot;
// -1 when either is not a date.
extern int16_t BoekjaarOngeldig;

} // namespace tkr
