// The phone book in ZEPT2010's real main window, worked by keys, on a serial line with a
// simulated modem at its other end (socat and python3; the tests skip without them): the
// call of the chosen entry, and the one call shared with the home screen's call button.
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/phonebook/screens/frmTelefoonboekNew.h"
#include "shell/menu/Menus.h"
#include "tests/support/NepModem.h"
#include "tests/support/ServiceProgramma.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tkr;
using namespace std::chrono_literals;

namespace {

class Telefoonboek : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!modem.Beschikbaar())
            GTEST_SKIP() << "socat or python3 is missing";
        p = std::make_unique<tkrtest::ServiceProgramma>();
        db::Connection& c = db::DatabaseConnectie();
        c.execute("DELETE FROM Telefoon");
        c.execute("INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (1, '0')");
        Registry::Instance().RegSave("ModemApparaat", modem.Poort());
    }

    static void boek(const std::vector<std::array<const char*, 3>>& regels)
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("DELETE FROM Telefoonboek");
        int id = 0;
        for (const auto& r : regels)
            c.execute("INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES (?, ?, ?, ?)",
                { ++id, r[0], r[1], r[2] ? db::Value(r[2]) : db::Value() });
    }

    // From its menu entry; the focus stands in the list.
    service::frmTelefoonboekNew& open()
    {
        EXPECT_TRUE(p->KiesMenu("mnuTelefoonBoek"));
        tkrtest::Programma::Wacht();
        auto* s = scherm();
        if (!s)
            throw std::runtime_error("the phone book did not open");
        return *s;
    }
    service::frmTelefoonboekNew* scherm() const
    {
        return qobject_cast<service::frmTelefoonboekNew*>(p->Scherm("frmTelefoonboekNew"));
    }
    service::frmServicePlanning& thuis() const { return *service::frmServicePlanning::Instantie(); }
    // The list's keys: down to row `rij`, Tab to "Nummer Bellen", Enter.
    void belRij(int rij)
    {
        for (int i = 1; i < rij; ++i)
            p->Toets(Qt::Key_Down);
        ASSERT_EQ(scherm()->MSHFlexGrid1->Row(), rij);
        p->Toets(Qt::Key_Tab);
        ASSERT_EQ(p->Focus(), scherm()->Knop(1));
        p->Toets(Qt::Key_Return);
    }
    std::string knop(int i) const { return scherm()->Knop(i)->text().toStdString(); }
    std::string thuisKnop() const { return thuis().Command2[0]->text().toStdString(); }
    // The modem received nothing more than `log`, also a moment later.
    void nietsMeer(const std::string& log) const
    {
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(modem.Log(), log);
    }

    tkrtest::NepModem modem;
    std::unique_ptr<tkrtest::ServiceProgramma> p;
};

