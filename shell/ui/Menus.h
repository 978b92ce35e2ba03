#pragma once
// The menu tree of the main window: the groups of both products in menu-bar order, their
// entries, and the groups that are never on the menu bar (screens use them as pop-ups).
#include <vector>

namespace tkr {

struct MenuDef {
    enum Flag : unsigned { Hidden = 1, Disabled = 2, PopupGroup = 4 };
    const char* parent; // nullptr: a group on the menu bar (or a pop-up group)
    const char* name;
    const char* caption;
    unsigned flags = 0;
};

// Parents come before their entries.
const std::vector<MenuDef>& MenuStructuur();

} // namespace tkr
