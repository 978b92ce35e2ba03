/*
 * Shows the customers in a grid and turns keys, mouse clicks and closing into calls on a
 * KlantenLijst object, which decides what they mean. That object works the window back through the
 * privately inherited KlantenLijstOmgeving: sorting, searching, moving the focus, showing the
 * search boxes. The constructor builds the controls and the logic, and Laad then fills the grid
 * through the grid editor. Keys meet the screen's event filter before the control that has the
 * focus, so the order of the tests there decides who handles a key.
 */
#include "service/customers/screens/frmKlantenNew.h"
#include "common/state/Menuknoppen.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The order is used by index elsewhere: SorteerOpNaam sorts on 2, Laad widens 1 at the cost of 5,
// and the six search boxes belong to columns 0 to 5. ID is 1 wide, so it is there for the program
// and not for the eye.
constexpr lijsten::Kolom kKlantenKolommen[] = {
    // Wide enough for "10.001" and the head at our font; Plaats gives up what it takes.
    { "Nummer", 900, Uitlijning::Rechts, 6 },
    { "Planweek", 1000, Uitlijning::Links, 11 },
    { "Naam", 3500, Uitlijning::Links, 40 },
    { "Straat", 3500, Uitlijning::Links, 40 },
    { "Postcode", 1000, Uitlijning::Links, 8 },
    { "Plaats", 3300, Uitlijning::Links, 30 },
    { "ID", 1, Uitlijning::Links, 0 },
};

constexpr int kKlantenBreedte = 13800;
constexpr int kKlantenHoogte = 7500;
// The column widths add up to 13201; with 2 percent extra that becomes 13465, within the screen
// width of 13800.
constexpr int kKlantenRasterBreedte = static_cast<int>(lijsten::TotaleBreedte(kKlantenKolommen) * 1.02);
// 7500 - 800 = 6700, so the grid ends 20 above the buttons at 6720.
constexpr int kKlantenRasterHoogte = kKlantenHoogte - 800;
constexpr int kKlantenKnopTop = 6720;
constexpr int kKlantenZoekHoogte = 285;

// The search boxes start at the running sums of the column widths (0, 900, 1900, 5400, 8900, 9900)
// and share the strip of the buttons. ToonZoekVakken replaces these places with the real column
// widths when it shows them.
constexpr ui::Besturing kKlantenBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kKlantenRasterBreedte, kKlantenRasterHoogte },
    { Soort::Knop, "Command1", 0, 0, kKlantenKnopTop, 1215, 255, "InVoeren" },
    { Soort::Knop, "Command1", 1, 2400, kKlantenKnopTop, 1215, 255, "Wijzigen" },
    { Soort::Knop, "Command1", 2, 4920, kKlantenKnopTop, 1215, 255, "Planning" },
    { Soort::Knop, "Command1", 3, 7560, kKlantenKnopTop, 1215, 255, "VerWijderen" },
    { Soort::Knop, "Command1", 4, 10080, kKlantenKnopTop, 1215, 255, "Afsluiten" },
    { Soort::Tekstvak, "Text1", 0, 0, kKlantenKnopTop, 900, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 1, 900, kKlantenKnopTop, 1000, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 2, 1900, kKlantenKnopTop, 3500, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 3, 5400, kKlantenKnopTop, 3500, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 4, 8900, kKlantenKnopTop, 1000, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 5, 9900, kKlantenKnopTop, 3300, kKlantenZoekHoogte, "", false },
};

constexpr ui::SchermOntwerp kKlantenOntwerp { schermnaam::KlantenOverzicht, "Relatie Overzicht",
    kKlantenBreedte, kKlantenHoogte, kKlantenBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmKlantenNew::frmKlantenNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(kKlantenOntwerp, 5, opening, parent)
{
    // A customer number takes a point; a click on the edit box goes to the screen.
    ZetRegels({ .klantNummerPunt = true, .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels });
    // Only "Afsluiten" can be pressed: the list adds, changes and deletes nothing itself.
    for (int i = 0; i < 4; ++i)
        Knop(i)->setEnabled(false);
    for (int i = 0; i < 6; ++i) {
        // Box i must be in the design under this name, as the pointer is used at once. Its place
        // in Text1Vak is also its column in the grid.
        auto* vak = findChild<QLineEdit*>(QString("Text1_%1").arg(i));
        vak->installEventFilter(this);
        Text1Vak[static_cast<size_t>(i)] = vak;
    }
    // Qt delivers the mouse events of a scrolling view to its viewport, so a filter on the grid
    // itself would miss the clicks.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // The cast has to be written out here: the interface is a private base, and make_unique, being
    // outside the class, could not convert to it.
    logica_ = std::make_unique<KlantenLijst>(LijstRaster(), static_cast<KlantenLijstOmgeving&>(*this), thuis.terug);
    ZetKnopTabel({ { {}, 4, {}, [this] { logica_->Afsluiten(); } } });
}

frmKlantenNew::~frmKlantenNew() = default;

void frmKlantenNew::Laad()
{
    // A click on a row shows that customer and leaves the list open (the last value 0), so
    // that the user can click one customer after another; Enter is what closes the list.
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = true, .kolomWisselen = true, .enterNaarScherm = true });
    const KlantenRijen rijen = logica_->Laad();
    ZetOpdracht(menuknop::KlantenScherm);
    RichtRasterIn(kKlantenKolommen);
    // The current column is shared state and may have been left by a grid with more columns. With
    // seven columns the highest index is 6, so a 7 goes back to 0.
    if (Bewerkstaat().HuidigeKolom > static_cast<int64_t>(std::size(kKlantenKolommen)) - 1)
        Bewerkstaat().HuidigeKolom = 0;
    // Redrawing stays off until the rows, the widths and the current cell are all set, so the user
    // sees only the end result.
    MSHFlexGrid1->setRedraw(false);
    clsmshflexgrid->LaadGevondenGegevens(rijen);
    // Two plan weeks ("52-26 26-27") read whole at our font; the place makes the room.
    lijsten::PasKolomAan(*MSHFlexGrid1, 1, { 5 });
    clsmshflexgrid->MoveToCell(GridEditor::RijInBeeld);
    MSHFlexGrid1->setRedraw(true);
    GridFocus();
}

void frmKlantenNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    logica_->RasterToets(keyCode);
}

// The logic only needs to know whether the button was let go in the head row, which is so when y
// lies above the bottom of row 0.
void frmKlantenNew::MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double y)
{
    logica_->MuisLos(y < MSHFlexGrid1->RowHeight(0));
}

// Presses and releases of the mouse are reported to the logic and still go on to the base class,
// so the grid selects as usual. Keys are offered first to the screen, then to the search box that
// has the focus, and last to the base class.
bool frmKlantenNew::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (object == MSHFlexGrid1->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            logica_->MuisNeer();
        } else if (type == QEvent::MouseButtonRelease) {
            const auto* muis = static_cast<QMouseEvent*>(event);
            // Viewport coordinates start below the head, while MouseUp counts from the top of the
            // grid. With a head 20 high, a release at 5 becomes 25 and falls in the rows.
            MSHFlexGrid1_MouseUp(0, 0, muis->position().x(),
                muis->position().y() + MSHFlexGrid1->horizontalHeader()->height());
        }
        return LijstScherm::eventFilter(object, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return LijstScherm::eventFilter(object, event);
    const auto* toets = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*toets);
    if (type == QEvent::KeyPress) {
        // The screen's own keys come first, whichever control has the focus.
        if (logica_->SchermToets(code, toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
        // The buttons act on Enter (and Space) only.
        for (int i = 0; i < 5; ++i)
            if (object == Knop(i) && code == vk::Escape)
                return true;
    }
    // Both press and release go to the logic, told apart by the last argument; what it does not
    // take reaches the base class.
    for (int i = 0; i < 6; ++i)
        if (object == Text1Vak[static_cast<size_t>(i)])
            return logica_->ZoekVakToets(i, code, type == QEvent::KeyPress) || LijstScherm::eventFilter(object, event);
    return LijstScherm::eventFilter(object, event);
}

// The logic hears of the closing before the base class handles it.
void frmKlantenNew::closeEvent(QCloseEvent* event)
{
    logica_->Gesloten();
    LijstScherm::closeEvent(event);
}

void frmKlantenNew::Fout(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

// True only when there is a grid editor and it has a grid attached.
bool frmKlantenNew::RasterGebonden() const
{
    return clsmshflexgrid && clsmshflexgrid->FlexGridControl();
}

// Column 2 is "Naam" in kKlantenKolommen; the number has to follow if the columns are moved.
void frmKlantenNew::SorteerOpNaam()
{
    bool aflopend = true;
    clsmshflexgrid->SortCol(2, aflopend);
}

// Feeds the grid editor an Escape through its own key handler, so that it reacts as it does to the
// key itself.
void frmKlantenNew::EscNaarEditor()
{
    int esc = vk::Escape;
    clsmshflexgrid->Tb_KeyDown(esc, 0);
}

// Each box takes the width its column has now, so it still fits after columns were resized. With
// the grid at 0 and columns of 60 and 70, the boxes start at 0, 60 and 130. They are raised
// because the buttons occupy the same strip, and the name box gets the focus.
void frmKlantenNew::ToonZoekVakken()
{
    int links = MSHFlexGrid1->x();
    for (int i = 0; i < 6; ++i) {
        QLineEdit* vak = Text1Vak[static_cast<size_t>(i)];
        const int breedte = MSHFlexGrid1->ColWidth(i);
        vak->setGeometry(links, vak->y(), breedte, vak->height());
        links += breedte;
        vak->show();
        vak->raise();
    }
    Text1Vak[2]->setFocus();
}

// The six texts go to the editor together, in column order, so a search takes account of all boxes
// and not just the one being typed in.
void frmKlantenNew::Zoek()
{
    if (!clsmshflexgrid)
        return;
    auto tekst = [this](int i) { return Text1Vak[static_cast<size_t>(i)]->text().toStdString(); };
    clsmshflexgrid->ZoekStringAdvanced(tekst(0), tekst(1), tekst(2), tekst(3), tekst(4), tekst(5));
}

// A disabled widget does not accept the focus in Qt, so the grid must be enabled again before
// RasterFocus can work.
void frmKlantenNew::ZetRasterAan(bool aan)
{
    MSHFlexGrid1->setEnabled(aan);
}

void frmKlantenNew::RasterFocus()
{
    MSHFlexGrid1->setFocus();
}

void frmKlantenNew::ZoekVakFocus(int vak)
{
    Text1Vak[static_cast<size_t>(vak)]->setFocus();
}

bool frmKlantenNew::sluitKlantKaart()
{
    return menu::ProbeerSchermTeSluiten(schermnaam::KlantKaart);
}

void RegistreerKlantenSchermen()
{
    RegistreerOverThuis(schermnaam::KlantenOverzicht,
        [](const menu::Opening& o, const Thuis& t) { return new frmKlantenNew(o, t); });
}

} // namespace tkr::service
