// The item lists over real booking lines: which lines count, with which sign, the
// opening-balance rule, the payment date, the running balances of the ledger card, the
// totals of all relations and their prints.
#include "bookkeeping/items/OpenPosten.h"
#include "tests/bookkeeping/items/PostenFixture.h"

#include "data/RecordFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace tkr;
using namespace tkr::posten;

namespace tkrtest {
namespace {

// Each test books a few lines with nieuweLijnen, asks the item functions for rows or printed text
// over the connection c(), and compares the cells as text. Amounts go in as whole cents and come
// back with two decimals, so 12100 reads 121.00. A line given without datum shows up as
// 15-03-2024, which is where that date in the expected rows comes from.
class PostenTest : public PostenFixture { };

// The cells of `kolommen` of each row, joined by "|".
std::vector<std::string> kort(const Rijen& rijen, std::initializer_list<size_t> kolommen)
{
    // One text per row keeps the expected lists short and lets a failing comparison print the
    // whole list at once. No rows give an empty vector, which differs from a list holding only its
    // dashes and total.
    std::vector<std::string> uit;
    for (const Rij& r : rijen) {
        std::string t;
        // The separator is left out before the column whose number equals the first one asked for,
        // so a caller names each column once, in the order it wants to read them. A column the row
        // does not have makes at() throw, which fails the test instead of reading past the row.
        for (size_t k : kolommen)
            t += (k == *kolommen.begin() ? "" : "|") + r.at(k);
        uit.push_back(t);
    }
    return uit;
}

// One case of the table below, filled by position, so the order of the fields is part of how the
// cases are written. The lines belong to relation 1, the relation that the loop asks for.
struct PostGeval {
    const char* naam;
    Soort soort;
    std::vector<Lijn> lijnen;
    // Passed on as the choice between the full and the open view. A case that sets it must also
    // leave nothing open, because the loop then expects the open view of the same lines to be
    // empty.
    bool alle;
    std::vector<std::string> rijen; // invoice|amount|payment date|paid|balance
};

// Runs the cases through RelatiePosten, with an own set of lines for each. The rows must show the
// balance as amount minus paid, with a creditor's figures negative: -200.00 with -50.00 paid
// leaves -150.00.
TEST_F(PostenTest, ItemsOfOneRelationCountEachLineByItsKindAndJournal)
{
    const std::vector<PostGeval> gevallen = {
        { "two payments: the one with the higher line number gives the date", Soort::Debiteur,
            { { .soort = "F",
                  .reken = 1300,
                  .bedrag = 12100,
                  .relat = 1,
                  .subadmin = "D",
                  .datum = "2019-02-01",
                  .faktuur = 5,
                  .regel = 10 },
                { .soort = "N",
                    .reken = 1300,
                    .bedrag = -5000,
                    .relat = 1,
                    .subadmin = "D",
                    .datum = "2019-03-15",
                    .faktuur = 5,
                    .regel = 30 },
                { .soort = "N",
                    .reken = 1300,
                    .bedrag = -5000,
                    .relat = 1,
                    .subadmin = "D",
                    .datum = "2019-03-01",
                    .faktuur = 5,
                    .regel = 40 } },
            false,
            { "5|121.00|01-03-2019|100.00|21.00", "-------------|-------------||-------------|-------------",
                "totaal|121.00||100.00|21.00" } },
        { "invoice 0 is a row of its own, first; an unpaid invoice shows paid 0.00", Soort::Debiteur,
            { { .soort = "F",
                  .reken = 1300,
                  .bedrag = 2000,
                  .relat = 1,
                  .subadmin = "D",
                  .faktuur = 3,
                  .regel = 1 },
                { .soort = "V",
                    .reken = 1300,
                    .bedrag = 5000,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 0,
                    .regel = 2 } },
            false,
            { "0|50.00||0.00|50.00", "3|20.00||0.00|20.00",
                "-------------|-------------||-------------|-------------", "totaal|70.00||0.00|70.00" } },
        { "an opening balance carries the debtor's invoice once", Soort::Debiteur,
            { { .soort = "B",
                  .reken = 1300,
                  .bedrag = 10000,
                  .relat = 1,
                  .subadmin = "D",
                  .faktuur = 8,
                  .regel = 2 },
                { .soort = "V",
                    .reken = 1300,
                    .bedrag = 10000,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 8,
                    .regel = 1 } },
            false,
            { "8|100.00||0.00|100.00", "-------------|-------------||-------------|-------------",
                "totaal|100.00||0.00|100.00" } },
        { "other relations have no opening-balance rule", Soort::Sub,
            { { .soort = "B", .bedrag = 10000, .relat = 1, .subadmin = "S", .faktuur = 8, .regel = 2 },
                { .soort = "V", .bedrag = 10000, .relat = 1, .subadmin = "S", .faktuur = 8, .regel = 1 } },
            false,
            { "8|200.00||0.00|200.00", "-------------|-------------||-------------|-------------",
                "totaal|200.00||0.00|200.00" } },
        { "creditor: a payment on the account without kind counts, an F line of kind C does not",
            Soort::Crediteur,
            { { .soort = "I",
                  .reken = 1600,
                  .bedrag = -20000,
                  .relat = 1,
                  .subadmin = "C",
                  .faktuur = 4,
                  .regel = 1 },
                { .soort = "N",
                    .reken = 1600,
                    .bedrag = 5000,
                    .tegen = 1020,
                    .relat = 1,
                    .faktuur = 4,
                    .regel = 2 },
                { .soort = "F",
                    .reken = 1600,
                    .bedrag = -999,
                    .relat = 1,
                    .subadmin = "C",
                    .faktuur = 4,
                    .regel = 3 } },
            false,
            { "4|-200.00|15-03-2024|-50.00|-150.00",
                "-------------|-------------||-------------|-------------",
                "totaal|-200.00||-50.00|-150.00" } },
        { "a sale on a revenue account against the debtors' account is owed as the ledger books it",
            Soort::Debiteur,
            { { .soort = "V", .reken = 8001, .bedrag = -121000, .tegen = 1300, .relat = 1, .faktuur = 77 },
                { .soort = "N",
                    .reken = 1300,
                    .bedrag = -5000,
                    .tegen = 1020,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 77 },
                // Booked on neither side of the debtors' account: no item line.
                { .soort = "V", .reken = 8001, .bedrag = -999, .relat = 1, .subadmin = "D", .faktuur = 77 } },
            false,
            { "77|1210.00|15-03-2024|50.00|1160.00",
                "-------------|-------------||-------------|-------------",
                "totaal|1210.00||50.00|1160.00" } },
        { "a purchase against the creditors' account and its payment settle each other", Soort::Crediteur,
            { { .soort = "I", .reken = 7001, .bedrag = 60500, .tegen = 1600, .relat = 1, .faktuur = 501 },
                { .soort = "N",
                    .reken = 1600,
                    .bedrag = 60500,
                    .tegen = 1020,
                    .relat = 1,
                    .subadmin = "C",
                    .faktuur = 501 } },
            true,
            { "501|-605.00|15-03-2024|-605.00|0.00",
                "-------------|-------------||-------------|-------------",
                "totaal|-605.00||-605.00|0.00" } },
        { "a paid invoice is open no more; the full view shows it with balance 0.00", Soort::Debiteur,
            { { .soort = "F",
                  .reken = 1300,
                  .bedrag = 12100,
                  .relat = 1,
                  .subadmin = "D",
                  .faktuur = 5,
                  .regel = 1 },
                { .soort = "N",
                    .reken = 1300,
                    .bedrag = -12100,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 5,
                    .regel = 2 },
                { .soort = "F",
                    .reken = 1300,
                    .bedrag = 4,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 6,
                    .regel = 3 },
                { .soort = "N",
                    .reken = 1300,
                    .bedrag = -4,
                    .relat = 1,
                    .subadmin = "D",
                    .faktuur = 6,
                    .regel = 4 } },
            true,
            { "5|121.00|15-03-2024|121.00|0.00", "6|0.04|15-03-2024|0.04|0.00",
                "-------------|-------------||-------------|-------------", "totaal|121.04||121.04|0.00" } },
    };
    for (const auto& g : gevallen) {
        // The expectations below do not stop the loop, so the name of the case is what tells one
        // failure from another.
        SCOPED_TRACE(g.naam);
        // The cases share relation 1 and some share an invoice number, so the expected rows hold
        // only when the lines of the case before are gone.
        nieuweLijnen(g.lijnen);
        // Of the ten cells in a row these are the invoice, amount, payment date, paid amount and
        // balance, in the order in which PostGeval writes them. The closing rows leave the payment
        // date empty, hence the double bar in the expected text.
        EXPECT_EQ(kort(RelatiePosten(c(), g.soort, 1, g.alle), { 0, 4, 5, 7, 8 }), g.rijen);
        if (g.alle) {
            EXPECT_TRUE(RelatiePosten(c(), g.soort, 1, false).empty()) << "nothing open";
        }
    }
}

// Checks whole rows, including the cells that the case table above leaves out: description,
// invoice date, both journals and the sequence number at the end.
TEST_F(PostenTest, AnItemRowShowsTheInvoiceItsJournalsAndTheDescriptionOfItsInvoiceLine)
{
    // Relation 2 has a line of 0 cents on invoice 9: it adds nothing to an amount, but it is the
    // only line of that number with a description.
    nieuweLijnen({ { .soort = "F",
                       .reken = 1300,
                       .bedrag = 12100,
                       .relat = 1,
                       .subadmin = "D",
                       .datum = "2019-02-01",
                       .faktuur = 5,
                       .regel = 10,
                       .omschrijving = "Levering mei" },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -5000,
            .relat = 1,
            .subadmin = "D",
            .datum = "2019-03-15",
            .faktuur = 5,
            .regel = 30,
            .omschrijving = "Betaling" },
        // An invoice whose lines carry no description takes the first one of its number.
        { .soort = "V",
            .reken = 1300,
            .bedrag = 700,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 9,
            .regel = 50 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = 0,
            .relat = 2,
            .subadmin = "D",
            .faktuur = 9,
            .regel = 51,
            .omschrijving = "Omschrijving van een ander" },
        { .soort = "F",
            .reken = 1300,
            .bedrag = 100,
            .relat = 1,
            .subadmin = "D",
            .datum = "2025-01-01",
            .faktuur = 10,
            .regel = 60 } }); // after the booking year
    const Rijen rijen = RelatiePosten(c(), Soort::Debiteur, 1, false);
    // Two items, the dashes and the total. Invoice 10 would make it five, but its date lies past
    // the year end. The check is an ASSERT because the rows are indexed right after it.
    ASSERT_EQ(rijen.size(), 4u);
    // The description comes from the F line, not from the payment's \"Betaling\", and each date
    // stands beside its own journal: FAKTUU for the invoice, KAS for the payment. The balance is
    // 121.00 - 50.00 = 71.00.
    EXPECT_EQ(rijen[0],
        (Rij { "5", "Levering mei", "01-02-2019", "FAKTUU", "121.00", "15-03-2019", "KAS", "50.00", "71.00",
            "1" }));
    // Without a payment the payment date and its journal stay empty, while the paid amount is
    // still written as 0.00. The description is the one booked for relation 2, as the lookup goes
    // by invoice number alone.
    EXPECT_EQ(rijen[1],
        (Rij { "9", "Omschrijving van een ander", "15-03-2024", "VERKOO", "7.00", "", "", "0.00", "7.00",
            "2" }));
    // The cells are finished texts, made with the separator that holds during the call. Rows
    // fetched earlier keep their point, so the list has to be asked for again to show the comma.
    DecimaalTeken = ",";
    EXPECT_EQ(RelatiePosten(c(), Soort::Debiteur, 1, false)[0][4], "121,00");
}

// Follows one set of lines through the full card, the open card and the printed card. The print is
// made from the rows of the full view, so its last line must repeat their total.
TEST_F(PostenTest, LedgerCardRunsABalancePerInvoiceAndDropsSettledInvoicesInTheOpenView)
{
    // Invoices 1 and 2 carry the same amounts and differ only in the kind of the invoice line, F
    // against V. That alone changes the order of the lines and with it the running balances.
    nieuweLijnen({
        { .soort = "F",
            .reken = 1300,
            .bedrag = 12100,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 1,
            .regel = 12 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -5000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 1,
            .regel = 13 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -7100,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 1,
            .regel = 14 },
        // A sales invoice: its payments sort before it.
        { .soort = "V",
            .reken = 1300,
            .bedrag = 12100,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 2,
            .regel = 15 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -5000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 2,
            .regel = 16 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -7100,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 2,
            .regel = 17 },
        // Carried in by an opening balance, with a 0.00 opening line before it.
        { .soort = "B", .reken = 1300, .bedrag = 0, .relat = 1, .subadmin = "D", .faktuur = 3, .regel = 18 },
        { .soort = "B",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 3,
            .regel = 19 },
        { .soort = "F",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 3,
            .regel = 20,
            .omschrijving = "Een omschrijving van meer dan dertig tekens lang" },
    });
    // Seven booking lines and five closing rows, twelve in all, so the debit, credit and total
    // rows have the indexes 8, 9 and 11 used below.
    const Rijen alle = GrootboekKaart(c(), Soort::Debiteur, 1, true);
    EXPECT_EQ(kort(alle, { 1, 5, 7 }),
        (std::vector<std::string> { "12|121.00|121.00", "13|-50.00|71.00", "14|-71.00|0.00",
            "16|-50.00|-50.00", "17|-71.00|-121.00", "15|121.00|0.00", "20|100.00|100.00", "||-------------",
            "||342.00", "||-242.00", "||-------------", "||100.00" }));
    EXPECT_EQ(alle[8][0], "DEBET");
    EXPECT_EQ(alle[9][0], "CREDIT");
    EXPECT_EQ(alle[11][0], "totaal");
    EXPECT_EQ(alle[11][8], "12");

    // The open view keeps the open invoice; the total still counts every line.
    const Rijen open = GrootboekKaart(c(), Soort::Debiteur, 1, false);
    // Whether an invoice is dropped depends on its last balance, so all its lines go or stay
    // together. The sequence numbers are given after that and run from 1 to 6 without gaps.
    EXPECT_EQ(kort(open, { 1, 7, 8 }),
        (std::vector<std::string> {
            "20|100.00|1", "|-------------|2", "|342.00|3", "|-242.00|4", "|-------------|5", "|100.00|6" }));

    // The printed card: rows of 97 characters, the line number right in the first six.
    const std::string tekst = GrootboekKaartTekst(c(), Soort::Debiteur, 1, alle);
    const auto regels = regelsVan(tekst);
    const auto eerste = std::find_if(
        regels.begin(), regels.end(), [](const std::string& r) { return r.rfind("    12 ", 0) == 0; });
    ASSERT_NE(eerste, regels.end());
    for (auto r = eerste; r != regels.end(); ++r)
        EXPECT_EQ(r->size(), 97u) << *r;
    EXPECT_EQ(eerste->substr(7, 8), "FAKTUU  ");
    // The last thirteen characters, 84 to 96, hold the total, set to the right so that it ends at
    // the edge of the row.
    EXPECT_EQ(regels.back().substr(84), "       100.00");
}

// The same creditor lines are read by two functions with different signs: AlleRelaties turns them
// into what is owed, PostenVanRelatie leaves them as they are booked.
TEST_F(PostenTest, AllRelationsShowWhatEachOwesAndTheItemsOfOneWithTheirOwnSigns)
{
    nieuweLijnen({
        { .soort = "I",
            .reken = 1600,
            .bedrag = -20000,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 40,
            .regel = 1 },
        { .soort = "N",
            .reken = 1600,
            .bedrag = 15000,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 40,
            .regel = 2 },
        { .soort = "I",
            .reken = 1600,
            .bedrag = -3000,
            .relat = 8,
            .subadmin = "C",
            .faktuur = 41,
            .regel = 3 },
        { .soort = "N",
            .reken = 1600,
            .bedrag = 3000,
            .relat = 8,
            .subadmin = "C",
            .faktuur = 41,
            .regel = 4 },
    });
    // Relation 7 is booked as -200.00 and 150.00 and appears as 200.00 owed, 150.00 paid and 50.00
    // left. Relation 8 is settled and falls out of the totals as well: they show 200.00, not
    // 230.00.
    EXPECT_EQ(kort(AlleRelaties(c(), Soort::Crediteur, false), { 0, 1, 3, 5, 6 }),
        (std::vector<std::string> { "7|200.00|150.00|50.00|1", "---------|---------|---------|---------|2",
            "Totaal|200.00|150.00|50.00|2" }));
    EXPECT_EQ(kort(AlleRelaties(c(), Soort::Crediteur, true), { 0, 5 }),
        (std::vector<std::string> { "7|50.00", "8|0.00", "---------|---------", "Totaal|50.00" }));
    // Here the payment keeps its own sign and is added: -200.00 + 150.00 = -50.00. Code that takes
    // figures from both lists has to account for this.
    EXPECT_EQ(kort(PostenVanRelatie(c(), Soort::Crediteur, 7, false), { 0, 1, 3, 5 }),
        (std::vector<std::string> { "40|-200.00|150.00|-50.00", "---------|---------|---------|---------",
            "Totaal|-200.00|150.00|-50.00" }));
    // Starts as false, so the check below can only hold when the call itself sets the flag.
    bool geenRegels = false;
    // A relation without lines still gets two rows, so the size of the list cannot tell that
    // nothing was booked; the flag does.
    EXPECT_EQ(PostenVanRelatie(c(), Soort::Crediteur, 99, false, &geenRegels).size(), 2u);
    EXPECT_TRUE(geenRegels);
    EXPECT_TRUE(AlleRelaties(c(), Soort::Debiteur, false).empty()) << "no line of the kind: no totals either";
}

// Items are told apart by invoice and relation together. Grouping by number alone would join the
// two invoices 5 into one of 151.00.
TEST_F(PostenTest, ItemsPerInvoiceKeepInvoiceZeroAndTwoRelationsWithOneNumberApart)
{
    nieuweLijnen({
        { .soort = "V",
            .reken = 1300,
            .bedrag = 1000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 0,
            .regel = 1 },
        { .soort = "V",
            .reken = 1300,
            .bedrag = 12100,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 5,
            .regel = 2 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -10000,
            .relat = 1,
            .subadmin = "D",
            .faktuur = 5,
            .regel = 3 },
        { .soort = "V",
            .reken = 1300,
            .bedrag = 3000,
            .relat = 2,
            .subadmin = "D",
            .faktuur = 5,
            .regel = 4 },
    });
    // The rows run by invoice and then by relation, which stands in the last cell and is empty in
    // the closing rows. The totals are 10.00 + 121.00 + 30.00 = 161.00, less 100.00 paid, which
    // leaves 61.00.
    EXPECT_EQ(kort(PostenPerFactuur(c(), Soort::Debiteur, false), { 0, 1, 3, 5, 6 }),
        (std::vector<std::string> { "0|10.00|0.00|10.00|1", "5|121.00|100.00|21.00|1", "5|30.00|0.00|30.00|2",
            "---------|---------|---------|---------|", "Totaal|161.00|100.00|61.00|" }));
}

TEST_F(PostenTest, PrintedOpenItemsOfAllRelations)
{
    // An empty list: the headings, the total and no item.
    std::string leeg = AlleRelatiesPostenTekst(c(), Soort::Crediteur, {});
    auto regels = regelsVan(leeg);
    // Guards the index 3 below; with too few lines the test stops here instead of reading outside
    // the vector.
    ASSERT_GE(regels.size(), 5u);
    EXPECT_EQ(regels[3].size(), 128u);
    // The figures end at fixed places: 16 + 50 + 4 = 70 for the amount, 38 + 4 further at 112 for
    // the payments, and 16 + 4 further at 132 for the balance.
    EXPECT_EQ(regels.back(),
        "Aantal posten: 0" + std::string(50, ' ') + "0.00" + std::string(38, ' ') + "0.00"
            + std::string(16, ' ') + "0.00");

    nieuweLijnen({
        { .soort = "I",
            .reken = 1600,
            .bedrag = -10000,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 40,
            .regel = 1,
            .omschrijving = "Inkoop" },
        { .soort = "N",
            .reken = 1600,
            .bedrag = 4000,
            .relat = 7,
            .subadmin = "C",
            .datum = "2024-04-01",
            .faktuur = 40,
            .regel = 2 },
        { .soort = "I",
            .reken = 1600,
            .bedrag = -500,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 41,
            .regel = 3 },
        { .soort = "N",
            .reken = 1600,
            .bedrag = 500,
            .relat = 7,
            .subadmin = "C",
            .faktuur = 41,
            .regel = 4 },
    });
    // The relations to print are passed in by number. Of the two invoices of relation 7, number 41
    // is settled, so one item and a count of 1 remain.
    regels = regelsVan(AlleRelatiesPostenTekst(c(), Soort::Crediteur, { 7 }));
    const auto item = std::find_if(
        regels.begin(), regels.end(), [](const std::string& r) { return r.rfind("40", 0) == 0; });
    ASSERT_NE(item, regels.end());
    EXPECT_EQ(item->size(), 133u);
    // The invoice number fills eight characters from the left and the description the next thirty,
    // so the invoice date starts at position 38.
    EXPECT_EQ(item->substr(0, 38), "40      Inkoop                        ");
    EXPECT_EQ(item->substr(38, 32), "15-03-2024 INKOOP        -100.00");
    // The payment keeps the sign it is booked with, 40.00 beside -100.00, and carries its own date
    // and journal.
    EXPECT_EQ(item->substr(81, 32), "01-04-2024 KAS             40.00");
    // The balance shown is amount + payments, the figure the totals add.
    EXPECT_EQ(item->substr(113), std::string(14, ' ') + "-60.00");
    EXPECT_EQ(regels.back().substr(0, 16), "Aantal posten: 1");
    // With a count of one digit the grand totals end one column before the items' ones.
    EXPECT_EQ(regels.back().substr(112), std::string(14, ' ') + "-60.00");
    // The settled invoice must be absent from every printed line, so the lines are counted rather
    // than searched for a first hit.
    EXPECT_EQ(std::count_if(
                  regels.begin(), regels.end(), [](const std::string& r) { return r.rfind("41", 0) == 0; }),
        0);
}

} // namespace
} // namespace tkrtest

