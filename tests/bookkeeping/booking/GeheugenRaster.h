#pragma once
// The booking grid in memory for the line editor's tests and benchmark, with the move
// the grid editor makes after Enter: cpZijSprong columns when the cursor may move on,
// from the description to the next row.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"

#include <string>
#include <vector>

namespace tkrtest {

class GeheugenRaster : public tkr::boeking::BoekRaster {
public:
    int Rijen() const override { return static_cast<int>(cellen.size()); }
    void ZetRijen(int n) override
    {
        cellen.resize(static_cast<size_t>(n), std::vector<std::string>(tkr::boeking::kAantalKolommen));
    }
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

    // One key into the editor, and the grid editor's move after it.
    void Toets(tkr::boeking::BoekingsEditor& editor, int k)
    {
        tkr::KolomIndex = kol;
        editor.Toets(k);
        if (k == tkr::vk::Enter && tkr::KolomWisselen == -1) {
            if (kol < tkr::boeking::kOmschrijving) {
                kol += editor.cpZijSprong();
            } else {
                rij += 1;
                kol = 0;
            }
        }
        tkr::KolomIndex = kol;
    }

    std::vector<std::vector<std::string>> cellen { std::vector<std::string>(tkr::boeking::kAantalKolommen) };
    int rij = 1, kol = 0;
};

} // namespace tkrtest
