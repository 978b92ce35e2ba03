// The grids of the balance sheet, the profit-and-loss account and the capital movement,
// full and short, cell for cell on the worked examples of the reports.
#include "tests/bookkeeping/reports/RapportFixture.h"

using namespace tkr::periodieken;
using tkrtest::RapportFixture;

namespace {

// `verwacht` compares whole cells, so the lengths of these rules and of the indent are part of the
// expected result.
const std::string D12(12, '-');
const std::string D14(14, '-');
const std::string S22(22, ' ');

// Adds nothing to the fixture; it gives these tests their own suite name.
class Rapporten : public RapportFixture { };

} // namespace

// Liabilities and equity are stored as negative amounts and shown positive on the right. The
// result makes the sides equal: 1200 of assets less 200, 80 and 500 leaves 420 as "Toe/Afname".
TEST_F(Rapporten, BalanceSheetWorkedExampleFullAndShort)
{
    const Grootboek g = grootboek({
        { 1000, "Kas", "A", 10, 50.00 },
        { 1020, "Bank", "A", 10, 800.00 },
        { 1300, "Debiteuren", "A", 13, 350.00 },
        { 1600, "Crediteuren", "P", 16, -200.00 },
        { 1701, "Btw hoog af te dragen", "P", 91, -120.00 },
        { 1703, "Btw hoog terug te vragen", "P", 91, 40.00 },
        { 1999, "Vermogen begin boekjaar", "Q", 19, -500.00 },
    });
    const Raster vol = BouwBalans(g, false, "2024");
    EXPECT_EQ(vol.Cel(0, 3), "2024");
    EXPECT_EQ(vol.Cel(0, 9), "2024");
    // Columns 1 and 3 are the left side, 7 and 9 the right, and each side runs down at its own
    // pace. A group with several accounts lists them, then a rule and its total; a group with one
    // account, such as 1300, takes a single row under the group's name. Account 1703 has a debit
    // balance, so it shows as -40.00 and lowers the VAT total from 120 to 80.
    verwacht(vol, { 1, 3, 7, 9 },
        {
            { "Kas", "50.00", "Kortlopende schulden", "200.00" },
            { "Bank", "800.00", "", "" },
            { "", D12, "Btw hoog af te dragen", "120.00" },
            { "Liquide Middelen", "850.00", "Btw hoog terug te vragen", "-40.00" },
            { "", "", "", D12 },
            { "Vorderingen", "350.00", "Saldo BTW-Rekeningen", "80.00" },
            { "", "", "", "" },
            { "", "", "Vermogen begin boekjaar", "500.00" },
            { "", "", "Toe/Afname", "420.00" },
            { "", "", "", D12 },
            { "", "", "Vermogen", "920.00" },
            { "", "", "", "" },
            { "", D12, "", D12 },
            { "Totaal", "1200.00", "Totaal", "1200.00" },
            { "", "", "", "" },
        });
    // The fixture stores 0 as the previous year's amount of every account.
    EXPECT_EQ(vol.Cel(1, 4), "0.00") << "the previous year";

    // Short, each group is one row, but the equity account keeps its own name and the "Vermogen"
    // subtotal of 920 is left out. The trailing empty row counts, because `verwacht` also checks
    // the number of rows.
    verwacht(BouwBalans(g, true, "2024"), { 1, 3, 7, 9 },
        {
            { "Liquide Middelen", "850.00", "Kortlopende schulden", "200.00" },
            { "Vorderingen", "350.00", "Saldo BTW-Rekeningen", "80.00" },
            { "", "", "Vermogen begin boekjaar", "500.00" },
            { "", "", "Toe/Afname", "420.00" },
            { "", "", "", "" },
            { "", D12, "", D12 },
            { "Totaal", "1200.00", "Totaal", "1200.00" },
            { "", "", "", "" },
        });
}

