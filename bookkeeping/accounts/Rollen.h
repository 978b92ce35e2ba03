#pragma once
// The roles of the ledger accounts screen, from the command code it opens with.
#include "common/state/Menuknoppen.h"

#include <string_view>

namespace tkr::grootboek {

// The roles of the ledger accounts screen: maintenance, the account settings
// (previous-year figure, VAT account, sign), the choice of accounts for the mutation
// prints, the choice of an account for a mutation overview, and the account picker of
// the booking screen. The journal screen's look-up shows the list without buttons.
enum class GrootboekRol { Onderhoud, Instellingen, Afdrukken, Overzicht, Kiezer, Dagboek, Anders };

constexpr GrootboekRol RolVan(std::string_view code)
{
    if (code == menuknop::Grootboeken)
        return GrootboekRol::Onderhoud;
    if (code == menuknop::InstellingGrootboeken)
        return GrootboekRol::Instellingen;
    if (code == menuknop::MutatiesAfdrukken)
        return GrootboekRol::Afdrukken;
    if (code.starts_with(menuknop::ReeksMutaties))
        return GrootboekRol::Overzicht;
    if (code == menuknop::Boeken)
        return GrootboekRol::Kiezer;
    if (code == menuknop::DagboekNieuw || code == menuknop::DagboekWijzigen)
        return GrootboekRol::Dagboek;
    return GrootboekRol::Anders;
}

} // namespace tkr::grootboek
