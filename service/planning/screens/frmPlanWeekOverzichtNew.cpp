#include "service/planning/screens/frmPlanWeekOverzichtNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"
#include "service/planning/PlanningOverzicht.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <exception>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

constexpr lijsten::Kolom kPlanningKolommen[] = {
    { "Nummer", 700, Uitlijning::Links, 6 },
    { "Planweek", 1000, Uitlijning::Links, 5 },
    { "Naam", 3500, Uitlijning::Links, 30 },
    { "Straat", 3500, Uitlijning::Links, 24 },
    { "Postcode", 1000, Uitlijning::Links, 7 },
    { "Plaats", 3500, Uitlijning::Links, 20 },
    { "ID", 1, Uitlijning::Links, 0 },
};

constexpr int kPlanningBreedte = 13600;
constexpr int kPlanningHoogte = 7200;
constexpr int kPlanningRasterHoogte = 6700;
constexpr int kPlanningKnopTop = 6800;
constexpr int kPlanningFilterTop = 6480;

constexpr ui::Besturing kPlanningBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0,
        static_cast<int>(lijsten::TotaleBreedte(kPlanningKolommen) * 1.02), kPlanningRasterHoogte },
    { Soort::Knop, "Command1", 0, 1800, kPlanningKnopTop, 1215, 255, "Afgehandeld" },
    // The two "In behandeling" buttons are wide enough to read whole at the others' font.
    { Soort::Knop, "Command1", 1, 3120, kPlanningKnopTop, 1815, 255, "In behandeling 2" },
    { Soort::Knop, "Command1", 2, 5160, kPlanningKnopTop, 1815, 255, "In behandeling 1" },
    { Soort::Knop, "Command1", 3, 7320, kPlanningKnopTop, 1215, 255, "Selectie" },
    { Soort::Knop, "Command1", 4, 10680, kPlanningKnopTop, 1215, 255, "&Afsluiten" },
    { Soort::Tekstvak, "Text1", 0, 0, kPlanningFilterTop, 700, 285, "", false },
    { Soort::Tekstvak, "Text1", 1, 700, kPlanningFilterTop, 1000, 285, "", false },
    { Soort::Tekstvak, "Text1", 2, 1700, kPlanningFilterTop, 3500, 285, "", false },
    { Soort::Tekstvak, "Text1", 3, 5200, kPlanningFilterTop, 3500, 285, "", false },
    { Soort::Tekstvak, "Text1", 4, 6960, kPlanningFilterTop, 1575, 285, "", false },
    { Soort::Tekstvak, "Text1", 5, 8520, kPlanningFilterTop, 2055, 285, "", false },
    { Soort::Tekstvak, "Text3", -1, 120, kPlanningKnopTop, 1095, 285 },
};
constexpr ui::SchermOntwerp kPlanningOntwerp { schermnaam::PlanWeekOverzicht, "PlanweekOverzicht",
    kPlanningBreedte, kPlanningHoogte, kPlanningBesturingen, /*zonderVensterknoppen=*/true };

struct SelectieWeergave {
    const char* titel;
    long kleur;
};
constexpr SelectieWeergave kSelecties[] = {
    { "Overzicht afgehandelde klanten uitgevoerd onderhoud.", 16711680 },
    { "Overzicht geplande klanten met rapportage.", 255 },
    { "Planning klanten & onderhoud machines.", 0 },
};

} // namespace

frmPlanWeekOverzichtNew::frmPlanWeekOverzichtNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(kPlanningOntwerp, 5, opening, parent)
    , thuis_(thuis.terug)
{
    ZetRegels({ .linksRechtsDoor = true,
        .klantNummerPunt = true,
        .muisNaarScherm = SchermRegels::MuisNaarScherm::Altijd });
    for (int i = 0; i < 6; ++i) {
        Text1[static_cast<size_t>(i)] = findChild<QLineEdit*>(QString("Text1_%1").arg(i));
        Text1[static_cast<size_t>(i)]->installEventFilter(this);
        // Only the postcode and the place can be typed in.
        Text1[static_cast<size_t>(i)]->setEnabled(i >= 4);
    }
    Text3 = findChild<QLineEdit*>("Text3");
    Text3->setEnabled(false);
    // The grid's keys reach the screen also while no selection has laid it out (no
    // planning period), so that Tab and Alt+A leave it.
    MSHFlexGrid1->installEventFilter(this);
    ZetKnopTabel({
        { {}, 0, {}, [this] { KnopActie(0); } },
        { {}, 1, {}, [this] { KnopActie(1); } },
        { {}, 2, {}, [this] { KnopActie(2); } },
        { {}, 3, {}, [this] { KnopActie(3); } },
        { {}, 4, {}, [this] { KnopActie(4); } },
    });
}

void frmPlanWeekOverzichtNew::Laad()
{
    WachtLijstGetoond = -1;
    // A chosen row shows its customer and leaves the overview open (the last value 0), so
    // that the office can walk the list.
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = true, .kolomWisselen = true, .enterNaarScherm = true });
    Meld(thuis_, ThuisTerug::LijstGeopend);
    KnopActie(kInBehandeling1);
    Bewerkstaat().EersteKolom = Bewerkstaat().HuidigeKolom;
}

