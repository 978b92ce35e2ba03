// The screens of the chart of accounts and the journals, worked by keyboard in the
// real program on the administration DEMO.
#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/LijstScherm.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridStatus.h"
#include "grid/clsFlexgridTest.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"
#include "tests/support/SchermTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace tkr;

namespace {

// Joins the first `kolommen` cells with "|" and no bar at the ends, so an empty cell shows as two
// bars side by side: "0,00||1" has an empty cell between the amount and the 1. Row 0 gives the
// headings.
std::string rij(tkrtest::Programma& p, const char* scherm, int r, int kolommen)
{
    std::string uit;
    for (int c = 0; c < kolommen; ++c)
        uit += (c ? "|" : "") + p.Cel(scherm, r, c);
    return uit;
}

// Looks the key up in the first column without moving the cursor. Row 0 holds the headings, so the
// search starts at 1 and a found row is above 0; -1 means absent. The screen must be open, because
// the grid is looked up in it by name.
int zoekRij(tkrtest::Programma& p, const char* scherm, const std::string& sleutel)
{
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == sleutel)
            return r;
    return -1;
}

// Moves down the list (from its first row) to the row whose first cell is `sleutel`.
void gaNaar(tkrtest::Programma& p, const char* scherm, const std::string& sleutel)
{
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    // The count of 200 ends the loop when a key press does not move the cursor, for instance
    // because another widget has the focus.
    for (int i = 0; i < 200 && grid->Row() > 1; ++i)
        p.Toets(Qt::Key_Up);
    // Stops on the last row when the key is not in the list; the check below then fails with the
    // key of that last row in its message.
    for (int i = 0; i < 200 && grid->TextMatrix(grid->Row(), 0) != sleutel && grid->Row() < grid->Rows() - 1;
         ++i)
        p.Toets(Qt::Key_Down);
    // A fatal check in a helper leaves the helper alone: the calling test goes on from the row
    // where the cursor stopped.
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), sleutel);
}

// Esc until the line being typed is abandoned.
void verlaatRegel(tkrtest::Programma& p)
{
    // Stops as soon as the mode is empty, because an Esc pressed while no line is being typed
    // closes the screen itself, which the tests further down use on purpose.
    for (int i = 0; i < 3 && !BewerkModus.empty(); ++i)
        p.Toets(Qt::Key_Escape);
    ASSERT_EQ(BewerkModus, "");
}

// Reads the account from the table and not from the grid, so a test sees what was really stored.
// The parts are name, kind, group and relation kind: "Telefoon|K|43|" ends in a bar because the
// relation kind is empty.
std::string rekening(int64_t reken)
{
    db::Recordset rs = db::DatabaseConnectie().query(
        "SELECT NAAMREKENI, SOORT, GROEP, SUBADMIN FROM TABELR WHERE REKEN=?", { reken });
    if (rs.empty())
        return "(geen)";
    return rs[0].toText() + "|" + rs[1].toText() + "|" + std::to_string(rs[2].toInt()) + "|" + rs[3].toText();
}

// Puts a line straight into the booking table, past the booking screen, so no account total
// changes with it. The line number is 1 on every call and the amount is 1000 cents, or 10.00;
// there is no counter-account or VAT account. The date goes in as year-month-day.
void boekRegel(const char* dagboek, const char* soort, int64_t reken, const std::string& datum)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG) VALUES (?,?,1,?,?,1000)",
        { dagboek, soort, reken, datum });
}

// One form serves the chart of accounts, the settings, the mutation prints and the account picker,
// so the tests for all of these find it under this one name.
constexpr const char* kGrootboek = "frmGrootboekenNew";

// Works through one session in a fixed order: enter, three refused entries, change, three refused
// deletions and one real deletion. Each part leaves the edit mode empty or puts the focus back on
// the grid, because the next part starts by browsing the list.
TEST(GrootboekScherm, ABookkeeperEntersChangesAndDeletesAccountsByKeyboardWithTheRefusals)
{
    tkrtest::Programma p;
    // Has to be there before the deletions below: this booking is what makes 4000 an account that
    // cannot be deleted.
    boekRegel("MEMORI", "N", 4000, "2024-03-01");
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(rij(p, kGrootboek, 1, 8), "100|Grond en gebouwen|A|1|0,00|0,00||1");

    // Insert jumps to "Invoeren"; the new line is typed field by field, the kind and the
    // group from their drop-downs, and Enter on "Rel" stores it.
    p.Toets(Qt::Key_Insert);
    // Insert only moves the focus to the button; the Enter after it presses the button and starts
    // the new line.
    ASSERT_EQ(p.Focus()->objectName(), "Command1_1");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(BewerkModus, "Invoeren");
    p.Typ("4010");
    p.Toets(Qt::Key_Return);
    p.Typ("Telefoon");
    p.Toets(Qt::Key_Return);
    p.Typ("K");
    p.Toets(Qt::Key_Return);
    p.Typ("43");
    p.Toets(Qt::Key_Return);
    // The four typed fields filled columns 0 to 3. These three Enters pass the two amounts in
    // columns 4 and 5 and the empty "Rel" in column 6, where the line is stored.
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De grootboekrekening 4010 Telefoon is aangemaakt/aangepast.");
    EXPECT_EQ(p.BannerKleur(), QColor(0, 255, 0));
    EXPECT_EQ(rekening(4010), "Telefoon|K|43|");

    // A number out of range and a number that exists are refused in the number column.
    struct Geval {
        const char* nummer;
        const char* melding;
    } gevallen[] = {
        { "0", "Het rekeningnummer moet een getal van 1 tot en met 99999 zijn." },
        { "1000", "Dit sleutelveld bestaat al. Voer een andere waarde in." },
    };
    // 0 lies just under the allowed range and 1000 is the cash account of DEMO. Each case types a
    // new line and abandons it again, so the next Insert starts from an empty edit mode.
    for (const Geval& g : gevallen) {
        p.Toets(Qt::Key_Insert);
        p.Toets(Qt::Key_Return);
        p.Typ(g.nummer);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), g.melding) << g.nummer;
        verlaatRegel(p);
    }
    EXPECT_EQ(rekening(1000), "Kas|A|10|") << "the existing account is left alone";

    // A second debtors' control account is refused and nothing is stored.
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    p.Typ("1310");
    p.Toets(Qt::Key_Return);
    p.Typ("Debiteuren buitenland");
    p.Toets(Qt::Key_Return);
    p.Typ("A");
    p.Toets(Qt::Key_Return);
    p.Typ("13");
    p.Toets(Qt::Key_Return);
    // Two Enters without text pass the amount columns, so the "D" lands in "Rel". DEMO already has
    // 1300 Debiteuren with a D, which makes this the second one.
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Typ("D");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Er kan maar een D worden ingevoerd in het rekeningschema.");
    // The refusal comes at the last field, after number, name, kind and group were accepted; the
    // table shows that none of them was written on the way.
    EXPECT_EQ(rekening(1310), "(geen)");
    verlaatRegel(p);

    // "Wijzigen" (a click) and Enter through the line change the name of an account.
    gaNaar(p, kGrootboek, "4100");
    QTest::mouseClick(p.Scherm(kGrootboek)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(BewerkModus, "Wijzigen");
    // The first Enter passes the number unchanged, so the text typed next goes into the name in
    // column 1.
    p.Toets(Qt::Key_Return);
    p.Typ("Uitbesteed werk");
    // Six Enters confirm columns 1 to 6; the one on "Rel" stores the line, as it does for a new
    // account.
    for (int i = 0; i < 6; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De grootboekrekening 4100 Uitbesteed werk is aangemaakt/aangepast.");
    // Kind K and group 41 were passed with Enter alone and have to come back from the table
    // unchanged.
    EXPECT_EQ(rekening(4100), "Uitbesteed werk|K|41|");
    verlaatRegel(p);

    // A booked account, a VAT account and a counter-account stay; another takes two presses,
    // and a key in between withdraws the first.
    const std::pair<const char*, const char*> geweigerd[] = {
        { "4000", "Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt." },
        { "1701", "U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd." },
        { "1020", "U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen." },
    };
    // Delete only brings the focus to the delete button, and Enter presses it. The refusal comes
    // at that first press, without the question whether to go on.
    for (const auto& [nummer, melding] : geweigerd) {
        gaNaar(p, kGrootboek, nummer);
        p.Toets(Qt::Key_Delete);
        ASSERT_EQ(p.Focus()->objectName(), "Command1_2") << nummer;
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), melding);
        // The focus went to the delete button; the arrow keys of the next search have to arrive in
        // the grid again.
        p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
        p.Wacht();
    }
    EXPECT_EQ(rekening(4000), "Loonkosten|K|40|");
    gaNaar(p, kGrootboek, "4200");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(
        p.Banner(), "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    p.Toets(Qt::Key_I); // to "Invoeren": the pending delete is withdrawn
    // "V" brings the focus back to the delete button. Because "I" withdrew the request, the Enter
    // that follows counts as a first press and only asks again. If the request were still pending,
    // 4200 would be gone at the next check.
    p.Toets(Qt::Key_V);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4200), "Gereedschapskosten|K|42|") << "asked again, nothing deleted";
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4200), "(geen)");
    // The row has to leave the grid as well as the table, without the screen being opened again.
    EXPECT_EQ(zoekRij(p, kGrootboek, "4200"), -1);
}

