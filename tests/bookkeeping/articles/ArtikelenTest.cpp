// The article storage and the turnover lists without a window: the folding of the
// turnover rows against the sums the database itself makes, a group's new revenue
// account, and the clean-ups that must keep what the books use.
#include "bookkeeping/articles/Artikelen.h"
#include "records/MutatieBoeken.h"
#include "data/Gedeeld.h"
#include "tests/records/DataFixture.h"

#include <map>

using namespace tkr;
using namespace tkr::artikelen;

namespace {

// An amount of the turnover lists as a cell shows it.
std::string bedragTekst(int64_t centen)
{
    return Money::fromCents(centen).toDisplay(DecimaalTeken.empty() ? '.' : DecimaalTeken[0]);
}

class ArtikelenTest : public tkrtest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (c().query("SELECT 1 FROM TABELC WHERE DB_SOORT='F'").eof())
            c().execute("INSERT INTO TABELC (BOEK, DB_SOORT) VALUES ('FAK', 'F')");
        dagboek_ = c().query("SELECT BOEK FROM TABELC WHERE DB_SOORT='F'")[0].toText();
        for (int64_t nr : { 10, 20, 30 })
            c().execute("INSERT INTO TABELD (NUM, NAAM, ADRES, PC, PLAATS) VALUES (?,?,?,?,?)",
                { nr, "Klant " + std::to_string(nr), "Straat " + std::to_string(nr), "1234 AB", "Plaats" });
    }
    // An invoice article line: VAT code `code` in character 30 of its description.
    void factuurRegel(int64_t relat, int64_t faktuur, int64_t artikel, int code, int64_t reken,
        int64_t centen, const std::string& datum = "2024-03-01")
    {
        c().execute(
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, "
            "OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, DICHT) VALUES (?,'F',?,?,'F',?,?,?,?,?,?,?,0,0)",
            { dagboek_, ++regel_, reken, relat, faktuur, datum, centen,
                std::string(29, ' ') + std::to_string(code), artikel, int64_t { code } });
    }
    Rijen lijst(OmzetSoort soort)
    {
        mutatieboeken m;
        RecordRef r = m.OmzetPerKlant(static_cast<int>(soort));
        return r.IsOpen() ? GroepeerOmzet(soort, *r) : Rijen {};
    }
    double bedrag(int64_t reken)
    {
        return c().query("SELECT COALESCE(BEDRAG,0) FROM TABELR WHERE REKEN=?", { reken })[0].toDouble();
    }
    std::string dagboek_;
    int64_t regel_ = 0;
};

TEST_F(ArtikelenTest, TheTurnoverTotalsEqualTheDatabaseSumsOfTheBookingYearAndLeaveItAsItIs)
{
    // Articles 1 and 2 are in groups 1 and 2; article 3 is a comment line of group 0.
    c().execute("INSERT INTO TABELF (ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_NAAMLA, ART_VRKPRY, ART_VRKBTW) "
                "VALUES (3, 0, 'tekst', 'commentaar', 0, 0)");
    factuurRegel(10, 101, 1, 1, 8101, -12345);
    factuurRegel(10, 101, 2, 1, 8102, -5);
    factuurRegel(10, 102, 1, 1, 8101, -100000);
    factuurRegel(20, 103, 2, 2, 8202, -777);
    factuurRegel(20, 103, 3, 0, 8001, -50);
    factuurRegel(30, 104, 1, 1, 8101, 300); // a credit line
    factuurRegel(10, 105, 1, 1, 8101, -999999, "2023-12-31"); // before the booking year
    const std::string van = Staat().AdministratieKenmerken.BoekjaarVan,
                      tot = Staat().AdministratieKenmerken.BoekjaarTot;

    struct Geval {
        OmzetSoort soort;
        const char* sleutel; // the GROUP BY of the same lines, keyed as the list's first cell
        int totaalKolom;
    };
    const Geval gevallen[] = {
        { OmzetSoort::PerKlant, "RELAT", 5 },
        { OmzetSoort::PerArtikel, "B.ART_NUMMER", 4 },
        { OmzetSoort::PerFactuur, "FAKTUUR", 4 },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.soort));
        const std::string groep = g.sleutel;
        const std::string artikelen = g.soort == OmzetSoort::PerArtikel
            ? " JOIN TABELF F ON F.ART_NUMMER=B.ART_NUMMER AND F.ART_GROEP<>0"
            : "";
        std::map<std::string, std::string> verwacht;
        for (auto rs = c().query("SELECT " + groep + ", -SUM(BEDRAG) FROM TABELB B" + artikelen
                 + " WHERE SUBADMIN='F' AND DATUM BETWEEN '2024-01-01' AND '2024-12-31' GROUP BY " + groep);
             !rs.eof(); rs.moveNext())
            verwacht[rs[0].toText()] = bedragTekst(rs[1].toInt());
        std::map<std::string, std::string> gekregen;
        for (const auto& r : lijst(g.soort))
            gekregen[r[0]] = r[static_cast<size_t>(g.totaalKolom)];
        EXPECT_EQ(gekregen, verwacht);
    }
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarVan, van);
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarTot, tot);
}

