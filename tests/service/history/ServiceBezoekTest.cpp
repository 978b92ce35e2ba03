// The service entry without its widgets: the checks of the first press and the second
// press that stores, the remembered date and mechanic, the date box, and the change and
// delete of a recorded visit with the last visits that follow.
#include "service/history/ServiceBezoek.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceStamgegevens.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"
#include "tests/service/home/NepThuis.h"

#include <gtest/gtest.h>
#include <map>

using namespace tkr;
using namespace tkr::service;

namespace {

// What the entry asked of the program; the banner is the main window's, as the store's.
class NepOmgeving : public ServiceBezoekOmgeving {
public:
    std::vector<std::string> meldingen;
    int focus = -1;
    bool gesloten = false;
    bool weigertSluiten = false; // the card's close is refused

    void Mededeling(const std::string& t, bool rood) override
    {
        Hoofdvenster().Mededeling(t, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    std::string BannerTekst() const override { return Hoofdvenster().PanelText(3); }
    void Melding(const std::string& t) override { meldingen.push_back(t); }
    void Focus(int doel) override { focus = doel; }
    bool sluitScherm() override
    {
        gesloten = !weigertSluiten;
        return gesloten;
    }
    bool VraagJaNee(const std::string&) override { return false; }
    void Help() override { }
    void ZetAan(bool) override { }
};

class ServiceInvoer : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        klant("10.001", "Bakker", "10-24", 2);
        machine("10.001", 1);
        machine("10.001", 2);
        c().execute("UPDATE Klanten SET Field30 = 'klaar'");
        c().execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB'), "
                    "(2, 'Piet Vos', 'PV')");
        Klanten().GetKlanten("10.001", 0);
        tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "001.0000"; });
        HuidigeSessie().ZetBezoekDatum({});
        HuidigeSessie().ZetBezoekMonteur({});
        HuidigeSessie().ZetAgendaID(0);
        // The home screen shows the first machine, which is the session's current one.
        thuis.regel = { "1", "AQ-200", "10-24", "" };
        HuidigeSessie().ZetMachine(1);
        ZetServiceThuis(&thuis);
        HeadlessHoofdvenster() = {};
        HeadlessHoofdvenster().product = tkr::Product::Service;
    }
    void TearDown() override
    {
        ZetServiceThuis(nullptr);
        ServiceDatabase::TearDown();
    }

    // A new entry opened in that mode, on the history line `gekozen` picked as the visit in hand.
    std::unique_ptr<ServiceBezoek> open(lijsten::Bewerking modus, int gekozen = -1)
    {
        o = NepOmgeving {};
        thuis.gekozen = gekozen;
        if (gekozen >= 0)
            KiesBezoek(thuis.historie.at(static_cast<size_t>(gekozen)));
        auto logica = std::make_unique<ServiceBezoek>(o);
        logica->Laad(modus);
        o.focus = logica->EersteFocus();
        return logica;
    }
    std::string banner() const { return HeadlessHoofdvenster().panels[2]; }
    // The history of the machine as the home screen shows it.
    void toonHistorie()
    {
        HuidigeSessie().ZetMachineNummer(1);
        module1ext::ToonServiceHistorie();
    }

    tkrtest::NepThuis thuis;
    NepOmgeving o;
};