// The booking line the pickers answer, as the booking screen would be.
class ProefLijn : public grootboek::BoekingsRegelDoel {
public:
    // Starts on an account that none of the tests picks, so a refused choice (still 4300) can be
    // told from an accepted one.
    std::string reken = "4300";
    std::string naam;
    std::string kostplaats;
    // Counts how often the picker gave the line its old account back after refusing a choice
    // itself.
    int hersteld = 0;
    int weigeringen = 0; // the next so many accounts are refused, as a misfit warns once
    // The column numbers reported when a picker closes without a choice, in order: 1 for the
    // account, 5 for the cost centre. A choice that was made adds nothing.
    std::vector<int> gesloten;
    std::string Rekening() const override { return reken; }
    bool NeemRekeningOver(const std::string& r, const std::string& n) override
    {
        // The booking screen's own state is back when it takes the account.
        staat = BewerkModus + "/" + std::to_string(KeuzeKolom);
        // Counts down per offered account: with 1, the first offer returns false and leaves
        // account and name alone, and the second is taken. The picker stays open on false and
        // closes on true.
        if (weigeringen > 0) {
            --weigeringen;
            return false;
        }
        reken = r;
        naam = n;
        return true;
    }
    // Separate from a false answer of NeemRekeningOver: there the line refuses, here the picker
    // refuses and puts the given account back.
    void HerstelRekening(const std::string& r) override
    {
        reken = r;
        ++hersteld;
    }
    void NeemKostenPlaatsOver(const std::string& code) override
    {
        staat = BewerkModus + "/" + std::to_string(KeuzeKolom);
        kostplaats = code;
    }
    void KeuzeGesloten(int kolom) override { gesloten.push_back(kolom); }
    // Mode and column as they were during the hand-over, such as "Invoeren/8". A check after the
    // picker has closed could not show that they were put back in time.
    std::string staat;
};

// The booking screen's state while a line is typed, which the pickers keep.
void boekingsStaat()
{
    // These are globals that all screens share, and a picker is free to change them while it is
    // open. Each opening therefore sets them anew, and "Invoeren/8" afterwards shows that the
    // picker restored them.
    HuidigeMenuknop = "menuknop1";
    BewerkModus = "Invoeren";
    KeuzeKolom = 8;
}

// The row the cursor is on; the tests use it to see where a picker opened.
int huidigeRij(tkrtest::Programma& p, const char* scherm)
{
    return p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->Row();
}

// Opens the picker four times on the same booking line: an accepted choice, a choice the picker
// refuses, a choice the line refuses once, and a search by letter.
TEST(GrootboekKiezer, TheBookingLineGetsTheChosenAccountUnlessItIsACashJournalsCounterAccount)
{
    tkrtest::Programma p;
    ProefLijn lijn;
    // The pickers report to the registered target, so it has to be set before the first one opens.
    // It points to a local object and is cleared at the end of the test.
    grootboek::ZetBoekingsRegelDoel(&lijn);
    // The second element is the kind of the current journal. The guard on counter-accounts depends
    // on it: 1000 is refused for a purchase journal "I" and allowed for the opening balance "B".
    HuidigDagboek[1] = "I";
    // The picker takes a typed letter to search the names with, or an account number to open on;
    // the one that is not used is 0.
    boekingsStaat();

    // Opened on the number typed in the line: Enter hands number and name over.
    ASSERT_NE(grootboek::ToonRekeningKiezer(0, 4200), nullptr);
    p.Wacht();
    // The empty title tells the picker from the same form opened through a menu.
    EXPECT_EQ(p.Scherm(kGrootboek)->windowTitle(), "");
    EXPECT_EQ(p.Cel(kGrootboek, huidigeRij(p, kGrootboek), 0), "4200");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.reken + " " + lijn.naam, "4200 Gereedschapskosten");
    // Recorded inside the hand-over, so the booking line already had its own mode and column back
    // when it received the account.
    EXPECT_EQ(lijn.staat, "Invoeren/8");
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    EXPECT_TRUE(lijn.gesloten.empty());
    EXPECT_EQ(BewerkModus + "/" + std::to_string(KeuzeKolom), "Invoeren/8");

    // The cash journal's account 1000 is refused in a purchase journal: the line gets
    // its account back and the list stays; Esc closes it without a choice.
    boekingsStaat();
    // The first choice left 4200 in the line; it is put back to 4300 so that the restored account
    // can be recognised.
    lijn.reken = "4300";
    ASSERT_NE(grootboek::ToonRekeningKiezer(0, 1000), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.");
    EXPECT_EQ(lijn.hersteld, 1);
    EXPECT_EQ(lijn.reken, "4300");
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    // The refused choice may have moved the focus, and Esc has to be pressed in the grid to close
    // the picker.
    p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    // One entry in total: the earlier accepted choice added none, and this Esc reports the account
    // column, 1.
    EXPECT_EQ(lijn.gesloten, std::vector<int> { 1 });
    EXPECT_EQ(BewerkModus + "/" + std::to_string(KeuzeKolom), "Invoeren/8");

    // In the opening balance it may be taken; a line that warns once takes it at the
    // second Enter.
    boekingsStaat();
    // With kind "B" the picker itself no longer objects to 1000, so the refusal at the first Enter
    // can come only from the line.
    HuidigDagboek[1] = "B";
    lijn.weigeringen = 1;
    ASSERT_NE(grootboek::ToonRekeningKiezer(0, 1000), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr) << "the line refused once";
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.reken + " " + lijn.naam, "1000 Kas");
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);

    // A letter typed in the booking line starts the search on the name.
    boekingsStaat();
    ASSERT_NE(grootboek::ToonRekeningKiezer('r', 0), nullptr);
    p.Wacht();
    // The name is read from the row the search stopped on, so the test depends on no particular
    // account beyond a name that starts with "R". The lower-case letter finds a capital.
    const std::string naam = p.Cel(kGrootboek, huidigeRij(p, kGrootboek), 1);
    EXPECT_EQ(naam.substr(0, 1), "R") << naam;
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.naam, naam);
    // The line is a local object; leaving it registered would give the next picker a pointer to an
    // object that is gone.
    grootboek::ZetBoekingsRegelDoel(nullptr);
}

// Two screens have an edit going at the same time: the ledger line waits in its group column while
// a group is added and picked in the second screen. The edit mode is one global, so the second
// screen has to give it back for the ledger line to be finished and stored.
TEST(GroepenKiezer, TheLedgerLinesGroupIsPickedFromTheGroupsOfItsKindAndTheLineIsStoredWithIt)
{
    tkrtest::Programma p;
    const char* groepen = "frmGrootboekGroepenNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(BewerkModus, "Invoeren");
    for (const char* veld : { "4010", "Telefoon", "K" }) {
        p.Typ(veld);
        p.Toets(Qt::Key_Return);
    }
    // Number, name and kind were typed, so the cursor is in the group column, where Down opens the
    // drop-down and Insert in it opens the groups.
    ASSERT_EQ(p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->Col(), 3);
    // Down opens the group drop-down, Insert in it the groups of the line's kind.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Insert);
    ASSERT_NE(p.Scherm(groepen), nullptr);
    // This pointer is good as long as the groups screen is open; the Enter that picks the group
    // closes it.
    auto* grid = p.Scherm(groepen)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, 0), "K") << r;

    // A new group of the kind is made there, then picked.
    QTest::mouseClick(p.Scherm(groepen)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(BewerkModus, "Invoeren");
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 0), "K") << "the new group is of the line's kind";
    // The kind is already filled in from the ledger line, so Enter passes it and the number is
    // typed next.
    p.Toets(Qt::Key_Return);
    p.Typ("47");
    p.Toets(Qt::Key_Return);
    p.Typ("Telefoonkosten");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Er is een nieuwe grootboekgroep aangemaakt.");
    // Ends the entry mode of the groups screen, so that Enter further down picks a row instead of
    // confirming a cell.
    verlaatRegel(p);
    // The first column holds "K" in every row here, so the search goes by the group number in
    // column 1 and not through gaNaar.
    for (int i = 0; i < 30 && grid->Row() > 1; ++i)
        p.Toets(Qt::Key_Up);
    for (int i = 0; i < 30 && grid->TextMatrix(grid->Row(), 1) != "47" && grid->Row() < grid->Rows() - 1; ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 2), "Telefoonkosten");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(groepen), nullptr);
    // From here on this name hides the helper function rij, so cells are read one by one.
    const int rij = huidigeRij(p, kGrootboek);
    EXPECT_EQ(p.Cel(kGrootboek, rij, 3), "47");
    EXPECT_FALSE(BewerkModus.empty()) << "the ledger line is still being typed";
    // Presses Enter through the remaining columns and stops as soon as the account is in the
    // table, so that no key falls on whatever comes after the line.
    for (int i = 0; i < 4 && rekening(4010) == "(geen)"; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4010), "Telefoon|K|47|");
}

