/*
 * Lets the user type two plan weeks for the current customer, checks them and stores them, and
 * goes on to the service visit when the weeks belong to one. Loading fills the plain boxes from
 * storage; typing happens in the masked boxes, whose text is copied back at every change, so the
 * checks can read the plain boxes. Keys are filtered on the press and judged on the release. While
 * a visit waits, the home screen and the service entry are held, and closing releases them.
 */
#include "service/planning/screens/frmPlanWeek.h"

#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/history/ServiceOpslag.h"
#include "service/home/ServicePlanning.h"
#include "service/planning/PlanWeken.h"
#include "service/planning/Planningsperiode.h"
#include "service/records/Klanten.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace tkr::service {

namespace {

// In twips the labels end at 2295, the boxes run from 2400 to 3015 and the buttons from 3120 to
// 4215, which fits the form width of 4350.
constexpr auto kPlanWeekBesturingen
    = WeekBesturingen("ServiceBeurt 1 in PlanWeek", "ServiceBeurt 2 in PlanWeek", 2295, 2400, 3120);
constexpr ui::SchermOntwerp kPlanWeekOntwerp { schermnaam::PlanWeekInvoer, "Planning ServiceBeurt(en)", 4350,
    600, kPlanWeekBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmPlanWeek::frmPlanWeek(const Thuis& thuis, lijsten::Bewerking modus, QWidget* parent)
    : WeekScherm(kPlanWeekOntwerp, parent)
    , thuis_(thuis.terug)
{
    // Geen leaves the mode empty, so that nieuwBezoek falls back on the service entry.
    if (modus != lijsten::Bewerking::Geen)
        bezoekModus_ = modus;
    // The plain box under the masked box always holds the masked text.
    for (size_t n = 0; n < 2; ++n)
        connect(Week[n].MaskEdBox1, &QLineEdit::textChanged, this,
            [this, n](const QString& tekst) { Week[n].Text1->setText(tekst); });
}

frmPlanWeek::~frmPlanWeek() = default;

void frmPlanWeek::zetServiceSchermenAan(bool aan)
{
    // Both are told the same way: by what they handed this screen.
    Meld(thuis_, aan ? ThuisTerug::Vrij : ThuisTerug::Bezet);
    if (ServiceInvoerOmgeving* invoer = InvoerVan(invoer_))
        invoer->ZetInvoerAan(aan);
}

bool frmPlanWeek::nieuwBezoek() const
{
    // Worked out at each call, because the service entry is handed over after construction and can
    // be replaced when the screen is opened again.
    return bezoekModus_.value_or(BezoekModus(invoer_)) == lijsten::Bewerking::Invoeren;
}

bool frmPlanWeek::bijServiceBezoek() const
{
    return nieuwBezoek() || HuidigeSessie().Herkomst().agenda == -1;
}

void frmPlanWeek::Form_Load()
{
    // The other screens are held before anything is read, so they are already blocked if the read
    // fails and shows its message.
    if (bijServiceBezoek())
        zetServiceSchermenAan(false);
    PlanWeekPaar weken;
    try {
        Klanten().GetKlanten(HuidigeSessie().Klant().Nummer(), 0, nieuwBezoek());
        // The pair is assigned last: if either read throws, it keeps its initial value and the
        // screen still opens with that.
        weken = SplitsPlanWeken(LeesPlanWeken(HuidigeSessie().Klant().Nummer()));
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    HuidigeSessie().ZetWeken({}, {});
    Week[0].ToonWeek(weken.week1);
    Week[1].ToonWeek(weken.week2);
    // The session gets the weeks as the boxes give them back, trimmed and cut to five characters,
    // not as they were read.
    HuidigeSessie().ZetInvoerWeken(Week[0].Week(), Week[1].Week());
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

void frmPlanWeek::Command1_Click(int index)
{
    // A click is treated as Enter, so mouse and keyboard end in the same action.
    Command1_KeyDown(index, vk::Enter);
}

void frmPlanWeek::OK()
{
    Hoofdvenster().VerwijderMededeling();
    const std::string week1 = Week[0].Week();
    const std::string week2 = Week[1].Week();
    // The button may be enabled while a week is still incomplete, since Enter in the second week
    // enables it without a check. Both weeks are therefore tested here, each by itself first and
    // then their order.
    if (!WeekOpslaanbaar(week1) || !WeekOpslaanbaar(week2)) {
        Hoofdvenster().Mededeling(kOnvolledigeWeekMelding, Groen, Zwart, 0);
        return;
    }
    if (!WekenInVolgorde(week1, week2)) {
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        return;
    }
    try {
        SlaPlanWekenOp(week1, week2, nieuwBezoek());
    } catch (const std::exception& e) {
        // A failed store leaves the screen open with the typed weeks, and no visit follows.
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 1);
        return;
    }
    // Both values are copied before the close, because the screen may be gone afterwards and its
    // members with it. If it refuses to close, the weeks are already stored but the visit step is
    // not started.
    const bool bezoek = bijServiceBezoek();
    const InvoerVerwijzing invoer = invoer_;
    if (!menu::ProbeerSchermTeSluiten(this))
        return;
    if (bezoek)
        ServiceInvoerenofAanpassen("SB", invoer);
}

void frmPlanWeek::Afsluiten()
{
    // A service entry that waits for the weeks is dropped unstored.
    // One that stays keeps this screen too: both stand as they were.
    if (menu::ProbeerSchermTeSluiten(schermnaam::ServiceInvoer))
        (void)menu::ProbeerSchermTeSluiten(this); // its own close, the last thing it does
}

bool frmPlanWeek::Text1_Toets(int index, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    WeekVak& w = Week[static_cast<size_t>(index)];
    if (IsCijferToets(toets)) {
        // The digit starts a new week: the masked box opens with it alone, and the copy of its
        // text replaces the week that stood in the plain box.
        w.BeginTypen(static_cast<char>(vk::ZonderNumeriekBlok(toets)));
        return true;
    }
    if (toets == vk::Enter) {
        NaarVolgende(index);
        return true;
    }
    if (toets == vk::Escape) {
        Afsluiten();
        return true;
    }
    // Keys without text, such as the arrows, go on to the box. Tab does carry a character, so it
    // is named separately to keep moving the focus.
    if (e->text().isEmpty() || toets == vk::Tab)
        return false;
    // A plain box can only be shortened: every character but Backspace goes.
    Command1[0]->setEnabled(!w.Text1->text().contains('_'));
    return toets != vk::Backspace;
}

bool frmPlanWeek::MaskEdBox1_Toets(int index, QEvent* event)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    const auto* e = static_cast<QKeyEvent*>(event);
    const int toets = vk::keyCode(*e);
    // On the press the box has not yet taken the digit; on the release its text and caret are up
    // to date, so the checks run then.
    if (event->type() == QEvent::KeyRelease) {
        if (toets != vk::Enter)
            ControleerTypen(index);
        return false;
    }
    if (toets == vk::Enter) {
        // The open places are kept: "12-3_" goes back as it stands and can still be seen to be
        // incomplete.
        w.TerugNaarGewoon(false);
        NaarVolgende(index);
        return true;
    }
    if (toets == vk::Backspace) {
        // Lifts the block on digits, and the key itself still goes to the box to erase.
        CijfersToegestaan = true;
        return false;
    }
    if (IsCijferToets(toets))
        return !CijfersToegestaan;
    // Whatever else makes a character is taken here, Tab and Esc included, while arrows pass.
    return !e->text().isEmpty();
}

void frmPlanWeek::ControleerTypen(int index)
{
    WeekVak& w = Week[static_cast<size_t>(index)];
    // The first week after the second week typed: said at once, and no more digits until
    // Backspace.
    const auto eerste = JaarWeekGetal(Week[0].Week());
    // The second week comes from its masked box, so a loaded week that was not retyped plays no
    // part here; OK compares the plain boxes. Without a number for both weeks there is no
    // comparison.
    const auto tweede = JaarWeekGetal(Week[1].MaskerTekst().toStdString());
    if (eerste && tweede && *eerste > *tweede) {
        Hoofdvenster().Mededeling(kWeekVolgordeMelding, Groen, Zwart, 0);
        CijfersToegestaan = false;
        return;
    }
    // Caret 3 is just past the hyphen, as in "12-__": the two week digits are in, and "12" is
    // tested before the year is typed. A wrong number empties the box to start over.
    const int caret = w.Caret();
    if (caret == 3 && IsOngeldigWeekNummer(w.MaskerTekst().left(2).toStdString())) {
        w.Leeg();
        return;
    }
    // Caret 5 is the end of "##-##". The year test reads the first week, also when the second is
    // being typed; an empty first week gives neither the button nor a message.
    if (caret == 5) {
        if (JaartalToegestaan(Week[0].Week(), HuidigJaarTweeCijfers()))
            Command1[0]->setEnabled(true);
        else if (!Week[0].Week().empty())
            Hoofdvenster().Mededeling(kJaartalMelding, Groen, Zwart, 0);
    }
}

} // namespace tkr::service
