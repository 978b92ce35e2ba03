/*
 * Lets the user pick a statement file for one bank journal, runs the importer that fits it and
 * keeps the from-date moving. Laad puts the journal's bank and format in the grid, where Bank and
 * Formaat read them afterwards, and chooses the folder; ZetMap then fills the file list.
 * KiesBestand checks a file and moves to the date, and Importeer builds the order, calls the
 * importer and stores the import date. laatsteImport_ carries that date between runs, and
 * eventFilter routes the keys of the fields to these steps.
 */
#include "bookkeeping/bankimport/screens/frmTeleBanking.h"

#include "bookkeeping/bankimport/Bankimport.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/BezigVenster.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MapLijsten.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Bank.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tkr::bankimport {

namespace fs = std::filesystem;

namespace {

using ui::Soort;

// The constructor looks the controls up by these names, an indexed one as name and number: Label2
// with index 1 is found as Label2_1. A name changed here alone would leave its pointer null.
constexpr ui::Besturing kTeleBankingBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 120, 120, 3801, 1815 },
    { Soort::Keuzelijst, "Drive1", -1, 4080, 240, 1215, 315 },
    { Soort::Lijst, "Dir1", -1, 5280, 240, 2535, 315 },
    { Soort::Lijst, "File1", -1, 4080, 600, 3735, 1815 },
    { Soort::Label, "Label1", 2, 4200, 240, 2535, 255, "Lokatie van het telebank-bestand", false },
    { Soort::Label, "Label2", 0, 120, 2280, 1095, 255, "Huidig Pad:" },
    { Soort::Tekstvak, "Text1", -1, 1320, 2280, 6495, 285 },
    { Soort::Label, "Label2", 1, 120, 2640, 1095, 255, "Verwijder" },
    { Soort::Label, "Label1", 1, 1320, 2640, 1215, 255, "Datum vanaf:" },
    { Soort::Eigen, "MaskEdBox1", -1, 2520, 2640, 1095, 255 },
    { Soort::Knop, "Command1", 0, 6600, 2640, 1215, 240, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 5280, 2640, 1215, 240, "&Importeren" },
};

constexpr ui::SchermOntwerp kTeleBankingOntwerp { schermnaam::TeleBanking, "TeleBanking", 8265, 3030,
    kTeleBankingBesturingen, true };

constexpr lijsten::Kolom kTeleBankingKolommen[] = {
    { "Bank", 2000, lijsten::Uitlijning::Links },
    { "FORMAAT", 1500, lijsten::Uitlijning::Links },
    { "ID", 1, lijsten::Uitlijning::Links },
};

const char* kGeenDatum = "U heeft geen datum ingevoerd. Probeer opnieuw.";

bool isDatum(const std::string& tekst)
{
    return tekst.size() == 10 && data::IsoDatum(tekst).has_value();
}

// Year first, so that two dates can be compared as texts: 31-12-2023 then sorts before 01-01-2024,
// while as typed it would sort after it. A text that is no date becomes empty and sorts before the
// real dates.
std::string jjjjmmdd(const std::string& tekst)
{
    return data::IsoDatum(tekst).value_or("");
}

std::string kleineLetters(std::string s)
{
    for (auto& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

fs::path telebank()
{
    return fs::path(App::Path()) / "telebank";
}

} // namespace

frmTeleBanking::frmTeleBanking(const menu::Opening& opening, const Boekingsdagboek& dagboek, QWidget* parent)
    : LijstScherm(kTeleBankingOntwerp, 2, opening, parent,
        [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); })
    , dagboek_(dagboek)
{
    Drive1 = findChild<QComboBox*>("Drive1");
    Dir1 = findChild<QListWidget*>("Dir1");
    File1 = findChild<QListWidget*>("File1");
    Text1 = findChild<QLineEdit*>("Text1");
    Text1->setEnabled(false);
    MaskEdBox1 = findChild<ui::MaskEdit*>("MaskEdBox1");
    MaskEdBox1->zetMasker("##-##-####");
    for (int i = 0; i < 2; ++i)
        Label2[static_cast<size_t>(i)] = findChild<QLabel*>(QString("Label2_%1").arg(i));
    Label2[1]->setCursor(Qt::PointingHandCursor);
    ZetKnopTabel({
        { {}, 0, {}, [this] { sluit(); } },
        { {}, 1, {}, [this] { Importeer(); } },
    });
    Text1->setFocusPolicy(Qt::NoFocus);
    // These widgets send their events through eventFilter first, which is how Escape, F1, Enter
    // and the click on the label with "Verwijder" are caught.
    for (QWidget* w : { static_cast<QWidget*>(MSHFlexGrid1), static_cast<QWidget*>(Drive1),
             static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1), static_cast<QWidget*>(MaskEdBox1),
             static_cast<QWidget*>(Label2[1]) })
        w->installEventFilter(this);

    // The two lists work as one folder picker. Opening a folder goes through ZetMap, which
    // refreshes the file list too, while the drive handler here only writes the path in the box.
    mappen_ = new ui::MapLijsten(Drive1, Dir1);
    mappen_->opOpenen = [this](const fs::path& map) { ZetMap(map); };
    mappen_->opEsc = [this] { sluit(); };
    mappen_->opDrive = [this](bool) { Text1->setText(QString::fromStdString(Map().string())); };
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { KiesBestand(); });
}

