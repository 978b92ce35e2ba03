// The service entry without its widgets: the checks of the first press and the second
// press that stores, the remembered date and mechanic, the date box, and the change and
// delete of a recorded visit with the last visits that follow.
#include "service/history/ServiceBezoek.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/home/NepThuis.h"

#include <gtest/gtest.h>
#include <map>

using namespace tkr;
using namespace tkr::service;

namespace {

class NepInvoerScherm : public ServiceBezoekOmgeving {
public:
    std::array<std::string, kServiceVelden> veld;
    std::map<int, bool> aan, zichtbaar;
    std::string datumvak = "__-__-____";
    std::string monteur;
    std::vector<std::string> namen;
    int focus = -1;
    std::string titel, knop;
    std::vector<std::string> meldingen;
    std::vector<HistorieRegel>* lijst = nullptr; // the home screen's history
    bool gesloten = false;

    std::string Veld(int i) const override { return veld[static_cast<size_t>(i)]; }
    void ZetVeld(int i, const std::string& t) override { veld[static_cast<size_t>(i)] = t; }
    void ZetAan(int plek, bool a) override { aan[plek] = a; }
    void Toon(int plek, bool z) override { zichtbaar[plek] = z; }
    bool Zichtbaar(int plek) const override { return !zichtbaar.contains(plek) || zichtbaar.at(plek); }
    bool Aan(int plek) const override { return !aan.contains(plek) || aan.at(plek); }
    std::string Datumvak() const override { return datumvak; }
    void ZetDatumvak(const std::string& t) override { datumvak = t; }
    std::string Monteurtekst() const override { return monteur; }
    void ZetMonteurtekst(const std::string& t) override { monteur = t; }
    void ZetMonteurnamen(const std::vector<std::string>& n) override { namen = n; }
    void ZetFocus(int plek) override { focus = plek; }
    void ZetOpschriften(const std::string& t, const std::string& k) override
    {
        titel = t;
        knop = k;
    }
    void Melding(const std::string& t) override { meldingen.push_back(t); }
    void WijzigHistorieRegel(int i, const HistorieRegel& r) override
    {
        lijst->at(static_cast<size_t>(i)) = r;
    }
    void VerwijderHistorieRegel(int i) override { lijst->erase(lijst->begin() + i); }
    void VoegHistorieRegelToe(const HistorieRegel& r) override { lijst->insert(lijst->begin(), r); }
    bool VraagJaNee(const std::string&) override { return false; }
    void SluitInvoer() override { gesloten = true; }
    void ZetSchermenAan() override { }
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
        HuidigeSessie().Machine().Soort() = "001.0000";
        HuidigeSessie().BezoekDatum().clear();
        HuidigeMonteurKort.clear();
        HuidigeMonteurNaam.clear();
        HuidigAgendaID = 0;
        thuis.regel = { "1", "AQ-200", "10-24", "" };
        ZetServiceThuis(&thuis);
        HeadlessHoofdvenster() = {};
        HeadlessHoofdvenster().product = tkr::Product::Service;
    }
    void TearDown() override
    {
        ZetServiceThuis(nullptr);
        ZetServiceInvoer(nullptr);
        ServiceInvoerOpen = 0;
        ServiceDatabase::TearDown();
    }

    // A new entry screen opened in that mode on the history line `gekozen`.
    std::unique_ptr<ServiceBezoek> open(const std::string& modus, int gekozen = -1)
    {
        scherm = NepInvoerScherm {};
        scherm.lijst = &thuis.historie;
        ZetServiceInvoer(&scherm);
        Staat().BewerkModus = modus;
        thuis.gekozen = gekozen;
        auto logica = std::make_unique<ServiceBezoek>(scherm);
        scherm.focus = logica->Laad();
        return logica;
    }
    std::string banner() const { return HeadlessHoofdvenster().panels[2]; }
    // The history of the machine as the home screen shows it.
    void toonHistorie()
    {
        HuidigeSessie().MachineNummer() = 1;
        module1ext::ToonServiceHistorie();
    }

    tkrtest::NepThuis thuis;
    NepInvoerScherm scherm;
};

