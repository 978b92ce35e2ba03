#include "platform/flexgrid/FlexGrid.h"

#include "platform/flexgrid/Getal.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace tkr {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

Qt::Alignment uitlijningVan(int code)
{
    // 0 .. 2 left, 3 .. 5 centre, 6 .. 8 right; top, centre, bottom within each.
    const Qt::Alignment horizontaal = code >= 6 && code <= 8 ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment verticaal = code == 0 || code == 3 || code == 6 ? Qt::AlignTop
        : code == 2 || code == 5 || code == 8                           ? Qt::AlignBottom
                                                                        : Qt::AlignVCenter;
    return horizontaal | verticaal;
}

} // namespace

// The cells of the grid. Data rows count from 0 here (the grid's row less its fixed row);
// the header row's texts are the horizontal header's.
class FlexModel : public QAbstractTableModel {
public:
    struct Cel {
        QString tekst;
        long achter = -1;
        long voor = -1;
        int uitlijning = -1; // the column's
        std::unique_ptr<QFont> font;
        bool gehouden = false; // false: the row's source (or empty) gives it
    };
    // What a cell shows.
    struct Weergave {
        QString tekst;
        long achter = -1;
        long voor = -1;
        Qt::Alignment uitlijning;
        const QFont* font = nullptr;
    };

