// The journal list, the journal form and the journal check grid.
#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "bookkeeping/home/ThuisScherm.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/journals/screens/frmDagBoek.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Dagboeken.h"
#include "schermnamen/Uitvoer.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/support/SchermTest.h"
#include "tests/support/WeigertSluiten.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace tkr;
using namespace tkr::lijsttest;

namespace {

// The journal form worked by keyboard: name, counter-account, kind, numbering, bank
// format and account, each confirmed with Enter, then "Wijzigen" saves.
void definieer(tkrtest::Programma& p, const std::string& naam, int tegenIndex, int soortIndex,
    int formaatIndex, const std::string& bank)
{
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmDagBoek"), nullptr);
    p.Typ(QString::fromStdString(naam));
    p.Toets(Qt::Key_Return);
    for (int i = 0; i < tegenIndex; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    for (int i = 0; i < soortIndex; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return); // numbering "J"
    if (formaatIndex >= 0) {
        for (int i = 0; i < formaatIndex; ++i)
            p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return);
        p.Typ(QString::fromStdString(bank));
        // The template box hands the focus to the save button once its last place is typed.
        if (bank.size() >= 18)
            EXPECT_EQ(p.Focus()->objectName().toStdString(), "Command1_1");
        else
            p.Toets(Qt::Key_Return);
    }
    p.Toets(Qt::Key_Return);
}

int tegenIndex(int64_t reken)
{
    const auto keuzes = dagboeken::TegenRekeningKeuzes(db::DatabaseConnectie());
    for (size_t i = 0; i < keuzes.size(); ++i)
        if (keuzes[i].rfind(std::to_string(reken) + " ", 0) == 0)
            return static_cast<int>(i);
    return -1;
}

// Picks entry `index` of a list with the mouse from its open list.
void kiesMetMuis(tkrtest::Programma& p, QComboBox* lijst, int index)
{
    lijst->showPopup();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* view = lijst->view();
    const QPoint plek = view->visualRect(view->model()->index(index, 0)).center();
    QTest::mouseMove(view->viewport(), plek);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, plek);
    p.Wacht(20);
}

} // namespace

TEST(DagboekScherm, InsertInTheCounterAccountListOpensTheLedgerAndANewAccountCanBeChosenAtOnce)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmDagBoek"), nullptr);
    p.Typ("SPAAR");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Insert);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(dynamic_cast<lijsten::LijstScherm*>(p.Scherm(kGrootboek))->Opdracht(), "menuknop71");
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    typVelden(p, { "1095", "Spaarrekening", "A", "10", "", "", "" });
    ASSERT_EQ(rekening(1095), "Spaarrekening|A|10|");
    verlaatRegel(p);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(dynamic_cast<dagboeken::frmDagBoek*>(p.Scherm("frmDagBoek"))->Opdracht(), "menuknop18");
    auto* lijst = p.Scherm("frmDagBoek")->findChild<QComboBox*>("Combo1_0");
    EXPECT_NE(lijst->findText("1095  Spaarrekening", Qt::MatchStartsWith), -1);
}

TEST(DagboekScherm, TheFormsKeysEmptyABoxWalkTheListsWithoutChecksAndJumpToTheButtons)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&](const QWidget* w) { return w ? w->objectName().toStdString() : std::string("-"); };
    p.Typ("ABC");
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(form->findChild<QLineEdit*>("Text1_0")->text().toStdString(), "");
    p.Typ("NIEUW");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(p.Focus()), "Combo1_0");
    // Ctrl+Down: on to the kind, the numbering and the bank format, no check on the way.
    for (const char* volgende : { "Combo1_1", "Combo1_2", "Combo1_3" }) {
        p.Toets(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(naam(p.Focus()), volgende);
    }
    p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(form->findChild<QLineEdit*>("Text1_6")->text().toStdString(), "GEEN FORMAAT");
    p.Toets(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(naam(p.Focus()), "Combo1_2");
    p.Toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(naam(p.Focus()), "Command1_0");
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(p.Focus()), "Combo1_2") << "Up on a button: the numbering list";
    EXPECT_TRUE(db::DatabaseConnectie().query("SELECT 1 FROM TABELC WHERE BOEK='NIEUW'").empty());
}

