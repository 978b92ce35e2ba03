// The agenda screens in ZEPT2010's real main window, worked by keys and the mouse: the
// overview from its menu entry, its hand-over of a message to the home screen and the
// report screens, its two-press delete, and a new message typed in the entry screen.
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Service.h"
#include "service/agenda/screens/frmAgendaInvoer.h"
#include "service/agenda/screens/frmAgendaNew.h"
#include "service/customers/screens/frmKlantIVW.h"
#include "service/history/screens/frmServiceIVW.h"
#include "service/home/Weergave.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/machines/screens/frmMachineIVW.h"
#include "service/records/Sessie.h"
#include "service/report/screens/frmPreServiceRapport.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/ServiceProgramma.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

using namespace tkr;

namespace {

class AgendaSchermen : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field32) VALUES "
                  "('10.001', 'Bakker', 'Dorpsstraat 1', '1234 AB', 'Ede', '0'), "
                  "('10.002', '''t Hoekje', 'Kade 2', '1234 AB', 'Zeist', '0')");
        c.execute("INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'Piet Smit', 'ps'), (2, 'Jan Smit', "
                  "'jans')");
        service::HuidigeSessie().ZetAgendaID(0);
    }

    // The entry for customer 10.001 opened and filled up to "InVoeren": a date and a staff
    // member, each with Enter.
    service::frmAgendaInvoer* invoerTotInVoeren()
    {
        tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
        module1ext::ToonKlantGegevens();
        menu::ToonScherm("frmAgendaInvoer");
        tkrtest::Programma::Wacht();
        auto* s = dynamic_cast<service::frmAgendaInvoer*>(p.Scherm("frmAgendaInvoer"));
        if (!s)
            return nullptr;
        p.Typ("01012030");
        p.Toets(Qt::Key_Return);
        s->Combo1->setEditText("Piet Smit");
        p.Toets(Qt::Key_Return);
        return s;
    }

    void bericht(int64_t id, const char* klant, const char* tekst, const char* kleur = nullptr) const
    {
        db::DatabaseConnectie().execute(
            "INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, Plaats, "
            "Bericht, AgendaKleur) VALUES (?, '03-02-2025', '14-12-2025', 'JA', ?, 'naam', 'Ede', ?, ?)",
            { id, klant, tekst, kleur ? db::Value(kleur) : db::Value() });
    }
    static std::string ids()
    {
        return db::DatabaseConnectie()
            .scalar("SELECT coalesce(group_concat(ID), '') FROM (SELECT ID FROM Agenda ORDER BY ID)")
            .toText();
    }

    service::frmAgendaNew* lijst() const
    {
        return dynamic_cast<service::frmAgendaNew*>(p.Scherm("frmAgendaNew"));
    }
    FlexGrid& raster() const { return *lijst()->MSHFlexGrid1; }
    std::string thuisNaam() const { return p.Cel("frmServicePlanning", 1, 1); }
    std::vector<std::string> kolom(int k) const
    {
        std::vector<std::string> uit;
        for (int r = 1; r < raster().Rows(); ++r)
            uit.push_back(raster().TextMatrix(r, k));
        return uit;
    }
    void knop(int i)
    {
        lijst()->Knop(i)->setFocus();
        p.Toets(Qt::Key_Return);
    }
    void klik(int rij, int kol) const
    {
        FlexGrid& g = raster();
        const int wasRij = g.Row(), wasKol = g.Col();
        g.setRow(rij);
        g.setCol(kol);
        const QPoint punt(g.CellLeft() + 5, g.CellTop() + 5);
        g.setRow(wasRij);
        g.setCol(wasKol);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, punt - g.viewport()->pos());
        tkrtest::Programma::Wacht();
    }

    tkrtest::ServiceProgramma p;
};

