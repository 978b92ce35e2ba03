#include "platform/flexgrid/FlexGrid.h"

#include "platform/flexgrid/Getal.h"
#include "platform/ui/KeyEvent.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace tkr {

namespace {

constexpr int BackRole = Qt::UserRole + 1;
constexpr int ForeRole = Qt::UserRole + 2;

// Cells paint their own colours; the grid shows no selection and no focus frame. A cell
// is its background and one line of text, drawn straight onto the painter: the style's
// item machinery (style options, control drawing, a text layout per cell) cost the most
// of a repaint, for nothing a cell of this grid shows.
class FlexDelegate : public QStyledItemDelegate {
public:
    explicit FlexDelegate(FlexGrid* g)
        : QStyledItemDelegate(g)
        , grid_(g)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QVariant achter = i.data(Qt::BackgroundRole);
        p->fillRect(o.rect, achter.isValid() ? achter.value<QBrush>() : QBrush(vbKleur(grid_->BackColor())));
        const QString tekst = i.data(Qt::DisplayRole).toString();
        if (tekst.isEmpty())
            return;
        const QVariant voor = i.data(Qt::ForegroundRole);
        const QVariant schrift = i.data(Qt::FontRole);
        const QFont f = schrift.isValid() ? schrift.value<QFont>() : o.font;
        const QVariant uitlijning = i.data(Qt::TextAlignmentRole);
        const auto richting = uitlijning.isValid() ? Qt::Alignment(uitlijning.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
        const QRect vak = o.rect.adjusted(kMarge, 0, -kMarge, 0);
        p->save();
        p->setFont(f);
        p->setPen(voor.isValid() ? voor.value<QBrush>().color() : vbKleur(grid_->ForeColor()));
        p->setClipRect(o.rect);
        // A line wider than its cell ends in an ellipsis, as the grid always showed it. Only
        // a text that might not fit is measured: shaping it costs as much as drawing it.
        const QFontMetrics maat(f);
        if (!tekst.contains(u'\n') && tekst.size() * maat.maxWidth() > vak.width()
            && maat.horizontalAdvance(tekst) > vak.width())
            p->drawText(vak, static_cast<int>(richting), maat.elidedText(tekst, Qt::ElideRight, vak.width()));
        else
            p->drawText(vak, static_cast<int>(richting), tekst);
        p->restore();
    }

private:
    static constexpr int kMarge = 3;
    FlexGrid* grid_;
};

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QColor vbKleur(long bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
        static_cast<int>((bgr >> 16) & 0xFF));
}

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new FlexDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAutoScroll(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!codeScroll_ && Scroll)
            Scroll();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!codeScroll_ && Scroll)
            Scroll();
    });
    setCols(2);
    setRows(2);
    setBackColor(backColor_);
    setBackColorBkg(backColorBkg_);
}

int FlexGrid::Rows() const
{
    return rowCount() + fixedRows_;
}

void FlexGrid::setRows(int n)
{
    n = std::max(n, 0);
    if (n < fixedRows_)
        setFixedRows(n);
    const int was = rowCount();
    if (n - fixedRows_ > was)
        insertDataRows(was, n - fixedRows_ - was);
    else if (n - fixedRows_ < was)
        removeDataRows(n - fixedRows_, was - (n - fixedRows_));
    clampCurrent();
}

void FlexGrid::insertDataRows(int at, int n)
{
    if (n <= 0)
        return;
    if (at == rowCount())
        setRowCount(rowCount() + n);
    else
        for (int i = 0; i < n; ++i)
            insertRow(at);
    if (!sourceRows_.empty())
        sourceRows_.insert(sourceRows_.begin() + at, static_cast<size_t>(n), -1);
}

void FlexGrid::removeDataRows(int at, int n)
{
    if (n <= 0)
        return;
    if (at + n == rowCount())
        setRowCount(at);
    else
        for (int i = 0; i < n; ++i)
            removeRow(at);
    if (!sourceRows_.empty())
        sourceRows_.erase(sourceRows_.begin() + at, sourceRows_.begin() + at + n);
}

