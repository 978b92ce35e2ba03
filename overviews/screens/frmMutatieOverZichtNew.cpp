/*
 * Shows booking lines in one grid and their totals in a second, and turns keys into calls on the
 * MutatieOverzicht object, which holds the lines, the totals and the mode. The constructor hands
 * it the chosen account and relation, Laad lays out the grids without reading lines, and each show
 * event from the program itself runs Activeer, which reads them. VulMutatieRaster and Zoek let
 * that object work first and then redraw through ToonRijen and ToonTotalen. In search mode the
 * event filter feeds Zoek from the box, and gezocht_ keeps an unchanged text from being searched
 * again.
 */
#include "overviews/screens/frmMutatieOverZichtNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "overviews/MutatieOverzicht.h"
#include "overviews/screens/SchermOmgeving.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Overzichten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace tkr::overzichten {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The order must match the column numbers that MutatieOverzicht::Cel answers to, as ToonRijen
// passes them on unchanged. Factuur and ID are so narrow that they are as good as hidden.
constexpr lijsten::Kolom kMutatieKolommen[MutatieOverzicht::kKolommen] = {
    { "Dagboek", 1250, Uitlijning::Links },
    { "RegelNr", 1200, Uitlijning::Rechts },
    { "Relatie", 1500, Uitlijning::Rechts },
    { "Boekst", 1200, Uitlijning::Rechts },
    { "Datum", 1200, Uitlijning::Links },
    { "Bedrag", 1200, Uitlijning::Rechts },
    { "Omschrijving", 3640, Uitlijning::Links },
    { "Factuur", 20, Uitlijning::Links },
    { "ID", 1, Uitlijning::Links },
};

// The totals grid: its widths and alignments. Column 1 holds nothing and stays narrow, so
// that the balance text of the last column is in view as a whole.
constexpr int kMutatieTotaalBreedtes[7] = { 850, 100, 1300, 1300, 1300, 1100, 4200 };
// A 0 leaves the column's alignment as the grid has it; column 5, which holds the amounts, has its
// own value.
constexpr int kMutatieTotaalUitlijning[7] = { 1, 0, 1, 1, 1, 7, 1 };

// All sizes here are in twips. The grid is made 2 percent wider than TotaleBreedte gives for the
// columns.
constexpr int kMutatieRasterBreedte = static_cast<int>(lijsten::TotaleBreedte(kMutatieKolommen) * 1.02);
constexpr int kMutatieHoogte = 5250;
constexpr int kMutatieKnopHoogte = 255;
constexpr int kMutatieRasterHoogte = kMutatieHoogte - 1150;
// 5250 - 3 * 255 = 4485. The totals grid starts at 4100 + 50 = 4150 and is 615 high, so the button
// stands beside it, which works because that grid ends at 9975 and the button starts at 10080.
constexpr int kMutatieKnopTop = kMutatieHoogte - 3 * kMutatieKnopHoogte;
constexpr int kMutatieZoekRuimte = 400;

// The constructor looks controls up by these names, with the index added when it is not -1: Text1
// with index 0 becomes Text1_0. The search box shares the grid's top left corner, so it can only
// be shown once the grid has moved down.
constexpr ui::Besturing kMutatieBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kMutatieRasterBreedte, kMutatieRasterHoogte },
    { Soort::Eigen, "MSHFlexGrid2", -1, 0, kMutatieRasterHoogte + 50, 9975, 615 },
    { Soort::Tekstvak, "Text1", 0, 0, 0, 11175, 285, "", false },
    { Soort::Knop, "Command1", 0, 10080, kMutatieKnopTop, 1095, kMutatieKnopHoogte, "&Afsluiten" },
};
constexpr ui::SchermOntwerp kMutatieOntwerp { schermnaam::MutatieOverZicht, "MutatieOverzicht",
    kMutatieRasterBreedte, kMutatieKnopTop + 700, kMutatieBesturingen, true };

// Moves a control down by twips.
void omlaag(QWidget* w, int twips)
{
    w->move(w->x(), w->y() + ui::TwipsNaarPixels(twips));
}

} // namespace

