// The grid editor driven as a bookkeeper drives it: real key presses and mouse
// clicks on the edit box, the grid and the buttons of small host screens.
#include "GridTestHost.h"
#include "grid/GridStatus.h"
#include "grid/Opmaak.h"
#include "platform/locale/Locale.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace gridtest;

TEST_F(GridEditor, BindingAddsEditBoxAndOverlayAndSetsTheColours)
{
    openLijst();
    EXPECT_EQ(scherm->findChild<QWidget*>("tbFgEdit1"), editor().EditBox());
    EXPECT_EQ(scherm->findChild<QWidget*>("fgFgEdit1"), editor().OverlayGrid());
    EXPECT_EQ(grid().BackColor(), 0xDFFFFF);
    EXPECT_EQ(grid().BackColorSel(), 0xDFFFFF) << "the selected row is not highlighted";
    EXPECT_EQ(editor().EditBox()->BackColor(), 0xC0C0);

    // A second editor on a screen that already holds "tbFgEdit1" adds its box under a longer name.
    {
        tkr::GridEditor ander;
        ander.FlexGridControl(scherm->grid);
        EXPECT_EQ(ander.EditBox()->objectName(), "tbFgEdit11");
        EXPECT_EQ(ander.OverlayGrid()->objectName(), "fgFgEdit11");
    }
    // Binding again removes the editor's own controls: the screen never holds two edit boxes.
    editor().FlexGridControl(scherm->grid);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scherm->findChildren<QWidget*>("tbFgEdit1").size(), 1);
    EXPECT_EQ(scherm->findChildren<QWidget*>("fgFgEdit1").size(), 1);
}

TEST_F(GridEditor, GridFocusRunsTheNestedFocusEventsBeforeTheScreensHandler)
{
    openLijst();
    std::vector<std::string> log;
    scherm->bijGotFocus = [&] {
        log.push_back(std::string(focus() == editor().EditBox() ? "edit box" : "other") + " has focus, copy "
            + scherm->Bewerkstaat().OudeTekst(1));
    };
    grid().setRow(2);
    scherm->knoppen[0]->setFocus();
    grid().setFocus();
    // Once from the edit box's focus (inside the grid's handler), once at the handler's end;
    // the row copy is taken before either.
    const std::vector<std::string> verwacht
        = { "edit box has focus, copy Bakker", "edit box has focus, copy Bakker" };
    EXPECT_EQ(log, verwacht);
    EXPECT_EQ(scherm->Bewerkstaat().BewerkRegel, 2);
}

TEST_F(GridEditor, ChangingARowWithEnterWalksTheColumnsAndFinishesTheRow)
{
    openLijst();
    wijzigen();
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 1);
    typ("Pietersen");
    EXPECT_EQ(grid().TextMatrix(1, 1), "Pietersen") << "the cell follows the typing";
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 2);
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 3);
    typ("12,50");
    EXPECT_EQ(editor().EditBox()->Text(), "12,50");
    toets(Qt::Key_Return);
    EXPECT_EQ(rij(1), "101|Pietersen|Delft|12,50|d101");
    // Enter in the last editable column finishes the row: next row, first column, browsing.
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Geen);
    EXPECT_EQ(scherm->doorgestuurd, (std::vector<int> { 13, 13, 13, 13 }))
        << "each Enter of the edit reaches the screen";
}

// The cell flags and the row copy belong to each screen: a screen that makes its cells
// read-only while it has the focus leaves another screen's cells typeable, and each
// editor keeps the row it took.
TEST_F(GridEditor, TwoScreensKeepTheirOwnCellFlagsAndRowCopies)
{
    openLijst();
    auto ander = relatieLijst();
    ander->grid->setTextMatrix(1, 1, "Anders");
    ander->bijGotFocus = [&] { ander->Bewerkstaat().CelWijzigbaar = 0; };
    ander->open();
    EXPECT_EQ(ander->Bewerkstaat().OudeTekst(1), "Anders");
    EXPECT_EQ(scherm->Bewerkstaat().OudeTekst(1), "Jansen");
    EXPECT_EQ(scherm->Bewerkstaat().CelWijzigbaar, -1);

    scherm->open();
    wijzigen();
    toets(Qt::Key_Return);
    ASSERT_EQ(grid().Col(), 1);
    typ("Pietersen");
    EXPECT_EQ(grid().TextMatrix(1, 1), "Pietersen") << "the other screen's read-only cells are its own";
    ander.reset();
}

