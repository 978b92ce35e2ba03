#pragma once
// Until the home screens are built, these stand in for them: each does the part of the
// home screen's load that the main window relies on (maximise, product switch, caption,
// status panel 1, menus, start-up probes, opening the database). The program registers
// them under the home screens' names that no real screen took (menu::RegistreerScherm).
class QWidget;

namespace tkr {

class MDIForm1;

QWidget* MaakBoekhoudingStandIn(MDIForm1& hoofdvenster);
QWidget* MaakServicePlanningStandIn(MDIForm1& hoofdvenster);

} // namespace tkr
