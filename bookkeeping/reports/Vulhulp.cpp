#include "bookkeeping/reports/Rapporten.h"

#include "common/routines/Tekst.h"

namespace tkr::periodieken {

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

} // namespace tkr::periodieken