TEST_F(ServiceInvoer, TwoPressesStoreANewVisitAndTheNextEntryRemembersDateAndMechanic)
{
    auto e = open(lijsten::Bewerking::Invoeren);
    EXPECT_EQ(e->tekst(kVeldDatum), data::VandaagTekst()) << "the first entry offers today";
    EXPECT_TRUE(e->aan(kVeldDatum));
    EXPECT_EQ(o.focus, kMonteurlijst);
    EXPECT_EQ(e->Titel(), "Service Invoeren");
    EXPECT_EQ(e->Monteurnamen(), (std::vector<std::string> { "Jan Bos", "Piet Vos" }));
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1) << "the machine of the home screen's machine line";

    // The date typed in the date box, the mechanic chosen by name.
    e->ZetDatumvak("05-03-2024");
    e->DatumvakEnter();
    EXPECT_EQ(e->tekst(kVeldDatum), "05-03-2024");
    EXPECT_EQ(o.focus, kMonteurlijst);
    e->ZetMonteurtekst("Jan Bos");
    e->MonteurEnter();
    EXPECT_EQ(e->tekst(kVeldMonteur), "JB");
    EXPECT_EQ(o.focus, kVeldServicebeurt);
    EXPECT_FALSE(e->MonteurlijstZichtbaar());

    // The first press checks; a banner in between makes the next press a first one again.
    e->Knop(0, vk::Enter);
    EXPECT_EQ(banner(), "U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.");
    // Enter in "Storing" sets its mark, and its release moves on.
    EXPECT_TRUE(e->VeldToets(3, vk::Enter));
    e->VeldLosgelaten(3, vk::Enter);
    EXPECT_EQ(e->tekst(3), "ST");
    EXPECT_EQ(o.focus, 4);
    e->zetTekst(kVeldOpmerkingen, "'t Hoekje");
    e->Knop(0, vk::Enter);
    EXPECT_EQ(banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    EXPECT_EQ(o.focus, kOpslaan);
    e->VeldFocus(kVeldServicebeurt); // clears the banner
    e->Knop(0, vk::Enter);
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
    e->Knop(0, vk::Space);
    EXPECT_EQ(tekst("SELECT Field3 || '|' || Field4 || '|' || Field5 || '|' || Field7 || '|' || Field14 FROM "
                    "ServHis"),
        "1|2024-03-05|JB|ST|'t Hoekje")
        << "for the machine on the home screen";
    EXPECT_TRUE(o.gesloten);
    ASSERT_EQ(thuis.historie.size(), 1u);
    EXPECT_EQ(thuis.historie[0][0], "2024-03-05");
    e->Ontlaad();

    // The next entry: the same date and mechanic, both fixed, the entry starts at the marks.
    e = open(lijsten::Bewerking::Invoeren);
    EXPECT_EQ(e->tekst(kVeldDatum), "05-03-2024");
    EXPECT_EQ(e->tekst(kVeldMonteur), "JB");
    EXPECT_FALSE(e->aan(kVeldDatum));
    EXPECT_FALSE(e->aan(kVeldMonteur));
    EXPECT_FALSE(e->MonteurlijstZichtbaar());
    EXPECT_EQ(o.focus, kVeldServicebeurt);
    e->Wissel(kVeldServicebeurt);
    EXPECT_EQ(e->tekst(kVeldServicebeurt), "SB");
    e->Wissel(kVeldServicebeurt);
    EXPECT_EQ(e->tekst(kVeldServicebeurt), "");

    // Esc in the mechanic list forgets both: the entry after starts from today again.
    e->MonteurEsc();
    EXPECT_EQ(o.focus, kAfsluiten);
    e->Ontlaad();
    e = open(lijsten::Bewerking::Invoeren);
    EXPECT_EQ(e->tekst(kVeldDatum), data::VandaagTekst());
    EXPECT_TRUE(e->MonteurlijstZichtbaar());
}

// The mechanic the next entry offers is the entry's own: one that another screen looks
// up in between (the report's choice list, a route list, the mail book) does not replace it.
// A card whose close is refused stands as it was: it is not closed, and its Afsluiten
// closes it later.
TEST_F(ServiceInvoer, AnEntryThatStaysClosesOnItsNextAfsluiten)
{
    auto e = open(lijsten::Bewerking::Invoeren);
    o.weigertSluiten = true;
    e->Afsluiten();
    EXPECT_FALSE(o.gesloten);
    EXPECT_FALSE(e->gesloten());
    o.weigertSluiten = false;
    e->Afsluiten();
    EXPECT_TRUE(o.gesloten);
    EXPECT_TRUE(e->gesloten());
}

