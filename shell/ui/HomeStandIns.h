#pragma once
// Until the bookkeeping home screen is registered, this stands in for it: it does the part
// of the home screen's load that the main window relies on (maximise, product switch,
// caption, status panel 1, menus, start-up probes, opening the database). The program
// registers it under the home screen's name when no real screen took it.
class QWidget;

namespace tkr {

class MDIForm1;

QWidget* MaakBoekhoudingStandIn(MDIForm1& hoofdvenster);

} // namespace tkr
