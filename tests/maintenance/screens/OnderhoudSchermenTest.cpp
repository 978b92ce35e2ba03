// The backup and restore screen and the booking-file maintenance screen in the running
// program.
#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/settings/Kenmerken.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "maintenance/backup/BackupActie.h"
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/packer/Packer.h"
#include "platform/ui/Toepassing.h"
#include "records/AdminKenmerken.h"
#include "shell/menu/Menus.h"
#include "tests/maintenance/backup/AdministratieFixture.h"
#include "tests/maintenance/backup/HerstelBijControle.h"
#include "tests/platform/packer/KleineSchijf.h"
#include "tests/support/SchermTest.h"

#include <algorithm>
#include <initializer_list>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::onderhoud;
namespace fs = std::filesystem;

namespace {

const QColor kGroen(0, 255, 0);
const QColor kRood(255, 0, 0);

fs::path demoMap(const tkrtest::Programma& p)
{
    return p.AdministratieMap() / "DEMO";
}

int64_t regels()
{
    return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt();
}

void boekRegels(const std::vector<int>& bedragen)
{
    int regel = 0;
    for (int bedrag : bedragen)
        db::DatabaseConnectie().execute(
            "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Datum, Bedrag, ART_NUMMER) "
            "VALUES ('MEMO', 'M', ?, 1000, '2024-03-01', ?, 0)",
            { ++regel, bedrag });
}

std::vector<std::string> rij(const tkrtest::Programma& p, int r)
{
    std::vector<std::string> cellen;
    for (int k = 0; k < 6; ++k)
        cellen.push_back(p.Cel("frmBackupenRestoreNew", r, k));
    return cellen;
}

frmBackupenRestoreNew* backupScherm(const tkrtest::Programma& p)
{
    return dynamic_cast<frmBackupenRestoreNew*>(p.Scherm("frmBackupenRestoreNew"));
}

// Backups of DEMO under those names, and the restore list that shows them.
frmBackupenRestoreNew* restoreMetArchieven(tkrtest::Programma& p, std::initializer_list<const char*> namen)
{
    module1ext::SluitDatabase();
    for (const char* naam : namen)
        backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), naam);
    module1ext::OpenDatabase();
    if (!p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"))
        return nullptr;
    return backupScherm(p);
}

// Makes the row of that archive the restore list's current row.
void kiesArchief(frmBackupenRestoreNew& scherm, const std::string& archief)
{
    for (size_t i = 0; i < scherm.regels().size(); ++i)
        if (scherm.regels()[i].archief.filename() == archief)
            scherm.MSHFlexGrid1->setRow(static_cast<int>(i) + 1);
}

// Clicks the screen's action button twice: the first click arms, the second runs.
void tweeKeer(QPushButton* knop)
{
    QTest::mouseClick(knop, Qt::LeftButton);
    QTest::mouseClick(knop, Qt::LeftButton);
}

TEST(BackupScherm, BacksUpTheOpenAdministrationAndListsItsArchivesForRestore)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreBackup"));
    EXPECT_EQ(menu::OpdrachtVan(p.Scherm("frmBackupenRestoreNew")), "menuknop1241");
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(scherm->windowTitle().toStdString(), "Backup maken van Administratie met de naam DEMO");
    EXPECT_EQ(scherm->Command1()[1]->text().toStdString(), "&Backup DB");
    EXPECT_FALSE(scherm->Command1()[2]->isEnabled());
    ASSERT_EQ(scherm->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(p.Cel("frmBackupenRestoreNew", 1, 0), "DEMO");
    EXPECT_EQ(p.Cel("frmBackupenRestoreNew", 1, 2), "Nieuwe Administratie");

    // One press arms, the next one makes the backup.
    QTest::mouseClick(scherm->Command1()[1], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "De backup wordt gemaakt als u op Enter of nogmaals op de knop backup DB drukt.");
    QTest::mouseClick(scherm->Command1()[1], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), backup::kMeldingGemaakt);
    EXPECT_EQ(p.BannerKleur(), kGroen);
    const fs::path archief = scherm->actie().laatsteArchief();
    EXPECT_EQ(archief.parent_path(), demoMap(p));
    EXPECT_EQ(archief.filename().string(), scherm->actie().archiefBasisNaam() + ".zip");
    EXPECT_TRUE(fs::exists(archief));
    EXPECT_TRUE(scherm->isEnabled() && scherm->window()->isEnabled());
    // The connection stays closed until the screen closes.
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    QTest::mouseClick(scherm->Command1()[0], Qt::LeftButton); // Afsluiten
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    p.Wacht();
    EXPECT_EQ(p.Scherm("frmBackupenRestoreNew"), nullptr);

    // A backup at a fixed moment, and the restore list of the administration.
    module1ext::SluitDatabase();
    backup::MaakBackup(
        demoMap(p) / "DEMO.db", demoMap(p), backup::ArchiefBasisNaam("DEMO", tkrtest::VasteMoment()));
    module1ext::OpenDatabase();
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(scherm->actie().modus(), backup::Modus::Restore);
    EXPECT_EQ(scherm->windowTitle().toStdString(), "Terugzetten van Administratie met de naam DEMO");
    EXPECT_EQ(scherm->Command1()[1]->text().toStdString(), "&Restore DB");
    EXPECT_FALSE(scherm->Dir1->isEnabled());
    ASSERT_EQ(scherm->MSHFlexGrid1->Rows(), 3);
    int r = 0;
    for (size_t i = 0; i < scherm->regels().size(); ++i)
        if (scherm->regels()[i].archief.filename() == "DEMO_2024_03_05_09_07.zip")
            r = static_cast<int>(i) + 1;
    ASSERT_GT(r, 0);
    EXPECT_EQ(rij(p, r), (std::vector<std::string> { "DEMO", "2024", "03", "05", "09", "07" }));
    EXPECT_EQ(scherm->MSHFlexGrid1->ColAlignment(2), 7); // the date and time cells are right-aligned

    // "Mailen" hands over the chosen row's archive itself to the mail form, which attaches it.
    scherm->MSHFlexGrid1->setRow(r);
    QTest::mouseClick(scherm->Command1()[2], Qt::LeftButton);
    QWidget* mail = p.Scherm("frmSendMail");
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->findChild<QLineEdit*>("txtAttach")->text().toStdString(),
        (demoMap(p) / "DEMO_2024_03_05_09_07.zip").string());
}