TEST_F(AgendaSchermen, TheOverviewListsTheMessagesAndHandsAChosenOneToTheHomeScreen)
{
    bericht(2, "10.002", "offerte sturen", "1");
    bericht(40000, "10.001", "bel 'm terug");
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    ASSERT_NE(lijst(), nullptr);
    EXPECT_EQ(lijst()->windowTitle().toStdString(), "Agenda-Overzicht");
    EXPECT_EQ(p.Cel("frmAgendaNew", 0, 6), "Bericht");
    EXPECT_EQ(kolom(8), (std::vector<std::string> { "40000", "2" }));
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "2025-02-03", "2025-02-03" }));
    EXPECT_EQ(kolom(1), (std::vector<std::string> { "2025-12-14", "2025-12-14" }));
    // The dates show whole at our font.
    for (int k : { 0, 1 })
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(raster(), k), "") << k;
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(raster().CellForeColorAt(2, k), 255) << "a kept message is red in column " << k;
        EXPECT_NE(raster().CellForeColorAt(1, k), 255) << k;
    }

    // Enter shows the customer without arming the message, and the overview stays.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(lijst(), nullptr);
    EXPECT_EQ(thuisNaam(), "'t Hoekje");
    EXPECT_EQ(service::HuidigeSessie().Herkomst().agenda, 0);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 0);
    EXPECT_NE(
        p.Banner(), "Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.");

    // A click arms the message of the clicked row, also one beyond 16 bits; a click on the
    // edit box that stands over the current cell counts as a click on its row.
    klik(1, 4);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 40000);
    EXPECT_EQ(service::HuidigeSessie().Herkomst().agenda, -1);
    EXPECT_EQ(thuisNaam(), "Bakker");
    EXPECT_EQ(service::HuidigeSessie().MachineNummer(), 0) << "the customer has no machine";
    klik(2, 2);
    QWidget* vak = lijst()->clsmshflexgrid->EditBox();
    ASSERT_TRUE(vak && vak->isVisible());
    service::HuidigeSessie().ZetAgendaID(0);
    QTest::mouseClick(vak, Qt::LeftButton, {}, QPoint(5, 5));
    tkrtest::Programma::Wacht();
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 2);
    EXPECT_EQ(thuisNaam(), "'t Hoekje");

    // The grid editor gets keypad digits back as digit keys.
    int toets = 97;
    lijst()->MSHFlexGrid1_KeyDown(toets, 0);
    EXPECT_EQ(toets, 49);

    // Esc closes; the message stays armed.
    raster().setFocus();
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 2);

    // A double-click chooses the row's message and closes the overview.
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    FlexGrid& g = raster();
    g.setRow(1);
    const QPoint punt(g.CellLeft() + 5, g.CellTop() + 5);
    g.setRow(2);
    // The window system hands a double-click on as a click followed by the double-click.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, punt - g.viewport()->pos());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, punt - g.viewport()->pos());
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 40000);
    EXPECT_EQ(thuisNaam(), "Bakker");
}

// A on the home screen with no customer: the grid first, then the four buttons, and Enter
// presses the button that has the focus.
TEST_F(AgendaSchermen, TabGoesFromTheGridThroughTheButtonsAndEnterPressesTheFocusedOne)
{
    bericht(40000, "10.001", "bel 'm terug");
    auto* thuis = service::frmServicePlanning::Instantie();
    ASSERT_NE(thuis, nullptr);
    thuis->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_A);
    tkrtest::Programma::Wacht();
    ASSERT_NE(lijst(), nullptr);
    FlexGrid* g = &raster();
    const auto inRaster = [&] {
        QWidget* f = p.Focus();
        return f == g || (f && g->isAncestorOf(f)) || f == lijst()->clsmshflexgrid->EditBox();
    };
    ASSERT_TRUE(inRaster());
    for (int i = 0; i < 4; ++i) {
        p.Toets(Qt::Key_Tab);
        EXPECT_EQ(p.Focus(), lijst()->Knop(i)) << i;
    }
    p.Toets(Qt::Key_Tab);
    EXPECT_TRUE(inRaster()) << "round to the grid";
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(p.Focus(), lijst()->Knop(3)) << "Shift+Tab from the grid: the last button";
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(p.Focus(), lijst()->Knop(2));
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(inRaster());

    // "Verwijder regel" by keys: its two presses delete the message.
    for (int i = 0; i < 3; ++i)
        p.Toets(Qt::Key_Tab);
    ASSERT_EQ(p.Focus(), lijst()->Knop(2));
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(ids(), "");
    // Shift+Tab Enter from the grid: "Afsluiten" closes the overview.
    raster().setFocus();
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
}

