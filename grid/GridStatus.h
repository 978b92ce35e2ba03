#pragma once
// Shared state of the grid editor and the list screens that bind it: the screen
// state that a list screen hands over when it loads, the per-cell flags the screens
// set for the current column, the row copies, and the few values of the main
// program that the editor reads and writes. One program-wide instance.
#include <array>
#include <string>

namespace tkr {

struct GridStatus {
    // Screen state, in the order a list screen hands it over at load.
    int KeuzeKolom = -1; // column with the drop-down list (-1 none)
    int ZoekenAan = 0; // -1: the grid is browsed as a list (typing searches)
    int CelBewerken = 0; // -1: the next typed character starts the cell anew
    std::string BewerkModus; // "", "Invoeren", "Wijzigen", "Verwijderen", "Afdrukken", "Printen"
    int KolomWisselen = -1; // 0: Left and Right may not leave the cell
    std::string ZoekTekst; // type-ahead text; key value the editor's jump looks for
    int EersteKolom = 0; // column the editor starts in; the row copy is taken there
    int EnterNaarScherm = 0; // -1: Enter on a browsed grid belongs to the screen
    int KlikKiestRij = 0; // -1: a click on a data row picks it and closes the list

    // Per-cell flags the screens set for the current column.
    int CelWijzigbaar = -1; // 0: typing and Backspace are refused
    int CelMetOpmaak = 0; // -1: input goes through the cell format
    int CelWaardeGoed = -1; // -1: the value of the cell is accepted
    int WijzigenToegestaan = 0; // -1: the record may be changed; the drop-down opens only then
    int ComboVernieuwen = 0; // -1: refill the drop-down when it next gets the focus
    int VerplaatsingWeigeren = 0; // 1: the next MoveToCell makes no move

    std::array<std::string, 13> RegelKopie; // the row as it was
    std::array<std::array<std::string, 13>, 3> RegelKopieBewaard; // saved copies
    int BewerkRegel = 0; // grid row being edited
    std::string Herkomst; // where the screen was opened from
    std::string RapportSoort; // variant of the screen ("PlusofMin", "BTWRekeningen", ...)
    bool SorteerAflopend = false;
    int LaatsteSorteerKolom = 0;
    int StartToets = 0; // last key code pressed on a home screen

    // Values of the main program the editor reads and writes.
    std::string HuidigeMenuknop;
    int KolomIndex = 0;
    int RegelNummer = 0;
    int ToonAllePosten = 0;
    int PostenPerFactuur = 0;
    int AantalKlanten = 0;
    int AlleenOmzetRekeningen = 0;
    std::array<std::string, 3> HuidigDagboek; // code, kind, counter-account
    std::string HuidigeRelatieSoort;
};

// The program-wide instance.
GridStatus& Gedeeld();
// Back to the values at start (a fresh program, or a fresh test).
void HerstelGridStatus();

} // namespace tkr