// A bank journal's account number is an IBAN; it reads whole in the list, and every other
// column keeps its texts whole.
TEST(DagboekScherm, TheListShowsABankJournalsIbanWhole)
{
    tkrtest::Programma p;
    db::DatabaseConnectie().execute("UPDATE TABELC SET BANK_REKEN='NL20RABO0123456789' WHERE BOEK='BANK'");
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    auto* grid = p.Scherm("frmDagBoekenNew")->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    int bank = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (data::Trim(grid->TextMatrix(r, 0)) == "BANK")
            bank = r;
    ASSERT_GT(bank, 0);
    ASSERT_EQ(grid->TextMatrix(bank, 3), "NL20RABO0123456789");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid, k), "") << k;
}

TEST(DagboekScherm, TheListCountsLinesAndEnterOpensTheBookingScreenOfTheJournal)
{
    tkrtest::Programma p;
    boekRegel("KAS", "N", 4000, "2024-03-01");
    boekRegel("KAS", "N", 4300, "2024-04-01");
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    boekRegel("KAS", "N", 4300, "2023-04-01"); // another year
    // Totals that hold period figures are recomputed for the booking year once.
    // A mark in every total shows whether they were computed.
    db::DatabaseConnectie().execute("UPDATE TABELA SET UpdateDel=0");
    auto merkTotalen = [] { db::DatabaseConnectie().execute("UPDATE TABELR SET BEDRAG=999"); };
    auto gemerkt = [] {
        return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELR WHERE BEDRAG=999").toInt();
    };
    const int64_t rekeningen = db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELR").toInt();
    ASSERT_GT(rekeningen, 0);
    merkTotalen();
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    ASSERT_NE(p.Scherm(lijst), nullptr);
    EXPECT_EQ(p.Scherm(lijst)->windowTitle(), "Dagboekoverzicht voor menu Boekingen");
    EXPECT_EQ(gemerkt(), 0) << "computed";
    db::Recordset a = db::DatabaseConnectie().query("SELECT UpdateDel, Boekja_van, Boekja_tot FROM TABELA");
    EXPECT_TRUE(a[0].toBool());
    EXPECT_EQ(a[1].toText() + " " + a[2].toText(), "01-01-1900 31-12-9999");
    const int kas = zoekRij(p, lijst, "KAS");
    ASSERT_GT(kas, 0);
    EXPECT_EQ(rij(p, lijst, kas, 5), "KAS|N|1000|0|2");
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_Return);
    // The booking screen books on the chosen journal.
    auto* boeken = dynamic_cast<menu::BoektOpDagboek*>(p.Scherm("frmBalans1New"));
    ASSERT_NE(boeken, nullptr);
    EXPECT_EQ(boeken->Dagboek().code, "KAS");
    EXPECT_EQ(boeken->Dagboek().soort, "N");
    EXPECT_EQ(boeken->Dagboek().rekening, "1000");
    EXPECT_EQ(p.Scherm(lijst), nullptr) << "the list closes itself";
    EXPECT_EQ(db::DatabaseConnectie().query("SELECT S FROM TABELA")[0].toInt(), kas);
    merkTotalen();
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    EXPECT_EQ(gemerkt(), rekeningen) << "a second opening leaves the totals alone";
    EXPECT_EQ(p.Scherm(lijst)->findChild<FlexGrid*>("MSHFlexGrid1")->Row(), kas)
        << "back on the chosen journal";
}

// Enter closes the list before the booking screen opens; a list that stays (a refused
// close) opens none and stays in front, and once it lets go the next Enter books.
TEST(DagboekScherm, AListThatStaysOpensNoBookingScreen)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    gaNaar(p, lijst, "KAS");
    {
        tkrtest::WeigertSluiten weigert(p.Scherm(lijst));
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        EXPECT_EQ(weigert.Geweigerd(), 1);
        EXPECT_EQ(p.Scherm("frmBalans1New"), nullptr);
        EXPECT_TRUE(p.Vooraan(lijst));
    }
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(lijst), nullptr);
    EXPECT_NE(p.Scherm("frmBalans1New"), nullptr);
}

