/*
 * Holds one process-wide list of follow-up actions, replaced by key on registration and filtered
 * by command code and condition on lookup.
 */
#include "output/preview/NaVoorbeeld.h"

#include <algorithm>
#include <deque>

namespace tkr::Preview {

namespace {
std::deque<NaVoorbeeld>& registraties()
{
    // A deque keeps its elements in place on push_back, so pointers handed out by NaVoorbeeldVoor
    // survive later additions.
    static std::deque<NaVoorbeeld> r;
    return r;
}
} // namespace

void RegistreerNaVoorbeeld(NaVoorbeeld na)
{
    for (NaVoorbeeld& r : registraties()) {
        if (r.sleutel == na.sleutel) {
            r = std::move(na);
            return;
        }
    }
    registraties().push_back(std::move(na));
}

std::vector<const NaVoorbeeld*> NaVoorbeeldVoor(const std::string& menuknop)
{
    std::vector<const NaVoorbeeld*> uit;
    for (const NaVoorbeeld& na : registraties()) {
        const auto& codes = na.menuknoppen;
        if (!codes.empty() && std::find(codes.begin(), codes.end(), menuknop) == codes.end())
            continue;
        if (na.voorwaarde && !na.voorwaarde(menuknop))
            continue;
        uit.push_back(&na);
    }
    return uit;
}

} // namespace tkr::Preview
