#pragma once
// The grid port on the program's grid widget and the screen's grid editor. The editor is
// read through the screen's own pointer at each call, since a screen makes it (or binds
// it to another of its grids) after the port is made.
#include "grid/RasterPoort.h"

#include <functional>
#include <memory>
#include <string>

namespace tkr {
class GridEditor;
class FlexGrid;
} // namespace tkr

namespace tkr::lijsten {

struct FlexRasterOpties {
    // Deleting the only data row empties it (its text and its colours) instead.
    bool houdEenRij = false;
    // How the grid gets the focus; the grid's own setFocus when empty.
    std::function<void()> focus;
};

class FlexRaster : public RasterPoort {
public:
    // `staat` is the editing state of the screen that owns the grid.
    FlexRaster(FlexGrid& grid, const std::unique_ptr<GridEditor>& editor, RasterStaat& staat,
        FlexRasterOpties opties = {});

    int Rijen() const override;
    void ZetRijen(int aantal) override;
    int Kolommen() const override;
    int Rij() const override;
    void ZetRij(int rij) override;
    int Kolom() const override;
    void ZetKolom(int kolom) override;
    std::string Cel(int rij, int kolom) const override;
    void ZetCel(int rij, int kolom, const std::string& tekst) override;
    void VerwijderRij(int rij) override;
    std::string CelOfVak(int rij, int kolom) const override;
    void ZetCelEnVak(int rij, int kolom, const std::string& tekst) override;
    long Voorkleur(int rij, int kolom) const override;
    void ZetVoorkleur(int rij, int kolom, long kleur) override;
    void ZetBovensteRij(int rij) override;
    void ZetRijBron(int eerste, int aantal, std::function<std::string(int, int)> tekst,
        std::function<long(int, int)> voorkleur) override;
    void Focus() override;
    void BetreedCel() override;
    void VerlaatCel() override;
    void VernieuwRij() override;
    void NieuweRegel() override;
    bool IsIetsGeselecteerd() override;
    void Deselecteer() override;
    RasterStaat& Bewerkstaat() override { return staat_; }

private:
    // The editor when it is bound to this grid.
    GridEditor* editorHier() const;

    FlexGrid& g_;
    const std::unique_ptr<GridEditor>& editor_;
    RasterStaat& staat_;
    FlexRasterOpties opties_;
};

} // namespace tkr::lijsten