// The bank account is typed into the template box that the first letter opens; Enter
// hands its text to the account box with the empty digit places as zeros.
TEST(DagboekScherm, TheTemplateBoxOvertypesAndEnterFillsTheAccountBox)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&] { return p.Focus() ? p.Focus()->objectName().toStdString() : std::string("-"); };
    auto* hint = form->findChild<QLabel*>("Label1_7");
    auto* sjabloon = form->findChild<QLineEdit*>("MaskEdBox1_0");
    auto* rekening = form->findChild<QLineEdit*>("Text1_7");
    ASSERT_TRUE(hint && sjabloon && rekening);
    EXPECT_FALSE(hint->isVisible()) << "the F4 hint waits for a list";
    p.Typ("SPAAR");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(), "Combo1_0");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text().toStdString(), "Druk op F4 voor de keuzelijst");
    for (int i = 0; i < tegenIndex(1090); ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    for (int i = 0; i < 3; ++i) // kind N
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return); // numbering "J"
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return); // "ING-BANK MT940"
    ASSERT_EQ(naam(), "Text1_7") << p.Banner();
    EXPECT_FALSE(hint->isVisible());

    // Typed keys, and what the template box and the account box then show.
    struct Geval {
        const char* toetsen;
        const char* sjabloon;
        const char* focus;
    } gevallen[] = {
        { "ingb", "INGB.AAAA.####.####.##", "MaskEdBox1_0" },
        { "q", "QAAA.AAAA.####.####.##", "MaskEdBox1_0" }, // opened again: it starts anew
        { "NL12INGBX0", "NL12.INGB.0###.####.##", "MaskEdBox1_0" }, // X has no digit place
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        if (naam() != "Text1_7") {
            // Up to the bank-format list and Enter there: the account box again.
            p.Toets(Qt::Key_Up);
            ASSERT_EQ(naam(), "Combo1_3");
            p.Toets(Qt::Key_Return);
            ASSERT_EQ(naam(), "Text1_7");
        }
        // Capitals with Shift held, as on a keyboard.
        for (const char* c = g.toetsen; *c; ++c) {
            if (*c >= 'A' && *c <= 'Z')
                p.Toets(Qt::Key_A + (*c - 'A'), Qt::ShiftModifier);
            else
                p.Typ(QString(QChar(*c)));
        }
        EXPECT_EQ(sjabloon->text().toStdString(), g.sjabloon);
        EXPECT_EQ(naam(), g.focus);
        EXPECT_FALSE(rekening->isVisible());
    }
    // Backspace empties the place before the cursor; Enter gives the account box the text
    // with zeros, and its 22 characters enable the save button.
    p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(sjabloon->text().toStdString(), "NL12.INGB.####.####.##");
    p.Typ("1");
    p.Toets(Qt::Key_Return);
    EXPECT_FALSE(sjabloon->isVisible());
    EXPECT_TRUE(rekening->isVisible());
    EXPECT_EQ(rekening->text().toStdString(), "NL12.INGB.1000.0000.00");
    EXPECT_EQ(naam(), "Command1_1");

    // Up in the template box goes back to the bank-format list.
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(), "Combo1_2");
    p.Toets(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(naam(), "Combo1_3");
    p.Toets(Qt::Key_Return);
    p.Typ("A");
    ASSERT_EQ(naam(), "MaskEdBox1_0");
    p.Toets(Qt::Key_Up);
    EXPECT_EQ(naam(), "Combo1_3");
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
    EXPECT_TRUE(db::DatabaseConnectie().query("SELECT 1 FROM TABELC WHERE BOEK='SPAAR'").empty());
}

