// The customer card in ZEPT2010's real main window, worked by keys: the proposed number,
// a new customer stored with two presses as typed, the number check, a change, and a
// delete that takes the machines, the history and the notes file along or nothing.
#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Service.h"
#include "service/customers/screens/frmKlantIVW.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "tests/support/ServiceProgramma.h"
#include "tests/support/WeigertSluiten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace tkr;

namespace {

class KlantKaart : public ::testing::Test {
protected:
    static db::Connection& c() { return db::DatabaseConnectie(); }
    static void klant(const char* nummer, const char* naam)
    {
        c().execute("INSERT INTO Klanten (Field1, Field2, Field5, Field32) VALUES (?, ?, 'Ede', '0')",
            { nummer, naam });
    }
    static std::string veld(const char* nummer, const char* kolom)
    {
        const db::Value v = c().scalar(
            std::string("SELECT ") + kolom + " FROM Klanten WHERE Field1 = ? ORDER BY ID", { nummer });
        return v.isNull() ? std::string() : v.toText();
    }
    static int64_t aantal(const std::string& sql) { return c().scalar(sql).toInt(); }

    service::frmKlantIVW* kaart() const
    {
        return dynamic_cast<service::frmKlantIVW*>(p.Scherm("frmKlantIVW"));
    }
    std::string thuis(int rij) const { return p.Cel("frmServicePlanning", rij, 1); }
    service::frmServicePlanning* thuisScherm() const
    {
        return dynamic_cast<service::frmServicePlanning*>(p.Scherm("frmServicePlanning"));
    }

