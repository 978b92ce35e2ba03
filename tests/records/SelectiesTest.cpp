#include "DataFixture.h"

#include "records/MutatieBoeken.h"

#include <algorithm>
#include <strings.h>

using namespace tkr;

namespace {

class Selecties : public tkrtest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        c().execute("INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) VALUES (12, 'Jansen', 'J', 30)");
        c().execute(
            "INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) VALUES (13, 'Pietersen', 'N', 30)");
        // nr, journal, kind, account, date, cents, relation kind, relation, invoice, counter-account
        regel(1, "KAS", "N", 4000, "2024-02-01", 1000, "", 0, 0, 1000, "kantoor");
        regel(2, "KAS", "N", 4300, "2023-12-31", 1000, "", 0, 0, 1000);
        regel(3, "MEMORI", "N", 4000, "2024-03-01", 1000);
        regel(4, "BAL", "B", 1000, "2024-01-01", 50000);
        regel(5, "VERKOO", "V", 1300, "2024-04-01", 12100, "D", 12, 0, 1300);
        regel(6, "VERKOO", "V", 8001, "2024-04-01", -10000, "", 12, 0, 0);
        regel(7, "FAKTUU", "F", 1300, "2024-05-01", 2000, "D", 12, 42);
        regel(8, "FAKTUU", "F", 8001, "2024-05-01", -2000, "F", 12, 42);
        regel(9, "FAKTUU", "F", 1300, "2023-06-01", 300, "D", 12, 41);
        regel(10, "FAKTUU", "F", 1300, "2025-01-15", 400, "D", 12, 43);
        regel(11, "INKOOP", "I", 7001, "2024-06-01", 500, "C", 12, 0, 1600);
        regel(12, "KAS", "N", 1300, "2024-06-10", -2000, "D", 12, 42, 1000);
        regel(13, "KAS", "N", 1300, "2024-06-11", -50, "D", 13, 44, 1000);
    }

    static std::vector<int64_t> nummers(RecordRef r, bool sorteer = true)
    {
        std::vector<int64_t> n;
        for (r->moveFirst(); !r->eof(); r->moveNext())
            n.push_back((*r)["REGEL"].toInt());
        if (sorteer)
            std::sort(n.begin(), n.end());
        return n;
    }

    mutatieboeken mb;
};

