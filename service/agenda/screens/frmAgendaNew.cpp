/*
 * Shows the agenda messages in a grid with four buttons and leads from a chosen row to the report,
 * the service entry or the customer. Laad fills the grid and sets aantal_, which the handlers
 * consult before they trust the current row. Keys arrive through VoorToets, mouse events through
 * eventFilter, and both end in the session functions of AgendaLijst. The home screen is told
 * through thuis_ when the list opens, a row is chosen or the screen goes. A delete takes two
 * presses, and other input in between withdraws it.
 */
#include "service/agenda/screens/frmAgendaNew.h"

#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/agenda/AgendaLijst.h"
#include "service/agenda/screens/frmAgendaGegevens.h"
#include "service/agenda/screens/frmAgendaInvoer.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <vector>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;
constexpr auto L = Uitlijning::Links;

// The columns follow the order of the cells in AgendaRegel. The mark and the ID get next to no
// width: they are there for the code, which reads the ID back from its cell.
constexpr lijsten::Kolom kAgendaLijstKolommen[kAgendaKolommen] = {
    { "InvoerDat", 1200, L },
    { "LimietDat", 1200, L },
    { "MW", 550, L },
    { "Klantnr", 900, L },
    { "Naam", 3000, L },
    { "Plaats", 2600, L },
    { "Bericht", 4500, L },
    { "Agendakleur", 10, L },
    { "ID", 1, L },
};
// Positions in the column table above; they must move with it, or the wrong cell is taken for the
// customer, the message or the ID.
constexpr int kAgendaKolKlant = 3;
constexpr int kAgendaKolBericht = 6;
constexpr int kAgendaKolId = 8;

constexpr int kAgendaBreedte = 14460;
constexpr int kAgendaHoogte = 7500;
// With a height of 7500 the buttons start at 6800, which is 100 below the grid's lower edge at
// 6700.
constexpr int kAgendaKnopTop = kAgendaHoogte - 700;
constexpr int kAgendaKnopBreedte = 1575;
constexpr int kAgendaKnopStap = 1560;

constexpr ui::Besturing kAgendaLijstBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 14280, kAgendaHoogte - 800 },
    // Wide enough for "Verwijder regel" at our font, so that the four share one font.
    { Soort::Knop, "Command1", 0, 3600, kAgendaKnopTop, kAgendaKnopBreedte, 255, "Servicerapport" },
    { Soort::Knop, "Command1", 1, 3600 + kAgendaKnopStap, kAgendaKnopTop, kAgendaKnopBreedte, 255, "Serviceinvoer" },
    { Soort::Knop, "Command1", 2, 3600 + 2 * kAgendaKnopStap, kAgendaKnopTop, kAgendaKnopBreedte, 255,
        "Verwijder regel" },
    { Soort::Knop, "Command1", 3, 3600 + 3 * kAgendaKnopStap, kAgendaKnopTop, kAgendaKnopBreedte, 255,
        "Afsluiten" },
};
constexpr ui::SchermOntwerp kAgendaLijstOntwerp { schermnaam::AgendaOverzicht, "Agenda-Overzicht",
    kAgendaBreedte, kAgendaHoogte, kAgendaLijstBesturingen, /*zonderVensterknoppen=*/true };

constexpr long kAgendaRood = 255;

} // namespace

frmAgendaNew::frmAgendaNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(kAgendaLijstOntwerp, 4, opening, parent)
    , thuis_(thuis.terug)
{
    ZetRegels({ .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels, .geenWijzigKnopMelding = true });
    ZetKnopTabel({
        { {}, 0, {}, [this] { OpenServiceRapport(); } },
        { {}, 1, {}, [this] { OpenServiceInvoer(); } },
        { {}, 2, {}, [this] { VerwijderAgendaRegel(); } },
        { {}, 3, {}, [this] { Afsluiten(); } },
    });
}

frmAgendaNew::~frmAgendaNew() = default;

void frmAgendaNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    TrekVerwijderingIn();
    Meld(thuis_, ThuisTerug::LijstGeopend);
    const std::vector<AgendaRegel> regels = LeesAgendaRegels();

    RichtRasterIn(kAgendaLijstKolommen);
    // Qt delivers mouse events in a scrolling widget to its viewport, so without this filter the
    // release and double-click branches of eventFilter would not be reached.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    if (Bewerkstaat().HuidigeKolom > kAgendaKolommen - 1)
        Bewerkstaat().HuidigeKolom = 0;
    Bewerkstaat().HuidigeRegel = 1;
    Bewerkstaat().HuidigeKolom = 1;
    std::vector<std::vector<std::string>> cellen;
    cellen.reserve(regels.size());
    for (const AgendaRegel& r : regels)
        cellen.emplace_back(r.cellen.begin(), r.cellen.end());
    // Drawing stays off until the grid is filled and coloured, because the colouring moves the
    // current cell about.
    MSHFlexGrid1->setRedraw(false);
    VulRijen(cellen);
    // The dates show whole at our font; the message makes room for them.
    for (int kolom : { 0, 1 })
        lijsten::PasKolomAan(*MSHFlexGrid1, kolom, { kAgendaKolBericht });
    for (size_t r = 0; r < regels.size(); ++r) {
        if (!regels[r].rood)
            continue;
        // Grid row 0 is the header, so regels[0] stands in row 1. The colour applies to the
        // current cell, hence the walk over every column of the row.
        MSHFlexGrid1->setRow(static_cast<int>(r) + 1);
        for (int k = 0; k < kAgendaKolommen; ++k) {
            MSHFlexGrid1->setCol(k);
            MSHFlexGrid1->setCellForeColor(kAgendaRood);
        }
    }
    // The count comes from the rows read and not from the grid, so that an empty list can be told
    // from a grid that still has a current row.
    aantal_ = static_cast<int>(regels.size());
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(1);
    Bewerkstaat().HuidigeKolom = 0;
    clsmshflexgrid->MoveToCell(GridEditor::RijInBeeld);
    MSHFlexGrid1->setRedraw(true);
    GridFocus();
}

bool frmAgendaNew::VoorToets(int toets)
{
    // Whatever is pressed in the grid withdraws a delete that waits for its second press.
    TrekVerwijderingIn();
    if (toets != vk::Enter && toets != vk::Escape && toets != vk::F1)
        return false;
    // The key handler takes its code by reference and rewrites it, so it gets a copy.
    int code = toets;
    MSHFlexGrid1_KeyDown(code, 0);
    return true;
}

void frmAgendaNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    switch (keyCode) {
    case vk::Escape:
        (void)Sluit();
        break;
    case vk::Enter:
        // Enter shows the customer without needing a valid ID, and it does not close this
        // overview; only the customer overview is asked to close.
        if (aantal_ > 0 && Rij() >= 1) {
            Meld(thuis_, ThuisTerug::RijGekozen);
            ToonAgendaKlant(Cel(Rij(), kAgendaKolKlant));
            // The last thing the key does: a list that stays stands in front as it was.
            (void)menu::ProbeerSchermTeSluiten(schermnaam::KlantenOverzicht);
        }
        break;
    case vk::F1:
        shell::ToonSchermHelp(this);
        break;
    default:
        break;
    }
}

void frmAgendaNew::MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double y)
{
    TrekVerwijderingIn();
    // An empty list has nothing to choose, and a release at the height of the header row is no
    // choice of a message.
    if (aantal_ == 0 || y < MSHFlexGrid1->RowHeight(0))
        return;
    KiesHuidigBericht();
}

bool frmAgendaNew::KiesHuidigBericht()
{
    if (aantal_ == 0 || Rij() < 1)
        return false;
    // The ID is checked before anything is told or set, so a row without a usable ID leaves both
    // the home screen and the session as they were. The callers stop on false.
    const auto id = AgendaId(Cel(Rij(), kAgendaKolId));
    if (!id)
        return false;
    Meld(thuis_, ThuisTerug::RijGekozen);
    KiesAgendaBericht(Cel(Rij(), kAgendaKolKlant), *id);
    return true;
}

void frmAgendaNew::OpenServiceRapport()
{
    // Read while the grid is still there: the screen is closed before the text is used. After that
    // close the method works with local values only.
    const std::string bericht = Cel(Rij(), kAgendaKolBericht);
    if (!KiesHuidigBericht())
        return;
    // Every screen that goes first; one that stays keeps the report from opening.
    if (!menu::ProbeerSchermTeSluiten(this))
        return;
    // By now the message has been chosen and the overview has closed; a screen that refuses here
    // stops only the opening of the report.
    for (const char* naam :
        { schermnaam::ServiceRapport, schermnaam::PreServiceRapport, schermnaam::AgendaGegevens })
        if (!menu::ProbeerSchermTeSluiten(naam))
            return;
    // The report form that carries the message into the report (it opens its page itself),
    // and the message's text view; the form in front with its first box, the date.
    const schermnaam::AgendaBericht agenda { bericht };
    QWidget* formulier = menu::ToonScherm(schermnaam::PreServiceRapportMet, menu::Opening {}, agenda);
    QWidget* gegevens = menu::ToonScherm(schermnaam::AgendaGegevensMet, menu::Opening {}, agenda);
    if (formulier)
        module1ext::ZetVenstervoor(formulier);
    // The text view stands directly under the form, once the form has placed itself.
    if (gegevens && formulier)
        QTimer::singleShot(0, gegevens, [g = QPointer<QWidget>(gegevens), f = QPointer<QWidget>(formulier)] {
            QWidget* onder = f ? module1ext::SchermVenster(f) : nullptr;
            QWidget* venster = g ? module1ext::SchermVenster(g) : nullptr;
            // The view's top becomes the form's top plus its height: a form at 100 that is 400
            // high puts it at 500. Nothing moves when the view has no separate window around it.
            if (onder && venster && venster != g)
                venster->move(onder->x(), onder->y() + onder->height());
        });
}