// Uses the same registered booking line for a choice, an Esc and an empty list; the line holds "8"
// from the first part, so the "0" at the end has to come from the last one.
TEST(KostenPlaatsKiezer, EnterHandsTheCodeToTheBookingLineAndAnEmptyListAnswersZero)
{
    tkrtest::Programma p;
    ProefLijn lijn;
    grootboek::ZetBoekingsRegelDoel(&lijn);
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats'), (8, 'Kantoor')");
    const char* scherm = "frmKostenPlaatsNew";
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(), nullptr);
    p.Wacht();
    // The list opens on its first row, code 7; one Down brings the cursor to 8.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.kostplaats, "8");
    EXPECT_EQ(lijn.staat, "Invoeren/8");
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    // The cost centre is column 5 of the booking line, the same number the picker reports when it
    // is closed without a choice.
    EXPECT_EQ(KolomIndex, 5);

    // Esc leaves the line in its cost-centre cell.
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    EXPECT_EQ(lijn.gesloten, std::vector<int> { 5 });
    EXPECT_EQ(BewerkModus + "/" + std::to_string(KeuzeKolom), "Invoeren/8");

    // Without cost centres a key after "Wijzigen" answers 0.
    c.execute("DELETE FROM TABELJ");
    boekingsStaat();
    ASSERT_NE(grootboek::ToonKostenPlaatsKiezer(), nullptr);
    p.Wacht();
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    // The click left the focus on the button, while it is a key pressed in the list that gives the
    // answer 0.
    p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.kostplaats, "0");
    EXPECT_EQ(p.Scherm(scherm), nullptr);
    // Entry step and target outlive this test in the process, so both are reset before the next
    // test opens a screen.
    InvoerStap = 0;
    grootboek::ZetBoekingsRegelDoel(nullptr);
}

// Fills one column per button for three accounts in a row, 4300, 4400 and 4500, because each Enter
// stores the value and moves one row down.
TEST(GrootboekInstellingen, PreviousYearVatAccountAndSignAreStoredOneByOneAndTheFirstCloseChecksTheColumn)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenGrootboekRekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    // Opened from the settings menu, the form has other headings than the chart: columns 3, 4 and
    // 5 are the previous year, the VAT account and the sign.
    EXPECT_EQ(rij(p, kGrootboek, 0, 8), "Reken|Omschrijving|Totaal|Vorig jaar|BTWRek|+/-|Rel|ID");
    std::string knoppen;
    // The four buttons of the chart have other texts here. The "&" stands before the letter that
    // reaches the button.
    for (int i = 0; i < 4; ++i)
        knoppen += s->findChild<QPushButton*>("Command1_" + QString::number(i))->text().toStdString() + " ";
    EXPECT_EQ(knoppen, "&Afsluiten &VorigJaar &BTWReken &PlusofMin ");
    auto* grid = s->findChild<FlexGrid*>("MSHFlexGrid1");
    EXPECT_EQ(grid->Col(), 3) << "the previous-year column";
    // Enter stores the column's value and goes down the list.
    for (int i = 0; i < 100 && grid->TextMatrix(grid->Row(), 0) != "4300"; ++i)
        p.Toets(Qt::Key_Return);
    // Kept because the cursor moves on to 4400 as soon as the amount is stored.
    const int rij4300 = grid->Row();
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT SUM(BEDRAGV) FROM TABELR").toDouble(), 0.0);
    p.Typ("12,5");
    p.Toets(Qt::Key_Return);
    db::Connection& c = db::DatabaseConnectie();
    // Gives previous-year amount, VAT account and sign of one account. The amount goes through
    // Money and prints with a point, "12.50", while the cell of the grid shows "12,50".
    auto instelling = [&](int64_t reken) {
        db::Recordset rs = c.query("SELECT BEDRAGV, BTWReken, PlusofMin FROM TABELR WHERE REKEN=?", { reken });
        return Money::fromDouble(rs[0].toDouble()).toText() + "|" + std::to_string(rs[1].toInt()) + "|"
            + rs[2].toText();
    };
    EXPECT_EQ(instelling(4300), "12.50|0|");
    EXPECT_EQ(p.Cel(kGrootboek, rij4300, 3), "12,50");
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), "4400") << "on to the next account";

    // The VAT account and the sign are stored for the accounts the cursor went on to.
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_2"), Qt::LeftButton);
    p.Wacht();
    // The button changes the column and leaves the row alone, so 1701 is stored for 4400 and the
    // cursor goes on to 4500.
    ASSERT_EQ(grid->Col(), 4);
    p.Typ("1701");
    p.Toets(Qt::Key_Return);
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(grid->Col(), 5);
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), "4500");
    p.Typ("-");
    p.Toets(Qt::Key_Return);
    // Each account shows its own setting and nothing of the others: 4400 has a VAT account without
    // a sign, 4500 a sign without a VAT account.
    EXPECT_EQ(instelling(4400), "0.00|1701|");
    EXPECT_EQ(instelling(4500), "0.00|0|-");

    // The column does not sum to 0: the first close stays with the message, the second closes.
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    p.Wacht();
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    // The 12,50 typed for 4300 is the only amount in the column, and the message shows it with a
    // minus sign.
    EXPECT_EQ(p.Banner(),
        "Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel -12,50 groot.");
    // The column still does not sum to 0; the second press closes the screen all the same, so the
    // message is a warning and no block.
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
}

TEST(GrootboekMutaties, TheMutationsOfTheListedAccountsGoToTheSpreadsheetAndTheWordProcessor)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    // The printed period comes from these two fields, and the booking of 1 March 2024 has to fall
    // inside it. They hold day-month-year text, while the booking table takes year-month-day.
    c.execute("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    // One purchase of 100.00 with 21.00 VAT that touches three accounts. The semicolon in the
    // description is there to test the quoting in the spreadsheet file.
    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, BTW_REK, DATUM, BEDRAG, BTW_BEDRAG, "
              "RELAT, FAKTUUR, OMSCHRIJV) VALUES ('INKOOP','I',1,4300,1600,1701,'2024-03-01',10000,2100,5,77,"
              "'Papier; wit')");
    int rtf = 0, csv = 0;
    // Both openers are shared by the whole process. They are replaced by counters, so that no
    // other program starts, and put back at the end.
    const auto vorigeRtf = grootboek::OpenAfdrukRtf();
    const auto vorigeCsv = grootboek::OpenAfdrukCsv();
    grootboek::OpenAfdrukRtf() = [&] { ++rtf; };
    grootboek::OpenAfdrukCsv() = [&](const std::string&) { ++csv; };
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenMutatiesRekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    auto* invoeren = s->findChild<QPushButton*>("Command1_1");
    EXPECT_TRUE(invoeren->isVisible() && !invoeren->isEnabled()) << "in sight but disabled";
    p.Toets(Qt::Key_E);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_2");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(csv, 1);
    std::string uit;
    // Lets an independent CSV reader take the file apart with the program's own list separator and
    // the Windows code page. The description has to come out as one field even where the separator
    // is the semicolon inside it.
    ASSERT_EQ(tkrtest::runProgram({ "/usr/bin/python3", "-c",
                                      "import csv,sys\n"
                                      "for r in csv.reader(open(sys.argv[1], newline='', encoding='cp1252'), "
                                      "delimiter=sys.argv[2]):\n"
                                      " print('|'.join(r))",
                                      (p.ProgrammaMap() / "Afdruk.csv").string(), LijstScheidingsteken },
                  &uit),
        0)
        << uit;
    // 4300 gets the net 100,00 as debit, the counter-account 1600 the gross -121,00 as credit and
    // 1701 the VAT of 21,00 as debit. That makes 3 lines, a debit of 100,00 + 21,00 = 121,00 and a
    // balance of 0,00.
    for (const char* regel : { "1|INKOOP|01-03-2024|5|77|100,00||4300|Papier; wit",
             "1|INKOOP|01-03-2024|5|77||-121,00|1600|Papier; wit",
             "1|INKOOP|01-03-2024|5|77|21,00||1701|Papier; wit", "Saldo  |Kantoorkosten|||||100,00",
             "Aantal regels: |3||Debet: |121,00||Credit: |-121,00||saldo: 0,00" })
        EXPECT_NE(uit.find(regel), std::string::npos) << regel << "\n" << uit;

    // The letters that lead to the buttons are pressed in the grid, and the focus is still on the
    // spreadsheet button.
    p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_W);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_3");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rtf, 1);
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const std::string tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("MUTATIE-OVERZICHT"), std::string::npos);
    EXPECT_NE(tekst.find("Saldo  Kantoorkosten"), std::string::npos);
    // The same print is written twice, as plain text and as a formatted file in a font of fixed
    // width, which keeps its columns aligned.
    EXPECT_NE(tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf").find("Courier New"), std::string::npos);
    grootboek::OpenAfdrukRtf() = vorigeRtf;
    grootboek::OpenAfdrukCsv() = vorigeCsv;
}

// What the progress bar looked like each time it was shown.
struct Getoond {
    // The parent at the moment of showing; the position below is relative to it.
    QWidget* ouder;
    QRect plaats;
    int waarde;
};
// Records the bar at each show event. By the time the key press returns to the test the print is
// finished and the bar is hidden, so its looks have to be caught on the way.
class ToonTeller : public QObject {
public:
    std::vector<Getoond> getoond;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            // The cast holds because the filter is installed on the progress bar alone; on another
            // kind of widget it would be wrong.
            auto* b = static_cast<QProgressBar*>(o);
            getoond.push_back({ b->parentWidget(), b->geometry(), b->value() });
        }
        // False lets the event go on to the bar, which therefore behaves as it does without the
        // filter.
        return false;
    }
};

