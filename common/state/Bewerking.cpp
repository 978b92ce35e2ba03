#include "common/state/Bewerking.h"

#include "common/state/SharedState.h"

namespace tkr::lijsten {

Bewerking HuidigeBewerking()
{
    return BewerkingVan(BewerkModus);
}

void ZetBewerking(Bewerking b)
{
    BewerkModus = std::string(Tekst(b));
}

} // namespace tkr::lijsten