void frmAgendaNew::OpenServiceInvoer()
{
    if (!KiesHuidigBericht())
        return;
    if (!menu::ProbeerSchermTeSluiten(this))
        return;
    menu::ToonScherm(schermnaam::ServiceInvoerIn, {}, lijsten::Bewerking::Invoeren);
}

void frmAgendaNew::VerwijderAgendaRegel()
{
    if (aantal_ == 0)
        return;
    const auto id = AgendaId(Cel(Rij(), kAgendaKolId));
    if (!id)
        return;
    try {
        // The ID identifies the row whose delete is waiting. The function given here holds id by
        // reference, so it may run only during this call.
        const auto uitkomst = VerwijderTweeStaps(std::to_string(*id), std::nullopt,
            "Druk nogmaals op de knop verwijderen, om het verwijderen te bevestigen.",
            [&] { VerwijderAgendaBericht(*id); });
        // The press that merely asks for confirmation leaves the count alone. Once it reaches 0,
        // the handlers treat the list as empty.
        if (uitkomst == Verwijdering::Verwijderd)
            --aantal_;
    } catch (const std::exception& e) {
        // A failing delete throws before the count is lowered, so the list still counts the
        // message, and the reason is shown in the main window.
        Hoofdvenster().Mededeling(std::string("Het bericht is niet verwijderd: ") + e.what(), Rood, Wit, 0);
    }
}

void frmAgendaNew::Afsluiten()
{
    // Copied first, because closing may destroy this screen and thuis_ with it. The home screen
    // hears Verlaten only when the close succeeded.
    const NaarThuis thuis = thuis_;
    if (!menu::ProbeerSchermTeSluiten(this))
        return;
    Meld(thuis, ThuisTerug::Verlaten);
}

bool frmAgendaNew::sluitScherm()
{
    lijsten::WisBanner();
    return LijstScherm::sluitScherm();
}

bool frmAgendaNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The grid, then the four buttons from left to right, and round again.
        if (TabRondRasterEnKnoppen(object, *static_cast<QKeyEvent*>(event), { 0, 1, 2, 3 })) {
            // A delete that waits for its second press is withdrawn, as by any other key.
            TrekVerwijderingIn();
            return true;
        }
    }
    if (object == MSHFlexGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* muis = static_cast<QMouseEvent*>(event);
            // Viewport positions start below the header, while the handler counts from the top of
            // the grid; the header's height makes up the difference.
            MSHFlexGrid1_MouseUp(0, 0, muis->position().x(),
                muis->position().y() + MSHFlexGrid1->horizontalHeader()->height());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The release before it chose the message; the double-click closes the overview.
            QTimer::singleShot(0, this, [this] { (void)Sluit(); });
        }
    }
    return LijstScherm::eventFilter(object, event);
}

void frmAgendaNew::closeEvent(QCloseEvent* event)
{
    // A window can get more than one close event; the flag makes sure that Gesloten is told once.
    if (!gesloten_) {
        gesloten_ = true;
        lijsten::WisBanner();
        Meld(thuis_, ThuisTerug::Gesloten);
    }
    LijstScherm::closeEvent(event);
}

void RegistreerAgendaSchermen()
{
    RegistreerOverThuis(schermnaam::AgendaOverzicht,
        [](const menu::Opening& o, const Thuis& t) { return new frmAgendaNew(o, t); });
    menu::RegistreerScherm(schermnaam::AgendaInvoer, [] { return new frmAgendaInvoer; });
    // OpenServiceRapport opens the text view under this name with an AgendaBericht, so the
    // argument type here must stay the same as the one passed there.
    menu::RegistreerScherm(schermnaam::AgendaGegevensMet, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening&, const schermnaam::AgendaBericht& b) { return new frmAgendaGegevens(b); });
}

} // namespace tkr::service