TEST_F(Selecties, TheCommandCodeAndSearchTermsChooseTheLines)
{
    struct Geval {
        const char* code;
        std::array<const char*, 5> z;
        const char* factuur;
        const char* rekening;
        int64_t relatie;
        std::vector<int64_t> regels;
    };
    const Geval gevallen[] = {
        // invoice journal: all lines of the year when slot 3 is "F", else the debtor lines
        { "menuknop1", { "FAKTUU", "F", "1300", "F", "" }, "", "", 0, { 7, 8 } },
        { "menuknop1", { "FAKTUU", "F", "1300", "", "" }, "", "", 0, { 7 } },
        { "menuknop1", { "FAKTUU", "F", "1300", "", "x" }, "0042", "", 0, { 7 } },
        { "menuknop1", { "FAKTUU", "F", "1300", "F", "x" }, "42", "", 0, { 8 } },
        // without own account the invoice's debtor line is found at any date
        { "menuknop1", { " FAKTUU ", "F", "0", "", "x" }, "0041", "", 0, { 9 } },
        { "menuknop1", { "VERKOO", "V", "1300", "", "" }, "", "", 0, { 5, 6 } },
        { "menuknop1", { "BAL", "B", "0", "", "" }, "", "", 0, { 4 } },
        { "menuknop1", { "KAS", "N", "1000", "", "" }, "", "", 0, { 1, 12, 13 } },
        { "menuknop1", { "MEMORI", "N", "0", "", "" }, "", "", 0, { 3 } },
        { "menuknop2", { "KAS", "N", "1000", "", "" }, "", "", 0, { 1, 4, 12, 13 } },
        { "menuknop2", { "FAKTUU", "F", "1300", "", "" }, "", "", 0, { 7, 8 } },
        { "menuknop33", { "", "", "", "", "42" }, "", "", 0, { 8 } },
        { "menuknop34", { "FAKTUU", "F", "1300", "F", "x" }, "42", "", 0, { 8 } },
        // relations: lines up to the end of the booking year, earlier years included
        { "menuknop512", { "", "", "", "", "12" }, "", "", 12, { 5, 7, 9, 12 } },
        { "menuknop513", { "", "", "", "12", "" }, "", "", 12, { 5, 7, 9, 12 } },
        // (lines without relation kind that carry a counter-account count as well)
        { "menuknop514", { "", "", "", "", "" }, "", "", 0, { 1, 2, 5, 7, 9, 12, 13 } },
        { "menuknop522", { "", "", "", "", "12" }, "", "", 12, {} },
        { "menuknop61", { "", "F", "", "", "" }, "", "", 0, { 7, 9 } },
        { "menuknop65", { "FAKTUU", "F", "1300", "", "" }, "", "", 0, { 7, 8 } },
        // ledger account: own lines at any date, counter-account lines within the year
        { "menuknop71", { "", "", "", "", "" }, "", "1000", 0, { 1, 4, 12, 13 } },
        { "menuknop71", { "", "", "", "", "" }, "", "1300", 0, { 5, 7, 9, 10, 12, 13 } },
        { "menuknop101", { "KAS", "N", "1000", "", "" }, "", "", 0, { 1, 4, 12, 13 } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(
            std::string(g.code) + " " + g.z[0] + "/" + g.z[1] + "/" + g.z[2] + "/" + g.z[3] + "/" + g.z[4]);
        mb.Opdracht = g.code;
        mb.Factuur = g.factuur;
        mb.Rekening = g.rekening;
        mb.Relatie = g.relatie;
        auto r = mb.GetMutatieBoeken(g.z[0], g.z[1], g.z[2], g.z[3], g.z[4]);
        ASSERT_TRUE(r.IsOpen());
        EXPECT_EQ(nummers(r), g.regels);
        EXPECT_EQ(mb.Zoekterm[0], data::Trim(g.z[0]));
    }
}

TEST_F(Selecties, OrderAndJoinedColumns)
{
    mb.Opdracht = "menuknop33";
    EXPECT_EQ(nummers(mb.GetMutatieBoeken("", "", "", "", ""), false),
        (std::vector<int64_t> { 4, 1, 3, 5, 6, 7, 8, 11, 12, 13 }));

    mb.Opdracht = "menuknop1";
    auto r = mb.GetMutatieBoeken("KAS", "N", "1000", "", "");
    EXPECT_EQ(nummers(r, false), (std::vector<int64_t> { 1, 12, 13 }));
    r->moveFirst();
    EXPECT_EQ((*r)["REKEN"].toInt(), 4000);
    EXPECT_EQ((*r)["NAAMREKENI"].toText(), "Loonkosten");
    EXPECT_EQ((*r)["BEDRAG"].toMoney(), Money::fromCents(1000)); // the line's amount, not the account's
}

TEST_F(Selecties, ReminderTotalsPerDebtorWithOverdueLines)
{
    mb.Opdracht = "menuknop62";
    auto r = mb.GetMutatieBoeken("FAKTUU", "F", "1300", "", "");
    ASSERT_EQ(r->recordCount(), 1u); // debtor 13 gets no reminders
    EXPECT_EQ((*r)["RELAT"].toInt(), 12);
    EXPECT_EQ((*r)["NAAM"].toText(), "Jansen");
    EXPECT_EQ((*r)["totaal"].toMoney(), Money::fromCents(12100 + 2000 + 300 + 400 - 2000));
}

TEST_F(Selecties, ReminderCountsOnlyLinesPastThePaymentTerm)
{
    // Debtor 14 pays within 10 days, debtor 15 within 2.5; debtor 16 has only fresh lines.
    c().execute("INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) VALUES (14, 'Klaassen', 'J', 10)");
    c().execute("INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) VALUES (15, 'Bakker', 'J', 2.5)");
    c().execute("INSERT INTO TABELD (NUM, NAAM, C_AANMANEN, BET_TERMIJ) VALUES (16, 'Smit', 'J', 30)");
    const std::string vandaag = data::VandaagIso();
    struct Geval {
        int relatie, dagenGeleden;
        int64_t centen;
    };
    const Geval gevallen[] = { { 14, 0, 1 }, { 14, 10, 2 }, { 14, 11, 4 }, { 14, 400, 8 }, { 15, 2, 16 },
        { 15, 3, 32 }, { 16, 29, 64 } };
    int64_t nummer = 100;
    for (const auto& g : gevallen) {
        ++nummer;
        const std::string datum
            = c().scalar("SELECT date(?, ?)", { vandaag, "-" + std::to_string(g.dagenGeleden) + " days" })
                  .toText();
        regel(nummer, "FAKTUU", "F", 1300, datum, g.centen, "D", g.relatie, nummer);
    }
    mb.Opdracht = "menuknop62";
    auto r = mb.GetMutatieBoeken("FAKTUU", "F", "1300", "", "");
    std::vector<std::pair<int64_t, int64_t>> totalen;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        totalen.push_back({ (*r)["RELAT"].toInt(), (*r)["totaal"].toMoney().cents() });
    const std::vector<std::pair<int64_t, int64_t>> verwacht
        = { { 12, 12100 + 2000 + 300 + 400 - 2000 }, { 14, 4 + 8 }, { 15, 32 } };
    EXPECT_EQ(totalen, verwacht);
}

TEST_F(Selecties, NoRuleGivesAnUnopenedRecordsetAndClearsTheSlots)
{
    mb.Opdracht = "menuknop999";
    mb.Zoekterm = { "KAS", "N", "1000", "x", "y" };
    auto r = mb.GetMutatieBoeken("", "", "", "", "");
    EXPECT_FALSE(r.IsOpen());
    EXPECT_FALSE(r.IsNiets());
    EXPECT_THROW(r->eof(), db::DbError);
    EXPECT_EQ(mb.Zoekterm, (std::array<std::string, 5> {}));
    EXPECT_FALSE(mb.CurrentRecord.IsOpen());
}

TEST_F(Selecties, ValuesThatAreNoNumberAreRefused)
{
    mb.Opdracht = "menuknop1";
    mb.Factuur = "42 or 1=1";
    EXPECT_THROW(mb.GetMutatieBoeken("FAKTUU", "F", "0", "", "x"), db::DbError);
    EXPECT_THROW(mb.GetMutatieBoeken("KAS", "N", "1000 or 1", "", ""), db::DbError);
    Staat().AdministratieKenmerken.BoekjaarVan = "geen datum";
    EXPECT_THROW(mb.GetMutatieBoeken("KAS", "N", "1000", "", ""), db::DbError);
}

TEST_F(Selecties, SearchInTheOpenJournal)
{
    mb.Zoekterm[0] = "KAS";
    struct Geval {
        const char* tekst;
        std::vector<int64_t> regels;
    };
    const Geval gevallen[] = {
        { "kantoor", { 1, 2 } }, // description, and the account name of line 2
        { "loon", { 1 } }, // account name, any case
        { "-20.00", { 12 } }, // amount as shown
        { "11-06", { 13 } }, // date as shown
        { "44", { 13 } }, // invoice number
        { "%", {} }, // a pattern sign is searched as itself
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        mb.Opdracht = "ZoekenNaar";
        EXPECT_EQ(nummers(mb.ZoekMutatieRegels(g.tekst)), g.regels);
        EXPECT_EQ(mb.Opdracht, "menuknop1");
    }
    EXPECT_FALSE(mb.ZoekMutatieRegels("kantoor").IsOpen());
}

TEST_F(Selecties, InvoiceLookupsAndTheFourPassesOfTheBalances)
{
    mb.Opdracht = "menuknop1";
    EXPECT_EQ(nummers(mb.GetMutatieGegevensbijFactuurNr(" 42 ")), (std::vector<int64_t> { 7 }));
    mb.Opdracht = "menuknop61";
    EXPECT_FALSE(mb.GetMutatieGegevensbijFactuurNr("42").IsOpen());

    EXPECT_EQ(nummers(mb.GetAlleMutatieBoeken("0", "0")).size(), 10u);
    EXPECT_FALSE(mb.GetAlleMutatieBoeken("0", "1000").IsOpen());

    Staat().AdministratieKenmerken.VanDatum = "01-07-2024";
    EXPECT_EQ(nummers(mb.GetAlleMutatieBoekenSaldivdRekeningen(0)), (std::vector<int64_t> { 4 }));
    EXPECT_EQ(Staat().AdministratieKenmerken.VanDatum, "01-01-2024");
    EXPECT_EQ(nummers(mb.GetAlleMutatieBoekenSaldivdRekeningen(3)), (std::vector<int64_t> { 1, 11, 12, 13 }));
}

TEST_F(Selecties, AllLinesAndThePassesComeInTheirOrder)
{
    // Two lines of one date stored in the file against their line order.
    regel(21, "MEMORI", "N", 4000, "2024-04-01");
    regel(14, "MEMORI", "N", 4000, "2024-04-01");
    EXPECT_EQ(nummers(mb.GetAlleMutatieBoeken("0", "0"), false),
        (std::vector<int64_t> { 4, 1, 3, 5, 6, 14, 21, 7, 8, 11, 12, 13 }));

    const auto kolom = [](RecordRef r, const char* naam) {
        std::vector<int64_t> uit;
        for (r->moveFirst(); !r->eof(); r->moveNext())
            uit.push_back((*r)[naam].toInt());
        return uit;
    };
    EXPECT_EQ(kolom(mb.GetAlleMutatieBoekenSaldivdRekeningen(1), "REKEN"),
        (std::vector<int64_t> { 1300, 1300, 1300, 1300, 4000, 4000, 4000, 4000, 7001, 8001, 8001 }));
    EXPECT_EQ(kolom(mb.GetAlleMutatieBoekenSaldivdRekeningen(3), "TEGEN_REKE"),
        (std::vector<int64_t> { 1000, 1000, 1000, 1600 }));
}

TEST_F(Selecties, ArticleLinesOfAnInvoiceKeepTheFreeTextLines)
{
    c().execute("UPDATE TABELB SET ART_NUMMER=1 WHERE REGEL=8");
    regel(14, "FAKTUU", "F", 8001, "2024-05-01", -100, "F", 12, 42, 0, "vrije tekst");
    c().execute("UPDATE TABELB SET ART_NUMMER=-1 WHERE REGEL=14");
    regel(15, "FAKTUU", "F", 8001, "2025-05-01", -100, "F", 12, 42); // after the booking year
    auto r = mb.GetMutatiesbijFactuurNr("42");
    EXPECT_EQ(nummers(r, false), (std::vector<int64_t> { 8, 14 }));
    r->moveFirst();
    EXPECT_EQ((*r)["ART_NAAMLA"].toText(), "omschrijving van artikel 1");
    r->moveNext();
    EXPECT_EQ((*r)["ART_NUMMER"].toInt(), -1);
    EXPECT_EQ((*r)["ART_NAAMKO"].toText(), "temp");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELF").toInt(), 2); // the read wrote nothing
}

TEST_F(Selecties, TurnoverNeedsAnInvoiceJournal)
{
    c().execute("UPDATE TABELB SET ART_NUMMER=1, BTW_REK=1701 WHERE REGEL=8");
    auto r = mb.OmzetPerKlant(84);
    ASSERT_TRUE(r.IsOpen());
    EXPECT_EQ(r->recordCount(), 1u);
    EXPECT_EQ((*r)["ART_NAAMKO"].toText(), "artikel 1");
    EXPECT_EQ(mb.OmzetPerKlant(87)->recordCount(), 1u);

    c().execute("DELETE FROM TABELC WHERE DB_SOORT='F'");
    auto niets = mb.OmzetPerKlant(87);
    EXPECT_TRUE(niets.IsNiets());
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].tekst, "Er zijn geen gegevens van het soort 'F' aanwezig.");
}

