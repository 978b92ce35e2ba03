#include "admin/screens/frmAdministratieKiezenNew.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "grid/GridEditor.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/BezigVenster.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MapLijsten.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/screens/LijstScherm.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Administratie.h"
#include "schermnamen/Boekhouding.h"
#include "shell/checks/Boekjaar.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/menu/OpenDagboek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace tkr::admin {

namespace {

using ui::Soort;

using lijsten::Uitlijning;

constexpr lijsten::Kolom kKolommen[7] = { { "Naam:", 1800, Uitlijning::Links, 20 },
    { "Boekjaar", 950, Uitlijning::Links, 4 }, { "Bedrijf", 2000, Uitlijning::Links, 20 },
    { "Straat", 2000, Uitlijning::Links, 20 }, { "Postcode", 1000, Uitlijning::Links, 7 },
    { "Plaats", 2000, Uitlijning::Links, 20 }, { "ID", 2, Uitlijning::Rechts, 0 } };

// The screen's width follows the list's columns.
constexpr int schermBreedte()
{
    return static_cast<int>(lijsten::TotaleBreedte(kKolommen) * 1.02 + 200);
}

constexpr ui::Besturing kKiezerBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 10335, 3975 },
    { Soort::Knop, "Command1", 0, 6000, 4080, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 7200, 4080, 1215, 255, "&Map" },
    { Soort::Knop, "Command1", 2, 8520, 4080, 1215, 255, "&Herstellen" },
    { Soort::Knop, "Command1", 3, 8520, 4080, 1215, 255, "&Nieuw", false },
    { Soort::Knop, "Command2", -1, 0, 4080, 3795, 375, "NetwerkMap", false },
    { Soort::Keuzelijst, "Drive1", -1, 120, 4080, 1215, 315, "", false },
    { Soort::Lijst, "Dir1", -1, 1320, 4080, 2535, 315, "", false },
    { Soort::Label, "Label1", 0, 120, 4080, 1575, 255, "Zoekstring:" },
    { Soort::Label, "Label1", 1, 1680, 4080, 2055, 255 },
    { Soort::Label, "Label2", -1, 120, 4560, 9975, 255 },
    { Soort::Keuzelijst, "Combo1", -1, 3840, 4080, 1215, 315, "", false },
    { Soort::Tekstvak, "MaskEdBox1", -1, 3840, 4080, 1215, 315, "", false },
};

constexpr ui::SchermOntwerp kKiezerOntwerp { schermnaam::AdministratieKiezen, "Administratie Kiezen",
    schermBreedte(), 5200, kKiezerBesturingen, true };

} // namespace

frmAdministratieKiezenNew::frmAdministratieKiezenNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kKiezerOntwerp, 4, opening, parent)
{
    ZetRegels({ .vraagGeeftKnop3Focus = true,
        .backspaceZonderZoekTekstNegeren = true,
        .zoekTekstTotTien = true,
        .zoekToetsNaarScherm = true,
        .dubbelklikIsEnter = true,
        .omhoog = Doorsturen::Door,
        .omlaag = Doorsturen::Door,
        .legeCelMagVerder = true,
        .geenWijzigKnopMelding = true });
    Knop(1)->setProperty("Tag", "1");
    Command2 = findChild<QPushButton*>("Command2");
    Command2->setToolTip("Zorg dat de map met administraties gedeeld is");
    Drive1 = findChild<QComboBox*>("Drive1");
    Dir1 = findChild<QListWidget*>("Dir1");
    for (int i = 0; i < 2; ++i) {
        Label1[static_cast<size_t>(i)] = findChild<QLabel*>("Label1_" + QString::number(i));
        Label1[static_cast<size_t>(i)]->setFrameShape(QFrame::Box);
    }
    Label2 = findChild<QLabel*>("Label2");
    Combo1 = findChild<QComboBox*>("Combo1");
    MaskEdBox1 = findChild<QLineEdit*>("MaskEdBox1");
    MaskEdBox1->setInputMask("99-99-9999;_");
    MaskEdBox1->installEventFilter(this);

    // The lists stand where the search labels are; shown, they are in front of them.
    Drive1->raise();
    Dir1->raise();
    mappen_ = new ui::MapLijsten(Drive1, Dir1);
    // Enter on a folder makes it the administrations folder.
    mappen_->opOpenen = [this](const std::filesystem::path& map) {
        kiezer_->ZetDatabaseMap(map);
        mappen_->Toon(kiezer_->databaseDir());
        Label2->setText(QString::fromStdString(kiezer_->mapTekst()));
        ToonStaat();
    };
    mappen_->opEsc = [this] { MSHFlexGrid1->setFocus(); };
    mappen_->opDrive = [](bool) { Hoofdvenster().VerwijderMededeling(); };

    omgeving_ = std::make_unique<ProgrammaKiezerOmgeving>();
    // While a copy step runs the main window takes no input; the keys go back where they were.
    omgeving_->bezigMelder = [this](bool bezig) { bezig_.Zet(window(), bezig); };
    omgeving_->dagboekSaldo = [] { return menu::OpenDagboekverschil(); };
    module1ext::SluitDatabase();
    kiezer_ = std::make_unique<AdministratieKiezer>(*omgeving_, HuidigeDatabaseDir, HuidigeDatabaseNaam);
    ZetKnopTabel({ { {}, 0, {}, [this] { DrukKnop(0); } }, { {}, 1, {}, [this] { DrukKnop(1); } },
        { {}, 2, {}, [this] { DrukKnop(2); } }, { {}, 3, {}, [this] { DrukKnop(3); } } });
}