// Two lists open at once: the one whose line is being changed goes on changing it while
// the other browses, and Esc in the browsed one reaches that screen and ends nothing.
TEST_F(GridEditor, TwoListsOpenAtOnceEachFollowTheirOwnEditMode)
{
    openLijst();
    wijzigen();
    auto tweede = relatieLijst();
    tweede->open();
    ASSERT_EQ(focus(), tweede->clsmshflexgrid.EditBox());
    toets(Qt::Key_Escape);
    EXPECT_EQ(tweede->doorgestuurd, std::vector<int> { 27 }) << "the browsed list's screen takes Esc";
    EXPECT_EQ(tweede->gesloten, 0);

    scherm->open();
    ASSERT_EQ(focus(), editor().EditBox());
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 1);
    typ("Pietersen");
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(1, 1), "Pietersen") << "the first list's line is still being changed";
}

TEST_F(GridEditor, EnterThatFinishesOrGoesDownMovesTheRowColoursToTheNextRow)
{
    // The row left goes back to the plain colour; the next row becomes the current row.
    struct Geval {
        const char* naam;
        std::function<std::unique_ptr<TestScherm>(const std::string&)> maak;
        const char* menuknop;
        int kolom; // -1: the last editable column
        int daarna; // the column Enter lands in on row 2
    };
    const Geval gevallen[] = {
        { "booking lines, last column", boekingsScherm, "menuknop2", -1, 0 },
        { "relation list, last column", relatieLijst, "menuknop2", -1, 0 },
        { "no column step: down the column", relatieLijst, "menuknop123", 1, 1 },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        scherm = geval.maak(geval.menuknop);
        scherm->open();
        scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
        scherm->Bewerkstaat().CelBewerken = -1;
        scherm->Bewerkstaat().ZoekenAan = 0;
        const int kolom = geval.kolom < 0 ? grid().Cols() - 2 : geval.kolom;
        scherm->Bewerkstaat().HuidigeKolom = kolom;
        grid().setRow(1);
        grid().setCol(kolom);
        editor().fg_EnterCell();
        toets(Qt::Key_Return);
        ASSERT_EQ(grid().Row(), 2);
        ASSERT_EQ(grid().Col(), geval.daarna);
        std::vector<long> rij1, rij2, verwacht1, verwacht2;
        for (int c = 0; c < grid().Cols(); ++c) {
            rij1.push_back(grid().CellBackColorAt(1, c));
            rij2.push_back(grid().CellBackColorAt(2, c));
            verwacht1.push_back(0xDFFFFF);
            verwacht2.push_back(c == geval.daarna ? 0xC0C0 : 0x80FFFF);
        }
        EXPECT_EQ(rij1, verwacht1) << "the row left is plain again";
        EXPECT_EQ(rij2, verwacht2) << "the next row is the current row, with its current cell";
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, EnterOnABrowsedListAsksForTheChangeButton)
{
    openLijst();
    toets(Qt::Key_Return);
    EXPECT_EQ(venster.paneel,
        "Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.");
    EXPECT_EQ(venster.kleur, 65280);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_TRUE(scherm->doorgestuurd.empty());
}

TEST_F(GridEditor, AmountCellsTakeTheDutchSeparatorAndShowTheAmountFormatted)
{
    struct Geval {
        const char* getypt;
        const char* tijdensTypen;
        const char* inCel;
    };
    const Geval gevallen[] = {
        { "12,50", "12,50", "12,50" }, { "12", "12,##", "12,00" },
        { "1,5", "01,5#", "1,5" }, // the decimal key pads the digits before it with zeros
        { "7,", "07,##", "7,00" }, { "1a2", "12,##", "12,00" }, // a letter never reaches a number column
        { "12345", "12,34", "12,34" }, // a full mask refuses further digits
        { "12-", "-12,##", "-12,00" }, // the minus key toggles the sign
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.getypt);
        openLijst();
        wijzigen();
        for (int i = 0; i < 3; ++i)
            toets(Qt::Key_Return);
        ASSERT_EQ(grid().Col(), 3);
        typ(geval.getypt);
        EXPECT_EQ(editor().EditBox()->Text(), geval.tijdensTypen);
        toets(Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(1, 3), geval.inCel);
        scherm.reset();
        SetUp();
    }
}

