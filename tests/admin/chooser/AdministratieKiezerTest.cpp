/*
 * Tests the administration chooser by driving it with keys and button presses against real
 * database files in a temporary folder. Omgeving records what the chooser reports to its
 * surroundings, and the tests compare that with the chooser's rows and with what a separate
 * connection reads from the files. A typical run loads the chooser, types a name, answers the
 * questions with Enter or the buttons, and ends with Sluit, which returns the administration to
 * open.
 */
#include "admin/chooser/AdministratieKiezer.h"
#include "admin/copy/Overnemen.h"
#include "admin/layout/AdministratieLayout.h"
#include "common/state/MainWindowPort.h"
#include "tests/support/TestSupport.h"
#include "tests/admin/upgrade/VoortgangVerwacht.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::admin;
namespace fs = std::filesystem;

namespace {

// The program around the chooser: a banner, the settings value and the connection.
class Omgeving : public KiezerOmgeving {
public:
    explicit Omgeving(fs::path dir)
        : dir_(std::move(dir))
    {
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        banner = tekst;
        bannerRood = rood;
        meldingen.push_back(tekst);
    }
    void VerwijderMededeling() override
    {
        // This is the banner at rest. It differs from the chooser's own messages, so a test can
        // tell whether a question about closing left it in place.
        banner = "De administraties staan in: " + dir_.string();
        bannerRood = false;
    }
    std::string Banner() const override { return banner; }
    void BewaarDatabaseNaam(const std::string& naam) override { databaseNaam = naam; }
    db::Connection& DatabaseConnectie() override { return verbinding; }
    void Bezig(bool b) override
    {
        // Busy calls may nest: true adds one and false takes one off. A release without a start
        // fails at once, and tests that expect 0 at the end catch a start without a release, also
        // after a failed step.
        diepte += b ? 1 : -1;
        EXPECT_GE(diepte, 0);
    }

    fs::path dir_;
    std::string banner, databaseNaam;
    bool bannerRood = false;
    std::vector<std::string> meldingen;
    db::Connection verbinding;
    int diepte = 0;
};

// Makes a database with the full layout in its own folder under dir. The connection is local to
// this call, so the tests work on the returned path and open the file themselves when they want to
// prepare or check rows.
fs::path maakAdministratie(const fs::path& dir, const std::string& naam)
{
    const auto pad = AdministratieBestand(dir, naam);
    fs::create_directories(pad.parent_path());
    db::Connection c;
    MaakAdministratieBestand(pad, c);
    return pad;
}

// Sends the text one key at a time, as a user would, so the chooser updates its search text and
// its list after each letter.
void typ(AdministratieKiezer& k, const std::string& tekst)
{
    for (char ch : tekst)
        k.ToetsInLijst(ch);
}

// Loads the chooser and makes the administration NIEUW by typing its name.
void maakNieuw(AdministratieKiezer& k)
{
    k.Laad();
    k.ToetsInLijst(vk::Insert);
    typ(k, "NIEUW");
    // Making a name takes two Enters: the first only asks whether to make it, the second makes it.
    k.ToetsInLijst(vk::Enter);
    k.ToetsInLijst(vk::Enter);
}

// A temporary folder with an empty Database folder in it. The order of the members matters: dir is
// built from tmp, and members are initialised in the order of their declaration. The folder's name
// matters too, because the chooser refuses to close on a folder such as Elders.
struct Map {
    tkrtest::TempDir tmp;
    fs::path dir = tmp / "Database";
    Map() { fs::create_directories(dir); }
};

} // namespace

