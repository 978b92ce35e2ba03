#include "maintenance/screens/OnderhoudSchermen.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "maintenance/backup/BackupActie.h"
#include "maintenance/screens/frmBackupenRestoreNew.h"
#include "maintenance/screens/frmMutatieBestandBeheer.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/packer/Packer.h"
#include "platform/settings/Registry.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/maintenance/backup/AdministratieFixture.h"
#include "tests/platform/packer/KleineSchijf.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::onderhoud;
namespace fs = std::filesystem;

namespace {

std::string banner()
{
    return Hoofdvenster().PanelText(3);
}

long bannerKleur()
{
    return HeadlessHoofdvenster().achtergrond;
}

// The administration DEMO open as the program opens it, with the settings store in a
// folder of the test's own.
struct OpenDemo : tkrtest::AdministratieMap {
    explicit OpenDemo(int regels = 3)
        : tkrtest::AdministratieMap(regels)
    {
        setenv("XDG_CONFIG_HOME", (dir / "config").string().c_str(), 1);
        setenv("TKR_HOME", dir.path().c_str(), 1);
        HeadlessHoofdvenster().tag = "frmBoekhouding";
        HeadlessHoofdvenster().panels = {};
        WerkstationModus = -1;
        ServerModus = 0;
        Registry::Instance().RegSave("DatabaseDir", databaseMap.string());
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        module1ext::OpenDatabase();
    }
    ~OpenDemo() { module1ext::SluitDatabase(); }
    int64_t regels() { return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt(); }
};

std::vector<std::string> rij(FlexGrid* grid, int r)
{
    std::vector<std::string> cellen;
    for (int k = 0; k < 6; ++k)
        cellen.push_back(grid->TextMatrix(r, k));
    return cellen;
}

TEST(BackupScherm, BacksUpTheOpenAdministrationAndListsItsArchivesForRestore)
{
    OpenDemo demo;
    HuidigeMenuknop = "menuknop1241";
    {
        frmBackupenRestoreNew scherm;
        EXPECT_EQ(scherm.windowTitle().toStdString(), "Backup maken van Administratie met de naam DEMO");
        EXPECT_EQ(scherm.Command1[1]->text().toStdString(), "&Backup DB");
        EXPECT_FALSE(scherm.Command1[2]->isEnabled());
        ASSERT_EQ(scherm.MSHFlexGrid1->Rows(), 2);
        EXPECT_EQ(rij(scherm.MSHFlexGrid1, 1),
            (std::vector<std::string> { "DEMO", "9999", "Oud BV", "Dorpsstraat 1", "1234 AB", "Gouda" }));

        // One press arms, the next one makes the backup.
        scherm.Command1_KeyDown(1, 13);
        EXPECT_EQ(banner(), "De backup wordt gemaakt als u op Enter of nogmaals op de knop backup DB drukt.");
        scherm.Command1_KeyDown(1, 13);
        EXPECT_EQ(banner(), backup::kMeldingGemaakt);
        EXPECT_EQ(bannerKleur(), Groen);
        const fs::path archief = scherm.actie().laatsteArchief();
        EXPECT_EQ(archief.parent_path(), demo.map);
        EXPECT_EQ(archief.filename().string(), scherm.actie().archiefBasisNaam() + ".zip");
        EXPECT_TRUE(fs::exists(archief));
        // The connection stays closed until the screen closes.
        EXPECT_FALSE(db::DatabaseConnectie().isOpen());
        scherm.close();
        EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    }

    // A backup at a fixed moment, and the restore list of the administration.
    backup::MaakBackup(demo.database, demo.map, backup::ArchiefBasisNaam("DEMO", tkrtest::VasteMoment()));
    HuidigeMenuknop = "menuknop1242";
    frmBackupenRestoreNew scherm;
    EXPECT_EQ(scherm.windowTitle().toStdString(), "Terugzetten van Administratie met de naam DEMO");
    EXPECT_EQ(scherm.Command1[1]->text().toStdString(), "&Restore DB");
    EXPECT_FALSE(scherm.Dir1->isEnabled());
    ASSERT_EQ(scherm.MSHFlexGrid1->Rows(), 3);
    const auto& regels = scherm.regels();
    const auto vast = std::find_if(regels.begin(), regels.end(),
        [](const backup::LijstRegel& r) { return r.archief.filename() == "DEMO_2024_03_05_09_07.zip"; });
    ASSERT_NE(vast, regels.end());
    const int r = static_cast<int>(vast - regels.begin()) + 1;
    EXPECT_EQ(
        rij(scherm.MSHFlexGrid1, r), (std::vector<std::string> { "DEMO", "2024", "03", "05", "09", "07" }));
    EXPECT_EQ(scherm.MSHFlexGrid1->ColAlignment(2), 7); // the date and time cells are right-aligned

    // "Mailen" hands over the row and the archive itself; without a mail screen the banner says so.
    scherm.MSHFlexGrid1->setRow(r);
    scherm.Command1_KeyDown(2, 13);
    EXPECT_EQ(
        backup::MailBackupRegel, (std::array<std::string, 6> { "DEMO", "2024", "03", "05", "09", "07" }));
    EXPECT_EQ(backup::MailBackupBestand, (demo.map / "DEMO_2024_03_05_09_07.zip").string());
    EXPECT_EQ(banner().rfind("Het mailscherm is in deze versie nog niet aanwezig.", 0), 0u) << banner();
}

TEST(BackupScherm, RestoresTheChosenArchiveAndRefusesADamagedOneWithARedBanner)
{
    OpenDemo demo;
    backup::MaakBackup(demo.database, demo.map, "DEMO_2024_03_05_09_07");
    const std::string goed = tkrtest::readFile(demo.map / "DEMO_2024_03_05_09_07.zip");
    tkrtest::writeFile(demo.map / "DEMO_2024_03_05_09_08.zip", goed.substr(0, goed.size() / 2));
    db::DatabaseConnectie().execute("DELETE FROM TABELB");
    module1ext::SluitDatabase();
    const std::string veranderd = tkrtest::readFile(demo.database);
    module1ext::OpenDatabase();

    backup::ThuisschermRegels thuis;
    backup::ThuisschermVernieuwen() = [&](const backup::ThuisschermRegels& r) { thuis = r; };
    HuidigeMenuknop = "menuknop1242";
    frmBackupenRestoreNew scherm;
    ASSERT_EQ(scherm.MSHFlexGrid1->Rows(), 3);
    auto kies = [&](const char* naam) {
        for (size_t i = 0; i < scherm.regels().size(); ++i)
            if (scherm.regels()[i].archief.filename() == naam)
                scherm.MSHFlexGrid1->setRow(static_cast<int>(i) + 1);
    };

    kies("DEMO_2024_03_05_09_08.zip");
    scherm.Command1_KeyDown(1, 13);
    scherm.Command1_KeyDown(1, 13);
    EXPECT_EQ(banner(), backup::kMeldingNietTeruggezet);
    EXPECT_EQ(bannerKleur(), Rood);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(demo.regels(), 0);
    module1ext::SluitDatabase();
    EXPECT_TRUE(tkrtest::readFile(demo.database) == veranderd);
    module1ext::OpenDatabase();

    kies("DEMO_2024_03_05_09_07.zip");
    scherm.Command1_KeyDown(1, 13);
    scherm.Command1_KeyDown(1, 13);
    EXPECT_EQ(banner(), backup::kMeldingTeruggezet);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(demo.regels(), 3);
    EXPECT_EQ(thuis.bedrijf, "Oud BV");
    EXPECT_EQ(thuis.boekingsregels, "3 boekingsregels");
    backup::ThuisschermVernieuwen() = nullptr;
}

TEST(MutatieBestandScherm, OnlyTheSectionOfTheCommandCodeCanBeUsed)
{
    OpenDemo demo;
    const struct {
        const char* code;
        std::vector<int> bruikbaar;
    } gevallen[] = {
        { "menuknop1221", { 3, 4 } },
        { "menuknop1222", { 0, 1, 2 } },
        { "menuknop1223", { 5, 6 } },
        { "menuknop1224", { 7, 8 } },
        { "", { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
    };
    for (const auto& g : gevallen) {
        HuidigeMenuknop = g.code;
        frmMutatieBestandBeheer scherm;
        std::vector<int> aan;
        for (int i = 0; i < 9; ++i)
            if (scherm.Command1[static_cast<size_t>(i)]->isEnabled())
                aan.push_back(i);
        EXPECT_EQ(aan, g.bruikbaar) << g.code;
    }
}

TEST(MutatieBestandScherm, EmptiesAndCleansOnlyAfterASuccessfulBackup)
{
    OpenDemo demo;
    db::DatabaseConnectie().execute("UPDATE TABELB SET Bedrag=0, ART_NUMMER=0 WHERE Regel=1");
    HuidigeMenuknop = "";
    frmMutatieBestandBeheer scherm;

    // Cleaning: the backup first, then the zero line goes.
    scherm.Command1_KeyDown(3, Qt::Key_Return);
    EXPECT_EQ(banner(), "Er zijn 1 records met bedrag 0 (muv. facturen) verwijderd.");
    EXPECT_EQ(demo.regels(), 2);
    int archieven = 0;
    for (const auto& e : fs::directory_iterator(demo.map))
        if (e.path().extension() == ".zip") {
            ++archieven;
            EXPECT_EQ(packer::Packer::entries(e.path()).size(), 1u); // the database alone
        }
    EXPECT_EQ(archieven, 1);

    // Emptying: the first press makes the backup and asks for a second press.
    scherm.Command1_KeyDown(1, Qt::Key_Return);
    EXPECT_EQ(banner(), "Druk nogmaals op 'Leegmaken' om het bestand definitief leeg te maken.");
    EXPECT_EQ(demo.regels(), 2);
    ASSERT_FALSE(scherm.gereedstaandeBackup().empty());
    EXPECT_TRUE(fs::exists(scherm.gereedstaandeBackup()));
    scherm.Command1_KeyDown(1, Qt::Key_Return);
    EXPECT_EQ(banner(), "De totaalbedragen en het mutatiebestand zijn definitief verwijderd.");
    EXPECT_EQ(demo.regels(), 0);
}

TEST(MutatieBestandScherm, AFailingBackupStopsEmptyingAndCleaningWithARedBanner)
{
    tkrtest::TempDir buiten;
    const fs::path schijfMap = buiten / "Database";
    fs::create_directories(schijfMap / "DEMO");
    std::unique_ptr<tkrtest::KleineSchijf> schijf;
    {
        // The administration's own folder on a small disk, then full.
        schijf = std::make_unique<tkrtest::KleineSchijf>(schijfMap / "DEMO", "8m", false);
        if (!schijf->bruikbaar())
            GTEST_SKIP() << "no small disk or read-only folder available";
    }
    {
        db::Connection c;
        admin::MaakAdministratieBestand(schijfMap / "DEMO" / "DEMO.db", c);
        c.execute("UPDATE TABELA SET versienum=?", { std::stoll(admin::DatabaseVersie) });
        c.execute(
            "INSERT INTO TABELB (S, Regel, Reken, Datum, Bedrag) VALUES ('MEMO', 1, 1000, '2024-03-01', 0)");
        c.execute(
            "INSERT INTO TABELB (S, Regel, Reken, Datum, Bedrag) VALUES ('MEMO', 2, 1000, '2024-03-01', 5)");
    }
    setenv("XDG_CONFIG_HOME", (buiten / "config").string().c_str(), 1);
    HeadlessHoofdvenster().tag = "frmBoekhouding";
    WerkstationModus = -1;
    Registry::Instance().RegSave("DatabaseDir", schijfMap.string());
    Registry::Instance().RegSave("DatabaseNaam", "DEMO");
    module1ext::OpenDatabase();
    schijf->Vul();
    const std::string voor = tkrtest::readFile(schijfMap / "DEMO" / "DEMO.db");

    HuidigeMenuknop = "";
    {
        frmMutatieBestandBeheer scherm;
        for (int knop : { 0, 1, 3 }) {
            SCOPED_TRACE(knop);
            HeadlessHoofdvenster().panels = {};
            scherm.Command1_KeyDown(knop, Qt::Key_Return);
            if (knop == 0) // moving the totals needs the home screen's recompute as well
                EXPECT_EQ(bannerKleur(), Rood);
            else if (knop == 1)
                EXPECT_EQ(banner(), "De backup is niet gemaakt. Het mutatiebestand is niet leeggemaakt.");
            else
                EXPECT_EQ(banner(), "De backup is niet gemaakt. Het mutatiebestand is niet gesaneerd.");
            EXPECT_EQ(bannerKleur(), Rood);
            EXPECT_TRUE(scherm.gereedstaandeBackup().empty());
            ASSERT_TRUE(db::DatabaseConnectie().isOpen());
            EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 2);
        }
    }
    module1ext::SluitDatabase();
    EXPECT_TRUE(tkrtest::readFile(schijfMap / "DEMO" / "DEMO.db") == voor);
    for (const auto& e : fs::directory_iterator(schijfMap / "DEMO"))
        EXPECT_NE(e.path().extension(), ".zip") << e.path();
    schijf.reset();
}

TEST(OnderhoudSchermen, TheMenuOpensBothScreensInTheWorkArea)
{
    OpenDemo demo;
    RegistreerOnderhoudSchermen();
    MDIForm1 hoofdvenster("frmBoekhouding");
    ASSERT_TRUE(menu::KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
    EXPECT_EQ(HuidigeMenuknop, "menuknop1242");
    QMdiSubWindow* sub = hoofdvenster.GeladenScherm("frmBackupenRestoreNew");
    ASSERT_NE(sub, nullptr);
    auto* backupScherm = dynamic_cast<frmBackupenRestoreNew*>(sub->widget());
    ASSERT_NE(backupScherm, nullptr);
    EXPECT_EQ(backupScherm->actie().modus(), backup::Modus::Restore);

    ASSERT_TRUE(menu::KiesMenu("mnuInstellingenSanerenMutatieBestand"));
    EXPECT_EQ(HuidigeMenuknop, "menuknop1221");
    QMdiSubWindow* beheer = hoofdvenster.GeladenScherm("frmMutatieBestandBeheer");
    ASSERT_NE(beheer, nullptr);
    EXPECT_NE(dynamic_cast<frmMutatieBestandBeheer*>(beheer->widget()), nullptr);
}

} // namespace
