// What the service home screen shows and does, on a fixture of customers, machines and
// history, with its controls as plain values.
#include "common/state/MainWindowPort.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/Bedrijfsgegevens.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"
#include "service/records/ServiceStamgegevens.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"
#include "tests/service/home/NepThuis.h"

using namespace tkr;
using namespace tkr::service;

namespace {

// Ties the real logic to the plain screen on a small database: 10.001 has three machines, of which
// only the first is on the plan, 10.002 has one machine delivered on a leap day, and 10.003 has
// none. The tests lean on these differences for paging, warranty and empty screens.
class Thuis : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        // Registers the plain screen as the service home screen for the code that is not handed it
        // directly, such as module1ext.
        ZetServiceThuis(&nep);
        c().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
        klant("10.001", "Bakker", "12-19 38-19", 3, "achterom");
        klant("10.002", "Visser", "", 1);
        klant("10.003", "Smit");
        for (int n = 1; n <= 3; ++n)
            machine("10.001", n, "001.0000", "01-06-2010", n == 1 ? "J" : "N", "12-19 38-19");
        machine("10.002", 1, "001.0000", "29-02-2008", "J", "05-20");
        // One visit is stored year first and the next day first, so a plain text sort would put
        // 05-06-2020 before 2019-03-05; the history test relies on this mixture.
        historie("10.001", 1, "2019-03-05", "JB", "filter 't vervangen");
        historie("10.001", 1, "05-06-2020", "PK");
        historie("10.001", 2, "2018-01-01");
        logica.MaakSchermLeeg();
        // Drops what the setup itself logged, so that a test can expect an empty log before its
        // first step.
        nep.log.clear();
    }
    void TearDown() override
    {
        // The registered pointer is taken back while nep still exists, and before the base fixture
        // closes down what lies beneath it.
        ZetServiceThuis(nullptr);
        ServiceDatabase::TearDown();
    }
    // A customer picked in a list: the list's steps, then "Volgende Machine".
    void kies(const std::string& nummer)
    {
        module1ext::ZetZoekMethode(4);
        // Starting from 0 makes the click on next below land on machine 1. For a customer without
        // machines the number stays 0.
        HuidigeSessie().ZetMachineNummer(0);
        tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = nummer; });
        module1ext::ToonKlantGegevens();
        logica.Command1_Click(0);
    }
    // The machine buttons as one text, in index order: "10111" means that only button 1, back, is
    // disabled.
    std::string knoppen() const
    {
        std::string s;
        for (bool b : nep.machineKnop)
            s += b ? '1' : '0';
        return s;
    }
    tkrtest::NepThuis nep;
    // Has to stay below nep: members are built in the order of declaration, and the logic is given
    // nep when it is built.
    ServicePlanning logica { nep };
};

} // namespace

