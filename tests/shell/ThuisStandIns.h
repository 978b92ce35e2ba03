#pragma once
// Stand-ins under the home screens' names, for the tests of the main window without the
// program's screens: the bookkeeping one the shell keeps, and a service one that does
// what the main window relies on of the service home screen's load.
#include "common/routines/Module1ext.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Service.h"
#include "shell/menu/Menus.h"
#include "shell/ui/HomeStandIns.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/Thuisvenster.h"

#include <QStatusBar>
#include <exception>

namespace tkrtest {

inline QWidget* MaakServicePlanningStandIn(tkr::MDIForm1& w)
{
    using namespace tkr;
    auto* home = new QWidget;
    thuis::NeemHoofdvensterOver(tkr::Product::Service, " Zeptaris  2010");
    w.Menu("mnuBoekhouding")->setEnabled(false);
    w.ToonMenuItems();
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception& e) {
        w.Mededeling(e.what(), Rood, Wit, 0);
    }
    QFont f = w.statusBar()->font();
    f.setPointSize(10);
    w.statusBar()->setFont(f);
    return home;
}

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
