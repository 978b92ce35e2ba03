// A relation card without its window: the number check, the flag fields, the field
// moves of the twins and the handling of a relation that is gone.
#include "bookkeeping/cards/RelatieKaart.h"
#include "common/state/AdministratieGewijzigd.h"
#include "data/RecordFrame.h"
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
    int gesloten = 0;
    bool sluit() override
    {
        ++gesloten;
        return true;
    }
    void ToonLijst(RelatieSoort, bool) override { }
    // The information texts, one file per debtor number in `tekstMap` (none without it).
    std::filesystem::path tekstMap;
    std::optional<std::filesystem::path> InfoTekstPad(RelatieSoort, const std::string& nummer) override
    {
        const auto n = data::LeesGeheel(nummer);
        if (tekstMap.empty() || !n || *n < 1)
            return std::nullopt;
        return tekstMap / ("D" + std::to_string(*n) + ".txt");
    }
    int getoond = 0;
    void ToonInfoTekstScherm(bool) override { ++getoond; }
    // The answer to the question whether the open text may go with what was typed in it.
    bool sluitAntwoord = true;
    int sluitVragen = 0;
    bool SluitInfoTekstScherm() override
    {
        ++sluitVragen;
        return sluitAntwoord;
    }
    // The files the card asked to close the text of, when that text was open.
    std::vector<std::filesystem::path> sluitVan;
    bool SluitInfoTekstSchermVan(const std::vector<std::filesystem::path>& bestanden) override
    {
        sluitVan = bestanden;
        return SluitInfoTekstScherm();
    }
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

