/*
 * Connects the account screens to the rest of the program: it registers how each screen is made
 * under its name, opens the two pickers for a booking line and produces the chart-of-accounts
 * report. An opener packs the line and its starting values in a RegelVraag, which the registered
 * function of the same screen name passes to the new screen. The report is read once, written as
 * two files and then handed to the preview as text.
 */
#include "bookkeeping/accounts/screens/RekeningSchermen.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/StamSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "records/AdminKenmerken.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Grootboek.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"

#include <QTime>

#include <filesystem>
#include <fstream>

namespace tkr::grootboek {

void PlaatsBijBoeking(QWidget* kiezer)
{
    // The picker moves only when the booking screen is loaded and visible; otherwise it stays
    // where it was put.
    QWidget* boeking = menu::GeladenScherm(schermnaam::Balans1);
    if (!kiezer || !boeking || !boeking->isVisible())
        return;
    QWidget* k = module1ext::SchermVenster(kiezer);
    QWidget* b = module1ext::SchermVenster(boeking);
    // Both screens need a window around them. When SchermVenster answers the screen itself for
    // either one, nothing is moved.
    if (k == kiezer || b == boeking)
        return;
    // Example: a booking window at x 100, y 50 of 800 by 600 and a picker of 500 by 300 give x 250
    // and y 350.
    int x = b->x() + (b->width() - k->width()) / 2;
    int y = b->y() + b->height() - k->height();
    if (QWidget* vlak = k->parentWidget()) {
        x = std::min(x, vlak->width() - k->width());
        y = std::min(y, vlak->height() - k->height());
    }
    // The lower limit comes last: a picker larger than the work area gets a negative position
    // above and is put at 0, so its top left corner stays in view.
    k->move(std::max(0, x), std::max(0, y));
}

QWidget* ToonRekeningKiezer(std::weak_ptr<BoekingsRegelDoel> doel, int toets, int64_t zoekRekening, bool focusNaToets)
{
    // Only a weak reference to the line goes along, so an open picker does not keep a booking line
    // alive.
    return menu::ToonScherm(schermnaam::GrootboekenKiezer, menu::Opening { .opdracht = std::string(menuknop::Boeken) },
        RegelVraag { .doel = std::move(doel),
            .starten = true,
            .toets = toets,
            .zoekRekening = zoekRekening,
            .focusNaToets = focusNaToets });
}

QWidget* ToonKostenPlaatsKiezer(std::weak_ptr<BoekingsRegelDoel> doel, bool focusNaToets)
{
    // The search character and account number stay 0, since they only mean something to the
    // account picker.
    return menu::ToonScherm(schermnaam::KostenPlaatsenKiezer,
        menu::Opening { .opdracht = std::string(menuknop::Boeken) },
        RegelVraag { .doel = std::move(doel), .starten = true, .focusNaToets = focusNaToets });
}

bool SchrijfAfdruk(const std::string& naam, const std::string& tekst)
{
    const std::filesystem::path pad = std::filesystem::path(App::Path()) / naam;
    // Binary mode keeps the CR LF already in the text as it is; text mode on Windows would add a
    // second CR. An earlier report of the same name is replaced.
    std::ofstream uit(pad, std::ios::binary | std::ios::trunc);
    uit << tekst;
    // Closing writes out what is still buffered, so a full disk shows in the test below and not
    // after it.
    uit.close();
    if (!uit) {
        Hoofdvenster().Mededeling(
            "Het bestand " + pad.filename().string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
        return false;
    }
    return true;
}

bool MaakRekeningSchema(std::string_view opdracht)
{
    std::vector<SchemaRegel> regels;
    Bedrijf bedrijf;
    // All reading is done before the first file is written, so a database error leaves the earlier
    // report files untouched.
    try {
        db::Connection& c = db::DatabaseConnectie();
        regels = LeesSchemaRegels(c);
        AdminKenmerken kenmerken;
        kenmerken.GetAdministratieKenmerken();
        bedrijf = { Staat().AdministratieKenmerken.BEDRIJF, Staat().AdministratieKenmerken.ADRES,
            Staat().AdministratieKenmerken.POSTCODE, Staat().AdministratieKenmerken.WOONPLAATS };
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De grootboekrekeningen konden niet worden gelezen.", Rood, Wit, 0);
        return false;
    }
    // Taken once, so that both files carry the same time.
    const std::string datum = data::VandaagTekst();
    const std::string tijd = QTime::currentTime().toString("HH:mm:ss").toStdString();
    if (!SchrijfAfdruk("Afdruk.csv", RekeningSchemaTekst(regels, bedrijf, LijstScheidingsteken, datum, tijd)))
        return false;
    // The empty separator selects the fixed-width form. If this second file fails, the CSV file
    // has been written already but no preview opens.
    const std::string tekst = RekeningSchemaTekst(regels, bedrijf, "", datum, tijd);
    if (!SchrijfAfdruk("Afdruk.txt", tekst))
        return false;
    Preview::MaakAfdrukVoorbeeld(opdracht, { tekst });
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    return true;
}

void RegistreerRekeningSchermen()
{
    // Opened by their names alone, they answer no line.
    menu::RegistreerScherm(schermnaam::GrootboekenKiezer, menu::Geladen::NeemtWaarde,
        [](const menu::Opening& o, const RegelVraag& vraag) {
            auto* lijst = new frmGrootboekenNew(o);
            lijst->AntwoordAan(vraag);
            return lijst;
        });
    // ToonKostenPlaatsKiezer passes a RegelVraag under this same name; name and type have to be
    // changed together in both places.
    menu::RegistreerScherm(schermnaam::KostenPlaatsenKiezer, menu::Geladen::NeemtWaarde,
        [](const menu::Opening& o, const RegelVraag& vraag) { return new frmKostenPlaatsNew(o, vraag); });
    menu::RegistreerScherm(schermnaam::GrootboekGroepenKiezer, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const GroepKeuze& keuze) { return new frmGrootboekGroepenNew(o, keuze); });
    menu::RegistreerScherm(
        schermnaam::RekeningenSchema, [](const menu::Opening& o) { return new frmRekeningenSchemaNew(o); });
    Preview::RegistreerNaVoorbeeld(Preview::OntlaadNaVoorbeeld(
        schermnaam::RekeningenSchema, { std::string(menuknop::RekeningenSchema) }));
    menu::RegistreerScherm(schermnaam::GrootboekenOmschrijving, MaakGroepsOmschrijvingLijst);
    menu::RegistreerScherm(schermnaam::GrootboekenMetSubadmin, MaakSubadministratieLijst);
}

} // namespace tkr::grootboek
