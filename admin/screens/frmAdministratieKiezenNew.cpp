#include "admin/screens/frmAdministratieKiezenNew.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "grid/clsFlexgridTest.h"
#include "platform/flexgrid/FlexGrid.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "shell/layout/SchermOpzet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace tkr::admin {

namespace {

QRect twips(int links, int boven, int breedte, int hoogte)
{
    return QRect(links / 15, boven / 15, breedte / 15, hoogte / 15);
}

// The key codes of the list: letters as capitals, keypad digits as digits.
int toetsCode(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Backspace:
        return toets::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return toets::Enter;
    case Qt::Key_Escape:
        return toets::Esc;
    case Qt::Key_Up:
        return toets::Omhoog;
    case Qt::Key_Down:
        return toets::Omlaag;
    case Qt::Key_Insert:
        return toets::Insert;
    default:
        return 0;
    }
}

} // namespace

frmAdministratieKiezenNew::frmAdministratieKiezenNew(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmAdministratieKiezenNew");
    setWindowTitle("Administratie Kiezen");

    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setGeometry(twips(0, 0, 10335, 3975));

    const char* opschrift[4] = { "Afsluiten", "Map", "Herstellen", "Nieuw" };
    const int links[4] = { 6000, 7200, 8520, 8520 };
    for (int i = 0; i < 4; ++i) {
        auto* knop = new QPushButton(opschrift[i], this);
        knop->setObjectName(QString("Command1_%1").arg(i));
        knop->setGeometry(twips(links[i], 4080, 1215, 255));
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, toets::Enter); });
        knoppen_[static_cast<size_t>(i)] = knop;
    }
    knoppen_[1]->setProperty("Tag", "1");
    knoppen_[3]->hide();
    Command2 = new QPushButton("NetwerkMap", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(twips(0, 4080, 3795, 375));
    Command2->setToolTip("Zorg dat de map met administraties gedeeld is");
    Command2->hide();
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    Drive1->setGeometry(twips(120, 4080, 1215, 315));
    Drive1->hide();
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Dir1->setGeometry(twips(1320, 4080, 2535, 315));
    Dir1->hide();
    for (int i = 0; i < 2; ++i) {
        Label1[static_cast<size_t>(i)] = new QLabel(this);
        Label1[static_cast<size_t>(i)]->setObjectName(QString("Label1_%1").arg(i));
        Label1[static_cast<size_t>(i)]->setFrameShape(QFrame::Box);
    }
    Label1[0]->setText("Zoekstring:");
    Label1[0]->setGeometry(twips(120, 4080, 1575, 255));
    Label1[1]->setGeometry(twips(1680, 4080, 2055, 255));
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(twips(120, 4560, 9975, 255));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->hide();
    MaskEdBox1 = new QLineEdit(this);
    MaskEdBox1->setObjectName("MaskEdBox1");
    MaskEdBox1->setGeometry(twips(3840, 4080, 1215, 315));
    MaskEdBox1->setInputMask("99-99-9999;_");
    MaskEdBox1->hide();
    MaskEdBox1->installEventFilter(this);
    Dir1->installEventFilter(this);
    connect(Dir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click opens the folder; moving with the page, end, home and arrow keys only highlights.
        if (laatsteMapToets_ < Qt::Key_Home || laatsteMapToets_ > Qt::Key_PageDown) {
            Dir1->setCurrentItem(item);
            Dir1_KeyDown(Qt::Key_Return);
        }
        laatsteMapToets_ = 0;
    });
    Drive1->addItem("/");
    Drive1->addItem(QDir::homePath());
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] {
        Hoofdvenster().VerwijderMededeling();
        VulMappen(Drive1->currentText().toStdString());
    });

    omgeving_ = std::make_unique<ProgrammaKiezerOmgeving>();
    omgeving_->bezigMelder = [this](bool bezig) {
        if (QWidget* venster = window())
            venster->setEnabled(!bezig);
        if (bezig)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    module1ext::SluitDatabase();
    kiezer_ = std::make_unique<AdministratieKiezer>(*omgeving_, HuidigeDatabaseDir, HuidigeDatabaseNaam);
}

frmAdministratieKiezenNew::~frmAdministratieKiezenNew() = default;

void frmAdministratieKiezenNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!geladen_) {
        geladen_ = true;
        // What the list hands the grid editor: type-ahead in the names, Enter and a
        // click on a row come to the screen.
        module1ext::InitialiseerScherm(this, -1, -1, 0, "", 0, "", 0, 0, 0);
        EnterNaarScherm = -1;
        KlikKiestRij = -1;
        ZetRasterKlaar();
        kiezer_->Laad();
        ToonStaat();
        ZoekTekst = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0);
        MSHFlexGrid1->setFocus();
    }
}

