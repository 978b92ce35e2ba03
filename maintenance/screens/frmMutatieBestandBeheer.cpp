#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "maintenance/screens/BezigBlok.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "maintenance/backup/BackupActie.h"
#include "shell/layout/Werkvlak.h"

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

QRect twips(int links, int boven, int breedte, int hoogte)
{
    return QRect(links / 15, boven / 15, breedte / 15, hoogte / 15);
}

void groen(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

void rood(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

std::string nuNaam()
{
    const std::time_t nu = std::time(nullptr);
    std::tm t {};
    localtime_r(&nu, &t);
    return MutatieBestandBeheer::BackupNaam(HuidigeDatabaseNaam, t);
}

const char* kLeegNietGemaakt = "De backup is niet gemaakt. Het mutatiebestand is niet leeggemaakt.";

} // namespace

MutatieBestandBeheer::HerberekenTotalen& BoekjaarTotalenHerberekenen()
{
    static MutatieBestandBeheer::HerberekenTotalen herbereken;
    return herbereken;
}

frmMutatieBestandBeheer::frmMutatieBestandBeheer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmMutatieBestandBeheer");
    setWindowTitle("MutatieBestandBeheerScherm");
    setFixedSize(8025 / 15, 5010 / 15);

    // Frame1..Frame4: empty, clean, periods, reopen; the empty section explains in
    // Label2 and the clean section in Label1.
    struct Sectie {
        const char* titel;
        QRect plaats;
        int label;
        const char* uitleg;
    };
    const Sectie secties[4] = {
        { "Mutatiebestand Leegmaken", twips(120, 120, 7695, 1095), 2,
            "Wanneer u hiervoor kiest, dan worden alle boekingen verwijderd en het jaartotaal wel resp. niet "
            "naar het vorig jaar verplaatst. Uit voorzorg  maakt TKR2010 een backup van het "
            "mutatiebestand." },
        { "Mutatiebestand Saneren", twips(120, 1320, 7695, 1095), 1,
            "Wanneer u hiervoor kiest, dan worden nu alle boekingen met bedrag 0 (muv de facturen) "
            "verwijderd. "
            "Uit voorzorg maakt TKR2010 eerst een backup van het mutatiebestand. voor u." },
        { "Mutatiebestand Periodes Aanzetten of uitzetten", twips(120, 2520, 6135, 1095), 3,
            "Hier kunt u  periodes aan- dan wel uitzetten. Wanneer u de periodes aanzet, dan ziet u in het "
            "boekingenscherm alleen de boekingen die bij de boekingsperiode horen." },
        { "Mutatiebestand Gesloten Periodes openen ", twips(120, 3720, 7695, 1095), 4,
            "Ik wil de laatste afgesloten boekingsperiode weer openen zodat ik daar weer in kan gaan boeken "
            "en "
            "wijzigen of verwijderen" },
    };
    for (size_t i = 0; i < 4; ++i) {
        const Sectie& sectie = secties[i];
        Frame[i] = new QGroupBox(QString::fromUtf8(sectie.titel), this);
        Frame[i]->setObjectName(QString("Frame%1").arg(i + 1));
        Frame[i]->setGeometry(sectie.plaats);
        auto* label = new QLabel(QString::fromUtf8(sectie.uitleg), Frame[i]);
        label->setObjectName(QString("Label%1").arg(sectie.label));
        label->setWordWrap(true);
        label->setGeometry(twips(120, 240, 5800, 800));
        Label[static_cast<size_t>(sectie.label - 1)] = label;
    }

    struct Knop {
        const char* opschrift;
        QWidget* ouder;
        QRect plaats;
    };
    const Knop knoppen[9] = {
        { "&Verplaatsen", Frame[0], twips(6000, 240, 1575, 255) },
        { "Ver&wijderen", Frame[0], twips(6000, 500, 1575, 255) },
        { "&Afsluiten      ", Frame[0], twips(6000, 760, 1575, 255) },
        { "&Saneren       ", Frame[1], twips(6000, 240, 1575, 255) },
        { "&Afsluiten      ", Frame[1], twips(6000, 500, 1575, 255) },
        { "&Aanzetten    ", this, twips(6360, 2640, 1455, 255) },
        { "&Afsluiten       ", this, twips(6360, 2900, 1455, 255) },
        { "&Openen      ", Frame[3], twips(6000, 240, 1575, 255) },
        { "&Afsluiten      ", Frame[3], twips(6000, 500, 1575, 255) },
    };
    for (int i = 0; i < 9; ++i) {
        auto* knop = new QPushButton(knoppen[i].opschrift, knoppen[i].ouder);
        knop->setObjectName(QString("Command1_%1").arg(i));
        knop->setGeometry(knoppen[i].plaats);
        knop->installEventFilter(this);
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, Qt::Key_Return); });
        Command1[static_cast<size_t>(i)] = knop;
    }
    Command1[5]->setDefault(true);

    // Only the section of the command code can be used; the hidden entry opens all four.
    const std::array<const char*, 4> codes
        = { "menuknop1222", "menuknop1221", "menuknop1223", "menuknop1224" };
    const std::array<std::vector<int>, 4> knoppenVan = { { { 0, 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 } } };
    int gekozen = -1;
    for (int s = 0; s < 4; ++s)
        if (HuidigeMenuknop == codes[static_cast<size_t>(s)])
            gekozen = s;
    if (gekozen >= 0)
        for (int s = 0; s < 4; ++s)
            if (s != gekozen) {
                Frame[static_cast<size_t>(s)]->setEnabled(false);
                for (int k : knoppenVan[static_cast<size_t>(s)])
                    Command1[static_cast<size_t>(k)]->setEnabled(false);
            }
}