void FlexGrid::setRowSource(int first, int count, RowSource source)
{
    first = std::max(first, fixedRows_);
    count = std::max(count, 0);
    const int begin = first - fixedRows_;
    // Rows the grid adds for the source hold nothing yet.
    const int bestaand = std::min(rowCount(), begin + count);
    if (Rows() < first + count)
        setRows(first + count);
    for (int r = begin; r < bestaand; ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidget::item(r, c))
                delete takeItem(r, c);
    sourceRows_.assign(static_cast<size_t>(rowCount()), -1);
    for (int i = 0; i < count; ++i)
        sourceRows_[static_cast<size_t>(begin + i)] = i;
    source_ = std::move(source);
    if (count == 0)
        sourceRows_.clear();
    viewport()->update();
}

int FlexGrid::sourceRow(int r) const
{
    return r >= 0 && r < static_cast<int>(sourceRows_.size()) ? sourceRows_[static_cast<size_t>(r)] : -1;
}

QTableWidgetItem* FlexGrid::sourceItem(int r, int c) const
{
    auto* it = new QTableWidgetItem();
    applyAlignment(it, c);
    const int b = sourceRow(r);
    if (b >= 0) {
        if (source_.text)
            it->setText(q(source_.text(b, c)));
        const long kleur = source_.foreColor ? source_.foreColor(b, c) : -1;
        if (kleur >= 0) {
            it->setData(ForeRole, static_cast<qlonglong>(kleur));
            it->setForeground(QBrush(vbKleur(kleur)));
        }
    }
    return it;
}

void FlexGrid::holdRow(int r)
{
    if (sourceRow(r) < 0)
        return;
    for (int c = 0; c < columnCount(); ++c)
        if (!QTableWidget::item(r, c))
            setItem(r, c, sourceItem(r, c));
    sourceRows_[static_cast<size_t>(r)] = -1;
}

void FlexGrid::paintEvent(QPaintEvent* e)
{
    // The rows in view are held before they are painted; the grid asks nothing else.
    if (!sourceRows_.empty() && rowCount() > 0) {
        int first = rowAt(e->rect().top());
        int last = rowAt(e->rect().bottom());
        if (first >= 0) {
            if (last < 0)
                last = rowCount() - 1;
            const QSignalBlocker stil(model());
            for (int r = first; r <= last; ++r)
                holdRow(r);
        }
    }
    QTableWidget::paintEvent(e);
}

void FlexGrid::setCols(int n)
{
    n = std::max(n, 1);
    setColumnCount(n);
    alignment_.resize(n, 1);
    colData_.resize(n, 0);
    headerBack_.resize(n, -1);
    headerFore_.resize(n, -1);
    for (int c = 0; c < n; ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
    clampCurrent();
}

void FlexGrid::setFixedRows(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_)
        return;
    if (n == 0) {
        // The header row becomes data row 0.
        insertDataRows(0, 1);
        fixedRows_ = 0;
        for (int c = 0; c < columnCount(); ++c) {
            ensureItem(0, c)->setText(horizontalHeaderItem(c)->text());
            horizontalHeaderItem(c)->setText(QString());
        }
        horizontalHeader()->hide();
    } else {
        if (rowCount() > 0) {
            for (int c = 0; c < columnCount(); ++c)
                horizontalHeaderItem(c)->setText(q(TextMatrix(0, c)));
            removeDataRows(0, 1);
        }
        fixedRows_ = 1;
        horizontalHeader()->show();
    }
    clampCurrent();
}

void FlexGrid::clampCurrent()
{
    row_ = std::clamp(row_, 0, std::max(Rows() - 1, 0));
    col_ = std::clamp(col_, 0, std::max(Cols() - 1, 0));
}

void FlexGrid::setRow(int r)
{
    if (r >= 0 && r < Rows())
        row_ = r;
}

void FlexGrid::setCol(int c)
{
    if (c >= 0 && c < Cols())
        col_ = c;
}

QTableWidgetItem* FlexGrid::item(int r, int c) const
{
    if (r < 0 || c < 0 || c >= columnCount() || r >= Rows())
        return nullptr;
    if (r < fixedRows_)
        return horizontalHeaderItem(c);
    return QTableWidget::item(r - fixedRows_, c);
}

QTableWidgetItem* FlexGrid::ensureItem(int r, int c)
{
    if (r < fixedRows_)
        return horizontalHeaderItem(c);
    auto* it = QTableWidget::item(r - fixedRows_, c);
    if (!it) {
        it = sourceItem(r - fixedRows_, c);
        setItem(r - fixedRows_, c, it);
    }
    return it;
}

