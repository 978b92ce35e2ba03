// The grid editor's binding to a grid and its screen, and the focus, click and
// drop-down events (the editor's other files: Invoervak, Toetsen, Navigatie,
// Celopmaak, Zoeken, Markeren).
#include "grid/GridEditor.h"
#include "common/state/Bewerking.h"

#include "grid/GridEditorHulp.h"
#include "platform/ui/WachtendeInvoer.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace tkr {

using namespace gridhulp;

// Lays an edit box and a one-row overlay over a grid, so that cells are edited in the box while
// the grid itself only shows them. FlexGridControl binds a grid, finds its screen among the parent
// widgets and hooks the events; it must run before the handlers have anything to work on. Focus
// and clicks come together in fg_GotFocus, which picks the column, copies the row for a later
// undo, fills the box and prepares the drop-down. The state from staat() is shared by the
// handlers, and VerwijderEditControls or the destructor undoes the binding.
GridEditor::GridEditor() = default;

GridEditor::~GridEditor()
{
    // The editor goes with its screen, whose own parts may be gone already: nothing is
    // repainted (a row's text may come from the screen) and the screen is not called back.
    host_ = nullptr;
    // False skips fg_leavecell. The call returns early when no grid is bound, so the last grid is
    // unhooked separately below.
    VerwijderEditControls(false);
    // A grid let go of by a pick-list click still holds our handlers.
    Ontkoppel(laatsteGrid_);
}

void GridEditor::Ontkoppel(FlexGrid* grid)
{
    // The handlers capture this editor, so they must be cleared before it goes or moves to another
    // grid.
    if (grid) {
        grid->GotFocus = nullptr;
        grid->LostFocus = nullptr;
        grid->Click = nullptr;
        grid->DblClick = nullptr;
        grid->KeyDown = nullptr;
        grid->MouseDown = nullptr;
        grid->MouseUp = nullptr;
        grid->EnterCell = nullptr;
        grid->LeaveCell = nullptr;
        grid->Scroll = nullptr;
    }
    if (tb) {
        tb->GotFocus = nullptr;
        tb->KeyDown = nullptr;
        tb->KeyPress = nullptr;
        tb->KeyUp = nullptr;
        tb->Click = nullptr;
        tb->DblClick = nullptr;
        tb->MouseUp = nullptr;
    }
    if (cbo) {
        cbo->GotFocus = nullptr;
        cbo->KeyDown = nullptr;
        cbo->KeyPress = nullptr;
        cbo->KeyUp = nullptr;
        cbo->LostFocus = nullptr;
        // The drop-down is let go but not deleted, as it may be the screen's own; fg_GotFocus
        // finds it again by name.
        cbo = nullptr;
    }
}

std::vector<QPushButton*> GridEditor::knoppen()
{
    return host_ ? host_->Command1() : std::vector<QPushButton*>();
}

void GridEditor::stuurDoor(int keyCode)
{
    if (host_)
        host_->MSHFlexGrid1_KeyDown(keyCode, 0);
}

void GridEditor::melding(const std::string& tekst)
{
    MDI().Mededeling(tekst, Groen, 0, 0);
}

void GridEditor::hostGotFocus()
{
    if (host_)
        host_->MSHFlexGrid1_GotFocus();
}

QString GridEditor::tbText() const
{
    return tb ? tb->text() : QString();
}

void GridEditor::zetTb(const QString& t)
{
    // The caret goes to the start, so a caller that wants it elsewhere must set it afterwards.
    if (tb) {
        tb->setText(t);
        tb->setCursorPosition(0);
    }
}

void GridEditor::laatGebeurtenissenLopen()
{
    // Keys typed meanwhile wait until the key in hand is done, so none overtakes it (a fast
    // "ab" searched as "ba") or closes the screen under it.
    ui::LaatGebeurtenissenLopen();
}

// ---------------------------------------------------------------- binding

