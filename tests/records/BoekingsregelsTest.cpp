/*
 * Checks how booking lines are stored, where the line number is also the position: inserting a
 * line moves the later ones up, whatever their journal. A test fills one line buffer and one
 * journal, hands them to a writer and then reads TABELB back, and sometimes also the record that
 * the writer returns. The writers share most rules but differ in the counter-account and in the
 * net amount, so the tables of cases run all of them side by side. Other tests check that a
 * refused or failed store leaves the numbering untouched, and that the bulk store for bank lines
 * matches the single one.
 */
#include "DataFixture.h"

#include "records/MutatieBoeken.h"

using namespace tkr;

namespace {

// The order matches the columns of expected values in the test tables, where index 0 is insert, 1
// replace and 2 extra.
enum class Schrijver { Insert, Replace, Extra };

// Holds the buffers that a test fills before it calls a writer. They keep their values between the
// cases of one test, so a case has to set every field that it depends on.
class Boekingsregels : public tkrtest::DataFixture {
protected:
    // Stores the line as line 2 with the given writer; line 1 is there to be copied
    // or moved, and for a replace line 2 exists already.
    void schrijf(Schrijver s)
    {
        // Starting empty makes the cases independent of each other. The line number set by the
        // caller is overwritten with 2 further on, so only the other fields of the buffer matter.
        c().execute("DELETE FROM TABELB");
        regel(1, "VERKOO", "V", 8001, "2024-03-01", 500, "", 0, 0, 1300, "boven");
        if (s == Schrijver::Replace)
            regel(2, "VERKOO", "V", 8001, "2024-03-01", 500, "", 0, 0, 1300, "oud");
        lijn.REGEL = "2";
        if (s == Schrijver::Insert)
            opgeslagen = mb.InSertMutatieBoeken(lijn, journaal);
        else if (s == Schrijver::Replace)
            opgeslagen = mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur(lijn, journaal);
        else
            opgeslagen = mb.InsertExtraBoekingsRegel(lijn, journaal);
    }

    void tienRegels()
    {
        // Odd numbers go to KAS and even ones to BANK, so that a move confined to one journal
        // would show. The table must not hold these numbers yet, as nothing is deleted here.
        for (int n = 1; n <= 10; ++n)
            regel(n, n % 2 ? "KAS" : "BANK", "N", 4000, "2024-03-01", 1000, "", 0, 0, 1000,
                "r" + std::to_string(n));
    }

    void dagboek(const char* code, const char* soort, const char* eigen)
    {
        // Leaves standaardRekening as it is; a test that depends on it sets it separately.
        journaal.code = code;
        journaal.soort = soort;
        journaal.rekening = eigen;
    }

    void buffer(const std::string& nr, const std::string& reken, const std::string& omschrijving)
    {
        // Fills only these fields. Relation, kind, VAT and invoice number keep what an earlier
        // case put there.
        lijn.REGEL = nr;
        lijn.REKEN = reken;
        lijn.DATUM = "15-03-2024";
        lijn.BEDRAG = Money::fromCents(2500);
        lijn.OMSCHRIJV = omschrijving;
    }