// The four buttons read whole at one font: none is drawn smaller than the others to fit
// its caption (on a desktop, at the font of a real X server, "Verwijder regel" was).
TEST_F(AgendaSchermen, TheFourButtonsReadWholeAtOneFont)
{
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    p.Wacht(20);
    ASSERT_NE(lijst(), nullptr);
    const double punten = lijst()->Knop(0)->font().pointSizeF();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(lijst()->Knop(i)->font().pointSizeF(), punten) << lijst()->Knop(i)->text().toStdString();
}

// At our font the entry's staff list reads whole from its first letter: its prompt, each
// name it offers, and the rest of the entry's boxes keep to the width of the list.
TEST_F(AgendaSchermen, TheEntrysStaffPromptAndNamesReadWhole)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (3, 'Annemarie van Leeuwen', 'al')");
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
    module1ext::ToonKlantGegevens();
    menu::ToonScherm("frmAgendaInvoer");
    p.Wacht(20);
    auto* s = dynamic_cast<service::frmAgendaInvoer*>(p.Scherm("frmAgendaInvoer"));
    ASSERT_NE(s, nullptr);
    const auto afgekapt = &tkrtest::Programma::AfgekaptIn;
    QLineEdit* lijst = s->Combo1->lineEdit();
    ASSERT_NE(lijst, nullptr);
    EXPECT_EQ(s->Combo1->currentText().toStdString(), "Kies hier een medewerker");
    EXPECT_EQ(afgekapt(lijst, s->Combo1->currentText()), "");
    ASSERT_EQ(s->Combo1->count(), 3);
    for (int i = 0; i < s->Combo1->count(); ++i)
        EXPECT_EQ(afgekapt(lijst, s->Combo1->itemText(i)), "");
    EXPECT_EQ(s->Bericht->width(), s->Combo1->width()) << "the message box as wide as the list";
    EXPECT_LE(s->Command1[1]->geometry().right(), s->width());
}

TEST_F(AgendaSchermen, ASecondDeletePressActsOnlyOnTheRowTheFirstOneNamed)
{
    bericht(3, "10.001", "drie");
    bericht(40000, "10.002", "groot");
    bericht(7, "10.001", "zeven");
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    const std::string vraag = "Druk nogmaals op de knop verwijderen, om het verwijderen te bevestigen.";

    // First press on 40000, a move to the row below, a second press: nothing goes, it asks again.
    knop(2);
    EXPECT_EQ(p.Banner(), vraag);
    raster().setFocus();
    p.Toets(Qt::Key_Down);
    knop(2);
    EXPECT_EQ(ids(), "3,7,40000");
    EXPECT_EQ(p.Banner(), vraag);
    // Moving away and back withdraws it too.
    raster().setFocus();
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Down);
    knop(2);
    EXPECT_EQ(ids(), "3,7,40000");
    // Two presses on one row delete that row's message only.
    knop(2);
    EXPECT_EQ(ids(), "3,40000");
    EXPECT_EQ(kolom(8), (std::vector<std::string> { "40000", "3" }));
    EXPECT_NE(p.Banner(), vraag);

    // Another button between the presses withdraws the first press as well.
    raster().setFocus();
    p.Toets(Qt::Key_Up);
    knop(2);
    lijst()->Knop(3)->setFocus();
    p.Toets(Qt::Key_Tab);
    knop(2);
    EXPECT_EQ(ids(), "3,40000");
    knop(2);
    EXPECT_EQ(ids(), "3") << "an ID beyond 16 bits is deleted whole";

    knop(2);
    knop(2);
    EXPECT_EQ(ids(), "");
    EXPECT_EQ(raster().Rows(), 2) << "the header and one empty row";
    EXPECT_EQ(kolom(8), (std::vector<std::string> { "" }));
    // With no message the three buttons and the mouse do nothing.
    for (int i = 0; i < 3; ++i)
        knop(i);
    klik(1, 1);
    ASSERT_NE(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 0);
}

