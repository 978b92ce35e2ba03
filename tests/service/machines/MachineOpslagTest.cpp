// Storing, changing and deleting a machine: the numbering without gaps, the history
// moving along, the customer's counters and one transaction per action; the machine
// card's dialogue that leads to them.
#include "service/machines/MachineOpslag.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "service/machines/MachineKaart.h"
#include "service/records/Klanten.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

#include <fstream>

using namespace tkr;
using namespace tkr::service;

namespace {

// Runs the storing, changing and deleting of machines directly and through the card's dialogue,
// and reads the result back from the tables. klantMet fills the tables and then loads the customer
// into the session, because MachineInvoeren, MachineWijzigen and MachineVerwijderen get neither
// customer nor machine number as an argument. A test that changes or deletes therefore sets the
// machine number first. machinesVan turns machines and history into one string, so a gap, a swap
// or a lost visit shows in a single comparison. For the card itself KaartOmgeving takes the place
// of the screen.
class MachineOpslag : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        c().execute(
            "INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES "
            "('001.0000', 'ONTHARDER', 'AQUA', 'AQ-100'), ('002.0000', 'FILTER', 'PURO', 'PF-7')");
    }
    // The customer with n machines (plan weeks per machine) and history rows per machine.
    static void klantMet(const std::string& nr, const std::vector<std::string>& weken, int bezoeken = 2)
    {
        klant(nr, "Bakker", "12-19", static_cast<int>(weken.size()));
        for (size_t i = 0; i < weken.size(); ++i) {
            const int m = static_cast<int>(i + 1);
            machine(nr, m, "001.0000", "01-06-2010", "J", weken[i]);
            // Machine m gets its visits in the year 2010 + m, on the 15th of month b + 1: machine
            // 4 has 2014-01-15 and 2014-02-15. A higher machine thus has the later visits. The
            // fixed "0" before the month holds for up to nine visits.
            for (int b = 0; b < bezoeken; ++b)
                historie(nr, m, "20" + std::to_string(10 + m) + "-0" + std::to_string(b + 1) + "-15",
                    "M" + std::to_string(m));
        }
        // Comes after the inserts, since the session works with the values read here.
        Klanten().GetKlanten(nr, 0);
    }
    // "machine number:serial:mechanics of its history" for each machine, in number order.
    static std::string machinesVan(const std::string& nr)
    {
        std::string uit;
        db::Recordset rs = c().query("SELECT Field3, Field4, (SELECT group_concat(Field5) FROM ServHis h "
                                     "WHERE h.Field2 = m.Field2 AND "
                                     "h.Field3 = m.Field3) AS monteurs FROM Machine m WHERE Field2 = ? ORDER "
                                     "BY CAST(Field3 AS INTEGER)",
            { nr });
        for (; !rs.eof(); rs.moveNext())
            uit += rs["Field3"].toText() + ":" + rs["Field4"].toText() + ":" + rs["monteurs"].toText() + " ";
        return uit;
    }
    static MachineRijen rijen(const std::string& type, const std::string& locatie, const std::string& weken)
    {
        // The index is the row on the card and not the number of the database field: row 3 ends up
        // in Field4, row 8 in Field9, but row 19 in Field19. Small letters and "15-mrt-2019" are
        // not the stored form; the tests expect SN-77 and 15-03-2019.
        MachineRijen r {};
        r[2] = type;
        r[3] = "sn-77";
        r[4] = locatie;
        r[8] = "15-mrt-2019";
        r[9] = "01-04-2019";
        r[10] = "j";
        r[19] = weken;
        return r;
    }
};