    // The line a test stores, its journal and what the file made of it.
    BoekingsregelRecord lijn;
    Boekingsdagboek journaal;
    OpgeslagenRegel opgeslagen;
    mutatieboeken mb;
};

TEST_F(Boekingsregels, InsertingAtFourMovesTheLinesAboveItInEveryJournal)
{
    tienRegels();
    dagboek("KAS", "N", "1000");
    buffer("4", "4300", "nieuw");
    mb.InSertMutatieBoeken(lijn, journaal);

    auto r = regels();
    ASSERT_EQ(r.size(), 11u);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(r[n - 1].first, n);
    EXPECT_EQ(r[3].second, "nieuw");
    EXPECT_EQ(r[2].second, "r3");
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(r[n].second, "r" + std::to_string(n)) << "old line " << n << " is now " << n + 1;
}

TEST_F(Boekingsregels, AFailedInsertLeavesTheNumberingAsItWas)
{
    tienRegels();
    const auto voor = regels();
    // The trigger refuses just this description. RAISE(ABORT) undoes only the statement that
    // fails, so lines moved by earlier statements go back only if the writer rolls them back
    // itself. Being TEMP, the trigger lives in the connection and not in the file.
    c().execute("CREATE TEMP TRIGGER weiger BEFORE INSERT ON TABELB WHEN NEW.OMSCHRIJV='fout' "
                "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    dagboek("KAS", "N", "1000");
    buffer("4", "4300", "fout");
    EXPECT_THROW(mb.InSertMutatieBoeken(lijn, journaal), db::DbError);
    EXPECT_EQ(regels(), voor);
}

TEST_F(Boekingsregels, ValuesThatAreNoNumberOrDateAreRefusedBeforeAnythingMoves)
{
    struct Geval {
        const char* wat;
        std::string regel, reken, datum, subadmin;
    };
    // Each case has one wrong value, so that the refusal can be put down to it. 43a0 starts with
    // digits but is no number, and 31-02-2024 has the right form but is no existing day.
    const Geval gevallen[] = {
        { "line number", "vier", "4300", "15-03-2024", "" },
        { "account", "4", "43a0", "15-03-2024", "" },
        { "date", "4", "4300", "31-02-2024", "" },
        { "relation kind", "4", "4300", "15-03-2024", "X" },
    };
    tienRegels();
    const auto voor = regels();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        dagboek("MEMORI", "N", "0");
        buffer(g.regel, g.reken, "nieuw");
        // Must come after buffer, which puts a valid date in the line.
        lijn.DATUM = g.datum;
        lijn.SUBADMIN = g.subadmin;
        EXPECT_THROW(mb.InSertMutatieBoeken(lijn, journaal), db::DbError);
        EXPECT_THROW(mb.InsertExtraBoekingsRegel(lijn, journaal), db::DbError);
        EXPECT_EQ(regels(), voor);
    }
}

TEST_F(Boekingsregels, ExtraLineTakesJournalOfTheLineAboveAndStepsTheNumber)
{
    tienRegels();
    c().execute("UPDATE TABELB SET ART_NUMMER=77 WHERE REGEL=4");
    dagboek("MEMORI", "N", "0");
    buffer("5", "4300", "tussen");
    opgeslagen = mb.InsertExtraBoekingsRegel(lijn, journaal);
    // The line is stored at 5, but the returned record already carries 6, ready for a next line
    // below it.
    EXPECT_EQ(opgeslagen.regel.REGEL, "6");
    auto rs = c().query("SELECT * FROM TABELB WHERE REGEL=5");
    EXPECT_EQ(rs["OMSCHRIJV"].toText(), "tussen");
    EXPECT_EQ(rs["S"].toText(), "BANK"); // line 4 was a BANK line
    EXPECT_EQ(rs["ART_NUMMER"].toInt(), 77);
    EXPECT_EQ(rs["REKEN"].toInt(), 4300);
    EXPECT_EQ(c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE REGEL=6").toText(), "r5");

    // Without a line above there is nothing to copy, and nothing moves.
    c().execute("DELETE FROM TABELB");
    tienRegels();
    c().execute("DELETE FROM TABELB WHERE REGEL=2");
    const auto voor = regels();
    buffer("3", "4300", "zonder");
    EXPECT_THROW(mb.InsertExtraBoekingsRegel(lijn, journaal), db::DbError);
    EXPECT_EQ(regels(), voor);
}

TEST_F(Boekingsregels, HighestLineNumber)
{
    // The result is the first free number after the last line: 1 for an empty table and 11 after
    // ten lines.
    EXPECT_EQ(mb.BepaalHoogsteRegelNr(), 1);
    tienRegels();
    EXPECT_EQ(mb.BepaalHoogsteRegelNr(), 11);
}

TEST_F(Boekingsregels, CounterAccountAndRelationKindInASalesJournal)
{
    struct Geval {
        const char* standaard;
        const char* reken;
        const char* soort;
        int64_t relatie;
        // expected counter-account by insert, replace, extra; and the kind stored
        int64_t tegen[3];
        const char* opgeslagen;
    };
    // A counter-account needs a relation: with relation 0 it stays 0. On the debtor line itself
    // the writers differ, as insert and replace store 1300 and extra stores 0. Kind C is not kept
    // in this sales journal and is stored empty.
    const Geval gevallen[] = {
        { "J", "1300", "D", 12, { 1300, 1300, 0 }, "D" },
        { "J", "8001", "", 12, { 1300, 1300, 1300 }, "" },
        { "J", "1600", "C", 12, { 1300, 1300, 1300 }, "" },
        { "N", "1300", "D", 12, { 0, 0, 0 }, "D" },
        { "J", "8001", "", 0, { 0, 0, 0 }, "" },
    };
    const Schrijver schrijvers[] = { Schrijver::Insert, Schrijver::Replace, Schrijver::Extra };
    for (const auto& g : gevallen) {
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(
                std::string(g.standaard) + " " + g.reken + " " + g.soort + " writer " + std::to_string(w));
            journaal.standaardRekening = std::string(g.standaard) == "J";
            dagboek("VERKOO", "V", "1300");
            buffer("2", g.reken, "regel");
            lijn.SUBADMIN = g.soort;
            lijn.RELAT = g.relatie;
            schrijf(schrijvers[w]);
            auto rs = c().query("SELECT * FROM TABELB WHERE REGEL=2");
            EXPECT_EQ(rs["TEGEN_REKE"].toInt(), g.tegen[w]);
            EXPECT_EQ(rs["SUBADMIN"].toText(), g.opgeslagen);
            EXPECT_EQ(rs["RELAT"].toInt(), g.relatie);
            // The returned counter-account follows its own rule, the same for all writers, and can
            // differ from the stored one. In the first case the extra line stores 0 but returns
            // 1300.
            const bool tegen = g.relatie && (std::string(g.standaard) == "J" || std::string(g.soort).empty());
            EXPECT_EQ(opgeslagen.tegenRekening, tegen ? 1300 : 0);
        }
    }
}

TEST_F(Boekingsregels, MemorialLinesWithoutRelationAreStoredNetOfVat)
{
    struct Geval {
        const char* soort;
        int64_t bedrag[3]; // insert, replace, extra
    };
    // The line is 121.00 including 21.00 VAT, so 10000 is the net amount. With kind D insert keeps
    // the full 12100, while replace and extra still store the net amount. The kind decides this
    // and not the relation number, which is 5 throughout.
    const Geval gevallen[] = { { "", { 10000, 10000, 10000 } }, { "D", { 12100, 10000, 10000 } } };
    const Schrijver schrijvers[] = { Schrijver::Insert, Schrijver::Replace, Schrijver::Extra };
    for (const auto& g : gevallen) {
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(std::string("kind '") + g.soort + "' writer " + std::to_string(w));
            dagboek("MEMORI", "N", "0");
            buffer("2", "4300", "memo");
            lijn.BEDRAG = Money::fromCents(12100);
            lijn.BTW_BEDRAG = Money::fromCents(2100);
            lijn.SUBADMIN = g.soort;
            lijn.RELAT = 5;
            schrijf(schrijvers[w]);
            EXPECT_EQ(c().scalar("SELECT BEDRAG FROM TABELB WHERE REGEL=2").toMoney(),
                Money::fromCents(g.bedrag[w]));
        }
    }
}

