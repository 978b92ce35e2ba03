#pragma once
// The home screens' stand-ins under the home screens' names, as the program registers
// them, for the tests of the main window without the program's screens.
#include "common/schermnamen/Boekhouding.h"
#include "common/schermnamen/Service.h"
#include "shell/menu/Menus.h"
#include "shell/ui/HomeStandIns.h"
#include "shell/ui/MDIForm1.h"

namespace tkrtest {

inline bool RegistreerThuisStandIns()
{
    using namespace tkr;
    menu::RegistreerScherm(
        schermnaam::Boekhouding, [] { return MaakBoekhoudingStandIn(*MDIForm1::Instance()); });
    menu::RegistreerScherm(
        schermnaam::ServicePlanning, [] { return MaakServicePlanningStandIn(*MDIForm1::Instance()); });
    return true;
}

} // namespace tkrtest
