#pragma once
// The route lists: the customers one mechanic visits on one day, in the order of the
// visits. All lists share the table RouteLijst; the rows of one list share the key
// Sleutelveld, the visit date year first ("yyyy-mm-dd"), a blank and the mechanic's
// short code. ID is the row's place in its list once the list was renumbered.
#include "data/RecordFrame.h"
#include "service/records/ServiceGedeeld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkr::service {

class RouteLijst {
public:
    RecordRef CurrentRecord;
    // Both arguments empty: every row, newest list first, then by ID; each row also
    // carries its own table row number as "Rij", which ID cannot replace (two rows of
    // one list may share an ID). With RouteLijstModus -1, or while a delete waits for
    // its second press, the keys of the lists only. A mechanic code: the list of that
    // code and date (trimmed). An error or no statement gives an empty record set.
    RecordRef GetRouteLijst(const std::string& strMonteurID, const std::string& strKlantdatum);
    // Adds the current customer to the route list of RapportDatum ("dd-mm-yyyy"; empty
    // becomes "01-01-1994") and the mechanic HuidigeMonteurKort, with the values of the
    // report being made. The new row's ID is the number of rows the table held.
    RecordRef InSertRouteLijst();
    // Deletes the one row with that table row number ("Rij") in the list with that key.
    RecordRef DeleteRouteLijst(int64_t rij, const std::string& sleutel);
};

// Deletes every row of the list with that key.
void VerwijderRouteLijst(const std::string& sleutel);
// Gives the rows of the list with that key, by their table row numbers in the order of
// the visits, the IDs 1, 2, 3, ...; one change, rows of other lists untouched.
void HernummerRouteLijst(const std::string& sleutel, const std::vector<int64_t>& rijen);
// The number of route lists in the table.
int64_t AantalRouteLijsten();

} // namespace tkr::service