frmMutatieOverZichtNew::frmMutatieOverZichtNew(
    const menu::Opening& opening, const schermnaam::RekeningKeuze& rekening, QWidget* parent)
    : LijstScherm(kMutatieOntwerp, 1, opening, parent)
    , omgeving_(std::make_unique<SchermOmgeving>(*this, Opdracht()))
    , logica_(std::make_unique<MutatieOverzicht>(*omgeving_, Opdracht()))
{
    // Account and relation go in before Laad, which asks the logic for its mode and title.
    logica_->ZetRekening(rekening.reken, rekening.naam);
    logica_->ZetRelatie(rekening.relatie.letter, rekening.relatie.nummer);
    ZetRegels({ .zoekvakBovenRaster = true, .neemtEnterOpRij = true, .backspaceDoor = true });
    MSHFlexGrid2 = findChild<FlexGrid*>("MSHFlexGrid2");
    Text1_0 = findChild<QLineEdit*>("Text1_0");
    // Lets eventFilter see the box's keys before the box does.
    Text1_0->installEventFilter(this);
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

// Defined here because the header only declares SchermOmgeving and MutatieOverzicht, and
// unique_ptr needs the whole types to delete them.
frmMutatieOverZichtNew::~frmMutatieOverZichtNew() = default;

// The search box is the only one of its kind; any other index gives null.
QWidget* frmMutatieOverZichtNew::Text1(int index)
{
    return index == 0 ? Text1_0 : nullptr;
}

void frmMutatieOverZichtNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .celBewerken = true });
    lijsten::WisBanner();
    module1ext::ZetTabStopsUit(this);
    MaakMutatieRasterKlaar();
    MaakTotaalRasterKlaar();
}

// Fits the main grid, the window size and the title to the mode. In search mode the controls move
// relative to where they stand, so a second run would shift them another 400 twips.
void frmMutatieOverZichtNew::MaakMutatieRasterKlaar()
{
    const bool zoeken = logica_->modus() == Modus::Zoeken;
    RichtRasterIn(kMutatieKolommen);
    if (zoeken)
        MSHFlexGrid1->setTextMatrix(0, 2, "Reken");
    Bewerkstaat().HuidigeKolom = 0;
    // Without a title from the logic the window keeps the one it has.
    if (const auto titel = logica_->Titel())
        setWindowTitle(QString::fromStdString(*titel));
    int hoogte = kMutatieKnopTop + 700;
    if (zoeken) {
        // The search box stands above the grid; the totals follow the grid without a gap.
        hoogte += kMutatieZoekRuimte;
        omlaag(MSHFlexGrid1, kMutatieZoekRuimte);
        omlaag(Knop(0), kMutatieZoekRuimte);
        // Placed from the grid's new position, so this has to follow the move of the grid.
        MSHFlexGrid2->move(MSHFlexGrid2->x(), MSHFlexGrid1->y() + MSHFlexGrid1->height());
        Text1_0->show();
        // Tab no longer stops at the grid, but a click or setFocus still gives it the focus.
        MSHFlexGrid1->setFocusPolicy(Qt::ClickFocus);
    }
    ui::ZetOntwerpGrootte(this, kMutatieRasterBreedte, hoogte);
    ui::ZetVasteGrootte(this);
    if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
        venster->setWindowTitle(windowTitle());
}

void frmMutatieOverZichtNew::MaakTotaalRasterKlaar()
{
    FlexGrid& g = *MSHFlexGrid2;
    g.setCols(7);
    g.setRows(2);
    g.setFixedRows(0);
    g.setFixedCols(0);
    for (int k = 0; k < 7; ++k) {
        if (kMutatieTotaalBreedtes[k])
            g.setColWidth(k, ui::TwipsNaarPixels(kMutatieTotaalBreedtes[k]));
        if (kMutatieTotaalUitlijning[k])
            g.setColAlignment(k, kMutatieTotaalUitlijning[k]);
    }
    g.setTextMatrix(0, 0, "DEBET");
    g.setTextMatrix(1, 0, "CREDIT");
    // Both rows in view, without scroll bars.
    g.setScrollBars(0);
    // Two pixels are kept back from the height: a grid of 41 pixels gets two rows of 19.
    for (int r = 0; r < 2; ++r)
        g.setRowHeight(r, (g.height() - 2) / 2);
    // Display only: a disabled grid takes no clicks and no focus.
    g.setEnabled(false);
}

