#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/locale/Locale.h"
#include "platform/ui/KeyEvent.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using tkr::FlexGrid;

namespace {

// A grid with a header row and the given data rows (cells separated by tabs).
std::unique_ptr<FlexGrid> maakGrid(const std::vector<std::string>& rijen, int cols)
{
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setFixedRows(1);
    g->setRows(1);
    for (int c = 0; c < cols; ++c)
        g->setTextMatrix(0, c, "kop" + std::to_string(c));
    for (const auto& r : rijen)
        g->AddItem(r);
    return g;
}

std::vector<std::string> kolom(FlexGrid& g, int c)
{
    std::vector<std::string> uit;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        uit.push_back(g.TextMatrix(r, c));
    return uit;
}

} // namespace

TEST(FlexGrid, HeaderRowAndDataRowsShareOneNumbering)
{
    auto g = maakGrid({ "a\t1", "b\t2" }, 2);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), "kop1");
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), "kop1");
    EXPECT_EQ(g->TextMatrix(2, 0), "b");
    g->RemoveItem(1);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "2");
    g->RemoveItem(0); // the header row cannot be removed
    EXPECT_EQ(g->TextMatrix(0, 0), "kop0");

    // Without a fixed row the header becomes data row 0, and back.
    g->setFixedRows(0);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 0), "kop0");
    g->setFixedRows(1);
    EXPECT_EQ(g->TextMatrix(0, 0), "kop0");
    EXPECT_EQ(g->TextMatrix(1, 0), "b");

    // Cells outside the grid read as empty and ignore writes.
    g->setTextMatrix(9, 9, "x");
    EXPECT_EQ(g->TextMatrix(9, 9), "");
}

TEST(FlexGrid, SortCodesOrderTheDataRowsByTheCurrentColumn)
{
    tkr::locale::DecimaalTeken = ",";
    struct Geval {
        int code;
        std::vector<std::string> verwacht;
    };
    const std::vector<std::string> waarden = { "10", "9,5", "b", "B", "100", "a" };
    const Geval gevallen[] = {
        { 1, { "9,5", "10", "100", "a", "b", "B" } }, // numbers first, by value; text ignoring case, stable
        { 3, { "b", "B", "a", "9,5", "10", "100" } }, // text counts as 0, stable
        { 4, { "100", "10", "9,5", "b", "B", "a" } },
        { 7, { "10", "100", "9,5", "B", "a", "b" } }, // by character code
        { 8, { "b", "a", "B", "9,5", "100", "10" } },
    };
    for (const auto& geval : gevallen) {
        std::vector<std::string> rijen;
        for (size_t i = 0; i < waarden.size(); ++i)
            rijen.push_back(waarden[i] + "\tk" + std::to_string(i));
        auto g = maakGrid(rijen, 2);
        g->setCol(0);
        g->setSort(geval.code);
        EXPECT_EQ(kolom(*g, 0), geval.verwacht) << "sort code " << geval.code;
        EXPECT_EQ(g->TextMatrix(0, 0), "kop0") << "the header stays in place";
    }
}

TEST(FlexGrid, SortingMovesCellColoursWithTheirRows)
{
    auto g = maakGrid({ "2\ttwee", "1\teen" }, 2);
    g->setRow(1);
    g->setCol(1);
    g->setCellForeColor(0xFF0000);
    g->setCol(0);
    g->setSort(3);
    EXPECT_EQ(g->TextMatrix(2, 1), "twee");
    EXPECT_EQ(g->CellForeColorAt(2, 1), 0xFF0000);
    EXPECT_EQ(g->CellForeColorAt(1, 1), 0);
}

