#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/ui/MsgBox.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"
#include "tests/shell/ThuisStandIns.h"
#include "tests/support/TestSupport.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

// A working screen that refuses to close while `weigert` is set.
class WeigerScherm : public QWidget {
public:
    static inline bool weigert = true;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (weigert)
            e->ignore();
        else
            e->accept();
    }
};

// A composing screen holding text the user typed.
class GetyptScherm : public QWidget, public menu::HeeftOngeslagenInvoer {
public:
    bool NietOpgeslagen() const override { return true; }
};

// The program registers the home screens' stand-ins; these tests open the main window
// without it.
[[maybe_unused]] const bool standIns = tkrtest::RegistreerThuisStandIns();

class TestVenster : public MDIForm1 {
public:
    using MDIForm1::MDIForm1;
    int einde = 0;

protected:
    void EindeProces() override { ++einde; }
};

class MainWindowTest : public ::testing::Test {
protected:
    tkrtest::TempDir home;
    tkrtest::TempDir config;

    void SetUp() override
    {
        setenv("TKR_HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        unsetenv("TKR_HOSTED");
        menu::RegistreerScherm("frmWeigert", [] { return new WeigerScherm; });
        menu::RegistreerScherm("frmWerk", [] { return new QWidget; });
    }
    void TearDown() override
    {
        WeigerScherm::weigert = false;
        module1ext::SluitDatabase();
    }

    void maakDemo()
    {
        fs::path dir = home.path() / "Database" / "DEMO";
        fs::create_directories(dir);
        db::Connection c;
        c.open(dir / (std::string("DEMO") + db::kDatabaseExtension), db::Connection::Mode::Create);
        c.execute("CREATE TABLE TABELA (BEDRIJF TEXT)");
    }

    static std::vector<std::string> zichtbareMenus(MDIForm1& w)
    {
        std::vector<std::string> out;
        for (QAction* a : w.menuBar()->actions()) {
            if (a->isVisible())
                out.push_back(a->text().toStdString());
        }
        return out;
    }

    // The window as grabbed, under a title strip with its caption (a headless display has
    // no window frame to show it).
    static QImage schermafdruk(MDIForm1& w)
    {
        QImage venster = w.grab().toImage();
        QImage beeld(venster.width(), venster.height() + 24, QImage::Format_RGB32);
        beeld.fill(QColor(0, 84, 147));
        QPainter p(&beeld);
        p.setPen(Qt::white);
        p.drawText(QRect(8, 0, beeld.width() - 16, 24), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
        p.drawImage(0, 24, venster);
        return beeld;
    }

    // The colour of panel 3 as it shows on screen, near its bottom edge below the text.
    static QColor panel3Kleur(MDIForm1& w, int x = -5)
    {
        QImage beeld = w.Panel(3)->grab().toImage();
        return beeld.pixelColor(x < 0 ? beeld.width() + x : x, beeld.height() - 2);
    }

    static bool panel3Bevat(MDIForm1& w, const QColor& kleur)
    {
        QImage beeld = w.Panel(3)->grab().toImage();
        for (int y = 0; y < beeld.height(); ++y) {
            for (int x = 0; x < beeld.width() / 2; ++x) {
                if (beeld.pixelColor(x, y) == kleur)
                    return true;
            }
        }
        return false;
    }
};

} // namespace

TEST_F(MainWindowTest, BookkeepingMainWindowWithMenusStatusBarAndBanners)
{
    maakDemo();
    TestVenster w("frmBoekhouding");
    w.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(w.windowTitle().toStdString(), "Telkaro 2010 - Boekhouden voor boekhoudkantoren en bedrijven");
    EXPECT_EQ(w.HuidigProduct(), tkr::Product::Boekhouding);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(zichtbareMenus(w),
        (std::vector<std::string> { "Boekingen", "Mutaties", "Periodieken", "Relaties", "Facturen",
            "Grootboeken", "TeleBanking", "Afdrukken", "BTW", "Instellingen", "Help" }));
    EXPECT_TRUE(w.Menu("mnuStatistiek")->isVisible());
    // The home screen's first activation shows the conversion entry and keeps the other tools hidden.
    EXPECT_TRUE(w.Menu("mnuInstellingenConvertDBFtoMDB")->isVisible());
    EXPECT_FALSE(w.Menu("mnuInstellingenTestDirectories")->isVisible());
    EXPECT_TRUE(w.MenuGroep("mnuAgendaMenu")) << "pop-up groups exist off the menu bar";
    EXPECT_TRUE(w.GeladenScherm("frmBoekhouding"));
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());

