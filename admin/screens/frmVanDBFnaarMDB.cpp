/*
 * Lets the user pick a folder, converts the dbf administrations in it to mdb databases and then
 * upgrades the open administration. The drive and folder lists are driven by one MapLijsten
 * object, whose current folder is the only record of the choice; its callbacks update the labels,
 * and Pad() reads it when a run starts. Clicks and keys on the buttons meet in Command1_KeyDown,
 * which closes the screen or calls Converteer. Converteer closes the program's database before the
 * run and reopens it after the upgrade, so the order of its steps matters.
 */
#include "admin/screens/frmVanDBFnaarMDB.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "admin/convert/ConvertDBFtoMDB.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/BezigVenster.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MapLijsten.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/WachtendeInvoer.h"
#include "schermnamen/Administratie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/OpenDagboek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace tkr::admin {

namespace fs = std::filesystem;

namespace {

const char* kUitleg = "Geef  hieronder aan waar de databases staan die u wilt converteren. Als u meerdere "
                      "databases heeft, geef dan de "
                      "map aan waarin al die databases staan. PEV stelt die map standaard in op "
                      "C:\\PEV\\Data. Wanneer u die map "
                      "hieronder opzoekt en op Converteren drukt, dan wordt van iedere database in iedere "
                      "submap een mdb-database "
                      "gemaakt. Deze database is een volledige copy van de dbf-tabellen. Verder zijn deze "
                      "mdb-databases aangepast "
                      "voor optimale werking in TKR2010. LET OP: de nieuwe databases komen dus in dezelfde "
                      "mappen als de oude "
                      "databases. Als u C:\\PEV\\Data heeft gekozen, dan komen de nieuwe databases dus in "
                      "dezelfde submappen. "
                      "Bovendien worden de mdb-databases zelf steds opnieuw overschreven als u de conversie "
                      "nogmaals uitvoert.";
// Shown when the screen opens; kPlaatsGekozen takes its place once a folder is opened, an
// available drive is chosen or ZetPad succeeds.
const char* kPlaatsVooraf
    = "De conversie vindt plaats in de onderstaande map en submappen als u op converteren klikt.";
const char* kPlaatsGekozen
    = "De conversie vindt plaats in de map die u hieronder hebt aangeklikt als u op converteren klikt.";

using ui::Soort;

// The number after each name is -1 for a control that stands alone and the array index for Label1
// and Command1. Names and indexes must match those the constructor asks for. The controls ending
// in false start hidden, and later code shows them.
constexpr ui::Besturing kConversieBesturingen[] = {
    { Soort::Label, "Label1", 0, 360, 120, 6975, 1815 },
    { Soort::Label, "Label1", 1, 360, 2040, 6975, 255 },
    { Soort::Keuzelijst, "Drive1", -1, 360, 2280, 1935, 315 },
    { Soort::Lijst, "Dir1", -1, 2280, 2280, 3015, 315 },
    { Soort::Voortgang, "ProgressBar1", -1, 360, 2520, 4935, 330, "", false },
    { Soort::Tekstvak, "Text1", -1, 360, 2880, 4935, 285, "", false },
    { Soort::Knop, "Command1", 0, 6000, 2400, 1215, 255, "Converteren" },
    { Soort::Knop, "Command1", 1, 6000, 2640, 1215, 255, "Afsluiten" },
};

constexpr ui::SchermOntwerp kConversieOntwerp { schermnaam::VanDBFnaarMDB,
    "Converteren van DBF naar mdb-databases", 7545, 3210, kConversieBesturingen, true };

} // namespace

