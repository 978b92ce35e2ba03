// The route-list rows: what the service report adds, how the lists are read, and the
// row and list changes of the route-list screen.
#include "service/records/RouteLijst.h"
#include "common/state/SharedState.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

#include <algorithm>
#include <vector>

using namespace tkr;
using namespace tkr::service;

namespace {

// The tests share one regel, and voegToe changes it in place: date and mechanic are replaced for
// each row, while the quantities from SetUp go along unchanged. InSertRouteLijst can write to it
// too, as the empty date in the first test shows.
class RouteLijstRijen : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        // SB differs from ST and LV, and FI, DSF and ZOUT differ from each other, so a swap
        // between such columns would change the 100|2|3|25 that the first test reads back.
        regel.SB = "1";
        regel.ST = regel.LV = "0";
        regel.FI = "2";
        regel.DSF = "3";
        regel.ZOUT = "25";
        regel.Opmerking.clear();
    }
    // The customer of the report, added to the list of that date and mechanic.
    void voegToe(const std::string& naam, const std::string& datum, const std::string& monteur)
    {
        // InSertRouteLijst receives only the regel, so name, address and place reach it through
        // the session customer and have to be set before the call. The outer blanks are there to
        // be trimmed.
        tkrtest::WijzigKlant([&](auto& r) {
            r.Naam() = naam;
            r.Adres() = " Dorpsstraat 1 ";
            r.Plaats() = "Ede ";
        });
        regel.datum = datum;
        regel.monteurKort = monteur;
        routes.InSertRouteLijst(regel);
    }
    // The values of one column, joined by commas; sorted where the order is left open.
    static std::string kolom(RecordRef rs, const std::string& naam, bool sorteer = false)
    {
        std::vector<std::string> waarden;
        // The rewind makes the result independent of where an earlier reader left the record set.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            waarden.push_back(rs->operator[](naam).toText());
        if (sorteer)
            std::sort(waarden.begin(), waarden.end());
        std::string t;
        // The comma depends on the text gathered so far, not on the position, so empty values at
        // the front leave no trace: "" and "A" give "A".
        for (const auto& w : waarden)
            t += (t.empty() ? "" : ",") + w;
        return t;
    }
    RouteLijst routes;
    RouteRegel regel;
};

} // namespace

TEST_F(RouteLijstRijen, TheReportAddsOneRowWithTheTableCountAsID)
{
    // The table is empty here, so the count gives this row ID 0, and the next row gets 1.
    voegToe("Aalders", "", "JB");
    EXPECT_EQ(regel.datum, "01-01-1994") << "an empty report date becomes the first of 1994";
    voegToe("De Vries' Bakkerij en Banketbakkerij", " 03-04-2011 ", "JAN");
    // These 55 rows join another list. With the two rows before them the table holds 57, which
    // becomes the ID of "Laatste", although its own list has only one row by then.
    for (int i = 0; i < 55; ++i)
        voegToe("Klant " + std::to_string(i), "04-04-2011", "PK");
    voegToe("Laatste", "03-04-2011", "JAN");

    EXPECT_EQ(
        tekst("SELECT Sleutelveld || '|' || ID FROM RouteLijst WHERE Klant = 'Aalders'"), "1994-01-01 JB|0");
    // The quote stays as typed; the name keeps its first 24 characters.
    EXPECT_EQ(tekst("SELECT Sleutelveld || '|' || ID || '|' || Klant || '|' || Straat || '|' || Woonplaats "
                    "|| '|' || Monteur FROM RouteLijst WHERE ID = 1"),
        "2011-04-03 JAN|1|De Vries' Bakkerij en Ba|Dorpsstraat 1|Ede|JAN");
    EXPECT_EQ(tekst("SELECT ID FROM RouteLijst WHERE Klant = 'Laatste'"), "57")
        << "the count of the whole table, whatever list the row joins";
    EXPECT_EQ(
        tekst("SELECT SB || ST || LV || '|' || FI || '|' || DSF || '|' || ZOUT FROM RouteLijst WHERE ID = 1"),
        "100|2|3|25");
}

