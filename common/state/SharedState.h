#pragma once
// The shared values of the application shell: the command code, the edit mode, the
// screen state of the list screens, the open administration and the start-up values.
// Flags are -1 (true) and 0 (false); NietGevonden alone uses 1 for "nothing found".
#include "platform/core/Money.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"

#include <cstdint>
#include <string>

namespace tkr {

// Start-up values read from the user's locale and the edition of the system.
using locale::DecimaalTeken;
using locale::LijstScheidingsteken;
using locale::ServerModus;
using locale::WerkstationModus;

// The open administration (mirrors of the settings store: HuidigeDatabaseNaam,
// HuidigeDatabaseDir and the others come from platform/settings/Registry.h).
inline std::string HuidigeAdministratieMap; // the administration's folder under HuidigeDatabaseDir
inline int16_t NietGevonden = 0; // 1: the last lookup found nothing or the database is unusable
inline int16_t DatabaseMapGeldig = -1; // 0 after the administrations folder was found missing
inline int16_t DatabaseBestaat = 0; // result of the last existence check of the open database
inline int16_t KopieerModus = 0; // -1 while a take-over source has been picked in the chooser
// The service product's one database file in its folder, without the extension; the
// status bar names this file.
inline constexpr const char* kServiceDatabaseBestand = "Zept";

// Menu context.
inline std::string HuidigeMenuknop; // command code: "menuknop" + number, or a word, or empty
inline std::string VorigeMenuknop; // command code to restore when a sub-screen closes
inline int64_t InvoerStap = 0; // field of the booking line in progress; not 0 refuses menu actions
inline Money HuidigDagboekSaldo; // journal balance that the leave checks require to be 0.00
inline int16_t ToonAllePosten = 0; // -1 all items, 0 open items only
inline int16_t AllePostenVanuitPreview = 0; // -1 while the all-items screen only prints
inline std::string RapportSoort; // sub-kind of the screen or document
inline std::string AfdrukRelatieNaam; // addressee of the invoice, slip, letter or overview just made
inline std::string OverzichtSoort; // which list the service overviews screen builds
inline int16_t RegelVanuitOverzicht = 0; // -1 while a line opened from an overview is edited
inline int16_t TerugUitFactuurScherm
    = 0; // -1 when the invoice-lines screen has just handed back to the overview
inline std::string HuidigeRelatieSoort; // "D", "C", "S", "" ("F" on invoice lines)
inline int64_t HuidigRelatieNummer = 0; // the relation chosen in a list screen

// Screen state of the list screens, set by each grid screen's load in one call.
inline int64_t KeuzeKolom = -1; // grid column with the drop-down list (-1 none)
inline int16_t ZoekenAan = 0; // typing outside an edit searches the grid
inline int16_t CelBewerken = 0; // a cell is being edited: the next key starts its text anew
inline std::string BewerkModus; // "Invoeren", "Wijzigen", "Verwijderen", "Afdrukken", "Printen"
inline int16_t KolomWisselen = 0; // the cursor may move to another column
inline std::string ZoekTekst; // text typed so far for the grid search
inline int64_t EersteKolom = 0; // leftmost column the cursor may stand in
inline int16_t EnterNaarScherm = 0; // Enter on a browsed grid goes to the screen
inline int16_t KlikKiestRij = 0; // a click on a data row picks it and closes the list
inline float SchermFactor = 1; // size factor of the screens

// Booking year and home screen.
inline std::string BoekjaarVan; // first day of the booking year, "dd-mm-yyyy"
inline std::string BoekjaarTot; // last day of the booking year, "dd-mm-yyyy"
inline int16_t BoekjaarOngeldig = 0;
inline int16_t EersteActivering = -1; // the home screen's next activation runs its start-up checks
inline std::string ProgrammaVersie; // major "." minor

// Output order of module1ext::OmkeerDatum: 0 "yyyy-mm-dd", -1 "dd-mm-yyyy".
inline int16_t OmkeerVolgorde = 0;

} // namespace tkr
