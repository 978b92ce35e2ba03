#include "service/planning/screens/PlanningSchermen.h"

#include "service/planning/screens/frmPlanWeek.h"
#include "service/planning/screens/frmPlanWeekOverzichtNew.h"
#include "service/planning/screens/frmToonWeek.h"
#include "shell/menu/Menus.h"

namespace tkr::service {

void RegistreerPlanningSchermen()
{
    menu::RegistreerScherm("frmToonWeek", [] { return new frmToonWeek; });
    menu::RegistreerScherm("frmPlanWeek", [] { return new frmPlanWeek; });
    menu::RegistreerScherm("frmPlanWeekOverzichtNew", [] { return new frmPlanWeekOverzichtNew; });
}

} // namespace tkr::service