TEST_F(RouteLijstRijen, ListsAreReadNewestFirstOrTheirKeysOnly)
{
    voegToe("C", "03-04-2011", "JAN");
    voegToe("A", "02-04-2011", "PK");
    voegToe("B", "03-04-2011", "JAN");
    voegToe("D", "03-04-2011", "AB");
    // C was added first and had ID 0. With 9 it must come after B, which has 2, so "B,C,D,A" shows
    // keys running downwards and IDs upwards within one key.
    c().execute("UPDATE RouteLijst SET ID = 9 WHERE Klant = 'C'");

    struct Geval {
        const char* monteur;
        const char* datum;
        bool sleutels;
        const char* kolom;
        const char* verwacht;
    } gevallen[] = {
        { "", "", false, "Klant", "B,C,D,A" },
        { "", "", true, "Sleutelveld", "2011-04-02 PK,2011-04-03 AB,2011-04-03 JAN" },
        { "JAN", " 2011-04-03 ", false, "Klant", "B,C" },
        { "JAN", "", false, "Klant", "" }, // a key without a date
        { "JAN", "2011-04-03", true, "Sleutelveld", "2011-04-02 PK,2011-04-03 AB,2011-04-03 JAN" },
    };
    for (const auto& g : gevallen) {
        RecordRef rs = routes.GetRouteLijst(g.monteur, g.datum, g.sleutels);
        ASSERT_TRUE(rs.IsOpen());
        // DISTINCT leaves the order of the keys open.
        const std::string gelezen = kolom(rs, g.kolom, std::string(g.kolom) == "Sleutelveld");
        EXPECT_EQ(gelezen, g.verwacht) << g.monteur << "|" << g.datum << "|" << g.sleutels;
        EXPECT_TRUE(routes.CurrentRecord.IsOpen());
    }
    // Four rows, but B and C share a key, so three lists are counted.
    EXPECT_EQ(AantalRouteLijsten(), 3);
    // Without the table the next read has to fail, which is the only way here to reach the error
    // path.
    c().execute("DROP TABLE RouteLijst");
    RecordRef leeg = routes.GetRouteLijst("", "");
    ASSERT_TRUE(leeg.IsOpen()) << "an error gives an empty record set";
    EXPECT_TRUE(leeg->eof());
}

TEST_F(RouteLijstRijen, ChangesTouchTheChosenRowOfTheShownListOnly)
{
    // Two rows of one customer in one list with the same ID, and the same customer in
    // another list: the table count gave the same number twice.
    voegToe("Bakker", "03-04-2011", "JAN");
    voegToe("Smit", "03-04-2011", "JAN");
    voegToe("Bakker", "04-04-2011", "JAN");
    voegToe("Bakker", "03-04-2011", "JAN");
    c().execute("UPDATE RouteLijst SET ID = 3 WHERE Klant = 'Bakker'");
    // The condition may carry its own ORDER BY. The scalar takes the first row, so descending
    // rowids give the later Bakker and ascending ones the earlier.
    auto rij = [&](const char* waar) {
        return c().scalar("SELECT rowid FROM RouteLijst WHERE " + std::string(waar)).toInt();
    };
    const int64_t tweede = rij("Klant = 'Bakker' AND Sleutelveld = '2011-04-03 JAN' ORDER BY rowid DESC");
    const int64_t smit = rij("Klant = 'Smit'");
    const int64_t eerste = rij("Klant = 'Bakker' AND Sleutelveld = '2011-04-03 JAN' ORDER BY rowid");

    // The new ID is the place in the given sequence, counted from 1: tweede gets 1, smit 2 and
    // eerste 3. Rows are named by rowid because the ID is no longer unique within the list.
    HernummerRouteLijst("2011-04-03 JAN", { tweede, smit, eerste });
    EXPECT_EQ(tekst("SELECT group_concat(ID) FROM (SELECT ID FROM RouteLijst ORDER BY rowid)"), "3,2,3,1")
        << "the other list's Bakker keeps his number";

    // Both the rowid and the list key must match before a row goes. The rowid exists here, but
    // under the other key, so all four rows stay.
    routes.DeleteRouteLijst(eerste, "2011-04-04 JAN");
    EXPECT_EQ(tekst("SELECT count(*) FROM RouteLijst"), "4") << "the row is not in that list";
    routes.DeleteRouteLijst(eerste, "2011-04-03 JAN");
    EXPECT_EQ(tekst("SELECT group_concat(Sleutelveld || '/' || ID, ',') FROM (SELECT * FROM RouteLijst ORDER "
                    "BY rowid)"),
        "2011-04-03 JAN/2,2011-04-04 JAN/3,2011-04-03 JAN/1");

    VerwijderRouteLijst("2011-04-03 JAN");
    EXPECT_EQ(
        tekst("SELECT group_concat(Klant || ' ' || Sleutelveld) FROM RouteLijst"), "Bakker 2011-04-04 JAN");
}