// A long selection kept by the record class holds the keys of its rows and reads their
// values a block at a time; read so, it must give what the same statement read from
// the file gives: the rows, their order (rows that sort alike in line order), every
// value and the totals, whichever way the cursor goes.
// The line numbers a journal's screen reads first are those of its lines joined with the
// ledger, also when they are read without looking up each line's account: a line whose
// account the ledger lacks stays out, one whose account it holds twice comes twice.
TEST_F(Selecties, LineNumbersOfAJournalAreThoseOfItsLinesWithTheirAccounts)
{
    struct Geval {
        const char* wijziging;
        std::vector<int64_t> regels;
    };
    const Geval gevallen[] = {
        { "", { 1, 12, 13 } },
        { "DELETE FROM TABELR WHERE REKEN=4000", { 12, 13 } },
        { "INSERT INTO TABELR (REKEN, NAAMREKENI) VALUES (1300, 'Debiteuren bis')", { 1, 12, 12, 13, 13 } },
        { "UPDATE TABELB SET REKEN=NULL WHERE REGEL=13", { 1, 12 } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wijziging);
        db::Transaction tx(c());
        if (*g.wijziging)
            c().execute(g.wijziging);
        mb.Opdracht = "menuknop1";
        mb.Kolommen = { "REGEL" };
        mb.Vooruit = true;
        EXPECT_EQ(nummers(mb.GetMutatieBoeken("KAS", "N", "1000", "", ""), false), g.regels);
        mb.Kolommen.clear();
        EXPECT_EQ(nummers(mb.GetMutatieBoeken("KAS", "N", "1000", "", ""), false), g.regels);
    }
}

