// The rules of the service report: its pages, the names of its files, the machine lines
// of a page and the values its entry column derives, on a small service database.
#include "common/state/MainWindowPort.h"
#include "service/report/ServiceMailContext.h"
#include "service/report/ServiceRapport.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

using namespace tkr;
using namespace tkr::service;

namespace {

// The expected titles follow from this name: its first word with the blank after it, then "
// Service Rapport" or " Bezoek Rapport", which explains the two blanks in a row.
const std::string kBedrijf = "Velmora Service en Techniek";

using RapportRegels = tkrtest::ServiceDatabase;

} // namespace

TEST_F(RapportRegels, SevenMachinesAPage)
{
    // The page count rounds up, so the eighth machine opens page 2 and the 71st page 11. A
    // customer without machines still has one page.
    struct Geval {
        int machines, paginas;
    } gevallen[] = { { 0, 1 }, { 7, 1 }, { 8, 2 }, { 70, 10 }, { 71, 11 } };
    for (const auto& g : gevallen)
        EXPECT_EQ(RapportPaginas(g.machines), g.paginas) << g.machines;

    // The buttons appear only when there is more than one page. With 15 machines there are three
    // pages, so page 2 offers both directions, while with 8 it is the last and can only go back.
    struct Knoppen {
        int pagina, machines;
        bool zichtbaar, volgende, vorige;
    } knoppen[] = { { 1, 7, false, false, false }, { 1, 8, true, true, false }, { 2, 8, true, false, true },
        { 2, 15, true, true, true } };
    for (const auto& k : knoppen) {
        const PaginaKnoppen uit = KnoppenVoor(k.pagina, k.machines);
        // The extra parentheses are needed: the preprocessor would otherwise take the commas
        // inside the braces as separators between macro arguments.
        EXPECT_EQ((std::array { uit.zichtbaar, uit.volgende, uit.vorige }),
            (std::array { k.zichtbaar, k.volgende, k.vorige }))
            << k.pagina << "/" << k.machines;
    }
}

TEST_F(RapportRegels, FileNamesStayOnePlainNameInTheMailFolder)
{
    tkrtest::WijzigKlant([&](auto& r) {
        r.Nummer() = "10.001";
        r.Naam() = " Bakker, \"De\" Boer/Zn ";
        r.Plaats() = "Ede";
        r.PlanWeken() = "12-19 38-19";
    });
    // The name is built from plan weeks, number, name and place, each followed by an underscore.
    // Comma, quotes and slash drop out, and the outer blanks are trimmed. With 1, 1 no page number
    // follows; with 3, 3 the name ends in 3.
    EXPECT_EQ(RapportBitmapNaam(1, 1), "12-19 38-19_10.001_Bakker De BoerZn_Ede_.bmp");
    // Building the file name also changes the session customer. Only the characters are removed
    // there; the outer blanks remain.
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), " Bakker De BoerZn ") << "the current customer loses them too";
    EXPECT_EQ(RapportBitmapNaam(3, 3), "12-19 38-19_10.001_Bakker De BoerZn_Ede_3.bmp");
    tkrtest::WijzigKlant([&](auto& r) {
        r.PlanWeken().clear();
        // Without its slash "../.." becomes four dots inside one longer name, so it can no longer
        // lead to another folder.
        r.Naam() = "../..";
        r.Plaats() = "..";
    });
    EXPECT_EQ(RapportBitmapNaam(1, 1), "_10.001_...._.._.bmp");

    const auto map = map_.path() / "mail-map";
    struct Geval {
        std::string naam;
        bool binnen;
    } gevallen[] = { { "_10.001_...._.._.pdf", true }, { "..", false }, { ".", false }, { "", false },
        { "../x.pdf", false }, { "a/b.pdf", false }, { std::string("a\0b", 3), false } };
    for (const auto& g : gevallen) {
        const auto pad = BestandInMap(map, g.naam);
        EXPECT_EQ(pad.has_value(), g.binnen) << g.naam;
        if (pad) {
            // The path must lie directly in the folder, not merely somewhere below it.
            EXPECT_EQ(pad->parent_path(), map);
        }
    }
}