    // An entry of the customers' menu, chosen by keys from the pop-up that R opens on
    // the home screen while it shows no customer, E while it shows one.
    void menuKeuze(Qt::Key popupToets, int omlaag)
    {
        p.Toets(popupToets);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions().at(0));
        for (int i = 0; i < omlaag; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        tkrtest::Programma::Wacht();
    }
    // Types a value into the focused row and moves on with Enter.
    void rij(const QString& tekst)
    {
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    std::string focusNaam() const
    {
        return p.Focus() ? p.Focus()->objectName().toStdString() : std::string();
    }

    tkrtest::ServiceProgramma p;
};

TEST_F(KlantKaart, InvoerenProposesTheNumberAfterTheHighest)
{
    struct Geval {
        const char* hoogste; // nullptr: no customers
        const char* voorstel;
    };
    const Geval gevallen[] = {
        { nullptr, "10.001" },
        { "12.345", "12.346" },
        { "10.998", "10.999" },
        { "10.999", "11.000" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.hoogste ? g.hoogste : "empty");
        c().execute("DELETE FROM Klanten");
        if (g.hoogste) {
            klant("10.004", "Lager");
            klant(g.hoogste, "Hoogste");
        }
        menuKeuze(Qt::Key_R, 1);
        auto* k = kaart();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->windowTitle().toStdString(), "Klant Invoeren");
        EXPECT_EQ(k->Command1[0]->text().toStdString(), "Invoeren");
        // The number row is typed in the masked editor, which holds the proposal.
        ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
        EXPECT_EQ(k->MaskEdBox1->text().toStdString(), g.voorstel);
        EXPECT_EQ(k->Text1[0]->text().toStdString(), g.voorstel);
        EXPECT_EQ(k->MaskEdBox1->selectedText().toStdString(), std::string(1, g.voorstel[0]));
        const unsigned hulp = shell::HelpAanroepen();
        p.Toets(Qt::Key_F1);
        EXPECT_EQ(shell::HelpAanroepen(), hulp + 1);
        p.Toets(Qt::Key_Escape);
        EXPECT_EQ(kaart(), nullptr);
    }
}

// A card that stays when Esc closes it (a refused close) stands as it was and closes on the
// next Esc once it lets go.
TEST_F(KlantKaart, ACardThatStaysClosesOnTheNextEsc)
{
    menuKeuze(Qt::Key_R, 1);
    ASSERT_NE(kaart(), nullptr);
    {
        tkrtest::WeigertSluiten weigert(kaart());
        p.Toets(Qt::Key_Escape);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(weigert.Geweigerd(), 1);
        ASSERT_NE(kaart(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmKlantIVW"));
    }
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kaart(), nullptr);
}

TEST_F(KlantKaart, InvoerenStoresTheCustomerAsTypedOnTheSecondPress)
{
    klant("10.001", "Bakker");
    c().execute("INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (1, 'Contant'), (2, 'Maandelijks')");
    // Through the overview first, as the desk works: Esc leaves it.
    menuKeuze(Qt::Key_R, 0);
    ASSERT_NE(p.Scherm("frmKlantenNew"), nullptr);
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p.Scherm("frmKlantenNew"), nullptr);

    menuKeuze(Qt::Key_R, 1);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->MaskEdBox1->text().toStdString(), "10.002");
    p.Toets(Qt::Key_Return); // the proposal
    ASSERT_EQ(k->Text1[1], p.Focus());
    rij("'t Hoekje");
    rij("Dorpsstraat 1");
    rij("1234 AB");
    rij("'s-Hertogenbosch");
    rij("Noord-Brabant");
    // Leaving the address rows copied them to the invoice address; the province set the country.
    EXPECT_EQ(k->Text1[16]->text().toStdString(), "Dorpsstraat 1");
    EXPECT_EQ(k->Text1[17]->text().toStdString(), "1234 AB");
    EXPECT_EQ(k->Text1[18]->text().toStdString(), "'s-Hertogenbosch");
    EXPECT_EQ(k->Text1[6]->text().toStdString(), "NEDERLAND");
    ASSERT_EQ(k->Text1[6], p.Focus());
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    // Down from the second telephone number opens the invoicing codes over row 9; its
    // drop-down part offers them, and Enter takes the chosen one.
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(k->Combo1, p.Focus());
    p.Toets(Qt::Key_Down);
    ASSERT_TRUE(k->Combo1->view()->isVisible());
    QTest::keyClick(k->Combo1->view(), Qt::Key_Down);
    QTest::keyClick(k->Combo1->view(), Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(k->Combo1->currentText().toStdString(), "Maandelijks");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(k->Text1[10], p.Focus())
        << focusNaam() << " " << (p.Focus() ? p.Focus()->metaObject()->className() : "");
    EXPECT_EQ(k->Text1[9]->text().toStdString(), "Maandelijks");
    for (int i = 10; i < 19; ++i)
        p.Toets(Qt::Key_Down);
    // The bank number through its mask; the editor moves on to the giro number.
    ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
    p.Typ("NL91ABNA0417164300");
    EXPECT_EQ(k->MaskEdBox1->text().toStdString(), "NL91.ABNA.0417.1643.00");
    EXPECT_EQ(k->Text1[19]->text().toStdString(), "NL91.ABNA.0417.1643.00");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(k->Text1[21], p.Focus());
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(k->Text1[24], p.Focus());
    p.Toets(Qt::Key_Down); // past the machine count
    ASSERT_EQ(k->Text1[26], p.Focus());
    p.Typ("achterom, hond");

    // The first press asks, the second stores.
    p.Toets(Qt::Key_Tab);
    ASSERT_EQ(k->Command1[0], p.Focus());
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '10.002'"), 0);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kaart(), nullptr);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '10.002'"), 1);
    EXPECT_EQ(veld("10.002", "Field2"), "'t Hoekje");
    EXPECT_EQ(veld("10.002", "Field5"), "'s-Hertogenbosch");
    EXPECT_EQ(veld("10.002", "Field7"), "NEDERLAND");
    EXPECT_EQ(veld("10.002", "Field17"), "Dorpsstraat 1");
    EXPECT_EQ(veld("10.002", "Field10"), "Maandelijks");
    EXPECT_EQ(veld("10.002", "Field20"), "NL91ABNA0417164300");
    EXPECT_EQ(veld("10.002", "Field21"), "") << "a mask with nothing typed stores empty";
    EXPECT_EQ(veld("10.002", "Field26"), "achterom, hond");
    EXPECT_EQ(data::LeesGeheel(veld("10.002", "Field32")).value_or(-1), 0);
    // The home screen shows the new customer as typed, ready for its first machine.
    EXPECT_EQ(thuis(0), "10.002");
    EXPECT_EQ(thuis(1), "'t Hoekje");
    EXPECT_EQ(thuis(25), "0");
    EXPECT_EQ(p.Banner().rfind("Druk nogmaals", 0), std::string::npos);
}

