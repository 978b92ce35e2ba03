#pragma once
// Makes the screens of the chart of accounts known to the main window, and the hand-over
// of the chart-of-accounts print to the print preview.
#include <functional>
#include <string>

namespace tkr::grootboek {

void RegistreerRekeningSchermen();

// Shows a report text in the print preview; the program connects the preview.
std::function<void(const std::string& tekst)>& AfdrukVoorbeeld();
// Opens the spreadsheet file that a report wrote; the program connects the preview's opener.
std::function<void(const std::string& pad)>& OpenAfdrukCsv();

// Writes a report file ("Afdruk.csv", "Afdruk.txt") into the program folder; false, with
// a red banner, when it cannot be written.
bool SchrijfAfdruk(const std::string& naam, const std::string& tekst);

// Builds the chart-of-accounts print of the open administration: "Afdruk.csv" (with the
// list separator) and "Afdruk.txt" (fixed width) in the program folder, then hands the
// fixed-width text to the preview. False, with a red banner, when a file could not be written.
bool DrukRekeningSchemaAf();

} // namespace tkr::grootboek