TEST_F(ArtikelenTest, RunsOfEqualKeysFoldIntoRowsAndOnlyALastRunThatNetsToZeroIsLeftOut)
{
    // Customer 10 nets to zero between two others; customer 30 nets to zero at the end.
    factuurRegel(10, 1, 1, 1, 8101, -500);
    factuurRegel(10, 2, 1, 1, 8101, 500);
    factuurRegel(20, 3, 1, 1, 8101, -250);
    factuurRegel(30, 4, 1, 1, 8101, -100);
    factuurRegel(30, 5, 1, 1, 8101, 100);
    const Rijen klanten = lijst(OmzetSoort::PerKlant);
    ASSERT_EQ(klanten.size(), 2u);
    EXPECT_EQ(klanten[0],
        (std::vector<std::string> {
            "10", "Klant 10", "Straat 10", "1234 AB", "Plaats", bedragTekst(0), "1" }));
    EXPECT_EQ(klanten[1][0], "20");
    EXPECT_EQ(klanten[1][5], bedragTekst(250));

    // Per invoice: one row each, with its own number and date; the last (a credit) is listed.
    const Rijen facturen = lijst(OmzetSoort::PerFactuur);
    ASSERT_EQ(facturen.size(), 5u);
    EXPECT_EQ(facturen[0],
        (std::vector<std::string> { "1", "01-03-2024", "10", "Klant 10", bedragTekst(500), "1" }));
    EXPECT_EQ(facturen[4][4], bedragTekst(-100));
}

// The two lists with about a row per booking line keep only the line and the total of a
// row and read its cells a page at a time: read in any order, over many pages, they show
// exactly the rows of the whole fold.
TEST_F(ArtikelenTest, TheListsPerArticlePerInvoiceReadAPageAtATimeShowTheWholeFold)
{
    for (int i = 0; i < 700; ++i)
        factuurRegel(10 * (i % 3 + 1), 1000 + i / 2, i % 7 < 4 ? 1 : 2, 1, 8101, -(i * 37 % 1000) - 1,
            "2024-0" + std::to_string(i % 9 + 1) + "-15");
    for (const OmzetSoort soort : { OmzetSoort::PerArtikelFactuur, OmzetSoort::PerArtikelKlantFactuur }) {
        SCOPED_TRACE(static_cast<int>(soort));
        ASSERT_TRUE(PerBoekingsregel(soort));
        const Rijen heel = lijst(soort);
        ASSERT_GT(heel.size(), 3 * 128u);
        auto rs = LeesOmzetIndex(c(), soort);
        OmzetPaginas paginas;
        paginas.Laad(soort, rs);
        ASSERT_EQ(paginas.Aantal(), heel.size());
        const int kolommen = static_cast<int>(heel[0].size());
        // From the back, then every seventh row from the front: pages are read again.
        for (size_t i = heel.size(); i-- > 0;)
            for (int k = 0; k < kolommen; ++k)
                ASSERT_EQ(paginas.Cel(c(), i, k), heel[i][static_cast<size_t>(k)]) << i << "," << k;
        for (size_t i = 0; i < heel.size(); i += 7)
            ASSERT_EQ(paginas.Cel(c(), i, 1), heel[i][1]) << i;
        EXPECT_EQ(paginas.Cel(c(), heel.size(), 0), "");
    }
    EXPECT_FALSE(PerBoekingsregel(OmzetSoort::PerArtikel));
}

TEST_F(ArtikelenTest, TheSalesJournalListSumsItsAmountsAsTheyStand)
{
    c().execute("INSERT INTO TABELC (BOEK, DB_SOORT) VALUES ('VK', 'V')");
    for (int64_t centen : { 12000, -2000 })
        c().execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, DATUM, BEDRAG, BTW_REK) "
                    "VALUES ('VK','V',?,1300,'D',20,'2024-02-01',?,0)",
            { ++regel_, centen });
    const Rijen rijen = lijst(OmzetSoort::Verkoopboek);
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ(rijen[0][5], bedragTekst(10000));
}