void FlexGrid::applyAlignment(QTableWidgetItem* it, int c) const
{
    const int a = c < static_cast<int>(alignment_.size()) ? alignment_[c] : 1;
    it->setTextAlignment(Qt::AlignVCenter | (a >= 6 && a <= 8 ? Qt::AlignRight : Qt::AlignLeft));
}

std::string FlexGrid::TextMatrix(int r, int c) const
{
    if (auto* it = item(r, c))
        return it->text().toStdString();
    if (r >= fixedRows_ && c >= 0 && c < columnCount() && source_.text) {
        const int b = sourceRow(r - fixedRows_);
        if (b >= 0)
            return source_.text(b, c);
    }
    return std::string();
}

void FlexGrid::setTextMatrix(int r, int c, const std::string& text)
{
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols())
        return;
    ensureItem(r, c)->setText(q(text));
}

int FlexGrid::ColWidth(int c) const
{
    return columnWidth(c);
}
void FlexGrid::setColWidth(int c, int w)
{
    setColumnWidth(c, std::max(w, 0));
}

int FlexGrid::ColAlignment(int c) const
{
    return c >= 0 && c < static_cast<int>(alignment_.size()) ? alignment_[c] : 0;
}

void FlexGrid::setColAlignment(int c, int a)
{
    if (c < 0 || c >= Cols())
        return;
    alignment_[c] = a;
    for (int r = 0; r < rowCount(); ++r) {
        if (auto* it = QTableWidget::item(r, c))
            applyAlignment(it, c);
    }
}

int FlexGrid::ColData(int c) const
{
    return c >= 0 && c < static_cast<int>(colData_.size()) ? colData_[c] : 0;
}

void FlexGrid::setColData(int c, int d)
{
    if (c >= 0 && c < Cols())
        colData_[c] = d;
}

int FlexGrid::RowHeight(int r) const
{
    if (r < fixedRows_)
        return horizontalHeader()->height();
    return rowHeight(r - fixedRows_) > 0 ? rowHeight(r - fixedRows_) : verticalHeader()->defaultSectionSize();
}

void FlexGrid::setRowHeight(int r, int h)
{
    if (r < fixedRows_)
        horizontalHeader()->setFixedHeight(h);
    else
        QTableWidget::setRowHeight(r - fixedRows_, h);
}

int FlexGrid::TopRow()
{
    updateGeometries();
    const int r = rowAt(0);
    return r < 0 ? fixedRows_ : r + fixedRows_;
}

void FlexGrid::scrollFromCode(const std::function<void()>& f)
{
    const bool was = codeScroll_;
    codeScroll_ = true;
    f();
    codeScroll_ = was;
}

void FlexGrid::setTopRow(int r)
{
    if (r < fixedRows_ || r >= Rows())
        return;
    updateGeometries();
    scrollFromCode([&] { verticalScrollBar()->setValue(r - fixedRows_); });
}

int FlexGrid::CellLeft()
{
    if (row_ >= fixedRows_ && rowCount() > 0)
        scrollFromCode([&] { scrollTo(model()->index(row_ - fixedRows_, col_), EnsureVisible); });
    return viewport()->x() + columnViewportPosition(col_);
}

int FlexGrid::CellTop()
{
    if (row_ < fixedRows_)
        return horizontalHeader()->y();
    if (rowCount() > 0)
        scrollFromCode([&] { scrollTo(model()->index(row_ - fixedRows_, col_), EnsureVisible); });
    return viewport()->y() + rowViewportPosition(row_ - fixedRows_);
}

int FlexGrid::CellWidth() const
{
    return columnWidth(col_);
}
int FlexGrid::CellHeight() const
{
    return RowHeight(row_);
}

long FlexGrid::CellBackColorAt(int r, int c) const
{
    if (r < fixedRows_)
        return c < static_cast<int>(headerBack_.size()) && headerBack_[c] >= 0 ? headerBack_[c]
                                                                               : backColorFixed_;
    auto* it = item(r, c);
    return it && it->data(BackRole).isValid() ? it->data(BackRole).toLongLong() : backColor_;
}