// The first mouse choice after a list gets the focus confirms it as Enter does; once a
// key was pressed in the list, a mouse choice only selects.
TEST(DagboekScherm, AMouseChoiceConfirmsAListUntilAKeyIsPressedInIt)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&] { return p.Focus() ? p.Focus()->objectName().toStdString() : std::string("-"); };
    auto vak = [&](int i) {
        return form->findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text().toStdString();
    };
    p.Typ("KLIK");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(), "Combo1_0");
    kiesMetMuis(p, form->findChild<QComboBox*>("Combo1_0"), tegenIndex(1090));
    EXPECT_EQ(vak(3), "1090");
    ASSERT_EQ(naam(), "Combo1_1");
    p.Toets(Qt::Key_Down);
    kiesMetMuis(p, form->findChild<QComboBox*>("Combo1_1"), 3);
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1_1")->currentText().toStdString(), "N = Normaal");
    EXPECT_EQ(naam(), "Combo1_1") << "after a key the choice waits for Enter";
    EXPECT_EQ(vak(4), "");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(vak(4), "N");
    EXPECT_EQ(naam(), "Combo1_2");
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
}

// A list dropping down and closing again, or the bar, never takes the keys from it: the F4
// hint stays, and a key pressed in the list still keeps a later mouse choice waiting for Enter.
TEST(DagboekScherm, AListThatDropsDownAndClosesKeepsItsHintAndItsKeyPressed)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    auto naam = [&] { return p.Focus() ? p.Focus()->objectName().toStdString() : std::string("-"); };
    auto* hint = form->findChild<QLabel*>("Label1_7");
    auto* lijst = form->findChild<QComboBox*>("Combo1_0");
    ASSERT_TRUE(hint && lijst);
    p.Typ("HINT");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(naam(), "Combo1_0");
    ASSERT_TRUE(hint->isVisible());
    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        p.Toets(Qt::Key_F4);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "F4 opened the list";
        p.Toets(Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        p.Wacht();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(naam(), "Combo1_0");
        EXPECT_TRUE(hint->isVisible());
    }
    // The bar started by Alt and left by Esc takes nothing either.
    p.Toets(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(qobject_cast<QMenuBar*>(p.Focus())) << "the bar holds the keys";
    p.Toets(Qt::Key_Escape);
    ASSERT_EQ(naam(), "Combo1_0");
    EXPECT_TRUE(hint->isVisible());
    kiesMetMuis(p, lijst, tegenIndex(1090));
    EXPECT_EQ(naam(), "Combo1_0") << "after a key the choice waits for Enter";
}

TEST(DagboekScherm, NewJournalsOfEachKindAreDefinedCheckedAndSaved)
{
    tkrtest::Programma p;
    // The opening-balance and invoice journals of DEMO go, so that one of each can be made.
    db::DatabaseConnectie().execute("DELETE FROM TABELC WHERE BOEK IN ('BAL','FAKTUU')");
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    struct Geval {
        const char* naam;
        int64_t tegen;
        int soort; // index in "B", "F", "I", "N", "V"
        int formaat; // -1: not asked
        const char* bank;
        const char* opgeslagen; // BOEK|DB_SOORT|TEGENREKEN|BANK_REKEN|BANKFORMAT, or the banner
    } gevallen[] = {
        { "ABN", 1090, 3, 2, "NL12INGB0001234567", "ABN|N|1090|NL12INGB0001234567|ING-BANK MT940" },
        { "BEGIN", 0, 0, -1, "", "BEGIN|B|0||" },
        { "FACT", 1300, 1, -1, "", "FACT|F|1300||" },
        { "INK2", 7001, 2, -1, "", "INK2|I|7001||" },
        { "VERK2", 8700, 4, -1, "", "VERK2|V|8700||" },
        { "INK3", 1600, 2, -1, "", "U kunt maar 1 dagboek van het soort I met deze tegenrekening invoeren." },
        { "TWEEDE", 1000, 3, -1, "",
            "Er is al een dagboek van het soort N met deze tegenrekening aanwezig." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        definieer(p, g.naam, tegenIndex(g.tegen), g.soort, g.formaat, g.bank);
        db::Recordset rs = db::DatabaseConnectie().query(
            "SELECT BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT FROM TABELC WHERE BOEK=?", { g.naam });
        if (std::string(g.opgeslagen).find('|') == std::string::npos) {
            EXPECT_TRUE(rs.empty());
            EXPECT_EQ(p.Banner(), g.opgeslagen);
            ASSERT_NE(p.Scherm("frmDagBoek"), nullptr) << "the form stays open";
            p.Toets(Qt::Key_Escape);
            p.Toets(Qt::Key_Escape);
            continue;
        }
        ASSERT_FALSE(rs.empty());
        EXPECT_EQ(rs[0].toText() + "|" + rs[1].toText() + "|" + std::to_string(rs[2].toInt()) + "|"
                + rs[3].toText() + "|" + rs[4].toText(),
            g.opgeslagen);
        EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr);
        EXPECT_GT(zoekRij(p, lijst, g.naam), 0) << "the list shows the new journal";
    }
    EXPECT_EQ(
        db::DatabaseConnectie().query("SELECT TEGEN_REKE FROM TABELR WHERE REKEN=1090")[0].toText(), "T");
}