// Mailen for one archive and then for another while the mail form is still open: the form
// in front holds the archive chosen last, and that is the one it sends.
TEST(BackupScherm, ASecondMailenHandsTheOpenMailFormTheNewlyChosenArchive)
{
    tkrtest::Programma p;
    auto* scherm = restoreMetArchieven(p, { "DEMO_2024_03_05_09_07", "DEMO_2024_03_05_09_12" });
    ASSERT_NE(scherm, nullptr);
    for (const char* naam : { "DEMO_2024_03_05_09_07.zip", "DEMO_2024_03_05_09_12.zip" }) {
        SCOPED_TRACE(naam);
        kiesArchief(*scherm, naam);
        QTest::mouseClick(scherm->Command1()[2], Qt::LeftButton);
        p.Wacht();
        QWidget* mail = p.Scherm("frmSendMail");
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(
            mail->findChild<QLineEdit*>("txtAttach")->text().toStdString(), (demoMap(p) / naam).string());
        EXPECT_EQ(p.Scherm("frmBackupenRestoreNew"), scherm);
    }
}

// A second Mailen over what the user typed in the open mail form: the form takes the
// archive chosen now and keeps the typed receiver, subject and text.
TEST(BackupScherm, ASecondMailenKeepsWhatWasTypedInTheMailForm)
{
    tkrtest::Programma p;
    auto* scherm = restoreMetArchieven(p, { "DEMO_2024_03_05_09_07", "DEMO_2024_03_05_09_12" });
    ASSERT_NE(scherm, nullptr);
    const auto mailen = [&](const char* archief) {
        kiesArchief(*scherm, archief);
        scherm->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_M, Qt::AltModifier);
        p.Toets(Qt::Key_Return);
        p.Wacht();
        return p.Scherm("frmSendMail");
    };
    QWidget* mail = mailen("DEMO_2024_03_05_09_07.zip");
    ASSERT_NE(mail, nullptr);
    const auto vak = [&](const char* naam) { return mail->findChild<QLineEdit*>(naam); };
    auto* bericht = mail->findChild<QPlainTextEdit*>("txtMsg");
    ASSERT_NE(bericht, nullptr);
    for (const auto& [naam, tekst] :
        { std::pair { "txtToName", "Kantoor" }, std::pair { "txtTo", "kantoor@voorbeeld.nl" },
            std::pair { "txtSubject", "Backup van maart" } }) {
        vak(naam)->setFocus();
        p.Typ(tekst);
    }
    bericht->setFocus();
    bericht->moveCursor(QTextCursor::End);
    p.Typ(" Met groet.");
    const QString getypt = bericht->toPlainText();

    ASSERT_EQ(mailen("DEMO_2024_03_05_09_12.zip"), mail);
    EXPECT_TRUE(p.Boxen().empty());
    EXPECT_EQ(vak("txtAttach")->text().toStdString(), (demoMap(p) / "DEMO_2024_03_05_09_12.zip").string());
    EXPECT_EQ(vak("txtToName")->text(), "Kantoor");
    EXPECT_EQ(vak("txtTo")->text(), "kantoor@voorbeeld.nl");
    EXPECT_EQ(vak("txtSubject")->text(), "Backup van maart");
    EXPECT_EQ(bericht->toPlainText(), getypt);
    EXPECT_TRUE(getypt.endsWith(" Met groet."));
}