void GridEditor::FlexGridControl(FlexGrid* grid)
{
    // Comes first, while fg still points to the old grid whose handlers and controls have to go.
    VerwijderEditControls();
    fg = grid;
    laatsteGrid_ = grid;
    host_ = nullptr;
    // The nearest parent that is a GridHost becomes the host. Without one, the default rules
    // apply.
    for (QWidget* w = grid ? grid->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* h = dynamic_cast<GridHost*>(w)) {
            host_ = h;
            break;
        }
    }
    // A null grid just unbinds: the old controls are gone, and fg and host_ stay null.
    if (!fg)
        return;
    regels_ = host_ ? host_->Regels() : SchermRegels();

    fg->setGridLines(0);
    fg->setBackColor(Plain);
    fg->setForeColor(0);
    fg->setBackColorSel(CelKleur);
    fg->setForeColorSel(0);
    fg->setBackColorBkg(Plain);
    fg->setScrollBars(2);
    // The selection ends up in the grid's own back colour, so the selected cell does not stand out
    // there; the overlay in RijKleur marks the row instead.
    fg->setBackColorSel(fg->BackColor());
    staat().CelWaardeGoed = -1;

    QWidget* container = fg->parentWidget();
    QWidget* scherm = host_ ? host_->Scherm() : container;
    auto bestaat
        = [&](const std::string& n) { return scherm && scherm->findChild<QWidget*>(Q(n)) != nullptr; };
    strFgNaam = "fgFgEdit";
    // Adds a 1 until the name is free: "fgFgEdit1", then "fgFgEdit11". VerwijderEditControls goes
    // by these names.
    do
        strFgNaam += "1";
    while (bestaat(strFgNaam));
    fgEdit = new FlexGrid(container);
    fgEdit->setObjectName(Q(strFgNaam));
    fgEdit->setFixedRows(0);
    fgEdit->setRows(1);
    fgEdit->setFixedCols(0);
    fgEdit->setTextMatrix(0, 0, fg->Text());
    fgEdit->setInputEnabled(false);
    // The overlay only draws the current row; the keys belong to the edit box over it, so
    // Tab never stops on the overlay (where it would walk its columns).
    fgEdit->setFocusPolicy(Qt::NoFocus);
    fgEdit->setBackColor(RijKleur);
    fgEdit->setBackColorBkg(RijKleur);
    fgEdit->setBorderStyle(0);
    fgEdit->setGridLines(0);
    fgEdit->setScrollBars(0);
    fgEdit->setFont(fg->font());
    fgEdit->setRowHeight(0, fg->RowHeight(0));
    fgEdit->resize(fgEdit->width(), fg->RowHeight(0));
    fgEdit->show();
    fgEdit->raise();
    // The row under the cursor keeps to the grid's columns when they change width, as a
    // column fitted to its texts does once the screen has its font.
    QObject::connect(fg->horizontalHeader(), &QHeaderView::sectionResized, fgEdit, [this] {
        // The width leaves out the last column, so columns of 50, 80 and 60 give 130. The overlay
        // is the connection's context, which ends the connection when the overlay is deleted.
        int breedte = 0;
        for (int i = 0; i < fg->Cols(); ++i) {
            fgEdit->setColWidth(i, fg->ColWidth(i));
            if (i < fg->Cols() - 1)
                breedte += fg->ColWidth(i);
        }
        fgEdit->resize(breedte, fgEdit->height());
        if (tb) {
            const int kolom = fg->Col();
            // The column position is relative to the viewport, while the box lies in the grid's
            // parent, so both offsets are added. Row position and height stay.
            tb->setGeometry(fg->x() + fg->viewport()->x() + fg->columnViewportPosition(kolom), tb->y(),
                fg->ColWidth(kolom), tb->height());
        }
    });

    strTbNaam = "tbFgEdit";
    do
        strTbNaam += "1";
    while (bestaat(strTbNaam));
    tb = new KeyTextBox(container);
    tb->setObjectName(Q(strTbNaam));
    tb->hide();
    tb->setFrame(lngBorderStyle != 0);
    // The box covers its cell whole, in the cell's colour: a key typed repaints the box
    // alone, not the rows of the grids under it.
    tb->setAutoFillBackground(true);
    tb->setFont(fg->font());
    tb->setFocusPolicy(Qt::StrongFocus);
    tb->lower();
    tb->resize(400, tb->height());

    staat().LaatsteSorteerKolom = 0;
    for (QPushButton* k : knoppen())
        k->setFocusPolicy(Qt::StrongFocus);
    staat().BewerkRegel = 0;
    staat().ZoekTekst.clear();
    blnRegelToegevoegd = false;
    QWidget::setTabOrder(fg, tb);

    fg->GotFocus = [this] { fg_GotFocus(); };
    fg->LostFocus = [this] { fg_LostFocus(); };
    fg->Click = [this] { fg_Click(); };
    fg->DblClick = [this] { fg_DblClick(); };
    fg->KeyDown = [this](int& k, int s) { fg_KeyDown(k, s); };
    fg->MouseDown = [this](int b, int s, double x, double y) { fg_MouseDown(b, s, x, y); };
    fg->MouseUp = [this](int b, int s, double x, double y) { fg_MouseUp(b, s, x, y); };
    fg->EnterCell = [this] { fg_EnterCell(); };
    fg->LeaveCell = [this] { fg_leavecell(); };
    fg->Scroll = [this] { fg_Scroll(); };
    tb->GotFocus = [this] { Tb_GotFocus(); };
    tb->KeyDown = [this](int& k, int s) { Tb_KeyDown(k, s); };
    tb->KeyPress = [this](int& a) { Tb_KeyPress(a); };
    tb->KeyUp = [this](int& k, int s) { Tb_KeyUp(k, s); };
    // The box covers the cell, so a click on it is treated as a click on the grid.
    tb->Click = [this] { fg_Click(); };
    tb->DblClick = [this] { fg_DblClick(); };
    tb->MouseUp = [this](int b, int s, double x, double y) { Tb_MouseUp(b, s, x, y); };
}

