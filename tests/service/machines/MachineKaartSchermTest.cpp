// The machine card in ZEPT2010, opened from the home screen's machine keys and worked
// by keys: a new machine after the last one, a change refused for a wrong plan week,
// machine 2 of 4 deleted with the later machines moving down, a change reaching the home
// screen through the notice, and the card always on the machine the home screen shows.
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/machines/screens/frmMachineIVW.h"
#include "service/records/Sessie.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/ServiceProgramma.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

// Customer 10.001 with machines SN1 .. SNn (the plan weeks of each), two visits each,
// shown on the home screen with its first machine.
void toonKlant(tkrtest::Programma& p, const std::vector<std::string>& weken)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200'), "
              "('002.0000', 'Filter', 'Puro', 'PF-7')");
    // Field32 holds the number of machines as text and has to agree with the rows added below.
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field27, Field32) VALUES ('10.001', 'Bakker', '12-19', ?)",
        { std::to_string(weken.size()) });
    for (size_t i = 0; i < weken.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES ('001.0000', "
                  "'10.001', ?, ?, ?)",
            { n, "SN" + n, weken[i] });
        // Both visits carry the mechanic "M" plus the number the machine starts with, so the
        // history can still be recognised after a renumbering: M3 under number 2 came from machine
        // 3.
        for (const char* datum : { "2018-03-05", "2019-03-05" })
            c.execute("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5) VALUES ('001.0000', "
                      "'10.001', ?, ?, ?)",
                { n, datum, "M" + n });
    }
    // The customer number has to stand in the registry before the Z key is sent; the check after
    // it shows that the home screen took it.
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    p.Toets(Qt::Key_Z);
    ASSERT_EQ(p.Cel("frmServicePlanning", 1, 1), "Bakker");
}

// Gives nullptr when no card is open, which is how the tests see that it has closed. A card opened
// again has to be asked for again.
service::frmMachineIVW* kaart(tkrtest::Programma& p)
{
    return dynamic_cast<service::frmMachineIVW*>(p.Scherm("frmMachineIVW"));
}

// Gives the number, serial and mechanics of each machine, such as "1:SN1:M1,M1 2:SN2:M2,M2 ".
// There is no filter on the customer, since toonKlant adds only one. The cast sorts Field3 as a
// number; as text "10" would come before "2".
std::string machines()
{
    std::string uit;
    db::Recordset rs = db::DatabaseConnectie().query(
        "SELECT Field3, Field4, (SELECT group_concat(Field5) FROM ServHis h WHERE h.Field2 = m.Field2 AND "
        "h.Field3 = m.Field3) AS monteurs FROM Machine m ORDER BY CAST(Field3 AS INTEGER)");
    for (; !rs.eof(); rs.moveNext())
        uit += rs["Field3"].toText() + ":" + rs["Field4"].toText() + ":" + rs["monteurs"].toText() + " ";
    return uit;
}

// The serial number row of the open card typed over, or nothing typed for a delete, then
// the mode button pressed twice.
void bevestigKaart(tkrtest::Programma& p, service::frmMachineIVW* k, const QString& serienummer)
{
    if (!serienummer.isEmpty()) {
        ASSERT_EQ(p.Focus(), k->Text1[3]);
        k->Text1[3]->selectAll();
        p.Typ(serienummer);
    }
    // Return works on the button only while it has the focus. The first press asks for
    // confirmation, the second carries the action out.
    k->Command1[0]->setFocus();
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
}

} // namespace