void frmMutatieOverZichtNew::showEvent(QShowEvent* event)
{
    LijstScherm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; they do not read the lines again.
    if (!event->spontaneous())
        Activeer();
}

void frmMutatieOverZichtNew::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

// Every time the screen shows: all lines again, the rows read anew, the row the booking
// screen was opened from selected again, the search repeated.
void frmMutatieOverZichtNew::Activeer()
{
    Bewerkstaat().KolomWisselen = 0;
    Bewerkstaat().AllePosten = -1;
    const bool zoeken = logica_->modus() == Modus::Zoeken;
    // Asked before the lines are read again; it decides below whether the box or the grid gets the
    // focus.
    const bool terugUitFactuur = logica_->TerugUitFactuur();
    VulMutatieRaster();
    // The rows were just read anew, so the search must run even though the text is the same as
    // last time.
    if (zoeken)
        Zoek(true);
    if (const int rij = logica_->TerugRij(); rij > 0) {
        // The list may have become shorter in the meantime; a row that no longer exists is not
        // selected.
        if (rij < MSHFlexGrid1->Rows()) {
            clsmshflexgrid->fg_leavecell();
            MSHFlexGrid1->setRow(rij);
            MSHFlexGrid1->setTopRow(rij);
            clsmshflexgrid->fg_EnterCell();
        }
    }
    // Reported even when the row was out of range, so that every activation deals with it once.
    logica_->TerugRijGebruikt();
    if (zoeken && !terugUitFactuur) {
        Text1_0->show();
        // The focus is set after the events in hand, the showing itself among them. With the box
        // as context, the call lapses if the box is destroyed first.
        QTimer::singleShot(0, Text1_0, [vak = Text1_0] { vak->setFocus(); });
    } else {
        GridFocus();
    }
    Bewerkstaat().CelWijzigbaar = 0;
}

void frmMutatieOverZichtNew::VulMutatieRaster()
{
    // When Laad returns false, the rows and totals on the screen stay as they are.
    if (!logica_->Laad(Bewerkstaat().AllePosten == 0))
        return;
    ToonRijen();
    ToonTotalen();
}

// Empties the grid down to one blank row under the heading, then attaches the lines as a row
// source. Cells are fetched from logica_ through the callback instead of being copied here, so
// this must run again whenever its lines change. With no lines the blank row remains.
void frmMutatieOverZichtNew::ToonRijen()
{
    FlexGrid& g = *MSHFlexGrid1;
    const int n = static_cast<int>(logica_->aantal());
    g.setRedraw(false);
    g.setRows(2);
    g.setRowSource(1, 0, {});
    for (int k = 0; k < g.Cols(); ++k)
        g.setTextMatrix(1, k, "");
    if (n > 0)
        g.setRowSource(
            1, n, { [this](int r, int k) { return logica_->Cel(static_cast<size_t>(r), k); }, nullptr });
    // A shorter list can leave the current row past the end; it moves to the last row before
    // fg_EnterCell uses it.
    if (g.Row() >= g.Rows())
        g.setRow(g.Rows() - 1);
    g.setRedraw(true);
    if (clsmshflexgrid)
        clsmshflexgrid->fg_EnterCell();
}

void frmMutatieOverZichtNew::ToonTotalen()
{
    const Totalen& t = logica_->totalen();
    MSHFlexGrid2->setTextMatrix(0, 0, "DEBET");
    MSHFlexGrid2->setTextMatrix(0, 5, VastTekst(t.debet));
    MSHFlexGrid2->setTextMatrix(1, 0, "CREDIT");
    MSHFlexGrid2->setTextMatrix(1, 5, VastTekst(t.credit));
    MSHFlexGrid2->setTextMatrix(1, 6, SaldoTekst(t.saldo()));
}

