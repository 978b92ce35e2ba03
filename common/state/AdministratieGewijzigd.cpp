#include "common/state/AdministratieGewijzigd.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tkr {

namespace {

std::vector<WijzigingLuisteraar*>& luisteraars()
{
    static std::vector<WijzigingLuisteraar*> lijst;
    return lijst;
}

} // namespace

WijzigingLuisteraar::WijzigingLuisteraar(Functie functie)
    : functie_(std::move(functie))
{
    luisteraars().push_back(this);
}

WijzigingLuisteraar::~WijzigingLuisteraar()
{
    auto& lijst = luisteraars();
    lijst.erase(std::remove(lijst.begin(), lijst.end(), this), lijst.end());
}

void MeldWijziging(const AdministratieWijziging& wijziging)
{
    // A listener may start or end listeners (open or close a screen): walk a copy and
    // skip those that ended meanwhile.
    const std::vector<WijzigingLuisteraar*> nu = luisteraars();
    for (WijzigingLuisteraar* l : nu) {
        const auto& lijst = luisteraars();
        if (std::find(lijst.begin(), lijst.end(), l) != lijst.end() && l->functie_)
            l->functie_(wijziging);
    }
}

} // namespace tkr