// Sets up one folder for each way a row can get its data: ALFA from a summary file, BETA from its
// settings row, KAPOT with a file that is no database, and ander with a summary but no database.
// The empty folder ZEPT must not be listed.
TEST(AdministratieLijst, ReadsSummaryFilesOrTheSettingsRow)
{
    Map m;
    maakAdministratie(m.dir, "ALFA");
    // The company name contains a comma, so this checks that the comma survives being written to
    // the summary and read back, without shifting Delft out of the fifth field.
    SchrijfOverzicht(
        m.dir / "ALFA" / "ALFA.txt", { "2008", "Alfa, Beta & Co", "Kade 1", "1234 AB", "Delft" });
    const auto beta = maakAdministratie(m.dir, "BETA");
    {
        db::Connection c;
        c.open(beta);
        c.execute("UPDATE TABELA SET bedrijf='Beta BV', boekjaar='2009'");
    }
    fs::create_directories(m.dir / "ZEPT");
    fs::create_directories(m.dir / "ander");
    tkrtest::writeFile(m.dir / "ander" / "ander.txt", "2007,Ander,Laan 2,9999 ZZ,Zwolle\r\n");
    fs::create_directories(m.dir / "KAPOT");
    tkrtest::writeFile(m.dir / "KAPOT" / "KAPOT.db", "geen database");

    const auto alles = VulAdministratieLijst(m.dir, "");
    std::vector<std::string> namen;
    for (const auto& r : alles)
        namen.push_back(r.naam);
    // KAPOT keeps its row, with empty data, so a damaged administration stays visible. The folder
    // ander is listed in capitals.
    EXPECT_EQ(namen, (std::vector<std::string> { "ALFA", "BETA", "KAPOT", "ANDER" }));
    EXPECT_EQ(alles[0].gegevens[1], "Alfa, Beta & Co");
    EXPECT_EQ(alles[0].gegevens[4], "Delft");
    EXPECT_EQ(alles[1].gegevens[0], "2009");
    EXPECT_EQ(alles[1].gegevens[1], "Beta BV");
    EXPECT_EQ(alles[2].gegevens[1], "");
    EXPECT_EQ(alles[3].gegevens[3], "9999 ZZ");
    // The settings row was read once and is now in a summary file; a database that
    // could not be read gets none, so it is read again next time.
    EXPECT_EQ(LeesOverzicht(m.dir / "BETA" / "BETA.txt")->at(1), "Beta BV");
    EXPECT_FALSE(fs::exists(m.dir / "KAPOT" / "KAPOT.txt"));

    // The filter compares the beginning of the name and ignores case: "a" gives ALFA and ANDER,
    // while "LF" gives nothing although ALFA contains it.
    const auto a = VulAdministratieLijst(m.dir, "a");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].naam, "ALFA");
    EXPECT_EQ(a[1].naam, "ANDER");
    EXPECT_TRUE(VulAdministratieLijst(m.dir, "LF").empty());
    // The folder one level up holds only Database, which is not an administration, so the list is
    // empty.
    EXPECT_TRUE(VulAdministratieLijst(m.tmp.path(), "").empty());
}

TEST(AdministratieKiezer, EnterOpensAndUpgradesTheChosenAdministration)
{
    Map m;
    maakAdministratie(m.dir, "ALFA");
    const auto beta = maakAdministratie(m.dir, "BETA");
    Omgeving o(m.dir);
    AdministratieKiezer k(o, m.dir, "ALFA");
    k.Laad();
    EXPECT_EQ(o.banner, "Type de naam van de administratie en druk op Enter om daarmee te gaan werken.");
    EXPECT_EQ(k.rijen()[k.huidigeRij()].naam, "ALFA");
    // Clears the progress recorded so far, so that the check after Enter sees what this choice
    // reports.
    HeadlessHoofdvenster().voortgangen.clear();

    // One letter is enough here: B leaves BETA as the only row, and Enter takes that row although
    // the name was not typed in full.
    typ(k, "B");
    ASSERT_EQ(k.rijen().size(), 1u);
    EXPECT_EQ(k.zoekTekst(), "B");
    // The result tells whether the screen closes. BETA is already open at this point, but closing
    // is left to Sluit.
    EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
    EXPECT_EQ(o.banner, "Telkaro 2010 gaat nu met BETA werken.");
    EXPECT_EQ(o.databaseNaam, "BETA");
    EXPECT_FALSE(k.nieuweAdministratieGemaakt());
    ASSERT_TRUE(o.verbinding.isOpen());
    EXPECT_EQ(o.verbinding.path(), beta);
    // The file was made by the layout code and not touched since, so this value shows that
    // choosing it also brought its version number up to date.
    EXPECT_EQ(o.verbinding.scalar("SELECT versienum FROM TABELA").toText(), "20181224");
    EXPECT_EQ(o.diepte, 0);
    tkrtest::verwachtAanpassingMetVoortgang();

    const auto a = k.Sluit();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->naam, "BETA");
    EXPECT_FALSE(a->nieuw);
}

