#include "service/masterdata/screens/frmStamGegevensNew.h"

#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/home/ServicePlanning.h"
#include "service/masterdata/StamgegevensEditor.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace tkr::service {

namespace {

using lijsten::Bewerking;
using ui::Soort;

constexpr int kStamBreedte = 9800;
constexpr int kStamHoogte = 4875;
constexpr int kStamRasterTop = 3240;
// A column this narrow (twips) is hidden: it holds the row's number.
constexpr int kVerborgenKolom = 100;

// The grid of the base (the row "MSHFlexGrid1") is the detail grid; it takes its own
// name once built, and the category list takes the name "MSHFlexGrid1".
constexpr ui::Besturing kStamBesturingen[] = {
    { Soort::Eigen, "Categorieen", -1, 0, 240, 4215, 2535 },
    { Soort::Label, "Label1", -1, 0, 2760, 4215, 255 },
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, kStamRasterTop, 4215, 1455 },
    { Soort::Knop, "Command1", 1, 4560, 120, 975, 255, "&Invoeren    " },
    { Soort::Knop, "Command1", 2, 4560, 360, 975, 255, "&Verwijderen " },
    { Soort::Knop, "Command1", 3, 4560, 600, 975, 255, "&Wijzigen     " },
    { Soort::Knop, "Command1", 0, 4560, 840, 975, 255, "&Afsluiten    " },
};
constexpr ui::SchermOntwerp kStamOntwerp { schermnaam::StamGegevens, "Beheer van de stamgegevens",
    kStamBreedte, kStamHoogte, kStamBesturingen, /*zonderVensterknoppen=*/true };

constexpr long kStamGroen = 0x008000; // the chosen category
constexpr long kStamAchtergrond = 0xF0F0F0;

constexpr const char* kSleutelOntbreekt
    = "De regel is niet opgeslagen, omdat de sleutel ontbreekt of al bestaat.";
constexpr const char* kNieuweRegelEerst = "De nieuwe regel is nog niet opgeslagen. Sluit hem eerst af met "
                                          "Enter in de laatste kolom; daarna kunt u hem wijzigen.";
constexpr const char* kGeenRegel = "Deze regel is nog niet opgeslagen. Voer hem eerst in met Invoeren.";

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

bool isModifier(int toets)
{
    return toets == vk::Shift || toets == vk::Control || toets == vk::Menu;
}

} // namespace

frmStamGegevensNew::frmStamGegevensNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(kStamOntwerp, 4, opening, parent)
    , thuis_(thuis.terug)
{
    ZetRegels({ .verwijderenEerstNaarScherm = true, .puntInSleutelKolom = true });
    MSHFlexGrid1->setObjectName("MSHFlexGrid3");
    Categorieen = findChild<FlexGrid*>("Categorieen");
    Categorieen->setObjectName("MSHFlexGrid1");
    Label1 = findChild<QLabel*>("Label1");
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet("background-color: #C0FFC0;");
    Categorieen->installEventFilter(this);
    Categorieen->Click = [this] { LaadCategorie(); };
    Categorieen->EnterCell = [this] {
        Categorieen->setCellBackColor(kStamGroen);
        if (Categorieen->Row() != GekozenCategorie)
            LaadCategorie();
    };
    Categorieen->LeaveCell = [this] { Categorieen->setCellBackColor(kStamAchtergrond); };
    ZetKnopTabel({
        { {}, 0, {}, [this] { Afsluiten(); } },
        { {}, 1, {}, [this] { Invoeren(); } },
        { {}, 2, {}, [this] { Verwijderen(); } },
        { {}, 3, {}, [this] { Wijzigen(); } },
    });
}

frmStamGegevensNew::~frmStamGegevensNew() = default;

void frmStamGegevensNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .kolomWisselen = true });
    VulCategorieLijst();
    Knop(0)->setEnabled(false);
    Knop(1)->setEnabled(false);
    Categorieen->setRow(0);
    LaadCategorie();
    Bewerkstaat().HuidigeKolom = 0;
    Bewerkstaat().HuidigeRegel = 1;
    // The categories are walked with the arrow keys; Tab leads to the rows.
    QTimer::singleShot(0, this, [this] { Categorieen->setFocus(); });
}

