// The service database as the first start makes it, read back with the sqlite3 shell.
#include "service/layout/ServiceLayout.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tkr;

namespace {

// The column names of a table as the sqlite3 shell's PRAGMA table_info gives them.
std::vector<std::string> kolommenVolgensShell(const std::filesystem::path& bestand, const std::string& tabel)
{
    std::string uit;
    // EXPECT_EQ and not ASSERT_EQ: a fatal assertion returns without a value, which a function
    // with a return type cannot do. After a failed run the function goes on and gives the names it
    // could read.
    EXPECT_EQ(
        tkrtest::runProgram({ "sqlite3", bestand.string(), "PRAGMA table_info(" + tabel + ");" }, &uit), 0);
    std::vector<std::string> namen;
    std::istringstream regels(uit);
    for (std::string regel; std::getline(regels, regel);) {
        // cid|name|type|notnull|dflt_value|pk
        const auto a = regel.find('|');
        // Without a first bar a is npos and a + 1 wraps round to 0; this search then finds nothing
        // either, and the test below drops the line. From "0|ID|INTEGER|0||1" come a = 1 and b =
        // 4, so substr(2, 2) gives "ID".
        const auto b = regel.find('|', a + 1);
        if (a != std::string::npos && b != std::string::npos)
            namen.push_back(regel.substr(a + 1, b - a - 1));
    }
    return namen;
}

// Gives n + 1 names, since ID comes in front of the numbered ones: velden(3) is ID, Field1,
// Field2, Field3.
std::vector<std::string> velden(int n)
{
    std::vector<std::string> v { "ID" };
    for (int i = 1; i <= n; ++i)
        v.push_back("Field" + std::to_string(i));
    return v;
}

} // namespace

TEST(ServiceLayout, TheNewDatabaseHoldsEveryServiceTableWithItsColumns)
{
    if (!tkrtest::haveProgram("sqlite3"))
        GTEST_SKIP() << "no sqlite3 shell";
    tkrtest::TempDir map;
    // Nothing here makes the folder ZeptDatabase, so the call has to create it along with the
    // file.
    const auto bestand = map.path() / "ZeptDatabase" / "Zept.db";
    service::MaakServiceBestand(bestand);

    const std::vector<std::pair<std::string, std::vector<std::string>>> verwacht = {
        { "Klanten", velden(34) },
        { "Machine", velden(19) },
        { "ServHis", velden(15) },
        { "Rapport", velden(3) },
        { "Articles", { "ArticleNummer", "ArticleOmschrijving", "ArticleMerk", "ArticleType" } },
        { "Factuur", { "ID", "FactuurOmschrijving" } },
        { "Monteur", { "ID", "MonteurNaam", "MonteurKort", "MonteurTelefoon" } },
        { "KantoorMW", { "ID", "KMNaam", "KMKort" } },
        { "Reden", { "ID", "RedenOmschrijving" } },
        { "Status", { "ID", "StatusOmschrijving" } },
        { "Telefoonboek", { "ID", "Naam", "TelefoonNummer", "Omschrijving" } },
        { "Telefoon", { "PoortNummer", "VoorCijfer" } },
        { "OVERIGE", { "ID", "Omschrijving", "Waarde" } },
        { "ToonWeek", { "ID", "Field1", "Field2" } },
        { "RouteLijst",
            { "ID", "Sleutelveld", "Klant", "Straat", "Woonplaats", "Monteur", "SB", "ST", "LV", "FI", "DSF",
                "ZOUT", "Opmerkingen" } },
        { "Agenda",
            { "ID", "DatumInvoer", "DatumLimiet", "MedeWerker", "Bedrijfsnr", "BedrijfsNaam", "Plaats",
                "Bericht", "AgendaKleur" } },
        { "mailadres", { "ID", "Naam", "mailAdres", "Omschrijving" } },
        { "mailboek", { "ID", "Naam", "mailboek", "Omschrijving" } },
    };
    // The lists are compared in order, so a column that moved counts as a difference too.
    // table_info prints no rows for an unknown table, so a missing one shows up as an empty list.
    for (const auto& [tabel, kolommen] : verwacht)
        EXPECT_EQ(kolommenVolgensShell(bestand, tabel), kolommen) << tabel;
    EXPECT_EQ(service::ServiceTabellen().size(), verwacht.size()) << "no table beyond these";

    // The rows the screens update but never insert, and counters that the database assigns.
    std::string uit;
    tkrtest::runProgram(
        { "sqlite3", bestand.string(),
            "SELECT group_concat(Field1) FROM Rapport; SELECT count(*) FROM ToonWeek WHERE ID = 1 "
            "AND Field1 IS NULL; SELECT RedenOmschrijving FROM Reden WHERE ID = 1; "
            "INSERT INTO Klanten (Field1) VALUES ('10.001'); INSERT INTO Klanten (Field1) "
            "VALUES ('10.002'); SELECT group_concat(ID) FROM Klanten;" },
        &uit);
    // Each SELECT prints one line and an INSERT prints none. The closing "1,2" shows that the two
    // customers, inserted without an ID, were numbered by the database from 1.
    EXPECT_EQ(uit, "1,2,3,4,5\n1\nServicebeurt/Levering producten\n1,2\n");
}

TEST(ServiceLayout, AnExistingFileIsNeverMadeAnew)
{
    tkrtest::TempDir map;
    const auto bestand = map.path() / "Zept.db";
    tkrtest::writeFile(bestand, "klantgegevens");
    EXPECT_THROW(service::MaakServiceBestand(bestand), db::DbError);
    // The content has to stay as it was, so the refusal must come before anything is written to
    // the path.
    EXPECT_EQ(tkrtest::readFile(bestand), "klantgegevens");
}
