// The call of the home screen on the modem line (socat and python3; the test skips without
// them) ends with the screen that shows it: whatever takes the called customer off the home
// screen, or closes it, hangs up first, and nothing goes on telling that it is dialled.
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/NepModem.h"
#include "tests/support/ServiceProgramma.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace tkr;

namespace {

constexpr const char* kKiezen = "ATDT00101234567\r";
constexpr const char* kGebeld = "Het nummer 00101234567 wordt nu gebeld.";

// Picks a customer in the relations list by the first letter of his name.
void kiesKlant(tkrtest::ServiceProgramma& p, const QString& letter)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Typ(letter);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p.Scherm("frmKlantenNew"), nullptr);
}

} // namespace

TEST(GesprekEinde, EveryWayTheCallScreenEndsHangsUpFirst)
{
    struct Geval {
        const char* naam;
        std::function<void(tkrtest::ServiceProgramma&)> einde;
        bool ophangen; // the call ends
        bool schermBlijft; // the home screen stays (else the program ends)
    } gevallen[] = {
        { "Esc", [](tkrtest::ServiceProgramma& p) { p.Toets(Qt::Key_Escape); }, true, true },
        { "another customer picked",
            [](tkrtest::ServiceProgramma& p) {
                ASSERT_NO_FATAL_FAILURE(kiesKlant(p, "V"));
                ASSERT_EQ(p.ThuisCel(1), "Visser");
            },
            true, true },
        { "the same customer picked again",
            [](tkrtest::ServiceProgramma& p) {
                ASSERT_NO_FATAL_FAILURE(kiesKlant(p, "B"));
                ASSERT_EQ(p.ThuisCel(1), "Bakker");
            },
            false, true },
        { "F4 and Ja",
            [](tkrtest::ServiceProgramma& p) {
                p.BeantwoordBox(ui::vbYes);
                p.Toets(Qt::Key_F4);
            },
            true, false },
        { "the menu's Afsluiten", [](tkrtest::ServiceProgramma& p) { p.KiesMenu("mnuAfsluiten"); }, true,
            false },
        { "the window's close", [](tkrtest::ServiceProgramma& p) { p.Venster().close(); }, true, false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::NepModem modem;
        if (!modem.Beschikbaar())
            GTEST_SKIP() << "socat or python3 is missing";
        const std::string opgehangen = std::string(kKiezen) + "ATH\r";
        {
            tkrtest::ServiceProgramma p;
            p.Db().execute(
                "INSERT INTO Klanten (Field1, Field2, Field8, Field32) VALUES "
                "('10.001', 'Bakker', '010-1234567', '0'), ('10.002', 'Visser', '020-7654321', '0')");
            p.Db().execute("DELETE FROM Telefoon");
            p.Db().execute("INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (1, '0')");
            Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
            Registry::Instance().RegSave("ModemApparaat", modem.Poort());
            auto* thuis = p.Thuis();
            ASSERT_NE(thuis, nullptr);
            QLabel* melding = thuis->Label3[1];
            QPushButton* belKnop = thuis->Command2[0];
            thuis->MSHFlexGrid1->setFocus();
            p.Toets(Qt::Key_Z);
            ASSERT_EQ(p.ThuisCel(1), "Bakker");
            p.Toets(Qt::Key_B);
            ASSERT_EQ(modem.WachtOpLog(std::string(kKiezen).size()), kKiezen);
            ASSERT_EQ(belKnop->text().toStdString(), "Afbreken");
            ASSERT_TRUE(melding->isVisible());
            ASSERT_EQ(melding->text().toStdString(), kGebeld);

            g.einde(p);
            tkrtest::Programma::Wacht();
            EXPECT_EQ(p.Beeindigd(), g.schermBlijft ? 0 : 1);
            if (g.schermBlijft && g.ophangen) {
                EXPECT_EQ(modem.WachtOpLog(opgehangen.size()), opgehangen);
                EXPECT_FALSE(melding->isVisible()) << melding->text().toStdString();
                EXPECT_EQ(belKnop->text().toStdString(), "Klant\nBellen");
                // The list that picked writes its own banner as it closes.
                if (std::string(g.naam) == "Esc")
                    EXPECT_EQ(p.Banner(), "De verbinding wordt nu verbroken.");
            }
            if (!g.ophangen) {
                // The call goes on, and the button ends it.
                tkrtest::Programma::Wacht(200);
                EXPECT_EQ(modem.Log(), kKiezen);
                EXPECT_TRUE(melding->isVisible());
                EXPECT_EQ(melding->text().toStdString(), kGebeld);
                ASSERT_TRUE(belKnop->isEnabled());
                EXPECT_EQ(belKnop->text().toStdString(), "Afbreken");
                thuis->MSHFlexGrid1->setFocus();
                p.Toets(Qt::Key_B);
                EXPECT_EQ(modem.WachtOpLog(opgehangen.size()), opgehangen);
            }
        }
        // Hung up once, also where the program ended.
        EXPECT_EQ(modem.WachtOpLog(opgehangen.size()), opgehangen);
    }
}
