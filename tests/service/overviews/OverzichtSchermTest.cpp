// The overview lists in ZEPT2010's real main window, opened from the menu "Overzichten"
// and worked by keys: the kinds' layouts, the hand-over of a picked customer, the
// spreadsheet file read back by Python's csv module, the word-processor file read back
// by unrtf, and the addresses of the marked customers in the bulk-mail screen.
#include "common/state/SharedState.h"
#include "platform/core/Windows1252.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/overviews/screens/frmOverZichtenNew.h"
#include "service/records/Sessie.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "tests/support/ServiceProgramma.h"
#include "tests/support/WeigertSluiten.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace tkr;
using namespace tkr::service;
using tkrtest::haveProgram;
using tkrtest::runProgram;

namespace {

class OverzichtScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        klant("10.001", "Bakker; \"De Aar\"", "Lange Nieuwstraat 117", "a@x.nl", "12-24 20-24", "wacht",
            "klaar");
        klant("10.002", "Smit", "Kerkweg 1", "a@x.nl", "", "", "");
        klant("10.003", "Visser", "Dorpsstraat 3", "c@x.nl", "", "", "");
        klant("10.004", "Jansen", "Markt 4", "geen", "", "", "");
        for (const char* nummer : { "10.001", "10.002", "10.003" })
            db::DatabaseConnectie().execute(
                "INSERT INTO Machine (Field1, Field2, Field3, Field7) VALUES ('002.0000', ?, '1', 'Piet')",
                { nummer });
        db::DatabaseConnectie().execute(
            "INSERT INTO Articles VALUES ('002.0000', 'Ontharder', 'Aqua', 'B-2')");
    }
    static void klant(const char* nummer, const char* naam, const char* straat, const char* email,
        const char* weken, const char* staat1, const char* staat2)
    {
        db::DatabaseConnectie().execute(
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field15, Field27, Field30, "
            "Field31, "
            "Field32, Field33) VALUES (?, ?, ?, '1234 AB', 'Ede', '0318-1', ?, ?, ?, ?, '1', '2')",
            { nummer, naam, straat, email, weken, staat1, staat2 });
    }

    frmOverZichtenNew* overzicht() const
    {
        return dynamic_cast<frmOverZichtenNew*>(p.Scherm("frmOverZichtenNew"));
    }
    FlexGrid* grid() const { return overzicht()->MSHFlexGrid1; }
    bool gemarkeerd(int rij) const { return grid()->CellForeColorAt(rij, 0) == 0xFF0000; }
    std::string regel(int rij) const
    {
        std::string uit;
        for (int k = 0; k < grid()->Cols(); ++k)
            uit += (k ? "|" : "") + grid()->TextMatrix(rij, k);
        return uit;
    }
    // With Shift held down, each arrow key marks the row it leaves; then Shift is let go.
    void markeer(std::initializer_list<Qt::Key> toetsen)
    {
        for (Qt::Key t : toetsen) {
            QKeyEvent neer(QEvent::KeyPress, t, Qt::ShiftModifier);
            QApplication::sendEvent(p.Focus(), &neer);
            QKeyEvent op(QEvent::KeyRelease, t, Qt::ShiftModifier);
            QApplication::sendEvent(p.Focus(), &op);
            p.Wacht();
        }
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(p.Focus(), &los);
        p.Wacht();
    }
    // How each column of the row in view is drawn on the screen, whatever lies over the
    // grid there (the cursor's row and edit box): 'b' its text in the marked colour
    // (blue), 'z' in black; a column whose text is out of view is left out.
    std::string getekend(int rij) const
    {
        QWidget* venster = grid()->window();
        const QImage beeld = venster->grab().toImage();
        const qreal schaal = beeld.devicePixelRatio();
        const int top = grid()->rowViewportPosition(rij - grid()->FixedRows());
        const int hoogte = grid()->rowHeight(rij - grid()->FixedRows());
        std::string uit;
        for (int k = 0; k < grid()->Cols(); ++k) {
            const int links = grid()->columnViewportPosition(k);
            const int breedte = grid()->columnWidth(k);
            if (breedte < 5 || links < 0 || links + breedte > grid()->viewport()->width())
                continue;
            int blauw = 0, zwart = 0;
            for (int y = top + 1; y < top + hoogte - 1; ++y)
                for (int x = links + 1; x < links + breedte - 1; ++x) {
                    const QPoint punt = grid()->viewport()->mapTo(venster, QPoint(x, y)) * schaal;
                    if (!beeld.rect().contains(punt))
                        continue;
                    const QColor c = beeld.pixelColor(punt);
                    if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                        ++blauw;
                    else if (c.blue() < 90 && c.red() < 90 && c.green() < 90)
                        ++zwart;
                }
            if (blauw + zwart > 10)
                uit += blauw > zwart ? 'b' : 'z';
        }
        return uit;
    }
    // Alt with a letter as a keyboard sends it: Alt goes down first, then the letter.
    void alt(Qt::Key letter)
    {
        QTest::keyPress(p.Focus(), Qt::Key_Alt, Qt::AltModifier);
        p.Wacht();
        QTest::keyPress(p.Focus(), letter, Qt::AltModifier);
        p.Wacht();
        QTest::keyRelease(p.Focus(), letter, Qt::AltModifier);
        QTest::keyRelease(p.Focus(), Qt::Key_Alt, Qt::NoModifier);
        p.Wacht();
    }
    // Tab from the grid to the buttons, then the button of the letter (none: the first).
    void knop(Qt::Key letter = Qt::Key_unknown)
    {
        grid()->setFocus();
        p.Toets(Qt::Key_Tab);
        if (letter != Qt::Key_unknown)
            p.Toets(letter);
        p.Toets(Qt::Key_Return);
    }

    tkrtest::ServiceProgramma p;
};