TEST_F(RapportRegels, TheMachinesOfAPageLeaveTheCurrentMachineAlone)
{
    c().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    klant("10.001", "Bakker", "12-19", 9);
    // Nine machines make one full page of seven and a second of two. The ninth gets a kind that
    // Articles does not contain.
    for (int n = 1; n <= 9; ++n)
        machine("10.001", n, n == 9 ? "999.9999" : "001.0000", "01-06-2010", "J", "12-19");
    c().execute("UPDATE Machine SET Field5 = 'kelder', Field18 = '05-03-2019' WHERE Field3 = '9'");
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
    // The session gets its own machine and article after the rows are stored, and the last three
    // checks compare with these values: filling the lines must not leave a row's data behind in
    // the session.
    tkrtest::WijzigMachine([&](auto& r) {
        r.Soort() = "001.0000";
        r.SerieNummer() = "SN-thuis";
    });
    tkrtest::WijzigArtikel([&](auto& r) { r.ArticleType = "AQ-200"; });

    EXPECT_EQ(MachineRegels(1).size(), 7u);
    EXPECT_EQ(MachineRegels(1)[0],
        (std::array<std::string, 6> { "AQ-200", "Aqua", "Ontharder", "", "12-19", "05-03-2019" }))
        << "the last visit day first";
    const auto tweede = MachineRegels(2);
    ASSERT_EQ(tweede.size(), 2u);
    // Index 1 on the second page is machine 9. Its unknown kind leaves type, make and description
    // empty, but the line is still there with its place, weeks and day.
    EXPECT_EQ(tweede[1], (std::array<std::string, 6> { "", "", "", "kelder", "12-19", "05-03-2019" }))
        << "a kind that is not among the articles";
    // A page beyond the last machine gives an empty list and no failure.
    EXPECT_TRUE(MachineRegels(3).empty());
    EXPECT_EQ(HuidigeSessie().Machine().Soort(), "001.0000");
    EXPECT_EQ(HuidigeSessie().Machine().SerieNummer(), "SN-thuis");
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleType, "AQ-200");
}

TEST_F(RapportRegels, TheQuantitiesGiveTheRouteValuesAndTheTitle)
{
    RapportInvoer invoer(nullptr, kBedrijf);
    // Only reason 1 uses the quantity as SB, and only a quantity above zero makes the title a
    // service report. Reason 2 sets both ST and LV, 3 only ST, 4 only LV and 5 none of them.
    struct Geval {
        int reden;
        std::string box, sb, st, lv, titel;
    } gevallen[] = {
        { 1, "2", "2", "0", "0", "Velmora  Service Rapport" },
        { 1, "0", "0", "0", "0", "Velmora  Bezoek Rapport" },
        { 1, "", "0", "0", "0", "Velmora  Bezoek Rapport" },
        { 2, "2", "0", "1", "1", "Velmora  Bezoek Rapport" },
        { 3, "2", "0", "1", "0", "Velmora  Bezoek Rapport" },
        { 4, "1", "0", "0", "1", "Velmora  Bezoek Rapport" },
        { 5, "1", "0", "0", "0", "Velmora  Bezoek Rapport" },
    };
    for (const auto& g : gevallen) {
        // One invoer serves all cases, so each entry must also clear what the previous one set:
        // the LV of 1 from reason 4 has to be 0 again for reason 5.
        invoer.Waarden().redenID = g.reden;
        std::string box = g.box;
        invoer.LeveringEnter(5, box);
        const RouteRegel& route = invoer.Waarden().route;
        // The box is compared with the expected SB because the entry rewrites it: an empty box
        // becomes "0", and so does the 2 typed under a reason other than 1.
        EXPECT_EQ((std::array { box, route.SB, route.ST, route.LV, invoer.Waarden().titel }),
            (std::array { g.sb, g.sb, g.st, g.lv, g.titel }))
            << g.reden << " '" << g.box << "'";
    }
    EXPECT_EQ(TitelVoor("Velmora", false), "Velmora Bezoek Rapport") << "a name without a blank";

    // Boxes 6 and 7 are added together as numbers, so 2 and 1 give an FI of 3. An empty box 8 is
    // filled with "0", but box 11 stays empty on the screen while the stored quantity does become
    // 0.
    std::string voor = "2", na = "1", leeg = "", hoeveelheid = "";
    invoer.LeveringEnter(6, voor);
    invoer.LeveringEnter(7, na);
    EXPECT_EQ(invoer.Waarden().route.FI, "3");
    invoer.LeveringEnter(8, leeg);
    EXPECT_EQ(leeg, "0");
    EXPECT_EQ(invoer.Waarden().route.DSF, "0");
    invoer.LeveringEnter(11, hoeveelheid);
    EXPECT_EQ(hoeveelheid, "") << "the box stays empty";
    EXPECT_EQ(invoer.Waarden().vrijProduct.Hoeveelheid, "0");
}