TEST(AdministratieKiezer, ATypedNewNameIsMadeWithTheFullLayoutAndAnExistingOneIsNeverFilled)
{
    Map m;
    const auto alfa = maakAdministratie(m.dir, "ALFA");
    Omgeving o(m.dir);
    {
        AdministratieKiezer k(o, m.dir, "ALFA");
        k.Laad();
        // Twelve letters are typed and ten are kept, so the administration is made as NIEUWEADMI
        // and all later checks use that name.
        typ(k, "NIEUWEADMINX");
        EXPECT_EQ(k.zoekTekst(), "NIEUWEADMI");
        EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
        EXPECT_EQ(
            o.banner, "De administratie NIEUWEADMI bestaat niet, druk op Enter om deze nu aan te maken.");
        EXPECT_EQ(k.knopTekst(), "Kiezen");
        EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
        EXPECT_TRUE(k.nieuweAdministratieGemaakt());
        EXPECT_EQ(o.banner, AdministratieKiezer::kVraagOvernemen);
        const auto pad = AdministratieBestand(m.dir, "NIEUWEADMI");
        db::Connection c;
        c.open(pad);
        // Goes through the layout's own list of tables, so a table added there is checked here
        // without a change to the test.
        for (const auto& t : AdministratieTabellen())
            EXPECT_TRUE(c.tableExists(t.naam)) << t.naam;
        EXPECT_EQ(c.scalar("SELECT bedrijf FROM TABELA").toText(), "Nieuwe Administratie");
        // No to the take-over: the new administration keeps its seed rows and closes.
        EXPECT_FALSE(k.DrukAfsluiten());
        EXPECT_EQ(o.banner, AdministratieKiezer::kAfgebroken);
        EXPECT_TRUE(k.DrukAfsluiten());
        const auto a = k.Sluit();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->naam, "NIEUWEADMI");
        EXPECT_TRUE(a->nieuw);
        EXPECT_EQ(o.banner, "Vul nu alvast de bedrijfsgegevens van deze administratie in .");
    }
    {
        db::Connection c;
        c.open(alfa);
        // This booking is the marker for the second half: if choosing ALFA laid out its file
        // afresh, the count at the end would no longer be 1.
        c.execute("INSERT INTO TABELB (S, Regel, Bedrag) VALUES ('KAS', 1, 100)");
    }
    AdministratieKiezer k(o, m.dir, "ALFA");
    k.Laad();
    // Insert starts a new name, but none is typed. Kiezen must then open the current
    // administration ALFA and not treat it as newly made, which would bring up the take-over
    // question.
    k.ToetsInLijst(vk::Insert);
    EXPECT_EQ(k.knopTekst(), "Kiezen");
    EXPECT_TRUE(k.DrukKiezen()); // the screen closes and opens ALFA
    EXPECT_FALSE(k.nieuweAdministratieGemaakt());
    EXPECT_NE(o.banner, AdministratieKiezer::kVraagOvernemen);
    db::Connection c;
    c.open(alfa);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELB").toInt(), 1);
}

// A typed name that begins another administration's name but has no database of its own
// gets a row of its own; the row of the other one is not renamed to it.
TEST(AdministratieKiezer, ATypedNewNameDoesNotTakeOverTheRowUnderTheCursor)
{
    Map m;
    maakAdministratie(m.dir, "ALFA");
    // An administration that is listed from its summary file, without a database here.
    fs::create_directories(m.dir / "OUD");
    SchrijfOverzicht(m.dir / "OUD" / "OUD.txt", { "2007", "Oud BV", "Kade 1", "1234 AB", "Delft" });
    Omgeving o(m.dir);
    AdministratieKiezer k(o, m.dir, "ALFA");
    k.Laad();
    // The letter O leaves only OUD in the list. Unlike B and BETA in the test above, where the row
    // has a database, Enter here must ask about making O instead of opening the row found.
    typ(k, "O");
    ASSERT_EQ(k.rijen().size(), 1u);
    EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
    EXPECT_EQ(o.banner, "De administratie O bestaat niet, druk op Enter om deze nu aan te maken.");
    // The new row comes after OUD and becomes the current one. Its five fields are empty, which
    // shows that nothing was copied from OUD.
    ASSERT_EQ(k.rijen().size(), 2u);
    EXPECT_EQ(k.rijen()[0].naam, "OUD");
    EXPECT_EQ(k.rijen()[0].gegevens[1], "Oud BV");
    EXPECT_EQ(k.rijen()[k.huidigeRij()].naam, "O");
    EXPECT_EQ(k.rijen()[k.huidigeRij()].gegevens, (std::array<std::string, 5> {}));
    // Enter makes the typed name, not the other administration.
    EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
    EXPECT_TRUE(k.nieuweAdministratieGemaakt());
    EXPECT_TRUE(fs::exists(AdministratieBestand(m.dir, "O")));
    // OUD had no database before and must not get one from this Enter.
    EXPECT_FALSE(fs::exists(AdministratieBestand(m.dir, "OUD")));
}

