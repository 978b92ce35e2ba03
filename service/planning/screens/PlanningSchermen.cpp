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
    menu::RegistreerScherm(schermnaam::PlanWeekInvoer, [] { return new frmPlanWeek; });
    menu::RegistreerScherm(
        schermnaam::PlanWeekOverzicht, [](const menu::Opening& o) { return new frmPlanWeekOverzichtNew(o); });
}

} // namespace tkr::service
