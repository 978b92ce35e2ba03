/*
 * Empties and cleans the booking file, and switches or reopens its periods, from one screen with
 * nine buttons. A click and an Enter key both end in Command1_KeyDown, which picks the action by
 * button index and leaves the work on the records to MutatieBestandBeheer. Emptying takes two
 * presses on the same button: the first leaves a backup archive in backup_ and the button's index
 * in gewapend_, the second uses both up. Exceptions from the record code end as red messages in
 * the main window.
 */
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "maintenance/screens/BezigBlok.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "maintenance/backup/BackupActie.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Onderhoud.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <ctime>

namespace tkr::onderhoud {

namespace fs = std::filesystem;

namespace {

void groen(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

// The backup name is built from the current database name and the local time of the press, so a
// new first press asks for a name of its own moment.
std::string nuNaam()
{
    const std::time_t nu = std::time(nullptr);
    std::tm t {};
    localtime_r(&nu, &t);
    return MutatieBestandBeheer::BackupNaam(HuidigeDatabaseNaam, t);
}

using ui::Soort;

// The label numbers cross the frame numbers: Label1 stands at height 1560, inside Frame2, and
// explains cleaning, while Label2 stands at 360, inside Frame1, and explains emptying.
const char* kLabel1
    = "Wanneer u hiervoor kiest, dan worden nu alle boekingen met bedrag 0 (muv de facturen) "
      "verwijderd. Uit voorzorg maakt TKR2010 eerst een backup van het mutatiebestand. voor u.";
const char* kLabel2
    = "Wanneer u hiervoor kiest, dan worden alle boekingen verwijderd en het jaartotaal wel resp. "
      "niet naar het vorig jaar verplaatst. Uit voorzorg  maakt TKR2010 een backup van het "
      "mutatiebestand.";
const char* kLabel3
    = "Hier kunt u  periodes aan- dan wel uitzetten. Wanneer u de periodes aanzet, dan ziet u in "
      "het boekingenscherm alleen de boekingen die bij de boekingsperiode horen.";
const char* kLabel4
    = "Ik wil de laatste afgesloten boekingsperiode weer openen zodat ik daar weer in kan gaan "
      "boeken en wijzigen of verwijderen";

// The frames first, so that their labels and buttons lie on top of them. Buttons 5 and
// 6 stand beside the periods frame.
constexpr ui::Besturing kBeheerBesturingen[] = {
    { Soort::Eigen, "Frame1", -1, 120, 120, 7695, 1095, "Mutatiebestand Leegmaken" },
    { Soort::Eigen, "Frame2", -1, 120, 1320, 7695, 1095, "Mutatiebestand Saneren" },
    { Soort::Eigen, "Frame3", -1, 120, 2520, 6135, 1095, "Mutatiebestand Periodes Aanzetten of uitzetten" },
    { Soort::Eigen, "Frame4", -1, 120, 3720, 7695, 1095, "Mutatiebestand Gesloten Periodes openen " },
    { Soort::Label, "Label2", -1, 240, 360, 5655, 795 },
    { Soort::Label, "Label1", -1, 240, 1560, 5655, 795 },
    { Soort::Label, "Label3", -1, 240, 2760, 5655, 795 },
    { Soort::Label, "Label4", -1, 240, 3960, 5655, 795 },
    { Soort::Knop, "Command1", 0, 6060, 330, 1575, 255, "&Verplaatsen" },
    { Soort::Knop, "Command1", 1, 6060, 600, 1575, 255, "Ver&wijderen" },
    { Soort::Knop, "Command1", 2, 6060, 870, 1575, 255, "&Afsluiten      " },
    { Soort::Knop, "Command1", 3, 6060, 1530, 1575, 255, "&Saneren       " },
    { Soort::Knop, "Command1", 4, 6060, 1800, 1575, 255, "&Afsluiten      " },
    { Soort::Knop, "Command1", 5, 6360, 2640, 1455, 255, "&Aanzetten    " },
    { Soort::Knop, "Command1", 6, 6360, 2910, 1455, 255, "&Afsluiten       " },
    { Soort::Knop, "Command1", 7, 6060, 3930, 1575, 255, "&Openen      " },
    { Soort::Knop, "Command1", 8, 6060, 4200, 1575, 255, "&Afsluiten      " },
};

constexpr ui::SchermOntwerp kBeheerOntwerp { schermnaam::MutatieBestandBeheer, "MutatieBestandBeheerScherm",
    8025, 5010, kBeheerBesturingen, true };

const char* kLeegNietGemaakt = "De backup is niet gemaakt. Het mutatiebestand is niet leeggemaakt.";

} // namespace

namespace {

// The recompute of the booking year's ledger totals that "Verplaatsen" runs before it
// moves them: the home screen's, inside the emptying's transaction. None while the home
// screen offers none.
MutatieBestandBeheer::HerberekenTotalen BoekjaarTotalen()
{
    // The empty function is a signal: Leegmaken tests it as a boolean and refuses to move totals
    // when it gets one.
    if (!shell::HuidigeOmgeving().boekjaarTotalen)
        return {};
    // The home screen's function is looked up again at the moment of the call, because it may have
    // gone since the check above. A false result becomes an exception, as the function itself
    // returns nothing to its caller.
    return [](db::Connection&) {
        const auto& herbereken = shell::HuidigeOmgeving().boekjaarTotalen;
        if (!herbereken || !herbereken())
            throw db::DbError(0, "de totalen van het boekjaar zijn niet berekend");
    };
}

} // namespace

frmMutatieBestandBeheer::frmMutatieBestandBeheer(const menu::Opening& opening, QWidget* parent)
    : QWidget(parent)
{
    // The frames are of kind Eigen, for which BouwScherm calls this function; it makes them group
    // boxes with the caption from the table.
    const ui::Besturingen b = ui::BouwScherm(this, kBeheerOntwerp,
        [](const ui::Besturing& r, QWidget* ouder) { return new QGroupBox(r.opschrift, ouder); });
    // The arrays count from 0 and the control names from 1, so Frame[0] is "Frame1" and Label[3]
    // is "Label4".
    for (size_t i = 0; i < 4; ++i) {
        Frame[i] = b.Neem<QGroupBox>("Frame" + std::to_string(i + 1));
        Label[i] = b.Neem<QLabel>("Label" + std::to_string(i + 1));
        Label[i]->setWordWrap(true);
        Label[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Label[0]->setText(kLabel1);
    Label[1]->setText(kLabel2);
    Label[2]->setText(kLabel3);
    Label[3]->setText(kLabel4);
    // A click is passed on as an Enter on the same index, so mouse and keyboard share one path.
    // The index is captured by value because the loop variable is gone when the click comes.
    for (size_t i = 0; i < 9; ++i) {
        Command1[i] = b.Neem<QPushButton>("Command1", static_cast<int>(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this,
            [this, i] { Command1_KeyDown(static_cast<int>(i), vk::Enter); });
    }
    Command1[5]->setDefault(true);

    // Only the section of the command code can be used; the hidden entry opens all four.
    const std::array<std::string_view, 4> codes
        = { menuknop::MutatieBestandLeegmaken, menuknop::MutatieBestandSaneren,
              menuknop::MutatieBestandPeriodes, menuknop::MutatieBestandPeriodeOpenen };
    // The rows follow the order of codes: row s holds the button indices of section s, its close
    // button included.
    const std::array<std::vector<int>, 4> knoppenVan = { { { 0, 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 } } };
    const std::array<int, 4> labelVan = { 1, 0, 2, 3 }; // Label2 explains emptying, Label1 cleaning
    // A code that matches none of the four leaves this at -1, and then nothing is disabled. With
    // MutatieBestandSaneren it becomes 1: Frame2, Label1 and buttons 3 and 4 stay usable and the
    // other three sections go grey.
    int gekozen = -1;
    const std::string& opdracht = opening.opdracht;
    for (int s = 0; s < 4; ++s)
        if (opdracht == codes[static_cast<size_t>(s)])
            gekozen = s;
    if (gekozen >= 0)
        for (int s = 0; s < 4; ++s)
            if (s != gekozen) {
                Frame[static_cast<size_t>(s)]->setEnabled(false);
                Label[static_cast<size_t>(labelVan[static_cast<size_t>(s)])]->setEnabled(false);
                for (int k : knoppenVan[static_cast<size_t>(s)])
                    Command1[static_cast<size_t>(k)]->setEnabled(false);
            }
}

// Index 0 moves the year totals, index 1 deletes without moving them. The second press counts only
// on the same button and while the archive still exists: pressing 0 and then 1 makes a second
// backup and arms 1 instead of emptying.
void frmMutatieBestandBeheer::Leegmaken(int index)
{
    const bool verplaatsen = index == 0;
    // This comes before the backup, so that no archive is made for a move that cannot be carried
    // out.
    if (verplaatsen && !BoekjaarTotalen()) {
        rood("De totalen van het boekjaar kunnen niet worden berekend. Het mutatiebestand is niet "
             "leeggemaakt.");
        return;
    }
    // The first press makes the backup and asks for a second; only that one empties.
    if (gewapend_ != index || backup_.empty() || !fs::exists(backup_)) {
        // Disarmed before the backup starts, so that a failed backup leaves no earlier archive
        // that a next press could empty on.
        gewapend_ = -1;
        backup_.clear();
        groen("TKR2010 maakt nu eerst een backup.");
        backupNaam_ = nuNaam();
        fs::path gemaakt;
        {
            // The inner braces end the busy block before the user is asked for the second press.
            BezigBlok bezig(this);
            gemaakt = backup::MaakBackupVanMutatieBestand(backupNaam_);
            if (gemaakt.empty()) {
                rood(kLeegNietGemaakt);
                return;
            }
        }
        // Arming comes last, after the archive is known to exist by name; gewapend_ and backup_
        // are set together and cleared together.
        backup_ = gemaakt;
        gewapend_ = index;
        groen("Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
        return;
    }
    // The armed state is spent before the emptying begins. Whether it succeeds, declines or
    // throws, the next press starts again with a fresh backup. The local copy keeps the path for
    // the check below.
    const fs::path gemaakt = backup_;
    gewapend_ = -1;
    backup_.clear();
    try {
        BezigBlok bezig(this);
        // The backup was already made at the first press, so the callback ignores the name it is
        // given and only answers whether that archive is still there.
        const bool geleegd = MutatieBestandBeheer::LeegMaken(
            verplaatsen, [&](const std::string&) { return fs::exists(gemaakt); }, BoekjaarTotalen());
        if (geleegd && verplaatsen)
            ToonAantalRegels();
    } catch (const std::exception& e) {
        rood(std::string("Het mutatiebestand is niet leeggemaakt: ") + e.what());
    }
}

// The number of booking lines on the home screen.
void frmMutatieBestandBeheer::ToonAantalRegels()
{
    admin::MeldAndereAdministratie();
}

// Cleaning needs one press: the backup function is handed along for the record code to use. A
// result of 0 or more, so also 0, refreshes the home screen; a negative one does not.
void frmMutatieBestandBeheer::Saneren()
{
    try {
        BezigBlok bezig(this);
        if (MutatieBestandBeheer::Saneren(backup::BackupVanMutatieBestand) >= 0)
            ToonAantalRegels();
    } catch (const std::exception& e) {
        rood(std::string("Het mutatiebestand is niet gesaneerd: ") + e.what());
    }
}

void frmMutatieBestandBeheer::Command1_KeyDown(int index, int toets)
{
    if (toets == vk::Enter) {
        switch (index) {
        case 0:
        case 1:
            Leegmaken(index);
            break;
        case 3:
            Saneren();
            break;
        case 5:
            try {
                // The caption follows the text that the switch returns; when it throws, the old
                // caption stays.
                Command1[5]->setText(QString::fromStdString(MutatieBestandBeheer::PeriodesAanOfUit()));
            } catch (const std::exception& e) {
                rood(e.what());
            }
            break;
        case 7:
            try {
                MutatieBestandBeheer::PeriodesOpenen();
            } catch (const std::exception& e) {
                rood(e.what());
            }
            break;
        // Indices 2, 4, 6 and 8 land here, the close buttons of the four sections.
        default:
            // The screen's own close: refused, it stands in front as it was.
            (void)menu::ProbeerSchermTeSluiten(this);
            return;
        }
    } else if (toets == vk::Escape) {
        (void)menu::ProbeerSchermTeSluiten(this);
    } else if (toets == 'A' && Command1[0]->isEnabled()) {
        // The letter A jumps to the first button from whichever button has the focus, but only
        // when the emptying section is in use, since a disabled button cannot take the focus.
        Command1[0]->setFocus();
    }
}

// Enter, Escape and A are handled here and kept from the button by returning true, so that an
// Enter does not also press it. Other keys, F1 among them, go on to the button in the usual way.
bool frmMutatieBestandBeheer::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i] && (toets == vk::Enter || toets == vk::Escape || toets == 'A')) {
                Command1_KeyDown(static_cast<int>(i), toets);
                return true;
            }
    }
    return QWidget::eventFilter(object, event);
}

// The key preview: F1 opens the help whatever button has the focus.
void frmMutatieBestandBeheer::keyPressEvent(QKeyEvent* event)
{
    if (vk::keyCode(*event) == vk::F1) {
        shell::ToonSchermHelp(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The message stands in the main window and not in this screen, so it would outlive the screen if
// it were not removed here.
void frmMutatieBestandBeheer::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

} // namespace tkr::onderhoud