// The settings name the administration to open at the next start: a name whose file
// could not be made must not get there.
TEST(AdministratieKiezer, AFailedCreationLeavesTheSettingsAlone)
{
    Map m;
    maakAdministratie(m.dir, "ALFA");
    // An ordinary file with the name of the wanted folder makes creating that folder fail, without
    // depending on the rights of the user who runs the test.
    tkrtest::writeFile(m.dir / "NIEUW", "geen map"); // the administration's folder cannot be made
    Omgeving o(m.dir);
    // Set beforehand, so that both an overwritten and a cleared setting would show up after the
    // failure.
    o.databaseNaam = "ALFA";
    AdministratieKiezer k(o, m.dir, "ALFA");
    maakNieuw(k);
    EXPECT_FALSE(k.nieuweAdministratieGemaakt());
    EXPECT_EQ(o.banner, "De administratie NIEUW kon niet worden aangemaakt.");
    EXPECT_TRUE(o.bannerRood);
    EXPECT_EQ(o.databaseNaam, "ALFA");

    // The same chooser is used again once the obstacle is gone. This shows that a failed attempt
    // leaves nothing behind that blocks the next one, and that the setting does change on success.
    fs::remove(m.dir / "NIEUW");
    maakNieuw(k);
    EXPECT_TRUE(k.nieuweAdministratieGemaakt());
    EXPECT_EQ(o.databaseNaam, "NIEUW");
}

