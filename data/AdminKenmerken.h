#pragma once
// The settings row of the administration (TABELA) and the shared record
// `AdministratieKenmerken` the screens read it from.
#include "data/RecordFrame.h"

namespace tkr {

class AdminKenmerken {
public:
    RecordRef CurrentRecord;

    // Reads the row into `AdministratieKenmerken`; a missing row gives the defaults.
    RecordRef GetAdministratieKenmerken();
    // Writes the record into the row (made when missing), as one change.
    void ReplaceAdminKenmerken();
};

} // namespace tkr
