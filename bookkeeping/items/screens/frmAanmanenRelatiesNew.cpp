/*
 * Builds the dunning screen: an upper grid lists the debtors to be dunned and a lower one shows
 * the items of the debtor under the cursor. Laad sets the shared view switch, the day and the
 * columns, fills the debtors and then calls ToonPosten, which cursor moves, clicks and view
 * changes call again. Rows get marked by mouse or keyboard, and a mark lives both in the set
 * gemarkeerd_, by debtor number, and in the cell colour. DrukBriefofOverzichtAf walks the marked
 * rows, makes a letter or a growing overview for each known debtor and takes its mark off. The
 * open/all switch sits in Bewerkstaat().AllePosten, shared with the grid editor, where -1 means
 * all items.
 */
#include "bookkeeping/items/screens/frmAanmanenRelatiesNew.h"

#include "bookkeeping/items/OpenPosten.h"
#include "records/KopHoofdenVoetRegels.h"
#include "records/Relaties.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridEditorHulp.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WachtendeInvoer.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Posten.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <system_error>

namespace tkr::posten {

namespace {

using lijsten::Kolom;
using lijsten::Uitlijning;

// Column 0 must stay the debtor number: the item list, the marks and the print run all read it
// from there. The last two columns are 1 wide, so they hold data without showing it.
constexpr Kolom kAanmaanDebiteuren[]
    = { { "Nr", 700, Uitlijning::Rechts, 5 }, { "Zoekargument", 1700, Uitlijning::Links, 30 },
          { "Naam", 2600, Uitlijning::Links }, { "Straat", 2600, Uitlijning::Links },
          { "Postcode", 1250, Uitlijning::Links }, { "Plaats", 2100, Uitlijning::Links },
          { "Aanmanen", 1, Uitlijning::Links }, { "ID", 1, Uitlijning::Links } };
constexpr Kolom kAanmaanPosten[] = { { "Fact.Nr", 900, Uitlijning::Links },
    { "Datum", 1200, Uitlijning::Links }, { "Omschrijving", 4400, Uitlijning::Links },
    { "Bedrag", 1400, Uitlijning::Rechts }, { "Betaald", 1400, Uitlijning::Rechts },
    { "Saldo", 1400, Uitlijning::Rechts }, { "ID", 1, Uitlijning::Links } };

constexpr int kAanmaanBreedte = 11100;
// The design's height follows from this: 5400 + 700 = 6100. The lower grid ends at 4200 + 1095 =
// 5295, just above the buttons.
constexpr int kAanmaanKnopTop = 5400;

// The index after "Command1" ties a button to its row in the button table of the constructor and
// to Knop(6), so renumbering here means renumbering there.
constexpr ui::Besturing kAanmaanBesturingen[] = {
    { ui::Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kAanmaanBreedte - 100, 4095 },
    { ui::Soort::Eigen, "MSHFlexGrid3", -1, 0, 4200, kAanmaanBreedte - 100, 1095 },
    { ui::Soort::Knop, "Command1", 0, 6880, kAanmaanKnopTop, 1335, 255, "&Afsluiten" },
    { ui::Soort::Knop, "Command1", 1, 8200, kAanmaanKnopTop, 1575, 255, "Toon &Overzicht" },
    { ui::Soort::Knop, "Command1", 2, 9760, kAanmaanKnopTop, 1300, 255, "Toon &Brief" },
    { ui::Soort::Knop, "Command1", 3, 0, kAanmaanKnopTop, 1125, 255, "&Kopregels" },
    { ui::Soort::Knop, "Command1", 4, 1080, kAanmaanKnopTop, 1365, 255, "&Hoofdregels" },
    { ui::Soort::Knop, "Command1", 5, 2400, kAanmaanKnopTop, 1250, 255, "&Voetregels" },
    { ui::Soort::Knop, "Command1", 6, 3600, kAanmaanKnopTop, 1575, 255, "Alle &Posten" },
};
constexpr ui::SchermOntwerp kAanmaanOntwerp { schermnaam::AanmanenRelaties, "Aanmanen Debiteuren",
    kAanmaanBreedte, kAanmaanKnopTop + 700, kAanmaanBesturingen, true };

db::Connection& con()
{
    return db::DatabaseConnectie();
}

} // namespace

frmAanmanenRelatiesNew::frmAanmanenRelatiesNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kAanmaanOntwerp, 7, opening, parent)
{
    ZetRegels({ .pagina = Doorsturen::Door,
        .omhoog = Doorsturen::Door,
        .omlaag = Doorsturen::Door,
        .naZoeken = SchermRegels::NaZoeken::DebiteurMetToets,
        .kopKlikGeeftFocus = true,
        .regelsMarkeren = true });
    // Found by the name given in kAanmaanBesturingen, and used at once without a null check; the
    // two names must stay equal.
    MSHFlexGrid3_ = findChild<FlexGrid*>("MSHFlexGrid3");
    // The item grid only shows; without focus by Tab or click, the keyboard stays with the debtor
    // grid.
    MSHFlexGrid3_->setFocusPolicy(Qt::NoFocus);
    ZetKnopSneltoetsen(true);
    ZetKnopTabel({
        { {}, 0, {},
            [this] {
                // The lines editor asks before typed lines go; on Nee it stays, and so does this.
                if (!menu::ProbeerSchermTeSluiten(schermnaam::KHVRegels)
                    || !menu::ProbeerSchermTeSluiten(schermnaam::Preview))
                    return;
                (void)Sluit();
            } },
        { {}, 1, {}, [this] { DrukBriefofOverzichtAf("Overzicht"); } },
        { {}, 2, {}, [this] { DrukBriefofOverzichtAf("Brief"); } },
        { {}, 3, {}, [this] { Regels(schermnaam::TekstRegelGroep::KopregelsAanmanen); } },
        { {}, 4, {}, [this] { Regels(schermnaam::TekstRegelGroep::HoofdregelsAanmanen); } },
        { {}, 5, {}, [this] { Regels(schermnaam::TekstRegelGroep::VoetregelsAanmanen); } },
        { {}, 6, {},
            [this] {
                // When the lines editor stays open, the view is left as it was.
                if (!menu::ProbeerSchermTeSluiten(schermnaam::KHVRegels))
                    return;
                Wissel();
            } },
    });
}

