/*
 * Clears a customer out of three tables inside an inner block, so the transaction is over before
 * the notes file is touched.
 */
#include "service/machines/KlantVerwijderen.h"

#include "platform/db/Database.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/ServHis.h"

#include <system_error>

namespace tkr::service {

void VerwijderKlantGeheel(
    const std::string& klantNummer, bool nummerVasthouden, const std::filesystem::path& notitieBestand)
{
    {
        db::Transaction tx(db::DatabaseConnectie());
        Klanten().DeleteKlanten(klantNummer);
        ServHis().DeleteAlleServHis(klantNummer, "", " ");
        Machine().DeleteMachine(klantNummer, "", "");
        if (nummerVasthouden)
            Klanten().InsertLegeKlant(klantNummer);
        tx.commit();
    }
    if (!notitieBestand.empty()) {
        std::error_code fout;
        // With an error_code this call reports no failure by exception, which would look like a
        // failed delete after the commit.
        std::filesystem::remove(notitieBestand, fout);
    }
}

} // namespace tkr::service
