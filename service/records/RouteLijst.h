#pragma once
// The route lists: the customers one mechanic visits on one day, in the order of the
// visits. All lists share the table RouteLijst; the rows of one list share the key
// Sleutelveld, the visit date year first ("yyyy-mm-dd"), a blank and the mechanic's
// short code. ID is the row's place in its list once the list was renumbered.
#include "data/RecordFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkr::service {

// What a service report adds to a route list: the visit date ("dd-mm-yyyy"), the
// mechanic's short code and the report's counts and remark.
struct RouteRegel {
    std::string datum, monteurKort;
    std::string SB, ST, LV, FI, DSF, ZOUT, Opmerking;
};

class RouteLijst {
public:
    RecordRef CurrentRecord;
    // Both arguments empty: every row, newest list first, then by ID; each row also
    // carries its own table row number as "Rij", which ID cannot replace (two rows of
    // one list may share an ID). `sleutelsAlleen`: the keys of the lists only, whatever
    // the mechanic. A mechanic code: the list of that code and date (trimmed). An error
    // or no statement gives an empty record set.
    RecordRef GetRouteLijst(
        const std::string& strMonteurID, const std::string& strKlantdatum, bool sleutelsAlleen = false);
    // Adds the current customer to the route list of the row's date and mechanic, with the
    // row's values; an empty date becomes "01-01-1994", in `regel` too. The new row's ID is
    // the number of rows the table held.
    RecordRef InSertRouteLijst(RouteRegel& regel);
    // Deletes the one row with that table row number ("Rij") in the list with that key.
    RecordRef DeleteRouteLijst(int64_t rij, const std::string& sleutel);
};

// Deletes every row of the list with that key.
void VerwijderRouteLijst(const std::string& sleutel);
// Gives the rows of the list with that key, by their table row numbers in the order of
// the visits, the IDs 1, 2, 3, ...; one change, rows of other lists untouched.
void HernummerRouteLijst(const std::string& sleutel, const std::vector<int64_t>& rijen);
// Takes the row out of the list (DeleteRouteLijst) and renumbers the rows that stay,
// in one change.
void NeemUitRouteLijst(
    RouteLijst& routes, int64_t rij, const std::string& sleutel, const std::vector<int64_t>& blijven);
// The number of route lists in the table.
int64_t AantalRouteLijsten();

} // namespace tkr::service