// An invoicing code that another screen looked for in vain while the card's list was
// open does not refuse the code picked from that list.
TEST_F(KlantKaart, ACodeLookupThatFailedElsewhereLeavesTheCardsPickAlone)
{
    c().execute("INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (1, 'Contant'), (2, 'Maandelijks')");
    menuKeuze(Qt::Key_R, 1);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    p.Toets(Qt::Key_Return);
    rij("Bakker");
    rij("Dorpsstraat 1");
    rij("1234 AB");
    rij("Ede");
    rij("Gelderland");
    ASSERT_EQ(k->Text1[6], p.Focus());
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(k->Combo1, p.Focus());
    p.Toets(Qt::Key_Down);
    ASSERT_TRUE(k->Combo1->view()->isVisible());
    std::string elders = "Per kwartaal";
    EXPECT_FALSE(service::Factuur().GetFactuur(elders).IsOpen());
    QTest::keyClick(k->Combo1->view(), Qt::Key_Down);
    QTest::keyClick(k->Combo1->view(), Qt::Key_Return);
    tkrtest::Programma::Wacht();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(k->Text1[9]->text().toStdString(), "Maandelijks");
    EXPECT_EQ(k->Text1[10], p.Focus());
}

TEST_F(KlantKaart, ANumberThatExistsLocksTheCardAndAnotherBannerCancelsThePress)
{
    klant("10.001", "Bakker");
    klant("10.005", "Visser");
    menuKeuze(Qt::Key_R, 1);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->MaskEdBox1->text().toStdString(), "10.006");
    // The sixth position typed: the check runs at once and keeps the editor.
    p.Typ("1000");
    EXPECT_NE(p.Banner(), "Het Klantnummer 10.001 bestaat al.");
    p.Typ("1");
    EXPECT_EQ(p.Banner(), "Het Klantnummer 10.001 bestaat al.");
    EXPECT_FALSE(k->Text1[1]->isEnabled());
    EXPECT_FALSE(k->Command1[0]->isEnabled());
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(focusNaam(), "MaskEdBox1_0");
    EXPECT_FALSE(k->Text1[1]->isEnabled());

    // A free number opens the card again.
    p.Toets(Qt::Key_Home);
    p.Typ("10007");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(k->Text1[1], p.Focus());
    EXPECT_TRUE(k->Command1[0]->isEnabled());
    rij("Smit");

    // The request, then another banner: the next press asks again.
    k->Command1[0]->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    Hoofdvenster().Mededeling("iets anders", Groen, Zwart, 0);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '10.007'"), 0);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(veld("10.007", "Field2"), "Smit");
    EXPECT_EQ(veld("10.001", "Field2"), "Bakker");
}

