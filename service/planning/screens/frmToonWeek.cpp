#include "service/planning/screens/frmToonWeek.h"

#include "common/schermnamen/Service.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Ontwerp.h"
#include "service/planning/Planningsperiode.h"
#include "service/records/Planning.h"
#include "service/records/ServiceGedeeld.h"
#include "shell/menu/Menus.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr ui::Besturing kToonWeekBesturingen[] = {
    { Soort::Label, "Label1", 0, 0, 0, 1800, 255, "Toon vanaf deze Week" },
    { Soort::Label, "Label1", 1, 0, 240, 1800, 255, "Toon t/m deze Week" },
    { Soort::Tekstvak, "Text1", 0, 1800, 0, 615, 285 },
    { Soort::Tekstvak, "Text1", 1, 1800, 240, 615, 285 },
    { Soort::Eigen, "MaskEdBox1", 0, 1800, 0, 615, 255 },
    { Soort::Eigen, "MaskEdBox1", 1, 1800, 240, 615, 255 },
    { Soort::Knop, "Command1", 0, 2500, 0, 1095, 255, "OK" },
    { Soort::Knop, "Command1", 1, 2500, 240, 1095, 255, "Afsluiten" },
};
constexpr ui::SchermOntwerp kToonWeekOntwerp { schermnaam::ToonWeek, "Selectie planningsperiode", 3800, 600,
    kToonWeekBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmToonWeek::frmToonWeek(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kToonWeekOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<size_t>(i);
        Label1[n] = b.Neem<QLabel>("Label1", i);
        Week[n] = WeekVak(b.Neem<QLineEdit>("Text1", i), b.Neem<ui::MaskEdit>("MaskEdBox1", i));
        Week[n].Text1->installEventFilter(this);
        Week[n].MaskEdBox1->installEventFilter(this);
    }
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_Click(i); });
    Command1 = { knoppen[0], knoppen[1] };
    setTabOrder(Week[0].Text1, Week[1].Text1);
    setTabOrder(Week[1].Text1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
}

void frmToonWeek::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void frmToonWeek::Form_Load()
{
    try {
        ToonWeek().Gettoonweek(1);
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    Week[0].ToonWeek(ToonWeekVan);
    Week[1].ToonWeek(ToonWeekTot);
    ZetOK(false);
    Week[0].Text1->setFocus();
}

void frmToonWeek::ZetOK(bool aan)
{
    Command1[0]->setEnabled(aan);
}

void frmToonWeek::Sluit()
{
    menu::OntlaadScherm(this);
}

void frmToonWeek::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index == 1) {
        Sluit();
        return;
    }
    if (index != 0 || !Command1[0]->isEnabled())
        return;
    ToonWeekVan = Week[0].Week();
    ToonWeekTot = Week[1].Week();
    PeriodeUitkomst uitkomst;
    try {
        uitkomst = SlaPlanningsperiodeOp(ToonWeekVan, ToonWeekTot);
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 1);
        return;
    }
    switch (uitkomst) {
    case PeriodeUitkomst::Volgorde:
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        return;
    case PeriodeUitkomst::Onvolledig:
        // A week not typed out: the screen waits for it.
        Week[Week[0].Week().size() == 5 ? 1 : 0].Text1->setFocus();
        return;
    case PeriodeUitkomst::Opgeslagen:
        Sluit();
        return;
    }
}

void frmToonWeek::Command1_Click(int index)
{
    // A week still being typed is taken as it stands; an untouched week is kept as shown.
    for (WeekVak& w : Week)
        if (w.Typend())
            w.TerugNaarGewoon(true);
    Command1_KeyDown(index, vk::Enter);
    if (menu::GeladenScherm(schermnaam::ToonWeek))
        return;
    // Closed: the overview lists by the period now stored, on view again.
    if (QWidget* overzicht = menu::GeladenScherm(schermnaam::PlanWeekOverzicht))
        menu::OntlaadScherm(overzicht);
    menu::ToonScherm(schermnaam::PlanWeekOverzicht);
}

bool frmToonWeek::Text1_Toets(int index, QEvent* event)
{
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    WeekVak& w = Week[static_cast<size_t>(index)];
    if (event->type() != QEvent::KeyPress)
        return false;
    const bool begonnen = IsCijferToets(toets);
    if (begonnen)
        w.BeginTypen(static_cast<char>(vk::ZonderNumeriekBlok(toets)));
    ZetOK(!begonnen && w.Text1->cursorPosition() == 5);
    // Only digits and Backspace are typed into a week.
    const bool genomen = begonnen || (!e->text().isEmpty() && toets != vk::Backspace && toets != vk::Tab);
    return genomen;
}

bool frmToonWeek::MaskEdBox1_Toets(int index, QEvent* event)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    if (event->type() == QEvent::FocusIn) {
        w.KrijgtFocus();
        return false;
    }
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    if (event->type() == QEvent::KeyPress) {
        if (toets == vk::Enter) {
            w.TerugNaarGewoon(true);
            if (index == 0) {
                Week[1].Text1->show();
                Week[1].Text1->setFocus();
            } else {
                ZetOK(true);
                Command1[0]->setFocus();
            }
            return true;
        }
        if (!e->text().isEmpty() && !IsCijferToets(toets) && toets != vk::Backspace)
            return true;
        return false;
    }
    if (event->type() != QEvent::KeyRelease || toets == vk::Enter)
        return false;
    const int caret = w.Caret();
    if (caret == 3) {
        if (IsOngeldigWeekNummer(w.MaskerTekst().left(2).toStdString()))
            w.Leeg();
        ZetOK(false);
    } else if (caret == 5) {
        if (index == 1 && w.Vol())
            ZetOK(true);
    } else {
        ZetOK(false);
    }
    return false;
}

bool frmToonWeek::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    const bool toets = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    for (int i = 0; i < 2; ++i) {
        WeekVak& w = Week[static_cast<size_t>(i)];
        if (object == w.Text1 && toets)
            return Text1_Toets(i, event);
        if (object == w.Text1 && type == QEvent::MouseButtonRelease) {
            w.Text1->clear();
            w.Leeg();
        }
        if (object == w.MaskEdBox1 && (toets || type == QEvent::FocusIn))
            return MaskEdBox1_Toets(i, event);
    }
    if (type == QEvent::KeyPress)
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
                if (code == vk::Enter) {
                    // Enter acts as a click, so that the overview follows the period here too.
                    Command1_Click(i);
                    return true;
                }
                // Esc does nothing here: "Afsluiten" is the way out.
                return code == vk::Escape;
            }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::service