namespace {

// The information text closes before the card stores or deletes its relation; when the user
// keeps the text (Nee), the card stores and deletes nothing and stays as it was.
TEST_F(RelatieKaartTest, ANeeThatKeepsTheInformationTextStoresAndDeletesNothing)
{
    omgeving.tekstMap = dir.path();
    const auto tekst = dir / "D7.txt";
    for (Bewerking modus : { Bewerking::Wijzigen, Bewerking::Verwijderen, Bewerking::Invoeren }) {
        SCOPED_TRACE(std::string(lijsten::Tekst(modus)));
        c().execute("DELETE FROM TABELD");
        c().execute("INSERT INTO TABELD (NUM, NAAM, DEB_MEMO) VALUES (6, 'Zes', 'J')");
        if (modus != Bewerking::Invoeren)
            c().execute("INSERT INTO TABELD (NUM, NAAM, DEB_MEMO) VALUES (7, 'Zeven', 'J')");
        tkrtest::writeFile(tekst, "Notitie\r\n");
        RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
        kaart.Laad({ modus, 7 });
        ASSERT_EQ(kaart.tekst(0), "7");
        kaart.zetTekst(1, "Zeven BV");
        omgeving.banners.clear();
        omgeving.sluitAntwoord = false;
        const int vragen = omgeving.sluitVragen;
        kaart.Knop(1, vk::Enter);
        EXPECT_EQ(omgeving.sluitVragen, vragen + 1);
        EXPECT_EQ(c().query("SELECT COUNT(*) FROM TABELD WHERE NUM=7 AND NAAM='Zeven'")[0].toInt(),
            modus == Bewerking::Invoeren ? 0 : 1);
        EXPECT_EQ(c().query("SELECT COUNT(*) FROM TABELD")[0].toInt(), modus == Bewerking::Invoeren ? 1 : 2);
        EXPECT_EQ(tkrtest::readFile(tekst), "Notitie\r\n");
        EXPECT_EQ(kaart.modus(), modus);
        EXPECT_TRUE(kaart.modusKnopAan());
        for (const std::string& b : omgeving.banners)
            EXPECT_EQ(b, "");

        // Ja: the same press stores or deletes; a deleted relation's text goes with it.
        omgeving.sluitAntwoord = true;
        kaart.Knop(1, vk::Enter);
        EXPECT_EQ(c().query("SELECT COUNT(*) FROM TABELD WHERE NUM=7 AND NAAM='Zeven BV'")[0].toInt(),
            modus == Bewerking::Verwijderen ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(tekst), modus != Bewerking::Verwijderen);
        EXPECT_EQ(kaart.modus(), Bewerking::Geen);
    }
}

// A new relation's information text is named after the number typed when it was made; the
// relation stored under another number takes the text with it, and no text stays behind
// under a number no relation has. A number in use opens no text.
TEST_F(RelatieKaartTest, TheTextOfANewRelationGoesWithTheNumberItIsStoredUnder)
{
    omgeving.tekstMap = dir.path();
    c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (5, 'Vijf')");
    tkrtest::writeFile(dir / "D5.txt", "Van vijf\r\n");
    struct Geval {
        std::vector<const char*> nummers; // the numbers a text was made for, in order
        const char* opgeslagen; // the number the relation is stored under
        const char* tekst; // what its text holds then
    };
    const Geval gevallen[] = {
        { { "8" }, "9", "Notitie 8\r\n" },
        { { "10", "11" }, "11", "Notitie 11\r\n" },
        { { "12", "13" }, "14", "Notitie 13\r\n" },
        { { "15" }, "15", "Notitie 15\r\n" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen);
        RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
        kaart.Laad({ Bewerking::Invoeren, 0 });
        kaart.zetTekst(1, "Nieuw");
        for (const char* n : g.nummers) {
            kaart.zetTekst(0, n);
            kaart.zetTekst(42, "J");
            kaart.Toets(42, vk::Enter);
            ASSERT_TRUE(std::filesystem::exists(dir / ("D" + std::string(n) + ".txt")));
            // What the text screen stores.
            tkrtest::writeFile(dir / ("D" + std::string(n) + ".txt"), "Notitie " + std::string(n) + "\r\n");
        }
        kaart.zetTekst(0, g.opgeslagen);
        kaart.Knop(1, vk::Enter);
        ASSERT_EQ(kaart.modus(), Bewerking::Geen);
        for (const char* n : g.nummers) {
            if (std::string(n) != g.opgeslagen) {
                EXPECT_FALSE(std::filesystem::exists(dir / ("D" + std::string(n) + ".txt"))) << n;
            }
        }
        EXPECT_EQ(tkrtest::readFile(dir / ("D" + std::string(g.opgeslagen) + ".txt")), g.tekst);
    }

    RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
    kaart.Laad({ Bewerking::Invoeren, 0 });
    kaart.zetTekst(0, "5");
    kaart.zetTekst(42, "J");
    const int getoond = omgeving.getoond;
    kaart.Toets(42, vk::Enter);
    EXPECT_EQ(omgeving.banners.back(), "Het debiteurnummer 5 bestaat al.");
    EXPECT_EQ(omgeving.getoond, getoond);
    kaart.zetTekst(0, "16");
    kaart.Knop(1, vk::Enter);
    EXPECT_EQ(tkrtest::readFile(dir / "D5.txt"), "Van vijf\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "D16.txt"));
}

} // namespace

namespace {

// A new card closed without a store takes the texts it made with it, after asking when its
// open text holds typing (Nee keeps the card and its texts). A text it only opened (one
// another card left) and a text whose number a relation got meanwhile (another program
// stored it) stay; a card that made no text, or changes a stored relation, asks nothing
// and removes nothing.
TEST_F(RelatieKaartTest, ACardClosedWithoutAStoreTakesOnlyTheTextsItMadeForFreeNumbers)
{
    omgeving.tekstMap = dir.path();
    tkrtest::writeFile(dir / "D4.txt", "Van een ander\r\n");
    RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
    kaart.Laad({ Bewerking::Invoeren, 0 });
    for (const char* n : { "3", "4", "8" }) {
        kaart.zetTekst(0, n);
        kaart.zetTekst(42, "J");
        kaart.Toets(42, vk::Enter);
    }
    EXPECT_EQ(omgeving.getoond, 1); // the text of 4 existed
    c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (8, 'Acht')");

    omgeving.sluitAntwoord = false;
    kaart.Toets(1, vk::Escape);
    EXPECT_EQ(omgeving.sluitVragen, 1);
    EXPECT_EQ(omgeving.sluitVan, std::vector<std::filesystem::path> { dir / "D3.txt" });
    EXPECT_EQ(omgeving.gesloten, 0);
    EXPECT_FALSE(kaart.gesloten());
    EXPECT_TRUE(std::filesystem::exists(dir / "D3.txt"));

    omgeving.sluitAntwoord = true;
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(omgeving.gesloten, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "D3.txt"));
    EXPECT_EQ(tkrtest::readFile(dir / "D4.txt"), "Van een ander\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "D8.txt"));

    const int vragen = omgeving.sluitVragen;
    RelatieKaart leeg(RelatieSoort::Debiteur, omgeving);
    leeg.Laad({ Bewerking::Invoeren, 0 });
    leeg.Knop(1, vk::Escape);
    RelatieKaart bestaand(RelatieSoort::Debiteur, omgeving);
    bestaand.Laad({ Bewerking::Wijzigen, 8 });
    std::filesystem::remove(dir / "D8.txt");
    bestaand.zetTekst(42, "J");
    bestaand.Toets(42, vk::Enter);
    ASSERT_TRUE(std::filesystem::exists(dir / "D8.txt"));
    bestaand.Toets(1, vk::Escape);
    EXPECT_EQ(omgeving.gesloten, 3);
    EXPECT_EQ(omgeving.sluitVragen, vragen);
    EXPECT_TRUE(std::filesystem::exists(dir / "D8.txt"));
}

// The relation stored under a number takes the text typed for it: the last text of the card
// that holds typing, else its last one, in place of one a card never stored left under that
// number. A text holding typing that makes way is named; an untouched one goes unsaid.
TEST_F(RelatieKaartTest, TheTextTypedForANewRelationWinsAndWhatMakesWayIsNamed)
{
    omgeving.tekstMap = dir.path();
    const std::string eerste = "voer hier uw tekst in\r\n";
    const std::string ingevoerd = "Er is een nieuwe debiteur ingevoerd in de administratie.";
    struct Geval {
        const char* naam;
        const char* achtergelaten; // what a card never stored left as D3.txt; null: none
        std::vector<std::pair<const char*, const char*>> teksten; // number, typed line (null: none)
        const char* d3; // the typed line D3.txt holds after the store
        const char* banner;
    };
    const Geval gevallen[] = {
        { "left typed", "Oude notitie", { { "5", "Echte klant" } }, "Echte klant",
            " Vervallen informatietekst: D3.txt." },
        { "left untouched", "", { { "5", "Echte klant" } }, "Echte klant", "" },
        { "later untouched", nullptr, { { "3", "Eerst" }, { "5", nullptr } }, "Eerst", "" },
        { "both typed", nullptr, { { "3", "Eerst" }, { "5", "Later" } }, "Later",
            " Vervallen informatietekst: D3.txt." },
        { "earlier typed elsewhere", nullptr, { { "5", "Eerst" }, { "6", "Later" } }, "Later",
            " Vervallen informatietekst: D5.txt." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        c().execute("DELETE FROM TABELD");
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            if (f.path().extension() == ".txt")
                std::filesystem::remove(f.path());
        if (g.achtergelaten)
            tkrtest::writeFile(dir / "D3.txt", eerste + (*g.achtergelaten ? g.achtergelaten + std::string("\r\n") : ""));
        RelatieKaart kaart(RelatieSoort::Debiteur, omgeving);
        kaart.Laad({ Bewerking::Invoeren, 0 });
        kaart.zetTekst(1, "Nieuw");
        for (const auto& [nummer, regel] : g.teksten) {
            const auto pad = dir / ("D" + std::string(nummer) + ".txt");
            std::filesystem::remove(pad);
            kaart.zetTekst(0, nummer);
            kaart.zetTekst(42, "J");
            kaart.Toets(42, vk::Enter);
            ASSERT_EQ(tkrtest::readFile(pad), eerste);
            if (regel)
                tkrtest::writeFile(pad, eerste + regel + "\r\n");
        }
        kaart.zetTekst(0, "3");
        kaart.Knop(1, vk::Enter);
        ASSERT_EQ(kaart.modus(), Bewerking::Geen);
        EXPECT_EQ(tkrtest::readFile(dir / "D3.txt"), eerste + g.d3 + "\r\n");
        for (const auto& [nummer, regel] : g.teksten)
            if (std::string(nummer) != "3") {
                EXPECT_FALSE(std::filesystem::exists(dir / ("D" + std::string(nummer) + ".txt"))) << nummer;
            }
        EXPECT_EQ(omgeving.banners.back(), ingevoerd + g.banner);
        EXPECT_FALSE(omgeving.rood);
    }
}

} // namespace