void frmAdministratieKiezenNew::ZetRasterKlaar()
{
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<clsFlexgridTest>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    // The editor sees the release of the mouse first; the screen then chooses the row.
    auto editorMuis = MSHFlexGrid1->MouseUp;
    MSHFlexGrid1->MouseUp = [this, editorMuis](int knop, int shift, double x, double y) {
        MSHFlexGrid1_MouseUp(knop, shift, x, y);
        if (editorMuis)
            editorMuis(knop, shift, x, y);
    };
    struct Kolom {
        const char* kop;
        int breedte; // twips
        int invoer; // longest input
        int uitlijning;
    };
    static constexpr Kolom kolommen[7] = { { "Naam:", 1800, 20, 1 }, { "Boekjaar", 950, 4, 1 },
        { "Bedrijf", 2000, 20, 1 }, { "Straat", 2000, 20, 1 }, { "Postcode", 1000, 7, 1 },
        { "Plaats", 2000, 20, 1 }, { "ID", 2, 0, 7 } };
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setCols(7);
    int totaal = 0;
    for (int k = 0; k < 7; ++k) {
        const Kolom& kolom = kolommen[k];
        MSHFlexGrid1->setTextMatrix(0, k, kolom.kop);
        MSHFlexGrid1->setColWidth(k, kolom.breedte / 15);
        MSHFlexGrid1->setColData(k, kolom.invoer);
        MSHFlexGrid1->setColAlignment(k, kolom.uitlijning);
        MSHFlexGrid1->setTextMatrix(1, k, "");
        totaal += kolom.breedte;
    }
    if (MSHFlexGrid1->Cols() - 1 < KolomIndex)
        KolomIndex = 0;
    setFixedSize(static_cast<int>(totaal * 1.02 + 200) / 15, 5200 / 15);
}

void frmAdministratieKiezenNew::ToonStaat()
{
    // Row 0 holds the headers; the list always keeps one (maybe empty) data row.
    const auto& rijen = kiezer_->rijen();
    MSHFlexGrid1->setRows(1 + std::max<int>(1, static_cast<int>(rijen.size())));
    for (int k = 0; k < 7; ++k)
        MSHFlexGrid1->setTextMatrix(1, k, "");
    for (size_t r = 0; r < rijen.size(); ++r) {
        const int rij = static_cast<int>(r) + 1;
        MSHFlexGrid1->setTextMatrix(rij, 0, rijen[r].naam);
        for (int k = 0; k < 5; ++k)
            MSHFlexGrid1->setTextMatrix(rij, k + 1, rijen[r].gegevens[static_cast<size_t>(k)]);
        MSHFlexGrid1->setTextMatrix(rij, 6, rijen[r].id);
    }
    MSHFlexGrid1->setRow(static_cast<int>(kiezer_->huidigeRij()) + 1);
    MSHFlexGrid1->setCol(0);
    Label1[1]->setText(QString::fromStdString(kiezer_->zoekTekst()));
    knoppen_[2]->setText(QString::fromStdString(kiezer_->knopTekst()));
    if (kiezer_->datumZichtbaar() && MaskEdBox1->isHidden()) {
        MaskEdBox1->setText(QString::fromStdString(kiezer_->voorgesteldeDatum()));
        MaskEdBox1->show();
        MaskEdBox1->setFocus();
    }
}

void frmAdministratieKiezenNew::Toets(int code)
{
    // The grid has moved already: its row is the one the key is meant for.
    if (MSHFlexGrid1->Row() >= 1)
        kiezer_->kiesRij(static_cast<size_t>(MSHFlexGrid1->Row() - 1));
    const bool sluiten = kiezer_->ToetsInLijst(code);
    ZoekTekst = kiezer_->zoekTekst();
    ToonStaat();
    if (sluiten)
        close();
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
    int code = keyCode;
    if (code >= 96 && code <= 105)
        code -= 48;
    switch (code) {
    case toets::Enter:
    case toets::Esc:
    case toets::Omhoog:
    case toets::Omlaag:
    case toets::Insert:
        Toets(code);
        break;
    default:
        // Letters, digits and Backspace arrive with the search of the list (the key's release).
        break;
    }
}