TEST_F(MachineOpslag, ANewMachineFollowsTheLastOneAndCountsItsVisits)
{
    klantMet("10.004", { "12-19", "12-19 40-19" });
    tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "002.0000"; });
    EXPECT_EQ(MachineInvoeren(rijen("PF-7", "'t Hoekje", "12-05 __-__")), 3);
    EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), 3);
    EXPECT_EQ(tekst("SELECT Field32 FROM Klanten WHERE Field1 = '10.004'"), "3");
    // 1 + 2 + 1 plan weeks over the three machines.
    EXPECT_EQ(tekst("SELECT Field33 FROM Klanten WHERE Field1 = '10.004'"), "4");
    db::Recordset m = c().query("SELECT * FROM Machine WHERE Field2 = '10.004' AND Field3 = '3'");
    ASSERT_FALSE(m.eof());
    EXPECT_EQ(m["Field1"].toText(), "002.0000");
    EXPECT_EQ(m["Field4"].toText(), "SN-77");
    EXPECT_EQ(m["Field5"].toText(), "'T HOEKJE") << "the quote is stored, not doubled";
    EXPECT_EQ(m["Field9"].toText(), "15-03-2019");
    EXPECT_EQ(m["Field12"].toText(), "J");
    EXPECT_EQ(m["Field19"].toText(), "12-05");

    // A change to two plan weeks counts two visits a year for that machine.
    HuidigeSessie().ZetMachineNummer(3);
    MachineWijzigen(rijen("PF-7", "kelder", "12-05 40-05"));
    // The third machine now has two weeks: 1 + 2 + 2.
    EXPECT_EQ(tekst("SELECT Field33 FROM Klanten WHERE Field1 = '10.004'"), "5");
    EXPECT_EQ(tekst("SELECT Field19 FROM Machine WHERE Field3 = '3'"), "12-05 40-05");
}

TEST_F(MachineOpslag, DeletingMovesTheLaterMachinesAndTheirHistoryDown)
{
    struct Geval {
        int aantal, weg;
        const char* machines;
        const char* laatsteBezoek;
    };
    // laatsteBezoek is the latest visit of the machines that stay. Deleting machine 3 of 3 takes
    // the year 2013 away and leaves 15-02-2012 of machine 2; in the other two cases the last
    // machine stays and its date counts.
    const Geval gevallen[] = {
        { 4, 2, "1:SN1:M1,M1 2:SN3:M3,M3 3:SN4:M4,M4 ", "15-02-2014" },
        { 3, 1, "1:SN2:M2,M2 2:SN3:M3,M3 ", "15-02-2013" },
        { 3, 3, "1:SN1:M1,M1 2:SN2:M2,M2 ", "15-02-2012" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.weg);
        // Each round uses the same customer number, so rows of the previous one would be counted
        // along.
        c().execute("DELETE FROM Klanten");
        c().execute("DELETE FROM Machine");
        c().execute("DELETE FROM ServHis");
        klantMet("10.004", std::vector<std::string>(static_cast<size_t>(g.aantal), "12-19"));
        HuidigeSessie().ZetMachineNummer(static_cast<int16_t>(g.weg));
        EXPECT_EQ(MachineVerwijderen(), g.aantal - 1);
        EXPECT_EQ(machinesVan("10.004"), g.machines);
        EXPECT_EQ(tekst("SELECT Field32 FROM Klanten WHERE Field1 = '10.004'"), std::to_string(g.aantal - 1));
        // With one plan week per machine, the visits a year equal the number of machines left.
        EXPECT_EQ(tekst("SELECT Field33 FROM Klanten WHERE Field1 = '10.004'"), std::to_string(g.aantal - 1));
        EXPECT_EQ(tekst("SELECT Field28 FROM Klanten WHERE Field1 = '10.004'"), g.laatsteBezoek);
        // The session keeps its own copy of these values, so it is checked next to the table.
        EXPECT_EQ(HuidigeSessie().Klant().LaatsteBezoek(), g.laatsteBezoek);
        EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), g.aantal - 1);
    }
}

TEST_F(MachineOpslag, DeletingTheOnlyMachineClearsTheCustomersCounters)
{
    klantMet("10.004", { "12-19 40-19" });
    // Puts values in the fields first; otherwise fields that were never touched could pass for
    // cleared ones.
    c().execute("UPDATE Klanten SET Field27 = '12-19 40-19', Field28 = '15-02-2011', Field33 = '2'");
    HuidigeSessie().ZetMachineNummer(1);
    EXPECT_EQ(MachineVerwijderen(), 0);
    db::Recordset k = c().query("SELECT * FROM Klanten WHERE Field1 = '10.004'");
    EXPECT_EQ(k["Field32"].toText(), "0");
    EXPECT_EQ(k["Field33"].toText(), "0");
    // The plan weeks are cleared to a single blank and the last visit to an empty text; the two
    // are not the same.
    EXPECT_EQ(k["Field27"].toText(), " ");
    EXPECT_EQ(k["Field28"].toText(), "");
    EXPECT_EQ(tekst("SELECT COUNT(*) FROM ServHis"), "0");
}

