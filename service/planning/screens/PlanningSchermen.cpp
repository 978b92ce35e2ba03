/*
 * Ties the planning screens to their names in the menu, each with a function that makes the screen
 * when it is called; apart from frmToonWeek, they are given the home screen's Thuis.
 */
#include "service/planning/screens/PlanningSchermen.h"

#include "schermnamen/Service.h"
#include "service/planning/screens/frmPlanWeek.h"
#include "service/planning/screens/frmPlanWeekOverzichtNew.h"
#include "service/planning/screens/frmToonWeek.h"
#include "shell/menu/Menus.h"

namespace tkr::service {

void RegistreerPlanningSchermen()
{
    menu::RegistreerScherm(schermnaam::ToonWeek, [] { return new frmToonWeek; });
    RegistreerOverThuis(
        schermnaam::PlanWeekInvoerIn, menu::Geladen::NieuwNaVraag, [](const menu::Opening&, const Thuis& t, lijsten::Bewerking modus) {
            return new frmPlanWeek(t, modus);
        });
    // The same frmPlanWeek under a second name, now for a service entry: it gets no modus, and the
    // reference to the entry is set before the screen is handed over.
    RegistreerOokOverThuis(schermnaam::PlanWeekVoorInvoer, menu::Geladen::NeemtWaarde,
        [](const menu::Opening&, const Thuis& t, const InvoerVerwijzing& invoer) {
            auto* weken = new frmPlanWeek(t);
            weken->ZetServiceInvoer(invoer);
            return weken;
        });
    RegistreerOverThuis(schermnaam::PlanWeekOverzicht,
        [](const menu::Opening& o, const Thuis& t) { return new frmPlanWeekOverzichtNew(o, t); });
}

} // namespace tkr::service