TEST_F(GridEditor, BookingAmountsUseTheirOwnMaskAndSign)
{
    struct Geval {
        const char* dagboek;
        const char* relatie;
        const char* vooraf; // the amount cell when the cursor comes to it
        const char* getypt;
        const char* tijdensTypen;
        const char* inCel;
    };
    const Geval gevallen[] = {
        { "N", "", "", "12,50", "00000012,50", "12,50" }, { "N", "", "", "1", "1#######,##", "1,00" },
        { "I", "C", "", "1", "-1######,##", "-1,00" }, // a purchase on a creditor is negative
        // A zero in the cell is no amount yet: the sign rule and a minus typed first hold.
        { "I", "C", "0", "1", "-1######,##", "-1,00" }, { "I", "C", "0,00", "1", "-1######,##", "-1,00" },
        { "N", "", "0", "-7,35", "000000-7,35", "-7,35" }, { "N", "", "0,00", "-7,", "000000-7,##", "-7,00" },
        { "N", "", "0", "7,35-", "-7,35", "-7,35" },
        { "I", "C", "0", "1-", "1######,##", "1,00" }, // the minus key takes the proposed sign away
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.getypt);
        scherm = boekingsScherm();
        scherm->open();
        auto& g = scherm->Bewerkstaat();
        scherm->dagboekSoort = geval.dagboek;
        scherm->relatieSoort = geval.relatie;
        scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
        scherm->Bewerkstaat().CelBewerken = -1;
        g.CelMetOpmaak = -1;
        scherm->Bewerkstaat().ZoekenAan = 0;
        scherm->Bewerkstaat().HuidigeKolom = 7;
        grid().setRow(3);
        grid().setCol(7);
        grid().setTextMatrix(3, 7, geval.vooraf);
        editor().fg_EnterCell();
        typ(geval.getypt);
        EXPECT_EQ(editor().EditBox()->Text(), geval.tijdensTypen);
        toets(Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(3, 7), geval.inCel);
        scherm.reset();
    }
}

// Two booking grids open at once: each signs a typed amount by the journal of its own
// screen, whatever journal the other books in.
TEST_F(GridEditor, TwoBookingGridsSignTheirAmountsByTheirOwnJournals)
{
    auto ander = boekingsScherm();
    ander->open();
    ander->dagboekSoort = "N";
    scherm = boekingsScherm();
    scherm->open();
    scherm->dagboekSoort = "I";
    for (const char* verwacht : { "-1,00", "1,00" }) {
        SCOPED_TRACE(scherm->dagboekSoort);
        scherm->activateWindow();
        QApplication::setActiveWindow(scherm.get());
        scherm->relatieSoort = "C";
        scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Wijzigen;
        scherm->Bewerkstaat().CelBewerken = -1;
        scherm->Bewerkstaat().CelMetOpmaak = -1;
        scherm->Bewerkstaat().ZoekenAan = 0;
        scherm->Bewerkstaat().HuidigeKolom = 7;
        grid().setRow(3);
        grid().setCol(7);
        grid().setTextMatrix(3, 7, "");
        editor().fg_EnterCell();
        typ("1");
        toets(Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(3, 7), verwacht);
        std::swap(scherm, ander);
    }
}

TEST_F(GridEditor, TheCharacterFilterGuardsKeyAndNumberColumns)
{
    openLijst();
    wijzigen();
    // The key column takes no characters in change mode.
    typ("9");
    EXPECT_EQ(grid().TextMatrix(1, 0), "101");
    EXPECT_EQ(venster.paneel, "Het sleutelveld kan niet gewijzigd worden.");
    // A browsed list types nothing at all.
    scherm.reset();
    SetUp();
    openLijst();
    toets(Qt::Key_Right);
    typ("x");
    EXPECT_EQ(editor().EditBox()->Text(), grid().Text());
}

TEST_F(GridEditor, EscStepsBackAndPutsTheOldValuesBack)
{
    openLijst();
    wijzigen();
    toets(Qt::Key_Return);
    typ("X");
    toets(Qt::Key_Return);
    typ("Y");
    EXPECT_EQ(rij(1), "101|X|Y|10,00|d101");
    toets(Qt::Key_Escape);
    EXPECT_EQ(grid().Col(), 1);
    toets(Qt::Key_Escape);
    EXPECT_EQ(rij(1), "101|Jansen|Delft|10,00|d101");
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Geen) << "Esc back in the first column ends the change";
}