// A customer the card stored anew comes on the home screen as a picked one does, whatever
// the screen showed before (nothing, or machine 2 of a customer with two): the five
// actions, none but "Service Invoeren" without a machine, its first machine (none), and
// the machine buttons by the paging rules: "Voer In" on, "Wijzig" and "VerWijder" off,
// the paging buttons as they were. V still opens the delete card, as the keys press the
// buttons, but its store refuses and writes nothing. The one-off customer, never stored,
// offers its report alone.
TEST_F(KlantKaart, ACustomerStoredOnTheCardGetsTheButtonsOfWhatTheHomeScreenShows)
{
    klant("10.001", "Bakker");
    c().execute("UPDATE Klanten SET Field27 = '52-26 26-27', Field32 = '2' WHERE Field1 = '10.001'");
    c().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    for (const char* n : { "1", "2" })
        c().execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES ('001.0000', "
                    "'10.001', ?, ?, '52-26 26-27')",
            { n, std::string("SN") + n });
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    auto* s = thuisScherm();
    ASSERT_NE(s, nullptr);
    const auto knoppen = [&] {
        std::string uit;
        for (auto* rij : { &s->Command1, &s->Command2 }) {
            for (QPushButton* k : *rij)
                uit += k->isEnabled() ? '1' : '0';
            uit += rij == &s->Command1 ? " " : "";
        }
        return uit;
    };
    const auto klantRij = [&](const std::string& nummer) {
        return c()
            .scalar("SELECT group_concat(coalesce(Field27, '-') || '|' || coalesce(Field28, '-') || '|' || "
                    "coalesce(Field32, '-') || '|' || coalesce(Field33, '-')) FROM Klanten WHERE Field1 = ?",
                { nummer })
            .toText();
    };

    struct Geval {
        bool bakkerGetoond; // machine 2 of 10.001 on the screen before; else an empty screen
        bool losseKlant;
        const char* knoppen; // Command1 0..4, Command2 0..4
    };
    const Geval gevallen[] = {
        { false, false, "00100 11101" },
        { true, false, "01100 11101" },
        { false, true, "00000 00100" },
        { true, true, "00000 00100" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.bakkerGetoond ? "after machine 2 of Bakker, " : "on an empty screen, ")
            + (g.losseKlant ? "the one-off customer" : "a new customer"));
        s->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_Escape);
        ASSERT_EQ(thuis(0), "");
        if (g.bakkerGetoond) {
            p.Toets(Qt::Key_Z);
            s->MSHFlexGrid1->setFocus();
            p.Toets(Qt::Key_Right);
            ASSERT_EQ(p.Cel("frmServicePlanning", 3, 1, "MSHFlexGrid2"), "SN2");
            ASSERT_EQ(knoppen(), "01111 11111");
        }
        menuKeuze(g.bakkerGetoond ? Qt::Key_E : Qt::Key_R, 1);
        auto* k = kaart();
        ASSERT_NE(k, nullptr);
        if (g.losseKlant) {
            p.Toets(Qt::Key_Home);
            p.Typ("99999");
        }
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(k->Text1[1], p.Focus());
        rij("Eenmalig");
        for (int i = 0; i < 2; ++i) {
            k->Command1[0]->setFocus();
            p.Toets(Qt::Key_Return);
        }
        tkrtest::Programma::Wacht();
        ASSERT_EQ(kaart(), nullptr);
        const std::string nummer = thuis(0);
        EXPECT_EQ(nummer == "99.999", g.losseKlant) << nummer;
        EXPECT_EQ(
            aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '" + nummer + "'"), g.losseKlant ? 0 : 1);
        EXPECT_EQ(thuis(1), "Eenmalig");
        EXPECT_EQ(thuis(25), "0");
        EXPECT_EQ(knoppen(), g.knoppen);
        EXPECT_EQ(p.Cel("frmServicePlanning", 3, 1, "MSHFlexGrid2"), "") << "no machine shown";
        EXPECT_EQ(s->ListView1->topLevelItemCount(), 0);
        ASSERT_EQ(s->ListView2->topLevelItemCount(), 1);
        EXPECT_EQ(s->ListView2->topLevelItem(0)->text(0).toStdString(), "");
        if (g.losseKlant)
            continue;

        // V on the new customer presses its grey delete button: nothing. The delete card
        // reached past the screen refuses its two presses and stores nothing.
        const std::string voor = klantRij(nummer);
        s->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_V);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(p.Scherm("frmMachineIVW"), nullptr);
        s->ToonKaart(schermnaam::MachineKaartIn, lijsten::Bewerking::Verwijderen);
        QWidget* machineKaart = p.Scherm("frmMachineIVW");
        ASSERT_NE(machineKaart, nullptr);
        auto* verwijder = machineKaart->findChild<QPushButton*>("Command1_0");
        ASSERT_NE(verwijder, nullptr);
        for (int i = 0; i < 2; ++i) {
            verwijder->setFocus();
            p.Toets(Qt::Key_Return);
        }
        tkrtest::Programma::Wacht();
        EXPECT_EQ(p.Banner(), "Er is geen machine gekozen. Er is niets opgeslagen.");
        EXPECT_EQ(p.BannerKleur(), QColor(Qt::red));
        EXPECT_EQ(klantRij(nummer), voor);
        EXPECT_EQ(aantal("SELECT COUNT(*) FROM Machine"), 2);
        if (QWidget* w = p.Scherm("frmMachineIVW")) {
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(w));
        }
        tkrtest::Programma::Wacht();
    }
}

