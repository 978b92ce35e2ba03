// A relation card without its window: the number check, the flag fields, the field
// moves of the twins and the handling of a relation that is gone.
#include "bookkeeping/cards/RelatieKaart.h"
#include "common/state/AdministratieGewijzigd.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/records/DataFixture.h"

#include <algorithm>

using namespace tkr;
using kaarten::RelatieKaart;
using lijsten::Bewerking;
using relaties::RelatieSoort;

namespace {

class ProefKaart : public kaarten::KaartOmgeving {
public:
    std::vector<std::string> banners;
    bool rood = false;
    int focus = -1;
    // The list rows the notice adds or changes.
    int lijstRijen = 0;
    WijzigingLuisteraar luisteraar { [this](const AdministratieWijziging& w) {
        if (w.relatie && w.relatie->hoe != GewijzigdeRelatie::Hoe::Verwijderd)
            ++lijstRijen;
    } };
    void Mededeling(const std::string& tekst, bool r) override
    {
        banners.push_back(tekst);
        rood = r;
    }
    void VerwijderMededeling() override { banners.push_back(""); }
    void Focus(int doel) override { focus = doel; }
    void Sluit() override { }
    void ToonLijst(RelatieSoort, bool) override { }
    std::optional<std::filesystem::path> InfoTekstPad(RelatieSoort, const std::string&) override
    {
        return std::nullopt;
    }
    void ToonInfoTekstScherm() override { }
    void SluitInfoTekstScherm() override { }
    void Help(const std::string&) override { }
    void NieuweKaart() override { ++nieuweKaarten; }
    int nieuweKaarten = 0;
};

class RelatieKaartTest : public tkrtest::DataFixture {
protected:
    ProefKaart omgeving;
};

TEST_F(RelatieKaartTest, TheNumberOfANewRelationIsCheckedBeforeAnythingMoves)
{
    c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (12, 'Twaalf')");
    RelatieKaart kaart(RelatieSoort::Crediteur, omgeving);
    kaart.Laad({ Bewerking::Invoeren, 0 });
    EXPECT_EQ(kaart.tekst(0), "13");
    struct Geval {
        const char* nummer;
        bool geweigerd;
        const char* banner;
    };
    const Geval gevallen[] = {
        { "", true, "U heeft nog geen crediteurnummer ingevoerd." },
        { "AB", true, "U heeft nog geen crediteurnummer ingevoerd." },
        { "1.5", true, "U heeft nog geen crediteurnummer ingevoerd." },
        { "0", true, "Het crediteurnummer kan niet 0 zijn; het moet 1 of hoger zijn." },
        { "-5", true, "Het crediteurnummer kan niet 0 zijn; het moet 1 of hoger zijn." },
        { "12", true, "Het crediteurnummer 12 bestaat al." },
        { "13", false, "" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.nummer);
        kaart.zetTekst(0, g.nummer);
        omgeving.focus = -1;
        kaart.Toets(0, vk::Enter);
        EXPECT_EQ(omgeving.banners.back(), g.banner);
        EXPECT_EQ(omgeving.focus, g.geweigerd ? (std::string(g.nummer) == "12" ? 0 : -1) : 1);
    }
}

TEST_F(RelatieKaartTest, ANewCardWhoseRelationsCannotBeReadSaysSoAndProposesOne)
{
    c().execute("DROP TABLE TABELI");
    RelatieKaart kaart(RelatieSoort::Crediteur, omgeving);
    kaart.Laad({ Bewerking::Invoeren, 0 });
    EXPECT_EQ(kaart.tekst(0), "1");
    const auto& b = omgeving.banners;
    EXPECT_NE(std::find(b.begin(), b.end(), "Het hoogste relatienummer kon niet worden gelezen."), b.end());
}

TEST_F(RelatieKaartTest, FlagFieldsTakeOnlyJOrNAndTheTwinsSkipTheDebtorFields)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, DEB_BTW) VALUES (1, 'Een', 'J')");
    RelatieKaart debiteur(RelatieSoort::Debiteur, omgeving);
    debiteur.Laad({ Bewerking::Wijzigen, 1 });
    EXPECT_EQ(debiteur.tekst(29), "J");
    // The N key sets the flag; J/N typed as characters go no further.
    debiteur.Toets(29, 'N');
    EXPECT_EQ(debiteur.tekst(29), "N");
    EXPECT_FALSE(debiteur.Teken(29, 'n', 1));
    // Another text is emptied and keeps the focus; an empty flag becomes N and moves on.
    debiteur.zetTekst(30, "x");
    omgeving.focus = -1;
    debiteur.Toets(30, vk::Enter);
    EXPECT_EQ(debiteur.tekst(30), "");
    EXPECT_EQ(omgeving.focus, -1);
    debiteur.Toets(30, vk::Enter);
    EXPECT_EQ(debiteur.tekst(30), "N");
    EXPECT_EQ(omgeving.focus, 31);
    debiteur.zetTekst(42, "x");
    EXPECT_TRUE(debiteur.VerliestFocus(42));
    EXPECT_EQ(debiteur.tekst(42), "");
    // Lower case is refused in the number fields only.
    EXPECT_FALSE(debiteur.Teken(11, 'a', 0));
    EXPECT_TRUE(debiteur.Teken(11, 'A', 0));
    EXPECT_TRUE(debiteur.Teken(13, 'a', 0));

    c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (1, 'Een')");
    RelatieKaart crediteur(RelatieSoort::Crediteur, omgeving);
    crediteur.Laad({ Bewerking::Wijzigen, 1 });
    EXPECT_FALSE(crediteur.aan(29));
    crediteur.Toets(25, vk::Enter);
    EXPECT_EQ(omgeving.focus, 33);
    crediteur.Toets(33, vk::Up);
    EXPECT_EQ(omgeving.focus, 25);
}

