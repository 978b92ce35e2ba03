#include "bookkeeping/reports/Rapporten.h"

#include "common/routines/Tekst.h"

namespace tkr::periodieken {

namespace {

const std::string kInspringen(22, ' ');
const std::string kBlokStreep(14, '-');

// The capital movement: the opening capital, the increase block (the profit and the
// capital groups with a credit balance), the decrease block (the loss and the groups
// with a debit balance) and the closing capital.
class VermogenVuller {
public:
    VermogenVuller(const Grootboek& g, bool kort)
        : g_(g)
        , kort_(kort)
        , r_(VermogenRaster())
    {
    }

    Raster Vul()
    {
        const Money opbrengsten = SomVanSoort(g_, "O").value_or(Money());
        const Money kosten = SomVanSoort(g_, "K").value_or(Money());
        resultaat_ = -(opbrengsten + kosten);
        const Money begin = -SomVanSoort(g_, "Q").value_or(Money());
        rij_ = 1;
        r_.VoegRijToe();
        r_.Zet(1, 0, "1");
        r_.Zet(1, 1, "Beginvermogen");
        r_.Zet(1, 4, Bedrag(begin));
        if (kort_)
            rij_ = 2;
        const bool winst = resultaat_ > Money();

        // The increase block.
        int teller = winst ? 1 : 0;
        if (winst) {
            if (kort_) {
                r_.VoegRijToe();
                ++rij_;
                r_.Zet(rij_, 1, "Toename Bedrijfswinst");
                r_.Zet(rij_, 3, Bedrag(resultaat_));
            } else {
                regel("Toename Bedrijfswinst", {}, Bedrag(resultaat_));
                regel("", {}, {});
            }
        }
        const Money toename = blok(true, winst, teller);
        const Money blok1 = toename + begin + (winst ? resultaat_ : Money());
        regel("", {}, kBlokStreep);
        regel({}, {}, {}, Bedrag(blok1));

        // The decrease block.
        regel("", {}, {}, "");
        const bool verlies = resultaat_ < Money();
        if (verlies) {
            regel("Afname          Bedrijfsverlies", "", Bedrag(-resultaat_));
            if (!kort_)
                regel("", {}, {});
        }
        teller = 0;
        const Money afname = blok(false, !verlies, teller);
        const Money blok2 = verlies ? afname - resultaat_ : afname;
        if (blok2.isZero())
            regel("Afname", "", Bedrag(Money()));
        regel("", {}, kBlokStreep);
        regel({}, {}, {}, Bedrag(blok2));

        regel("", {}, {}, "");
        regel({}, {}, {}, kStreepjes);
        regel("Eindvermogen", "", "", Bedrag(blok1 - blok2));
        return std::move(r_);
    }

private:
    // Adds a row and writes the named cells (left out: not set).
    void regel(const std::optional<std::string>& omschrijving, const std::optional<std::string>& bedrag,
        const std::optional<std::string>& subtotaal, const std::optional<std::string>& totaal = {})
    {
        r_.VoegRijToe();
        ++rij_;
        r_.Zet(rij_, 0, std::to_string(rij_));
        const std::optional<std::string>* cellen[] = { &omschrijving, &bedrag, &subtotaal, &totaal };
        for (int k = 0; k < 4; ++k)
            if (*cellen[k])
                r_.Zet(rij_, k + 1, **cellen[k]);
    }

    // The groups of one block, in group order: an increase group has a credit sum (shown
    // negated), a decrease group a debit sum. `teller` counts the entries (groups in the
    // short form, accounts in the full form) from the value the block starts with; the
    // first may carry the block's word. Returns the block's groups total.
    Money blok(bool toename, bool vlag, int& teller)
    {
        const std::string woord = toename ? "Toename " : kort_ ? "Afname       " : "Afname    ";
        // In the increase block the flag means "a profit row is shown", so no entry carries
        // the word; in the decrease block it means "no loss row", so the first may.
        const bool woordMogelijk = toename ? !vlag : vlag;
        Money totaal;
        for (const Groep* groep : GroepenVan(g_, "V")) {
            const GroepSom som = SomVanGroep(g_, "V", groep->nummer);
            if (som.rekeningen.empty())
                continue;
            if (toename ? !(som.bedrag < Money()) : !(som.bedrag > Money()))
                continue;
            const Money bedrag = toename ? -som.bedrag : som.bedrag;
            if (kort_) {
                ++teller;
                regel((woordMogelijk && teller == 1 ? woord : kInspringen) + groep->naam, "", Bedrag(bedrag),
                    "");
            } else {
                for (const Rekening* rek : som.rekeningen) {
                    ++teller;
                    if (!rek->bedrag || rek->bedrag->isZero())
                        continue;
                    regel((woordMogelijk && teller == 1 ? woord : kInspringen) + rek->naam,
                        Bedrag(toename ? -*rek->bedrag : *rek->bedrag), "");
                }
                regel("", kStreepjes, "");
                regel(kInspringen + groep->naam, "", Bedrag(bedrag));
                regel("", "", "");
            }
            totaal += bedrag;
        }
        return totaal;
    }

    const Grootboek& g_;
    bool kort_;
    Raster r_;
    int rij_ = 0;
    Money resultaat_;
};

} // namespace

Raster BouwVermogen(const Grootboek& g, bool kort)
{
    return VermogenVuller(g, kort).Vul();
}

} // namespace tkr::periodieken
