#pragma once
// Text handled by characters, not bytes: texts are UTF-8, and widths, positions and cuts
// of fixed-width text count characters. Positions start at 1.
#include <cstdint>
#include <string>
#include <vector>

namespace tkr::tekst {

inline constexpr size_t Alles = static_cast<size_t>(-1);

// The characters of the text, one entry each (a byte that is no valid UTF-8 counts as one).
std::vector<std::string> Tekens(const std::string& s);
size_t Len(const std::string& s);
std::string Left(const std::string& s, size_t n);
std::string Mid(const std::string& s, size_t start, size_t n = Alles);
std::string Space(size_t n);
// Blanks removed from both ends (blanks only, as the program's texts are padded with them).
std::string Trim(const std::string& s);
std::string LCase(std::string s);
std::string UCase(std::string s);
// Every occurrence of `van` replaced by `naar`.
std::string Replace(std::string s, const std::string& van, const std::string& naar);

// A field of a spreadsheet file ("Afdruk.csv") written with `scheidingsteken` between the
// fields: a field holding the separator, a double quote or a line break goes between
// double quotes with its quotes doubled; any other field, and every field of a text
// without a separator (the screen's), stays as it is.
std::string CsvVeld(const std::string& veld, const std::string& scheidingsteken);

// A price kept in thousandths: two decimals, or three when the third is used
// (1250 gives "1,25", 125 gives "0,125"), with `teken` between the whole and the rest.
std::string PrijsTekst(int64_t duizendsten, char teken);

} // namespace tkr::tekst