    explicit FlexModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }

    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() ? 0 : static_cast<int>(rijen_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        const Weergave w = weergave(i.row(), i.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return w.tekst;
        case Qt::BackgroundRole:
            return w.achter >= 0 ? QVariant(QBrush(vbKleur(w.achter))) : QVariant();
        case Qt::ForegroundRole:
            return w.voor >= 0 ? QVariant(QBrush(vbKleur(w.voor))) : QVariant();
        case Qt::TextAlignmentRole:
            return static_cast<int>(w.uitlijning);
        case Qt::FontRole:
            return w.font ? QVariant(*w.font) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int sectie, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && sectie >= 0
            && sectie < static_cast<int>(kop_.size()))
            return kop_[static_cast<size_t>(sectie)];
        return {};
    }

    Weergave weergave(int r, int c) const
    {
        Weergave w;
        w.uitlijning = uitlijningVan(kolomUitlijning(c));
        if (const Cel* cel = gehouden(r, c)) {
            w.tekst = cel->tekst;
            w.achter = cel->achter;
            w.voor = cel->voor;
            if (cel->uitlijning >= 0)
                w.uitlijning = uitlijningVan(cel->uitlijning);
            w.font = cel->font.get();
            return w;
        }
        const int b = bronRij(r);
        if (b >= 0 && c >= 0 && c < cols_) {
            if (bron_.text)
                w.tekst = q(bron_.text(b, c));
            if (bron_.foreColor)
                w.voor = bron_.foreColor(b, c);
        }
        return w;
    }

    std::string tekst(int r, int c) const
    {
        if (const Cel* cel = gehouden(r, c))
            return cel->tekst.toStdString();
        const int b = bronRij(r);
        return b >= 0 && c >= 0 && c < cols_ && bron_.text ? bron_.text(b, c) : std::string();
    }

    long bronKleur(int r, int c) const
    {
        const int b = bronRij(r);
        return b >= 0 && c >= 0 && c < cols_ && bron_.foreColor ? bron_.foreColor(b, c) : -1;
    }

    // The cell the grid holds, or null when the row's source (or nothing) gives it.
    const Cel* gehouden(int r, int c) const
    {
        if (r < 0 || r >= static_cast<int>(rijen_.size()) || c < 0)
            return nullptr;
        const auto& rij = rijen_[static_cast<size_t>(r)];
        if (!rij || c >= static_cast<int>(rij->size()))
            return nullptr;
        const Cel& cel = (*rij)[static_cast<size_t>(c)];
        return cel.gehouden ? &cel : nullptr;
    }

    // The cell, held from now on with what the source gave it.
    Cel& houd(int r, int c)
    {
        auto& rij = rijen_[static_cast<size_t>(r)];
        if (!rij)
            rij = std::make_unique<std::vector<Cel>>();
        if (static_cast<int>(rij->size()) < cols_)
            rij->resize(static_cast<size_t>(cols_));
        Cel& cel = (*rij)[static_cast<size_t>(c)];
        if (!cel.gehouden) {
            const int b = bronRij(r);
            if (b >= 0 && bron_.text)
                cel.tekst = q(bron_.text(b, c));
            cel.voor = b >= 0 && bron_.foreColor ? bron_.foreColor(b, c) : -1;
            cel.gehouden = true;
        }
        return cel;
    }

    // A change while the layout of an insertion or removal waits is not repainted by the
    // view (it leaves that to the layout): the layout's repaint then starts at that row.
    void gewijzigd(int r, int c)
    {
        if (eersteVerschoven_ != kGeen)
            verschoven(r);
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
    }

    void allesGewijzigd()
    {
        if (eersteVerschoven_ != kGeen)
            verschoven(0);
        if (!rijen_.empty() && cols_ > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    }

    int bronRij(int r) const
    {
        return r >= 0 && r < static_cast<int>(bronRijen_.size()) ? bronRijen_[static_cast<size_t>(r)] : -1;
    }

    int kolomUitlijning(int c) const
    {
        return c >= 0 && c < static_cast<int>(uitlijning_.size()) ? uitlijning_[static_cast<size_t>(c)] : 1;
    }

    void voegRijenIn(int bij, int n)
    {
        if (n <= 0)
            return;
        verschoven(bij);
        beginInsertRows(QModelIndex(), bij, bij + n - 1);
        // Rows added at the end grow the list in place, without a second list of them.
        if (bij == static_cast<int>(rijen_.size())) {
            rijen_.resize(rijen_.size() + static_cast<size_t>(n));
        } else {
            std::vector<std::unique_ptr<std::vector<Cel>>> nieuw(static_cast<size_t>(n));
            rijen_.insert(rijen_.begin() + bij, std::make_move_iterator(nieuw.begin()),
                std::make_move_iterator(nieuw.end()));
        }
        if (!bronRijen_.empty())
            bronRijen_.insert(bronRijen_.begin() + bij, static_cast<size_t>(n), -1);
        endInsertRows();
    }

    void verwijderRijen(int bij, int n)
    {
        if (n <= 0)
            return;
        verschoven(bij);
        beginRemoveRows(QModelIndex(), bij, bij + n - 1);
        rijen_.erase(rijen_.begin() + bij, rijen_.begin() + bij + n);
        if (!bronRijen_.empty())
            bronRijen_.erase(bronRijen_.begin() + bij, bronRijen_.begin() + bij + n);
        endRemoveRows();
    }

    void zetKolommen(int n)
    {
        eersteVerschoven_ = kAlles;
        if (n > cols_) {
            beginInsertColumns(QModelIndex(), cols_, n - 1);
            cols_ = n;
            kop_.resize(static_cast<size_t>(n));
            uitlijning_.resize(static_cast<size_t>(n), 1);
            endInsertColumns();
        } else if (n < cols_) {
            beginRemoveColumns(QModelIndex(), n, cols_ - 1);
            cols_ = n;
            kop_.resize(static_cast<size_t>(n));
            uitlijning_.resize(static_cast<size_t>(n));
            for (auto& rij : rijen_)
                if (rij && static_cast<int>(rij->size()) > n)
                    rij->resize(static_cast<size_t>(n));
            endRemoveColumns();
        }
    }

    void zetBron(int begin, int aantal, RowSource bron)
    {
        for (int r = begin; r < begin + aantal && r < static_cast<int>(rijen_.size()); ++r)
            rijen_[static_cast<size_t>(r)].reset();
        bronRijen_.assign(rijen_.size(), -1);
        for (int i = 0; i < aantal; ++i)
            bronRijen_[static_cast<size_t>(begin + i)] = i;
        bron_ = std::move(bron);
        if (aantal == 0)
            bronRijen_.clear();
        allesGewijzigd();
    }

    void zetKop(int c, const QString& t)
    {
        kop_[static_cast<size_t>(c)] = t;
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
    const QString& kop(int c) const { return kop_[static_cast<size_t>(c)]; }

    // Whether anything a cell shows changed.
    bool zetKolomUitlijning(int c, int a)
    {
        bool anders = std::exchange(uitlijning_[static_cast<size_t>(c)], a) != a;
        for (auto& rij : rijen_)
            if (rij && c < static_cast<int>(rij->size()))
                anders |= std::exchange((*rij)[static_cast<size_t>(c)].uitlijning, -1) != -1;
        return anders;
    }

    void leeg()
    {
        for (auto& rij : rijen_)
            rij.reset();
        bronRijen_.clear();
        bron_ = {};
        for (int c = 0; c < cols_; ++c)
            zetKop(c, QString());
        allesGewijzigd();
    }

    // Puts the data rows in the order `volgorde` gives (new row i is old row volgorde[i]).
    void herschik(const std::vector<int>& volgorde)
    {
        std::vector<std::unique_ptr<std::vector<Cel>>> rijen(rijen_.size());
        std::vector<int> bronnen(bronRijen_.size());
        for (size_t i = 0; i < volgorde.size(); ++i) {
            rijen[i] = std::move(rijen_[static_cast<size_t>(volgorde[i])]);
            if (!bronRijen_.empty())
                bronnen[i] = bronRijen_[static_cast<size_t>(volgorde[i])];
        }
        rijen_ = std::move(rijen);
        bronRijen_ = std::move(bronnen);
        allesGewijzigd();
    }

    // The first data row that rows inserted or removed since the last layout moved, or
    // kAlles when the columns changed too; kGeen when no row moved. Taken by the layout.
    static constexpr int kGeen = std::numeric_limits<int>::max();
    static constexpr int kAlles = -1;
    int neemVerschoven() { return std::exchange(eersteVerschoven_, kGeen); }

private:
    void verschoven(int rij)
    {
        if (eersteVerschoven_ != kAlles)
            eersteVerschoven_ = std::min(eersteVerschoven_, rij);
    }

    int cols_ = 0;
    int eersteVerschoven_ = kGeen;
    // Per data row: the cells the grid holds (null for none).
    std::vector<std::unique_ptr<std::vector<Cel>>> rijen_;
    // Per data row: its row in the source, or -1. Empty when there is no source.
    std::vector<int> bronRijen_;
    RowSource bron_;
    std::vector<QString> kop_;
    std::vector<int> uitlijning_;
};

// The room a cell keeps free on either side of its text.
constexpr int kCelMarge = 3;

// Cells paint their own colours; the grid shows no selection and no focus frame. A cell
// is its background and one line of text, drawn straight onto the painter: the style's
// item machinery (style options, control drawing, a text layout per cell) cost the most
// of a repaint, for nothing a cell of this grid shows.
// A cell painted on screen is drawn once into an image of its own and kept, by what it
// shows and its size: a grid repaints the same cells over and over (a key typed, a row
// stored and the rows moved up), and shaping and drawing the text anew each time costs
// more than all else a repaint does.
class FlexDelegate : public QStyledItemDelegate {
public:
    explicit FlexDelegate(FlexGrid* g)
        : QStyledItemDelegate(g)
        , grid_(g)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // One question to the model a cell: a row of a source is read once.
        const FlexModel::Weergave w = grid_->model_->weergave(i.row(), i.column());
        const QColor achter = vbKleur(w.achter >= 0 ? w.achter : grid_->BackColor());
        // A text of more than one character in a cell without room for it (the hidden
        // columns of a few pixels) elides to nothing: it is not shaped to find that out.
        if (w.tekst.isEmpty() || (o.rect.width() <= 2 * kCelMarge && w.tekst.size() > 1)) {
            p->fillRect(o.rect, achter);
            return;
        }
        const QFont& f = w.font ? *w.font : o.font;
        const QColor voor = vbKleur(w.voor >= 0 ? w.voor : grid_->ForeColor());
        // Kept for the screen and images of it (not for a printer or a recording), and only
        // a cell far smaller than the store.
        const int soort = p->device() ? p->device()->devType() : 0;
        if ((soort == QInternal::Widget || soort == QInternal::Pixmap || soort == QInternal::Image)
            && p->transform().type() <= QTransform::TxTranslate
            && kosten(o.rect.size() * p->device()->devicePixelRatio()) <= cellen_.maxCost() / 16) {
            p->drawPixmap(
                o.rect.topLeft(), cel(w, f, o.rect.size(), achter, voor, p->device()->devicePixelRatio()));
            return;
        }
        p->fillRect(o.rect, achter);
        p->save();
        p->setClipRect(o.rect);
        tekst(*p, o.rect, w, f, voor);
        p->restore();
    }

private:
    // A line wider than its cell ends in an ellipsis, as the grid always showed it. Only a
    // text that might not fit is measured: shaping it costs as much as drawing it.
    static void tekst(
        QPainter& p, const QRect& rect, const FlexModel::Weergave& w, const QFont& f, const QColor& voor)
    {
        const QRect vak = rect.adjusted(kCelMarge, 0, -kCelMarge, 0);
        p.setFont(f);
        p.setPen(voor);
        const QFontMetrics maat(f);
        if (!w.tekst.contains(u'\n') && w.tekst.size() * maat.maxWidth() > vak.width()
            && maat.horizontalAdvance(w.tekst) > vak.width())
            p.drawText(
                vak, static_cast<int>(w.uitlijning), maat.elidedText(w.tekst, Qt::ElideRight, vak.width()));
        else
            p.drawText(vak, static_cast<int>(w.uitlijning), w.tekst);
    }

    struct Sleutel {
        QString tekst;
        QFont font;
        QSize maat;
        QRgb achter, voor;
        int uitlijning;
        qreal schaal;
        bool operator==(const Sleutel& o) const
        {
            return maat == o.maat && achter == o.achter && voor == o.voor && uitlijning == o.uitlijning
                && schaal == o.schaal && tekst == o.tekst && font == o.font;
        }
        friend size_t qHash(const Sleutel& k, size_t seed = 0) noexcept
        {
            return qHashMulti(
                seed, k.tekst, k.font, k.maat.width(), k.maat.height(), k.achter, k.voor, k.uitlijning);
        }
    };

    const QPixmap& cel(const FlexModel::Weergave& w, const QFont& f, QSize maat, const QColor& achter,
        const QColor& voor, qreal schaal) const
    {
        Sleutel k { w.tekst, f, maat, achter.rgb(), voor.rgb(), static_cast<int>(w.uitlijning), schaal };
        if (const QPixmap* beeld = cellen_.object(k))
            return *beeld;
        auto* beeld = new QPixmap(maat * schaal);
        beeld->setDevicePixelRatio(schaal);
        beeld->fill(achter);
        {
            QPainter p(beeld);
            tekst(p, QRect(QPoint(0, 0), maat), w, f, voor);
        }
        cellen_.insert(std::move(k), beeld, kosten(maat * schaal));
        return *beeld;
    }

    // What a cell image costs the store, in KiB.
    static int kosten(QSize maat) { return std::max(1, maat.width() * maat.height() * 4 / 1024); }

    FlexGrid* grid_;
    // The kept cell images, some 8 MB at most.
    mutable QCache<Sleutel, QPixmap> cellen_ { 8192 };
};

