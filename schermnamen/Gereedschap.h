#pragma once
// The names of the screens of the main window's own tools: login, password, splash, computer name, info text: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr {
struct InfoTekstRelatie;
}

namespace tkr::schermnaam {

inline constexpr const char* LogIn = "frmLogIn";
inline constexpr const char* Wachtwoord = "frmWachtwoord";
inline constexpr const char* SplashTKR = "frmSplashTKR";
inline constexpr const char* SplashZEPT = "frmSplashZEPT";
inline constexpr const char* ComputerNaam = "frmComputerNaam";
inline constexpr const char* TestDirectories = "frmTestDirectories";
inline constexpr const char* InfoTekstScherm = "frmInfoTekstScherm";

// The information text opened by a relation card on its relation.
inline constexpr Deur<InfoTekstRelatie> InfoTekstVan { InfoTekstScherm };

} // namespace tkr::schermnaam