// Runs the spreadsheet and the word processor output after each other on the same screen and
// expects the same behaviour of the bar twice, so the first run must leave it fit for the second.
TEST(GrootboekMutaties, BothOutputsShowTheHomeProgressBarOverStatusPanel3AndHideItAfterwards)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    // Three equal purchases that differ in their line number; each touches 4300, 1600 and 1701,
    // which gives nine listed lines.
    for (int i = 1; i <= 3; ++i)
        c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, BTW_REK, DATUM, BEDRAG, BTW_BEDRAG, "
                  "RELAT, FAKTUUR, OMSCHRIJV) VALUES ('INKOOP','I',"
            + std::to_string(i) + ",4300,1600,1701,'2024-03-01',10000,2100,5,77,'Papier')");
    const auto vorigeRtf = grootboek::OpenAfdrukRtf();
    const auto vorigeCsv = grootboek::OpenAfdrukCsv();
    grootboek::OpenAfdrukRtf() = [] { };
    grootboek::OpenAfdrukCsv() = [](const std::string&) { };
    // The bar belongs to the home screen, which therefore has to exist before the print starts.
    auto* thuis = boekhouding::frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    QProgressBar* balk = thuis->ProgressBar1;
    ToonTeller teller;
    balk->installEventFilter(&teller);
    std::vector<int> waarden;
    // The signal comes when the value differs from the one before, so the list holds the steps of
    // the bar and not the number of calls.
    QObject::connect(balk, &QProgressBar::valueChanged, [&](int w) { waarden.push_back(w); });

    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenMutatiesRekeningen"));
    const struct {
        Qt::Key toets;
        const char* knop;
    } gevallen[] = { { Qt::Key_E, "Command1_2" }, { Qt::Key_W, "Command1_3" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knop);
        // Both records are emptied per output, so that the counts below belong to one print.
        teller.getoond.clear();
        waarden.clear();
        p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
        p.Wacht();
        p.Toets(g.toets);
        ASSERT_EQ(p.Focus()->objectName(), g.knop);
        p.Toets(Qt::Key_Return);

        QStatusBar* status = p.Venster().statusBar();
        const QWidget* panel3 = p.Venster().Panel(3);
        // Exactly one show event: the bar is not hidden and shown again between accounts.
        ASSERT_EQ(teller.getoond.size(), 1u);
        const Getoond& t = teller.getoond.front();
        EXPECT_EQ(t.ouder, status);
        // The bar is a child of the status bar, so the left edge of panel 3 is converted to the
        // coordinates of that parent. Top, width and height carry margins of 50, 30 and 65 twips,
        // turned into pixels by the same function the expected values use here.
        EXPECT_EQ(t.plaats,
            QRect(panel3->mapTo(status, QPoint(0, 0)).x(), ui::TwipsNaarPixels(50),
                panel3->width() - ui::TwipsNaarPixels(30), status->height() - ui::TwipsNaarPixels(65)));
        EXPECT_EQ(t.waarde, 0);
        // Three lines touch the accounts 1600, 1701 and 4300 each: the bar moves on per
        // account, and only while the estimate of nine lines is above the count.
        EXPECT_EQ(balk->maximum(), 9);
        // The bar starts at 0 and stands at 3 and 6 after the first two accounts. After the third
        // the count is 9, no longer below the estimate of 9, so there is no last step to the
        // maximum.
        EXPECT_EQ(waarden, (std::vector<int> { 0, 3, 6 }));
        EXPECT_FALSE(balk->isVisible());
        EXPECT_EQ(balk->parentWidget(), status) << "it stays in the status bar";
    }
    balk->removeEventFilter(&teller);
    grootboek::OpenAfdrukRtf() = vorigeRtf;
    grootboek::OpenAfdrukCsv() = vorigeCsv;
}

// The search and the print are tested together: the print has to take the rows the search left in
// the grid, not the whole table.
TEST(GrootboekScherm, CtrlTurnsChangeIntoPrintAndThePrintListsTheAccountsAsShown)
{
    tkrtest::Programma p;
    int rtf = 0;
    const auto vorigeRtf = grootboek::OpenAfdrukRtf();
    grootboek::OpenAfdrukRtf() = [&] { ++rtf; };
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    // The search box narrows the list to the names that hold the text.
    p.Toets(Qt::Key_F3);
    ASSERT_EQ(p.Focus()->objectName(), "Text3");
    // Typed in capitals, while the names have it in lower case and in the middle, as in
    // "Loonkosten": the search ignores case and position.
    p.Typ("KOST");
    auto* grid = s->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_GT(grid->Rows(), 2);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(QString::fromStdString(grid->TextMatrix(r, 1)).toLower().indexOf("kost"), -1) << r;
    EXPECT_EQ(rij(p, kGrootboek, 1, 8), "4000|Loonkosten|K|40|0,00|0,00||1");
    // Esc hides the search box but leaves the list narrowed, which the print further down relies
    // on.
    p.Toets(Qt::Key_Escape);
    EXPECT_FALSE(s->findChild<QLineEdit*>("Text3")->isVisible());

    // Ctrl, pressed in the grid.
    p.Toets(Qt::Key_Control);
    // The same button reads "Wijzigen" without Ctrl; with the new text its letter is D.
    auto* knop = s->findChild<QPushButton*>("Command1_3");
    ASSERT_EQ(knop->text(), "Af&drukken");
    p.Toets(Qt::Key_Insert); // to the buttons
    p.Toets(Qt::Key_D);
    ASSERT_EQ(p.Focus(), knop);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rtf, 1);
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const std::string tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("\tGrootBoeken"), std::string::npos);
    // The number is filled up with blanks to ten characters, which is the distance between the
    // columns 10 and 20 where the print puts number and name.
    EXPECT_NE(tekst.find("4000      Loonkosten"), std::string::npos) << tekst.substr(0, 800);
    EXPECT_EQ(tekst.find("Kas "), std::string::npos) << "only the rows of the search";
    grootboek::OpenAfdrukRtf() = vorigeRtf;
}

// The choice of an account is passed on through globals: the form hides itself, opens the list
// that goes with the relation kind and leaves the kind and the account number for it.
TEST(GrootboekMutaties, AnAccountWithARelationKindOpensItsRelationListForTheOverview)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuMutatiesMutatieOverzicht"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "MutatieOverzicht op Regelnummer-Volgorde");
    // This menu only looks up mutations, so entering, deleting and changing are out of sight and
    // not merely disabled.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(s->findChild<QPushButton*>("Command1_" + QString::number(i))->isVisible());
    // 1600 is Crediteuren with relation kind C, so Enter opens the creditors and not the debtors.
    gaNaar(p, kGrootboek, "1600");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmCrediteurenNew"), nullptr);
    EXPECT_FALSE(s->isVisible()) << "the list waits out of sight";
    // The relation list has to know both values: the kind says whose relations are shown, the
    // number which account the mutations are searched on.
    EXPECT_EQ(HuidigeRelatieSoort, "C");
    EXPECT_EQ(cpMutatieZoekReken, 1600);
}

TEST(DagboekScherm, InsertInTheCounterAccountListOpensTheLedgerAndANewAccountCanBeChosenAtOnce)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmDagBoek"), nullptr);
    p.Typ("SPAAR");
    p.Toets(Qt::Key_Return);
    // The focus is in the counter-account list after the name; Insert there opens the ledger on
    // top of the journal form, which stays open.
    p.Toets(Qt::Key_Insert);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    // The ledger sets its own menu button while it is open this way; the old value has to be back
    // after Esc, or the journal screens would go on under the wrong one.
    EXPECT_EQ(HuidigeMenuknop, "menuknop71");
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    for (const char* veld : { "1095", "Spaarrekening", "A", "10" }) {
        p.Typ(veld);
        p.Toets(Qt::Key_Return);
    }
    // As in the chart itself, the Enters pass the amounts and "Rel", where the account is stored.
    for (int i = 0; i < 3; ++i)
        p.Toets(Qt::Key_Return);
    ASSERT_EQ(rekening(1095), "Spaarrekening|A|10|");
    // The entry mode has to end first: the next Esc then closes the ledger instead of abandoning a
    // line.
    verlaatRegel(p);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(HuidigeMenuknop, "menuknop18");
    auto* lijst = p.Scherm("frmDagBoek")->findChild<QComboBox*>("Combo1_0");
    // The journal form was open all the time, so its list must have been filled again for the new
    // account to be in it.
    EXPECT_NE(lijst->findText("1095  Spaarrekening", Qt::MatchStartsWith), -1);
}

// The administration has no cost centres: the list opened by Down from the line's
// cost-centre field answers the first key with the notice and a 0 in the line, which
// stays in the field until Enter checks the 0 and goes on.
TEST(KostenPlaatsKiezer, AnEmptyListOpenedFromTheBookingLineAnswersZero)
{
    tkrtest::Programma p;
    // The test is about an administration without cost centres; a row in this table would open a
    // normal list and change what Enter does.
    ASSERT_EQ(db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELJ").toInt(), 0);
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    gaNaar(p, "frmDagBoekenNew", "MEMORI");
    p.Toets(Qt::Key_Return);
    const char* boeking = "frmBalans1New";
    ASSERT_NE(p.Scherm(boeking), nullptr);
    auto* grid = p.Scherm(boeking)->findChild<FlexGrid*>("MSHFlexGrid1");
    // The empty text confirms the first cell as it stands. Three Enters are enough to reach column
    // 5, because the cursor does not stop in every column on the way.
    for (const char* tekst : { "", "4300", "12" }) {
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    ASSERT_EQ(grid->Col(), 5) << p.Banner();
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmKostenPlaatsNew"), nullptr);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(p.Banner(), "U heeft nog geen kostenplaatsen ingevoerd.");
    // The answer goes into the cell but does not count as confirmed: the cursor is still in column
    // 5, and the next Enter takes it to 6.
    EXPECT_EQ(p.Cel(boeking, 1, 5), "0");
    EXPECT_EQ(grid->Col(), 5);
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(p.Scherm(boeking)->isAncestorOf(p.Focus()));
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 6) << p.Banner();
    // The line stays unfinished; the next test starts without it.
    InvoerStap = 0;
    // The edit mode is a global; left at its value it would make the next screen think a line is
    // being typed.
    BewerkModus.clear();
}

// Down in the account cell of the booking screen opens the account list as its
// picker; the chosen account lands in the line and the booking screen has the focus
// again (the home screen, which fills the work area, does not come in front of it).
TEST(GrootboekKiezer, FromTheBookingScreenTheChosenAccountLandsInTheLineWhichKeepsTheFocus)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    gaNaar(p, "frmDagBoekenNew", "INKOOP");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr);
    // Enter passes the first cell, which puts the cursor in the account cell where Down opens the
    // picker.
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Down);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(p.Scherm(kGrootboek)->windowTitle(), "");
    // With no account in the line the list opens on its first row, 100; one Down brings it to 800
    // Autopark.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr);
    EXPECT_EQ(p.Cel("frmBalans1New", 1, 1) + "|" + p.Cel("frmBalans1New", 1, 2), "800|Autopark");
    ASSERT_NE(p.Focus(), nullptr);
    // The focus may be in the grid or in an edit box on it, so the check accepts any widget inside
    // the booking screen.
    EXPECT_TRUE(p.Scherm("frmBalans1New")->isAncestorOf(p.Focus()));
    // The line stays unfinished; the next test starts without it.
    InvoerStap = 0;
    BewerkModus.clear();
}