TEST(DagboekScherm, TheCheckGridListsTheUnbalancedJournalsAndClosesOnAKey)
{
    tkrtest::Programma p;
    // What the account check hands the grid.
    boekhouding::Rekeningcontrole controle;
    controle.dagboeken = { "", "KAS", "BANK", "GIRO" };
    controle.verschillen = { Money(), Money::fromCents(-1250), Money(), Money::fromCents(12345678) };
    const char* grid = "frmControleRekeningenNew";
    ASSERT_NE(menu::ToonScherm(schermnaam::ControleRekeningenMet, menu::Opening {}, controle), nullptr);
    p.Wacht();
    EXPECT_EQ(p.Scherm(grid)->windowTitle(), "Dagboekcontrolescherm");
    EXPECT_EQ(rij(p, grid, 0, 2), "Dagboek|Verschil");
    EXPECT_EQ(rij(p, grid, 1, 2), "KAS|-12,50");
    EXPECT_EQ(rij(p, grid, 2, 2), "GIRO|123456,78");
    EXPECT_EQ(p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->Rows(), 3);
    p.Toets(Qt::Key_F1);
    p.Toets(Qt::Key_F5);
    ASSERT_NE(p.Scherm(grid), nullptr) << "F1 and F5 leave it open";
    p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Down);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(grid), nullptr);
}

TEST(DagboekScherm, ThePrintMenuPrintsAndExportsTheJournalOfTheRow)
{
    tkrtest::Programma p;
    boekRegel("KAS", "N", 4300, "2024-03-01");
    Staat().BoekjaarVan = "01-01-2024";
    Staat().BoekjaarTot = "31-12-2024";
    // The print's lines run to column 113: it goes to the word processor at 5 points,
    // not to the preview, which would wrap them at its report size.
    tkrtest::NepBureaublad bureaublad;
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    EXPECT_EQ(p.Scherm(lijst)->windowTitle(), "Dagboekoverzicht voor menu afdrukken");
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_3");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const QWidget* voorbeeld = p.Scherm(schermnaam::Preview);
    EXPECT_TRUE(!voorbeeld || !voorbeeld->isVisible()) << "the print goes past the preview";
    EXPECT_EQ(bureaublad.Aanroepen(), std::vector<std::string> { rtfPad(p) });
    const auto tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("Aantal regels: 1"), std::string::npos) << tekst;
    const auto opgemaakt = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf");
    EXPECT_NE(opgemaakt.find("Courier New"), std::string::npos);
    EXPECT_NE(opgemaakt.find("\\fs10 "), std::string::npos) << "5 points";
    EXPECT_NE(opgemaakt.find("Einde overzicht"), std::string::npos);
    gaNaar(p, lijst, "KAS");
    p.Toets(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_2");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De spreadsheet is aangemaakt");
    const auto csv = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.csv");
    EXPECT_NE(csv.find("4300"), std::string::npos) << csv;
}