TEST_F(OverzichtScherm, EachMenuEntryOpensItsKind)
{
    const struct {
        const char* menu;
        const char* titel;
        int rijen; // data rows shown
        const char* aantal; // Text3(0), empty when hidden
        bool email;
        bool totalen;
        const char* eersteRij;
    } gevallen[] = {
        { "mnuRappRelatienummer", "Relatie-Overzicht obv. RelatieNummer", 4, "4", false, false,
            "10.001|Bakker; \"De Aar\"|Lange Nieuwstraat 117|1234 AB|Ede|0318-1|1" },
        { "mnuRappPlanning", "Relatie-Overzicht obv. Planning", 2, "2", false, false,
            "10.001|12-24|Bakker; \"De Aar\"|Lange Nieuwstraat 117|1234 AB|Ede|0318-1|1" },
        { "mnuRappBranche", "Relatie-Overzicht obv. Branche", 4, "4", false, false,
            "10.001|Bakker; \"De Aar\"|Lange Nieuwstraat 117|1234 AB|Ede|0318-1||1" },
        { "mnuRappPostCode", "Relatie-Overzicht obv. PostCode", 3, "3", false, true,
            "10.001|Bakker; \"De Aar\"|Lange Nieuwstraat 117|1234 AB|Ede|0318-1|01|02|1" },
        { "mnuRappVerkoper", "Relatie-Overzicht obv. Verkoper", 3, "3", false, false, nullptr },
        { "mnuRappEmail", "Relatie-Overzicht obv. Email", 3, "3", true, false, nullptr },
        { "mnuRappMachines", "Overzicht machinepark", 1, "", false, false, "002.0000|Ontharder|Aqua|B-2|1" },
    };
    for (const auto& g : gevallen) {
        ASSERT_TRUE(p.KiesMenu(g.menu)) << g.menu;
        ASSERT_NE(overzicht(), nullptr) << g.menu;
        EXPECT_EQ(overzicht()->windowTitle().toStdString(), g.titel);
        EXPECT_EQ(overzicht()->Opdracht(), "frmOverzichtenNew");
        EXPECT_EQ(grid()->Rows(), g.rijen + 1) << g.menu;
        EXPECT_EQ(
            overzicht()->Text3[0]->isVisible() ? overzicht()->Text3[0]->text().toStdString() : "", g.aantal)
            << g.menu;
        EXPECT_EQ(overzicht()->Knop(2)->isVisible(), g.email) << g.menu;
        EXPECT_EQ(overzicht()->Text3[1]->isVisible(), g.totalen) << g.menu;
        if (g.eersteRij) {
            EXPECT_EQ(regel(1), g.eersteRij) << g.menu;
        }
        EXPECT_TRUE(overzicht()->isAncestorOf(p.Focus())) << g.menu;
        // The window is 1.03 times as wide as the grid.
        EXPECT_NEAR(overzicht()->width(), grid()->width() * 1.03, 3) << g.menu;
    }
    EXPECT_EQ(overzicht()->Text3[1]->text().toStdString(), "");
    ASSERT_TRUE(p.KiesMenu("mnuRappPostCode"));
    EXPECT_EQ(overzicht()->Text3[1]->text().toStdString(), "3");
    EXPECT_EQ(overzicht()->Text3[2]->text().toStdString(), "6");

    // F1 opens the kind's help; typed characters reach nothing.
    const unsigned hulp = shell::HelpAanroepen();
    p.Toets(Qt::Key_F1);
    EXPECT_EQ(shell::HelpAanroepen(), hulp + 1);
    p.Typ("x");
    EXPECT_EQ(regel(1).substr(0, 6), "10.001");
}