void frmStamGegevensNew::VulCategorieLijst()
{
    Categorieen->setFixedRows(0);
    Categorieen->setCols(1);
    Categorieen->setRows(kAantalStamCategorieen);
    Categorieen->setColWidth(0, Categorieen->viewport()->width());
    Categorieen->setBackColor(kStamAchtergrond);
    Categorieen->setScrollBars(0);
    // All ten fit in the list without scrolling.
    const int hoogte = Categorieen->viewport()->height() / kAantalStamCategorieen;
    for (int r = 0; r < kAantalStamCategorieen; ++r) {
        Categorieen->setTextMatrix(r, 0, Opmaak(r).titel);
        Categorieen->setRowHeight(r, hoogte);
    }
}

void frmStamGegevensNew::LaadCategorie()
{
    const int c = std::clamp(Categorieen->Row(), 0, kAantalStamCategorieen - 1);
    MSHFlexGrid1->hide();
    for (int r = 0; r < kAantalStamCategorieen; ++r) {
        Categorieen->setRow(r);
        Categorieen->setCol(0);
        Categorieen->setCellBackColor(r == c ? kStamGroen : kStamAchtergrond);
    }
    Categorieen->setRow(c);
    TrekVraagIn();
    Bewerkstaat().Modus = Bewerking::Geen;
    Bewerkstaat().HuidigeRegel = 0;
    Bewerkstaat().HuidigeKolom = 0;
    Bewerkstaat().WijzigenToegestaan = 0;
    VerbergThuisMeldingen();
    lijsten::WisBanner();
    GekozenCategorie = c;
    Knop(2)->setEnabled(true);
    Knop(3)->setEnabled(true);
    MaakDetailRasterKlaar();
    if (c == TelefoonInstellingen)
        Knop(2)->setEnabled(false);
    if (c != TelefoonInstellingen && c != ServiceRapportGegevens) {
        Knop(0)->setEnabled(true);
        Knop(1)->setEnabled(true);
    }

    std::vector<std::vector<std::string>> rijen;
    try {
        rijen = LeesStamRegels(c);
    } catch (const std::exception&) {
        rood("De gegevens van " + std::string(Opmaak(c).titel) + " konden niet worden gelezen.");
    }
    const int kolommen = MSHFlexGrid1->Cols();
    for (size_t i = 0; i < rijen.size(); ++i) {
        rijen[i].resize(static_cast<size_t>(kolommen - 1));
        rijen[i].push_back(std::to_string(i + 1));
    }
    MSHFlexGrid1->setRedraw(false);
    VulRijen(rijen);
    PasKolommenAan();
    MSHFlexGrid1->setRedraw(true);
    if (c == TelefoonInstellingen) {
        Knop(1)->setEnabled(rijen.empty());
        Knop(0)->setEnabled(true);
    }
    if (c == ServiceRapportGegevens)
        Knop(0)->setEnabled(true);
    Bewerkstaat().HuidigeRegel = 1;
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(Bewerkstaat().HuidigeKolom);
    clsmshflexgrid->MoveToCell(GridEditor::GezochteRij);
    if (!rijen.empty())
        clsmshflexgrid->fg_EnterCell();
    ZetKnoppen();
}

void frmStamGegevensNew::PasKolommenAan()
{
    // Each shown column reads its head and its texts whole at our font; the widest column
    // of the category makes the room. The hidden row number stays hidden.
    const auto kolommen = Opmaak(GekozenCategorie).kolommen;
    const auto breedste = std::max_element(kolommen.begin(), kolommen.end(),
        [](const lijsten::Kolom& a, const lijsten::Kolom& b) { return a.breedte < b.breedte; });
    const int gever = static_cast<int>(breedste - kolommen.begin());
    for (int k = 0; k < static_cast<int>(kolommen.size()); ++k)
        if (k != gever && kolommen[static_cast<size_t>(k)].breedte > kVerborgenKolom)
            lijsten::PasKolomAan(*MSHFlexGrid1, k, { gever });
}