class LangeSelecties : public Selecties {
protected:
    void SetUp() override
    {
        Selecties::SetUp();
        // 1300 lines over six blocks (more than are kept), stored against their line order, most invoices
        // with several lines of one kind (rows that sort alike).
        db::Transaction tx(c());
        for (int64_t i = 0; i < 1300; ++i) {
            const int64_t nr = 1000 + (i * 389) % 1300;
            const bool kas = i % 2 == 0;
            regel(nr, kas ? "KAS" : "FAKTUU", kas ? "N" : "F", kas ? 4000 : 1300,
                "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15", 100 + i,
                kas ? "" : "D", i / 2 % 2 ? 12 : 13, i % 50, 1000, "regel " + std::to_string(nr));
        }
        tx.commit();
    }

    using Rij = std::vector<db::Value>;
    static std::vector<Rij> alleRijen(RecordRef r)
    {
        std::vector<Rij> uit;
        for (r->moveFirst(); !r->eof(); r->moveNext()) {
            Rij rij;
            for (size_t k = 0; k < r->fieldCount(); ++k)
                rij.push_back((*r)[k]);
            uit.push_back(std::move(rij));
        }
        return uit;
    }
};

TEST_F(LangeSelecties, KeptRowsReadByTheBlockAreTheRowsOfTheStatement)
{
    struct Geval {
        const char* code;
        std::array<const char*, 5> z;
    };
    const Geval gevallen[] = {
        { "menuknop1", { "KAS", "N", "1000", "", "" } }, // the cash journal
        { "menuknop514", { "", "", "", "", "" } }, // items of all debtors
        { "menuknop515", { "", "", "", "", "" } }, // items per invoice
        { "menuknop33", { "", "", "", "", "" } }, // the mutation overview
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        mb.Opdracht = g.code;
        mb.Vooruit = true;
        const auto verwacht = alleRijen(mb.GetMutatieBoeken(g.z[0], g.z[1], g.z[2], g.z[3], g.z[4]));
        mb.Vooruit = false;
        RecordRef r = mb.GetMutatieBoeken(g.z[0], g.z[1], g.z[2], g.z[3], g.z[4]);
        ASSERT_TRUE(r->paged());
        ASSERT_GT(verwacht.size(), 256u); // past the first block
        ASSERT_EQ(r->recordCount(), verwacht.size());
        ASSERT_EQ(alleRijen(r), verwacht);

        // Backwards from the end, and by number in a scattered order (blocks read anew
        // once others took their place).
        const size_t bedrag = [&] {
            for (size_t k = 0; k < r->fieldCount(); ++k)
                if (strcasecmp(r->fieldName(k).c_str(), "BEDRAG") == 0)
                    return k;
            return r->fieldCount();
        }();
        ASSERT_LT(bedrag, r->fieldCount());
        int64_t totaal = 0, verwachtTotaal = 0;
        for (const Rij& rij : verwacht)
            verwachtTotaal += rij[bedrag].toInt();
        r->moveLast();
        for (size_t i = verwacht.size(); i-- > 0; r->movePrevious()) {
            ASSERT_FALSE(r->bof());
            ASSERT_EQ((*r)[bedrag], verwacht[i][bedrag]) << i;
            totaal += (*r)[bedrag].toInt();
        }
        EXPECT_TRUE(r->bof());
        EXPECT_EQ(totaal, verwachtTotaal);
        for (size_t i = 0; i < verwacht.size(); i += 37) {
            const size_t rij = (i * 7919) % verwacht.size();
            r->move(rij);
            Rij gelezen;
            for (size_t k = 0; k < r->fieldCount(); ++k)
                gelezen.push_back((*r)[k]);
            EXPECT_EQ(gelezen, verwacht[rij]) << rij;
            EXPECT_EQ(r->at(rij, bedrag), verwacht[rij][bedrag]) << rij;
        }
    }
}

