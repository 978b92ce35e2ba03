#include "shell/screens/Kaart.h"

#include "platform/ui/VirtualKeys.h"

namespace tkr::lijsten {

std::vector<KaartVeld> VeldenOnderElkaar(std::span<const KaartRij> rijen, const KaartKolom& kolom, int keuze)
{
    std::vector<KaartVeld> velden;
    velden.reserve(rijen.size());
    for (size_t i = 0; i < rijen.size(); ++i) {
        const KaartRij& r = rijen[i];
        const int veld = static_cast<int>(i);
        KaartVeld v;
        v.opschrift = r.opschrift;
        v.masker = r.masker;
        v.soort = veld == keuze ? VeldSoort::Keuze : (v.masker.empty() ? VeldSoort::Vak : VeldSoort::Masker);
        v.lengte = r.lengte;
        v.links = kolom.links;
        v.boven = kolom.boven + kolom.stap * veld;
        v.breedte = kolom.breedte;
        v.hoogte = kolom.hoogte;
        v.opschriftLinks = kolom.opschriftLinks;
        v.opschriftBreedte = kolom.opschriftBreedte;
        v.tab = veld;
        velden.push_back(std::move(v));
    }
    return velden;
}

std::string ModusKnopTekst(Bewerking b)
{
    switch (b) {
    case Bewerking::Invoeren:
    case Bewerking::Wijzigen:
    case Bewerking::Verwijderen:
        return "&" + std::string(Tekst(b));
    default:
        return "&Opslaan";
    }
}

std::string BevestigVraag(Bewerking b)
{
    const std::string woord(Tekst(b));
    return "Druk nogmaals op de knop " + woord + " om het " + woord + " te bevestigen.";
}

bool IsModusToets(Bewerking b, int toets)
{
    switch (b) {
    case Bewerking::Invoeren:
        return toets == 'I' || toets == vk::Insert;
    case Bewerking::Wijzigen:
        return toets == 'W';
    case Bewerking::Verwijderen:
        return toets == 'V' || toets == vk::Delete;
    default:
        return false;
    }
}

void BeeindigBewerking(Bewerking& b)
{
    b = Bewerking::Geen;
    ZetBewerking(Bewerking::Geen);
}

} // namespace tkr::lijsten