// Moves through the whole form without choosing anything in the lists, which shows that these keys
// skip the checks Enter makes, and ends by looking whether a journal was stored.
TEST(DagboekScherm, TheFormsKeysEmptyABoxWalkTheListsWithoutChecksAndJumpToTheButtons)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    // Gives "-" when nothing has the focus, so that a lost focus shows up as a failed comparison.
    auto naam = [&](const QWidget* w) { return w ? w->objectName().toStdString() : std::string("-"); };
    p.Typ("ABC");
    // Delete empties the whole box and not one character, so "NIEUW" is typed into an empty box.
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(form->findChild<QLineEdit*>("Text1_0")->text().toStdString(), "");
    p.Typ("NIEUW");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(p.Focus()), "Combo1_0");
    // Ctrl+Down: on to the kind, the numbering and the bank format, no check on the way.
    for (const char* volgende : { "Combo1_1", "Combo1_2", "Combo1_3" }) {
        p.Toets(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(naam(p.Focus()), volgende);
    }
    // In the bank format list Backspace chooses no format, and the box that goes with the list
    // says so at once.
    p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(form->findChild<QLineEdit*>("Text1_6")->text().toStdString(), "GEEN FORMAAT");
    p.Toets(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(naam(p.Focus()), "Combo1_2");
    p.Toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(naam(p.Focus()), "Command1_0");
    // Up goes to the numbering list and skips the bank format, which is not asked for every kind
    // of journal.
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(p.Focus()), "Combo1_2") << "Up on a button: the numbering list";
    EXPECT_TRUE(db::DatabaseConnectie().query("SELECT 1 FROM TABELC WHERE BOEK='NIEUW'").empty());
}

TEST(DagboekScherm, TheListCountsLinesAndEnterOpensTheBookingScreenOfTheJournal)
{
    tkrtest::Programma p;
    // Two lines in 2024 and one in 2023 on the same journal; with 2024 as booking year the list
    // has to show 2.
    boekRegel("KAS", "N", 4000, "2024-03-01");
    boekRegel("KAS", "N", 4300, "2024-04-01");
    BoekjaarVan = "01-01-2024";
    BoekjaarTot = "31-12-2024";
    boekRegel("KAS", "N", 4300, "2023-04-01"); // another year
    // Totals that hold period figures are recomputed for the booking year once.
    db::DatabaseConnectie().execute("UPDATE TABELA SET UpdateDel=0");
    int berekend = 0;
    const auto vorige0BerekenPeriodeCijfersHaak = dagboeken::BerekenPeriodeCijfersHaak();
    // Stands in for the calculation and counts its calls. The result is true from the first call
    // on, because the counter is then at least 1.
    dagboeken::BerekenPeriodeCijfersHaak() = [&] { return ++berekend > 0; };
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    ASSERT_NE(p.Scherm(lijst), nullptr);
    EXPECT_EQ(p.Scherm(lijst)->windowTitle(), "Dagboekoverzicht voor menu Boekingen");
    EXPECT_EQ(berekend, 1);
    db::Recordset a = db::DatabaseConnectie().query("SELECT UpdateDel, Boekja_van, Boekja_tot FROM TABELA");
    // After the calculation the flag is set and the stored period runs from 1900 to 9999; with the
    // flag set, the second opening further down does not calculate again.
    EXPECT_TRUE(a[0].toBool());
    EXPECT_EQ(a[1].toText() + " " + a[2].toText(), "01-01-1900 31-12-9999");
    const int kas = zoekRij(p, lijst, "KAS");
    ASSERT_GT(kas, 0);
    // The last cell is the number of lines: the one of 2023 is left out. The third is the
    // counter-account.
    EXPECT_EQ(rij(p, lijst, kas, 5), "KAS|N|1000|0|2");
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_Return);
    // The booking screen learns which journal it is for from these globals: name, kind and
    // counter-account, all as text.
    EXPECT_EQ(HuidigDagboek[0], "KAS");
    EXPECT_EQ(HuidigDagboek[1], "N");
    EXPECT_EQ(HuidigDagboek[2], "1000");
    EXPECT_EQ(p.Scherm(lijst), nullptr) << "the list closes itself";
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr);
    // The chosen row number is kept in the administration, which is how the next opening finds its
    // way back to KAS.
    EXPECT_EQ(db::DatabaseConnectie().query("SELECT S FROM TABELA")[0].toInt(), kas);
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    EXPECT_EQ(berekend, 1) << "a second opening leaves the totals alone";
    EXPECT_EQ(p.Scherm(lijst)->findChild<FlexGrid*>("MSHFlexGrid1")->Row(), kas)
        << "back on the chosen journal";
    dagboeken::BerekenPeriodeCijfersHaak() = vorige0BerekenPeriodeCijfersHaak;
}

// The journal form worked by keyboard: name, counter-account, kind, numbering, bank
// format and account, each confirmed with Enter, then "Wijzigen" saves.
void definieer(tkrtest::Programma& p, const std::string& naam, int tegenIndex, int soortIndex,
    int formaatIndex, const std::string& bank)
{
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmDagBoek"), nullptr);
    p.Typ(QString::fromStdString(naam));
    p.Toets(Qt::Key_Return);
    // A list starts on its first entry, so the index equals the number of presses. With -1 no key
    // is pressed and the first entry is taken.
    for (int i = 0; i < tegenIndex; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    for (int i = 0; i < soortIndex; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return); // numbering "J"
    // The bank format is not asked for every journal; with -1 this part is skipped, since its keys
    // would land on the save button.
    if (formaatIndex >= 0) {
        for (int i = 0; i < formaatIndex; ++i)
            p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return);
        p.Typ(QString::fromStdString(bank));
        // The template box hands the focus to the save button once its last place is typed.
        if (bank.size() >= 18)
            EXPECT_EQ(p.Focus()->objectName().toStdString(), "Command1_1");
        else
            p.Toets(Qt::Key_Return);
    }
    p.Toets(Qt::Key_Return);
}

// Position of an account in the counter-account list, counted from 0. The blank after the number
// makes the match exact: "100 " does not match an entry that starts with "1000 ". An account that
// is not offered gives -1.
int tegenIndex(int64_t reken)
{
    const auto keuzes = dagboeken::TegenRekeningKeuzes(db::DatabaseConnectie());
    for (size_t i = 0; i < keuzes.size(); ++i)
        if (keuzes[i].rfind(std::to_string(reken) + " ", 0) == 0)
            return static_cast<int>(i);
    return -1;
}

