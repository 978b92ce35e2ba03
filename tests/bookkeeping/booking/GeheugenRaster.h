#pragma once
// The booking grid in memory for the line editor's tests and benchmark, with what the
// screen and the grid editor do around the line editor: the screen sees every key first
// (its key preview); after Enter in a line the grid editor moves cpZijSprong columns to
// the right when the cursor may move on (from the description to the next row) and
// tells the screen that the grid has the focus; after Esc it moves cpZijSprong columns
// to the left; Up and Down move over the rows while no line is being edited.
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "common/state/Bewerking.h"
#include "common/state/SharedState.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/support/RasterInGeheugen.h"

#include <string>
#include <vector>

namespace tkrtest {

class GeheugenRaster : public RasterInGeheugen {
public:
    GeheugenRaster()
        : RasterInGeheugen(tkr::boeking::kAantalKolommen)
    {
    }

    // One key into the screen and the grid editor, and the grid editor's move after it.
    void Toets(tkr::boeking::BoekingsEditor& editor, int k)
    {
        using namespace tkr;
        Bewerkstaat().HuidigeKolom = kol;
        editor.FormToetsNeer(k);
        int toets = k;
        const bool regelOpen = Bewerkstaat().Modus != lijsten::Bewerking::Geen;
        if (k == vk::Enter) {
            editor.Toets(toets);
            if (!regelOpen)
                return; // the line opens: the line editor places the cursor itself
            if (Bewerkstaat().KolomWisselen == -1) {
                if (kol < boeking::kOmschrijving) {
                    kol += editor.cpZijSprong();
                } else {
                    rij += 1;
                    kol = 0;
                    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
                }
            }
            Bewerkstaat().HuidigeKolom = kol;
            editor.GridKrijgtFocus();
            return;
        }
        if (k == vk::Escape) {
            if (!regelOpen && kol == 0 && rij == Rijen() - 1) {
                gesloten = editor.ProbeerAfsluiten();
                return;
            }
            if (regelOpen)
                editor.Toets(toets);
            if (kol == 0)
                return;
            const int sprong = editor.cpZijSprong();
            if (sprong <= kol)
                kol -= sprong;
            if (kol == 0 && Bewerkstaat().Modus == lijsten::Bewerking::Wijzigen)
                Bewerkstaat().Modus = lijsten::Bewerking::Geen;
            Bewerkstaat().HuidigeKolom = kol;
            editor.GridKrijgtFocus();
            return;
        }
        if ((k == vk::Up || k == vk::Down) && !regelOpen) {
            if (k == vk::Up && rij > 1)
                rij -= 1;
            else if (k == vk::Down && rij < Rijen() - 1)
                rij += 1;
        }
        editor.Toets(toets);
    }

    bool gesloten = false;
};

} // namespace tkrtest