TEST(DagboekScherm, TheAccountCheckOpensTheCheckGridOnAnUnbalancedJournal)
{
    tkrtest::Programma p;
    // Cash: an opening balance of 500.00 and a payment of 12.50, while the ledger total
    // of the cash account was never brought up to date (0.00): 487.50 apart.
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG) VALUES "
              "('BAL','B',1,1000,0,'2024-01-01',50000), ('KAS','N',1,4300,1000,'2024-03-01',1250)");
    EXPECT_TRUE(boekhouding::ControleerRekeningen(0).verschil);
    p.Wacht(20);
    const char* grid = "frmControleRekeningenNew";
    ASSERT_NE(p.Scherm(grid), nullptr);
    EXPECT_EQ(rij(p, grid, 1, 2), "KAS|487,50");
    EXPECT_EQ(p.Scherm(grid)->findChild<FlexGrid*>("MSHFlexGrid1")->Rows(), 2)
        << "only the journal that differs";
    EXPECT_EQ(dynamic_cast<lijsten::LijstScherm*>(p.Scherm(grid))->Opdracht(), "menuknop1")
        << "the check grid works under the booking command";
}

// A journal opened for a change shows its own kind and numbering in the lists; Enter
// through the form stores them unchanged (a bank journal stays of kind N).
TEST(DagboekScherm, EnterThroughAChangedJournalKeepsItsKindNumberingAndBankFormat)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    const std::string boek
        = c.query("SELECT BOEK FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=1000")[0].toText();
    c.execute("UPDATE TABELC SET DB_DOC_NR='N', BANKFORMAT='ING-BANK CSV', BANK_REKEN='NL12INGB0001234567' "
              "WHERE BOEK=?",
        { boek });
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    gaNaar(p, lijst, boek);
    p.Scherm(lijst)->findChild<QPushButton*>("Command1_3")->setFocus(); // "Wijzigen"
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    p.Wacht();
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1_1")->currentText().toStdString(), "N = Normaal");
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1_2")->currentText().toStdString(), "N");
    EXPECT_EQ(form->findChild<QComboBox*>("Combo1_3")->currentText().toStdString(), "ING-BANK CSV");
    for (int i = 0; i < 8 && p.Scherm("frmDagBoek"); ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmDagBoek"), nullptr) << p.Banner();
    db::Recordset rs
        = c.query("SELECT DB_SOORT, DB_DOC_NR, BANKFORMAT, BANK_REKEN FROM TABELC WHERE BOEK=?", { boek });
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].toText() + "|" + rs[1].toText() + "|" + rs[2].toText() + "|" + rs[3].toText(),
        "N|N|ING-BANK CSV|NL12INGB0001234567");
}

// The form opened on the list's row shows that journal; closed, it gives the list back
// its grid and buttons, with the focus in the grid.
TEST(DagboekScherm, TheFormOpensOnTheRowsJournalAndGivesTheListItsGridBackWhenItCloses)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    const std::string boek
        = data::Trim(c.query("SELECT BOEK FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=1000")[0].toText());
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    const char* lijst = "frmDagBoekenNew";
    gaNaar(p, lijst, boek);
    auto* grid = p.Scherm(lijst)->findChild<FlexGrid*>("MSHFlexGrid1");
    p.Scherm(lijst)->findChild<QPushButton*>("Command1_3")->setFocus(); // "Wijzigen"
    p.Toets(Qt::Key_Return);
    QWidget* form = p.Scherm("frmDagBoek");
    ASSERT_NE(form, nullptr);
    p.Wacht();
    EXPECT_EQ(data::Trim(form->findChild<QLineEdit*>("Text1_0")->text().toStdString()), boek);
    EXPECT_FALSE(grid->isEnabled()) << "the list waits while the form is open";
    form->findChild<QPushButton*>("Command1_0")->click(); // "&Afsluiten"
    p.Wacht(20);
    ASSERT_EQ(p.Scherm("frmDagBoek"), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    for (QPushButton* k : p.Scherm(lijst)->findChildren<QPushButton*>())
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(p.Scherm(lijst)->isAncestorOf(p.Focus())) << p.Focus()->objectName().toStdString();
}