TEST_F(ServiceInvoer, AMechanicLookedUpElsewhereLeavesTheOneTheEntryRemembers)
{
    auto e = open(lijsten::Bewerking::Invoeren);
    e->ZetDatumvak("05-03-2024");
    e->DatumvakEnter();
    e->ZetMonteurtekst("Jan Bos");
    e->MonteurEnter();
    ASSERT_EQ(e->tekst(kVeldMonteur), "JB");
    e->Ontlaad();

    std::string ander = "Piet Vos";
    ASSERT_TRUE(Monteur().GetMonteur(ander).HeeftRij());
    e = open(lijsten::Bewerking::Invoeren);
    EXPECT_EQ(e->tekst(kVeldDatum), "05-03-2024");
    EXPECT_EQ(e->tekst(kVeldMonteur), "JB");
}

// The mark "Servicebeurt" decides the second press of a new visit: a service visit waits
// for its next plan weeks, any other text stores nothing; both leave the entry open.
TEST_F(ServiceInvoer, AServiceVisitFirstAsksForThePlanWeeks)
{
    const struct {
        const char* mark;
        bool planWeken;
    } gevallen[] = { { "SB", true }, { "S.B.", true }, { "sb", false }, { "S", false } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.mark);
        auto e = open(lijsten::Bewerking::Invoeren);
        HeadlessHoofdvenster().geopend.clear();
        e->zetTekst(kVeldDatum, "05-03-2024");
        e->zetTekst(kVeldMonteur, "JB");
        e->zetTekst(kVeldServicebeurt, g.mark);
        e->Opslaan();
        e->Opslaan();
        EXPECT_EQ(HeadlessHoofdvenster().geopend,
            g.planWeken ? std::vector<std::string> { "frmPlanWeek" } : std::vector<std::string> {});
        EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
        EXPECT_FALSE(o.gesloten);
        e->Ontlaad();
    }
}

TEST_F(ServiceInvoer, DateBoxAndMechanicChecks)
{
    struct Geval {
        std::string getypt;
        std::string datumvakNa;
        std::string banner;
        int machines;
        int focus;
    };
    const Geval gevallen[] = {
        { "05-13-2024", "__-__-____", "", 2, kMonteurlijst },
        { "31-02-2024", "31-02-2024",
            "De ingevoerde servicedatum is onjuist. Het formaat moet bv zijn 14-12-2010", 2, kDatumvak },
        { "05-03-2024", "05-03-2024", "", 0, kVeldOpmerkingen },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        auto e = open(lijsten::Bewerking::Invoeren);
        Hoofdvenster().VerwijderMededeling();
        const std::string rust = banner();
        tkrtest::WijzigKlant([&](auto& r) { r.AantalMachines() = static_cast<int16_t>(g.machines); });
        e->ZetDatumvak(g.getypt);
        o.focus = kMonteurlijst;
        if (g.focus == kDatumvak)
            o.focus = kDatumvak;
        e->DatumvakEnter();
        EXPECT_EQ(e->Datumvak(), g.datumvakNa);
        EXPECT_EQ(banner(), g.banner.empty() ? rust : g.banner);
        EXPECT_EQ(o.focus, g.focus);
        e->Ontlaad();
    }

    // The mechanic list left with a full name that was not chosen: back to it; a short
    // code passes.
    auto e = open(lijsten::Bewerking::Invoeren);
    e->MonteurFocus();
    e->ZetMonteurtekst("Jan Bos");
    o.focus = kVeldServicebeurt;
    e->MonteurVerlaten();
    EXPECT_EQ(o.focus, kVeldServicebeurt) << "no key pressed in the list: nothing to check";
    e->MonteurFocus();
    EXPECT_FALSE(e->MonteurToets('S'));
    e->MonteurVerlaten();
    EXPECT_EQ(o.focus, kMonteurlijst);
    EXPECT_EQ(banner(), "Selecteer een monteur om verder te kunnen gaan.");
    e->MonteurFocus();
    e->MonteurToets('B');
    e->ZetMonteurtekst("JB");
    o.focus = kVeldServicebeurt;
    e->MonteurVerlaten();
    EXPECT_EQ(o.focus, kVeldServicebeurt);
    // SB typed without a mechanic's code.
    Hoofdvenster().VerwijderMededeling();
    e->zetTekst(kVeldServicebeurt, "SB");
    e->Opslaan();
    EXPECT_EQ(banner(), "U heeft de monteur nog niet geselecteerd.");
}

