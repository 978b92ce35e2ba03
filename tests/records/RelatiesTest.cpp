/*
 * Checks reading, writing, deleting and searching of debtors, creditors and sub-administrations,
 * which live in three tables with the same columns as far as used here. Some tests call the shared
 * data functions with a relation kind, others go through the classes, which keep the current
 * relation in Relatie and its number in Nummer. A read fills those two, and a later write takes
 * its values from them. Booking lines in TABELB decide whether a relation may be deleted.
 */
#include "DataFixture.h"

#include "records/Relaties.h"

using namespace tkr;

namespace {

using data::RelatieSoort;

class Relaties : public tkrtest::DataFixture {
protected:
    // Ties a relation kind to its table and to the letter that marks its booking lines.
    struct Soort {
        RelatieSoort soort;
        const char* tabel;
        const char* letter;
    };
    static std::vector<Soort> soorten()
    {
        return { { RelatieSoort::Debiteur, "TABELD", "D" }, { RelatieSoort::Crediteur, "TABELI", "C" },
            { RelatieSoort::SubAdministratie, "TABELS", "S" } };
    }

    // Adds a relation whose bank, giro, discount and date fields are filled, so a test can see
    // whether they are kept, cleared or carried over. The table name is joined into the statement
    // because a bound parameter can't stand for a table.
    void relatie(const char* tabel, int64_t nr, const std::string& naam)
    {
        c().execute(std::string("INSERT INTO ") + tabel
                + " (NUM, NAAM, ADRES, PLAATS, SLEUTEL_1, BANK, GIRO, DEB_G_REKR, DEB_G_PERC, DAT_EERSTE) "
                  "VALUES (?,?,'Dorpsstraat "
                  "1','Amersfoort','SLEUTEL','NL01BANK','1234567','G-REK',5,'2021-03-05')",
            { nr, naam });
    }
};

TEST_F(Relaties, ANewRelationCarriesNothingOverFromTheOneReadBeforeIt)
{
    for (const auto& s : soorten()) {
        SCOPED_TRACE(s.tabel);
        relatie(s.tabel, 1, "Eerste");
        // The same record is used for the read and for the new relation on purpose: it still holds
        // the bank and giro of number 1 when number 2 is written.
        RelatieRecord record;
        ASSERT_TRUE(data::HaalRelatie(s.soort, 1, &record).IsOpen());
        EXPECT_EQ(record.BANK, "NL01BANK");
        // The card of a new relation fills what it shows and stores it.
        record.NAAM = "Tweede";
        record.DAT_EERSTE = "";
        // With the last argument true, the fields left over from the earlier read are stored as
        // NULL, and the bank is emptied in the caller's record as well.
        data::SchrijfRelatie(s.soort, 2, record, true);
        auto rs = c().query(std::string("SELECT * FROM ") + s.tabel + " WHERE NUM=2");
        EXPECT_EQ(rs["NAAM"].toText(), "Tweede");
        EXPECT_TRUE(rs["BANK"].isNull());
        EXPECT_TRUE(rs["GIRO"].isNull());
        EXPECT_TRUE(rs["DEB_G_REKR"].isNull());
        EXPECT_TRUE(rs["DEB_G_PERC"].isNull());
        EXPECT_TRUE(record.BANK.empty());
        // The first relation keeps its own values.
        EXPECT_EQ(
            c().scalar(std::string("SELECT BANK FROM ") + s.tabel + " WHERE NUM=1").toText(), "NL01BANK");
    }
}

TEST_F(Relaties, TextIsStoredAsTypedAndNumbersKeepEveryDigit)
{
    Debiteuren deb;
    deb.Relatie.NAAM = "'t Hoekje";
    deb.Relatie.PC = "38'11 AB";
    deb.Relatie.TELEFOON = "033-1234567890123"; // 17 characters, the column holds 15
    deb.Relatie.BET_TERMIJ = 14;
    deb.Relatie.DAT_WIJZIG = "07-03-2024";
    deb.InSertDebiteuren(40000);
    EXPECT_EQ(deb.Nummer, 40000);
    // Emptied first, so the values checked below can come from nowhere but the stored row.
    deb = {};
    auto r = deb.GetDebiteuren(40000);
    ASSERT_TRUE(r.IsOpen());
    EXPECT_TRUE(r.HeeftRij());
    // The row is handed to the caller in the returned recordset; the object's own CurrentRecord
    // stays closed.
    EXPECT_FALSE(deb.CurrentRecord.IsOpen());
    EXPECT_EQ(deb.Nummer, 40000);
    EXPECT_EQ(deb.Relatie.NAAM, "'t Hoekje");
    EXPECT_EQ(deb.Relatie.PC, "38'11 AB");
    EXPECT_EQ(deb.Relatie.TELEFOON, "033-12345678901");
    EXPECT_EQ(deb.Relatie.BET_TERMIJ, 14);
    EXPECT_EQ(deb.Relatie.DAT_WIJZIG, "07-03-2024");

    // An insert of a number that exists overwrites that row.
    deb.Relatie.NAAM = "Anders";
    deb.InSertDebiteuren(40000);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELD WHERE NUM=40000").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT NAAM FROM TABELD WHERE NUM=40000").toText(), "Anders");
}