long FlexGrid::CellForeColorAt(int r, int c) const
{
    if (r < fixedRows_)
        return c < static_cast<int>(headerFore_.size()) && headerFore_[c] >= 0 ? headerFore_[c] : 0;
    auto* it = item(r, c);
    if (it)
        return it->data(ForeRole).isValid() ? it->data(ForeRole).toLongLong() : foreColor_;
    const int b = r >= fixedRows_ && c >= 0 && c < columnCount() ? sourceRow(r - fixedRows_) : -1;
    const long kleur = b >= 0 && source_.foreColor ? source_.foreColor(b, c) : -1;
    return kleur >= 0 ? kleur : foreColor_;
}

long FlexGrid::CellBackColor() const
{
    return CellBackColorAt(row_, col_);
}
long FlexGrid::CellForeColor() const
{
    return CellForeColorAt(row_, col_);
}

void FlexGrid::setCellColour(bool back, long c)
{
    if (row_ >= Rows())
        return;
    if (row_ < fixedRows_) {
        (back ? headerBack_ : headerFore_)[col_] = c;
        return;
    }
    auto* it = ensureItem(row_, col_);
    it->setData(back ? BackRole : ForeRole, static_cast<qlonglong>(c));
    if (back)
        it->setBackground(QBrush(vbKleur(c)));
    else
        it->setForeground(QBrush(vbKleur(c)));
}

void FlexGrid::setCellBackColor(long c)
{
    setCellColour(true, c);
}
void FlexGrid::setCellForeColor(long c)
{
    setCellColour(false, c);
}

void FlexGrid::setBackColor(long c)
{
    backColor_ = c;
    viewport()->update();
}

void FlexGrid::setForeColor(long c)
{
    foreColor_ = c;
    viewport()->update();
}

void FlexGrid::setBackColorFixed(long c)
{
    backColorFixed_ = c;
    QPalette p = horizontalHeader()->palette();
    p.setColor(QPalette::Button, vbKleur(c));
    p.setColor(QPalette::Window, vbKleur(c));
    horizontalHeader()->setPalette(p);
}

void FlexGrid::setBackColorBkg(long c)
{
    backColorBkg_ = c;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, vbKleur(c));
    p.setColor(QPalette::Window, vbKleur(c));
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    setPalette(p);
}

void FlexGrid::setGridLines(int g)
{
    gridLines_ = g;
    setShowGrid(g != 0);
}