void frmAanmanenRelatiesNew::Laad()
{
    // Must precede ToonPosten below, which reads this switch: the screen starts on open items, in
    // step with the caption "Alle &Posten".
    Bewerkstaat().AllePosten = 0;
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    // Taken once per load, so the debtor list, the items and the printed overview all work with
    // the same day, even when the screen stays open past midnight.
    vandaag_ = data::VandaagIso();
    positie_ = LeesPositie(con());
    const std::string titel = "Aanmanen Debiteuren van " + Staat().AdministratieKenmerken.BEDRIJF;
    setWindowTitle(QString::fromStdString(titel));
    // The screen may sit inside another window; that window then gets the same title.
    if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
        venster->setWindowTitle(windowTitle());
    RichtRasterIn(kAanmaanDebiteuren);
    lijsten::ZetKolommen(*MSHFlexGrid3_, kAanmaanPosten);
    MSHFlexGrid3_->setBackColor(gridhulp::Plain);
    MSHFlexGrid3_->setBackColorBkg(gridhulp::Plain);
    VulRijen(AanmaanDebiteuren(con(), vandaag_));
    MSHFlexGrid1->setRow(1);
    // Mouse events of a scrolling Qt widget arrive at its viewport, not at the widget itself, and
    // eventFilter compares with this same object.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    clsmshflexgrid->fg_EnterCell();
    ToonPosten();
}

