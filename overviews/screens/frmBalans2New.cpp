/*
 * Shows the lines of one journal in a grid with the latest balance below it. Dagboekoverzicht
 * holds the content and decides what Enter does; this screen passes it keys and clicks and asks it
 * for the title, headers, cells and balance. The journal is handed over in the constructor, before
 * Laad reads from it. Closing is left to SchermOmgeving, which does it later from the event loop.
 */
#include "overviews/screens/frmBalans2New.h"

#include "schermnamen/Dagboeken.h"
#include "schermnamen/Overzichten.h"
#include "common/state/SharedState.h"
#include "grid/GridStatus.h"
#include "grid/GridEditor.h"
#include "overviews/Dagboekoverzicht.h"
#include "overviews/Mutatielijst.h"
#include "overviews/screens/SchermOmgeving.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <array>

namespace tkr::overzichten {

namespace {

using lijsten::Uitlijning;
using ui::Soort;
constexpr auto L = Uitlijning::Links;
constexpr auto R = Uitlijning::Rechts;

// The headers come from the overview (the ordinary layout names the journal in column 9).
constexpr std::array<lijsten::Kolom, Dagboekoverzicht::kKolommen> kBoekingenKolommen
    = { { { "", 800, R }, { "", 1200, L }, { "", 1000, R }, { "", 600, R }, { "", 1100, R }, { "", 800, R },
        { "", 800, R }, { "", 800, R }, { "", 3600, L }, { "", 1200, L }, { "", 1300, R }, { "", 1, L } } };
// The widths for a journal in the invoice layout, in twips; the empty headers are filled in by
// Laad.
constexpr std::array<lijsten::Kolom, Dagboekoverzicht::kKolommen> kFacturenKolommen
    = { { { "", 1000, R }, { "", 700, R }, { "", 1240, L }, { "", 900, R }, { "", 1200, R }, { "", 750, R },
        { "", 1100, R }, { "", 800, R }, { "", 800, R }, { "", 3800, L }, { "", 1200, R }, { "", 1, L } } };

constexpr int kBalansKnopTop = 5640;
constexpr int kBalansSaldoBreedte = 1935;

constexpr ui::Besturing kBalansBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 13575, 5295 },
    { Soort::Tekstvak, "Text3", 0, 0, 5280, 11655, 285 },
    { Soort::Tekstvak, "Text3", 1, 11640, 5280, kBalansSaldoBreedte, 285 },
    { Soort::Knop, "Command1", 0, 12360, kBalansKnopTop, 1215, 255, "&Afsluiten" },
};
constexpr ui::SchermOntwerp kBalansOntwerp { schermnaam::Balans2, "BalansOverzichten", 13665, 6030,
    kBalansBesturingen, true };

} // namespace

