// The customer overview's logic without its window: what its keys, clicks and search
// boxes ask of the grid and the screen, on a small service database.
#include "common/state/SharedState.h"
#include "grid/GridStatus.h"
#include "platform/ui/VirtualKeys.h"
#include "service/customers/KlantenOverzicht.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/RasterInGeheugen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tkr;

namespace {

// The window as a log of what the logic asked of it.
class NepLijstScherm : public service::KlantenLijstOmgeving {
public:
    // Entries stand in call order, and most tests compare the whole list, so an extra, missing or
    // reordered call fails them. RasterGebonden is only a question and leaves no entry.
    std::vector<std::string> log;
    bool gebonden = true;

    void Fout(const std::string& tekst) override { log.push_back("fout " + tekst); }
    void WisBanner() override { log.push_back("wis banner"); }
    void Help() override { log.push_back("help"); }
    bool RasterGebonden() const override { return gebonden; }
    void SorteerOpNaam() override { log.push_back("sorteer naam"); }
    void EscNaarEditor() override { log.push_back("esc"); }
    void ToonZoekVakken() override { log.push_back("zoekvakken"); }
    void Zoek() override { log.push_back("zoek"); }
    void ZetRasterAan(bool aan) override { log.push_back(aan ? "raster aan" : "raster uit"); }
    void RasterFocus() override { log.push_back("raster focus"); }
    void ZoekVakFocus(int vak) override { log.push_back("focus vak " + std::to_string(vak)); }
    bool sluitKlantKaart() override
    {
        log.push_back("sluit kaart");
        return true;
    }
    // The list's close is refused while `weigertSluiten` holds.
    bool weigertSluiten = false;
    // The attempt is logged before the answer is given, so a refused close leaves "sluit" in the
    // log as well.
    bool sluitScherm() override
    {
        log.push_back("sluit");
        return !weigertSluiten;
    }
};

// The table and the in-memory grid are filled separately with the same two customers, so the key
// and mouse tests can work on grid rows without calling Laad first. A change to one customer here
// has to be made in both places.
class KlantenLijstTest : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        // The higher number goes in first, so the load test can tell sorting by number from plain
        // insertion order.
        klant("10.002", "Pietersen", "20-19");
        klant("10.001", "Bakker");
        // Stores a real NULL as Bakker's plan week, for the load test to find back as an empty
        // text.
        c().execute("UPDATE Klanten SET Field27 = NULL WHERE Field1 = '10.001'");
        // Row 0 holds the headings, so data rows count from 1: row 1 is Bakker and row 2, where
        // the cursor is put, is Pietersen.
        raster.cellen = { { "Nummer", "Planweek", "Naam", "Straat", "Postcode", "Plaats", "ID" },
            { "10.001", "", "Bakker", "", "", "", "2" }, { "10.002", "20-19", "Pietersen", "", "", "", "1" } };
        raster.rij = 2;
    }

    tkrtest::RasterInGeheugen raster { 7 };
    NepLijstScherm scherm;
    // Built from the two members above it. Members are initialised in the order they are declared,
    // so this one must stay last.
    service::KlantenLijst lijst { raster, scherm };
};

TEST_F(KlantenLijstTest, LoadsEveryCustomerByNumberAndSaysWhenTheTableCannotBeRead)
{
    const service::KlantenRijen rijen = lijst.Laad();
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[0][0], "10.001");
    EXPECT_EQ(rijen[0][1], "") << "a null plan week is an empty text, so that an empty box finds it";
    EXPECT_EQ(rijen[1][2], "Pietersen");
    EXPECT_EQ(raster.Bewerkstaat().AantalKlanten, 2);
    EXPECT_TRUE(scherm.log.empty());

    // Without the table the query fails. Laad must then report through Fout and return no rows,
    // not let the error out.
    c().execute("DROP TABLE Klanten");
    EXPECT_TRUE(lijst.Laad().empty());
    ASSERT_EQ(scherm.log.size(), 1u);
    // Position 0 from rfind means the entry starts with "fout "; the wording of the message itself
    // is left open.
    EXPECT_EQ(scherm.log[0].rfind("fout ", 0), 0u);
    EXPECT_EQ(raster.Bewerkstaat().AantalKlanten, 2) << "a failed count keeps the one before";
}

