#include "admin/screens/frmVanDBFnaarMDB.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "admin/convert/ConvertDBFtoMDB.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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

// Twips of the form to pixels (15 twips a pixel).
QRect twips(int links, int boven, int breedte, int hoogte)
{
    return QRect(links / 15, boven / 15, breedte / 15, hoogte / 15);
}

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
const char* kPlaatsVooraf
    = "De conversie vindt plaats in de onderstaande map en submappen als u op converteren klikt.";
const char* kPlaatsGekozen
    = "De conversie vindt plaats in de map die u hieronder hebt aangeklikt als u op converteren klikt.";

} // namespace

frmVanDBFnaarMDB::frmVanDBFnaarMDB(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmVanDBFnaarMDB");
    setWindowTitle("Converteren van DBF naar mdb-databases");
    setFixedSize(7545 / 15, 3210 / 15);
    for (int i = 0; i < 2; ++i) {
        Label1[static_cast<size_t>(i)] = new QLabel(this);
        Label1[static_cast<size_t>(i)]->setObjectName(QString("Label1_%1").arg(i));
        Label1[static_cast<size_t>(i)]->setWordWrap(true);
    }
    Label1[0]->setGeometry(twips(360, 120, 6975, 1815));
    Label1[1]->setGeometry(twips(360, 2040, 6975, 255));
    Label1[0]->setText(kUitleg);
    Label1[1]->setText(kPlaatsVooraf);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    Drive1->setGeometry(twips(360, 2280, 1935, 315));
    Drive1->addItem("/");
    Drive1->addItem(QDir::homePath());
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Dir1->setGeometry(twips(2280, 2280, 3015, 315));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(twips(360, 2520, 4935, 330));
    ProgressBar1->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(twips(360, 2880, 4935, 285));
    Text1->setReadOnly(true);
    Text1->hide();
    const char* opschrift[2] = { "Converteren", "Afsluiten" };
    for (int i = 0; i < 2; ++i) {
        auto* knop = new QPushButton(opschrift[i], this);
        knop->setObjectName(QString("Command1_%1").arg(i));
        knop->setGeometry(twips(6000, 2400 + 240 * i, 1215, 255));
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, Qt::Key_Return); });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Dir1->installEventFilter(this);
    Drive1->installEventFilter(this);
    connect(Dir1, &QListWidget::itemClicked, this, &frmVanDBFnaarMDB::Dir1_Click);
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });

    // The lists start at the process's current folder.
    ZetPad(fs::current_path());
    Label1[1]->setText(kPlaatsVooraf);
}

frmVanDBFnaarMDB::~frmVanDBFnaarMDB() = default;

void frmVanDBFnaarMDB::ZetPad(const fs::path& map)
{
    std::error_code ec;
    if (!fs::is_directory(map, ec))
        throw std::runtime_error("geen map");
    pad_ = fs::weakly_canonical(map, ec);
    Dir1->clear();
    Dir1->addItem("..");
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(pad_, ec)) {
        std::error_code fout;
        if (e.is_directory(fout))
            namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    for (const auto& n : namen)
        Dir1->addItem(QString::fromStdString(n));
    Dir1->setCurrentRow(0);
    Label1[1]->setText(kPlaatsGekozen);
}

void frmVanDBFnaarMDB::OpenGemarkeerdeMap()
{
    const auto* item = Dir1->currentItem();
    if (!item)
        return;
    const std::string naam = item->text().toStdString();
    try {
        ZetPad(naam == ".." ? pad_.parent_path() : pad_ / naam);
    } catch (const std::exception&) {
    }
}

void frmVanDBFnaarMDB::Dir1_KeyDown(int toets)
{
    laatsteToets_ = toets;
    if (toets == Qt::Key_Escape) {
        close();
        return;
    }
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter)
        OpenGemarkeerdeMap();
    Text1->setText(QString::fromStdString("Gekozen pad: " + pad_.string()));
    Text1->show();
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter)
        laatsteToets_ = 0;
}

void frmVanDBFnaarMDB::Dir1_Click(QListWidgetItem* item)
{
    // Moving with the page, end, home and arrow keys only highlights; a click opens.
    const bool verplaatst = laatsteToets_ == Qt::Key_PageUp || laatsteToets_ == Qt::Key_PageDown
        || laatsteToets_ == Qt::Key_End || laatsteToets_ == Qt::Key_Home || laatsteToets_ == Qt::Key_Left
        || laatsteToets_ == Qt::Key_Right || laatsteToets_ == Qt::Key_Up || laatsteToets_ == Qt::Key_Down;
    if (!verplaatst && item) {
        Dir1->setCurrentItem(item);
        Dir1_KeyDown(Qt::Key_Return);
    }
    laatsteToets_ = 0;
}

void frmVanDBFnaarMDB::Drive1_Change()
{
    Hoofdvenster().VerwijderMededeling();
    try {
        ZetPad(Drive1->currentText().toStdString());
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("Deze drive is momenteel niet beschikbaar.", Groen, Zwart, 0);
    }
}

void frmVanDBFnaarMDB::Command1_KeyDown(int index, int toets)
{
    if (toets == Qt::Key_Escape) {
        close();
        return;
    }
    if (toets != Qt::Key_Return && toets != Qt::Key_Enter)
        return;
    if (index == 1) {
        close();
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
    const auto resultaat = ConverteerAdministraties(pad_, [this](size_t i, size_t k) {
        QApplication::processEvents();
        ProgressBar1->setMaximum(static_cast<int>(k > 0 ? k - 1 : 0));
        ProgressBar1->setValue(static_cast<int>(i));
    });
    ProgressBar1->hide();
    // The open administration is brought to the current layout and opened again.
    {
        ProgrammaKiezerOmgeving omgeving;
        omgeving.bezigMelder = [this](bool bezig) {
            if (QWidget* venster = window())
                venster->setEnabled(!bezig);
        };
        omgeving.Bezig(true);
        PasHuidigeDatabaseAan();
        omgeving.Bezig(false);
    }
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception&) {
    }
    Hoofdvenster().Mededeling(
        resultaat.Melding(), resultaat.gelukt() ? Groen : Rood, resultaat.gelukt() ? Zwart : Wit, 0);
}

bool frmVanDBFnaarMDB::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(event)->key();
        if (object == Dir1) {
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Escape) {
                Dir1_KeyDown(toets);
                return true;
            }
            Dir1_KeyDown(toets);
            return false; // the list moves its highlight itself
        }
        if (object == Drive1 && toets == Qt::Key_Escape) {
            close();
            return true;
        }
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i]
                && (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Escape)) {
                Command1_KeyDown(static_cast<int>(i), toets);
                return true;
            }
    }
    return QWidget::eventFilter(object, event);
}

void frmVanDBFnaarMDB::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

} // namespace tkr::admin
