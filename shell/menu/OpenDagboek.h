#pragma once
// The journal a screen books on while it is open. What must wait for a balanced journal
// (leaving a screen through the menus, closing the program, upgrading the administration)
// asks the open screens, so that the difference lives and ends with the screen that
// books.
#include "records/MutatieBoeken.h"
#include "platform/core/Money.h"

#include <optional>

namespace tkr::menu {

class BoektOpDagboek {
public:
    virtual ~BoektOpDagboek() = default;
    // The journal the screen books on.
    virtual const Boekingsdagboek& Dagboek() const = 0;
    // The difference its balance leaves, which must read 0.00 before the screen is left.
    virtual Money Dagboekverschil() const = 0;
};

struct OpenDagboek {
    Boekingsdagboek dagboek;
    Money verschil;
};
// The journal of the open screen that books on one; nothing when no such screen is open.
std::optional<OpenDagboek> OpenDagboekstand();
// Its difference; zero when no screen books on a journal.
Money OpenDagboekverschil();

} // namespace tkr::menu