// A menu entry chosen over the backup screen closes it (and its mail form) and shows its
// own screen in front: in restore mode with the mail form open, and in backup mode after a
// backup, which leaves the administration closed until the backup screen closes.
TEST(BackupScherm, AMenuEntryChosenOverTheBackupScreenShowsItsScreenInFront)
{
    for (const char* ingang : { "mnuInstellingenMutatieBestandBackUpenRestoreBackup",
             "mnuInstellingenMutatieBestandBackUpenRestoreRestore" }) {
        SCOPED_TRACE(ingang);
        tkrtest::Programma p;
        module1ext::SluitDatabase();
        backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
        module1ext::OpenDatabase();
        ASSERT_TRUE(p.KiesMenu(ingang));
        auto* scherm = backupScherm(p);
        ASSERT_NE(scherm, nullptr);
        if (scherm->actie().modus() == backup::Modus::Backup) {
            tweeKeer(scherm->Command1()[1]);
            ASSERT_FALSE(db::DatabaseConnectie().isOpen());
        } else {
            QTest::mouseClick(scherm->Command1()[2], Qt::LeftButton);
            p.Wacht();
            ASSERT_NE(p.Scherm("frmSendMail"), nullptr);
        }
        ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenRekeningenSchema"));
        p.Wacht(50);
        EXPECT_EQ(p.Scherm("frmSendMail"), nullptr);
        EXPECT_EQ(p.Scherm("frmBackupenRestoreNew"), nullptr);
        EXPECT_TRUE(db::DatabaseConnectie().isOpen());
        EXPECT_TRUE(p.Vooraan(p.Scherm("frmPreview") ? "frmPreview" : "frmRekeningenSchemaNew"));
    }
}

// The folder list shows its entries whole, more than one, in both modes: ".." and the
// folders beside the administration can be read without scrolling.
TEST(BackupScherm, TheFolderListShowsSeveralWholeEntries)
{
    tkrtest::Programma p;
    for (const char* ingang : { "mnuInstellingenMutatieBestandBackUpenRestoreBackup",
             "mnuInstellingenMutatieBestandBackUpenRestoreRestore" }) {
        SCOPED_TRACE(ingang);
        ASSERT_TRUE(p.KiesMenu(ingang));
        auto* scherm = backupScherm(p);
        ASSERT_NE(scherm, nullptr);
        p.Wacht(20);
        QListWidget* lijst = scherm->Dir1;
        ASSERT_GE(lijst->count(), 2);
        for (int i = 0; i < 3 && i < lijst->count(); ++i) {
            const QRect r = lijst->visualItemRect(lijst->item(i));
            EXPECT_TRUE(lijst->viewport()->rect().contains(r)) << lijst->item(i)->text().toStdString();
        }
        // The list stays within the screen.
        EXPECT_LE(lijst->geometry().bottom(), scherm->height());
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm));
        p.Wacht();
    }
}

TEST(BackupScherm, RestoresTheChosenArchiveAndRefusesADamagedOneWithARedBanner)
{
    tkrtest::Programma p;
    boekRegels({ 100, 200, 300 });
    module1ext::SluitDatabase();
    backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    const std::string goed = tkrtest::readFile(demoMap(p) / "DEMO_2024_03_05_09_07.zip");
    tkrtest::writeFile(demoMap(p) / "DEMO_2024_03_05_09_08.zip", goed.substr(0, goed.size() / 2));
    module1ext::OpenDatabase();
    db::DatabaseConnectie().execute("DELETE FROM TABELB");
    module1ext::SluitDatabase();
    const std::string veranderd = tkrtest::readFile(demoMap(p) / "DEMO.db");
    module1ext::OpenDatabase();

    // What the home screen reads when it is told of the replaced administration.
    backup::ThuisschermRegels thuis;
    WijzigingLuisteraar luisteraar { [&](const AdministratieWijziging&) {
        thuis = backup::LeesThuisschermRegels(db::DatabaseConnectie());
    } };
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    auto kies = [&](const char* naam) {
        for (size_t i = 0; i < scherm->regels().size(); ++i)
            if (scherm->regels()[i].archief.filename() == naam)
                scherm->MSHFlexGrid1->setRow(static_cast<int>(i) + 1);
    };

    kies("DEMO_2024_03_05_09_08.zip");
    tweeKeer(scherm->Command1()[1]);
    EXPECT_EQ(p.Banner(), backup::kMeldingNietTeruggezet);
    EXPECT_EQ(p.BannerKleur(), kRood);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(regels(), 0);
    module1ext::SluitDatabase();
    EXPECT_TRUE(tkrtest::readFile(demoMap(p) / "DEMO.db") == veranderd);
    module1ext::OpenDatabase();

    // By keyboard: Enter on the row goes to the button, two more Enters restore.
    kies("DEMO_2024_03_05_09_07.zip");
    scherm->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), backup::kMeldingTeruggezet);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(regels(), 3);
    EXPECT_EQ(thuis.boekingsregels, "3 boekingsregels");
    EXPECT_TRUE(scherm->window()->isEnabled());
}