// Every column keeps its own old text, however wide the grid: Esc in column 14 puts
// back column 14's text, not another column's.
TEST_F(GridEditor, EscPutsBackTheOldTextOfEveryColumnOfAWideGrid)
{
    openBredeLijst();
    scherm->open();
    wijzigen();
    for (int k = 1; k <= 14; ++k)
        toets(Qt::Key_Return);
    ASSERT_EQ(grid().Col(), 14);
    typ("X");
    EXPECT_EQ(grid().TextMatrix(1, 14), "X");
    toets(Qt::Key_Escape);
    EXPECT_EQ(grid().TextMatrix(1, 14), "K14");
    EXPECT_EQ(grid().TextMatrix(1, 12), "K12");
}

// The saved copy of the row is kept under the screen's copy number, whatever number
// the screen uses.
TEST_F(GridEditor, ARowCopyIsKeptUnderAnyCopyNumber)
{
    for (const int nummer : { 3, 40, 1 }) {
        SCOPED_TRACE(nummer);
        openBredeLijst();
        scherm->kopieBewaard = nummer;
        editor().FlexGridControl(scherm->grid); // bound again, with the screen's rules
        scherm->open();
        wijzigen();
        const auto& kopie = scherm->Bewerkstaat().RegelKopieBewaard.at(nummer);
        ASSERT_EQ(kopie.size(), 16u);
        EXPECT_EQ(kopie[1], "K1");
        EXPECT_EQ(kopie[15], "K15");
        EXPECT_EQ(scherm->Bewerkstaat().BewerkRegel, 1);
        scherm.reset();
    }
}

TEST_F(GridEditor, InsertOpensANewRowThatRefusesADuplicateKeyAndEscAbandonsIt)
{
    openLijst();
    grid().setRow(2);
    grid().setFocus();
    toets(Qt::Key_Insert);
    ASSERT_EQ(focus(), scherm->knoppen[1]) << "Insert jumps to the entry button";
    toets(Qt::Key_Space);
    ASSERT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Invoeren);
    EXPECT_EQ(grid().Rows(), 7);
    EXPECT_EQ(rij(2), "||||") << "room is made above the current row";
    EXPECT_EQ(rij(3), "205|Bakker|Zwolle|7,50|d205");

    typ("33");
    toets(Qt::Key_Return);
    EXPECT_EQ(venster.paneel, "Dit sleutelveld bestaat al. Voer een andere waarde in.");
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(grid().TextMatrix(2, 0), "");

    typ("77");
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(2, 0), "77");
    EXPECT_EQ(grid().Col(), 1);
    typ("Nieuw");
    toets(Qt::Key_Escape);
    toets(Qt::Key_Escape);
    EXPECT_EQ(grid().Rows(), 6) << "the unfinished row is gone";
    EXPECT_EQ(scherm->kolom(4), (std::vector<std::string> { "d101", "d205", "d33", "d4", "d12" }));
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Geen);
}

TEST_F(GridEditor, DeleteJumpsToTheDeleteButtonWhichAsksAndRemovesTheRow)
{
    openLijst();
    grid().setRow(2);
    grid().setFocus();
    toets(Qt::Key_Delete);
    ASSERT_EQ(focus(), scherm->knoppen[2]);
    scherm->verwijderenBevestigd = false;
    toets(Qt::Key_Space);
    EXPECT_EQ(scherm->gevraagd, 1);
    EXPECT_EQ(grid().Rows(), 6) << "nothing removed without a yes";

    scherm->verwijderenBevestigd = true;
    scherm->knoppen[2]->setFocus();
    toets(Qt::Key_Space);
    EXPECT_EQ(scherm->gevraagd, 2);
    EXPECT_EQ(scherm->kolom(4), (std::vector<std::string> { "d101", "d33", "d4", "d12" }));
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Geen);
}

TEST_F(GridEditor, DeletingARowRenumbersTheLastRowOnlyOnLineNumberedScreens)
{
    struct Geval {
        std::unique_ptr<TestScherm> (*maak)(const std::string&);
        const char* laatsteVoor;
        const char* laatsteNa;
    };
    const Geval gevallen[] = {
        { relatieLijst, "4", "4" }, // column 0 is the relation's number: it stays
        { boekingsScherm, "3", "2" },
    };
    for (const auto& geval : gevallen) {
        scherm = geval.maak("menuknop2");
        scherm->open();
        ASSERT_EQ(grid().TextMatrix(grid().Rows() - 1, 0), geval.laatsteVoor);
        grid().setRow(1);
        scherm->Bewerkstaat().Modus = tkr::lijsten::Bewerking::Verwijderen;
        editor().MoveToCell(10);
        EXPECT_EQ(grid().TextMatrix(grid().Rows() - 1, 0), geval.laatsteNa)
            << scherm->objectName().toStdString();
        scherm.reset();
    }
}