// Customer 10.001 is picked from the agenda or the planning overview; the new-customer
// card is opened over him and left with Esc, unstored. He stays the current customer with
// the marks of his pick: a visit for him asks about his agenda message, and a service
// visit marks the picked plan week done and moves it on.
TEST_F(KlantKaart, ACardLeftUnstoredKeepsThePickOfTheCustomerShown)
{
    klant("10.001", "Bakker");
    klant("10.002", "Visser");
    c().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c().execute(
        "UPDATE Klanten SET Field27 = '52-24 06-25', Field30 = 'wacht', Field31 = 'wacht', Field32 = '1' "
        "WHERE Field1 = '10.001'");
    c().execute(
        "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES ('001.0000', '10.001', '1', "
        "'SN1', '52-24 06-25')");
    c().execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    c().execute("DELETE FROM ToonWeek");
    c().execute("INSERT INTO ToonWeek (ID, Field1, Field2) VALUES (1, '50-24', '02-25')");
    auto* s = thuisScherm();
    ASSERT_NE(s, nullptr);
    const auto naarThuis = [&] {
        s->MSHFlexGrid1->setFocus();
        tkrtest::Programma::Wacht();
    };
    // S on the home screen: a visit for its machine.
    const auto bezoek = [&](bool servicebeurt) {
        // The entry offers no mechanic of a visit before.
        service::HuidigeSessie().ZetBezoekMonteur({});
        ASSERT_TRUE(p.TypBezoek("16092024", "Jan Bos", servicebeurt)) << "the visit is stored";
    };
    const std::string vraag = "Wilt u dit bericht nu verwijderen uit het agenda-overzicht?";

    struct Geval {
        const char* naam;
        std::function<void()> kies; // picks 10.001 from the empty home screen
        bool servicebeurt;
        std::function<void(size_t boxen)> toets; // what the visit did
    };
    const Geval gevallen[] = {
        { "the agenda's Serviceinvoer",
            [&] {
                c().execute(
                    "INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, "
                    "Plaats, Bericht) VALUES (40000, '03-02-2025', '14-12-2025', 'JA', '10.001', 'Bakker', "
                    "'Ede', 'filter vervangen')");
                p.Toets(Qt::Key_A);
                tkrtest::Programma::Wacht();
                ASSERT_NE(p.Scherm("frmAgendaNew"), nullptr);
                p.Toets(Qt::Key_Tab);
                p.Toets(Qt::Key_Tab);
                p.Toets(Qt::Key_Return);
                tkrtest::Programma::Wacht();
                ASSERT_NE(p.Scherm("frmServiceIVW"), nullptr);
                p.Toets(Qt::Key_Escape);
                p.Toets(Qt::Key_Escape);
                tkrtest::Programma::Wacht();
                ASSERT_EQ(p.Scherm("frmServiceIVW"), nullptr);
                p.BeantwoordBox(ui::vbYes);
            },
            false,
            [&](size_t boxen) {
                EXPECT_NE(std::find(p.Boxen().begin() + static_cast<long>(boxen), p.Boxen().end(), vraag),
                    p.Boxen().end())
                    << "the question about his message";
                EXPECT_EQ(aantal("SELECT count(*) FROM Agenda"), 0) << "Ja deletes it";
            } },
        { "a row of the planning overview",
            [&] {
                p.Toets(Qt::Key_P);
                tkrtest::Programma::Wacht();
                ASSERT_NE(p.Scherm("frmPlanWeekOverzichtNew"), nullptr);
                p.Toets(Qt::Key_Return);
                tkrtest::Programma::Wacht();
                EXPECT_TRUE(menu::ProbeerSchermTeSluiten(p.Scherm("frmPlanWeekOverzichtNew")));
                tkrtest::Programma::Wacht();
            },
            true,
            [&](size_t) {
                EXPECT_EQ(veld("10.001", "Field27 || ' / ' || Field30 || ' / ' || Field31"),
                    "52-25 06-25 / klaar / wacht")
                    << "the picked week done and moved on";
            } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        naarThuis();
        p.Toets(Qt::Key_Escape);
        g.kies();
        ASSERT_EQ(thuis(0), "10.001");

        // Relaties > Invoeren proposes 10.003; Esc leaves it unstored.
        naarThuis();
        menuKeuze(Qt::Key_E, 1);
        ASSERT_NE(kaart(), nullptr);
        EXPECT_EQ(kaart()->Text1[0]->text().toStdString(), "10.003");
        p.Toets(Qt::Key_Escape);
        tkrtest::Programma::Wacht();
        ASSERT_EQ(kaart(), nullptr);
        EXPECT_EQ(aantal("SELECT count(*) FROM Klanten"), 2);
        EXPECT_EQ(thuis(0), "10.001");
        EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.001")
            << "the proposal made no customer current";

        const size_t boxen = p.Boxen().size();
        bezoek(g.servicebeurt);
        g.toets(boxen);
        p.BeantwoordBox(ui::vbNo); // a question that did not come takes no answer
    }
}

class KlantKaartMetMachines : public KlantKaart {
protected:
    void SetUp() override
    {
        klant("10.001", "Bakker");
        klant("10.002", "Visser");
        for (const char* nr : { "10.001", "10.002" }) {
            for (int m = 1; m <= 2; ++m) {
                c().execute("INSERT INTO Machine (Field1, Field2, Field3) VALUES ('001.0000', ?, ?)",
                    { nr, std::to_string(m) });
                c().execute("INSERT INTO ServHis (Field2, Field3, Field4) VALUES (?, ?, '2020-01-01')",
                    { nr, std::to_string(m) });
            }
        }
        c().execute("UPDATE Klanten SET Field32 = '2'");
        // The customer on the home screen, chosen in the overview.
        ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
        p.Toets(Qt::Key_Return);
        tkrtest::Programma::Wacht();
        ASSERT_EQ(thuis(1), "Bakker");
        std::filesystem::create_directories(p.ProgrammaMap() / "Files");
        std::ofstream(p.ProgrammaMap() / "Files" / "file10.001.rtf") << "{\\rtf1 notities}";
    }
    std::filesystem::path notities() const { return p.ProgrammaMap() / "Files" / "file10.001.rtf"; }
};

TEST_F(KlantKaartMetMachines, WijzigenStoresTheChangedCustomerUnderItsNumber)
{
    // A second row under the same number: the store keeps one and logs the other.
    klant("10.001", "Bakker");
    const auto log = std::filesystem::path(HuidigeDatabaseDir) / "DubbeleRecords.txt";
    std::filesystem::remove(log);
    menuKeuze(Qt::Key_E, 2);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->windowTitle().toStdString(), "Klant Wijzigen");
    EXPECT_FALSE(k->Text1[0]->isEnabled());
    ASSERT_EQ(k->Text1[1], p.Focus());
    EXPECT_EQ(k->Text1[1]->text().toStdString(), "Bakker");
    EXPECT_EQ(k->Text1[1]->cursorPosition(), 0);
    p.Typ("'t ");
    for (int i = 0; i < 2; ++i) {
        k->Command1[0]->setFocus();
        p.Toets(Qt::Key_Return);
    }
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kaart(), nullptr);
    EXPECT_EQ(veld("10.001", "Field2"), "'t Bakker");
    EXPECT_EQ(data::LeesGeheel(veld("10.001", "Field32")).value_or(-1), 2);
    EXPECT_EQ(thuis(1), "'t Bakker");
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten"), 2);
    std::ifstream regels(log);
    std::string regel;
    ASSERT_TRUE(std::getline(regels, regel));
    EXPECT_EQ(regel, data::VandaagTekst() + " 10.001");
}