// The bank account is typed into the template box that the first letter opens; Enter
// hands its text to the account box with the empty digit places as zeros.
TEST(DagboekScherm, TheTemplateBoxOvertypesAndEnterFillsTheAccountBox)
{
    // The box holds a template in which "A" places take letters and digits and "#" places digits
    // only; the cursor jumps over the dots.
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&] { return p.Focus() ? p.Focus()->objectName().toStdString() : std::string("-"); };
    auto* hint = form->findChild<QLabel*>("Label1_7");
    auto* sjabloon = form->findChild<QLineEdit*>("MaskEdBox1_0");
    auto* rekening = form->findChild<QLineEdit*>("Text1_7");
    ASSERT_TRUE(hint && sjabloon && rekening);
    EXPECT_FALSE(hint->isVisible()) << "the F4 hint waits for a list";
    p.Typ("SPAAR");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(), "Combo1_0");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text().toStdString(), "Druk op F4 voor de keuzelijst");
    // Looked up and not counted by hand, so the test does not depend on which other accounts DEMO
    // offers.
    for (int i = 0; i < tegenIndex(1090); ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    // The kinds stand in the order B, F, I, N, V, so three presses reach N.
    for (int i = 0; i < 3; ++i) // kind N
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return); // numbering "J"
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return); // "ING-BANK MT940"
    ASSERT_EQ(naam(), "Text1_7") << p.Banner();
    EXPECT_FALSE(hint->isVisible());

    // Typed keys, and what the template box and the account box then show.
    struct Geval {
        const char* toetsen;
        const char* sjabloon;
        const char* focus;
    } gevallen[] = {
        { "ingb", "INGB.AAAA.####.####.##", "MaskEdBox1_0" },
        { "q", "QAAA.AAAA.####.####.##", "MaskEdBox1_0" }, // opened again: it starts anew
        { "NL12INGBX0", "NL12.INGB.0###.####.##", "MaskEdBox1_0" }, // X has no digit place
    };
    // "ingb" fills the first four places in capitals. "q" in a reopened box replaces the whole
    // earlier text. In "NL12INGBX0" the first eight characters fill both "A" groups, X is refused
    // at a "#" place without moving the cursor, and the 0 then takes that same place.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        // The earlier case ended in the template box. The way back over the format list returns to
        // the account box, where the next first letter opens a fresh template.
        if (naam() != "Text1_7") {
            // Up to the bank-format list and Enter there: the account box again.
            p.Toets(Qt::Key_Up);
            ASSERT_EQ(naam(), "Combo1_3");
            p.Toets(Qt::Key_Return);
            ASSERT_EQ(naam(), "Text1_7");
        }
        // Capitals with Shift held, as on a keyboard.
        for (const char* c = g.toetsen; *c; ++c) {
            if (*c >= 'A' && *c <= 'Z')
                p.Toets(Qt::Key_A + (*c - 'A'), Qt::ShiftModifier);
            else
                p.Typ(QString(QChar(*c)));
        }
        EXPECT_EQ(sjabloon->text().toStdString(), g.sjabloon);
        EXPECT_EQ(naam(), g.focus);
        // Template and account box take turns: one is hidden while the other is shown.
        EXPECT_FALSE(rekening->isVisible());
    }
    // Backspace empties the place before the cursor; Enter gives the account box the text
    // with zeros, and its 22 characters enable the save button.
    p.Toets(Qt::Key_Backspace);
    // The refused X left nothing behind, so Backspace removes the 0 and the place shows "#" again.
    EXPECT_EQ(sjabloon->text().toStdString(), "NL12.INGB.####.####.##");
    p.Typ("1");
    p.Toets(Qt::Key_Return);
    EXPECT_FALSE(sjabloon->isVisible());
    EXPECT_TRUE(rekening->isVisible());
    // The 1 stays in its place and the nine empty places after it become zeros. The 18 typed
    // places and 4 dots make the 22 characters that enable saving.
    EXPECT_EQ(rekening->text().toStdString(), "NL12.INGB.1000.0000.00");
    EXPECT_EQ(naam(), "Command1_1");

    // Up in the template box goes back to the bank-format list.
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(), "Combo1_2");
    p.Toets(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(naam(), "Combo1_3");
    p.Toets(Qt::Key_Return);
    p.Typ("A");
    ASSERT_EQ(naam(), "MaskEdBox1_0");
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(), "Combo1_3");
    // Two Escs are needed to close the form from here. The name, counter-account, kind and
    // numbering were all confirmed, yet nothing is stored without the save button.
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
    EXPECT_TRUE(db::DatabaseConnectie().query("SELECT 1 FROM TABELC WHERE BOEK='SPAAR'").empty());
}

// Picks entry `index` of a list with the mouse from its open list.
void kiesMetMuis(tkrtest::Programma& p, QComboBox* lijst, int index)
{
    lijst->showPopup();
    // Qt ignores a mouse release shortly after a list has opened, so that the click that opens it
    // does not choose as well; the wait lasts just longer than that.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* view = lijst->view();
    // The point is in the coordinates of the list's viewport, so the mouse events have to go to
    // the viewport and not to the list itself.
    const QPoint plek = view->visualRect(view->model()->index(index, 0)).center();
    QTest::mouseMove(view->viewport(), plek);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, plek);
    p.Wacht(20);
}

// The first mouse choice after a list gets the focus confirms it as Enter does; once a
// key was pressed in the list, a mouse choice only selects.
TEST(DagboekScherm, AMouseChoiceConfirmsAListUntilAKeyIsPressedInIt)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&] { return p.Focus() ? p.Focus()->objectName().toStdString() : std::string("-"); };
    // Text of a box by its number: 3 holds the confirmed counter-account and 4 the confirmed kind.
    // They are filled at the confirmation and not at the selection.
    auto vak = [&](int i) {
        return form->findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text().toStdString();
    };
    p.Typ("KLIK");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(), "Combo1_0");
    kiesMetMuis(p, form->findChild<QComboBox*>("Combo1_0"), tegenIndex(1090));
    EXPECT_EQ(vak(3), "1090");
    ASSERT_EQ(naam(), "Combo1_1");
    // This key press is what switches the list over; without it the click below would confirm the
    // kind and move the focus on.
    p.Toets(Qt::Key_Down);
    kiesMetMuis(p, form->findChild<QComboBox*>("Combo1_1"), 3);
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1_1")->currentText().toStdString(), "N = Normaal");
    EXPECT_EQ(naam(), "Combo1_1") << "after a key the choice waits for Enter";
    // The list already shows N, but the box that is saved stays empty until Enter.
    EXPECT_EQ(vak(4), "");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(vak(4), "N");
    EXPECT_EQ(naam(), "Combo1_2");
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
}

// Makes five journals and has two refused, one after another in the same program, so the later
// cases run with the earlier journals already stored.
TEST(DagboekScherm, NewJournalsOfEachKindAreDefinedCheckedAndSaved)
{
    tkrtest::Programma p;
    // The opening-balance and invoice journals of DEMO go, so that one of each can be made.
    db::DatabaseConnectie().execute("DELETE FROM TABELC WHERE BOEK IN ('BAL','FAKTUU')");
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    struct Geval {
        const char* naam;
        int64_t tegen;
        int soort; // index in "B", "F", "I", "N", "V"
        int formaat; // -1: not asked
        const char* bank;
        const char* opgeslagen; // BOEK|DB_SOORT|TEGENREKEN|BANK_REKEN|BANKFORMAT, or the banner
    } gevallen[] = {
        { "ABN", 1090, 3, 2, "NL12INGB0001234567", "ABN|N|1090|NL12INGB0001234567|ING-BANK MT940" },
        { "BEGIN", 0, 0, -1, "", "BEGIN|B|0||" },
        { "FACT", 1300, 1, -1, "", "FACT|F|1300||" },
        { "INK2", 7001, 2, -1, "", "INK2|I|7001||" },
        { "VERK2", 8700, 4, -1, "", "VERK2|V|8700||" },
        { "INK3", 1600, 2, -1, "", "U kunt maar 1 dagboek van het soort I met deze tegenrekening invoeren." },
        { "TWEEDE", 1000, 3, -1, "",
            "Er is al een dagboek van het soort N met deze tegenrekening aanwezig." },
    };
    // The bank account of the first case has 18 characters, just enough to fill the template, and
    // is stored without the dots. 1600 and 1000 already serve a journal of the same kind in DEMO,
    // which is why the last two are refused.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        definieer(p, g.naam, tegenIndex(g.tegen), g.soort, g.formaat, g.bank);
        db::Recordset rs = db::DatabaseConnectie().query(
            "SELECT BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT FROM TABELC WHERE BOEK=?", { g.naam });
        // A bar in the expected text marks a stored record; without one the text is the refusal in
        // the banner and no record may exist.
        if (std::string(g.opgeslagen).find('|') == std::string::npos) {
            EXPECT_TRUE(rs.empty());
            EXPECT_EQ(p.Banner(), g.opgeslagen);
            ASSERT_NE(p.Scherm("frmDagBoek"), nullptr) << "the form stays open";
            // After a refusal the form is still open and has to be closed, or the next Insert
            // would go to the form and not to the list.
            p.Toets(Qt::Key_Escape);
            p.Toets(Qt::Key_Escape);
            continue;
        }
        ASSERT_FALSE(rs.empty());
        EXPECT_EQ(rs[0].toText() + "|" + rs[1].toText() + "|" + std::to_string(rs[2].toInt()) + "|"
                + rs[3].toText() + "|" + rs[4].toText(),
            g.opgeslagen);
        EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
        EXPECT_GT(zoekRij(p, lijst, g.naam), 0) << "the list shows the new journal";
    }
    // Saving a journal also marks its counter-account with "T" in the chart of accounts.
    EXPECT_EQ(
        db::DatabaseConnectie().query("SELECT TEGEN_REKE FROM TABELR WHERE REKEN=1090")[0].toText(), "T");
}

TEST(DagboekScherm, TheCheckGridListsTheUnbalancedJournalsAndClosesOnAKey)
{
    tkrtest::Programma p;
    const auto vorige0VerschillenBron = dagboeken::VerschillenBron();
    // Replaces the source of the differences by fixed values. The lists run parallel, and their
    // first element is empty because journals are counted from 1.
    dagboeken::VerschillenBron() = [] {
        return dagboeken::Verschillen { { "", "KAS", "BANK", "GIRO" },
            { Money(), Money::fromCents(-1250), Money(), Money::fromCents(12345678) } };
    };
    const char* grid = "frmControleRekeningenNew";
    ASSERT_NE(menu::ToonScherm(grid), nullptr);
    p.Wacht();
    EXPECT_EQ(p.Scherm(grid)->windowTitle(), "Dagboekcontrolescherm");
    EXPECT_EQ(rij(p, grid, 0, 2), "Dagboek|Verschil");
    // -1250 cents shows as -12,50. BANK has a difference of 0 and gets no row, so GIRO, fourth in
    // the lists, stands in row 2.
    EXPECT_EQ(rij(p, grid, 1, 2), "KAS|-12,50");
    EXPECT_EQ(rij(p, grid, 2, 2), "GIRO|123456,78");
    EXPECT_EQ(p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->Rows(), 3);
    p.Toets(Qt::Key_F1);
    p.Toets(Qt::Key_F5);
    ASSERT_NE(p.Scherm(grid), nullptr) << "F1 and F5 leave it open";
    // Down has to be pressed in the grid itself; there it closes the screen where F1 and F5 did
    // not.
    p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Down);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(grid), nullptr);
    dagboeken::VerschillenBron() = vorige0VerschillenBron;
}