TEST_F(MachineOpslag, AChangeMovesTheHistoryToTheNewKindAndRemovesOneRepeatedRow)
{
    klantMet("10.004", { "12-19", "12-19" });
    // Machine 2 stands three times: one change removes one of the repeats.
    machine("10.004", 2, "001.0000");
    // Three rows now carry number 2; the change removes one, which leaves the 2 counted below.
    machine("10.004", 2, "001.0000");
    // The log of removed repeats is written in this folder, so it is pointed at the test's own
    // before the change.
    HuidigeDatabaseDir = map_.path().string();
    HuidigeSessie().ZetMachineNummer(2);
    MachineWijzigen(rijen("PF-7", "kelder", "40-19"));
    EXPECT_EQ(tekst("SELECT COUNT(*) FROM Machine WHERE Field2 = '10.004' AND Field3 = '2'"), "2");
    // A row left behind would add its old value to the list, for example "001.0000,002.0000", so a
    // single value means that both rows were changed.
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field1) FROM Machine WHERE Field3 = '2'"), "002.0000");
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field5) FROM Machine WHERE Field3 = '2'"), "KELDER");
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field1) FROM ServHis WHERE Field3 = '2'"), "002.0000");
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field1) FROM ServHis WHERE Field3 = '1'"), "001.0000");
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleType, "PF-7");
    std::ifstream log(map_.path() / "DubbeleRecords.txt");
    std::string regel, tweede;
    std::getline(log, regel);
    EXPECT_EQ(regel, data::VandaagTekst() + " 10.004 002.0000 2");
    EXPECT_FALSE(std::getline(log, tweede)) << "one line per change";

    // A type that no kind has keeps the machine's kind and history.
    MachineWijzigen(rijen("ONBEKEND", "zolder", ""));
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field1) FROM Machine WHERE Field3 = '2'"), "002.0000");
    EXPECT_EQ(tekst("SELECT group_concat(DISTINCT Field1) FROM ServHis WHERE Field3 = '2'"), "002.0000");
}

TEST_F(MachineOpslag, AFailingStepLeavesDataAndSharedValuesAsTheyWere)
{
    klantMet("10.004", { "12-19", "12-19", "12-19" });
    // Refuses the renumbering of visits. The machine deleted must have later ones, as 1 of 3 has:
    // with the last machine no visits would move and the trigger would not fire.
    c().execute(
        "CREATE TRIGGER vast BEFORE UPDATE OF Field3 ON ServHis BEGIN SELECT RAISE(ABORT, 'vast'); END");
    HuidigeSessie().ZetMachineNummer(1);
    EXPECT_THROW(MachineVerwijderen(), std::exception);
    EXPECT_EQ(machinesVan("10.004"), "1:SN1:M1,M1 2:SN2:M2,M2 3:SN3:M3,M3 ");
    EXPECT_EQ(tekst("SELECT Field32 FROM Klanten WHERE Field1 = '10.004'"), "3");
    // The session may change only after the database work has succeeded; a rollback does not reach
    // it.
    EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), 3);

    c().execute("CREATE TRIGGER geenNieuwe BEFORE INSERT ON Machine BEGIN SELECT RAISE(ABORT, 'vast'); END");
    tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "001.0000"; });
    EXPECT_THROW(MachineInvoeren(rijen("AQ-100", "kelder", "")), std::exception);
    EXPECT_EQ(tekst("SELECT Field32 FROM Klanten WHERE Field1 = '10.004'"), "3");
    EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), 3);
}