// The card stores the customer and says so; the home screen draws the customer itself,
// so it follows also when the card cannot reach its controls. The machine shown stays.
TEST_F(KlantKaartMetMachines, AChangedCustomerReachesTheHomeScreenThroughTheNotice)
{
    auto* s = thuisScherm();
    ASSERT_NE(s, nullptr);
    const int historie = s->ListView1->topLevelItemCount();
    ASSERT_GT(historie, 0);
    const bool volgende = s->Command1[0]->isEnabled();
    menuKeuze(Qt::Key_E, 2);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->Text1[1], p.Focus());
    p.Typ("'t ");
    service::ServiceThuisOmgeving* poort = service::ServiceThuis();
    service::ZetServiceThuis(nullptr);
    for (int i = 0; i < 2; ++i) {
        k->Command1[0]->setFocus();
        p.Toets(Qt::Key_Return);
    }
    tkrtest::Programma::Wacht();
    service::ZetServiceThuis(poort);
    EXPECT_EQ(kaart(), nullptr);
    EXPECT_EQ(veld("10.001", "Field2"), "'t Bakker");
    EXPECT_EQ(thuis(0), "10.001");
    EXPECT_EQ(thuis(1), "'t Bakker");
    EXPECT_EQ(thuis(25), "2");
    EXPECT_EQ(s->ListView1->topLevelItemCount(), historie);
    EXPECT_EQ(s->Command1[0]->isEnabled(), volgende);
    EXPECT_TRUE(s->Command1[2]->isEnabled());
}