// The program itself (no stand-in for the home screen's refresh): after a restore the
// home screen and the shared settings values show the restored administration, so a
// later settings save cannot write the replaced company data back.
TEST(BackupScherm, ARestoreShowsTheRestoredAdministrationOnTheHomeScreen)
{
    tkrtest::Programma p;
    module1ext::SluitDatabase();
    backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    module1ext::OpenDatabase();
    db::DatabaseConnectie().execute("UPDATE TABELA SET Bedrijf='Veranderd BV'");
    AdminKenmerken().GetAdministratieKenmerken();
    auto* thuis = boekhouding::frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    thuis->VulRaster(boekhouding::ThuisRegels(true));
    ASSERT_EQ(thuis->MSHFlexGrid1->TextMatrix(2, 0), "VERANDERD BV");

    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    scherm->MSHFlexGrid1->setRow(1);
    tweeKeer(scherm->Command1()[1]);
    ASSERT_EQ(p.Banner(), backup::kMeldingTeruggezet);
    EXPECT_EQ(thuis->MSHFlexGrid1->TextMatrix(2, 0), "NIEUWE ADMINISTRATIE");
    EXPECT_EQ(Staat().AdministratieKenmerken.BEDRIJF, "Nieuwe Administratie");
}

// A restore of a larger administration shows how far its unpacking and checking are on
// the progress bar of long runs: the bar rises from empty to full without going back,
// moving many times while the database is checked, and is gone afterwards.
TEST(BackupScherm, ARestoreShowsItsProgressOnTheBarOfLongRuns)
{
    tkrtest::Programma p;
    db::DatabaseConnectie().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) INSERT INTO TABELB "
        "(S, "
        "DB_Soort, Regel, Reken, Tegen_Reke, Datum, Bedrag, Omschrijv, ART_NUMMER) SELECT 'MEMO', 'M', i, "
        "1000 + i % 40, i % 7, '2024-03-01', i, 'boeking', 0 FROM n");
    module1ext::SluitDatabase();
    backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    module1ext::OpenDatabase();

    QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
    ASSERT_NE(balk, nullptr);
    std::vector<int> waarden;
    const auto verbinding
        = QObject::connect(balk, &QProgressBar::valueChanged, [&](int waarde) { waarden.push_back(waarde); });
    bool zichtbaarErin = false;
    const auto zicht = QObject::connect(
        balk, &QProgressBar::valueChanged, [&] { zichtbaarErin = zichtbaarErin || balk->isVisible(); });
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    scherm->MSHFlexGrid1->setRow(1);
    tweeKeer(scherm->Command1()[1]);
    QObject::disconnect(verbinding);
    QObject::disconnect(zicht);
    ASSERT_EQ(p.Banner(), backup::kMeldingTeruggezet);
    EXPECT_EQ(regels(), 50000);

    const auto onderweg
        = std::count_if(waarden.begin(), waarden.end(), [](int w) { return w > 0 && w < 1000; });
    EXPECT_GE(onderweg, 5) << "the bar hardly moved";
    ASSERT_FALSE(waarden.empty());
    EXPECT_TRUE(zichtbaarErin);
    EXPECT_LT(waarden.front(), 100);
    for (size_t i = 1; i < waarden.size(); ++i) {
        if (waarden[i] >= 0) { // a reset when the bar goes
            EXPECT_GE(waarden[i], waarden[i - 1]) << i;
        }
    }
    EXPECT_EQ(*std::max_element(waarden.begin(), waarden.end()), 1000);
    EXPECT_FALSE(balk->isVisible());
}

