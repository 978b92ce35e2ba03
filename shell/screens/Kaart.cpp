/*
 * Works out the field table of a one-column card and the words and keys of each editing mode,
 * without any window. VeldenOnderElkaar places each row through KolomVeld and then settles its
 * mask and kind.
 */
#include "shell/screens/Kaart.h"

#include "platform/ui/VirtualKeys.h"

#include <utility>

namespace tkr::lijsten {

KaartVeld KolomVeld(const KaartKolom& k, int rij, std::string opschrift, int lengte)
{
    KaartVeld v;
    v.opschrift = std::move(opschrift);
    v.lengte = lengte;
    v.links = k.links;
    // Rows count from 0: with boven 600 and stap 240, row 2 stands at 600 + 240 x 2 = 1080 twips.
    v.boven = k.boven + k.stap * rij;
    v.breedte = k.breedte;
    v.hoogte = k.hoogte;
    v.opschriftLinks = k.opschriftLinks;
    v.opschriftBreedte = k.opschriftBreedte;
    v.tab = k.eersteTab + rij;
    return v;
}

std::vector<KaartVeld> VeldenOnderElkaar(std::span<const KaartRij> rijen, const KaartKolom& kolom, int keuze)
{
    std::vector<KaartVeld> velden;
    velden.reserve(rijen.size());
    for (size_t i = 0; i < rijen.size(); ++i) {
        const KaartRij& r = rijen[i];
        const int rij = static_cast<int>(i);
        KaartVeld v = KolomVeld(kolom, rij, r.opschrift, r.lengte);
        v.masker = r.masker;
        // The drop-down row wins over a mask. A keuze outside the rows, such as -1, gives a card
        // without a drop-down list.
        v.soort = rij == keuze ? VeldSoort::Keuze : (v.masker.empty() ? VeldSoort::Vak : VeldSoort::Masker);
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
}

} // namespace tkr::lijsten