TEST(AdministratieKiezer, TheTakeOverDialogueFillsTheNewAdministration)
{
    Map m;
    const auto oud = maakAdministratie(m.dir, "OUD");
    {
        db::Connection c;
        c.open(oud);
        // The source gets something for several of the steps: a company name, two ledger balances,
        // a relation, and an unpaid invoice of 12100 cents for that relation. The checks at the
        // end look for these in the new file.
        c.executeScript(R"SQL(
UPDATE TABELA SET bedrijf='Oud BV';
UPDATE TABELR SET bedrag=500 WHERE reken=1000;
UPDATE TABELR SET bedrag=121 WHERE reken=1300;
INSERT INTO TABELD (num, naam) VALUES (10, 'Jansen');
INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_Reke, SubAdmin, Relat, Faktuur, Datum, Bedrag, Omschrijv)
 VALUES ('VERKOO','V',1,1300,0,'D',10,100,'2007-03-01',12100,'fact 100');
)SQL");
    }
    Omgeving o(m.dir);
    AdministratieKiezer k(o, m.dir, "OUD");
    maakNieuw(k);
    ASSERT_EQ(o.banner, AdministratieKiezer::kVraagOvernemen);

    // Kiezen answers yes to the take-over, after which the list serves to pick the source.
    EXPECT_FALSE(k.DrukKiezen());
    EXPECT_EQ(o.banner, AdministratieKiezer::kVraagBron);
    // The new administration itself is refused as the source.
    typ(k, "NIEUW");
    EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
    EXPECT_EQ(o.banner, AdministratieKiezer::kVraagBron);
    // Five presses, one for each letter of NIEUW. The refused name stays in the search text, and
    // without clearing it OUD would be typed behind it.
    k.ToetsInLijst(vk::Backspace);
    k.ToetsInLijst(vk::Backspace);
    k.ToetsInLijst(vk::Backspace);
    k.ToetsInLijst(vk::Backspace);
    k.ToetsInLijst(vk::Backspace);
    typ(k, "OUD");
    EXPECT_FALSE(k.ToetsInLijst(vk::Enter));
    EXPECT_EQ(o.banner, "De gegevens uit OUD overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");

    const std::vector<std::string> vragen = {
        "Wilt u de bedrijfskenmerken overnemen in de administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de relaties overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de dagboeken overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de BTW-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de Artikel(groep)-en overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de Grootboek-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u de Saldigegevens overnemen in de nieuwe administratie ('Kiezen'=Ja,'Afsluiten'=Nee)",
        "Wilt u beginbalansgegevens uit deze administratie aanmaken ('Kiezen'=Ja,'Afsluiten'=Nee)",
        AdministratieKiezer::kVraagDatum,
    };
    // Each press says yes to the question on the screen, carries out its step and brings up the
    // next one. The first press therefore confirms OUD as the source and shows the first text of
    // the list, and the last one shows the question for the date. A red banner on the way would
    // mean that a step failed.
    for (const auto& v : vragen) {
        EXPECT_FALSE(k.DrukKiezen());
        EXPECT_EQ(o.banner, v);
        EXPECT_FALSE(o.bannerRood);
    }
    EXPECT_TRUE(k.datumZichtbaar());
    // The suggestion depends on the day of the run, so only its length is checked: ten characters,
    // as in 28-03-2008.
    EXPECT_EQ(k.voorgesteldeDatum().size(), 10u);
    // Two kinds of wrong date are told apart. Month 13 clears the field back to its mask, while
    // 31-02-2008, with a possible day and month that do not go together, stays in the field.
    // Neither closes the screen.
    EXPECT_FALSE(k.DatumEnter("28-13-2008"));
    EXPECT_EQ(o.banner, AdministratieKiezer::kVraagDatum);
    EXPECT_EQ(k.voorgesteldeDatum(), "__-__-____");
    EXPECT_FALSE(k.DatumEnter("31-02-2008"));
    EXPECT_EQ(k.voorgesteldeDatum(), "31-02-2008");
    // The first valid Enter finishes the take-over and shows its message; the same Enter again
    // closes the screen.
    EXPECT_FALSE(k.DatumEnter("28-03-2008"));
    EXPECT_EQ(o.banner, kMeldingAllesOvergenomen);
    EXPECT_TRUE(k.DatumEnter("28-03-2008"));
    EXPECT_EQ(o.diepte, 0);
    const auto a = k.Sluit();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->naam, "NIEUW");
    EXPECT_TRUE(a->nieuw);

    db::Connection c;
    c.open(AdministratieBestand(m.dir, "NIEUW"));
    EXPECT_EQ(c.scalar("SELECT bedrijf FROM TABELA").toText(), "Oud BV");
    EXPECT_EQ(c.scalar("SELECT naam FROM TABELD WHERE num=10").toText(), "Jansen");
    // The opening balance has three rows that add up to zero. One is invoice 100 with 12100 cents,
    // so the other two together come to -12100.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM TABELB").toInt(), 3);
    EXPECT_EQ(c.scalar("SELECT SUM(Bedrag) FROM TABELB").toInt(), 0);
    // Smallest and largest period joined as text, so "3-3" means that all rows are in period 3.
    // Both the invoice date and the entered date fall in March.
    EXPECT_EQ(c.scalar("SELECT min(Periode) || '-' || max(Periode) FROM TABELB").toText(), "3-3");
    EXPECT_EQ(c.scalar("SELECT Bedrag FROM TABELB WHERE Relat=10 AND Faktuur=100").toMoney(),
        Money::fromCents(12100));
}

