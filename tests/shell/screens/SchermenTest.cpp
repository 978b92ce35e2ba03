/*
 * Runs the shell's small screens without a user: information texts, the splash screens, the
 * computer name and the test administrations. Most are opened by name through menu::ToonScherm in
 * a QMdiArea, get text and key presses, and are then judged by the files and settings they leave
 * behind. The fixture fills the shared shell environment, state and registry before a screen is
 * opened, and removes the screens before it clears them again.
 */
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Werkvlak.h"
#include "schermnamen/Gereedschap.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Hulpschermen.h"
#include "shell/screens/InfoTekst.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

class SchermenTest : public ::testing::Test {
protected:
    tkrtest::TempDir thuis;
    QMainWindow venster;
    // Has no owner until SetUp makes it the central widget; from then on the window deletes it.
    QMdiArea* vlak = new QMdiArea;
    HeadlessMainWindow poort;
    fs::path administratie;

    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", thuis.path().c_str(), 1);
        setenv("TKR_HOME", thuis.path().c_str(), 1);
        poort.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        venster.setCentralWidget(vlak);
        shell::HuidigeOmgeving().venster = &venster;
        shell::HuidigeOmgeving().werkvlak = vlak;
        locale::WerkstationModus = -1;
        Registry::Instance().RegSave("DatabaseDir", (thuis / "Database").string());
        Staat().HuidigeAdministratieMap = "DEMO";
        administratie = thuis / "Database" / "DEMO";
        fs::create_directories(administratie);
        // ToonScherm finds a screen by its name, so the screens are registered before a test asks
        // for one.
        RegistreerShellSchermen();
    }
    void TearDown() override
    {
        // The screens go first, while the environment and port they may use are still in place.
        // subWindowList returns a list of its own, so deleting during the loop does not disturb
        // it.
        for (auto* sub : vlak->subWindowList())
            delete sub;
        shell::HuidigeOmgeving() = {};
        InstalleerHoofdvenster(nullptr);
    }

    // The creditor card with the number typed in its number box.
    void kaart(const char* nummer) { kaartNummer = nummer; }
    // The information text as that card opens it.
    frmInfoTekstScherm* infoTekst()
    {
        // The cast is unchecked and relies on this name being registered with that type. The
        // letter and the number together give the file: "C" and 42 make C42.txt.
        return static_cast<frmInfoTekstScherm*>(menu::ToonScherm(
            schermnaam::InfoTekstVan, menu::Opening { .opdracht = "menuknop521" }, { "C", kaartNummer }));
    }
    // Read at the moment infoTekst opens the screen, so kaart must be called first.
    std::string kaartNummer;

    // A screen sits inside a sub window, and that parent is what gets hidden on closing. The
    // pointer must be null or still point to a living widget.
    static bool dicht(QWidget* s) { return !s || s->parentWidget()->isHidden(); }
};

TEST_F(SchermenTest, InformationTextComesBackExactlyAsSaved)
{
    // The leading spaces are dropped: the text comes from C42.txt.
    kaart("  42");
    tkrtest::writeFile(administratie / "C42.txt", "Voer hier uw tekst in.\r\n");
    const QString teksten[]
        = { "Voer hier uw tekst in.", "  inspringen, \"aanhalingstekens\" en, komma's\n\nregel 3", "" };
    auto* eerste = infoTekst();
    ASSERT_NE(eerste, nullptr);
    EXPECT_EQ(eerste->Text1->toPlainText(), "Voer hier uw tekst in.");
    // Each round saves with Enter on the first button, reopens the screen to compare, and closes
    // it with Esc so that the next round starts from a newly opened one.
    for (const QString& tekst : teksten) {
        auto* s = infoTekst();
        s->Text1->setPlainText(tekst);
        QTest::keyClick(s->Command1[0], Qt::Key_Return);
        auto* terug = infoTekst();
        EXPECT_EQ(terug->Text1->toPlainText(), tekst);
        QTest::keyClick(terug->Text1, Qt::Key_Escape);
        EXPECT_TRUE(dicht(terug));
    }
    // The last text saved was empty, and a line end is written after the text, so just that
    // remains. On reading it is taken off again, as the first check shows.
    EXPECT_EQ(tkrtest::readFile(administratie / "C42.txt"), "\r\n");
}

TEST_F(SchermenTest, InformationTextFileNameComesOnlyFromAValidNumber)
{
    struct Geval {
        const char* code;
        const char* soort;
        const char* nummer;
        const char* bestand; // "" none
    };
    // The first button implies the letter D by itself, menuknop1 takes its letter from the second
    // column and gives no file without one, and menuknop44 has none. Spaces around a number are
    // accepted; path parts, a minus sign and an empty number are refused.
    const Geval gevallen[] = {
        { "menuknop511", "", "7", "D7.txt" },
        { "menuknop1", "S", " 12 ", "S12.txt" },
        { "menuknop1", "", "7", "" },
        { "menuknop521", "", "../7", "" },
        { "menuknop521", "", "7/../../x", "" },
        { "menuknop521", "", "", "" },
        { "menuknop521", "", "-3", "" },
        { "menuknop44", "", "7", "" },
    };
    for (const Geval& g : gevallen) {
        auto pad = InfoTekstBestand(InfoTekstSoort(g.code, g.soort), g.nummer);
        if (*g.bestand) {
            ASSERT_TRUE(pad) << g.nummer;
            EXPECT_EQ(pad->filename(), g.bestand);
            // Compared in canonical form, because the temporary directory may itself be reached
            // through a link.
            EXPECT_EQ(pad->parent_path(), fs::weakly_canonical(administratie));
        } else {
            EXPECT_FALSE(pad) << g.code << " " << g.nummer;
        }
    }
    // Saving with a wrong number makes no file.
    kaart("../x");
    auto* s = infoTekst();
    s->Text1->setPlainText("tekst");
    s->Opslaan();
    EXPECT_TRUE(fs::is_empty(administratie));
}

