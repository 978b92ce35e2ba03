#pragma once
// What a booking line books on an account, as the ledger totals book it, for the control
// accounts of the relation kinds: a line on the account counts with its own amount, a
// financial, purchase or sales line against it (the account is its counter-account) with
// the opposite amount, a financial line with its VAT as well; any other line not at all.
// The line's relation mark plays no part, so the items of a control account add up to
// what the ledger holds on it. Both are SQL over the columns of TABELB, written with
// `tabel` in front of each column ("TABELB." in a join, "" otherwise); `rekening` is the
// account as SQL (a number, a parameter or a column).
#include <string>

namespace tkr::data {

// The amount in cents that the line books on the account.
std::string BedragOpRekening(const std::string& rekening, const std::string& tabel = {});
// The lines that book on the account.
std::string BoektOpRekening(const std::string& rekening, const std::string& tabel = {});

} // namespace tkr::data