// Esc gives a changed field back as the card loaded it; a card that loaded no relation
// has nothing of another card's relation to give.
TEST_F(RelatieKaartTest, EscGivesAFieldBackAsThisCardLoadedIt)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, ADRES) VALUES (1, 'Een', 'Markt 1')");
    RelatieKaart eerst(RelatieSoort::Debiteur, omgeving);
    eerst.Laad({ Bewerking::Wijzigen, 1 });
    eerst.zetTekst(4, "Dorpsstraat 9");
    eerst.Toets(4, vk::Escape);
    EXPECT_EQ(eerst.tekst(4), "Markt 1");

    RelatieKaart nieuw(RelatieSoort::Debiteur, omgeving);
    nieuw.Laad({ Bewerking::Invoeren, 0 });
    nieuw.zetTekst(4, "Dorpsstraat 9");
    nieuw.Toets(4, vk::Escape);
    EXPECT_EQ(nieuw.tekst(4), "");
}

TEST_F(RelatieKaartTest, ARelationThatIsGoneShowsNothingOfTheOneReadBeforeAndSavesNothing)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, BET_TERMIJ) VALUES (1, 'Een', 30), (2, 'Twee', 14)");
    RelatieKaart eerst(RelatieSoort::Debiteur, omgeving);
    eerst.Laad({ Bewerking::Wijzigen, 1 });
    ASSERT_EQ(eerst.tekst(1), "Een");
    // A payment term that is no number leaves the stored term as it was.
    eerst.zetTekst(25, "AB");
    eerst.zetTekst(1, "Een BV");
    eerst.Knop(1, vk::Enter);
    auto rs = c().query("SELECT NAAM, BET_TERMIJ FROM TABELD WHERE NUM=1");
    EXPECT_EQ(rs[0].toText(), "Een BV");
    EXPECT_EQ(rs[1].toInt(), 30);
    EXPECT_EQ(omgeving.lijstRijen, 1);

    RelatieKaart weg(RelatieSoort::Debiteur, omgeving);
    weg.Laad({ Bewerking::Verwijderen, 9 });
    EXPECT_EQ(omgeving.banners.back(), "Deze relatie bestaat niet meer.");
    EXPECT_TRUE(omgeving.rood);
    EXPECT_EQ(weg.tekst(1), "");
    weg.Knop(1, vk::Enter);
    EXPECT_EQ(c().query("SELECT COUNT(*) FROM TABELD")[0].toInt(), 2);
    EXPECT_EQ(omgeving.banners.back(), "Deze relatie bestaat niet meer.");
}

} // namespace

namespace {

TEST_F(RelatieKaartTest, ASaveThatFailsShowsNoSuccessAndLeavesTheCardAsItWas)
{
    RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
    kaart.Laad({ Bewerking::Invoeren, 0 });
    kaart.zetTekst(1, "Nieuw BV");
    // The table cannot take the row: the card shows the failure, keeps its mode and adds
    // no row to the list.
    c().execute("CREATE TRIGGER weiger BEFORE INSERT ON TABELD BEGIN SELECT RAISE(ABORT, 'vol'); END");
    kaart.Knop(1, vk::Enter);
    EXPECT_TRUE(omgeving.rood);
    for (const std::string& b : omgeving.banners)
        EXPECT_EQ(b.find("ingevoerd"), std::string::npos) << b;
    EXPECT_EQ(kaart.modus(), lijsten::Bewerking::Invoeren);
    EXPECT_EQ(omgeving.lijstRijen, 0);
    // Once the table takes it, the same press stores the relation.
    c().execute("DROP TRIGGER weiger");
    kaart.Knop(1, vk::Enter);
    EXPECT_FALSE(omgeving.rood);
    EXPECT_EQ(omgeving.banners.back(), "Er is een nieuwe debiteur ingevoerd in de administratie.");
    EXPECT_EQ(omgeving.lijstRijen, 1);
    EXPECT_EQ(c().query("SELECT NAAM FROM TABELD WHERE NUM=1")[0].toText(), "Nieuw BV");
}

} // namespace