TEST(MutatieBestandScherm, OnlyTheSectionOfTheMenuEntryCanBeUsed)
{
    tkrtest::Programma p;
    const struct {
        const char* ingang;
        std::vector<int> bruikbaar;
    } gevallen[] = {
        { "mnuInstellingenSanerenMutatieBestand", { 3, 4 } },
        { "mnuInstellingenLeegmakenMutatieBestand", { 0, 1, 2 } },
        { "mnuInstellingenPeriodiekenMutatiebestand", { 5, 6 } },
        { "mnuInstellingenPeriodesMutatiebestandOpenen", { 7, 8 } },
    };
    auto bruikbaar = [](const frmMutatieBestandBeheer& scherm) {
        std::vector<int> aan;
        for (int i = 0; i < 9; ++i)
            if (scherm.Command1[static_cast<size_t>(i)]->isEnabled())
                aan.push_back(i);
        return aan;
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.ingang);
        ASSERT_TRUE(p.KiesMenu(g.ingang));
        auto* scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
        ASSERT_NE(scherm, nullptr);
        EXPECT_EQ(bruikbaar(*scherm), g.bruikbaar);
    }
    // The hidden entry of the periodic menu opens all four.
    frmMutatieBestandBeheer alles({});
    EXPECT_EQ(bruikbaar(alles), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
}