TEST(MachineKaart, ANewMachineIsTypedByKeysAndStoredAfterTheSecondPress)
{
    tkrtest::ServiceProgramma p;
    toonKlant(p, { "12-19", "12-19" });
    p.Toets(Qt::Key_I);
    auto* k = kaart(p);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Command1[0]->text().toStdString(), "Machine Invoeren");
    EXPECT_FALSE(k->Command1[0]->isEnabled());
    ASSERT_EQ(p.Focus(), k->Combo1) << "the list of machine types opens over row 2";
    EXPECT_EQ(k->Combo1->currentText().toStdString(), "AQ-200");
    p.Toets(Qt::Key_Down); // the list drops open
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    // If the combo box is still visible, that Return only closed its drop-down, and one more takes
    // the choice.
    if (k->Combo1->isVisible())
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(k->Text1[0]->text().toStdString(), "Filter");
    EXPECT_EQ(k->Text1[2]->text().toStdString(), "PF-7");
    ASSERT_EQ(p.Focus(), k->Text1[3]);
    // Each \r moves one row on: the serial goes into row 3, the location into row 4, rows 5 and 6
    // stay empty and the focus ends on row 7.
    p.Typ("sn-9\r't Hoekje\r\r\r");
    ASSERT_EQ(p.Focus(), k->Text1[7]);
    // The amount row refuses letters and a malformed number stays put.
    p.Typ("12,50x");
    EXPECT_EQ(k->Text1[7]->text().toStdString(), "12,50");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), k->MaskEdBox1) << "the purchase date is typed in the masked box";
    p.Typ("45");
    EXPECT_EQ(k->MaskEdBox1->text().toStdString(), "__-__-____") << "day 45 resets the box";
    p.Typ("0513");
    EXPECT_EQ(k->MaskEdBox1->text().toStdString(), "05-__-____") << "month 13 is refused";
    // Finishes 05-03-2019 after the "05-" that was kept, then fills 01-04-2019 in row 9 and j in
    // row 10. Row 11 follows from the date in row 9: ten years on gives 01-04-2029.
    p.Typ("032019\r01042019\rj\r");
    EXPECT_EQ(k->Text1[11]->text().toStdString(), "01-04-2029") << "ten years of warranty";
    // Seven presses, for i from 12 to 18, end on row 19. The plan weeks there are typed in the
    // same masked box as the dates.
    for (int i = 12; i < 19; ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(p.Focus(), k->MaskEdBox1);
    // Only the first week is typed. The second stays as mask in the row and is left out of what is
    // stored, so Field19 holds "12-05".
    p.Typ("1205\t");
    EXPECT_EQ(k->Text1[19]->text().toStdString(), "12-05 __-__");
    ASSERT_EQ(p.Focus(), k->Command1[0]);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
    EXPECT_EQ(machines(), "1:SN1:M1,M1 2:SN2:M2,M2 ") << "nothing stored at the first press";
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(kaart(p), nullptr) << "the card closes after the store";
    db::Recordset m = db::DatabaseConnectie().query("SELECT * FROM Machine WHERE Field3 = '3'");
    ASSERT_FALSE(m.eof());
    EXPECT_EQ(m["Field1"].toText(), "002.0000");
    // The location is stored in capitals, and the single quote goes in as it was typed.
    EXPECT_EQ(m["Field5"].toText(), "'T HOEKJE");
    EXPECT_EQ(m["Field8"].toText(), "12,50");
    EXPECT_EQ(m["Field9"].toText(), "05-03-2019");
    EXPECT_EQ(m["Field10"].toText(), "01-04-2019");
    EXPECT_EQ(m["Field19"].toText(), "12-05");
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field32 FROM Klanten").toText(), "3");
    // One plan week for each of the three machines: 1 + 1 + 1 visits a year.
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field33 FROM Klanten").toText(), "3");
    // The home screen shows the new machine with an empty history.
    EXPECT_EQ(p.Cel("frmServicePlanning", 25, 1), "3");
    EXPECT_EQ(p.Cel("frmServicePlanning", 3, 1, "MSHFlexGrid2"), "SN-9");
    EXPECT_EQ(service::HuidigeSessie().MachineNummer(), 3);
}

