#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/BezigBlok.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/VirtualKeys.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Werkvlak.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace tkr::onderhoud {

namespace fs = std::filesystem;
using backup::Modus;

namespace {

QRect twips(int links, int boven, int breedte, int hoogte)
{
    return QRect(links / 15, boven / 15, breedte / 15, hoogte / 15);
}

bool bevat(std::string tekst, std::string wat)
{
    auto klein = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    klein(tekst);
    klein(wat);
    return tekst.find(wat) != std::string::npos;
}

std::string zonderSlash(std::string pad)
{
    while (pad.size() > 1 && pad.back() == '/')
        pad.pop_back();
    return pad;
}

} // namespace

frmBackupenRestoreNew::frmBackupenRestoreNew(QWidget* parent)
    : QWidget(parent)
    , actie_(HuidigeMenuknop == "menuknop1242" ? Modus::Restore : Modus::Backup)
{
    setObjectName("frmBackupenRestoreNew");
    const bool backup = actie_.modus() == Modus::Backup;

    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setGeometry(twips(0, 0, 9735, 4215));
    MSHFlexGrid1->KeyDown = [this](int& toets, int shift) { MSHFlexGrid1_KeyDown(toets, shift); };
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    Drive1->setGeometry(twips(0, 4440, 1215, 315));
    Drive1->addItem("/");
    Drive1->addItem(QDir::homePath());
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Dir1->setGeometry(twips(1080, 4440, 3375, 315));
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(twips(0, 4200, 9615, 255));
    const char* opschrift[3] = { "&Afsluiten", backup ? "&Backup DB" : "&Restore DB", "&Mailen" };
    const int links[3] = { 5760, 7080, 8400 };
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QPushButton(opschrift[i], this);
        knop->setObjectName(QString("Command1_%1").arg(i));
        knop->setGeometry(twips(links[i], 4440, i == 2 ? 1215 : 1335, 255));
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, vk::Enter); });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Dir1->installEventFilter(this);
    Drive1->installEventFilter(this);
    connect(Drive1, &QComboBox::activated, this, [this] {
        Dir1->setEnabled(true);
        Hoofdvenster().VerwijderMededeling();
        ZetMapPad(Drive1->currentText().toStdString());
    });

    // The hosted mode's user keeps to the folder of the login.
    const bool gehost = WerkstationModus == -1 && ServerModus == -1;
    Dir1->setEnabled(!gehost);
    Drive1->setEnabled(!gehost);
    actie_.ZetTerug();
    DatabaseX = 0;
    module1ext::ControleerDatabaseMap();
    MaakRaster();
    ZetMapPad(HuidigeDatabaseDir);
    setWindowTitle(QString::fromStdString((backup ? "Backup maken van Administratie met de naam "
                                                  : "Terugzetten van Administratie met de naam ")
        + HuidigeDatabaseNaam));
    VulBackupRaster();
    Label2->setText(QString::fromStdString(
        std::string(backup ? "De backup komt in de map: " : "De backup komt uit de map: ")
        + HuidigeDatabaseDir + "/" + HuidigeAdministratieMap));
    if (backup)
        Command1[2]->setEnabled(false);
    else
        Dir1->setEnabled(false);
    // The spare empty row goes once something is listed.
    if (MSHFlexGrid1->Rows() != 2)
        MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Rows() - 1);
}

frmBackupenRestoreNew::~frmBackupenRestoreNew() = default;