TEST_F(KlantenLijstTest, EnterShowsTheRowsCustomerAndClosesThroughTheGridEditor)
{
    // The grid and the edit state each keep a column. Both start at 3 here, so that the return to
    // 0 is visible in each.
    raster.kol = 3;
    raster.Bewerkstaat().HuidigeKolom = 3;
    int toets = vk::Enter;
    lijst.RasterToets(toets);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.002");
    EXPECT_EQ(service::HuidigeSessie().Klant().Naam(), "Pietersen");
    EXPECT_EQ(service::HuidigeSessie().Herkomst().klantenlijst, -1);
    EXPECT_EQ(raster.kol, 0);
    EXPECT_EQ(raster.Bewerkstaat().HuidigeKolom, 0);
    // There is no "sluit" entry: on Enter the list does not call sluitScherm itself but leaves the
    // closing to EscNaarEditor.
    EXPECT_EQ(scherm.log, (std::vector<std::string> { "sluit kaart", "esc" }));

    // Without its grid editor the list takes no Enter.
    service::HuidigeSessie().ZetKlant({});
    scherm.log.clear();
    scherm.gebonden = false;
    lijst.RasterToets(toets);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "");
    EXPECT_TRUE(scherm.log.empty());
}

TEST_F(KlantenLijstTest, AReleaseOnTheHeaderOrOnNoDataRowShowsNoCustomer)
{
    // The cursor stands on row 2, so a header release that wrongly took the current row would
    // change this number to 10.002.
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
    lijst.MuisLos(/*opKop=*/true);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.001");
    EXPECT_EQ(scherm.log, (std::vector<std::string> { "sluit kaart" }));

    raster.rij = 3; // past the last row
    lijst.MuisLos(false);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "");
    EXPECT_EQ(service::HuidigeSessie().Klant().Naam(), "") << "an empty number shows nobody";

    raster.rij = 1;
    lijst.MuisLos(false);
    EXPECT_EQ(service::HuidigeSessie().Klant().Naam(), "Bakker");
}

TEST_F(KlantenLijstTest, LeavingTellsTheHomeScreenOnlyWhenTheListIsGone)
{
    for (bool weigert : { false, true }) {
        SCOPED_TRACE(weigert ? "refused" : "closed");
        std::vector<service::ThuisTerug> gemeld;
        // A list of its own for each turn, because the fixture's list is made without the callback
        // that receives the ThuisTerug value.
        service::KlantenLijst verlaten { raster, scherm, [&](service::ThuisTerug t) { gemeld.push_back(t); } };
        scherm.weigertSluiten = weigert;
        scherm.log.clear();
        verlaten.Afsluiten();
        EXPECT_EQ(scherm.log, std::vector<std::string> { "sluit" });
        // The callback follows only after sluitScherm has returned true; a refused close was tried
        // once and reports nothing.
        EXPECT_EQ(gemeld, weigert ? std::vector<service::ThuisTerug> {}
                                  : std::vector<service::ThuisTerug> { service::ThuisTerug::Verlaten });
    }
}

