#include "service/planning/screens/frmPlanWeek.h"

#include "common/schermnamen/Service.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "service/history/ServiceOpslag.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/planning/PlanWeken.h"
#include "service/planning/Planningsperiode.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceGedeeld.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr ui::Besturing kPlanWeekBesturingen[] = {
    { Soort::Label, "Label1", 0, 0, 0, 2295, 255, "ServiceBeurt 1 in PlanWeek" },
    { Soort::Label, "Label1", 1, 0, 240, 2295, 255, "ServiceBeurt 2 in PlanWeek" },
    { Soort::Tekstvak, "Text1", 0, 2400, 0, 615, 285 },
    { Soort::Tekstvak, "Text1", 1, 2400, 240, 615, 285 },
    { Soort::Eigen, "MaskEdBox1", 0, 2400, 0, 615, 255 },
    { Soort::Eigen, "MaskEdBox1", 1, 2400, 240, 615, 255 },
    { Soort::Knop, "Command1", 0, 3120, 0, 1095, 255, "OK" },
    { Soort::Knop, "Command1", 1, 3120, 240, 1095, 255, "Afsluiten" },
};
constexpr ui::SchermOntwerp kPlanWeekOntwerp { schermnaam::PlanWeekInvoer, "Planning ServiceBeurt(en)", 4350,
    600, kPlanWeekBesturingen, /*zonderVensterknoppen=*/true };

// The plan-week entry completes a new service visit: in the mode "Invoeren", or for a
// customer chosen from the agenda.
bool bijServiceBezoek()
{
    return BewerkModus == "Invoeren" || KlantUitAgenda == -1;
}

// The home screen and the service entry take input, or not.
void zetServiceSchermenAan(bool aan)
{
    if (auto* thuis = frmServicePlanning::Instantie())
        thuis->setEnabled(aan);
    if (QWidget* invoer = menu::GeladenScherm(schermnaam::ServiceInvoer))
        invoer->setEnabled(aan);
}

} // namespace

frmPlanWeek::frmPlanWeek(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kPlanWeekOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<size_t>(i);
        Label1[n] = b.Neem<QLabel>("Label1", i);
        Week[n] = WeekVak(b.Neem<QLineEdit>("Text1", i), b.Neem<ui::MaskEdit>("MaskEdBox1", i));
        Week[n].Text1->installEventFilter(this);
        Week[n].MaskEdBox1->installEventFilter(this);
        // The plain box under the masked box always holds the masked text.
        connect(Week[n].MaskEdBox1, &QLineEdit::textChanged, this,
            [this, n](const QString& tekst) { Week[n].Text1->setText(tekst); });
    }
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    Command1 = { knoppen[0], knoppen[1] };
    setTabOrder(Week[0].Text1, Week[1].Text1);
    setTabOrder(Week[1].Text1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
}

frmPlanWeek::~frmPlanWeek() = default;

void frmPlanWeek::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void frmPlanWeek::Form_Load()
{
    if (bijServiceBezoek())
        zetServiceSchermenAan(false);
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        HuidigKlantNummer = thuis->KlantWaarde(0);
    PlanWeekPaar weken;
    try {
        Klanten().GetKlanten(HuidigKlantNummer, 0);
        weken = SplitsPlanWeken(LeesPlanWeken(HuidigKlantNummer));
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    PlanWeek1.clear();
    PlanWeek2.clear();
    Week[0].ToonWeek(weken.week1);
    Week[1].ToonWeek(weken.week2);
    PlanWeekInvoer1 = Week[0].Week();
    PlanWeekInvoer2 = Week[1].Week();
    Week[0].Text1->setFocus();
}

void frmPlanWeek::closeEvent(QCloseEvent* event)
{
    // Whichever way the screen goes, the screens it held take input again.
    zetServiceSchermenAan(true);
    QWidget::closeEvent(event);
}

void frmPlanWeek::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index == 0)
        OK();
    else if (index == 1)
        Afsluiten();
}