TEST_F(AgendaSchermen, TheServiceButtonsArmTheMessageAndOpenTheReportOrTheServiceEntry)
{
    bericht(40000, "10.001", "monteur moet bellen");
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    knop(0);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 40000);
    EXPECT_EQ(thuisNaam(), "Bakker");

    QWidget* formulier = p.Scherm("frmPreServiceRapport");
    QWidget* gegevens = p.Scherm("frmAgendaGegevens");
    ASSERT_NE(formulier, nullptr);
    ASSERT_NE(gegevens, nullptr);
    EXPECT_EQ(gegevens->findChild<QPlainTextEdit*>()->toPlainText().toStdString(), "monteur moet bellen");
    auto* rapport = dynamic_cast<service::frmPreServiceRapport*>(formulier);
    ASSERT_NE(rapport, nullptr);
    // The remarks open with the message, a blank after it for what is typed next.
    EXPECT_EQ(
        static_cast<QTextEdit*>(rapport->Text1[13])->toPlainText().toStdString(), "monteur moet bellen ");
    EXPECT_EQ(p.Focus(), rapport->MaskEdBox1);
    const QWidget* onder = module1ext::SchermVenster(formulier);
    EXPECT_EQ(module1ext::SchermVenster(gegevens)->pos(), QPoint(onder->x(), onder->y() + onder->height()));
    for (const char* naam : { "frmAgendaGegevens", "frmPreServiceRapport", "frmServiceRapport" }) {
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(p.Scherm(naam)));
    }

    // "Serviceinvoer" opens the service entry for a new visit with the message armed.
    struct ProefInvoer : QWidget {
        lijsten::Bewerking modus = lijsten::Bewerking::Geen;
    };
    menu::RegistreerScherm(schermnaam::ServiceInvoerIn, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening&, const lijsten::Bewerking& m) {
            auto* w = new ProefInvoer;
            w->modus = m;
            w->setObjectName("frmServiceIVW");
            return w;
        });
    service::HuidigeSessie().ZetAgendaID(0);
    ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
    knop(1);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_NE(p.Scherm("frmServiceIVW"), nullptr);
    ASSERT_NE(dynamic_cast<ProefInvoer*>(p.Scherm("frmServiceIVW")), nullptr);
    EXPECT_EQ(dynamic_cast<ProefInvoer*>(p.Scherm("frmServiceIVW"))->modus, lijsten::Bewerking::Invoeren);
    EXPECT_EQ(service::HuidigeSessie().AgendaID(), 40000);
    EXPECT_EQ(service::HuidigeSessie().Herkomst().agenda, -1);
    EXPECT_EQ(ids(), "40000");
    menu::VerwijderScherm(schermnaam::ServiceInvoerIn);
}

// A message picked in the overview belongs to its customer: once another customer is
// current, by the new-customer card or by Z (the last customer again), a visit stored for
// that one neither asks about the message nor deletes it.
TEST_F(AgendaSchermen, APickedMessageIsLeftAloneByAVisitForAnotherCustomer)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute("UPDATE Klanten SET Field32 = '1'");
    c.execute(
        "INSERT INTO Machine (Field1, Field2, Field3, Field4) VALUES ('001.0000', '10.001', '1', 'SN1'), "
        "('001.0000', '10.002', '1', 'SN2')");
    c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    auto* thuis = service::frmServicePlanning::Instantie();
    ASSERT_NE(thuis, nullptr);
    const auto naarThuis = [&] {
        thuis->MSHFlexGrid1->setFocus();
        tkrtest::Programma::Wacht();
    };
    // The two presses of a card's mode button, which the card leaves on.
    const auto tweeKeer = [&](QPushButton* knop) {
        knop->setFocus();
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
        tkrtest::Programma::Wacht(50);
    };

    struct Geval {
        const char* naam;
        std::function<void()> andereKlant; // makes another customer current on the home screen
        const char* klant; // the customer the visit is for
    };
    const Geval gevallen[] = {
        { "a new customer from its card, with its first machine",
            [&] {
                ASSERT_TRUE(p.KiesMenu("mnuRelatieInvoeren"));
                auto* k = dynamic_cast<service::frmKlantIVW*>(p.Scherm("frmKlantIVW"));
                ASSERT_NE(k, nullptr);
                p.Toets(Qt::Key_Return); // the number proposed
                p.Typ("Visser");
                tweeKeer(k->Command1[0]);
                ASSERT_EQ(p.Scherm("frmKlantIVW"), nullptr);
                naarThuis();
                p.Toets(Qt::Key_I);
                auto* m = dynamic_cast<service::frmMachineIVW*>(p.Scherm("frmMachineIVW"));
                ASSERT_NE(m, nullptr);
                p.Toets(Qt::Key_Return); // the machine kind offered
                if (m->Combo1->isVisible())
                    p.Toets(Qt::Key_Return);
                p.Typ("SN3");
                tweeKeer(m->Command1[0]);
                ASSERT_EQ(p.Scherm("frmMachineIVW"), nullptr);
            },
            "10.003" },
        { "Z, the last customer again",
            [&] {
                Registry::Instance().RegSave("BedrijfsNrZEPT", "10.002");
                naarThuis();
                p.Toets(Qt::Key_Escape); // no customer shown, which Z needs
                p.Toets(Qt::Key_Z);
            },
            "10.002" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        c.execute("DELETE FROM Agenda");
        bericht(40000, "10.001", "filter vervangen");

        // Picked with "Serviceinvoer"; the entry left with Esc.
        ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
        knop(1);
        tkrtest::Programma::Wacht();
        ASSERT_NE(p.Scherm("frmServiceIVW"), nullptr);
        ASSERT_EQ(service::HuidigeSessie().AgendaID(), 40000);
        p.Toets(Qt::Key_Escape);
        p.Toets(Qt::Key_Escape);
        tkrtest::Programma::Wacht();
        ASSERT_EQ(p.Scherm("frmServiceIVW"), nullptr);

        g.andereKlant();
        ASSERT_EQ(p.Cel("frmServicePlanning", 0, 1), g.klant);
        EXPECT_EQ(service::HuidigeSessie().AgendaID(), 0);
        EXPECT_EQ(service::HuidigeSessie().Herkomst().agenda, 0);

        // S: a visit for the machine shown, stored.
        const size_t boxen = p.Boxen().size();
        p.BeantwoordBox(ui::vbYes);
        ASSERT_TRUE(p.TypBezoek("05032024", "Jan Bos", false)) << "the visit is stored";
        EXPECT_EQ(c.scalar("SELECT count(*) FROM ServHis WHERE Field2 = ?", { g.klant }).toInt(), 1);

        for (size_t i = boxen; i < p.Boxen().size(); ++i)
            EXPECT_NE(p.Boxen()[i], "Wilt u dit bericht nu verwijderen uit het agenda-overzicht?");
        EXPECT_EQ(ids(), "40000") << "10.001's message stays";
        p.BeantwoordBox(ui::vbNo); // a question that did not come takes no answer
        c.execute("DELETE FROM ServHis");
    }
}

