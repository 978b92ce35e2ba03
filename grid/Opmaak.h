#pragma once
// Number formats of the grid editor: "#0.00" and "#0.000" with the locale's
// decimal separator, rounded half away from zero on the decimal digits themselves
// (no floating point). A text that is not a number comes back unchanged.
#include <string>
#include <string_view>

namespace tkr {

std::string FormatGetal(std::string_view tekst, int decimalen);

} // namespace tkr