void frmAdministratieKiezenNew::MSHFlexGrid1_KeyUp(int& keyCode, int shift)
{
    if (shift != 0)
        return;
    int code = keyCode;
    if (code >= 96 && code <= 105)
        code -= 48;
    if (isLetterOfCijfer(code) || code == toets::Backspace)
        Toets(code);
}

void frmAdministratieKiezenNew::MSHFlexGrid1_MouseUp(int, int, double, double)
{
    const int rij = MSHFlexGrid1->MouseRow();
    if (rij < 1 || rij >= MSHFlexGrid1->Rows())
        return;
    MSHFlexGrid1->setRow(rij);
    Toets(toets::Enter);
}

void frmAdministratieKiezenNew::Unload()
{
    // The editor closes the list after a click on a row, from inside the grid's event,
    // and lets go of the grid; when closing is refused the list takes the grid back.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && !close()) {
                clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
                ZetRasterKlaar();
                ToonStaat();
            }
        },
        Qt::QueuedConnection);
}

void frmAdministratieKiezenNew::VulMappen(const std::filesystem::path& map)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(map, ec))
        return;
    bladerMap_ = map;
    Dir1->clear();
    Dir1->addItem("..");
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(map, ec)) {
        std::error_code fout;
        if (e.is_directory(fout))
            namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen)
        Dir1->addItem(QString::fromStdString(n));
    Dir1->setCurrentRow(0);
}

void frmAdministratieKiezenNew::Dir1_KeyDown(int toets)
{
    laatsteMapToets_ = toets;
    if (toets == Qt::Key_Escape) {
        MSHFlexGrid1->setFocus();
        return;
    }
    if (toets != Qt::Key_Return && toets != Qt::Key_Enter)
        return;
    laatsteMapToets_ = 0;
    const auto* item = Dir1->currentItem();
    if (!item)
        return;
    const std::string naam = item->text().toStdString();
    const std::filesystem::path map = naam == ".." ? bladerMap_.parent_path() : bladerMap_ / naam;
    kiezer_->ZetDatabaseMap(map);
    VulMappen(kiezer_->databaseDir());
    Label2->setText(QString::fromStdString(kiezer_->mapTekst()));
    ToonStaat();
}

void frmAdministratieKiezenNew::Command1_KeyDown(int index, int code)
{
    if (code == toets::Esc) {
        close();
        return;
    }
    if (code != toets::Enter)
        return;
    bool sluiten = false;
    if (index == 0)
        sluiten = kiezer_->DrukAfsluiten();
    else if (index == 2)
        sluiten = kiezer_->DrukKiezen();
    else if (index == 1 && !kiezer_->nieuweAdministratieGemaakt()) {
        // "Map" shows the folder and drive lists, or the network button.
        const QString tag = knoppen_[1]->property("Tag").toString();
        const bool lijsten = tag == "1" || tag == "0";
        Drive1->setVisible(lijsten);
        Dir1->setVisible(lijsten);
        if (lijsten) {
            VulMappen(kiezer_->databaseDir());
            Dir1->setFocus();
        }
        Command2->setVisible(!lijsten);
        knoppen_[1]->setProperty("Tag", lijsten ? "2" : "0");
    }
    ToonStaat();
    if (sluiten)
        close();
}

bool frmAdministratieKiezenNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int code = toetsCode(e);
        if (object == Dir1) {
            Dir1_KeyDown(e->key());
            return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
        }
        if (object == MaskEdBox1 && (code == toets::Enter || code == toets::Esc)) {
            const bool sluiten = kiezer_->DatumEnter(MaskEdBox1->text().toStdString());
            MaskEdBox1->setText(QString::fromStdString(kiezer_->voorgesteldeDatum()));
            ToonStaat();
            if (sluiten)
                close();
            return true;
        }
        for (size_t i = 0; i < knoppen_.size(); ++i)
            if (object == knoppen_[i] && (code == toets::Enter || code == toets::Esc)) {
                Command1_KeyDown(static_cast<int>(i), code);
                return true;
            }
    }
    return QWidget::eventFilter(object, event);
}

void frmAdministratieKiezenNew::closeEvent(QCloseEvent* event)
{
    const auto afsluiting = kiezer_->Sluit();
    if (!afsluiting) {
        event->ignore();
        return;
    }
    KopieerModus = 0;
    EnterNaarScherm = 0;
    KlikKiestRij = 0;
    if (!afsluiting->naam.empty()) {
        try {
            module1ext::SluitDatabase();
            module1ext::OpenDatabase();
        } catch (const std::exception&) {
        }
    }
    QWidget::closeEvent(event);
}

} // namespace tkr::admin