TEST_F(ServiceInvoer, TwoPressesStoreANewVisitAndTheNextEntryRemembersDateAndMechanic)
{
    auto e = open("Invoeren");
    EXPECT_EQ(scherm.veld[kVeldDatum], data::VandaagTekst()) << "the first entry offers today";
    EXPECT_TRUE(scherm.Aan(kVeldDatum));
    EXPECT_EQ(scherm.focus, kMonteurlijst);
    EXPECT_EQ(scherm.titel, "Service Invoeren");
    EXPECT_EQ(scherm.namen, (std::vector<std::string> { "Jan Bos", "Piet Vos" }));
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1) << "the machine of the home screen's machine line";

    // The date typed in the date box, the mechanic chosen by name.
    scherm.datumvak = "05-03-2024";
    e->DatumvakEnter();
    EXPECT_EQ(scherm.veld[kVeldDatum], "05-03-2024");
    EXPECT_EQ(scherm.focus, kMonteurlijst);
    scherm.monteur = "Jan Bos";
    e->MonteurEnter();
    EXPECT_EQ(scherm.veld[kVeldMonteur], "JB");
    EXPECT_EQ(scherm.focus, kVeldServicebeurt);
    EXPECT_FALSE(scherm.Zichtbaar(kMonteurlijst));

    // The first press checks; a banner in between makes the next press a first one again.
    e->Opslaan();
    EXPECT_EQ(banner(), "U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.");
    e->Wissel(3);
    scherm.veld[kVeldOpmerkingen] = "'t Hoekje";
    e->Opslaan();
    EXPECT_EQ(banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    Hoofdvenster().VerwijderMededeling();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT Field4 || '|' || Field5 || '|' || Field7 || '|' || Field14 FROM ServHis"),
        "2024-03-05|JB|ST|'t Hoekje");
    EXPECT_TRUE(scherm.gesloten);
    ASSERT_EQ(thuis.historie.size(), 1u);
    EXPECT_EQ(thuis.historie[0][0], "2024-03-05");
    e->Ontlaad();

    // The next entry: the same date and mechanic, both fixed, the entry starts at the marks.
    e = open("Invoeren");
    EXPECT_EQ(scherm.veld[kVeldDatum], "05-03-2024");
    EXPECT_EQ(scherm.veld[kVeldMonteur], "JB");
    EXPECT_FALSE(scherm.Aan(kVeldDatum));
    EXPECT_FALSE(scherm.Aan(kVeldMonteur));
    EXPECT_FALSE(scherm.Zichtbaar(kMonteurlijst));
    EXPECT_EQ(scherm.focus, kVeldServicebeurt);
    e->Wissel(kVeldServicebeurt);
    EXPECT_EQ(scherm.veld[kVeldServicebeurt], "SB");
    e->Wissel(kVeldServicebeurt);
    EXPECT_EQ(scherm.veld[kVeldServicebeurt], "");

    // Esc in the mechanic list forgets both: the entry after starts from today again.
    e->MonteurEsc();
    EXPECT_EQ(scherm.focus, kAfsluiten);
    e->Ontlaad();
    open("Invoeren");
    EXPECT_EQ(scherm.veld[kVeldDatum], data::VandaagTekst());
    EXPECT_TRUE(scherm.Zichtbaar(kMonteurlijst));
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
        auto e = open("Invoeren");
        HeadlessHoofdvenster().geopend.clear();
        scherm.veld[kVeldDatum] = "05-03-2024";
        scherm.veld[kVeldMonteur] = "JB";
        scherm.veld[kVeldServicebeurt] = g.mark;
        e->Opslaan();
        e->Opslaan();
        EXPECT_EQ(HeadlessHoofdvenster().geopend,
            g.planWeken ? std::vector<std::string> { "frmPlanWeek" } : std::vector<std::string> {});
        EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
        EXPECT_FALSE(scherm.gesloten);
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
        auto e = open("Invoeren");
        Hoofdvenster().VerwijderMededeling();
        const std::string rust = banner();
        HuidigeSessie().Klant().AantalMachines() = static_cast<int16_t>(g.machines);
        scherm.datumvak = g.getypt;
        scherm.focus = kMonteurlijst;
        if (g.focus == kDatumvak)
            scherm.focus = kDatumvak;
        e->DatumvakEnter();
        EXPECT_EQ(scherm.datumvak, g.datumvakNa);
        EXPECT_EQ(banner(), g.banner.empty() ? rust : g.banner);
        EXPECT_EQ(scherm.focus, g.focus);
        e->Ontlaad();
    }

    // The mechanic list left with a full name that was not chosen: back to it; a short
    // code passes.
    auto e = open("Invoeren");
    scherm.monteur = "Jan Bos";
    scherm.focus = kVeldServicebeurt;
    e->MonteurVerlaten();
    EXPECT_EQ(scherm.focus, kMonteurlijst);
    EXPECT_EQ(banner(), "Selecteer een monteur om verder te kunnen gaan.");
    scherm.monteur = "JB";
    scherm.focus = kVeldServicebeurt;
    e->MonteurVerlaten();
    EXPECT_EQ(scherm.focus, kVeldServicebeurt);
    // SB typed without a mechanic's code.
    Hoofdvenster().VerwijderMededeling();
    scherm.veld[kVeldServicebeurt] = "SB";
    e->Opslaan();
    EXPECT_EQ(banner(), "U heeft de monteur nog niet geselecteerd.");
}

