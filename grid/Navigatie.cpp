// Moving between cells and rows, and adding, removing and abandoning rows.
#include "common/state/Bewerking.h"
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"
#include "platform/flexgrid/Getal.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace tkr {

using namespace gridhulp;

// ---------------------------------------------------------------- moving between cells

void GridEditor::HerlaadEnPlaats()
{
    zetTb(Q(fg->Text()));
    PlaatsEditBox(0);
}

// Removes the current row without testing it; the callers check that it looks empty and lies above
// the last two rows.
void GridEditor::VerwijderLegeRegel()
{
    fg->RemoveItem(fg->Row());
    staat().Modus = lijsten::Bewerking::Geen;
}

// Carries out one movement code. The cell is left first, which puts the column back to
// HuidigeKolom, so each movement starts from there.
void GridEditor::MoveToCell(int& varMoveBehaviour, int& Shift)
{
    if (!gebonden())
        return;
    auto& g = staat();
    fg_leavecell();
    // A refusal counts once: it is cleared here and the next movement goes through. The cell has
    // already been left by then.
    if (g.VerplaatsingWeigeren == 1) {
        g.VerplaatsingWeigeren = 0;
        return;
    }
    const int code = varMoveBehaviour;
    // Taken before the step, because a step to the side can sort the list and bring another row
    // under the cursor.
    if (code == VolgendeKolom || code == VorigeKolom)
        staat().ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    switch (code) {
    case NaarGrid:
        GridKrijgtFocus();
        break;
    case VolgendeKolom:
        NaarVolgendeKolom();
        break;
    case VorigeKolom:
        NaarVorigeKolom();
        break;
    case RijOmlaag:
    case RijOmhoog:
    case PaginaOmlaag:
    case PaginaOmhoog:
        NaarAndereRij(code, Shift);
        break;
    case LaatsteRij:
    case EersteRij:
        NaarEersteOfLaatsteRij(code);
        break;
    case RijInvoegen:
        MoveInsert();
        break;
    case RijVerwijderen:
        MoveDelete();
        break;
    case CelVastleggen:
        LegCelVast();
        break;
    case CelTerug:
        GaCelTerug();
        break;
    case RijInBeeld:
        BrengRijInBeeld();
        break;
    case GezochteRij:
        NaarGezochteRij();
        break;
    default:
        break;
    }
    // A movement can close the screen, as GaCelTerug does, so the overlay is tested again.
    if (fgEdit)
        fgEdit->update();
}

void GridEditor::GridKrijgtFocus()
{
    fg->setFocus();
    if (fg)
        zetTb(Q(fg->Text()));
}

// After a step to the side: the edit box follows a cell being typed in, and a list
// being searched is sorted by the column the cursor now stands in.
void GridEditor::NaZijwaartseStap()
{
    // Only CelBewerken 0 reaches the sort, so rows do not change places under a cell being typed
    // in.
    if (staat().CelBewerken == -1)
        PlaatsEditBox(0);
    if (staat().CelBewerken != 0)
        return;
    if (staat().ZoekenAan == -1 && fg) {
        bool aflopend = false;
        SortCol(fg->Col(), aflopend);
    }
}

// Stores the box's text in the cell before moving. The last column is not entered: with 6 columns
// the cursor goes from 3 to 4 and then stays, or returns to 0 for servicePlanning.
void GridEditor::NaarVolgendeKolom()
{
    fg->setCellBackColor(RijKleur);
    fg->setText(S(tbText()));
    if (fg->Col() < fg->Cols() - 2) {
        fg->setCol(fg->Col() + 1);
        staat().HuidigeKolom = fg->Col();
    } else {
        if (servicePlanning())
            fg->setCol(0);
        staat().HuidigeKolom = fg->Col();
    }
    NaZijwaartseStap();
}

// Unlike the step forward, this reloads the box from the cell first, so typed text that has not
// reached the cell is dropped.
void GridEditor::NaarVorigeKolom()
{
    zetTb(Q(fg->TextMatrix(fg->Row(), fg->Col())));
    fg->setText(S(tbText()));
    if (fg->Col() > 0)
        fg->setCol(fg->Col() - 1);
    staat().HuidigeKolom = fg->Col();
    NaZijwaartseStap();
}