    // Three panels: the maker, the database in use, and the banner at rest.
    EXPECT_EQ(w.statusBar()->findChildren<StatusPanel*>().size(), 3);
    EXPECT_TRUE(w.PanelText(1).ends_with("  2003-2019"));
    EXPECT_EQ(w.PanelText(2), "Het programma gebruikt: DEMO.db");
    const std::string rust = "De administraties staan in: " + (home.path() / "Database").string();
    EXPECT_EQ(w.PanelText(3), rust);
    EXPECT_GT(w.Panel(3)->width(), 100);
    EXPECT_TRUE(schermafdruk(w).save("/tmp/mainwindow.png"));

    w.Mededeling("Deze datum valt voor de boekingsperiode.", Groen, Zwart, 0);
    EXPECT_EQ(w.PanelText(3), "Deze datum valt voor de boekingsperiode.");
    EXPECT_EQ(panel3Kleur(w), QColor(0, 255, 0));
    EXPECT_TRUE(panel3Bevat(w, Qt::black));

    w.Mededeling("eerste", Rood, Wit, 0);
    w.Mededeling("Het dagboeksaldo is niet 0.", Rood, Wit, 0);
    EXPECT_EQ(w.PanelText(3), "Het dagboeksaldo is niet 0.");
    EXPECT_EQ(panel3Kleur(w), QColor(255, 0, 0));
    EXPECT_TRUE(panel3Bevat(w, Qt::white));
    schermafdruk(w).save("/tmp/mainwindow-red-banner.png");

    w.VerwijderMededeling();
    EXPECT_EQ(w.PanelText(3), rust);
    EXPECT_EQ(panel3Kleur(w), w.palette().color(QPalette::Window));

    // At rest nothing is repainted, even when the folder changed meanwhile.
    HuidigeDatabaseDir = "/elders/Database";
    w.VerwijderMededeling();
    EXPECT_EQ(w.PanelText(3), rust);

    // An empty message paints an empty coloured panel.
    w.Mededeling("", Rood, Wit, 0);
    EXPECT_EQ(panel3Kleur(w, 3), QColor(255, 0, 0));
}

// The resting text is painted once and stays: in the normal text colour, also when the
// window was out of use (a long database operation) or not yet active at that moment.
TEST_F(MainWindowTest, RestingTextKeepsTheNormalTextColour)
{
    maakDemo();
    TestVenster w("frmBoekhouding");
    w.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QColor tekst = w.palette().color(QPalette::Active, QPalette::WindowText);
    ASSERT_NE(tekst, w.palette().color(QPalette::Disabled, QPalette::WindowText));
    w.Mededeling("Even geduld alstublieft...", Groen, Zwart, 0);
    w.setEnabled(false);
    w.VerwijderMededeling();
    w.setEnabled(true);
    EXPECT_TRUE(panel3Bevat(w, tekst));
}

TEST_F(MainWindowTest, PanelTextAlignsLeftRightAndCentre)
{
    maakDemo();
    TestVenster w;
    w.Start();
    struct Case {
        int align;
        int eersteDeel; // the fifth of the panel where the text starts
    } cases[] = { { 0, 0 }, { 1, 4 }, { 2, 2 }, { 7, 0 } };
    for (const auto& c : cases) {
        w.PanelText(3, "XX", Groen, Zwart, c.align);
        QImage beeld = w.Panel(3)->grab().toImage();
        int eerste = beeld.width();
        for (int y = 0; y < beeld.height(); ++y) {
            for (int x = 0; x < beeld.width(); ++x) {
                if (beeld.pixelColor(x, y) == QColor(Qt::black))
                    eerste = std::min(eerste, x);
            }
        }
        EXPECT_EQ(eerste * 5 / beeld.width(), c.eersteDeel) << c.align;
        EXPECT_EQ(w.PanelText(3), "XX");
    }
}