void frmStamGegevensNew::MaakDetailRasterKlaar()
{
    const auto kolommen = Opmaak(GekozenCategorie).kolommen;
    MSHFlexGrid1->show();
    RichtRasterIn(kolommen);
    const int breedte = static_cast<int>(lijsten::TotaleBreedte(kolommen) * 1.07);
    const int hoogte = GekozenCategorie == TelefoonInstellingen ? 400 : kStamHoogte - kStamRasterTop - 400;
    MSHFlexGrid1->setGeometry(ui::Twips(0, kStamRasterTop, breedte, hoogte));
}

SchermRegels frmStamGegevensNew::Regels()
{
    SchermRegels r = LijstScherm::Regels();
    // A row whose store was refused stays in hand: the Enter does not move on (WeigerOpslag).
    r.werk.enterBlijftBijFouteWaarde = true;
    return r;
}

std::string frmStamGegevensNew::HelpSleutel() const
{
    return Opmaak(GekozenCategorie).titel;
}

bool frmStamGegevensNew::VoorToets(int toets)
{
    // A refused store held its Enter; the next key goes on as usual.
    Bewerkstaat().CelWaardeGoed = -1;
    if (isModifier(toets))
        return false;
    if (toets == vk::F1) {
        ToonSchermHelp();
        return true;
    }
    if (toets == vk::Delete && !lijsten::Bewerkt(Bewerkstaat().Modus)) {
        // While a row is typed or changed, Delete edits the cell's text.
        Verwijderen();
        return true;
    }
    if (toets == vk::Escape && (!lijsten::Bewerkt(Bewerkstaat().Modus) || Kol() == 0)) {
        // Back to the categories. A row being typed or changed is given up in its first
        // column (further on Esc steps back a cell): the category is read again, so a new
        // row not stored goes and a changed row shows what the table holds.
        if (lijsten::Bewerkt(Bewerkstaat().Modus))
            LaadCategorie();
        TrekVraagIn();
        Categorieen->setFocus();
        return true;
    }
    // Any other key withdraws a delete question: the second press must name the same row.
    TrekVraagIn();
    QTimer::singleShot(0, this, [this] { ZetKnoppen(); });
    return false;
}

void frmStamGegevensNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == vk::Enter && MSHFlexGrid1->Col() == MSHFlexGrid1->Cols() - 2)
        SaveStamGegevens();
    ZetKnoppen();
}

void frmStamGegevensNew::SaveStamGegevens()
{
    const int r = Rij();
    const int kolommen = MSHFlexGrid1->Cols();
    const std::string sleutel = MSHFlexGrid1->TextMatrix(r, 0);
    if (data::Trim(sleutel).empty()) {
        WeigerOpslag(r, kSleutelOntbreekt, false);
        return;
    }
    for (int i = 0; i < MSHFlexGrid1->Rows(); ++i) {
        if (i != r && MSHFlexGrid1->TextMatrix(i, 0) == sleutel) {
            WeigerOpslag(r, {}, true);
            lijsten::Groen("Deze ID komt al voor, kies een andere.");
            return;
        }
    }
    lijsten::WisBanner();
    auto cellen = [&](int rij) {
        std::vector<std::string> v;
        for (int k = 0; k < kolommen - 1; ++k)
            v.push_back(MSHFlexGrid1->TextMatrix(rij, k));
        return v;
    };
    int bewerkt = GekozenCategorie == TelefoonInstellingen ? 1 : static_cast<int>(Bewerkstaat().HuidigeRegel);
    if (bewerkt < 1 || bewerkt >= MSHFlexGrid1->Rows())
        bewerkt = r;
    try {
        if (SlaStamRegelOp(GekozenCategorie, Bewerkstaat().Modus, cellen(r), cellen(bewerkt))
            != StamOpslag::Opgeslagen) {
            // A new row whose key the table holds gets another key, as one the grid holds.
            WeigerOpslag(r, kSleutelOntbreekt, Bewerkstaat().Modus == Bewerking::Invoeren);
            return;
        }
        ZetCel(r, kolommen - 1, std::to_string(MSHFlexGrid1->Rows() - 1));
    } catch (const std::exception&) {
        WeigerOpslag(r, "De gegevens konden niet worden bewaard.", false);
    }
}

