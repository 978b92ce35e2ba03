/*
 * Shows the stored invoices as rows of MSHFlexGrid1, with the debtor of the current row in
 * MSHFlexGrid2 above them. Laad fills the rows, and HaalDebiteurGegevensOp refills the details
 * when the row may have changed. Toon builds the print from both grids, so the details must belong
 * to the current row before it runs. Under the booking command Kies hands the number back to the
 * invoice header; otherwise it hides the list and opens the invoice's lines.
 */
#include "bookkeeping/invoicing/screens/frmFactuurBekijkenNew.h"

#include "bookkeeping/invoicing/FactuurKop.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "records/KopHoofdenVoetRegels.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Facturering.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QLineEdit>

#include <utility>

namespace tkr::facturen {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The code reads these columns by position: 0 is the invoice number, 1 the date, 3 the subject, 4
// the debtor number and 5 the debtor name. Laad fills a row in the same order, so a column moved
// here must move there and in Kies, Toon and HaalDebiteurGegevensOp too.
constexpr lijsten::Kolom kBrowserKolommen[] = {
    { "Factuur", 850, Uitlijning::Rechts, 6 },
    { "Datum", 1450, Uitlijning::Links, 10 },
    { "Bedrag", 1200, Uitlijning::Rechts, 10 },
    { "Betreft", 2850, Uitlijning::Links, 25 },
    { "Nr", 800, Uitlijning::Rechts, 6 },
    { "Bedrijfsnaam", 3400, Uitlijning::Links, 30 },
    { "RegelNr", 10, Uitlijning::Links, 6 },
    { "PB", 10, Uitlijning::Links, 7 },
    { "ID", 1, Uitlijning::Links, 0 },
};

// The index of each Command1 is the number its action has in the table given to ZetKnopTabel; the
// two must stay in step.
constexpr ui::Besturing kBrowserBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid2", -1, 240, 240, 10815, 2655 },
    { Soort::Eigen, "MSHFlexGrid1", -1, 240, 3120, 10815, 2175 },
    { Soort::Knop, "Command1", 0, 6600, 5400, 1575, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 8040, 5400, 1575, 255, "Toon &Pakbon" },
    { Soort::Knop, "Command1", 2, 9600, 5400, 1455, 255, "Toon &Factuur" },
    { Soort::Knop, "Command1", 3, 240, 5400, 1335, 255, "&Kopregels" },
    { Soort::Knop, "Command1", 4, 1560, 5400, 1335, 255, "&Voetregels" },
    { Soort::Knop, "Command1", 5, 2880, 5400, 1575, 255, "Positie Ad&res" },
};
constexpr ui::SchermOntwerp kBrowserOntwerp { schermnaam::FactuurBekijken, "Facturen Bekijken", 11300, 6100,
    kBrowserBesturingen, /*zonderVensterknoppen=*/true };

// The place of a label is its row in MSHFlexGrid2. HaalDebiteurGegevensOp writes the values in
// this order, and Toon reads rows 1 and 3 to 8 back for the addresses.
const char* const kDetailLabels[11] = { "Naam", "Bijvoegsel", "Contactpersoon1", "Adres", "Postcode",
    "Plaats", "Postadres", "Postcode", "Plaats", "Telefoonnummer", "Telefax" };

} // namespace

frmFactuurBekijkenNew::frmFactuurBekijkenNew(
    const menu::Opening& opening, const VanFactuurKop& kop, QWidget* parent)
    : LijstScherm(kBrowserOntwerp, 6, opening, parent)
{
    // A filled callback is the sign that the invoice header opened the browser. Without one kop_
    // stays empty, and nothing is preselected or handed back.
    if (kop.gekozen)
        kop_ = kop;
    ZetRegels({ .pagina = Doorsturen::Door,
        .omhoog = Doorsturen::Door,
        .omlaag = Doorsturen::Door,
        .naZoeken = SchermRegels::NaZoeken::Debiteur,
        .kopKlikGeeftFocus = true });
    MSHFlexGrid2 = findChild<FlexGrid*>("MSHFlexGrid2");
    ZetKnopSneltoetsen(true);
    ZetKnopTabel({
        { {}, 0, {},
            [this] {
                if (SluitZijschermen())
                    (void)Sluit();
            } },
        { {}, 1, {}, [this] { Toon(true); } },
        { {}, 2, {}, [this] { Toon(false); } },
        { {}, 3, {}, [this] { OpenTekstRegels(schermnaam::TekstRegelGroep::KopregelsFactuur); } },
        { {}, 4, {}, [this] { OpenTekstRegels(schermnaam::TekstRegelGroep::VoetregelsFactuur); } },
        { {}, 5, {},
            [this] {
                // The address position is itself among the screens closed here, so it opens anew,
                // and not beside a text line editor that refused to go.
                if (!SluitZijschermen())
                    return;
                menu::ToonScherm(
                    schermnaam::PositieAdres, menu::Opening { .opdracht = onderOpdracht_, .terugFocus = MSHFlexGrid1 });
            } },
    });
}

