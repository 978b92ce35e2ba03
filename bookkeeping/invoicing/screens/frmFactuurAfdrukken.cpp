/*
 * Shows the data of one invoice in a grid and offers buttons to print its packing slip or the
 * invoice itself. The decisions lie with FactuurAfdrukDialoog: the buttons call it, and it calls
 * back through Omgeving for the preview, the question about deleting, the closing of other screens
 * and its own closing. Laad hands the invoice to the dialog, which holds it from then on. When the
 * window closes, naarFactuurKiezen_ decides whether the invoice header is opened again.
 */
#include "bookkeeping/invoicing/screens/frmFactuurAfdrukken.h"

#include "bookkeeping/invoicing/FactuurAfdrukken.h"
#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Artikelen.h"
#include "schermnamen/Facturering.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>

#include <utility>

namespace tkr::facturen {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

constexpr ui::Besturing kAfdrukBesturingen[] = {
    { Soort::Label, "Label3", -1, 120, 120, 1980, 255, "Factuurgegevens:" },
    { Soort::Eigen, "MSHFlexGrid1", -1, 120, 360, 8775, 3495 },
    { Soort::Knop, "Command1", 0, 7080, 3900, 1815, 255, "&Pakbon Afdrukken" },
    { Soort::Knop, "Command1", 1, 7080, 4140, 1815, 255, "&Factuur Afdrukken " },
    { Soort::Knop, "Command1", 2, 7080, 4380, 1815, 255, "&Afsluiten                 " },
};
constexpr ui::SchermOntwerp kAfdrukOntwerp { schermnaam::FactuurAfdrukken, "Actuele Factuur Afdrukken", 9135,
    4710, kAfdrukBesturingen, /*zonderVensterknoppen=*/true };

// Caption and value of the addressee, an empty column, caption and amount of the totals.
constexpr lijsten::Kolom kAfdrukKolommen[] = {
    { "", 1125, Uitlijning::Links },
    { "", 2750, Uitlijning::Links },
    { "", 1150, Uitlijning::Links },
    { "", 2425, Uitlijning::Links },
    { "", 1350, Uitlijning::Rechts },
};

} // namespace

class frmFactuurAfdrukken::Omgeving : public AfdrukDialoogOmgeving {
public:
    explicit Omgeving(frmFactuurAfdrukken& s)
        : s_(s)
    {
    }
    void ToonInPreview(const TekstInvoer& t) override
    {
        // Printed, the invoice is a booking: the screen closes to the invoice header.
        s_.naarFactuurKiezen_ = true;
        // The qualification is needed: inside this class the plain name finds the member function,
        // which hides the one of the namespace.
        facturen::ToonInPreview(t, menuknop::Boeken);
    }
    bool VraagVerwijderen() override
    {
        // No is the default button, so Enter pressed without thought keeps the invoice; an answer
        // other than Yes counts as no.
        return ui::MsgBox("Het factuurbedrag is 0. Wilt u de factuur verwijderen?",
                   ui::vbYesNo | ui::vbDefaultButton2, HuidigeDatabaseNaam)
            == ui::vbYes;
    }
    bool sluitInvoerSchermen() override
    {
        // The order counts: when the lines screen refuses to close, the articles screen is not
        // asked and the answer is false.
        return menu::ProbeerSchermTeSluiten(schermnaam::FactuurenArtikelen)
            && menu::ProbeerSchermTeSluiten(schermnaam::Artikelen);
    }
    // The dialog calls this while one of its own methods may still be running, so the closing
    // waits for the event loop.
    void Sluit() override { SluitLater(&s_); }

private:
    frmFactuurAfdrukken& s_;
};

// The dialog gets a reference to omgeving_, so that member must be built first; members are built
// in the order the class declares them, not the order of this list. Opened under the `Boeken`
// command, the screen goes back to the invoice header even when nothing is printed.
frmFactuurAfdrukken::frmFactuurAfdrukken(const menu::Opening& opening, FactuurContext factuur, QWidget* parent)
    : LijstScherm(kAfdrukOntwerp, 3, opening, parent)
    , omgeving_(std::make_unique<Omgeving>(*this))
    , dialoog_(std::make_unique<FactuurAfdrukDialoog>(*omgeving_))
    , gegeven_(std::move(factuur))
    , naarFactuurKiezen_(Opdracht() == menuknop::Boeken)
{
    using K = FactuurAfdrukDialoog;
    ZetKnopTabel({
        { {}, K::Pakbon, {}, [this] { dialoog_->Druk(true); } },
        { {}, K::Factuur, {}, [this] { dialoog_->Druk(false); } },
        { {}, K::Afsluiten, {}, [this] { dialoog_->Sluit(false); } },
    });
}

// Defined here, where Omgeving is a complete type, because unique_ptr needs the full type to
// delete it.
frmFactuurAfdrukken::~frmFactuurAfdrukken() = default;

void frmFactuurAfdrukken::Laad()
{
    // The invoice header that opened it goes; one that stays keeps this dialog from going on.
    if (!menu::ProbeerSchermTeSluiten(schermnaam::FactuurKiezen))
        return;
    lijsten::ZetToonRaster(*MSHFlexGrid1, kAfdrukKolommen, { 14, 0, 0, 13 });
    // The invoice is handed over once. The exchange leaves gegeven_ empty, so a second Laad would
    // give the dialog a default FactuurContext.
    dialoog_->Neem(std::exchange(gegeven_, std::nullopt).value_or(FactuurContext {}));
    const AfdrukRijen rijen
        = FactuurGegevens(dialoog_->Invoer(), DecimaalTeken.empty() ? '.' : DecimaalTeken[0]);
    // The four texts of a row go to columns 0, 1, 3 and 4; column 2 stays empty as the gap between
    // addressee and totals.
    for (int r = 0; r < 14; ++r) {
        const auto& rij = rijen[static_cast<size_t>(r)];
        ZetCel(r, 0, rij[0]);
        ZetCel(r, 1, rij[1]);
        ZetCel(r, 3, rij[2]);
        ZetCel(r, 4, rij[3]);
    }
    Knop(FactuurAfdrukDialoog::Factuur)->setFocus();
}

bool frmFactuurAfdrukken::sluitScherm()
{
    // The dialog goes once the events in hand have run: not gone yet.
    dialoog_->Sluit(true);
    return false;
}

void frmFactuurAfdrukken::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    // The header is opened before the base class handles the close, while the dialog still holds
    // the invoice whose journal and account are needed here.
    if (naarFactuurKiezen_ && menu::SchermBestaat(schermnaam::FactuurKiezen)) {
        // The header opens again on the invoice journal of the invoice just printed.
        const FactuurContext& f = dialoog_->Invoer();
        // Without a journal there is nothing to open the header on, so it opens by command alone.
        if (f.Dagboek.empty())
            menu::ToonSchermVoor(schermnaam::FactuurKiezen, menuknop::Boeken);
        else
            menu::ToonScherm(schermnaam::FactuurKiezenOp,
                menu::Opening { .opdracht = std::string(menuknop::Boeken) },
                { f.Dagboek, "F", std::to_string(f.Tegenrekening), "" });
    }
    LijstScherm::closeEvent(event);
}

} // namespace tkr::facturen