TEST(PlanWeekControle, CompleteWeeksMustBeWeeksOfAYear)
{
    // A week with a blank or mask character left in it counts as not typed and passes, so "12-0_"
    // is accepted. A complete one needs a number that can be a week: 53, 00 and 1a are refused,
    // and 53 also as the second week.
    const std::pair<const char*, bool> gevallen[] = {
        { "", true },
        { "  -  ", true },
        { "12-05", true },
        { "12-0_", true },
        { "53-05", false },
        { "00-05", false },
        { "1a-05", false },
        { "12-05 40-06", true },
        { "12-05 53-06", false },
        { "12-05 __-__", true },
        { "12-05 40-0_", true },
    };
    for (const auto& [rij, juist] : gevallen)
        EXPECT_EQ(PlanWeekJuist(rij), juist) << rij;
}

// What the machine card asked of the program, with the banner it keeps.
struct KaartOmgeving : MachineKaartOmgeving {
    // Keeps its text between calls, because the card can read it back through BannerTekst.
    std::string banner;
    bool rood = false;
    std::vector<std::string> meldingen;
    // Rows and buttons share one list of targets: 3 is a row, kMachineModusKnop a button.
    std::vector<int> focus;
    int gesloten = 0;
    void Mededeling(const std::string& tekst, bool r) override
    {
        banner = tekst;
        rood = r;
    }
    void VerwijderMededeling() override { banner.clear(); }
    std::string BannerTekst() const override { return banner; }
    void Melding(const std::string& tekst) override { meldingen.push_back(tekst); }
    void Focus(int doel) override { focus.push_back(doel); }
    bool sluitScherm() override
    {
        // Counts the requests instead of closing anything; the tests expect exactly one after a
        // successful second press.
        ++gesloten;
        return true;
    }
    void Help(const std::string&) override { }
};