// Every equity account once, however many equity groups there are; the result balances
// the sides all the same.
TEST_F(Rapporten, BalanceSheetListsEachEquityAccountOnceWithTwoEquityGroups)
{
    // Added before the ledger is read and the grid is built, so that both equity groups, 19 and
    // 20, are there for the report.
    c().execute("INSERT INTO TABELG (REKEN_SOOR, GROEP_NUM, GROEP_NAAM) VALUES ('Q', 20, 'Reserves')");
    const Grootboek g = grootboek({
        { 1000, "Kas", "A", 10, 1000.00 },
        { 1999, "Vermogen begin boekjaar", "Q", 19, -600.00 },
        { 1998, "Reserve", "Q", 20, -100.00 },
    });
    for (const bool kort : { false, true }) {
        const Raster r = BouwBalans(g, kort, "2024");
        std::vector<std::string> vermogen;
        for (int i = 1; i < r.Rijen(); ++i)
            if (r.Cel(i, 7) == "Reserve" || r.Cel(i, 7) == "Vermogen begin boekjaar")
                vermogen.push_back(r.Cel(i, 7) + " " + r.Cel(i, 9));
        // Comparing the whole list catches a repeated account as well as a missing one. 1998 comes
        // before 1999, although it was inserted later and belongs to the higher group number.
        EXPECT_EQ(
            vermogen, (std::vector<std::string> { "Reserve 100.00", "Vermogen begin boekjaar 600.00" }));
        // Without this flag the test would also pass if the row were missing; the expected amount
        // is 1000 - 600 - 100 = 300.
        bool toeAfname = false;
        for (int i = 1; i < r.Rijen(); ++i)
            if (r.Cel(i, 7) == "Toe/Afname") {
                EXPECT_EQ(r.Cel(i, 9), "300.00");
                toeAfname = true;
            }
        EXPECT_TRUE(toeAfname);
    }
}

// Costs are 100 + 50 + 40 = 190 and revenue is 250 + 10 = 260, so the result is 70. The right
// total is revenue less that result, 260 - 70 = 190, which equals the left total.
TEST_F(Rapporten, ProfitAndLossWorkedExampleFullAndShort)
{
    const Grootboek g = grootboek({
        { 4000, "Loonkosten", "K", 40, 100.00 },
        { 4600, "Onderhoud onroerend goed", "K", 46, 20.00 },
        { 4620, "Vaste lasten onroerend goed", "K", 46, 30.00 },
        { 7001, "Inkopen groep 1", "K", 70, 40.00 },
        { 8001, "Omzet hoog groep 1", "O", 80, -250.00 },
        { 8002, "Omzet hoog groep 2", "O", 80, -10.00 },
    });
    // Groups 46 and 80 have two accounts each and are written out with a rule and a total. Groups
    // 40 and 70 have one, so the group's name replaces that of the account: "Loonkosten" appears
    // as "Lonen en salarissen".
    verwacht(BouwExploitatie(g, false, "2024"), { 1, 3, 7, 9 },
        {
            { "Lonen en salarissen", "100.00", "Omzet hoog groep 1", "250.00" },
            { "", "", "Omzet hoog groep 2", "10.00" },
            { "Onderhoud onroerend goed", "20.00", "", D12 },
            { "Vaste lasten onroerend goed", "30.00", "Omzet hoog", "260.00" },
            { "", D12, "", "" },
            { "Kosten panden", "50.00", "", D12 },
            { "", "", "Opbrengsten", "260.00" },
            { "Inkopen", "40.00", "Resultaat", "70.00" },
            { "", "", "", "" },
            { "", "", "", "" },
            { "", D12, "", D12 },
            { "Totaal", "190.00", "Totaal", "190.00" },
            { "", "", "", "" },
            { "", "", "", "" },
        });
    // The accounts of groups 46 and 80 give way to their totals, while the rule, the revenue total
    // and the result stay on the right.
    verwacht(BouwExploitatie(g, true, "2024"), { 1, 3, 7, 9 },
        {
            { "Lonen en salarissen", "100.00", "Omzet hoog", "260.00" },
            { "Kosten panden", "50.00", "", D12 },
            { "Inkopen", "40.00", "Opbrengsten", "260.00" },
            { "", "", "Resultaat", "70.00" },
            { "", D12, "", D12 },
            { "Totaal", "190.00", "Totaal", "190.00" },
            { "", "", "", "" },
            { "", "", "", "" },
        });
}