TEST_F(Relaties, ReplaceWritesTheCurrentRelationAndFillsAnEmptyCreationDate)
{
    Debiteuren deb;
    relatie("TABELD", 5, "Vijf");
    // Sets up two fields that a write treats differently when they are empty: a stored amount and
    // a missing creation date.
    c().execute("UPDATE TABELD SET DEB_KORTIN=2.5, DAT_EERSTE=NULL WHERE NUM=5");
    deb.GetDebiteuren(5);
    EXPECT_EQ(deb.Relatie.C_AANMANEN, "N"); // flags never set read as "N"
    EXPECT_EQ(deb.Relatie.DEB_G_PERC, 5);
    deb.Relatie.NAAM = "Vijf nieuw";
    // An empty amount leaves the stored 2.5 alone, while an empty creation date is filled with
    // today's date.
    deb.Relatie.DEB_KORTIN = "";
    deb.Relatie.DAT_EERSTE = "";
    // The row written is number 5, the one read last.
    deb.ReplaceDebiteuren(999); // the argument is not used
    auto rs = c().query("SELECT * FROM TABELD WHERE NUM=5");
    EXPECT_EQ(rs["NAAM"].toText(), "Vijf nieuw");
    EXPECT_DOUBLE_EQ(rs["DEB_KORTIN"].toDouble(), 2.5);
    EXPECT_EQ(rs["DAT_EERSTE"].toText(), data::VandaagIso());
    EXPECT_EQ(rs["BANK"].toText(), "NL01BANK");
}

TEST_F(Relaties, ARelationThatIsNotThereIsNotFound)
{
    Debiteuren deb;
    Crediteuren cre;
    SubAdministraties sub;
    // Values set beforehand show that a failed read leaves the current relation and its number
    // untouched.
    deb.Relatie.NAAM = cre.Relatie.NAAM = sub.Relatie.NAAM = "blijft";
    deb.Nummer = cre.Nummer = sub.Nummer = 3;

    // A missing debtor gives an open recordset without rows, while the other two classes return
    // "niets". Callers can't test all three in the same way, except with a check such as HeeftRij.
    auto d = deb.GetDebiteuren(99);
    EXPECT_FALSE(d.HeeftRij());
    ASSERT_TRUE(d.IsOpen());
    EXPECT_TRUE(d->eof());

    EXPECT_TRUE(cre.GetCrediteuren(99).IsNiets());
    EXPECT_TRUE(sub.GetSubAdministraties(99).IsNiets());
    for (const auto* r : { &deb.Relatie, &cre.Relatie, &sub.Relatie })
        EXPECT_EQ(r->NAAM, "blijft");
    for (int64_t n : { deb.Nummer, cre.Nummer, sub.Nummer })
        EXPECT_EQ(n, 3);

    // The names run against the numbers, so finding number 1 first shows that the list for number
    // 0, which holds all creditors, is not sorted by name.
    relatie("TABELI", 1, "B");
    relatie("TABELI", 2, "A");
    auto alle = cre.GetCrediteuren(0);
    EXPECT_EQ(alle->recordCount(), 2u);
    EXPECT_EQ((*alle)["NUM"].toInt(), 1);
    EXPECT_TRUE(alle.HeeftRij());
}

