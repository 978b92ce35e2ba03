/*
 * Puts the mail book on screen: three grids that share one grid editor, with reading, deleting and
 * mailing left to the MailBoek object built in the constructor. Laad lays out the columns first
 * and then has that object fill the rows. Clicks and keys come in through eventFilter, which finds
 * the list they belong to; MuisOp then moves the editor there and Markeer toggles the row's mark.
 * The list that last had the focus is remembered, so Enter and the return from the mail form know
 * where to act. The pop-up menu actions reach the screen through a guarded pointer that turns null
 * when it is gone.
 */
#include "service/mailbook/screens/frmMailBoekNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "output/preview/AfdrukBestanden.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "schermnamen/Uitvoer.h"
#include "service/mailbook/MailBoek.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tkr::service {

namespace {

using lijsten::Kolom;
using ui::Soort;
constexpr auto L = lijsten::Uitlijning::Links;

constexpr long kMailAchtergrond = 0xDFFFFF;
constexpr long kMailSelectie = 0xC0C0;

// Column positions count in these tables: index 4 is mailboek::NummerKolom, given width 1 so the
// running number travels with the row without being readable. A column added before it would move
// the number away from that index.
constexpr Kolom kRapportKolommen[] = {
    { "Planweek", 1100, L },
    { "RelatieNr", 1100, L },
    { "RelatieNaam", 2800, L },
    { "WoonPlaats", 2800, L },
    { "ID", 1, L },
};
constexpr Kolom kRouteKolommen[] = {
    { "Datum Routelijst", 1800, L },
    { "ID", 400, L },
    { "Monteur Routelijst", 3200, L },
    { "Telefoonnummer/Faxnummer", 2350, L },
    { "ID ", 1, L },
};
constexpr Kolom kAdresKolommen[] = {
    { "ID", 500, L },
    { "Naam", 2500, L },
    { "Mail-adres", 2400, L },
    { "Omschrijving", 2400, L },
    { "ID", 1, L },
};

// The screen as its load lays it out: 8300 by 7300 twips, the buttons 650 above the bottom.
constexpr int kMailBoekHoogte = 7300;
constexpr int kMailBoekKnopTop = kMailBoekHoogte - 650;
// The index of "Command1" does not follow the screen: index 2 stands at 0, index 1 at 1200 and
// index 0 at 2400, so from left to right they read mail, delete, close.
constexpr ui::Besturing kMailBoekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 8140, 2415 },
    { Soort::Eigen, "MSHFlexGrid2", -1, 0, 2400, 8160, 2175 },
    { Soort::Eigen, "MSHFlexGrid3", -1, 0, 4560, 8160, 1935 },
    { Soort::Knop, "Command1", 0, 2400, kMailBoekKnopTop, 1215, 255, "Afsluiten" },
    { Soort::Knop, "Command1", 1, 1200, kMailBoekKnopTop, 1215, 255, "Verwijder" },
    { Soort::Knop, "Command1", 2, 0, kMailBoekKnopTop, 1215, 255, "Relatie Mailen" },
};
constexpr ui::SchermOntwerp kMailBoekOntwerp { schermnaam::MailBoek, "Mailboek", 8300, kMailBoekHoogte,
    kMailBoekBesturingen, /*zonderVensterknoppen=*/true };

// The values are the indexes of "Command1" in the table above; the button table and Knop() both
// look a button up by them.
enum MailBoekKnop { Afsluiten = 0, Verwijder = 1, RelatieMailen = 2 };

// The mail book the pop-up menus' entries act on: the one made last, while it lives.
QPointer<frmMailBoekNew> mailBoek;

} // namespace

