// Compiled by SluitAntwoordCheck.cmake, not linked: every close that may be refused, by the
// menu's verb or through the port a logic class holds, with its answer dropped. Each drop
// must fail the build; with DROP_MET_VOID each is dropped on purpose and it compiles.
#include "bookkeeping/accounts/GrootboekLijst.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/cards/RelatieKaart.h"
#include "bookkeeping/invoicing/FactuurAfdrukken.h"
#include "bookkeeping/relations/RelatieLijst.h"
#include "bookkeeping/relations/RelatiesMenu.h"
#include "service/customers/KlantenOverzicht.h"
#include "service/desk/ServiceActies.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kaart.h"
#include "shell/screens/KaartScherm.h"
#include "shell/screens/LijstPoort.h"
#include "shell/screens/LijstScherm.h"

#ifdef DROP_MET_VOID
#define DROP(x) (void)(x)
#else
#define DROP(x) x
#endif

namespace tkr {

void sluitAlles(relaties::LijstOmgeving& lijst, relaties::MenuOmgeving& menu, kaarten::KaartOmgeving& kaart,
    boeking::BoekOmgeving& boeking, facturen::AfdrukDialoogOmgeving& afdruk,
    service::KlantenLijstOmgeving& klanten, service::ServiceActieOmgeving& actie, QWidget* scherm,
    lijsten::LijstScherm& lijstScherm, lijsten::LijstPoort& lijstPoort, lijsten::KaartScherm& kaartScherm,
    lijsten::KaartMelder& kaartMelder, grootboek::GrootboekOmgeving& grootboeken, grootboek::GrootboekLijst& rekeningen)
{
    DROP(lijst.Sluit());
    DROP(menu.Sluit());
    DROP(kaart.Sluit());
    DROP(boeking.SluitScherm("frmGrootboekenNew"));
    DROP(afdruk.SluitInvoerSchermen());
    DROP(klanten.SluitKlantKaart());
    DROP(actie.ProbeerSchermTeSluiten("frmServiceRapport"));
    DROP(menu::ProbeerSchermTeSluiten(scherm));
    DROP(menu::ProbeerSchermTeSluiten("frmServiceRapport"));
    DROP(module1ext::SluitOpenSchermen());
    DROP(klanten.Sluit());
    DROP(lijstScherm.Sluit());
    DROP(lijstPoort.Sluit());
    DROP(kaartScherm.SluitKaart(false));
    DROP(kaartMelder.Sluit());
    DROP(grootboeken.Sluit());
    DROP(rekeningen.Sluit());
}

} // namespace tkr