frmBalans2New::frmBalans2New(const menu::Opening& opening, const Boekingsdagboek& dagboek, QWidget* parent)
    : LijstScherm(kBalansOntwerp, 1, opening, parent)
    , omgeving_(std::make_unique<SchermOmgeving>(*this, Opdracht()))
    , logica_(std::make_unique<Dagboekoverzicht>(*omgeving_, Opdracht()))
{
    logica_->ZetDagboek(dagboek);
    // The fields are found by design name plus index and used without a check, so the names must
    // keep matching the Text3 entries in kBalansBesturingen.
    Text3_0 = findChild<QLineEdit*>("Text3_0");
    Text3_1 = findChild<QLineEdit*>("Text3_1");
    for (QLineEdit* t : { Text3_0, Text3_1 }) {
        t->setEnabled(false);
        t->setReadOnly(true);
    }
    Text3_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

// SchermOmgeving and Dagboekoverzicht are complete types here, which their unique_ptr members need
// in order to destroy them.
frmBalans2New::~frmBalans2New() = default;

void frmBalans2New::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .kolomWisselen = true });
    // The journal list that opened the overview goes; one that stays stands in front as it
    // was, with its reason.
    QTimer::singleShot(0, qApp, [] { (void)menu::ProbeerSchermTeSluiten(schermnaam::DagBoeken); });
    module1ext::ZetTabStopsUit(this);
    setWindowTitle(QString::fromStdString(logica_->Titel()));
    if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
        venster->setWindowTitle(windowTitle());
    logica_->Laad();

    // The layout of the journal's kind, with the headers of the overview.
    auto kolommen = logica_->factuurIndeling() ? kFacturenKolommen : kBoekingenKolommen;
    const std::vector<std::string> koppen = logica_->Koppen();
    RichtRasterIn(kolommen);
    for (int k = 0; k < Dagboekoverzicht::kKolommen; ++k)
        MSHFlexGrid1->setTextMatrix(0, k, koppen[static_cast<size_t>(k)]);
    // A click on a line acts as Enter on it.
    auto editorKlik = MSHFlexGrid1->Click;
    // The handler already on the grid is kept and runs first, so that its work is done before
    // Enter acts on the current row.
    MSHFlexGrid1->Click = [this, editorKlik] {
        if (editorKlik)
            editorKlik();
        logica_->Enter(MSHFlexGrid1->Row());
    };
    // The current column may be left from a wider grid; beyond the last column here it goes back
    // to the first.
    if (Bewerkstaat().HuidigeKolom > Dagboekoverzicht::kKolommen - 1)
        Bewerkstaat().HuidigeKolom = 0;
    const int rasterBreedte = lijsten::TotaleBreedte(kolommen) + 240;
    const auto px = [](int twips) { return ui::TwipsNaarPixels(twips); };
    MSHFlexGrid1->resize(px(rasterBreedte), MSHFlexGrid1->height());
    // The balance field keeps its fixed width and the label takes the rest, so together they are
    // as wide as the grid: at 13500 twips the label gets 13500 - 1935 = 11565.
    Text3_0->setGeometry(0, Text3_0->y(), px(rasterBreedte - kBalansSaldoBreedte), Text3_0->height());
    Text3_1->move(Text3_0->x() + Text3_0->width(), Text3_1->y());
    Knop(0)->move(px(rasterBreedte) - Knop(0)->width(), Knop(0)->y());
    ui::ZetOntwerpGrootte(this, static_cast<int>(rasterBreedte * 1.02), kBalansKnopTop + 700);
    ui::ZetVasteGrootte(this);

    // Without lines the grid gets no row source; the cursor is still put on row 1, right below the
    // headers.
    const int n = static_cast<int>(logica_->aantal());
    if (n > 0)
        MSHFlexGrid1->setRowSource(
            1, n, { [this](int r, int k) { return logica_->Cel(static_cast<size_t>(r), k); }, nullptr });
    MSHFlexGrid1->setRow(1);
    clsmshflexgrid->fg_EnterCell();
    // The ordinary layout starts in the first cell; the invoice layout keeps the column that was
    // current.
    if (!logica_->factuurIndeling()) {
        Bewerkstaat().HuidigeKolom = 0;
        Bewerkstaat().HuidigeRegel = 1;
    }
    Text3_0->setText("Het laatste dagboeksaldo is:");
    // The field is right-aligned, so the eight spaces hold the amount away from the edge.
    Text3_1->setText(QString::fromStdString(VastTekst(logica_->laatsteSaldo()) + std::string(8, ' ')));
    lijsten::WisBanner();
    GridFocus();
}

void frmBalans2New::showEvent(QShowEvent* event)
{
    LijstScherm::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show by the program itself activates the overview.
    if (!event->spontaneous())
        logica_->Activeer();
}

void frmBalans2New::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

bool frmBalans2New::sluitScherm()
{
    // The overview goes once the events in hand have run: not gone yet.
    omgeving_->Sluit();
    return false;
}

bool frmBalans2New::VoorToets(int toets)
{
    // Enter and Esc are handled here and reported as done; other keys return false and are left to
    // the caller. The local copy below is needed because the handler takes its key by reference.
    if (toets != vk::Enter && toets != vk::Escape)
        return false;
    int code = toets;
    MSHFlexGrid1_KeyDown(code, 0);
    return true;
}

void frmBalans2New::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::Enter)
        logica_->Enter(MSHFlexGrid1->Row());
    else if (keyCode == vk::Escape)
        (void)Sluit();
}

void frmBalans2New::Form_KeyPress(int& teken)
{
    // Digits, capitals, Enter, Esc and the codes of the arrow keys are not typed.
    if (teken == 13 || teken == 27 || teken == 38 || teken == 40 || (teken >= '0' && teken <= '9')
        || (teken >= 'A' && teken <= 'Z'))
        teken = 0;
}

} // namespace tkr::overzichten