TEST(KostenPlaatsScherm, CostCentresAreEnteredAndABookedOneIsNotDeleted)
{
    tkrtest::Programma p;
    const char* scherm = "frmKostenPlaatsNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootboekRekeningenKostenPlaats"));
    ASSERT_NE(p.Scherm(scherm), nullptr);
    // A cost centre has two fields, and Enter on the second stores it. The button is pressed again
    // for each one, which works while the grid still has the focus of the line before.
    for (const auto& [code, naam] : { std::pair { "7", "Werkplaats" }, std::pair { "8", "Kantoor" } }) {
        QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
        p.Wacht();
        ASSERT_EQ(BewerkModus, "Invoeren");
        p.Typ(code);
        p.Toets(Qt::Key_Return);
        p.Typ(naam);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), std::string("De kostenplaats ") + naam + " is aangemaakt/aangepast.");
    }
    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.query("SELECT KPTEKST FROM TABELJ WHERE KPCODE=7")[0].toText(), "Werkplaats");
    // A code of 0 is out of range.
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    // 0 is the first number under the allowed range of 1 to 99.
    p.Typ("0");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De code van de kostenplaats moet een getal van 1 tot en met 99 zijn.");
    verlaatRegel(p);

    // Books an amount on cost centre 7 only, so that 7 has to be refused and 8 can go.
    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, DATUM, BEDRAG, KOSTPLAATS) "
              "VALUES ('MEMORI','N',1,4000,'2024-03-01',100,7)");
    gaNaar(p, scherm, "7");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Deze kostenplaats kan niet verwijderd worden omdat er bedragen op zijn geboekt.");
    p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    // Makes sure the attempt on 7 leaves no mode behind, so that the arrow keys walk the list to
    // 8.
    BewerkModus.clear();
    gaNaar(p, scherm, "8");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(),
        "De kostenplaats wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    // The second press deletes 8. Code 7 is checked as well, since the earlier attempt on it must
    // not have left a pending deletion.
    p.Toets(Qt::Key_Return);
    EXPECT_TRUE(c.query("SELECT 1 FROM TABELJ WHERE KPCODE=8").empty());
    EXPECT_FALSE(c.query("SELECT 1 FROM TABELJ WHERE KPCODE=7").empty());
}

// Goes from a new group K 47 to refused deletions, a used group, and last a change of the new
// group. The change at the end needs the group made at the start, which no account uses.
TEST(GroepenScherm, GroupsAreEnteredAndTheVatGroupAndUsedGroupsStay)
{
    tkrtest::Programma p;
    const char* scherm = "frmGrootboekGroepenNew";
    ASSERT_TRUE(p.KiesMenu("mnuGrootboekgroepen"));
    ASSERT_NE(p.Scherm(scherm), nullptr);
    EXPECT_EQ(rij(p, scherm, 1, 3), "A|1|Grond en Gebouwen");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    EXPECT_EQ(p.Banner(), "Druk nu op Pijl-neer om een letter uit de lijst te selecteren.");
    p.Typ("K");
    p.Toets(Qt::Key_Return);
    p.Typ("47");
    p.Toets(Qt::Key_Return);
    p.Typ("Autokosten");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Er is een nieuwe grootboekgroep aangemaakt.");
    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.query("SELECT GROEP_NAAM FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=47")[0].toText(),
        "Autokosten");
    verlaatRegel(p);

    const std::pair<const char*, const char*> geweigerd[] = {
        { "P", "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening." },
        { "K", "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen." },
    };
    auto* grid = p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (const auto& [soort, melding] : geweigerd) {
        // P 91 (the VAT group) and K 40 (Loonkosten uses it).
        const std::string nummer = std::string(soort) == "P" ? "91" : "40";
        int r = 1;
        // A group is known by kind and number together, so both cells are compared; gaNaar looks
        // at the first cell alone and would stop at the first group of the kind.
        while (r < grid->Rows() && !(grid->TextMatrix(r, 0) == soort && grid->TextMatrix(r, 1) == nummer))
            ++r;
        // Stops the test when the group is not in the list; the loop below would otherwise press
        // Down for a row that does not exist.
        ASSERT_LT(r, grid->Rows());
        while (grid->Row() > r)
            p.Toets(Qt::Key_Up);
        while (grid->Row() < r)
            p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Delete);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), melding);
        grid->setFocus();
        p.Wacht();
        BewerkModus.clear();
    }
    // Both groups are still there, and the count of 2 also says that each of these numbers occurs
    // under one kind.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TABELG WHERE GROEP_NUM IN (40, 91)")[0].toInt(), 2);

    // "Wijzigen" on a group that accounts use changes its name only.
    auto naar = [&](const char* soort, const char* nummer) {
        int r = 1;
        while (r < grid->Rows() && !(grid->TextMatrix(r, 0) == soort && grid->TextMatrix(r, 1) == nummer))
            ++r;
        ASSERT_LT(r, grid->Rows());
        for (int i = 0; i < 40 && grid->Row() > r; ++i)
            p.Toets(Qt::Key_Up);
        for (int i = 0; i < 40 && grid->Row() < r; ++i)
            p.Toets(Qt::Key_Down);
    };
    naar("K", "40");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    // The message comes as soon as the change starts, before anything is typed.
    EXPECT_EQ(p.Banner(),
        "De RekeningSoort-en groep kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.");
    verlaatRegel(p);

    // The new group K 47 is used by no account: kind, number and name change in one edit.
    grid->setFocus();
    p.Wacht();
    naar("K", "47");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(BewerkModus, "Wijzigen");
    // Enter leaves the kind as it is; the number is typed next.
    p.Toets(Qt::Key_Return);
    p.Typ("48"); // a number the kind has already: refused, the stored one comes back
    p.Toets(Qt::Key_Return);
    // The message names the stored number 47 and not the 48 that was typed, and the cell shows 47
    // again. The edit goes on, so 57 can be typed straight over it.
    EXPECT_EQ(p.Banner(), "Het rekeningnummer 47 kan niet gewijzigd worden want komt al voor in de boekingen.");
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1) + " " + std::to_string(grid->Col()), "47 1")
        << "the cursor stays in the number";
    p.Typ("57");
    p.Toets(Qt::Key_Return);
    p.Typ("Auto's");
    p.Toets(Qt::Key_Return);
    // Found under its new key, with the apostrophe in the name intact. That the old key is empty
    // shows the group was moved and not copied.
    db::Recordset nieuw = c.query("SELECT GROEP_NAAM FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=57");
    ASSERT_FALSE(nieuw.empty()) << p.Banner();
    EXPECT_EQ(nieuw[0].toText(), "Auto's");
    EXPECT_TRUE(c.query("SELECT 1 FROM TABELG WHERE REKEN_SOOR='K' AND GROEP_NUM=47").empty());
}

// Choosing the menu does all the work: the screen opens, writes both files, hands the text to the
// preview and closes again.
TEST(RekeningSchemaScherm, ThePrintMenuWritesTheChartAsTextAndSpreadsheet)
{
    tkrtest::Programma p;
    std::string overgedragen;
    const auto vorige0AfdrukVoorbeeld = grootboek::AfdrukVoorbeeld();
    // Catches the text meant for the preview, to compare it with the file. The print runs while
    // the menu is being chosen, so the old function can be put back right after it.
    grootboek::AfdrukVoorbeeld() = [&](const std::string& tekst) { overgedragen = tekst; };
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenRekeningenSchema"));
    grootboek::AfdrukVoorbeeld() = vorige0AfdrukVoorbeeld;
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmRekeningenSchemaNew"), nullptr) << "only the preview stays on screen";
    EXPECT_EQ(p.Banner().rfind("Het printen", 0), std::string::npos) << "its unload clears the banner";
    const auto tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_EQ(tekst, overgedragen) << "the preview gets the fixed-width text";
    EXPECT_NE(tekst.find("Rekeningschema"), std::string::npos);
    EXPECT_NE(tekst.find("100"), std::string::npos);
    EXPECT_NE(tekst.find("Grond en gebouwen"), std::string::npos);
    const auto csv = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.csv");
    // The fields keep the blanks that fill them up, here the group 1 and the account 100, and the
    // separator follows the program's own setting.
    EXPECT_NE(csv.find(LijstScheidingsteken + "1     " + LijstScheidingsteken + "100 "), std::string::npos)
        << "the spreadsheet version separates its fields";
}

TEST(RekeningLijsten, TheGroupNameListAndTheControlAccountList)
{
    tkrtest::Programma p;
    // Group 98 has no row of its own, so this account has no group name to show.
    db::DatabaseConnectie().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) "
                                    "VALUES (4999, 'Zonder groep', 'K', 98, 0, 0)");
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenOmschrijvingvandeGroepen"));
    const char* groepen = "frmGrootboekenOmschrijvingNew";
    // The row joins an account with its group: kind, group number, account number, account name
    // and group name.
    EXPECT_EQ(rij(p, groepen, 1, 6), "A|1|100|Grond en gebouwen|Grond en Gebouwen|1");
    auto* grid = p.Scherm(groepen)->findChild<FlexGrid*>("MSHFlexGrid1");
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(grid->TextMatrix(r, 2), "4999") << "an account without a group row is not listed";
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie"));
    const char* sub = "frmGrootboekenmetSubadminNew";
    // The accounts with a relation kind, D for debtors and C for creditors, are the ones listed
    // here.
    EXPECT_EQ(rij(p, sub, 1, 6), "1300|Debiteuren|A|13|D|");
    EXPECT_EQ(rij(p, sub, 2, 6), "1600|Crediteuren|P|16|C|");
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(sub), nullptr);
}

