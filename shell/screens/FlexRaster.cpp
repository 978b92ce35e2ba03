/*
 * Lets list code work on a FlexGrid through row, cell and cursor calls, with or without an editor
 * whose text box lies over the current cell. Plain reads and writes go straight to the grid; the
 * calls that name a Vak also look at that box, whose text can differ from the cell's. Entering,
 * leaving and selecting are left to the editor when there is one.
 */
#include "shell/screens/FlexRaster.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/VirtualKeys.h"

#include <utility>

namespace tkr::lijsten {

// The editor's unique_ptr is held by reference, so it may still be empty here and be filled or
// replaced later; the pointer itself must outlive this object.
FlexRaster::FlexRaster(
    FlexGrid& grid, const std::unique_ptr<GridEditor>& editor, RasterStaat& staat, FlexRasterOpties opties)
    : g_(grid)
    , editor_(editor)
    , staat_(staat)
    , opties_(std::move(opties))
{
}

GridEditor* FlexRaster::editorHier() const
{
    // An editor now attached to another grid counts as none, since its box then says nothing about
    // these cells.
    return editor_ && editor_->FlexGridControl() == &g_ ? editor_.get() : nullptr;
}

int FlexRaster::Rijen() const
{
    return g_.Rows();
}

void FlexRaster::ZetRijen(int aantal)
{
    g_.setRows(aantal);
}

int FlexRaster::Kolommen() const
{
    return g_.Cols();
}

int FlexRaster::Rij() const
{
    return g_.Row();
}

void FlexRaster::ZetRij(int rij)
{
    g_.setRow(rij);
}

int FlexRaster::Kolom() const
{
    return g_.Col();
}

void FlexRaster::ZetKolom(int kolom)
{
    g_.setCol(kolom);
}

std::string FlexRaster::Cel(int rij, int kolom) const
{
    return g_.TextMatrix(rij, kolom);
}

void FlexRaster::ZetCel(int rij, int kolom, const std::string& tekst)
{
    g_.setTextMatrix(rij, kolom, tekst);
}

void FlexRaster::VerwijderRij(int rij)
{
    // With houdEenRij, 3 rows become 2, but at 2 the row is only emptied and the count stays 2.
    // Without it the row goes whatever the count.
    if (!opties_.houdEenRij || g_.Rows() > 2) {
        g_.RemoveItem(rij);
        return;
    }
    // The only row is emptied; a mark on it goes with its text.
    for (int k = 0; k < g_.Cols(); ++k) {
        g_.setTextMatrix(rij, k, "");
        if (Voorkleur(rij, k) != g_.ForeColor())
            ZetVoorkleur(rij, k, g_.ForeColor());
    }
}

std::string FlexRaster::CelOfVak(int rij, int kolom) const
{
    const GridEditor* editor = editorHier();
    // Only a visible box on the current cell outranks the grid, so text still being typed is read
    // before it is stored.
    if (editor && rij == g_.Row() && kolom == g_.Col() && editor->EditBox() && editor->EditBox()->isVisible())
        return editor->EditBox()->text().toStdString();
    return Cel(rij, kolom);
}

void FlexRaster::ZetCelEnVak(int rij, int kolom, const std::string& tekst)
{
    ZetCel(rij, kolom, tekst);
    const GridEditor* editor = editorHier();
    // Unlike CelOfVak this does not ask for a visible box: a hidden one on the current cell takes
    // the new text too.
    if (editor && rij == g_.Row() && kolom == g_.Col() && editor->EditBox())
        editor->EditBox()->setText(QString::fromStdString(tekst));
}

long FlexRaster::Voorkleur(int rij, int kolom) const
{
    return g_.CellForeColorAt(rij, kolom);
}

void FlexRaster::ZetVoorkleur(int rij, int kolom, long kleur)
{
    // The grid colours its current cell: the cursor goes there and back.
    const int was = g_.Row(), wasKolom = g_.Col();
    g_.setRow(rij);
    g_.setCol(kolom);
    g_.setCellForeColor(kleur);
    g_.setRow(was);
    g_.setCol(wasKolom);
}

void FlexRaster::ZetBovensteRij(int rij)
{
    g_.setTopRow(rij);
}

void FlexRaster::ZetRijBron(int eerste, int aantal, std::function<std::string(int, int)> tekst,
    std::function<long(int, int)> voorkleur)
{
    g_.setRowSource(eerste, aantal, { std::move(tekst), std::move(voorkleur) });
}

void FlexRaster::Focus()
{
    if (opties_.focus)
        opties_.focus();
    else
        g_.setFocus();
}

void FlexRaster::BetreedCel()
{
    if (editor_)
        editor_->fg_EnterCell();
    else
        RasterPoort::BetreedCel();
}

void FlexRaster::VerlaatCel()
{
    if (editor_)
        editor_->fg_leavecell();
}

void FlexRaster::VernieuwRij()
{
    if (editor_)
        editor_->Muis(g_);
}

void FlexRaster::NieuweRegel()
{
    if (GridEditor* editor = editorHier()) {
        // The editor makes the line itself, as if Insert was pressed in its box. That call names
        // no grid, hence editorHier.
        int toets = vk::Insert;
        editor->Tb_KeyDown(toets, 0);
    }
}

bool FlexRaster::IsIetsGeselecteerd()
{
    return editor_ && editor_->IsIetsGeselecteerd(g_);
}

void FlexRaster::Deselecteer()
{
    if (editor_)
        editor_->DeselectGeselecteerd(g_);
}

} // namespace tkr::lijsten