TEST_F(MainWindowTest, BeepsOnlyOnOneAndPanelClickGivesTheHint)
{
    maakDemo();
    TestVenster w;
    w.Start();
    for (int beep : { 0, -1, 2 })
        w.Mededeling("x", Groen, Zwart, beep);
    EXPECT_EQ(w.Beeps(), 0);
    w.Mededeling("x", Groen, Zwart, 1);
    EXPECT_EQ(w.Beeps(), 1);

    for (int panel : { 1, 2, 3 }) {
        w.Mededeling("iets", Rood, Wit, 0);
        QTest::mouseClick(w.Panel(panel), Qt::LeftButton);
        EXPECT_EQ(w.PanelText(3), "Hier klikt u om meer informatie over een melding te vinden.") << panel;
        EXPECT_EQ(panel3Kleur(w), QColor(0, 255, 0));
    }
}

TEST_F(MainWindowTest, MissingDemoAdministrationIsToldNotFatal)
{
    TestVenster w;
    w.Start();
    EXPECT_EQ(w.HuidigProduct(), tkr::Product::Boekhouding);
    EXPECT_FALSE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(w.PanelText(2), "Er is nog geen administratie actief.");
    EXPECT_EQ(w.PanelText(3), "De database bestaat nog niet.");
}

TEST_F(MainWindowTest, ServicePlanningProduct)
{
    TestVenster w("frmServicePlanning");
    w.Start();
    EXPECT_EQ(w.windowTitle().toStdString(), " Zeptaris  2010");
    EXPECT_EQ(w.HuidigProduct(), tkr::Product::Service);
    EXPECT_EQ(zichtbareMenus(w),
        (std::vector<std::string> { "Programma", "Boekhouding", "MailBoek", "Overzichten", "Stamgegevens",
            "Routelijsten", "Agenda", "Planningen", "Relaties", "TelefoonBoek", "Instellingen", "Help" }));
    EXPECT_FALSE(w.Menu("mnuBoekhouding")->isEnabled());
    EXPECT_FALSE(w.Menu("mnuSMSTest")->isEnabled());
    EXPECT_EQ(w.PanelText(3), "De Database is niet aanwezig of staat op de verkeerde plaats.");

    // The panel click hint belongs to the bookkeeping product.
    w.Mededeling("iets", Rood, Wit, 0);
    QTest::mouseClick(w.Panel(2), Qt::LeftButton);
    EXPECT_EQ(w.PanelText(3), "iets");

    w.VerwijderMededeling();
    EXPECT_EQ(w.PanelText(3), "De database staat in: " + module1ext::ServiceDatabaseMap());
    EXPECT_EQ(w.PanelText(2), "Het programma gebruikt: Zept.db") << "the file as it is named";
}

TEST_F(MainWindowTest, ScreenResetClosesWorkingScreensOnly)
{
    maakDemo();
    TestVenster w;
    w.Start();
    w.ToonScherm("frmWerk");
    WeigerScherm::weigert = false;
    w.ToonScherm("frmWeigert")->hide(); // loaded but hidden: closed by the reset too
    RegelNummer = 12;
    KolomIndex = 3;
    w.Mededeling("iets", Rood, Wit, 0);

    EXPECT_TRUE(module1ext::SluitOpenSchermen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.GeladenScherm("frmWerk"));
    EXPECT_FALSE(w.GeladenScherm("frmWeigert"));
    EXPECT_TRUE(w.GeladenScherm("frmBoekhouding"));
    EXPECT_FALSE(menu::IngangGelopen());
    EXPECT_EQ(RegelNummer, 0);
    EXPECT_EQ(KolomIndex, 0);
    EXPECT_TRUE(w.PanelText(3).starts_with("De administraties staan in:"));
}

