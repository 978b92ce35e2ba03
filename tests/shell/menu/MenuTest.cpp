#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "common/state/Sluiten.h"
#include "grid/GridHost.h"
#include "platform/db/Database.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WachtendeInvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "tests/shell/menu/DagboekStandIn.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace tkr;
using namespace tkr::menu;

namespace {

// A screen as the later subsystems make them: it only records that it was shown.
class ProefScherm : public QWidget {
public:
    ProefScherm() = default;
    explicit ProefScherm(Opening o, lijsten::Bewerking m = lijsten::Bewerking::Geen)
        : opening(std::move(o))
        , modus(m)
    {
    }
    Opening opening; // what the screen was opened with
    bool weigerSluiten = false;
    lijsten::Bewerking modus = lijsten::Bewerking::Geen; // the mode it was opened in (its door)

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (weigerSluiten)
            e->ignore();
    }
};

// A screen with a grid on which a line may be half entered.
class RegelScherm : public tkrtest::DagboekStandIn, public GridHost {
public:
    QWidget* Scherm() override { return this; }
    std::vector<QPushButton*> Command1() override { return {}; }
};

// The main window's banner and product switch, keeping every banner it was shown.
class ProefPoort : public HeadlessMainWindow {
public:
    std::vector<std::string> banners;
    void Mededeling(const std::string& tekst, long achter, long voor, int piep) override
    {
        banners.push_back(tekst);
        HeadlessMainWindow::Mededeling(tekst, achter, voor, piep);
    }
};

// The main window as the menus see it, with an open administration.
class MenuTest : public ::testing::Test {
protected:
    QMainWindow venster;
    QMdiArea* vlak = new QMdiArea;
    ProefPoort poort;
    tkr::Product& product = poort.product;
    std::vector<std::string>& banners = poort.banners;
    tkrtest::TempDir map;
    tkrtest::TempDir instellingen;
    db::AdministrationLock slot;

    void SetUp() override
    {
        venster.setCentralWidget(vlak);
        venster.resize(1000, 700);
        setenv("XDG_CONFIG_HOME", instellingen.path().c_str(), 1);
        setenv("TKR_HOME", instellingen.path().c_str(), 1);
        product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        auto& h = shell::HuidigeOmgeving();
        h = {};
        h.venster = &venster;
        h.werkvlak = vlak;
        auto bestand = map / "DEMO.db";
        db::DatabaseConnectie().open(bestand, db::Connection::Mode::Create);
        db::DatabaseConnectie().executeScript(
            "create table TABELA (Boekja_van text, Boekja_tot text, MVorig integer);"
            "insert into TABELA values ('01-01-2024', '31-12-2024', 0);");
        ASSERT_TRUE(slot.acquire(bestand));
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        WerkstationModus = -1;
        thuis();
    }

    void TearDown() override
    {
        for (const MenuIngang& e : MenuIngangen()) {
            if (e.scherm)
                RegistreerScherm(e.scherm, {});
            if (e.actie)
                RegistreerActie(e.actie, {});
        }
        for (const char* n : { "frmLogIn", "frmRelatiesMenu", "frmPicker", "frmKoppig" })
            RegistreerScherm(n, {});
        for (auto* sub : vlak->subWindowList())
            delete sub;
        slot.release();
        db::DatabaseConnectie().close();
        shell::HuidigeOmgeving() = {};
        InstalleerHoofdvenster(nullptr);
    }

    // The bookkeeping home screen, which the reset leaves alone.
    void thuis()
    {
        auto* w = new QWidget;
        w->setObjectName("frmBoekhouding");
        vlak->addSubWindow(w)->show();
    }

    static void registreerAlleSchermen()
    {
        for (const MenuIngang& e : MenuIngangen())
            if (e.scherm)
                RegistreerScherm(e.scherm, [](const Opening& o) { return new ProefScherm(o); });
        for (const char* a : { kActieAfsluiten, kActieHelp, kActieKlantenkaart, kActieNAWKlembord,
                 kActieDatabaseAanpassen, kActiePrintAllePosten, kActieSMSTest })
            RegistreerActie(a, [](const MenuIngang&) {});
    }

    // What the loaded screen of that name was opened with.
    static Opening geopendMet(const char* naam)
    {
        const auto* s = dynamic_cast<ProefScherm*>(GeladenScherm(naam));
        return s ? s->opening : Opening { .opdracht = "(niet geladen)" };
    }

    std::vector<std::string> zichtbareSchermen()
    {
        std::vector<std::string> namen;
        for (auto* sub : vlak->subWindowList())
            if (!sub->isHidden() && !sub->widget()->property("tkrOntladen").toBool())
                namen.push_back(sub->widget()->objectName().toStdString());
        return namen;
    }
};

// Command codes the menu entries and entry points set, as the menus define them.
std::set<std::string> verwachteCodes()
{
    std::set<std::string> codes { "menuknop1", "menuknop2", "menuknop7", "menuknop91", "menuknop101",
        "menuknop123", "menuknop125", "menuknop127", "menuknop128", "menuknop1211", "menuknop1212",
        "menuknop1241", "menuknop1242", "mailadres", "stamgegevens", "telefoonboek" };
    auto reeks = [&](int van, int tot) {
        for (int i = van; i <= tot; ++i)
            codes.insert("menuknop" + std::to_string(i));
    };
    reeks(31, 33);
    reeks(41, 47);
    reeks(61, 65);
    reeks(71, 75);
    reeks(80, 88);
    reeks(103, 105);
    reeks(111, 116);
    reeks(511, 515);
    reeks(521, 525);
    reeks(531, 535);
    reeks(1221, 1224);
    return codes;
}

TEST(MenuTabel, HoldsEveryCommandCodeOnceByFamilyAndUniqueNames)
{
    std::set<std::string> codes, namen;
    for (const MenuIngang& e : MenuIngangen()) {
        if (e.code)
            codes.insert(e.code);
        if (*e.naam) {
            EXPECT_TRUE(namen.insert(e.naam).second) << "twice: " << e.naam;
            EXPECT_EQ(ZoekIngang(e.naam), &e);
        }
        if (*e.groep) {
            EXPECT_NE(ZoekIngang(e.groep), nullptr) << e.naam << " in unknown group " << e.groep;
        }
    }
    EXPECT_EQ(codes, verwachteCodes());
    // Families: the relation codes' second digit names the relation kind.
    for (const MenuIngang& e : MenuIngangen()) {
        const std::string code = e.code ? e.code : "";
        if (e.soort == Soort::Ingang) {
            ASSERT_EQ(code.size(), 11u) << e.naam;
            const char* soort = code[9] == '1' ? "Debiteuren"
                : code[9] == '2'               ? "Crediteuren"
                                               : "SubAdministraties";
            EXPECT_EQ(std::string(e.naam).rfind(soort, 3), 3u) << e.naam;
        }
    }
}