void frmBackupenRestoreNew::MaakRaster()
{
    struct Kolom {
        const char* kop;
        int breedte;
        int uitlijning; // 1 left, 7 right, both centred vertically
    };
    static constexpr Kolom backupKolommen[7]
        = { { "Naam", 1300, 1 }, { "Boekjaar", 1000, 1 }, { "Bedrijf", 2000, 1 }, { "Straat", 2000, 1 },
              { "Postcode", 1100, 1 }, { "Plaats", 2100, 1 }, { "ID", 15, 1 } };
    static constexpr Kolom restoreKolommen[7]
        = { { "Naam", 1900, 1 }, { "Jaar", 1000, 1 }, { "Maand", 1900, 7 }, { "Dag", 1900, 7 },
              { "Uur", 1100, 7 }, { "Minuut", 1900, 7 }, { "ID", 15, 1 } };
    const Kolom* kolommen = actie_.modus() == Modus::Backup ? backupKolommen : restoreKolommen;
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setCols(7);
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(0);
    int totaal = 0;
    for (int k = 0; k < 7; ++k) {
        MSHFlexGrid1->setTextMatrix(0, k, kolommen[k].kop);
        MSHFlexGrid1->setColWidth(k, kolommen[k].breedte / 15);
        MSHFlexGrid1->setColAlignment(k, kolommen[k].uitlijning);
        MSHFlexGrid1->setTextMatrix(1, k, "");
        totaal += kolommen[k].breedte;
    }
    MSHFlexGrid1->setRow(1);
    if (KolomIndex > 6)
        KolomIndex = 0;
    const int rasterBreedte = totaal + 240;
    MSHFlexGrid1->setGeometry(twips(0, 0, rasterBreedte, 4215));
    const double factor = actie_.modus() == Modus::Backup ? 1.02 : 1.015;
    setFixedSize(static_cast<int>(rasterBreedte * factor) / 15, 5000 / 15);
}

void frmBackupenRestoreNew::ZetMapPad(const std::string& pad)
{
    mapPad_ = zonderSlash(pad);
    Dir1->clear();
    Dir1->addItem("..");
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(mapPad_, ec)) {
        std::error_code fout;
        if (e.is_directory(fout))
            namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen)
        Dir1->addItem(QString::fromStdString(n));
    Dir1->setCurrentRow(0);
    Dir1->setToolTip(QString::fromStdString(mapPad_));
}

void frmBackupenRestoreNew::VulBackupRaster()
{
    module1ext::SluitDatabase();
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception&) {
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        Registry::Instance().RegSave("DatabaseDir", mapPad_);
        try {
            module1ext::OpenDatabase();
        } catch (const std::exception&) {
        }
    }
    regels_.clear();
    // Only a folder called Database holds administrations.
    if (!bevat(mapPad_, "Database"))
        return;
    const std::string einde = mapPad_.size() > 9 ? mapPad_.substr(mapPad_.size() - 9) : mapPad_;
    if (!bevat(einde, "Database"))
        Hoofdvenster().Mededeling(actie_.modus() == Modus::Backup
                ? "Dit is geen Database-map. Kies een andere map via 'Instellingen' - 'Kies Administratie'."
                : "Dit is geen Database-map.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.",
            Rood, Wit, 0);
    regels_ = actie_.Lijst(mapPad_);
    for (const auto& regel : regels_) {
        const int rij = MSHFlexGrid1->Rows() - 1;
        MSHFlexGrid1->setRows(rij + 2); // each row first appends the spare empty row
        for (int k = 0; k < 6; ++k)
            MSHFlexGrid1->setTextMatrix(rij, k, regel.cellen[static_cast<size_t>(k)]);
    }
}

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

void frmBackupenRestoreNew::Actie()
{
    std::tm nu {};
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &nu);
    bool gelopen = false;
    {
        std::unique_ptr<BezigBlok> bezig;
        if (actie_.bevestigd())
            bezig = std::make_unique<BezigBlok>(this);
        gelopen = actie_.Druk(GekozenRegel(), mapPad_, nu);
    }
    if (gelopen && actie_.modus() == Modus::Restore) {
        // The list shows the archives as they are now.
        MaakRaster();
        VulBackupRaster();
    }
    Command1[1]->setEnabled(true);
    Command1[1]->setFocus();
}

void frmBackupenRestoreNew::Mailen()
{
    if (actie_.modus() == Modus::Backup) {
        Actie();
        backup::MailBackupNaam = actie_.archiefBasisNaam();
        backup::MailBackupBestand = actie_.laatsteArchief().string();
    } else if (const auto* regel = GekozenRegel()) {
        backup::MailBackupBestand = regel->archief.string();
    }
    for (int k = 0; k < 6; ++k)
        backup::MailBackupRegel[static_cast<size_t>(k)] = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), k);
    auto* hoofdvenster = dynamic_cast<MDIForm1*>(&Hoofdvenster());
    if (!hoofdvenster || !hoofdvenster->ToonScherm("frmSendMail"))
        Hoofdvenster().Mededeling("Het mailscherm is in deze versie nog niet aanwezig. De backup staat in: "
                + (backup::MailBackupBestand.empty() ? mapPad_ : backup::MailBackupBestand),
            Groen, Zwart, 0);
}