// Skips a text equal to the last one unless altijd is set. The rows are only redrawn when the
// logic's Zoek returns true, the totals in both cases.
void frmMutatieOverZichtNew::Zoek(bool altijd)
{
    const std::string tekst = Text1_0->text().toStdString();
    if (!altijd && tekst == gezocht_)
        return;
    gezocht_ = tekst;
    if (logica_->Zoek(tekst))
        ToonRijen();
    ToonTotalen();
}

bool frmMutatieOverZichtNew::sluitScherm()
{
    // The overview goes once the events in hand have run: not gone yet.
    logica_->Esc();
    return false;
}

// Sends Enter and Escape through the same handler as the grid's own keys. The handler takes its
// key by reference, hence the copy.
bool frmMutatieOverZichtNew::VoorToets(int toets)
{
    if (toets != vk::Enter && toets != vk::Escape)
        return false;
    int code = toets;
    MSHFlexGrid1_KeyDown(code, 0);
    return true;
}

void frmMutatieOverZichtNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    switch (keyCode) {
    case vk::Enter:
        logica_->Enter(MSHFlexGrid1->Row());
        break;
    case vk::Escape:
        (void)Sluit();
        break;
    case vk::F5:
        VulMutatieRaster();
        break;
    default:
        break;
    }
}

// 13 and 27 are the characters of Enter and Escape, which are handled as key presses; clearing
// them here keeps them from counting a second time.
void frmMutatieOverZichtNew::Form_KeyPress(int& teken)
{
    if (teken == 13 || teken == 27)
        teken = 0;
}

namespace {

// A key that edits a search text: a character typed without Ctrl or Alt, or Backspace.
bool TyptInZoektekst(const QKeyEvent& e)
{
    // Tested before the modifiers, so Backspace together with Ctrl counts as well.
    if (vk::keyCode(e) == vk::Backspace)
        return true;
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString tekst = e.text();
    // Arrow keys carry no text, and Enter and Tab carry control characters, so none of them pass.
    return !tekst.isEmpty() && tekst[0].isPrint();
}

} // namespace

bool frmMutatieOverZichtNew::eventFilter(QObject* object, QEvent* event)
{
    // The grid has the focus after an invoice's lines (and after Down from the box); what
    // is typed there is the search text: it goes to the box, which searches it.
    if (event->type() == QEvent::KeyPress && logica_->modus() == Modus::Zoeken && Text1_0->isVisible()
        && (object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox()))) {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (TyptInZoektekst(*e)) {
            Text1_0->setFocus();
            QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
            // sendEvent returns after the box has handled the copy, so the search below sees the
            // new text. The copy passes this filter again, now with the box as its object, and
            // cannot be forwarded twice.
            QCoreApplication::sendEvent(Text1_0, &kopie);
            Zoek(false);
            return true;
        }
    }
    if (object == Text1_0 && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int code = vk::keyCode(*e);
        if (code == vk::Escape) {
            (void)Sluit();
            return true;
        }
        // Only the focus moves: the key is used up here, so the selected row stays the same.
        if (code == vk::Down || code == vk::Up || code == vk::PageDown) {
            MSHFlexGrid1->setFocus();
            return true;
        }
        // Ctrl+A without Shift goes to the close button and never reaches the box as "select all".
        if (code == 'A'
            && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
            Knop(0)->setFocus();
            return true;
        }
        if (code == vk::F1) {
            ToonSchermHelp();
            return true;
        }
        if (code == vk::Enter) {
            // Row 0 is the heading, so there must be a row below it to open.
            if (MSHFlexGrid1->Rows() > 1)
                logica_->Enter(MSHFlexGrid1->Row());
            return true;
        }
    }
    // Every key released in the box searches the text it then holds.
    if (object == Text1_0 && event->type() == QEvent::KeyRelease
        && vk::keyCode(*static_cast<QKeyEvent*>(event)) != vk::Escape) {
        // After a key forwarded from the grid the text was already searched, and its release here
        // finds nothing changed. Escape is left out because its press has already asked to close.
        Zoek(false);
        return false;
    }
    return LijstScherm::eventFilter(object, event);
}

} // namespace tkr::overzichten