// The profit is 50000 - 30000 = 20000. With the opening 10000 and the private receipts of 1500
// that makes 31500, and less the 12000 withdrawn it leaves 19500. The sign of a private group's
// sum picks its block: negative is an increase, positive a decrease, and the zero of account 9999
// gives no row.
TEST_F(Rapporten, CapitalMovementWorkedExampleFullAndShort)
{
    const Grootboek g = grootboek({
        { 1999, "Vermogen begin boekjaar", "Q", 19, -10000.00 },
        { 4000, "Loonkosten", "K", 40, 30000.00 },
        { 8001, "Omzet hoog groep 1", "O", 80, -50000.00 },
        { 9000, "Prive-uitgaven", "V", 20, 12000.00 },
        { 9020, "Prive-ontvangsten", "V", 10, -1500.00 },
        { 9999, "Nog te rubriceren", "V", 99, 0 },
    });
    // Column 0 holds the row's own number, except in rows 2 and 3, where it is empty.
    verwacht(BouwVermogen(g, true), { 0, 1, 3, 4 },
        {
            { "1", "Beginvermogen", "", "10000.00" },
            { "", "", "", "" },
            { "", "Toename Bedrijfswinst", "20000.00", "" },
            { "4", S22 + "Prive-ontvangsten", "1500.00", "" },
            { "5", "", D14, "" },
            { "6", "", "", "31500.00" },
            { "7", "", "", "" },
            { "8", "Afname       Saldo prive-uitgaven", "12000.00", "" },
            { "9", "", D14, "" },
            { "10", "", "", "12000.00" },
            { "11", "", "", "" },
            { "12", "", "", D12 },
            { "13", "Eindvermogen", "", "19500.00" },
        });
    // In full, an account's amount stands in column 2, followed by a rule and the group's total in
    // column 3; column 4 holds the running capital. The word "Afname" goes on the first account
    // here, not on the group total as in the short form.
    verwacht(BouwVermogen(g, false), { 1, 2, 3, 4 },
        {
            { "Beginvermogen", "", "", "10000.00" },
            { "Toename Bedrijfswinst", "", "20000.00", "" },
            { "", "", "", "" },
            { S22 + "Prive-ontvangsten", "1500.00", "", "" },
            { "", D12, "", "" },
            { S22 + "Prive-ontvangsten", "", "1500.00", "" },
            { "", "", "", "" },
            { "", "", D14, "" },
            { "", "", "", "31500.00" },
            { "", "", "", "" },
            { "Afname    Prive-uitgaven", "12000.00", "", "" },
            { "", D12, "", "" },
            { S22 + "Saldo prive-uitgaven", "", "12000.00", "" },
            { "", "", "", "" },
            { "", "", D14, "" },
            { "", "", "", "12000.00" },
            { "", "", "", "" },
            { "", "", "", D12 },
            { "Eindvermogen", "", "", "19500.00" },
            { "", "", "", "" },
        });
}

// A loss: no profit row, the first increase group carries "Toename ", the decrease block
// opens with the loss, and the closing capital is opening + result + increases - decreases.
TEST_F(Rapporten, CapitalMovementWithALoss)
{
    // Revenue of 1000 against costs of 3000 is a loss of 2000. The capital rises to 10000 + 1500 =
    // 11500, falls by 2000 + 500 = 2500 and closes at 9000.
    const Grootboek g = grootboek({
        { 1999, "Vermogen begin boekjaar", "Q", 19, -10000.00 },
        { 4000, "Loonkosten", "K", 40, 3000.00 },
        { 8001, "Omzet hoog groep 1", "O", 80, -1000.00 },
        { 9000, "Prive-uitgaven", "V", 20, 500.00 },
        { 9020, "Prive-ontvangsten", "V", 10, -1500.00 },
    });
    // Only the first row of a block carries its word: as the loss has taken "Afname", the private
    // group below it gets the plain indent of 22 spaces.
    verwacht(BouwVermogen(g, true), { 1, 3, 4 },
        {
            { "Beginvermogen", "", "10000.00" },
            { "", "", "" },
            { "Toename Prive-ontvangsten", "1500.00", "" },
            { "", D14, "" },
            { "", "", "11500.00" },
            { "", "", "" },
            { "Afname          Bedrijfsverlies", "2000.00", "" },
            { S22 + "Saldo prive-uitgaven", "500.00", "" },
            { "", D14, "" },
            { "", "", "2500.00" },
            { "", "", "" },
            { "", "", D12 },
            { "Eindvermogen", "", "9000.00" },
        });
}
