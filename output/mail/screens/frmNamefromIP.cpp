#include "output/mail/screens/frmNamefromIP.h"

#include "schermnamen/Uitvoer.h"
#include "output/mail/clsResolve.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tkr::mail {

namespace {

using ui::Soort;

constexpr ui::Besturing kNaamIPBesturingen[] = {
    { Soort::Tekstvak, "Text1", 0, 240, 480, 3135, 285 },
    { Soort::Label, "Label1", -1, 240, 1080, 3135, 255 },
    { Soort::Knop, "Command1", 0, 240, 2280, 1215, 495, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 1440, 2280, 975, 495, "&Bereken" },
    { Soort::Knop, "Command1", 2, 2400, 2280, 975, 495, "&Bereken" },
};
constexpr ui::SchermOntwerp kNaamIPOntwerp { schermnaam::NamefromIP,
    "Zoek website bij IP-nummer en vice versa", 4560, 2790, kNaamIPBesturingen, true };

NaamOplosser* gOplosser = nullptr;

} // namespace

void frmNamefromIP::ZetOplosser(NaamOplosser* oplosser)
{
    gOplosser = oplosser;
}

frmNamefromIP::frmNamefromIP(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(this, kNaamIPOntwerp);
    Text1 = b.Neem<QLineEdit>("Text1", 0);
    Label1 = b.Neem<QLabel>("Label1");
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    const auto knoppen = b.Knoppen(this, 3, [this](int i) { Command1_Click(i); });
    for (size_t i = 0; i < 3; ++i)
        Command1[i] = knoppen[i];
    Text1->installEventFilter(this);
}

void frmNamefromIP::Command1_Click(int index)
{
    if (index == 0) {
        module1ext::SchermVenster(this)->close();
        return;
    }
    // Each lookup has an object of its own; the text goes as typed.
    clsResolve resolve(gOplosser ? *gOplosser : SysteemOplosser());
    resolve.ShowMessage = [this](const std::string& tekst) { ui::MsgBox(tekst, ui::vbOKOnly, {}, this); };
    const std::string invoer = Text1->text().toStdString();
    const std::string uitkomst
        = index == 1 ? resolve.GetHostNameFromIP(invoer) : resolve.GetIPFromHostName(invoer);
    Label1->setText(QString::fromStdString(uitkomst));
}

// Before a typed key is added: a text that starts with "WWW" is a host name, so only the
// name-to-address button stays usable; any other text only the address-to-name button.
void frmNamefromIP::Text1_KeyPress(int teken)
{
    const bool www = Text1->text().left(3).toUpper() == "WWW";
    Command1[1]->setEnabled(!www);
    Command1[2]->setEnabled(www);
    if (teken == vk::Escape)
        module1ext::SchermVenster(this)->close();
}

bool frmNamefromIP::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(doel, e);
    // A key the tool takes is accepted, so it goes no further up to the main window.
    const auto genomen = [e] {
        e->accept();
        return true;
    };
    const auto& k = *static_cast<QKeyEvent*>(e);
    if (doel == Text1) {
        if (const int teken = vk::asciiCode(k)) {
            Text1_KeyPress(teken);
            if (teken == vk::Escape)
                return genomen();
        }
    } else if (vk::keyCode(k) == vk::Escape) {
        module1ext::SchermVenster(this)->close();
        return genomen();
    } else if (auto* knop = qobject_cast<QPushButton*>(doel); knop && vk::keyCode(k) == vk::Enter) {
        knop->click();
        return genomen();
    }
    return QWidget::eventFilter(doel, e);
}

} // namespace tkr::mail