TEST_F(Telefoonboek, TheChosenEntryIsDialledBehindThePrefixAndHungUpOnAfbreken)
{
    struct Geval {
        const char* naam;
        std::vector<std::array<const char*, 3>> boek;
        int rij; // by name: the row keys go down to
        const char* opdracht; // what the modem gets; nullptr: not a byte
        const char* tekst; // the home screen's call label, or the red banner
    };
    const Geval gevallen[] = {
        { "one dash removed, behind the prefix",
            { { "Zwart", "0;ATZ", "fout" }, { "Bakker", "010-12-34", "koeltechniek" },
                { "Jansen", "06 12", nullptr } },
            1, "ATDT00101234\r", "Het nummer 00101234 wordt nu gebeld." },
        { "a ; would reach the modem as a second command",
            { { "Zwart", "0;ATZ", "fout" }, { "Bakker", "010-12-34", "koeltechniek" } }, 2, nullptr,
            "Dit telefoonnummer bevat ongeldige tekens." },
        { "an empty phone book dials no number and no prefix", {}, 1, "ATDT\r",
            "Het nummer  wordt nu gebeld." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        modem.WisLog();
        boek(g.boek);
        service::frmTelefoonboekNew& s = open();
        EXPECT_EQ(s.windowTitle().toStdString(), "Telefoonboek");
        EXPECT_EQ(s.MSHFlexGrid1->Rows(), 1 + std::max<int>(1, static_cast<int>(g.boek.size())));
        if (!g.boek.empty()) {
            EXPECT_EQ(p->Cel("frmTelefoonboekNew", 1, 0), "Bakker") << "by name";
            EXPECT_EQ(p->Cel("frmTelefoonboekNew", 1, 3), "1");
        }
        EXPECT_EQ(knop(1), "Nummer Bellen");
        belRij(g.rij);
        if (!g.opdracht) {
            nietsMeer("");
            EXPECT_EQ(p->Banner(), g.tekst);
            EXPECT_EQ(p->BannerKleur(), QColor(255, 0, 0));
            EXPECT_FALSE(thuis().MSComm1().PortOpen());
            EXPECT_EQ(knop(1), "Nummer Bellen");
            EXPECT_TRUE(s.Knop(0)->isEnabled());
            EXPECT_EQ(thuisKnop(), "Klant\nBellen");
            p->Toets(Qt::Key_Escape);
            EXPECT_EQ(scherm(), nullptr);
            continue;
        }
        const std::string opdracht = g.opdracht;
        EXPECT_EQ(modem.WachtOpLog(opdracht.size()), opdracht);
        EXPECT_TRUE(thuis().MSComm1().PortOpen());
        EXPECT_EQ(knop(1), "Afbreken");
        EXPECT_EQ(thuisKnop(), "Afbreken");
        EXPECT_FALSE(s.Knop(0)->isEnabled()) << "no Afsluiten while this screen calls";
        EXPECT_TRUE(thuis().Label3[1]->isVisible());
        EXPECT_EQ(thuis().Label3[1]->text().toStdString(), g.tekst);

        // The same button hangs up, and after the wait both buttons are idle again.
        p->Toets(Qt::Key_Return);
        EXPECT_EQ(modem.WachtOpLog(opdracht.size() + 4), opdracht + "ATH\r");
        EXPECT_FALSE(thuis().MSComm1().PortOpen());
        EXPECT_EQ(knop(1), "Nummer Bellen");
        EXPECT_EQ(thuisKnop(), "Klant\nBellen");
        EXPECT_TRUE(s.Knop(0)->isEnabled());
        EXPECT_FALSE(thuis().Label3[1]->isVisible());

        // "Afsluiten" closes the screen.
        p->Toets(Qt::Key_Tab);
        ASSERT_EQ(p->Focus(), s.Knop(0));
        p->Toets(Qt::Key_Return);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(scherm(), nullptr);
    }
}

// A number of the longest the card takes shows whole at our font; the description makes
// room for it, so the columns together keep their width.
TEST_F(Telefoonboek, NumbersShowWhole)
{
    auto samen = [](const FlexGrid& g) {
        int breedte = 0;
        for (int k = 0; k < g.Cols(); ++k)
            breedte += g.ColWidth(k);
        return breedte;
    };
    boek({ { "Jansen", "06 12", nullptr } });
    const int kort = samen(*open().MSHFlexGrid1);
    p->Toets(Qt::Key_Escape);
    ASSERT_EQ(scherm(), nullptr);
    boek({ { "Bakker", "+31 (0)318-123456", "koeltechniek" }, { "Jansen", "06 12", nullptr } });
    service::frmTelefoonboekNew& s = open();
    EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*s.MSHFlexGrid1, 1), "");
    EXPECT_EQ(samen(*s.MSHFlexGrid1), kort);
}

