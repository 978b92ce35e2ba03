/*
 * Runs one of four checks on the machine data and shows the findings in a grid. The kind passed to
 * the constructor picks the design, the column headings and a few differences in behaviour. Laad
 * sets up the grid and queues Controleer, which gives VoerControleUit three callbacks: one for the
 * total, one for each step and one for a finding. Events are handled during the scan, so the
 * screen can be closed or even destroyed halfway; bezig_, gesloten_ and a guarded pointer keep the
 * rest of the scan from using a screen that has gone.
 */
#include "service/machines/screens/MachineControleLijst.h"

#include "common/state/MainWindowPort.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "shell/layout/Werkvlak.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProgressBar>

#include <exception>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

constexpr lijsten::Kolom kPlanweekKolommen[] = {
    { "Regel", 600, Uitlijning::Links, 10 },
    { "Bedrijf", 1000, Uitlijning::Links, 10 },
    { "PW Klant", 1000, Uitlijning::Links, 1 },
    { "PW Machine", 1000, Uitlijning::Links, 5 },
    { "ID", 10, Uitlijning::Links, 1 },
};
constexpr lijsten::Kolom kMachineKolommen[] = {
    { "Regel", 600, Uitlijning::Links, 10 },
    { "Bedrijf", 1000, Uitlijning::Links, 10 },
    { "Machine", 1000, Uitlijning::Links, 1 },
    { "MachineNr", 1000, Uitlijning::Links, 5 },
    { "ID", 10, Uitlijning::Links, 1 },
};

// The grid is as wide as its columns and a scroll bar; the screen 5% wider.
constexpr int kControleRasterBreedte = lijsten::TotaleBreedte(kMachineKolommen) + 250;
// The column widths add up to 600 + 3 * 1000 + 10 = 3610, with 250 more 3860, and 3860 * 105 / 100
// gives 4053. The multiplication has to come first: in whole numbers 105 / 100 is 1 and the margin
// would be lost.
constexpr int kControleBreedte = kControleRasterBreedte * 105 / 100;

// Also the controls of both machine number lists; only the machine name list has its own, with a
// lower grid.
constexpr ui::Besturing kControlePlanweekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kControleRasterBreedte, 2535 },
    { Soort::Knop, "Command1", 0, 2880, 2640, 975, 255, "&Afsluiten" },
};
constexpr ui::Besturing kControleNaamBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kControleRasterBreedte, 2295 },
    { Soort::Knop, "Command1", 0, 2640, 2520, 975, 255, "&Afsluiten" },
};

constexpr ui::SchermOntwerp kControlePlanweekOntwerp { schermnaam::ControlePlanweek, "Controle Planweek",
    kControleBreedte, 2940, kControlePlanweekBesturingen, true };
constexpr ui::SchermOntwerp kControleNummers1Ontwerp { schermnaam::ControleMachineNummers1,
    "Controle MachineNummers 1", kControleBreedte, 2925, kControlePlanweekBesturingen, true };
constexpr ui::SchermOntwerp kControleNaamOntwerp { schermnaam::ControleMachineNaam, "Contole MachineNaam",
    kControleBreedte, 2850, kControleNaamBesturingen, true };
constexpr ui::SchermOntwerp kControleNummers2Ontwerp { schermnaam::ControleMachineNummers2,
    "Controle MachineNummers 2", kControleBreedte, 2925, kControlePlanweekBesturingen, true };

const ui::SchermOntwerp& ontwerpVan(MachineControle soort)
{
    // Nummers2 leaves the switch and takes the return below it, so every path gives a design.
    switch (soort) {
    case MachineControle::Planweek:
        return kControlePlanweekOntwerp;
    case MachineControle::Nummers1:
        return kControleNummers1Ontwerp;
    case MachineControle::Naam:
        return kControleNaamOntwerp;
    case MachineControle::Nummers2:
        break;
    }
    return kControleNummers2Ontwerp;
}

} // namespace

