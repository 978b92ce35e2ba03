/*
 * Builds a small screen with two buttons that share one click handler: index 0 closes the screen,
 * index 1 writes "AuditFile.xml" in the program folder. Key presses on the buttons pass through
 * the event filter, which turns them into calls to that same handler, so mouse and keyboard follow
 * one path. The outcome of a run is reported in the main window, and on success in the label as
 * well.
 */
#include "bookkeeping/auditfile/screens/frmAuditFile.h"

#include "schermnamen/Auditfile.h"
#include "common/state/MainWindowPort.h"
#include "bookkeeping/auditfile/Auditfile.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/ui/BezigVenster.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace tkr::auditfile {

namespace {

using ui::Soort;

// The number after the name is the index that Command1_Click receives, so it stays 1 for
// "Aanmaken" although that button is listed first.
constexpr ui::Besturing kAuditFileBesturingen[] = {
    { Soort::Label, "Label1", -1, 0, 120, 3495, 855, "In dit Scherm kunt u de auditfile aanmaken" },
    // "Aanmaken" first: it takes the focus, since any key on "Afsluiten" closes the screen.
    { Soort::Knop, "Command1", 1, 2640, 1200, 975, 375, "Aanmaken" },
    { Soort::Knop, "Command1", 0, 1800, 1200, 855, 375, "Afsluiten" },
};

constexpr ui::SchermOntwerp kAuditFileOntwerp { schermnaam::AuditFile, "AuditFile", 3690, 1650,
    kAuditFileBesturingen, true };

} // namespace

frmAuditFile::frmAuditFile(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(this, kAuditFileOntwerp);
    Label1 = b.Neem<QLabel>("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_Click(i); });
    // The count of 2 passed to Knoppen matches the size of Command1; a third button needs both
    // raised.
    std::copy(knoppen.begin(), knoppen.end(), Command1.begin());
}

void frmAuditFile::Command1_Click(int index)
{
    if (index == 0) {
        module1ext::SchermVenster(this)->close();
        return;
    }
    bool gelukt = false;
    {
        // The inner block ends the life of bezig before the result is reported, whether the
        // writing succeeds or throws.
        ui::BezigVenster bezig(window());
        try {
            gelukt = MaakAuditFile(
                db::DatabaseConnectie(), std::filesystem::path(App::Path()) / "AuditFile.xml");
        } catch (const std::exception&) {
            // An exception takes the same route as a false result, so both give the one failure
            // message.
            gelukt = false;
        }
    }
    if (!gelukt) {
        Hoofdvenster().Mededeling("De auditfile kon niet worden aangemaakt.", Rood, Wit, 0);
        return;
    }
    Label1->setText("De auditfile is nu aangemaakt.");
    Hoofdvenster().Mededeling("De auditfile is nu aangemaakt.", Groen, Zwart, 0);
}

bool frmAuditFile::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i]) {
                const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
                // Any key on "Afsluiten", and Esc on either button, closes the screen.
                if (i == 0 || toets == vk::Escape) {
                    Command1_Click(0);
                    return true;
                }
                // Only index 1 gets this far, since index 0 has already returned; other keys go on
                // to QWidget.
                if (toets == vk::Enter) {
                    Command1_Click(1);
                    return true;
                }
            }
    return QWidget::eventFilter(object, event);
}

void RegistreerAuditFileScherm()
{
    menu::RegistreerScherm(schermnaam::AuditFile, [] { return new frmAuditFile; });
}

} // namespace tkr::auditfile