TEST(AdministratieKiezer, AFailedCopyStepIsReportedAndTheQuestionStays)
{
    Map m;
    const auto oud = maakAdministratie(m.dir, "OUD");
    {
        db::Connection c;
        c.open(oud);
        // Current layout, so choosing it runs no upgrade that would make the table again.
        c.execute("UPDATE TABELA SET versienum=20181224");
        // Without this table in the source, the step for the articles has nothing to read and must
        // fail, while the questions before it are not affected.
        c.execute("DROP TABLE TABELF");
    }
    Omgeving o(m.dir);
    AdministratieKiezer k(o, m.dir, "OUD");
    maakNieuw(k);
    k.DrukKiezen();
    typ(k, "OUD");
    k.ToetsInLijst(vk::Enter);
    k.DrukKiezen(); // take over from OUD
    // Afsluiten says no to a single question and moves on to the next. Four presses lead past the
    // steps that are not tested here.
    for (int i = 0; i < 4; ++i)
        k.DrukAfsluiten(); // company data, relations, journals, VAT: no
    ASSERT_EQ(o.banner,
        "Wilt u de Artikel(groep)-en overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
    // Opens the new file with its own connection at each call, so the count is what is stored
    // there and not what the chooser may still hold.
    const auto artikelen = [&] {
        db::Connection c;
        c.open(AdministratieBestand(m.dir, "NIEUW"));
        return c.scalar("SELECT count(*) FROM TABELF").toInt();
    };
    const auto voor = artikelen();
    // The step fails, but the screen stays open, the busy depth is back at 0 and the number of
    // articles in the new file is the same as before.
    EXPECT_FALSE(k.DrukKiezen());
    EXPECT_EQ(o.banner, kMeldingOvernemenMislukt);
    EXPECT_TRUE(o.bannerRood);
    EXPECT_EQ(o.diepte, 0);
    EXPECT_EQ(artikelen(), voor);
    // The failed question still stands, so this press answers it with no, and the ledger question
    // follows.
    EXPECT_FALSE(k.DrukAfsluiten());
    EXPECT_EQ(o.banner,
        "Wilt u de Grootboek-gegevens overnemen in deze administratie ('Kiezen'=Ja,'Afsluiten'=Nee)");
}

// Choosing an administration completes its columns in its file: only under its lock. While
// another program holds it alone (a restore replacing it), or its lock file cannot be used,
// the file is left as it is and the banner gives the lock's reason; a program that merely
// has it open is no obstacle.
TEST(AdministratieKiezer, TheColumnRepairOfTheChosenFileTakesItsLock)
{
    // One situation for the lock. The name appears in the trace of a failure and also selects the
    // setup below, so changing it in the list means changing the comparisons too.
    struct Geval {
        const char* naam;
        const char* reden; // empty: repaired and opened
    };
    const Geval gevallen[] = {
        { "open in another program", "" },
        { "held alone by another program",
            "De database ALFA.db is niet bijgewerkt: een ander programma zet deze nu terug of vervangt deze. "
            "Kies de administratie opnieuw zodra dat klaar is." },
        { "a link in the lock file's place", "De database ALFA.db is niet bijgewerkt: het slotbestand kan niet "
                                              "worden gebruikt, het is een koppeling naar een ander bestand: " },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Map m;
        const auto alfa = maakAdministratie(m.dir, "ALFA");
        {
            db::Connection c;
            c.open(alfa);
            // With the current version number no upgrade runs, so the missing column telefax can
            // only come back through the column repair.
            c.execute("UPDATE TABELA SET versienum=20181224");
            c.execute("ALTER TABLE TABELI DROP COLUMN telefax");
        }
        Omgeving o(m.dir);
        AdministratieKiezer k(o, m.dir, "ALFA");
        k.Laad();
        const fs::path slotBestand = db::AdministrationLock::lockFileOf(alfa);
        // Declared in the loop body, so the other program's lock is held while the chooser handles
        // Enter and ends with this case.
        db::AdministrationLock ander;
        if (std::string(g.naam) == "open in another program")
            ASSERT_TRUE(ander.acquire(alfa));
        else if (std::string(g.naam) == "held alone by another program")
            ASSERT_TRUE(ander.acquireAlone(alfa));
        else
            fs::create_symlink(m.tmp / "buiten", slotBestand);
        // The whole content is kept, so that for a refused file a change in any byte shows, not
        // just one in the column.
        const std::string voor = tkrtest::readFile(alfa);

        EXPECT_FALSE(k.ToetsInLijst(vk::Enter));

        // The chooser's connection is closed first, and the check opens the file read-only, so the
        // comparison with the earlier content is not disturbed by the test itself.
        o.verbinding.close();
        db::Connection c;
        c.open(alfa, db::Connection::Mode::ReadOnly);
        if (*g.reden) {
            // The reason for the link ends with the path of the lock file, which lies in the
            // temporary folder and is known only at run time.
            const std::string reden = std::string(g.reden)
                + (std::string(g.naam) == "a link in the lock file's place" ? slotBestand.string() + "." : "");
            EXPECT_EQ(o.banner, reden);
            EXPECT_TRUE(o.bannerRood);
            EXPECT_EQ(tkrtest::readFile(alfa), voor) << "the file was written";
        } else {
            EXPECT_EQ(o.banner, "Telkaro 2010 gaat nu met ALFA werken.");
            EXPECT_EQ(c.scalar("SELECT count(*) FROM pragma_table_info('TABELI') WHERE name='telefax'").toInt(), 1);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(m.tmp / "buiten")));
        EXPECT_EQ(o.diepte, 0);
    }
}

