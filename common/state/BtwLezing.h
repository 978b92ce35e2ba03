#pragma once
// What a reader of the VAT rates reads them for, by the work of its screen: the date the
// rates hold at.
#include "common/state/Menuknoppen.h"

#include <string_view>

namespace tkr {

struct BtwLezing {
    // Booking (factuurKop) in an invoice journal (factuurDagboek): the invoice head's date.
    bool factuurKop = false;
    bool factuurDagboek = false;
    // A mutation overview: the date of the invoice changed from it.
    bool mutatieOverzicht = false;
    // The date ("dd-mm-yyyy") of the invoice in the reader's hand, which the two readings
    // above take; the reader keeps the text.
    std::string_view factuurDatum;
    // The VAT screens, the relation preferences and the articles: 1 January of the
    // booking year.
    bool boekjaarBegin = false;
    // The relation preferences keep the rate column of the read.
    bool kolomBewaren = false;
};

// The reading of the work `opdracht`, by a reader with the invoice of `factuurDatum` in hand
// that works in an invoice journal or not.
constexpr BtwLezing BtwLezingVoor(
    std::string_view opdracht, std::string_view factuurDatum = {}, bool factuurDagboek = false)
{
    const bool artikelen = opdracht == menuknop::Artikelen;
    const bool voorkeuren = opdracht == menuknop::VoorkeurenRelaties;
    return { .factuurKop = opdracht == menuknop::Boeken,
        .factuurDagboek = factuurDagboek,
        .mutatieOverzicht = opdracht.starts_with(menuknop::ReeksMutaties),
        .factuurDatum = factuurDatum,
        .boekjaarBegin = opdracht.starts_with(menuknop::ReeksBtw) || voorkeuren || artikelen,
        .kolomBewaren = voorkeuren };
}

} // namespace tkr