TEST_F(AgendaSchermen, ANewMessageIsTypedStoredWithTwoPressesAndShownInTheOverview)
{
    // The home screen's "Agenda    Invoeren" on the customer it shows.
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.002"; });
    module1ext::ToonKlantGegevens();
    auto* thuis = service::frmServicePlanning::Instantie();
    ASSERT_NE(thuis, nullptr);
    QTest::mouseClick(thuis->Command2[4], Qt::LeftButton);
    tkrtest::Programma::Wacht();
    auto* s = dynamic_cast<service::frmAgendaInvoer*>(p.Scherm("frmAgendaInvoer"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text1[0]->text().toStdString(), data::VandaagTekst());
    EXPECT_EQ(s->Text1[4]->text().toStdString(), "'t Hoekje");
    EXPECT_EQ(s->Text1[6]->text().toStdString(), "Zeist");
    EXPECT_EQ(s->Combo1->itemText(0).toStdString(), "Jan Smit") << "the staff list is sorted";
    ASSERT_EQ(p.Focus(), s->MaskEdBox1);
    EXPECT_FALSE(s->Combo1->isEnabled());

    // A month above 12 is cleared on Enter; a valid date enables the list before Enter.
    p.Typ("31132010");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(s->MaskEdBox1->text().toStdString(), "__-__-____");
    p.Typ("1412202");
    EXPECT_FALSE(s->Combo1->isEnabled());
    p.Typ("7");
    EXPECT_TRUE(s->Combo1->isEnabled());
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), s->Combo1);
    EXPECT_EQ(s->Text1[1]->text().toStdString(), "14-12-2027");
    EXPECT_FALSE(s->MaskEdBox1->isVisible());

    // The staff member typed by name over the prompt; the message; then "InVoeren" twice.
    p.Typ("Jan Smit");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(s->Text1[2]->text().toStdString(), "jans");
    ASSERT_EQ(p.Focus(), s->Command1[0]);
    s->Bericht->setFocus();
    p.Typ("Bel 'm terug");
    s->Command1[0]->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op invoeren om het invoeren te bevestigen.");
    EXPECT_EQ(ids(), "") << "the first press stores nothing";
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();

    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.scalar("SELECT Bericht FROM Agenda").toText(), "bel 'm terug");
    EXPECT_EQ(c.scalar("SELECT MedeWerker FROM Agenda").toText(), "JA");
    EXPECT_EQ(
        c.scalar(
             "SELECT Bedrijfsnr || '|' || BedrijfsNaam || '|' || Plaats || '|' || DatumLimiet FROM Agenda")
            .toText(),
        "10.002|'t Hoekje|Zeist|14-12-2027");
    EXPECT_EQ(p.Scherm("frmAgendaInvoer"), nullptr);
    ASSERT_NE(lijst(), nullptr) << "the overview opens after the store";
    EXPECT_EQ(kolom(6), (std::vector<std::string> { "bel 'm terug" }));
}