TEST(MutatieBestandScherm, EmptiesAndCleansOnlyAfterASuccessfulBackup)
{
    tkrtest::Programma p;
    boekRegels({ 0, 100, 200 });
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenSanerenMutatieBestand"));
    auto* scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
    ASSERT_NE(scherm, nullptr);

    // Cleaning: the backup of the database first, then the zero line goes.
    backup::ThuisschermRegels thuis;
    {
        WijzigingLuisteraar luisteraar { [&](const AdministratieWijziging&) {
            thuis = backup::LeesThuisschermRegels(db::DatabaseConnectie());
        } };
        QTest::mouseClick(scherm->Command1[3], Qt::LeftButton);
    }
    EXPECT_EQ(p.Banner(), "Er zijn 1 records met bedrag 0 (muv. facturen) verwijderd.");
    EXPECT_EQ(regels(), 2);
    EXPECT_EQ(thuis.boekingsregels, "2 boekingsregels");
    std::vector<fs::path> archieven;
    for (const auto& e : fs::directory_iterator(demoMap(p)))
        if (e.path().extension() == ".zip")
            archieven.push_back(e.path());
    ASSERT_EQ(archieven.size(), 1u);
    EXPECT_EQ(packer::Packer::entries(archieven[0]).size(), 1u); // the database alone

    // Emptying: the first press makes the backup and asks for a second press.
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenLeegmakenMutatieBestand"));
    scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
    ASSERT_NE(scherm, nullptr);
    QTest::mouseClick(scherm->Command1[1], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
    EXPECT_EQ(regels(), 2);
    ASSERT_FALSE(scherm->gereedstaandeBackup().empty());
    EXPECT_TRUE(fs::exists(scherm->gereedstaandeBackup()));
    QTest::mouseClick(scherm->Command1[1], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "De totaalbedragen en het mutatiebestand zijn definitief verwijderd.");
    EXPECT_EQ(regels(), 0);
    EXPECT_TRUE(scherm->window()->isEnabled());
}

// Two actions in the same minute: the second backup may not overwrite the first, which
// is then the only copy of the emptied booking lines.
TEST(MutatieBestandScherm, ALaterBackupInTheSameMinuteKeepsTheEarlierArchiveAndTheFocusStays)
{
    tkrtest::Programma p;
    boekRegels({ 100, 200 });
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenLeegmakenMutatieBestand"));
    auto* scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
    ASSERT_NE(scherm, nullptr);
    // By keys alone: the focus stays on the button through the backup, so the second
    // Enter reaches it.
    scherm->Command1[1]->setFocus();
    ASSERT_EQ(p.Focus(), scherm->Command1[1]);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
    EXPECT_EQ(p.Focus(), scherm->Command1[1]);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(regels(), 0);
    frmMutatieBestandBeheer alles({});
    QTest::mouseClick(alles.Command1[3], Qt::LeftButton);
    QTest::mouseClick(alles.Command1[1], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");

    // Some archive still holds the two lines, whatever minute each backup fell in.
    int64_t meeste = -1;
    int archieven = 0;
    for (const auto& e : fs::directory_iterator(demoMap(p))) {
        if (e.path().extension() != ".zip")
            continue;
        ++archieven;
        const fs::path uit = p.ProgrammaMap() / ("uit" + std::to_string(archieven));
        fs::create_directories(uit);
        packer::Packer::extract(e.path(), { "DEMO.db" }, uit);
        db::Connection c;
        c.open(uit / "DEMO.db", db::Connection::Mode::ReadOnly);
        meeste = std::max(meeste, c.scalar("SELECT COUNT(*) FROM TABELB").toInt());
    }
    EXPECT_EQ(archieven, 3);
    EXPECT_EQ(meeste, 2);
}

TEST(MutatieBestandScherm, AFailingBackupStopsEmptyingAndCleaningWithARedBanner)
{
    tkrtest::Programma p({ .demo = false, .starten = false });
    fs::create_directories(demoMap(p));
    // The administration's own folder on a small disk, full once DEMO is in it.
    tkrtest::KleineSchijf schijf(demoMap(p), "8m", false);
    if (!schijf.bruikbaar())
        GTEST_SKIP() << "no small disk or read-only folder available";
    {
        db::Connection c;
        admin::MaakAdministratieBestand(demoMap(p) / "DEMO.db", c);
        c.execute("UPDATE TABELA SET versienum=?", { std::stoll(admin::DatabaseVersie) });
    }
    p.Start();
    boekRegels({ 0, 100 });
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenLeegmakenMutatieBestand"));
    auto* scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
    ASSERT_NE(scherm, nullptr);
    schijf.Vul();
    module1ext::SluitDatabase();
    const std::string voor = tkrtest::readFile(demoMap(p) / "DEMO.db");
    module1ext::OpenDatabase();

    {
        frmMutatieBestandBeheer alles({});
        const struct {
            int knop;
            const char* banner;
        } gevallen[] = {
            { 1, "De backup is niet gemaakt. Het mutatiebestand is niet leeggemaakt." },
            { 3, "De backup is niet gemaakt. Het mutatiebestand is niet gesaneerd." },
        };
        for (const auto& g : gevallen) {
            SCOPED_TRACE(g.knop);
            QTest::mouseClick(alles.Command1[static_cast<size_t>(g.knop)], Qt::LeftButton);
            EXPECT_EQ(p.Banner(), g.banner);
            EXPECT_EQ(p.BannerKleur(), kRood);
            EXPECT_TRUE(alles.gereedstaandeBackup().empty());
            ASSERT_TRUE(db::DatabaseConnectie().isOpen());
            EXPECT_EQ(regels(), 2);
        }
    }
    module1ext::SluitDatabase();
    EXPECT_TRUE(tkrtest::readFile(demoMap(p) / "DEMO.db") == voor);
    for (const auto& e : fs::directory_iterator(demoMap(p)))
        EXPECT_NE(e.path().extension(), ".zip") << e.path();
}

} // namespace

// "Verplaatsen": after the backup and a second press the booking year's totals, computed
// anew from the booking lines, stand in the previous-year column and the lines are gone.
TEST(MutatieBestandScherm, MovesTheYearTotalsToLastYearAfterTheBackup)
{
    tkrtest::Programma p;
    auto& c = db::DatabaseConnectie();
    c.execute(
        "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, TEGEN_REKE, Datum, Bedrag, ART_NUMMER) VALUES "
        "('MEMORI', 'N', 1, 4000, 0, '2024-03-01', ?, 0), ('MEMORI', 'N', 2, 1000, 0, '2024-03-01', ?, 0)",
        { Money::fromCents(12550), Money::fromCents(-12550) });
    c.execute("UPDATE TABELR SET BEDRAG=7, BEDRAGV=3"); // stale totals
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenLeegmakenMutatieBestand"));
    auto* scherm = dynamic_cast<frmMutatieBestandBeheer*>(p.Scherm("frmMutatieBestandBeheer"));
    ASSERT_NE(scherm, nullptr);
    QTest::mouseClick(scherm->Command1[0], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
    QTest::mouseClick(scherm->Command1[0], Qt::LeftButton);
    EXPECT_EQ(p.Banner(), "De totaalbedragen in het grootboek zijn verplaatst naar de kolom 'Vorig Jaar'.");
    EXPECT_EQ(regels(), 0);
    auto vorig = [&](int reken) {
        return c.scalar("SELECT BEDRAGV FROM TABELR WHERE REKEN=?", { reken }).toMoney().cents();
    };
    EXPECT_EQ(vorig(4000), 12550);
    EXPECT_EQ(vorig(1000), -12550);
    EXPECT_EQ(vorig(8000), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELR WHERE BEDRAG<>0").toInt(), 0);
}

// After a restore, failed (a truncated archive) or not, the list shows the archives as
// they are now and the archive chosen stays the current cell: the row under the cursor
// lies on its row, not on the header.
TEST(BackupScherm, AfterARestoreTheChosenArchiveStaysTheCurrentCell)
{
    tkrtest::Programma p;
    module1ext::SluitDatabase();
    backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    const std::string goed = tkrtest::readFile(demoMap(p) / "DEMO_2024_03_05_09_07.zip");
    tkrtest::writeFile(demoMap(p) / "DEMO_2024_03_05_09_08.zip", goed.substr(0, goed.size() - 100));
    tkrtest::writeFile(demoMap(p) / "DEMO_2024_03_05_09_09.zip", goed);
    module1ext::OpenDatabase();
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);
    FlexGrid* lijst = scherm->MSHFlexGrid1;
    ASSERT_EQ(lijst->Rows(), 4);

    const struct {
        const char* archief;
        int rij;
        const char* banner;
    } gevallen[] = {
        { "DEMO_2024_03_05_09_08.zip", 2, backup::kMeldingNietTeruggezet },
        { "DEMO_2024_03_05_09_09.zip", 3, backup::kMeldingTeruggezet },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.archief);
        // By keys: down to the row, Enter to the button, two Enters restore.
        lijst->setFocus();
        while (lijst->Row() < g.rij)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(scherm->regels().at(static_cast<size_t>(lijst->Row() - 1)).archief.filename(), g.archief);
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), g.banner);

        EXPECT_EQ(lijst->Rows(), 4) << "the three archives, without a spare row";
        ASSERT_GE(lijst->Row(), 1);
        EXPECT_EQ(lijst->Row(), g.rij);
        EXPECT_EQ(scherm->regels().at(static_cast<size_t>(lijst->Row() - 1)).archief.filename(), g.archief);
        const FlexGrid* cursor = scherm->clsmshflexgrid->OverlayGrid();
        ASSERT_NE(cursor, nullptr);
        EXPECT_TRUE(cursor->isVisible());
        EXPECT_EQ(cursor->y(), lijst->y() + lijst->CellTop()) << "the row under the cursor is not on the row";
        EXPECT_EQ(p.Focus(), scherm->Command1()[1]);
    }
}