TEST_F(Thuis, ACustomerItsMachineAndItsHistory)
{
    kies("10.001");
    EXPECT_EQ(nep.klant[0], "10.001");
    EXPECT_EQ(nep.klant[1], "Bakker");
    EXPECT_EQ(nep.klant[10], "Jan");
    EXPECT_EQ(nep.klant[14], "info@Bakker.nl");
    EXPECT_EQ(nep.klant[19], "NL91.ABNA.0417.1643.00") << "the bank number in groups";
    EXPECT_EQ(nep.klant[23], "NL.0012.34.567.B01");
    EXPECT_EQ(nep.klant[25], "3");
    EXPECT_EQ(nep.klant[26], "achterom");
    EXPECT_TRUE(nep.opmerkingRood);
    EXPECT_EQ(nep.actieKnop, (std::array<bool, 5> { true, true, true, true, true }));

    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1);
    EXPECT_EQ(nep.machine[0], "Ontharder");
    EXPECT_EQ(nep.machine[2], "AQ-200");
    EXPECT_EQ(nep.machine[3], "SN1");
    EXPECT_EQ(nep.machine[10], "J") << "row 10 holds Field12";
    EXPECT_EQ(nep.machine[11], "01-06-2020") << "the warranty end, not stored";
    EXPECT_EQ(nep.machine[18], "05-03-2019") << "the last visit day first";
    EXPECT_EQ(nep.machine[19], "12-19 38-19");
    // Machine 1 was delivered on 01-06-2010, so its cover ended on 01-06-2020 and its run-out a
    // year later; the text holds for a current date after that.
    EXPECT_EQ(nep.garantie, "De garantietermijn van deze machine is verlopen.");
    // The line repeats values from the grid: the machine number, then rows 2, 19 and 11.
    EXPECT_EQ(nep.regel, (std::array<std::string, 4> { "1", "AQ-200", "12-19 38-19", "01-06-2020" }));

    ASSERT_EQ(nep.historie.size(), 2u) << "machine 1 only";
    // This visit was stored as 05-06-2020. It is turned round to year first before sorting, which
    // puts it above the one of 2019-03-05.
    EXPECT_EQ(nep.historie[0][0], "2020-06-05") << "year first, newest first, whatever the stored order";
    EXPECT_EQ(nep.historie[1][0], "2019-03-05");
    EXPECT_EQ(nep.historie[1][1], "JB");
    EXPECT_EQ(nep.historie[1][2], "SB");
    EXPECT_EQ(nep.historie[1][10], "filter 't vervangen");
    EXPECT_EQ(nep.historie[1][12], "1") << "the row's ID in the last column";

    // A customer without machines: empty machine, no service entry, only "Voer In".
    kies("10.003");
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 0);
    EXPECT_EQ(nep.machine[3], "");
    EXPECT_FALSE(nep.actieKnop[3]);
    EXPECT_EQ(nep.garantie, "");
    // The values of the customer shown before must be gone, so the line is compared with four
    // empty texts.
    EXPECT_EQ(nep.regel, (std::array<std::string, 4> {}));
    EXPECT_TRUE(nep.historie.empty());
    EXPECT_FALSE(nep.opmerkingRood);
    EXPECT_TRUE(nep.machineKnop[2]);
    EXPECT_FALSE(nep.machineKnop[3]);
    EXPECT_FALSE(nep.machineKnop[4]);
}

TEST_F(Thuis, PagingThroughTheMachines)
{
    kies("10.001");
    EXPECT_EQ(knoppen(), "10111") << "machine 1 of 3: back disabled";
    logica.Command1_Click(0);
    logica.Command1_Click(0);
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 3);
    EXPECT_EQ(nep.machine[3], "SN3");
    EXPECT_EQ(knoppen(), "01111") << "the last one: next disabled";
    // The click goes straight to the logic although the button is disabled, so it is the logic's
    // own limit that keeps the number at 3.
    logica.Command1_Click(0);
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 3) << "never past the count";
    logica.Command1_Click(1);
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 2);
    EXPECT_EQ(knoppen(), "11111");
    // The history follows the machine: machine 2 has one stored visit, machine 1 has two.
    EXPECT_EQ(nep.historie.size(), 1u);
    EXPECT_EQ(nep.garantie, "") << "machine 2 is not on the plan";

    kies("10.002");
    EXPECT_EQ(knoppen(), "00111") << "one machine: no paging";
    // Ten years after 29-02-2008 there is no leap day, so the warranty ends on the last day of
    // February.
    EXPECT_EQ(nep.machine[11], "28-02-2018");

    // Must come after 10.002: the two paging buttons are left as they were, and the zeros expected
    // here are the ones that customer set.
    kies("10.003");
    EXPECT_EQ(knoppen(), "00100") << "no machines: paging as it was, change and delete off";
    logica.Command1_Click(0);
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 0);
    EXPECT_EQ(nep.machine[0], "");
}