TEST_F(Relaties, ARelationWithBookingLinesIsNotDeleted)
{
    for (const auto& s : soorten()) {
        SCOPED_TRACE(s.tabel);
        relatie(s.tabel, 8, "Acht");
        regel(1, "MEMORI", "N", 1300, "2024-03-01", 100, s.letter, 8);
        EXPECT_FALSE(data::VerwijderRelatie(s.soort, 8));
        EXPECT_EQ(c().scalar(std::string("SELECT COUNT(*) FROM ") + s.tabel + " WHERE NUM=8").toInt(), 1);
        // With the booking lines gone the same delete succeeds. It also frees line number 1 for
        // the next kind in the loop.
        c().execute("DELETE FROM TABELB");
        EXPECT_TRUE(data::VerwijderRelatie(s.soort, 8));
        EXPECT_EQ(c().scalar(std::string("SELECT COUNT(*) FROM ") + s.tabel + " WHERE NUM=8").toInt(), 0);
    }
}

// A debtor or creditor is also shown with lines of other kinds: an invoice line, or a
// line on its ledger card whose relation kind is empty. Deleting it would drop those
// lines out of every list that joins the relation table.
TEST_F(Relaties, ARelationIsKeptWhileAnyLineShowsItsNumber)
{
    struct Geval {
        RelatieSoort soort;
        const char* tabel;
        const char* subadmin; // of the one booking line with relation 8
        int64_t tegen;
        bool blijft;
    };
    // A debtor is held by a line with an empty kind, with or without counter-account, and by an
    // invoice line "F". A line of kind "C" with number 8 belongs to creditor 8 and doesn't hold
    // debtor 8. A sub-administration is not held by a line with an empty kind.
    const Geval gevallen[] = {
        { RelatieSoort::Debiteur, "TABELD", "", 1300, true },
        { RelatieSoort::Debiteur, "TABELD", "", 0, true },
        { RelatieSoort::Debiteur, "TABELD", "F", 0, true },
        { RelatieSoort::Debiteur, "TABELD", "C", 0, false },
        { RelatieSoort::Crediteur, "TABELI", "", 1600, true },
        { RelatieSoort::Crediteur, "TABELI", "D", 0, false },
        { RelatieSoort::SubAdministratie, "TABELS", "", 1300, false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tabel) + " kind '" + g.subadmin + "'");
        relatie(g.tabel, 8, "Acht");
        regel(1, "MEMORI", "N", 1300, "2024-03-01", 100, g.subadmin, 8, 0, g.tegen);
        // In the cases that expect a deletion, this line shows that the relation number is
        // compared too.
        regel(2, "MEMORI", "N", 1300, "2024-03-01", 100, "", 9, 0, 1300); // another relation's line
        // VerwijderRelatie returns true when the row was deleted, hence the negation.
        EXPECT_EQ(data::VerwijderRelatie(g.soort, 8), !g.blijft);
        EXPECT_EQ(c().scalar(std::string("SELECT COUNT(*) FROM ") + g.tabel + " WHERE NUM=8").toInt(),
            g.blijft ? 1 : 0);
        c().execute("DELETE FROM TABELB");
        c().execute(std::string("DELETE FROM ") + g.tabel);
    }
}

TEST_F(Relaties, SearchMatchesKeyNameAddressAndPlaceLiterally)
{
    relatie("TABELS", 1, "Van den Berg");
    relatie("TABELS", 2, "100% Schoon");
    relatie("TABELS", 3, "Bakker_Zn");
    // Number 3 now differs from the others in address, place and key, so a hit can be traced to
    // one column.
    c().execute("UPDATE TABELS SET ADRES='Bergweg 2', PLAATS='Utrecht', SLEUTEL_1='X' WHERE NUM=3");
    SubAdministraties sub;
    struct Geval {
        const char* woord;
        std::vector<int64_t> nummers;
    };
    // "berg" finds number 1 by its name and number 3 by its address Bergweg, whatever the case.
    // The percent sign and the underscore stand for themselves, and an empty word gives the full
    // list.
    const Geval gevallen[] = { { "berg", { 1, 3 } }, { "0%", { 2 } }, { "r_Z", { 3 } }, { "", { 1, 2, 3 } },
        { "amersfoort", { 1, 2 } } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.woord);
        auto r = sub.ZoekSubadministratiesRegels(g.woord);
        std::vector<int64_t> n;
        // A fresh recordset already stands on its first row, so no moveFirst is needed. The
        // numbers are compared in the order read, which fixes the order of the list as well.
        for (; !r->eof(); r->moveNext())
            n.push_back((*r)["Nummer"].toInt());
        EXPECT_EQ(n, g.nummers);
        EXPECT_EQ(r->fieldCount(), 10u);
    }
}

} // namespace
