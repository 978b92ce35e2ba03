/*
 * Edits the default settings per relation kind in a grid, with RelatieVoorkeuren holding the
 * values, the choices and the checks. Laad reads the values and fills the grid; from then on the
 * grid's text leads, and neemCellen copies it back before a check or a save. Keys in the edit box
 * pass Form_KeyDown before the editor sees them, and Enter in the grid checks the cell and steers
 * where the cursor goes next. Screen and editor share Bewerkstaat, in which -1 stands for yes and
 * 0 for no, and a KeuzeKolom of -1 means that no column offers a list.
 */
#include "bookkeeping/relations/screens/frmDebCreSubAdmNew.h"

#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Relaties.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace tkr::relaties {

namespace {

using ui::Soort;

using lijsten::Uitlijning;

// Column 0 keeps the row number at width 0 and column 5 the same number at 1 twip; columns 2 to 4
// hold the values.
constexpr lijsten::Kolom kVoorkeurKolommen[6]
    = { { "Nr", 0, Uitlijning::Links, 2 }, { "Voorkeuren", 3050, Uitlijning::Links, 30 },
          { "Debiteuren", 1100, Uitlijning::Links, 2 }, { "Crediteuren", 1100, Uitlijning::Links, 2 },
          { "SubAdmin", 1100, Uitlijning::Links, 2 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr int voorkeurBreedte()
{
    // The widths in the table add up to 6351; times 1.02 and cut off that makes 6478.
    return static_cast<int>(lijsten::TotaleBreedte(kVoorkeurKolommen) * 1.02);
}

// Fourteen and a half rows of the grid's 300 twips.
constexpr int kVoorkeurRasterHoogte = 4350;
constexpr int kVoorkeurKnopTop = kVoorkeurRasterHoogte + 120;

// The buttons are placed from the right edge: at a width of 6478 they start at 3958 and 5263, with
// 90 twips between them.
constexpr ui::Besturing kVoorkeurBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, voorkeurBreedte(), kVoorkeurRasterHoogte },
    { Soort::Knop, "Command1", 0, voorkeurBreedte() - 2520, kVoorkeurKnopTop, 1215, 375, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, voorkeurBreedte() - 1215, kVoorkeurKnopTop, 1215, 375, "&Wijzigen" },
    { Soort::Keuzelijst, "Combo1", -1, 120, kVoorkeurKnopTop, 1215, 315, "", false },
};

constexpr ui::SchermOntwerp kVoorkeurOntwerp { schermnaam::DebCreSubAdm,
    "Voorkeuren Relaties, Facturen en Boekingen", voorkeurBreedte() + 300, kVoorkeurKnopTop + 700,
    kVoorkeurBesturingen, true };

// The grid's value columns hold the logic's columns 0 (debtors) to 2 (other relations).
constexpr int kEersteWaarde = 2;

bool isJN(int rij)
{
    return RelatieVoorkeuren::IsJN(rij);
}

} // namespace

class frmDebCreSubAdmNew::Omgeving : public VoorkeurenOmgeving {
public:
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
};

frmDebCreSubAdmNew::frmDebCreSubAdmNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kVoorkeurOntwerp, 2, opening, parent)
{
    ZetRegels({ .getallen = SchermRegels::Getallen::DrieDecimalenInRij9,
        .kolom1Vast = true,
        .backspaceInEditor = true,
        .linksNietUitEersteKolom = true,
        .geenMarkeringsRegel = true,
        .omhoog = Doorsturen::Door,
        .omlaag = Doorsturen::Door,
        .zijSprongVanScherm = true });
    // Mouse events of a scrolling widget arrive at its viewport, so the filter goes there and not
    // on the grid itself.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    Combo1 = findChild<QComboBox*>("Combo1");
    // Made first, because RelatieVoorkeuren is built on a reference to it.
    omgeving_ = std::make_unique<Omgeving>();
    voorkeuren_ = std::make_unique<RelatieVoorkeuren>(*omgeving_);
    ZetKnopTabel({ { {}, 0, {}, [this] { Unload(); } }, { {}, 1, {}, [this] { SlaAllesOp(); } } });
}

frmDebCreSubAdmNew::~frmDebCreSubAdmNew() = default;

