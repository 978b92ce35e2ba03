#pragma once
// What a list or dialogue over the service home screen hands back to the home screen under
// it. The list is made with the home screen's hand-back (TerugNaarThuis.h) and calls
// it as it opens, picks a row and closes; the home screen follows each. The change notice
// carries only what changed in the administration.
#include <functional>

namespace tkr::service {

enum class ThuisTerug {
    // A list opened: the customer the home screen shows is the current one again, unless a
    // machine of it is being worked on.
    LijstGeopend,
    // A row picked, with a customer or without: the machine's warranty notice goes until the
    // customer and its machine show.
    RijGekozen,
    // The list is done with the customers it picked: the customer and machine the home
    // screen shows are the current ones again.
    KlantenKlaar,
    // Closed on a double-click on its row: the customer's machines show from the first one.
    DubbelKlik,
    // Closed: the focus goes to the customer grid.
    Gesloten,
    // Left by its button (Verlaten): the focus goes to the first line of the history, when
    // it has one.
    Verlaten,
    // The service report closed: the customer grid goes to the telephone row.
    RapportGesloten,
    // The service master data are worked on: the call notices go.
    StamgegevensOpen,
    // A dialogue works over the home screen: no input until it is done (Vrij).
    Bezet,
    Vrij,
};

// The hand-back; an empty one when no home screen is under the list.
using NaarThuis = std::function<void(ThuisTerug)>;

inline void Meld(const NaarThuis& thuis, ThuisTerug wat)
{
    if (thuis)
        thuis(wat);
}

} // namespace tkr::service
