#pragma once
// The command codes the account screens open with, and the roles of the ledger
// accounts screen they give.
#include <string_view>

namespace tkr::grootboek {

namespace menuknop {
inline constexpr std::string_view Boeken = "menuknop1"; // the booking screen and its pickers
inline constexpr std::string_view DagboekNieuw = "menuknop18"; // a new journal
inline constexpr std::string_view DagboekWijzigen = "menuknop19"; // a journal changed
inline constexpr std::string_view MutatiesOpRegel = "menuknop31";
inline constexpr std::string_view MutatiesOpDatum = "menuknop32";
inline constexpr std::string_view Grootboeken = "menuknop71";
inline constexpr std::string_view Groepen = "menuknop72";
inline constexpr std::string_view GroepsOmschrijving = "menuknop73";
inline constexpr std::string_view KostenPlaatsen = "menuknop75";
inline constexpr std::string_view MutatiesAfdrukken = "menuknop105";
inline constexpr std::string_view Instellingen = "menuknop123";
} // namespace menuknop

// The roles of the ledger accounts screen: maintenance, the account settings
// (previous-year figure, VAT account, sign), the choice of accounts for the mutation
// prints, the choice of an account for a mutation overview, and the account picker of
// the booking screen. The journal screen's look-up shows the list without buttons.
enum class GrootboekRol { Onderhoud, Instellingen, Afdrukken, Overzicht, Kiezer, Dagboek, Anders };

constexpr GrootboekRol RolVan(std::string_view code)
{
    if (code == menuknop::Grootboeken)
        return GrootboekRol::Onderhoud;
    if (code == menuknop::Instellingen)
        return GrootboekRol::Instellingen;
    if (code == menuknop::MutatiesAfdrukken)
        return GrootboekRol::Afdrukken;
    if (code.starts_with("menuknop3"))
        return GrootboekRol::Overzicht;
    if (code == menuknop::Boeken)
        return GrootboekRol::Kiezer;
    if (code == menuknop::DagboekNieuw || code == menuknop::DagboekWijzigen)
        return GrootboekRol::Dagboek;
    return GrootboekRol::Anders;
}

} // namespace tkr::grootboek