TEST(MachineKaart, AWrongPlanWeekStopsAChangeButNotADelete)
{
    tkrtest::ServiceProgramma p;
    toonKlant(p, { "12-19", "53-19", "12-19", "12-19" });
    auto* thuis = qobject_cast<service::frmServicePlanning*>(p.Scherm("frmServicePlanning"));
    thuis->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Right);
    ASSERT_EQ(p.Cel("frmServicePlanning", 3, 1, "MSHFlexGrid2"), "SN2");

    p.Toets(Qt::Key_W);
    auto* k = kaart(p);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(p.Focus(), k->Text1[3]);
    k->Command1[0]->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Boxen().size(), 1u);
    EXPECT_EQ(p.Boxen().back(), "U heeft de planweek niet juist ingevoerd.");
    EXPECT_NE(p.Banner(), "Druk nogmaals op de knop Wijzigen om het Wijzigen te bevestigen.");
    // Escape closes the card without storing, so machine 2 still has its wrong week for the delete
    // below.
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    ASSERT_EQ(kaart(p), nullptr);

    p.Toets(Qt::Key_V);
    k = kaart(p);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(p.Focus(), k->Command1[1]) << "delete starts on Afsluiten";
    EXPECT_FALSE(k->Text1[3]->isEnabled());
    // Backtab goes from Afsluiten back to the mode button; a Return on the starting focus would
    // not reach the delete.
    p.Toets(Qt::Key_Backtab);
    ASSERT_EQ(p.Focus(), k->Command1[0]);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Verwijderen om het Verwijderen te bevestigen.");
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(kaart(p), nullptr);
    // Still the one box of the refused change: the delete did not look at the plan week.
    EXPECT_EQ(p.Boxen().size(), 1u);
    // SN3 and SN4 have moved down to 2 and 3, and M3 and M4 show that their visits went with them.
    EXPECT_EQ(machines(), "1:SN1:M1,M1 2:SN3:M3,M3 3:SN4:M4,M4 ");
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT Field32 FROM Klanten").toText(), "3");
    EXPECT_EQ(p.Cel("frmServicePlanning", 25, 1), "3");
    EXPECT_EQ(p.Cel("frmServicePlanning", 3, 1, "MSHFlexGrid2"), "SN1") << "the home screen shows machine 1";
}

TEST(MachineKaart, AChangeReachesTheHomeScreenThroughTheNotice)
{
    tkrtest::ServiceProgramma p;
    toonKlant(p, { "12-19", "12-19" });
    // The home screen draws its machine from the file when it is told.
    db::DatabaseConnectie().execute("UPDATE Machine SET Field5 = 'Kelder' WHERE Field3 = '1'");
    // The row was changed without telling the screen, so the cell keeps its old empty value until
    // MeldMachine is called.
    EXPECT_EQ(p.ThuisCel(4, "MSHFlexGrid2"), "");
    service::HuidigeSessie().MeldMachine();
    EXPECT_EQ(p.ThuisCel(4, "MSHFlexGrid2"), "Kelder");

    p.Toets(Qt::Key_W);
    auto* k = kaart(p);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Text1[4]->text().toStdString(), "Kelder") << "the card reads the machine from the file";
    EXPECT_EQ(k->Text1[2]->text().toStdString(), "AQ-200") << "and its kind, in the edit mode";
    bevestigKaart(p, k, "sn-1b");
    ASSERT_EQ(kaart(p), nullptr);
    EXPECT_EQ(machines(), "1:SN-1B:M1,M1 2:SN2:M2,M2 ");
    EXPECT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SN-1B");
    // Only the serial number was typed, yet the location came back in capitals: a change stores
    // other rows of the card too.
    EXPECT_EQ(p.ThuisCel(4, "MSHFlexGrid2"), "KELDER");
    EXPECT_EQ(p.ThuisCel(0, "MSHFlexGrid2"), "Ontharder");
}

