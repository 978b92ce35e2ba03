#pragma once
struct sqlite3;

namespace tkr::boekhouding {

// Registers the aggregate grootboek_groepen(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT,
// DATUM, BEDRAG, BTW_BEDRAG, van, tot) on a connection. It sums BEDRAG and BTW_BEDRAG (cents)
// per group of journal kind, account, counter-account, VAT account, "has a relation" and
// "open and dated from van to tot" ("yyyy-mm-dd"), and returns the groups as a JSON array of
// [kind, account, counter-account, VAT account, relation, counts, amount, VAT amount].
// Empty numbers count as 0; a line whose DICHT is empty is open.
void RegistreerGrootboekGroepen(sqlite3* db);

} // namespace tkr::boekhouding
