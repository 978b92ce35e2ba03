#pragma once
// The intra-community supplies without their window: what the administration invoiced to
// customers in other countries, one row per customer or one per invoice of a customer,
// followed by a separator row and the total.
#include <string>
#include <vector>

namespace tkr::btw {

enum class IcIndeling {
    PerAfnemer, // menuknop::IcLeveringenPerAfnemer
    PerFactuur, // menuknop::IcLeveringenPerFactuur
};

// The grid rows below the titles, every column as text (the last the hidden row number);
// no rows at all when nothing qualifies.
std::vector<std::vector<std::string>> IcRijen(IcIndeling indeling);

} // namespace tkr::btw
