/*
 * Fills one grid with both sides of the balance sheet. links() writes the assets and records where
 * they end, rechts() starts again at the top and fills the same rows on the right, and slot() adds
 * the equity, the change and the closing totals. The steps must run in that order, because
 * rechts() needs laatsteLinks_ and slot() goes on from the row where rechts() stopped. rij_ is the
 * row being written; moving it and appending a row to the grid are separate acts that have to keep
 * pace.
 */
#include "bookkeeping/reports/Rapporten.h"

#include "common/routines/Tekst.h"

namespace tkr::periodieken {

namespace {

// The balance sheet's two sides in one grid: assets on the left (columns 1 to 4), the
// liabilities, equity and result on the right (columns 7 to 10).
class BalansVuller : public TweezijdigeVuller {
public:
    BalansVuller(const Grootboek& g, bool kort, const std::string& jaar)
        : TweezijdigeVuller(g, kort, Soort::Balans, jaar)
    {
    }

private:
    // Moves to a row of dashes. Kind 1 appends that row itself; with kind 2 the caller has
    // appended as needed. Both end one row further, ready for the subtotal. Kind 3 appends and
    // stays on the dashes, so the caller moves on to the totals.
    void streepjes(int soort)
    {
        ++rij_;
        if (soort != 2)
            r_.VoegRijToe();
        Nummer();
        StreepjesCellen(soort);
        if (soort != 3)
            ++rij_;
    }

    // Moves on to a blank row. Kind 1 appends it; with kind 2 the caller sees to the row
    // beforehand.
    void leeg(int soort)
    {
        ++rij_;
        if (soort == 1)
            r_.VoegRijToe();
        Nummer();
    }

    void links() override
    {
        PerGroep(
            "A",
            [&](const Rekening& rek, const std::string& naam, bool alleen) {
                ++rij_;
                r_.VoegRijToe();
                ZetRij(
                    Zijde::Links, std::to_string(rek.reken), naam, Kostplaats(rek), rek.bedrag, rek.bedragv);
                if (alleen)
                    leeg(1);
            },
            [&](const Rekening& rek, const Groep& groep, const GroepSom& som) {
                // A subtotal takes two rows, one appended here and one in streepjes(1). With rij_
                // and the last row both at 5, the dashes land on 6 and the subtotal on 7, and
                // leeg(1) adds 8.
                r_.VoegRijToe();
                streepjes(1);
                ZetRij(Zijde::Links, std::to_string(rek.reken), groep.naam, Kostplaats(rek), som.bedrag,
                    som.bedragv);
                leeg(1);
            });
        laatsteLinks_ = r_.LaatsteRij();
    }

    // A right-side row appends only once the right side runs past the left side.
    void voorbijLinks()
    {
        if (rij_ >= laatsteLinks_)
            r_.VoegRijToe();
    }

    void rechts() override
    {
        // Back to the top, so that the liabilities stand beside the assets in the rows links() has
        // already made.
        rij_ = 0;
        PerGroep(
            "P",
            [&](const Rekening& rek, const std::string& naam, bool alleen) {
                ++rij_;
                voorbijLinks();
                Nummer();
                ZetRij(Zijde::Rechts, std::to_string(rek.reken), naam, Kostplaats(rek), Min(rek.bedrag),
                    Min(rek.bedragv));
                if (alleen) {
                    voorbijLinks();
                    leeg(2);
                }
            },
            [&](const Rekening& rek, const Groep& groep, const GroepSom& som) {
                voorbijLinks();
                streepjes(2);
                voorbijLinks();
                Nummer();
                ZetRij(Zijde::Rechts, std::to_string(rek.reken), Naam29(groep.naam), Kostplaats(rek),
                    -som.bedrag, -som.bedragv);
                voorbijLinks();
                leeg(2);
            });
    }

    void slot() override
    {
        // Credit balances are negative in the ledger, so the sum is turned to show equity as a
        // positive figure. A missing sum counts as zero.
        const Money eigen = -SomVanSoort(g_, "Q").value_or(Money());
        const Money eigenV = -SomVanSoort(g_, "Q", true).value_or(Money());
        // Every equity account once, whatever the number of equity groups.
        std::vector<const Rekening*> vermogen;
        for (const Rekening& rek : g_.rekeningen)
            if (rek.soort == "Q")
                vermogen.push_back(&rek);
        // Sorts pointers into the ledger, which itself keeps its order; accounts with equal
        // numbers stay in that order among themselves.
        std::stable_sort(vermogen.begin(), vermogen.end(),
            [](const Rekening* a, const Rekening* b) { return a->reken < b->reken; });
        for (const Rekening* rek : vermogen) {
            ++rij_;
            r_.VoegRijToe();
            Nummer();
            r_.Zet(rij_, 7, Naam29(rek->naam));
            r_.Zet(rij_, 8, Kostplaats(*rek));
            r_.Zet(rij_, 9, Bedrag(Min(rek->bedrag)));
            r_.Zet(rij_, 10, Bedrag(Min(rek->bedragv)));
        }
        const auto activa = SomVanSoort(g_, "A");
        const auto activaV = SomVanSoort(g_, "A", true);
        // With assets 1000, liabilities -600 and equity -300, eigen is 300 and the change is 1000
        // - 600 - 300 = 100. The right side then adds up to 600 + 300 + 100, equal to the assets.
        const Money toeAfname = activa.value_or(Money()) + SomVanSoort(g_, "P").value_or(Money()) - eigen;
        const Money toeAfnameV
            = activaV.value_or(Money()) + SomVanSoort(g_, "P", true).value_or(Money()) - eigenV;
        ++rij_;
        r_.VoegRijToe();
        Nummer();
        r_.Zet(rij_, 7, "Toe/Afname");
        r_.Zet(rij_, 9, Bedrag(toeAfname));
        r_.Zet(rij_, 10, Bedrag(toeAfnameV));
        // The full form also shows the equity after the change, in the example above 300 + 100 =
        // 400.
        if (!kort_) {
            r_.VoegRijToe();
            streepjes(2);
            r_.VoegRijToe();
            Nummer();
            r_.Zet(rij_, 7, "Vermogen");
            r_.Zet(rij_, 9, Bedrag(eigen + toeAfname));
            r_.Zet(rij_, 10, Bedrag(eigenV + toeAfnameV));
        }
        r_.VoegRijToe();
        leeg(2);
        // The closing rows go below the longer side: with the right side at row 9 and the left
        // ending at 14, the dashes come on row 15.
        if (rij_ < laatsteLinks_)
            rij_ = laatsteLinks_;
        streepjes(3);
        r_.VoegRijToe();
        ++rij_;
        TotaalRij(activa, activaV);
    }
};

} // namespace

// A new filler is made per call, because the row position and the end of the left side are kept in
// the object from step to step.
Raster BouwBalans(const Grootboek& g, bool kort, const std::string& boekjaar)
{
    return BalansVuller(g, kort, boekjaar).Vul();
}

} // namespace tkr::periodieken