// Shows the items of the debtor on the current row. The grid first shrinks to its heading and one
// blank line, so nothing of the previous debtor remains when there is no number or no item.
void frmAanmanenRelatiesNew::ToonPosten()
{
    FlexGrid& g = *MSHFlexGrid3_;
    g.setRows(2);
    for (int k = 0; k < g.Cols(); ++k)
        g.setTextMatrix(1, k, "");
    const auto n = data::LeesGeheel(Cel(Rij(), 0));
    if (!n)
        return;
    const Rijen posten = AanmaanPosten(con(), *n, vandaag_, Bewerkstaat().AllePosten == -1);
    // At least one line stays under the heading: 0 items give 2 rows, 3 items give 4.
    g.setRows(1 + std::max<int>(1, static_cast<int>(posten.size())));
    for (size_t r = 0; r < posten.size(); ++r)
        for (size_t k = 0; k < posten[r].size() && static_cast<int>(k) < g.Cols(); ++k)
            g.setTextMatrix(static_cast<int>(r) + 1, static_cast<int>(k), posten[r][k]);
}

// The argument is not needed, because ToonPosten reads the debtor from the current row.
void frmAanmanenRelatiesNew::HaalDebiteurGegevensOp(std::optional<int>)
{
    ToonPosten();
}

void frmAanmanenRelatiesNew::Wissel()
{
    // Flips between -1 (all) and 0 (open); any value other than -1 becomes -1.
    Bewerkstaat().AllePosten = Bewerkstaat().AllePosten == -1 ? 0 : -1;
    // The caption names the view the button leads to, not the one on show.
    Knop(6)->setText(Bewerkstaat().AllePosten == -1 ? "Open &Posten" : "Alle &Posten");
    ToonPosten();
    GridFocus();
}

void frmAanmanenRelatiesNew::Regels(schermnaam::TekstRegelGroep groep)
{
    menu::ToonScherm(schermnaam::KHVRegelsVoor,
        menu::Opening { .opdracht = std::string(menuknop::Aanmanen), .terugFocus = MSHFlexGrid1 }, groep);
}

bool frmAanmanenRelatiesNew::VoorToets(int toets)
{
    switch (toets) {
    case vk::Enter:
        ToonPosten();
        return true;
    case vk::Escape:
        // Escape counts as handled even when the lines editor refuses to close; the screen then
        // simply stays.
        if (menu::ProbeerSchermTeSluiten(schermnaam::KHVRegels))
            (void)Sluit();
        return true;
    default:
        return false;
    }
}

void frmAanmanenRelatiesNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    switch (keyCode) {
    case vk::F5:
        // The grid editor has switched the view.
        Knop(6)->setText(Bewerkstaat().AllePosten == -1 ? "Open &Posten" : "Alle &Posten");
        // Only the caption and the items follow here. Calling Wissel instead would flip the switch
        // a second time and undo the key.
        ToonPosten();
        break;
    case vk::PageUp:
    case vk::PageDown:
    case vk::End:
    case vk::Home:
    case vk::Up:
    case vk::Down:
        // Rows the grid editor has coloured are recorded by debtor number before anything repaints
        // them.
        NeemMarkeringenOver();
        ToonPosten();
        Bewerkstaat().CelBewerken = 0;
        break;
    default:
        break;
    }
}

void frmAanmanenRelatiesNew::Form_KeyPress(int& teken)
{
    // Tab, Enter, Escape and the digits are swallowed by handing 0 back through the reference;
    // other characters pass unchanged.
    if (teken == 9 || teken == 13 || teken == 27 || (teken >= '0' && teken <= '9'))
        teken = 0;
}

// The marks live with the screen: the grid editor paints the cells of the row it marks,
// and gives a row its own colours back when the cursor leaves it.
void frmAanmanenRelatiesNew::NeemMarkeringenOver()
{
    // Only adds to the set: a row without the mark colour may still be marked, as the editor can
    // have restored its colours. Row 0 is the heading and is skipped.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
            if (MSHFlexGrid1->CellForeColorAt(r, k) == gridhulp::Gemarkeerd) {
                if (const auto n = data::LeesGeheel(Cel(r, 0)))
                    gemarkeerd_.insert(*n);
                // One coloured cell is enough to call the row marked.
                break;
            }
}