TEST_F(GridEditor, F3OpensTheScreensSearchBoxInTheButtonRow)
{
    openLijst();
    scherm->tag = "F3 Is actief";
    toets(Qt::Key_F3);
    ASSERT_EQ(focus(), scherm->text3);
    EXPECT_TRUE(scherm->text3->isVisible());
    EXPECT_EQ(scherm->text3->y(), scherm->knoppen[0]->y());
    typ("smi");
    toets(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), "Smit");
    // Without the tag F3 outside column 0 does nothing.
    scherm->tag.clear();
    toets(Qt::Key_F3);
    EXPECT_EQ(focus(), editor().EditBox());
}

TEST_F(GridEditor, TypingOnABrowsedListSearchesTheSortedColumn)
{
    openLijst();
    toets(Qt::Key_Right); // to the names; the list is sorted on them
    typ("s");
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), "Schouten");
    typ("m");
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), "Smit");
    toets(Qt::Key_Backspace);
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), "Schouten");
    typ("z");
    EXPECT_EQ(grid().Row(), grid().Rows() - 1) << "past the last name: the last row";

    // In the number column, 1 then 2 stops at the first number of 12 or more.
    toets(Qt::Key_Left);
    typ("12");
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), "Schouten");
    typ("0");
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 0), "205");
}

TEST_F(GridEditor, HeaderClicksSortNumbersAsNumbersAndAlternate)
{
    openLijst();
    auto klikKop = [&](int c) {
        QHeaderView* kop = grid().horizontalHeader();
        QTest::mouseClick(
            kop->viewport(), Qt::LeftButton, {}, QPoint(kop->sectionViewportPosition(c) + 10, 5));
    };
    const std::string huidig = grid().TextMatrix(grid().Row(), 4);
    klikKop(3);
    EXPECT_EQ(scherm->kolom(3), (std::vector<std::string> { "0,50", "3,00", "7,50", "10,00", "120,25" }));
    EXPECT_EQ(grid().TextMatrix(grid().Row(), 4), huidig) << "the current row stays current";
    klikKop(3);
    EXPECT_EQ(scherm->kolom(3), (std::vector<std::string> { "120,25", "10,00", "7,50", "3,00", "0,50" }));
    klikKop(3);
    EXPECT_EQ(scherm->kolom(3), (std::vector<std::string> { "0,50", "3,00", "7,50", "10,00", "120,25" }));
    klikKop(1);
    EXPECT_EQ(
        scherm->kolom(1), (std::vector<std::string> { "Bakker", "de Vries", "Jansen", "Schouten", "Smit" }));
    klikKop(1);
    EXPECT_EQ(
        scherm->kolom(1), (std::vector<std::string> { "de Vries", "Smit", "Schouten", "Jansen", "Bakker" }))
        << "descending by character code";
}

TEST_F(GridEditor, AClickOnARowOfAPickListPicksItAndClosesTheList)
{
    struct Geval {
        const char* menuknop;
        int klikKiestRij;
        int gesloten;
    };
    const Geval gevallen[] = { { "menuknop2", -1, 1 }, { "menuknop1", -1, 0 }, { "menuknop2", 0, 0 } };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.menuknop);
        openLijst(geval.menuknop);
        scherm->Bewerkstaat().KlikKiestRij = geval.klikKiestRij;
        grid().setRow(3);
        grid().setCol(1);
        const QPoint p(grid().CellLeft() + 5, grid().CellTop() + 5);
        grid().setRow(1);
        grid().setCol(0);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, p - grid().viewport()->pos());
        EXPECT_EQ(scherm->gesloten, geval.gesloten);
        EXPECT_EQ(grid().Row(), 3);
        EXPECT_EQ(scherm->Bewerkstaat().HuidigeRegel, 3);
        scherm.reset();
    }
}

TEST_F(GridEditor, LeftAndRightRespectTheBarOnSidewaysMoves)
{
    openLijst();
    scherm->Bewerkstaat().KolomWisselen = 0;
    toets(Qt::Key_Right);
    EXPECT_EQ(venster.paneel, "U kunt hier niet naar de volgende kolom.");
    toets(Qt::Key_Left);
    EXPECT_EQ(venster.paneel, "U kunt hier niet naar de vorige kolom.");
    EXPECT_EQ(grid().Col(), 0);
    scherm->Bewerkstaat().KolomWisselen = -1;
    toets(Qt::Key_Right);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(venster.paneel, TestVenster::Rust);
}

