#pragma once
// A screen that opens on a relation chosen in another screen (a relation list, the
// ledger list): the opener hands the relation over before the screen loads, and the
// screen keeps it as its own, so that no other screen changes what it shows.
#include "shell/menu/Menus.h"

#include <QWidget>
#include <cstdint>
#include <string>

namespace tkr::lijsten {

class OpentOpRelatie {
public:
    virtual ~OpentOpRelatie() = default;
    // The kind's letter ("D", "C", "S"; what the ledger list marks an account with, else
    // empty) and the relation (0: none).
    virtual void NeemRelatieOver(const std::string& letter, int64_t nummer) = 0;
};

// A screen that opens on an account chosen in the ledger list (the mutation overview, or
// the relation list it is opened through for a control account): the opener hands the
// account over before the screen loads, and the screen keeps it as its own.
class OpentOpRekening {
public:
    virtual ~OpentOpRekening() = default;
    // The account and its name as the ledger list shows it (empty when not known).
    virtual void NeemRekeningOver(int64_t reken, const std::string& naam) = 0;
};

// Shows the screen for the caller's command as menu::ToonSchermVoor does, handing it the
// relation first.
inline QWidget* ToonOpRelatie(const std::string& naam, std::string_view opdracht, const std::string& letter,
    int64_t nummer, bool eerstOntladen = false)
{
    return menu::ToonSchermVoor(naam, opdracht, eerstOntladen, [&](QWidget* w) {
        if (auto* scherm = dynamic_cast<OpentOpRelatie*>(w))
            scherm->NeemRelatieOver(letter, nummer);
    });
}

// Shows the screen as ToonOpRelatie does, handing it the account before the relation.
inline QWidget* ToonOpRekening(const std::string& naam, std::string_view opdracht, int64_t reken,
    const std::string& rekeningNaam, const std::string& letter = {}, int64_t nummer = 0,
    bool eerstOntladen = false)
{
    return menu::ToonSchermVoor(naam, opdracht, eerstOntladen, [&](QWidget* w) {
        if (auto* scherm = dynamic_cast<OpentOpRekening*>(w))
            scherm->NeemRekeningOver(reken, rekeningNaam);
        if (auto* scherm = dynamic_cast<OpentOpRelatie*>(w))
            scherm->NeemRelatieOver(letter, nummer);
    });
}

} // namespace tkr::lijsten