void FlexGrid::setScrollBars(int s)
{
    setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setBorderStyle(int b)
{
    setFrameShape(b == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FlexGrid::setSort(int code)
{
    const int first = fixedRows_;
    const int n = Rows() - first;
    if (n <= 1 || col_ < 0 || col_ >= Cols())
        return;
    struct Rij {
        std::vector<QTableWidgetItem*> items;
        std::string key;
        std::optional<long double> number;
        int bron;
    };
    std::vector<Rij> rijen(n);
    for (int r = 0; r < n; ++r) {
        auto& rij = rijen[r];
        rij.key = TextMatrix(r + first, col_);
        rij.number = leesGetal(rij.key);
        rij.bron = sourceRow(r);
        rij.items.resize(Cols());
        for (int c = 0; c < Cols(); ++c)
            rij.items[c] = takeItem(r, c);
    }
    auto numeric = [](const Rij& r) { return r.number.value_or(0.0L); };
    auto lower = [](std::string s) { return QString::fromStdString(s).toLower().toStdString(); };
    switch (code) {
    case 1:
        std::stable_sort(rijen.begin(), rijen.end(), [&](const Rij& a, const Rij& b) {
            if (a.number && b.number)
                return *a.number < *b.number;
            if (a.number != b.number)
                return a.number.has_value(); // numbers before text
            return lower(a.key) < lower(b.key);
        });
        break;
    case 3:
        std::stable_sort(
            rijen.begin(), rijen.end(), [&](const Rij& a, const Rij& b) { return numeric(a) < numeric(b); });
        break;
    case 4:
        std::stable_sort(
            rijen.begin(), rijen.end(), [&](const Rij& a, const Rij& b) { return numeric(a) > numeric(b); });
        break;
    case 7:
        std::stable_sort(
            rijen.begin(), rijen.end(), [](const Rij& a, const Rij& b) { return a.key < b.key; });
        break;
    case 8:
        std::stable_sort(
            rijen.begin(), rijen.end(), [](const Rij& a, const Rij& b) { return a.key > b.key; });
        break;
    default:
        break;
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (rijen[r].items[c])
                setItem(r, c, rijen[r].items[c]);
        }
        if (!sourceRows_.empty())
            sourceRows_[static_cast<size_t>(r)] = rijen[r].bron;
    }
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
}

void FlexGrid::AddItem(const std::string& text)
{
    const int r = Rows();
    insertDataRows(rowCount(), 1);
    const QStringList parts = q(text).split('\t');
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        setTextMatrix(r, c, parts[c].toStdString());
}

void FlexGrid::RemoveItem(int r)
{
    if (r < fixedRows_ || r >= Rows())
        return;
    removeDataRows(r - fixedRows_, 1);
    clampCurrent();
}

void FlexGrid::setInputEnabled(bool on)
{
    inputEnabled_ = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QTableWidget::focusInEvent(e);
    if (GotFocus)
        GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    if (LostFocus)
        LostFocus();
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    int code = vk::keyCode(*e);
    if (KeyDown)
        KeyDown(code, vk::shiftState(*e));
    int r = row_, c = col_;
    switch (code) {
    case vk::Up:
        r = std::max(r - 1, fixedRows_);
        break;
    case vk::Down:
        r = std::min(r + 1, Rows() - 1);
        break;
    case vk::Left:
        c = std::max(c - 1, 0);
        break;
    case vk::Right:
        c = std::min(c + 1, Cols() - 1);
        break;
    default:
        return;
    }
    if (r != row_ || c != col_) {
        if (LeaveCell)
            LeaveCell();
        row_ = r;
        col_ = c;
        if (EnterCell)
            EnterCell();
    }
}

void FlexGrid::trackMouse(QPoint p, bool onHeader)
{
    const int vx = p.x() - viewport()->x();
    int c = columnAt(vx);
    mouseCol_ = c < 0 ? std::max(Cols() - 1, 0) : c;
    if (onHeader) {
        mouseRow_ = 0;
        return;
    }
    const int r = rowAt(p.y() - viewport()->y());
    mouseRow_ = r < 0 ? std::max(Rows() - 1, 0) : r + fixedRows_;
}

void FlexGrid::press(QMouseEvent* e, QPoint p, bool onHeader)
{
    trackMouse(p, onHeader);
    if (!hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (MouseDown)
        MouseDown(vk::mouseButton(e->button()), vk::mouseShift(e->modifiers()), p.x(), p.y());
    if (onHeader || rowCount() == 0)
        return;
    if (mouseRow_ >= fixedRows_ && (mouseRow_ != row_ || mouseCol_ != col_)) {
        if (LeaveCell)
            LeaveCell();
        row_ = mouseRow_;
        col_ = mouseCol_;
        if (EnterCell)
            EnterCell();
    }
}

void FlexGrid::release(QMouseEvent* e, QPoint p, bool onHeader)
{
    trackMouse(p, onHeader);
    if (MouseUp)
        MouseUp(vk::mouseButton(e->button()), vk::mouseShift(e->modifiers()), p.x(), p.y());
    if (Click)
        Click();
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    press(e, e->position().toPoint() + viewport()->pos(), false);
}
void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    release(e, e->position().toPoint() + viewport()->pos(), false);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent*)
{
    if (DblClick)
        DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint() + viewport()->pos();
    trackMouse(p, false);
    if (MouseMove)
        MouseMove(vk::mouseButton(e->button()), vk::mouseShift(e->modifiers()), p.x(), p.y());
}

bool FlexGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == horizontalHeader()->viewport()) {
        auto* me = dynamic_cast<QMouseEvent*>(e);
        if (me && inputEnabled_) {
            const QPoint p = horizontalHeader()->viewport()->mapTo(this, me->position().toPoint());
            if (e->type() == QEvent::MouseButtonPress) {
                press(me, p, true);
                return true;
            }
            if (e->type() == QEvent::MouseButtonRelease) {
                release(me, p, true);
                return true;
            }
            if (e->type() == QEvent::MouseButtonDblClick) {
                if (DblClick)
                    DblClick();
                return true;
            }
        }
    }
    return QTableWidget::eventFilter(o, e);
}

} // namespace tkr