// Lets MailBoek ask its questions and open the mail form without knowing the window. It holds a
// plain reference, which holds because the screen itself owns this object.
class MailBoekSchermOmgeving : public MailBoekOmgeving {
public:
    explicit MailBoekSchermOmgeving(frmMailBoekNew& s)
        : s_(s)
    {
    }
    void Groen(const std::string& tekst) override { lijsten::Groen(tekst); }
    bool VraagJaNee(const std::string& vraag) override
    {
        return ui::MsgBox(vraag, ui::vbYesNo, "Morvane ZEPT2010") == ui::vbYes;
    }
    void ToonMailScherm(mail::MailContext context) override
    {
        QWidget* mail
            = menu::ToonScherm(schermnaam::SendMailMet, menu::Opening { .opdracht = s_.Opdracht() }, context);
        // Without a mail form there is nothing to wait for, so the mail book simply stays as it
        // is.
        if (!mail)
            return;
        // Once the mail form is gone the mail book is in front again, not the home screen.
        QObject::connect(mail, &QObject::destroyed, &s_, [s = QPointer<frmMailBoekNew>(&s_)] {
            // The signal comes while the mail form is still being destroyed, so the return waits
            // for the next turn of the event loop. The mail book may close in between, hence the
            // guarded pointer tested again inside.
            QTimer::singleShot(0, s, [s] {
                if (s)
                    s->KomTerug();
            });
        });
    }

private:
    frmMailBoekNew& s_;
};

// The order matters: the grids are looked up first, then wrapped in rasters, and only then is
// MailBoek made, since it receives the rasters and the screen adapter. The members are declared in
// that same order, so on destruction the logic goes before what it points to.
frmMailBoekNew::frmMailBoekNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kMailBoekOntwerp, 3, opening, parent)
{
    mailBoek = this;
    ZetRegels({ .editVakAchter = true, .regelsMarkeren = true });
    MSHFlexGrid2 = findChild<FlexGrid*>("MSHFlexGrid2");
    MSHFlexGrid3 = findChild<FlexGrid*>("MSHFlexGrid3");
    lijsten_ = { MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3 };
    std::array<RasterPoort*, 3> rasters {};
    lijsten::FlexRasterOpties opties;
    opties.houdEenRij = true;
    for (size_t l = 0; l < lijsten_.size(); ++l) {
        rasters_[l]
            = std::make_unique<lijsten::FlexRaster>(*lijsten_[l], clsmshflexgrid, Bewerkstaat(), opties);
        rasters[l] = rasters_[l].get();
    }
    omgeving_ = std::make_unique<MailBoekSchermOmgeving>(*this);
    logica_ = std::make_unique<MailBoek>(rasters, *omgeving_, Preview::AfdrukPad("mail-map"));
    ZetKnopTabel({
        { {}, Afsluiten, {}, [this] { (void)Sluit(); } },
        { {}, Verwijder, {}, [this] { logica_->Verwijder(); } },
        { {}, RelatieMailen, {}, [this] { logica_->RelatieMailen(); } },
    });
    // Both are watched because Qt delivers mouse events to the viewport, while keys and focus go
    // to the grid itself.
    for (FlexGrid* g : lijsten_) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    // VolgendeBesturing holds the same order for the Tab keys it handles itself; change the two
    // together.
    setTabOrder(MSHFlexGrid1, MSHFlexGrid2);
    setTabOrder(MSHFlexGrid2, MSHFlexGrid3);
    setTabOrder(MSHFlexGrid3, Knop(RelatieMailen));
    setTabOrder(Knop(RelatieMailen), Knop(Verwijder));
    setTabOrder(Knop(Verwijder), Knop(Afsluiten));
}

// Defined here and not in the header, where MailBoek and the adapter are only declared: unique_ptr
// needs their full types to delete them.
frmMailBoekNew::~frmMailBoekNew() = default;

void frmMailBoekNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .celBewerken = true });
    const std::span<const Kolom> kolommen[] = { kRapportKolommen, kRouteKolommen, kAdresKolommen };
    for (size_t l = 0; l < lijsten_.size(); ++l) {
        FlexGrid& g = *lijsten_[l];
        lijsten::ZetKolommen(g, kolommen[l]);
        g.setBackColor(kMailAchtergrond);
        g.setBackColorBkg(kMailAchtergrond);
        g.setGridLines(0);
        g.setForeColorSel(0);
        g.setBackColorSel(kMailSelectie);
        g.setScrollBars(2);
        g.setRow(1);
        // The current column is editing state that can hold a value from a wider grid. In a grid
        // of 5 columns a value of 5 or more goes back to 0.
        if (Bewerkstaat().HuidigeKolom >= g.Cols())
            Bewerkstaat().HuidigeKolom = 0;
    }
    logica_->Vul();
    // The plan weeks, phone numbers and mail addresses show whole at our font; the place,
    // the mechanic and the description, then the name make room for them.
    lijsten::PasKolomAan(*Lijst(mailboek::Rapporten), 0, { 3 });
    lijsten::PasKolomAan(*Lijst(mailboek::RouteLijsten), 3, { 2 });
    lijsten::PasKolomAan(*Lijst(mailboek::Adressen), 2, { 3, 1 });
    // The editor is bound to the upper list before the focus is given, so the focus finds it
    // ready.
    MuisOp(mailboek::Rapporten);
    GridFocus();
}

// Also used by Laad and by Tab. The editor is made on the first call and afterwards only moved
// from grid to grid.
void frmMailBoekNew::MuisOp(int lijst)
{
    Bewerkstaat().HuidigeKolom = 0;
    FlexGrid* g = Lijst(lijst);
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<GridEditor>();
    if (clsmshflexgrid->FlexGridControl() != g) {
        clsmshflexgrid->FlexGridControl(g);
        // Binding can bring another edit box, so the filter is installed again after each move;
        // without it, keys typed in the box would pass eventFilter by.
        if (KeyTextBox* vak = clsmshflexgrid->EditBox())
            vak->installEventFilter(this);
        // The list took the focus before the editor was bound to it (a click, or the
        // focus passed on from the box the binding removed): taken again, the editor
        // hands it to its box, which takes the keys.
        if (g->hasFocus()) {
            g->clearFocus();
            g->setFocus();
        }
    }
    if (g->Rows() > 2)
        clsmshflexgrid->fg_EnterCell();
}

void frmMailBoekNew::Markeer(int lijst)
{
    // Addresses carry no mark, and before the first MuisOp there is no editor to set one with.
    if (lijst == mailboek::Adressen || !clsmshflexgrid)
        return;
    FlexGrid* g = Lijst(lijst);
    clsmshflexgrid->SelecteerRegelsVoorAfdrukken(*g);
    g->setCol(0);
}

void frmMailBoekNew::KomTerug()
{
    // This runs some time after the mail form went, so a mail book closed or hidden meanwhile must
    // not be brought forward.
    if (gesloten_ || !isVisible())
        return;
    module1ext::ZetVenstervoor(this);
    Lijst(laatsteLijst_)->setFocus();
}

// A list is recognised by its grid, its viewport or the edit box. The box is shared, so it counts
// for the grid the editor is bound to: after MuisOp(1) it gives 1. Anything else, a button
// included, gives -1.
int frmMailBoekNew::LijstVan(QObject* object) const
{
    for (size_t l = 0; l < lijsten_.size(); ++l)
        if (object == lijsten_[l] || object == lijsten_[l]->viewport())
            return static_cast<int>(l);
    if (clsmshflexgrid && clsmshflexgrid->EditBox() && object == clsmshflexgrid->EditBox())
        for (size_t l = 0; l < lijsten_.size(); ++l)
            if (lijsten_[l] == clsmshflexgrid->FlexGridControl())
                return static_cast<int>(l);
    return -1;
}

bool frmMailBoekNew::VoorToets(int toets)
{
    switch (toets) {
    case vk::F1:
        shell::ToonSchermHelp(this);
        return true;
    case vk::Escape:
        (void)Sluit();
        return true;
    case vk::Enter:
        // The edit box counts as its list on FocusIn too, so this is right even when the box holds
        // the focus.
        Markeer(laatsteLijst_);
        return true;
    default:
        return false;
    }
}

