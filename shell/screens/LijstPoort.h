#pragma once
// A list screen as its logic class sees it, without widgets: the grid (its cells, row 0
// the header; the current cell; what the grid editor does with it), the banner, the
// two-press delete, the buttons and the close. LijstSchermPoort (LijstScherm.h) is the
// one implementation on the list base; a test gives its own.
#include "common/state/Bewerking.h"
#include "grid/RasterStaat.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tkr::lijsten {

class LijstPoort {
public:
    virtual ~LijstPoort() = default;
    virtual std::string Cel(int rij, int kolom) const = 0;
    virtual void ZetCel(int rij, int kolom, const std::string& tekst) = 0;
    // The cell, and the grid editor's edit box when it stands on that cell.
    virtual void ZetCelEnVak(int rij, int kolom, const std::string& tekst) = 0;
    virtual int Rij() const = 0;
    virtual int Kol() const = 0;
    virtual void ZetRij(int rij) = 0;
    virtual void ZetKol(int kolom) = 0;
    virtual int Rijen() const = 0;
    virtual int Kolommen() const = 0;
    // Rows of cells below the header; one empty row when there are none.
    virtual void VulRijen(const std::vector<std::vector<std::string>>& rijen) = 0;
    virtual void VerwijderRij(int rij) = 0;
    virtual void GridFocus() = 0;
    // The grid editor enters the current cell again, opens a new line (Insert), or
    // selects the whole grid (for a print).
    virtual void EnterCell() = 0;
    virtual void NieuweRegel() = 0;
    virtual void SelecteerAlles() = 0;

    // The banner: green (with a beep), cleared, red.
    virtual void Groen(const std::string& tekst, int beep = 0) = 0;
    virtual void WisBanner() = 0;
    virtual void Fout(const std::string& tekst) = 0;
    // The two-press delete of the current row (the base keeps the pending one).
    virtual Verwijdering VerwijderTweeStaps(const std::string& sleutel, const std::optional<std::string>& waarom,
        const std::string& vraag, const std::function<void()>& verwijder)
        = 0;
    virtual void TrekVerwijderingIn() = 0;
    // The buttons Command1(knop).
    virtual void FocusOpKnop(int knop) = 0;
    virtual void ZetKnopAan(int knop, bool aan) = 0;
    // The screen closes; true only when it is gone, false when it stays (a refused close,
    // the screen then in front as it was) and what asked goes no further.
    [[nodiscard]] bool Sluit() { return sluitScherm(); }
    virtual void Ontlaad() = 0;
    // The editing state of the screen's grid; a test without a screen keeps its own.
    virtual RasterStaat& Bewerkstaat() { return eigen_; }

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluitScherm() = 0;

private:
    RasterStaat eigen_;
};

} // namespace tkr::lijsten