// One call, whichever screen began it: the open line is its sign.
TEST_F(Telefoonboek, ACallIsSharedWithTheHomeScreenEscLeavesItUp)
{
    db::DatabaseConnectie().execute("INSERT INTO Klanten (Field1, Field2, Field8, Field32) VALUES ('10.001', "
                                    "'Bakker', '010-1234567', '0')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    boek({ { "Bakker", "0318-123456", "" } });
    std::string log;
    const std::string thuisBelt = "ATDT00101234567\r", hierBelt = "ATDT00318123456\r";
    // B on the home screen's customer: a call, or the hang-up of the call that is up.
    auto thuisB = [&](bool nieuweKlant) {
        thuis().MSHFlexGrid1->setFocus();
        if (nieuweKlant) {
            p->Toets(Qt::Key_Escape);
            p->Toets(Qt::Key_Z);
        }
        p->Toets(Qt::Key_B);
    };

    // A call begun on the home screen shows here; "Afbreken" ends it for both screens.
    thuisB(true);
    log += thuisBelt;
    ASSERT_EQ(modem.WachtOpLog(log.size()), log);
    ASSERT_EQ(thuisKnop(), "Afbreken");
    service::frmTelefoonboekNew* s = &open();
    EXPECT_EQ(knop(1), "Afbreken");
    EXPECT_TRUE(s->Knop(0)->isEnabled());
    p->Toets(Qt::Key_Tab);
    p->Toets(Qt::Key_Return);
    log += "ATH\r";
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    EXPECT_FALSE(thuis().MSComm1().PortOpen());
    EXPECT_EQ(knop(1), "Nummer Bellen");
    EXPECT_EQ(thuisKnop(), "Klant\nBellen");
    EXPECT_FALSE(thuis().Label3[1]->isVisible());
    EXPECT_TRUE(s->Knop(0)->isEnabled());

    // A call begun here and left with Esc goes on; the home screen hangs it up.
    s->MSHFlexGrid1->setFocus();
    belRij(1);
    log += hierBelt;
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    s->MSHFlexGrid1->setFocus();
    p->Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(scherm(), nullptr);
    EXPECT_TRUE(thuis().MSComm1().PortOpen());
    EXPECT_EQ(thuisKnop(), "Afbreken");
    EXPECT_TRUE(thuis().Label3[1]->isVisible());
    thuisB(false);
    log += "ATH\r";
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    EXPECT_EQ(thuisKnop(), "Klant\nBellen");

    // A line closed underneath a call from here: "Afbreken" only sets the caption back,
    // with no command and no wait, and "Afsluiten" stays out of use.
    s = &open();
    belRij(1);
    log += hierBelt;
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    thuis().MSComm1().Close();
    const auto voor = std::chrono::steady_clock::now();
    p->Toets(Qt::Key_Return);
    EXPECT_LT(std::chrono::steady_clock::now() - voor, 1s);
    nietsMeer(log);
    EXPECT_EQ(knop(1), "Nummer Bellen");
    EXPECT_FALSE(s->Knop(0)->isEnabled());
    s->MSHFlexGrid1->setFocus();
    p->Toets(Qt::Key_Escape);
    EXPECT_EQ(scherm(), nullptr);
    // The home screen still shows "Afbreken": its B sets its caption back first.
    thuisB(false);
    EXPECT_EQ(thuisKnop(), "Klant\nBellen");

    // "Afsluiten" during the home screen's call closes the line without "ATH".
    thuisB(true);
    log += thuisBelt;
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    s = &open();
    p->Toets(Qt::Key_Tab);
    p->Toets(Qt::Key_Tab);
    ASSERT_EQ(p->Focus(), s->Knop(0));
    p->Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(scherm(), nullptr);
    EXPECT_FALSE(thuis().MSComm1().PortOpen());
    nietsMeer(log);
    EXPECT_EQ(thuisKnop(), "Afbreken") << "the home screen's button is left as it was";

    // Esc during the hang-up's wait closes the screen; the home screen is set back all the
    // same.
    thuisB(false);
    thuisB(true);
    log += thuisBelt;
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    s = &open();
    p->Toets(Qt::Key_Tab);
    QTimer::singleShot(300, s, [s] { QTest::keyClick(s->MSHFlexGrid1, Qt::Key_Escape); });
    p->Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    log += "ATH\r";
    EXPECT_EQ(modem.WachtOpLog(log.size()), log);
    EXPECT_EQ(scherm(), nullptr);
    EXPECT_EQ(thuisKnop(), "Klant\nBellen");
    EXPECT_FALSE(thuis().Label3[1]->isVisible());
}

// The phone book dials on the home screen's line: once the home screen has gone (hanging
// up a call first), its buttons reach nothing of it. With a call up or none, "Nummer
// Bellen" dials nothing, "Afbreken" sends nothing more, and "Afsluiten" closes the list.
TEST_F(Telefoonboek, TheButtonsDoNothingOfTheHomeScreenOnceItHasGone)
{
    for (const bool belt : { false, true }) {
        SCOPED_TRACE(belt ? "a call up from here" : "no call");
        if (!p->Thuis()) {
            p.reset();
            SetUp();
        }
        boek({ { "Bakker", "0318-123456", "" } });
        modem.WisLog();
        service::frmTelefoonboekNew& s = open();
        std::string log;
        if (belt) {
            belRij(1);
            log = "ATDT00318123456\r";
            ASSERT_EQ(modem.WachtOpLog(log.size()), log);
            s.MSHFlexGrid1->setFocus();
        }
        ASSERT_TRUE(menu::ProbeerSchermTeSluiten(p->Thuis()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tkrtest::Programma::Wacht();
        ASSERT_EQ(service::frmServicePlanning::Instantie(), nullptr);
        ASSERT_EQ(scherm(), &s);
        // The line went with the home screen: a call up was hung up first.
        if (belt) {
            log += "ATH\r";
            EXPECT_EQ(modem.WachtOpLog(log.size()), log);
        }

        // The call button: "Afbreken" while the call was up, then "Nummer Bellen".
        for (int keer = 0; keer < 2; ++keer) {
            s.MSHFlexGrid1->setFocus();
            p->Toets(Qt::Key_Tab);
            ASSERT_EQ(p->Focus(), s.Knop(1));
            p->Toets(Qt::Key_Return);
            tkrtest::Programma::Wacht();
            ASSERT_EQ(scherm(), &s);
            EXPECT_EQ(knop(1), "Nummer Bellen");
        }
        nietsMeer(log);
        ASSERT_TRUE(s.Knop(0)->isEnabled());
        s.Knop(0)->setFocus();
        p->Toets(Qt::Key_Return);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(scherm(), nullptr);
        nietsMeer(log);
    }
}

} // namespace