bool frmAanmanenRelatiesNew::IsGemarkeerd(int rij) const
{
    // The set is asked first; the colour decides for rows it does not hold, such as one marked by
    // the editor but not yet taken over.
    if (const auto n = data::LeesGeheel(Cel(rij, 0)); n && gemarkeerd_.count(*n))
        return true;
    // Leaving a cell gives it its own colour back, so any cell of the row tells.
    for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
        if (MSHFlexGrid1->CellForeColorAt(rij, k) == gridhulp::Gemarkeerd)
            return true;
    return false;
}

// Changes the set and the colour together. Unmarking needs both, since IsGemarkeerd answers true
// as long as either of them still holds the mark.
void frmAanmanenRelatiesNew::Markeer(int rij, bool aan)
{
    if (const auto n = data::LeesGeheel(Cel(rij, 0))) {
        if (aan)
            gemarkeerd_.insert(*n);
        else
            gemarkeerd_.erase(*n);
    }
    FlexGrid& g = *MSHFlexGrid1;
    // The colour is set on the current cell, so the cursor walks along the row and is put back
    // afterwards.
    const int r = g.Row(), k = g.Col();
    g.setRow(rij);
    for (int c = 0; c < g.Cols(); ++c) {
        g.setCol(c);
        g.setCellForeColor(aan ? gridhulp::Gemarkeerd : 0);
    }
    g.setRow(r);
    g.setCol(k);
}

bool frmAanmanenRelatiesNew::eventFilter(QObject* object, QEvent* event)
{
    // A click marks the row it lands on.
    if (object == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The base class handles the release first, so the row read next is the one that stands
        // after its handling.
        const bool r = LijstScherm::eventFilter(object, event);
        // A second click on a marked row takes the mark off; the heading, row 0, cannot be marked.
        if (MSHFlexGrid1->Row() >= 1)
            Markeer(MSHFlexGrid1->Row(), !IsGemarkeerd(MSHFlexGrid1->Row()));
        ToonPosten();
        return r;
    }
    return LijstScherm::eventFilter(object, event);
}