TEST_F(ServiceInvoer, AChangeRewritesTheLineAndAnEmptiedServiceMarkPutsTheWeekBack)
{
    historie("10.001", 1, "2024-03-05", "JB", "oud");
    toonHistorie();
    ASSERT_EQ(thuis.historie.size(), 1u);
    auto e = open("Wijzigen", 0);
    EXPECT_EQ(scherm.veld[kVeldDatum], "2024-03-05");
    EXPECT_FALSE(scherm.Aan(kVeldDatum)) << "the date of a recorded visit stays";
    EXPECT_EQ(scherm.veld[kVeldServicebeurt], "SB");
    EXPECT_EQ(scherm.monteur, "JB");

    scherm.veld[kVeldServicebeurt].clear();
    scherm.veld[kVeldOpmerkingen] = "'t Hoekje";
    e->Opslaan();
    EXPECT_EQ(banner(), "Druk nogmaals op de knop Wijzigen om het Wijzigen te bevestigen.");
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT count(*) || '|' || Field4 || '|' || Field6 || '|' || Field14 || '|' || Field2 "
                    "FROM ServHis"),
        "1|2024-03-05||'t Hoekje|10.001");
    EXPECT_EQ(tekst("SELECT Field30 FROM Klanten"), "wacht");
    EXPECT_EQ(thuis.historie[0][10], "'t Hoekje");
    EXPECT_EQ(thuis.historie[0][0], "2024-03-05");
    EXPECT_TRUE(scherm.gesloten);
}

TEST_F(ServiceInvoer, ADeleteRecomputesTheLastVisitsOrLeavesEverythingWhenItFails)
{
    historie("10.001", 1, "2023-05-01");
    historie("10.001", 1, "2024-03-05");
    historie("10.001", 2, "2024-06-01");
    c().execute("UPDATE Klanten SET Field28 = '01-06-2024'");
    c().execute("UPDATE Machine SET Field18 = '05-03-2024' WHERE Field3 = '1'");
    HuidigeSessie().MachineNummer() = 1;
    toonHistorie();
    ASSERT_EQ(thuis.historie[0][0], "2024-03-05");

    // Refused by the database: the row, the last visits and the list stay.
    c().execute("CREATE TRIGGER bewaard BEFORE DELETE ON ServHis BEGIN SELECT RAISE(ABORT, 'nee'); END");
    auto e = open("Verwijderen", 0);
    EXPECT_FALSE(scherm.Aan(kMonteurlijst));
    EXPECT_EQ(scherm.focus, kOpslaan);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "3");
    EXPECT_EQ(tekst("SELECT Field30 FROM Klanten"), "klaar");
    EXPECT_EQ(thuis.historie.size(), 2u);
    EXPECT_FALSE(scherm.gesloten);
    e->Ontlaad();

    c().execute("DROP TRIGGER bewaard");
    e = open("Verwijderen", 0);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT group_concat(Field4) FROM ServHis"), "2023-05-01,2024-06-01");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine WHERE Field3 = '1'"), "01-05-2023");
    EXPECT_EQ(tekst("SELECT Field28 || '|' || Field30 FROM Klanten"), "01-06-2024|wacht")
        << "the customer's latest over all machines; an SB row gone puts week 1 back";
    ASSERT_EQ(thuis.historie.size(), 1u);
    EXPECT_EQ(thuis.historie[0][0], "2023-05-01");
    EXPECT_EQ(thuis.machine[18], "01-05-2023");
    EXPECT_TRUE(scherm.gesloten);
    e->Ontlaad();

    // The machine's only row gone: no last visit.
    e = open("Verwijderen", 0);
    e->Opslaan();
    e->Opslaan();
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine WHERE Field3 = '1'"), "");
    EXPECT_EQ(thuis.machine[18], "");
}

} // namespace
