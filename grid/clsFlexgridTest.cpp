/*
 * Makes a grid on a screen editable, searchable and sortable by laying two controls over its
 * current row: a one-row grid showing the row in colour and a text box taking the typing.
 * FlexGridControl has to come first; it finds the host screen, creates both controls and connects
 * the events. A key press goes through Tb_KeyDown, often on to MoveToCell, its character through
 * Tb_KeyPress, and its release through Tb_KeyUp, which sorts and searches. BewerkModus,
 * CelBewerken and ZoekenAan separate browsing from editing, with -1 for on and 0 for off in the
 * numeric flags. The grid may be let go during host calls, so fg is tested again after many of
 * them.
 */
#include "grid/clsFlexgridTest.h"

#include "grid/GridHost.h"
#include "grid/GridStatus.h"
#include "grid/Opmaak.h"
#include "platform/flexgrid/Getal.h"
#include "platform/locale/Locale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tkr {

namespace {

constexpr long Plain = 0xDFFFFF; // cells outside the current row
constexpr long RijKleur = 0x80FFFF; // current row, overlay grid
constexpr long CelKleur = 0xC0C0; // current cell, edit box
// A row counts as marked when its text has this colour; IsIetsGeselecteerd and
// DeselectGeselecteerd read the marking back from the cells.
constexpr long Gemarkeerd = 0xFF0000;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
std::string S(const QString& s)
{
    return s.toStdString();
}
GridStatus& G()
{
    return Gedeeld();
}
GridHoofdvenster& MDI()
{
    return GridVenster();
}
bool boekhouding()
{
    return MDI().Tag() == "frmBoekhouding";
}
bool servicePlanning()
{
    return MDI().Tag() == "frmServicePlanning";
}
// Nine characters take in a menu button and its sub-buttons: "menuknop5" also stands for
// "menuknop51". For "menuknop1" that would include "menuknop12" as well, so that one is compared
// with the full name.
std::string knop9()
{
    return HuidigeMenuknop.substr(0, 9);
}
std::string knop10()
{
    return HuidigeMenuknop.substr(0, 10);
}
// Narrower than a test for a non-empty BewerkModus: the mode "Verwijderen" does not count here.
bool bewerkt()
{
    return BewerkModus == "Invoeren" || BewerkModus == "Wijzigen";
}
// A key is numeric when its one-character text is a number: the digit keys.
bool numeriekeToets(int k)
{
    return k >= '0' && k <= '9';
}
// Falls back to a comma while the locale has no separator, so the result has a first character for
// MaakInvoerOp to use.
QString decimaal()
{
    return Q(locale::DecimaalTeken.empty() ? std::string(",") : locale::DecimaalTeken);
}

} // namespace

clsFlexgridTest::clsFlexgridTest() = default;

clsFlexgridTest::~clsFlexgridTest()
{
    VerwijderEditControls();
    // A grid let go of by a pick-list click still holds our handlers.
    Ontkoppel(laatsteGrid_);
}

// The handlers capture this object and must be emptied before it goes. A null grid skips just the
// grid's own part. The pick list is let go but not deleted; fg_GotFocus can find it again by its
// name.
void clsFlexgridTest::Ontkoppel(FlexGrid* grid)
{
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
        cbo = nullptr;
    }
}

std::string clsFlexgridTest::naam()
{
    return host_ ? host_->Naam() : std::string();
}

std::vector<QPushButton*> clsFlexgridTest::knoppen()
{
    return host_ ? host_->Command1() : std::vector<QPushButton*>();
}

// The key code is a copy, so whatever the screen does to it does not reach the caller. A caller
// that wants the key dropped has to set its own KeyCode to 0.
void clsFlexgridTest::stuurDoor(int keyCode)
{
    if (host_)
        host_->MSHFlexGrid1_KeyDown(keyCode, 0);
}

void clsFlexgridTest::melding(const std::string& tekst)
{
    MDI().Mededeling(tekst, Groen, 0, 0);
}

void clsFlexgridTest::hostGotFocus()
{
    if (host_)
        host_->MSHFlexGrid1_GotFocus();
}

QString clsFlexgridTest::tbText() const
{
    return tb ? tb->text() : QString();
}

// The cursor goes to the start on purpose: Tb_KeyPress keeps the text left of the cursor when
// editing begins, so the first character typed replaces the old value.
void clsFlexgridTest::zetTb(const QString& t)
{
    if (tb) {
        tb->setText(t);
        tb->setCursorPosition(0);
    }
}

// Other handlers can run inside this call, so state read before it may have changed afterwards.
void clsFlexgridTest::laatGebeurtenissenLopen()
{
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- binding

void clsFlexgridTest::FlexGridControl(FlexGrid* grid)
{
    // The previous grid is cleaned up while fg still points to it; after the next line its
    // controls could no longer be reached.
    VerwijderEditControls();
    fg = grid;
    laatsteGrid_ = grid;
    host_ = nullptr;
    // The nearest parent that is a GridHost becomes the host. Without one the default rules apply,
    // and the grid's direct parent serves as the screen when names are checked.
    for (QWidget* w = grid ? grid->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* h = dynamic_cast<GridHost*>(w)) {
            host_ = h;
            break;
        }
    }
    if (!fg)
        return;
    R() = host_ ? host_->Regels() : SchermRegels();

    fg->setGridLines(0);
    fg->setBackColor(Plain);
    fg->setForeColor(0);
    fg->setBackColorSel(CelKleur);
    fg->setForeColorSel(0);
    fg->setBackColorBkg(Plain);
    fg->setScrollBars(2);
    // This replaces the selection colour set above. The selection blends into the background, and
    // the current row is shown by KleurRegel and the overlay instead.
    fg->setBackColorSel(fg->BackColor());
    G().CelWaardeGoed = -1;

    QWidget* container = fg->parentWidget();
    QWidget* scherm = host_ ? host_->Scherm() : container;
    auto bestaat
        = [&](const std::string& n) { return scherm && scherm->findChild<QWidget*>(Q(n)) != nullptr; };
    // A free name is found by adding a "1" each time: fgFgEdit1, then fgFgEdit11. The first round
    // always adds one, and VerwijderEditControls relies on those first names.
    strFgNaam = "fgFgEdit";
    do
        strFgNaam += "1";
    while (bestaat(strFgNaam));
    // The overlay has one row, no header and no input. It is a child of the same container as the
    // grid, so it can lie on top of it and share its coordinates.
    fgEdit = new FlexGrid(container);
    fgEdit->setObjectName(Q(strFgNaam));
    fgEdit->setFixedRows(0);
    fgEdit->setRows(1);
    fgEdit->setFixedCols(0);
    fgEdit->setTextMatrix(0, 0, fg->Text());
    fgEdit->setInputEnabled(false);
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

    strTbNaam = "tbFgEdit";
    do
        strTbNaam += "1";
    while (bestaat(strTbNaam));
    // The edit box stays hidden and at the back until fg_GotFocus shows it in the current cell.
    tb = new KeyTextBox(container);
    tb->setObjectName(Q(strTbNaam));
    tb->hide();
    tb->setFrame(lngBorderStyle != 0);
    tb->setFont(fg->font());
    tb->setFocusPolicy(Qt::StrongFocus);
    tb->lower();
    tb->resize(400, tb->height());

    G().LaatsteSorteerKolom = 0;
    for (QPushButton* k : knoppen())
        k->setFocusPolicy(Qt::StrongFocus);
    if (MDI().Tag() == "frmBoekhouding" || MDI().Tag() == "frmServicePlanning")
        blnStartFormulier = G().StartToets != 0;
    G().BewerkRegel = 0;
    ZoekTekst.clear();
    blnRegelToegevoegd = false;
    QWidget::setTabOrder(fg, tb);

    // Connected after the set-up above, so those settings do not run these handlers. Each handler
    // set here needs its counterpart in Ontkoppel.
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
    // The box covers the current cell, so a click on it is handled as a click on the grid.
    tb->Click = [this] { fg_Click(); };
    tb->DblClick = [this] { fg_DblClick(); };
    tb->MouseUp = [this](int b, int s, double x, double y) { Tb_MouseUp(b, s, x, y); };
}

void clsFlexgridTest::VerwijderEditControls()
{
    if (!fg)
        return;
    // The row gets its plain colour back first, while the edit controls still exist; then the
    // handlers go, and the controls last.
    fg_leavecell();
    Ontkoppel(fg);
    // Only the controls under the first names go; those added under a longer name stay.
    auto weg = [](QWidget* w, const char* naam) {
        if (w && w->objectName() == naam) {
            w->hide();
            // Deletion waits for the event loop. Without its name the control is no longer found
            // by a new FlexGridControl call, which can then use the first name again.
            w->setObjectName(QString());
            w->deleteLater();
        }
    };
    weg(tb, "tbFgEdit1");
    weg(fgEdit, "fgFgEdit1");
}

void clsFlexgridTest::EditBoxBorderStyle(long stijl)
{
    lngBorderStyle = stijl;
    if (tb)
        tb->setFrame(stijl != 0);
}

// The value doubles as the move code for Tab: Tb_KeyDown passes it to MoveToCell, so 1 goes right
// and 2 goes left. Going back to 0 returns the tab stops of the other controls.
void clsFlexgridTest::TabKeyBehaviour(long gedrag)
{
    if (gedrag == 0 && lngTabKeyBehaviour != 0)
        HerstelTabStops();
    lngTabKeyBehaviour = gedrag;
}

// Takes the other controls out of the tab order so that Tab stays with the grid, and remembers
// their focus policies. A second call without HerstelTabStops in between would remember the
// stripped policies, which is why PlaatsEditBox restores first.
void clsFlexgridTest::BewaarTabStops()
{
    arrTabStops.clear();
    if (!host_ || !host_->Scherm())
        return;
    for (QWidget* w : host_->Scherm()->findChildren<QWidget*>()) {
        arrTabStops.push_back({ w, w->focusPolicy() });
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
    }
}

// Gives the controls their remembered policies back and empties the list, so that a second call
// changes nothing. Without a grid the list is kept.
void clsFlexgridTest::HerstelTabStops()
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

void clsFlexgridTest::fg_GotFocus()
{
    if (!gebonden())
        return;
    auto& g = G();
    // These three reports start in a fixed column: 5, 4 or 3.
    if (RapportSoort == "PlusofMin") {
        KolomIndex = 5;
        fg->setCol(5);
    } else if (RapportSoort == "BTWRekeningen") {
        KolomIndex = 4;
        fg->setCol(4);
    } else if (RapportSoort == "CijfersVorigJaar") {
        KolomIndex = 3;
        fg->setCol(3);
    }
    // The cursor goes to the first free column, except after Enter and Down, which have chosen
    // their own column.
    if (fg->FixedCols() > 0 && intKeyCode != 13 && intKeyCode != 40)
        KolomIndex = fg->FixedCols();
    // A copy of the row is taken on entering its first column, before anything is changed;
    // fg_MouseDown puts it back when an edit is broken off by a click.
    if (fg->Col() == EersteKolom) {
        g.RegelKopie.clear();
        for (int c = 0; c < fg->Cols(); ++c)
            g.RegelKopie.push_back(fg->TextMatrix(fg->Row(), c));
        if (R().kopieBewaard > 0)
            g.RegelKopieBewaard[R().kopieBewaard] = g.RegelKopie;
    }
    // Columns before EersteKolom cannot hold the cursor. KolomIndex has to change along with Col,
    // because fg_EnterCell sets Col back to KolomIndex.
    if (fg->Col() < EersteKolom) {
        fg->setCol(EersteKolom);
        KolomIndex = EersteKolom;
    }
    zetTb(Q(fg->Text()));
    // Set before fg_EnterCell, which takes RegelNummer from it while a row is being edited.
    g.BewerkRegel = fg->Row();
    tb->show();
    fg_EnterCell();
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
    // The pick list is made the first time its column is entered. One that already exists on the
    // screen under this name is reused, and its handlers are then pointed at this object. It is
    // filled again on each visit.
    if (fg->Col() == KeuzeKolom && KeuzeKolom >= 0) {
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
        // In column 0 the list is hidden and let go, not deleted, so the next visit to the pick
        // column finds it by name.
        cbo->hide();
        cbo = nullptr;
    }
    ZoekTekst.clear();
    if (fg)
        dblRegelTop = fg->CellTop();
}

void clsFlexgridTest::fg_LostFocus()
{
    if (!fg)
        return;
    // A grid without data rows is filled with blank ones to suit its height: 430 pixels are 6450
    // twips, which makes 30 rows. The row count comes first, then the header row is fixed.
    if (fg->Rows() < 2) {
        // The height in twips (15 a pixel) over 215, halves to even.
        fg->setRows(static_cast<int>(std::nearbyint(fg->height() * 15.0 / 215.0)));
        fg->setFixedRows(1);
    }
    blnKeyCode = false;
}

void clsFlexgridTest::fg_Click()
{
    if (!gebonden())
        return;
    // A click while a newly added row is unfinished gives that row up before the cursor moves.
    if (blnRegelToegevoegd && ZoekenAan == 0)
        BreekBewerkingAf();
    if (!fg)
        return;
    // Outside these two menus a click selects a row, so the cursor goes to the first free column
    // and not to the column clicked.
    if (HuidigeMenuknop != "menuknop123" && HuidigeMenuknop != "menuknop112") {
        fg->setCol(fg->FixedCols());
        KolomIndex = fg->FixedCols();
    }
    fg_GotFocus();
}