TEST_F(RapportRegels, TheDateBoxAndTheRememberedDate)
{
    RapportInvoer invoer(nullptr, kBedrijf);
    std::string datum;
    // With 29 in the place of the month the entry counts as empty. In 31-02-2010 the month is
    // possible but the day does not exist, and that is the case that puts the message in panel 3.
    EXPECT_EQ(invoer.DatumEnter("12-29-2010", datum), RapportInvoer::Datum::Leeg);
    EXPECT_EQ(invoer.DatumEnter("31-02-2010", datum), RapportInvoer::Datum::Fout);
    EXPECT_EQ(
        HeadlessHoofdvenster().PanelText(3), "De datum is verkeerd ingevuld. Het moet bv zijn 29-12-2010");
    EXPECT_EQ(invoer.DatumEnter("29-12-2010", datum), RapportInvoer::Datum::Goed);
    EXPECT_EQ(invoer.Waarden().datum, "29-12-2010");
    // An accepted date is stored at once under key 1, where the day entry can find it again. The
    // count below shows that no other row received a value.
    EXPECT_EQ(tekst("SELECT Field3 FROM Rapport WHERE Field1 = '1'"), "29-12-2010");
    EXPECT_EQ(tekst("SELECT count(*) FROM Rapport WHERE Field3 IS NOT NULL"), "1");
}

TEST_F(RapportRegels, TheChoiceListsAndTheDayEntry)
{
    c().execute("INSERT INTO Monteur VALUES (1, 'Jan Boer', 'JB', '06-1234')");
    c().execute("INSERT INTO Factuur VALUES (1, 'Contant')");
    RapportInvoer invoer(nullptr, kBedrijf);
    struct Geval {
        int lijst;
        std::string tekst;
        bool genomen;
        std::string daarna;
    } gevallen[] = {
        { 0, "Kies hier een Medewerker", false, "Kies hier een Medewerker" },
        { 0, "Piet Smit", false, "Piet Smit" },
        { 0, " Jan Boer ", true, "Jan Boer" },
        { 3, "01 Contant", true, " Contant" }, // the running number goes, its blank stays
        { 3, "Op rekening", false, "Op rekening" },
    };
    for (const auto& g : gevallen) {
        // Inside this loop the name tekst is the text of the box and hides the fixture's query
        // function of the same name.
        std::string tekst = g.tekst;
        // A text is accepted only if it occurs in the list's table. A refused text stays in the
        // box unchanged; an accepted one is rewritten there, which is why the string is compared
        // after the call.
        EXPECT_EQ(invoer.KiesUitLijst(g.lijst, tekst), g.genomen) << g.tekst;
        EXPECT_EQ(tekst, g.daarna);
    }
    // List 0 is remembered under key 2 and list 3 under key 5, because key 1 belongs to the date.
    EXPECT_EQ(tekst("SELECT Field3 FROM Rapport WHERE Field1 = '2'"), "Jan Boer");
    EXPECT_EQ(tekst("SELECT Field3 FROM Rapport WHERE Field1 = '5'"), "Contant") << "stored trimmed";

    // The day entry comes back by key; a mechanic that has gone stops it.
    c().execute("UPDATE Rapport SET Field3 = 'Storing' WHERE Field1 = '4'");
    const auto vorige = invoer.DagInvoerOphalen();
    ASSERT_TRUE(vorige);
    EXPECT_EQ(vorige->monteur, "Jan Boer");
    EXPECT_EQ(vorige->reden, "Storing");
    EXPECT_EQ(vorige->facturatie, "Contant");
    c().execute("DELETE FROM Monteur");
    EXPECT_FALSE(invoer.DagInvoerOphalen());
}

