/*
 * Shows eight on/off switches in a grid and keeps them in step with Staat().LogoAan. Laad fetches
 * the stored switches and fills the grid; from then on the cell texts are the working state. A
 * click or key may flip the current row through Wissel, after which Bewaar copies the eight cells
 * back to the shared state and has them stored. The cells hold a letter as their state, and
 * LogoVakjes paints that letter as a check box.
 */
#include "bookkeeping/invoicing/screens/frmBedrijfslogo.h"

#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "data/Gedeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "records/BoekhoudStamgegevens.h"
#include "schermnamen/Facturering.h"
#include "shell/screens/Kolommen.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace tkr::facturen {

namespace {

using ui::Soort;

constexpr ui::Besturing kLogoBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 3255, 2775 },
    { Soort::Knop, "Command1", 0, 2040, 2880, 1215, 255, "Afsluiten" },
};
constexpr ui::SchermOntwerp kLogoOntwerp { schermnaam::Bedrijfslogo, "Bedrijfslogo", 3315, 3135,
    kLogoBesturingen,
    /*zonderVensterknoppen=*/true };

constexpr lijsten::Kolom kLogoKolommen[] = {
    { "Aan/Uit", 1400, lijsten::Uitlijning::Standaard },
    { "Output-Soort", 1700, lijsten::Uitlijning::Standaard },
};

// The position links name, row and switch: "Facturen" at index 1 stands in row 2 and belongs to
// LogoAan[1]. Changing the order here would put names beside other switches.
const char* const kSoorten[8] = { "Periodes", "Facturen", "Aanmaningen", "Dagboeken", "Grootboeken",
    "SaldivdRekeningen", "Openstaande posten", "BTW-Overzichten" };

// Where a switch's box stands in its cell: the style's check box, centred.
QRect LogoVakRechthoek(const QStyle& stijl, const QRect& cel)
{
    const QSize maat(
        stijl.pixelMetric(QStyle::PM_IndicatorWidth), stijl.pixelMetric(QStyle::PM_IndicatorHeight));
    QRect vak(QPoint(), maat);
    vak.moveCenter(cel.center());
    return vak;
}

// A switch's cell holds its state as the letter a symbol font draws as a box; no such font
// is at hand, so the cell draws the box itself: ticked for "þ", empty for any other text.
class LogoVakjes : public QStyledItemDelegate {
public:
    explicit LogoVakjes(FlexGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    // The background is filled first because the box covers only the middle of the cell. A cell
    // without text gets the background alone, with no box.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QVariant achter = i.data(Qt::BackgroundRole);
        p->fillRect(o.rect, achter.isValid() ? achter.value<QBrush>() : QBrush(vbKleur(grid_->BackColor())));
        const QString tekst = i.data(Qt::DisplayRole).toString();
        if (tekst.isEmpty())
            return;
        QStyleOptionButton vak;
        vak.rect = LogoVakRechthoek(*grid_->style(), o.rect);
        vak.state = QStyle::State_Enabled
            | (tekst.toStdString() == kLogoAan ? QStyle::State_On : QStyle::State_Off);
        grid_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &vak, p, grid_);
    }

private:
    FlexGrid* grid_;
};

} // namespace

frmBedrijfslogo::frmBedrijfslogo(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kLogoOntwerp, 1, opening, parent)
{
    ZetKnopTabel({
        { {}, 0, {},
            [this] {
                // The grid is not read here: clicks and keys have already brought the shared state
                // up to date through Bewaar.
                BedrijfsLogo().ReplaceLogo();
                SluitLater(this);
            } },
    });
    Knop(0)->setShortcut(Qt::Key_Escape);
    MSHFlexGrid1->KeyDown = [this](int& toets, int) { MSHFlexGrid1_KeyDown(toets); };
    MSHFlexGrid1->Click = [this] { MSHFlexGrid1_Click(); };
    // The view does not take ownership of a delegate; as a child of the grid it is deleted
    // together with it.
    MSHFlexGrid1->setItemDelegateForColumn(0, new LogoVakjes(MSHFlexGrid1));
}

void frmBedrijfslogo::Laad()
{
    FlexGrid& g = *MSHFlexGrid1;
    lijsten::ZetKolommen(g, kLogoKolommen);
    // Row 0 is the heading, so the eight switches take rows 1 to 8 and row r belongs to index r -
    // 1.
    g.setRows(9);
    BedrijfsLogo().getlogo();
    for (int r = 1; r <= 8; ++r) {
        g.setTextMatrix(r, 1, kSoorten[r - 1]);
        // A value other than 0 shows as on, while Bewaar writes -1 for on: a stored 1 therefore
        // comes back as -1 after the first click or key.
        g.setTextMatrix(r, 0, Staat().LogoAan[static_cast<size_t>(r - 1)] != 0 ? kLogoAan : kLogoUit);
    }
    // The kinds' names read whole; the boxes need little of their column.
    lijsten::PasKolomAan(g, 1, { 0 });
    g.setRow(1);
    g.setCol(1);
    g.setFocus();
}

void frmBedrijfslogo::Wissel()
{
    FlexGrid& g = *MSHFlexGrid1;
    const int r = g.Row();
    // The range test keeps the heading row from being flipped. Only the off letter turns to on;
    // other text turns to off.
    if (r >= 1 && r <= 8)
        g.setTextMatrix(r, 0, g.TextMatrix(r, 0) == kLogoUit ? kLogoAan : kLogoUit);
}

void frmBedrijfslogo::Bewaar()
{
    // All eight rows are copied, not just the flipped one. Only the exact on letter counts as on,
    // so a cell with other text is stored as off.
    for (int r = 1; r <= 8; ++r)
        Staat().LogoAan[static_cast<size_t>(r - 1)] = MSHFlexGrid1->TextMatrix(r, 0) == kLogoAan ? -1 : 0;
    BedrijfsLogo().ReplaceLogo();
}

void frmBedrijfslogo::MSHFlexGrid1_Click()
{
    // A click in the column of names flips nothing, but the switches are stored all the same.
    if (MSHFlexGrid1->MouseCol() == 0)
        Wissel();
    Bewaar();
}

void frmBedrijfslogo::MSHFlexGrid1_KeyDown(int toets)
{
    // The flip has to come before Bewaar, which reads the cells; the other way round the old state
    // would be stored.
    if (toets == vk::Enter)
        Wissel();
    Bewaar();
}

} // namespace tkr::facturen
