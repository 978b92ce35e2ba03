#pragma once
// The edit modes of a grid or card screen, as the program-wide BewerkModus holds them.
#include <string>
#include <string_view>

namespace tkr::lijsten {

enum class Bewerking { Geen, Invoeren, Wijzigen, Verwijderen, Afdrukken, Printen, Anders };

// How a two-press delete answered a press: refused, asked, done.
enum class Verwijdering { Geweigerd, Gevraagd, Verwijderd };

// The text BewerkModus holds for the mode (empty for none).
constexpr std::string_view Tekst(Bewerking b)
{
    switch (b) {
    case Bewerking::Invoeren:
        return "Invoeren";
    case Bewerking::Wijzigen:
        return "Wijzigen";
    case Bewerking::Verwijderen:
        return "Verwijderen";
    case Bewerking::Afdrukken:
        return "Afdrukken";
    case Bewerking::Printen:
        return "Printen";
    case Bewerking::Geen:
    case Bewerking::Anders:
        break;
    }
    return {};
}

constexpr Bewerking BewerkingVan(std::string_view tekst)
{
    for (Bewerking b : { Bewerking::Invoeren, Bewerking::Wijzigen, Bewerking::Verwijderen,
             Bewerking::Afdrukken, Bewerking::Printen })
        if (tekst == Tekst(b))
            return b;
    return tekst.empty() ? Bewerking::Geen : Bewerking::Anders;
}

// The mode BewerkModus holds now, and a new one for it.
Bewerking HuidigeBewerking();
void ZetBewerking(Bewerking b);
// A line is being typed or changed.
inline bool Bewerkt()
{
    const Bewerking b = HuidigeBewerking();
    return b == Bewerking::Invoeren || b == Bewerking::Wijzigen;
}

} // namespace tkr::lijsten