void GridEditor::VerwijderEditControls(bool celVerlaten)
{
    if (!fg)
        return;
    if (celVerlaten)
        fg_leavecell();
    // Unhooks before hiding, since hiding the focused box moves the focus and would set off the
    // handlers.
    Ontkoppel(fg);
    // Only the controls under the first names go; those added under a longer name stay.
    auto weg = [](QWidget* w, const char* naam) {
        if (w && w->objectName() == naam) {
            w->hide();
            // Deletion waits for the event loop, so the name is cleared now; otherwise a new
            // binding would find it taken and use a longer one.
            w->setObjectName(QString());
            w->deleteLater();
        }
    };
    weg(tb, "tbFgEdit1");
    weg(fgEdit, "fgFgEdit1");
}

void GridEditor::EditBoxBorderStyle(long stijl)
{
    // Kept for the next box as well, which FlexGridControl builds with this setting.
    lngBorderStyle = stijl;
    if (tb)
        tb->setFrame(stijl != 0);
}

void GridEditor::TabKeyBehaviour(long gedrag)
{
    // Going back to 0 returns the tab stops that BewaarTabStops took away.
    if (gedrag == 0 && lngTabKeyBehaviour != 0)
        HerstelTabStops();
    lngTabKeyBehaviour = gedrag;
}

void GridEditor::BewaarTabStops()
{
    // Must be paired with HerstelTabStops: a second call in a row would record the policies
    // already stripped of Tab. Just the Tab bit goes, so a control with StrongFocus can still be
    // clicked into.
    arrTabStops.clear();
    if (!host_ || !host_->Scherm())
        return;
    for (QWidget* w : host_->Scherm()->findChildren<QWidget*>()) {
        arrTabStops.push_back({ w, w->focusPolicy() });
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
    }
}

void GridEditor::HerstelTabStops()
{
    if (!fg)
        return;
    for (auto& t : arrTabStops) {
        if (t.control)
            t.control->setFocusPolicy(t.policy);
    }
    arrTabStops.clear();
}

// ---------------------------------------------------------------- grid, edit-box and drop-down events