TEST_F(KlantKaartMetMachines, VerwijderenTakesMachinesHistoryAndNotesAlong)
{
    menuKeuze(Qt::Key_E, 3);
    auto* k = kaart();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->windowTitle().toStdString(), "Klant Verwijderen");
    ASSERT_EQ(k->Command1[1], p.Focus()) << "Afsluiten first";
    for (auto* vak : k->Text1)
        EXPECT_FALSE(vak->isEnabled());
    p.Toets(Qt::Key_Tab);
    ASSERT_EQ(k->Command1[0], p.Focus());
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Verwijderen om het Verwijderen te bevestigen.");
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Machine WHERE Field2 = '10.001'"), 2);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(kaart(), nullptr);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Machine WHERE Field2 = '10.001'"), 0);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM ServHis WHERE Field2 = '10.001'"), 0);
    EXPECT_FALSE(std::filesystem::exists(notities()));
    // The number stays taken by a placeholder; the other customer keeps everything.
    EXPECT_EQ(veld("10.001", "Field2"), "Vrije Nummer");
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '10.001'"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Machine WHERE Field2 = '10.002'"), 2);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM ServHis WHERE Field2 = '10.002'"), 2);
    EXPECT_EQ(thuis(0), "") << "the home screen is emptied";
}

TEST_F(KlantKaartMetMachines, ADeleteThatFailsHalfwayLeavesTheCustomerWhole)
{
    // The machines cannot be deleted: the customer and its history were deleted before.
    c().execute("CREATE TRIGGER weiger BEFORE DELETE ON Machine BEGIN SELECT RAISE(ABORT, 'vast'); END");
    menuKeuze(Qt::Key_E, 3);
    ASSERT_NE(kaart(), nullptr);
    p.Toets(Qt::Key_Tab);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
    EXPECT_EQ(veld("10.001", "Field2"), "Bakker");
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Klanten WHERE Field1 = '10.001'"), 1);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM ServHis WHERE Field2 = '10.001'"), 2);
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Machine WHERE Field2 = '10.001'"), 2);
    EXPECT_TRUE(std::filesystem::exists(notities()));
    EXPECT_EQ(thuis(1), "Bakker");
}

} // namespace
