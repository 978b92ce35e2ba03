#pragma once
// The grid of the list screens: rows and columns of text cells, one optional fixed
// header row, per-cell colours, sorting by the current column, and the events the
// grid editor and the screens listen to.
//
// Rows and columns count from 0; with FixedRows 1, row 0 is the header row (shown
// as a header that stays in place while the data rows scroll) and data rows are
// 1 .. Rows - 1. Positions and sizes are in pixels, relative to the grid widget.
// Colours are numbers as the program keeps them: red in the low byte (&HBBGGRR).
//
// The current cell (Row, Col) is the grid's own; setting it from code raises no
// events and does not scroll. Events are raised only by the user's actions, in
// this order:
//   mouse press on a data cell: GotFocus (when the grid lacked the focus),
//     MouseDown, then LeaveCell, the current cell moves, EnterCell (when the cell
//     changed);
//   mouse press on the header: GotFocus (when needed), MouseDown;
//   mouse release: MouseUp, then Click;
//   double click: DblClick;
//   key press while the grid holds the focus: KeyDown, then for an arrow key that
//     was not cleared to 0 a move with LeaveCell / EnterCell; an Alt letter that KeyDown
//     did not clear is left to the window (see IsAltLetter);
//   the user moving a scroll bar: Scroll (never when code scrolls).
//
// Long lists need not be held cell by cell: a row source gives the text (and the text
// colour) of a run of data rows, and the grid asks it for the cells it shows or is
// asked for. A cell that is written, or given a colour, is held by the grid from then
// on; the rows a source gives move with insertions, removals and sorting like other rows.
// The grid keeps its cells in a model of its own: a row it holds costs a vector of its
// cells, a row of a source only its number in the source.
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;

namespace tkr {

// Alt with a letter, without Ctrl (Ctrl+Alt stands for AltGr, which types). It types nothing
// in the grid and its boxes, and one that their KeyDown handler did not clear to 0 is left
// unaccepted, so the window's own Alt rule gives it its button or menu.
bool IsAltLetter(const QKeyEvent& e);

// A colour number (&HBBGGRR) as a Qt colour.
QColor vbKleur(long bgr);

// The cells of rows the grid does not hold: `text(row, col)` for source row 0 .. count-1;
// `foreColor` gives a colour number or -1 for the grid's own text colour.
struct RowSource {
    std::function<std::string(int row, int col)> text;
    std::function<long(int row, int col)> foreColor;
};

class FlexModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Rows first .. first + count - 1 (data rows) take their cells from the source, which
    // replaces what they held; the grid grows to hold them. Any earlier source goes.
    void setRowSource(int first, int count, RowSource source);

    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n); // 0 or 1
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n) { fixedCols_ = n; }

    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);

    std::string TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const std::string& text);
    std::string Text() const { return TextMatrix(row_, col_); }
    void setText(const std::string& text) { setTextMatrix(row_, col_, text); }

    int ColWidth(int c) const;
    void setColWidth(int c, int w);
    // The column width that shows `tekst` whole at the grid's font: the text, the margin
    // the grid keeps on either side of it and the grid line.
    int KolomBreedteVoor(const QString& tekst) const;
    // 1 left (text), 7 right (number), as the screens set them.
    int ColAlignment(int c) const;
    void setColAlignment(int c, int a);
    // Free number per column; the grid editor reads the typing width from it.
    int ColData(int c) const;
    void setColData(int c, int d);
    int RowHeight(int r) const;
    void setRowHeight(int r, int h);

    // First data row shown at the top.
    int TopRow();
    void setTopRow(int r);

    // Rectangle of the current cell. Reading CellLeft or CellTop brings the cell into view.
    int CellLeft();
    int CellTop();
    int CellWidth() const;
    int CellHeight() const;

    long CellBackColor() const;
    void setCellBackColor(long c);
    long CellForeColor() const;
    void setCellForeColor(long c);
    long CellBackColorAt(int r, int c) const;
    long CellForeColorAt(int r, int c) const;
    // The font of one cell (the grid's when it has none of its own), and its alignment
    // in the codes of the columns' (0 left top, 1 left, 7 right).
    QFont CellFontAt(int r, int c) const;
    void setCellFontAt(int r, int c, const QFont& f);
    void setCellAlignmentAt(int r, int c, int a);

    long BackColor() const { return backColor_; }
    void setBackColor(long c);
    long ForeColor() const { return foreColor_; }
    void setForeColor(long c);
    long BackColorSel() const { return backColorSel_; }
    void setBackColorSel(long c) { backColorSel_ = c; }
    long ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(long c) { foreColorSel_ = c; }
    long BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(long c);
    long BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(long c);

    int GridLines() const { return gridLines_; }
    void setGridLines(int g);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int s);
    void setBorderStyle(int b);

    // Sorts the data rows by the current column: 1 generic ascending (numbers as
    // numbers, other text as text), 3 / 4 numeric ascending / descending, 7 / 8 text
    // ascending / descending by character code. Rows move whole, colours included.
    void setSort(int code);

    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Empties every cell, the header row's too; the rows and columns stay.
    void Clear();
    // Appends a row; the text holds the cells separated by tabs.
    void AddItem(const std::string& text);
    void RemoveItem(int r);

    // False: the grid takes no mouse or keyboard input and never the focus.
    void setInputEnabled(bool on);

    void doItemsLayout() override;

    std::function<void()> GotFocus, LostFocus, Click, DblClick, EnterCell, LeaveCell, Scroll;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int button, int shift, double x, double y)> MouseDown, MouseMove, MouseUp;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class FlexDelegate;
    void trackMouse(QPoint gridPos, bool onHeader);
    void press(QMouseEvent* e, QPoint gridPos, bool onHeader);
    void release(QMouseEvent* e, QPoint gridPos, bool onHeader);
    void scrollFromCode(const std::function<void()>& f);
    void clampCurrent();
    void setCellColour(bool back, long c);

    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1;
    int col_ = 0;
    int mouseRow_ = 0;
    int mouseCol_ = 0;
    int gridLines_ = 1;
    bool redraw_ = true;
    bool codeScroll_ = false;
    bool inputEnabled_ = true;
    long backColor_ = 0xFFFFFF;
    long foreColor_ = 0;
    long backColorSel_ = 0x8000000D;
    long foreColorSel_ = 0xFFFFFF;
    long backColorFixed_ = 0xF0F0F0;
    long backColorBkg_ = 0x808080;
    std::vector<int> colData_;
    std::vector<long> headerBack_;
    std::vector<long> headerFore_;
    FlexModel* model_;
};

} // namespace tkr
