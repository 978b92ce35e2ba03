#pragma once
// An administration with the seed groups and only the accounts a case names, each with
// its period amount, as the reports read them from the report copy of the ledger.
#include "bookkeeping/reports/Rapporten.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <string>
#include <vector>

namespace tkrtest {

struct Rek {
    int64_t reken;
    std::string naam;
    std::string soort;
    int64_t groep;
    double bedrag;
};

class RapportFixture : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        tkr::locale::DecimaalTeken = ".";
    }

    // The ledger holds these accounts only (previous year 0), copied into the report copy.
    tkr::periodieken::Grootboek grootboek(const std::vector<Rek>& rekeningen)
    {
        for (const char* tabel : { "TABELR", "TABELK" }) {
            c().execute(std::string("DELETE FROM ") + tabel);
            for (const Rek& r : rekeningen)
                c().execute(std::string("INSERT INTO ") + tabel
                        + " (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) VALUES (?,?,?,?,?,0)",
                    { r.reken, r.naam, r.soort, r.groep, r.bedrag });
        }
        tkr::periodieken::ZetKostplaatsenInRapportKopie();
        return tkr::periodieken::LeesRapportKopie();
    }

    // Every row of the grid below the headings holds exactly the expected cells (the
    // columns `kolommen` are compared; the others are not looked at).
    static void verwacht(const tkr::periodieken::Raster& r, const std::vector<int>& kolommen,
        const std::vector<std::vector<std::string>>& rijen)
    {
        ASSERT_EQ(r.Rijen(), static_cast<int>(rijen.size()) + 1) << "rows below the headings";
        for (size_t i = 0; i < rijen.size(); ++i)
            for (size_t k = 0; k < kolommen.size(); ++k)
                EXPECT_EQ(r.Cel(static_cast<int>(i) + 1, kolommen[k]), rijen[i][k])
                    << "row " << i + 1 << ", column " << kolommen[k];
    }
};

} // namespace tkrtest