// The names code compares are the codes the menu entries set: a name that drifted from
// its entry would never match and its screen would lose its role without a word.
TEST(MenuTabel, NamedCodesAreTheCodesOfTheirEntries)
{
    namespace k = tkr::menuknop;
    const std::pair<std::string_view, const char*> gevallen[] = {
        { k::Boeken, "mnuDagBoeken" },
        { k::Overzichten, "mnuOverzichten" },
        { k::MutatiesOpRegel, "mnuMutatiesMutatieOverzicht" },
        { k::MutatiesOpDatum, "mnuMutatieMutatieOverzichtopDatumVolgorde" },
        { k::MutatiesZoeken, "mnuMutatieZoekennaarMutatieRegels" },
        { k::PeriodeCijfers, "mnuPeriodiekenPeriodeCijfersTijdvak" },
        { k::Exploitatie, "mnuPeriodiekenExploitatierekening" },
        { k::ExploitatieKort, "mnuPeriodiekenExploitatierekeningKort" },
        { k::Balans, "mnuPeriodiekenBalans" },
        { k::BalansKort, "mnuPeriodiekenBalansKort" },
        { k::Vermogen, "mnuPeriodiekenVermogensVerloop" },
        { k::VermogenKort, "mnuPeriodiekenVermogensVerloopKort" },
        { k::DebiteurenAllePosten, "mnuDebiteurenAlleRelatiesPosten" },
        { k::CrediteurenAllePosten, "mnuCrediteurenAlleRelatiesPosten" },
        { k::FacturenBekijken, "mnuAfdrukkenBekijkenFacturen" },
        { k::Aanmanen, "mnuAanmanenDebiteuren" },
        { k::Artikelen, "mnuFacturenArtikelen" },
        { k::ArtikelGroepen, "mnuFacturenArtikelGroepen" },
        { k::ControleFacturen, "mnuFacturenControleFacturen" },
        { k::Grootboeken, "mnuGrootBoekRekeningenGrootboekrekeningen" },
        { k::GrootboekGroepen, "mnuGrootboekgroepen" },
        { k::GroepsOmschrijving, "mnuGrootBoekRekeningenOmschrijvingvandeGroepen" },
        { k::GrootboekenMetSubadministratie, "mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie" },
        { k::KostenPlaatsen, "mnuGrootboekRekeningenKostenPlaats" },
        { k::OmzetVerkoopboek, "mnuTotaleOmzetperKlant" },
        { k::OmzetPerKlant, "mnuGefactureerdeOmzetperklant" },
        { k::OmzetPerKlantFactuur, "mnuOmzetperklantperfactuur" },
        { k::OmzetPerKlantArtikel, "mnuOmzetperklantperartikel" },
        { k::OmzetPerArtikel, "mnuOmzetperArtikel" },
        { k::OmzetPerArtikelKlant, "mnuOmzetperArtikelperKlant" },
        { k::OmzetPerArtikelFactuur, "mnuOmzetperArtikelperFactuur" },
        { k::OmzetPerArtikelKlantFactuur, "mnuOmzetperArtikelperKlantperFactuur" },
        { k::OmzetPerFactuur, "mnuOmzetperFactuur" },
        { k::Telebanking, "mnuTeleBanking" },
        { k::DagboekenAfdrukken, "mnuAfdrukkenDagBoeken" },
        { k::SaldiAfdrukken, "mnuAfdrukkenSaldivandeRekeningen" },
        { k::RekeningenSchema, "mnuAfdrukkenRekeningenSchema" },
        { k::MutatiesAfdrukken, "mnuAfdrukkenMutatiesRekeningen" },
        { k::BtwRekeningen, "mnuBTWRekeningen" },
        { k::BtwIndeling, "mnuInstellingBTWomzetperGrootboekrekening" },
        { k::BtwOmzetGrootboek, "mnuBTWOverZichtBTWOmzet1" },
        { k::BtwOmzetFactuur, "mnuBTWOverZichtBTWOmzet2" },
        { k::IcLeveringenPerAfnemer, "mnuICLeveringenperafnemer" },
        { k::IcLeveringenPerFactuur, "mnuICLeveringenperafnemerperfactuur" },
        { k::VoorkeurenRelaties, "mnuVoorkeurenDCS" },
        { k::InstellingGrootboeken, "mnuInstellingenGrootboekRekeningen" },
        { k::Wachtwoord, "mnuInstellingenWachtwoord" },
        { k::BackupDatabase, "mnuInstellingenMutatieBestandBackUpenRestoreBackup" },
        { k::RestoreDatabase, "mnuInstellingenMutatieBestandBackUpenRestoreRestore" },
        { k::Planning, "mnuPlanning" },
        { k::KlantenScherm, "mnuRelatiescherm" },
        { k::KlantInvoeren, "mnuRelatieInvoeren" },
        { k::KlantWijzigen, "mnuRelatieWijzigen" },
        { k::KlantVerwijderen, "mnuRelatieVerwijderen" },
    };
    for (const auto& [code, naam] : gevallen) {
        const MenuIngang* e = ZoekIngang(naam);
        ASSERT_NE(e, nullptr) << naam;
        ASSERT_NE(e->code, nullptr) << naam;
        EXPECT_EQ(code, e->code) << naam;
    }
    // Each beginning heads at least one code of the table.
    for (std::string_view begin : { k::ReeksBoeken, k::ReeksMutaties, k::ReeksPeriodiek, k::ReeksRelaties,
             k::ReeksDebiteuren, k::ReeksCrediteuren, k::ReeksSubAdministraties, k::ReeksFacturen,
             k::ReeksGrootboek, k::ReeksAfdrukken, k::ReeksBtw, k::ReeksInstellingen, k::ReeksBackup }) {
        bool gevonden = false;
        for (const MenuIngang& e : MenuIngangen())
            gevonden = gevonden || (e.code && std::string_view(e.code).starts_with(begin) && e.code != begin);
        EXPECT_TRUE(gevonden) << begin;
    }
}

TEST_F(MenuTest, WalkingTheTableShowsEveryEntryWhoseScreenExists)
{
    registreerAlleSchermen();
    for (const MenuIngang& e : MenuIngangen()) {
        if (!e.scherm || e.voorloop == Voorloop::Geen || e.voorloop == Voorloop::KiesAdministratie)
            continue;
        if (e.vlaggen & AlsKlantGekozen)
            continue;
        ASSERT_TRUE(KiesMenu(e.naam)) << e.naam;
        EXPECT_EQ(geopendMet(e.scherm).opdracht, e.code ? e.code : "") << e.naam;
        auto zichtbaar = zichtbareSchermen();
        // One working screen beside the home screen.
        std::vector<std::string> verwacht { "frmBoekhouding", e.scherm };
        std::sort(zichtbaar.begin(), zichtbaar.end());
        std::sort(verwacht.begin(), verwacht.end());
        EXPECT_EQ(zichtbaar, verwacht) << e.naam;
    }
}

