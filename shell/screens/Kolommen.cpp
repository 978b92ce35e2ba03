#include "shell/screens/Kolommen.h"

#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

#include <QEvent>
#include <QHeaderView>
#include <QObject>
#include <QString>

#include <algorithm>
#include <utility>

namespace tkr::lijsten {

namespace {

// Keeps a column as wide as its texts need: at each call, and again each time the grid's
// font changes (a screen gets its font after it has been filled). What the column gains
// it borrows from the giving columns in turn, each keeping the width its own texts need,
// or, without them, from the grid's own width; at each fit it gives that back first.
class Kolompassing : public QObject {
public:
    Kolompassing(FlexGrid& grid, int kolom, std::vector<int> gevers)
        : QObject(&grid)
        , grid_(grid)
        , kolom_(kolom)
        , gevers_(std::move(gevers))
        , geleend_(gevers_.size(), 0)
        , ontwerp_(grid.ColWidth(kolom))
    {
        setObjectName(naam(kolom));
        grid.installEventFilter(this);
    }
    static QString naam(int kolom) { return QStringLiteral("Kolompassing%1").arg(kolom); }

    void Pas()
    {
        const int nodig = std::max(ontwerp_, nodigVoor(kolom_));
        const int nu = grid_.ColWidth(kolom_);
        if (gevers_.empty()) {
            grid_.resize(grid_.width() + nodig - nu, grid_.height());
            grid_.setColWidth(kolom_, nodig);
            return;
        }
        // Everything borrowed goes back first: a lender may need more of its own now (its
        // texts or the font changed). Then what is needed is borrowed anew.
        int breedte = nu;
        for (size_t i = 0; i < gevers_.size(); ++i) {
            breedte -= geleend_[i];
            lenen(i, -geleend_[i]);
        }
        for (size_t i = 0; i < gevers_.size() && breedte < nodig; ++i) {
            const int kan = grid_.ColWidth(gevers_[i]) - nodigVoor(gevers_[i]);
            const int neem = std::clamp(nodig - breedte, 0, std::max(0, kan));
            lenen(i, neem);
            breedte += neem;
        }
        grid_.setColWidth(kolom_, breedte);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == &grid_ && event->type() == QEvent::FontChange)
            Pas();
        return false;
    }

private:
    // The width a column's texts need, its header's included.
    int nodigVoor(int kolom) const
    {
        int nodig = 0;
        for (int r = 0; r < grid_.Rows(); ++r)
            nodig = std::max(nodig, breedteVoor(r, kolom));
        return nodig;
    }
    // The header row is drawn by the grid's header, with margins of its own.
    int breedteVoor(int rij, int kolom) const
    {
        const int tekst = grid_.KolomBreedteVoor(QString::fromStdString(grid_.TextMatrix(rij, kolom)));
        const QHeaderView* kop = grid_.horizontalHeader();
        return rij == 0 && !kop->isHidden() ? std::max(tekst, kop->sectionSizeHint(kolom)) : tekst;
    }
    void lenen(size_t i, int pixels)
    {
        geleend_[i] += pixels;
        grid_.setColWidth(gevers_[i], grid_.ColWidth(gevers_[i]) - pixels);
    }

    FlexGrid& grid_;
    int kolom_;
    std::vector<int> gevers_;
    std::vector<int> geleend_; // what each lender gave
    int ontwerp_; // the column's width before it was first fitted
};

} // namespace

void ZetKolommen(FlexGrid& grid, std::span<const Kolom> kolommen)
{
    // New columns: what was fitted to the earlier ones goes.
    const QObjectList kinderen = grid.children();
    for (QObject* kind : kinderen)
        if (dynamic_cast<Kolompassing*>(kind))
            delete kind;
    // The columns first: they make the header cells that the fixed row takes.
    grid.setCols(static_cast<int>(kolommen.size()));
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const int c = static_cast<int>(k);
        grid.setTextMatrix(0, c, kolommen[k].kop);
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        grid.setColAlignment(c, static_cast<int>(kolommen[k].uitlijning));
        grid.setColData(c, kolommen[k].invoer);
        grid.setTextMatrix(1, c, "");
    }
}

void PasKolomAan(FlexGrid& grid, int kolom, const std::vector<int>& gevers)
{
    auto* passing = dynamic_cast<Kolompassing*>(
        grid.findChild<QObject*>(Kolompassing::naam(kolom), Qt::FindDirectChildrenOnly));
    if (!passing)
        passing = new Kolompassing(grid, kolom, gevers);
    passing->Pas();
}

void ZetToonRaster(FlexGrid& grid, std::span<const Kolom> kolommen, const ToonVorm& vorm)
{
    grid.setRows(vorm.rijen);
    grid.setCols(static_cast<int>(kolommen.size()));
    grid.setFixedRows(vorm.vasteRijen);
    grid.setFixedCols(vorm.vasteKolommen);
    grid.setGridLines(0);
    grid.setScrollBars(0);
    grid.setEnabled(false);
    for (size_t k = 0; k < kolommen.size(); ++k) {
        const int c = static_cast<int>(k);
        grid.setColWidth(c, ui::TwipsNaarPixels(kolommen[k].breedte));
        if (kolommen[k].uitlijning != Uitlijning::Standaard)
            grid.setColAlignment(c, static_cast<int>(kolommen[k].uitlijning));
    }
    for (int r = 0; r < vorm.vasteHoogte; ++r)
        grid.setRowHeight(r, ui::TwipsNaarPixels(240));
}

} // namespace tkr::lijsten
