/*
 * Checks the reading and writing of an administration's master data against a freshly made
 * database: VAT rates, logo flags, journals, ledger accounts, account groups, articles and cost
 * centres. A VAT date first selects a rate column, and that column then decides which percentage a
 * lookup returns and a write changes. Several record objects also copy the row they read into
 * their own fields or into the shared state, so the tests look at those side effects as well as at
 * the result set. Expected record counts rest on the rows that the creation code puts in, so a
 * change there shows up here.
 */
#include "DataFixture.h"

#include "records/BTW.h"
#include "records/BoekhoudStamgegevens.h"

using namespace tkr;

namespace {

using Stamgegevens = tkrtest::DataFixture;

TEST_F(Stamgegevens, TheRateColumnInForceOnADate)
{
    // The number is that of the BTW_PERC column, and both day-first and year-first dates are read.
    // The pairs around a change pin its first day: 30-09-2012 still gives 10 and 01-10-2012 gives
    // 11. A date before every period gives 0.
    const std::pair<const char*, int> gevallen[] = {
        { "15-05-1984", 6 },
        { "01-10-1984", 6 },
        { "15-06-1986", 7 },
        { "01-01-1969", 2 },
        { "31-12-2018", 11 },
        { "01-01-2019", 12 },
        { "30-09-2012", 10 },
        { "01-10-2012", 11 },
        { "2024-07-01", 12 },
        { "31-12-1000", 0 },
        { "", 0 },
    };
    for (const auto& [datum, kolom] : gevallen)
        EXPECT_EQ(BTW::KolomOpDatum(datum), kolom) << datum;
}

TEST_F(Stamgegevens, VatLookupForOneCodeAndForAll)
{
    BTW btw;
    struct Geval {
        const char* datum;
        int64_t code;
        int64_t rekening;
        int64_t basisPunten;
    };
    // Rates are in basis points, so 1850 is 18.5%. Code 2 goes from 600 to 900 because 31-12-2018
    // reads column 11 and 01-07-2024 column 12.
    const Geval gevallen[] = {
        { "15-06-1990", 1, 1701, 1850 },
        { "01-07-2024", 1, 1701, 2100 },
        { "01-07-2024", 2, 1702, 900 },
        { "31-12-2018", 2, 1702, 600 },
        { "01-07-2024", 7, 0, 0 }, // a code without account is not offered
        { "01-07-2024", 20, 0, 0 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.datum) + " code " + std::to_string(g.code));
        // The lookup for one code fills the fields of btw, while Tarieven returns a table indexed
        // by code. Both must agree, also for a code that is not offered: the read still opens, but
        // account and rate are 0.
        auto r = btw.GetBTW(g.code, g.datum, tkr::BtwLezingVoor(""));
        ASSERT_TRUE(r.IsOpen());
        EXPECT_EQ(btw.Rekening, g.rekening);
        EXPECT_EQ(btw.Percentage, g.basisPunten);
        const auto alle = btw.Tarieven(g.datum, tkr::BtwLezingVoor(""));
        ASSERT_TRUE(alle);
        EXPECT_EQ((*alle)[g.code].rekening, g.rekening);
        EXPECT_EQ((*alle)[g.code].basisPunten, g.basisPunten);
    }

    // All codes: each row fills the entry of its own code, whatever order the rows are in.
    c().execute("DELETE FROM TABELW WHERE BTW_ID IN (1, 2)");
    // Percentages are stored as whole per cents here and come back times one hundred, 9 as 900.
    // Code 2 goes in before code 1 so that row order and code order differ.
    c().execute("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC12) VALUES (2, 1702, 9)");
    c().execute("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC12) VALUES (1, 1701, 21)");
    c().execute("DELETE FROM TABELW WHERE BTW_ID=4");
    // Code 0 asks for all codes, which leaves the single account field at 0.
    ASSERT_TRUE(btw.GetBTW(0, "01-07-2024", tkr::BtwLezingVoor("menuknop2")).IsOpen());
    const auto alle = btw.Tarieven("01-07-2024", tkr::BtwLezingVoor("menuknop2"));
    ASSERT_TRUE(alle);
    EXPECT_EQ((*alle)[1].rekening, 1701);
    EXPECT_EQ((*alle)[1].basisPunten, 2100);
    EXPECT_EQ((*alle)[2].rekening, 1702);
    EXPECT_EQ((*alle)[2].basisPunten, 900);
    EXPECT_EQ((*alle)[3].rekening, 1703);
    EXPECT_EQ((*alle)[4].rekening, 0); // no row: not offered
    EXPECT_EQ((*alle)[0].rekening, 0);
    EXPECT_EQ(btw.Rekening, 0);