// In the bookkeeping window a double click acts as Enter on the screens named here. The code sits
// in a variable because Tb_KeyDown takes it by reference.
void clsFlexgridTest::fg_DblClick()
{
    if (!gebonden() || !boekhouding())
        return;
    const std::string& k = HuidigeMenuknop;
    if (R().dubbelklikIsEnter || knop9() == "menuknop5" || knop9() == "menuknop3" || k == "menuknop62"
        || k == "menuknop61") {
        int code = 13;
        Tb_KeyDown(code, 0);
    }
}

// Keys belong to the edit box. Space, paging keys and arrows that still reach the grid give a
// message and move the focus to the box.
void clsFlexgridTest::fg_KeyDown(int& KeyCode, int)
{
    if (KeyCode >= 32 && KeyCode <= 40) {
        MDI().MsgBox("Hier mag ik niet komen.");
        if (tb) {
            tb->show();
            tb->setFocus();
        }
    }
}

// A click during an edit undoes it: the row gets its copy back from column 1 onwards, while column
// 0 stays as it is. The smaller of the two counts keeps the loop inside both the grid and the
// copy.
void clsFlexgridTest::fg_MouseDown(int, int, double, double)
{
    if (!fg)
        return;
    auto& g = G();
    if (!BewerkModus.empty() && g.BewerkRegel != 0) {
        KolomIndex = 0;
        BewerkModus.clear();
        const int n = std::min(fg->Cols(), static_cast<int>(g.RegelKopie.size()));
        for (int c = 1; c < n; ++c)
            fg->setTextMatrix(g.BewerkRegel, c, g.RegelKopie[static_cast<size_t>(c)]);
    }
}

void clsFlexgridTest::Tb_GotFocus()
{
    // Each time the box gets the focus, the mask starts afresh, so a mask filled earlier does not
    // refuse new digits.
    intWisPositie = 0;
    blnMaskerVol = false;
    if (!gebonden())
        return;
    // A message that begins with "Wilt" puts the focus on the third button, provided there is one.
    if (R().administratieKeuze && MDI().PaneelTekst().rfind("Wilt", 0) == 0) {
        auto k = knoppen();
        if (k.size() > 2)
            k[2]->setFocus();
    }
    hostGotFocus();
    if (fg)
        zetTb(Q(fg->Text()));
}

void clsFlexgridTest::Cbo_GotFocus()
{
    if (!gebonden() || !cbo)
        return;
    auto& g = G();
    // The list is laid over the cell: its position is that of the grid plus that of the cell
    // inside it.
    cbo->move(fg->x() + fg->CellLeft(), fg->y() + fg->CellTop());
    if (g.ComboVernieuwen == 0) {
        cbo->setEnabled(g.WijzigenToegestaan == -1);
        const int col = fg->Col();
        int breedte = cbo->width();
        // The widths are in pixels and a later test overrides an earlier one, so comboKolomBreedte
        // has the last word and uses the width of the column itself.
        if (R().artikelScherm && col == 1)
            breedte = 233;
        if (R().artikelScherm && col == 6)
            breedte = 13;
        if (R().grootboekScherm && col < 4)
            breedte = 167;
        if (R().grootboekScherm && col == 6)
            breedte = 40;
        if (R().grootboekScherm && HuidigeMenuknop == "menuknop123")
            breedte = fg->ColWidth(col);
        if (R().comboKolomBreedte) {
            breedte = fg->ColWidth(col);
            cbo->raise();
        }
        cbo->resize(breedte, cbo->height());
    } else {
        cbo->setEnabled(true);
        cbo->raise();
        host_->VulCombo1(*cbo);
        // Filling runs host code, so the list is tested again before it gets the focus.
        if (cbo)
            cbo->setFocus();
    }
    BewerkModus = "Wijzigen";
    if (cbo && cbo->isVisible())
        cbo->showPopup();
}

