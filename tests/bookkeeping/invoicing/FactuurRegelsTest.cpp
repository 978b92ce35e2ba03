// The line editor on a grid in memory: the amount from quantity, price and discount, the
// booking of a row, and the two-press delete that acts only on the line the first press
// named.
#include "FactuurFixture.h"

#include "bookkeeping/invoicing/FactuurRegels.h"
#include "common/state/SharedState.h"
#include "grid/GridStatus.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/support/RasterInGeheugen.h"

#include <vector>

using namespace tkr;
using namespace tkr::facturen;

namespace tkrtest {

namespace {

class GeheugenOmgeving : public RegelOmgeving {
public:
    void Mededeling(const std::string& tekst, bool) override { banner = tekst; }
    void VerwijderMededeling() override { banner.clear(); }
    void ZetTotalen(const std::array<std::string, 5>& c) override { totalen = c; }
    void ToonRekeningen(const std::vector<opslag::Rekening>&, int64_t) override { }
    void VerbergRekeningen() override { }
    void GeefRasterFocus() override { }
    void ToonArtikelKiezer() override { ++kiezerGevraagd; }
    std::string banner;
    int kiezerGevraagd = 0;
    std::array<std::string, 5> totalen;
};

class FactuurRegelsTest : public FactuurFixture {
protected:
    void SetUp() override
    {
        FactuurFixture::SetUp();
        DecimaalTeken = ".";
        opslag::MaakFactuur(f, true);
        editor.Laad(f, "menuknop1");
    }

    // A row typed field by field, as the keys leave the cells.
    void typ(int kolom, const std::string& tekst)
    {
        raster.kol = kolom;
        raster.ZetCel(raster.rij, kolom, tekst);
        editor.Toets(vk::Enter);
    }
    void regel(
        const char* artikel, const char* aantal, const char* prijs, const char* korting, const char* code)
    {
        raster.kol = rRegel;
        kies(artikel);
        typ(rAantal, aantal);
        typ(rPrijs, prijs);
        typ(rKorting, korting);
        typ(rBtw, code);
    }

    // Enter on the empty row asks for the article picker, which answers with an article.
    void kies(const char* artikel, int btwCode = 0)
    {
        const int gevraagd = omgeving.kiezerGevraagd;
        editor.Toets(vk::Enter);
        ASSERT_EQ(omgeving.kiezerGevraagd, gevraagd + 1);
        editor.ArtikelGekozen({ std::stoll(artikel), "Artikel " + std::string(artikel), "10.00", btwCode });
        ASSERT_EQ(raster.kol, rAantal);
    }