TEST_F(ServiceInvoer, AChangeRewritesTheLineAndAnEmptiedServiceMarkPutsTheWeekBack)
{
    historie("10.001", 1, "2024-03-05", "JB", "oud");
    toonHistorie();
    ASSERT_EQ(thuis.historie.size(), 1u);
    auto e = open(lijsten::Bewerking::Wijzigen, 0);
    EXPECT_EQ(e->tekst(kVeldDatum), "2024-03-05");
    EXPECT_FALSE(e->aan(kVeldDatum)) << "the date of a recorded visit stays";
    EXPECT_EQ(e->tekst(kVeldServicebeurt), "SB");
    EXPECT_EQ(e->Monteurtekst(), "JB");

    e->zetTekst(kVeldServicebeurt, "");
    e->zetTekst(kVeldOpmerkingen, "'t Hoekje");
    e->Opslaan();
    EXPECT_EQ(banner(), "Druk nogmaals op de knop Wijzigen om het Wijzigen te bevestigen.");
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT count(*) || '|' || Field4 || '|' || Field6 || '|' || Field14 || '|' || Field2 "
                    "FROM ServHis"),
        "1|2024-03-05||'t Hoekje|10.001");
    EXPECT_EQ(tekst("SELECT Field30 FROM Klanten"), "wacht");
    EXPECT_EQ(thuis.historie[0][10], "'t Hoekje");
    EXPECT_EQ(thuis.historie[0][0], "2024-03-05");
    EXPECT_TRUE(o.gesloten);
}

TEST_F(ServiceInvoer, ADeleteRecomputesTheLastVisitsOrLeavesEverythingWhenItFails)
{
    historie("10.001", 1, "2023-05-01");
    historie("10.001", 1, "2024-03-05");
    historie("10.001", 2, "2024-06-01");
    c().execute("UPDATE Klanten SET Field28 = '01-06-2024'");
    c().execute("UPDATE Machine SET Field18 = '05-03-2024' WHERE Field3 = '1'");
    HuidigeSessie().ZetMachineNummer(1);
    toonHistorie();
    ASSERT_EQ(thuis.historie[0][0], "2024-03-05");

    // Refused by the database: the row, the last visits and the list stay.
    c().execute("CREATE TRIGGER bewaard BEFORE DELETE ON ServHis BEGIN SELECT RAISE(ABORT, 'nee'); END");
    auto e = open(lijsten::Bewerking::Verwijderen, 0);
    EXPECT_FALSE(e->MonteurlijstAan());
    EXPECT_FALSE(e->aan(kVeldOpmerkingen));
    EXPECT_EQ(o.focus, kOpslaan);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "3");
    EXPECT_EQ(tekst("SELECT Field30 FROM Klanten"), "klaar");
    EXPECT_EQ(thuis.historie.size(), 2u);
    EXPECT_FALSE(o.gesloten);
    e->Ontlaad();

    c().execute("DROP TRIGGER bewaard");
    e = open(lijsten::Bewerking::Verwijderen, 0);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT group_concat(Field4) FROM ServHis"), "2023-05-01,2024-06-01");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine WHERE Field3 = '1'"), "01-05-2023");
    EXPECT_EQ(tekst("SELECT Field28 || '|' || Field30 FROM Klanten"), "01-06-2024|wacht")
        << "the customer's latest over all machines; an SB row gone puts week 1 back";
    ASSERT_EQ(thuis.historie.size(), 1u);
    EXPECT_EQ(thuis.historie[0][0], "2023-05-01");
    EXPECT_EQ(thuis.machine[18], "01-05-2023");
    EXPECT_TRUE(o.gesloten);
    e->Ontlaad();

    // The machine's only row gone: no last visit.
    e = open(lijsten::Bewerking::Verwijderen, 0);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine WHERE Field3 = '1'"), "");
    EXPECT_EQ(thuis.machine[18], "");
}

} // namespace
