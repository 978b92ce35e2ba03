#pragma once
// A test sets up the session's customer, machine, kind, visit, plan weeks and origin the
// way a screen does: a copy changed and given back through the session's setter.
#include "service/records/Sessie.h"

#include <utility>

namespace tkrtest {

template <typename Waarde, typename F>
void WijzigSessie(
    const Waarde& (tkr::service::Sessie::*lees)() const, void (tkr::service::Sessie::*zet)(Waarde), F wijzig)
{
    tkr::service::Sessie& sessie = tkr::service::HuidigeSessie();
    Waarde waarde = (sessie.*lees)();
    wijzig(waarde);
    (sessie.*zet)(std::move(waarde));
}

using tkr::service::Sessie;
// Each takes what changes the copy: WijzigKlant([](auto& k) { k.Naam() = "Bakker"; }).
inline constexpr auto WijzigKlant = [](auto w) { WijzigSessie(&Sessie::Klant, &Sessie::ZetKlant, w); };
inline constexpr auto WijzigMachine
    = [](auto w) { WijzigSessie(&Sessie::Machine, &Sessie::ZetMachineGegevens, w); };
inline constexpr auto WijzigArtikel = [](auto w) { WijzigSessie(&Sessie::Artikel, &Sessie::ZetArtikel, w); };
inline constexpr auto WijzigBezoek = [](auto w) { WijzigSessie(&Sessie::Bezoek, &Sessie::ZetBezoek, w); };
inline constexpr auto WijzigPlanWeken
    = [](auto w) { WijzigSessie(&Sessie::PlanWeken, &Sessie::ZetPlanWeken, w); };
inline constexpr auto WijzigHerkomst
    = [](auto w) { WijzigSessie(&Sessie::Herkomst, &Sessie::ZetHerkomst, w); };

} // namespace tkrtest