void frmDebCreSubAdmNew::Laad()
{
    module1ext::InitialiseerScherm(this,
        { .keuzeKolom = 1,
            .celBewerken = true,
            .bewerking = lijsten::Bewerking::Wijzigen,
            .kolomWisselen = true });
    RasterStaat& g = Bewerkstaat();
    g.CelWijzigbaar = -1;
    g.CelMetOpmaak = -1;
    g.CelWaardeGoed = 0;
    // Every value cell may change: a list cell's list opens on the first PageDown, also
    // before a key of that row reached the screen.
    g.WijzigenToegestaan = -1;
    // The values must be loaded before the grid is filled from them. VulCombo1 comes last because
    // it looks at the cursor that filling the grid has set.
    voorkeuren_->Laad();
    VulVoorkeurenRaster();
    VulCombo1(*Combo1);
    MSHFlexGrid1->setFocus();
    // Once the window has its font, the longest setting fits its column.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The longest is chosen by number of characters, not by its width on screen.
            QString langste;
            for (int rij = 1; rij <= RelatieVoorkeuren::kRijen; ++rij)
                if (const QString t = RelatieVoorkeuren::Omschrijving(rij); t.size() > langste.size())
                    langste = t;
            MSHFlexGrid1->setFont(module1ext::PassendeLetter(
                MSHFlexGrid1->font(), langste, QSize(MSHFlexGrid1->ColWidth(1) - 6, QWIDGETSIZE_MAX)));
            // The editor draws over the grid with widgets of its own; these take the same font, so
            // that a cell looks the same while it is edited.
            for (QWidget* w : { static_cast<QWidget*>(clsmshflexgrid->OverlayGrid()),
                     static_cast<QWidget*>(clsmshflexgrid->EditBox()) })
                if (w)
                    w->setFont(MSHFlexGrid1->font());
        },
        Qt::QueuedConnection);
}

void frmDebCreSubAdmNew::VulVoorkeurenRaster()
{
    RichtRasterIn(kVoorkeurKolommen);
    // The window sees each key of the edit box before the editor does.
    if (KeyTextBox* vak = clsmshflexgrid->EditBox()) {
        // The editor's own handler is kept and called after the screen's. A second call of this
        // method would wrap it once more and run Form_KeyDown twice per key.
        auto editorNeer = vak->KeyDown;
        vak->KeyDown = [this, editorNeer](int& code, int shift) {
            Form_KeyDown(code);
            if (editorNeer)
                editorNeer(code, shift);
        };
    }
    MSHFlexGrid1->setRows(RelatieVoorkeuren::kRijen + 1);
    for (int rij = 1; rij <= RelatieVoorkeuren::kRijen; ++rij) {
        MSHFlexGrid1->setTextMatrix(rij, 0, std::to_string(rij));
        MSHFlexGrid1->setTextMatrix(rij, 1, RelatieVoorkeuren::Omschrijving(rij, true));
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid1->setTextMatrix(rij, kEersteWaarde + k, voorkeuren_->waarde(rij, k));
        MSHFlexGrid1->setTextMatrix(rij, 5, std::to_string(rij));
    }
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(0);
    // A column remembered beyond index 5 does not exist here.
    if (Bewerkstaat().HuidigeKolom > 5)
        Bewerkstaat().HuidigeKolom = 0;
}

// The grid keeps one entry length per column while these settings differ per row, so the lengths
// are set again for the row the cursor is in. It also switches the list off; a caller that wants
// one must set KeuzeKolom afterwards.
void frmDebCreSubAdmNew::ZetLengtes(int rij)
{
    if (rij < 1 || rij > 10)
        return; // combined bookings keep the lengths set last
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid1->setColData(kEersteWaarde + k, RelatieVoorkeuren::Lengte(rij, k));
    Bewerkstaat().KeuzeKolom = -1;
    const int kolom = MSHFlexGrid1->Col();
    // From row 5 on only debtors have a setting, so the other two cells are kept empty.
    if (rij >= 5 && (kolom == 3 || kolom == 4))
        MSHFlexGrid1->setTextMatrix(rij, kolom, "");
}

void frmDebCreSubAdmNew::MSHFlexGrid1_GotFocus()
{
    // Enter in a debtors-only row hands the editor column 0 to write into: the hidden
    // row numbers are put back.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (r != MSHFlexGrid1->Row())
            MSHFlexGrid1->setTextMatrix(r, 0, std::to_string(r));
    int rij = MSHFlexGrid1->Row();
    int kolom = MSHFlexGrid1->Col();
    if (kolom == 5) {
        // Past "SubAdmin": on to the first column of the next row.
        clsmshflexgrid->fg_leavecell();
        // From row 9 the cursor goes to row 10; from row 10 it stays there and only returns to
        // column 0.
        if (rij < 10)
            ++rij;
        kolom = 0;
        MSHFlexGrid1->setRow(rij);
        MSHFlexGrid1->setCol(0);
        Bewerkstaat().HuidigeKolom = 0;
    }
    if (rij == 9) {
        Bewerkstaat().CelMetOpmaak = -1;
        ZetLengtes(9);
    }
    // Row 2 is typed and has no list, and row 9 is caught here before the test on rows from 5.
    // Rows 1, 3 and 4 have a list in each value column, the later rows only for debtors: row 3,
    // column 4 gives 4, and row 6, column 2 gives 2.
    if (rij == 2 || rij == 9)
        Bewerkstaat().KeuzeKolom = -1;
    else if ((rij == 1 || rij == 3 || rij == 4) && kolom >= kEersteWaarde)
        Bewerkstaat().KeuzeKolom = kolom;
    else if (rij >= 5 && kolom == kEersteWaarde)
        Bewerkstaat().KeuzeKolom = kEersteWaarde;
    // The value columns stop here, because ZetLengtes would set KeuzeKolom back to -1.
    if (kolom >= kEersteWaarde)
        return;
    MSHFlexGrid1->setTextMatrix(rij, 1, RelatieVoorkeuren::Omschrijving(rij));
    ZetLengtes(rij);
}