frmAdministratieKiezenNew::~frmAdministratieKiezenNew() = default;

void frmAdministratieKiezenNew::Laad()
{
    geladen_ = true;
    // What the list hands the grid editor: type-ahead in the names, Enter and a
    // click on a row come to the screen.
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = true, .enterNaarScherm = true, .klikKiestRij = true });
    ZetRasterKlaar();
    kiezer_->Laad();
    ToonStaat();
    Bewerkstaat().ZoekTekst = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0);
    MSHFlexGrid1->setFocus();
}

void frmAdministratieKiezenNew::ZetRasterKlaar()
{
    RichtRasterIn(kKolommen);
    // The editor sees the release of the mouse first; the screen then chooses the row.
    auto editorMuis = MSHFlexGrid1->MouseUp;
    MSHFlexGrid1->MouseUp = [this, editorMuis](int knop, int shift, double x, double y) {
        MSHFlexGrid1_MouseUp(knop, shift, x, y);
        if (editorMuis)
            editorMuis(knop, shift, x, y);
    };
    if (MSHFlexGrid1->Cols() - 1 < Bewerkstaat().HuidigeKolom)
        Bewerkstaat().HuidigeKolom = 0;
}

void frmAdministratieKiezenNew::ToonStaat()
{
    // Row 0 holds the headers; the list always keeps one (maybe empty) data row.
    std::vector<std::vector<std::string>> cellen;
    for (const auto& r : kiezer_->rijen()) {
        auto& rij = cellen.emplace_back(1, r.naam);
        rij.insert(rij.end(), r.gegevens.begin(), r.gegevens.begin() + 5);
        rij.push_back(r.id);
    }
    VulRijen(cellen);
    MSHFlexGrid1->setRow(static_cast<int>(kiezer_->huidigeRij()) + 1);
    MSHFlexGrid1->setCol(0);
    // The editor's edit box and the row drawn over the cursor show the row the list holds
    // now, not the one that stood there before it was rebuilt.
    LijstRaster().BetreedCel();
    Label1[1]->setText(QString::fromStdString(kiezer_->zoekTekst()));
    if (!kiezer_->mapTekst().empty())
        Label2->setText(QString::fromStdString(kiezer_->mapTekst()));
    Knop(2)->setText("&" + QString::fromStdString(kiezer_->knopTekst()));
    // While the take-over asks its questions, only Kiezen and Afsluiten answer.
    Knop(1)->setEnabled(!kiezer_->nieuweAdministratieGemaakt());
    if (kiezer_->datumZichtbaar() && MaskEdBox1->isHidden()) {
        MaskEdBox1->setText(QString::fromStdString(kiezer_->voorgesteldeDatum()));
        MaskEdBox1->show();
    }
    // The keys go where the dialogue's step wants them, moved only when the step changes.
    if (static_cast<int>(kiezer_->focus()) != focus_)
        ZetStapFocus();
}

