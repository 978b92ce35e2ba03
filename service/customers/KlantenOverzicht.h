#pragma once
// What the customer overview does besides its grid: the list of all customers it keeps
// for its search, the hand-over of a chosen customer to the service home screen, and
// what its closing leaves behind.
#include <optional>
#include <string>
#include <vector>

namespace tkr::service {

// Number, plan weeks, name, street, postcode, place and ID of every customer, by number.
// A value the table holds as null is kept as an empty text, so that an empty search box
// lists that customer too.
using KlantenRijen = std::vector<std::vector<std::optional<std::string>>>;
KlantenRijen LeesKlantenLijst();
// The number of customers; `vorig` when it cannot be counted.
int TelKlanten(int vorig);

// A customer chosen in the overview becomes the current one, with no machine and no
// plan week chosen; the home screen shows it unless the number is empty. True when a
// customer was shown; the notice of the new customer then moves the home screen to its
// first machine.
bool KiesKlantUitLijst(const std::string& nummer);
// The number proposed for a new customer after the highest one ("12.345" gives
// "12.346"); a tail of 999 carries into the next thousand ("10.999" gives "11.000").
// Nothing when no number of the form "##.###" follows it.
std::optional<std::string> VolgendKlantNummer(const std::string& hoogste);

// "Afsluiten": the customer of the current row is the current one, the choices made in
// the list are dropped.
void VerlaatKlantenLijst(const std::string& nummer);
// The overview closes on `nummer`: it is kept as the last chosen customer, and the
// screen state goes back to rest.
void SluitKlantenLijst(const std::string& nummer);

} // namespace tkr::service