// Every key is tried first on the empty screen and then with 10.001 shown, because several keys
// change meaning: P opens the planning menu without a customer and the plan-week screen with one.
TEST_F(Thuis, KeysWithAndWithoutACustomer)
{
    struct Geval {
        int toets;
        const char* zonder; // what the key does without a customer shown
        const char* met; // with one
    } gevallen[] = {
        { vk::F1, "popup mnuHelpmenuZEPT 11000", "popup mnuHelpmenuZEPT 11000" },
        { 'H', "popup mnuHelpmenuZEPT 11000", "popup mnuHelpmenuZEPT 11000" },
        { 'I', "popup mnuInstellingenZEPT 10400", "scherm frmMachineIVW Invoeren" },
        { 'L', "menu mnuRoutelijsten", "menu mnuRoutelijsten" },
        { 'B', "", "actie 0" },
        { 'M', "menu mnuMailBoek", "actie 1" },
        { 'S', "menu mnuStamgegevens", "actie 3" },
        { 'O', "popup mnuRapportages 3200", "popup mnuRapportages 3200" },
        { 'A', "menu mnuAgenda", "actie 4" },
        { 'P', "menu mnuPlanning", "scherm frmPlanWeek" },
        { 'T', "menu mnuTelefoonBoek", "menu mnuTelefoonBoek" },
        { 'R', "popup mnuRelaties1 8400", "actie 2" },
        { 'E', "", "popup mnuRelaties1 8400" },
        { 'V', "", "scherm frmMachineIVW Verwijderen" },
        { 'W', "", "scherm frmMachineIVW Wijzigen" },
        { 'X', "", "" },
    };
    // The pass without a customer has to come first, since nothing in the loop clears the screen
    // once a customer has been picked.
    for (bool metKlant : { false, true }) {
        for (const auto& g : gevallen) {
            SCOPED_TRACE(std::string(1, static_cast<char>(g.toets)) + (metKlant ? " met klant" : " zonder"));
            if (metKlant)
                kies("10.001");
            // Cleared after the customer is picked, so that only what the key itself caused is
            // compared.
            nep.log.clear();
            logica.Form_KeyDown(g.toets, true);
            // Only the last entry counts; a key that logs nothing gives an empty text, as X does.
            std::string gedaan = nep.log.empty() ? "" : nep.log.back();
            // I, V and W open the same card, so the name alone cannot tell them apart; the mode is
            // added to get, for example, "scherm frmMachineIVW Wijzigen".
            if (gedaan.rfind("scherm frmMachineIVW", 0) == 0)
                gedaan += " " + std::string(lijsten::Tekst(nep.modus));
            EXPECT_EQ(gedaan, metKlant ? g.met : g.zonder);
        }
    }
    nep.log.clear();
    // The customer is still shown here, so with a database M would have logged "actie 1".
    logica.Form_KeyDown('M', false);
    EXPECT_TRUE(nep.log.empty()) << "without a database the keys do nothing";
}

TEST_F(Thuis, EscClearsTheScreenAndZBringsTheLastCustomerBack)
{
    kies("10.001");
    logica.Command1_Click(0);
    logica.Form_KeyDown(vk::Escape, true);
    EXPECT_EQ(nep.klant[0], "");
    EXPECT_EQ(nep.machine[3], "");
    EXPECT_TRUE(nep.historie.empty());
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "");
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 2) << "the machine number stays";
    EXPECT_EQ(knoppen(), "00000");
    EXPECT_EQ(nep.actieKnop, (std::array<bool, 5> {}));

    logica.Form_KeyDown('Z', true);
    EXPECT_EQ(nep.klant[1], "") << "no customer chosen yet: not the one shown before";
    nep.laatsteKlant = "10.001";
    logica.Form_KeyDown('Z', true);
    EXPECT_EQ(nep.klant[1], "Bakker");
    // The session still held machine 2 from before Esc, yet the customer comes back at the first
    // machine.
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1);
    EXPECT_EQ(nep.machine[3], "SN1");
    EXPECT_EQ(knoppen(), "10111");
    nep.laatsteKlant = "10.002";
    logica.Form_KeyDown('Z', true);
    EXPECT_EQ(nep.klant[1], "Bakker") << "Z with a customer shown does nothing";

    // F4: No keeps the program running, Yes ends it.
    logica.Form_KeyDown(vk::F4, true);
    // The answer is No until jaOpVraag is set, so the question is the last entry; after a Yes
    // "einde" follows it.
    EXPECT_EQ(nep.log.back(), "vraag Wilt u het programma nu echt afsluiten?");
    nep.jaOpVraag = true;
    logica.Form_KeyDown(vk::F4, true);
    EXPECT_EQ(nep.log.back(), "einde");
}

// A list that picked another customer, or a grid cell that holds another number, never
// decides which customer the screen's actions work on: the one the screen showed does.
TEST_F(Thuis, TheShownCustomerComesBackFromTheSessionNotFromTheGrid)
{
    kies("10.001");
    logica.Command1_Click(0);
    // From here three sources disagree: the screen showed 10.001 with machine 2, the session holds
    // 10.002 and the grid cell will say 10.003.
    HuidigeSessie().KiesKlant("10.002");
    HuidigeSessie().ZetMachineNummer(0);
    nep.klant[0] = "10.003";
    logica.NeemGetoondeKlant();
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "10.001");
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 2) << "with the machine it showed";

    // Clearing the screen also forgets the shown customer, so the number put back into the cell
    // afterwards is not picked up.
    logica.MaakSchermLeeg();
    nep.klant[0] = "10.003";
    logica.NeemGetoondeKlant();
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "") << "an empty screen shows no customer";
}

