/*
 * Shows administrations or their archives in a grid and passes the chosen row to one
 * backup-or-restore action, whose mode is fixed when the screen opens. The folder on show, the
 * listed rows and the grid belong together: a grid row is looked up in the rows by its number, so
 * both are refilled in one go. Loading sets the folder first and then fills the grid, because the
 * filling reads that folder. Keys in the grid may close the database before the focus goes to the
 * action button, and closing the screen opens it again if it is still closed.
 */
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "common/state/Menuknoppen.h"
#include "maintenance/screens/BezigBlok.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "output/mail/MailContext.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MapLijsten.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Onderhoud.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <span>

namespace tkr::onderhoud {

namespace fs = std::filesystem;
using backup::Modus;

namespace {

// Looks for one text in another without regard to case. Both arguments are copies, so lowering
// them leaves the caller's strings alone. "/srv/DATABASE" contains "Database".
bool bevat(std::string tekst, std::string wat)
{
    auto klein = [](std::string& s) {
        // The character goes in as unsigned because tolower is undefined for negative values,
        // which bytes above 127 can be.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    klein(tekst);
    klein(wat);
    return tekst.find(wat) != std::string::npos;
}

// Strips every slash at the end but keeps a lone one, so the root stays a valid path:
// "/data/Database//" becomes "/data/Database" and "/" stays "/".
std::string zonderSlash(std::string pad)
{
    while (pad.size() > 1 && pad.back() == '/')
        pad.pop_back();
    return pad;
}

// The grid's columns by mode.
using lijsten::Uitlijning;
// Both column tables have seven entries, and MaakRaster relies on 6 being the last column in
// either mode. VulBackupRaster puts text in the first six only.
constexpr lijsten::Kolom kBackupKolommen[7] = { { "Naam", 1300, Uitlijning::Links },
    { "Boekjaar", 1000, Uitlijning::Links }, { "Bedrijf", 2000, Uitlijning::Links },
    { "Straat", 2000, Uitlijning::Links }, { "Postcode", 1100, Uitlijning::Links },
    { "Plaats", 2100, Uitlijning::Links }, { "ID", 15, Uitlijning::Links } };
constexpr lijsten::Kolom kRestoreKolommen[7] = { { "Naam", 1900, Uitlijning::Links },
    { "Jaar", 1000, Uitlijning::Links }, { "Maand", 1900, Uitlijning::Rechts },
    { "Dag", 1900, Uitlijning::Rechts }, { "Uur", 1100, Uitlijning::Rechts },
    { "Minuut", 1900, Uitlijning::Rechts }, { "ID", 15, Uitlijning::Links } };

// The columns plus 240 twips. The form's width and the grid's geometry both come from here, so
// that they stay in step with the column tables.
constexpr int rasterBreedte(std::span<const lijsten::Kolom> kolommen)
{
    return 240 + lijsten::TotaleBreedte(kolommen);
}

// The label above the lists and buttons, so that nothing covers its text. The folder
// list is four entries high, so that ".." and the folders beside it read whole.
constexpr int kMapLijstHoogte = 1215;
// The index of each Command1 entry is the number by which the code reaches it through Knop(): 0
// closes, 1 runs the action, 2 mails.
constexpr ui::Besturing kBackupBesturingen[] = {
    { ui::Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9735, 4215 },
    { ui::Soort::Label, "Label2", -1, 0, 4230, 9615, 255 },
    { ui::Soort::Keuzelijst, "Drive1", -1, 0, 4500, 1215, 315 },
    { ui::Soort::Lijst, "Dir1", -1, 1080, 4500, 3375, kMapLijstHoogte },
    { ui::Soort::Knop, "Command1", 0, 5760, 4500, 1335, 255, "&Afsluiten" },
    { ui::Soort::Knop, "Command1", 1, 7080, 4500, 1335, 255, "&Backup" },
    { ui::Soort::Knop, "Command1", 2, 8400, 4500, 1215, 255, "&Mailen" },
};

} // namespace

namespace {

// Every order other than RestoreDatabase gives backup mode.
Modus modusVan(const menu::Opening& opening)
{
    return opening.opdracht == menuknop::RestoreDatabase ? Modus::Restore : Modus::Backup;
}

// The design of the mode: its width follows the mode's columns; the caption, which
// names the administration, is set by the screen.
ui::SchermOntwerp backupOntwerp(Modus modus)
{
    const int breedte = modus == Modus::Backup ? static_cast<int>(rasterBreedte(kBackupKolommen) * 1.02)
                                               : static_cast<int>(rasterBreedte(kRestoreKolommen) * 1.015);
    // The height makes room for the taller folder list: 5000 - 315 + 1215 = 5900. The list starts
    // at 4500 and ends at 5715, which leaves 185 below it.
    return { schermnaam::BackupenRestore, "", breedte, 5000 - 315 + kMapLijstHoogte, kBackupBesturingen,
        true };
}

} // namespace

// The mode is worked out twice from the opening, because the base class needs the design before
// actie_ exists.
frmBackupenRestoreNew::frmBackupenRestoreNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(backupOntwerp(modusVan(opening)), 3, opening, parent)
    , actie_(modusVan(opening))
{
    ZetRegels({ .geenWijzigKnopMelding = true });
    const bool backup = actie_.modus() == Modus::Backup;
    setWindowTitle(QString::fromStdString((backup ? "Backup maken van Administratie met de naam "
                                                  : "Terugzetten van Administratie met de naam ")
        + HuidigeDatabaseNaam));
    // The controls are found by the names in the design table, so renaming an entry there leaves a
    // null pointer here.
    Drive1 = findChild<QComboBox*>("Drive1");
    Dir1 = findChild<QListWidget*>("Dir1");
    Label2 = findChild<QLabel*>("Label2");
    // The design table serves both modes and says "&Backup", so the caption is set to the mode
    // here.
    Knop(1)->setText(backup ? "&Backup DB" : "&Restore DB");
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } }, { {}, 1, {}, [this] { Actie(); } },
        { {}, 2, {}, [this] { Mailen(); } } });
    Drive1->installEventFilter(this);
    mappen_ = new ui::MapLijsten(Drive1, Dir1);
    mappen_->opOpenen = [this](const std::filesystem::path& map) { MapGeopend(map); };
    mappen_->opEsc = [this] { Drive1->setFocus(); };
    mappen_->opToets = [this](int toets) {
        if (toets == vk::F1)
            Help();
    };
    // With no medium in the drive the folder list is switched off and the path stays as it was.
    // Once the drive answers, the message goes and its folder becomes the path.
    mappen_->opDrive = [this](bool beschikbaar) {
        Dir1->setEnabled(beschikbaar);
        if (beschikbaar) {
            Hoofdvenster().VerwijderMededeling();
            ZetMapPad(mappen_->Map().string());
        } else {
            Hoofdvenster().Mededeling(
                "Let op: er is geen discette of cdrom in de diskdrive aanwezig.", Groen, Zwart, 0);
        }
    };
}

