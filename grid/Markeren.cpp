// The mouse on the grid and the edit box, and the marking of rows for printing.
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"

#include <QPushButton>

namespace tkr {

using namespace gridhulp;

void GridEditor::fg_MouseUp(int Button, int Shift, double x, double y)
{
    (void)Button;
    (void)Shift;
    (void)x;
    if (!gebonden())
        return;
    auto& g = staat();
    // The header is the band above the data rows.
    const bool kop = fg->FixedRows() > 0 && y < fg->viewport()->y();
    auto focus = [&] {
        if (QWidget* s = host_->Scherm())
            s->setFocus();
    };
    if (kop && R().kopKlikGeeftFocus)
        return focus();
    if (R().klikZetEersteKolom) {
        if (kop) {
            focus();
            staat().EersteKolom = 1;
        } else {
            staat().EersteKolom = fg->Col();
        }
        return;
    }
    if (kop && R().werk.kopKlikSorteertNiet)
        return focus();
    if (kop && bewerkt() && staat().CelBewerken == -1)
        return focus();
    if (kop && R().KopKlikZonderSorteren())
        return focus();
    fg_leavecell();
    if (kop) {
        // The click after the previous header click put the grid on its first column; the
        // clicked column is the one to sort, so that clicks on one header alternate.
        fg->setCol(fg->MouseCol());
        g.HuidigeKolom = fg->MouseCol();
        SortCol(fg->MouseCol(), g.SorteerAflopend);
        return;
    }
    fg_EnterCell();
    int nul = 0;
    Tb_KeyDown(nul, 0);
    if (!fg)
        return;
    if (R().werk.klikKiestNiet || staat().KlikKiestRij != -1)
        return;
    if (tb)
        tb->lower();
    if (R().werk.klikSluitNiet)
        return;
    // A click on a row of a pick list picks it and closes the list.
    host_->Unload();
    fg = nullptr;
}

void GridEditor::Tb_MouseUp(int Button, int Shift, double x, double y)
{
    if (!gebonden())
        return;
    if (staat().CelBewerken == -1) {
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
    fg_MouseUp(Button, Shift, x, sngCelTop);
}

void GridEditor::Muis(FlexGrid& grid)
{
    if (R().geenMarkeringsRegel || !fgEdit || !tb)
        return;
    fgEdit->setCols(grid.Cols());
    fgEdit->move(fgEdit->x(), tb->y());
    for (int i = 0; i < grid.Cols(); ++i)
        fgEdit->setTextMatrix(0, i, grid.TextMatrix(grid.Row(), i));
    ToonMarkeringOnderCursor();
    zetTb(Q(grid.Text()));
    tb->raise();
}

// The cursor's row is drawn by the overlay grid and the edit box over it; on a list whose
// rows can be marked they take the row's text colour, so a mark shows there too.
void GridEditor::ToonMarkeringOnderCursor()
{
    if (!R().regelsMarkeren || !fg || !fgEdit || !tb)
        return;
    const int rij = fg->Row();
    for (int i = 0; i < fgEdit->Cols(); ++i) {
        fgEdit->setRow(0);
        fgEdit->setCol(i);
        fgEdit->setCellForeColor(
            i < fg->Cols() && fg->CellForeColorAt(rij, i) == Gemarkeerd ? Gemarkeerd : 0);
    }
    tb->SetForeColor(fg->CellForeColorAt(rij, fg->Col()) == Gemarkeerd ? Gemarkeerd : 0);
}

bool GridEditor::IsIetsGeselecteerd(FlexGrid& grid)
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

void GridEditor::DeselectGeselecteerd(FlexGrid& grid)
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

void GridEditor::SelecteerAlles(FlexGrid& grid)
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

void GridEditor::SelecteerRegelsVoorAfdrukken(FlexGrid& grid)
{
    if (!R().regelsMarkeren)
        return;
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        grid.setCellForeColor(grid.CellForeColor() == Gemarkeerd ? 0 : Gemarkeerd);
        grid.setCellBackColor(Plain);
    }
    staat().Modus = lijsten::Bewerking::Geen;
    auto k = knoppen();
    if (k.size() == 4 && boekhouding())
        k[3]->setText("Af&drukken");
}

} // namespace tkr