TEST_F(Thuis, TheThreeActionsOnTheShownCustomer)
{
    // Without a customer the card is not printed.
    logica.AfdrukkenKlantenkaart();
    EXPECT_TRUE(nep.log.empty());
    kies("10.001");
    logica.AfdrukkenKlantenkaart();
    EXPECT_EQ(nep.log.back(), "print");

    logica.SelecteerNAWGegevens();
    // Name, street, postcode, town and contact are parted by CR LF, with no line end after the
    // last one.
    EXPECT_EQ(nep.klembord, "Bakker\r\nDorpsstraat 1\r\n1234 AB\r\nEde\r\nJan");

    // "ServiceRapport": the report of the selected history line, when it is there.
    nep.map = map_.path().string();
    nep.log.clear();
    nep.gekozen = 0;
    logica.OpenServiceRapport();
    EXPECT_TRUE(nep.log.empty()) << "no such file";
    std::filesystem::create_directories(map_.path() / "mail-map");
    // The name is the customer number followed directly by the date as the history shows it:
    // 10.001 and 2020-06-05, in mail-map below the program's folder.
    const auto rapport = map_.path() / "mail-map" / "10.0012020-06-05.pdf";
    tkrtest::writeFile(rapport, "%PDF");
    logica.OpenServiceRapport();
    // The whole log is compared, so the report must be opened exactly once and nothing else may be
    // asked.
    EXPECT_EQ(nep.log, std::vector<std::string> { "open " + rapport.string() });
    nep.opent = false;
    logica.OpenServiceRapport();
    EXPECT_EQ(HeadlessHoofdvenster().panels[2], "Het bestand kon niet worden geopend.");
    nep.opent = true;
    // The file is still there and would open, so the missing selection is the only thing that can
    // stop it now.
    nep.gekozen = -1;
    nep.log.clear();
    logica.OpenServiceRapport();
    EXPECT_TRUE(nep.log.empty()) << "no line selected";
    // A number with slashes would lead to another folder, so no path is made from it at all.
    EXPECT_EQ(ServicePlanning::ServiceRapportPad("/p", "10/../x", "2020"), "") << "one plain file name";
}

TEST_F(Thuis, TheCompanyRows)
{
    EXPECT_EQ(tekst("SELECT count(*) FROM OVERIGE"), "0");
    // The table is empty until this first read, which stores ten rows with their labels.
    const auto regels = BedrijfsGegevensRegels();
    ASSERT_EQ(regels.size(), 10u);
    EXPECT_EQ(regels[0], (std::array<std::string, 3> { "1", "bedrijfsnaami", "" }));
    EXPECT_EQ(tekst("SELECT group_concat(ID) FROM OVERIGE"), "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(tekst("SELECT Omschrijving FROM OVERIGE WHERE ID = 4"), "telefoon/Telefax");

    c().execute("UPDATE OVERIGE SET Waarde = 'Zept Service BV' WHERE ID = 1");
    // The postcode is the first seven characters, "1234 AB". The town takes the next 23, so it
    // keeps its leading blank and loses "treken" at the end.
    c().execute("UPDATE OVERIGE SET Waarde = '1234 AB Ede aan de Rijn en omstreken' WHERE ID = 3");
    EigenBedrijf eerder;
    eerder.Website = "eerder";
    const EigenBedrijf bedrijf = LeesEigenBedrijf(eerder);
    EXPECT_EQ(bedrijf.Naam, "Zept Service BV");
    EXPECT_EQ(bedrijf.Postcode, "1234 AB");
    EXPECT_EQ(bedrijf.Plaats, " Ede aan de Rijn en oms") << "23 characters from the 8th";
    EXPECT_EQ(bedrijf.Website, "eerder") << "an item without a value keeps its value";
    EXPECT_EQ(BedrijfsGegevensRegels()[0][1], "Bedrijfsnaam");
}
