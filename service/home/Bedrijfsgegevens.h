#pragma once
// The service firm's own data: ten rows of OVERIGE, one per item (name, street, postcode
// and place, telephone, two e-mail addresses, website and three extra items).
#include <array>
#include <string>
#include <vector>

namespace tkr::service {

// Reads the rows into EigenBedrijfsNaam .. EigenBedrijfsExtraTelefoon by their place in
// ID order. An item without a value empties the first four values and leaves the others.
void LeesBedrijfsGegevens();

// The rows for the master-data editor's grid (number, label, value; "." for no value),
// after the missing ones of the ten were made.
std::vector<std::array<std::string, 3>> BedrijfsGegevensRegels();

} // namespace tkr::service