// A phone number and a mail address of the longest the customer card takes show whole at
// our font in every kind that has them; the columns that make room keep what their own
// texts need, so every column reads whole and the columns still end inside the grid.
TEST_F(OverzichtScherm, PhoneNumbersAndMailAddressesShowWhole)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field15, Field27, Field30, "
        "Field32, Field33) VALUES ('10.005', 'De Vries', 'Kade 5', '1234 AB', 'Wageningen', "
        "'+31 (0)318-123456', 'administratie.noord@installatiebedrijf-vries.nl', '12-24', 'wacht', "
        "'1', '2')");
    db::DatabaseConnectie().execute(
        "INSERT INTO Machine (Field1, Field2, Field3, Field7) VALUES ('002.0000', '10.005', '1', 'Piet')");
    for (const char* menu : { "mnuRappRelatienummer", "mnuRappPlanning", "mnuRappBranche", "mnuRappPostCode",
             "mnuRappVerkoper", "mnuRappEmail" }) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(p.KiesMenu(menu));
        ASSERT_NE(overzicht(), nullptr);
        // Every column but the hidden one, or only the columns that make room.
        auto kijk = [&](bool alle) {
            int kolommen = 0, breedte = 0;
            for (int k = 0; k < grid()->Cols(); ++k) {
                const std::string kop = grid()->TextMatrix(0, k);
                const bool heel = kop.rfind("Telefoon", 0) == 0 || kop == "Email";
                kolommen += heel;
                if (kop != "ID" && (alle || !heel))
                    EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid(), k), "") << kop;
                breedte += grid()->ColWidth(k);
            }
            EXPECT_EQ(kolommen, std::string(menu) == "mnuRappEmail" ? 2 : 1);
            EXPECT_LE(breedte, grid()->viewport()->width());
        };
        kijk(true);
        // A larger font given afterwards: the columns that made room keep their texts whole.
        QFont groter = grid()->font();
        groter.setPointSizeF(groter.pointSizeF() * 1.6);
        grid()->setFont(groter);
        kijk(false);
    }
}

TEST_F(OverzichtScherm, APickedRowShowsItsCustomerAndTheListStaysOpenUntilClosed)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappRelatienummer"));
    tkrtest::Programma::KlikCel(*grid(), 3, 1);
    EXPECT_EQ(p.Cel("frmServicePlanning", 0, 1), "10.003");
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 1) << "its first machine";
    EXPECT_EQ(HuidigeSessie().Herkomst().overzichten, -1);
    ASSERT_NE(overzicht(), nullptr);

    // "&Afsluiten": the home screen keeps that customer.
    knop(Qt::Key_A);
    p.Wacht();
    EXPECT_EQ(overzicht(), nullptr);
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "10.003");
    EXPECT_EQ(HuidigeSessie().Herkomst().overzichten, 0);
}

// A list that stays when "&Afsluiten" closes it (a refused close) stays in front with the
// keys: the home screen under it does not take them for its history. Let go, it closes.
TEST_F(OverzichtScherm, AListThatStaysOnAfsluitenKeepsTheKeys)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappRelatienummer"));
    {
        tkrtest::WeigertSluiten weigert(overzicht());
        knop(Qt::Key_A);
        p.Wacht(20);
        EXPECT_EQ(weigert.Geweigerd(), 1);
        ASSERT_NE(overzicht(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmOverZichtenNew"));
    }
    knop(Qt::Key_A);
    p.Wacht(20);
    EXPECT_EQ(overzicht(), nullptr);
}

// Back from the grid to the last button, round to "&Afsluiten" and pressed: the list goes
// and the program goes on (the grid's rows are read from the screen until the very end).
TEST_F(OverzichtScherm, AfsluitenReachedByTabClosesTheList)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
    markeer({ Qt::Key_Down });
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    p.Toets(Qt::Key_Tab);
    p.Toets(Qt::Key_Tab);
    ASSERT_EQ(p.Focus(), overzicht()->Knop(1));
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(overzicht(), nullptr);
    EXPECT_NE(p.Thuis(), nullptr);
}

