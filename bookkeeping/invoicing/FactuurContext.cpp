#include "bookkeeping/invoicing/FactuurContext.h"

namespace tkr::facturen {

FactuurContext& Factuur()
{
    static FactuurContext factuur;
    return factuur;
}

} // namespace tkr::facturen