TEST(DagboekScherm, ThePrintMenuPrintsAndExportsTheJournalOfTheRow)
{
    tkrtest::Programma p;
    boekRegel("KAS", "N", 4300, "2024-03-01");
    BoekjaarVan = "01-01-2024";
    BoekjaarTot = "31-12-2024";
    // The print's lines run to column 113: it goes to the word processor at 5 points,
    // not to the preview, which would wrap them at its report size.
    int voorbeeld = 0, rtf = 0;
    // Both ways out are replaced by counters, so that the test can see which one the print takes:
    // the word processor once and the preview not at all.
    const auto vorige1AfdrukVoorbeeld = grootboek::AfdrukVoorbeeld();
    const auto vorigeRtf = grootboek::OpenAfdrukRtf();
    grootboek::AfdrukVoorbeeld() = [&](const std::string&) { ++voorbeeld; };
    grootboek::OpenAfdrukRtf() = [&] { ++rtf; };
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    EXPECT_EQ(p.Scherm(lijst)->windowTitle(), "Dagboekoverzicht voor menu afdrukken");
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_W);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_3");
    p.Toets(Qt::Key_Return);
    grootboek::AfdrukVoorbeeld() = vorige1AfdrukVoorbeeld;
    grootboek::OpenAfdrukRtf() = vorigeRtf;
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    EXPECT_EQ(voorbeeld, 0);
    EXPECT_EQ(rtf, 1);
    const auto tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("Aantal regels: 1"), std::string::npos) << tekst;
    const auto opgemaakt = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf");
    EXPECT_NE(opgemaakt.find("Courier New"), std::string::npos);
    // The size in this format counts half points, so 10 stands for 5 points.
    EXPECT_NE(opgemaakt.find("\\fs10 "), std::string::npos) << "5 points";
    EXPECT_NE(opgemaakt.find("Einde overzicht"), std::string::npos);
    // The print left the focus on its button; the cursor is brought to KAS again, because the row
    // decides which journal is exported.
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_E);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_2");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De spreadsheet is aangemaakt");
    const auto csv = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.csv");
    EXPECT_NE(csv.find("4300"), std::string::npos) << csv;
}

// Uses the real calculation of the differences, unlike the check grid test with its fixed figures.
TEST(DagboekScherm, TheAccountCheckOpensTheCheckGridOnAnUnbalancedJournal)
{
    tkrtest::Programma p;
    // Cash: an opening balance of 500.00 and a payment of 12.50, while the ledger total
    // of the cash account was never brought up to date (0.00): 487.50 apart.
    db::Connection& c = db::DatabaseConnectie();
    // The opening balance puts 50000 cents on 1000 and the cash payment takes 1250 off through the
    // counter-account: 500,00 - 12,50 = 487,50. The inserts go past the booking screen, so the
    // stored total of 1000 stays 0,00.
    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG) VALUES "
              "('BAL','B',1,1000,0,'2024-01-01',50000), ('KAS','N',1,4300,1000,'2024-03-01',1250)");
    // The result is true when a difference was found, and the grid has then been opened as well.
    EXPECT_TRUE(boekhouding::ControleerRekeningen(0));
    p.Wacht(20);
    const char* grid = "frmControleRekeningenNew";
    ASSERT_NE(p.Scherm(grid), nullptr);
    EXPECT_EQ(rij(p, grid, 1, 2), "KAS|487,50");
    EXPECT_EQ(p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->Rows(), 2)
        << "only the journal that differs";
}

} // namespace

// Tests the keys at three levels: the screen's character handler called directly, text typed as a
// user does it, and key presses sent to the grid with its handler wrapped.
TEST(GrootboekScherm, TheScreenKeepsKeysOutOfTheCellsWhileBrowsingAndTheNumberColumnTakesOnlyButtonLetters)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    // The handler, the grid and the edit class are members of the form, so the plain widget is
    // cast to its own class.
    auto* s = qobject_cast<grootboek::frmGrootboekenNew*>(p.Scherm(kGrootboek));
    ASSERT_NE(s, nullptr);
    FlexGrid* grid = s->MSHFlexGrid1;

    // The characters the screen lets through to the cell being typed, by edit mode.
    struct Teken {
        const char* modus;
        int teken;
        // True when the character comes out as it went in; false when the handler sets it to 0,
        // which swallows it.
        bool door;
    } tekens[] = {
        { "", '0', false },
        { "", '9', false },
        { "", 'A', false },
        { "", 'Z', false },
        { "", 'k', true },
        { "", '-', true },
        { "Verwijderen", '5', false },
        { "Afdrukken", 'K', false },
        { "Invoeren", '5', true },
        { "Invoeren", 'K', true },
        { "Wijzigen", '9', true },
        { "Wijzigen", 'Z', true },
        { "Invoeren", vk::Enter, false },
        { "Wijzigen", vk::Tab, false },
        { "", vk::Escape, false },
    };
    // While browsing, digits and capitals are stopped, but a lower-case letter and the minus sign
    // pass. Only in the two entry modes do digits and capitals go through, and Enter, Tab and
    // Escape are stopped there too.
    for (const Teken& t : tekens) {
        BewerkModus = t.modus;
        int teken = t.teken;
        s->Form_KeyPress(teken);
        EXPECT_EQ(teken, t.door ? t.teken : 0) << "'" << t.modus << "' " << t.teken;
    }
    // The loop set the mode by hand; browsing has to be in force again before the keys below are
    // typed.
    BewerkModus.clear();

    // Typed while browsing, a capital still seeks the account by its name and a digit
    // changes nothing: the keys work, their characters stay out of the cells.
    gaNaar(p, kGrootboek, "100");
    p.Typ("5");
    EXPECT_EQ(rij(p, kGrootboek, grid->Row(), 2), "100|Grond en gebouwen");
    p.Typ("K"); // the first name at or after "K"
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), "Kantoorkosten");
    // The edit box on the cell shows the whole name: the K moved the cursor but did not replace
    // the text.
    EXPECT_EQ(s->clsmshflexgrid->EditBox()->text(), "Kantoorkosten");

    // A letter pressed on the grid itself: in the number column only the letters of the
    // buttons and the drop-downs reach the grid, and "I" and "W" clear the banner.
    int bijRaster = 0;
    // The existing handler is kept and called from the wrapper, so the grid works as before while
    // the calls are counted. It is put back at the end because the wrapper uses local variables.
    auto rasterToets = grid->KeyDown;
    grid->KeyDown = [&](int& k, int shift) {
        ++bijRaster;
        if (rasterToets)
            rasterToets(k, shift);
    };
    struct Letter {
        int kolom;
        Qt::Key toets;
        bool bijRaster;
        bool bannerWeg;
    } letters[] = {
        { 0, Qt::Key_X, false, false },
        { 0, Qt::Key_B, false, false },
        { 0, Qt::Key_K, false, false },
        { 0, Qt::Key_A, true, false },
        { 0, Qt::Key_D, true, false },
        { 0, Qt::Key_T, true, false },
        { 0, Qt::Key_I, true, true },
        { 0, Qt::Key_W, true, true },
        { 1, Qt::Key_X, true, false },
        { 1, Qt::Key_W, true, false },
    };
    // The banner and the counter are set anew for each letter, because "I" and "W" clear the
    // banner in column 0. In column 1 "W" belongs to the name search and leaves it alone.
    for (const Letter& l : letters) {
        grid->setCol(l.kolom);
        lijsten::Groen("melding");
        bijRaster = 0;
        // Sent to the grid directly, whatever has the focus, because "I" and "W" may move it to a
        // button.
        QTest::keyPress(grid, l.toets);
        EXPECT_EQ(bijRaster, l.bijRaster ? 1 : 0) << l.kolom << " " << char(l.toets);
        // Compares two truth values: the text is still there exactly when the case says it is not
        // cleared.
        EXPECT_EQ(p.Banner() == "melding", !l.bannerWeg) << l.kolom << " " << char(l.toets);
    }
    grid->KeyDown = rasterToets;
}

// Runs the same four characters through both lists, so the second list shows that the refusal
// belongs to the first and not to the class they share.
TEST(RekeningLijsten, TheControlAccountListTakesNoTypedCapitalA)
{
    tkrtest::Programma p;
    struct Lijst {
        const char* menu;
        const char* naam;
        bool weigert;
    } lijsten[] = {
        { "mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie", "frmGrootboekenmetSubadminNew",
            true },
        { "mnuGrootBoekRekeningenOmschrijvingvandeGroepen", "frmGrootboekenOmschrijvingNew", false },
    };
    for (const auto& [menu, naam, weigert] : lijsten) {
        ASSERT_TRUE(p.KiesMenu(menu));
        // The local array has the same name as this namespace, but before "::" only namespaces and
        // types are looked up, so the class is still found.
        auto* lijst = dynamic_cast<lijsten::LijstScherm*>(p.Scherm(naam));
        ASSERT_NE(lijst, nullptr) << naam;
        for (int teken : { 'A', 'a', 'B', '1' }) {
            int t = teken;
            lijst->Form_KeyPress(t);
            // Read as (weigert and 'A') ? 0 : the character itself. The small "a", the "B" and the
            // "1" pass in both lists.
            EXPECT_EQ(t, weigert && teken == 'A' ? 0 : teken) << naam << " " << char(teken);
        }
    }
}