// The work copy a restore stopped half-way left in the administration's folder goes when the
// administration is opened next; the administration itself and what lies beside it stay.
TEST(BackupScherm, AWorkCopyLeftByAStoppedRestoreGoesWhenTheAdministrationIsOpened)
{
    tkrtest::Programma p;
    const fs::path werk = demoMap(p) / ".terugzetten";
    fs::create_directories(werk);
    tkrtest::writeFile(werk / "DEMO.db", "half aangepast");
    tkrtest::writeFile(demoMap(p) / "notitie.txt", "blijft");
    module1ext::SluitDatabase();
    module1ext::OpenDatabase();
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_FALSE(fs::exists(werk));
    EXPECT_TRUE(fs::exists(demoMap(p) / "notitie.txt"));
}

// A second program that opens the administration while another program restores into it
// leaves that restore's work folder alone; the restore then keeps the administration it
// found open as it was. A work folder whose restoring program died goes at the opening.
TEST(BackupScherm, TheWorkFolderOfARestoreInAnotherProgramStaysWhenTheAdministrationIsOpened)
{
    tkrtest::Programma p;
    module1ext::SluitDatabase();
    const fs::path archief = backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    module1ext::OpenDatabase();
    boekRegels({ 100, 200 });
    const fs::path werk = demoMap(p) / ".terugzetten";
    for (const bool sterft : { false, true }) {
        SCOPED_TRACE(sterft ? "the restoring program dies" : "the restoring program goes on");
        module1ext::SluitDatabase();
        tkrtest::HerstelElders elders(archief, p.AdministratieMap());
        ASSERT_TRUE(elders.gestopt());
        module1ext::OpenDatabase();
        ASSERT_TRUE(db::DatabaseConnectie().isOpen());
        EXPECT_TRUE(fs::exists(werk / "DEMO.db")) << "the folder of the running restore went";
        if (sterft) {
            elders.Sterf();
            module1ext::SluitDatabase();
            module1ext::OpenDatabase();
        } else {
            EXPECT_EQ(elders.Verder(), "De administratie DEMO is geopend in een ander programma.");
        }
        EXPECT_FALSE(fs::exists(werk));
        EXPECT_FALSE(fs::exists(demoMap(p) / ".terugzetten.lock"));
        EXPECT_EQ(regels(), 2);
    }
}