void frmStamGegevensNew::WeigerOpslag(int rij, const std::string& reden, bool sleutelWeg)
{
    if (!reden.empty())
        rood(reden);
    // Not stored, so not shown as stored: the row stays in hand in its mode, and the cursor
    // goes back to its key instead of on to the next row.
    if (sleutelWeg)
        ZetCel(rij, 0, "");
    Bewerkstaat().CelWaardeGoed = 0;
    Bewerkstaat().HuidigeKolom = 0;
    MSHFlexGrid1->setCol(0);
    clsmshflexgrid->fg_EnterCell();
}

int frmStamGegevensNew::NietOpgeslagenRij()
{
    const int regelNr = MSHFlexGrid1->Cols() - 1;
    auto opgeslagen = [&](int r) { return !data::Trim(MSHFlexGrid1->TextMatrix(r, regelNr)).empty(); };
    if (Bewerkstaat().Modus == Bewerking::Invoeren)
        for (int r = MSHFlexGrid1->FixedRows(); r < MSHFlexGrid1->Rows(); ++r) {
            if (opgeslagen(r))
                continue;
            for (int k = 0; k < regelNr; ++k)
                if (!data::Trim(MSHFlexGrid1->TextMatrix(r, k)).empty())
                    return r;
        }
    const int r = Rij();
    return r >= MSHFlexGrid1->FixedRows() && !opgeslagen(r) ? r : -1;
}

void frmStamGegevensNew::BeginBewerking(Bewerking bewerking)
{
    VerbergThuisMeldingen();
    TrekVraagIn();
    Bewerkstaat().Modus = bewerking;
    Bewerkstaat().CelBewerken = -1;
    Bewerkstaat().ZoekenAan = 0;
    GridFocus();
}

void frmStamGegevensNew::Invoeren()
{
    BeginBewerking(Bewerking::Invoeren);
    int k = vk::Insert;
    clsmshflexgrid->Tb_KeyDown(k, 0);
    lijsten::WisBanner();
}

void frmStamGegevensNew::Wijzigen()
{
    // Only a stored row is changed: a row typed after Invoeren is stored by the Enter in its
    // last column, and a change begun over it would store nothing. The row stays in hand.
    if (const int r = NietOpgeslagenRij(); r >= 0) {
        VerbergThuisMeldingen();
        TrekVraagIn();
        rood(Bewerkstaat().Modus == Bewerking::Invoeren ? kNieuweRegelEerst : kGeenRegel);
        GridFocus();
        return;
    }
    Bewerkstaat().HuidigeRegel = Rij();
    BeginBewerking(Bewerking::Wijzigen);
}

void frmStamGegevensNew::Verwijderen()
{
    VerbergThuisMeldingen();
    if (!StamRegelVerwijderbaar(GekozenCategorie)) {
        TrekVraagIn();
        rood("Deze regel kan niet verwijderd worden.");
        return;
    }
    const std::string sleutel = data::Trim(Cel(Rij(), 0));
    if (sleutel.empty())
        return;
    try {
        if (teVerwijderen_ != sleutel) {
            // The first press asks; the machine kinds that machines use are refused.
            Bewerkstaat().Modus = Bewerking::Verwijderen;
            if (GekozenCategorie == Machines && MachineSoortInGebruik(sleutel)) {
                teVerwijderen_.reset();
                Label1->setText("Deze machine kan niet verwijderd, want is in gebruik.");
                return;
            }
            teVerwijderen_ = sleutel;
            Label1->setText(QString::fromStdString(
                (GekozenCategorie == Machines ? "MachineNr  " : "ID ") + sleutel + " verwijderen?"));
            return;
        }
        if (GekozenCategorie == Machines && MachineSoortInGebruik(sleutel)) {
            TrekVraagIn();
            Label1->setText("Deze machine kan niet verwijderd, want is in gebruik.");
            return;
        }
        VerwijderStamRegel(GekozenCategorie, sleutel);
    } catch (const std::exception&) {
        TrekVraagIn();
        rood("De regel kon niet worden verwijderd.");
        return;
    }
    TrekVraagIn();
    VerwijderRij(Rij());
    Bewerkstaat().Modus = Bewerking::Geen;
    clsmshflexgrid->fg_EnterCell();
    GridFocus();
    ZetKnoppen();
}