void frmPlanWeekOverzichtNew::KnopActie(int index)
{
    // The period dialog goes first; one that stays keeps the button from acting.
    if (!menu::ProbeerSchermTeSluiten(schermnaam::ToonWeek))
        return;
    WachtLijstGetoond = index == kInBehandeling1 ? -1 : 0;
    HuidigeSessie().ZetMachineNummer(0);
    if (index != kInBehandeling1) {
        Hoofdvenster().VerwijderMededeling();
    }
    switch (index) {
    case 3:
        menu::KiesMenu("mnuPlanningenMenuPlanWeken");
        return;
    case 4: {
        const NaarThuis thuis = thuis_;
        if (!Sluit())
            return;
        // The current customer is the one on the home screen again (the machine number too
        // when no home screen is under the overview).
        Meld(thuis, ThuisTerug::KlantenKlaar);
        module1ext::HerstelMachineNummer();
        Meld(thuis, ThuisTerug::Verlaten);
        return;
    }
    default:
        Selectie(index);
    }
}

void frmPlanWeekOverzichtNew::Selectie(int selectie)
{
    PlanningSelectie lijst;
    try {
        lijst = LeesPlanningRijen(selectie, Text1[4]->text().toStdString(), Text1[5]->text().toStdString());
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    setWindowTitle(kSelecties[selectie].titel);
    if (!lijst.periodeGelezen) {
        VulRijen({});
        return;
    }
    RichtRasterIn(kPlanningKolommen);
    // A mouse release on the grid reaches the editor, then this screen.
    auto editor = MSHFlexGrid1->MouseUp;
    MSHFlexGrid1->MouseUp = [this, editor](int knop, int shift, double x, double y) {
        if (editor)
            editor(knop, shift, x, y);
        MSHFlexGrid1_MouseUp(knop, shift, x, y);
    };
    if (Bewerkstaat().HuidigeKolom > static_cast<int64_t>(std::size(kPlanningKolommen)) - 1)
        Bewerkstaat().HuidigeKolom = 0;
    MSHFlexGrid1->setRedraw(false);
    MSHFlexGrid1->setForeColor(kSelecties[selectie].kleur);
    VulRijen(lijst.rijen);
    // The number and its head read whole at our font; the name column makes the room.
    lijsten::PasKolomAan(*MSHFlexGrid1, 0, { 2 });
    AantalGevonden[static_cast<size_t>(selectie)] = static_cast<int>(lijst.rijen.size());
    Text3->setText(QString::number(AantalGevonden[static_cast<size_t>(selectie)]));
    MSHFlexGrid1->setRedraw(true);
    if (selectie != kInBehandeling1) {
        Bewerkstaat().EersteKolom = 1;
        bool aflopend = false;
        clsmshflexgrid->SortCol(1, aflopend);
        clsmshflexgrid->MoveToCell(GridEditor::EersteRij);
        MSHFlexGrid1->setEnabled(true);
        GridFocus();
        clsmshflexgrid->fg_EnterCell();
        return;
    }
    HerstelRasterPositie();
    clsmshflexgrid->SortCol(MSHFlexGrid1->Col(), Bewerkstaat().SorteerAflopend);
    clsmshflexgrid->fg_EnterCell();
    MSHFlexGrid1->setEnabled(true);
    GridFocus();
    clsmshflexgrid->fg_EnterCell();
}

void frmPlanWeekOverzichtNew::HerstelRasterPositie()
{
    const RasterPositie p = LeesRasterPositie();
    Bewerkstaat().HuidigeKolom = p.kolom > MSHFlexGrid1->Cols() - 2 ? 0 : p.kolom;
    Bewerkstaat().HuidigeRegel = p.regel;
    if (WachtLijstGetoond == -1) {
        MSHFlexGrid1->setCol(static_cast<int>(Bewerkstaat().HuidigeKolom));
        if (Bewerkstaat().HuidigeRegel < MSHFlexGrid1->Rows() - 1)
            MSHFlexGrid1->setRow(static_cast<int>(Bewerkstaat().HuidigeRegel));
        else
            Bewerkstaat().HuidigeRegel = MSHFlexGrid1->Rows() - 1;
    } else {
        MSHFlexGrid1->setCol(0);
        MSHFlexGrid1->setRow(1);
        Bewerkstaat().HuidigeKolom = 0;
        Bewerkstaat().HuidigeRegel = 1;
    }
    MSHFlexGrid1->setSort(1);
    clsmshflexgrid->MoveToCell(GridEditor::RijInBeeld);
}

std::string frmPlanWeekOverzichtNew::HuidigNummer() const
{
    return Cel(Rij(), 0);
}

void frmPlanWeekOverzichtNew::KiesKlant()
{
    if (WachtLijstGetoond == -1) {
        // Counted in ascending order, as the next load sorts the list.
        const int regel = Bewerkstaat().SorteerAflopend ? Rij() : MSHFlexGrid1->Rows() - Rij();
        BewaarRasterPositie(static_cast<int>(Bewerkstaat().HuidigeKolom), regel);
    }
    Meld(thuis_, ThuisTerug::RijGekozen);
    KiesKlantUitPlanning(HuidigNummer(), Cel(Rij(), 1));
}

void frmPlanWeekOverzichtNew::MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double y)
{
    if (y < MSHFlexGrid1->viewport()->y()) {
        const int kolom = MSHFlexGrid1->MouseCol();
        Bewerkstaat().HuidigeKolom = kolom;
        Bewerkstaat().EersteKolom = kolom;
        if (WachtLijstGetoond == -1)
            BewaarRasterPositie(kolom, Rij());
        return;
    }
    KiesKlant();
}

void frmPlanWeekOverzichtNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == vk::F1) {
        shell::ToonSchermHelp(this);
        return;
    }
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    if (keyCode == vk::Enter && clsmshflexgrid) {
        // Enter chooses the row as a click does; the overview stays open on it.
        clsmshflexgrid->fg_EnterCell();
        KiesKlant();
        Bewerkstaat().HuidigeKolom = 0;
        return;
    }
    if ((keyCode == vk::Left || keyCode == vk::Right) && WachtLijstGetoond == -1) {
        Bewerkstaat().EersteKolom = Bewerkstaat().HuidigeKolom;
        BewaarRasterPositie(
            static_cast<int>(Bewerkstaat().HuidigeKolom), static_cast<int>(Bewerkstaat().HuidigeRegel));
    }
}

bool frmPlanWeekOverzichtNew::VoorToets(int toets)
{
    if (toets == vk::F1) {
        shell::ToonSchermHelp(this);
        return true;
    }
    if (toets == vk::F3) {
        ToonFilters();
        return true;
    }
    return false;
}

bool frmPlanWeekOverzichtNew::KiesKnopMetSneltoets(int letter)
{
    // Alt+A presses "Afsluiten" at once: the overview closes, whatever the list holds.
    if (letter == 'A' && Knop(4)->isEnabled() && Knop(4)->isVisible()) {
        Knop(4)->click();
        return true;
    }
    return LijstScherm::KiesKnopMetSneltoets(letter);
}

void frmPlanWeekOverzichtNew::ToonFilters()
{
    // Under the columns; while no selection has laid them out (no planning period) the
    // boxes stand where the columns would, so that what is typed can be read.
    const bool uitgelegd = MSHFlexGrid1->Cols() == static_cast<int>(std::size(kPlanningKolommen));
    int links = MSHFlexGrid1->x();
    for (int i = 0; i < 6; ++i) {
        QLineEdit* vak = Text1[static_cast<size_t>(i)];
        const int breedte = uitgelegd
            ? MSHFlexGrid1->ColWidth(i)
            : ui::TwipsNaarPixels(kPlanningKolommen[static_cast<size_t>(i)].breedte);
        vak->setGeometry(links, vak->y(), breedte, vak->height());
        links += breedte;
        vak->show();
        vak->raise();
    }
    Text1[4]->setFocus();
}

bool frmPlanWeekOverzichtNew::FilterToets(int index, QEvent* event)
{
    const auto* e = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*e);
    if (event->type() == QEvent::KeyPress) {
        if (code == vk::F1 || code == vk::F3)
            return VoorToets(code);
        // Enter and Esc make no character in a filter box.
        if (code == vk::Escape) {
            MSHFlexGrid1->setEnabled(true);
            MSHFlexGrid1->setFocus();
            return true;
        }
        return code == vk::Enter;
    }
    const bool letter = code >= 'A' && code <= 'Z';
    const bool cijfer = code >= '0' && code <= '9';
    if (letter || cijfer || code == vk::Backspace) {
        Selectie(kInBehandeling1);
        WachtLijstGetoond = -1;
        // With no planning period the selection lists nothing and lays no rows out: there
        // is no cell to take.
        if (clsmshflexgrid)
            clsmshflexgrid->fg_EnterCell();
        Text1[static_cast<size_t>(index)]->setFocus();
        MSHFlexGrid1->setEnabled(false);
        return true;
    }
    return false;
}

bool frmPlanWeekOverzichtNew::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    // The grid, then the five buttons from left to right ("Afsluiten" last), and round again.
    if (type == QEvent::KeyPress
        && TabRondRasterEnKnoppen(object, *static_cast<QKeyEvent*>(event), { 0, 1, 2, 3, 4 }))
        return true;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        for (int i = 0; i < 6; ++i)
            if (object == Text1[static_cast<size_t>(i)])
                return FilterToets(i, event) || LijstScherm::eventFilter(object, event);
    return LijstScherm::eventFilter(object, event);
}

void frmPlanWeekOverzichtNew::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        Hoofdvenster().VerwijderMededeling();
        SluitPlanningOverzicht(HuidigNummer());
        Meld(thuis_, ThuisTerug::Gesloten);
    }
    LijstScherm::closeEvent(event);
}

} // namespace tkr::service
