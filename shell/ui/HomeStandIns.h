#pragma once
// A stand-in for the bookkeeping home screen, for the main window's tests without the
// program's screens: it does the part of the home screen's load that the main window
// relies on (maximise, product switch, caption, status panel 1, menus, start-up probes,
// opening the database).
class QWidget;

namespace tkr {

class MDIForm1;

QWidget* MaakBoekhoudingStandIn(MDIForm1& hoofdvenster);

} // namespace tkr
