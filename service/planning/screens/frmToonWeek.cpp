/*
 * Asks for a first and a last plan week and stores them as the planning period. Form_Load fills
 * the two week fields from the stored period, and from then on the key handlers of the plain and
 * the masked box decide key by key whether OK is enabled. Command1_Click first takes over a week
 * still being typed, then lets Command1_KeyDown store or close. Whether the screen is still loaded
 * afterwards tells it if the planning overview must be rebuilt.
 */
#include "service/planning/screens/frmToonWeek.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/planning/Planningsperiode.h"
#include "service/records/Planning.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace tkr::service {

namespace {

constexpr auto kToonWeekBesturingen
    = WeekBesturingen("Toon vanaf deze Week", "Toon t/m deze Week", 1800, 1800, 2500);
constexpr ui::SchermOntwerp kToonWeekOntwerp { schermnaam::ToonWeek, "Selectie planningsperiode", 3800, 600,
    kToonWeekBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmToonWeek::frmToonWeek(QWidget* parent)
    : WeekScherm(kToonWeekOntwerp, parent)
{
}

void frmToonWeek::Form_Load()
{
    // When no period can be read, both fields start from a default Planningsperiode.
    const Planningsperiode periode = ToonWeek::Lees().value_or(Planningsperiode {});
    Week[0].ToonWeek(periode.van);
    Week[1].ToonWeek(periode.tot);
    ZetOK(false);
    Week[0].Text1->setFocus();
}

void frmToonWeek::ZetOK(bool aan)
{
    Command1[0]->setEnabled(aan);
}

void frmToonWeek::Sluit()
{
    // The dialog's own close, the last thing what asked for it does: refused, it stands in
    // front as it was, and the click that follows finds it still loaded.
    (void)menu::ProbeerSchermTeSluiten(this);
}

void frmToonWeek::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index == 1) {
        Sluit();
        return;
    }
    // The enabled state is tested here as well, because this method can be called with Enter
    // whatever the button shows.
    if (index != 0 || !Command1[0]->isEnabled())
        return;
    PeriodeUitkomst uitkomst;
    try {
        // A failure while storing becomes a message and the screen stays open, so the typed weeks
        // are not lost.
        uitkomst = SlaPlanningsperiodeOp(Week[0].Week(), Week[1].Week());
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 1);
        return;
    }
    switch (uitkomst) {
    case PeriodeUitkomst::Volgorde:
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        return;
    // Five characters make a full week. If the first week has them, the second is the one to
    // complete; otherwise the focus goes to the first, also when both are short.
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
    // Still loaded means that nothing was stored or that the close was refused, so the overview is
    // left as it is.
    if (menu::GeladenScherm(schermnaam::ToonWeek))
        return;
    // Closed: the overview lists by the period now stored, on view again.
    if (menu::ProbeerSchermTeSluiten(schermnaam::PlanWeekOverzicht))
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
    // The digit that starts the typing is handed on here, with a numeric keypad code first brought
    // back to the ordinary digit.
    if (begonnen)
        w.BeginTypen(static_cast<char>(vk::ZonderNumeriekBlok(toets)));
    ZetOK(!begonnen && w.Text1->cursorPosition() == 5);
    // Only digits and Backspace are typed into a week.
    const bool genomen = begonnen || (!e->text().isEmpty() && toets != vk::Backspace && toets != vk::Tab);
    // A starting digit counts as taken because BeginTypen already has it; passing it on as well
    // would enter it twice.
    return genomen;
}

bool frmToonWeek::MaskEdBox1_Toets(int index, QEvent* event)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    if (event->type() == QEvent::KeyPress) {
        if (toets == vk::Enter) {
            w.TerugNaarGewoon(true);
            NaarVolgende(index);
            return true;
        }
        if (!e->text().isEmpty() && !IsCijferToets(toets) && toets != vk::Backspace)
            return true;
        return false;
    }
    // The caret is judged on release, when the press has already changed the text. Enter is left
    // out because its press has already ended the typing.
    if (event->type() != QEvent::KeyRelease || toets == vk::Enter)
        return false;
    const int caret = w.Caret();
    // At caret 3 the two digits of the week number are in, so a wrong number is emptied before the
    // rest is typed.
    if (caret == 3) {
        if (IsOngeldigWeekNummer(w.MaskerTekst().left(2).toStdString()))
            w.Leeg();
        ZetOK(false);
    } else if (caret == 5) {
        // Only completing the second week (index 1) turns OK on; completing the first leaves the
        // button as it was.
        if (index == 1 && w.Vol())
            ZetOK(true);
    } else {
        ZetOK(false);
    }
    return false;
}

void frmToonWeek::Text1_Click(int index)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    w.Text1->clear();
    w.Leeg();
}

} // namespace tkr::service
