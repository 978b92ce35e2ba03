#include "shell/screens/Kaart.h"

#include "platform/ui/VirtualKeys.h"

namespace tkr::lijsten {

KaartVeld KolomVeld(const KaartKolom& k, int rij, std::string opschrift, int lengte)
{
    KaartVeld v;
    v.opschrift = std::move(opschrift);
    v.lengte = lengte;
    v.links = k.links;
    v.boven = k.boven + k.stap * rij;
    v.breedte = k.breedte;
    v.hoogte = k.hoogte;
    v.opschriftLinks = k.opschriftLinks;
    v.opschriftBreedte = k.opschriftBreedte;
    v.tab = k.eersteTab + rij;
    return v;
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
