// The settings editor that refuses its close while a booking period typed in it is no
// date, in the running program: whatever would close it goes no further.
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

using namespace tkr;
using boekhouding::frmAdministratieKenmerken;

namespace {

constexpr const char* kEditor = "frmAdministratieKenmerken";
constexpr const char* kKiezer = "frmAdministratieKiezenNew";
constexpr const char* kReden = "De ingevulde beginperiode heeft het verkeerde format";

std::filesystem::path bestandVan(const tkrtest::Programma& p, const std::string& naam)
{
    return p.AdministratieMap() / naam / (naam + db::kDatabaseExtension);
}

// The company and the booking period an administration holds.
std::string kenmerken(const std::filesystem::path& bestand)
{
    db::Connection c;
    c.open(bestand);
    const auto r = c.query("SELECT Bedrijf, Boekja_van, Boekja_tot FROM TABELA");
    return r[0].toText() + " " + r[1].toText() + " " + r[2].toText();
}

// The editor opened by its entry with the period's begin typed as 81 (81-01-...), which is
// no date: its close is refused.
frmAdministratieKenmerken* typPeriodeZonderDatum(tkrtest::Programma& p)
{
    if (!p.KiesMenu("mnuKenmerkenAdministratie"))
        return nullptr;
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm(kEditor));
    if (!e)
        return nullptr;
    p.Wacht();
    p.Toets(Qt::Key_Down);
    p.Typ("81");
    return e->Text1[1]->text().startsWith("81") ? e : nullptr;
}

// The begin typed back into a date: the editor closes again.
void typPeriodeTerug(tkrtest::Programma& p, frmAdministratieKenmerken* e)
{
    e->Text1[1]->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Home);
    p.Typ("01");
}

} // namespace

// The keys: JANSEN open with DEMO beside it, the editor's period begin typed as 81,
// Kies Administratie. The choice is refused: JANSEN stays open, the chooser does not come,
// the editor stands in front with its reason, and DEMO is not touched. With the period a
// date again, the choice goes on, and DEMO's editor shows DEMO.
TEST(KenmerkenSluiten, AnotherAdministrationIsNotChosenWhileThePeriodIsNoDate)
{
    tkrtest::Programma p;
    std::filesystem::create_directories(p.AdministratieMap() / "JANSEN");
    std::filesystem::copy_file(bestandVan(p, "DEMO"), bestandVan(p, "JANSEN"));
    for (const auto& [naam, firma] : { std::pair { "DEMO", "Demo BV" }, std::pair { "JANSEN", "Jansen BV" } }) {
        db::Connection c;
        c.open(bestandVan(p, naam));
        c.execute(std::string("UPDATE TABELA SET Bedrijf='") + firma + "'");
    }
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Typ("JANSEN");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Escape);
    p.Wacht(30);
    ASSERT_EQ(HuidigeDatabaseNaam, "JANSEN");
    const std::string demo = kenmerken(bestandVan(p, "DEMO"));

    auto* e = typPeriodeZonderDatum(p);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Wacht(30);
    EXPECT_EQ(p.Scherm(kKiezer), nullptr);
    EXPECT_EQ(HuidigeDatabaseNaam, "JANSEN");
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    ASSERT_EQ(p.Scherm(kEditor), e);
    EXPECT_TRUE(p.Vooraan(kEditor));
    EXPECT_EQ(p.Banner(), kReden);
    EXPECT_TRUE(e->Text1[1]->text().startsWith("81"));

    typPeriodeTerug(p, e);
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Wacht(30);
    EXPECT_EQ(p.Scherm(kEditor), nullptr);
    ASSERT_NE(p.Scherm(kKiezer), nullptr);
    p.Typ("DEMO");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Escape);
    p.Wacht(30);
    ASSERT_EQ(HuidigeDatabaseNaam, "DEMO");
    ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
    auto* demoEditor = static_cast<frmAdministratieKenmerken*>(p.Scherm(kEditor));
    ASSERT_NE(demoEditor, nullptr);
    EXPECT_EQ(demoEditor->Text1[3]->text().toStdString().rfind("Demo BV", 0), 0u)
        << demoEditor->Text1[3]->text().toStdString();
    EXPECT_EQ(kenmerken(bestandVan(p, "DEMO")), demo);
}

// Every action that closes the screens stops at the editor: nothing the action would open
// comes, the program runs on, and the editor stands in front with its reason. With the
// period a date again, the same action goes on.
TEST(KenmerkenSluiten, EveryActionThatClosesTheScreensStopsAtTheEditor)
{
    struct Geval {
        const char* naam;
        std::function<void(tkrtest::Programma&)> doe;
        const char* opent; // the screen the action opens when it goes on; null for the end
    };
    const Geval gevallen[] = {
        { "a menu entry", [](tkrtest::Programma& p) { EXPECT_TRUE(p.KiesMenu("mnuDagBoeken")); },
            "frmDagBoekenNew" },
        { "a key of the home screen",
            [](tkrtest::Programma& p) {
                QTest::keyClick(p.Scherm("frmBoekhouding"), Qt::Key_B);
                p.Wacht();
            },
            "frmDagBoekenNew" },
        { "a click on the home screen",
            [](tkrtest::Programma& p) {
                QTest::mouseClick(p.Scherm("frmBoekhouding"), Qt::LeftButton, {}, QPoint(5, 5));
                p.Wacht();
            },
            nullptr },
        { "the window's close",
            [](tkrtest::Programma& p) {
                p.Venster().close();
                p.Wacht();
            },
            nullptr },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::Programma p;
        auto* e = typPeriodeZonderDatum(p);
        ASSERT_NE(e, nullptr);
        g.doe(p);
        ASSERT_EQ(p.Scherm(kEditor), e);
        EXPECT_TRUE(p.Vooraan(kEditor));
        EXPECT_EQ(p.Banner(), kReden);
        EXPECT_TRUE(p.Venster().isVisible());
        EXPECT_NE(p.Scherm("frmBoekhouding"), nullptr);
        EXPECT_EQ(p.Beeindigd(), 0);
        if (g.opent) {
            EXPECT_EQ(p.Scherm(g.opent), nullptr);
        }

        typPeriodeTerug(p, e);
        g.doe(p);
        p.Wacht(30);
        if (g.opent) {
            EXPECT_NE(p.Scherm(g.opent), nullptr);
        }
        if (p.Venster().isVisible()) {
            EXPECT_EQ(p.Scherm(kEditor), nullptr);
        }
    }
}