// Either way to end the program, in either product, with a screen that refuses its close
// (shown or hidden): nothing closes, the home screen and every screen stay as they were,
// the refusing one in front, and the program runs on; let go, the same way ends it.
TEST_F(MainWindowTest, EndingTheProgramStopsWhenAScreenRefuses)
{
    maakDemo();
    struct Geval {
        const char* thuis;
        bool viaMenu;
        bool verborgen;
    };
    for (const Geval g : { Geval { "frmBoekhouding", false, false }, Geval { "frmBoekhouding", false, true },
             Geval { "frmServicePlanning", true, true }, Geval { "frmServicePlanning", false, false } }) {
        SCOPED_TRACE(std::string(g.thuis) + (g.viaMenu ? " Afsluiten" : " the window's close")
            + (g.verborgen ? ", hidden" : ""));
        TestVenster w(g.thuis);
        w.Start();
        const auto eindig = [&] {
            if (g.viaMenu)
                w.Menu("mnuAfsluiten")->trigger();
            else
                w.close();
            QCoreApplication::processEvents();
        };
        w.ToonScherm("frmWerk");
        WeigerScherm::weigert = true;
        QMdiSubWindow* weigert = w.ToonScherm("frmWeigert");
        if (g.verborgen)
            weigert->hide();
        eindig();
        EXPECT_EQ(w.einde, 0);
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(w.GeladenScherm(g.thuis));
        EXPECT_TRUE(w.GeladenScherm(g.thuis)->isVisible());
        EXPECT_TRUE(w.GeladenScherm("frmWerk"));
        ASSERT_EQ(w.GeladenScherm("frmWeigert"), weigert);
        EXPECT_TRUE(weigert->isVisible());
        EXPECT_EQ(w.Werkblad()->activeSubWindow(), weigert);

        WeigerScherm::weigert = false;
        eindig();
        EXPECT_EQ(w.einde, 1);
        EXPECT_FALSE(w.GeladenScherm("frmWeigert"));
        EXPECT_FALSE(w.GeladenScherm(g.thuis));
        module1ext::SluitDatabase();
    }
}

// Either way to end the program (the window's close button, Programma > Afsluiten) asks
// before typed input goes; Nee keeps the program running with every screen.
TEST_F(MainWindowTest, EndingTheProgramAsksBeforeTypedInputGoesAndNeeKeepsItRunning)
{
    menu::RegistreerScherm("frmGetypt", [] { return new GetyptScherm; });
    for (const bool viaMenu : { false, true }) {
        SCOPED_TRACE(viaMenu ? "Afsluiten" : "the window's close");
        TestVenster w("frmServicePlanning");
        w.Start();
        w.ToonScherm("frmGetypt");
        std::vector<std::string> vragen;
        ui::ZetBoxBeantwoorder([&vragen](const std::string& vraag, int) {
            vragen.push_back(vraag);
            ui::BoxAntwoord a;
            a.knop = vragen.size() == 1 ? ui::vbNo : ui::vbYes;
            return a;
        });
        const auto eindig = [&] {
            if (viaMenu)
                w.Menu("mnuAfsluiten")->trigger();
            else
                w.close();
            QCoreApplication::processEvents();
        };
        eindig();
        EXPECT_EQ(w.einde, 0);
        EXPECT_TRUE(w.GeladenScherm("frmGetypt"));
        EXPECT_TRUE(w.GeladenScherm("frmServicePlanning"));
        eindig();
        EXPECT_EQ(w.einde, 1);
        EXPECT_FALSE(w.GeladenScherm("frmGetypt"));
        EXPECT_EQ(vragen,
            std::vector<std::string>(
                2, "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?"));
        ui::ZetBoxBeantwoorder({});
    }
    menu::RegistreerScherm("frmGetypt", {});
}

