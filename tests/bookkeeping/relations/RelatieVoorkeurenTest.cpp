// The default relation settings: what typing does to a cell, and when a row is stored.
#include "bookkeeping/relations/RelatieVoorkeuren.h"
#include "tests/records/DataFixture.h"

using namespace tkr;
using relaties::RelatieVoorkeuren;

namespace {

class ProefVoorkeuren : public relaties::VoorkeurenOmgeving {
public:
    std::vector<std::string> banners;
    void Mededeling(const std::string& tekst, bool) override { banners.push_back(tekst); }
    void VerwijderMededeling() override { }
};

class RelatieVoorkeurenTest : public tkrtest::DataFixture {
protected:
    ProefVoorkeuren omgeving;
    std::string opgeslagen(const char* kolom)
    {
        return c().query(std::string("SELECT ") + kolom + " FROM TABELA")[0].toText();
    }
};

TEST_F(RelatieVoorkeurenTest, JAndNToggleAFlagAndNumberRowsTakeDigitsOnly)
{
    RelatieVoorkeuren v(omgeving);
    v.Laad();
    struct Geval {
        int rij, kolom;
        const char* voor;
        char teken;
        bool aangenomen;
        const char* na;
    };
    // Each case types one character into a cell that first holds `voor` (typed as digits or J/N).
    const Geval gevallen[] = {
        { 3, 0, "N", 'n', true, "J" }, // any of the two letters toggles
        { 3, 1, "J", 'J', true, "N" }, { 3, 2, "N", '5', false, "N" }, // digits are refused in J/N rows
        { 2, 0, "3", 'x', false, "3" }, // letters in the number rows
        { 2, 1, "30", '1', false, "30" }, // the row takes two digits
        { 5, 1, "", 'J', false, "" }, // the debtors-only rows
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.rij) + "/" + std::to_string(g.kolom) + " " + g.teken);
        while (!v.waarde(g.rij, g.kolom).empty() && !RelatieVoorkeuren::IsJN(g.rij))
            v.Wis(g.rij, g.kolom);
        for (const char* c = g.voor; *c && RelatieVoorkeuren::IsJN(g.rij) == false; ++c)
            v.Teken(g.rij, g.kolom, *c);
        if (RelatieVoorkeuren::IsJN(g.rij) && v.waarde(g.rij, g.kolom) != g.voor)
            v.Teken(g.rij, g.kolom, 'J');
        ASSERT_EQ(v.waarde(g.rij, g.kolom), g.voor);
        EXPECT_EQ(v.Teken(g.rij, g.kolom, g.teken), g.aangenomen);
        EXPECT_EQ(v.waarde(g.rij, g.kolom), g.na);
    }
}

TEST_F(RelatieVoorkeurenTest, ARowIsStoredByEnterInItsLastCellAndCombinedBookingsOnlyByTheButton)
{
    StandaardRekening = "J";
    Registry::Instance().RegSave("StandaardRekening", "J");
    RelatieVoorkeuren v(omgeving);
    v.Laad();
    while (!v.waarde(2, 0).empty())
        v.Wis(2, 0);
    v.Teken(2, 0, '2');
    v.Teken(2, 0, '7');
    // Enter in the debtors' cell of row 2 stores nothing; in "SubAdmin" it stores the row.
    EXPECT_TRUE(v.Enter(2, 0));
    EXPECT_NE(opgeslagen("Deb_dagen"), "27");
    EXPECT_TRUE(v.Enter(2, 2));
    EXPECT_EQ(opgeslagen("Deb_dagen"), "27");
    // Rows of the debtors alone are stored by Enter in their one cell.
    v.Teken(7, 0, 'J');
    EXPECT_TRUE(v.Enter(7, 0));
    EXPECT_EQ(opgeslagen("Deb_BTW"), v.waarde(7, 0));
    // Combined bookings: changed and left, the stored value stays; the button stores it.
    v.Teken(11, 0, 'N');
    EXPECT_EQ(v.waarde(11, 0), "N");
    EXPECT_TRUE(v.Enter(11, 0));
    Registry::Instance().RegGet("StandaardRekening");
    EXPECT_EQ(StandaardRekening, "J");
    v.Opslaan();
    Registry::Instance().RegGet("StandaardRekening");
    EXPECT_EQ(StandaardRekening, "N");
}

TEST_F(RelatieVoorkeurenTest, AVatAccountThatIsNoVatCodesAccountIsRefused)
{
    RelatieVoorkeuren v(omgeving);
    // The accounts are those of the rates in force on 1 January of the booking year.
    for (const auto& [jaar, kolom] : { std::pair { "2015", 11 }, std::pair { "2024", 12 } }) {
        Staat().AdministratieKenmerken.BOEKJAAR = jaar;
        v.Laad();
        EXPECT_EQ(v.rateKolom(), kolom) << jaar;
    }
    const std::string kolom = "BTW_PERC" + std::to_string(v.rateKolom());
    const int64_t goed
        = c().query("SELECT BTW_REK FROM TABELW WHERE BTW_REK>0 AND " + kolom + ">0 LIMIT 1")[0].toInt();
    ASSERT_GT(goed, 0);
    struct Geval {
        std::string rekening;
        bool aangenomen;
    };
    const Geval gevallen[] = { { "0", true }, { std::to_string(goed), true }, { "9999", false } };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.rekening);
        while (!v.waarde(1, 0).empty())
            v.Wis(1, 0);
        for (char c : g.rekening)
            v.Teken(1, 0, c);
        omgeving.banners.clear();
        EXPECT_EQ(v.Enter(1, 0), g.aangenomen);
        EXPECT_EQ(omgeving.banners.empty(), g.aangenomen);
    }
}

} // namespace