TEST_F(KlantenLijstTest, TheGridsKeysStartANewTypeAheadAfterTheCursorMoved)
{
    const struct {
        int toets;
        int uit; // the key the grid editor goes on with
        bool nieuweZoektekst;
    } gevallen[] = {
        { 'J', 'J', true },
        { 190, 190, true }, // "."
        { vk::Backspace, vk::Backspace, true },
        { vk::Numpad0 + 7, '7', false }, // a keypad digit counts as the digit, but after the check
        { vk::Space, vk::Space, false },
    };
    for (const auto& g : gevallen) {
        // An earlier search text is in place and Down then sets CelBewerken to -1, the sign that
        // the cursor moved. The next key that counts as a character clears the text and puts
        // CelBewerken back to 0.
        raster.Bewerkstaat().ZoekTekst = "JA";
        int toets = vk::Down;
        lijst.RasterToets(toets);
        EXPECT_EQ(raster.Bewerkstaat().CelBewerken, -1);
        toets = g.toets;
        lijst.RasterToets(toets);
        // RasterToets takes the key by reference and may replace it. Numpad0 + 7 comes back as
        // '7', yet "JA" and the -1 stay, since the check saw the keypad code.
        EXPECT_EQ(toets, g.uit) << g.toets;
        EXPECT_EQ(raster.Bewerkstaat().ZoekTekst.empty(), g.nieuweZoektekst) << g.toets;
        EXPECT_EQ(raster.Bewerkstaat().CelBewerken, g.nieuweZoektekst ? 0 : -1) << g.toets;
    }
    int f1 = vk::F1;
    lijst.RasterToets(f1);
    // The log was not cleared after the loop, so this also shows that none of the keys above asked
    // anything of the screen.
    EXPECT_EQ(scherm.log, (std::vector<std::string> { "help" }));
}

TEST_F(KlantenLijstTest, TheScreensKeysComeBeforeTheControlThatHasTheFocus)
{
    const struct {
        int toets;
        bool metCtrlOfAlt;
        int kolom;
        bool genomen;
        int kolomNa;
        std::vector<std::string> log;
    } gevallen[] = {
        { vk::F1, false, 3, true, 3, { "help" } },
        { vk::F3, false, 3, true, 3, { "zoekvakken" } },
        // A letter in the number column: sorted by name, and the letter goes on there.
        { 'P', false, 0, false, 2, { "sorteer naam" } },
        { 'P', true, 0, false, 0, {} },
        { 'P', false, 3, false, 3, {} },
        { '5', false, 0, false, 0, {} },
    };
    for (const auto& g : gevallen) {
        scherm.log.clear();
        raster.kol = g.kolom;
        // A false result lets the key travel on to the focused control. For 'P' in column 0 the
        // list first sorts and moves to column 2, then returns false, so the letter itself lands
        // among the names.
        EXPECT_EQ(lijst.SchermToets(g.toets, g.metCtrlOfAlt), g.genomen) << g.toets;
        EXPECT_EQ(raster.kol, g.kolomNa) << g.toets;
        EXPECT_EQ(scherm.log, g.log) << g.toets;
    }
}

TEST_F(KlantenLijstTest, TheSearchBoxesSearchOnAReleaseOrEnterAndEscGivesTheGridBack)
{
    // A typed character acts on its release, when the box already holds it, and the focus returns
    // to the box before the grid is switched off. Enter acts on the press and asks for no focus;
    // Esc is taken both on press and on release.
    const struct {
        int toets;
        bool ingedrukt;
        bool genomen;
        std::vector<std::string> log;
    } gevallen[] = {
        { 'J', false, true, { "zoek", "focus vak 3", "raster uit" } },
        { vk::Backspace, false, true, { "zoek", "focus vak 3", "raster uit" } },
        { 'J', true, false, {} }, // the press types the letter
        { 190, false, false, {} }, // a "." searches with the next key
        { vk::Numpad0 + 1, false, false, {} },
        { vk::Enter, true, true, { "zoek", "raster uit" } },
        { vk::Escape, true, true, { "raster aan", "raster focus" } },
        { vk::Escape, false, true, { "raster aan", "raster focus" } },
    };
    for (const auto& g : gevallen) {
        scherm.log.clear();
        // Box 3 is passed each time, which is why the expected focus entries read "focus vak 3".
        EXPECT_EQ(lijst.ZoekVakToets(3, g.toets, g.ingedrukt), g.genomen) << g.toets;
        EXPECT_EQ(scherm.log, g.log) << g.toets;
    }
}

} // namespace