void frmBackupenRestoreNew::Help()
{
    shell::ToonHelp(
        "VUDAZOZ.chm", actie_.modus() == Modus::Backup ? "BackupDatabase.htm" : "RestoreDatabase.htm");
}

void frmBackupenRestoreNew::Command1_KeyDown(int index, int toets)
{
    switch (toets) {
    case vk::Enter:
        if (index == 0)
            close();
        else if (index == 1)
            Actie();
        else if (index == 2)
            Mailen();
        break;
    case vk::Escape:
        close();
        try {
            module1ext::OpenDatabase();
        } catch (const std::exception&) {
        }
        break;
    case 'A':
        Command1[0]->setFocus();
        break;
    case 'B':
        if (actie_.modus() == Modus::Backup)
            Command1[1]->setFocus();
        break;
    case 'M':
        if (Command1[2]->isEnabled())
            Command1[2]->setFocus();
        break;
    case 'R':
        if (actie_.modus() == Modus::Restore)
            Command1[1]->setFocus();
        break;
    case vk::F1:
        Help();
        break;
    default:
        break;
    }
}

void frmBackupenRestoreNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == vk::Escape) {
        close();
        return;
    }
    Command1[1]->setEnabled(true);
    Command1[2]->setEnabled(true);
    const bool naam = !NaamCel().empty();
    switch (keyCode) {
    case vk::Enter:
        if (naam) {
            DatabaseX = static_cast<float>(MSHFlexGrid1->Row());
            module1ext::SluitDatabase();
            Command1[1]->setFocus();
        }
        break;
    case 'A':
        Command1[0]->setFocus();
        break;
    case 'M':
        if (naam)
            Command1[2]->setFocus();
        break;
    case 'B':
        if (naam && actie_.modus() == Modus::Backup) {
            HuidigeAdministratieMap = NaamCel();
            module1ext::SluitDatabase();
            Command1[1]->setFocus();
        }
        break;
    case 'R':
        if (naam && actie_.modus() == Modus::Restore) {
            module1ext::SluitDatabase();
            Command1[1]->setFocus();
        }
        break;
    case vk::F1:
        Help();
        break;
    default:
        break;
    }
}

void frmBackupenRestoreNew::Dir1_KeyDown(int toets)
{
    if (toets == vk::Escape) {
        Drive1->setFocus();
        return;
    }
    if (toets == vk::F1) {
        Help();
        return;
    }
    if (toets != vk::Enter || !Dir1->currentItem())
        return;
    const std::string gekozen = Dir1->currentItem()->text().toStdString();
    const fs::path pad = gekozen == ".." ? fs::path(mapPad_).parent_path() : fs::path(mapPad_) / gekozen;
    ZetMapPad(pad.string());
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

bool frmBackupenRestoreNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        const int toets = vk::keyCode(*e);
        if (object == Dir1 && (toets == vk::Enter || toets == vk::Escape || toets == vk::F1)) {
            Dir1_KeyDown(toets);
            return true;
        }
        if (object == Drive1 && (toets == vk::Escape || toets == vk::F1)) {
            if (toets == vk::Escape)
                close();
            else
                Help();
            return true;
        }
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i]) {
                if (toets == vk::Enter || toets == vk::Escape || toets == vk::F1 || toets == 'A'
                    || toets == 'B' || toets == 'M' || toets == 'R') {
                    Command1_KeyDown(static_cast<int>(i), toets);
                    return true;
                }
            }
    } else if (event->type() == QEvent::FocusOut) {
        for (auto* knop : Command1)
            if (object == knop)
                Hoofdvenster().VerwijderMededeling();
    }
    return QWidget::eventFilter(object, event);
}

void frmBackupenRestoreNew::closeEvent(QCloseEvent* event)
{
    actie_.ZetTerug();
    Hoofdvenster().VerwijderMededeling();
    if (!db::DatabaseConnectie().isOpen()) {
        try {
            module1ext::OpenDatabase();
        } catch (const std::exception&) {
        }
    }
    if (HuidigeDatabaseDir.size() > 1 && HuidigeDatabaseDir.back() == '/')
        HuidigeDatabaseDir.pop_back();
    QWidget::closeEvent(event);
}

} // namespace tkr::onderhoud