// Two list screens open at once: what one sets for its grid holds for that grid only.
TEST_F(GridEditor, TwoScreensOpenAtOnceKeepTheirOwnEditingState)
{
    auto ander = relatieLijst();
    ander->open();
    ander->Bewerkstaat().KolomWisselen = 0;
    ander->Bewerkstaat().ZoekenAan = 0;
    openLijst();
    toets(Qt::Key_Right);
    EXPECT_EQ(grid().Col(), 1) << "the bar of the other screen does not hold here";
    EXPECT_EQ(venster.paneel, TestVenster::Rust);
    toets(Qt::Key_Left);
    EXPECT_EQ(scherm->Bewerkstaat().KolomWisselen, -1);
    EXPECT_EQ(ander->Bewerkstaat().KolomWisselen, 0);
    EXPECT_EQ(ander->Bewerkstaat().ZoekenAan, 0);

    // Back on the other screen its bar holds.
    ander->open();
    ASSERT_TRUE(ander->isAncestorOf(focus()));
    toets(Qt::Key_Right);
    EXPECT_EQ(venster.paneel, "U kunt hier niet naar de volgende kolom.");
    EXPECT_EQ(ander->grid->Col(), 0);
}

// Each grid has its own current column and found row: moving and searching in one list
// while another is open leaves the other's cursor where it was, and the other's editor
// goes back to its own cell when that list has the focus again.
TEST_F(GridEditor, TwoListsOpenAtOnceKeepTheirOwnColumnAndFoundRow)
{
    openLijst();
    toets(Qt::Key_Right);
    typ("s");
    ASSERT_EQ(grid().Col(), 1);
    const int gevonden = grid().Row();
    ASSERT_EQ(grid().TextMatrix(gevonden, 1), "Schouten");

    auto ander = relatieLijst();
    ander->open();
    ASSERT_TRUE(ander->isAncestorOf(focus()));
    toets(Qt::Key_Right);
    toets(Qt::Key_Right);
    typ("z");
    ASSERT_EQ(ander->grid->Col(), 2);
    ASSERT_EQ(ander->grid->TextMatrix(ander->grid->Row(), 2), "Zwolle");
    const int andersGevonden = ander->grid->Row();
    EXPECT_EQ(ander->Bewerkstaat().HuidigeKolom, 2);
    EXPECT_EQ(ander->Bewerkstaat().HuidigeRegel, andersGevonden);
    EXPECT_EQ(scherm->Bewerkstaat().HuidigeKolom, 1) << "the first list's column stays its own";
    EXPECT_EQ(scherm->Bewerkstaat().HuidigeRegel, gevonden) << "and so does the row its search found";

    // Back on the first list, without placing its cursor: the editor enters its own cell.
    scherm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scherm.get()));
    grid().setFocus();
    ASSERT_EQ(focus(), editor().EditBox());
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(grid().Row(), gevonden);
    EXPECT_EQ(ander->grid->Col(), 2);
    EXPECT_EQ(ander->grid->Row(), andersGevonden);
}

TEST_F(GridEditor, ScreenshotShowsTheRowAndCellColours)
{
    openLijst();
    toets(Qt::Key_Down);
    ASSERT_EQ(grid().Row(), 2);
    const QImage beeld = scherm->grab().toImage();
    const auto out = std::filesystem::path(TKR_BUILD_DIR) / "grid-editor.png";
    beeld.save(QString::fromStdString(out.string()));
    beeld.save("/tmp/grid-editor.png");

    auto punt = [&](int r, int c) {
        grid().setRow(r);
        grid().setCol(c);
        return grid().mapTo(
            scherm.get(), QPoint(grid().CellLeft() + grid().CellWidth() - 3, grid().CellTop() + 2));
    };
    const QColor huidigeCel = beeld.pixelColor(punt(2, 0) - QPoint(grid().CellWidth() - 6, 0));
    const QColor huidigeRij = beeld.pixelColor(punt(2, 2));
    const QColor gewoon = beeld.pixelColor(punt(4, 2));
    grid().setRow(2);
    grid().setCol(0);
    EXPECT_EQ(huidigeCel, QColor(192, 192, 0)) << "current cell &HC0C0";
    EXPECT_EQ(huidigeRij, QColor(255, 255, 128)) << "current row &H80FFFF";
    EXPECT_EQ(gewoon, QColor(255, 255, 223)) << "other rows &HDFFFFF";
}