namespace tkrtest {
namespace {

// Today minus `dagen` days as "yyyy-mm-dd".
std::string dagenGeleden(int dagen)
{
    using namespace std::chrono;
    // Starts from the same VandaagIso that the dunning test passes on as its reference date. The
    // text is cut at fixed places, so it has to be \"yyyy-mm-dd\".
    const std::string v = data::VandaagIso();
    const year_month_day vandaag { year { std::stoi(v.substr(0, 4)) },
        month { static_cast<unsigned>(std::stoi(v.substr(5, 2))) },
        day { static_cast<unsigned>(std::stoi(v.substr(8, 2))) } };
    // A calendar date cannot have days subtracted directly, so it goes through a count of days and
    // back, which carries over month and year ends: 2024-03-05 minus 10 days is 2024-02-24.
    const year_month_day d { sys_days { vandaag } - days { dagen } };
    char tekst[16];
    // The leading zeros keep the text in the ISO form of the stored dates. Ten characters and the
    // closing zero fit in the sixteen of the buffer.
    std::snprintf(tekst, sizeof tekst, "%04d-%02u-%02u", static_cast<int>(d.year()),
        static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return tekst;
}

TEST_F(PostenTest, DunningListsTheDebtorsWhoseOverdueLinesDoNotAddUpToZero)
{
    // Both have a term of 30 days and each must stay off the list for its own reason: debtor 3 has
    // an invoice of 29 days, one day inside the term, and debtor 4 one of 90 days but 'N' for
    // reminders.
    c().execute("INSERT INTO TABELD (NUM, NAAM, BET_TERMIJ, C_AANMANEN) VALUES (3, 'Nog niet', 30, 'J'), "
                "(4, 'Niet aanmanen', 30, 'N')");
    // The dates are counted back from today, so the ages of the lines stay the same on whatever
    // day the test runs.
    nieuweLijnen({
        // Past its term: listed.
        { .soort = "F",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 1,
            .subadmin = "D",
            .datum = dagenGeleden(40),
            .faktuur = 7 },
        // Not yet due, beside an overdue invoice 0 that is the debtor's only overdue one.
        { .soort = "F",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 2,
            .subadmin = "D",
            .datum = dagenGeleden(10),
            .faktuur = 8 },
        { .soort = "V",
            .reken = 1300,
            .bedrag = 2500,
            .relat = 2,
            .subadmin = "D",
            .datum = dagenGeleden(60),
            .faktuur = 0 },
        { .soort = "F",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 3,
            .subadmin = "D",
            .datum = dagenGeleden(29),
            .faktuur = 9 },
        // Paid yesterday: the payment counts at once, and the overdue lines add up to 0.00.
        { .soort = "F",
            .reken = 1300,
            .bedrag = 5000,
            .relat = 1045,
            .subadmin = "D",
            .datum = dagenGeleden(20),
            .faktuur = 10 },
        { .soort = "N",
            .reken = 1300,
            .bedrag = -5000,
            .relat = 1045,
            .subadmin = "D",
            .datum = dagenGeleden(1),
            .faktuur = 10 },
        { .soort = "F",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 4,
            .subadmin = "D",
            .datum = dagenGeleden(90),
            .faktuur = 11 },
    });
    const std::string vandaag = data::VandaagIso();
    EXPECT_EQ(kort(AanmaanDebiteuren(c(), vandaag), { 0, 2, 6 }),
        (std::vector<std::string> { "1|Jansen BV|J", "2|Pietersen|J" }));
    EXPECT_EQ(kort(AanmaanPosten(c(), 1, vandaag, false), { 0, 3, 4, 5 }),
        (std::vector<std::string> { "7|100.00|0.00|100.00" }));
    // Only the overdue invoice 0 is listed. Invoice 8 of the same debtor, ten days old, stays out,
    // so having one overdue item does not pull in the others.
    EXPECT_EQ(kort(AanmaanPosten(c(), 2, vandaag, false), { 0, 1, 5 }),
        (std::vector<std::string> { "0|" + data::DatumTekst(dagenGeleden(60)) + "|25.00" }));
    EXPECT_TRUE(AanmaanPosten(c(), 1045, vandaag, false).empty());
    // The last argument also lets in invoices with balance 0.00. The payment appears with its
    // booked sign, so the balance is the sum 50.00 + -50.00.
    EXPECT_EQ(kort(AanmaanPosten(c(), 1045, vandaag, true), { 0, 3, 4, 5 }),
        (std::vector<std::string> { "10|50.00|-50.00|0.00" }));
}

TEST_F(PostenTest, AReminderLetterListsEachOpenInvoiceOnceAndClosesWithTheSumOfItsRows)
{
    // Per invoice this leaves 70.00 on 7 (60.00 + 40.00 - 30.00), -10.00 on 8, 20.00 on 9 and 0.00
    // on 12. The letter and the overview below make different totals from these four balances.
    nieuweLijnen({
        { .soort = "F",
            .reken = 1300,
            .bedrag = 6000,
            .relat = 1,
            .subadmin = "D",
            .datum = "2024-02-01",
            .faktuur = 7 },
        { .soort = "F",
            .reken = 1300,
            .bedrag = 4000,
            .relat = 1,
            .subadmin = "D",
            .datum = "2024-02-01",
            .faktuur = 7 },
        { .soort = "N", .reken = 1300, .bedrag = -3000, .relat = 1, .subadmin = "D", .faktuur = 7 },
        // Overpaid: not open, and not in the total either.
        { .soort = "F", .reken = 1300, .bedrag = 5000, .relat = 1, .subadmin = "D", .faktuur = 8 },
        { .soort = "N", .reken = 1300, .bedrag = -6000, .relat = 1, .subadmin = "D", .faktuur = 8 },
        { .soort = "V",
            .reken = 1300,
            .bedrag = 2000,
            .relat = 1,
            .subadmin = "D",
            .datum = "2024-05-01",
            .faktuur = 9 },
        { .soort = "V", .reken = 1300, .bedrag = 0, .relat = 1, .subadmin = "D", .faktuur = 12 },
    });
    // The result is dereferenced unchecked, so the test depends on debtor 1 being present with the
    // name and address that the lines below spell out.
    const Relatie r = *LeesRelatie(c(), Soort::Debiteur, 1);
    // With false the letter takes open invoices only. The 30 is the number of spaces before the
    // address lines, as the checks on them show.
    const auto regels = regelsVan(BriefTekst(c(), r, false, 30, "\r\nKOP\r\n", "Geachte heer,\r\n", "VOET"));
    EXPECT_EQ(regels[3], "KOP");
    EXPECT_EQ(regels[5], std::string(30, ' ') + "Jansen BV");
    EXPECT_EQ(regels[6], std::string(30, ' ') + "J.");
    EXPECT_EQ(regels[8], std::string(30, ' ') + "1234 AB   Ergens");
    const auto kop = std::find(regels.begin(), regels.end(),
        "Factuur:          Datum:               Bedrag:           Betaald:         Saldo:");
    // The rows are found by their distance from the heading, so nothing after this makes sense
    // when the heading is missing.
    ASSERT_NE(kop, regels.end());
    EXPECT_EQ(kop->size(), 80u);
    EXPECT_EQ(*(kop + 2), "7                 01-02-2024            100.00             -30.00          70.00");
    // Invoice 9 follows directly on 7, which shows that the overpaid 8 is skipped; the dashes
    // after it show the same for 12, whose amount is 0.00.
    EXPECT_EQ(*(kop + 3), "9                 01-05-2024             20.00               0.00          20.00");
    EXPECT_EQ(*(kop + 4), std::string(69, ' ') + std::string(11, '-'));
    // 70.00 + 20.00 = 90.00, the sum of the printed rows. Counting the overpaid invoice would give
    // 80.00, which the reader could not find back in the table.
    EXPECT_EQ(*(kop + 5), "Factuurbedrag" + std::string(62, ' ') + "90.00");
    EXPECT_EQ(regels.back(), "VOET");

    // The overview: the title once, then each debtor's address line and table.
    std::string overzicht;
    // The text is handed on from call to call and grows at its end, so the second call finds what
    // the first one wrote.
    VoegOverzichtToe(overzicht, c(), r, true, "2026-12-15");
    VoegOverzichtToe(overzicht, c(), r, true, "2026-12-15");
    const auto o = regelsVan(overzicht);
    EXPECT_EQ(o[3], "Overzicht alle posten    15-12-2026");
    EXPECT_EQ(std::count(o.begin(), o.end(), "Jansen BV    J.    Dorpsstraat 1    1234 AB   Ergens    "), 2);
    // With true every invoice takes part, the overpaid one too: 70.00 - 10.00 + 20.00 + 0.00 =
    // 80.00. Each table closes with its own sum; the second does not add up the first.
    EXPECT_EQ(std::count(o.begin(), o.end(), "FactuurBedrag" + std::string(62, ' ') + "80.00"), 2);
}

} // namespace
} // namespace tkrtest
