#pragma once
// A grid as the logic of a screen sees it, without widgets: its cells (row 0 the
// header), the current cell, the colour of a cell's text, and what the grid editor does
// on it (enter and leave the current cell, the edit box over it, the new line, the
// marked rows). `lijsten::FlexRaster` (shell/screens) is the one implementation on the
// program's grid; a test gives a grid in memory.
#include "grid/RasterStaat.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tkr {

class RasterPoort {
public:
    virtual ~RasterPoort() = default;

    virtual int Rijen() const = 0;
    // Fewer rows cut the last ones off; more rows are added empty at the end.
    virtual void ZetRijen(int aantal) = 0;
    virtual int Kolommen() const = 0;
    virtual int Rij() const = 0;
    virtual void ZetRij(int rij) = 0;
    virtual int Kolom() const = 0;
    virtual void ZetKolom(int kolom) = 0;
    // A cell outside the grid reads as empty.
    virtual std::string Cel(int rij, int kolom) const = 0;
    virtual void ZetCel(int rij, int kolom, const std::string& tekst) = 0;
    // Removes the row; a grid that keeps one data row empties that one instead.
    virtual void VerwijderRij(int rij) = 0;

    // The cell as it is being typed: the edit box's text while the box is open on it.
    virtual std::string CelOfVak(int rij, int kolom) const { return Cel(rij, kolom); }
    // The cell, and the edit box when it stands on that cell.
    virtual void ZetCelEnVak(int rij, int kolom, const std::string& tekst) { ZetCel(rij, kolom, tekst); }

    // The colour of a cell's text.
    virtual long Voorkleur(int /*rij*/, int /*kolom*/) const { return 0; }
    virtual void ZetVoorkleur(int /*rij*/, int /*kolom*/, long /*kleur*/) { }
    // The first row shown at the top.
    virtual void ZetBovensteRij(int /*rij*/) { }
    // Rows eerste .. eerste + aantal - 1 show the rows of a source: `tekst(i, kolom)` the
    // text of its row i (from 0), `voorkleur(i, kolom)` the colour of that text (-1: as it
    // is); the grid grows to hold them. A grid that pages asks for the rows it shows; this
    // one writes them all.
    virtual void ZetRijBron(int eerste, int aantal, std::function<std::string(int, int)> tekst,
        std::function<long(int, int)> voorkleur)
    {
        if (Rijen() < eerste + aantal)
            ZetRijen(eerste + aantal);
        for (int i = 0; i < aantal; ++i)
            for (int k = 0; k < Kolommen(); ++k) {
                ZetCel(eerste + i, k, tekst(i, k));
                if (const long kleur = voorkleur(i, k); kleur >= 0)
                    ZetVoorkleur(eerste + i, k, kleur);
            }
    }

    // The grid has the focus (the grid editor takes it over).
    virtual void Focus() { }
    // The grid editor places its edit box on the current cell; without one the cursor
    // goes to the grid's current column.
    virtual void BetreedCel() { ZetKolom(static_cast<int>(Bewerkstaat().HuidigeKolom)); }
    // The grid editor leaves the current cell.
    virtual void VerlaatCel() { }
    // The grid editor shows the current row again as the cells now hold it.
    virtual void VernieuwRij() { }
    // The grid editor opens a new line, as Insert does.
    virtual void NieuweRegel() { }
    // Whether a row is marked (the first marked row becomes the current row); every mark
    // taken off.
    virtual bool IsIetsGeselecteerd() { return false; }
    virtual void Deselecteer() { }
    // The editing state of this grid (its screen's); a grid without a screen keeps its own.
    virtual RasterStaat& Bewerkstaat() { return eigen_; }

    // Rows of cells below the header, one empty row when there are none; a row's cells
    // beyond the grid's columns are left out.
    void VulRijen(const std::vector<std::vector<std::string>>& rijen)
    {
        const int kolommen = Kolommen();
        ZetRijen(1 + std::max<int>(1, static_cast<int>(rijen.size())));
        for (int k = 0; k < kolommen; ++k)
            ZetCel(1, k, "");
        for (size_t r = 0; r < rijen.size(); ++r)
            for (int k = 0; k < kolommen && k < static_cast<int>(rijen[r].size()); ++k)
                ZetCel(static_cast<int>(r) + 1, k, rijen[r][static_cast<size_t>(k)]);
    }

private:
    RasterStaat eigen_;
};

} // namespace tkr