// Alt with a button's letter goes to that button from the grid and from the buttons, also
// after marking, and the button shows that it has the focus; Tab leaves the grid for the
// first button and comes round through the buttons to the grid, never onto the row drawn
// over the cursor; Alt+E and Enter mail the marked rows.
TEST_F(OverzichtScherm, AltWithAButtonsLetterAndTabReachTheButtons)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
    markeer({ Qt::Key_Down });
    auto toontFocus = [](QWidget* knop) {
        QStyleOptionButton optie;
        optie.initFrom(knop);
        return (optie.state & QStyle::State_HasFocus) && (optie.state & QStyle::State_KeyboardFocusChange);
    };
    const struct {
        Qt::Key letter;
        int knop;
    } gevallen[] = { { Qt::Key_E, 2 }, { Qt::Key_W, 0 }, { Qt::Key_A, 1 } };
    for (bool vanuitRaster : { true, false })
        for (const auto& g : gevallen) {
            if (vanuitRaster)
                overzicht()->GridFocus();
            else
                overzicht()->Knop(3)->setFocus();
            p.Wacht();
            alt(g.letter);
            EXPECT_EQ(p.Focus(), overzicht()->Knop(g.knop))
                << char(g.letter) << (vanuitRaster ? " from the grid" : " from a button");
            EXPECT_TRUE(toontFocus(overzicht()->Knop(g.knop))) << char(g.letter);
        }

    overzicht()->GridFocus();
    p.Wacht();
    p.Toets(Qt::Key_Tab);
    EXPECT_EQ(p.Focus(), overzicht()->Knop(3)) << "Excel, the first button";
    std::vector<std::string> rond;
    for (int i = 0; i < 5; ++i) {
        p.Toets(Qt::Key_Tab);
        rond.push_back(p.Focus() ? p.Focus()->objectName().toStdString() : "");
    }
    EXPECT_EQ(rond,
        (std::vector<std::string> { "Command1_0", "Command1_1", "Command1_2", "tbFgEdit1", "Command1_3" }));

    overzicht()->GridFocus();
    p.Wacht();
    alt(Qt::Key_E);
    p.Toets(Qt::Key_Return);
    QWidget* bulk = p.Scherm("frmBulkMail");
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->findChild<QLineEdit*>("txtTo")->text().toStdString(), "a@x.nl;");
}