void frmStamGegevensNew::TrekVraagIn()
{
    teVerwijderen_.reset();
    if (Label1)
        Label1->clear();
    if (Bewerkstaat().Modus == Bewerking::Verwijderen)
        Bewerkstaat().Modus = Bewerking::Geen;
}

void frmStamGegevensNew::ZetKnoppen()
{
    // The first visit reason is the service visit: it stays as it is.
    const bool vast = GekozenCategorie == Redenen && data::Trim(Cel(Rij(), 0)) == "1";
    Knop(2)->setEnabled(!vast && GekozenCategorie != TelefoonInstellingen);
    Knop(3)->setEnabled(!vast);
}

void frmStamGegevensNew::VerbergThuisMeldingen()
{
    Meld(thuis_, ThuisTerug::StamgegevensOpen);
}

void frmStamGegevensNew::Afsluiten()
{
    TrekVraagIn();
    (void)Sluit();
}

bool frmStamGegevensNew::eventFilter(QObject* object, QEvent* event)
{
    // In the rows Alt+I is answered here, before the grid editor takes the key.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            == Qt::AltModifier
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_I && Knop(1)->isEnabled()
        && Knop(1)->isVisible()) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            KiesKnopMetSneltoets('I');
        return true;
    }
    if (event->type() == QEvent::KeyPress && clsmshflexgrid
        && (object == MSHFlexGrid1 || object == clsmshflexgrid->EditBox())) {
        // The detail grid comes first in the screen's order: Tab goes on to the category
        // list, Shift+Tab back round to the last button, "Afsluiten".
        const auto* toets = static_cast<QKeyEvent*>(event);
        const bool terug = toets->key() == Qt::Key_Backtab
            || (toets->key() == Qt::Key_Tab && (toets->modifiers() & Qt::ShiftModifier));
        if (terug || toets->key() == Qt::Key_Tab) {
            if (terug)
                Knop(0)->setFocus(Qt::BacktabFocusReason);
            else
                Categorieen->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Delete in the grid may have taken the focus to "Verwijderen": Delete there presses it.
    if (object == Knop(2) && event->type() == QEvent::KeyPress
        && vk::keyCode(*static_cast<QKeyEvent*>(event)) == vk::Delete) {
        Verwijderen();
        return true;
    }
    if (object == Categorieen && event->type() == QEvent::KeyPress) {
        // Delete and Enter in the category list touch no row.
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (code == vk::Delete || code == vk::Enter)
            return true;
        if (code == vk::F1) {
            ToonSchermHelp();
            return true;
        }
        if (!isModifier(code))
            TrekVraagIn();
    }
    return LijstScherm::eventFilter(object, event);
}

// Alt+I opens a new row wherever the focus stands on the screen, at once, so that the
// keys typed next land in that row (the button's own shortcut would press it only after
// its click is drawn, and elsewhere Alt with a letter only reaches the button).
bool frmStamGegevensNew::KiesKnopMetSneltoets(int letter)
{
    if (letter == 'I' && Knop(1)->isEnabled() && Knop(1)->isVisible()) {
        Knop(1)->click();
        return true;
    }
    return LijstScherm::KiesKnopMetSneltoets(letter);
}

void frmStamGegevensNew::closeEvent(QCloseEvent* event)
{
    TrekVraagIn();
    VerbergThuisMeldingen();
    lijsten::WisBanner();
    Bewerkstaat().Modus = Bewerking::Geen;
    LijstScherm::closeEvent(event);
}

void RegistreerStamGegevensSchermen()
{
    RegistreerOverThuis(schermnaam::StamGegevens,
        [](const menu::Opening& o, const Thuis& t) { return new frmStamGegevensNew(o, t); });
}

} // namespace tkr::service