// Another screen that adds or removes a machine stores it and tells the notice; the home
// screen brings its count, the machine, the paging buttons and the history up itself.
TEST(MachineKaart, AMachineAddedOrRemovedElsewhereReachesTheHomeScreenThroughTheNotice)
{
    tkrtest::ServiceProgramma p;
    toonKlant(p, { "12-19", "12-19" });
    auto* thuis = p.Thuis();
    ASSERT_EQ(p.ThuisCel(25), "2");
    db::Connection& c = db::DatabaseConnectie();
    service::Sessie& sessie = service::HuidigeSessie();
    // Does what a storing screen has to do, in this order: the count in the file, the count in the
    // session, the current machine, and the notice last, since the home screen takes up these
    // values when it is told.
    auto zetAantal = [&](int aantal, int16_t huidig) {
        c.execute("UPDATE Klanten SET Field32 = ?", { std::to_string(aantal) });
        tkrtest::WijzigKlant([&](auto& r) { r.AantalMachines() = static_cast<int16_t>(aantal); });
        sessie.ZetMachine(huidig);
        sessie.MeldMachine();
    };

    c.execute(
        "INSERT INTO Machine (Field1, Field2, Field3, Field4) VALUES ('002.0000', '10.001', '3', 'SN3')");
    zetAantal(3, 3);
    EXPECT_EQ(p.ThuisCel(25), "3");
    EXPECT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SN3");
    EXPECT_EQ(p.ThuisCel(0, "MSHFlexGrid2"), "Filter");
    EXPECT_FALSE(thuis->Command1[0]->isEnabled()) << "no machine after the last";
    EXPECT_TRUE(thuis->Command1[1]->isEnabled());
    EXPECT_EQ(thuis->ListView1->topLevelItemCount(), 0) << "a new machine has no history";

    c.execute("DELETE FROM Machine WHERE Field3 = '3'");
    zetAantal(2, 2);
    EXPECT_EQ(p.ThuisCel(25), "2");
    EXPECT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SN2");
    EXPECT_EQ(thuis->ListView1->topLevelItemCount(), 2) << "the history of machine 2";
    EXPECT_FALSE(thuis->Command1[0]->isEnabled());
    EXPECT_TRUE(thuis->Command1[1]->isEnabled());
}

// The customer overview closed without a pick, or a click on a history line, puts back
// the machine number saved before: the card still shows and changes or deletes the
// machine the home screen shows.
TEST(MachineKaart, ChangeAndDeleteActOnTheMachineTheHomeScreenShows)
{
    enum class Weg { OverzichtGesloten, HistorieGeklikt };
    // Four rounds, two ways back times change and delete. Each starts the program and fills the
    // database again, since the action at the end alters the machines.
    for (Weg weg : { Weg::OverzichtGesloten, Weg::HistorieGeklikt })
        for (bool verwijder : { false, true }) {
            SCOPED_TRACE(testing::Message() << (weg == Weg::OverzichtGesloten ? "overview" : "history")
                                            << (verwijder ? " delete" : " change"));
            tkrtest::ServiceProgramma p;
            toonKlant(p, { "12-19", "12-19", "12-19" });
            auto* thuis = p.Thuis();
            thuis->MSHFlexGrid1->setFocus();
            p.Toets(Qt::Key_Right);
            ASSERT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SN2");
            if (weg == Weg::OverzichtGesloten) {
                ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
                p.Toets(Qt::Key_Escape);
                p.Wacht();
                ASSERT_EQ(p.Scherm("frmKlantenNew"), nullptr);
            } else {
                QTreeWidget* historie = thuis->ListView1;
                ASSERT_GT(historie->topLevelItemCount(), 0);
                // visualItemRect gives viewport coordinates, so the click is sent to the viewport
                // and not to the tree widget itself.
                const QRect r = historie->visualItemRect(historie->topLevelItem(0));
                QTest::mouseClick(historie->viewport(), Qt::LeftButton, {}, r.center());
                // An open pop-up menu would catch the keys that follow, so it is closed and the
                // window made active again.
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
                thuis->window()->activateWindow();
                (void)QTest::qWaitForWindowActive(thuis->window());
            }
            ASSERT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SN2");
            thuis->MSHFlexGrid1->setFocus();
            p.Toets(verwijder ? Qt::Key_V : Qt::Key_W);
            auto* k = kaart(p);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->Text1[3]->text().toStdString(), "SN2");
            bevestigKaart(p, k, verwijder ? QString() : QString("sn-2b"));
            ASSERT_EQ(kaart(p), nullptr);
            // After the delete SN3 has become machine 2; after the change all three keep their
            // numbers and only SN2 has a new serial.
            EXPECT_EQ(machines(),
                verwijder ? "1:SN1:M1,M1 2:SN3:M3,M3 " : "1:SN1:M1,M1 2:SN-2B:M2,M2 3:SN3:M3,M3 ");
        }
}