TEST_F(OverzichtScherm, TheSpreadsheetAndWordFilesHoldEveryRowAndLeaveTheMarks)
{
    tkrtest::NepBureaublad bureaublad;
    db::DatabaseConnectie().execute(
        "INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (1, 'bedrijfsnaam', 'Zept BV')");
    ASSERT_TRUE(p.KiesMenu("mnuRappVerkoper"));
    // Shift+Down marks the row it leaves.
    markeer({ Qt::Key_Down });
    ASSERT_TRUE(gemarkeerd(1));

    knop(); // "Excel", the first of the row
    const auto map = p.ProgrammaMap();
    EXPECT_EQ(bureaublad.Aanroepen(), std::vector<std::string> { (map / "Afdruk.csv").string() });
    EXPECT_EQ(p.Banner(), "De spreadsheet is aangemaakt");
    if (haveProgram("python3")) {
        std::string uit;
        ASSERT_EQ(
            runProgram(
                { "python3", "-c",
                    "import csv,sys\n"
                    "for r in csv.reader(open(sys.argv[1], newline='', encoding='cp1252'), delimiter=';'):\n"
                    " print(len(r), '|'.join(r))",
                    (map / "Afdruk.csv").string() },
                &uit),
            0)
            << uit;
        const std::string streep(127, '-');
        EXPECT_EQ(uit,
            "1 " + streep + "\n7 Nummer|Naam|Straat|Postcode|Woonplaats|Telefoonnr|Verkoper\n1 " + streep
                + "\n7 10.001|Bakker; \"De Aar\"|Lange Nieuwstraat 117|1234 AB|Ede|0318-1|Piet\n"
                  "7 10.002|Smit|Kerkweg 1|1234 AB|Ede|0318-1|Piet\n"
                  "7 10.003|Visser|Dorpsstraat 3|1234 AB|Ede|0318-1|Piet\n");
    }

    knop(Qt::Key_W);
    EXPECT_EQ(bureaublad.Aanroepen().back(), (map / "Afdruk.rtf").string());
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met ZEPT2010.");
    // Name and street right-aligned at their widths (10 and 31), the street whole.
    const std::string tekst = tkrtest::readFile(map / "Afdruk.txt");
    EXPECT_NE(tekst.find("Overzicht Zept BV"), std::string::npos);
    EXPECT_NE(tekst.find("       10.001Bakker; \"D" + std::string(10, ' ') + "Lange Nieuwstraat 117"),
        std::string::npos)
        << tekst;
    if (haveProgram("unrtf")) {
        std::string uit;
        ASSERT_EQ(runProgram({ "unrtf", "--text", (map / "Afdruk.rtf").string() }, &uit), 0) << uit;
        uit = windows1252ToUtf8(uit);
        EXPECT_NE(uit.find("10.001Bakker; \"D Lange Nieuwstraat 117 1234 AB"), std::string::npos) << uit;
        EXPECT_NE(uit.find("10.003 Visser Dorpsstraat 3"), std::string::npos) << uit;
    }
    // Every row was written; the user's marks are as they were.
    EXPECT_TRUE(gemarkeerd(1));
    EXPECT_FALSE(gemarkeerd(2));
    EXPECT_TRUE(overzicht()->isAncestorOf(p.Focus()));
}

TEST_F(OverzichtScherm, EmailPutsTheMarkedCustomersAddressesInTheBulkMailScreen)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
    // Rows 1 and 2 hold the same address; 1, 2 and 3 marked.
    markeer({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Up });
    ASSERT_TRUE(gemarkeerd(1) && gemarkeerd(2) && gemarkeerd(3));
    knop(Qt::Key_E);
    QWidget* bulk = p.Scherm("frmBulkMail");
    ASSERT_NE(bulk, nullptr);
    auto* aan = bulk->findChild<QLineEdit*>("txtTo");
    ASSERT_NE(aan, nullptr);
    EXPECT_EQ(aan->text().toStdString(), "a@x.nl;c@x.nl");
    EXPECT_EQ(p.Banner(), "U kunt nu de email opmaken en versturen.");
    // Closing the bulk mail brings the list back in front, its marks kept and the focus in
    // its grid, not the home screen over it.
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmBulkMail"), nullptr);
    ASSERT_NE(overzicht(), nullptr);
    QMdiSubWindow* voor = shell::HuidigeOmgeving().werkvlak->activeSubWindow();
    EXPECT_TRUE(voor && voor->widget() == overzicht()) << (voor ? voor->objectName().toStdString() : "none");
    EXPECT_TRUE(p.Focus() && overzicht()->isAncestorOf(p.Focus()));
    EXPECT_TRUE(gemarkeerd(1) && gemarkeerd(2) && gemarkeerd(3));
}

