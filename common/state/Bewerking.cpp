/*
 * Stores the edit mode in the shared state as its display word, not the enum.
 */
#include "common/state/Bewerking.h"

#include "common/state/SharedState.h"

namespace tkr::lijsten {

Bewerking HuidigeBewerking()
{
    return BewerkingVan(Staat().BewerkModus);
}

void ZetBewerking(Bewerking b)
{
    Staat().BewerkModus = std::string(Tekst(b));
}

} // namespace tkr::lijsten