void frmAanmanenRelatiesNew::DrukBriefofOverzichtAf(const std::string& soort)
{
    FlexGrid& g = *MSHFlexGrid1;
    if (g.Rows() < 2)
        return;
    // The preview of the print before goes first: kept (its mail form's typing kept on Nee),
    // nothing is printed and nothing removed.
    if (!menu::ProbeerSchermTeSluiten(schermnaam::Preview))
        return;
    std::error_code fout;
    // The preview appends to this file, so letters of an earlier run would otherwise end up in
    // front of the new ones. A file that is not there is no error, and a failure is not reported.
    std::filesystem::remove(Preview::AfdrukPad("AfdrukTotaal.rtf"), fout);
    // The rows are gathered before printing, because the loop below removes marks as it goes.
    std::vector<int> rijen;
    for (int r = 1; r < g.Rows(); ++r)
        if (IsGemarkeerd(r))
            rijen.push_back(r);
    if (rijen.empty()) {
        lijsten::Groen("Klik op een regel of selecteer met Shift-toetst meerdere regels.");
        return;
    }
    lijsten::WisBanner();
    const bool brief = soort == "Brief";
    const bool alle = Bewerkstaat().AllePosten == -1;
    const bool reeks = rijen.size() >= 2;
    // Grows over the whole run: the second debtor's document holds the first one's overview as
    // well, and the last document holds them all. Letters are built separately per debtor.
    std::string overzicht;
    // The progress bar of long runs over status panel 3: the grid's rows, one step per
    // row walked.
    QProgressBar* balk = reeks ? Hoofdvenster().Voortgangsbalk() : nullptr;
    if (balk) {
        Hoofdvenster().ZetVoortgangOpPanel3(*balk);
        // With 5 debtors the grid has 6 rows, so the maximum is 6. Marked rows 2 and 5 move the
        // bar to 3 and then to 6.
        balk->setMaximum(g.Rows());
        balk->setValue(1);
        balk->show();
    }
    // Every marked debtor, gaps between the marked rows or not.
    for (int r : rijen) {
        const auto n = data::LeesGeheel(Cel(r, 0));
        const auto relatie = n ? LeesRelatie(con(), Soort::Debiteur, *n) : std::nullopt;
        // A row without a readable number, or whose debtor is not found, is passed over and keeps
        // its mark.
        if (relatie) {
            // The addressee of the mail form: the debtor's name and mail address.
            Debiteuren debiteur;
            debiteur.GetDebiteuren(*n);
            AfdrukDocument document;
            document.soort = soort;
            document.relatie = { relatie->naam, *n, debiteur.Relatie.E_MAIL };
            // The preview appends each letter to "AfdrukTotaal.rtf"; a letter of a run of
            // several leaves that file to the run, which hands it to the word processor at
            // the end.
            document.inBriefReeks = reeks;
            if (brief) {
                KopHoofdenVoetRegels regels;
                const auto blokken
                    = regels.BepaalKopHoofdenVoetTekst(KopHoofdenVoetRegels::Document::Aanmaning);
                document.tekst
                    = BriefTekst(con(), *relatie, alle, positie_, blokken.kop, blokken.hoofd, blokken.voet);
            } else {
                VoegOverzichtToe(overzicht, con(), *relatie, alle, vandaag_);
                document.tekst = overzicht;
            }
            Preview::MaakAfdrukVoorbeeld(menuknop::Aanmanen, std::move(document), MSHFlexGrid1);
            // The mark goes only after the preview has been made, so an interrupted run leaves the
            // remaining rows marked.
            Markeer(r, false);
        }
        if (balk) {
            balk->setValue(std::min(balk->maximum(), r + 1));
            // Lets the bar repaint while the loop holds the thread.
            Hoofdvenster().DoEvents();
        }
    }
    if (balk)
        balk->hide();
    const auto totaal = Preview::AfdrukPad("AfdrukTotaal.rtf");
    if (reeks) {
        // The preview must be gone before its files are copied and opened. If it stays, the run
        // ends here with its documents made and its marks already removed.
        if (!menu::ProbeerSchermTeSluiten(schermnaam::Preview))
            return;
        // Only letters need the copy. A missing total file, as when none of the marked debtors was
        // found, gives the same message as a failed copy; the error code keeps copy_file from
        // throwing.
        if (brief
            && (!std::filesystem::exists(totaal)
                || !std::filesystem::copy_file(totaal, Preview::AfdrukPad("Afdruk.rtf"),
                    std::filesystem::copy_options::overwrite_existing, fout))) {
            Hoofdvenster().Mededeling("Het bestand Afdruk.rtf kon niet worden aangemaakt.", Rood, Wit, 0);
            return;
        }
        ui::LaatGebeurtenissenLopen();
        Preview::OpenAfdrukRtf();
    }
    if (clsmshflexgrid)
        clsmshflexgrid->fg_EnterCell();
}

// Returns false so that the caller does not close the screen now, and queues the real close for
// the event loop. The QPointer turns null if the screen is destroyed in the meantime, and the
// queued call then does nothing.
bool frmAanmanenRelatiesNew::sluitScherm()
{
    // The screen's own close, the last thing what asked for it does: refused, it stands in
    // front as it was, with its reason. It goes once the events in hand have run: not gone
    // yet.
    QTimer::singleShot(0, qApp, [s = QPointer<QWidget>(this)] {
        if (s)
            (void)menu::ProbeerSchermTeSluiten(s);
    });
    return false;
}

void frmAanmanenRelatiesNew::closeEvent(QCloseEvent* event)
{
    // The hint shown when no row was marked must not outlast the screen.
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

} // namespace tkr::posten
