#include "service/routes/screens/frmRoutelijstNew.h"

#include "common/state/MainWindowPort.h"
#include "grid/GridEditor.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/ServiceUitvoer.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/routes/RouteLijsten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;
constexpr auto L = Uitlijning::Links;

constexpr lijsten::Kolom kRouteKolommen[routekolom::Aantal] = {
    { "Naam", 3000, L },
    { "Straat", 3000, L },
    { "Plaats", 3000, L },
    { "MT", 500, L },
    { "SB", 500, L },
    { "ST", 500, L },
    { "LV", 500, L },
    { "FI", 500, L },
    { "DSF", 600, L },
    { "Zout", 800, L },
    { "Opmerkingen", 2000, L },
    { "ID", 1, L },
    { "SleutelVeld", 1, L },
    { "", 1, L },
};

constexpr const char* kRitKoppen[]
    = { "StartTijd Rit", "EindTijd Rit", "TotaalTijd Rit", "KM Beginstand", "KM Eindstand", "KM Totaal" };

// The form is the grid's width and a margin wide; the grid takes 70% of its height, the
// ride box and the buttons stand under it.
constexpr int kRouteBreedte = lijsten::TotaleBreedte(kRouteKolommen) - 1 + 250;
constexpr int kRouteHoogte = 9895;
constexpr int kRouteRasterBreedte = kRouteBreedte * 985 / 1000;
constexpr int kRouteRasterHoogte = kRouteHoogte * 7 / 10;
constexpr int kRouteKnopTop = kRouteRasterHoogte * 113 / 100;
constexpr int kRouteRitTop = 7020;

constexpr ui::Besturing kRouteBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 1, 1, kRouteRasterBreedte, kRouteRasterHoogte },
    { Soort::Eigen, "MSHFlexGrid3", -1, 3240, kRouteRitTop, 7260, 735 },
    { Soort::Knop, "Command1", 0, 3240, kRouteKnopTop, 1215, 255, "Print Formulier" },
    { Soort::Knop, "Command1", 1, 4440, kRouteKnopTop, 1215, 255, "Scan Formulier" },
    { Soort::Knop, "Command1", 2, 5640, kRouteKnopTop, 1215, 255, "Verwijderen" },
    { Soort::Knop, "Command1", 3, 9240, kRouteKnopTop, 1215, 255, "Afsluiten" },
    { Soort::Knop, "Command1", 4, 6840, kRouteKnopTop, 1215, 255, "Vorige" },
    { Soort::Knop, "Command1", 5, 8040, kRouteKnopTop, 1215, 255, "Volgende" },
};
constexpr ui::SchermOntwerp kRouteOntwerp { schermnaam::Routelijst, "Overzicht Routelijsten", kRouteBreedte,
    kRouteHoogte, kRouteBesturingen, /*zonderVensterknoppen=*/true };

// The size of the picture the scan saves, in twips.
constexpr int kScanBreedte = 15250;
constexpr int kScanHoogte = 9000;
// The caption bar above the screen in that picture.
constexpr int kScanTitelHoogte = 330;
constexpr QColor kScanTitelKleur { 0, 0, 128 };

} // namespace

class RouteSchermOmgeving : public RouteLijstOmgeving {
public:
    explicit RouteSchermOmgeving(frmRoutelijstNew& s)
        : s_(s)
        , g_(*s.MSHFlexGrid1)
    {
    }
    bool KnopAan(int knop) const override { return s_.Knop(knop)->isEnabled(); }
    void ZetKnop(int knop, bool aan) override { s_.Knop(knop)->setEnabled(aan); }
    void KnopFocus(int knop) override { s_.Knop(knop)->setFocus(); }
    void ZetTitel(const std::string& titel) override { s_.setWindowTitle(QString::fromStdString(titel)); }
    void Groen(const std::string& tekst) override { lijsten::Groen(tekst); }
    void Rood(const std::string& tekst) override { Hoofdvenster().Mededeling(tekst, tkr::Rood, Wit, 1); }
    void WisBanner() override { lijsten::WisBanner(); }
    bool VraagJaNee(const std::string& vraag) override { return ui::MsgBox(vraag, ui::vbYesNo) == ui::vbYes; }
    bool Print(const std::string& bedrijf, const std::string& monteur, const std::string& datum) override
    {
        return Preview::PrintRouteLijst(g_, s_.MSHFlexGrid3(), { bedrijf, monteur, datum });
    }
    std::string MailMap() const override { return Preview::AfdrukPad("mail-map").string(); }
    bool BewaarBeeld(const std::string& pad) override
    {
        // The screen draws itself into the picture, so nothing else on the desktop can
        // end up in the mailed list. Its caption bar heads it, as on the screen: the
        // company, the mechanic and the date of the list.
        QImage beeld(
            ui::TwipsNaarPixels(kScanBreedte), ui::TwipsNaarPixels(kScanHoogte), QImage::Format_RGB32);
        beeld.fill(Qt::white);
        const int balk = ui::TwipsNaarPixels(kScanTitelHoogte);
        {
            QPainter schilder(&beeld);
            schilder.fillRect(0, 0, beeld.width(), balk, kScanTitelKleur);
            QFont letter = s_.font();
            letter.setBold(true);
            schilder.setFont(letter);
            schilder.setPen(Qt::white);
            schilder.drawText(QRect(ui::TwipsNaarPixels(90), 0, beeld.width(), balk),
                Qt::AlignLeft | Qt::AlignVCenter, s_.windowTitle());
        }
        s_.render(&beeld, QPoint(0, balk));
        return Preview::SchrijfPaginaBitmap(beeld, pad);
    }
    bool MaakPdf(const std::string& bitmap) override { return Preview::MaakRouteLijstPdf(bitmap); }
    // The list's only close, the last thing its Afsluiten does.
    void SluitScherm() override { (void)s_.Sluit(); }

private:
    frmRoutelijstNew& s_;
    FlexGrid& g_;
};