// Fills the list for the cell under the cursor. A cell without choices leaves the old items in
// place and sets KeuzeKolom to -1.
void frmDebCreSubAdmNew::VulCombo1(QComboBox& combo)
{
    const int rij = MSHFlexGrid1->Row();
    const int kolom = MSHFlexGrid1->Col();
    Bewerkstaat().KeuzeKolom = kolom;
    const bool keuze = kolom >= kEersteWaarde && kolom <= 4
        && (rij == 1 || rij == 3 || rij == 4 || (rij >= 5 && kolom == kEersteWaarde));
    if (!keuze) {
        Bewerkstaat().KeuzeKolom = -1;
        return;
    }
    combo.clear();
    // Grid column 3 is the logic's column 1, the creditors.
    for (const std::string& item : voorkeuren_->Keuzelijst(rij, kolom - kEersteWaarde))
        combo.addItem(QString::fromStdString(item));
    combo.resize(MSHFlexGrid1->CellWidth(), combo.height());
    // An empty list has no item to select, hence -1.
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void frmDebCreSubAdmNew::Form_KeyDown(int keyCode)
{
    Bewerkstaat().CelMetOpmaak = -1;
    if (keyCode == vk::Up || keyCode == vk::Down) {
        // An arrow key in column 0 ends the editing mode, one of the conditions under which
        // Form_KeyPress lets Esc close the screen. In other columns the mode stays as it was.
        if (MSHFlexGrid1->Col() == 0)
            Bewerkstaat().Modus = lijsten::Bewerking::Geen;
        return;
    }
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
}

// Setting keyAscii to 0 swallows the character. This filter runs on what is typed and depends on
// the row only, not on the column.
void frmDebCreSubAdmNew::Form_KeyPress(int& keyAscii)
{
    const int rij = MSHFlexGrid1->Row();
    if (keyAscii == vk::Escape && MSHFlexGrid1->Col() == 0 && Bewerkstaat().Modus == lijsten::Bewerking::Geen
        && Bewerkstaat().CelBewerken == 0) {
        keyAscii = 0;
        Unload();
        return;
    }
    // The Enter that moved the cursor on is no typed character: the cell it reached keeps
    // its list.
    if (keyAscii == vk::Enter) {
        keyAscii = 0;
        return;
    }
    const bool jn = keyAscii == 'J' || keyAscii == 'j' || keyAscii == 'N' || keyAscii == 'n';
    // A yes/no row takes J and N in either case, nothing else.
    if (isJN(rij) && !jn)
        keyAscii = 0;
    Bewerkstaat().CelMetOpmaak = -1;
    Bewerkstaat().CelBewerken = -1;
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    // Whoever types does not choose from the list, so it is switched off.
    Bewerkstaat().KeuzeKolom = -1;
    const bool cijfer = keyAscii >= '0' && keyAscii <= '9';
    // These rows take digits only: a 7 passes, an a is dropped.
    if ((rij == 1 || rij == 2 || rij == 9) && !cijfer)
        keyAscii = 0;
}

void frmDebCreSubAdmNew::MSHFlexGrid1_KeyPress(int& keyAscii)
{
    const int rij = MSHFlexGrid1->Row();
    const int kolom = MSHFlexGrid1->Col();
    if (rij >= 3 && kolom >= kEersteWaarde && kolom <= 4) {
        if (keyAscii >= '0' && keyAscii <= '9') {
            keyAscii = 0;
        } else {
            // A J/N cell changes with every J or N typed in it.
            voorkeuren_->ZetWaarde(rij, kolom - kEersteWaarde, MSHFlexGrid1->TextMatrix(rij, kolom));
            if (voorkeuren_->Teken(rij, kolom - kEersteWaarde, static_cast<char>(keyAscii))) {
                MSHFlexGrid1->setTextMatrix(rij, kolom, voorkeuren_->waarde(rij, kolom - kEersteWaarde));
                // The new value is already in the cell; passed on, the character would be typed
                // into it as well.
                keyAscii = 0;
            }
        }
    }
    // Other relation kinds have no setting in these rows, so what is typed there is wiped and
    // swallowed.
    if (rij >= 5 && (kolom == 3 || kolom == 4)) {
        MSHFlexGrid1->setTextMatrix(rij, kolom, "");
        keyAscii = 0;
    }
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
}

// Brings the three value cells of a row into the logic as text. Enter and Opslaan work on the
// logic's values, so this must come before them.
void frmDebCreSubAdmNew::neemCellen(int rij)
{
    for (int k = 0; k < 3; ++k)
        voorkeuren_->ZetWaarde(rij, k, MSHFlexGrid1->TextMatrix(rij, kEersteWaarde + k));
}

void frmDebCreSubAdmNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    const int rij = MSHFlexGrid1->Row();
    const int kolom = MSHFlexGrid1->Col();
    // Must come before the next step: it sets KeuzeKolom to -1, which is then set again for a
    // value column being edited.
    ZetLengtes(rij);
    if (kolom >= kEersteWaarde && Bewerkstaat().Modus == lijsten::Bewerking::Wijzigen) {
        Bewerkstaat().KeuzeKolom = kolom;
        Bewerkstaat().WijzigenToegestaan = -1;
    }
    if (keyCode == vk::F1) {
        shell::ToonSchermHelp(this);
        return;
    }
    if (keyCode != vk::Enter)
        return;
    // Rows 1 to 4 go on to the right; the debtors-only rows go on to the next row.
    if (rij <= 4 || kolom < kEersteWaarde) {
        zijSprong_ = 1;
    } else {
        // The cursor goes back to column 0 here, but `kolom` still holds the column that Enter was
        // pressed in, and the check below uses that one.
        zijSprong_ = 0;
        Bewerkstaat().HuidigeKolom = 0;
        MSHFlexGrid1->setCol(0);
    }
    neemCellen(rij);
    // Only value columns are checked; Enter on the number or the description passes straight on.
    if (kolom >= kEersteWaarde && !voorkeuren_->Enter(rij, kolom - kEersteWaarde)) {
        Bewerkstaat().CelWaardeGoed = 0; // the refused account stays, and so does the cursor
        return;
    }
    Bewerkstaat().CelWaardeGoed = -1;
    Bewerkstaat().CelBewerken = -1;
    if (voorkeuren_->rijOpgeslagen())
        Knop(1)->setEnabled(true);
    // Enter on the description of row 10 ends the round through the grid and moves on to the
    // Wijzigen button.
    if (rij == 10 && kolom == 1) {
        Knop(1)->setEnabled(true);
        // After the editor has done with the key.
        QMetaObject::invokeMethod(
            this, [this] { Knop(1)->setFocus(); }, Qt::QueuedConnection);
    }
}