MachineControleLijst::MachineControleLijst(
    MachineControle soort, const menu::Opening& opening, QWidget* parent)
    : LijstScherm(ontwerpVan(soort), 1, opening, parent)
    , soort_(soort)
{
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

MachineControleLijst::~MachineControleLijst() = default;

void MachineControleLijst::Laad()
{
    if (soort_ == MachineControle::Planweek)
        RichtRasterIn(kPlanweekKolommen);
    else
        RichtRasterIn(kMachineKolommen);
    GridFocus();
    // Queued, so that Laad returns before the scan starts. Qt drops the call when this screen is
    // destroyed before its turn comes.
    QMetaObject::invokeMethod(
        this, [this] { Controleer(); }, Qt::QueuedConnection);
}

void MachineControleLijst::Controleer()
{
    // The screen may have been closed between the queueing and this call, and a scan that handles
    // events must not be started a second time.
    if (bezig_ || gesloten_)
        return;
    bezig_ = true;
    QPointer<MachineControleLijst> zelf(this);
    QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
    // The order matters: zelf becomes null when the screen is destroyed, and only while it is set
    // may the member gesloten_ be read.
    auto open = [&] { return zelf && !gesloten_; };
    try {
        VoerControleUit(soort_,
            { [&](int aantal) {
                 if (!balk)
                     return;
                 Hoofdvenster().ZetVoortgangOpPanel3(*balk);
                 // The bar starts at 1, so with aantal 10 ten steps bring it to its maximum of 11.
                 // With aantal 0 the maximum is still 1.
                 balk->setMaximum(aantal + 1);
                 balk->setValue(1);
                 balk->show();
             },
                [&](int) {
                    if (balk)
                        balk->setValue(balk->value() + 1);
                    // The screen can be closed while these events are handled, so open() is asked
                    // after them and its answer goes back to the scan.
                    Hoofdvenster().DoEvents();
                    return open();
                },
                [&](const ControleVondst& v) {
                    if (open())
                        VoegRegelToe(v);
                } });
    } catch (const std::exception&) {
        // The rows found so far stay in the list.
    }
    // Uses only the local pointer, so it can stand before the test whether the screen still
    // exists.
    if (balk)
        balk->hide();
    if (!open())
        return;
    bezig_ = false;
    // Takes off the empty row that VoegRegelToe keeps below the findings: headings, three findings
    // and the empty row make five rows, and four remain. At two rows nothing is taken off. The
    // machine name list keeps its empty row.
    if (soort_ != MachineControle::Naam) {
        if (MSHFlexGrid1->Rows() > 2)
            MSHFlexGrid1->setRows(MSHFlexGrid1->Rows() - 1);
        Hoofdvenster().VerwijderMededeling();
    }
}

void MachineControleLijst::VoegRegelToe(const ControleVondst& v)
{
    // The n-th finding stands in row n; one empty row stays below the last.
    ++vondsten_;
    MSHFlexGrid1->setRows(MSHFlexGrid1->Rows() + 1);
    ZetCel(vondsten_, 0, std::to_string(vondsten_));
    for (int k = 0; k < 4; ++k)
        ZetCel(vondsten_, k + 1, v[static_cast<size_t>(k)]);
    // The plan week list enters the cell for its first finding only, the others for each finding.
    if (clsmshflexgrid && (soort_ != MachineControle::Planweek || vondsten_ == 1))
        clsmshflexgrid->fg_EnterCell();
}

void MachineControleLijst::VerbergVoortgang()
{
    if (QProgressBar* balk = Hoofdvenster().Voortgangsbalk())
        balk->hide();
}

bool MachineControleLijst::sluitScherm()
{
    // The machine-kind list cannot be closed by its button while it checks.
    if (soort_ == MachineControle::Naam && bezig_)
        return false;
    return LijstScherm::sluitScherm();
}

void MachineControleLijst::closeEvent(QCloseEvent* event)
{
    // The flag is set before the base class handles the event, so that a running Controleer sees
    // it at its next step. For the machine name list the bar is left to Controleer, which hides it
    // when the scan returns.
    if (!gesloten_) {
        gesloten_ = true;
        if (soort_ != MachineControle::Naam)
            VerbergVoortgang();
    }
    LijstScherm::closeEvent(event);
}

void MachineControleLijst::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::F1)
        ToonSchermHelp();
}

bool MachineControleLijst::VoorToets(int toets)
{
    // Nothing in the list is edited: the keys only move the cursor.
    return toets != vk::Up && toets != vk::Down && toets != vk::Left && toets != vk::Right
        && toets != vk::PageUp && toets != vk::PageDown && toets != vk::Home && toets != vk::End
        && toets != vk::Tab && toets != vk::F1 && toets != vk::Escape;
}

} // namespace tkr::service
