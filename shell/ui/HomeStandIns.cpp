/*
 * Builds a plain widget in the role of the home screen and runs its load steps in order: product
 * and title, menus, settings probes, database, booking year. A standard exception from the probes
 * or the opening becomes a red banner and the load goes on. Later activations of its sub-window
 * reach Form_Activate, which handles the password and the tool entries.
 */
#include "shell/ui/HomeStandIns.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Gereedschap.h"
#include "shell/checks/Boekjaar.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/Thuisvenster.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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

// The bookkeeping home screen's activations: each one asks for the program password
// while one is held and no menu action runs; the first one also sets the tool entries.
class BoekhoudingStandIn : public QWidget {
public:
    explicit BoekhoudingStandIn(MDIForm1& w)
    {
        shell::HuidigeOmgeving().controleerOpnieuw = [this] { eersteActivering_ = true; };
        connect(w.Werkblad(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            // Queued, so Form_Activate runs from the event loop after the activation signal has
            // been handled; with this as context, the call is dropped if the widget is destroyed
            // first.
            if (sub && sub->widget() == this)
                QMetaObject::invokeMethod(
                    this, [this] { Form_Activate(); }, Qt::QueuedConnection);
        });
    }
    // The callback captures this, so it must not outlive the widget.
    ~BoekhoudingStandIn() override { shell::HuidigeOmgeving().controleerOpnieuw = nullptr; }

private:
    void Form_Activate()
    {
        if (!menu::IngangGelopen() && !HuidigWachtwoord.empty()
            && !menu::GeladenScherm(schermnaam::Wachtwoord))
            menu::ToonScherm(schermnaam::Wachtwoord);
        // Stays false after the first run until controleerOpnieuw sets it again; the next
        // activation then repeats the tool entries.
        if (!eersteActivering_)
            return;
        eersteActivering_ = false;
        menu::MaakConversieDBFnaarMDBZichtbaar();
        menu::MaakResolveIPnaarHostNameZichtbaar();
    }

    bool eersteActivering_ = true;
};

} // namespace

QWidget* MaakBoekhoudingStandIn(MDIForm1& w)
{
    auto* home = new BoekhoudingStandIn(w);
    thuis::NeemHoofdvensterOver(Product::Boekhouding, thuis::kBoekhoudingTitel);
    // ToonMenuItems chooses the entries by the window's product, so the takeover comes first.
    w.ToonMenuItems();
    try {
        Registry::Instance().RegGet("Wachtwoord");
        GetLocalInfo::ReadSeparators();
        WinVersion::GetWindowsVersion();
        Registry::Instance().RegSave("RelatieMenu", "0");
    } catch (const std::exception& e) {
        w.Mededeling(e.what(), Rood, Wit, 0);
    }
    Staat().ProgrammaVersie = std::to_string(App::Major) + "." + std::to_string(App::Minor);
    Staat().DatabaseMapGeldig = -1;
    openDatabase(w);
    module1ext::ControleerBoekjaar(-1);
    // A message still on panel 3, such as a failed opening, has to stay readable.
    if (w.PanelText(3).empty())
        w.VerwijderMededeling();
    return home;
}

} // namespace tkr