TEST_F(SchermenTest, SplashKeepsTheTickOnlyWhenClosedWithAfsluiten)
{
    auto* s = static_cast<SplashScherm*>(menu::ToonScherm("frmSplashTKR"));
    EXPECT_EQ(s->lblProductName->text(), "TKR2010");
    // Set before the second splash is opened, since its label shows the version.
    Staat().ProgrammaVersie = "3.4";
    auto* z = static_cast<SplashScherm*>(menu::ToonScherm("frmSplashZEPT"));
    EXPECT_EQ(z->lblPlatform->text(), "Versie 3.4");
    s->Check1->setChecked(true);
    QTest::keyClick(s->Command1, Qt::Key_Return);
    EXPECT_TRUE(dicht(s));
    // RegGet leaves the value it read in setting(), so it has to be called again before each
    // check.
    Registry::Instance().RegGet("SplashSchermTKR");
    EXPECT_EQ(Registry::Instance().setting(), "1");
    z->Check1->setChecked(true);
    // Closed by a key instead of the button: the tick set just before is not stored, and the
    // setting stays empty.
    QTest::keyClick(z, Qt::Key_H);
    EXPECT_TRUE(dicht(z));
    Registry::Instance().RegGet("SplashSchermZEPT");
    EXPECT_EQ(Registry::Instance().setting(), "");

    // Esc is a key like the others: it closes the splash from its check box, and the
    // tick stored before stays.
    auto* e = static_cast<SplashScherm*>(menu::ToonScherm("frmSplashTKR"));
    e->Check1->setChecked(false);
    QTest::keyClick(e->Check1, Qt::Key_Escape);
    EXPECT_TRUE(dicht(e));
    Registry::Instance().RegGet("SplashSchermTKR");
    EXPECT_EQ(Registry::Instance().setting(), "1");
}

TEST_F(SchermenTest, ComputerNameIsKeptInCapitals)
{
    auto* s = static_cast<frmComputerNaam*>(menu::ToonScherm("frmComputerNaam"));
    s->Text1->setText("server-a1");
    QTest::keyClick(s->Text1, Qt::Key_Return);
    Registry::Instance().RegGet("ComputerNaam");
    EXPECT_EQ(ComputerNaam, "SERVER-A1");
    s->Afsluiten();
    auto* opnieuw = static_cast<frmComputerNaam*>(menu::ToonScherm("frmComputerNaam", true));
    EXPECT_EQ(opnieuw->Text1->text(), "SERVER-A1");
    // A paste that brought tabs and line breaks along stores one line.
    opnieuw->Text1->setText("Bakker\tEde\n2\r\n");
    QTest::keyClick(opnieuw->Text1, Qt::Key_Return);
    Registry::Instance().RegGet("ComputerNaam");
    // The tab and the inner line break each become a space and the trailing line end disappears.
    EXPECT_EQ(ComputerNaam, "BAKKER EDE 2");

    const std::string eigen = module1ext::GeefComputerNaam();
    // A name of one character would have nothing left in common once its last character is
    // changed.
    if (eigen.size() >= 2) {
        // A name that differs in its last character only is still accepted, one with an extra
        // character in front is not: for PC12, PC1x gives -1 and xPC12 gives 0 with a banner.
        std::string anderEind = eigen.substr(0, eigen.size() - 1) + (eigen.back() == 'x' ? "y" : "x");
        EXPECT_EQ(ControleerComputerNaam(anderEind), -1);
        EXPECT_EQ(ControleerComputerNaam("x" + eigen), 0);
        EXPECT_EQ(poort.panels[2], "Geef aan op welke computer de database staat (zie instellingen).");
    }
    EXPECT_EQ(ControleerComputerNaam("   "), 0);
}

TEST_F(SchermenTest, TestAdministrationsAreMadeFromDemoAndRemovedAgain)
{
    tkrtest::writeFile(administratie / (std::string("DEMO") + db::kDatabaseExtension), "db");
    tkrtest::writeFile(administratie / "DEMO.txt", "2024");
    // Made directly instead of through ToonScherm, as only its two directory methods are needed.
    frmTestDirectories s;
    ASSERT_TRUE(s.MaakTestDirectories());
    tkrtest::writeFile(thuis / "Database" / "demo7" / "oud.txt", "weg");
    // A second run starts each directory afresh: the stray file put in demo7 is gone afterwards.
    // DEMO's files are copied under the new directory's name, so DEMO.txt becomes demo2000.txt.
    ASSERT_TRUE(s.MaakTestDirectories());
    EXPECT_FALSE(fs::exists(thuis / "Database" / "demo7" / "oud.txt"));
    EXPECT_EQ(tkrtest::readFile(thuis / "Database" / "demo2000" / "demo2000.txt"), "2024");
    EXPECT_TRUE(fs::exists(thuis / "Database" / "demo1" / (std::string("demo1") + db::kDatabaseExtension)));
    s.VerwijderTestDirectories();
    EXPECT_FALSE(fs::exists(thuis / "Database" / "demo1"));
    EXPECT_FALSE(fs::exists(thuis / "Database" / "demo2000"));
    // Removing the test administrations must leave DEMO, their source, in place.
    EXPECT_TRUE(fs::exists(administratie / "DEMO.txt"));
}

} // namespace
