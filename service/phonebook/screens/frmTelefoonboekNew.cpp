/*
 * Shows the phone book in a grid and lends its chosen number and two buttons to the call logic,
 * which sees the screen only as a TelefoonboekOmgeving. Laad fills the grid from LeesTelefoonboek
 * and leaves the placing of the window to the event loop. Button presses go through the button
 * table to logica_, which reads the number and caption back and sets the buttons. The caption of
 * button 1 doubles as the state: its text decides whether a press dials or hangs up.
 */
#include "service/phonebook/screens/frmTelefoonboekNew.h"

#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/desk/ServiceActies.h"
#include "service/home/ServicePlanning.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;
constexpr auto L = Uitlijning::Links;

constexpr lijsten::Kolom kTelefoonboekKolommen[] = {
    { "Naam", 2400, L },
    { "Telefoonnummer", 1400, L },
    { "Omschrijving", 2300, L },
    { "IDr", 1, L },
};
// Counted from 0 and tied to the order of the column table: moving "Telefoonnummer" there without
// changing this would dial the text of another column.
constexpr int kTelefoonboekKolNummer = 1;
constexpr int kTelefoonboekLaatsteKol = 3;

// The grid as wide as its shown columns, the window a hundredth wider.
constexpr int kTelefoonboekRasterBreedte = lijsten::TotaleBreedte(kTelefoonboekKolommen) - 1;
// Multiplied before dividing: 6100 * 101 / 100 gives 6161, while 101 / 100 on its own would be 1
// in whole numbers and lose the margin.
constexpr int kTelefoonboekBreedte = kTelefoonboekRasterBreedte * 101 / 100;
constexpr int kTelefoonboekHoogte = 6800;
// The window stands this far from the home screen's right edge: the form's width as
// drawn (5925) and a twentieth.
constexpr int kTelefoonboekAfstandRechts = 5925 * 105 / 100;

constexpr ui::Besturing kTelefoonboekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kTelefoonboekRasterBreedte, 6015 },
    { Soort::Knop, "Command1", 1, 120, 6120, 1215, 255, kNummerBellen },
    { Soort::Knop, "Command1", 0, 1320, 6120, 1215, 255, "Afsluiten" },
};
constexpr ui::SchermOntwerp kTelefoonboekOntwerp { schermnaam::Telefoonboek, "Telefoonboek",
    kTelefoonboekBreedte, kTelefoonboekHoogte, kTelefoonboekBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

// The cast to TelefoonboekOmgeving has to be written here: the inheritance is private, so
// make_unique could not convert the screen itself. The logic keeps a reference to this screen and
// is owned by it.
frmTelefoonboekNew::frmTelefoonboekNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(kTelefoonboekOntwerp, 2, opening, parent)
    , logica_(std::make_unique<TelefoonboekLijst>(static_cast<TelefoonboekOmgeving&>(*this),
          thuis.belzijde, Opdracht()))
{
    ZetKnopTabel({
        { {}, 0, {},
            [this] {
                // The line is closed first, while the screen and its logic are certainly still
                // there. Esc skips this step, which is why a call survives it.
                logica_->Afsluiten();
                (void)Sluit();
            } },
        { {}, 1, {}, [this] { logica_->BelKnop(); } },
    });
}

frmTelefoonboekNew::~frmTelefoonboekNew() = default;

void frmTelefoonboekNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    RichtRasterIn(kTelefoonboekKolommen);
    // This grid has columns 0 to 3; a current column beyond that falls back to the first.
    if (Bewerkstaat().HuidigeKolom > kTelefoonboekLaatsteKol)
        Bewerkstaat().HuidigeKolom = 0;
    // A call begun on the home screen shows as "Afbreken" at once, so the first press hangs up
    // instead of dialling.
    ZetBelKnop(logica_->KnopBijOpenen());

    const std::vector<TelefoonboekRegel> regels = LeesTelefoonboek();
    std::vector<std::vector<std::string>> cellen;
    cellen.reserve(regels.size());
    // The last cell numbers the rows from 1: the size is taken before the row is added, so the
    // first entry gets "1".
    for (const TelefoonboekRegel& r : regels)
        cellen.push_back({ r.naam, r.nummer, r.omschrijving, std::to_string(cellen.size() + 1) });
    MSHFlexGrid1->setRedraw(false);
    VulRijen(cellen);
    // The numbers show whole at our font; the description makes room for them.
    lijsten::PasKolomAan(*MSHFlexGrid1, 1, { 2 });
    MSHFlexGrid1->setRow(1);
    clsmshflexgrid->MoveToCell(GridEditor::RijInBeeld);
    MSHFlexGrid1->setRedraw(true);
    GridFocus();
    // Runs once control is back in the event loop. With `this` as context the call is dropped when
    // the screen is destroyed before then.
    QTimer::singleShot(0, this, [this] { PlaatsNaastThuis(); });
}