    RasterInGeheugen raster { rAantalKolommen, 0 };
    GeheugenOmgeving omgeving;
    FactuurRegelEditor editor { raster, omgeving };
};

TEST_F(FactuurRegelsTest, BedragUitAantalPrijsEnKorting)
{
    struct Geval {
        const char* korting;
        const char* bedrag; // empty: refused, the cursor stays in the discount
    } gevallen[]
        = { { "0", "25.00" }, { "10", "22.50" }, { "100", "0.00" }, { "100.01", "" }, { "x", "25.00" } };
    for (const auto& g : gevallen) {
        raster.cellen[1] = std::vector<std::string>(rAantalKolommen);
        raster.kol = rRegel;
        kies("1");
        typ(rAantal, "2");
        typ(rPrijs, "12.5");
        typ(rKorting, g.korting);
        if (*g.bedrag) {
            EXPECT_EQ(raster.Cel(1, rBedrag), g.bedrag) << g.korting;
            EXPECT_EQ(raster.kol, rBtw) << g.korting;
        } else {
            EXPECT_EQ(raster.kol, rKorting) << g.korting;
        }
    }
}

// The picked article fills the row, its VAT code comes into the VAT cell once the amount
// is computed, and the article number cell takes no typing. Down in the description asks
// for another article, except on an invoice that is only viewed.
TEST_F(FactuurRegelsTest, GekozenArtikelVultDeRegel)
{
    raster.kol = rRegel;
    kies("2", 2);
    EXPECT_EQ(raster.cellen[1],
        (std::vector<std::string> { "", "Artikel 2", "2", "0.00", "10.00", "0.00", "0.00", "0", "" }));
    typ(rAantal, "3");
    ASSERT_EQ(raster.kol, rPrijs);
    editor.Toets(vk::Enter);
    typ(rKorting, "0");
    EXPECT_EQ(raster.Cel(1, rBedrag), "30.00");
    EXPECT_EQ(raster.Cel(1, rBtw), "2");

    raster.kol = rArtNr;
    editor.GridKrijgtFocus();
    EXPECT_EQ(raster.Bewerkstaat().CelWijzigbaar, 0);

    raster.kol = rArtikelen;
    editor.Toets(vk::Down);
    EXPECT_EQ(omgeving.kiezerGevraagd, 2);
    editor.Laad(editor.Factuur(), "menuknop61");
    raster.kol = rArtikelen;
    editor.Toets(vk::Down);
    EXPECT_EQ(omgeving.kiezerGevraagd, 2);
}

TEST_F(FactuurRegelsTest, RegelGeboektEnTweeStapsVerwijderen)
{
    regel("1", "2", "12.5", "0", "1");
    EXPECT_EQ(raster.Cel(1, rRegel), "4");
    EXPECT_EQ(omgeving.totalen[3], "Excl.: 25.00");
    EXPECT_EQ(omgeving.totalen[4], "Incl.: 30.25");
    regel("1", "0", "10", "0", "0");
    regel("2", "0", "15", "0", "0");
    ASSERT_EQ(raster.Cel(2, rRegel), "5");
    ASSERT_EQ(raster.Cel(3, rRegel), "6");

    // A line with an amount is not deleted.
    raster.rij = 1;
    raster.kol = rRegel;
    editor.GridKrijgtFocus();
    editor.Toets(vk::Delete);
    EXPECT_EQ(
        omgeving.banner, "Wanneer u een artikel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");

    // The first press names line 5; a press on line 6 asks again and deletes nothing.
    raster.rij = 2;
    editor.GridKrijgtFocus();
    editor.Toets(vk::Delete);
    EXPECT_EQ(omgeving.banner, "Druk nogmaals om dit artikel definitief te verwijderen.");
    raster.rij = 3;
    editor.GridKrijgtFocus();
    editor.Toets(vk::Delete);
    EXPECT_EQ(omgeving.banner, "Druk nogmaals om dit artikel definitief te verwijderen.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE SUBADMIN='F'").toInt(), 3);
    // Another key between the presses withdraws the first.
    omgeving.banner.clear();
    editor.Toets(vk::Home);
    editor.Toets(vk::Delete);
    EXPECT_EQ(omgeving.banner, "Druk nogmaals om dit artikel definitief te verwijderen.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE SUBADMIN='F'").toInt(), 3);
    // The second press on line 6 deletes it; the rows below close up.
    editor.Toets(vk::Delete);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE SUBADMIN='F'").toInt(), 2);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE REGEL=6 AND ART_NUMMER=2").toInt(), 0);
    EXPECT_EQ(som("DB_SOORT='F'"), 0);
    nummeringHeel();
    grootboekKlopt();
}

// The account list of a free-text line opens on the line's account, and on its last row
// when the line's account is not among the revenue accounts (or the line has none yet).
TEST(FactuurRekeningRij, DeRekeningVanDeRegelOfDeLaatsteRij)
{
    std::vector<opslag::Rekening> rekeningen(3);
    rekeningen[0].reken = 8000;
    rekeningen[1].reken = 8100;
    rekeningen[2].reken = 8700;
    const struct {
        int64_t reken;
        int rij;
    } gevallen[] = { { 8000, 1 }, { 8100, 2 }, { 8700, 3 }, { 4000, 3 }, { 0, 3 } };
    for (const auto& g : gevallen)
        EXPECT_EQ(RekeningRij(rekeningen, g.reken), g.rij) << g.reken;
    EXPECT_EQ(RekeningRij({}, 8000), 1) << "an empty list keeps its one row";
}

} // namespace

} // namespace tkrtest
