#pragma once
// Small text routines of the writer.
#include <string>

namespace tkr::pdftext {

// Radians per degree.
inline constexpr double kDegree = 0.0174532925199433;

std::string trim(const std::string& s);
std::string upper(std::string s);
std::string lower(std::string s);
std::string upperTrim(const std::string& s);
// A number read leniently: blanks skipped, "." as the decimal point, reading
// stops at the first character that cannot continue the number; no number
// reads as 0.
double lenientNumber(const std::string& s);

} // namespace tkr::pdftext