void frmAdministratieKiezenNew::ZetStapFocus()
{
    using Focus = AdministratieKiezer::Focus;
    const Focus focus = kiezer_->focus();
    focus_ = static_cast<int>(focus);
    if (focus == Focus::Kiezen)
        Knop(2)->setFocus();
    else if (focus == Focus::Afsluiten)
        Knop(0)->setFocus();
    else if (focus == Focus::Datum)
        MaskEdBox1->setFocus();
    else
        MSHFlexGrid1->setFocus();
}

// The screen itself holds no keys: focus given to it goes on to the control of the step.
void frmAdministratieKiezenNew::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (geladen_ && ui::KrijgtFocus(this, *event))
        ZetStapFocus();
}

void frmAdministratieKiezenNew::Toets(int code)
{
    // Rebuilding the list lets the events that wait run: a key typed meanwhile waits here
    // for its turn, so that fast typing lands in the order it was typed.
    wachtend_.push_back(code);
    if (wachtend_.size() > 1)
        return;
    QPointer<frmAdministratieKiezenNew> self(this);
    while (!wachtend_.empty()) {
        const bool gesloten = VerwerkToets(wachtend_.front());
        if (!self)
            return;
        if (gesloten)
            wachtend_.clear();
        else
            wachtend_.pop_front();
    }
}

bool frmAdministratieKiezenNew::VerwerkToets(int code)
{
    // The grid has moved already: its row is the one the key is meant for.
    if (MSHFlexGrid1->Row() >= 1)
        kiezer_->kiesRij(static_cast<size_t>(MSHFlexGrid1->Row() - 1));
    const bool sluiten = kiezer_->ToetsInLijst(code);
    Bewerkstaat().ZoekTekst = kiezer_->zoekTekst();
    ToonStaat();
    return sluiten && Sluit();
}

namespace {

bool isLetterOfCijfer(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

} // namespace

void frmAdministratieKiezenNew::MSHFlexGrid1_KeyDown(int& keyCode, int shift)
{
    if (shift != 0)
        return;
    const int code = vk::ZonderNumeriekBlok(keyCode);
    switch (code) {
    case vk::Enter:
    case vk::Escape:
    case vk::Up:
    case vk::Down:
    case vk::Insert:
        Toets(code);
        break;
    default:
        // Letters, digits and Backspace are taken by the screen itself (eventFilter).
        break;
    }
}

void frmAdministratieKiezenNew::MSHFlexGrid1_MouseUp(int, int, double, double)
{
    const int rij = MSHFlexGrid1->MouseRow();
    if (rij < 1 || rij >= MSHFlexGrid1->Rows())
        return;
    MSHFlexGrid1->setRow(rij);
    Toets(vk::Enter);
}

void frmAdministratieKiezenNew::Unload()
{
    // The editor closes the list after a click on a row, from inside the grid's event,
    // and lets go of the grid; when closing is refused the list takes the grid back.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && !Sluit()) {
                clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
                ZetRasterKlaar();
                ToonStaat();
            }
        },
        Qt::QueuedConnection);
}

void frmAdministratieKiezenNew::DrukKnop(int index)
{
    bool sluiten = false;
    // The buttons answer the date question with the date as the box shows it.
    if (MaskEdBox1->isVisible())
        kiezer_->ZetDatumTekst(MaskEdBox1->text().toStdString());
    if (index == 0)
        sluiten = kiezer_->DrukAfsluiten();
    else if (index == 2)
        sluiten = kiezer_->DrukKiezen();
    else if (index == 1 && !kiezer_->nieuweAdministratieGemaakt()) {
        // "Map" shows the folder and drive lists, or the network button.
        const QString tag = Knop(1)->property("Tag").toString();
        const bool lijsten = tag == "1" || tag == "0";
        Drive1->setVisible(lijsten);
        Dir1->setVisible(lijsten);
        if (lijsten) {
            mappen_->Toon(kiezer_->databaseDir());
            Dir1->setFocus();
        }
        Command2->setVisible(!lijsten);
        Knop(1)->setProperty("Tag", lijsten ? "2" : "0");
    }
    ToonStaat();
    if (sluiten)
        (void)Sluit(); // the last thing the press does
}