TEST(GridOpmaak, NumbersAreFormattedExactlyWithTheLocaleSeparator)
{
    tkr::locale::DecimaalTeken = ",";
    struct Geval {
        const char* in;
        int decimalen;
        const char* uit;
    };
    const Geval gevallen[] = { { "012,00", 2, "12,00" }, { "12,345", 2, "12,35" }, { "-0,004", 2, "0,00" },
        { "99,995", 2, "100,00" }, { "7", 3, "7,000" }, { "12,##", 2, "12,##" },
        { "92233720368547758,07", 2, "92233720368547758,07" } };
    for (const auto& g : gevallen)
        EXPECT_EQ(tkr::FormatGetal(g.in, g.decimalen), g.uit) << g.in;
}

TEST_F(GridEditor, AClickElsewhereAbandonsAnInsertedRow)
{
    openLijst();
    grid().setRow(2);
    grid().setFocus();
    toets(Qt::Key_Insert);
    toets(Qt::Key_Space);
    ASSERT_EQ(grid().Rows(), 7);
    typ("9");
    grid().setRow(4);
    grid().setCol(1);
    const QPoint p(grid().CellLeft() + 5, grid().CellTop() + 5);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, p - grid().viewport()->pos());
    EXPECT_EQ(scherm->kolom(4), (std::vector<std::string> { "d101", "d205", "d33", "d4", "d12" }));
    EXPECT_EQ(
        scherm->kolom(1), (std::vector<std::string> { "Jansen", "Bakker", "Smit", "de Vries", "Schouten" }));
    EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Geen);
    EXPECT_EQ(venster.focus, 1) << "the main window takes the focus";
}

TEST_F(GridEditor, AFullAmountMaskDoesNotRefuseDigitsInTheNextCell)
{
    openLijst();
    wijzigen();
    for (int i = 0; i < 3; ++i)
        toets(Qt::Key_Return);
    typ("12345");
    ASSERT_EQ(editor().EditBox()->Text(), "12,34") << "the full mask refuses the 5";
    // The screen moves the editor to another amount cell from code, as the booking screen does.
    grid().setRow(2);
    editor().fg_EnterCell();
    ASSERT_EQ(editor().EditBox()->Text(), "7,50");
    typ("5");
    EXPECT_EQ(editor().EditBox()->Text(), "5#,##");
}

// The ledger accounts list: a letter typed in the number column sorts on the names,
// searches them and leaves the cursor there. Right after a row was entered the list
// does not search: the letter only sorts and moves to the name of the same row.
TEST_F(GridEditor, ALetterOnTheLedgerListFindsTheAccountByItsName)
{
    struct Geval {
        const char* getypt;
        const char* naam; // the name of the row found
        const char* zoektekst;
        bool zoeken = true; // false: as just after entering a row
    };
    const Geval gevallen[] = {
        { "t", "Telefoon", "T" }, { "w", "Wagenkosten", "W" }, { "K", "Kas", "K" },
        { "de", "Debiteuren", "DE" }, { "ba", "Bank", "BA" },
        { "bb", "Debiteuren", "BB" }, // no name begins with BB: the first one after it
        { "z", "Wagenkosten", "Z" }, // past the last name: the last row
        { "W", "Bank", "", false }, // the row the cursor stood on
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.getypt);
        SetUp();
        scherm = std::make_unique<TestScherm>("frmGrootboekenNew",
            std::vector<Kolom> { { "Rekening", 7, 5, 70 }, { "Naam", 1, 30, 200 }, { "Soort", 1, 1, 40 },
                { "Groep", 7, 3, 50 }, { "", 1, 0, 0 } },
            std::vector<std::string> { "1000\tKas\tB\t10\tr1000", "1100\tBank\tB\t11\tr1100",
                "1300\tDebiteuren\tB\t13\tr1300", "4010\tTelefoon\tK\t43\tr4010",
                "4500\tWagenkosten\tK\t45\tr4500", "8000\tOmzet\tO\t80\tr8000" },
            std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" }, "menuknop71");
        scherm->open();
        ASSERT_EQ(focus(), editor().EditBox());
        toets(Qt::Key_Down); // a row other than the first, as after entering an account
        if (!geval.zoeken)
            scherm->Bewerkstaat().ZoekenAan = 0;
        const std::vector<std::string> voor = { rij(1), rij(2), rij(3), rij(4), rij(5), rij(6) };
        for (const char* c = geval.getypt; *c; ++c) {
            const bool hoofdletter = *c >= 'A' && *c <= 'Z';
            toets(static_cast<Qt::Key>(Qt::Key_A + (std::toupper(*c) - 'A')),
                hoofdletter ? Qt::ShiftModifier : Qt::NoModifier);
        }
        EXPECT_EQ(scherm->Bewerkstaat().ZoekTekst, geval.zoektekst) << "one letter per key press";
        EXPECT_EQ(grid().Col(), 1);
        EXPECT_EQ(grid().TextMatrix(grid().Row(), 1), geval.naam);
        EXPECT_EQ(editor().EditBox()->Text(), geval.naam) << "the edit box shows the name cell";
        std::vector<std::string> gesorteerd;
        for (int r = 1; r < grid().Rows(); ++r)
            gesorteerd.push_back(grid().TextMatrix(r, 1));
        EXPECT_EQ(gesorteerd,
            (std::vector<std::string> { "Bank", "Debiteuren", "Kas", "Omzet", "Telefoon", "Wagenkosten" }));

        // Enter after the search changes no cell.
        toets(Qt::Key_Return);
        std::vector<std::string> na = { rij(1), rij(2), rij(3), rij(4), rij(5), rij(6) };
        std::sort(na.begin(), na.end());
        EXPECT_EQ(na, voor);
        scherm.reset();
    }
}