frmRoutelijstNew::frmRoutelijstNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kRouteOntwerp, 6, opening, parent)
{
    ZetRegels({ .kopKlikGeeftFocus = true, .muisNaarScherm = SchermRegels::MuisNaarScherm::Altijd });
    ritten_ = findChild<FlexGrid*>("MSHFlexGrid3");
    omgeving_ = std::make_unique<RouteSchermOmgeving>(*this);
    raster_ = std::make_unique<lijsten::FlexRaster>(*MSHFlexGrid1, clsmshflexgrid, Bewerkstaat(),
        lijsten::FlexRasterOpties { .focus = [this] { GridFocus(); } });
    logica_ = std::make_unique<RouteLijsten>(*raster_, *omgeving_);
    ZetKnopTabel({
        { {}, routeknop::Print, {}, [this] { logica_->Knop(routeknop::Print); } },
        { {}, routeknop::Scan, {}, [this] { logica_->Knop(routeknop::Scan); } },
        { {}, routeknop::Verwijderen, {}, [this] { logica_->Knop(routeknop::Verwijderen); } },
        { {}, routeknop::Afsluiten, {}, [this] { logica_->Knop(routeknop::Afsluiten); } },
        { {}, routeknop::Vorige, {}, [this] { logica_->Knop(routeknop::Vorige); } },
        { {}, routeknop::Volgende, {}, [this] { logica_->Knop(routeknop::Volgende); } },
    });
    MSHFlexGrid1->viewport()->installEventFilter(this);
}

frmRoutelijstNew::~frmRoutelijstNew() = default;

void frmRoutelijstNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    RichtRasterIn(kRouteKolommen);
    ritten_->setRows(2);
    ritten_->setCols(6);
    ritten_->setFixedRows(1);
    ritten_->setScrollBars(0);
    ritten_->setRowHeight(0, ui::TwipsNaarPixels(280));
    ritten_->setRowHeight(1, ui::TwipsNaarPixels(360));
    for (int c = 0; c < 6; ++c) {
        ritten_->setColWidth(c, ui::TwipsNaarPixels(1200));
        ritten_->setTextMatrix(0, c, kRitKoppen[c]);
    }
    // The ride's heads ("TotaalTijd Rit") show whole at our font: a column that needs it
    // is wider, and the grid with it.
    for (int c = 0; c < 6; ++c)
        lijsten::PasKolomAan(*ritten_, c);
    logica_->Laad();
    GridFocus();
}

void frmRoutelijstNew::Muis(int knop, int rij)
{
    if (!clsmshflexgrid || !clsmshflexgrid->FlexGridControl())
        return;
    clsmshflexgrid->fg_leavecell();
    logica_->MuisOp(knop, rij);
    // The edit box shows the cell that is current now.
    clsmshflexgrid->fg_EnterCell();
}

void frmRoutelijstNew::MSHFlexGrid1_MouseUp(int button, int /*shift*/, double /*x*/, double /*y*/)
{
    // A click on the editor's edit box: the box stands on the current row.
    Muis(button, MSHFlexGrid1->Row());
}

bool frmRoutelijstNew::VoorToets(int toets)
{
    if (toets != vk::F1)
        return false;
    shell::ToonSchermHelp(this);
    return true;
}

void frmRoutelijstNew::Form_KeyPress(int& teken)
{
    if (teken >= 'a' && teken <= 'z')
        teken = 0;
}

bool frmRoutelijstNew::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (object == MSHFlexGrid1->viewport()) {
        if (type == QEvent::MouseButtonRelease) {
            const auto* muis = static_cast<QMouseEvent*>(event);
            const int knop = muis->button() == Qt::LeftButton ? 1 : muis->button() == Qt::RightButton ? 2 : 0;
            // The left button made the clicked cell current; the right one works on the
            // row under the mouse. The grid and its editor finish the click first.
            const int rij = knop == 2 ? MSHFlexGrid1->rowAt(static_cast<int>(muis->position().y())) + 1
                                      : MSHFlexGrid1->Row();
            QTimer::singleShot(0, this, [this, knop, rij] { Muis(knop, rij); });
        }
        return LijstScherm::eventFilter(object, event);
    }
    if (type == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // The grid, then the buttons as they stand from left to right.
        if (TabRondRasterEnKnoppen(object, *toets,
                { routeknop::Print, routeknop::Scan, routeknop::Verwijderen, routeknop::Vorige, routeknop::Volgende,
                    routeknop::Afsluiten }))
            return true;
        // Lowercase letters reach nothing on this screen.
        const QString tekst = toets->text();
        if (tekst.size() == 1 && tekst.at(0) >= QChar('a') && tekst.at(0) <= QChar('z'))
            return true;
        const int code = vk::keyCode(*toets);
        if (code == vk::Left || code == vk::Right)
            logica_->PijlToets(code);
    } else if (type == QEvent::KeyRelease) {
        logica_->ToetsLos(vk::keyCode(*static_cast<QKeyEvent*>(event)));
    }
    return LijstScherm::eventFilter(object, event);
}

void frmRoutelijstNew::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        logica_->Sluit();
    }
    LijstScherm::closeEvent(event);
}

void RegistreerRouteSchermen()
{
    menu::RegistreerScherm(
        schermnaam::Routelijst, [](const menu::Opening& o) { return new frmRoutelijstNew(o); });
}

} // namespace tkr::service