    // The VAT screens look at 1 January of the booking year; a date outside every period
    // runs nothing.
    Staat().AdministratieKenmerken.BOEKJAAR = "2012";
    // Set to true first, so that the check below proves that the lookup itself clears the flag.
    Staat().AdministratieKenmerken.BTW = true;
    // The passed date must lose to 1 January 2012. That day lies before the change of 1 October
    // 2012, hence 1900 and not 2100.
    btw.GetBTW(3, "01-07-2024", tkr::BtwLezingVoor("menuknop112"));
    EXPECT_EQ(btw.Peildatum, "2012-01-01");
    EXPECT_EQ(btw.Percentage, 1900);
    EXPECT_FALSE(Staat().AdministratieKenmerken.BTW);
    EXPECT_FALSE(btw.GetBTW(0, "geen datum", tkr::BtwLezingVoor("menuknop2")).IsOpen());
    EXPECT_EQ(btw.Peildatum, "geen datum");
    EXPECT_FALSE(btw.Tarieven("geen datum", tkr::BtwLezingVoor("menuknop2")));
    // Code 25 gives a result of a different kind, even though the date is unusable too.
    EXPECT_TRUE(btw.GetBTW(25, "geen datum", tkr::BtwLezingVoor("menuknop2")).IsNiets());
}

TEST_F(Stamgegevens, ARateWithDecimalsIsWrittenBackToTheColumnInForce)
{
    BTW btw;
    // The 1850 basis points land as 18.5 in column 12, the one in force from 2019-01-01. Column 11
    // must stay 0, since a write may not touch the rates of an earlier period.
    btw.ReplaceBTW(1711, 1850, 5, "2019-01-01");
    auto rs = c().query("SELECT * FROM TABELW WHERE BTW_ID=5");
    EXPECT_EQ(rs["BTW_REK"].toInt(), 1711);
    EXPECT_DOUBLE_EQ(rs["BTW_PERC12"].toDouble(), 18.5);
    EXPECT_DOUBLE_EQ(rs["BTW_PERC11"].toDouble(), 0);
    EXPECT_THROW(btw.ReplaceBTW(1711, 600, 5, "1899-12-31"), db::DbError);
}

TEST_F(Stamgegevens, LogoFlags)
{
    BedrijfsLogo logo;
    Staat().LogoAan[7] = -1;
    logo.getlogo();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Staat().LogoAan[i], -1) << "an empty flag counts as on, " << i;
    Staat().LogoAan = { 0, -1, 0, 0, 0, 0, 0, -1 };
    logo.ReplaceLogo();
    // On is -1 in memory but 1 in the table, so a flag written unconverted would match no row
    // here.
    EXPECT_EQ(
        c().scalar("SELECT COUNT(*) FROM TABELA WHERE logofactuur=1 AND logoperiode=0 AND logoopenposten=0")
            .toInt(),
        1);
    logo.getlogo();
    EXPECT_EQ(Staat().LogoAan, (std::array<int, 8> { 0, -1, 0, 0, 0, 0, 0, -1 }));
    // Entry 1 was on until now, so the 0 below shows that the read resets the flags and does not
    // leave old ones standing.
    c().execute("DELETE FROM TABELA");
    EXPECT_NO_THROW(logo.getlogo());
    EXPECT_EQ(Staat().LogoAan[1], 0); // no settings row: no logo, and the report goes on
}