void frmPlanWeek::OK()
{
    Hoofdvenster().VerwijderMededeling();
    const std::string week1 = Week[0].Week();
    const std::string week2 = Week[1].Week();
    if (!WeekOpslaanbaar(week1) || !WeekOpslaanbaar(week2)) {
        Hoofdvenster().Mededeling(kOnvolledigeWeekMelding, Groen, Zwart, 0);
        return;
    }
    if (!WekenInVolgorde(week1, week2)) {
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        return;
    }
    try {
        SlaPlanWekenOp(week1, week2);
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 1);
        return;
    }
    const bool bezoek = bijServiceBezoek();
    menu::OntlaadScherm(this);
    if (bezoek)
        ServiceInvoerenofAanpassen("SB");
}

void frmPlanWeek::Afsluiten()
{
    // A service entry that waits for the weeks is dropped unstored.
    if (QWidget* invoer = menu::GeladenScherm(schermnaam::ServiceInvoer))
        menu::OntlaadScherm(invoer);
    menu::OntlaadScherm(this);
}

bool frmPlanWeek::Text1_Toets(int index, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    WeekVak& w = Week[static_cast<size_t>(index)];
    if (IsCijferToets(toets)) {
        w.BeginTypen(static_cast<char>(vk::ZonderNumeriekBlok(toets)));
        return true;
    }
    if (toets == vk::Enter) {
        if (index == 0) {
            Week[1].Text1->setFocus();
        } else {
            Command1[0]->setEnabled(true);
            Command1[0]->setFocus();
        }
        return true;
    }
    if (toets == vk::Escape) {
        Afsluiten();
        return true;
    }
    if (e->text().isEmpty() || toets == vk::Tab)
        return false;
    // A plain box can only be shortened: every character but Backspace goes.
    Command1[0]->setEnabled(!w.Text1->text().contains('_'));
    return toets != vk::Backspace;
}

bool frmPlanWeek::MaskEdBox1_Toets(int index, QEvent* event)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    if (event->type() == QEvent::FocusIn) {
        w.KrijgtFocus();
        return false;
    }
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    if (event->type() == QEvent::KeyRelease) {
        if (toets != vk::Enter)
            ControleerTypen(index);
        return false;
    }
    if (toets == vk::Enter) {
        w.TerugNaarGewoon(false);
        if (index == 0) {
            Week[1].Text1->show();
            Week[1].Text1->setFocus();
        } else {
            Command1[0]->setEnabled(true);
            Command1[0]->setFocus();
        }
        return true;
    }
    if (toets == vk::Backspace) {
        CijfersToegestaan = true;
        return false;
    }
    if (IsCijferToets(toets))
        return !CijfersToegestaan;
    return !e->text().isEmpty();
}

void frmPlanWeek::ControleerTypen(int index)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    // The first week after the second week typed: said at once, and no more digits until
    // Backspace.
    const auto eerste = JaarWeekGetal(Week[0].Week());
    const auto tweede = JaarWeekGetal(Week[1].MaskerTekst().toStdString());
    if (eerste && tweede && *eerste > *tweede) {
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        CijfersToegestaan = false;
        return;
    }
    const int caret = w.Caret();
    if (caret == 3 && IsOngeldigWeekNummer(w.MaskerTekst().left(2).toStdString())) {
        w.Leeg();
        return;
    }
    if (caret == 5) {
        if (JaartalToegestaan(Week[0].Week(), HuidigJaarTweeCijfers()))
            Command1[0]->setEnabled(true);
        else if (!Week[0].Week().empty())
            Hoofdvenster().Mededeling(kJaartalMelding, Groen, Zwart, 0);
    }
}

bool frmPlanWeek::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    const bool toets = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    for (int i = 0; i < 2; ++i) {
        WeekVak& w = Week[static_cast<size_t>(i)];
        if (object == w.Text1 && toets)
            return Text1_Toets(i, event);
        if (object == w.MaskEdBox1 && (toets || type == QEvent::FocusIn))
            return MaskEdBox1_Toets(i, event);
    }
    if (type == QEvent::KeyPress)
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
                if (code == vk::Enter) {
                    Command1_KeyDown(i, code);
                    return true;
                }
                return false;
            }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::service
