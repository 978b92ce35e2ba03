/*
 * Ties the invoicing screens to the names other code opens them by, and holds two helpers these
 * screens share. A registration pairs a screen name with a function that creates the screen from
 * its opening data. ToonInPreview completes the input of an invoice or packing slip, has the text
 * built and passes it with its addressee to the preview. SluitLater lets a screen ask for its own
 * closing from inside one of its handlers.
 */
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"

#include "bookkeeping/invoicing/screens/frmBedrijfslogo.h"
#include "bookkeeping/invoicing/screens/frmFactuurAfdrukken.h"
#include "bookkeeping/invoicing/screens/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoicing/screens/frmFactuurKiezen.h"
#include "bookkeeping/invoicing/screens/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoicing/screens/frmKHVRegelsNew.h"
#include "bookkeeping/invoicing/screens/frmPositieAdres.h"
#include "records/KopHoofdenVoetRegels.h"
#include "records/Relaties.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "schermnamen/Facturering.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace tkr::facturen {

void RegistreerFactuurSchermen()
{
    menu::RegistreerScherm(schermnaam::FactuurKiezenOp, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const Boekingsdagboek& d) { return new frmFactuurKiezen(o, d); });
    menu::RegistreerScherm(schermnaam::FactuurenArtikelenVoor, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const FactuurContext& f) { return new frmFactuurenArtikelenNew(o, f); });
    menu::RegistreerScherm(schermnaam::FactuurAfdrukkenVoor, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const FactuurContext& f) { return new frmFactuurAfdrukken(o, f); });
    menu::RegistreerScherm(schermnaam::FactuurBekijkenVanKop, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const VanFactuurKop& kop) { return new frmFactuurBekijkenNew(o, kop); });
    menu::RegistreerScherm(
        schermnaam::KHVRegelsVoor, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, schermnaam::TekstRegelGroep g) {
            return new frmKHVRegelsNew(o, g);
        });
    menu::RegistreerScherm(
        schermnaam::PositieAdres, [](const menu::Opening& o) { return new frmPositieAdres(o); });
    menu::RegistreerScherm(
        schermnaam::Bedrijfslogo, [](const menu::Opening& o) { return new frmBedrijfslogo(o); });
    // The invoice print screen stays out of sight while its invoice is drawn again in
    // another font, and comes back when the preview closes; so do the invoice browser.
    Preview::NaVoorbeeld afdrukken
        = Preview::ToonWeerNaVoorbeeld(schermnaam::FactuurAfdrukken, { std::string(menuknop::Boeken) });
    // This has to be set before the registration below, which moves `afdrukken` away. The print
    // screen may not be loaded at that moment, hence the test on the pointer.
    afdrukken.bijHertekenen = [] {
        if (QWidget* factuur = menu::GeladenScherm(schermnaam::FactuurAfdrukken))
            module1ext::SchermVenster(factuur)->hide();
    };
    Preview::RegistreerNaVoorbeeld(std::move(afdrukken));
    Preview::RegistreerNaVoorbeeld(Preview::ToonWeerNaVoorbeeld(
        schermnaam::FactuurBekijken, { std::string(menuknop::FacturenBekijken) }, /*rasterFocus=*/true));
}

// `t` comes by value because its header, footer and decimal sign are filled in here; what the
// caller put in those three is overwritten. `pakbon` decides both the kind the header lines are
// fetched for and the text that is built.
void ToonInPreview(TekstInvoer t, std::string_view opdracht, QWidget* terugFocus)
{
    const std::string soort = t.pakbon ? "Pakbon" : "Factuur";
    KopHoofdenVoetRegels khv;
    auto blokken = khv.BepaalKopHoofdenVoetTekst(KopHoofdenVoetRegels::Document::Factuur, soort);
    t.kopTekst = std::move(blokken.kop);
    t.voetTekst = std::move(blokken.voet);
    // Only the first character of the setting is used; an empty setting falls back to a point.
    t.decimaal = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
    AfdrukDocument document;
    document.tekst = t.pakbon ? PakbonTekst(t) : FactuurTekst(t);
    document.soort = soort;
    // Mailed from the preview, the document goes to its addressee, and the address typed
    // there is stored with this debtor.
    document.relatie.naam = t.adresNaam;
    document.relatie.nummer = t.debiteurNummer;
    // Debtor number 0 means there is no debtor to look up, and the address is left as it is.
    // Otherwise GetDebiteuren runs before Relatie is read, and without a row the address becomes
    // empty.
    if (t.debiteurNummer != 0) {
        Debiteuren debiteur;
        document.relatie.email
            = debiteur.GetDebiteuren(t.debiteurNummer).HeeftRij() ? debiteur.Relatie.E_MAIL : std::string();
    }
    Preview::MaakAfdrukVoorbeeld(opdracht, std::move(document), terugFocus);
}

void SluitLater(QWidget* scherm)
{
    // A zero timer runs when control is back in the event loop, so the handler that called this
    // has finished by then. The QPointer turns null if the screen is destroyed in the meantime,
    // and the close is then skipped.
    QPointer<QWidget> w = scherm;
    QTimer::singleShot(0, [w] {
        if (w)
            if (QWidget* venster = module1ext::SchermVenster(w))
                venster->close();
    });
}

} // namespace tkr::facturen
