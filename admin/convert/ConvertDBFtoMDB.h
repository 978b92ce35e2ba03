#pragma once
// Conversion of the older DOS program's administrations: every subfolder N of a
// chosen folder that holds the settings table N + "A.dbf" gets a new administration
// database N/N.db made from its dBase tables, with the invoice and reminder text
// lines and the VAT codes rebuilt in the form this program reads, and layout
// version 1, so that the first opening upgrades it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tkr::admin {

inline constexpr const char* kMeldingConversieBezig
    = "De conversie van de administraties wordt nu uitgevoerd. Even geduld alstublieft";
inline constexpr const char* kMeldingConversieKlaar = "De conversie is uitgevoerd.";
inline constexpr const char* kMeldingConversieMislukt = "De conversie is niet helemaal gelukt bij: ";

struct ConversieResultaat {
    std::vector<std::string> gemaakt; // administrations that got a database
    // What did not convert: the administration, with the table file that could not be
    // read where it was one table ("OUD (OUDB.DBF)"), or why its database could not be
    // replaced ("OUD (geopend in een ander programma)"); such an administration is left as
    // it was.
    std::vector<std::string> mislukt;
    bool gelukt() const { return mislukt.empty(); }
    // The closing banner of a run: the success text, or the red text naming what failed.
    std::string Melding() const;
};

// Converts every old administration in the subfolders of `map`. `voortgang` is told
// the position of each converted candidate and the number of candidates.
ConversieResultaat ConverteerAdministraties(
    const std::filesystem::path& map, const std::function<void(size_t, size_t)>& voortgang = {});

// Deletes the work files the old program left in the folder of administration `naam`.
void VerwijderWerkbestanden(const std::filesystem::path& map, const std::string& naam);

} // namespace tkr::admin