// Alt or Ctrl with a letter is no typed character (X11 still hands a text with it);
// AltGr types, within what the column takes.
TEST_F(GridEditor, KeysWithAltOrCtrlTypeNothingInACellButAltGrDoes)
{
    struct Geval {
        const char* naam;
        int kolom; // 1 the name (text), 3 the balance (number)
        Qt::Key toets;
        Qt::KeyboardModifiers modifiers;
        QString tekst;
        bool typt;
    };
    const QString euro(QChar(0x20AC));
    const Geval gevallen[] = {
        { "Shift+G", 1, Qt::Key_G, Qt::ShiftModifier, "G", true },
        { "Alt+G", 1, Qt::Key_G, Qt::AltModifier, "g", false },
        { "Ctrl+G", 1, Qt::Key_G, Qt::ControlModifier, QString(QChar(7)), false },
        { "AltGr+E in a text column", 1, static_cast<Qt::Key>(0x20AC), Qt::GroupSwitchModifier, euro, true },
        { "Alt+5 in a number column", 3, Qt::Key_5, Qt::AltModifier, "5", false },
        { "AltGr+E in a number column", 3, static_cast<Qt::Key>(0x20AC), Qt::GroupSwitchModifier, euro,
            false },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        SetUp();
        openLijst();
        wijzigen();
        while (grid().Col() < geval.kolom)
            toets(Qt::Key_Return);
        typ(geval.kolom == 1 ? "Jan" : "12");
        const std::string voor = editor().EditBox()->Text();
        QKeyEvent neer(QEvent::KeyPress, geval.toets, geval.modifiers, geval.tekst);
        QKeyEvent los(QEvent::KeyRelease, geval.toets, geval.modifiers, geval.tekst);
        QApplication::sendEvent(editor().EditBox(), &neer);
        QApplication::sendEvent(editor().EditBox(), &los);
        EXPECT_EQ(editor().EditBox()->Text(), geval.typt ? voor + geval.tekst.toStdString() : voor);
        EXPECT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Wijzigen);
        EXPECT_EQ(grid().Col(), geval.kolom) << "the key moves nowhere";
        scherm.reset();
    }
}

// A picker is handed the key that opened it straight to its editor. Its search lets the
// events in hand run; an Escape typed meanwhile (here it closes the list) waits until the
// key is done, so the key finishes on the list, and then the Escape closes it.
TEST_F(GridEditor, AnEscapeTypedWhileAListsSearchLetsEventsRunWaitsForTheKey)
{
    openLijst();
    scherm->opdracht = "menuknop1"; // a picker for the booking screen sorts first
    struct SluitOpEsc : QObject {
        std::unique_ptr<gridtest::TestScherm>* scherm;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                scherm->reset();
                return true;
            }
            return false;
        }
    } sluit;
    sluit.scherm = &scherm;
    editor().EditBox()->installEventFilter(&sluit);
    QCoreApplication::postEvent(
        scherm->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    int letter = 'S';
    editor().Tb_KeyDown(letter, 0);
    ASSERT_NE(scherm, nullptr) << "the Escape did not run inside the key";
    EXPECT_EQ(grid().Col(), 1) << "the key sorted and searched the list";
    for (int i = 0; i < 10 && scherm; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(scherm, nullptr) << "the Escape came once the key was done";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
