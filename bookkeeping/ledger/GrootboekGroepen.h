#pragma once
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace tkr::boekhouding {

// Registers the aggregate grootboek_groepen(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT,
// DATUM, BEDRAG, BTW_BEDRAG, van, tot) on a connection. It sums BEDRAG and BTW_BEDRAG (cents)
// per group of journal kind, account, counter-account, VAT account, "has a relation" and
// "open and dated from van to tot" ("yyyy-mm-dd"), and returns the groups as a JSON array of
// [kind, account, counter-account, VAT account, relation, counts, amount, VAT amount].
// Empty numbers count as 0; a line whose DICHT is empty is open.
void RegistreerGrootboekGroepen(sqlite3* db);

// One part of the booking file for GroepeerInDelen: the lines of a journal kind (NULL: the
// lines without a kind, whatever their account) on one account, or on no account.
struct GroepenDeel {
    std::optional<std::string> soort;
    std::optional<int64_t> reken;
};

// The same aggregate over the booking file `pad` in parts read at the same time on a few
// read-only connections of their own, each taking the next part when it is done with one.
// The groups as JSON arrays (one per connection), or nothing when a part could not be read
// (the file busy, no room for a connection); the caller then reads the file in one go.
// Only for a file without changes that are not yet committed.
std::optional<std::vector<std::string>> GroepeerInDelen(const std::string& pad,
    const std::vector<GroepenDeel>& delen, const std::string& van, const std::string& tot);

} // namespace tkr::boekhouding