void frmMailBoekNew::VolgendeBesturing(QObject* van, bool vooruit)
{
    // The three lists in their tab order, then the buttons left to right.
    const std::array<QWidget*, 6> volgorde
        = { MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3, Knop(RelatieMailen), Knop(Verwijder), Knop(Afsluiten) };
    const int lijst = LijstVan(van);
    int hier = lijst;
    for (size_t i = 3; i < volgorde.size() && hier < 0; ++i)
        if (van == volgorde[i])
            hier = static_cast<int>(i);
    if (hier < 0)
        return;
    const int n = static_cast<int>(volgorde.size());
    // Adding n - 1 steps back without going below zero: from the upper list (0) backwards gives (0
    // + 5) % 6 = 5, the close button, and from 5 forwards 6 % 6 = 0.
    const int naar = (hier + (vooruit ? 1 : n - 1)) % n;
    // A list reached by Tab takes the grid editor as a click would, so its current row
    // shows; the editor's box that has the key now goes once the key is handled.
    QTimer::singleShot(0, this, [this, naar, doel = volgorde[static_cast<size_t>(naar)]] {
        doel->setFocus(Qt::TabFocusReason);
        if (naar < 3)
            MuisOp(naar);
    });
}

bool frmMailBoekNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Tab goes from list to list and on to the buttons; the grid editor would keep it.
        const int qtToets = static_cast<QKeyEvent*>(event)->key();
        if (qtToets == Qt::Key_Tab || qtToets == Qt::Key_Backtab) {
            // Shift+Tab can arrive as Backtab or as Tab with the modifier; both count as
            // backwards.
            const bool vooruit = qtToets == Qt::Key_Tab
                && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
            VolgendeBesturing(object, vooruit);
            return true;
        }
    }
    const int lijst = LijstVan(object);
    if (lijst < 0)
        return LijstScherm::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        laatsteLijst_ = lijst;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* muis = static_cast<QMouseEvent*>(event);
        // A release in the edit box, or of another button, marks nothing.
        if (muis->button() != Qt::LeftButton || object != Lijst(lijst)->viewport())
            break;
        // The grid (and the editor, when bound to it) finish the click first.
        QTimer::singleShot(0, this, [this, lijst] {
            // MuisOp comes first: Markeer works through the editor, which must be there and on
            // this list.
            MuisOp(lijst);
            Markeer(lijst);
        });
        break;
    }
    case QEvent::KeyPress: {
        // The upper list and the editor's box go through the base, which asks VoorToets.
        if (object == MSHFlexGrid1 || object != Lijst(lijst))
            break;
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (VoorToets(code))
            return true;
        break;
    }
    default:
        break;
    }
    return LijstScherm::eventFilter(object, event);
}

void frmMailBoekNew::closeEvent(QCloseEvent* event)
{
    // A close event can come more than once; the banner is cleared on the first only. KomTerug
    // reads the same flag.
    if (!gesloten_) {
        gesloten_ = true;
        lijsten::WisBanner();
    }
    LijstScherm::closeEvent(event);
}

void RegistreerMailBoekSchermen()
{
    menu::RegistreerScherm(
        schermnaam::MailBoek, [](const menu::Opening& o) { return new frmMailBoekNew(o); });
    // Builds a menu handler for one of the two lists. The choice is captured by value, as the
    // handler outlives this function; without a living mail book it does nothing.
    auto verwijder = [](bool rapporten) {
        return [rapporten](const menu::MenuIngang&) {
            if (!mailBoek)
                return;
            if (rapporten)
                mailBoek->Logica().VerwijderRapporten();
            else
                mailBoek->Logica().VerwijderRouteLijsten();
        };
    };
    menu::RegistreerActie("Mailmenu1VerwijderRegel", verwijder(true));
    menu::RegistreerActie("Mailmenu2VerwijderRegel", verwijder(false));
    // Menu names count from 1 and lists from 0: list 0 becomes "Mailmenu1SelecteerRegel", list 2
    // "Mailmenu3SelecteerRegel".
    for (int lijst : { mailboek::Rapporten, mailboek::RouteLijsten, mailboek::Adressen })
        menu::RegistreerActie(
            "Mailmenu" + std::to_string(lijst + 1) + "SelecteerRegel", [lijst](const menu::MenuIngang&) {
                if (mailBoek)
                    mailBoek->Logica().SelecteerRegel(lijst);
            });
}

} // namespace tkr::service