TEST_F(Boekingsregels, TextIsStoredAsTypedAndAnEmptyInvoiceNumberIsZero)
{
    dagboek("MEMORI", "N", "0");
    // Blanks at both ends are dropped, but the quote and the semicolon must arrive in the column
    // unchanged.
    buffer("1", "4300", "  't Hoekje; DROP TABLE x  ");
    lijn.FAKTUUR = "";
    opgeslagen = mb.InSertMutatieBoeken(lijn, journaal);
    EXPECT_EQ(opgeslagen.regel.FAKTUUR, "0");
    auto rs = c().query("SELECT * FROM TABELB WHERE REGEL=1");
    EXPECT_EQ(rs["OMSCHRIJV"].toText(), "'t Hoekje; DROP TABLE x");
    EXPECT_EQ(rs["FAKTUUR"].toInt(), 0);
    EXPECT_EQ(rs["DATUM"].toText(), "2024-03-15");
}

// An imported bank line is a line of its journal like a typed one: stored in bulk it holds
// in every column what the single store writes for the same line, the cost centre aside
// where the statement has none.
TEST_F(Boekingsregels, AnImportedLineHoldsWhatTheSingleStoreWritesForIt)
{
    struct Geval {
        bool metKostenplaats;
        const char* kostplaats; // as the bulk store leaves it
    };
    // With cost centres the bulk store writes 0, without them NULL. The column is therefore left
    // out of the comparison and checked by itself at the end.
    for (const Geval g : { Geval { true, "0" }, Geval { false, "NULL" } }) {
        SCOPED_TRACE(g.kostplaats);
        c().execute("DELETE FROM TABELB");
        dagboek("BANK", "N", "1100");
        buffer("1", "1300", "overboeking 4711");
        lijn.SUBADMIN = "D";
        lijn.RELAT = 5;
        lijn.FAKTUUR = "7";
        // The bulk store is given no article number, so the two lines can only match if it fills
        // in -2 by itself.
        lijn.ART_NUMMER = -2;
        mb.InSertMutatieBoeken(lijn, journaal);
        {
            // The bulk store runs inside a transaction of the caller, which must be committed for
            // the line to stay. The block ends both objects before the comparison reads the table.
            db::Transaction tx(c());
            mutatieboeken::Bankinvoer invoer(c(), "BANK", g.metKostenplaats);
            invoer.VoegToe(
                { 2, 1300, "D", 5, 7, "2024-03-15", Money::fromCents(2500), 1100, "overboeking 4711" });
            tx.commit();
        }
        std::string kolommen;
        // The column names come from the table itself, so a column added later is compared without
        // a change here. REGEL is left out because the two lines have different numbers.
        for (auto rs = c().query("SELECT name FROM pragma_table_info('TABELB') WHERE upper(name) NOT IN "
                                 "('REGEL','KOSTPLAATS')");
             !rs.eof(); rs.moveNext())
            kolommen += (kolommen.empty() ? "" : ",") + rs[0].toText();
        // INTERSECT keeps a row only if all columns are equal, so the count is 1 for a match and 0
        // otherwise. It also treats two NULLs as equal, which a comparison with = would not.
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM (SELECT " + kolommen
                         + " FROM TABELB WHERE REGEL=1 INTERSECT "
                           "SELECT "
                         + kolommen + " FROM TABELB WHERE REGEL=2)")
                      .toInt(),
            1);
        EXPECT_EQ(
            c().scalar("SELECT COALESCE(CAST(KOSTPLAATS AS TEXT),'NULL') FROM TABELB WHERE REGEL=2").toText(),
            g.kostplaats);
    }
}

} // namespace
