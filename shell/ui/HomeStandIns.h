#pragma once
// Until the home screens are built, these stand in for them: each does the part of the
// home screen's load that the main window relies on (maximise, product switch, caption,
// status panel 1, menus, start-up probes, opening the database). The real screens replace
// them by registering under the same names (menu::RegistreerScherm).
class QWidget;

namespace tkr {

class MDIForm1;

QWidget* MaakBoekhoudingStandIn(MDIForm1& hoofdvenster);
QWidget* MaakServicePlanningStandIn(MDIForm1& hoofdvenster);

// Registers the stand-ins under the names of the home screens that are not registered
// yet; they are made for the running main window. The program calls it after its own
// screens.
void RegistreerThuisStandIns();

// The maker's notice in status panel 1.
inline constexpr const char* MakerNotitie = "Morvane Software  2003-2019";

} // namespace tkr
