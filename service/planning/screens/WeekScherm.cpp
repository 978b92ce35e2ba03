/*
 * Builds a form of two week pairs and two buttons from a layout table and watches it with an event
 * filter. The filter finds the pair or button an event belongs to and passes it on, with its
 * index, to the derived screen's virtual handlers; for a key, their answer decides whether the
 * control still sees it. The load hook waits for the first show.
 */
#include "service/planning/screens/WeekScherm.h"

#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/VirtualKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tkr::service {

WeekScherm::WeekScherm(const ui::SchermOntwerp& ontwerp, QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, ontwerp, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<size_t>(i);
        Label1[n] = b.Neem<QLabel>("Label1", i);
        Week[n] = WeekVak(b.Neem<QLineEdit>("Text1", i), b.Neem<ui::MaskEdit>("MaskEdBox1", i));
        Week[n].Text1->installEventFilter(this);
        Week[n].MaskEdBox1->installEventFilter(this);
    }
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_Click(i); });
    Command1 = { knoppen[0], knoppen[1] };
    // Tab goes from the first week to the second, then to OK and Afsluiten; the masked boxes are
    // not placed in this order.
    setTabOrder(Week[0].Text1, Week[1].Text1);
    setTabOrder(Week[1].Text1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
}

void WeekScherm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing the screen again brings another show event, and a second load would
    // overwrite typed weeks. The flag goes up before the load, so a show during it cannot start
    // another.
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void WeekScherm::NaarVolgende(int index)
{
    if (index == 0) {
        // This box is hidden while its masked box is in use, and a hidden box cannot take the
        // focus.
        Week[1].Text1->show();
        Week[1].Text1->setFocus();
        return;
    }
    // A disabled button refuses the focus, so enabling comes first.
    Command1[0]->setEnabled(true);
    Command1[0]->setFocus();
}

bool WeekScherm::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    const bool toets = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    for (int i = 0; i < 2; ++i) {
        WeekVak& w = Week[static_cast<size_t>(i)];
        if (object == w.Text1 && toets)
            return Text1_Toets(i, event);
        // No return here: the release still reaches the box afterwards.
        if (object == w.Text1 && type == QEvent::MouseButtonRelease)
            Text1_Click(i);
        if (object == w.MaskEdBox1 && type == QEvent::FocusIn && ui::KrijgtFocus(object, *event))
            w.KrijgtFocus();
        if (object == w.MaskEdBox1 && toets)
            return MaskEdBox1_Toets(i, event);
    }
    if (type == QEvent::KeyPress)
        for (int i = 0; i < 2; ++i)
            if (object == Command1[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
                if (code == vk::Enter) {
                    Command1_Click(i);
                    return true;
                }
                // Esc does nothing on the buttons: "Afsluiten" is the way out.
                return code == vk::Escape;
            }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::service