// The folder starts with all rights for everyone, so the result shows that the rights of others
// are taken away: 0777 becomes 0770. The return value is 0 on success and something else for a
// folder that does not exist.
TEST(AdministratieKiezer, FolderRightsAndNames)
{
    tkrtest::TempDir tmp;
    const auto map = tmp / "gebruiker";
    fs::create_directories(map);
    fs::permissions(map, fs::perms::all);
    EXPECT_EQ(SetUsersPermission(map), 0);
    EXPECT_EQ(fs::status(map).permissions(), fs::perms::owner_all | fs::perms::group_all);
    EXPECT_NE(SetUsersPermission(tmp / "geen"), 0);

    for (const char* goed : { "DEMO", "ADMIN_2008", "a.b-c" })
        EXPECT_TRUE(IsGeldigeAdministratieNaam(goed)) << goed;
    // Refused are the empty name, the two special folder names, both kinds of path separator and a
    // space, since the name becomes part of a path.
    for (const char* fout : { "", ".", "..", "A/B", "A B", "x\\y" })
        EXPECT_FALSE(IsGeldigeAdministratieNaam(fout)) << fout;
}

// Asked beforehand whether it would refuse its close, the chooser gives the reason its close
// would give and changes nothing: the administration to open is stored by the close alone.
// Asked again after the damaged one's refusal, it lets the close go on, which opens DEMO and
// says so behind the reason.
TEST(AdministratieKiezer, TheRefusalAskedBeforehandGivesTheReasonAndChangesNothing)
{
    // One starting point for the question about closing. The reason serves twice: empty means that
    // closing is allowed, otherwise it is the exact banner text.
    struct Geval {
        const char* naam;
        const char* map; // the folder of the administrations
        const char* administratie;
        const char* reden; // empty: no refusal
    };
    const Geval gevallen[] = {
        { "a sound administration", "Database", "ALFA", "" },
        { "a damaged administration", "Database", "KAPOT",
            "De database KAPOT.db kan niet worden gebruikt: het bestand is geen database, of zo beschadigd "
            "dat het er geen meer lijkt." },
        { "no database folder", "Elders", "ALFA", "Dit is geen database-directory. Selecteer een andere map." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::TempDir tmp;
        const fs::path dir = tmp / g.map;
        maakAdministratie(dir, "ALFA");
        fs::create_directories(dir / "KAPOT");
        tkrtest::writeFile(AdministratieBestand(dir, "KAPOT"), "geen database");
        Omgeving o(dir);
        // The chooser is not loaded here, so the current name is the one passed in, and it must
        // still be that after the question.
        AdministratieKiezer k(o, dir, g.administratie);
        o.VerwijderMededeling();
        const std::string rust = o.banner;
        EXPECT_EQ(k.WeigertSluiten(), *g.reden != '\0');
        EXPECT_EQ(o.banner, *g.reden ? std::string(g.reden) : rust);
        EXPECT_EQ(o.databaseNaam, "");
        EXPECT_EQ(k.huidigeNaam(), g.administratie);
        // For KAPOT the refusal has already been given once, so this close goes through with DEMO.
        // The wrong folder is refused again and gives no administration, while ALFA simply closes.
        const auto a = k.Sluit();
        if (std::string(g.administratie) == "KAPOT") {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->naam, "DEMO");
            EXPECT_EQ(o.banner, std::string(g.reden) + AdministratieKiezer::kNuDemo);
        } else {
            EXPECT_EQ(a.has_value(), !*g.reden);
        }
    }
}