// Takes all rows from the grid, not just the ones Enter went through. The button is off during the
// save and stays off when it succeeds; a failed save turns it on again for another try.
void frmDebCreSubAdmNew::SlaAllesOp()
{
    Bewerkstaat().CelBewerken = -1;
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    Knop(1)->setEnabled(false);
    for (int rij = 1; rij <= RelatieVoorkeuren::kRijen; ++rij)
        neemCellen(rij);
    if (!voorkeuren_->Opslaan())
        Knop(1)->setEnabled(true);
    MSHFlexGrid1->setFocus();
}

bool frmDebCreSubAdmNew::eventFilter(QObject* object, QEvent* event)
{
    // A click in the grid counts as the start of a change: the cell may be edited and Wijzigen
    // becomes available. The event still goes on to the base class.
    if (object == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        Bewerkstaat().CelBewerken = -1;
        Knop(1)->setEnabled(true);
        Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    }
    return LijstScherm::eventFilter(object, event);
}

void frmDebCreSubAdmNew::Unload()
{
    // A close is already waiting; a second one would ask the screen to close twice.
    if (sluit_)
        return;
    sluit_ = true;
    // The editor may be inside an event of the grid: the screen goes afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The last thing the editor does: refused, it stands in front as it was.
            if (!menu::ProbeerSchermTeSluiten(this))
                sluit_ = false;
        },
        Qt::QueuedConnection);
}

void frmDebCreSubAdmNew::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    // The editing state is left without a mode, so nothing still counts as being changed once the
    // screen has closed.
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    LijstScherm::closeEvent(event);
}

} // namespace tkr::relaties
