#include "bookkeeping/invoicing/screens/FactuurSchermen.h"

#include "bookkeeping/invoicing/screens/frmBedrijfslogo.h"
#include "bookkeeping/invoicing/screens/frmFactuurAfdrukken.h"
#include "bookkeeping/invoicing/screens/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoicing/screens/frmFactuurKiezen.h"
#include "bookkeeping/invoicing/screens/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoicing/screens/frmKHVRegelsNew.h"
#include "bookkeeping/invoicing/screens/frmPositieAdres.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/KopHoofdenVoetRegels.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/frmPreview.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QPointer>
#include <QTimer>

namespace tkr::facturen {

void RegistreerFactuurSchermen()
{
    menu::RegistreerScherm(kSchermFactuurKiezen, [] { return new frmFactuurKiezen; });
    menu::RegistreerScherm(kSchermFactuurRegels, [] { return new frmFactuurenArtikelenNew; });
    menu::RegistreerScherm(kSchermFactuurAfdrukken, [] { return new frmFactuurAfdrukken; });
    menu::RegistreerScherm(kSchermFacturenBekijken, [] { return new frmFactuurBekijkenNew; });
    menu::RegistreerScherm(kSchermTekstRegels, [] { return new frmKHVRegelsNew; });
    menu::RegistreerScherm(kSchermPositieAdres, [] { return new frmPositieAdres; });
    menu::RegistreerScherm(kSchermBedrijfslogo, [] { return new frmBedrijfslogo; });
}

void ToonInPreview(TekstInvoer t)
{
    AfdrukSoort = t.pakbon ? "Pakbon" : "Factuur";
    KopHoofdenVoetRegels khv;
    khv.BepaalKopHoofdenVoetTekst();
    t.kopTekst = KopTekst;
    t.voetTekst = VoetTekst;
    t.decimaal = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
    AfdrukTekst = t.pakbon ? PakbonTekst(t) : FactuurTekst(t);
    Preview::MaakAfdrukVoorbeeld();
}

void SluitLater(QWidget* scherm)
{
    QPointer<QWidget> w = scherm;
    QTimer::singleShot(0, [w] {
        if (w)
            if (QWidget* venster = module1ext::SchermVenster(w))
                venster->close();
    });
}

} // namespace tkr::facturen
