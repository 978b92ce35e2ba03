#include "admin/screens/frmAdministratieKiezenNew.h"

#include "admin/chooser/AdministratieKiezer.h"

#include "platform/settings/Registry.h"
#include "shell/common/Module1ext.h"
#include "shell/state/MainWindowPort.h"
#include "shell/state/SharedState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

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

    MSHFlexGrid1 = new QTableWidget(2, 7, this);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setGeometry(twips(0, 0, 10335, 3975));
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->verticalHeader()->hide();
    const char* koppen[7] = { "Naam:", "Boekjaar", "Bedrijf", "Straat", "Postcode", "Plaats", "ID" };
    const int breedtes[7] = { 1800, 950, 2000, 2000, 1000, 2000, 2 };
    int totaal = 0;
    for (int k = 0; k < 7; ++k) {
        MSHFlexGrid1->setHorizontalHeaderItem(k, new QTableWidgetItem(koppen[k]));
        MSHFlexGrid1->setColumnWidth(k, breedtes[k] / 15);
        totaal += breedtes[k];
    }
    setFixedSize(static_cast<int>(totaal * 1.02 + 200) / 15, 5200 / 15);

    const char* opschrift[4] = { "Afsluiten", "Map", "Herstellen", "Nieuw" };
    const int links[4] = { 6000, 7200, 8520, 8520 };
    for (int i = 0; i < 4; ++i) {
        auto* knop = new QPushButton(opschrift[i], this);
        knop->setObjectName(QString("Command1_%1").arg(i));
        knop->setGeometry(twips(links[i], 4080, 1215, 255));
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, toets::Enter); });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Command1[1]->setProperty("Tag", "1");
    Command1[3]->hide();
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
    MSHFlexGrid1->installEventFilter(this);
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int rij, int) {
        kiezer_->kiesRij(static_cast<size_t>(rij));
        Toets(toets::Enter);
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
        kiezer_->Laad();
        ToonStaat();
        MSHFlexGrid1->setFocus();
    }
}

void frmAdministratieKiezenNew::ToonStaat()
{
    const auto& rijen = kiezer_->rijen();
    MSHFlexGrid1->setRowCount(static_cast<int>(rijen.size()));
    for (size_t r = 0; r < rijen.size(); ++r) {
        const int rij = static_cast<int>(r);
        MSHFlexGrid1->setItem(rij, 0, new QTableWidgetItem(QString::fromStdString(rijen[r].naam)));
        for (int k = 0; k < 5; ++k)
            MSHFlexGrid1->setItem(rij, k + 1,
                new QTableWidgetItem(QString::fromStdString(rijen[r].gegevens[static_cast<size_t>(k)])));
        auto* id = new QTableWidgetItem(QString::fromStdString(rijen[r].id));
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MSHFlexGrid1->setItem(rij, 6, id);
    }
    MSHFlexGrid1->setCurrentCell(static_cast<int>(kiezer_->huidigeRij()), 0);
    Label1[1]->setText(QString::fromStdString(kiezer_->zoekTekst()));
    Command1[2]->setText(QString::fromStdString(kiezer_->knopTekst()));
    if (kiezer_->datumZichtbaar() && MaskEdBox1->isHidden()) {
        MaskEdBox1->setText(QString::fromStdString(kiezer_->voorgesteldeDatum()));
        MaskEdBox1->show();
        MaskEdBox1->setFocus();
    }
}

void frmAdministratieKiezenNew::Toets(int code)
{
    if (code == toets::Omhoog || code == toets::Omlaag)
        kiezer_->kiesRij(static_cast<size_t>(std::max(0, MSHFlexGrid1->currentRow())));
    const bool sluiten = kiezer_->ToetsInLijst(code);
    ToonStaat();
    if (sluiten)
        close();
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
        const QString tag = Command1[1]->property("Tag").toString();
        const bool lijsten = tag == "1" || tag == "0";
        Drive1->setVisible(lijsten);
        Dir1->setVisible(lijsten);
        if (lijsten) {
            VulMappen(kiezer_->databaseDir());
            Dir1->setFocus();
        }
        Command2->setVisible(!lijsten);
        Command1[1]->setProperty("Tag", lijsten ? "2" : "0");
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
        if (object == MSHFlexGrid1 && code != 0) {
            if (code == toets::Omhoog || code == toets::Omlaag)
                return false; // the list moves first; the release hands the row over
            Toets(code);
            return true;
        }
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
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i] && (code == toets::Enter || code == toets::Esc)) {
                Command1_KeyDown(static_cast<int>(i), code);
                return true;
            }
    }
    if (event->type() == QEvent::KeyRelease && object == MSHFlexGrid1) {
        const int code = toetsCode(static_cast<QKeyEvent*>(event));
        if (code == toets::Omhoog || code == toets::Omlaag)
            Toets(code);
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