TEST_F(ArtikelenTest, ANewRevenueAccountMovesOnlyTheGroupsLinesAndTheirTotals)
{
    // Groups 1 and 2 both book VAT code 1 on 8101 here; 8105 is the new account.
    c().execute("UPDATE TABELE SET ART_GR_BT1=8101");
    c().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG) VALUES (8105, 'Omzet nieuw', "
                "'O', 80, 0)");
    c().execute("UPDATE TABELR SET BEDRAG=-40 WHERE REKEN=8101");
    factuurRegel(10, 1, 1, 1, 8101, -1000); // group 1: moves, counts
    factuurRegel(10, 2, 1, 1, 8101, -500, "2023-06-01"); // group 1, another year: moves, does not count
    factuurRegel(10, 3, 2, 1, 8101, -3000); // group 2: stays
    factuurRegel(10, 4, 1, 2, 8201, -200); // group 1, VAT code 2: stays
    GroepWijziging w;
    w.groep = 1;
    w.naam = "artikelgroep1";
    w.rekening = { "8001", "8105", "8201", "", "" };
    w.oudeRekening = { "8001", "8101", "8201", "", "" };
    EXPECT_EQ(BewaarGroep(c(), w), 2);
    std::vector<int64_t> rekeningen;
    for (auto rs = c().query("SELECT REKEN FROM TABELB ORDER BY REGEL"); !rs.eof(); rs.moveNext())
        rekeningen.push_back(rs[0].toInt());
    EXPECT_EQ(rekeningen, (std::vector<int64_t> { 8105, 8105, 8101, 8201 }));
    EXPECT_DOUBLE_EQ(bedrag(8101), -30);
    EXPECT_DOUBLE_EQ(bedrag(8105), -10);
    EXPECT_EQ(c().query("SELECT ART_GR_BT1 FROM TABELE WHERE ART_GROEP=1")[0].toInt(), 8105);

    // An account given where there was none takes the group's lines without one.
    factuurRegel(10, 5, 1, 5, 0, -700);
    factuurRegel(10, 6, 2, 5, 0, -800);
    w.oudeRekening = w.rekening;
    w.rekening[3] = "8105";
    EXPECT_EQ(BewaarGroep(c(), w), 1);
    EXPECT_EQ(c().query("SELECT REKEN FROM TABELB WHERE FAKTUUR=5")[0].toInt(), 8105);
    EXPECT_EQ(c().query("SELECT REKEN FROM TABELB WHERE FAKTUUR=6")[0].toInt(), 0);
    EXPECT_DOUBLE_EQ(bedrag(8105), -17);
}

TEST_F(ArtikelenTest, TheCleanUpsKeepWhatTheBooksAndTheArticlesUse)
{
    c().execute("INSERT INTO TABELF (ART_NUMMER, ART_GROEP) VALUES (7, 1), (8, 1)");
    factuurRegel(10, 1, 7, 1, 8101, -100);
    c().execute("INSERT INTO TABELE (ART_GROEP) VALUES (5), (6)");
    c().execute("INSERT INTO TABELF (ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_VRKPRY, ART_VRKBTW) VALUES (9, "
                "6, 'x', 1, 1)");
    VerwijderOnvolledigeArtikelen(c());
    VerwijderOnvolledigeGroepen(c());
    std::vector<int64_t> artikelen, groepen;
    for (auto rs = c().query("SELECT ART_NUMMER FROM TABELF ORDER BY 1"); !rs.eof(); rs.moveNext())
        artikelen.push_back(rs[0].toInt());
    for (auto rs = c().query("SELECT ART_GROEP FROM TABELE ORDER BY 1"); !rs.eof(); rs.moveNext())
        groepen.push_back(rs[0].toInt());
    EXPECT_EQ(artikelen, (std::vector<int64_t> { 1, 2, 7, 9 }));
    EXPECT_EQ(groepen, (std::vector<int64_t> { 0, 1, 2, 6 }));
}

TEST_F(ArtikelenTest, APrintedTurnoverLineCutsTheSecondCellAndEndsItsTotalAtItsPlace)
{
    const Rijen rijen
        = { { "10", "Een naam die langer is dan twintig", "Straat", "1234 AB", "Plaats", "1234.50", "1" } };
    const std::string tekst = OmzetAfdruk(OmzetSoort::PerKlant, rijen, "01-02-2024", "12:00");
    const std::string regel = tekst.substr(tekst.rfind("\r\n", tekst.size() - 3) + 2);
    ASSERT_EQ(regel.size(), 402u);
    EXPECT_EQ(regel.substr(9, 2), "10");
    EXPECT_EQ(regel.substr(19, 30), "Een naam die langer           ");
    EXPECT_EQ(regel.substr(119 - 7, 8), "1234.50 ");
}

} // namespace