// The report hands its appointment to the mail form it opens, where the firm's own data
// joins it; a mail form that another screen opens confirms nothing.
TEST_F(RapportRegels, TheAppointmentGoesOnlyWithTheMailTheReportOpens)
{
    c().execute("INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (1, 'bedrijfsnaam', 'Velmora BV'), "
                "(2, 'straat', 'Kade 1')");
    c().execute("INSERT INTO Monteur VALUES (1, 'Jan Boer', 'JB', '06-1234')");
    RapportInvoer invoer(nullptr, kBedrijf);
    std::string monteur = "Jan Boer", voor = "2", vrij = "Zout";
    // The choice has to succeed before the appointment is made: it brings in the mechanic's phone
    // number from the table, which nobody types here.
    ASSERT_TRUE(invoer.KiesUitLijst(0, monteur));
    invoer.LeveringEnter(6, voor);
    invoer.LeveringEnter(10, vrij);

    mail::MailContext rapport;
    rapport.product = Product::Service;
    // The order matters: AfspraakVoor first supplies the mechanic and the quantities, then
    // VulServiceMailContext adds the firm's name and street to an appointment that is already
    // there.
    rapport.afspraak = AfspraakVoor(invoer.Waarden());
    VulServiceMailContext(rapport);
    ASSERT_TRUE(rapport.afspraak);
    EXPECT_EQ((std::array { rapport.afspraak->monteurNaam, rapport.afspraak->monteurTelefoon,
                  rapport.afspraak->voorFilters, rapport.afspraak->vrijProduct,
                  rapport.afspraak->bedrijfsNaam, rapport.afspraak->bedrijfsStraat }),
        (std::array<std::string, 6> { "Jan Boer", "06-1234", "2", "Zout", "Velmora BV", "Kade 1" }));

    mail::MailContext ander;
    ander.product = Product::Service;
    // Without an appointment the filling creates none, but the context itself still gets the
    // firm's name.
    VulServiceMailContext(ander);
    EXPECT_FALSE(ander.afspraak);
    EXPECT_EQ(ander.bedrijfsNaam, "Velmora BV");
}

// A choice is broken into the lines of its column at blanks and after a "/", never inside
// a word that fits a line.
TEST(KnipVoorKolom, BreaksBetweenWords)
{
    // The width in twips decides how many characters fit on a line. With 11 a line the word of 23
    // letters is cut into 11, 11 and 1. Each line, the last one too, ends in a carriage return and
    // line feed, but an empty text gives no line at all.
    struct Geval {
        const char* tekst;
        int twips;
        const char* lijnen;
    } gevallen[] = {
        { "Binnen garantie", 1095, "Binnen\r\ngarantie\r\n" }, // 11 a line
        { "Servicebeurt/Levering producten", 1575, "Servicebeurt/\r\nLevering\r\nproducten\r\n" },
        { "Jan Boer", 1455, "Jan Boer\r\n" }, // fits: one line
        { "Regeneratiezoutlevering", 1095, "Regeneratie\r\nzoutleverin\r\ng\r\n" }, // longer than a line
        { "ab  cd", 250, "ab\r\ncd\r\n" }, // 2 a line: the blanks at the break go
        { "", 1095, "" },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(KnipVoorKolom(g.tekst, g.twips), g.lijnen) << g.tekst;
}

TEST_F(RapportRegels, ThePageTitleWhenItLoads)
{
    // Without a title yet, the page uses the first nine characters of the firm's name, "Velmora S"
    // or "Aqua Best", or the full name when losseKlant is set. A title that the entry column has
    // already made is taken over as it is.
    struct Geval {
        std::string bedrijf, titel;
        bool losseKlant;
        std::string uit;
    } gevallen[] = {
        { "Velmora Service", "", false, "Velmora S Bezoek Rapport" },
        { "Aqua Best Service", "", false, "Aqua Best Bezoek Rapport" }, // the ninth character a blank
        { "Velmora Service", "", true, "Velmora Service Bezoek Rapport" },
        { "Velmora Service", "Velmora  Service Rapport", false, "Velmora  Service Rapport" },
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(PaginaTitel(g.losseKlant, g.bedrijf, g.titel), g.uit) << g.bedrijf << " " << g.losseKlant;
    }
}
