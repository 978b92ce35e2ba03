#pragma once
// A grid in memory for the tests of a screen's logic: its cells row by row (row 0 the
// header) and the current cell. Without a grid editor, entering a cell moves the cursor
// to its current column.
#include "grid/RasterPoort.h"

#include <string>
#include <vector>

namespace tkrtest {

class RasterInGeheugen : public tkr::RasterPoort {
public:
    explicit RasterInGeheugen(int kolommen, int rijen = 1)
        : kolommen_(kolommen)
        , cellen(static_cast<size_t>(rijen), std::vector<std::string>(static_cast<size_t>(kolommen)))
    {
    }
    int Rijen() const override { return static_cast<int>(cellen.size()); }
    void ZetRijen(int n) override
    {
        cellen.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(kolommen_)));
    }
    int Kolommen() const override { return kolommen_; }
    int Rij() const override { return rij; }
    void ZetRij(int r) override { rij = r; }
    int Kolom() const override { return kol; }
    void ZetKolom(int k) override { kol = k; }
    std::string Cel(int r, int k) const override
    {
        return cellen.at(static_cast<size_t>(r)).at(static_cast<size_t>(k));
    }
    void ZetCel(int r, int k, const std::string& t) override
    {
        cellen.at(static_cast<size_t>(r)).at(static_cast<size_t>(k)) = t;
    }
    void VerwijderRij(int r) override { cellen.erase(cellen.begin() + r); }

private:
    int kolommen_;

public:
    std::vector<std::vector<std::string>> cellen;
    int rij = 1, kol = 0;
};

} // namespace tkrtest
