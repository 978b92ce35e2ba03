// The customer overview in ZEPT2010's real main window, worked by keys and the mouse: the list, the
// search boxes and the hand-over of the chosen customer to the home screen.
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "service/customers/screens/frmKlantenNew.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/records/Sessie.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/ServiceProgramma.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

class KlantenOverzicht : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = db::DatabaseConnectie();
        // Stored out of order, padded as the table keeps its texts; Bakker has no plan weeks.
        const char* rijen[][5] = {
            { "10.003", "Jansen    ", "Kerkweg 4", "Ede", "12-19" },
            { "10.001", "Bakker    ", "Dorpsstraat 1", "Delft", nullptr },
            { "10.010", "JANSSEN   ", "Laan 10", "Ede", "38-19" },
            { "10.002", "Pietersen ", "Kade 2", "Zeist", "20-19" },
        };
        for (const auto& r : rijen) {
            c.execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field27, Field32) "
                      "VALUES (?, ?, ?, '1234 AB', ?, ?, '0')",
                { r[0], r[1], r[2], r[3], r[4] ? db::Value(r[4]) : db::Value() });
        }
    }

    service::frmKlantenNew* lijst() const
    {
        return dynamic_cast<service::frmKlantenNew*>(p.Scherm("frmKlantenNew"));
    }
    // Column k of the list's data rows.
    std::vector<std::string> kolom(int k) const
    {
        std::vector<std::string> uit;
        FlexGrid* g = lijst()->MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            uit.push_back(g->TextMatrix(r, k));
        return uit;
    }
    std::string thuisNaam() const { return p.Cel("frmServicePlanning", 1, 1); }
    // A mouse click on a cell of the list, as the user makes it: the press and the
    // release on the grid where that cell is shown.
    void klik(int rij, int kol) const { tkrtest::Programma::KlikCel(*lijst()->MSHFlexGrid1, rij, kol); }

    tkrtest::ServiceProgramma p;
};

TEST_F(KlantenOverzicht, ListsEveryCustomerByNumberAndSearchesWithTheSixBoxes)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    auto* s = lijst();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle().toStdString(), "Relatie Overzicht");
    EXPECT_EQ(s->Opdracht(), "menuknop81");
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "10.001", "10.002", "10.003", "10.010" }));
    EXPECT_EQ(p.Cel("frmKlantenNew", 0, 3), "Straat");
    EXPECT_LE(s->MSHFlexGrid1->ColWidth(6), 1) << "the ID column is not seen";
    EXPECT_EQ(s->MSHFlexGrid1->ColAlignment(0), 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s->Command1()[static_cast<size_t>(i)]->isEnabled()) << i;
    EXPECT_TRUE(s->Command1()[4]->isEnabled());
    EXPECT_FALSE(s->Text1Vak[2]->isVisible());

    // F3: the boxes under the columns, the focus in the name box.
    p.Toets(Qt::Key_F3);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(s->Text1Vak[static_cast<size_t>(i)]->isVisible()) << i;
    ASSERT_EQ(p.Focus(), s->Text1Vak[2]);
    EXPECT_EQ(s->Text1Vak[3]->x(),
        s->MSHFlexGrid1->x() + s->MSHFlexGrid1->ColWidth(0) + s->MSHFlexGrid1->ColWidth(1)
            + s->MSHFlexGrid1->ColWidth(2));

    // Any case, anywhere in the name; then narrowed by the number. The first letter,
    // typed while the cursor stood in the number column, put it on the names.
    p.Typ("jan");
    EXPECT_EQ(kolom(2), (std::vector<std::string> { "JANSSEN   ", "Jansen    " }));
    EXPECT_FALSE(s->MSHFlexGrid1->isEnabled());
    EXPECT_EQ(p.Focus(), s->Text1Vak[2]);
    EXPECT_NE(p.Banner(), "Even geduld alstublieft...") << "the wait banner goes";
    s->Text1Vak[0]->setFocus();
    p.Typ("01");
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "10.010" }));

    // Emptied boxes list everyone again, also the customer without plan weeks.
    p.Toets(Qt::Key_Backspace);
    p.Toets(Qt::Key_Backspace);
    s->Text1Vak[2]->setFocus();
    for (int i = 0; i < 3; ++i)
        p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "10.001", "10.010", "10.003", "10.002" }));

    // A "." searches only with the next key; no match leaves one empty row.
    p.Typ(".");
    EXPECT_EQ(kolom(0).size(), 4u);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(kolom(0), (std::vector<std::string> { "" }));
    EXPECT_EQ(s->Text1Vak[2]->text().toStdString(), ".") << "Enter makes no character";

    // Esc: the grid takes the keys again, the boxes keep their texts.
    p.Toets(Qt::Key_Escape);
    EXPECT_TRUE(s->MSHFlexGrid1->isEnabled());
    EXPECT_TRUE(s->Text1Vak[2]->isVisible());
    EXPECT_NE(p.Focus(), s->Text1Vak[2]);
}

