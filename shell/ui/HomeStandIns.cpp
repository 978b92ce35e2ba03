#include "shell/ui/HomeStandIns.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"
#include "shell/ui/MDIForm1.h"

#include <QStatusBar>
#include <QWidget>
#include <exception>

namespace tkr {

namespace {

// Opens the database; a file that cannot be opened is told in red instead of ending
// the program.
void openDatabase(MDIForm1& w)
{
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception& e) {
        w.SetPanelText(2, "Er is nog geen administratie actief.");
        w.Mededeling(std::string("De database kon niet worden geopend: ") + e.what(), Rood, Wit, 0);
    }
}

} // namespace

QWidget* MaakBoekhoudingStandIn(MDIForm1& w)
{
    auto* home = new QWidget;
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.SetTag("frmBoekhouding");
    w.Caption("Telkaro 2010 - Boekhouden voor boekhoudkantoren en bedrijven");
    w.SetPanelText(1, MakerNotitie);
    w.ToonMenuItems();
    try {
        Registry::Instance().RegGet("Wachtwoord");
        GetLocalInfo::ReadSeparators();
        WinVersion::GetWindowsVersion();
        Registry::Instance().RegSave("RelatieMenu", "0");
    } catch (const std::exception& e) {
        w.Mededeling(e.what(), Rood, Wit, 0);
    }
    ProgrammaVersie = std::to_string(App::Major) + "." + std::to_string(App::Minor);
    DatabaseMapGeldig = -1;
    openDatabase(w);
    if (w.PanelText(3).empty())
        w.VerwijderMededeling();
    return home;
}

QWidget* MaakServicePlanningStandIn(MDIForm1& w)
{
    auto* home = new QWidget;
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.SetTag("frmServicePlanning");
    w.Caption(" Zeptaris  2010");
    w.Menu("mnuBoekhouding")->setEnabled(false);
    w.ToonMenuItems();
    openDatabase(w);
    w.SetPanelText(1, MakerNotitie);
    QFont f = w.statusBar()->font();
    f.setPointSize(10);
    w.statusBar()->setFont(f);
    return home;
}

} // namespace tkr
