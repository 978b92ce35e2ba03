/*
 * Shows one agenda message in a text box that fills the window. The constructor keeps its own copy
 * of the text and builds the box; the text goes in only when the window is first shown.
 */
#include "service/agenda/screens/frmAgendaGegevens.h"

#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>

namespace tkr::service {

namespace {

constexpr ui::Besturing kAgendaGegevensBesturingen[] = {
    { ui::Soort::Eigen, "Text1", -1, 0, 0, 4215, 4215 },
};
constexpr ui::SchermOntwerp kAgendaGegevensOntwerp { schermnaam::AgendaGegevens, "Agendagegevens", 4170, 4230,
    kAgendaGegevensBesturingen, /*zonderVensterknoppen=*/true };

} // namespace

frmAgendaGegevens::frmAgendaGegevens(const schermnaam::AgendaBericht& bericht, QWidget* parent)
    : QWidget(parent)
    , bericht_(bericht.tekst)
{
    // The design table names Text1 as a control of the screen's own kind, so this function
    // supplies the widget that Neem then looks up by the same name.
    const ui::Besturingen b = ui::BouwScherm(this, kAgendaGegevensOntwerp,
        [](const ui::Besturing&, QWidget* ouder) { return new QPlainTextEdit(ouder); });
    Text1 = b.Neem<QPlainTextEdit>("Text1");
    Text1->setFont(QFont("MS Sans Serif", 10));
    setBackgroundRole(QPalette::Window);
}

void frmAgendaGegevens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears again; the flag keeps Form_Load to the
    // first one.
    if (!geladen_) {
        geladen_ = true;
        Form_Load();
    }
}

void frmAgendaGegevens::Form_Load()
{
    Text1->setPlainText(QString::fromStdString(bericht_));
}

} // namespace tkr::service