// At our font two plan weeks read whole, and so does every other column with its head;
// the place column makes the room, so the columns together keep their width, and the
// search boxes stand under the columns they search.
TEST_F(KlantenOverzicht, TwoPlanWeeksAndTheOtherColumnsReadWhole)
{
    const auto samen = [](const FlexGrid& g) {
        int breedte = 0;
        for (int k = 0; k < g.Cols(); ++k)
            breedte += g.ColWidth(k);
        return breedte;
    };
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    ASSERT_NE(lijst(), nullptr);
    const int kort = samen(*lijst()->MSHFlexGrid1);
    lijst()->Command1()[4]->setFocus();
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(lijst(), nullptr);

    db::DatabaseConnectie().execute("UPDATE Klanten SET Field27 = '52-26 26-27' WHERE Field1 = '10.003'");
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    auto* s = lijst();
    ASSERT_NE(s, nullptr);
    p.Wacht(20);
    FlexGrid& g = *s->MSHFlexGrid1;
    ASSERT_EQ(p.Cel("frmKlantenNew", 3, 1), "52-26 26-27");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(g, k), "") << k;
    EXPECT_EQ(samen(g), kort);
    p.Toets(Qt::Key_F3);
    EXPECT_EQ(s->Text1Vak[1]->width(), g.ColWidth(1));
    EXPECT_EQ(s->Text1Vak[5]->x(), s->Text1Vak[4]->x() + g.ColWidth(4));
}

TEST_F(KlantenOverzicht, EnterShowsTheCustomerOnTheHomeScreenAndClosesTheList)
{
    // R on the empty home screen pops up the customers' menu; its first entry opens the list.
    p.Toets(Qt::Key_R);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(menu->actions().at(0));
    QTest::keyClick(menu, Qt::Key_Return);
    tkrtest::Programma::Wacht();
    ASSERT_NE(lijst(), nullptr);

    // A letter in the number column looks up by name.
    p.Typ("P");
    EXPECT_EQ(lijst()->MSHFlexGrid1->Col(), 2);
    EXPECT_EQ(p.Cel("frmKlantenNew", lijst()->MSHFlexGrid1->Row(), 0), "10.002");

    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(thuisNaam(), "Pietersen");
    EXPECT_EQ(service::HuidigeSessie().Herkomst().klantenlijst, -1);
    Registry::Instance().RegGet("BedrijfsNrZEPT");
    EXPECT_EQ(BedrijfsNrZEPT, "10.002");
}

