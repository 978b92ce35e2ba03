// The editor's rules that depend on the screen, the column and the edit state:
// button shortcuts, masked amounts, the drop-down, row marks, the record filter,
// the Ctrl switch, the VAT-account screen, double clicks and scrolling.
#include "GridTestHost.h"
#include "grid/GridStatus.h"

#include <QComboBox>
#include <QScrollBar>
#include <array>

using namespace gridtest;

namespace {

// A list whose place column carries a drop-down, filled by the screen.
class KeuzeScherm : public TestScherm {
public:
    // Four shown columns and a fifth without caption and with width 0, which holds the row's key.
    // A row is one text with tabs between its cells, so a new column needs a cell in both rows.
    // Column 2 carries the drop-down, and the tests point KeuzeKolom at it.
    KeuzeScherm()
        : TestScherm("frmDebiteurenNew",
            { { "Nummer", 7, 5, 70 }, { "Naam", 1, 20, 160 }, { "Code", 1, 15, 130 }, { "Saldo", 7, 5, 90 },
                { "", 1, 0, 0 } },
            { "101\tJansen\tabc\t10,00\td101", "205\tBakker\t21\t7,50\td205" },
            { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" })
    {
    }
    // Clears before it adds, so a second fill leaves three items and not six.
    void VulCombo1(QComboBox& combo) override
    {
        ++gevuld;
        combo.clear();
        // The items are chosen to tell the two ways of comparing apart. "ab" fails against "Ab c"
        // because the first word "Ab" differs in case, and against "abc" because that item is
        // compared whole. "21" passes on the first word of "21 Omzet hoog".
        combo.addItems({ "21 Omzet hoog", "abc", "Ab c" });
    }
    // Counts the fills, so a test can see that the grid asked the screen for the list.
    int gevuld = 0;
};

// The VAT accounts per VAT code: code, fixed text, account (with a drop-down), key.
class BtwScherm : public TestScherm {
public:
    // The fixed texts begin with a blank on purpose: the cell has to keep it, and it comes back in
    // the name of a new account, "BTW  Af te dragen" with two blanks.
    BtwScherm()
        : TestScherm("frmBTWNew",
            { { "Code", 7, 2, 50 }, { "Soort", 1, 0, 140 }, { "Rekening", 7, 5, 90 }, { "", 1, 0, 0 } },
            { "1\t Af te dragen\t1500\tw1", "2\t Te verrekenen\t1510\tw2" },
            { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" })
    {
    }
    void VulCombo1(QComboBox& combo) override
    {
        combo.clear();
        combo.addItems({ "1500 BTW af te dragen", "1510 BTW te verrekenen" });
    }
    // Knows the two accounts of the drop-down and whatever MaakBTWRekening recorded. Without that
    // second part an account just made would stay unknown, and the next Enter would make it again.
    bool BestaatRekening(long long reken) override
    {
        return reken == 1500 || reken == 1510 || std::count(gemaakt.begin(), gemaakt.end(), reken) > 0;
    }
    // Records the request instead of making anything. Number and name go into two lists at the
    // same index, so a test can check what was asked and how often.
    void MaakBTWRekening(long long reken, const std::string& naam) override
    {
        gemaakt.push_back(reken);
        namen.push_back(naam);
    }
    std::vector<long long> gemaakt;
    std::vector<std::string> namen;
};

} // namespace

// Insert and Delete in the start column jump to their button while nothing is edited; a
// letter is typed text and jumps only with Alt.
TEST_F(GridEditor, LetterKeysInTheStartColumnJumpToTheScreensButtonsOnlyWithAlt)
{
    struct Geval {
        std::vector<QString> knoppen;
        int uitlijning; // of column 0
        tkr::lijsten::Bewerking modus;
        Qt::Key toets;
        bool alt;
        int knop; // focused button, -1: none
        // The default lets a row of the table leave this out; a button is disabled just where a
        // row names one.
        int uitgeschakeld = -1;
    };
    constexpr auto geen = tkr::lijsten::Bewerking::Geen;
    constexpr auto wijzigen = tkr::lijsten::Bewerking::Wijzigen;
    const std::vector<QString> lijst = { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" };
    const std::vector<QString> drie = { "&Afsluiten", "&Printen", "Af&drukken" };
    const Geval gevallen[] = {
        { lijst, 1, geen, Qt::Key_Delete, false, 2 }, { lijst, 1, geen, Qt::Key_Insert, false, 1 },
        { lijst, 1, geen, Qt::Key_A, true, 0 }, { lijst, 1, geen, Qt::Key_W, true, 3 },
        { lijst, 1, geen, Qt::Key_A, false, -1 }, { lijst, 1, geen, Qt::Key_W, false, -1 }, // typed text
        { lijst, 1, wijzigen, Qt::Key_Delete, false, -1 }, // no jump while a row is edited
        { lijst, 1, geen, Qt::Key_Insert, false, -1, 1 }, // a disabled button is never focused
        { lijst, 7, geen, Qt::Key_Delete, false, 2 }, // number column: Delete as V, Insert as I
        { lijst, 7, geen, Qt::Key_Insert, false, 1 }, { lijst, 7, geen, Qt::Key_V, true, 2 },
        { lijst, 7, geen, Qt::Key_V, false, -1 }, { lijst, 7, wijzigen, Qt::Key_Delete, false, -1 },
        { drie, 1, geen, Qt::Key_D, true, 2 }, { drie, 1, geen, Qt::Key_P, true, 1 },
        { drie, 1, geen, Qt::Key_D, false, -1 },
        { { "&Afsluiten", "&Printen", "Af&Drukken" }, 1, geen, Qt::Key_D, true,
            -1 }, // the caption test keeps case
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(std::to_string(geval.toets) + " " + std::string(tkr::lijsten::Tekst(geval.modus)) + (geval.alt ? " Alt" : ""));
        // Alignment and captions go in through the constructor, so a new screen is built for every
        // case.
        scherm = std::make_unique<TestScherm>("frmDebiteurenNew",
            std::vector<Kolom> {
                { "Sleutel", geval.uitlijning, 8, 80 }, { "Naam", 1, 20, 150 }, { "", 1, 0, 0 } },
            std::vector<std::string> { "k1\tEen\tr1", "k2\tTwee\tr2" }, geval.knoppen);
        if (geval.uitgeschakeld >= 0)
            scherm->knoppen[geval.uitgeschakeld]->setEnabled(false);
        scherm->open();
        // Sets the edit state directly after opening, without a button or key that might move the
        // focus before the key under test.
        scherm->Bewerkstaat().Modus = geval.modus;
        if (geval.alt) {
            // Straight to the edit box, as the grid's screen lets Alt with a letter through.
            const QString teken = QString(QChar(geval.toets)).toLower();
            // A Qt key code for a letter equals its capital, so the cast gives "A" and the event
            // carries "a". This branch therefore suits letter keys and not Insert or Delete.
            QKeyEvent neer(QEvent::KeyPress, geval.toets, Qt::AltModifier, teken);
            QKeyEvent los(QEvent::KeyRelease, geval.toets, Qt::AltModifier, teken);
            QApplication::sendEvent(focus(), &neer);
            // Asks for the focus again, because the press may already have moved it to a button;
            // the release then goes to the widget that has the focus now.
            QApplication::sendEvent(focus(), &los);
        } else {
            toets(geval.toets);
        }
        // Without a jump the focus must still be in the edit box, so a stray jump to another
        // button fails as well.
        QWidget* verwacht
            = geval.knop >= 0 ? static_cast<QWidget*>(scherm->knoppen[geval.knop]) : editor().EditBox();
        EXPECT_EQ(focus(), verwacht);
        // The test framework calls SetUp once per test, not once per case. The old screen is
        // destroyed first and SetUp is then run by hand, so that the next case does not inherit
        // this one's state.
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, MaskedAmountsHandleBackspaceAndTheMinusKey)
{
    struct Geval {
        const char* toetsen; // '<' is Backspace
        const char* tekst;
    };
    // Digits fill the places marked # from the left and step over the comma: "123" becomes
    // "12,3#". Backspace gives a place its # back. A minus is put in front, so "12-" grows from
    // five characters to the six of "-12,##". After "0-" the zero itself is gone from the text.
    const Geval gevallen[] = {
        { "123", "12,3#" },
        { "123<", "12,##" },
        { "123<<", "1#,##" },
        { "12-", "-12,##" },
        { "12--", "-12,##" }, // longer than the mask now: the second minus does not toggle back
        { "0-", "-#,##" },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.toetsen);
        openLijst();
        wijzigen();
        // Three Enters carry the edit from the start column to the amount in column 3. The assert
        // after it stops the test if that fails, since the keys would otherwise land in a cell
        // without the mask.
        for (int i = 0; i < 3; ++i)
            toets(Qt::Key_Return);
        ASSERT_EQ(grid().Col(), 3);
        // Types one key at a time, as the mask reworks the text after each of them.
        for (const char* t = geval.toetsen; *t; ++t) {
            if (*t == '<')
                toets(Qt::Key_Backspace);
            else
                typ(std::string(1, *t));
        }
        EXPECT_EQ(editor().EditBox()->Text(), geval.tekst);
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, ADropDownColumnAcceptsOnlyValuesOfItsList)
{
    struct Geval {
        const char* getypt;
        bool geaccepteerd;
    };
    // Items with a blank compare by their first word, exactly; others whole, ignoring case.
    const Geval gevallen[] = { { "21", true }, { "abc", true }, { "ab", false }, { "99", false } };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.getypt);
        auto keuze = std::make_unique<KeuzeScherm>();
        // The fixture takes over the screen as its base type, so this pointer is kept to read
        // gevuld. It does not own the screen and is dead after the reset at the end of the case.
        auto* k = keuze.get();
        scherm = std::move(keuze);
        scherm->Bewerkstaat().KeuzeKolom = 2;
        scherm->open();
        wijzigen();
        toets(Qt::Key_Return);
        toets(Qt::Key_Return);
        ASSERT_EQ(grid().Col(), 2);
        EXPECT_GT(k->gevuld, 0) << "the screen fills the drop-down when the grid reaches its column";
        ASSERT_NE(editor().DropDown(), nullptr);
        typ(geval.getypt);
        toets(Qt::Key_Return);
        // An accepted value shows in two ways, the step to column 3 and a panel still at its
        // resting text. A refused one gives the message and keeps the cursor in column 2, so the
        // user can correct it.
        if (geval.geaccepteerd) {
            EXPECT_EQ(grid().Col(), 3) << "Enter moves on";
            EXPECT_EQ(venster.paneel, TestVenster::Rust);
        } else {
            EXPECT_EQ(venster.paneel,
                "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
            EXPECT_EQ(grid().Col(), 2);
        }
        scherm.reset();
        SetUp();
    }
}

// Esc in the open list gives the cell back what it held when the list opened (here the
// text typed before it), not what the list's arrows put there since.
TEST_F(GridEditor, DownInTheDropDownColumnOpensTheListAndEscPutsTheCellBack)
{
    naarKeuzeKolom(std::make_unique<KeuzeScherm>());
    typ("x");
    toets(Qt::Key_Down);
    ASSERT_TRUE(editor().DropDown()->isVisible());
    EXPECT_EQ(grid().Row(), 1) << "Down opened the list and moved nothing";
    // Read back from the grid after typing, not written out here, so the test does not depend on
    // how the cell shows the typed "x".
    const std::string getypt = grid().TextMatrix(1, 2);
    // Stands for what the arrows of the open list would write, so that the text typed before and
    // the text now in the cell differ.
    grid().setTextMatrix(1, 2, "door de pijlen");
    // Closes just the popup; the combo box itself stays visible. The Esc that follows is what has
    // to hide the box and restore the cell.
    editor().DropDown()->hidePopup();
    toets(Qt::Key_Escape);
    EXPECT_FALSE(editor().DropDown()->isVisible());
    EXPECT_EQ(grid().TextMatrix(1, 2), getypt);
    EXPECT_EQ(focus(), editor().EditBox());
    // Esc ends the choice from the list, not the change of the row: a user can go on typing in the
    // same cell.
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Wijzigen);
}

// The drop-down takes the width the screen gives its column, or its column's width where
// the screen and the work both ask it; a column the screen gives none keeps its own.
TEST_F(GridEditor, TheDropDownTakesTheWidthTheScreenGivesItsColumn)
{
    struct Geval {
        const char* naam;
        // Indexed by column, with 0 for a column the screen gives no width. Shorter lists are
        // filled up with zeros, so { 0, 0, 167 } speaks about column 2 alone.
        std::array<int16_t, 7> breedtes;
        bool kolomBreed;
        bool werkKolomBreed;
        int breedte; // -1: the column's width, 0: the drop-down's own
    };
    // The width of the drop-down opened with Down in column 2 of a row being changed.
    auto geopend = [&](const Geval& geval) {
        auto lijst = std::make_unique<KeuzeScherm>();
        lijst->regels.keuzeLijstBreedte = geval.breedtes;
        lijst->regels.keuzeLijstKolomBreed = geval.kolomBreed;
        // Starts from the work that belongs to the screen's command and changes one flag, so the
        // other rules stay as they are for that command. This must come before the move below,
        // after which lijst is empty.
        tkr::SchermRegels::Werk werk = tkr::lijsten::WerkVoor(lijst->opdracht);
        werk.comboKolomBreedOpRekeningLijst = geval.werkKolomBreed;
        lijst->werk = werk;
        naarKeuzeKolom(std::move(lijst));
        // EXPECT and not ASSERT, because a fatal assert needs a function returning void and this
        // lambda returns a pair. The test runs on after a failure, hence the null checks on the
        // drop-down below.
        EXPECT_EQ(grid().Col(), 2);
        typ("x");
        toets(Qt::Key_Down);
        EXPECT_TRUE(editor().DropDown() && editor().DropDown()->isVisible());
        // Both widths are taken while the screen still exists; the reset below destroys the
        // widgets.
        const int breedte = editor().DropDown() ? editor().DropDown()->width() : 0;
        const int kolom = grid().ColWidth(2);
        if (editor().DropDown())
            editor().DropDown()->hidePopup();
        scherm.reset();
        SetUp();
        return std::pair { breedte, kolom };
    };
    // Measured first on a screen without widths, so that the cases expecting the drop-down's own
    // width need no fixed number.
    const int eigen = geopend({ "no widths", {}, false, false, 0 }).first;
    // In the second case columns 1 and 6 have a width but column 2 has 0, so neither 233 nor 13
    // may be used. The last two differ in the work's flag alone: with it the column's width wins
    // over 167, without it 167 stands.
    const Geval gevallen[] = {
        { "a width for its column", { 0, 0, 167 }, false, false, 167 },
        { "a width for other columns only", { 0, 233, 0, 0, 0, 0, 13 }, false, false, 0 },
        { "as wide as its column", { 0, 0, 167 }, true, true, -1 },
        { "as wide as its column, but not for this work", { 0, 0, 167 }, true, false, 167 },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const auto [breedte, kolom] = geopend(geval);
        EXPECT_EQ(breedte, geval.breedte == -1 ? kolom : geval.breedte == 0 ? eigen : geval.breedte);
    }
    // Guards the cases above: if the drop-down were 167 wide by itself, they would pass without
    // the screen's width being used.
    EXPECT_NE(eigen, 167);
}

TEST_F(GridEditor, ShiftWithDownMarksRowsOnScreensThatMark)
{
    struct Geval {
        const char* scherm;
        bool markeert;
    };
    for (const Geval geval : { Geval { "frmMailBoekNew", true }, Geval { "frmDebiteurenNew", false } }) {
        SCOPED_TRACE(geval.scherm);
        scherm = std::make_unique<TestScherm>(geval.scherm,
            std::vector<Kolom> { { "Naam", 1, 20, 150 }, { "Adres", 1, 20, 150 }, { "", 1, 0, 0 } },
            std::vector<std::string> { "Een\ta@x.nl\tm1", "Twee\tb@x.nl\tm2", "Drie\tc@x.nl\tm3" },
            std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" });
        scherm->open();
        scherm->Bewerkstaat().ZoekenAan = 0; // no type-ahead: releasing Shift searches nothing
        toets(Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(grid().Row(), 2);
        // The mark is a text colour, 0xFF0000, on the row the cursor leaves. Down goes from row 1
        // to row 2, so row 1 is looked at; on a screen that does not mark, the cursor moves just
        // the same and the colour stays 0.
        EXPECT_EQ(grid().CellForeColorAt(1, 1), geval.markeert ? 0xFF0000 : 0);
        EXPECT_EQ(editor().IsIetsGeselecteerd(grid()), geval.markeert);
        if (geval.markeert) {
            EXPECT_EQ(scherm->knoppen[3]->text(), "Af&drukken");
        }
        scherm.reset();
    }
    scherm = relatieLijst();
    scherm->open();
    editor().SelecteerAlles(grid());
    // Starts at 1 because row 0 holds the captions.
    for (int r = 1; r < grid().Rows(); ++r)
        EXPECT_EQ(grid().CellForeColorAt(r, 4), 0xFF0000);
    editor().DeselectGeselecteerd(grid());
    EXPECT_FALSE(editor().IsIetsGeselecteerd(grid()));
}

TEST_F(GridEditor, KeptRecordsAreFilteredOnSixTexts)
{
    scherm = std::make_unique<TestScherm>("frmKlantenNew",
        std::vector<Kolom> { { "Nr", 1, 6, 60 }, { "Naam", 1, 20, 120 }, { "Adres", 1, 20, 120 },
            { "Plaats", 1, 20, 100 }, { "Tel", 1, 12, 80 }, { "Soort", 1, 4, 40 }, { "", 1, 0, 0 } },
        std::vector<std::string> {},
        std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" });
    scherm->open();
    using R = tkr::GridEditor::Records;
    // Six texts in the order of the columns, then the key. A field is optional, so that a Null
    // from the database differs from an empty text.
    const R records = {
        { "12.001", "Jansen", "Dorpsstraat 1", "Delft", "015", "A", "k1" },
        { "12.002", "Hansen", "Kade 2", "Delft", "015", "B", "k2" },
        { "12.003", "Smit", "Laan 3", "Ede", "0318", "A", "k3" },
        { "12.004", "Janssen", std::nullopt, "Ede", "0318", "A", "k4" }, // a Null field matches nothing
    };
    scherm->Bewerkstaat().AantalKlanten = 4;
    editor().LaadGevondenGegevens(records);
    // Four records and the caption row.
    EXPECT_EQ(grid().Rows(), 5);
    grid().setCol(1);
    scherm->Bewerkstaat().HuidigeKolom = 1;
    // One text per shown column, found anywhere in the field and in either case: "AN" finds Jansen
    // and Hansen. Janssen contains it too but drops out on its Null address. The rows come back by
    // name, Hansen first, although the records hold Jansen first.
    editor().ZoekStringAdvanced("", "AN", "", "", "", "");
    EXPECT_EQ(scherm->kolom(1), (std::vector<std::string> { "Hansen", "Jansen" }));
    // Searches the kept records again, not the rows left by the search before: Smit was not among
    // those. Janssen also lives in Ede and is again left out.
    editor().ZoekStringAdvanced("", "", "", "ede", "", "");
    EXPECT_EQ(scherm->kolom(1), (std::vector<std::string> { "Smit" }));
    editor().ZoekStringAdvanced("", "xyz", "", "", "", "");
    EXPECT_EQ(scherm->kolom(1), (std::vector<std::string> { "" })) << "nothing found: one empty row";
    EXPECT_EQ(venster.paneel, TestVenster::Rust) << "the wait banner goes";
}

TEST_F(GridEditor, CtrlSwitchesTheLastButtonBetweenChangeAndPrint)
{
    openLijst();
    QTest::keyClick(focus(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(scherm->knoppen[3]->text(), "Af&drukken");
    QTest::keyClick(focus(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(scherm->knoppen[3]->text(), "&Wijzigen");
    // Ctrl and A: the Ctrl key and the A each switch it.
    toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(scherm->knoppen[3]->text(), "&Wijzigen");

    scherm.reset();
    SetUp();
    openLijst();
    scherm->setWindowTitle("Grootboekgroepen");
    scherm->regels.geenCtrlWissel = true; // as the group screens declare
    // Hands the grid to the editor again now that the rule has been set, and only then presses
    // Ctrl.
    editor().FlexGridControl(scherm->grid);
    scherm->grid->setFocus();
    QTest::keyClick(focus(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(scherm->knoppen[3]->text(), "&Wijzigen") << "group screens keep their caption";
}

TEST_F(GridEditor, AnUnknownAccountOnTheVatScreenIsMadeOnce)
{
    auto btw = std::make_unique<BtwScherm>();
    auto* b = btw.get();
    scherm = std::move(btw);
    scherm->Bewerkstaat().KeuzeKolom = 2;
    scherm->open();
    // The text column cannot be typed in.
    scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
    scherm->Bewerkstaat().CelBewerken = -1;
    scherm->Bewerkstaat().ZoekenAan = 0;
    scherm->Bewerkstaat().HuidigeKolom = 1;
    grid().setCol(1);
    editor().fg_EnterCell();
    typ("x");
    EXPECT_EQ(venster.paneel, "U kunt de omschrijving niet wijzigen.");
    EXPECT_EQ(grid().TextMatrix(1, 1), " Af te dragen");

    scherm->Bewerkstaat().HuidigeKolom = 2;
    grid().setCol(2);
    grid().setFocus();
    // 1999 is not known to BestaatRekening, so Enter makes it, named "BTW" and the row's fixed
    // text, and stays in the cell. The second Enter finds it among the accounts made and moves to
    // row 2.
    typ("1999");
    toets(Qt::Key_Return);
    EXPECT_EQ(b->gemaakt, (std::vector<long long> { 1999 }));
    EXPECT_EQ(b->namen, (std::vector<std::string> { "BTW  Af te dragen" }));
    EXPECT_EQ(grid().Col(), 2) << "the cursor stays";
    toets(Qt::Key_Return);
    EXPECT_EQ(b->gemaakt.size(), 1u) << "the next Enter finds the account and goes on";
    EXPECT_EQ(grid().Row(), 2);

    // An account of the list is never made.
    scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
    scherm->Bewerkstaat().CelBewerken = -1;
    scherm->Bewerkstaat().HuidigeKolom = 2;
    grid().setCol(2);
    grid().setFocus();
    typ("1500");
    toets(Qt::Key_Return);
    EXPECT_EQ(b->gemaakt.size(), 1u);
}

TEST_F(GridEditor, DoubleClickActsAsEnterOnTheJournalListInTheBookkeepingProduct)
{
    for (const tkr::Product product : { tkr::Product::Boekhouding, tkr::Product::Service }) {
        SCOPED_TRACE(product == tkr::Product::Service ? "service" : "bookkeeping");
        venster.product = product;
        scherm = std::make_unique<TestScherm>("frmDagBoekenNew",
            std::vector<Kolom> { { "Code", 1, 4, 60 }, { "Omschrijving", 1, 20, 150 }, { "", 1, 0, 0 } },
            std::vector<std::string> { "60\tBank\tj60", "70\tKas\tj70" },
            std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" });
        scherm->Bewerkstaat().EnterNaarScherm = -1;
        scherm->open();
        grid().setRow(2);
        // A point five pixels inside the current cell. The cell's position counts from the grid
        // while the click goes to its viewport, so the viewport's own offset is taken off.
        const QPoint p(grid().CellLeft() + 5, grid().CellTop() + 5);
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, p - grid().viewport()->pos());
        // A double click reaches the screen as 13, the key code of Enter, in the bookkeeping
        // product; in the service product nothing is passed on.
        const std::vector<int> verwacht
            = product == tkr::Product::Boekhouding ? std::vector<int> { 13 } : std::vector<int> {};
        EXPECT_EQ(scherm->doorgestuurd, verwacht);
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, ScrollingFollowsTheTopRowOnlyWhileBrowsing)
{
    openLijst();
    // Adds enough rows to give the scroll bar a range; the events are then handled so that the
    // range is up to date before a value is set.
    for (int i = 0; i < 40; ++i)
        grid().AddItem(
            std::to_string(500 + i) + "\tNaam" + std::to_string(i) + "\tPlaats\t1,00\tx" + std::to_string(i));
    QCoreApplication::processEvents();
    grid().verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid().Row(), grid().TopRow());
    // The caption row does not scroll, so the bar at 0 shows row 1 on top and the bar at 10 shows
    // row 11.
    EXPECT_EQ(grid().TopRow(), 11);

    scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
    grid().setRow(12);
    grid().verticalScrollBar()->setValue(20);
    EXPECT_EQ(grid().Row(), 12) << "a row being edited keeps its place";
}

TEST_F(GridEditor, EscInTheStartColumnClosesTheScreenOrStepsUpWithoutAColumnStep)
{
    struct Geval {
        tkr::Product product;
        const char* menuknop; // "menuknop123" has column step 0
        int rij;
        int gesloten;
        int rijNa;
        std::vector<int> doorgestuurd;
    };
    // The bookkeeping product passes Esc on to the screen as 27 and leaves closing to it. In the
    // service product a list with a column step closes at once, while one without a step goes up
    // from row 3 to row 2 and closes from row 1, where there is no row above.
    const Geval gevallen[] = {
        { tkr::Product::Boekhouding, "menuknop2", 3, 0, 3, { 27 } }, // the bookkeeping lists close themselves
        { tkr::Product::Service, "menuknop2", 3, 1, 3, {} },
        { tkr::Product::Service, "menuknop123", 3, 0, 2, {} },
        { tkr::Product::Service, "menuknop123", 1, 1, 1, {} },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(std::string(geval.product == tkr::Product::Service ? "service" : "bookkeeping") + " "
            + geval.menuknop + " row " + std::to_string(geval.rij));
        // The product is set before the list opens, so the screen is built and opened under it.
        venster.product = geval.product;
        openLijst(geval.menuknop);
        grid().setRow(geval.rij);
        grid().setFocus();
        toets(Qt::Key_Escape);
        EXPECT_EQ(scherm->gesloten, geval.gesloten);
        EXPECT_EQ(grid().Row(), geval.rijNa);
        EXPECT_EQ(scherm->doorgestuurd, geval.doorgestuurd);
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, WithoutAColumnStepEnterGoesDownTheColumn)
{
    openLijst("menuknop123");
    wijzigen();
    // The editor's column and the grid's are moved together, away from the start column. Enter
    // then goes from row 1 to row 2 and stays in column 1.
    scherm->Bewerkstaat().HuidigeKolom = 1;
    grid().setCol(1);
    grid().setFocus();
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(grid().Row(), 2);
}

TEST_F(GridEditor, F5SwitchesToAllItemsExceptOnRelationListsWithoutItemsPerInvoice)
{
    struct Geval {
        const char* naam;
        const char* menuknop;
        std::optional<tkr::SchermRegels::Werk> werk; // set on the screen instead of by the command
        int postenPerFactuur;
        std::vector<int> doorgestuurd;
        int16_t allePosten;
    };
    // F5 that works passes 116 on to the screen and sets AllePosten to -1; F5 that is held back
    // does neither. The last case uses the same command as the first, so the difference comes from
    // the one rule set in its work.
    const Geval gevallen[] = {
        { "a list", "menuknop2", {}, 0, { 116 }, -1 },
        { "debtors' items by invoice", "menuknop514", {}, -1, { 116 }, -1 },
        { "debtors' items", "menuknop514", {}, 0, {}, 0 },
        // A screen takes the rule without any of the relation lists' other ways.
        { "the rule alone", "menuknop2", tkr::SchermRegels::Werk { .f5AlleenMetPostenPerFactuur = true }, 0,
            {}, 0 },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        openLijst(geval.menuknop);
        // Replaces the work after opening and before the key. The cases without a value leave it
        // empty, and the rules then come from the command.
        scherm->werk = geval.werk;
        scherm->Bewerkstaat().PostenPerFactuur = geval.postenPerFactuur;
        toets(Qt::Key_F5);
        EXPECT_EQ(scherm->doorgestuurd, geval.doorgestuurd);
        EXPECT_EQ(scherm->Bewerkstaat().AllePosten, geval.allePosten);
        scherm.reset();
        SetUp();
    }
}