struct VerlaatGeval {
    const char* naam;
    int16_t werkstation;
    const char* boekjaarVan;
    int16_t invoerStap;
    double saldo;
    bool slotVast;
    bool verwacht;
    const char* banner; // last banner; "" none
    bool login;
};

class LeaveCheck : public MenuTest, public ::testing::WithParamInterface<VerlaatGeval> { };

TEST_P(LeaveCheck, RefusesWithTheLastFailingChecksBanner)
{
    const VerlaatGeval& g = GetParam();
    RegistreerScherm("frmLogIn", [] { return new ProefScherm; });
    WerkstationModus = g.werkstation;
    Staat().BoekjaarVan = g.boekjaarVan;
    RegistreerScherm("frmRegels", [] { return new RegelScherm; });
    auto* regels = dynamic_cast<RegelScherm*>(ToonScherm("frmRegels"));
    ASSERT_NE(regels, nullptr);
    regels->Bewerkstaat().InvoerStap = g.invoerStap;
    regels->verschil = Money::fromDouble(g.saldo);
    if (!g.slotVast)
        slot.release();
    EXPECT_EQ(MagSchermVerlaten(), g.verwacht);
    EXPECT_EQ(banners.empty() ? "" : banners.back(), std::string(g.banner));
    EXPECT_EQ(GeladenScherm("frmLogIn") != nullptr, g.login);
}

const char* kSaldo = "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";
const char* kRegel = "U kunt het boekingenscherm niet midden in een regel verlaten.";
const char* kSlot = "Open de nu nog gesloten administratie. Ga naar Instellingen, Kies Administratie.";

INSTANTIATE_TEST_SUITE_P(Gevallen, LeaveCheck,
    ::testing::Values(VerlaatGeval { "alles_goed", -1, "01-01-2024", 0, 0.0, true, true, "", false },
        VerlaatGeval { "saldo_rondt_naar_nul", -1, "01-01-2024", 0, 0.004, true, true, "", false },
        VerlaatGeval { "negatief_rondt_naar_nul", -1, "01-01-2024", 0, -0.004, true, true, "", false },
        VerlaatGeval { "saldo_niet_nul", -1, "01-01-2024", 0, 0.006, true, false, kSaldo, false },
        VerlaatGeval { "midden_in_regel", -1, "01-01-2024", 2, 5.0, true, false, kRegel, false },
        VerlaatGeval { "regel_en_geen_slot", -1, "01-01-2024", 2, 0.0, false, false, kSlot, false },
        VerlaatGeval { "boekjaar_ongeldig", -1, "", 2, 5.0, true, false, "", false },
        VerlaatGeval { "niet_ingelogd", 0, "01-01-2024", 2, 5.0, true, false, "", true }),
    [](const auto& info) { return std::string(info.param.naam); });

// A half-entered line holds the menus while the screen that has it is open, and only
// that screen: another grid screen has none, and the menus go on once it closed.
TEST_F(MenuTest, OnlyAnOpenScreenWithALineHalfEnteredHoldsTheMenus)
{
    for (const char* naam : { "frmRegels", "frmAndereRegels" })
        RegistreerScherm(naam, [] { return new RegelScherm; });
    auto* regels = dynamic_cast<GridHost*>(ToonScherm("frmRegels"));
    auto* ander = dynamic_cast<GridHost*>(ToonScherm("frmAndereRegels"));
    ASSERT_TRUE(regels && ander);
    regels->Bewerkstaat().InvoerStap = 2;
    EXPECT_FALSE(ander->RegelHalfIngevoerd());
    EXPECT_FALSE(MagSchermVerlaten());
    EXPECT_EQ(banners.back(), kRegel);
    ASSERT_TRUE(ProbeerSchermTeSluiten(regels->Scherm()));
    banners.clear();
    EXPECT_TRUE(MagSchermVerlaten());
    EXPECT_TRUE(banners.empty());
}

TEST_F(MenuTest, ServiceProductWithoutConnectionPassesAfterClosingScreens)
{
    product = tkr::Product::Service;
    RegistreerScherm("frmAgendaNew", [] { return new ProefScherm; });
    ToonScherm("frmAgendaNew");
    slot.release();
    db::DatabaseConnectie().close();
    EXPECT_TRUE(MagSchermVerlaten());
    EXPECT_EQ(GeladenScherm("frmAgendaNew"), nullptr);
}