frmBackupenRestoreNew::~frmBackupenRestoreNew() = default;

// Fills the screen once it exists. The action is reset first and the grid gets its columns before
// any row is written.
void frmBackupenRestoreNew::Laad()
{
    const bool backup = actie_.modus() == Modus::Backup;
    // Key preview, and the list as a browsed grid whose Enter comes to the screen.
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .enterNaarScherm = true });
    // The hosted mode's user keeps to the folder of the login.
    const bool gehost = WerkstationModus == -1 && ServerModus == -1;
    // Both mode flags must be -1 for the lists to be locked; one alone leaves them usable.
    Dir1->setEnabled(!gehost);
    Drive1->setEnabled(!gehost);
    actie_.ZetTerug();
    module1ext::ControleerDatabaseMap();
    MaakRaster();
    ZetMapPad(HuidigeDatabaseDir);
    VulBackupRaster();
    Label2->setText(QString::fromStdString(
        std::string(backup ? "De backup komt in de map: " : "De backup komt uit de map: ")
        + HuidigeDatabaseDir + "/" + Staat().HuidigeAdministratieMap));
    // Mailing waits for a key in the grid, which enables the button in MSHFlexGrid1_KeyDown. In
    // restore mode the folder list is off, whatever was set above.
    if (backup)
        Knop(2)->setEnabled(false);
    else
        Dir1->setEnabled(false);
    // The spare empty row goes once something is listed.
    if (MSHFlexGrid1->Rows() != 2)
        MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Rows() - 1);
}

// Empties the grid and gives it the columns and width of the mode. The rows come from
// VulBackupRaster, which must follow.
void frmBackupenRestoreNew::MaakRaster()
{
    MSHFlexGrid1->Clear();
    if (actie_.modus() == Modus::Backup)
        RichtRasterIn(kBackupKolommen);
    else
        RichtRasterIn(kRestoreKolommen);
    // The current column is shared state that may stem from a wider grid; this one ends at column
    // 6.
    if (Bewerkstaat().HuidigeKolom > 6)
        Bewerkstaat().HuidigeKolom = 0;
    MSHFlexGrid1->setGeometry(ui::Twips(0, 0,
        actie_.modus() == Modus::Backup ? rasterBreedte(kBackupKolommen) : rasterBreedte(kRestoreKolommen),
        4215));
}

