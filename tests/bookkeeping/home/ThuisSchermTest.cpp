#include "tests/bookkeeping/ledger/HomeFixture.h"

#include "admin/layout/AdministratieLayout.h"
#include "bookkeeping/home/ThuisScherm.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/ledger/Boekingsperiode.h"
#include "data/RecordFrame.h"
#include "platform/settings/Registry.h"
#include "records/BTW.h"
#include "records/MutatieBestandBeheer.h"
#include "records/Relaties.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

// The program around the home screen, keeping what it was asked to do.
struct NepOmgeving : ThuisOmgeving {
    bool KiesMenu(const std::string& naam) override
    {
        gedaan.push_back("menu " + naam);
        return true;
    }
    bool MenuWerkt(const std::string& naam) override { return naam != "mnuTeleBanking"; }
    void ToonPopup(const std::string& groep, int x) override
    {
        gedaan.push_back("popup " + groep + " " + std::to_string(x));
    }
    void ToonScherm(const std::string& naam) override { gedaan.push_back("scherm " + naam); }
    void ToonSchermVoor(const std::string& naam, const std::string& code) override
    {
        ToonScherm(naam);
        opdracht = code;
    }
    bool IngangGelopen() override { return !opdracht.empty(); }
    void PasDatabaseAan() override
    {
        gedaan.push_back("aanpassen");
        if (bijAanpassen)
            bijAanpassen();
    }
    std::function<void()> bijAanpassen;
    void ZetMenuZichtbaar(const std::string&, bool) override { }
    void MaakOnderhoudZichtbaar() override { }
    void VulRaster(const std::array<std::string, 5>& r) override { raster = r; }
    std::optional<menu::OpenDagboek> OpenDagboek() const override { return open; }
    bool SluitWerkSchermen() override { return true; }
    std::optional<menu::OpenDagboek> open; // the journal a booking screen has open
    std::vector<std::string> gedaan;
    std::array<std::string, 5> raster;
    std::string opdracht; // the command of the last entry run or screen opened for one
};

// The home screen as after its load, without the load's own opening of the database.
class GeladenThuisScherm : public ThuisScherm {
public:
    explicit GeladenThuisScherm(ThuisOmgeving& omgeving)
        : ThuisScherm(omgeving)
    {
        geladen_ = true;
    }
    void ZetGeladen(bool geladen) { geladen_ = geladen; }
};

class ThuisSchermTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        HuidigeDatabaseDir = (dir / "Database").string();
        HuidigWachtwoord.clear();
        Staat().BoekjaarOngeldig = 0;
        Staat().DatabaseMapGeldig = -1;
        Staat().AdministratieInGebruik = 0;
    }
    NepOmgeving omgeving;
    GeladenThuisScherm scherm { omgeving };
};