// One row or one page down or up.
void GridEditor::NaarAndereRij(int code, int Shift)
{
    // An empty row left from column 0 is removed, unless a search is on or it is one of the last
    // two: with 10 rows, 7 is the last that can go.
    if (fg->TextMatrix(fg->Row(), 1).empty() && fg->Text().empty() && fg->Row() < fg->Rows() - 2
        && fg->Col() == 0 && staat().ZoekenAan == 0)
        VerwijderLegeRegel();
    const bool omlaag = code == RijOmlaag || code == PaginaOmlaag;
    if (!R().rijWisselTijdensBewerken) {
        if ((fg->Col() > 0 && staat().Modus != lijsten::Bewerking::Geen)
            || (fg->Col() == staat().KeuzeKolom && staat().KeuzeKolom > 0))
            return;
        // Only column 0 as choice column can still get here in an edit mode, since higher columns
        // returned above; it may go up but not down.
        if (omlaag && fg->Col() == staat().KeuzeKolom && staat().Modus != lijsten::Bewerking::Geen)
            return;
    }
    // Marks or unmarks the row being left, so it has to come before the row changes.
    if (Shift == 1)
        SelecteerRegelsVoorAfdrukken(*fg);
    if (R().geenRijWisselInKolom1 && fg->Col() == 1)
        return;
    if (R().rijWisselTijdensBewerken || !(bewerkt() && staat().CelBewerken == -1)) {
        int d = 1;
        if (code == PaginaOmlaag || code == PaginaOmhoog) {
            // A page is the grid's height less four rows: 400 high with cells of 20 gives (400 -
            // 80) / 20 = 16. The max prevents a division by zero, and a negative distance becomes
            // 1.
            const int h = std::max(fg->CellHeight(), 1);
            d = static_cast<int>(std::nearbyint(static_cast<double>(fg->height() - 4 * h) / h));
            if (d < 0)
                d = 1;
        }
        // Down stops at the last row: from 8 by 5 in a grid of 10 rows gives 9. Up stops at row 1
        // under a header; without fixed rows a move that would reach 1 or less goes up one row
        // instead.
        if (omlaag) {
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
}

void GridEditor::NaarEersteOfLaatsteRij(int code)
{
    // Read before the empty row is removed, because that removal sets Modus to Geen.
    const bool invoerStaat = bewerkt() && staat().CelBewerken == -1;
    if (fg->Text().empty() && fg->Row() < fg->Rows() - 2 && fg->Col() == 0)
        VerwijderLegeRegel();
    if (R().geenRijWisselInKolom1 && fg->Col() == 1)
        return;
    if ((fg->Col() > 0 && staat().Modus != lijsten::Bewerking::Geen)
        || (fg->Col() == staat().KeuzeKolom && staat().KeuzeKolom > 0))
        return;
    if (invoerStaat)
        return;
    fg->setRow(code == LaatsteRij ? fg->Rows() - 1 : 1);
    HerlaadEnPlaats();
}

// Enter: the typed text goes into the cell and the cursor moves on, at the end of the
// row to the start of the next one.
void GridEditor::LegCelVast()
{
    auto& g = staat();
    fg->setTextMatrix(fg->Row(), fg->Col(), S(tbText()));
    // Kept apart because moving the focus can reload the box or release the grid; the cell is
    // written again from this copy afterwards.
    const std::string vastgelegd = S(tbText());
    fg->setFocus();
    if (!fg)
        return;
    const int uitlijning = fg->ColAlignment(fg->Col());
    // An empty text while CelWaardeGoed is 0 holds the cursor in the cell. In the choice column
    // this applies only at alignment 1.
    if (vastgelegd.empty() && g.CelWaardeGoed == 0
        && (uitlijning == 1 || (uitlijning == 7 && fg->Col() != staat().KeuzeKolom)))
        return;
    fg->setText(vastgelegd);
    if (staat().Modus == lijsten::Bewerking::Verwijderen)
        return;
    // The grid's focus above painted this row as the current row again; moving on
    // to the next row takes that off, as leaving the cell does.
    auto volgendeRij = [&] {
        // HerstelRijKleur can leave the grid on its last column, so the column is kept and put
        // back before the row changes.
        const int kolom = fg->Col();
        HerstelRijKleur();
        fg->setCol(kolom);
        fg->setRow(fg->Row() + 1);
    };
    if (fg->Col() < fg->Cols() - 2) {
        if (Q(fg->Text()).trimmed().isEmpty())
            fg->setText("");
        // A side step of 0 keeps the column and goes down a row instead, as long as there is one
        // below.
        fg->setCol(fg->Col() + BepaalZijSprong());
        if (BepaalZijSprong() == 0 && fg->Row() < fg->Rows() - 1)
            volgendeRij();
    } else if (fg->Col() == fg->Cols() - 2) {
        // The last but one column ends the row: the cursor wraps to the first column that is not
        // fixed, the edit mode ends and the last button is enabled. With blnKeyCode set, fg_Scroll
        // leaves the cursor alone.
        fg->setCol(fg->FixedCols());
        if (fg->Row() < fg->Rows() - 1)
            volgendeRij();
        staat().Modus = lijsten::Bewerking::Geen;
        blnKeyCode = true;
        auto k = knoppen();
        if (!k.empty())
            k.back()->setEnabled(true);
        blnRegelToegevoegd = false;
    }
    PlaatsEditBox(0);
}

// Esc: the cell gets its old text back and the cursor goes back a column; in the
// first column the screen closes, or the cursor goes up a row.
void GridEditor::GaCelTerug()
{
    auto& g = staat();
    // Lifts the hold that LegCelVast puts on an empty cell.
    g.CelWaardeGoed = -1;
    if (staat().Modus != lijsten::Bewerking::Geen) {
        if (fg->Col() == fg->Cols() - 1) {
            zetTb(Q(fg->Text()));
        } else {
            zetTb(Q(g.OudeTekst(fg->Col())));
            fg->setText(S(tbText()));
        }
    }
    if (fg->Col() > staat().EersteKolom) {
        const int z = BepaalZijSprong();
        // A side step larger than the current column would end below 0, so it is not made.
        if (z <= fg->Col())
            fg->setCol(fg->Col() - z);
        // Arriving back in the key column ends the change of an existing row.
        if (fg->Col() == 0 && staat().Modus == lijsten::Bewerking::Wijzigen) {
            staat().Modus = lijsten::Bewerking::Geen;
            auto k = knoppen();
            if (!k.empty())
                k.back()->setEnabled(true);
        }
        PlaatsEditBox(0);
    } else if (fg->Col() == staat().EersteKolom || fg->Col() == 0 || servicePlanning()) {
        const int z = BepaalZijSprong();
        // Returns straight after Unload, because the grid may be gone. Only a side step of 0 below
        // row 1 goes up a row.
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
}

void GridEditor::BrengRijInBeeld()
{
    fg->setCol(staat().HuidigeKolom);
    staat().HuidigeRegel = fg->Row();
    const int zichtbaar = fg->TopRow();
    // rowAt counts without the fixed rows and gives -1 when no row reaches the bottom. With one
    // fixed row that makes 0, which the test below rejects, so a short list is not scrolled down.
    const int onder = fg->FixedRows() + fg->rowAt(fg->viewport()->height() - 1);
    if (fg->Row() < zichtbaar || (onder >= fg->FixedRows() && fg->Row() > onder))
        fg->setTopRow(fg->Row());
}

// The target is whatever HuidigeRegel and HuidigeKolom hold, so the search has to fill them before
// this movement is asked for.
void GridEditor::NaarGezochteRij()
{
    fg->setTopRow(staat().HuidigeRegel);
    fg->setRow(staat().HuidigeRegel);
    fg->setCol(staat().HuidigeKolom);
    zetTb(Q(fg->Text()));
    fg_EnterCell();
}

// ---------------------------------------------------------------- rows: insert, delete, abandon

void GridEditor::MoveInsert()
{
    if (staat().Modus != lijsten::Bewerking::Invoeren)
        return;
    blnSleutelBestaat = true;
    const int n = fg->Rows() - 1;
    for (int i = 1; i <= n; ++i) {
        if (fg->TextMatrix(i, fg->Cols() - 1).empty() && fg->Rows() > 2) {
            if (i == fg->Rows() - 1)
                fg->RemoveItem(i);
            else
                return; // an unfinished row above the last one: no room is made
        }
    }
    blnRegelToegevoegd = true;
    // Read after the removal above, which can change the current row.
    const int r = fg->Row();
    fg->setRows(fg->Rows() + 1);
    // Copies from the bottom up so no row is overwritten before it has moved: with r at 3 and last
    // row 5, 5 goes to 6, 4 to 5 and 3 to 4.
    for (int i = fg->Rows() - 2; i >= r; --i) {
        for (int j = 0; j < fg->Cols(); ++j)
            fg->setTextMatrix(i + 1, j, fg->TextMatrix(i, j));
    }
    const int laatste = fg->Rows() - 1;
    if (R().regelInvoer) {
        bool ok = false;
        const long long nr = Q(fg->TextMatrix(laatste, 0)).trimmed().toLongLong(&ok);
        // The shifted last row still carries its old number, so 5 becomes 6.
        if (ok)
            fg->setTextMatrix(laatste, 0, std::to_string(nr + 1));
    }
    // A spare row stands at the end while the cursor is placed and is removed again below.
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

void GridEditor::MoveDelete()
{
    // The screen gets the key first and may change Modus or release the grid, so both are tested
    // after it.
    if (R().verwijderenEerstNaarScherm)
        stuurDoor(46);
    if (!fg || staat().Modus != lijsten::Bewerking::Verwijderen)
        return;
    // With two rows the only row under the header is emptied rather than removed, and its last
    // column is kept.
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
        const long long nr = Q(fg->TextMatrix(laatste, 0)).trimmed().toLongLong(&ok);
        // An emptied number does not parse, so in that case nothing is written.
        if (ok)
            fg->setTextMatrix(laatste, 0, std::to_string(nr - 1));
    }
    zetTb(Q(fg->Text()));
    staat().Modus = lijsten::Bewerking::Geen;
}

// Returns true only for a key that occurs in another row; the cell is then emptied and the focus
// goes back to the grid. It compares exact text, only in column 0 and not at alignment 1. An empty
// key does not count as a duplicate, nor does one equal to the old text.
bool GridEditor::ControleerDubbeleSleutel()
{
    blnSleutelBestaat = false;
    if (fg->ColAlignment(0) == 1 || fg->Col() != 0)
        return false;
    const std::string t = S(tbText());
    for (int i = 1; i < fg->Rows(); ++i) {
        if (i == fg->Row())
            continue;
        if (!t.empty() && t == fg->TextMatrix(i, fg->Col())) {
            if (staat().OudeTekst(0) == t)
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

// Drops the unfinished row, recognised as in MoveInsert by an empty last column, and ends the edit
// mode. For ServicePlanning only the cell state, and possibly the search setting, changes.
void GridEditor::BreekBewerkingAf()
{
    staat().CelBewerken = 0;
    if (R().werk.afbrekenZetZoekenAan)
        staat().ZoekenAan = -1;
    if (Q(MDI().Caption()).contains("ServicePlanning", Qt::CaseInsensitive))
        return;
    const int n = R().laatsteRegelNietAfbreken ? fg->Rows() - 2 : fg->Rows() - 1;
    for (int i = 1; i <= n; ++i) {
        if (!fg->TextMatrix(i, fg->Cols() - 1).empty())
            continue;
        fg_leavecell();
        // The last row stays in the grid even when unfinished, as does the only row under a
        // header.
        if (fg->Row() >= 1 && fg->Row() <= fg->Rows() - 1 && i < fg->Rows() - 1 && fg->Rows() > 2)
            fg->RemoveItem(i);
        zetTb(Q(fg->Text()));
        fg_EnterCell();
        blnRegelToegevoegd = false;
        staat().Modus = lijsten::Bewerking::Geen;
        MDI().VerwijderMededeling();
        if (i < fg->Rows() - 1) {
            MDI().SetFocus();
            return;
        }
    }
    staat().Modus = lijsten::Bewerking::Geen;
    if (R().regelInvoer) {
        // Line-numbered screens continue on their last row, so the cursor is put there with the
        // usual leave and enter.
        fg_leavecell();
        fg->setRow(fg->Rows() - 1);
        fg_EnterCell();
        MDI().SetFocus();
    }
}

// Number of columns Enter and Esc move. At 0 LegCelVast goes down a row, and GaCelTerug goes up
// one from the first column.
int GridEditor::BepaalZijSprong()
{
    if (R().zijSprongVanScherm)
        return host_->cpZijSprong();
    return R().GeenZijSprong() ? 0 : 1;
}

} // namespace tkr