// Keeps the stored path, the folder list and its tooltip the same. Other code changes the path
// through here, so that mapPad_ has no slash at the end.
void frmBackupenRestoreNew::ZetMapPad(const std::string& pad)
{
    mapPad_ = zonderSlash(pad);
    mappen_->Toon(mapPad_);
    Dir1->setToolTip(QString::fromStdString(mapPad_));
}

// Reopens the database and lists what the action finds in mapPad_. It appends to the grid, so a
// second filling needs MaakRaster before it. The last row is left empty for the caller to remove.
void frmBackupenRestoreNew::VulBackupRaster()
{
    module1ext::SluitDatabase();
    try {
        // When the current administration does not open, DEMO in the folder on show is stored in
        // the settings before the next attempt.
        module1ext::OpenDatabase();
    } catch (const std::exception&) {
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        Registry::Instance().RegSave("DatabaseDir", mapPad_);
        module1ext::HeropenDatabase();
    }
    // Cleared before the early return, so that no row of an earlier folder can still be chosen.
    regels_.clear();
    // Only a folder called Database holds administrations.
    if (!bevat(mapPad_, "Database"))
        return;
    // Nine characters are just enough for "/Database". The path "/srv/Database/demo" passes the
    // test above, but its end is "base/demo", so the message appears; the listing goes on after
    // it.
    const std::string einde = mapPad_.size() > 9 ? mapPad_.substr(mapPad_.size() - 9) : mapPad_;
    if (!bevat(einde, "Database"))
        Hoofdvenster().Mededeling(actie_.modus() == Modus::Backup
                ? "Dit is geen Database-map. Kies een andere map via 'Instellingen' - 'Kies Administratie'."
                : "Dit is geen Database-map.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.",
            Rood, Wit, 0);
    regels_ = actie_.Lijst(mapPad_);
    for (const auto& regel : regels_) {
        // With two rows, the header and an empty one, the first entry goes in row 1 and the grid
        // grows to three. Entry i thus stands in row i + 1, which GekozenRegel counts on.
        const int rij = MSHFlexGrid1->Rows() - 1;
        MSHFlexGrid1->setRows(rij + 2); // each row first appends the spare empty row
        for (int k = 0; k < 6; ++k)
            MSHFlexGrid1->setTextMatrix(rij, k, regel.cellen[static_cast<size_t>(k)]);
    }
}

// Gives the entry under the cursor, or null on the header and on the spare row. The pointer is
// good only until regels_ is filled again.
const backup::LijstRegel* frmBackupenRestoreNew::GekozenRegel() const
{
    const int rij = MSHFlexGrid1->Row() - 1;
    if (rij < 0 || rij >= static_cast<int>(regels_.size()))
        return nullptr;
    return &regels_[static_cast<size_t>(rij)];
}

std::string frmBackupenRestoreNew::NaamCel() const
{
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0);
}

// Hands a press to the action with the chosen row, the folder and the local time. Only a restore
// that has run rebuilds the list.
void frmBackupenRestoreNew::Actie()
{
    std::tm nu {};
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &nu);
    bool gelopen = false;
    {
        // The busy block is made only when the action already counts as confirmed. Its scope ends
        // before the grid is rebuilt and the focus is set.
        std::unique_ptr<BezigBlok> bezig;
        if (actie_.bevestigd())
            bezig = std::make_unique<BezigBlok>(this);
        gelopen = actie_.Druk(GekozenRegel(), mapPad_, nu);
    }
    if (gelopen && actie_.modus() == Modus::Restore) {
        // The list shows the archives as they are now, without the spare row, as when the
        // screen loads; the archive chosen stays the current row, with the row under the
        // cursor on it (the grid editor made anew puts it over the header).
        const fs::path gekozen = actie_.laatsteArchief();
        MaakRaster();
        VulBackupRaster();
        if (MSHFlexGrid1->Rows() != 2)
            MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Rows() - 1);
        // Looks the archive up by path, since its position may have changed. Index 2 means grid
        // row 3; without a match the row is left as it is.
        for (size_t i = 0; i < regels_.size(); ++i)
            if (regels_[i].archief == gekozen)
                MSHFlexGrid1->setRow(static_cast<int>(i) + 1);
        clsmshflexgrid->fg_EnterCell();
    }
    Knop(1)->setEnabled(true);
    Knop(1)->setFocus();
}

