/*
 * Gives the shell's shared values their single definition and their state at program start, which
 * readers see until some code sets them.
 */
#include "shell/state/ShellStatus.h"

namespace tkr {

std::string HuidigeMenuknop;
std::string VorigeMenuknop;
int16_t InvoerStap = 0;
double HuidigDagboekSaldo = 0;
int16_t RegelVanuitOverzicht = 0;
std::string HuidigeRelatieSoort;
int16_t ToonAllePosten = 0;
int16_t AllePostenVanuitPreview = 0;
std::string RapportSoort;
std::string OverzichtSoort;
int64_t RegelNummer = 0;
int64_t KolomIndex = 0;
int16_t WerkstationModus = -1;

// Starts at 0, which is a column number; having no drop-down column takes an explicit -1.
int16_t KeuzeKolom = 0;
int16_t ZoekenAan = 0;
int16_t CelBewerken = 0;
std::string BewerkModus;
int16_t KolomWisselen = 0;
std::string ZoekTekst;
int16_t EersteKolom = 0;
int16_t EnterNaarScherm = 0;
int16_t KlikKiestRij = 0;
float SchermFactor = 0;

std::string BoekjaarVan;
std::string BoekjaarTot;
int16_t BoekjaarOngeldig = 0;

} // namespace tkr