frmTeleBanking::~frmTeleBanking() = default;

std::string frmTeleBanking::Bank() const
{
    return MSHFlexGrid1->TextMatrix(1, 0);
}
std::string frmTeleBanking::Formaat() const
{
    return MSHFlexGrid1->TextMatrix(1, 1);
}

fs::path frmTeleBanking::Map() const
{
    return mappen_->Map();
}

// The box and the file list are filled from Map() after the lists have moved, not from the
// argument. When the folder cannot be shown, both keep what they had.
void frmTeleBanking::ZetMap(const fs::path& map)
{
    if (!mappen_->Toon(map))
        return;
    Text1->setText(QString::fromStdString(Map().string()));
    VulBestanden();
}

// The order matters: the grid must hold the bank and format before Bank or Formaat is called, and
// VulBestanden, run by ZetMap, filters on that format. The standard folders are made first; a
// failure to make one goes into ec and does not stop the loading.
void frmTeleBanking::Laad()
{
    std::error_code ec;
    for (const char* bank : { "", "ING-BANK", "RABOBANK", "ABN-AMROBANK", "SNS-BANK" })
        fs::create_directories(telebank() / bank, ec);

    // The grid: the journal's bank and format.
    lijsten::ZetKolommen(*MSHFlexGrid1, kTeleBankingKolommen);
    MSHFlexGrid1->setScrollBars(2);
    MSHFlexGrid1->setGridLines(0);
    MSHFlexGrid1->setBackColor(0xDFFFFF);
    MSHFlexGrid1->setBackColorBkg(0xDFFFFF);
    MSHFlexGrid1->setBackColorSel(0x00C0C0);
    if (Bewerkstaat().HuidigeKolom > MSHFlexGrid1->Cols() - 1)
        Bewerkstaat().HuidigeKolom = 0;
    File1->setStyleSheet("background-color: rgb(255,255,223);");

    // The date field starts from the journal's last import.
    try {
        // No stored import date and a failed read end the same way: the from-date becomes
        // 01-01-2000, so that the user still has a date to start from.
        laatsteImport_ = dagboeken::LaatsteImport(db::DatabaseConnectie(), dagboek_.code, dagboek_.rekening);
    } catch (const db::DbError&) {
        laatsteImport_.clear();
    }
    if (laatsteImport_.empty())
        laatsteImport_ = "01-01-2000";
    MaskEdBox1->zetWaarde(laatsteImport_);
    QFont lettertype("Arial", 11);
    for (QPushButton* k : Command1())
        k->setFont(lettertype);

    auto& c = db::DatabaseConnectie();
    const int64_t rekening = data::LeesGeheel(dagboek_.rekening).value_or(0);
    DagboekInstellingen d;
    try {
        d = LeesDagboekInstellingen(c, dagboek_.code, rekening);
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("Het dagboek kon niet worden gelezen.", Rood, Wit, 0);
    }
    const BankWeergave w = ToonBankFormaat(d.bankformat.value_or(""));
    MSHFlexGrid1->setTextMatrix(1, 0, w.bank);
    MSHFlexGrid1->setTextMatrix(1, 1, w.formaat);
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(0);

    // The bank's folder, or the last folder of the first journal of the same bank. The box
    // names the bank's folder until the folder lists show the one chosen.
    const fs::path standaardMap = telebank() / w.bank;
    Text1->setText(QString::fromStdString(standaardMap.string()));
    // Runs before the list is filled: VulBestanden shows .swi names for this format, so a
    // statement saved as .940 has to be renamed first to appear.
    if (Formaat() == "SWI")
        GetFiles(standaardMap);
    // Three candidates follow and the last usable one wins: the bank's standard folder (or
    // telebank itself), then the folder last used for the bank, then the journal's own folder.
    // That last one counts only when drive, path and bank format are all stored and the folder
    // still exists.
    fs::path map = fs::is_directory(standaardMap, ec) ? standaardMap : telebank();
    try {
        if (const auto laatste = LaatsteBankMap(c, w.bank)) {
            // A stored folder that no longer exists is forgotten for every journal of the bank, so
            // the next opening does not try it again.
            if (fs::is_directory(*laatste, ec))
                map = *laatste;
            else
                VergeetBankMap(c, w.bank);
        }
    } catch (const db::DbError&) {
        // The folder used last only saves a step: the standard folder stands instead.
    }
    if (d.drive && d.pad && d.bankformat && fs::is_directory(*d.pad, ec))
        map = *d.pad;
    ZetMap(map);
    // The first file is chosen; the keys go to the date field from the start.
    if (File1->count() > 0)
        File1->setCurrentRow(0);
    MaskEdBox1->setFocus();
    MaskEdBox1->setCursorPosition(0);
}