TEST_F(MachineOpslag, TheCardStoresANewMachineOnlyAtTheSecondPressWithAValidPlanWeek)
{
    klantMet("10.004", { "12-19", "12-19" });
    KaartOmgeving o;
    MachineKaart kaart(o);
    kaart.Laad(lijsten::Bewerking::Invoeren);
    EXPECT_EQ(kaart.eersteFocus(), kMachineTypeLijst);
    EXPECT_FALSE(kaart.modusKnopAan()) << "nothing to store before a type is chosen";

    // kKiesMachine is the prompt in the list and not a type, so it is refused and the button stays
    // off.
    EXPECT_FALSE(kaart.NeemType(kKiesMachine));
    EXPECT_EQ(o.banner, "Kies hier een machine.");
    EXPECT_FALSE(kaart.modusKnopAan());
    // Choosing a type looks up the article and fills rows 0 and 2 from it, then moves the focus to
    // the serial number.
    ASSERT_TRUE(kaart.NeemType("PF-7"));
    EXPECT_EQ(kaart.tekst(0), "FILTER");
    EXPECT_EQ(kaart.tekst(2), "PF-7");
    EXPECT_TRUE(kaart.modusKnopAan());
    EXPECT_EQ(o.focus.back(), 3);

    // A malformed amount keeps the focus on its row.
    kaart.zetTekst(7, "12,5,0");
    o.focus.clear();
    // The key is reported as handled although the focus stays. The list of focus moves was emptied
    // first, so that only a move made by this key would count.
    EXPECT_TRUE(kaart.Toets(7, vk::Enter));
    EXPECT_EQ(o.meldingen, std::vector<std::string> { "Het ingevoerde bedrag in veld 7 is onjuist." });
    EXPECT_TRUE(o.focus.empty());

    kaart.zetTekst(3, "sn-9");
    kaart.zetTekst(7, "12,50");
    kaart.zetTekst(19, "53-19 __-__");
    // Emptied so that a banner from an earlier step cannot be taken for a question.
    o.banner.clear();
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(o.meldingen.back(), "U heeft de planweek niet juist ingevoerd.");
    EXPECT_TRUE(o.banner.empty()) << "a wrong week asks no confirmation";

    // The second week still shows its mask and counts as not typed, so the first alone decides.
    kaart.zetTekst(19, "12-19 __-__");
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(o.banner, "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    EXPECT_EQ(machinesVan("10.004"), "1:SN1:M1,M1 2:SN2:M2,M2 ") << "nothing stored at the first press";
    EXPECT_FALSE(kaart.gesloten());
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(machinesVan("10.004"), "1:SN1:M1,M1 2:SN2:M2,M2 3:SN-9: ");
    EXPECT_EQ(tekst("SELECT Field1 FROM Machine WHERE Field3 = '3'"), "002.0000");
    EXPECT_TRUE(kaart.gesloten());
    EXPECT_EQ(o.gesloten, 1);
}

TEST_F(MachineOpslag, TheCardDeletesAtTheSecondPressAndKeepsTheMachineWhenTheDeleteFails)
{
    // Machine 2 has the wrong week 53: a new machine or a change would be refused for it, a delete
    // is not.
    klantMet("10.004", { "12-19", "53-19", "12-19" });
    tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "001.0000"; });
    HuidigeSessie().ZetMachineNummer(2);
    KaartOmgeving o;
    MachineKaart kaart(o);
    kaart.Laad(lijsten::Bewerking::Verwijderen);
    EXPECT_EQ(kaart.eersteFocus(), kMachineSluitKnop);
    for (int rij = 0; rij < kMachineKaartRijen; ++rij)
        EXPECT_FALSE(kaart.aan(rij)) << rij;

    c().execute("CREATE TRIGGER vast BEFORE DELETE ON Machine BEGIN SELECT RAISE(ABORT, 'vast'); END");
    kaart.Knop(0, vk::Enter);
    EXPECT_TRUE(o.meldingen.empty()) << "the plan week is not checked for a delete";
    EXPECT_EQ(o.banner, "Druk nogmaals op de knop Verwijderen om het Verwijderen te bevestigen.");
    EXPECT_EQ(o.focus.back(), kMachineModusKnop);
    kaart.Knop(0, vk::Enter);
    // rfind with position 0 tests only the start of the text; what follows depends on the error.
    EXPECT_EQ(o.banner.rfind("De machine is niet opgeslagen: ", 0), 0u) << o.banner;
    EXPECT_FALSE(kaart.gesloten()) << "a failed delete leaves the card open";
    EXPECT_EQ(machinesVan("10.004"), "1:SN1:M1,M1 2:SN2:M2,M2 3:SN3:M3,M3 ");

    c().execute("DROP TRIGGER vast");
    // After the failure the banner holds the error instead of the question, so the dialogue starts
    // over and two presses are needed again.
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(o.banner, "Druk nogmaals op de knop Verwijderen om het Verwijderen te bevestigen.")
        << "the failure's notice is no confirmation";
    kaart.Knop(0, vk::Enter);
    EXPECT_EQ(machinesVan("10.004"), "1:SN1:M1,M1 2:SN3:M3,M3 ");
    EXPECT_EQ(o.gesloten, 1);
}

// A change or a delete confirmed on the card while no machine of the customer is current
// (a customer without machines, none shown, a number past the last one) writes nothing:
// not the customer's counters, nor its plan weeks. The red banner says so and the card
// stays open.
TEST_F(MachineOpslag, AChangeOrDeleteOfNoMachineWritesNothing)
{
    klantMet("10.004", { "12-19", "12-19" });
    klant("10.005", "Visser", "12-19");
    const auto inhoud = [] {
        // In SQL a null in a chain of || makes the whole chain null, and group_concat leaves it
        // out, so coalesce writes a dash where the plan weeks or the last visit are null.
        const std::string klanten
            = tekst("SELECT group_concat(Field1 || '|' || coalesce(Field27, '-') || '|' "
                    "|| coalesce(Field28, '-') || '|' || Field32 || '|' || Field33, ' ') "
                    "FROM Klanten");
        const std::string machines = tekst("SELECT group_concat(Field2 || ':' || Field3 || ':' || Field1 || "
                                           "':' || Field5, ' ') FROM Machine");
        return klanten + " / " + machines + " / " + tekst("SELECT count(*) FROM ServHis");
    };
    // Taken once for all six rounds, two modes times three cases. As no round may write, it stays
    // valid; a write in one round would also show in the next ones.
    const std::string voor = inhoud();
    struct Geval {
        const char* klant;
        int16_t machine;
    };
    const Geval gevallen[] = { { "10.005", 0 }, { "10.004", 0 }, { "10.004", 3 } };
    for (const lijsten::Bewerking modus : { lijsten::Bewerking::Wijzigen, lijsten::Bewerking::Verwijderen })
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(
                std::string(lijsten::Tekst(modus)) + " " + g.klant + " machine " + std::to_string(g.machine));
            Klanten().GetKlanten(g.klant, 0);
            HuidigeSessie().ZetMachine(g.machine);
            KaartOmgeving o;
            MachineKaart kaart(o);
            kaart.Laad(modus);
            // Gives the card a type and a location to store, so a change that was written would
            // show in the snapshot.
            kaart.zetTekst(2, "PF-7");
            kaart.zetTekst(4, "kelder");
            kaart.Knop(0, vk::Enter);
            ASSERT_EQ(o.banner, lijsten::BevestigVraag(modus));
            kaart.Knop(0, vk::Enter);
            EXPECT_EQ(o.banner, "Er is geen machine gekozen. Er is niets opgeslagen.");
            EXPECT_TRUE(o.rood);
            EXPECT_FALSE(kaart.gesloten());
            EXPECT_EQ(inhoud(), voor);
            EXPECT_EQ(HuidigeSessie().Klant().Nummer(), g.klant);
        }
}

