#pragma once
// The edit modes of a grid or card screen. Each screen holds its own: a grid screen in its
// grid's editing state (RasterStaat::Modus), a card as a member of its logic.
#include <string_view>

namespace tkr::lijsten {

enum class Bewerking { Geen, Invoeren, Wijzigen, Verwijderen, Afdrukken, Printen };

// How a two-press delete answered a press: refused, asked, done.
enum class Verwijdering { Geweigerd, Gevraagd, Verwijderd };

// The mode as the word the screens show (empty for none).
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
        break;
    }
    return {};
}

// A line is being typed or changed.
constexpr bool Bewerkt(Bewerking b)
{
    return b == Bewerking::Invoeren || b == Bewerking::Wijzigen;
}

} // namespace tkr::lijsten