// The lines editor and the address position close. The editor asks before typed lines go;
// on Nee it stays, in front, and false says the caller goes no further.
bool frmFactuurBekijkenNew::SluitZijschermen()
{
    // The order counts: when the editor stays, the && stops there and the address position is left
    // open as well.
    return menu::ProbeerSchermTeSluiten(schermnaam::KHVRegels)
        && menu::ProbeerSchermTeSluiten(schermnaam::PositieAdres);
}

// Esc on a button takes back what the buttons opened beside the browser, which stays: the
// list has the focus. Esc in the list closes the browser.
void frmFactuurBekijkenNew::EscOpKnop()
{
    lijsten::WisBanner();
    if (SluitZijschermen())
        GridFocus();
}

void frmFactuurBekijkenNew::Laad()
{
    menuknop_ = Opdracht();
    onderOpdracht_ = menuknop_;
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .enterNaarScherm = true });
    RichtRasterIn(kBrowserKolommen);
    MSHFlexGrid2->setFixedRows(0);
    MSHFlexGrid2->setFixedCols(1);
    MSHFlexGrid2->setCols(2);
    MSHFlexGrid2->setRows(11);
    MSHFlexGrid2->setColWidth(0, ui::TwipsNaarPixels(7200));
    MSHFlexGrid2->setColWidth(1, ui::TwipsNaarPixels(3500));
    for (int r = 0; r < 11; ++r) {
        MSHFlexGrid2->setRowHeight(r, ui::TwipsNaarPixels(240));
        MSHFlexGrid2->setTextMatrix(r, 0, kDetailLabels[r]);
    }
    MSHFlexGrid2->setEnabled(false);
    // Without an invoice journal the list stays unfilled, and Kies and Toon do nothing because
    // they find no invoice number.
    if (!opslag::FactuurDagboek()) {
        lijsten::Groen("Er zijn geen factuurgegevens in de administratie opgeslagen.");
        return;
    }
    // Stores the default position when the administration has none yet.
    opslag::LeesAdresPositie();
    const char d = DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
    std::vector<std::vector<std::string>> rijen;
    for (const auto& f : opslag::LeesFactuurLijst()) {
        // An invoice without a header line still gets its row, with the two narrow cells empty.
        // The last cell is counted before the row is added, so the first row gets 1.
        const auto kop = opslag::LeesKopregel(f.nummer);
        rijen.push_back({ std::to_string(f.nummer), f.datum, f.bedrag.toDisplay(d), f.betreft,
            std::to_string(f.relatie), f.naam, kop ? std::to_string(kop->regel) : "",
            kop ? std::to_string(kop->aflever) : "", std::to_string(rijen.size() + 1) });
    }
    // The rows must stand before the typed invoice is sought. Row 0 holds the captions, so the
    // search runs from 1; when nothing matches, the row stays as it was.
    VulRijen(rijen);
    // From the header: on the invoice typed there.
    if (menuknop_ == menuknop::Boeken && kop_)
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
            if (Cel(r, 0) == kop_->getypt)
                MSHFlexGrid1->setRow(r);
    HaalDebiteurGegevensOp(std::nullopt);
}

// The key plays no part: the debtor number comes from column 4 of the current row. Without a
// number, or with a debtor that is not found, all eleven values go blank, so nothing of the
// previous row remains.
void frmFactuurBekijkenNew::HaalDebiteurGegevensOp(std::optional<int>)
{
    const auto nr = data::LeesGeheel(data::Trim(Cel(Rij(), 4)));
    const auto d = nr ? opslag::LeesDebiteurAdres(*nr) : std::nullopt;
    const std::string waarden[11]
        = { d ? d->naam : "", d ? d->init : "", "", d ? d->adres : "", d ? d->postcode : "",
              d ? d->plaats : "", d ? d->pa : "", d ? d->paPostcode : "", d ? d->paPlaats : "", "", "" };
    for (int r = 0; r < 11; ++r)
        MSHFlexGrid2->setTextMatrix(r, 1, waarden[r]);
}

void frmFactuurBekijkenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    const int toets = vk::ZonderNumeriekBlok(keyCode);
    if (toets == vk::Enter) {
        Kies();
    } else if (toets == vk::Escape) {
        (void)Sluit();
    } else if ((toets >= vk::PageUp && toets <= vk::Home) || toets == vk::Up || toets == vk::Down
        || (toets >= '0' && toets <= '9')) {
        HaalDebiteurGegevensOp(toets);
        Bewerkstaat().CelBewerken = 0;
    }
}