bool frmAdministratieKiezenNew::eventFilter(QObject* object, QEvent* event)
{
    // A letter, digit or Backspace typed in the list goes to the search text when it is
    // pressed, in the order pressed, whenever its release comes; the grid's own search
    // sees neither.
    const bool inLijst = object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox());
    if (inLijst && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        const int code = vk::ZonderNumeriekBlok(vk::keyCode(*toets));
        const bool zonderCtrlAlt
            = (toets->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (zonderCtrlAlt && (isLetterOfCijfer(code) || code == vk::Backspace)) {
            if (event->type() == QEvent::KeyPress)
                Toets(code);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        // While the take-over asks, Tab and Shift+Tab on a button go to the next or previous
        // button of the row that can be pressed: the answers are on the buttons only.
        const auto knoppen = Command1();
        const auto knop = std::find(knoppen.begin(), knoppen.end(), object);
        const auto stap = kiezer_->focus();
        if (knop != knoppen.end() && code == vk::Tab
            && (stap == AdministratieKiezer::Focus::Kiezen
                || stap == AdministratieKiezer::Focus::Afsluiten)) {
            const bool terug = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab;
            const auto n = static_cast<long>(knoppen.size());
            long i = knop - knoppen.begin();
            for (long j = 1; j < n; ++j) {
                QPushButton* volgende = knoppen[static_cast<size_t>((i + (terug ? n - j : j)) % n)];
                if (volgende->isVisible() && volgende->isEnabled()) {
                    volgende->setFocus(terug ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
        // The first digit typed replaces the proposed date: the box is emptied and takes it.
        if (object == MaskEdBox1 && kiezer_->DatumToets(code)) {
            MaskEdBox1->clear();
            MaskEdBox1->setCursorPosition(0);
        }
        if (object == MaskEdBox1 && (code == vk::Enter || code == vk::Escape)) {
            const bool sluiten = kiezer_->DatumEnter(MaskEdBox1->text().toStdString());
            MaskEdBox1->setText(QString::fromStdString(kiezer_->voorgesteldeDatum()));
            ToonStaat();
            if (sluiten)
                (void)Sluit(); // the last thing the key does
            return true;
        }
    }
    return LijstScherm::eventFilter(object, event);
}

bool frmAdministratieKiezenNew::WeigertSluiten()
{
    return kiezer_->WeigertSluiten();
}

void frmAdministratieKiezenNew::closeEvent(QCloseEvent* event)
{
    const auto afsluiting = kiezer_->Sluit();
    if (!afsluiting) {
        event->ignore();
        return;
    }
    Bewerkstaat().EnterNaarScherm = 0;
    Bewerkstaat().KlikKiestRij = 0;
    if (!afsluiting->naam.empty()) {
        module1ext::SluitDatabase();
        module1ext::HeropenDatabase();
        // The home screen checks the administration again when it is next active (its
        // grid, the layout version, the ledger totals); a new one first gets its settings.
        if (shell::HuidigeOmgeving().controleerOpnieuw)
            shell::HuidigeOmgeving().controleerOpnieuw();
        // Why DEMO was opened instead stays in view past the home screen's checks.
        if (!afsluiting->melding.empty() && shell::HuidigeOmgeving().meldNaControle)
            shell::HuidigeOmgeving().meldNaControle(afsluiting->melding);
        // The request stands over the editor's own notice.
        if (afsluiting->nieuw && menu::SchermBestaat(schermnaam::AdministratieKenmerken))
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    menu::ToonScherm(schermnaam::AdministratieKenmerken);
                    Hoofdvenster().Mededeling(AdministratieKiezer::kVulBedrijfsgegevens, Groen, Zwart, 0);
                },
                Qt::QueuedConnection);
    }
    // The booking year is the one of the administration now open.
    try {
        module1ext::ControleerBoekjaar(-1);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("Het boekjaar van de administratie kon niet worden gelezen.", Rood, Wit, 0);
    }
    LijstScherm::closeEvent(event);
}

// The screen closes with its window.
bool frmAdministratieKiezenNew::sluitScherm()
{
    return module1ext::SchermVenster(this)->close();
}

} // namespace tkr::admin