// Back on the list by a click while its bulk mail holds typed text, Esc or "&Afsluiten"
// closes the list: the bulk mail stays in front with its text and takes the keys, never
// hidden behind the home screen. Without a bulk mail the list's close gives the home
// screen the focus.
TEST_F(OverzichtScherm, TheListsCloseLeavesItsBulkMailInFront)
{
    const std::pair<const char*, std::function<void()>> sluiters[] = {
        { "Esc", [&] { p.Toets(Qt::Key_Escape); } },
        { "Afsluiten", [&] { knop(Qt::Key_A); } },
    };
    for (const auto& [naam, sluit] : sluiters) {
        SCOPED_TRACE(naam);
        ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
        markeer({ Qt::Key_Down });
        knop(Qt::Key_E);
        QWidget* bulk = p.Scherm("frmBulkMail");
        ASSERT_NE(bulk, nullptr);
        auto* bericht = bulk->findChild<QPlainTextEdit*>("txtMsg");
        ASSERT_NE(bericht, nullptr);
        QTest::mouseClick(bericht->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        p.Wacht();
        p.Typ("Beste klant");
        ASSERT_EQ(bericht->toPlainText().toStdString(), "Beste klant");

        p.KlikCel(*grid(), 2, 0);
        ASSERT_TRUE(p.Vooraan("frmOverZichtenNew"));
        const size_t vragen = p.Boxen().size();
        sluit();
        p.Wacht(20);
        EXPECT_EQ(overzicht(), nullptr);
        ASSERT_EQ(p.Scherm("frmBulkMail"), bulk);
        EXPECT_TRUE(p.Vooraan("frmBulkMail"));
        EXPECT_EQ(bericht->toPlainText().toStdString(), "Beste klant");
        EXPECT_EQ(p.Boxen().size(), vragen) << "no question";
        p.Typ(" en verder");
        EXPECT_EQ(bericht->toPlainText().toStdString(), "Beste klant en verder");

        // The bulk mail let go unsent; the list again, closed the same way.
        p.BeantwoordBox(ui::vbYes);
        ASSERT_TRUE(menu::ProbeerSchermTeSluiten(bulk));
        p.Wacht(20);
        ASSERT_EQ(p.Scherm("frmBulkMail"), nullptr);
        ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
        sluit();
        p.Wacht(20);
        EXPECT_EQ(overzicht(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmServicePlanning"));
    }
}

// The bulk mail gets its addresses without moving the list's cursor: once it has closed,
// the cursor stands where it stood and the next Shift+Down marks that row.
TEST_F(OverzichtScherm, TheCursorStaysOnItsRowWhileTheBulkMailIsOpenAndAfter)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
    markeer({ Qt::Key_Down });
    ASSERT_EQ(grid()->Row(), 2);
    grid()->setFocus();
    alt(Qt::Key_E);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmBulkMail"), nullptr);
    EXPECT_EQ(grid()->Row(), 2);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(p.Scherm("frmBulkMail"), nullptr);
    EXPECT_EQ(grid()->Row(), 2);
    markeer({ Qt::Key_Down });
    EXPECT_TRUE(gemarkeerd(1));
    EXPECT_TRUE(gemarkeerd(2));
    EXPECT_FALSE(gemarkeerd(3));
}

// Marking as a keyboard sends it: Shift goes down and up around the arrows, each key
// reaching the window in turn. The cursor moves on, the marks stay on their rows, and
// the bulk mail gets the addresses of exactly the rows marked.
TEST_F(OverzichtScherm, ShiftWithTheArrowsMarksRowsAndTheCursorMovesOn)
{
    ASSERT_TRUE(p.KiesMenu("mnuRappEmail"));
    ASSERT_EQ(grid()->Rows(), 4);
    QWindow* venster = p.Focus()->window()->windowHandle();
    auto stuur = [&](QEvent::Type soort, int toets, Qt::KeyboardModifiers mod) {
        QCoreApplication::postEvent(venster, new QKeyEvent(soort, toets, mod));
    };
    auto pijl = [&](Qt::Key pijl, bool shift) {
        if (shift)
            stuur(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        const Qt::KeyboardModifiers mod = shift ? Qt::ShiftModifier : Qt::NoModifier;
        stuur(QEvent::KeyPress, pijl, mod);
        stuur(QEvent::KeyRelease, pijl, mod);
        if (shift)
            stuur(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        p.Wacht(20);
    };
    pijl(Qt::Key_Down, true); // marks row 1
    EXPECT_EQ(grid()->Row(), 2);
    pijl(Qt::Key_Down, false);
    EXPECT_EQ(grid()->Row(), 3);
    pijl(Qt::Key_Down, false); // the last row: the cursor stays
    pijl(Qt::Key_Down, true); // marks row 3, the last
    EXPECT_EQ(grid()->Row(), 3);
    EXPECT_TRUE(gemarkeerd(1));
    EXPECT_FALSE(gemarkeerd(2));
    EXPECT_TRUE(gemarkeerd(3));
    // The marks show on the screen, also on the row the cursor stands on.
    for (int rij = 1; rij <= 3; ++rij) {
        const std::string g = getekend(rij);
        EXPECT_EQ(g, std::string(std::max<size_t>(g.size(), 5), rij != 2 ? 'b' : 'z')) << "row " << rij;
    }
    knop(Qt::Key_E);
    QWidget* bulk = p.Scherm("frmBulkMail");
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->findChild<QLineEdit*>("txtTo")->text().toStdString(), "a@x.nl;c@x.nl");
}

} // namespace