// A restore refused because another program has the administration open says so in red,
// and the banner stays while that program's window is in front; back in this program, a
// move to another field takes it away as before. The administration is left as it was.
TEST(BackupScherm, ARestoreRefusedForAnotherProgramSaysSoAndKeepsItsBannerWhileThatProgramIsInFront)
{
    tkrtest::Programma p;
    boekRegels({ 100, 200 });
    auto* scherm = restoreMetArchieven(p, { "DEMO_2024_03_05_09_07" });
    ASSERT_NE(scherm, nullptr);
    boekRegels({ 300 });
    db::AdministrationLock ander;
    ASSERT_TRUE(ander.acquire(demoMap(p) / "DEMO.db"));

    scherm->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), backup::kMeldingEldersGeopend);
    EXPECT_EQ(p.BannerKleur(), kRood);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(regels(), 3);

    QWidget anderVenster; // the other program's window
    anderVenster.show();
    anderVenster.activateWindow();
    tkrtest::Programma::Wacht();
    ASSERT_FALSE(scherm->window()->isActiveWindow());
    EXPECT_EQ(p.Banner(), backup::kMeldingEldersGeopend);
    anderVenster.close();
    scherm->window()->activateWindow();
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.Banner(), backup::kMeldingEldersGeopend);
    ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
    p.Toets(Qt::Key_Tab);
    EXPECT_NE(p.Banner(), backup::kMeldingEldersGeopend);
}

// A restore refused by a lock file that cannot be used names the cause and the file, not
// another program; the administration is left as it was.
TEST(BackupScherm, ARestoreRefusedByAnUnusableLockFileNamesTheCauseAndTheFile)
{
    tkrtest::Programma p;
    boekRegels({ 100, 200 });
    auto* scherm = restoreMetArchieven(p, { "DEMO_2024_03_05_09_07" });
    ASSERT_NE(scherm, nullptr);
    boekRegels({ 300 });
    const fs::path slot = db::AdministrationLock::lockFileOf(demoMap(p) / "DEMO.db");
    module1ext::SluitDatabase();
    fs::create_symlink(demoMap(p) / "elders", slot);

    scherm->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    const std::string reden
        = "het slotbestand kan niet worden gebruikt, het is een koppeling naar een ander bestand: "
        + slot.string();
    // The restore's own banner names the cause and the file; the screen then shows the list
    // again, whose opening covers it with its own reason.
    const auto& meldingen = p.Meldingen();
    const std::string geweigerd = std::string(backup::kMeldingNietTeruggezet) + ": " + reden + ".";
    EXPECT_NE(std::find(meldingen.begin(), meldingen.end(), geweigerd), meldingen.end())
        << "not among the banners: " << geweigerd;
    // The administration stays closed while its lock file is unusable, and says why.
    EXPECT_EQ(p.Banner(), "De database DEMO.db is niet geopend: " + reden + ".");
    EXPECT_EQ(p.BannerKleur(), kRood);
    fs::remove(slot);
    module1ext::OpenDatabase();
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(regels(), 3);
}

// A restore whose work folder is removed while it runs says so in red and leaves the
// administration as it was, open again.
TEST(BackupScherm, ARestoreWhoseWorkFolderIsRemovedMeanwhileSaysSoInRed)
{
    tkrtest::Programma p;
    module1ext::SluitDatabase();
    backup::MaakBackup(demoMap(p) / "DEMO.db", demoMap(p), "DEMO_2024_03_05_09_07");
    module1ext::OpenDatabase();
    boekRegels({ 100, 200 });
    module1ext::SluitDatabase();
    const std::string database = tkrtest::readFile(demoMap(p) / "DEMO.db");
    module1ext::OpenDatabase();
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    auto* scherm = backupScherm(p);
    ASSERT_NE(scherm, nullptr);

    tkrtest::BijControle weg([](const fs::path& werk) { fs::remove_all(werk); });
    scherm->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), scherm->Command1()[1]);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), backup::kMeldingWerkMapVerdwenen);
    EXPECT_EQ(p.BannerKleur(), kRood);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(regels(), 2);
    module1ext::SluitDatabase();
    EXPECT_TRUE(tkrtest::readFile(demoMap(p) / "DEMO.db") == database);
}

namespace {

// The restore closes the administration and lets the waiting events run before it unpacks:
// an Escape typed ahead behind the Enter that starts it waits until the restore is done (the
// window takes no keys meanwhile), and then closes the screen on its button.
TEST(BackupScherm, AnEscapeTypedAheadIntoARestoreClosesTheScreenOnceTheRestoreIsDone)
{
    tkrtest::Programma p;
    auto* scherm = restoreMetArchieven(p, { "DEMO_2024_03_05_09_07" });
    ASSERT_NE(scherm, nullptr);
    kiesArchief(*scherm, "DEMO_2024_03_05_09_07.zip");
    scherm->Command1()[1]->setFocus();
    p.Toets(Qt::Key_Return); // arms
    p.TypVooruit("\r\x1b");
    p.Wacht(50);
    EXPECT_EQ(p.Scherm("frmBackupenRestoreNew"), nullptr);
    EXPECT_TRUE(db::DatabaseConnectie().isOpen()) << "the screen's close opened the restored administration";
    EXPECT_NE(p.Banner(), ui::FoutTekst());
}

} // namespace
