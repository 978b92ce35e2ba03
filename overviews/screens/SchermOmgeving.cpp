/*
 * Carries out for an overview what touches the rest of the program: banner texts, opening other
 * screens, hiding and closing. Most openings run through toon, which shows the screen at once, or
 * through the event loop once Sluit has set sluitend_. The flag goes back to false if the close is
 * refused.
 */
#include "overviews/screens/SchermOmgeving.h"

#include "bookkeeping/booking/editor/RegelOverdracht.h"
#include "bookkeeping/invoicing/FactuurContext.h"
#include "common/state/Menuknoppen.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Facturering.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tkr::overzichten {

SchermOmgeving::SchermOmgeving(QWidget& scherm, std::string opdracht)
    : s_(scherm)
    , opdracht_(std::move(opdracht))
{
}

void SchermOmgeving::Groen(const std::string& tekst)
{
    lijsten::Groen(tekst);
}

void SchermOmgeving::WisBanner()
{
    lijsten::WisBanner();
}

bool SchermOmgeving::SchermBestaat(const std::string& naam)
{
    return menu::SchermBestaat(naam);
}

// The delayed call hangs on qApp and not on the overview, so it still runs if the overview is gone
// by then. That is why callers capture copies and never this.
void SchermOmgeving::toon(const std::function<void()>& toonScherm)
{
    if (!sluitend_)
        toonScherm();
    else
        QTimer::singleShot(0, qApp, toonScherm);
}

void SchermOmgeving::ToonScherm(const std::string& naam, bool fris)
{
    toon([naam, fris, opdracht = opdracht_] { menu::ToonSchermVoor(naam, opdracht, fris); });
}

void SchermOmgeving::ToonRelatieLijst(schermnaam::Deur<schermnaam::RekeningKeuze> lijst, int64_t reken)
{
    toon([lijst, reken, opdracht = opdracht_] {
        menu::ToonScherm(lijst, menu::Opening { .opdracht = opdracht }, { .reken = reken });
    });
}

void SchermOmgeving::ToonBoekingen(
    const Boekingsdagboek& dagboek, const std::string& terug, std::optional<int64_t> regel)
{
    toon([dagboek, terug, regel] {
        menu::ToonScherm(schermnaam::Balans1OpRegel,
            menu::Opening { .opdracht = std::string(menuknop::Boeken), .terug = terug },
            boeking::OverzichtOpening { .dagboek = dagboek, .regel = regel, .vanuitOverzicht = true });
    });
}

void SchermOmgeving::ToonFactuurRegels(
    const facturen::FactuurContext& factuur, const std::string& opdracht, const std::string& terug)
{
    // Only the opening without a command goes through toon; with a command and a way back the
    // screen is shown at once, even during a close.
    if (opdracht.empty())
        toon([factuur] { menu::ToonScherm(schermnaam::FactuurenArtikelenVoor, menu::Opening {}, factuur); });
    else
        menu::ToonScherm(
            schermnaam::FactuurenArtikelenVoor, menu::Opening { .opdracht = opdracht, .terug = terug }, factuur);
}

void SchermOmgeving::ToonSchermMetTerug(
    const std::string& naam, const std::string& opdracht, const std::string& terug)
{
    menu::ToonSchermMetTerug(naam, opdracht, terug);
}

void SchermOmgeving::Verberg()
{
    module1ext::SchermVenster(&s_)->hide();
}

void SchermOmgeving::Sluit()
{
    sluitend_ = true;
    // Refused, the overview stands in front as it was and takes keys again.
    QTimer::singleShot(0, qApp, [s = QPointer<QWidget>(&s_), this] {
        // The pointer is tested first: if the screen has gone in the meantime, neither it nor this
        // object may be touched.
        if (s && !menu::ProbeerSchermTeSluiten(s))
            sluitend_ = false;
    });
}

} // namespace tkr::overzichten