TEST_F(MenuTest, RefusalLeavesTheWorkingScreenAndCodeAlone)
{
    registreerAlleSchermen();
    ASSERT_TRUE(KiesMenu("mnuDagBoeken"));
    // A booking screen with an open difference of 12.50.
    RegistreerScherm("frmRegels", [] { return new RegelScherm; });
    auto* regels = dynamic_cast<RegelScherm*>(ToonScherm("frmRegels"));
    ASSERT_NE(regels, nullptr);
    regels->verschil = Money::fromCents(1250);
    EXPECT_FALSE(KiesMenu("mnuPeriodiekenBalans"));
    EXPECT_EQ(banners.back(), kSaldo);
    EXPECT_EQ(geopendMet("frmDagBoekenNew").opdracht, "menuknop1");
    // Restore has no leave check; backup has.
    regels->Bewerkstaat().InvoerStap = 3;
    EXPECT_FALSE(KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreBackup"));
    EXPECT_TRUE(KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    EXPECT_EQ(geopendMet("frmBackupenRestoreNew").opdracht, "menuknop1242");
}

// The reset closes hidden screens too (a picker kept out of sight would show the former
// administration's rows) and the side menu.
TEST_F(MenuTest, ResetClosesHiddenPickersAndTheSideMenu)
{
    for (const char* n : { "frmDebiteurenNew", "frmRelatiesMenu", "frmPicker" })
        RegistreerScherm(n, [] { return new ProefScherm; });
    ToonScherm("frmDebiteurenNew");
    ToonScherm("frmRelatiesMenu");
    ToonScherm("frmPicker");
    GeladenScherm("frmPicker")->parentWidget()->hide();
    RegelNummer = 7;
    KolomIndex = 3;
    EXPECT_TRUE(module1ext::SluitOpenSchermen());
    EXPECT_EQ(GeladenScherm("frmDebiteurenNew"), nullptr);
    EXPECT_EQ(GeladenScherm("frmRelatiesMenu"), nullptr);
    EXPECT_EQ(GeladenScherm("frmPicker"), nullptr);
    EXPECT_NE(GeladenScherm("frmBoekhouding"), nullptr);
    EXPECT_FALSE(IngangGelopen());
    EXPECT_EQ(RegelNummer, 0);
    EXPECT_EQ(KolomIndex, 0);
}

// A screen that refuses its close when the reset comes to it stops the reset as a Nee does:
// the answer is false, the entry opens nothing, and the screen stands in front, shown, also
// when it was hidden; let go, the next reset closes it.
TEST_F(MenuTest, AScreenThatRefusesItsCloseStopsTheReset)
{
    registreerAlleSchermen();
    RegistreerScherm("frmKoppig", [] { return new ProefScherm; });
    auto* koppig = static_cast<ProefScherm*>(ToonScherm("frmKoppig"));
    module1ext::SchermVenster(koppig)->hide();
    koppig->weigerSluiten = true;
    EXPECT_FALSE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(GeladenScherm("frmAlleRelatiesPostenNew"), nullptr);
    ASSERT_EQ(GeladenScherm("frmKoppig"), koppig);
    EXPECT_FALSE(module1ext::SchermVenster(koppig)->isHidden());
    EXPECT_EQ(vlak->activeSubWindow(), module1ext::SchermVenster(koppig));
    koppig->weigerSluiten = false;
    EXPECT_TRUE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(GeladenScherm("frmKoppig"), nullptr);
    EXPECT_NE(GeladenScherm("frmAlleRelatiesPostenNew"), nullptr);
}

// A screen that cannot close now, as a mail form is while its mail is sent.
class BezigProefScherm : public ProefScherm, public SluitVraag {
public:
    bool bezig = true;
    bool MagNuSluiten() const override { return !bezig; }
    void Klaar()
    {
        bezig = false;
        MeldKlaar();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (bezig)
            e->ignore();
    }
};

// A busy screen is never hidden with the keys in it: the reset leaves it in view, the
// leave check refuses the entry with it in front, and the banner that says so goes when
// the screen is done, not when another banner has taken its place.
TEST_F(MenuTest, ABusyScreenStaysInViewAndItsBannerGoesWhenItIsDone)
{
    RegistreerScherm("frmBezig", [] { return new BezigProefScherm; });
    RegistreerScherm("frmAnder", [] { return new ProefScherm; });
    auto* bezig = static_cast<BezigProefScherm*>(ToonScherm("frmBezig"));
    ToonScherm("frmAnder");
    EXPECT_TRUE(module1ext::SluitOpenSchermen());
    EXPECT_EQ(GeladenScherm("frmAnder"), nullptr);
    ASSERT_EQ(GeladenScherm("frmBezig"), bezig);
    EXPECT_FALSE(bezig->parentWidget()->isHidden());

    const std::string melding = "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.";
    EXPECT_FALSE(MagSchermVerlaten());
    EXPECT_EQ(poort.PanelText(3), melding);
    bezig->Klaar();
    EXPECT_NE(poort.PanelText(3), melding);

    bezig->bezig = true;
    EXPECT_FALSE(MagSchermVerlaten());
    shell::Mededeling("Een andere melding.", Groen, Zwart);
    bezig->Klaar();
    EXPECT_EQ(poort.PanelText(3), "Een andere melding.");
}

// The focus going into a control of a screen behind makes that screen the active one;
// moving it on between the controls of the active screen leaves it so.
TEST_F(MenuTest, FocusIntoAScreenBehindMakesItActive)
{
    auto metVelden = [] {
        auto* w = new ProefScherm;
        w->resize(300, 100);
        for (int i = 0; i < 2; ++i)
            (new QLineEdit(w))->move(10, 10 + 40 * i);
        return w;
    };
    RegistreerScherm("frmDebiteurenNew", metVelden);
    RegistreerScherm("frmRelatiesMenu", metVelden);
    venster.show();
    QWidget* eerste = ToonScherm("frmDebiteurenNew");
    QWidget* tweede = ToonScherm("frmRelatiesMenu");
    ASSERT_TRUE(eerste && tweede);
    QApplication::processEvents();
    ASSERT_EQ(vlak->activeSubWindow()->widget(), tweede);
    const auto velden = eerste->findChildren<QLineEdit*>();
    ASSERT_EQ(velden.size(), 2);
    velden[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(vlak->activeSubWindow()->widget(), eerste);
    velden[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(vlak->activeSubWindow()->widget(), eerste);
    EXPECT_EQ(QApplication::focusWidget(), velden[1]);
    tweede->findChild<QLineEdit*>()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(vlak->activeSubWindow()->widget(), tweede);
}

// A screen behind a door that keeps each value it is handed: made with one, or (as a
// NeemtOpnieuw, kept loaded) taking the next with the command it is shown for.
class WaardeScherm : public ProefScherm {
public:
    WaardeScherm(Opening o, const std::string& waarde)
        : ProefScherm(std::move(o))
    {
        stappen.push_back("gemaakt " + waarde);
    }
    std::vector<std::string> stappen;
};
class NeemtWaardeScherm : public WaardeScherm, public NeemtOpnieuw<std::string> {
public:
    using WaardeScherm::WaardeScherm;
    void NeemOpnieuw(const Opening& o, const std::string& waarde) override
    {
        stappen.push_back("neemt '" + waarde + "' voor '" + o.opdracht + "'");
    }
};
// A screen made anew for each value that may hold typed input not stored.
class InvoerScherm : public WaardeScherm, public HeeftOngeslagenInvoer {
public:
    using WaardeScherm::WaardeScherm;
    bool NietOpgeslagen() const override { return getypt; }
    bool getypt = false;
};

TEST_F(MenuTest, EachDoorSaysWhatALoadedScreenDoesWithTheNextValue)
{
    const schermnaam::Deur<std::string> neemt { "frmNeemtWaarde" };
    const schermnaam::Deur<std::string> nieuw { "frmNieuweWaarde" };
    RegistreerScherm(neemt, Geladen::NeemtWaarde,
        [](const Opening& o, const std::string& w) { return new NeemtWaardeScherm(o, w); });
    RegistreerScherm(nieuw, Geladen::NieuwNaVraag,
        [](const Opening& o, const std::string& w) { return new InvoerScherm(o, w); });
    const auto stappen = [](const char* naam) {
        const auto* s = dynamic_cast<WaardeScherm*>(GeladenScherm(naam));
        return s ? s->stappen : std::vector<std::string> { "(niet geladen)" };
    };
    std::vector<std::string> vragen;
    ui::ZetBoxBeantwoorder([&vragen](const std::string& vraag, int) {
        vragen.push_back(vraag);
        ui::BoxAntwoord antwoord;
        antwoord.knop = vragen.size() == 1 ? ui::vbNo : ui::vbYes;
        return antwoord;
    });

    // Taking values in place, it takes each with its command and stays the same screen;
    // opened by its name alone it takes the door's empty value.
    QWidget* eerst = ToonScherm(neemt, Opening { .opdracht = "menuknop1" }, "eerste");
    ASSERT_NE(eerst, nullptr);
    EXPECT_EQ(ToonScherm(neemt, Opening { .opdracht = "menuknop71" }, "tweede"), eerst);
    EXPECT_EQ(ToonSchermVoor(neemt.naam, "menuknop5"), eerst);
    EXPECT_EQ(stappen(neemt.naam),
        (std::vector<std::string> { "gemaakt eerste", "neemt 'tweede' voor 'menuknop71'", "neemt '' voor 'menuknop5'" }));

    // Made anew: without typed input at once; with it only after a Ja, and a Nee leaves the
    // screen as it was, in front. By its name alone it is shown as it is.
    ToonScherm(nieuw, Opening {}, "eerste");
    ASSERT_NE(ToonScherm(nieuw, Opening {}, "tweede"), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(stappen(nieuw.naam), std::vector<std::string> { "gemaakt tweede" });
    auto* getypt = dynamic_cast<InvoerScherm*>(GeladenScherm(nieuw.naam));
    ASSERT_NE(getypt, nullptr);
    getypt->getypt = true;
    ToonScherm(neemt, Opening {}, "ervoor");
    EXPECT_EQ(ToonScherm(nieuw, Opening {}, "derde"), getypt);
    EXPECT_EQ(vragen,
        std::vector<std::string> {
            "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?" });
    EXPECT_EQ(vlak->activeSubWindow()->widget(), getypt);
    EXPECT_EQ(ToonScherm(nieuw.naam), getypt);
    EXPECT_EQ(getypt->stappen, std::vector<std::string> { "gemaakt tweede" });
    QWidget* derde = ToonScherm(nieuw, Opening {}, "derde");
    QApplication::processEvents();
    EXPECT_EQ(vragen.size(), 2u);
    EXPECT_EQ(GeladenScherm(nieuw.naam), derde);
    EXPECT_EQ(stappen(nieuw.naam), std::vector<std::string> { "gemaakt derde" });

    // One that refuses to close stays as it is, in front; it is not said to be busy (its
    // close gives its own reason).
    static_cast<ProefScherm*>(derde)->weigerSluiten = true;
    banners.clear();
    EXPECT_EQ(ToonScherm(nieuw, Opening {}, "vierde"), derde);
    EXPECT_EQ(banners, std::vector<std::string> {});
    EXPECT_EQ(stappen(nieuw.naam), std::vector<std::string> { "gemaakt derde" });
    static_cast<ProefScherm*>(derde)->weigerSluiten = false;
    ui::ZetBoxBeantwoorder({});
    VerwijderScherm(neemt);
    VerwijderScherm(nieuw);
}

// The boxes answered Nee, then Ja; what they asked is kept in `vragen`.
void BeantwoordNeeDanJa(std::vector<std::string>& vragen)
{
    ui::ZetBoxBeantwoorder([&vragen](const std::string& vraag, int) {
        vragen.push_back(vraag);
        ui::BoxAntwoord antwoord;
        antwoord.knop = std::vector<int> { ui::vbNo, ui::vbYes }.at(vragen.size() - 1);
        return antwoord;
    });
}

// A screen closed by its opener (the relation card that stored its relation, the preview
// that closes) goes at once when nothing typed is lost; with typed input not stored the
// user is asked first, and Nee leaves it open.
TEST_F(MenuTest, AScreenClosedByItsOpenerAsksFirstWhenTypedInputWouldGo)
{
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    std::vector<std::string> vragen;
    BeantwoordNeeDanJa(vragen);
    EXPECT_TRUE(ProbeerSchermTeSluiten("frmInvoer"));
    ToonScherm("frmInvoer");
    EXPECT_TRUE(ProbeerSchermTeSluiten("frmInvoer"));
    EXPECT_EQ(GeladenScherm("frmInvoer"), nullptr);
    EXPECT_TRUE(vragen.empty());

    auto* getypt = static_cast<InvoerScherm*>(ToonScherm("frmInvoer"));
    getypt->getypt = true;
    EXPECT_FALSE(ProbeerSchermTeSluiten("frmInvoer"));
    EXPECT_EQ(GeladenScherm("frmInvoer"), getypt);
    EXPECT_TRUE(ProbeerSchermTeSluiten("frmInvoer"));
    EXPECT_EQ(GeladenScherm("frmInvoer"), nullptr);
    EXPECT_EQ(vragen,
        std::vector<std::string>(
            2, "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?"));
    ui::ZetBoxBeantwoorder({});
}

// A menu entry closes the open screens; one holding what the user typed and did not store
// asks first, before anything closes. On Nee nothing closes, it stands in front and the
// entry opens nothing; on Ja they all go, without asking again when another screen takes
// it along as it closes (a preview its mail form), and the entry opens its screen.
TEST_F(MenuTest, TheScreenResetAsksBeforeTypedInputGoes)
{
    registreerAlleSchermen();
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    struct NeemtMee : ProefScherm {
        void closeEvent(QCloseEvent* e) override
        {
            if (!ProbeerSchermTeSluiten("frmInvoer"))
                e->ignore();
            else
                ProefScherm::closeEvent(e);
        }
    };
    RegistreerScherm("frmAnder", [] { return new NeemtMee; });
    QPointer<QWidget> ander = ToonScherm("frmAnder");
    ASSERT_NE(ander, nullptr);
    std::vector<std::string> vragen;
    BeantwoordNeeDanJa(vragen);
    auto* getypt = static_cast<InvoerScherm*>(ToonScherm("frmInvoer"));
    ASSERT_NE(getypt, nullptr);
    getypt->getypt = true;
    EXPECT_FALSE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(GeladenScherm("frmInvoer"), getypt);
    EXPECT_FALSE(getypt->isHidden());
    EXPECT_EQ(GeladenScherm("frmAnder"), ander);
    EXPECT_EQ(GeladenScherm("frmAlleRelatiesPostenNew"), nullptr);
    EXPECT_TRUE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(GeladenScherm("frmInvoer"), nullptr);
    EXPECT_EQ(GeladenScherm("frmAnder"), nullptr);
    EXPECT_NE(GeladenScherm("frmAlleRelatiesPostenNew"), nullptr);
    EXPECT_EQ(vragen,
        std::vector<std::string>(
            2, "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?"));
    ui::ZetBoxBeantwoorder({});
}

// The answers to the question about typed input, one per box in turn; what was asked is
// kept in `vragen`.
void BeantwoordMet(std::vector<std::string>& vragen, std::vector<int> antwoorden)
{
    ui::ZetBoxBeantwoorder([&vragen, antwoorden](const std::string& vraag, int) {
        vragen.push_back(vraag);
        ui::BoxAntwoord antwoord;
        antwoord.knop = vragen.size() <= antwoorden.size() ? antwoorden[vragen.size() - 1] : ui::vbCancel;
        return antwoord;
    });
}

// One close that asks: a Nee to the reset's question leaves nothing marked to go unasked
// (the screens it passed before ask again whoever closes them next), and any other close of
// a screen holding typed input asks, also one that does not ask by name.
TEST_F(MenuTest, ANeeInTheResetLeavesNothingMarkedAndEveryCloseAsks)
{
    registreerAlleSchermen();
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    RegistreerScherm("frmInvoer2", [] { return new InvoerScherm(Opening {}, ""); });
    auto* eerste = static_cast<InvoerScherm*>(ToonScherm("frmInvoer"));
    auto* tweede = static_cast<InvoerScherm*>(ToonScherm("frmInvoer2"));
    eerste->getypt = tweede->getypt = true;
    std::vector<std::string> vragen;
    BeantwoordMet(vragen, { ui::vbYes, ui::vbNo, ui::vbNo, ui::vbYes });
    EXPECT_FALSE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(vragen.size(), 2u);
    EXPECT_EQ(GeladenScherm("frmInvoer"), eerste);
    EXPECT_EQ(GeladenScherm("frmInvoer2"), tweede);
    EXPECT_EQ(GeladenScherm("frmAlleRelatiesPostenNew"), nullptr);
    // The first was let go in the refused reset; closed now, it asks anew.
    EXPECT_FALSE(ProbeerSchermTeSluiten(eerste));
    EXPECT_EQ(GeladenScherm("frmInvoer"), eerste);
    EXPECT_FALSE(eerste->parentWidget()->isHidden());
    EXPECT_TRUE(ProbeerSchermTeSluiten(eerste));
    EXPECT_EQ(GeladenScherm("frmInvoer"), nullptr);
    EXPECT_EQ(vragen.size(), 4u);
    ui::ZetBoxBeantwoorder({});
}

// A click on the home screen brings it forward before its reset asks; on Nee the screens it
// covered stand in front of it again, the one that keeps its typing on top.
TEST_F(MenuTest, ANeeInTheResetPutsTheCoveredScreensInFrontOfTheHomeScreenAgain)
{
    RegistreerScherm("frmAnder", [] { return new ProefScherm; });
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    QWidget* ander = ToonScherm("frmAnder");
    auto* getypt = static_cast<InvoerScherm*>(ToonScherm("frmInvoer"));
    getypt->getypt = true;
    QMdiSubWindow* thuisVenster = nullptr;
    for (QMdiSubWindow* sub : vlak->subWindowList())
        if (sub->widget()->objectName() == "frmBoekhouding")
            thuisVenster = sub;
    ASSERT_NE(thuisVenster, nullptr);
    vlak->setActiveSubWindow(thuisVenster);
    thuisVenster->raise();
    std::vector<std::string> vragen;
    BeantwoordMet(vragen, { ui::vbNo });
    EXPECT_FALSE(module1ext::SluitOpenSchermen());
    QCoreApplication::processEvents();
    std::vector<QWidget*> stapel;
    for (QMdiSubWindow* sub : vlak->subWindowList(QMdiArea::StackingOrder))
        stapel.push_back(sub->widget());
    ASSERT_EQ(stapel.size(), 3u);
    EXPECT_EQ(stapel[0]->objectName(), "frmBoekhouding");
    EXPECT_EQ(stapel[1], ander);
    EXPECT_EQ(stapel[2], getypt);
    ui::ZetBoxBeantwoorder({});
}

// The screen reset closes a screen hidden by the screen it opened (the invoice browser under
// its preview) with it, so that after another entry or administration no screen is left
// with what the former one showed.
TEST_F(MenuTest, TheResetClosesAScreenHiddenByTheScreenItOpened)
{
    registreerAlleSchermen();
    for (const char* entry : { "mnuDebiteurenAlleRelatiesPosten", "mnuInstellingenKiesAdministratie" }) {
        SCOPED_TRACE(entry);
        RegistreerScherm("frmOpener", [] { return new ProefScherm; });
        RegistreerScherm("frmGeopend", [] { return new ProefScherm; });
        QWidget* opener = ToonScherm("frmOpener");
        ASSERT_NE(opener, nullptr);
        module1ext::SchermVenster(opener)->hide();
        ToonScherm("frmGeopend");
        EXPECT_TRUE(KiesMenu(entry));
        EXPECT_EQ(GeladenScherm("frmOpener"), nullptr);
        EXPECT_EQ(GeladenScherm("frmGeopend"), nullptr);
    }
}

// A choice of administration while a screen is busy for the open one (a mail form sending
// its document) is refused as a menu entry then is: nothing asks, nothing closes, the
// administration stays open and the busy screen comes in front with the banner.
TEST_F(MenuTest, AChoiceOfAdministrationWhileAScreenIsBusyIsRefused)
{
    registreerAlleSchermen();
    RegistreerScherm("frmBezig", [] { return new BezigProefScherm; });
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    auto* bezig = static_cast<BezigProefScherm*>(ToonScherm("frmBezig"));
    static_cast<InvoerScherm*>(ToonScherm("frmInvoer"))->getypt = true;
    std::vector<std::string> vragen;
    BeantwoordMet(vragen, {});
    EXPECT_FALSE(KiesMenu("mnuInstellingenKiesAdministratie"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(vragen.empty());
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_NE(GeladenScherm("frmInvoer"), nullptr);
    EXPECT_EQ(GeladenScherm("frmAdministratieKiezenNew"), nullptr);
    EXPECT_EQ(banners.back(), "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.");
    bezig->Klaar();
    ui::ZetBoxBeantwoorder({});
}

// With the administration closed, a menu entry closes the screens before its checks: it asks
// about typed input once, and a Nee stops the entry.
TEST_F(MenuTest, WithTheAdministrationClosedAnEntryAsksOnce)
{
    registreerAlleSchermen();
    RegistreerScherm("frmInvoer", [] { return new InvoerScherm(Opening {}, ""); });
    slot.release();
    db::DatabaseConnectie().close();
    for (const int antwoord : { ui::vbNo, ui::vbYes }) {
        if (!GeladenScherm("frmInvoer"))
            static_cast<InvoerScherm*>(ToonScherm("frmInvoer"))->getypt = true;
        std::vector<std::string> vragen;
        BeantwoordMet(vragen, { antwoord });
        KiesMenu("mnuDebiteurenAlleRelatiesPosten");
        EXPECT_EQ(vragen.size(), 1u);
        EXPECT_EQ(GeladenScherm("frmInvoer") != nullptr, antwoord == ui::vbNo);
    }
    ui::ZetBoxBeantwoorder({});
}

// A second door into a screen, of another type, adds only itself: opened by its name the
// screen is still made as its first door makes it.
TEST_F(MenuTest, ASecondDoorLeavesTheScreenOpenedByItsName)
{
    const schermnaam::Deur<lijsten::Bewerking> inModus { "frmTweeDeuren" };
    const schermnaam::Deur<std::string> metWaarde { "frmTweeDeuren" };
    RegistreerScherm(inModus, Geladen::NieuwNaVraag,
        [](const Opening& o, const lijsten::Bewerking& m) { return new ProefScherm(o, m); });
    RegistreerOokDeur(metWaarde, Geladen::NieuwNaVraag,
        [](const Opening& o, const std::string& w) { return new WaardeScherm(o, w); });
    EXPECT_TRUE(DeurBestaat(metWaarde));
    QWidget* kaal = ToonScherm(inModus.naam);
    ASSERT_NE(kaal, nullptr);
    EXPECT_EQ(dynamic_cast<WaardeScherm*>(kaal), nullptr);
    EXPECT_EQ(static_cast<ProefScherm*>(kaal)->modus, lijsten::Bewerking::Geen);
    auto* met = dynamic_cast<WaardeScherm*>(ToonScherm(metWaarde, Opening {}, "waarde"));
    ASSERT_NE(met, nullptr);
    EXPECT_EQ(met->stappen, std::vector<std::string> { "gemaakt waarde" });
    VerwijderOokDeur(metWaarde);
    EXPECT_FALSE(DeurBestaat(metWaarde));
    EXPECT_TRUE(SchermBestaat(inModus.naam));
    VerwijderScherm(inModus);
}

TEST_F(MenuTest, EntriesSetTheirOtherValues)
{
    registreerAlleSchermen();
    // The screen an entry opens takes the entry's other values when it is made.
    // Side-menu button 7 (debtor items) and button 12 (creditor items).
    ASSERT_TRUE(KiesRelatieIngang(7));
    EXPECT_EQ(geopendMet("frmPostenNew").opdracht, "menuknop515");
    ASSERT_TRUE(KiesRelatieIngang(12));
    EXPECT_EQ(geopendMet("frmPostenNew").opdracht, "menuknop525");
    EXPECT_FALSE(KiesRelatieIngang(18));

    ASSERT_TRUE(KiesMenu("mnuCrediteurenAlleRelatiesPosten"));
    EXPECT_EQ(geopendMet("frmAlleRelatiesPostenNew").ook.allePostenVanuitPreview, kOngewijzigd);
    ASSERT_TRUE(KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    EXPECT_EQ(geopendMet("frmAlleRelatiesPostenNew").ook.allePostenVanuitPreview, 0);

    ASSERT_TRUE(KiesMenu("mnuInstellingenGrootboekRekeningen"));
    EXPECT_STREQ(geopendMet("frmGrootboekenNew").ook.rapportSoort, "CijfersVorigJaar");
    ASSERT_TRUE(KiesMenu("mnuMutatieMutatieOverzichtopDatumVolgorde"));
    EXPECT_EQ(geopendMet("frmGrootboekenNew").terug, "menuknop32");
    product = tkr::Product::Service;
    ASSERT_TRUE(KiesMenu("mnuRappMachines"));
    EXPECT_STREQ(geopendMet("frmOverZichtenNew").ook.overzichtSoort, "Machines");
    EXPECT_EQ(geopendMet("frmOverZichtenNew").opdracht, "");
    // Changing a customer without one on the home screen opens no card, but counts as run.
    ASSERT_TRUE(KiesMenu("mnuRelatieWijzigen"));
    EXPECT_TRUE(IngangGelopen());
    EXPECT_EQ(GeladenScherm("frmKlantIVW"), nullptr);
}

TEST_F(MenuTest, ChoosingAnAdministration)
{
    registreerAlleSchermen();
    WerkstationModus = 0;
    EXPECT_FALSE(KiesMenu("mnuInstellingenKiesAdministratie"));
    EXPECT_EQ(banners.back(), "U bent nog niet ingelogd.");
    EXPECT_EQ(GeladenScherm("frmLogIn"), nullptr);
    EXPECT_EQ(GeladenScherm("frmAdministratieKiezenNew"), nullptr);

    WerkstationModus = -1;
    db::DatabaseConnectie().execute("update TABELA set MVorig=1");
    const auto bestand = db::DatabaseConnectie().path();
    ASSERT_TRUE(KiesMenu("mnuInstellingenKiesAdministratie"));
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(geopendMet("frmAdministratieKiezenNew").opdracht, "menuknop125");
    db::Connection c;
    c.open(bestand);
    EXPECT_EQ(c.scalar("select MVorig from TABELA").toInt(), 0);
}

} // namespace

namespace {

// A screen that would refuse its close, and says so when asked beforehand (the settings
// editor while its booking period is no date).
class WeigertProefScherm : public ProefScherm, public SluitWeigering {
public:
    bool weigert = true;
    bool WeigertSluiten() override
    {
        if (weigert)
            shell::Mededeling("De reden.", Groen, Zwart);
        return weigert;
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (weigert)
            e->ignore();
    }
};

} // namespace

// A screen that would refuse its close stops every action that closes the screens before
// anything closes: a menu entry, the choice of another administration (which then leaves
// the open one open and shows no chooser), also with the administration closed. The screen
// opened after it stays, it stands in front with its reason, and nothing is asked; let go,
// the same action goes on. With no working screen the reset has nothing to stop.
TEST_F(MenuTest, AScreenThatWouldRefuseStopsTheResetBeforeAnythingCloses)
{
    registreerAlleSchermen();
    EXPECT_TRUE(module1ext::SluitOpenSchermen());
    RegistreerScherm("frmWeigert", [] { return new WeigertProefScherm; });
    RegistreerScherm("frmLater", [] { return new ProefScherm; });
    std::vector<std::string> vragen;
    BeantwoordMet(vragen, {});
    struct Geval {
        const char* ingang;
        const char* opent;
        bool administratieDicht;
    };
    for (const Geval g : { Geval { "mnuDebiteurenAlleRelatiesPosten", "frmAlleRelatiesPostenNew", false },
             Geval { "mnuInstellingenKiesAdministratie", "frmAdministratieKiezenNew", false },
             Geval { "mnuDebiteurenAlleRelatiesPosten", "frmAlleRelatiesPostenNew", true } }) {
        SCOPED_TRACE(std::string(g.ingang) + (g.administratieDicht ? ", the administration closed" : ""));
        if (g.administratieDicht) {
            slot.release();
            db::DatabaseConnectie().close();
        }
        auto* weigert = static_cast<WeigertProefScherm*>(ToonScherm("frmWeigert"));
        QWidget* later = ToonScherm("frmLater");
        banners.clear();
        EXPECT_FALSE(KiesMenu(g.ingang));
        QCoreApplication::processEvents();
        EXPECT_EQ(GeladenScherm("frmLater"), later);
        ASSERT_EQ(GeladenScherm("frmWeigert"), weigert);
        EXPECT_EQ(vlak->activeSubWindow(), module1ext::SchermVenster(weigert));
        EXPECT_EQ(vlak->subWindowList(QMdiArea::StackingOrder).last(), module1ext::SchermVenster(weigert));
        EXPECT_EQ(banners, std::vector<std::string> { "De reden." });
        EXPECT_EQ(GeladenScherm(g.opent), nullptr);
        EXPECT_EQ(db::DatabaseConnectie().isOpen(), !g.administratieDicht);
        EXPECT_TRUE(vragen.empty());
        if (g.administratieDicht)
            continue;
        weigert->weigert = false;
        EXPECT_TRUE(KiesMenu(g.ingang));
        EXPECT_EQ(GeladenScherm("frmWeigert"), nullptr);
        EXPECT_EQ(GeladenScherm("frmLater"), nullptr);
        EXPECT_NE(GeladenScherm(g.opent), nullptr);
        EXPECT_TRUE(ProbeerSchermTeSluiten(g.opent));
    }
    ui::ZetBoxBeantwoorder({});
}

namespace {
// A screen behind a door that may stay when it is to be made anew, in each way a screen
// can: it would refuse its close (with its reason), it is busy, or it holds typed input.
class BlijvendDeurScherm : public WaardeScherm, public SluitWeigering, public SluitVraag, public HeeftOngeslagenInvoer {
public:
    BlijvendDeurScherm(Opening o, const std::string& waarde)
        : WaardeScherm(std::move(o), waarde)
    {
        resize(300, 100);
        for (int i = 0; i < 2; ++i)
            (new QLineEdit(this))->move(10, 10 + 40 * i);
    }
    bool weigert = false, bezig = false, getypt = false;
    bool WeigertSluiten() override
    {
        if (weigert)
            shell::Mededeling("De reden.", Rood, Wit);
        return weigert;
    }
    bool MagNuSluiten() const override { return !bezig; }
    bool NietOpgeslagen() const override { return getypt; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (weigert || bezig)
            e->ignore();
    }
};

// A loaded screen that stays when its door would make it anew comes in front with the keys
// on the box the user left, and the banner says why it stayed: its own reason, that it is
// busy, or nothing after a Nee.
} // namespace

TEST_F(MenuTest, AScreenThatStaysWhenMadeAnewSaysWhyAndTakesTheKeysWhereTheyWere)
{
    const schermnaam::Deur<std::string> deur { "frmBlijvend" };
    RegistreerScherm(deur, Geladen::NieuwNaVraag,
        [](const Opening& o, const std::string& w) { return new BlijvendDeurScherm(o, w); });
    RegistreerScherm("frmAnder", [] {
        auto* w = new ProefScherm;
        (new QLineEdit(w))->move(10, 10);
        return w;
    });
    venster.show();
    struct Geval {
        const char* naam;
        bool BlijvendDeurScherm::*vlag;
        std::vector<std::string> banners;
        size_t vragen;
    };
    const Geval gevallen[] = {
        { "it would refuse its close", &BlijvendDeurScherm::weigert, { "De reden." }, 0 },
        { "it is busy", &BlijvendDeurScherm::bezig,
            { "Dit scherm is nog bezig en kan uw nieuwe keuze nu niet overnemen. Kies opnieuw als het klaar is." },
            0 },
        { "Nee to the question", &BlijvendDeurScherm::getypt, {}, 1 },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::vector<std::string> vragen;
        BeantwoordMet(vragen, { ui::vbNo });
        // The other screen is not one the screen behind the door opened.
        QWidget* ander = ToonScherm("frmAnder");
        auto* blijvend = dynamic_cast<BlijvendDeurScherm*>(ToonScherm(deur, Opening {}, "eerste"));
        ASSERT_NE(blijvend, nullptr);
        QLineEdit* plek = blijvend->findChildren<QLineEdit*>().at(1);
        plek->setFocus();
        ander->findChild<QLineEdit*>()->setFocus();
        QApplication::processEvents();
        blijvend->*g.vlag = true;
        banners.clear();
        EXPECT_EQ(ToonScherm(deur, Opening {}, "tweede"), blijvend);
        QApplication::processEvents();
        EXPECT_EQ(banners, g.banners);
        EXPECT_EQ(vragen.size(), g.vragen);
        EXPECT_EQ(blijvend->stappen, std::vector<std::string> { "gemaakt eerste" });
        EXPECT_EQ(vlak->activeSubWindow(), module1ext::SchermVenster(blijvend));
        EXPECT_EQ(QApplication::focusWidget(), plek);
        blijvend->*g.vlag = false;
        EXPECT_TRUE(ProbeerSchermTeSluiten(blijvend));
        EXPECT_TRUE(ProbeerSchermTeSluiten("frmAnder"));
    }
    ui::ZetBoxBeantwoorder({});
    VerwijderScherm(deur);
}


// A screen whose close an earlier key left queued closes while a handler of it lets the
// events run: its object stays until the handler is done, and goes after it.
TEST_F(MenuTest, AScreenClosedWhileItsHandlerLetsEventsRunGoesAfterTheHandler)
{
    RegistreerScherm("frmPicker", [] { return new ProefScherm; });
    QPointer<QWidget> scherm = ToonScherm("frmPicker");
    ASSERT_NE(scherm, nullptr);
    QPointer<QWidget> venster = scherm->parentWidget();
    // The handler: one run of the events, in which the queued close comes and a loop
    // deeper down lets deleted objects go.
    QTimer::singleShot(0, venster, [venster] { venster->close(); });
    QTimer::singleShot(1, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // both timers due
    ui::LaatGebeurtenissenLopen();
    const bool tijdens = !scherm.isNull();
    EXPECT_TRUE(tijdens);
    for (int i = 0; i < 5 && scherm; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(scherm.isNull());
    EXPECT_EQ(GeladenScherm("frmPicker"), nullptr);
}