TEST_F(LangeSelecties, NarrowKeptSelectionReadOnAfterASearch)
{
    // Only the columns a screen shows, kept by the block, against the same read forward.
    mb.Opdracht = "menuknop515";
    mb.Kolommen = { "REGEL", "BEDRAG", "NAAM" };
    mb.Vooruit = true;
    const auto verwacht = alleRijen(mb.GetMutatieBoeken("", "", "", "", ""));
    mb.Vooruit = false;
    RecordRef r = mb.GetMutatieBoeken("", "", "", "", "");
    ASSERT_TRUE(r->paged());
    ASSERT_EQ(r->fieldCount(), 3u);
    ASSERT_EQ(r->recordCount(), verwacht.size());

    // Half-way into the second block a search runs, then the list is read on.
    std::vector<Rij> gelezen;
    for (r->moveFirst(); gelezen.size() < 300; r->moveNext())
        gelezen.push_back({ (*r)[0], (*r)[1], (*r)[2] });
    mb.Zoekterm[0] = "KAS";
    mb.Opdracht = "ZoekenNaar";
    std::vector<int64_t> inBestand;
    const auto bestand = c().query("SELECT REGEL FROM TABELB WHERE S='KAS' AND OMSCHRIJV LIKE 'regel 16%' "
                                   "ORDER BY REGEL");
    for (const auto rij : bestand.rows())
        inBestand.push_back(rij[0].toInt());
    ASSERT_FALSE(inBestand.empty());
    EXPECT_EQ(nummers(mb.ZoekMutatieRegels("regel 16")), inBestand);
    for (; !r->eof(); r->moveNext())
        gelezen.push_back({ (*r)[0], (*r)[1], (*r)[2] });
    EXPECT_EQ(gelezen, verwacht);
}

} // namespace
