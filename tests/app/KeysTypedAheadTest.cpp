// Keys typed ahead into a handler that lets the waiting events run: they wait until the
// handler is done and then go to the screen in front, so no handler meets its screen or the
// administration half changed by them.
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/ui/Toepassing.h"
#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

const char* const kKiezer = "frmAdministratieKiezenNew";

// JANSEN beside DEMO, so that the chooser has another administration to offer.
void maakJansen(tkrtest::Programma& p)
{
    std::filesystem::create_directories(p.AdministratieMap() / "JANSEN");
    std::filesystem::copy_file(
        p.AdministratieMap() / "DEMO" / "DEMO.db", p.AdministratieMap() / "JANSEN" / "JANSEN.db");
}

// The screen of that name holds the focus.
bool inFront(const tkrtest::Programma& p, const char* naam)
{
    QWidget* s = p.Scherm(naam);
    return s && p.Focus() && s->isAncestorOf(p.Focus());
}

std::string zoekTekst(const tkrtest::Programma& p)
{
    QWidget* kiezer = p.Scherm(kKiezer);
    auto* zoek = kiezer ? kiezer->findChild<QLabel*>("Label1_1") : nullptr;
    return zoek ? zoek->text().toStdString() : "(geen kiezer)";
}

} // namespace

// Z on the home screen resets the screens, with its short pause, and closes the open
// administration for the chooser; a home key typed right behind it waits for the chooser
// and is typed into its search. It opens nothing over the chooser (the settings editor of
// the administration being left, K) and breaks off on no closed administration.
TEST(KeysTypedAhead, AHomeKeyBehindTheChoiceOfAdministrationGoesToTheChooser)
{
    for (const char* toetsen : { "zk", "za", "zt", "zb", "zr", "zf" }) {
        SCOPED_TRACE(toetsen);
        tkrtest::Programma p;
        maakJansen(p);
        p.TypVooruit(toetsen);
        p.Wacht(50);
        EXPECT_NE(p.Banner(), ui::FoutTekst());
        EXPECT_TRUE(inFront(p, kKiezer));
        EXPECT_EQ(zoekTekst(p), QString(QChar(toetsen[1])).toUpper().toStdString());
        EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), nullptr);
        EXPECT_FALSE(db::DatabaseConnectie().isOpen()) << "the choice is still to be made";
    }
}

// A new administration: the take-over declined, the Enter that closes the chooser opens the
// new administration, whose home screen lets the events run before it opens its database,
// and then its settings editor; keys typed behind that Enter wait for the editor.
TEST(KeysTypedAhead, KeysBehindTheOpeningOfANewAdministrationGoToItsSettingsEditor)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Typ("KLANT");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(
        p.Banner(), "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?");
    p.Scherm(kKiezer)->findChild<QWidget*>("Command1_0")->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Banner(), "U heeft het copieren afgebroken. De nieuwe administratie is nu leeg.");
    p.TypVooruit("\rtk");
    p.Wacht(50);
    EXPECT_EQ(p.Banner(), "Vul nu alvast de bedrijfsgegevens van deze administratie in .");
    EXPECT_EQ(HuidigeDatabaseNaam, "KLANT");
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
    EXPECT_EQ(p.Scherm(kKiezer), nullptr);
    EXPECT_TRUE(inFront(p, "frmAdministratieKenmerken"));
}