TEST_F(Stamgegevens, JournalsAccountsGroupsArticlesAndCostCentres)
{
    DagBoeken dagboeken;
    auto d = dagboeken.GetDagBoeken("");
    std::vector<std::string> codes;
    for (; !d->eof(); d->moveNext())
        codes.push_back((*d)["BOEK"].toText());
    // The order counts too: it is not alphabetical, so sorting the journals by code would fail
    // here.
    EXPECT_EQ(codes,
        (std::vector<std::string> { "BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO" }));
    // A quote in the code must lead to no match and not to a broken statement. Blanks around a
    // code are ignored, as the next line shows.
    EXPECT_EQ(dagboeken.GetDagBoeken(" kas' ")->recordCount(), 0u);
    EXPECT_EQ(dagboeken.GetDagBoeken(" KAS ")->recordCount(), 1u);

    GrootBoeken gb;
    EXPECT_EQ(gb.Getgrootboeken("", /*alleenOmzet=*/true)->recordCount(), 7u);
    EXPECT_EQ(gb.Getgrootboeken("")->recordCount(), 39u);
    EXPECT_TRUE(gb.Getgrootboeken(" 1300 ").HeeftRij());
    EXPECT_FALSE(gb.Getgrootboeken("1301").HeeftRij());
    EXPECT_EQ(gb.GetGrootBoekenmetSubAdministratie()->recordCount(), 2u);
    EXPECT_EQ(gb.ZoekGrootboekRegels("btw")->recordCount(), 5u);
    // The fraction is cut off, not rounded: 1300.9 finds account 1300, while rounding would give
    // 1301, which does not exist.
    EXPECT_EQ(gb.RelatieRekenNaamReken(1300.9), "Debiteuren");
    EXPECT_EQ(gb.RelatieRekenNaamReken(1301), std::nullopt);

    GrootBoekGroepen groepen;
    // The kind is passed by reference and comes back cut to two characters, so a caller's variable
    // changes.
    std::string soort = "K kosten";
    auto g = groepen.GetGrootBoekGroepen(soort, "040");
    EXPECT_EQ(soort, "K ");
    soort = "K";
    g = groepen.GetGrootBoekGroepen(soort, "040");
    ASSERT_EQ(g->recordCount(), 1u);
    EXPECT_EQ((*g)["GROEP_NAAM"].toText(), "Lonen en salarissen");
    soort = "";
    EXPECT_FALSE(groepen.GetGrootBoekGroepen(soort, "40").IsOpen());

    Artikelen artikelen;
    // A different number beforehand, so that the 2 below must come from the article read.
    artikelen.Artikel.nummer = 5;
    artikelen.GetArtikelen(" 002 ");
    EXPECT_EQ(artikelen.Artikel.nummer, 2);
    EXPECT_EQ(artikelen.Artikel.naamLang, "omschrijving van artikel 2");
    EXPECT_EQ(artikelen.Artikel.groep, 2);
    EXPECT_EQ((*artikelen.GetArtikelen("0"))[0].toInt(), 2);
    // An unknown article empties the name but leaves the number at 2, so the number does not tell
    // whether the article was found.
    artikelen.GetArtikelen("9");
    EXPECT_EQ(artikelen.Artikel.naam, "");
    EXPECT_EQ(artikelen.Artikel.nummer, 2);
    EXPECT_FALSE(artikelen.GetArtikelen("geen").IsOpen());
    EXPECT_EQ(artikelen.ZoekArtikelRegels("stuk")->recordCount(), 2u);
    EXPECT_EQ(ArtikelGroepen().GetArtikelGroepen(0)->recordCount(), 3u);
    EXPECT_FALSE(ArtikelGroepen().GetArtikelGroepen(3).IsOpen());

    KostenPlaats kp;
    // Code 20 is inserted first, so the 10 found in the fields below is not simply the first row
    // inserted.
    c().execute("INSERT INTO TABELJ (KPCode, KPtekst) VALUES (20, 'Werkplaats'), (10, 'Kantoor')");
    EXPECT_EQ(kp.GetKostenPlaats(0)->recordCount(), 2u);
    EXPECT_EQ(kp.Code, 10);
    EXPECT_EQ(kp.Tekst, "Kantoor");
    kp.DeleteKostenPlaats(10);
    // Deleting a code that does not exist is no error and leaves the other row alone.
    kp.DeleteKostenPlaats(99);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELJ").toInt(), 1);
}

} // namespace