void clsFlexgridTest::Cbo_KeyDown(int& KeyCode, int)
{
    if (!gebonden() || !cbo)
        return;
    auto& g = G();
    // Slot 1 keeps a second copy of the row; Insert saves the row there and Esc brings it back, on
    // screens where kopieBewaard is 1.
    auto kopie1 = [&](bool terug) {
        if (terug)
            g.RegelKopie = g.RegelKopieBewaard[1];
        else
            g.RegelKopieBewaard[1] = g.RegelKopie;
    };
    switch (KeyCode) {
    case 13: {
        // An empty choice is refused while the cell value is marked wrong: the focus stays in the
        // list.
        if (cbo->Text().empty() && g.CelWaardeGoed == 0) {
            cbo->setFocus();
            break;
        }
        cbo->lower();
        // Cbo_KeyUp may have put a whole list line in the cell. With "12 Hout" there, the space
        // gives p = 3, so the first three characters of the chosen line are kept and trimmed:
        // "12". A cell without a space takes the whole line.
        const QString cel = Q(fg->Text());
        const int p = cel.indexOf(' ') + 1;
        if (p >= 1)
            fg->setText(S(Q(cbo->Text()).left(p).trimmed()));
        else
            fg->setText(cbo->Text());
        tb->setFocus();
        // A new row stays in "Invoeren" until it is finished; choosing a value must not turn it
        // into a change of an existing row. Esc keeps to the same rule.
        if (BewerkModus != "Invoeren")
            BewerkModus = "Wijzigen";
        if (R().groepenScherm && cbo)
            host_->Combo1_KeyDown(13, 0, *cbo);
        break;
    }
    case 27:
        if (R().kopieBewaard == 1)
            kopie1(true);
        cbo->hide();
        fg->setText(g.OudeTekst(fg->Col()));
        if (BewerkModus != "Invoeren")
            BewerkModus = "Wijzigen";
        tb->setFocus();
        break;
    case 45:
        // The current menu and the row copy are stored before the screen is called, so both are
        // there when the user comes back.
        g.Herkomst = HuidigeMenuknop;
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
    // A key pressed in the list means a cell is being filled, so searching by typing goes off.
    ZoekenAan = 0;
}

// In a right-aligned column the list accepts digits; other characters are dropped by setting the
// code to 0.
void clsFlexgridTest::Cbo_KeyPress(int& KeyAscii)
{
    if (fg && fg->ColAlignment(fg->Col()) == 7 && !numeriekeToets(KeyAscii))
        KeyAscii = 0;
}

// Down copies the line now selected to the cell, so the grid follows the list before Enter
// confirms the choice.
void clsFlexgridTest::Cbo_KeyUp(int& KeyCode, int)
{
    if (KeyCode == 40 && fg && cbo)
        fg->setText(cbo->Text());
}

void clsFlexgridTest::Cbo_LostFocus()
{
    MDI().VerwijderMededeling();
}

// ---------------------------------------------------------------- cell entry and placement

void clsFlexgridTest::KleurRegel(long rijKleur, bool kolomKleur)
{
    // Colouring a cell means moving Col to it, so this ends with Col on the last column. Callers
    // have to set Col back themselves. With kolomKleur the cell at KolomIndex gets its own colour;
    // without it the last fixed column gets the fixed background.
    for (int i = 0; i < fg->Cols(); ++i) {
        fg->setCol(i);
        if (kolomKleur)
            fg->setCellBackColor(i == KolomIndex ? CelKleur : rijKleur);
        else if (fg->FixedCols() > 0 && i == fg->FixedCols() - 1)
            fg->setCellBackColor(fg->BackColorFixed());
        else
            fg->setCellBackColor(rijKleur);
    }
}

void clsFlexgridTest::fg_EnterCell()
{
    if (!gebonden() || !tb || !fgEdit)
        return;
    auto& g = G();
    // A new cell starts with a fresh mask: a full mask in the cell left does not refuse digits here.
    blnMaskerVol = false;
    fgEdit->hide();
    // After Up, Down or no key the cells of the row are not painted; the overlay placed below
    // shows the row by itself.
    const bool verticaal = intKeyCode == 0 || intKeyCode == 38 || intKeyCode == 40;
    if (!bewerkt()) {
        g.BewerkRegel = fg->Row();
        if (!verticaal)
            KleurRegel(RijKleur, true);
        RegelNummer = fg->Row();
    } else {
        if (!verticaal)
            KleurRegel(RijKleur, true);
        // While a row is being edited, RegelNummer stays with that row, even if the grid's cursor
        // is on another one.
        RegelNummer = g.BewerkRegel;
    }
    // KleurRegel may have left Col at the end of the row. It must be right before PlaatsEditBox,
    // which reads the position and text of the current cell.
    fg->setCol(KolomIndex);
    tb->lower();
    PlaatsEditBox(0);
    if (fgEdit)
        fgEdit->show();
}

// The counterpart of the painting in fg_EnterCell: after a vertical move a cell that is still
// plain needs no repainting, so the loop over the columns is skipped.
void clsFlexgridTest::HerstelRijKleur()
{
    if (fg->CellBackColor() != Plain || !(intKeyCode == 0 || intKeyCode == 38 || intKeyCode == 40))
        KleurRegel(Plain, false);
}

// Takes the row colour off and then puts Col back on KolomIndex. A caller that wants another
// column has to set it after this call, or change KolomIndex first.
void clsFlexgridTest::fg_leavecell()
{
    if (!fg)
        return;
    HerstelRijKleur();
    if (!bewerkt()) {
        if (tb)
            tb->lower();
    } else if (tb) {
        tb->raise();
    }
    fg->setCol(KolomIndex);
}

// Lays the edit box over the current cell and the overlay over the whole row, and copies their
// contents from the grid. It has to run again after a change of row, column or text, since neither
// control follows the grid by itself.
void clsFlexgridTest::PlaatsEditBox(int KeyCode)
{
    if (!gebonden() || !tb || !fgEdit)
        return;
    const int col = fg->Col();
    // Alignment changes for codes 0 to 32, as with the plain placement that passes 0; F5, F9 and
    // F10 leave it as it was. ColData holds the greatest input length of the column.
    if (KeyCode >= 0 && KeyCode <= 32) {
        tb->setAlignment(fg->ColAlignment(col) == 7 ? Qt::AlignRight : Qt::AlignLeft);
        tb->SetMaxLength(fg->ColData(col));
    }
    const int x = fg->CellLeft();
    const int y = fg->CellTop();
    // Cell positions are relative to the grid, while the box is a child of the container, so the
    // position of the grid is added.
    tb->setGeometry(fg->x() + x, fg->y() + y, fg->CellWidth(), fg->CellHeight());
    zetTb(Q(fg->Text()));
    tb->SetBackColor(CelKleur);
    if (fg->Row() < 2)
        tb->lower();
    else
        tb->raise();
    fgEdit->move(fgEdit->x(), tb->y());
    // The third grid is kept one row height above the overlay and so moves along with the current
    // row.
    if (AlleenOmzetRekeningen == -1) {
        if (FlexGrid* g3 = host_->MSHFlexGrid3())
            g3->move(g3->x(), fgEdit->y() - fg->RowHeight(1));
    }
    if (col == KeuzeKolom && cbo)
        cbo->move(tb->x(), cbo->y());
    fgEdit->setCols(fg->Cols());
    int breedte = 0;
    for (int i = 0; i < fg->Cols(); ++i) {
        fgEdit->setColWidth(i, fg->ColWidth(i));
        fgEdit->setTextMatrix(0, i, fg->TextMatrix(fg->Row(), i));
        fgEdit->setColAlignment(i, fg->ColAlignment(i));
        // The last column holds the row key used by sorting and is left out of the overlay's
        // width, although its text is copied.
        if (i < fg->Cols() - 1)
            breedte += fg->ColWidth(i);
    }
    // Subtracting the horizontal scroll position keeps the overlay's columns above those of the
    // grid.
    fgEdit->setGeometry(fg->x() + fg->viewport()->x() - fg->horizontalScrollBar()->value(), tb->y(), breedte,
        fg->RowHeight(std::max(fg->Row(), 0)));
    fgEdit->setRowHeight(0, fgEdit->height());
    // Restoring comes before saving; the other way round the stripped policies would be stored as
    // the originals.
    if (lngTabKeyBehaviour != 0) {
        HerstelTabStops();
        BewaarTabStops();
    }
    tb->SetMaxLength(fg->ColData(col));
}

void clsFlexgridTest::fg_Scroll()
{
    if (!gebonden())
        return;
    // Scrolling that comes from the class's own key moves is passed over, otherwise the cursor
    // would jump to the top row while an arrow key is moving it.
    if (intKeyCode == 37 || intKeyCode == 39 || blnKeyCode)
        return;
    // The edited row keeps the cursor during scrolling; the box goes to the back so that it does
    // not float over another row.
    if (bewerkt()) {
        if (tb)
            tb->lower();
        return;
    }
    // When browsing, the current row follows the scroll bar: the old row loses its colour and the
    // top row becomes current.
    fg_leavecell();
    fg->setRow(fg->TopRow());
    if (tb && tb->isVisible()) {
        const QRect zicht = fg->viewport()->geometry();
        const int top = fg->viewport()->y() + fg->rowViewportPosition(fg->Row() - fg->FixedRows());
        // The box moves when the row lies inside the visible part; a row partly above it does not
        // count.
        if (top >= zicht.top() && top < zicht.bottom()) {
            tb->move(fg->x() + fg->viewport()->x() + fg->columnViewportPosition(fg->Col()), fg->y() + top);
            fg->setRow(fg->TopRow());
            if (intKeyCode == 27 && R().regelInvoer)
                fg->setRow(fg->Rows() - 1);
        }
    }
    Muis(*fg);
}

// ---------------------------------------------------------------- edit-box keys

void clsFlexgridTest::EindStap()
{
    // True in the last column but one, the last one open for input: with 6 columns that is column
    // 4. Clearing the flag there lets fg_Scroll react again.
    if (fg && fg->Cols() == fg->Col() + 2)
        blnKeyCode = false;
}

// Receives each key press of the edit box, adjusts the shared state and passes the key to its own
// method. Setting KeyCode to 0 along the way stops the box from acting on the key, and the order
// matters: the methods rely on the mode settled here.
void clsFlexgridTest::Tb_KeyDown(int& KeyCode, int Shift)
{
    if (!gebonden())
        return;
    auto& g = G();
    if (fg->Col() > 0 && HuidigeMenuknop == "menuknop1")
        g.WijzigenToegestaan = -1;
    // Digits of the numeric block become ordinary digits: 97 becomes 49, the code of "1".
    if (KeyCode >= 96 && KeyCode <= 105)
        KeyCode -= 48;
    // Above F5 just F9, F10, comma and full stop get through.
    if (KeyCode > 116 && KeyCode != 120 && KeyCode != 121 && KeyCode != 188 && KeyCode != 190)
        KeyCode = 0;
    // A fresh press of a key: whatever its last press left for its release is gone.
    std::erase(gezochteToetsen_, KeyCode);
    if (KeyCode != 9 && tb)
        tb->setFocusPolicy(Qt::ClickFocus);
    if (R().editVakAchter && tb)
        tb->lower();
    if (!BewerkModus.empty() && fg->Col() == 0)
        ZoekenAan = 0;
    // A navigation key during a search ends both the search text and the mode. The methods for
    // these keys test BewerkModus, so it has to be empty before they run. The flag keeps fg_Scroll
    // quiet during the move.
    if (KeyCode >= 33 && KeyCode <= 40 && ZoekenAan == -1) {
        ZoekTekst.clear();
        CelBewerken = 0;
        BewerkModus.clear();
        blnKeyCode = true;
    }
    // Ctrl switches the last button between change and print.
    auto k = knoppen();
    if (Shift == 2 && !R().geenCtrlWissel && !k.empty()) {
        QPushButton* b = k.back();
        if (b->text() == "&Wijzigen") {
            b->setText("Af&drukken");
            return;
        }
        if (b->text() == "Af&drukken") {
            b->setText("&Wijzigen");
            return;
        }
    }
    // This screen opens a change with Ctrl and Down. Other screens leave Ctrl (2) and Alt (4)
    // combinations alone, as the next test shows.
    if (R().btwIndeling && fg->Col() == 2 && Shift == 2 && KeyCode == 40)
        BewerkModus = "Wijzigen";
    if ((Shift == 2 || Shift == 4) && !R().btwIndeling)
        return;
    // Stored before the key is handled, because fg_EnterCell, fg_leavecell and fg_Scroll look at
    // it to tell vertical moves from sideways ones.
    intKeyCode = KeyCode;
    switch (KeyCode) {
    case 0:
        PlaatsEditBox(0);
        EindStap();
        break;
    case 8:
        if (R().backspaceDoor) {
            stuurDoor(8);
        } else if (R().relatieVoorkeuren) {
            if (!tbText().isEmpty())
                tb->setText(tbText().left(tbText().size() - 1));
            else
                g.CelWaardeGoed = 0;
        }
        EindStap();
        break;
    case 9:
        MoveToCell(static_cast<int>(lngTabKeyBehaviour));
        EindStap();
        break;
    case 13:
        ToetsEnter();
        break;
    case 27:
        ToetsEsc();
        break;
    case 33:
    case 34:
    case 35:
    case 36:
        ToetsPagina(KeyCode);
        break;
    case 37:
        ToetsLinks();
        break;
    case 38:
        ToetsOmhoog(Shift);
        break;
    case 39:
        ToetsRechts();
        break;
    case 40:
        ToetsOmlaag(Shift);
        break;
    case 45:
        ToetsInvoegen(KeyCode);
        break;
    case 46:
        ToetsVerwijderen(KeyCode);
        break;
    case 112:
        if (host_)
            host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
        EindStap();
        break;
    case 113:
        CelBewerken = 0;
        EindStap();
        break;
    case 114:
        EindStap();
        break;
    case 116:
        ToetsF5();
        break;
    case 120:
    case 121:
        ToetsFunctie(KeyCode);
        break;
    default:
        ToetsTypen(KeyCode);
        break;
    }
}

// Page Down first tries to open the pick list. Otherwise the four keys become move codes: Page Up
// 6, Page Down 5, End 7 and Home 8. The row does not move during an edit.
void clsFlexgridTest::ToetsPagina(int& KeyCode)
{
    if (KeyCode == 34 && ToonKeuzeLijst())
        return;
    if (BewerkModus.empty())
        MoveToCell(KeyCode == 33 ? 6 : KeyCode == 34 ? 5 : KeyCode == 35 ? 7 : 8);
    if (!fg)
        return;
    // Three outcomes: not passed on, passed on and then finished here as well, or passed on and
    // left to the screen.
    if (R().pagina != Doorsturen::Nee) {
        stuurDoor(KeyCode);
        if (R().pagina == Doorsturen::DoorEnStop)
            return;
    }
    fg_GotFocus();
    EindStap();
}

// Moves one column left unless the column may not change or a row is being edited. The refusals
// give a message, the edit case stays silent.
void clsFlexgridTest::ToetsLinks()
{
    auto& g = G();
    MDI().VerwijderMededeling();
    if (KolomWisselen == 0) {
        melding("U kunt hier niet naar de vorige kolom.");
        return;
    }
    if (R().relatieVoorkeuren && fg->Col() == EersteKolom) {
        melding("U kunt hier niet naar de vorige kolom.");
        return;
    }
    if (!BewerkModus.empty())
        return;
    blnKeyCode = false;
    zetTb(Q(g.OudeTekst(fg->Col())));
    MoveToCell(2);
    if (!fg)
        return;
    // KolomIndex has to take over the new column before fg_EnterCell, which otherwise puts the
    // cursor back in the old one.
    KolomIndex = fg->Col();
    if (R().linksRechtsDoor)
        stuurDoor(37);
    fg_EnterCell();
    EindStap();
}

void clsFlexgridTest::ToetsRechts()
{
    MDI().VerwijderMededeling();
    // A bookkeeping row without a key in column 0 has no other columns to go to.
    if (boekhouding() && fg->TextMatrix(fg->Row(), 0).empty())
        return;
    if (KolomWisselen == 0) {
        melding("U kunt hier niet naar de volgende kolom.");
        return;
    }
    if (!BewerkModus.empty())
        return;
    blnKeyCode = false;
    MoveToCell(1);
    if (!fg)
        return;
    KolomIndex = fg->Col();
    if (R().linksRechtsDoor)
        stuurDoor(39);
    fg_EnterCell();
    EindStap();
}

// Goes one row up when browsing. Shift is passed along because MoveToCell marks the row being left
// when it is 1.
void clsFlexgridTest::ToetsOmhoog(int Shift)
{
    MDI().VerwijderMededeling();
    // Keeps fg_Scroll from moving the cursor to the top row when this step scrolls the grid.
    if (fg->Col() == 0 && BewerkModus.empty())
        blnKeyCode = true;
    if (R().btwIndeling && !blnKeyCode)
        stuurDoor(38);
    if (BewerkModus.empty()) {
        int code = 4;
        MoveToCell(code, Shift);
    }
    if (!fg)
        return;
    if (R().omhoog != Doorsturen::Nee) {
        stuurDoor(38);
        if (R().omhoog == Doorsturen::DoorEnStop)
            return;
    }
    fg_GotFocus();
    // On row 1 the cursor leaves the grid for the first text field of the screen.
    if (R().mutatieOverzicht && fg && fg->Row() == 1 && HuidigeMenuknop == "menuknop33") {
        if (QWidget* t = host_->Text1(0))
            t->setFocus();
    }
    EindStap();
}

// In the pick column of a row being edited, Down opens the list and the row stays the same; the
// VAT layout screen skips this and moves on even during an edit.
void clsFlexgridTest::ToetsOmlaag(int Shift)
{
    if (!R().btwIndeling && ToonKeuzeLijst())
        return;
    MDI().VerwijderMededeling();
    if (fg->Col() == 0 && BewerkModus.empty())
        blnKeyCode = true;
    if (BewerkModus.empty() || R().btwIndeling) {
        int code = 3;
        MoveToCell(code, Shift);
    }
    if (!fg)
        return;
    if (R().omlaag == Doorsturen::DoorEnStop) {
        // In the pick column the key is not handed over to the screen; the method finishes the
        // step itself.
        if (fg->Col() != KeuzeKolom) {
            stuurDoor(40);
            return;
        }
    } else if (R().omlaag == Doorsturen::Door) {
        stuurDoor(40);
    }
    fg_GotFocus();
    EindStap();
}

// Begins a new row from column 0. The row is added by MoveInsert through code 9, which does
// nothing unless BewerkModus is "Invoeren".
void clsFlexgridTest::ToetsInvoegen(int& KeyCode)
{
    if ((knop9() == "menuknop3" && !R().factuurRegels) || HuidigeMenuknop == "menuknop61") {
        KeyCode = 0;
        intKeyCode = 0;
        return;
    }
    if (HuidigeMenuknop == "menuknop1") {
        BewerkModus = "Invoeren";
        CelBewerken = -1;
    }
    if (knop9() == "menuknop5" || knop10() == "menuknop10" || knop10() == "menuknop12")
        return;
    auto k = knoppen();
    if (fg->Col() > 0 || ZoekenAan == -1 || k.size() < 2)
        return;
    // The second button has to read "&Invoeren"; with any other caption the screen has no
    // inserting and the key does nothing to the rows.
    if (k[1]->text().trimmed() != "&Invoeren") {
        EindStap();
        return;
    }
    if (fg->Col() == 0)
        MoveToCell(9);
    if (!fg)
        return;
    if (R().regelInvoer && isGetal(fg->TextMatrix(fg->Row(), 0)))
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
    EindStap();
}

// Deletes the current row from column 0 once all refusals are passed. Where KeyCode becomes 0, the
// edit box does not delete a character either. Through code 10, MoveDelete removes a row if
// BewerkModus is "Verwijderen".
void clsFlexgridTest::ToetsVerwijderen(int& KeyCode)
{
    auto& g = G();
    if ((knop9() == "menuknop3" && !R().factuurRegels) || HuidigeMenuknop == "menuknop61") {
        KeyCode = 0;
        intKeyCode = 0;
        return;
    }
    if (knop9() == "menuknop5")
        return;
    if (knop9() == "menuknop7") {
        KeyCode = 0;
        return;
    }
    if (knop10() == "menuknop10" || knop10() == "menuknop12")
        return;
    if (fg->Col() > 0 || ZoekenAan == -1 || knoppen().size() < 2)
        return;
    if (g.CelWijzigbaar == 0) {
        KeyCode = 0;
        return;
    }
    if (R().regelInvoer) {
        stuurDoor(46);
        // The screen deals with the line; the edit box must not take the key as well,
        // or it deletes a character of the line number the cursor stands on.
        KeyCode = 0;
        return;
    }
    MoveToCell(10);
    EindStap();
}

void clsFlexgridTest::ToetsF5()
{
    auto& g = G();
    if (knop9() == "menuknop5" && g.PostenPerFactuur == 0)
        return;
    // Switched between -1 and 0 before the screen gets the key, so the screen already sees the new
    // value.
    ToonAllePosten = ToonAllePosten == -1 ? 0 : -1;
    stuurDoor(116);
    if (!fg)
        return;
    if (AlleenOmzetRekeningen == -1 && fgEdit) {
        if (FlexGrid* g3 = host_->MSHFlexGrid3()) {
            g3->move(g3->x(), fgEdit->y() - fg->RowHeight(1));
            g3->raise();
        }
    }
    // The screen may have filled the grid anew, so the box and overlay are laid over the current
    // row again.
    PlaatsEditBox(116);
    EindStap();
}

void clsFlexgridTest::ToetsFunctie(int& KeyCode)
{
    if ((HuidigeMenuknop == "menuknop1" || knop9() == "menuknop3" || knop9() == "menuknop6") && R().f9Door) {
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
        if (!fg)
            return;
        // The box is placed again after the screen has handled F9 or F10, as the cell may hold
        // another text by then.
        PlaatsEditBox(KeyCode);
    }
    EindStap();
}

// Handles the keys without a method of their own. On several lists a letter typed in column 0 does
// not search there but in a description column: the column is sorted, the letter is searched for
// and the cursor is put in that column.
void clsFlexgridTest::ToetsTypen(int& KeyCode)
{
    auto& g = G();
    const bool numeriek = numeriekeToets(KeyCode);
    if (R().letterInGetalKolomWeigeren && fg->ColAlignment(fg->Col()) == 7 && !numeriek) {
        KeyCode = 0;
        return;
    }
    const std::string& code = HuidigeMenuknop;
    // Browsing in column 0 with something other than a digit, Shift or Space; those three stay in
    // column 0.
    const bool bladeren
        = fg->Col() == 0 && BewerkModus.empty() && !numeriek && KeyCode != 16 && KeyCode != 32;
    // sorteer is the column to sort on and doel the one to end in; -1 in sorteer means no jump.
    int sorteer = -1, doel = -1;
    if (R().artikelScherm && (code == "menuknop1" || code == "menuknop63" || knop9() == "menuknop3")
        && bladeren) {
        sorteer = doel = 2;
    } else if (R().grootboekScherm && (code == "menuknop1" || code == "menuknop71" || knop9() == "menuknop3")
        && bladeren) {
        sorteer = doel = 1;
    } else if (R().grootboekScherm && (code == "menuknop31" || code == "menuknop32") && bladeren) {
        CelBewerken = 0;
        sorteer = doel = 1;
    } else if (!R().regelInvoer && (code == "menuknop1" || knop9() == "menuknop5") && BewerkModus.empty()
        && fg->Col() == 0 && KeyCode >= 65 && KeyCode <= 90) {
        sorteer = 1;
        doel = -2; // the search column, once the search has set it
    }
    if (sorteer >= 0) {
        bool aflopend = true;
        // SortCol moves the cursor to the column and empties the search text. Tb_KeyUp therefore
        // sees the start of a new search and sorts once more, this time ascending.
        SortCol(sorteer, aflopend);
        int k = KeyCode;
        Tb_KeyUp(k, 0);
        // The key is noted after the search made here, since Tb_KeyUp would otherwise skip that
        // search. The real release then finds the note and does not search for the letter a second
        // time.
        gezochteToetsen_.push_back(KeyCode);
        if (doel == -2)
            doel = KolomIndex;
        if (!fg)
            return;
        // Setting the column from code raises no cell event: enter the cell here, so that
        // the edit box holds the text of the column the cursor now stands in.
        fg->setCol(doel);
        fg_EnterCell();
        return;
    }
    if (R().factuurRegels && numeriek)
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
    if (R().btwIndeling || code == "menuknop123") {
        BewerkModus = "Wijzigen";
        CelBewerken = -1;
        g.CelWijzigbaar = -1;
        g.CelMetOpmaak = -1;
    }
    if (fg && tb && (tb->x() < 0 || tb->y() < 0)) {
        fg->CellTop();
        fg->CellLeft();
    }
    EindStap();
}

// Steps back one stage at a time: an unfinished row is given up in column 0, a list is handed to
// the screen, and elsewhere code 12 goes one column back or closes the screen.
void clsFlexgridTest::ToetsEsc()
{
    auto& g = G();
    auto k = knoppen();
    if ((k.size() == 4 || R().btwCodes) && fg->Col() == 0 && k.size() > 3)
        k[3]->setEnabled(true);
    // On the last row, in column 0 and without an edit, Esc acts as a click on the first button.
    if (R().regelInvoer && BewerkModus.empty() && fg->Col() == 0 && fg->Rows() == fg->Row() + 1) {
        host_->Command1_Click(0);
        return;
    }
    // The screen hears of Esc before the edit is broken off, so it still finds BewerkModus filled.
    if (R().regelInvoer && !BewerkModus.empty() && (HuidigeMenuknop == "menuknop1" || knop9() == "menuknop3"))
        stuurDoor(27);
    if (!fg)
        return;
    if (fg->Col() == 0 && (!BewerkModus.empty() || R().regelInvoer)) {
        BreekBewerkingAf();
        return;
    }
    if (boekhouding() && BewerkModus.empty() && fg->Col() == 0) {
        stuurDoor(27);
        return;
    }
    MoveToCell(12);
    if (!fg)
        return;
    KolomIndex = fg->Col();
    // The column reached counts as the last one sorted, so a following SortCol on it obeys the
    // direction asked for.
    g.LaatsteSorteerKolom = fg->Col();
    fg_GotFocus();
    EindStap();
}

namespace {

// Looks at the form alone: one or two digits, again one or two, then two to four, with hyphens or
// slashes. "99-99-99" passes too. It protects the leading zeros of a date in ToetsEnter.
bool isDatum(const QString& t)
{
    static const QRegularExpression re(R"(^\s*\d{1,2}[-/]\d{1,2}[-/]\d{2,4}\s*$)");
    return re.match(t).hasMatch();
}

} // namespace

// Enter confirms the cell. The text is tidied, checked against the pick list, for emptiness and
// for a double key, then reported to the screen, and at the end the cursor moves on. A failed
// check returns early and leaves the cursor in place.
void clsFlexgridTest::ToetsEnter()
{
    auto& g = G();
    if (R().enterDoor) {
        stuurDoor(13);
        return;
    }
    // Both calls are made before the test, so Enter is still passed on to the screen when the
    // first one has shown its message.
    const bool wijzigKnop = MeldWijzigKnop();
    const bool doorgestuurd = StuurEnterDoor();
    if (wijzigKnop || doorgestuurd || !fg)
        return;
    // Formatted cells still hold unfilled mask places and perhaps doubled separators; both are
    // removed before the value is used.
    if (g.CelMetOpmaak == -1 && !(R().boekingsScherm && fg->Col() == 6)) {
        QString t = tbText();
        t.remove('#');
        t.replace("..", ".");
        t.replace(",,", ",");
        // An amount that ends in a separator is completed: "12," with two decimals becomes
        // "012,00" and is then formatted.
        if (t.endsWith('.') || t.endsWith(','))
            t = Q(FormatGetal(S("0" + t + QString(intDecimalen, '0')), 2));
        const int nul = t.indexOf('0');
        const int min = t.indexOf('-');
        // Zeros before a minus sign are dropped: in "00-5" the minus is at 2, so two zeros go and
        // "-5" is left. A date keeps its zeros, since its hyphens are no signs.
        if (nul >= 0 && !isDatum(t) && min >= 0 && nul < min) {
            for (int weg = 0; weg < min; ++weg) {
                const int p = t.indexOf('0');
                if (p < 0)
                    break;
                t.remove(p, 1);
            }
        }
        zetTb(t);
        VerwijderVoorloopNullen();
    }
    // True when an edited pick cell has text or a value marked good; from there on the value has
    // to occur in the list.
    const bool v
        = !BewerkModus.empty() && (!fg->Text().empty() || g.CelWaardeGoed == -1) && fg->Col() == KeuzeKolom;
    if (R().btwIndeling && v && !IsWaardeInLijst()) {
        MeldBTWCodeBereik();
        zetTb(Q(g.OudeTekst(2)));
        CelBewerken = -1;
        fg_EnterCell();
        if (tb)
            tb->setCursorPosition(0);
        return;
    }
    if (R().btwCodes) {
        // An account typed here that the ledger lacks is made as a VAT account.
        bool ok = false;
        const long long reken = Q(fg->TextMatrix(fg->Row(), 2)).trimmed().toLongLong(&ok);
        if (!(ok && host_->BestaatRekening(reken)) && v && !IsWaardeInLijst()) {
            if (ok)
                host_->MaakBTWRekening(reken, "BTW " + fg->TextMatrix(fg->Row(), 1));
            return;
        }
    }
    if (!R().btwIndeling && !R().btwCodes && v && !IsWaardeInLijst()) {
        melding("Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
        return;
    }
    // An empty or wrong value keeps the cursor in the cell.
    if (g.CelWaardeGoed == 0 && !MagVerderGaan())
        return;
    // A double key sends the cursor back to column 0; ControleerDubbeleSleutel has emptied the
    // cell and given the message.
    if (BewerkModus == "Invoeren" && ControleerDubbeleSleutel()) {
        fg->setCol(0);
        return;
    }
    // An edited cell goes to the screen and the step to the next cell follows. When browsing with
    // EnterNaarScherm on, the screen gets Enter and nothing else happens here.
    if (BewerkModus == "Wijzigen" || BewerkModus == "Invoeren")
        stuurDoor(13);
    else if (BewerkModus.empty() && EnterNaarScherm == -1) {
        stuurDoor(13);
        return;
    }
    if (!fg)
        return;
    if (tbText().isEmpty() && g.CelWaardeGoed == 0 && fg->Col() > 0)
        return;
    if (HuidigeMenuknop == "menuknop1212" && g.CelWaardeGoed == 0)
        return;
    if ((fg->Col() == EersteKolom && fg->Col() > 0) || KolomWisselen == -1)
        MoveToCell(11);
    if (!fg)
        return;
    KolomIndex = fg->Col();
    fg_GotFocus();
    EindStap();
}

// ---------------------------------------------------------------- moving between cells

void clsFlexgridTest::HerlaadEnPlaats()
{
    zetTb(Q(fg->Text()));
    PlaatsEditBox(0);
}

void clsFlexgridTest::VerwijderLegeRegel()
{
    fg->RemoveItem(fg->Row());
    BewerkModus.clear();
}

// Carries out a move by its code: 0 focus, 1 right, 2 left, 3 down, 4 up, 5 page down, 6 page up,
// 7 last row, 8 first row, 9 insert, 10 delete, 11 confirm with Enter, 12 back with Esc, 13 scroll
// the row into view, 14 go to RegelNummer and KolomIndex. The old cell is left first, so a refused
// move has lost its row colour too.
void clsFlexgridTest::MoveToCell(int& varMoveBehaviour, int& Shift)
{
    if (!gebonden())
        return;
    auto& g = G();
    fg_leavecell();
    // A refusal holds for one move; the value 1 is cleared as soon as it has been used.
    if (g.VerplaatsingWeigeren == 1) {
        g.VerplaatsingWeigeren = 0;
        return;
    }
    const int code = varMoveBehaviour;
    if (code == 1 || code == 2)
        ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    const bool invoerStaat = bewerkt() && CelBewerken == -1;
    // Ends a sideways move: during cell editing the box is placed, and when browsing with the
    // search on, the column reached is sorted ascending, so typing can search in it at once.
    auto zijwaartsEinde = [&] {
        if (CelBewerken == -1)
            PlaatsEditBox(0);
        if (CelBewerken != 0)
            return;
        if (ZoekenAan == -1 && fg) {
            bool aflopend = false;
            SortCol(fg->Col(), aflopend);
        }
    };
    switch (code) {
    case 0:
        fg->setFocus();
        if (fg)
            zetTb(Q(fg->Text()));
        break;
    case 1:
        fg->setCellBackColor(RijKleur);
        fg->setText(S(tbText()));
        // The last column holds the row key and is not entered. With 6 columns the cursor moves on
        // from columns 0 to 3; in column 4 it stays, or goes back to 0 in the service planning.
        if (fg->Col() < fg->Cols() - 2) {
            fg->setCol(fg->Col() + 1);
            KolomIndex = fg->Col();
        } else {
            if (servicePlanning())
                fg->setCol(0);
            KolomIndex = fg->Col();
        }
        zijwaartsEinde();
        break;
    case 2:
        zetTb(Q(fg->TextMatrix(fg->Row(), fg->Col())));
        fg->setText(S(tbText()));
        if (fg->Col() > 0)
            fg->setCol(fg->Col() - 1);
        KolomIndex = fg->Col();
        zijwaartsEinde();
        break;
    case 3:
    case 4:
    case 5:
    case 6: {
        // Moving off a row that was left empty removes it, unless it is one of the last two rows
        // or the search is on.
        if (fg->TextMatrix(fg->Row(), 1).empty() && fg->Text().empty() && fg->Row() < fg->Rows() - 2
            && fg->Col() == 0 && ZoekenAan == 0)
            VerwijderLegeRegel();
        if (!R().btwIndeling) {
            // A row being edited can be left from column 0 only, and the pick column keeps the
            // cursor altogether.
            if ((fg->Col() > 0 && !BewerkModus.empty()) || (fg->Col() == KeuzeKolom && KeuzeKolom > 0))
                return;
            if ((code == 3 || code == 5) && fg->Col() == KeuzeKolom && !BewerkModus.empty())
                return;
        }
        // Shift with an arrow marks the current row for printing before the cursor leaves it.
        if (Shift == 1)
            SelecteerRegelsVoorAfdrukken(*fg);
        if (R().factuurRegels && fg->Col() == 1)
            return;
        if (R().btwIndeling || !(bewerkt() && CelBewerken == -1)) {
            int d = 1;
            if (code == 5 || code == 6) {
                const int h = std::max(fg->CellHeight(), 1);
                // A page is what fits in the height less four rows: 400 pixels with rows of 20
                // gives 16. A grid lower than four rows would give a negative step and uses 1
                // instead.
                d = static_cast<int>(std::nearbyint(static_cast<double>(fg->height() - 4 * h) / h));
                if (d < 0)
                    d = 1;
            }
            if (code == 3 || code == 5) {
                // Moves down stop at the last row. Moves up stop at row 1 below a header; without
                // a header they go up a single row.
                fg->setRow(fg->Row() + d < fg->Rows() ? fg->Row() + d : fg->Rows() - 1);
            } else if (fg->Row() - d > 1) {
                fg->setRow(fg->Row() - d);
            } else if (fg->FixedRows() > 0) {
                fg->setRow(1);
            } else if (fg->Row() >= 1) {
                fg->setRow(fg->Row() - 1);
            }
        }
        HerlaadEnPlaats();
        break;
    }
    case 7:
    case 8:
        if (fg->Text().empty() && fg->Row() < fg->Rows() - 2 && fg->Col() == 0)
            VerwijderLegeRegel();
        if (R().factuurRegels && fg->Col() == 1)
            return;
        if ((fg->Col() > 0 && !BewerkModus.empty()) || (fg->Col() == KeuzeKolom && KeuzeKolom > 0))
            return;
        if (invoerStaat)
            break;
        fg->setRow(code == 7 ? fg->Rows() - 1 : 1);
        HerlaadEnPlaats();
        break;
    case 9:
        MoveInsert();
        if (!fg)
            return;
        break;
    case 10:
        MoveDelete();
        break;
    case 11: {
        fg->setTextMatrix(fg->Row(), fg->Col(), S(tbText()));
        // The text is kept apart because giving the grid the focus runs fg_GotFocus, which fills
        // the box again from the grid.
        const std::string vastgelegd = S(tbText());
        fg->setFocus();
        if (!fg)
            return;
        const int uitlijning = fg->ColAlignment(fg->Col());
        // An empty value marked wrong holds the cursor in place, except in a right-aligned pick
        // column.
        if (vastgelegd.empty() && g.CelWaardeGoed == 0
            && (uitlijning == 1 || (uitlijning == 7 && fg->Col() != KeuzeKolom)))
            return;
        fg->setText(vastgelegd);
        if (BewerkModus == "Verwijderen")
            return;
        // The grid's focus above painted this row as the current row again; moving on
        // to the next row takes that off, as leaving the cell does.
        auto volgendeRij = [&] {
            // HerstelRijKleur runs Col along the whole row, so the column is remembered and set
            // again before the row changes.
            const int kolom = fg->Col();
            HerstelRijKleur();
            fg->setCol(kolom);
            fg->setRow(fg->Row() + 1);
        };
        if (fg->Col() < fg->Cols() - 2) {
            if (Q(fg->Text()).trimmed().isEmpty())
                fg->setText("");
            // A sideways step of 0 means input goes down the column: the cursor stays in it and
            // moves to the next row.
            fg->setCol(fg->Col() + BepaalZijSprong());
            if (BepaalZijSprong() == 0 && fg->Row() < fg->Rows() - 1)
                volgendeRij();
        } else if (fg->Col() == fg->Cols() - 2) {
            // After the last input column the row is finished: the cursor goes to the first free
            // column of the next row, the mode is cleared and the last button is enabled again.
            fg->setCol(fg->FixedCols());
            if (fg->Row() < fg->Rows() - 1)
                volgendeRij();
            BewerkModus.clear();
            blnKeyCode = true;
            auto k = knoppen();
            if (!k.empty())
                k.back()->setEnabled(true);
            blnRegelToegevoegd = false;
        }
        PlaatsEditBox(0);
        break;
    }
    case 12: {
        // Esc drops the typed value, so the cell counts as good again and cannot block the next
        // move.
        g.CelWaardeGoed = -1;
        if (!BewerkModus.empty()) {
            if (fg->Col() == fg->Cols() - 1) {
                zetTb(Q(fg->Text()));
            } else {
                zetTb(Q(g.OudeTekst(fg->Col())));
                fg->setText(S(tbText()));
            }
        }
        if (fg->Col() > EersteKolom) {
            const int z = BepaalZijSprong();
            if (z <= fg->Col())
                fg->setCol(fg->Col() - z);
            // Back in column 0 the change is over: browsing starts again and the last button can
            // be used.
            if (fg->Col() == 0 && BewerkModus == "Wijzigen") {
                BewerkModus.clear();
                auto k = knoppen();
                if (!k.empty())
                    k.back()->setEnabled(true);
            }
            PlaatsEditBox(0);
        } else if (fg->Col() == EersteKolom || fg->Col() == 0 || servicePlanning()) {
            const int z = BepaalZijSprong();
            // From the first column Esc closes the screen. The method returns at once, as the grid
            // may be gone after that.
            if (z != 0 || fg->Row() == 1) {
                host_->Unload();
                return;
            }
            if (fg->Row() > 1) {
                fg->setRow(fg->Row() - 1);
                return;
            }
            PlaatsEditBox(0);
        } else {
            PlaatsEditBox(0);
        }
        break;
    }
    case 13: {
        fg->setCol(KolomIndex);
        RegelNummer = fg->Row();
        const int zichtbaar = fg->TopRow();
        // The last visible row is read at the bottom of the viewport. Below the last row rowAt
        // gives -1, which puts onder under FixedRows, and the test then leaves the scroll position
        // alone.
        const int onder = fg->FixedRows() + fg->rowAt(fg->viewport()->height() - 1);
        if (fg->Row() < zichtbaar || (onder >= fg->FixedRows() && fg->Row() > onder))
            fg->setTopRow(fg->Row());
        break;
    }
    case 14:
        // The target is not passed in: MSHZoekFunctie puts it in RegelNummer and KolomIndex before
        // asking for this move.
        fg->setTopRow(RegelNummer);
        fg->setRow(RegelNummer);
        fg->setCol(KolomIndex);
        zetTb(Q(fg->Text()));
        fg_EnterCell();
        break;
    default:
        break;
    }
    if (fgEdit)
        fgEdit->update();
}

// ---------------------------------------------------------------- rows: insert, delete, abandon

void clsFlexgridTest::MoveInsert()
{
    if (BewerkModus != "Invoeren")
        return;
    blnSleutelBestaat = true;
    const int n = fg->Rows() - 1;
    // An empty last column means the row has no key yet and is unfinished. One at the bottom is
    // removed before a new row is made.
    for (int i = 1; i <= n; ++i) {
        if (fg->TextMatrix(i, fg->Cols() - 1).empty() && fg->Rows() > 2) {
            if (i == fg->Rows() - 1)
                fg->RemoveItem(i);
            else
                return; // an unfinished row above the last one: no room is made
        }
    }
    blnRegelToegevoegd = true;
    const int r = fg->Row();
    fg->setRows(fg->Rows() + 1);
    // Rows are copied from the bottom up so that none is overwritten before it has moved: with 6
    // rows and the cursor on row 2, row 4 goes to 5, then 3 to 4 and 2 to 3.
    for (int i = fg->Rows() - 2; i >= r; --i) {
        for (int j = 0; j < fg->Cols(); ++j)
            fg->setTextMatrix(i + 1, j, fg->TextMatrix(i, j));
    }
    const int laatste = fg->Rows() - 1;
    if (R().regelInvoer) {
        bool ok = false;
        // The last row is now a copy of the one above it, so its line number is raised: a copied 7
        // becomes 8.
        const long long nr = Q(fg->TextMatrix(laatste, 0)).trimmed().toLongLong(&ok);
        if (ok)
            fg->setTextMatrix(laatste, 0, std::to_string(nr + 1));
    }
    // A spare row at the bottom exists while the new row is entered and is removed again at the
    // end.
    if (fg->Rows() > 2)
        fg->AddItem("");
    for (int j = 0; j < fg->Cols(); ++j)
        fg->setTextMatrix(fg->Row(), j, "");
    fg_leavecell();
    if (!fg->TextMatrix(fg->Row(), 0).empty())
        fg->setRow(fg->Row() + 1);
    PlaatsEditBox(0);
    fg_EnterCell();
    if (fg->Rows() > 2)
        fg->RemoveItem(fg->Rows() - 1);
}

// Removes the current row, but only in the mode "Verwijderen". The master-data screens get the key
// first, and the mode is tested after that, so the screen can still set or clear it.
void clsFlexgridTest::MoveDelete()
{
    if (R().stamGegevens)
        stuurDoor(46);
    if (!fg || BewerkModus != "Verwijderen")
        return;
    // The single data row is emptied instead of removed, so there is still a row below the header.
    // Its last column stays filled.
    if (fg->Rows() == 2) {
        for (int j = 0; j <= fg->Cols() - 2; ++j)
            fg->setTextMatrix(fg->Row(), j, "");
    } else if (fg->Rows() > 2) {
        fg->RemoveItem(fg->Row());
    }
    // Only the line-numbered screens renumber their last row; elsewhere column 0 is a record key.
    if (R().regelInvoer) {
        bool ok = false;
        const int laatste = fg->Rows() - 1;
        // A last row numbered 8 becomes 7 after one line has gone; a number that cannot be read is
        // left alone.
        const long long nr = Q(fg->TextMatrix(laatste, 0)).trimmed().toLongLong(&ok);
        if (ok)
            fg->setTextMatrix(laatste, 0, std::to_string(nr - 1));
    }
    zetTb(Q(fg->Text()));
    BewerkModus.clear();
}

// Returns true when the key typed in column 0 already occurs in another row. Left-aligned key
// columns (alignment 1) are not checked, and an empty key is never double.
bool clsFlexgridTest::ControleerDubbeleSleutel()
{
    blnSleutelBestaat = false;
    if (fg->ColAlignment(0) == 1 || fg->Col() != 0)
        return false;
    const std::string t = S(tbText());
    for (int i = 1; i < fg->Rows(); ++i) {
        if (i == fg->Row())
            continue;
        if (!t.empty() && t == fg->TextMatrix(i, fg->Col())) {
            // A key equal to the old text of the cell was not changed, so it does not count as
            // double.
            if (G().OudeTekst(0) == t)
                return false;
            fg->setCol(0);
            fg->setText("");
            fg->setFocus();
            blnSleutelBestaat = true;
            melding("Dit sleutelveld bestaat al. Voer een andere waarde in.");
            return true;
        }
    }
    MDI().VerwijderMededeling();
    return false;
}

// Gives up an unfinished row, known by its empty last column, and returns to browsing. On the
// listed menus the search goes on again first.
void clsFlexgridTest::BreekBewerkingAf()
{
    CelBewerken = 0;
    const std::string& k = HuidigeMenuknop;
    if (k == "menuknop63" || k == "menuknop64" || k == "menuknop71" || k == "menuknop72" || k == "menuknop75")
        ZoekenAan = -1;
    if (Q(MDI().Caption()).contains("ServicePlanning", Qt::CaseInsensitive))
        return;
    const int n = R().laatsteRegelNietAfbreken ? fg->Rows() - 2 : fg->Rows() - 1;
    for (int i = 1; i <= n; ++i) {
        if (!fg->TextMatrix(i, fg->Cols() - 1).empty())
            continue;
        fg_leavecell();
        // The last row and a lone data row are not removed, so the grid keeps a row to stand on.
        if (fg->Row() >= 1 && fg->Row() <= fg->Rows() - 1 && i < fg->Rows() - 1 && fg->Rows() > 2)
            fg->RemoveItem(i);
        zetTb(Q(fg->Text()));
        fg_EnterCell();
        blnRegelToegevoegd = false;
        BewerkModus.clear();
        MDI().VerwijderMededeling();
        // After the removal the row count is lower; a row found above the new last row ends the
        // search for unfinished rows.
        if (i < fg->Rows() - 1) {
            MDI().SetFocus();
            return;
        }
    }
    BewerkModus.clear();
    if (R().regelInvoer) {
        fg_leavecell();
        // Line-entry screens end on the last row.
        fg->setRow(fg->Rows() - 1);
        fg_EnterCell();
        MDI().SetFocus();
    }
}

// ---------------------------------------------------------------- typed-character filter

void clsFlexgridTest::Tb_KeyPress(int& KeyAscii)
{
    if (!gebonden() || !tb)
        return;
    auto& g = G();
    const int col = fg->Col();
    const int uitlijning = fg->ColAlignment(col);
    auto caretEinde = [&] { tb->setCursorPosition(tb->text().size()); };
    // Outside cell editing the character is swallowed. The code further down has by then written
    // it into the box itself and set CelBewerken to 0; letting it through would enter it twice.
    auto slotRegel = [&] {
        if (!(bewerkt() && CelBewerken == -1))
            KeyAscii = 0;
    };
    // The separator position starts at 3; MaakInvoerOp replaces it on the screens that have their
    // own.
    auto maakOp = [&] {
        QString tekst = tbText().trimmed();
        int komma = 3;
        MaakInvoerOp(tekst, fg->ColData(col), komma, KeyAscii);
    };
    if (KeyAscii == 8) {
        if (!BewerkModus.empty())
            CelBewerken = -1;
        if (g.CelWijzigbaar == 0) {
            KeyAscii = 0;
            return;
        }
        // With the cursor at the start there is nothing before it to delete, so it goes to the end
        // first.
        if (tb->cursorPosition() == 0)
            caretEinde();
        if (g.CelMetOpmaak == 0 && !BewerkModus.empty() && !tbText().isEmpty() && g.CelWijzigbaar == -1)
            caretEinde();
        if (g.CelMetOpmaak == -1)
            maakOp();
        // The key of an existing row is fixed; it can be typed for a new row but not changed, so
        // Backspace is refused as well.
        if (col == 0 && BewerkModus == "Wijzigen") {
            KeyAscii = 0;
            melding("Het sleutelveld kan niet gewijzigd worden.");
        }
        slotRegel();
        return;
    }
    if (KeyAscii == 9 || KeyAscii == 13 || KeyAscii == 27) {
        KeyAscii = 0;
        if (col == KeuzeKolom)
            g.CelWijzigbaar = -1;
        slotRegel();
        return;
    }
    if ((KeyAscii == '.' || KeyAscii == ',') && col == 0 && !R().stamGegevens)
        KeyAscii = 0;
    if ((R().btwCodes || R().relatieVoorkeuren) && col == 1) {
        melding("U kunt de omschrijving niet wijzigen.");
        KeyAscii = 0;
    }
    if (R().regelInvoer && col == 0)
        KeyAscii = 0;
    // The date mask in column 6 is ten characters long, so a cursor at 10 stands behind a full
    // date and goes back to the start to type it anew.
    if (R().boekingsScherm
        && ((col == 7 && tb->cursorPosition() != 0) || (col == 6 && tb->cursorPosition() == 10)))
        tb->setCursorPosition(0);
    if (R().btwIndeling)
        tb->setText(QString(QChar(static_cast<char16_t>(KeyAscii))));
    if (g.CelWijzigbaar == 0
        && (col == KeuzeKolom || uitlijning == 7 || uitlijning == 1 || g.CelMetOpmaak == -1)) {
        KeyAscii = 0;
        return;
    }
    // A right-aligned column takes digits, comma, minus and full stop.
    if (uitlijning == 7 && !numeriekeToets(KeyAscii) && KeyAscii != 44 && KeyAscii != 45 && KeyAscii != 46
        && KeyAscii != 188 && KeyAscii != 190) {
        KeyAscii = 0;
        return;
    }
    // Pick codes are typed in capitals: "a" (97) becomes "A" (65).
    if (KeyAscii >= 97 && KeyAscii <= 122 && col == KeuzeKolom)
        KeyAscii -= 32;
    if (HuidigeMenuknop == "menuknop123" && col == 5)
        BewerkModus = "Wijzigen";
    if (HuidigeMenuknop == "menuknop1212") {
        if (!numeriekeToets(KeyAscii)) {
            host_->MSHFlexGrid1_KeyPress(KeyAscii);
            if (fg)
                zetTb(Q(fg->Text()));
            return;
        }
        if (fg->Row() != 1 && fg->Row() != 2 && fg->Row() != 9)
            KeyAscii = 0;
    }
    if (col == 0 && BewerkModus == "Wijzigen") {
        KeyAscii = 0;
        melding("Het sleutelveld kan niet gewijzigd worden.");
    }
    if (g.CelMetOpmaak == -1) {
        maakOp();
    } else if (bewerkt()) {
        const QString teken = KeyAscii > 0 ? QString(QChar(static_cast<char16_t>(KeyAscii))) : QString();
        QString t = tbText();
        if (CelBewerken == -1) {
            CelBewerken = 0;
            int caret = tb->cursorPosition();
            // A cell of one character is replaced as a whole, wherever the cursor stands.
            if (t.size() == 1 && KeyAscii != 0) {
                t.clear();
                caret = 0;
            }
            // The first character keeps just what is left of the cursor. zetTb puts the cursor at
            // the start, so typing "x" over "abc" gives "x".
            if (KeyAscii != 32 && KeyAscii != 0 && KeyAscii != '-')
                t = t.left(caret) + teken;
            else if (KeyAscii == '-')
                t = "-";
        } else {
            if (KeyAscii == 32)
                t += ' ';
            else if (KeyAscii != 0 && KeyAscii != '-')
                t += teken;
            else if (KeyAscii == '-') {
                // In text a minus goes at the end; in a number it is a sign and goes in front, so
                // "12" becomes "-12".
                if (uitlijning == 1)
                    t += '-';
                else if (uitlijning == 7)
                    t = '-' + t;
            }
        }
        tb->setText(t);
        caretEinde();
        // The cell follows the box at each character, except in column 0, where the key is not
        // written to the grid here.
        if (col >= 1)
            fg->setText(S(t));
    }
    slotRegel();
}

// ---------------------------------------------------------------- cell formats and checks

void clsFlexgridTest::MaakInvoerOp(QString& Tekst, int Lengte, int& KommaPositie, int& KeyAscii)
{
    // Fits one typed character into a masked value such as "12######,##", where "#" is a place
    // still open. The mask M, the separator position K (counted from 1, 0 for none) and the
    // greatest length are settled first; then separator, minus, Backspace and digit each have
    // their own branch.
    const QString sep = decimaal();
    const int col = fg->Col();
    QString E = tbText();
    if (KeyAscii == 8)
        blnMaskerVol = false;
    // A full mask refuses further characters; a minus still gets through, because it changes the
    // sign and needs no open place. Backspace has just cleared the flag.
    if (blnMaskerVol && KeyAscii != 45) {
        KeyAscii = 0;
        tb->setCursorPosition(tb->text().size());
        return;
    }
    // Mask and separator position by screen and cell.
    const int L = Lengte;
    QString M(std::max(L, 0), '#');
    int K = KommaPositie;
    switch (R().boekingsScherm ? 1 : R().factuurRegels ? 2 : 0) {
    case 1:
        // Column 6 takes a date, whose hyphens are part of the mask, so there is no separator
        // position.
        if (col == 6) {
            M = "##-##-####";
            K = 0;
        } else if (col == 7 || col == 9) {
            // Eight places, the separator at position 9 and two decimals.
            M = "########.##";
            K = 9;
        } else {
            K = 0;
        }
        break;
    case 2:
        if (col >= 3 && col <= 5)
            K = L - 3;
        else if (col == 6) {
            M = "########.##";
            K = L - 2;
        } else {
            K = L - 2;
        }
        break;
    default:
        if (R().btwCodes || R().btwIndeling)
            K = 0;
        else if (R().artikelScherm)
            K = 6;
        else if (R().grootboekScherm)
            K = 10;
        else if (R().relatieVoorkeuren)
            K = fg->Row() == 9 ? 3 : 0;
        break;
    }
    KommaPositie = K;
    // The decimals are what is left after the separator: length 11 with the separator at 9 gives
    // 2.
    intDecimalen = K >= 1 ? L - K : 0;
    // A zero in the cell is no value yet: a digit or a sign starts the value anew, and a
    // minus typed first is kept (formatting "-,00" would give "0,00" and lose it). The
    // booking screen's amount then also gets its sign from the line on the first digit.
    if (numeriekeToets(KeyAscii) || KeyAscii == 43 || KeyAscii == 45) {
        const auto waarde = leesGetal(S(E));
        if (waarde && *waarde == 0)
            E = E.trimmed().startsWith('-') ? "-" : "";
    }
    if (intDecimalen == 2 || intDecimalen == 3)
        E = Q(FormatGetal(S(E), intDecimalen));
    // A column with length 0 takes no input: the cell is emptied and the character dropped.
    if (fg->ColData(col) == 0) {
        fg->setTextMatrix(fg->Row(), col, "");
        KeyAscii = 0;
        zetTb(E);
        fg_EnterCell();
        return;
    }
    if (!numeriekeToets(KeyAscii) && KeyAscii != 43 && KeyAscii != 44 && KeyAscii != 45 && KeyAscii != 46
        && KeyAscii != 8) {
        KeyAscii = 0;
        zetTb(E);
        return;
    }
    // The mask gets the separator of the locale, so the full stop written in it above may become a
    // comma.
    if (K >= 1 && K <= M.size())
        M[K - 1] = sep[0];
    if (KeyAscii != 8)
        intWisPositie = 0;
    else
        blnWisModus = true;
    E = E.trimmed();
    int caret = 0;
    // An empty amount gets its sign before its first digit, from the journal kind, the relation
    // kind and, for "N", the kind of account. A typed minus skips this, because the user then
    // chooses the sign.
    if (R().boekingsScherm && col == 7 && E.isEmpty() && KeyAscii != 45) {
        const std::string soort = HuidigDagboek[1];
        const std::string& rel = HuidigeRelatieSoort;
        const bool gevuld = !fg->TextMatrix(fg->Row(), 3).empty() && !fg->TextMatrix(fg->Row(), 4).empty();
        if (soort == "I" && rel == "C" && !E.startsWith('-'))
            E = "-" + E;
        if (gevuld && soort == "I" && rel.empty() && E.startsWith('-'))
            E = E.mid(1);
        if (gevuld && soort == "V" && rel.empty() && !E.startsWith('-'))
            E = "-" + E;
        bool ok = false;
        const long long reken = Q(fg->TextMatrix(fg->Row(), 1)).trimmed().toLongLong(&ok);
        if (ok && soort == "N" && rel.empty()
            && host_->RekeningSoort(reken) == std::optional<std::string>("O") && !E.trimmed().startsWith('-'))
            E = "-";
    }
    if (KeyAscii == ',' || KeyAscii == '.') {
        KeyAscii = 0;
        // The open places before the separator are filled with zeros in front: in "12######,##"
        // with K = 9 there are 6, so the value becomes "00000012,##" and the cursor goes to the
        // first decimal.
        const int n = static_cast<int>(E.left(K).count('#'));
        if (n > 0) {
            E = QString(n, '0') + E.left(K - n - 1) + sep + "##";
            caret = K;
        }
    } else if (KeyAscii == '-') {
        if (E.size() <= fg->ColData(col)) {
            // The minus works as a switch: "-5" becomes "5" and "5" becomes "-5". A leading zero
            // gives up its place to the sign, so the length stays the same.
            if (E.startsWith('-'))
                E = E.mid(1);
            else if (E.startsWith('0'))
                E = "-" + E.mid(1);
            else
                E = "-" + E;
            KeyAscii = 0;
        }
        fg->setText(S(E));
    } else if (KeyAscii == 8) {
        // Looks for the last filled place: in "12######,##" pos becomes 2.
        int pos = 1;
        while (pos < E.size() && E[pos] != '#')
            ++pos;
        intWisPositie = pos;
        if (E.size() >= pos && pos >= 1 && E[pos - 1] != '#') {
            // A separator or sign is passed over, so Backspace takes the digit before it.
            for (const QChar c : { QChar(','), QChar('.'), QChar('-') }) {
                if (E[pos - 1] == c && pos > 1)
                    --pos;
            }
            intWisPositie = pos;
            // From the deleted place on, the mask comes back: pos 2 in "12######,##" keeps "1" and
            // adds the last ten characters of the mask, giving "1#######,##".
            E = E.left(pos - 1) + M.right(E.size() - pos + 1);
        } else if (M.size() >= pos) {
            E = M.left(M.size() - E.trimmed().size()) + E;
            KeyAscii = 0;
        }
    } else {
        const QChar c(static_cast<char16_t>(KeyAscii));
        // The first open place counted from 1, or 0 when there is none. An empty value starts the
        // mask: 5 gives "5#######,##". Then 3 finds j = 2 and gives "53######,##".
        const int j = static_cast<int>(E.indexOf('#')) + 1;
        if (j <= L) {
            const QString rest = blnWisModus ? E.mid(j) : M.mid(j);
            if (!E.startsWith('-'))
                E = j == 0 ? c + M.mid(1) : E.left(j - 1) + c + rest;
            else
                E = j == 0 ? QString("-") + c + M.mid(2) : "-" + E.mid(1, j - 2) + c + rest;
            // The character is in the text already, so the box must not add it again. A last place
            // that is no longer open means the mask is full.
            KeyAscii = 0;
            if (!E.endsWith('#'))
                blnMaskerVol = true;
        }
        // A digit may have landed on the separator's place; the separator is put back there.
        if (K >= 1 && E.size() >= K)
            E[K - 1] = sep[0];
        if (E.size() > L)
            E = E.left(L);
        const int eerste = static_cast<int>(E.indexOf('#')) + 1;
        caret = eerste >= 2 ? eerste - 1 : static_cast<int>(E.size());
        if (R().boekingsScherm && col == 6) {
            // Once the day is complete it is checked: "45-##-####" opens the day again and sets
            // the cursor to the first place.
            if (caret == 3 && E.left(2).toInt() > 31) {
                E = "##-" + E.mid(3, 7);
                // The month likewise: "12-13-####" goes back to "12-##-####".
                caret = 1;
            } else if (caret == 6 && E.mid(3, 2).toInt() > 12) {
                E = E.left(2) + "-##-" + E.mid(6, 4);
                caret = 4;
            }
        }
    }
    zetTb(E);
    tb->setCursorPosition(caret);
    Tekst = E;
}

// Checks the typed value against the pick list and records the result in CelWaardeGoed. A line
// with a space is compared by the part before it, so "21 Hoog" matches "21"; a line without one is
// compared as a whole, ignoring case.
bool clsFlexgridTest::IsWaardeInLijst()
{
    auto& g = G();
    fg->setText(S(tbText()));
    QString cel = Q(fg->Text());
    cel.remove('#');
    bool gevonden = false;
    for (int i = 0; cbo && i < cbo->count() && !gevonden; ++i) {
        const QString item = cbo->itemText(i);
        const int spatie = item.indexOf(' ');
        if (spatie >= 0)
            gevonden = item.left(spatie) == cel;
        else
            gevonden = item.compare(cel, Qt::CaseInsensitive) == 0;
    }
    if (!gevonden && !cel.isEmpty())
        g.CelWaardeGoed = 0;
    if (gevonden && !cel.isEmpty()) {
        g.CelWaardeGoed = -1;
        MDI().VerwijderMededeling();
    }
    // A value not found still passes if the flag is on, which can happen for an empty cell: that
    // one does not switch the flag off.
    const bool antwoord = gevonden || g.CelWaardeGoed == -1;
    if (HuidigeMenuknop == "menuknop123" && g.CelWaardeGoed == 0 && KolomIndex == 4)
        melding("Voer een geldig BTW-Nummer in om verder te gaan.");
    if (tb)
        tb->setCursorPosition(0);
    CelBewerken = -1;
    return antwoord;
}

// An empty box stops the cursor in a right-aligned column, and in any other column while the value
// is marked wrong, unless the screen allows empty cells.
bool clsFlexgridTest::MagVerderGaan()
{
    if (R().legeCelMagVerder)
        return true;
    return !(tbText().trimmed().isEmpty() && (fg->ColAlignment(fg->Col()) == 7 || G().CelWaardeGoed == 0));
}

// Strips zeros in front and writes the result to box and cell. "007" becomes "7" and "00,50"
// becomes "0,50"; the zero before a separator and a lone "0" stay.
void clsFlexgridTest::VerwijderVoorloopNullen()
{
    QString E = tbText();
    while (E.startsWith('0') && E.size() > 1 && E.indexOf(',') != 1 && E.indexOf('.') != 1) {
        E = E.mid(1);
        fg->setText(S(E));
    }
    zetTb(E);
    fg->setText(S(E));
}

void clsFlexgridTest::MeldBTWCodeBereik()
{
    if (const auto bereik = host_->BTWCodeBereik()) {
        melding("Deze waarde is niet mogelijk. De laagste waarde is " + std::to_string(bereik->first)
            + " en de hoogste is " + std::to_string(bereik->second) + ".");
    }
}

// ---------------------------------------------------------------- host rules and notices

int clsFlexgridTest::BepaalZijSprong()
{
    // The number of columns Enter and Esc step sideways. With 0 the cursor stays in its column and
    // changes row.
    if (R().zijSprongVanScherm)
        return host_->cpZijSprong();
    return (HuidigeMenuknop == "menuknop123" || R().btwIndeling) ? 0 : 1;
}

// Returns true when Enter has been answered with the hint to use the change button, and ToetsEnter
// then stops. This concerns browsing in the first column of screens with four buttons.
bool clsFlexgridTest::MeldWijzigKnop()
{
    const std::string& k = HuidigeMenuknop;
    const bool melden = BewerkModus.empty() && knoppen().size() == 4 && fg->Col() == EersteKolom
        && k != "menuknop1" && k != "menuknop123" && knop9() != "menuknop3" && knop9() != "menuknop5"
        && knop10() != "menuknop10" && !R().geenWijzigKnopMelding;
    if (melden) {
        if ((ZoekenAan == -1 && CelBewerken == 0) || ZoekenAan == 0) {
            melding("Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.");
            return true;
        }
        MDI().VerwijderMededeling();
        return false;
    }
    // The message about the list of administrations stays; other messages are cleared.
    if (MDI().PaneelTekst().rfind("De administraties staan in", 0) != 0)
        MDI().VerwijderMededeling();
    return false;
}

// On the mutation overview Enter belongs to the screen while browsing. The result true tells
// ToetsEnter that the key has been dealt with.
bool clsFlexgridTest::StuurEnterDoor()
{
    if (!(boekhouding() && BewerkModus.empty()
            && (knop9() == "menuknop5" || knop9() == "menuknop3" || HuidigeMenuknop == "menuknop61")))
        return false;
    if (!R().mutatieOverzicht)
        return false;
    stuurDoor(13);
    return true;
}

// Opens the pick list if the cursor is in its column, a row is being edited, changes are allowed
// and the list exists. On false the caller treats the key as an ordinary move.
bool clsFlexgridTest::ToonKeuzeLijst()
{
    auto& g = G();
    if (fg->Col() == KeuzeKolom && fg->Col() >= 0 && !BewerkModus.empty() && g.WijzigenToegestaan == -1
        && cbo) {
        cbo->setEnabled(true);
        cbo->show();
        cbo->setFocus();
        cbo->raise();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- key release and search

void clsFlexgridTest::Tb_KeyUp(int& KeyCode, int)
{
    // Esc was finished on its press; its release must not start anything, since the screen may
    // already be closing.
    if (KeyCode == 27 || !gebonden() || !tb)
        return;
    auto& g = G();
    // F5 released on the pick column during editing runs the press handler with F4 and stops, so
    // it neither sorts nor searches.
    if (fg->Col() == KeuzeKolom && KeyCode == 116 && CelBewerken == -1) {
        int f4 = 115;
        Tb_KeyDown(f4, 0);
        laatGebeurtenissenLopen();
        return;
    }
    auto kleur = [&] { tb->SetForeColor(fg->Col() != 0 ? 0 : tb->BackColor()); };
    if (R().boekingsScherm)
        kleur();
    if (blnStartFormulier)
        blnStartFormulier = false;
    if (boekhouding() && (KeyCode == 37 || KeyCode == 39) && ZoekenAan == -1)
        SorteerNaKolomWissel(KeyCode);
    if (!fg)
        return;
    if (KeyCode >= 96 && KeyCode <= 105)
        KeyCode -= 48;
    // ToetsTypen leaves a key here when it has searched for it on the press. The entry is taken
    // out now, so a later press of the same key counts again.
    const auto gezocht = std::find(gezochteToetsen_.begin(), gezochteToetsen_.end(), KeyCode);
    const bool alGezocht = gezocht != gezochteToetsen_.end();
    if (alGezocht)
        gezochteToetsen_.erase(gezocht);
    if (KeyCode == 115 || (KeyCode > 116 && KeyCode != 120 && KeyCode != 190))
        KeyCode = 0;
    // The flag for masked input follows the column's alignment: 7 turns it on. It is settled on
    // release, so it is ready for the next character in Tb_KeyPress.
    if (fg->Col() != KeuzeKolom && fg->Col() != 0)
        g.CelMetOpmaak = fg->ColAlignment(fg->Col()) == 7 ? -1 : 0;
    if (KeyCode == 13
        && MDI().PaneelTekst()
            == "Uit welke administratie wilt u gegevens overnemen (kies een administratie en druk op "
               "Enter)?") {
        if (QWidget* s = host_->Scherm())
            s->setFocus();
    }
    if (host_->Tag() == "F3 Is actief" && KeyCode == 114) {
        QLineEdit* t3 = host_->Text3();
        QLabel* l3 = host_->Label3();
        if (R().boekingsScherm) {
            if (fg->Col() == 0) {
                if (l3) {
                    l3->setText("Zoek naar: ");
                    l3->show();
                }
            } else {
                KeyCode = 0;
                return;
            }
        }
        auto k = knoppen();
        if (t3) {
            t3->show();
            t3->setFocus();
            if (!k.empty())
                t3->setGeometry(t3->x(), k[0]->y(), t3->width(), k[0]->height());
        }
        if (l3 && !k.empty())
            l3->setGeometry(l3->x(), k[0]->y(), l3->width(), k[0]->height());
    } else if (KeyCode == 114 && fg->Col() != 0) {
        KeyCode = 0;
    }
    if (knop9() == "menuknop4")
        kleur();
    // Tried before the search, since a letter can be a button's shortcut as well as the start of a
    // search.
    if (fg->Col() == EersteKolom && ((KeyCode >= 65 && KeyCode <= 90) || KeyCode == 45 || KeyCode == 46)) {
        if (SpringNaarKnop(KeyCode))
            return;
    }
    if (KeyCode == 110)
        KeyCode = 190;
    if (KeyCode >= 37 && KeyCode <= 40)
        ZoekTekst.clear();
    const bool typen = (KeyCode >= 65 && KeyCode <= 90) || (KeyCode >= 48 && KeyCode <= 57) || KeyCode == 8
        || KeyCode == 16 || KeyCode == 32 || KeyCode == 190;
    if (typen && fg) {
        g.SorteerAflopend = false;
        const bool bladeren = ZoekenAan == -1 && CelBewerken == 0 && !R().boekingsScherm
            && Q(BewerkModus).trimmed().isEmpty();
        // At the start of a new text the column is sorted ascending first, because the search
        // stops at the first row at or past the text. SortCol clears the text, so it may not run
        // between two characters of one word.
        if (Q(ZoekTekst).trimmed().isEmpty() && bladeren && !alGezocht)
            SortCol(fg->Col(), g.SorteerAflopend);
        if (fg && BewerkModus.empty() && bladeren && !alGezocht)
            MSHZoekFunctie(KeyCode, KolomIndex);
        if (!fg)
            return;
        // Which side is copied depends on the search: with it on, the cell is shown in the box;
        // with it off, the box is written to the cell. A double key is not written.
        if (!BewerkModus.empty() && ZoekenAan == -1)
            zetTb(Q(fg->Text()));
        if (!BewerkModus.empty() && ZoekenAan == 0 && !blnSleutelBestaat)
            fg->setText(S(tbText()));
        if (fg->Rows() == 2)
            tb->move(tb->x(), fg->y() + fg->CellTop());
    }
    if (fg && tb) {
        if (fg->Rows() > 1)
            tb->raise();
        else
            tb->lower();
    }
}

// Search by typing: the key is added to ZoekTekst, column Index is read from the top for the first
// value at or past it, and code 14 moves the cursor there. The screen may then load the details of
// the row found.
void clsFlexgridTest::MSHZoekFunctie(int KeyCode, int Index)
{
    if (!gebonden())
        return;
    auto& g = G();
    if (R().geenZoeken)
        return;
    if (R().administratieKeuze && ZoekTekst.empty() && KeyCode == 8 && fg->Rows() > 2)
        return;
    QString zoek = Q(ZoekTekst);
    static const int geenTeken[] = { 0, 8, 13, 16, 32, 37, 39, 188, 189, 190 };
    // Keys that are not appended directly. The letters come as key codes and so as capitals; the
    // text comparison below turns the cells to capitals to match.
    if (std::find(std::begin(geenTeken), std::end(geenTeken), KeyCode) == std::end(geenTeken))
        zoek += QChar(static_cast<char16_t>(KeyCode));
    if (R().administratieKeuze && zoek.size() > 10)
        zoek = zoek.left(10);
    // Backspace shortens the text by one, so the search goes back to the earlier, wider result.
    if (KeyCode == 8 && !zoek.isEmpty() && BewerkModus.empty())
        zoek.chop(1);
    if (KeyCode == 188)
        zoek += ',';
    else if (KeyCode == 189)
        zoek += '-';
    else if (KeyCode == 190)
        zoek += '.';
    else if (KeyCode == 32)
        zoek += ' ';
    // Customer numbers are written as two digits, a full stop and three digits.
    if (R().klantNummerPunt && zoek.size() == 3 && KolomIndex == 0 && KeyCode != 8)
        zoek.insert(2, '.');
    ZoekTekst = S(zoek);
    if (R().administratieKeuze) {
        int k = KeyCode;
        host_->MSHFlexGrid1_KeyUp(k, 0);
        if (!fg)
            return;
    }
    g.SorteerAflopend = true;
    KolomIndex = Index;
    fg_leavecell();
    // Drawing stays off while the row is sought and the cursor moved, and goes on again once the
    // box is in place.
    fg->setRedraw(false);
    const int soort = fg->ColAlignment(fg->Col());
    if (soort == 1) {
        const QString gezocht = Q(ZoekTekst).toUpper();
        const int L = static_cast<int>(gezocht.size());
        // If no cell reaches the text, the cursor ends on the last row.
        RegelNummer = fg->Rows() - 1;
        for (int i = 1; i < fg->Rows(); ++i) {
            const QString cel = Q(fg->TextMatrix(i, Index));
            const int s = cel.startsWith('`') || cel.startsWith('\'') ? 1 : 0;
            // Compares as many characters as have been typed: with "BO" the cell "BEER" counts as
            // "BE" and lies before it, "BOOM" counts as "BO" and is taken.
            if (cel.mid(s, L).toUpper() >= gezocht) {
                RegelNummer = i;
                break;
            }
        }
    } else if (soort == 7 && fg->Rows() > fg->FixedRows()) {
        if (ZoekTekst == "0")
            ZoekTekst.clear();
        if (ZoekTekst.empty()) {
            RegelNummer = 1;
        } else if (!isGetal(ZoekTekst)) {
            // The last character made the text unreadable as a number; it is removed and
            // RegelNummer keeps its row.
            ZoekTekst.pop_back();
        } else {
            const float gezocht = static_cast<float>(*leesGetal(ZoekTekst));
            RegelNummer = fg->Rows() - 1;
            for (int i = 1; i < fg->Rows(); ++i) {
                const auto cel = leesGetal(fg->TextMatrix(i, Index));
                // The first number that is not below the typed one wins: 7 among 5, 10 and 20
                // gives the row of 10. Cells that hold no number are skipped.
                if (cel && gezocht <= *cel) {
                    RegelNummer = i;
                    break;
                }
            }
        }
    }
    RegelNummer = std::clamp<int64_t>(RegelNummer, 0, std::max(fg->Rows() - 1, 0));
    MoveToCell(14);
    if (!fg)
        return;
    if (tb)
        tb->move(tb->x(), fg->y() + fg->CellTop());
    fg->setRedraw(true);
    switch (R().naZoeken) {
    case SchermRegels::NaZoeken::Debiteur:
        host_->HaalDebiteurGegevensOp(std::nullopt);
        break;
    case SchermRegels::NaZoeken::DebiteurMetToets:
        host_->HaalDebiteurGegevensOp(116);
        break;
    case SchermRegels::NaZoeken::Relatie:
        host_->HaalRelatieGegevensOp();
        break;
    case SchermRegels::NaZoeken::Niets:
        break;
    }
}

// Returns to the row whose last column equals ZoekTekst, after a sort has moved it. If the text
// occurs more than once the first row is taken; without a match the cursor does not move.
void clsFlexgridTest::SpringNaarPlek()
{
    if (!fg)
        return;
    if (fg->Col() != G().LaatsteSorteerKolom)
        fg->setSort(1);
    for (int i = 1; i < fg->Rows(); ++i) {
        if (fg->TextMatrix(i, fg->Cols() - 1) == ZoekTekst) {
            fg->setRow(i);
            fg->setTopRow(i);
            if (tb)
                tb->raise();
            laatGebeurtenissenLopen();
            break;
        }
    }
}

// Shows a set of records and keeps them for ZoekStringAdvanced. Columns beyond the width of the
// grid are not shown but stay in the kept records; a null is shown as an empty cell.
void clsFlexgridTest::LaadGevondenGegevens(const Records& records)
{
    if (!fg)
        return;
    varGevonden.assign(1, std::vector<std::optional<std::string>>(fg->Cols()));
    if (records.empty())
        return;
    fg->setRows(fg->FixedRows() + static_cast<int>(records.size()));
    for (size_t r = 0; r < records.size(); ++r) {
        for (size_t a = 0; a < records[r].size() && static_cast<int>(a) < fg->Cols(); ++a)
            fg->setTextMatrix(
                fg->FixedRows() + static_cast<int>(r), static_cast<int>(a), records[r][a].value_or(""));
    }
    varGevonden = records;
}

// Shows the loaded records in which each of the first six columns contains its search text,
// whatever the case. It reads varGevonden, not the grid, so a second search is not limited to the
// hits of the first.
void clsFlexgridTest::ZoekStringAdvanced(const std::string& zoeken0, const std::string& zoeken1,
    const std::string& zoeken2, const std::string& zoeken3, const std::string& zoeken4,
    const std::string& zoeken5)
{
    if (!gebonden())
        return;
    auto& g = G();
    MDI().Mededeling("Even geduld alstublieft...", Groen, 0, 0);
    fg_leavecell();
    fg->setRedraw(false);
    fg->setRows(2);
    const std::string* zoeken[] = { &zoeken0, &zoeken1, &zoeken2, &zoeken3, &zoeken4, &zoeken5 };
    int n = 0;
    for (int r = 0; r < g.AantalKlanten; ++r) {
        if (r >= static_cast<int>(varGevonden.size()))
            continue;
        const auto& rec = varGevonden[r];
        bool past = true;
        for (size_t k = 0; k < 6 && past; ++k) {
            // A record with fewer than six columns, or with a null in one of them, does not match,
            // even for an empty search text.
            if (k >= rec.size() || !rec[k]) {
                past = false;
                break;
            }
            past = Q(*rec[k]).contains(Q(*zoeken[k]), Qt::CaseInsensitive);
        }
        if (!past)
            continue;
        ++n;
        fg->AddItem("");
        for (int a = 0; a < fg->Cols() && a < static_cast<int>(rec.size()); ++a)
            fg->setTextMatrix(n, a, rec[a].value_or(""));
        if (fg->TextMatrix(n, 0).empty())
            fg->RemoveItem(n);
    }
    fg->setSort(7);
    if (fg->Rows() > 2 && Q(fg->TextMatrix(fg->Row(), 1)).trimmed().isEmpty())
        fg->RemoveItem(fg->Row());
    SpringNaarPlek();
    // Without hits the remaining row is emptied, so no old record stays on show.
    if (n == 0) {
        for (int a = 0; a < fg->Cols(); ++a)
            fg->setTextMatrix(1, a, "");
    } else if (tb) {
        tb->move(tb->x(), fg->CellTop());
    }
    fg_EnterCell();
    fg->setRedraw(true);
    MDI().VerwijderMededeling();
}

// ---------------------------------------------------------------- sorting, mouse and marking

void clsFlexgridTest::SortCol(int lngColumn, bool& blnDescending)
{
    if (!gebonden() || R().geenSorteren)
        return;
    auto& g = G();
    // The key in the last column identifies the row; SpringNaarPlek uses it to put the cursor back
    // after the sort.
    ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg->setBackColor(Plain);
    fg_leavecell();
    // A newly chosen column is sorted ascending regardless of the flag passed in, and the flag is
    // reset to match.
    if (lngColumn != g.LaatsteSorteerKolom && lngColumn >= 0 && lngColumn < fg->Cols()) {
        fg->setCol(lngColumn);
        if (fg->ColAlignment(fg->Col()) == 7)
            fg->setSort(3);
        else if (fg->ColAlignment(fg->Col()) == 1)
            fg->setSort(7);
        blnDescending = false;
    }
    const int soort = fg->ColAlignment(fg->Col());
    // The caller's flag holds the direction of the next sort. A second call on one column with the
    // same variable therefore reverses the order: first 3 or 7, then 4 or 8.
    if (blnDescending) {
        if (soort == 7 || soort == 1)
            fg->setSort(soort == 7 ? 4 : 8);
        blnDescending = false;
    } else {
        if (soort == 7 || soort == 1)
            fg->setSort(soort == 7 ? 3 : 7);
        blnDescending = true;
    }
    KolomIndex = fg->Col();
    // Column 0 ends in sort order 1, whichever direction was used above.
    if (KolomIndex == 0)
        fg->setSort(1);
    SpringNaarPlek();
    ZoekTekst.clear();
    // Written after SpringNaarPlek, which compares the current column with the one sorted before
    // this call.
    g.LaatsteSorteerKolom = lngColumn;
    laatGebeurtenissenLopen();
}

// On the article list in "menuknop1", a move with Left or Right sorts the column reached. The
// direction is ascending and the flag used by header clicks does not change.
void clsFlexgridTest::SorteerNaKolomWissel(int KeyCode)
{
    if (!(HuidigeMenuknop == "menuknop1" && R().artikelScherm && (KeyCode == 39 || KeyCode == 37)))
        return;
    ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg_leavecell();
    if (fg->ColAlignment(fg->Col()) == 1)
        fg->setSort(7);
    else if (fg->ColAlignment(fg->Col()) == 7)
        fg->setSort(3);
    KolomIndex = fg->Col();
    SpringNaarPlek();
    fg_EnterCell();
}

// Tells a click on the header from one on a row. The header sorts its column, or just gives the
// screen the focus where sorting is not wanted; a row is entered and, on a pick list, chosen.
void clsFlexgridTest::fg_MouseUp(int Button, int Shift, double x, double y)
{
    (void)Button;
    (void)Shift;
    (void)x;
    if (!gebonden())
        return;
    auto& g = G();
    // The header is the band above the data rows.
    const bool kop = fg->FixedRows() > 0 && y < fg->viewport()->y();
    auto focus = [&] {
        if (QWidget* s = host_->Scherm())
            s->setFocus();
    };
    if (kop && R().kopKlikGeeftFocus)
        return focus();
    if (R().regelsScherm) {
        if (kop) {
            focus();
            // On this screen the click sets the first input column: 1 after a header click,
            // otherwise the column clicked.
            EersteKolom = 1;
        } else {
            EersteKolom = fg->Col();
        }
        return;
    }
    if (kop && (knop10() == "menuknop11" || knop9() == "menuknop4"))
        return focus();
    if (kop && bewerkt() && CelBewerken == -1)
        return focus();
    if (kop && HuidigeMenuknop == "menuknop1212")
        return focus();
    if (kop && R().grootboekScherm && HuidigeMenuknop == "menuknop123")
        return focus();
    fg_leavecell();
    if (kop) {
        // The click after the previous header click put the grid on its first column; the
        // clicked column is the one to sort, so that clicks on one header alternate.
        fg->setCol(fg->MouseCol());
        KolomIndex = fg->MouseCol();
        SortCol(fg->MouseCol(), g.SorteerAflopend);
        return;
    }
    fg_EnterCell();
    // A press with code 0 moves nothing; it clears intKeyCode and places the box over the clicked
    // row.
    int nul = 0;
    Tb_KeyDown(nul, 0);
    if (!fg)
        return;
    if (knop9() == "menuknop3" || KlikKiestRij != -1)
        return;
    if (tb)
        tb->lower();
    if (HuidigeMenuknop == "menuknop1")
        return;
    // A click on a row of a pick list picks it and closes the list.
    host_->Unload();
    // The screen has been asked to close, so the grid is let go at once. Callers further up test
    // fg and stop; laatsteGrid_ still lets the destructor remove the handlers.
    fg = nullptr;
}

// The box lies over the grid and catches its clicks. They are passed to the screen first and then
// to fg_MouseUp, as far as muisNaarScherm allows; during cell editing the click stays with the
// text.
void clsFlexgridTest::Tb_MouseUp(int Button, int Shift, double x, double y)
{
    if (!gebonden())
        return;
    if (CelBewerken == -1) {
        fg_leavecell();
        return;
    }
    const auto m = R().muisNaarScherm;
    if (!(m == SchermRegels::MuisNaarScherm::Altijd
            || (m == SchermRegels::MuisNaarScherm::MetRegels && fg->Rows() > 1)))
        return;
    host_->MSHFlexGrid1_MouseUp(Button, Shift, x, y + fg->RowHeight(fg->FixedRows() - 1));
    if (!fg)
        return;
    sngCelTop = fg->CellTop();
    // The top of the cell is passed instead of the height of the mouse, which was measured inside
    // the box.
    fg_MouseUp(Button, Shift, x, sngCelTop);
}

// Brings the overlay and the box up to date with the grid's current row after scrolling, without
// placing everything anew.
void clsFlexgridTest::Muis(FlexGrid& grid)
{
    if (R().relatieVoorkeuren || !fgEdit || !tb)
        return;
    fgEdit->setCols(grid.Cols());
    fgEdit->move(fgEdit->x(), tb->y());
    for (int i = 0; i < grid.Cols(); ++i)
        fgEdit->setTextMatrix(0, i, grid.TextMatrix(grid.Row(), i));
    zetTb(Q(grid.Text()));
    tb->raise();
}

// Tests column 0 of each row for the marking colour. The grid's cursor moves along, and on true it
// stays on the first marked row.
bool clsFlexgridTest::IsIetsGeselecteerd(FlexGrid& grid)
{
    for (int i = 1; i < grid.Rows(); ++i) {
        grid.setRow(i);
        grid.setCol(0);
        if (grid.CellForeColor() == Gemarkeerd)
            return true;
    }
    laatGebeurtenissenLopen();
    return false;
}

// Takes the marking off cell by cell; text in other colours is left as it is. The cursor ends on
// the last cell.
void clsFlexgridTest::DeselectGeselecteerd(FlexGrid& grid)
{
    for (int i = 1; i < grid.Rows(); ++i) {
        grid.setRow(i);
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.setCol(c);
            if (grid.CellForeColor() == Gemarkeerd)
                grid.setCellForeColor(0);
        }
    }
    laatGebeurtenissenLopen();
}

// Marks each data row. In the service planning the progress display moves one step for each row.
void clsFlexgridTest::SelecteerAlles(FlexGrid& grid)
{
    for (int i = 1; i < grid.Rows(); ++i) {
        grid.setRow(i);
        if (servicePlanning())
            MDI().VoortgangStap();
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.setCol(c);
            grid.setCellForeColor(Gemarkeerd);
        }
    }
    laatGebeurtenissenLopen();
}

// Turns the marking of the current row on or off, each cell by its own colour, so a second call
// undoes the first. The mode is cleared as well, which keeps a marked row from being treated as
// one under edit.
void clsFlexgridTest::SelecteerRegelsVoorAfdrukken(FlexGrid& grid)
{
    if (!R().regelsMarkeren)
        return;
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        grid.setCellForeColor(grid.CellForeColor() == Gemarkeerd ? 0 : Gemarkeerd);
        grid.setCellBackColor(Plain);
    }
    BewerkModus.clear();
    auto k = knoppen();
    if (k.size() == 4 && boekhouding())
        k[3]->setText("Af&drukken");
}

// ---------------------------------------------------------------- button shortcuts

bool clsFlexgridTest::SpringNaarKnop(int& KeyCode)
{
    // Moves the focus to the button that belongs to the key and returns true, with the key set to
    // 0. It does not press the button; that is left to the user.
    const int col = fg->Col();
    const int soort = fg->ColAlignment(col);
    // A letter typed in a numeric key column was meant as a shortcut, so the box keeps its digits:
    // "12v" becomes "12".
    if (soort == 7) {
        QString t = tbText();
        QString cijfers;
        for (QChar c : t) {
            if (c.isDigit())
                cijfers += c;
        }
        if (cijfers != t)
            tb->setText(cijfers);
    }
    auto k = knoppen();
    const int aantal = static_cast<int>(k.size());
    struct Snelkoppeling {
        int toets;
        // When set, the shortcut holds while browsing and not during an edit.
        bool alleenBladeren;
        // The number of buttons the screen must have; index is then sure to exist in its list.
        int aantal;
        int index;
        const char* caption;
        // When set, the caption may contain the text instead of being equal to it.
        bool bevat;
    };
    // One key may occur twice: 87 stands for two captions on the fourth button, and the caption on
    // the screen decides which line applies.
    static const Snelkoppeling tabel[] = {
        { 45, true, 4, 1, "&Invoeren", false },
        { 46, true, 4, 2, "&Verwijderen", false },
        { 65, true, 4, 0, "&Afsluiten", false },
        { 87, true, 4, 3, "&Wijzigen", false },
        { 69, false, 4, 2, "&Excel", false },
        { 68, false, 3, 2, "&d", true },
        { 80, false, 3, 1, "&P", true },
        { 87, false, 4, 3, "&Word", false },
    };
    if (col == 0 && soort == 1) {
        for (const auto& s : tabel) {
            if (KeyCode != s.toets || (s.alleenBladeren && !BewerkModus.empty()) || aantal != s.aantal)
                continue;
            QPushButton* b = k[s.index];
            const QString cap = b->text();
            const bool past = s.bevat ? cap.contains(s.caption, Qt::CaseSensitive) : cap == s.caption;
            if (past && b->isEnabled()) {
                b->setFocus();
                KeyCode = 0;
                return true;
            }
        }
    }
    if (col == 0 && soort == 7 && aantal == 4) {
        // Delete and Insert are turned into the letters V and I, which the loop below finds as the
        // marked letters of the delete and insert buttons.
        if (KeyCode == 46)
            KeyCode = 86;
        else if (KeyCode == 45)
            KeyCode = 73;
    }
    if (col == 0 && soort == 7) {
        const QChar toets = QChar(static_cast<char16_t>(KeyCode)).toUpper();
        for (QPushButton* b : k) {
            const QString cap = b->text();
            // The letter after "&" is the shortcut. A caption without one, or with "&" as its last
            // character, is skipped.
            const int amp = cap.indexOf('&');
            if (amp < 0 || amp + 1 >= cap.size())
                continue;
            if (cap[amp + 1].toUpper() == toets && b->isEnabled() && b->isVisible()) {
                b->setFocus();
                KeyCode = 0;
                return true;
            }
        }
    }
    // No button was found. While browsing with the search off the key is dropped, so it does not
    // count as typing afterwards.
    if (BewerkModus.empty() && ZoekenAan == 0)
        KeyCode = 0;
    return false;
}

} // namespace tkr