void GridEditor::fg_GotFocus()
{
    if (!gebonden())
        return;
    auto& g = staat();
    // A FocusKolom of 0 or more overrules the column the grid was in.
    if (g.FocusKolom >= 0) {
        g.HuidigeKolom = g.FocusKolom;
        fg->setCol(static_cast<int>(g.FocusKolom));
    }
    if (fg->FixedCols() > 0 && intKeyCode != 13 && intKeyCode != 40)
        g.HuidigeKolom = fg->FixedCols();
    // Copies the row on entry to its first column, before it is edited. fg_MouseDown puts this
    // copy back when an edit is dropped, and Cbo_KeyDown can restore the one kept under slot 1.
    if (fg->Col() == staat().EersteKolom) {
        g.RegelKopie.clear();
        for (int c = 0; c < fg->Cols(); ++c)
            g.RegelKopie.push_back(fg->TextMatrix(fg->Row(), c));
        if (R().kopieBewaard > 0)
            g.RegelKopieBewaard[R().kopieBewaard] = g.RegelKopie;
    }
    if (fg->Col() < staat().EersteKolom) {
        fg->setCol(staat().EersteKolom);
        g.HuidigeKolom = staat().EersteKolom;
    }
    zetTb(Q(fg->Text()));
    g.BewerkRegel = fg->Row();
    tb->show();
    fg_EnterCell();
    // The cell and host handlers may let go of the grid, so the pointers are tested again after
    // such calls.
    if (!fg || !tb)
        return;
    if (host_->Scherm() && host_->Scherm()->isVisible()) {
        tb->setFocus();
        tb->raise();
    }
    if (!fg)
        return;
    hostGotFocus();
    if (!fg)
        return;
    if (fg->Col() == staat().KeuzeKolom && staat().KeuzeKolom >= 0) {
        // Looks for a drop-down of this name on the screen before making one. The handlers are set
        // in both cases, because Ontkoppel clears them.
        if (!cbo) {
            QWidget* scherm = host_->Scherm();
            cbo = scherm ? scherm->findChild<KeyComboBox*>("cbFgCombo1") : nullptr;
            if (!cbo) {
                cbo = new KeyComboBox(fg->parentWidget());
                cbo->setObjectName("cbFgCombo1");
                cbo->hide();
            }
            cbo->GotFocus = [this] { Cbo_GotFocus(); };
            cbo->KeyDown = [this](int& k, int s) { Cbo_KeyDown(k, s); };
            cbo->KeyPress = [this](int& a) { Cbo_KeyPress(a); };
            cbo->KeyUp = [this](int& k, int s) { Cbo_KeyUp(k, s); };
            cbo->LostFocus = [this] { Cbo_LostFocus(); };
        }
        host_->VulCombo1(*cbo);
    } else if (fg->Col() == 0 && cbo) {
        cbo->hide();
        cbo = nullptr;
    }
    staat().ZoekTekst.clear();
    if (fg)
        dblRegelTop = fg->CellTop();
}

void GridEditor::fg_LostFocus()
{
    if (!fg)
        return;
    // Fills an empty grid with blank rows: a height of 430 pixels is 6450 twips and gives 30 rows.
    if (fg->Rows() < 2) {
        // The height in twips (15 a pixel) over 215, halves to even.
        fg->setRows(static_cast<int>(std::nearbyint(fg->height() * 15.0 / 215.0)));
        fg->setFixedRows(1);
    }
    blnKeyCode = false;
}

void GridEditor::fg_Click()
{
    if (!gebonden())
        return;
    // A click elsewhere drops a row just added, unless a search is on. This may also unbind the
    // grid, hence the second test.
    if (blnRegelToegevoegd && staat().ZoekenAan == 0)
        BreekBewerkingAf();
    if (!fg)
        return;
    if (!R().werk.klikHoudtKolom) {
        fg->setCol(fg->FixedCols());
        staat().HuidigeKolom = fg->FixedCols();
    }
    fg_GotFocus();
}

void GridEditor::fg_DblClick()
{
    if (!gebonden() || !boekhouding())
        return;
    if (R().DubbelklikIsEnter()) {
        // Tb_KeyDown takes the key by reference, so the Enter needs a variable of its own.
        int code = 13;
        Tb_KeyDown(code, 0);
    }
}

void GridEditor::fg_KeyDown(int& KeyCode, int)
{
    // Navigation keys belong to the edit box, so the focus is sent back there after the message.
    if (KeyCode >= 32 && KeyCode <= 40) {
        MDI().MsgBox("Hier mag ik niet komen.");
        if (tb) {
            tb->show();
            tb->setFocus();
        }
    }
}

void GridEditor::fg_MouseDown(int, int, double, double)
{
    if (!fg)
        return;
    auto& g = staat();
    // Pressing the mouse in the grid during an edit drops that edit and writes the row copy back.
    // Column 0 is left out, and the smaller of the two counts keeps the loop inside both the grid
    // and the copy.
    if (g.Modus != lijsten::Bewerking::Geen && g.BewerkRegel != 0) {
        g.HuidigeKolom = 0;
        staat().Modus = lijsten::Bewerking::Geen;
        const int n = std::min(fg->Cols(), static_cast<int>(g.RegelKopie.size()));
        for (int c = 1; c < n; ++c)
            fg->setTextMatrix(g.BewerkRegel, c, g.RegelKopie[static_cast<size_t>(c)]);
    }
}

