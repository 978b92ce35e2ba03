// A generated year of 200,000 booking lines over the seed chart of accounts: the reports'
// figures against the same figures computed by the sqlite3 shell on the file, to the cent.
#include "bookkeeping/reports/RapportMaken.h"
#include "tests/bookkeeping/reports/RapportFixture.h"
#include "tests/support/TestSupport.h"

using namespace tkr;
using namespace tkr::periodieken;

namespace {

class GegenereerdJaar : public tkrtest::RapportFixture {
protected:
    void SetUp() override
    {
        RapportFixture::SetUp();
        // Journal lines on every account but the cash, bank and VAT accounts, against cash,
        // bank or giro, a quarter with VAT; dated from October 2023 to March 2025, so that
        // some fall outside the year. Then the opening balance: pairs that cancel out.
        // The reports read the booking file whole: it needs none of its indexes here.
        const auto indexen
            = c().query("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='TABELB' "
                        "AND sql IS NOT NULL");
        for (const auto& rij : indexen.rows())
            c().execute("DROP INDEX " + db::Connection::quoteIdentifier(rij[0].toText()));
        c().execute("CREATE TEMP TABLE r (k INTEGER PRIMARY KEY, reken INTEGER)");
        c().execute(
            "INSERT INTO r (k, reken) SELECT ROW_NUMBER() OVER (ORDER BY REKEN) - 1, REKEN FROM TABELR "
            "WHERE REKEN NOT IN (1000, 1020, 1030, 1701, 1702, 1703, 1704)");
        const int64_t m = c().scalar("SELECT COUNT(*) FROM r").toInt();
        c().execute(R"(
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
            INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, DATUM,
                                BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT)
            SELECT 1, 'KAS', 'N', i, r.reken, CASE i % 3 WHEN 0 THEN 1000 WHEN 1 THEN 1020 ELSE 1030 END, '', 0, 0,
                   date('2023-10-01', '+' || (i % 540) || ' days'), (i * 7919 % 200001) - 100000, '', 0, 0,
                   CASE WHEN i % 4 = 0 THEN 1701 + (i % 8) / 2 ELSE 0 END,
                   CASE WHEN i % 4 = 0 THEN (i % 5000) - 2500 ELSE 0 END, 0, 0
            FROM n JOIN r ON r.k = n.i % ?)",
            { m });
        c().execute("DROP TABLE r");
        c().execute(R"(
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
            INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, DATUM,
                                BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT)
            SELECT 1, 'BAL', 'B', 300000 + i, CASE i % 2 WHEN 0 THEN 1999 ELSE 1020 END, 0, '', 0, 0,
                   '2024-01-01', CASE i % 2 WHEN 0 THEN -(i / 2) * 1234 ELSE ((i + 1) / 2) * 1234 END, '', 0, 0, 0, 0,
                   0, 0
            FROM n)");
        c().execute("UPDATE TABELA SET VanDatum='01-01-2024', TotDatum='31-12-2024'");
    }

    // A figure computed by the sqlite3 shell on the administration's file, "#0.00".
    std::string shell(const std::string& sql)
    {
        std::string uit;
        EXPECT_EQ(tkrtest::runProgram({ "sqlite3", c().path().string(), sql }, &uit), 0) << uit;
        while (!uit.empty() && (uit.back() == '\n' || uit.back() == '\r'))
            uit.pop_back();
        return uit;
    }
    static std::string som(const char* soort)
    {
        return std::string("(SELECT COALESCE(SUM(BEDRAG), 0) FROM TABELR WHERE SOORT='") + soort + "')";
    }

    Raster rapport(const char* code)
    {
        Fout fout = Fout::Mislukt;
        auto r = MaakRapport(code, fout);
        EXPECT_TRUE(r) << code;
        return r ? std::move(r->raster) : SaldiRaster();
    }
    // The amount in column `bedrag` of the first row whose column `tekst` reads `naam`.
    static std::string cel(const Raster& r, int tekst, const std::string& naam, int bedrag)
    {
        for (int i = 1; i < r.Rijen(); ++i)
            if (r.Cel(i, tekst) == naam)
                return r.Cel(i, bedrag);
        return "(geen " + naam + ")";
    }
    static int64_t centen(const std::string& bedrag)
    {
        return Money::parse(bedrag).value_or(Money()).cents();
    }
};

} // namespace

TEST_F(GegenereerdJaar, TheReportsAddUpAsTheShellComputesThem)
{
    // Balance sheet, short: the right side (each liability group, each equity account and
    // the result) adds up to the left total, and that is the assets' total.
    const Raster balans = rapport("menuknop45");
    const std::string activa = shell("SELECT printf('%.2f', " + som("A") + ")");
    EXPECT_EQ(cel(balans, 1, "Totaal", 3), activa);
    EXPECT_EQ(cel(balans, 7, "Totaal", 9), activa);
    int64_t rechts = 0;
    for (int i = 1; i < balans.Rijen(); ++i)
        if (!balans.Cel(i, 7).empty() && balans.Cel(i, 7) != "Totaal")
            rechts += centen(balans.Cel(i, 9));
    EXPECT_EQ(Money::fromCents(rechts).toText(), activa);
    EXPECT_EQ(cel(balans, 7, "Toe/Afname", 9),
        shell("SELECT printf('%.2f', " + som("A") + " + " + som("P") + " + " + som("Q") + ")"));

    // Profit and loss: the result is revenue less costs.
    const std::string resultaat = shell("SELECT printf('%.2f', -(" + som("O") + " + " + som("K") + "))");
    EXPECT_EQ(cel(rapport("menuknop42"), 7, "Resultaat", 9), resultaat);

    // Capital movement: closing = opening + result + increases - decreases.
    const std::string groepen = "(SELECT SUM(BEDRAG) AS s FROM TABELR WHERE SOORT='V' AND GROEP IN "
                                "(SELECT GROEP_NUM FROM TABELG WHERE REKEN_SOOR='V') GROUP BY GROEP)";
    const std::string eind = shell("SELECT printf('%.2f', -" + som("Q") + " - (" + som("O") + " + " + som("K")
        + ") + (SELECT COALESCE(SUM(-s), 0) FROM " + groepen
        + " WHERE s < 0) - (SELECT COALESCE(SUM(s), 0) FROM " + groepen + " WHERE s > 0))");
    for (const char* code : { "menuknop46", "menuknop47" }) {
        SCOPED_TRACE(code);
        const Raster vermogen = rapport(code);
        EXPECT_EQ(cel(vermogen, 1, "Beginvermogen", 4), shell("SELECT printf('%.2f', -" + som("Q") + ")"));
        EXPECT_EQ(cel(vermogen, 1, "Eindvermogen", 4), eind);
    }

    // Balances of all accounts: every account, and the closing balances cancel out.
    const Raster saldi = rapport("menuknop103");
    EXPECT_EQ(std::to_string(saldi.Rijen() - 3), shell("SELECT COUNT(*) FROM TABELR"));
    EXPECT_EQ(shell("SELECT printf('%.2f', SUM(SAL_DEB) + SUM(SAL_CRE)) FROM TABELR"), "0.00");
    EXPECT_EQ(cel(saldi, 1, "Totaal", 8), "0.00");
}
