/*
 * Makes the empty grids of the period reports and fills the two-sided one, assets against
 * liabilities or costs against revenues, from the ledger. Free functions pick and add up the
 * accounts of a sort and group, and the filler writes the sums into r_ at the current row rij_.
 * The left side goes first and adds its rows; in the short form the right side then starts again
 * at row 1 and reuses them. Vul moves the finished grid out, so a filler gives its result once.
 */
#include "bookkeeping/reports/Rapporten.h"

#include "common/routines/Tekst.h"

namespace tkr::periodieken {

// Columns 0 to 4 are the left side, 5 is the gap, 6 to 10 the right side and 11 the ID. The cell
// writers below use these numbers directly, so a column cannot be moved here alone.
Raster TweezijdigRaster(Soort soort, const std::string& boekjaar)
{
    const bool balans = soort == Soort::Balans;
    return Raster({ "Nummer", balans ? "Activa" : "Kosten", "KP", boekjaar, "Vorig Jaar", "  ", "Nummer",
        balans ? "Passiva" : "Opbrengsten", "KP", boekjaar, "Vorig Jaar", "ID" });
}

Raster VermogenRaster()
{
    return Raster({ "Nummer", "Omschrijving", "Bedrag", "Subtotaal", "Totaal", "ID" });
}

Raster SaldiRaster()
{
    return Raster({ "Reken", "Naamrekening", "Vorig Jaar", "Beginbalans", "Jaar-Debet", "Jaar-Credit",
        "Saldo-Debet", "Saldo-Credit", "Saldo", "ID" });
}

// The accounts are kept as pointers into g, so the sum may not outlive the ledger. An account
// without an amount counts as zero but is still listed.
GroepSom SomVanGroep(const Grootboek& g, const std::string& soort, int64_t groep)
{
    GroepSom som;
    for (const Rekening& r : g.rekeningen)
        if (r.soort == soort && r.groep == groep) {
            som.rekeningen.push_back(&r);
            som.bedrag += r.bedrag.value_or(Money());
            som.bedragv += r.bedragv.value_or(Money());
        }
    return som;
}

// Stays empty when no account of the sort has an amount, whereas amounts of 10 and -10 give a real
// zero.
std::optional<Money> SomVanSoort(const Grootboek& g, const std::string& soort, bool vorigJaar)
{
    std::optional<Money> som;
    for (const Rekening& r : g.rekeningen)
        if (r.soort == soort)
            if (const auto& b = vorigJaar ? r.bedragv : r.bedrag)
                som = som.value_or(Money()) + *b;
    return som;
}

std::vector<const Groep*> GroepenVan(const Grootboek& g, const std::string& soort)
{
    std::vector<const Groep*> groepen;
    for (const Groep& groep : g.groepen)
        if (groep.soort == soort)
            groepen.push_back(&groep);
    return groepen;
}

std::string Kostplaats(const Rekening& r)
{
    return r.kostplaats != 0 ? std::to_string(r.kostplaats) : std::string();
}

std::optional<Money> Min(const std::optional<Money>& m)
{
    if (!m)
        return m;
    return -*m;
}

std::string Naam29(const std::string& naam)
{
    return tekst::Left(naam, 29);
}

TweezijdigeVuller::TweezijdigeVuller(const Grootboek& g, bool kort, Soort soort, const std::string& boekjaar)
    : g_(g)
    , kort_(kort)
    , soort_(soort)
    , r_(TweezijdigRaster(soort, boekjaar))
{
}

std::string TweezijdigeVuller::linkseSoort() const
{
    return soort_ == Soort::Balans ? "A" : "K";
}

std::string TweezijdigeVuller::rechtseSoort() const
{
    return soort_ == Soort::Balans ? "P" : "O";
}

// A group without accounts is left out on both reports. A group without a name is left out of the
// costs and revenues but still appears on the balance sheet.
bool TweezijdigeVuller::toonGroep(const Groep& groep, const GroepSom& som) const
{
    return !som.rekeningen.empty() && (soort_ == Soort::Balans || !groep.naam.empty());
}

void TweezijdigeVuller::kortLinks()
{
    rij_ = 0;
    for (const Groep* groep : GroepenVan(g_, linkseSoort())) {
        const GroepSom som = SomVanGroep(g_, linkseSoort(), groep->nummer);
        if (!toonGroep(*groep, som))
            continue;
        r_.VoegRijToe();
        ++rij_;
        ZetRij(Zijde::Links, std::to_string(rij_), groep->naam, "", som.bedrag, som.bedragv);
    }
    laatsteLinks_ = r_.LaatsteRij();
}

void TweezijdigeVuller::kortRechts()
{
    rij_ = 0;
    for (const Groep* groep : GroepenVan(g_, rechtseSoort())) {
        const GroepSom som = SomVanGroep(g_, rechtseSoort(), groep->nummer);
        if (!toonGroep(*groep, som))
            continue;
        ++rij_;
        // If the left side ended at row 3 and the right side has five groups, rows 1 to 3 are
        // shared and 4 and 5 are added.
        if (rij_ > r_.LaatsteRij())
            r_.VoegRijToe();
        Nummer();
        // The right side is shown with its sign turned: a sum of -500 appears as 500.
        ZetRij(Zijde::Rechts, "", groep->naam, "", -som.bedrag, -som.bedragv);
    }
}

Raster TweezijdigeVuller::Vul()
{
    if (kort_) {
        kortLinks();
        kortRechts();
    } else {
        links();
        rechts();
    }
    slot();
    return std::move(r_);
}

// A group of one account gives one call of rekening, under the group's name and with the flag
// true, and no sum. A group of three gives three calls under the accounts' own names, then som
// once, with the last account. The GroepSom passed to som lives only during that call.
void TweezijdigeVuller::PerGroep(const std::string& soort,
    const std::function<void(const Rekening&, const std::string&, bool)>& rekening,
    const std::function<void(const Rekening&, const Groep&, const GroepSom&)>& som)
{
    for (const Groep* groep : GroepenVan(g_, soort)) {
        const GroepSom s = SomVanGroep(g_, soort, groep->nummer);
        const size_t aantal = s.rekeningen.size();
        size_t teller = 0;
        for (const Rekening* rek : s.rekeningen) {
            rekening(*rek, Naam29(aantal == 1 ? groep->naam : rek->naam), aantal == 1);
            if (aantal > 1 && ++teller == aantal)
                som(*rek, *groep, s);
        }
    }
}

void TweezijdigeVuller::Nummer()
{
    r_.Zet(rij_, 0, std::to_string(rij_));
}

// 1 draws the dashes on the left side, 2 on the right, and another value on both.
void TweezijdigeVuller::StreepjesCellen(int soort)
{
    if (soort != 2) {
        r_.Zet(rij_, 1, "");
        r_.Zet(rij_, 3, kStreepjes);
        r_.Zet(rij_, 4, kStreepjes);
    }
    if (soort != 1) {
        r_.Zet(rij_, 7, "");
        r_.Zet(rij_, 9, kStreepjes);
        r_.Zet(rij_, 10, kStreepjes);
    }
}

void TweezijdigeVuller::ZetRij(Zijde zijde, const std::string& nummer, const std::string& naam,
    const std::string& kp, const std::optional<Money>& bedrag, const std::optional<Money>& bedragv)
{
    const int k = zijde == Zijde::Links ? 0 : 6;
    r_.Zet(rij_, k, nummer);
    r_.Zet(rij_, k + 1, naam);
    r_.Zet(rij_, k + 2, kp);
    r_.Zet(rij_, k + 3, Bedrag(bedrag));
    r_.Zet(rij_, k + 4, Bedrag(bedragv));
}

void TweezijdigeVuller::TotaalRij(const std::optional<Money>& bedrag, const std::optional<Money>& bedragv)
{
    Nummer();
    r_.Zet(rij_, 1, "Totaal");
    r_.Zet(rij_, 3, Bedrag(bedrag));
    r_.Zet(rij_, 4, Bedrag(bedragv));
    r_.Zet(rij_, 7, "Totaal");
    r_.Zet(rij_, 9, Bedrag(bedrag));
    r_.Zet(rij_, 10, Bedrag(bedragv));
}

} // namespace tkr::periodieken
