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

// The report form's remarks box, of whichever kind of text box it is.
void ZetOpmerking(QWidget* vak, const QString& tekst)
{
    if (auto* regel = qobject_cast<QLineEdit*>(vak))
        regel->setText(tekst);
    else if (auto* tekstVak = qobject_cast<QTextEdit*>(vak))
        tekstVak->setPlainText(tekst);
    else if (auto* platteTekst = qobject_cast<QPlainTextEdit*>(vak))
        platteTekst->setPlainText(tekst);
}

} // namespace

frmAgendaGegevens::frmAgendaGegevens(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(this, kAgendaGegevensOntwerp,
        [](const ui::Besturing&, QWidget* ouder) { return new QPlainTextEdit(ouder); });
    Text1 = b.Neem<QPlainTextEdit>("Text1");
    Text1->setFont(QFont("MS Sans Serif", 10));
    setBackgroundRole(QPalette::Window);
}

void frmAgendaGegevens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!geladen_) {
        geladen_ = true;
        Form_Load();
    }
}

void frmAgendaGegevens::Form_Load()
{
    const QString bericht = QString::fromStdString(bericht_);
    Text1->setPlainText(bericht);
    QWidget* formulier = menu::GeladenScherm(schermnaam::PreServiceRapport);
    if (!formulier)
        return;
    // The report form carries the message into the report as its remarks.
    if (QWidget* opmerking = formulier->findChild<QWidget*>("Text1_13"))
        ZetOpmerking(opmerking, bericht);
    // The view stands directly under the form, once the main window has placed it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* formulier = menu::GeladenScherm(schermnaam::PreServiceRapport);
            QWidget* venster = module1ext::SchermVenster(this);
            if (!formulier || venster == this)
                return;
            const QWidget* onder = module1ext::SchermVenster(formulier);
            venster->move(onder->x(), onder->y() + onder->height());
        },
        Qt::QueuedConnection);
}

} // namespace tkr::service