void frmBackupenRestoreNew::Mailen()
{
    // The archive itself goes with the mail, never a name rebuilt from the cells of the list.
    mail::MailContext context;
    // In backup mode the action runs first and its archive is read afterwards. In restore mode the
    // chosen row supplies the file, and without one the context keeps its default.
    if (actie_.modus() == Modus::Backup) {
        Actie();
        context.backupBestand = actie_.laatsteArchief().string();
    } else if (const auto* regel = GekozenRegel()) {
        context.backupBestand = regel->archief.string();
    }
    menu::ToonScherm(schermnaam::SendMailMet, menu::Opening { .opdracht = Opdracht() }, context);
}

void frmBackupenRestoreNew::Help()
{
    ToonSchermHelp();
}

std::string frmBackupenRestoreNew::HelpSleutel() const
{
    return actie_.modus() == Modus::Backup ? "Backup" : "Restore";
}

// Letters move the focus to a button without pressing it. Except for A, they need a name in the
// current row.
void frmBackupenRestoreNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == vk::Escape) {
        (void)Sluit();
        return;
    }
    // Any key but Escape enables both buttons, including the mail button that Laad switched off.
    Knop(1)->setEnabled(true);
    Knop(2)->setEnabled(true);
    const bool naam = !NaamCel().empty();
    switch (keyCode) {
    case vk::Enter:
        if (naam) {
            module1ext::SluitDatabase();
            Knop(1)->setFocus();
        }
        break;
    case 'A':
        Knop(0)->setFocus();
        break;
    case 'M':
        if (naam)
            Knop(2)->setFocus();
        break;
    case 'B':
        // B makes the named row the current administration before the focus moves; R below leaves
        // that state alone. Each works in its own mode only.
        if (naam && actie_.modus() == Modus::Backup) {
            Staat().HuidigeAdministratieMap = NaamCel();
            module1ext::SluitDatabase();
            Knop(1)->setFocus();
        }
        break;
    case 'R':
        if (naam && actie_.modus() == Modus::Restore) {
            module1ext::SluitDatabase();
            Knop(1)->setFocus();
        }
        break;
    default:
        break;
    }
}

// In restore mode the opened folder becomes the current database folder and its archives are
// listed. In backup mode only the destination changes and the grid keeps its rows.
void frmBackupenRestoreNew::MapGeopend(const fs::path& map)
{
    ZetMapPad(map.string());
    if (actie_.modus() == Modus::Restore) {
        HuidigeDatabaseDir = mapPad_;
        MaakRaster();
        VulBackupRaster();
        MSHFlexGrid1->setFocus();
    }
    Label2->setText(
        QString::fromStdString(std::string(actie_.modus() == Modus::Backup ? "De backup komt in de map: "
                                                                           : "De backup komt uit de map: ")
            + mapPad_));
    MSHFlexGrid1->setEnabled(true);
    if (bevat(mapPad_, "Database"))
        MSHFlexGrid1->setFocus();
    Hoofdvenster().VerwijderMededeling();
}

// Takes F1 on the drive list and the buttons, and Escape on the drive list, before the control
// itself sees them. The rest goes on to the base class.
bool frmBackupenRestoreNew::eventFilter(QObject* object, QEvent* event)
{
    const auto knoppen = Command1();
    const bool opKnop = std::find(knoppen.begin(), knoppen.end(), object) != knoppen.end();
    if (event->type() == QEvent::KeyPress) {
        const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if ((object == Drive1 || opKnop) && toets == vk::F1) {
            Help();
            return true;
        }
        if (object == Drive1 && toets == vk::Escape) {
            (void)Sluit();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && opKnop
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // Only a move within the program: the banner stays while another window (the
        // program a refusal names) is in front.
        Hoofdvenster().VerwijderMededeling();
    }
    return LijstScherm::eventFilter(object, event);
}

void frmBackupenRestoreNew::closeEvent(QCloseEvent* event)
{
    actie_.ZetTerug();
    Bewerkstaat().EnterNaarScherm = 0;
    Hoofdvenster().VerwijderMededeling();
    // Enter, B and R in the grid close the database, so it may still be closed when the user
    // leaves without running anything.
    if (!db::DatabaseConnectie().isOpen())
        module1ext::HeropenDatabase();
    // Drops one slash at the end but keeps the root: "/data/Database/" becomes "/data/Database".
    if (HuidigeDatabaseDir.size() > 1 && HuidigeDatabaseDir.back() == '/')
        HuidigeDatabaseDir.pop_back();
    LijstScherm::closeEvent(event);
}

} // namespace tkr::onderhoud