void frmTelefoonboekNew::PlaatsNaastThuis()
{
    QWidget* thuis = menu::GeladenScherm(schermnaam::ServicePlanning);
    QWidget* venster = module1ext::SchermVenster(this);
    if (!thuis || venster == this)
        return;
    const QWidget* thuisVenster = module1ext::SchermVenster(thuis);
    // The distance is 5925 * 105 / 100 = 6221 twips, turned into pixels. In a work area 1000
    // pixels wide a window of 400 starts at 600 at most; one wider than the area starts at 0.
    int links = thuisVenster->width() - ui::TwipsNaarPixels(kTelefoonboekAfstandRechts);
    // Never past the right edge of the work area, where its border would be cut off.
    if (const QWidget* vlak = venster->parentWidget())
        links = std::max(0, std::min(links, vlak->width() - venster->width()));
    venster->move(links, thuisVenster->y() + ui::TwipsNaarPixels(100));
}

bool frmTelefoonboekNew::VoorToets(int toets)
{
    // Nothing is typed in this list: Tab goes on to the buttons.
    if (toets == vk::Tab) {
        // The call button comes first; "Afsluiten" gets the focus only when the call button is
        // disabled. With both disabled the focus stays, and Tab still counts as handled.
        for (int knop : { 1, 0 })
            if (Knop(knop)->isEnabled()) {
                Knop(knop)->setFocus();
                break;
            }
        return true;
    }
    if (toets != vk::Escape && toets != vk::F1)
        return false;
    // The handler takes the key by reference and may rewrite it, so it gets a copy.
    int code = toets;
    MSHFlexGrid1_KeyDown(code, 0);
    return true;
}

void frmTelefoonboekNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    switch (keyCode) {
    case vk::Escape:
        // A call that is up goes on.
        (void)Sluit();
        break;
    case vk::F1:
        shell::ToonSchermHelp(this);
        break;
    default:
        break;
    }
}

// The banner is cleared on both ways out, here and in closeEvent, before the base class goes on.
bool frmTelefoonboekNew::sluitScherm()
{
    lijsten::WisBanner();
    return LijstScherm::sluitScherm();
}

void frmTelefoonboekNew::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    LijstScherm::closeEvent(event);
}

std::string frmTelefoonboekNew::GekozenNummer() const
{
    return Cel(Rij(), kTelefoonboekKolNummer);
}

std::string frmTelefoonboekNew::BelKnop() const
{
    return Knop(1)->text().toStdString();
}

// The text must be one the logic recognises: kBelKnopAfbreken, or one containing "bellen" in any
// case. With another caption a press does nothing.
void frmTelefoonboekNew::ZetBelKnop(const std::string& tekst)
{
    Knop(1)->setText(QString::fromStdString(tekst));
}

void frmTelefoonboekNew::ZetAfsluitenAan(bool aan)
{
    Knop(0)->setEnabled(aan);
}

void RegistreerTelefoonboekScherm()
{
    RegistreerOverThuis(schermnaam::Telefoonboek,
        [](const menu::Opening& o, const Thuis& t) { return new frmTelefoonboekNew(o, t); });
}

} // namespace tkr::service
