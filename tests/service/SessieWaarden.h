#pragma once
// A test sets up the session's customer, machine, kind, visit, plan weeks and origin the
// way a screen does: a copy changed and given back through the session's setter.
#include "service/records/Sessie.h"

#include <utility>

namespace tkrtest {

template <typename F> void WijzigKlant(F wijzig)
{
    tkr::service::KlantRecord k = tkr::service::HuidigeSessie().Klant();
    wijzig(k);
    tkr::service::HuidigeSessie().ZetKlant(std::move(k));
}

template <typename F> void WijzigMachine(F wijzig)
{
    tkr::service::MachineRecord m = tkr::service::HuidigeSessie().Machine();
    wijzig(m);
    tkr::service::HuidigeSessie().ZetMachineGegevens(std::move(m));
}

template <typename F> void WijzigArtikel(F wijzig)
{
    tkr::service::ArtikelRecord a = tkr::service::HuidigeSessie().Artikel();
    wijzig(a);
    tkr::service::HuidigeSessie().ZetArtikel(std::move(a));
}

template <typename F> void WijzigBezoek(F wijzig)
{
    tkr::service::ServiceRecord b = tkr::service::HuidigeSessie().Bezoek();
    wijzig(b);
    tkr::service::HuidigeSessie().ZetBezoek(std::move(b));
}

template <typename F> void WijzigPlanWeken(F wijzig)
{
    tkr::service::PlanWeekWaarden w = tkr::service::HuidigeSessie().PlanWeken();
    wijzig(w);
    tkr::service::HuidigeSessie().ZetPlanWeken(std::move(w));
}

template <typename F> void WijzigHerkomst(F wijzig)
{
    tkr::service::KlantHerkomst h = tkr::service::HuidigeSessie().Herkomst();
    wijzig(h);
    tkr::service::HuidigeSessie().ZetHerkomst(h);
}

} // namespace tkrtest