void frmMutatieBestandBeheer::Leegmaken(int index)
{
    const bool verplaatsen = index == 0;
    if (verplaatsen && !BoekjaarTotalenHerberekenen()) {
        rood("De totalen van het boekjaar kunnen niet worden berekend. Het mutatiebestand is niet "
             "leeggemaakt.");
        return;
    }
    // The first press makes the backup and asks for a second; only that one empties.
    if (gewapend_ != index || backup_.empty() || !fs::exists(backup_)) {
        gewapend_ = -1;
        backup_.clear();
        groen("TKR2010 maakt nu eerst een backup.");
        backupNaam_ = nuNaam();
        {
            BezigBlok bezig(this);
            if (!backup::BackupVanMutatieBestand(backupNaam_)) {
                rood(kLeegNietGemaakt);
                return;
            }
        }
        backup_ = backup::OpenAdministratieBestand().parent_path() / (backupNaam_ + ".zip");
        gewapend_ = index;
        groen("Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
        return;
    }
    const fs::path gemaakt = backup_;
    gewapend_ = -1;
    backup_.clear();
    try {
        BezigBlok bezig(this);
        MutatieBestandBeheer::LeegMaken(
            verplaatsen, [&](const std::string&) { return fs::exists(gemaakt); },
            BoekjaarTotalenHerberekenen());
    } catch (const std::exception& e) {
        rood(std::string("Het mutatiebestand is niet leeggemaakt: ") + e.what());
    }
}

void frmMutatieBestandBeheer::Saneren()
{
    try {
        BezigBlok bezig(this);
        MutatieBestandBeheer::Saneren(backup::BackupVanMutatieBestand);
    } catch (const std::exception& e) {
        rood(std::string("Het mutatiebestand is niet gesaneerd: ") + e.what());
    }
}

void frmMutatieBestandBeheer::Command1_KeyDown(int index, int toets)
{
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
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
        default:
            close();
            return;
        }
    } else if (toets == Qt::Key_Escape) {
        close();
    } else if (toets == Qt::Key_A && Command1[0]->isEnabled()) {
        Command1[0]->setFocus();
    }
}

bool frmMutatieBestandBeheer::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i]) {
                if (e->key() == Qt::Key_F1) {
                    shell::ToonHelp("VUDAZOZ.chm", "Mutatiebestand_leegmaken.htm");
                    return true;
                }
                if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape
                    || e->key() == Qt::Key_A) {
                    Command1_KeyDown(static_cast<int>(i), e->key());
                    return true;
                }
            }
    }
    return QWidget::eventFilter(object, event);
}

void frmMutatieBestandBeheer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        shell::ToonHelp("VUDAZOZ.chm", "Mutatiebestand_leegmaken.htm");
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMutatieBestandBeheer::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

} // namespace tkr::onderhoud