TEST_F(KlantenOverzicht, AClickShowsTheClickedCustomerAndKeepsTheListOpen)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    // Keys first: the cursor stands on 10.003 Jansen when the mouse takes over.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(p.Cel("frmKlantenNew", lijst()->MSHFlexGrid1->Row(), 0), "10.003");

    // One customer after another, on the row above and below the cursor and in any column;
    // the home screen follows every click and the list stays open.
    const struct {
        int rij, kol;
        const char* nummer;
        const char* naam;
    } kliks[] = {
        { 2, 2, "10.002", "Pietersen" },
        { 4, 5, "10.010", "JANSSEN" },
        { 1, 0, "10.001", "Bakker" },
    };
    for (const auto& k : kliks) {
        klik(k.rij, k.kol);
        ASSERT_NE(lijst(), nullptr) << k.naam;
        EXPECT_EQ(lijst()->MSHFlexGrid1->Row(), k.rij) << k.naam;
        EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), k.nummer);
        EXPECT_EQ(thuisNaam(), k.naam);
        EXPECT_EQ(service::HuidigeSessie().Herkomst().klantenlijst, -1);
    }

    // A click on the edit box that lies over the clicked cell counts as a click on its row.
    klik(3, 2);
    QWidget* vak = lijst()->clsmshflexgrid->EditBox();
    ASSERT_NE(vak, nullptr);
    ASSERT_TRUE(vak->isVisible());
    tkrtest::WijzigKlant([&](auto& r) { r.Nummer().clear(); });
    QTest::mouseClick(vak, Qt::LeftButton, {}, QPoint(5, 5));
    tkrtest::Programma::Wacht();
    ASSERT_NE(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.003");
    EXPECT_EQ(thuisNaam(), "Jansen");

    // The keys work on from the clicked row: Enter takes the customer below and closes.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(thuisNaam(), "JANSSEN");
    Registry::Instance().RegGet("BedrijfsNrZEPT");
    EXPECT_EQ(BedrijfsNrZEPT, "10.010");
}

TEST_F(KlantenOverzicht, AfsluitenAndEscKeepTheHomeScreenButRememberTheRow)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Toets(Qt::Key_Down);
    lijst()->Command1()[4]->setFocus();
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(thuisNaam(), "") << "the home screen is not redrawn";
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.002");
    Registry::Instance().RegGet("BedrijfsNrZEPT");
    EXPECT_EQ(BedrijfsNrZEPT, "10.002");

    // Esc in the number column closes the list too.
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    Registry::Instance().RegGet("BedrijfsNrZEPT");
    EXPECT_EQ(BedrijfsNrZEPT, "10.003");
}

TEST_F(KlantenOverzicht, TheListAddsChangesAndDeletesNothingAndItsButtonsTakeOnlyEnter)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Toets(Qt::Key_Down);
    // Insert and Delete in the grid open no card and take no row away.
    for (const auto toets : { Qt::Key_Insert, Qt::Key_Delete }) {
        p.Toets(toets);
        tkrtest::Programma::Wacht();
        ASSERT_NE(lijst(), nullptr) << toets;
        EXPECT_EQ(p.Scherm("frmKlantIVW"), nullptr) << toets;
        EXPECT_EQ(kolom(0), (std::vector<std::string> { "10.001", "10.002", "10.003", "10.010" })) << toets;
    }
    // Esc on "Afsluiten" leaves the list open; Enter there closes it on the current row.
    QPushButton* afsluiten = lijst()->Command1()[4];
    afsluiten->setFocus();
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    ASSERT_NE(lijst(), nullptr);
    EXPECT_EQ(p.Focus(), afsluiten);
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(lijst(), nullptr);
    EXPECT_EQ(service::HuidigeSessie().Klant().Nummer(), "10.002");
}

// A letter sorts on the names, and the sort lets the waiting events run: the Enter or Esc
// typed behind it waits until the letter is done and then closes the list, and the letter
// behind that goes to the home screen; the home screen shows what the Enter chose.
TEST_F(KlantenOverzicht, ALetterTypedAheadBehindTheClosingKeyWaitsForTheClose)
{
    const struct {
        const char* toetsen;
        const char* thuis;
        const char* onthouden;
    } gevallen[] = {
        { "k\rl", "Pietersen", "10.002" },
        { "k\r\rl", "Pietersen", "10.002" },
        { "\x1bl", "Pietersen", "10.001" }, // Esc leaves the home screen as it was
    };
    for (const auto& g : gevallen) {
        ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm")) << g.toetsen;
        ASSERT_NE(lijst(), nullptr) << g.toetsen;
        p.TypVooruit(g.toetsen);
        tkrtest::Programma::Wacht();
        EXPECT_EQ(lijst(), nullptr) << g.toetsen;
        EXPECT_EQ(thuisNaam(), g.thuis) << g.toetsen;
        Registry::Instance().RegGet("BedrijfsNrZEPT");
        EXPECT_EQ(BedrijfsNrZEPT, g.onthouden) << g.toetsen;
    }
}

} // namespace