// Alt starts at the first menu of the bar each time, also after the mouse chose an entry on
// the bar: Alt, Down, Enter then runs the first entry of the first menu, not the one clicked.
TEST_F(MainWindowTest, AltStartsAtTheFirstMenuAfterAClickOnTheBar)
{
    const struct {
        const char* thuis;
        const char* geklikt;
        const char* eerste;
    } gevallen[] = { { "frmServicePlanning", "mnuRoutelijsten", "mnuAfsluiten" },
        { "frmServicePlanning", "mnuStamgegevens", "mnuAfsluiten" },
        { "frmBoekhouding", "mnuRelaties2", "mnuDagBoeken" } };
    // What the clicked entries open.
    const char* const schermen[]
        = { "frmRoutelijstNew", "frmStamGegevensNew", "frmRelatiesMenu", "frmDagBoekenNew" };
    for (const char* scherm : schermen)
        menu::RegistreerScherm(scherm, [] { return new QWidget; });
    maakDemo();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.geklikt);
        TestVenster w(g.thuis);
        w.Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QMenuBar* balk = w.menuBar();
        std::vector<std::string> gekozen;
        QObject::connect(balk, &QMenuBar::triggered, balk,
            [&](QAction* a) { gekozen.push_back(a->objectName().toStdString()); });
        QAction* geklikt = w.Menu(g.geklikt);
        ASSERT_TRUE(geklikt && geklikt->isEnabled());
        QTest::mouseClick(balk, Qt::LeftButton, {}, balk->actionGeometry(geklikt).center());
        QCoreApplication::processEvents();
        ASSERT_FALSE(gekozen.empty());
        ASSERT_EQ(gekozen.back(), g.geklikt);
        gekozen.clear();

        // A key goes to the open menu, else to the control that has the focus.
        const auto doel = [] {
            QWidget* menu = QApplication::activePopupWidget();
            return menu ? menu : QApplication::focusWidget();
        };
        const auto toets = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            ASSERT_NE(doel(), nullptr);
            QTest::keyPress(doel(), k, m);
            if (doel())
                QTest::keyRelease(doel(), k);
            QCoreApplication::processEvents();
        };
        toets(Qt::Key_Alt, Qt::AltModifier);
        QAction* eersteOpBalk = nullptr;
        for (QAction* a : balk->actions())
            if (!eersteOpBalk && a->isVisible())
                eersteOpBalk = a;
        EXPECT_EQ(balk->activeAction(), eersteOpBalk);
        toets(Qt::Key_Down);
        toets(Qt::Key_Return);
        EXPECT_EQ(gekozen, std::vector<std::string> { g.eerste });
        for (QMenu* m : balk->findChildren<QMenu*>())
            m->hide();
        module1ext::SluitDatabase();
    }
    for (const char* scherm : schermen)
        menu::RegistreerScherm(scherm, {});
}

// A long run's bar stands over panel 3 beside the banner's text, follows the run and goes
// away at its end; a bar the home screen gave is the one used.
TEST_F(MainWindowTest, ProgressOfALongRunStandsBesideTheBanner)
{
    maakDemo();
    TestVenster w("frmBoekhouding");
    w.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QProgressBar* gegeven : { static_cast<QProgressBar*>(nullptr), new QProgressBar(&w) }) {
        SCOPED_TRACE(gegeven ? "the home screen's bar" : "the window's own bar");
        w.ZetVoortgangsbalk(gegeven);
        w.Mededeling("Eventjes geduld aub.", Groen, Zwart, 0);
        w.ToonVoortgang(0);
        w.ToonVoortgang(420);
        QProgressBar* balk = nullptr;
        for (QProgressBar* b : w.statusBar()->findChildren<QProgressBar*>())
            if (b->isVisible())
                balk = b;
        ASSERT_NE(balk, nullptr);
        if (gegeven)
            EXPECT_EQ(balk, gegeven);
        EXPECT_EQ(balk->value() * 1000 / balk->maximum(), 420);
        // Over panel 3, right of the banner's text, which stays in sight.
        const QRect panel(w.Panel(3)->mapTo(w.statusBar(), QPoint(0, 0)), w.Panel(3)->size());
        EXPECT_GT(balk->geometry().left(), panel.left() + 100);
        EXPECT_LE(balk->geometry().right(), panel.right());
        EXPECT_EQ(w.PanelText(3), "Eventjes geduld aub.");
        w.VerbergVoortgang();
        EXPECT_FALSE(balk->isVisible());
        w.VerwijderMededeling();
    }
    w.ZetVoortgangsbalk(nullptr);
}
