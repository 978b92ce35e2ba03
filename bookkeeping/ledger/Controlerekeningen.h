#pragma once
// The control accounts of the creditors and debtors, the renaming of the tables of an
// administration of the oldest naming, and the removal of incomplete ledger accounts.
namespace tkr::boekhouding {

// Fills CenDSubAdminRekening from the counter-accounts of the purchase (0) and the sales
// journal (1); an element whose journal is missing or has no counter-account stays.
void BepalenCenDSubAdminRekening();

// Reopens the administration and gives its tables named after the administration
// ("DEMOA") their TABEL-letter names.
void HernoemDeTabellen();

// Removes the ledger accounts without number, name, kind or group. An empty total or
// previous-year figure is not a reason: it becomes 0 first.
void VerwijderOnvolledigeRekeningen();

} // namespace tkr::boekhouding