QColor vbKleur(long bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
        static_cast<int>((bgr >> 16) & 0xFF));
}

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexModel(this))
{
    setModel(model_);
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

FlexGrid::~FlexGrid()
{
    // The view's own teardown runs after this body: its header goes and its scroll bars
    // are reset then, and neither may reach this grid's handlers, whose members are gone.
    horizontalHeader()->viewport()->removeEventFilter(this);
    verticalScrollBar()->disconnect(this);
    horizontalScrollBar()->disconnect(this);
}

// Rows inserted or removed move only the rows from the first of them down: those are
// repainted, not the whole view, so that a line added to a long list costs what the rows
// in view cost. Any other layout (columns, fonts, a scroll it causes) repaints it all.
void FlexGrid::doItemsLayout()
{
    const int vanaf = model_->neemVerschoven();
    if (vanaf == FlexModel::kGeen || vanaf == FlexModel::kAlles) {
        QTableView::doItemsLayout();
        return;
    }
    const int scroll = verticalScrollBar()->value();
    updateGeometries();
    if (!verticalHeader()->updatesEnabled())
        verticalHeader()->setUpdatesEnabled(true);
    const int n = model_->rowCount();
    const int y = n == 0 ? 0
        : vanaf < n      ? rowViewportPosition(vanaf)
                         : rowViewportPosition(n - 1) + rowHeight(n - 1);
    if (verticalScrollBar()->value() != scroll || y < 0)
        viewport()->update();
    else if (y < viewport()->height())
        viewport()->update(QRect(0, y, viewport()->width(), viewport()->height() - y));
}

int FlexGrid::Rows() const
{
    return model_->rowCount() + fixedRows_;
}

int FlexGrid::Cols() const
{
    return model_->columnCount();
}

void FlexGrid::setRows(int n)
{
    n = std::max(n, 0);
    if (n < fixedRows_)
        setFixedRows(n);
    const int was = model_->rowCount();
    if (n - fixedRows_ > was)
        model_->voegRijenIn(was, n - fixedRows_ - was);
    else if (n - fixedRows_ < was)
        model_->verwijderRijen(n - fixedRows_, was - (n - fixedRows_));
    clampCurrent();
}

void FlexGrid::setRowSource(int first, int count, RowSource source)
{
    first = std::max(first, fixedRows_);
    count = std::max(count, 0);
    if (Rows() < first + count)
        setRows(first + count);
    model_->zetBron(first - fixedRows_, count, std::move(source));
}

void FlexGrid::setCols(int n)
{
    n = std::max(n, 1);
    model_->zetKolommen(n);
    colData_.resize(static_cast<size_t>(n), 0);
    headerBack_.resize(static_cast<size_t>(n), -1);
    headerFore_.resize(static_cast<size_t>(n), -1);
    clampCurrent();
}

void FlexGrid::setFixedRows(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_)
        return;
    if (n == 0) {
        // The header row becomes data row 0.
        model_->voegRijenIn(0, 1);
        fixedRows_ = 0;
        for (int c = 0; c < Cols(); ++c) {
            model_->houd(0, c).tekst = model_->kop(c);
            model_->zetKop(c, QString());
        }
        horizontalHeader()->hide();
    } else {
        if (model_->rowCount() > 0) {
            for (int c = 0; c < Cols(); ++c)
                model_->zetKop(c, q(model_->tekst(0, c)));
            model_->verwijderRijen(0, 1);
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

std::string FlexGrid::TextMatrix(int r, int c) const
{
    if (r < 0 || c < 0 || c >= Cols() || r >= Rows())
        return std::string();
    if (r < fixedRows_)
        return model_->kop(c).toStdString();
    return model_->tekst(r - fixedRows_, c);
}

void FlexGrid::setTextMatrix(int r, int c, const std::string& text)
{
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols())
        return;
    if (r < fixedRows_) {
        model_->zetKop(c, q(text));
        return;
    }
    // A cell that keeps what it shows is not repainted (the overlay row is written whole
    // at every field).
    QString t = q(text);
    QString& tekst = model_->houd(r - fixedRows_, c).tekst;
    if (tekst == t)
        return;
    tekst = std::move(t);
    model_->gewijzigd(r - fixedRows_, c);
}

void FlexGrid::Clear()
{
    model_->leeg();
}

int FlexGrid::ColWidth(int c) const
{
    return columnWidth(c);
}
void FlexGrid::setColWidth(int c, int w)
{
    setColumnWidth(c, std::max(w, 0));
}

int FlexGrid::KolomBreedteVoor(const QString& tekst) const
{
    return QFontMetrics(font()).horizontalAdvance(tekst) + 2 * kCelMarge + (showGrid() ? 1 : 0);
}

int FlexGrid::ColAlignment(int c) const
{
    return c >= 0 && c < Cols() ? model_->kolomUitlijning(c) : 0;
}

void FlexGrid::setColAlignment(int c, int a)
{
    if (c < 0 || c >= Cols())
        return;
    if (model_->zetKolomUitlijning(c, a))
        viewport()->update();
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
        QTableView::setRowHeight(r - fixedRows_, h);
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
    if (row_ >= fixedRows_ && model_->rowCount() > 0)
        scrollFromCode([&] { scrollTo(model_->index(row_ - fixedRows_, col_), EnsureVisible); });
    return viewport()->x() + columnViewportPosition(col_);
}

int FlexGrid::CellTop()
{
    if (row_ < fixedRows_)
        return horizontalHeader()->y();
    if (model_->rowCount() > 0)
        scrollFromCode([&] { scrollTo(model_->index(row_ - fixedRows_, col_), EnsureVisible); });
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
        return c >= 0 && c < static_cast<int>(headerBack_.size()) && headerBack_[c] >= 0 ? headerBack_[c]
                                                                                         : backColorFixed_;
    const FlexModel::Cel* cel = model_->gehouden(r - fixedRows_, c);
    return cel && cel->achter >= 0 ? cel->achter : backColor_;
}

long FlexGrid::CellForeColorAt(int r, int c) const
{
    if (r < fixedRows_)
        return c >= 0 && c < static_cast<int>(headerFore_.size()) && headerFore_[c] >= 0 ? headerFore_[c] : 0;
    if (const FlexModel::Cel* cel = model_->gehouden(r - fixedRows_, c))
        return cel->voor >= 0 ? cel->voor : foreColor_;
    const long kleur = model_->bronKleur(r - fixedRows_, c);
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

QFont FlexGrid::CellFontAt(int r, int c) const
{
    const FlexModel::Cel* cel = r >= fixedRows_ ? model_->gehouden(r - fixedRows_, c) : nullptr;
    return cel && cel->font ? *cel->font : font();
}

void FlexGrid::setCellFontAt(int r, int c, const QFont& f)
{
    if (r < fixedRows_ || r >= Rows() || c < 0 || c >= Cols())
        return;
    model_->houd(r - fixedRows_, c).font = std::make_unique<QFont>(f);
    model_->gewijzigd(r - fixedRows_, c);
}

void FlexGrid::setCellAlignmentAt(int r, int c, int a)
{
    if (r < fixedRows_ || r >= Rows() || c < 0 || c >= Cols())
        return;
    model_->houd(r - fixedRows_, c).uitlijning = a;
    model_->gewijzigd(r - fixedRows_, c);
}

void FlexGrid::setCellColour(bool back, long c)
{
    if (row_ >= Rows() || col_ >= Cols())
        return;
    if (row_ < fixedRows_) {
        (back ? headerBack_ : headerFore_)[static_cast<size_t>(col_)] = c;
        return;
    }
    auto& cel = model_->houd(row_ - fixedRows_, col_);
    if (std::exchange(back ? cel.achter : cel.voor, c) != c)
        model_->gewijzigd(row_ - fixedRows_, col_);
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
        std::string key;
        std::optional<long double> number;
        int oud;
    };
    std::vector<Rij> rijen(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        auto& rij = rijen[static_cast<size_t>(r)];
        rij.key = TextMatrix(r + first, col_);
        rij.number = leesGetal(rij.key);
        rij.oud = r;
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
    std::vector<int> volgorde(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        volgorde[static_cast<size_t>(r)] = rijen[static_cast<size_t>(r)].oud;
    model_->herschik(volgorde);
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
}

void FlexGrid::AddItem(const std::string& text)
{
    const int r = Rows();
    model_->voegRijenIn(model_->rowCount(), 1);
    const QStringList parts = q(text).split('\t');
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        setTextMatrix(r, c, parts[c].toStdString());
}

void FlexGrid::RemoveItem(int r)
{
    if (r < fixedRows_ || r >= Rows())
        return;
    model_->verwijderRijen(r - fixedRows_, 1);
    clampCurrent();
}

void FlexGrid::setInputEnabled(bool on)
{
    inputEnabled_ = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// The grid shows no focus frame and no current cell of the view's own, so the focus
// coming or going changes nothing it paints: the view's handling, which repaints every
// row in view each time (the booking screen's edit box and grid hand the focus to each
// other at every field), is left out.
void FlexGrid::focusInEvent(QFocusEvent* e)
{
    // Keys that come back from a menu, a list or a question are no new entry into the grid.
    if (GotFocus && ui::KrijgtFocus(this, *e))
        GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    ui::VerliestFocus(this, *e, [this](QEvent&) {
        if (LostFocus)
            LostFocus();
    });
}

bool IsAltLetter(const QKeyEvent& e)
{
    return (e.modifiers() & Qt::AltModifier) && !(e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z;
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    int code = vk::keyCode(*e);
    if (KeyDown)
        KeyDown(code, vk::shiftState(*e));
    if (IsAltLetter(*e)) {
        if (code != 0)
            e->ignore();
        return;
    }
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
    if (onHeader || model_->rowCount() == 0)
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
    return QTableView::eventFilter(o, e);
}

} // namespace tkr
