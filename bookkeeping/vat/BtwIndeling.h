#pragma once
// The VAT code of each revenue account without its window: the accounts of the revenue
// groups, the codes the drop-down offers, and the check of a chosen code against the VAT
// codes that have a rate and an account.
#include "bookkeeping/vat/BtwOpslag.h"

#include <string>
#include <vector>

namespace tkr::btw {

class BtwIndeling {
public:
    // The rows of the grid: account, name, code, group, group name.
    static std::vector<OmzetRekening> Rijen() { return OmzetRekeningen(); }
    // "0" and every code of 1 to 8 with a rate above 0 on 1 January of the booking year.
    static std::vector<std::string> Keuzelijst();
    // The number of codes from 1 on that have a rate and an account, up to the first
    // that has not.
    static int HoogsteCode();
    // Enter on the code `code` of account `reken`: writes it (an empty or non-numeric
    // code clears it). False, with the banner, when the code is beyond the usable codes;
    // nothing is written then.
    static bool Kies(int64_t reken, const std::string& code);
};

} // namespace tkr::btw
