// The item lists over real booking lines: which lines count, with which sign, the
// opening-balance rule, the payment date, the running balances of the ledger card, the
// totals of all relations and their prints.
#include "bookkeeping/items/Posten.h"
#include "tests/bookkeeping/items/PostenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tkr;
using namespace tkr::posten;

namespace tkrtest {
namespace {

class PostenTest : public PostenFixture { };

// The cells of `kolommen` of each row, joined by "|".
std::vector<std::string> kort(const Rijen& rijen, std::initializer_list<size_t> kolommen)
{
    std::vector<std::string> uit;
    for (const Rij& r : rijen) {
        std::string t;
        // The separator test compares column numbers, not positions, so the first column may not
        // be listed twice. An empty cell keeps its place: columns 0, 4, 5 of an unpaid invoice 3
        // give "3|20.00|", and at() throws when a row is shorter than the column asked for.
        for (size_t k : kolommen)
            t += (k == *kolommen.begin() ? "" : "|") + r.at(k);
        uit.push_back(t);
    }
    return uit;
}

// Amounts go in as whole cents and come out as text with two decimals, so 12100 is expected as
// 121.00. The designated initializers must keep the order in which Lijn declares its fields. A
// line without .datum is expected to show 15-03-2024.
struct PostGeval {
    const char* naam;
    Soort soort;
    std::vector<Lijn> lijnen;
    // Also decides the second check: with true, the test demands that the open view of the same
    // lines is empty. A case that sets it may therefore hold settled invoices only.
    bool alle;
    std::vector<std::string> rijen; // invoice|amount|payment date|paid|balance
};

// Paid is the payment with its sign turned, and balance is amount minus paid: debtor payments of
// -50.00 and -50.00 on 121.00 show paid 100.00 and balance 21.00. For the creditor a payment of
// 50.00 on -200.00 shows paid -50.00 and balance -150.00. The separator and totals rows belong to
// the result, so they are part of the expectation.
TEST_F(PostenTest, ItemsOfOneRelationCountEachLineByItsKindAndJournal)
{
    // The opening-balance pair uses the same two lines under two kinds of relation: a B and a V
    // line of 100.00 each on invoice 8 give 100.00 for a debtor but 200.00 for an other relation.
    // In the creditor case the payment has no .subadmin, only .tegen 1600, and still counts, while
    // the F line of -9.99 leaves the amount at -200.00.
    const std::vector<PostGeval> gevallen = {
        { "two payments: the one with the higher line number gives the date", Soort::Debiteur,
            { { .soort = "F", .bedrag = 12100, .relat = 1, .subadmin = "D", .datum = "2019-02-01", .faktuur = 5,
                  .regel = 10 },
                { .soort = "N", .bedrag = -5000, .relat = 1, .subadmin = "D", .datum = "2019-03-15", .faktuur = 5,
                    .regel = 30 },
                { .soort = "N", .bedrag = -5000, .relat = 1, .subadmin = "D", .datum = "2019-03-01", .faktuur = 5,
                    .regel = 40 } },
            false,
            { "5|121.00|01-03-2019|100.00|21.00", "-------------|-------------||-------------|-------------",
                "totaal|121.00||100.00|21.00" } },
        { "invoice 0 is a row of its own, first; an unpaid invoice shows paid 0.00", Soort::Debiteur,
            { { .soort = "F", .bedrag = 2000, .relat = 1, .subadmin = "D", .faktuur = 3, .regel = 1 },
                { .soort = "V", .bedrag = 5000, .relat = 1, .subadmin = "D", .faktuur = 0, .regel = 2 } },
            false,
            { "0|50.00||0.00|50.00", "3|20.00||0.00|20.00",
                "-------------|-------------||-------------|-------------", "totaal|70.00||0.00|70.00" } },
        { "an opening balance carries the debtor's invoice once", Soort::Debiteur,
            { { .soort = "B", .bedrag = 10000, .relat = 1, .subadmin = "D", .faktuur = 8, .regel = 2 },
                { .soort = "V", .bedrag = 10000, .relat = 1, .subadmin = "D", .faktuur = 8, .regel = 1 } },
            false, { "8|100.00||0.00|100.00", "-------------|-------------||-------------|-------------",
                       "totaal|100.00||0.00|100.00" } },
        { "other relations have no opening-balance rule", Soort::Sub,
            { { .soort = "B", .bedrag = 10000, .relat = 1, .subadmin = "S", .faktuur = 8, .regel = 2 },
                { .soort = "V", .bedrag = 10000, .relat = 1, .subadmin = "S", .faktuur = 8, .regel = 1 } },
            false, { "8|200.00||0.00|200.00", "-------------|-------------||-------------|-------------",
                       "totaal|200.00||0.00|200.00" } },
        { "creditor: a payment without kind counts, an F line of kind C does not", Soort::Crediteur,
            { { .soort = "I", .bedrag = -20000, .relat = 1, .subadmin = "C", .faktuur = 4, .regel = 1 },
                { .soort = "N", .bedrag = 5000, .tegen = 1600, .relat = 1, .faktuur = 4, .regel = 2 },
                { .soort = "F", .bedrag = -999, .relat = 1, .subadmin = "C", .faktuur = 4, .regel = 3 } },
            false, { "4|-200.00|15-03-2024|-50.00|-150.00",
                       "-------------|-------------||-------------|-------------", "totaal|-200.00||-50.00|-150.00" } },
        { "a paid invoice is open no more; the full view shows it with balance 0.00", Soort::Debiteur,
            { { .soort = "F", .bedrag = 12100, .relat = 1, .subadmin = "D", .faktuur = 5, .regel = 1 },
                { .soort = "N", .bedrag = -12100, .relat = 1, .subadmin = "D", .faktuur = 5, .regel = 2 },
                { .soort = "F", .bedrag = 4, .relat = 1, .subadmin = "D", .faktuur = 6, .regel = 3 },
                { .soort = "N", .bedrag = -4, .relat = 1, .subadmin = "D", .faktuur = 6, .regel = 4 } },
            true,
            { "5|121.00|15-03-2024|121.00|0.00", "6|0.04|15-03-2024|0.04|0.00",
                "-------------|-------------||-------------|-------------", "totaal|121.04||121.04|0.00" } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Empties the lines table first, so the cases can reuse relation 1 and the same invoice
        // and line numbers without adding to each other's totals.
        nieuweLijnen(g.lijnen);
        EXPECT_EQ(kort(RelatiePosten(c(), g.soort, 1, g.alle), { 0, 4, 5, 7, 8 }), g.rijen);
        // Settled invoices leave no separator or totals row behind either: the open view is wholly
        // empty, not a list with a zero total.
        if (g.alle) {
            EXPECT_TRUE(RelatiePosten(c(), g.soort, 1, false).empty()) << "nothing open";
        }
    }
}

TEST_F(PostenTest, AnItemRowShowsTheInvoiceItsJournalsAndTheDescriptionOfItsInvoiceLine)
{
    // Invoice 9 has no description on its own line, so the text must come from the line of
    // relation 2 with the same invoice number. That line has amount 0 and lends only its text. The
    // lines of 2019 count although they lie before the booking year; the one of 2025 does not.
    nieuweLijnen({ { .soort = "F", .bedrag = 12100, .relat = 1, .subadmin = "D", .datum = "2019-02-01", .faktuur = 5,
                       .regel = 10, .omschrijving = "Levering mei" },
        { .soort = "N", .bedrag = -5000, .relat = 1, .subadmin = "D", .datum = "2019-03-15", .faktuur = 5, .regel = 30,
            .omschrijving = "Betaling" },
        // An invoice whose lines carry no description takes the first one of its number.
        { .soort = "V", .bedrag = 700, .relat = 1, .subadmin = "D", .faktuur = 9, .regel = 50 },
        { .soort = "N", .bedrag = 0, .relat = 2, .subadmin = "D", .faktuur = 9, .regel = 51,
            .omschrijving = "Omschrijving van een ander" },
        { .soort = "F", .bedrag = 100, .relat = 1, .subadmin = "D", .datum = "2025-01-01", .faktuur = 10,
            .regel = 60 } }); // after the booking year
    const Rijen rijen = RelatiePosten(c(), Soort::Debiteur, 1, false);
    // Two items, the separator and the totals row; invoice 10 would make it five. The assertion
    // stops the test before the indexing below can run past the end.
    ASSERT_EQ(rijen.size(), 4u);
    // The description and first date come from the F line, the second date and journal KAS from
    // the payment. The last cell numbers the rows from 1.
    EXPECT_EQ(rijen[0],
        (Rij { "5", "Levering mei", "01-02-2019", "FAKTUU", "121.00", "15-03-2019", "KAS", "50.00", "71.00", "1" }));
    EXPECT_EQ(rijen[1],
        (Rij { "9", "Omschrijving van een ander", "15-03-2024", "VERKOO", "7.00", "", "", "0.00", "7.00", "2" }));
    // This is a global that the list reads when it formats, so the same lines now give "121,00".
    // It needs no restoring here, because SetUp puts the point back before each test of this
    // fixture.
    DecimaalTeken = ",";
    EXPECT_EQ(RelatiePosten(c(), Soort::Debiteur, 1, false)[0][4], "121,00");
}

TEST_F(PostenTest, LedgerCardRunsABalancePerInvoiceAndDropsSettledInvoicesInTheOpenView)
{
    nieuweLijnen({
        { .soort = "F", .bedrag = 12100, .relat = 1, .subadmin = "D", .faktuur = 1, .regel = 12 },
        { .soort = "N", .bedrag = -5000, .relat = 1, .subadmin = "D", .faktuur = 1, .regel = 13 },
        { .soort = "N", .bedrag = -7100, .relat = 1, .subadmin = "D", .faktuur = 1, .regel = 14 },
        // A sales invoice: its payments sort before it.
        { .soort = "V", .bedrag = 12100, .relat = 1, .subadmin = "D", .faktuur = 2, .regel = 15 },
        { .soort = "N", .bedrag = -5000, .relat = 1, .subadmin = "D", .faktuur = 2, .regel = 16 },
        { .soort = "N", .bedrag = -7100, .relat = 1, .subadmin = "D", .faktuur = 2, .regel = 17 },
        // Carried in by an opening balance, with a 0.00 opening line before it.
        { .soort = "B", .bedrag = 0, .relat = 1, .subadmin = "D", .faktuur = 3, .regel = 18 },
        { .soort = "B", .bedrag = 10000, .relat = 1, .subadmin = "D", .faktuur = 3, .regel = 19 },
        { .soort = "F", .bedrag = 10000, .relat = 1, .subadmin = "D", .faktuur = 3, .regel = 20,
            .omschrijving = "Een omschrijving van meer dan dertig tekens lang" },
    });
    const Rijen alle = GrootboekKaart(c(), Soort::Debiteur, 1, true);
    EXPECT_EQ(kort(alle, { 1, 5, 7 }),
        (std::vector<std::string> { "12|121.00|121.00", "13|-50.00|71.00", "14|-71.00|0.00", "16|-50.00|-50.00",
            "17|-71.00|-121.00", "15|121.00|0.00", "20|100.00|100.00", "||-------------", "||342.00", "||-242.00",
            "||-------------", "||100.00" }));
    // DEBET adds the positive amounts, 121.00 + 121.00 + 100.00 = 342.00, and CREDIT the negative
    // ones, -50.00 and -71.00 twice, -242.00. Their sum is the total of 100.00.
    EXPECT_EQ(alle[8][0], "DEBET");
    EXPECT_EQ(alle[9][0], "CREDIT");
    EXPECT_EQ(alle[11][0], "totaal");
    // Column 8 is the row's place in the list, here 7 lines plus 5 closing rows, and not a booking
    // line number. The open view numbers its own six rows from 1 again.
    EXPECT_EQ(alle[11][8], "12");

    // The open view keeps the open invoice; the total still counts every line.
    const Rijen open = GrootboekKaart(c(), Soort::Debiteur, 1, false);
    EXPECT_EQ(kort(open, { 1, 7, 8 }),
        (std::vector<std::string> { "20|100.00|1", "|-------------|2", "|342.00|3", "|-242.00|4", "|-------------|5",
            "|100.00|6" }));

    // The printed card: rows of 97 characters, the line number right in the first six.
    const std::string tekst = GrootboekKaartTekst(c(), Soort::Debiteur, 1, alle);
    const auto regels = regelsVan(tekst);
    // Skips the headings, whose width is not checked. The search text is the line number in six
    // places and a space, which only matches at the start of a row.
    const auto eerste = std::find_if(regels.begin(), regels.end(), [](const std::string& r) {
        return r.rfind("    12 ", 0) == 0;
    });
    ASSERT_NE(eerste, regels.end());
    // Runs to the very last element, so the text may not end in CR LF: regelsVan would then add an
    // empty row, which fails the width check.
    for (auto r = eerste; r != regels.end(); ++r)
        EXPECT_EQ(r->size(), 97u) << *r;
    EXPECT_EQ(eerste->substr(7, 8), "FAKTUU  ");
    EXPECT_EQ(regels.back().substr(84), "       100.00");
}

// The two lists treat a creditor's signs differently. Over all relations the stored -200.00 is
// shown as 200.00 owed, with 150.00 paid and 50.00 open; in the items of one relation the amounts
// keep their stored signs, -200.00 + 150.00 = -50.00.
TEST_F(PostenTest, AllRelationsShowWhatEachOwesAndTheItemsOfOneWithTheirOwnSigns)
{
    nieuweLijnen({
        { .soort = "I", .bedrag = -20000, .relat = 7, .subadmin = "C", .faktuur = 40, .regel = 1 },
        { .soort = "N", .bedrag = 15000, .relat = 7, .subadmin = "C", .faktuur = 40, .regel = 2 },
        { .soort = "I", .bedrag = -3000, .relat = 8, .subadmin = "C", .faktuur = 41, .regel = 3 },
        { .soort = "N", .bedrag = 3000, .relat = 8, .subadmin = "C", .faktuur = 41, .regel = 4 },
    });
    EXPECT_EQ(kort(AlleRelaties(c(), Soort::Crediteur, false), { 0, 1, 3, 5, 6 }),
        (std::vector<std::string> { "7|200.00|150.00|50.00|1", "---------|---------|---------|---------|2",
            "Totaal|200.00|150.00|50.00|2" }));
    // The full view adds creditor 8, whose -30.00 and 30.00 cancel out, without changing the
    // total.
    EXPECT_EQ(kort(AlleRelaties(c(), Soort::Crediteur, true), { 0, 5 }),
        (std::vector<std::string> { "7|50.00", "8|0.00", "---------|---------", "Totaal|50.00" }));
    EXPECT_EQ(kort(PostenVanRelatie(c(), Soort::Crediteur, 7, false), { 0, 1, 3, 5 }),
        (std::vector<std::string> { "40|-200.00|150.00|-50.00", "---------|---------|---------|---------",
            "Totaal|-200.00|150.00|-50.00" }));
    // A relation without lines still gives two rows, so the result being non-empty says nothing
    // about whether there were lines. The flag tells that; it starts as false to show that the
    // call sets it.
    bool geenRegels = false;
    EXPECT_EQ(PostenVanRelatie(c(), Soort::Crediteur, 99, false, &geenRegels).size(), 2u);
    EXPECT_TRUE(geenRegels);
    EXPECT_TRUE(AlleRelaties(c(), Soort::Debiteur, false).empty()) << "no line of the kind: no totals either";
}

// Rows are kept apart by invoice and relation together. Grouped by number alone, invoice 5 of
// debtors 1 and 2 would become one row with 51.00 open instead of 21.00 and 30.00. The total open
// is 10.00 + 21.00 + 30.00 = 61.00.
TEST_F(PostenTest, ItemsPerInvoiceKeepInvoiceZeroAndTwoRelationsWithOneNumberApart)
{
    nieuweLijnen({
        { .soort = "V", .bedrag = 1000, .relat = 1, .subadmin = "D", .faktuur = 0, .regel = 1 },
        { .soort = "V", .bedrag = 12100, .relat = 1, .subadmin = "D", .faktuur = 5, .regel = 2 },
        { .soort = "N", .bedrag = -10000, .relat = 1, .subadmin = "D", .faktuur = 5, .regel = 3 },
        { .soort = "V", .bedrag = 3000, .relat = 2, .subadmin = "D", .faktuur = 5, .regel = 4 },
    });
    EXPECT_EQ(kort(PostenPerFactuur(c(), Soort::Debiteur, false), { 0, 1, 3, 5, 6 }),
        (std::vector<std::string> { "0|10.00|0|10.00|1", "5|121.00|100|21.00|1", "5|30.00|0|30.00|2",
            "---------|---------|---------|---------|", "Totaal|161.00|100.00|61.00|" }));
}

TEST_F(PostenTest, PrintedOpenItemsOfAllRelations)
{
    // An empty list: the headings, the total and no item.
    std::string leeg = AlleRelatiesPostenTekst(c(), Soort::Crediteur, {});
    auto regels = regelsVan(leeg);
    ASSERT_GE(regels.size(), 5u);
    EXPECT_EQ(regels[3].size(), 128u);
    // The amounts end at columns 70, 112 and 132: 16 characters of text, then 50, 38 and 16
    // spaces, each followed by the four of "0.00".
    EXPECT_EQ(regels.back(), "Aantal posten: 0" + std::string(50, ' ') + "0.00" + std::string(38, ' ') + "0.00"
            + std::string(16, ' ') + "0.00");

    nieuweLijnen({
        { .soort = "I", .bedrag = -10000, .relat = 7, .subadmin = "C", .faktuur = 40, .regel = 1,
            .omschrijving = "Inkoop" },
        { .soort = "N", .bedrag = 4000, .relat = 7, .subadmin = "C", .datum = "2024-04-01", .faktuur = 40, .regel = 2 },
        { .soort = "I", .bedrag = -500, .relat = 7, .subadmin = "C", .faktuur = 41, .regel = 3 },
        { .soort = "N", .bedrag = 500, .relat = 7, .subadmin = "C", .faktuur = 41, .regel = 4 },
    });
    regels = regelsVan(AlleRelatiesPostenTekst(c(), Soort::Crediteur, { 7 }));
    const auto item = std::find_if(regels.begin(), regels.end(), [](const std::string& r) { return r.rfind("40", 0) == 0; });
    ASSERT_NE(item, regels.end());
    EXPECT_EQ(item->size(), 133u);
    // The invoice number fills 8 columns and the description 30, so the date starts at column 38.
    EXPECT_EQ(item->substr(0, 38), "40      Inkoop                        ");
    EXPECT_EQ(item->substr(38, 32), "15-03-2024 INKOOP        -100.00");
    // The print keeps the payment's stored sign, 40.00, where RelatiePosten turns it.
    EXPECT_EQ(item->substr(81, 32), "01-04-2024 KAS             40.00");
    // The balance shown is amount + payments, the figure the totals add.
    EXPECT_EQ(item->substr(113), std::string(14, ' ') + "-60.00");
    EXPECT_EQ(regels.back().substr(0, 16), "Aantal posten: 1");
    // With a count of one digit the grand totals end one column before the items' ones.
    EXPECT_EQ(regels.back().substr(112), std::string(14, ' ') + "-60.00");
    // Invoice 41 is settled, -5.00 + 5.00, so it gets no row and is left out of the count of 1
    // above.
    EXPECT_EQ(std::count_if(regels.begin(), regels.end(), [](const std::string& r) { return r.rfind("41", 0) == 0; }),
        0);
}

} // namespace
} // namespace tkrtest