// Enter: the invoice of the current row goes to the header, or its lines are shown.
void frmFactuurBekijkenNew::Kies()
{
    const auto nummer = data::LeesGeheel(data::Trim(Cel(Rij(), 0)));
    if (!nummer)
        return;
    if (menuknop_ == menuknop::Boeken) {
        // Copied before the close, because kop_ belongs to this browser and may go with it. After
        // the close only this copy and nummer are used.
        const auto gekozen = kop_ ? kop_->gekozen : nullptr;
        // The header takes the invoice only once the browser is gone.
        if (!menu::ProbeerSchermTeSluiten(this))
            return;
        // An empty std::function would throw when called, which is the case when the booking
        // command came without a header.
        if (gekozen)
            gekozen(*nummer);
        return;
    }
    FactuurContext f;
    opslag::LeesFactuur(f, *nummer);
    f.FactuurRelatieNaam[0] = Cel(Rij(), 5);
    // Hidden, not closed: the lines screen shows the browser again when it closes in its viewing
    // role.
    module1ext::SchermVenster(this)->hide();
    onderOpdracht_ = menuknop::FacturenBekijken;
    menu::ToonScherm(schermnaam::FactuurenArtikelenVoor, menu::Opening { .opdracht = onderOpdracht_ }, f);
}

void frmFactuurBekijkenNew::OpenTekstRegels(schermnaam::TekstRegelGroep groep)
{
    if (!menu::ProbeerSchermTeSluiten(schermnaam::PositieAdres))
        return;
    menu::ToonScherm(schermnaam::KHVRegelsVoor,
        menu::Opening { .opdracht = onderOpdracht_, .terugFocus = MSHFlexGrid1 }, groep);
}

// The invoice or packing slip of the current row in the print preview.
void frmFactuurBekijkenNew::Toon(bool pakbon)
{
    const auto nummer = data::LeesGeheel(data::Trim(Cel(Rij(), 0)));
    if (MSHFlexGrid1->Rows() < 2 || !nummer)
        return;
    const auto detail = [&](int r) { return MSHFlexGrid2->TextMatrix(r, 1); };
    TekstInvoer t;
    t.pakbon = pakbon;
    t.adresPositie = opslag::LeesAdresPositie();
    t.adresNaam = Cel(Rij(), 5);
    t.adresNaam2 = detail(1);
    t.afleverAdres = detail(3);
    t.afleverPostcode = detail(4);
    t.afleverPlaats = detail(5);
    // Each part of the postal address falls back on the ordinary address on its own. With rows 6,
    // 7 and 8 holding "Postbus 5", "" and "", the street is Postbus 5 while postcode and town come
    // from rows 4 and 5.
    t.adresStraat = detail(6).empty() ? detail(3) : detail(6);
    t.adresPostcode = detail(7).empty() ? detail(4) : detail(7);
    t.adresPlaats = detail(8).empty() ? detail(5) : detail(8);
    t.factuurNummer = std::to_string(*nummer);
    t.datum = Cel(Rij(), 1);
    t.betreft = Cel(Rij(), 3);
    // A missing debtor number becomes 0; if no debtor is found for it, the four settings below
    // keep the defaults of TekstInvoer.
    t.debiteurNummer = data::LeesGeheel(data::Trim(Cel(Rij(), 4))).value_or(0);
    if (const auto d = opslag::LeesDebiteurAdres(t.debiteurNummer)) {
        t.afdrukDebNr = d->afdrukDebNr;
        t.afleveradresToepassen = d->pakbonAfleveradres;
        t.artikelprijsInclBTW = d->inclusief;
        t.relatieBTWNummer = d->btwNummer;
    }
    // The names as the invoice header shows them, when the browser was opened from it.
    if (menuknop_ == menuknop::Boeken && kop_) {
        t.factuurRelatieNaam = kop_->factuurRelatieNaam;
        t.afleverRelatieNaam = kop_->afleverRelatieNaam;
    }
    t.regels = opslag::LeesRegels(*nummer);
    const auto tarieven = opslag::Tarieven(t.datum);
    for (size_t i = 0; i < tarieven.size(); ++i)
        t.btwPercentages[i] = tarieven[i].basisPunten;
    onderOpdracht_ = menuknop::FacturenBekijken;
    module1ext::SchermVenster(this)->hide();
    ToonInPreview(t, menuknop::FacturenBekijken, MSHFlexGrid1);
}

} // namespace tkr::facturen