void frmTeleBanking::VulBestanden()
{
    File1->clear();
    // The first three letters of the format are the ending: SWI gives .swi, which matches stm.SWI
    // as well, since both sides are put in lower case. A name that is only the ending is left out
    // by the size test.
    const std::string patroon = "." + kleineLetters(Formaat().substr(0, 3));
    std::vector<std::string> namen;
    std::error_code ec;
    // The error code form keeps an unreadable folder from throwing; the list then holds the names
    // found so far. A directory has no defined order, hence the sort below.
    for (fs::directory_iterator it(Map(), ec), eind; !ec && it != eind; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string naam = it->path().filename().string();
        if (naam.size() > patroon.size()
            && kleineLetters(naam.substr(naam.size() - patroon.size())) == patroon)
            namen.push_back(naam);
    }
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen)
        File1->addItem(QString::fromStdString(n));
    if (!namen.empty())
        File1->setCurrentRow(0);
}

std::string frmTeleBanking::GekozenBestand() const
{
    const QListWidgetItem* item = File1->currentItem();
    return item ? item->text().toStdString() : std::string();
}

// Enter in the file list: the file is checked by its bank's format, then the date follows.
void frmTeleBanking::KiesBestand()
{
    const std::string naam = GekozenBestand();
    if (naam.empty())
        return;
    Keuze k;
    // k is read only after KiesImporteur has filled it. MT940 files of ING and SNS skip the check
    // here, and a file without importer passes too; Importeer decides again before anything is
    // posted.
    if (KiesImporteur(Bank(), naam, k) && !(k.bank == Bank::Ing && !k.csv) && !(k.bank == Bank::Sns && !k.csv)
        && !ControleerBestand(k, Map() / naam)) {
        Hoofdvenster().Mededeling(
            "Het bestand dat u heeft geselecteerd, heeft niet het juiste formaat.", Groen, Zwart, 0);
        return;
    }
    MaskEdBox1->setFocus();
    MaskEdBox1->setCursorPosition(0);
    vervangBijEersteToets_ = true;
    Hoofdvenster().VerwijderMededeling();
}

void frmTeleBanking::Importeer()
{
    const std::string naam = GekozenBestand();
    if (naam.empty())
        return;
    std::string datum = MaskEdBox1->masker().Tekst();
    if (!isDatum(datum)) {
        Hoofdvenster().Mededeling(kGeenDatum, Groen, Zwart, 0);
        return;
    }
    std::error_code ec;
    if (!fs::is_regular_file(Map() / naam, ec))
        return;
    auto& c = db::DatabaseConnectie();
    Keuze k;
    // The format is checked for every bank here, also for the files KiesBestand let through. The
    // date handling below this block runs whether or not an importer did.
    if (KiesImporteur(Bank(), naam, k) && ControleerBestand(k, Map() / naam)) {
        const Importopdracht o { .boek = data::Trim(dagboek_.code),
            .rekening = data::LeesGeheel(dagboek_.rekening).value_or(0),
            .bankReken = data::Trim(dagboek_.bankRekening),
            .map = Map(),
            .bestand = naam,
            .drive = Map().root_path().string().empty() ? "/" : Map().root_path().string(),
            .vanaf = datum,
            .bankNaam = Bank() + " " + Formaat() };
        Uitkomst u;
        {
            ui::BezigVenster bezig(window());
            if (!k.csv)
                u = ImporteerMT940(c, o, k.bank);
            else if (k.bank == Bank::Ing)
                u = ImporteerINGCsv(c, o);
            else if (k.bank == Bank::Sns)
                u = ImporteerSNSCsv(c, o);
            else
                u = ImporteerRabobankCsv(c, o);
        }
        // A failed import gives no next date, and the date known so far then stays.
        if (!u.volgendeVanaf.empty())
            laatsteImport_ = u.volgendeVanaf;
        Hoofdvenster().Mededeling(u.melding, u.mislukt ? Rood : Groen, u.mislukt ? Wit : Zwart, 0);
        if (u.aantal > 0)
            MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} });
    }
    // The date field moves forward to the import date, never back.
    datum = MaskEdBox1->masker().Tekst();
    if (!isDatum(datum)) {
        Hoofdvenster().Mededeling(kGeenDatum, Groen, Zwart, 0);
        return;
    }
    try {
        BewaarImportDatum(c, dagboek_.code, laatsteImport_);
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De importdatum kon niet worden bewaard.", Rood, Wit, 0);
    }
    // With 15-03-2024 as import date and 01-03-2024 in the field, the field moves to 15-03-2024. A
    // later date in the field stays and becomes the one kept in laatsteImport_.
    if (isDatum(laatsteImport_) && jjjjmmdd(laatsteImport_) > jjjjmmdd(datum))
        MaskEdBox1->zetWaarde(laatsteImport_);
    else
        laatsteImport_ = datum;
    Knop(1)->setEnabled(true);
    Knop(1)->setFocus();
}

