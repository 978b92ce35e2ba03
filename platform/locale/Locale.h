#pragma once
// The user's number conventions as the program reads them at start.
#include <string>

namespace tkr::locale {

// Decimal separator and list separator of the user's locale (Dutch defaults).
// The list separator is never equal to the decimal separator.
extern std::string DecimaalTeken;
extern std::string LijstScheidingsteken;

} // namespace tkr::locale