void GridEditor::Cbo_GotFocus()
{
    if (!gebonden() || !cbo)
        return;
    auto& g = staat();
    cbo->move(fg->x() + fg->CellLeft(), fg->y() + fg->CellTop());
    if (g.ComboVernieuwen == 0) {
        cbo->setEnabled(g.WijzigenToegestaan == -1);
        const int col = fg->Col();
        int breedte = cbo->width();
        // The widths overrule each other in order: the box's own, a fixed one above 0 for this
        // column, then the column's width if either rule asks for it.
        const auto vast = R().keuzeLijstBreedte;
        if (col >= 0 && static_cast<size_t>(col) < vast.size() && vast[static_cast<size_t>(col)] > 0)
            breedte = vast[static_cast<size_t>(col)];
        if (R().KeuzeLijstKolomBreed())
            breedte = fg->ColWidth(col);
        if (R().comboKolomBreedte) {
            breedte = fg->ColWidth(col);
            cbo->raise();
        }
        cbo->resize(breedte, cbo->height());
    } else {
        cbo->setEnabled(true);
        cbo->raise();
        // The host may replace or drop the list while filling it, so cbo is tested again before it
        // gets the focus.
        host_->VulCombo1(*cbo);
        if (cbo)
            cbo->setFocus();
    }
    staat().Modus = lijsten::Bewerking::Wijzigen;
    if (cbo && cbo->isVisible())
        cbo->showPopup();
}

void GridEditor::Cbo_KeyDown(int& KeyCode, int)
{
    if (!gebonden() || !cbo)
        return;
    auto& g = staat();
    auto kopie1 = [&](bool terug) {
        if (terug)
            g.RegelKopie = g.RegelKopieBewaard[1];
        else
            g.RegelKopieBewaard[1] = g.RegelKopie;
    };
    switch (KeyCode) {
    case 13: {
        // Enter on an empty list keeps the focus there as long as the cell's value is not good.
        if (cbo->Text().empty() && g.CelWaardeGoed == 0) {
            cbo->setFocus();
            break;
        }
        celVoorLijst_.reset();
        cbo->lower();
        const QString cel = Q(fg->Text());
        // The length comes from the space in the cell's present text, not in the choice: with "21
        // Hoog" in the cell, choosing "35 Laag" takes three characters and leaves "35". A cell
        // without a space gets the whole choice.
        const int p = cel.indexOf(' ') + 1;
        if (p >= 1)
            fg->setText(S(Q(cbo->Text()).left(p).trimmed()));
        else
            fg->setText(cbo->Text());
        tb->setFocus();
        // A new row stays in Invoeren, so that it is not taken for a change to an existing one.
        if (staat().Modus != lijsten::Bewerking::Invoeren)
            staat().Modus = lijsten::Bewerking::Wijzigen;
        if (R().enterInKeuzeLijstNaarScherm && cbo)
            host_->Combo1_KeyDown(13, 0, *cbo);
        break;
    }
    case 27:
        if (R().kopieBewaard == 1)
            kopie1(true);
        cbo->hide();
        // Escape returns to the cell and choice from before the list opened, if these were kept,
        // and otherwise to the old text of the column. The index is checked because the list may
        // have become shorter.
        if (celVoorLijst_) {
            if (keuzeVoorLijst_ < cbo->count())
                cbo->setCurrentIndex(keuzeVoorLijst_);
            fg->setText(*celVoorLijst_);
        } else {
            fg->setText(g.OudeTekst(fg->Col()));
        }
        celVoorLijst_.reset();
        // The edit box shows the cell at once, also while the window still waits for the
        // focus back from the closed list.
        zetTb(Q(fg->Text()));
        if (staat().Modus != lijsten::Bewerking::Invoeren)
            staat().Modus = lijsten::Bewerking::Wijzigen;
        tb->setFocus();
        break;
    case 45:
        g.Herkomst.clear(); // the Insert comes from the drop-down, not from a search
        // The row is saved before the host acts on Insert, so that Escape can bring it back from
        // the same slot.
        if (R().kopieBewaard == 1)
            kopie1(false);
        host_->Combo1_KeyDown(45, 0, *cbo);
        break;
    case 112:
        host_->Combo1_KeyDown(112, 0, *cbo);
        break;
    default:
        break;
    }
    staat().ZoekenAan = 0;
}

void GridEditor::Cbo_KeyPress(int& KeyAscii)
{
    if (fg && fg->ColAlignment(fg->Col()) == 7 && !numeriekeToets(KeyAscii))
        KeyAscii = 0;
}

void GridEditor::Cbo_KeyUp(int& KeyCode, int)
{
    // On key up the list has already moved, so the cell follows the new choice.
    if (KeyCode == 40 && fg && cbo)
        fg->setText(cbo->Text());
}

void GridEditor::Cbo_LostFocus()
{
    MDI().VerwijderMededeling();
}

} // namespace tkr