TEST(MachineKaartEditor, ADayMonthOrWeekOutOfRangeIsTypedAgain)
{
    struct Geval {
        int rij, toets;
        const char* tekst;
        int caret;
        // The text to keep and the place of the caret, or nullopt when nothing has to be typed
        // again.
        std::optional<std::pair<std::string, int>> herstel;
    };
    // For "05-13-____" with the caret at 6 the month is wrong, so "05-" is kept and typing goes on
    // at 3. For "45-__-____" nothing is kept and it starts at 0. The same 45 is left alone when
    // the key was Left.
    const Geval gevallen[] = {
        { 8, '5', "45-__-____", 3, std::pair { std::string(), 0 } },
        { 9, '1', "31-__-____", 3, std::nullopt },
        { 8, '3', "05-13-____", 6, std::pair { std::string("05-"), 3 } },
        { 8, '2', "05-12-____", 6, std::nullopt },
        { 19, '3', "53-__ __-__", 3, std::pair { std::string(), 0 } },
        { 19, '2', "52-__ __-__", 3, std::nullopt },
        { 8, vk::Left, "45-__-____", 3, std::nullopt },
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(MachineKaart::EditorHerstel(g.rij, g.toets, g.tekst, g.caret), g.herstel) << g.tekst;
}

} // namespace

// A masked box left empty gives its mask, with blanks where it was visited: a machine
// stored so keeps no plan week and no date, and a week half typed keeps the typed one.
TEST_F(MachineOpslag, AMaskedBoxLeftEmptyStoresNothing)
{
    struct Geval {
        const char* weken;
        const char* datum;
        const char* opgeslagenWeken;
        const char* opgeslagenDatum;
    } gevallen[] = {
        { "__-__ __-__", "__-__-____", "", "" },
        { "  -     -  ", "  -  -    ", "", "" },
        { "12-05   -  ", "01-04-2019", "12-05", "01-04-2019" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.weken);
        klantMet("10.004", {});
        MachineRijen r = rijen("PF-7", "kelder", g.weken);
        r[8] = g.datum;
        r[9] = g.datum;
        const int nummer = MachineInvoeren(r);
        db::Recordset m = c().query("SELECT Field9, Field10, Field19 FROM Machine WHERE Field2 = '10.004' AND Field3 = ?",
            { std::to_string(nummer) });
        ASSERT_FALSE(m.eof());
        // The week that was typed stays and the blanks after it go: "12-05   -  " is stored as
        // "12-05".
        EXPECT_EQ(m["Field19"].toText(), g.opgeslagenWeken);
        EXPECT_EQ(m["Field9"].toText(), g.opgeslagenDatum);
        EXPECT_EQ(m["Field10"].toText(), g.opgeslagenDatum);
        // The next round may get the same number again, so the stored row must not stay behind.
        c().execute("DELETE FROM Machine");
    }
}
