/*
 * Looks up the control accounts for the shared state and tidies the tables of an administration:
 * old table names and incomplete ledger accounts.
 */
#include "bookkeeping/ledger/Controlerekeningen.h"

#include "admin/upgrade/DatabaseAanpassen.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "common/routines/Module1ext.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

namespace tkr::boekhouding {

void BepalenCenDSubAdminRekening()
{
    auto& c = db::DatabaseConnectie();
    if (!c.isOpen())
        return;
    const char* soorten[2] = { "I", "V" };
    for (size_t i = 0; i < 2; ++i) {
        // With several journals of one kind, the one with the lowest rowid counts.
        auto rs = c.query(
            "SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT=? ORDER BY rowid LIMIT 1", { soorten[i] });
        if (!rs.eof() && !rs[0].isNull())
            Staat().CenDSubAdminRekening[i] = rs[0].toInt();
    }
}

void HernoemDeTabellen()
{
    module1ext::SluitDatabase();
    module1ext::OpenDatabase();
    // Asked for after the reopening, which may have failed; without an open database no table is
    // renamed.
    auto& c = db::DatabaseConnectie();
    if (c.isOpen())
        admin::HernoemOudeTabellen(c, HuidigeDatabaseNaam);
}

void VerwijderOnvolledigeRekeningen()
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    c.execute("UPDATE TABELR SET BEDRAG=0 WHERE BEDRAG IS NULL");
    c.execute("UPDATE TABELR SET BEDRAGV=0 WHERE BEDRAGV IS NULL");
    // Only NULL counts as missing: an account with an empty name or number 0 stays.
    c.execute(
        "DELETE FROM TABELR WHERE REKEN IS NULL OR NAAMREKENI IS NULL OR SOORT IS NULL OR GROEP IS NULL");
    tx.commit();
}

} // namespace tkr::boekhouding
