#pragma once
// A screen's button row as a table: what Enter on a button does, by the screen's role
// and the button's caption, instead of a tree of cases in each screen.
#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tkr::lijsten {

// In one of `rollen` (every role when empty), the button `knop` whose caption is
// `opschrift` (any caption when empty) runs `actie`.
template <typename Rol> struct KnopActie {
    std::vector<Rol> rollen;
    int knop;
    std::string_view opschrift;
    std::function<void()> actie;
};

// Runs the first row that fits; false when none does.
template <typename Rol>
bool VoerKnopUit(std::span<const KnopActie<Rol>> tabel, Rol rol, int knop, std::string_view opschrift)
{
    for (const KnopActie<Rol>& r : tabel) {
        const bool inRol
            = r.rollen.empty() || std::find(r.rollen.begin(), r.rollen.end(), rol) != r.rollen.end();
        if (inRol && r.knop == knop && (r.opschrift.empty() || r.opschrift == opschrift)) {
            if (r.actie)
                r.actie();
            return true;
        }
    }
    return false;
}

} // namespace tkr::lijsten
