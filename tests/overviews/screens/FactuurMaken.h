#pragma once
// An invoice made through the invoice storage, for the screens that open its lines.
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <string>

namespace overzichttest {

// Invoice 1 of debtor 1234 (Jansen BV) in the invoice journal, dated 15-03-2024,
// "Levering maart", one article line of 2 x 12.50 at code 1: 25.00 and 5.25 VAT. Another
// number makes another invoice of the debtor, of `aantal` (in thousandths) x 12.50.
inline void MaakFactuur(int nummer = 1, int64_t aantal = 2000)
{
    using namespace tkr;
    auto& c = db::DatabaseConnectie();
    if (c.scalar("SELECT COUNT(*) FROM TABELD WHERE NUM=1234").toInt() == 0)
        c.execute("INSERT INTO TABELD (NUM, NAAM, ADRES, PC, PLAATS) "
                  "VALUES (1234, 'Jansen BV', 'Dorpsstraat 1', '1234 AB', 'Ergens')");
    facturen::FactuurContext f;
    auto rs = c.query("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT='F'");
    f.Dagboek = data::Trim(rs[0].toText());
    f.Tegenrekening = f.DebiteurenRekening = rs[1].toInt();
    f.FactuurNummer = std::to_string(nummer);
    f.FactuurDatum = "15-03-2024";
    f.HuidigePeriode = 3;
    f.FactuurRelatie = f.FactuurAfleveradres = 1234;
    f.FactuurOmschrijving = "Levering maart";
    facturen::opslag::MaakFactuur(f, true);
    facturen::opslag::RegelInvoer r;
    r.artikel = 1;
    r.getallen = { aantal, 12500, 0, 1 };
    ASSERT_TRUE(facturen::opslag::BoekNieuweRegel(f, r, std::nullopt).geboekt);
    ASSERT_TRUE(facturen::opslag::SchrijfTotalen(f));
}

} // namespace overzichttest