// The deletion and its new totals are one transaction in VerwijderDagboekRegels, so after an
// exception nothing has to be undone here. Only a count above 0 is reported as a change of lines
// and totals.
void frmTeleBanking::Verwijder()
{
    const std::string boek = data::Trim(dagboek_.code);
    if (ui::MsgBox(
            "Wilt u alle boekingsregels van dagboek " + boek + " verwijderen?", ui::vbYesNo + ui::vbQuestion)
        != ui::vbYes)
        return;
    try {
        const int64_t n = VerwijderDagboekRegels(db::DatabaseConnectie(), boek);
        Hoofdvenster().Mededeling(
            "Er zijn " + std::to_string(n) + " boekingsregels verwijderd.", Groen, Zwart, 0);
        if (n > 0)
            MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} });
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De boekingsregels konden niet worden verwijderd.", Rood, Wit, 0);
    }
}

// The order of the tests sets which key wins: Escape and F1 work from every watched field, then
// come the buttons, then the single fields. Returning true ends the key here; what falls through
// goes on to the inherited handling.
bool frmTeleBanking::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && object == Label2[1]) {
        Verwijder();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return LijstScherm::eventFilter(object, event);
    const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
    const auto* k = static_cast<QKeyEvent*>(event);
    if (toets == vk::Escape) {
        sluit();
        return true;
    }
    if (toets == vk::F1) {
        shell::ToonSchermHelp(this);
        return true;
    }
    const auto knoppen = Command1();
    for (size_t i = 0; i < knoppen.size(); ++i)
        if (object == knoppen[i]) {
            if (toets == vk::Enter) {
                Command1_KeyDown(static_cast<int>(i), toets);
                return true;
            }
            // A digit after a file was chosen starts the date anew.
            if (vervangBijEersteToets_ && toets >= '0' && toets <= '9') {
                vervangBijEersteToets_ = false;
                MaskEdBox1->zetWaarde("");
                return true;
            }
        }
    if (object != MaskEdBox1 && (k->text() == "a" || k->text() == "A")) {
        Knop(0)->setFocus();
        return true;
    }
    if (object == File1 && toets == vk::Enter) {
        KiesBestand();
        return true;
    }
    if (object == MaskEdBox1) {
        // A digit at the first position empties the field first.
        if (k->text().size() == 1 && k->text()[0].isDigit() && MaskEdBox1->cursorPosition() == 0)
            MaskEdBox1->zetWaarde("");
        // Enter does not start the import yet; it moves to the button, where the next Enter
        // counts.
        if (toets == vk::Enter) {
            Knop(1)->setFocus();
            return true;
        }
    }
    // The buttons keep their own keys: the button row takes no accelerators here.
    if (std::find(knoppen.begin(), knoppen.end(), object) != knoppen.end())
        return QWidget::eventFilter(object, event);
    return LijstScherm::eventFilter(object, event);
}

void frmTeleBanking::sluit()
{
    module1ext::SchermVenster(this)->close();
}

void frmTeleBanking::closeEvent(QCloseEvent* event)
{
    // schema.ini in the folder shown goes with the screen; a file that is not there is no error.
    std::error_code ec;
    fs::remove(Map() / "schema.ini", ec);
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

} // namespace tkr::bankimport