TEST_F(AgendaSchermen, AFirstInVoerenPressIsForgottenWhenTheEntryCloses)
{
    for (int keer = 0; keer < 2; ++keer) {
        auto* s = invoerTotInVoeren();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(p.Focus(), s->Command1[0]);
        s->Bericht->setPlainText("terugbellen");
        p.Toets(Qt::Key_Return);
        EXPECT_TRUE(s->kaart().WachtOpBevestiging());
        // Esc moves to "Afsluiten", a second Esc closes.
        p.Toets(Qt::Key_Escape);
        EXPECT_EQ(p.Focus(), s->Command1[1]);
        p.Toets(Qt::Key_Escape);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(p.Scherm("frmAgendaInvoer"), nullptr);
        EXPECT_EQ(ids(), "");
    }
}

// The home screen's customer is the session's: a customer it comes to show, or the one it
// shows when an action button is pressed after a list moved the session, is the one the
// entry is about, and the change goes out as the notice.
TEST_F(AgendaSchermen, TheEntryIsAboutTheCustomerTheHomeScreenShows)
{
    int meldingen = 0;
    WijzigingLuisteraar luisteraar([&](const AdministratieWijziging& w) {
        if (w.Betreft(Wijziging::Klant))
            ++meldingen;
    });
    auto* thuis = service::frmServicePlanning::Instantie();
    ASSERT_NE(thuis, nullptr);
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.002");
    thuis->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Z);
    EXPECT_EQ(thuisNaam(), "'t Hoekje");
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.002");
    EXPECT_EQ(meldingen, 1);

    // A list's row moved the session's customer on without showing it.
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
    QTest::mouseClick(thuis->Command2[4], Qt::LeftButton);
    tkrtest::Programma::Wacht();
    auto* s = dynamic_cast<service::frmAgendaInvoer*>(p.Scherm("frmAgendaInvoer"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text1[3]->text().toStdString(), "10.002");
    EXPECT_EQ(s->Text1[4]->text().toStdString(), "'t Hoekje");
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.002");
    EXPECT_EQ(meldingen, 2);

    // Esc on the home screen: no customer, in the session too.
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p.Scherm("frmAgendaInvoer"), nullptr);
    thuis->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(thuisNaam(), "");
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "");
    EXPECT_EQ(meldingen, 3);
}

// After the staff member the focus is on "InVoeren": what the user types there is the
// message, and an entry without a message is refused, however fast the blanks come.
TEST_F(AgendaSchermen, TextTypedOnInVoerenIsTheMessageAndAnEmptyMessageIsNotStored)
{
    auto* s = invoerTotInVoeren();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(p.Focus(), s->Command1[0]);

    // Two blanks on the button with no message: refused in red, the message box takes over.
    p.TypVooruit("  ");
    p.Wacht(20);
    EXPECT_EQ(ids(), "");
    EXPECT_EQ(p.Banner(), "Er is nog geen bericht ingevoerd. Typ eerst het bericht.");
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
    EXPECT_EQ(p.Focus(), s->Bericht);
    EXPECT_NE(p.Scherm("frmAgendaInvoer"), nullptr);

    // Typed on the button, the text goes into the message, blanks and all.
    s->Bericht->clear();
    s->Command1[0]->setFocus();
    p.TypVooruit("bel terug  graag");
    p.Wacht(20);
    EXPECT_EQ(ids(), "");
    EXPECT_EQ(s->Bericht->toPlainText().toStdString(), "bel terug  graag");

    s->Command1[0]->setFocus();
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Bericht FROM Agenda").toText(), "bel terug  graag");
}

} // namespace