// A grid over a row source of 100,000 rows: cells are read from the source until they
// are written, rows from it move with removals and sorting, and painting holds only the
// rows in view.
TEST(FlexGrid, RowSourceGivesTheCellsItHoldsUntilTheyAreWritten)
{
    auto g = maakGrid({}, 3);
    int gelezen = 0;
    g->setRowSource(1, 100'000,
        { [&](int i, int c) {
             ++gelezen;
             return "r" + std::to_string(i) + "c" + std::to_string(c);
         },
            [](int i, int c) -> long { return c == 2 && i % 2 == 1 ? 0x00FF00 : -1; } });
    ASSERT_EQ(g->Rows(), 100'001);
    EXPECT_EQ(g->TextMatrix(0, 1), "kop1");
    EXPECT_EQ(g->TextMatrix(100'000, 2), "r99999c2");
    EXPECT_EQ(g->CellForeColorAt(2, 2), 0x00FF00);
    EXPECT_EQ(g->CellForeColorAt(3, 2), 0);

    // A written cell is the grid's; the row's other cells still come from the source.
    g->setTextMatrix(3, 1, "eigen");
    g->setRow(4);
    g->setCol(0);
    g->setCellForeColor(0xFF);
    EXPECT_EQ(g->TextMatrix(3, 1), "eigen");
    EXPECT_EQ(g->TextMatrix(3, 0), "r2c0");
    EXPECT_EQ(g->TextMatrix(4, 0), "r3c0");
    EXPECT_EQ(g->CellForeColorAt(4, 0), 0xFF);
    EXPECT_EQ(g->CellForeColorAt(4, 2), 0x00FF00);

    // Removing a row moves the rows below it up, written cells and source rows alike.
    g->RemoveItem(2);
    EXPECT_EQ(g->TextMatrix(2, 1), "eigen");
    EXPECT_EQ(g->TextMatrix(2, 0), "r2c0");
    EXPECT_EQ(g->TextMatrix(1, 0), "r0c0");
    EXPECT_EQ(g->Rows(), 100'000);
    g->AddItem("a\tb");
    EXPECT_EQ(g->TextMatrix(100'000, 0), "a");
    EXPECT_EQ(g->TextMatrix(100'000, 2), "");

    // Shown on a screen, only the rows in view are read, and painted as the source says.
    g->resize(300, 200);
    g->show();
    QApplication::processEvents();
    EXPECT_LT(gelezen, 1000);
    EXPECT_EQ(g->model()->index(2, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
        tkr::vbKleur(0x00FF00)); // source row 3
    gelezen = 0;
    g->setTopRow(99'990);
    g->repaint();
    EXPECT_GT(gelezen, 0);
    EXPECT_LT(gelezen, 100);
    EXPECT_EQ(g->model()->index(99'992, 0).data().toString(), "r99993c0");

    // The rows of a grid made smaller and larger again are empty rows, not the source's.
    g->setRows(2);
    g->setRows(4);
    EXPECT_EQ(g->TextMatrix(1, 0), "r0c0");
    EXPECT_EQ(g->TextMatrix(2, 0), "");
    EXPECT_EQ(g->TextMatrix(3, 2), "");
}

// A row added to or removed from a long list repaints the rows it moves, not the whole
// view: a row added below the rows in view paints nothing, a row removed in view the rows
// from its place down.
TEST(FlexGrid, RowsInsertedOrRemovedRepaintOnlyTheRowsTheyMove)
{
    std::vector<std::string> rijen;
    for (int i = 0; i < 200; ++i)
        rijen.push_back(std::to_string(i) + "\tregel");
    auto g = maakGrid(rijen, 2);
    g->resize(300, 220);
    g->show();
    QApplication::processEvents();
    struct Verf : QObject {
        QRegion gebied;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                gebied += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } verf;
    g->viewport()->installEventFilter(&verf);
    const struct {
        const char* naam;
        std::function<void()> doe;
        int vanaf; // the first data row repainted, -1 none
    } gevallen[] = {
        { "a row added after the last", [&] { g->AddItem("nieuw\tregel"); }, -1 },
        { "rows added at the end", [&] { g->setRows(g->Rows() + 5); }, -1 },
        { "a row removed in view", [&] { g->RemoveItem(5); }, 4 },
        { "a row removed below the view", [&] { g->RemoveItem(150); }, -1 },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QApplication::processEvents();
        verf.gebied = QRegion();
        geval.doe();
        // The layout runs from a timer and asks for the repaint it needs: both are let run.
        QTest::qWait(20);
        if (geval.vanaf < 0) {
            EXPECT_TRUE(verf.gebied.isEmpty()) << verf.gebied.boundingRect().top();
        } else {
            EXPECT_EQ(verf.gebied.boundingRect().top(), g->rowViewportPosition(geval.vanaf));
            EXPECT_EQ(verf.gebied.boundingRect().bottom(), g->viewport()->height() - 1);
        }
    }
    EXPECT_EQ(g->TextMatrix(5, 0), "5");
}

// What the grid shows on screen after rows moved: the window's image as last painted,
// against the same grid drawn afresh. Cells written while the layout of an insertion or
// removal waits for its timer are painted too, not only the rows the insertion moved.
TEST(FlexGrid, RowsMovedByCopyingAreShownWhereTheyNowStand)
{
    const std::vector<std::string> rijen
        = { "800\tAutopark", "1000\tKas", "1100\tBank", "1300\tDebiteuren", "1600\tCrediteuren" };
    const struct {
        const char* naam;
        std::function<void(FlexGrid&)> doe;
    } gevallen[] = {
        // The grid editor's insert: a row added at the end, the rows from the current one
        // copied one down, the current row emptied.
        { "room made above the first row",
            [](FlexGrid& g) {
                g.setRows(g.Rows() + 1);
                for (int r = g.Rows() - 2; r >= 1; --r)
                    for (int c = 0; c < g.Cols(); ++c)
                        g.setTextMatrix(r + 1, c, g.TextMatrix(r, c));
                for (int c = 0; c < g.Cols(); ++c)
                    g.setTextMatrix(1, c, "");
            } },
        { "a row removed, then a cell above it written",
            [](FlexGrid& g) {
                g.RemoveItem(4);
                g.setTextMatrix(1, 1, "Wagenpark");
            } },
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        auto g = maakGrid(rijen, 2);
        g->resize(300, 200);
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
        QApplication::processEvents();
        geval.doe(*g);
        QTest::qWait(20);
        const QRect vak(g->viewport()->mapTo(g.get(), QPoint(0, 0)), g->viewport()->size());
        const QImage getoond
            = g->screen()->grabWindow(g->winId()).toImage().copy(vak).convertToFormat(QImage::Format_RGB32);
        const QImage vers = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(getoond.size(), vers.size());
        int rij = -1;
        for (int y = 0; y < vers.height() && rij < 0; ++y)
            for (int x = 0; x < vers.width(); ++x)
                if (getoond.pixel(x, y) != vers.pixel(x, y)) {
                    rij = g->rowAt(y) + 1;
                    break;
                }
        EXPECT_EQ(rij, -1) << "row " << rij << " shows something else than " << g->TextMatrix(rij, 0) << " "
                           << g->TextMatrix(rij, 1);
    }
}

// A cell's own font and alignment stay with it until the column's alignment is set again;
// Clear empties every cell, the header's too, and keeps the rows and columns.
TEST(FlexGrid, CellFontAlignmentAndClear)
{
    auto g = maakGrid({ "a\t1", "b\t2" }, 2);
    QFont groot = g->font();
    groot.setPointSize(30);
    g->setCellFontAt(1, 0, groot);
    g->setCellAlignmentAt(1, 1, 0);
    EXPECT_EQ(g->CellFontAt(1, 0).pointSize(), 30);
    EXPECT_EQ(g->CellFontAt(2, 0), g->font());
    const auto uitlijning = [&](int r, int c) {
        return Qt::Alignment(g->model()->index(r - 1, c).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_EQ(uitlijning(1, 1), Qt::AlignLeft | Qt::AlignTop);
    g->setColAlignment(1, 7);
    EXPECT_EQ(uitlijning(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(uitlijning(2, 1), Qt::AlignRight | Qt::AlignVCenter);

    g->Clear();
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Cols(), 2);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(g->TextMatrix(r, 0) + g->TextMatrix(r, 1), "") << "row " << r;
    EXPECT_EQ(g->CellFontAt(1, 0), g->font());
}

// What a cell paints: its own background and text colour (a text in the background
// colour, as the booking screen hides its zeros, shows nothing), numbers against the
// right edge, and a text too long for its cell kept inside it.
TEST(FlexGrid, CellsPaintTheirColoursAlignmentAndStayInsideTheirRect)
{
    auto g = maakGrid({ "88888\t0\t" + std::string(80, 'W') + "\t" }, 4);
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, 80);
    g->setColAlignment(0, 7);
    g->setGridLines(0);
    g->setRow(1);
    g->setCol(0);
    g->setCellBackColor(0xFFFF80); // light blue
    g->setCellForeColor(0x0000FF); // red
    g->setCol(1);
    g->setCellForeColor(g->BackColor());
    g->resize(400, 120);
    g->show();
    QApplication::processEvents();
    QImage beeld = g->viewport()->grab().toImage();
    const int top = g->rowViewportPosition(0), hoogte = g->rowHeight(0);
    auto tel = [&](int c, int van, int tot, auto&& past) {
        int n = 0;
        const int links = g->columnViewportPosition(c);
        for (int y = top; y < top + hoogte; ++y)
            for (int x = links + van; x < links + tot; ++x)
                n += past(beeld.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    auto is = [](QColor k) { return [k](QColor p) { return p == k; }; };
    auto niet = [](QColor k) { return [k](QColor p) { return p != k; }; };
    auto roodachtig = [](QColor p) { return p.red() > 150 && p.green() < 120 && p.blue() < 120; };
    const QColor wit = tkr::vbKleur(g->BackColor());
    // The number is red on light blue, in the right half of its cell only.
    EXPECT_GT(tel(0, 0, 80, is(tkr::vbKleur(0xFFFF80))), 80 * hoogte / 2);
    EXPECT_GT(tel(0, 40, 80, roodachtig), 10);
    EXPECT_EQ(tel(0, 0, 30, roodachtig), 0);
    // The hidden zero paints nothing but the background.
    EXPECT_EQ(tel(1, 0, 80, niet(wit)), 0);
    // The long text fills its own cell and leaves the next one empty.
    EXPECT_GT(tel(2, 0, 80, niet(wit)), 20);
    EXPECT_EQ(tel(3, 0, 80, niet(wit)), 0);

    // Painted again after a cell changed colour, the long text went and the next cell got
    // one, each shows what it holds now.
    g->setCol(0);
    g->setCellForeColor(0xFF0000); // blue
    g->setTextMatrix(1, 2, "");
    g->setTextMatrix(1, 3, "x");
    QApplication::processEvents();
    beeld = g->viewport()->grab().toImage();
    auto blauwachtig = [](QColor p) { return p.blue() > 150 && p.red() < 120 && p.green() < 120; };
    EXPECT_GT(tel(0, 40, 80, blauwachtig), 10);
    EXPECT_EQ(tel(0, 0, 80, roodachtig), 0);
    EXPECT_EQ(tel(2, 0, 80, niet(wit)), 0);
    EXPECT_GT(tel(3, 0, 80, niet(wit)), 0);
}

// Sorting a grid over a source moves source rows and written cells whole; a header row
// turned into a data row and back keeps the source rows where they were.
TEST(FlexGrid, SortingAndTheHeaderRowKeepSourceRowsWhole)
{
    auto g = maakGrid({}, 2);
    const std::vector<std::string> namen = { "peer", "appel", "kers", "druif" };
    g->setRowSource(1, 4,
        { [&](int i, int c) { return c == 0 ? namen[static_cast<size_t>(i)] : std::to_string(i); },
            [](int i, int c) -> long { return c == 1 && i == 2 ? 0xFF : -1; } });
    g->setTextMatrix(4, 1, "eigen"); // druif
    g->setCol(0);
    g->setSort(7);
    EXPECT_EQ(kolom(*g, 0), (std::vector<std::string> { "appel", "druif", "kers", "peer" }));
    EXPECT_EQ(kolom(*g, 1), (std::vector<std::string> { "1", "eigen", "2", "0" }));
    EXPECT_EQ(g->CellForeColorAt(3, 1), 0xFF);
    EXPECT_EQ(g->CellForeColorAt(1, 1), 0);

    g->setFixedRows(0);
    EXPECT_EQ(g->TextMatrix(0, 0), "kop0");
    EXPECT_EQ(g->TextMatrix(1, 0), "appel");
    g->setFixedRows(1);
    EXPECT_EQ(g->TextMatrix(0, 0), "kop0");
    EXPECT_EQ(kolom(*g, 0), (std::vector<std::string> { "appel", "druif", "kers", "peer" }));
}

class FlexGridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        venster.resize(400, 300);
        grid = new FlexGrid(&venster);
        grid->setGeometry(0, 0, 380, 200);
        grid->setCols(2);
        grid->setRows(4);
        for (int r = 1; r < 4; ++r)
            grid->setTextMatrix(r, 0, "r" + std::to_string(r));
        anders = new QLineEdit(&venster);
        anders->setGeometry(0, 250, 100, 20);
        venster.show();
        venster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
        anders->setFocus();
        grid->GotFocus = [this] { log.push_back("GotFocus"); };
        grid->LostFocus = [this] { log.push_back("LostFocus"); };
        grid->MouseDown = [this](int, int, double, double) { log.push_back("MouseDown"); };
        grid->MouseUp = [this](int, int, double, double) {
            log.push_back("MouseUp r" + std::to_string(grid->MouseRow()));
        };
        grid->Click = [this] { log.push_back("Click"); };
        grid->LeaveCell = [this] { log.push_back("LeaveCell r" + std::to_string(grid->Row())); };
        grid->EnterCell = [this] { log.push_back("EnterCell r" + std::to_string(grid->Row())); };
        grid->Scroll = [this] { log.push_back("Scroll"); };
    }

    QPoint cel(int r, int c)
    {
        grid->setRow(r);
        grid->setCol(c);
        return QPoint(grid->CellLeft() + 5, grid->CellTop() + 5) - grid->viewport()->pos();
    }

    std::vector<std::string> log; // outlives the window, whose closing still raises events
    QWidget venster;
    FlexGrid* grid = nullptr;
    QLineEdit* anders = nullptr;
};

TEST_F(FlexGridEvents, AClickRaisesFocusMouseAndCellEventsInOrder)
{
    const QPoint p = cel(3, 1);
    grid->setRow(1);
    grid->setCol(0);
    log.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    const std::vector<std::string> verwacht
        = { "GotFocus", "MouseDown", "LeaveCell r1", "EnterCell r3", "MouseUp r3", "Click" };
    EXPECT_EQ(log, verwacht);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);

    // A click on the header moves no cell; MouseRow tells the header.
    log.clear();
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(log, (std::vector<std::string> { "MouseDown", "MouseUp r0", "Click" }));
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(FlexGridEvents, MovesAndScrollsFromCodeRaiseNothing)
{
    grid->setRows(60);
    log.clear();
    grid->setRow(2);
    grid->setCol(1);
    grid->setTopRow(30);
    EXPECT_EQ(grid->TopRow(), 30);
    grid->setRow(1);
    grid->CellTop(); // brings row 1 into view
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_TRUE(log.empty());
    // The user moving the scroll bar raises Scroll.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(log, (std::vector<std::string> { "Scroll" }));
}

TEST(KeyTextBox, KeysArriveAsKeyDownKeyPressKeyUpWithWindowsCodes)
{
    tkr::KeyTextBox box;
    std::vector<std::string> log;
    box.KeyDown = [&](int& k, int s) {
        log.push_back("down " + std::to_string(k) + "/" + std::to_string(s));
        if (k == tkr::vk::Left)
            k = 0; // the caret stays
    };
    box.KeyPress = [&](int& a) {
        log.push_back("press " + std::to_string(a));
        if (a == 'x')
            a = 0; // the character stays out
    };
    box.KeyUp = [&](int& k, int) { log.push_back("up " + std::to_string(k)); };
    box.SetText("ab");
    EXPECT_EQ(box.SelStart(), 0) << "setting the text puts the caret at 0";
    box.SetSelStart(2);

    QTest::keyClick(&box, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&box, 'x');
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_F3);
    QTest::keyClick(&box, Qt::Key_Comma);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    const std::vector<std::string> verwacht = { "down 101/0", "press 53", "up 101", "down 88/0", "press 120",
        "up 88", "down 37/0", "up 37", "down 9/0", "press 9", "up 9", "down 114/0", "up 114", "down 188/0",
        "press 44", "up 188", "down 17/2", "down 65/2", "up 65", "up 17" };
    EXPECT_EQ(log, verwacht);
    EXPECT_EQ(box.Text(), "ab5,");
}

// An Alt letter types nothing in the grid or its box. One the KeyDown handler clears to 0 is
// theirs; any other is left unaccepted, so that the window gives it its button or menu. Other
// keys, and AltGr's Ctrl+Alt, stay theirs.
TEST(FlexGrid, AnAltLetterTheHandlerLeavesGoesOnToTheWindow)
{
    struct Geval {
        Qt::Key toets;
        Qt::KeyboardModifiers mods;
        bool handlerNeemt;
        bool doorgegeven;
    };
    const Geval gevallen[] = {
        { Qt::Key_M, Qt::AltModifier, false, true },
        { Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier, false, true },
        { Qt::Key_M, Qt::AltModifier, true, false },
        { Qt::Key_M, Qt::AltModifier | Qt::ControlModifier, false, false },
        { Qt::Key_M, Qt::NoModifier, false, false },
        { Qt::Key_Down, Qt::AltModifier, false, false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(QKeySequence(g.toets | g.mods).toString().toStdString() + (g.handlerNeemt ? " taken" : ""));
        auto grid = maakGrid({ "1\ta", "2\tb" }, 2);
        tkr::KeyTextBox box;
        box.SetText("ab");
        const auto neem = [&](int& k, int) {
            if (g.handlerNeemt)
                k = 0;
        };
        grid->KeyDown = neem;
        box.KeyDown = neem;
        for (QWidget* w : { static_cast<QWidget*>(grid.get()), static_cast<QWidget*>(&box) }) {
            // As the window's Alt rule hands the key on: without its text.
            QKeyEvent druk(QEvent::KeyPress, g.toets, g.mods, QString());
            QApplication::sendEvent(w, &druk);
            EXPECT_EQ(!druk.isAccepted(), g.doorgegeven) << w->metaObject()->className();
        }
        EXPECT_EQ(box.Text(), "ab");
    }
}