TEST_F(ThuisSchermTest, KeysOpenTheirScreensThroughTheMenuTable)
{
    struct Geval {
        int code;
        const char* gedaan; // empty: nothing
    };
    const Geval gevallen[] = {
        { 'B', "menu mnuDagBoeken" },
        { 'K', "menu mnuKenmerkenAdministratie" },
        { '6', "menu mnuPeriodiekenBalans" },
        { 102, "menu mnuPeriodiekenBalans" }, // the numeric pad's 6
        { '0', "menu mnuPeriodiekenPeriodes" },
        { 'M', "popup mnuMutaties 2000" },
        { 'W', "popup mnuBTW 10200" },
        { 'R', "scherm frmRelatiesMenu" },
        { 114, "scherm frmMutatieOverZichtNew" },
        { 'T', "" }, // its screen is not there: nothing
        { 'Q', "" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        omgeving.gedaan.clear();
        scherm.Toets(g.code);
        EXPECT_EQ(
            omgeving.gedaan, *g.gedaan ? std::vector<std::string> { g.gedaan } : std::vector<std::string> {});
    }
    EXPECT_EQ(omgeving.opdracht, "menuknop33");
    scherm.ZetGeladen(false); // before the load no key acts
    omgeving.gedaan.clear();
    scherm.Toets('B');
    EXPECT_TRUE(omgeving.gedaan.empty());
}

// F5 runs the account check for the bookings: their command is current afterwards, as
// after the booking menu's entry, and the next activation asks for no pending password.
TEST_F(ThuisSchermTest, TheAccountCheckOfF5LeavesTheBookingCommandCurrent)
{
    c().execute("UPDATE TABELA SET VERSIENUM=20181224");
    HuidigWachtwoord = "pbkdf2-sha256$1$00$00";
    scherm.Toets(116);
    EXPECT_EQ(scherm.Opdracht(), "menuknop1");
    omgeving.gedaan.clear();
    scherm.Activeer();
    EXPECT_EQ(std::count(omgeving.gedaan.begin(), omgeving.gedaan.end(), "scherm frmWachtwoord"), 0);
}

// An administration that the opening leaves closed says why as the program starts; one that
// the database engine finds damaged goes through the upgrade's door, which repairs it, and
// the start goes on with the repaired file; a file the repair cannot save stays closed, and
// the repair's reason stays red.
TEST_F(ThuisSchermTest, AnAdministrationLeftClosedAtTheStartSaysWhyAndADamagedOneIsRepaired)
{
    c().execute("UPDATE TABELA SET VERSIENUM=20181224, Bedrijf='Bakkerij de Korrel'");
    const auto bestand = alsProgrammaAdministratie() / "DEMO.db";
    module1ext::SluitDatabase();
    const std::string goed = tkrtest::readFile(bestand);
    std::string beschadigd = goed;
    beschadigd.replace(0, 100, std::string(100, '\xA5'));
    omgeving.bijAanpassen = [] { module1ext::HerstelAlsBeschadigd(); };
    bool herstelLukt = true;
    // The repair's outcome as the real one leaves it: the file sound and open, or the file
    // as it was and closed.
    module1ext::ZetHerstel([&] {
        module1ext::SluitDatabase();
        if (herstelLukt)
            tkrtest::writeFile(bestand, goed);
        module1ext::OpenDatabase();
        if (herstelLukt)
            Hoofdvenster().Mededeling("De database DEMO is hersteld. Druk op een toets.", Groen, Zwart, 0);
        else
            Hoofdvenster().Mededeling("De database DEMO kon niet worden hersteld: het bestand is geen database, "
                                      "of zo beschadigd dat het er geen meer lijkt. Het oude bestand is "
                                      "ongewijzigd.",
                Rood, Wit, 0);
    });
    struct Geval {
        const char* naam;
        bool anderHoudtHem;
        bool beschadigd;
        const char* banner;
        bool open;
        bool herstelLukt = true;
    } gevallen[] = {
        { "held alone by another program", true, false,
            "De database DEMO.db is niet geopend: een ander programma zet deze nu terug of vervangt deze. "
            "Kies de "
            "administratie opnieuw zodra dat klaar is.",
            false },
        { "damaged", false, true, "De database DEMO is hersteld. Druk op een toets.", true },
        { "damaged beyond repair", false, true,
            "De database DEMO kon niet worden hersteld: het bestand is geen database, of zo beschadigd dat het "
            "er geen meer lijkt. Het oude bestand is ongewijzigd.",
            false, false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::writeFile(bestand, g.beschadigd ? beschadigd : goed);
        db::AdministrationLock ander;
        if (g.anderHoudtHem)
            ASSERT_TRUE(ander.acquireAlone(bestand));
        omgeving.gedaan.clear();
        herstelLukt = g.herstelLukt;
        ThuisScherm start(omgeving);
        start.Laad();
        start.Activeer();
        EXPECT_EQ(venster.panels[2], g.banner);
        EXPECT_EQ(venster.achtergrond, g.open ? Groen : Rood);
        if (!g.herstelLukt) {
            // The question's box gone, the home screen is active again: the failure stays red.
            start.Activeer();
            EXPECT_EQ(venster.panels[2], g.banner);
            EXPECT_EQ(venster.achtergrond, Rood);
        }
        EXPECT_EQ(c().isOpen(), g.open);
        EXPECT_EQ(venster.panels[1],
            g.open ? "Het programma gebruikt: DEMO.db" : "Er is nog geen administratie actief.");
        EXPECT_EQ(
            std::count(omgeving.gedaan.begin(), omgeving.gedaan.end(), "aanpassen"), g.beschadigd ? 1 : 0);
        if (g.open)
            EXPECT_EQ(omgeving.raster[0], "BAKKERIJ DE KORREL");
        module1ext::SluitDatabase();
    }
    module1ext::ZetHerstel(nullptr);
}

TEST_F(ThuisSchermTest, StartUpFillsTheGridAndUpgradesOldLayouts)
{
    c().execute("UPDATE TABELA SET VERSIENUM=NULL, Bedrijf='Bakkerij de Korrel'");
    lijn({ .reken = 4300, .bedrag = 1234 });
    c().execute("UPDATE TABELA SET UpdateDel=0");
    HuidigWachtwoord = "pbkdf2-sha256$1$00$00";
    scherm.Activeer();
    EXPECT_EQ(c().scalar("SELECT VERSIENUM FROM TABELA").toInt(), 1);
    EXPECT_EQ(omgeving.gedaan, (std::vector<std::string> { "aanpassen", "scherm frmWachtwoord" }));
    EXPECT_EQ(omgeving.raster[0], "BAKKERIJ DE KORREL");
    EXPECT_EQ(omgeving.raster[3], "1 boekingsregels");
    EXPECT_EQ(totaal(4300), 1234); // the ledger totals hold the booking year
    EXPECT_EQ(c().scalar("SELECT UpdateDel FROM TABELA").toInt(), 1);
    EXPECT_FALSE(scherm.StartControlesTeDoen());
    // A second activation repeats only the password screen.
    omgeving.gedaan.clear();
    Staat().BoekjaarOngeldig = -1;
    scherm.Activeer();
    EXPECT_EQ(omgeving.gedaan,
        (std::vector<std::string> { "scherm frmWachtwoord", "scherm frmAdministratieKenmerken" }));
}

// A debtor that another screen looked for and did not find leaves nothing behind for the
// home screen: its next start-up checks run and fill the grid (the check screen's own
// switch back to the home screen, F10's reopen, a login).
TEST_F(ThuisSchermTest, ALookupThatFoundNothingElsewhereLeavesTheStartUpChecksAlone)
{
    c().execute("UPDATE TABELA SET VERSIENUM=20181224, Bedrijf='Bakkerij de Korrel'");
    Debiteuren().GetDebiteuren(99);
    scherm.StartFormActivate();
    EXPECT_EQ(omgeving.raster[0], "BAKKERIJ DE KORREL");
    for (const auto& b : venster.banners)
        EXPECT_EQ(b.tekst.find("Database-map01"), std::string::npos) << b.tekst;
}

// Totals that the settings row marks as current stand as stored: opening reads no line.
TEST_F(ThuisSchermTest, StartUpRecomputesTheLedgerTotalsOnlyWhenTheyAreNotCurrent)
{
    lijn({ .reken = 4300, .bedrag = 1234 });
    c().execute("UPDATE TABELA SET VERSIENUM=20181224");
    const struct {
        int updateDel;
        int64_t totaal;
    } gevallen[] = { { 1, 7777 }, { 0, 1234 } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.updateDel);
        c().execute("UPDATE TABELR SET BEDRAG=77.77");
        c().execute("UPDATE TABELA SET UpdateDel=?", { g.updateDel });
        scherm.ControleerOpnieuw();
        scherm.Activeer();
        EXPECT_EQ(totaal(4300), g.totaal);
        EXPECT_EQ(c().scalar("SELECT UpdateDel FROM TABELA").toInt(), 1);
    }
}

// A change outside the booking editor to what the ledger totals rest on (the booking
// lines, the VAT accounts, the booking period) leaves them to the next open: after it
// and a reopen the totals are those of a full recompute.
TEST_F(ThuisSchermTest, ChangesToWhatTheTotalsRestOnAreRecomputedAtTheNextOpen)
{
    lijn({ .reken = 4300, .bedrag = 1000, .tegen = 1000, .btwRek = 1703, .btw = 210 });
    lijn({ .soort = "V", .reken = 8001, .bedrag = -5000 });
    lijn({ .reken = 4300, .bedrag = 700, .tegen = 1000, .dicht = true });
    lijn({ .reken = 4300, .bedrag = 300, .tegen = 1000, .datum = "2023-06-01" });
    c().execute("UPDATE TABELA SET VERSIENUM=20181224, VroegsteDatum='01-01-2024', UpdateDel=0");
    const auto totalen = [&] {
        std::map<int64_t, int64_t> t;
        for (auto rs = c().query("SELECT REKEN FROM TABELR ORDER BY REKEN"); !rs.eof(); rs.moveNext())
            t[rs[0].toInt()] = totaal(rs[0].toInt());
        return t;
    };
    const auto open = [&] {
        // The program reads the booking year when it opens the administration.
        Staat().BoekjaarVan = data::Tekst(c().scalar("SELECT Boekja_van FROM TABELA"));
        scherm.ControleerOpnieuw();
        scherm.Activeer();
    };
    open();
    const struct {
        const char* schrijver;
        std::function<void()> schrijf;
    } gevallen[] = {
        { "a journal's counter-account carried into its lines",
            [&] {
                EXPECT_FALSE(
                    dagboeken::BewaarWijziging(c(), { "VERKOO", 1300, "V", "N", "", "" }, "VERKOO", "/prog"));
            } },
        { "closed periods reopened", [] { MutatieBestandBeheer::PeriodesOpenen(); } },
        { "a VAT code moved to another account",
            [] {
                // The rates of the VAT table's own column (an upgraded file has it), not by date.
                c().execute("ALTER TABLE TABELW ADD COLUMN BTW_PERC13 number");
                Staat().AdministratieKenmerken.BTW = true;
                BTW().ReplaceBTW(1704, 2100, 3, "");
            } },
        { "the booking year starting at the earliest line", [] { BewaarVroegsteDatum(); } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.schrijver);
        const auto voor = totalen();
        g.schrijf();
        open();
        const auto na = totalen();
        EXPECT_NE(na, voor) << "the case changes no total";
        c().execute("UPDATE TABELA SET UpdateDel=0");
        open();
        EXPECT_EQ(na, totalen());
    }
}

TEST_F(ThuisSchermTest, AFileOfTheCurrentLayoutWithoutBookingIndexesGetsThem)
{
    const auto indexen = [&] {
        return c()
            .scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name='TABELB'")
            .toInt();
    };
    const int64_t compleet = indexen();
    ASSERT_GT(compleet, 0);
    for (const auto& i : admin::BoekingsIndexen())
        c().execute(std::string("DROP INDEX ") + i.naam);
    ASSERT_LT(indexen(), compleet);
    c().execute("UPDATE TABELA SET VERSIENUM=20181224"); // current: no upgrade runs
    scherm.Activeer();
    EXPECT_EQ(indexen(), compleet);
    EXPECT_TRUE(omgeving.gedaan.empty());
}

TEST_F(ThuisSchermTest, LayoutVersionComparesAsANumber)
{
    for (const char* oud : { "1", "3", "9", "1990-01-01", "" })
        EXPECT_TRUE(IsOudeVersie(oud)) << oud;
    for (const char* nieuw : { "20181224", "20190101" })
        EXPECT_FALSE(IsOudeVersie(nieuw)) << nieuw;
}

TEST_F(ThuisSchermTest, NoDatabaseFolderStopsTheChecks)
{
    HuidigeDatabaseDir = dir.path().string();
    scherm.Activeer();
    EXPECT_EQ(banners.back().tekst,
        "Dit is geen Database-map02.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.");
    EXPECT_TRUE(omgeving.gedaan.empty());
}

TEST_F(ThuisSchermTest, ClosingWaitsForABalancedJournal)
{
    omgeving.open = menu::OpenDagboek { { "MEMORI", "N", "0", "" }, Money::fromCents(1) };
    EXPECT_FALSE(scherm.MagSluiten());
    EXPECT_EQ(banners.at(0).tekst,
        "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    omgeving.open->dagboek.rekening = "1000"; // a journal with its own account
    EXPECT_TRUE(scherm.MagSluiten());
    omgeving.open->dagboek.rekening = "0";
    omgeving.open->verschil = Money();
    EXPECT_TRUE(scherm.MagSluiten());
    omgeving.open.reset(); // no booking screen open
    EXPECT_TRUE(scherm.MagSluiten());
}

} // namespace tkrtest
