#pragma once
// The master-data editor's view of the service firm's own data: ten rows of OVERIGE, one
// per item (name, street, postcode and place, telephone, two e-mail addresses, website
// and three extra items). LeesEigenBedrijf (ServiceStamgegevens.h) reads them.
#include <array>
#include <string>
#include <vector>

namespace tkr::service {

// The rows for the master-data editor's grid (number, label, value; "." for no value),
// after the missing ones of the ten were made.
std::vector<std::array<std::string, 3>> BedrijfsGegevensRegels();

} // namespace tkr::service