frmVanDBFnaarMDB::frmVanDBFnaarMDB(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(this, kConversieOntwerp);
    for (int i = 0; i < 2; ++i)
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
    Label1[0]->setText(kUitleg);
    Drive1 = b.Neem<QComboBox>("Drive1");
    Dir1 = b.Neem<QListWidget>("Dir1");
    ProgressBar1 = b.Neem<QProgressBar>("ProgressBar1");
    Text1 = b.Neem<QLineEdit>("Text1");
    Text1->setReadOnly(true);
    // A click is passed on as Enter, so mouse and keyboard share one path; i is 0 for Converteren
    // and 1 for Afsluiten.
    const auto knoppen = b.Knoppen(this, 2, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    // The 2 asked for above must equal the size of Command1, since the copy does not check for
    // room.
    std::copy(knoppen.begin(), knoppen.end(), Command1.begin());
    Drive1->installEventFilter(this);

    mappen_ = new ui::MapLijsten(Drive1, Dir1);
    // When Toon fails the place label keeps its text, but the path line is refreshed either way
    // from the folder the lists really hold.
    mappen_->opOpenen = [this](const fs::path& map) {
        if (mappen_->Toon(map))
            zetPlaats(kPlaatsGekozen);
        toonGekozenPad();
    };
    // Every key in the folder list shows the chosen path; Esc closes the screen.
    mappen_->opToets = [this](int) { toonGekozenPad(); };
    mappen_->opEsc = [this] { sluit(); };
    mappen_->opDrive = [this](bool beschikbaar) {
        // The earlier message goes first, so a notice about an unavailable drive disappears once
        // an available one is chosen.
        Hoofdvenster().VerwijderMededeling();
        if (beschikbaar)
            zetPlaats(kPlaatsGekozen);
        else
            Hoofdvenster().Mededeling("Deze drive is momenteel niet beschikbaar.", Groen, Zwart, 0);
    };

    // The lists start at the process's current folder.
    mappen_->Toon(fs::current_path());
    zetPlaats(kPlaatsVooraf);
}

frmVanDBFnaarMDB::~frmVanDBFnaarMDB() = default;

void frmVanDBFnaarMDB::zetPlaats(const char* tekst)
{
    Label1[1]->setText(tekst);
}

fs::path frmVanDBFnaarMDB::Pad() const
{
    return mappen_->Map();
}

// Throws before the label changes when the folder cannot be shown. Unlike a choice in the list, it
// leaves Text1 alone.
void frmVanDBFnaarMDB::ZetPad(const fs::path& map)
{
    if (!mappen_->Toon(map))
        throw std::runtime_error("geen map");
    zetPlaats(kPlaatsGekozen);
}

void frmVanDBFnaarMDB::toonGekozenPad()
{
    Text1->setText(QString::fromStdString("Gekozen pad: " + mappen_->Map().string()));
    Text1->show();
}

// Escape closes the screen from either button; Enter converts for index 0 and closes for index 1.
// Other keys do nothing.
void frmVanDBFnaarMDB::Command1_KeyDown(int index, int toets)
{
    if (toets == vk::Escape) {
        sluit();
        return;
    }
    if (toets != vk::Enter)
        return;
    if (index == 1) {
        sluit();
        return;
    }
    // A run in progress shows its banner; a second press waits for it.
    if (Hoofdvenster().PanelText(3).substr(0, 34) == std::string(kMeldingConversieBezig).substr(0, 34))
        return;
    Converteer();
}

void frmVanDBFnaarMDB::Converteer()
{
    Hoofdvenster().Mededeling(kMeldingConversieBezig, Groen, Zwart, 0);
    module1ext::SluitDatabase();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The maximum is k - 1, so with k = 4 the bar is full at i = 3. The test for k > 0 keeps the
    // unsigned subtraction from wrapping round at zero. Events run at each call, so a button press
    // can arrive in mid-run; the banner test in Command1_KeyDown turns a second Converteren away.
    const auto resultaat = ConverteerAdministraties(Pad(), [this](size_t i, size_t k) {
        ui::LaatGebeurtenissenLopen();
        ProgressBar1->setMaximum(static_cast<int>(k > 0 ? k - 1 : 0));
        ProgressBar1->setValue(static_cast<int>(i));
    });
    ProgressBar1->hide();
    // The open administration is brought to the current layout and opened again.
    {
        ProgrammaKiezerOmgeving omgeving;
        ui::BezigVenster bezigVenster;
        omgeving.bezigMelder = [&](bool bezig) { bezigVenster.Zet(window(), bezig); };
        omgeving.Bezig(true);
        PasHuidigeDatabaseAan(menu::OpenDagboekverschil());
        omgeving.Bezig(false);
    }
    module1ext::HeropenDatabase();
    // Posted last, because an upgrade through PasAanMetVoortgang puts up and clears messages of
    // its own.
    Hoofdvenster().Mededeling(
        resultaat.Melding(), resultaat.gelukt() ? Groen : Rood, resultaat.gelukt() ? Zwart : Wit, 0);
}

// Returning true consumes the key, so the control does not handle it as well; Enter on Drive1 and
// all other keys go on to the base class.
bool frmVanDBFnaarMDB::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (object == Drive1 && toets == vk::Escape) {
            sluit();
            return true;
        }
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i] && (toets == vk::Enter || toets == vk::Escape)) {
                Command1_KeyDown(static_cast<int>(i), toets);
                return true;
            }
    }
    return QWidget::eventFilter(object, event);
}

void frmVanDBFnaarMDB::closeEvent(QCloseEvent* event)
{
    // Messages stand in the main window, not on this screen, so they would outlive it if not
    // removed here.
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

// The screen closes with its window.
bool frmVanDBFnaarMDB::sluit()
{
    return module1ext::SchermVenster(this)->close();
}

} // namespace tkr::admin
