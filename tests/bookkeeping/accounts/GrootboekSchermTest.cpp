// The ledger accounts screen in its roles, worked by keyboard in the real program on
// the administration DEMO.
#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/accounts/screens/frmGrootboekenNew.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/screens/DagboekSchermen.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/support/SchermTest.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace tkr;
using namespace tkr::lijsttest;

namespace {

// What the progress bar looked like each time it was shown.
struct Getoond {
    QWidget* ouder;
    QRect plaats;
    int waarde;
};

class ToonTeller : public QObject {
public:
    std::vector<Getoond> getoond;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* b = static_cast<QProgressBar*>(o);
            getoond.push_back({ b->parentWidget(), b->geometry(), b->value() });
        }
        return false;
    }
};

} // namespace

TEST(GrootboekScherm, ABookkeeperEntersChangesAndDeletesAccountsByKeyboardWithTheRefusals)
{
    tkrtest::Programma p;
    boekRegel("MEMORI", "N", 4000, "2024-03-01");
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(rij(p, kGrootboek, 1, 8), "100|Grond en gebouwen|A|1|0,00|0,00||1");

    // Insert jumps to "Invoeren"; the new line is typed field by field, the kind and the
    // group from their drop-downs, and Enter on "Rel" stores it.
    p.Toets(Qt::Key_Insert);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_1");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Invoeren);
    typVelden(p, { "4010", "Telefoon", "K", "43", "", "", "" });
    EXPECT_EQ(p.Banner(), "De grootboekrekening 4010 Telefoon is aangemaakt/aangepast.");
    EXPECT_EQ(p.BannerKleur(), QColor(0, 255, 0));
    EXPECT_EQ(rekening(4010), "Telefoon|K|43|");

    // A number out of range and a number that exists are refused in the number column.
    struct Geval {
        const char* nummer;
        const char* melding;
    } gevallen[] = {
        { "0", "Het rekeningnummer moet een getal van 1 tot en met 99999 zijn." },
        { "1000", "Dit sleutelveld bestaat al. Voer een andere waarde in." },
    };
    for (const Geval& g : gevallen) {
        p.Toets(Qt::Key_Insert);
        p.Toets(Qt::Key_Return);
        p.Typ(g.nummer);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), g.melding) << g.nummer;
        verlaatRegel(p);
    }
    EXPECT_EQ(rekening(1000), "Kas|A|10|") << "the existing account is left alone";

    // A second debtors' control account is refused and nothing is stored.
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    typVelden(p, { "1310", "Debiteuren buitenland", "A", "13", "", "", "D" });
    EXPECT_EQ(p.Banner(), "Er kan maar een D worden ingevoerd in het rekeningschema.");
    EXPECT_EQ(rekening(1310), "(geen)");
    verlaatRegel(p);

    // "Wijzigen" (a click) and Enter through the line change the name of an account.
    gaNaar(p, kGrootboek, "4100");
    QTest::mouseClick(p.Scherm(kGrootboek)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(p.Modus(), lijsten::Bewerking::Wijzigen);
    p.Toets(Qt::Key_Return);
    p.Typ("Uitbesteed werk");
    for (int i = 0; i < 6; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De grootboekrekening 4100 Uitbesteed werk is aangemaakt/aangepast.");
    EXPECT_EQ(rekening(4100), "Uitbesteed werk|K|41|");
    verlaatRegel(p);

    // A booked account, a VAT account and a counter-account stay; another takes two presses,
    // and a key in between withdraws the first.
    const std::pair<const char*, const char*> geweigerd[] = {
        { "4000", "Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt." },
        { "1701", "U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd." },
        { "1020", "U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen." },
    };
    for (const auto& [nummer, melding] : geweigerd) {
        gaNaar(p, kGrootboek, nummer);
        p.Toets(Qt::Key_Delete);
        ASSERT_EQ(p.Focus()->objectName(), "Command1_2") << nummer;
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), melding);
        p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
        p.Wacht();
    }
    EXPECT_EQ(rekening(4000), "Loonkosten|K|40|");
    gaNaar(p, kGrootboek, "4200");
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(
        p.Banner(), "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    p.Toets(Qt::Key_I); // to "Invoeren": the pending delete is withdrawn
    p.Toets(Qt::Key_V);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4200), "Gereedschapskosten|K|42|") << "asked again, nothing deleted";
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rekening(4200), "(geen)");
    EXPECT_EQ(zoekRij(p, kGrootboek, "4200"), -1);
}

TEST(GrootboekScherm, CtrlTurnsChangeIntoPrintAndThePrintListsTheAccountsAsShown)
{
    tkrtest::Programma p;
    tkrtest::NepBureaublad bureaublad;
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    // The search box narrows the list to the names that hold the text.
    p.Toets(Qt::Key_F3);
    ASSERT_EQ(p.Focus()->objectName(), "Text3");
    p.Typ("KOST");
    auto* grid = s->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_GT(grid->Rows(), 2);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(QString::fromStdString(grid->TextMatrix(r, 1)).toLower().indexOf("kost"), -1) << r;
    EXPECT_EQ(rij(p, kGrootboek, 1, 8), "4000|Loonkosten|K|40|0,00|0,00||1");
    p.Toets(Qt::Key_Escape);
    EXPECT_FALSE(s->findChild<QLineEdit*>("Text3")->isVisible());

    // Ctrl, pressed in the grid.
    p.Toets(Qt::Key_Control);
    auto* knop = s->findChild<QPushButton*>("Command1_3");
    ASSERT_EQ(knop->text(), "Af&drukken");
    p.Toets(Qt::Key_Insert); // to the buttons
    p.Toets(Qt::Key_D);
    ASSERT_EQ(p.Focus(), knop);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(bureaublad.Aanroepen(), std::vector<std::string> { rtfPad(p) });
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const std::string tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("\tGrootBoeken"), std::string::npos);
    EXPECT_NE(tekst.find("4000      Loonkosten"), std::string::npos) << tekst.substr(0, 800);
    EXPECT_EQ(tekst.find("Kas "), std::string::npos) << "only the rows of the search";
}

// Letters typed faster than the list takes them search in the order typed: the first
// letter sorts the list on the name and lets the waiting events run, and the letters typed
// meanwhile wait until it is done instead of being handled inside it.
TEST(GrootboekScherm, LettersTypedAheadSearchTheNameInTheOrderTyped)
{
    const struct {
        const char* getypt;
        const char* naam;
    } gevallen[] = { { "kr", "Kruisposten" }, { "kas", "Kas" }, { "ve", "Vermogen begin boekjaar" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        tkrtest::Programma p;
        ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
        p.TypVooruit(g.getypt);
        p.Wacht(20);
        EXPECT_EQ(p.Cel(kGrootboek, huidigeRij(p, kGrootboek), 1), g.naam);
    }
}

TEST(GrootboekScherm, TheScreenKeepsKeysOutOfTheCellsWhileBrowsingAndTheNumberColumnTakesOnlyButtonLetters)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"));
    auto* s = qobject_cast<grootboek::frmGrootboekenNew*>(p.Scherm(kGrootboek));
    ASSERT_NE(s, nullptr);
    FlexGrid* grid = s->MSHFlexGrid1;

    // The characters the screen lets through to the cell being typed, by edit mode.
    using B = lijsten::Bewerking;
    struct Teken {
        lijsten::Bewerking modus;
        int teken;
        bool door;
    } tekens[] = {
        { B::Geen, '0', false },
        { B::Geen, '9', false },
        { B::Geen, 'A', false },
        { B::Geen, 'Z', false },
        { B::Geen, 'k', true },
        { B::Geen, '-', true },
        { B::Verwijderen, '5', false },
        { B::Afdrukken, 'K', false },
        { B::Invoeren, '5', true },
        { B::Invoeren, 'K', true },
        { B::Wijzigen, '9', true },
        { B::Wijzigen, 'Z', true },
        { B::Invoeren, vk::Enter, false },
        { B::Wijzigen, vk::Tab, false },
        { B::Geen, vk::Escape, false },
    };
    for (const Teken& t : tekens) {
        s->Bewerkstaat().Modus = t.modus;
        int teken = t.teken;
        s->Form_KeyPress(teken);
        EXPECT_EQ(teken, t.door ? t.teken : 0) << "'" << lijsten::Tekst(t.modus) << "' " << t.teken;
    }

    // Typed while browsing, a capital still seeks the account by its name and a digit
    // changes nothing: the keys work, their characters stay out of the cells.
    gaNaar(p, kGrootboek, "100");
    p.Typ("5");
    EXPECT_EQ(rij(p, kGrootboek, grid->Row(), 2), "100|Grond en gebouwen");
    p.Typ("K"); // the first name at or after "K"
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), "Kantoorkosten");
    EXPECT_EQ(s->clsmshflexgrid->EditBox()->text(), "Kantoorkosten");

    // A letter pressed on the grid itself: in the number column only the letters of the
    // buttons and the drop-downs reach the grid, and "I" and "W" clear the banner.
    int bijRaster = 0;
    auto rasterToets = grid->KeyDown;
    grid->KeyDown = [&](int& k, int shift) {
        ++bijRaster;
        if (rasterToets)
            rasterToets(k, shift);
    };
    struct Letter {
        int kolom;
        Qt::Key toets;
        bool bijRaster;
        bool bannerWeg;
    } letters[] = {
        { 0, Qt::Key_X, false, false },
        { 0, Qt::Key_B, false, false },
        { 0, Qt::Key_K, false, false },
        { 0, Qt::Key_A, true, false },
        { 0, Qt::Key_D, true, false },
        { 0, Qt::Key_T, true, false },
        { 0, Qt::Key_I, true, true },
        { 0, Qt::Key_W, true, true },
        { 1, Qt::Key_X, true, false },
        { 1, Qt::Key_W, true, false },
    };
    for (const Letter& l : letters) {
        grid->setCol(l.kolom);
        lijsten::Groen("melding");
        bijRaster = 0;
        QTest::keyPress(grid, l.toets);
        EXPECT_EQ(bijRaster, l.bijRaster ? 1 : 0) << l.kolom << " " << char(l.toets);
        EXPECT_EQ(p.Banner() == "melding", !l.bannerWeg) << l.kolom << " " << char(l.toets);
    }
    grid->KeyDown = rasterToets;
}

TEST(GrootboekInstellingen, PreviousYearVatAccountAndSignAreStoredOneByOneAndTheFirstCloseChecksTheColumn)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenGrootboekRekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rij(p, kGrootboek, 0, 8), "Reken|Omschrijving|Totaal|Vorig jaar|BTWRek|+/-|Rel|ID");
    std::string knoppen;
    for (int i = 0; i < 4; ++i)
        knoppen += s->findChild<QPushButton*>("Command1_" + QString::number(i))->text().toStdString() + " ";
    EXPECT_EQ(knoppen, "&Afsluiten &VorigJaar &BTWReken &PlusofMin ");
    auto* grid = s->findChild<FlexGrid*>("MSHFlexGrid1");
    EXPECT_EQ(grid->Col(), 3) << "the previous-year column";
    // Enter stores the column's value and goes down the list.
    for (int i = 0; i < 100 && grid->TextMatrix(grid->Row(), 0) != "4300"; ++i)
        p.Toets(Qt::Key_Return);
    const int rij4300 = grid->Row();
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT SUM(BEDRAGV) FROM TABELR").toDouble(), 0.0);
    p.Typ("12,5");
    p.Toets(Qt::Key_Return);
    db::Connection& c = db::DatabaseConnectie();
    auto instelling = [&](int64_t reken) {
        db::Recordset rs
            = c.query("SELECT BEDRAGV, BTWReken, PlusofMin FROM TABELR WHERE REKEN=?", { reken });
        return Money::fromDouble(rs[0].toDouble()).toText() + "|" + std::to_string(rs[1].toInt()) + "|"
            + rs[2].toText();
    };
    EXPECT_EQ(instelling(4300), "12.50|0|");
    EXPECT_EQ(p.Cel(kGrootboek, rij4300, 3), "12,50");
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), "4400") << "on to the next account";

    // The VAT account and the sign are stored for the accounts the cursor went on to.
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_2"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(grid->Col(), 4);
    p.Typ("1701");
    p.Toets(Qt::Key_Return);
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    ASSERT_EQ(grid->Col(), 5);
    ASSERT_EQ(grid->TextMatrix(grid->Row(), 0), "4500");
    p.Typ("-");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(instelling(4400), "0.00|1701|");
    EXPECT_EQ(instelling(4500), "0.00|0|-");

    // The column does not sum to 0: the first close stays with the message, the second closes.
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    p.Wacht();
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(p.Banner(),
        "Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel -12,50 groot.");
    QTest::mouseClick(s->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
}

TEST(GrootboekMutaties, TheMutationsOfTheListedAccountsGoToTheSpreadsheetAndTheWordProcessor)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    c.execute(
        "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, BTW_REK, DATUM, BEDRAG, BTW_BEDRAG, "
        "RELAT, FAKTUUR, OMSCHRIJV) VALUES ('INKOOP','I',1,4300,1600,1701,'2024-03-01',10000,2100,5,77,"
        "'Papier; wit')");
    tkrtest::NepBureaublad bureaublad;
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenMutatiesRekeningen"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    auto* invoeren = s->findChild<QPushButton*>("Command1_1");
    EXPECT_TRUE(invoeren->isVisible() && !invoeren->isEnabled()) << "in sight but disabled";
    p.Toets(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_2");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(bureaublad.Aanroepen(), std::vector<std::string> { csvPad(p) });
    std::string uit;
    ASSERT_EQ(tkrtest::runProgram({ "/usr/bin/python3", "-c",
                                      "import csv,sys\n"
                                      "for r in csv.reader(open(sys.argv[1], newline='', encoding='cp1252'), "
                                      "delimiter=sys.argv[2]):\n"
                                      " print('|'.join(r))",
                                      (p.ProgrammaMap() / "Afdruk.csv").string(), LijstScheidingsteken },
                  &uit),
        0)
        << uit;
    for (const char* regel : { "1|INKOOP|01-03-2024|5|77|100,00||4300|Papier; wit",
             "1|INKOOP|01-03-2024|5|77||-121,00|1600|Papier; wit",
             "1|INKOOP|01-03-2024|5|77|21,00||1701|Papier; wit", "Saldo  |Kantoorkosten|||||100,00",
             "Aantal regels: |3||Debet: |121,00||Credit: |-121,00||saldo: 0,00" })
        EXPECT_NE(uit.find(regel), std::string::npos) << regel << "\n" << uit;

    p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(p.Focus()->objectName(), "Command1_3");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(bureaublad.Aanroepen(), (std::vector<std::string> { csvPad(p), rtfPad(p) }));
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const std::string tekst = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.txt");
    EXPECT_NE(tekst.find("MUTATIE-OVERZICHT"), std::string::npos);
    EXPECT_NE(tekst.find("Saldo  Kantoorkosten"), std::string::npos);
    EXPECT_NE(tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf").find("Courier New"), std::string::npos);
}

TEST(GrootboekMutaties, BothOutputsShowTheHomeProgressBarOverStatusPanel3AndHideItAfterwards)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    for (int i = 1; i <= 3; ++i)
        c.execute(
            "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, BTW_REK, DATUM, BEDRAG, BTW_BEDRAG, "
            "RELAT, FAKTUUR, OMSCHRIJV) VALUES ('INKOOP','I',"
            + std::to_string(i) + ",4300,1600,1701,'2024-03-01',10000,2100,5,77,'Papier')");
    tkrtest::NepBureaublad bureaublad;
    auto* thuis = boekhouding::frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    QProgressBar* balk = thuis->ProgressBar1;
    ToonTeller teller;
    balk->installEventFilter(&teller);
    std::vector<int> waarden;
    QObject::connect(balk, &QProgressBar::valueChanged, [&](int w) { waarden.push_back(w); });

    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenMutatiesRekeningen"));
    const struct {
        Qt::Key toets;
        const char* knop;
    } gevallen[] = { { Qt::Key_E, "Command1_2" }, { Qt::Key_W, "Command1_3" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knop);
        teller.getoond.clear();
        waarden.clear();
        p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
        p.Wacht();
        p.Toets(g.toets, Qt::AltModifier);
        ASSERT_EQ(p.Focus()->objectName(), g.knop);
        p.Toets(Qt::Key_Return);

        QStatusBar* status = p.Venster().statusBar();
        const QWidget* panel3 = p.Venster().Panel(3);
        ASSERT_EQ(teller.getoond.size(), 1u);
        const Getoond& t = teller.getoond.front();
        EXPECT_EQ(t.ouder, status);
        EXPECT_EQ(t.plaats,
            QRect(panel3->mapTo(status, QPoint(0, 0)).x(), ui::TwipsNaarPixels(50),
                panel3->width() - ui::TwipsNaarPixels(30), status->height() - ui::TwipsNaarPixels(65)));
        EXPECT_EQ(t.waarde, 0);
        // Three lines touch the accounts 1600, 1701 and 4300 each: the bar moves on per
        // account, and only while the estimate of nine lines is above the count.
        EXPECT_EQ(balk->maximum(), 9);
        EXPECT_EQ(waarden, (std::vector<int> { 0, 3, 6 }));
        EXPECT_FALSE(balk->isVisible());
        EXPECT_EQ(balk->parentWidget(), status) << "it stays in the status bar";
    }
    balk->removeEventFilter(&teller);
}

TEST(GrootboekMutaties, AnAccountWithARelationKindOpensItsRelationListForTheOverview)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuMutatiesMutatieOverzicht"));
    QWidget* s = p.Scherm(kGrootboek);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "MutatieOverzicht op Regelnummer-Volgorde");
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(s->findChild<QPushButton*>("Command1_" + QString::number(i))->isVisible());
    gaNaar(p, kGrootboek, "1600");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    auto* relaties = dynamic_cast<relaties::RelatieLijstScherm*>(p.Scherm("frmCrediteurenNew"));
    ASSERT_NE(relaties, nullptr);
    EXPECT_FALSE(s->isVisible()) << "the list waits out of sight";
    // The overview opened from that list takes the list's kind, and the account the list
    // was handed.
    EXPECT_EQ(std::string(relaties->lijst().gegevens().letter), "C");
    EXPECT_EQ(relaties->lijst().overzichtRekening(), 1600);
}

TEST(GrootboekKiezer, TheBookingLineGetsTheChosenAccountUnlessItIsACashJournalsCounterAccount)
{
    tkrtest::Programma p;
    const auto gedeeld = std::make_shared<ProefLijn>();
    ProefLijn& lijn = *gedeeld;
    lijn.dagboekSoort = "I";
    boekingsStaat();

    // Opened on the number typed in the line: Enter hands number and name over.
    ASSERT_NE(grootboek::ToonRekeningKiezer(gedeeld, 0, 4200), nullptr);
    p.Wacht();
    EXPECT_EQ(p.Scherm(kGrootboek)->windowTitle(), "");
    EXPECT_EQ(p.Cel(kGrootboek, huidigeRij(p, kGrootboek), 0), "4200");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.reken + " " + lijn.naam, "4200 Gereedschapskosten");
    EXPECT_EQ(lijn.staat, "Invoeren/8");
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    EXPECT_TRUE(lijn.gesloten.empty());
    EXPECT_EQ(std::string(lijsten::Tekst(boekingsRaster.Modus)) + "/" + std::to_string(boekingsRaster.KeuzeKolom), "Invoeren/8");

    // The cash journal's account 1000 is refused in a purchase journal: the line gets
    // its account back and the list stays; Esc closes it without a choice.
    boekingsStaat();
    lijn.reken = "4300";
    ASSERT_NE(grootboek::ToonRekeningKiezer(gedeeld, 0, 1000), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.");
    EXPECT_EQ(lijn.hersteld, 1);
    EXPECT_EQ(lijn.reken, "4300");
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    p.Scherm(kGrootboek)->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(lijn.gesloten, std::vector<int> { 1 });
    EXPECT_EQ(std::string(lijsten::Tekst(boekingsRaster.Modus)) + "/" + std::to_string(boekingsRaster.KeuzeKolom), "Invoeren/8");

    // In the opening balance it may be taken; a line that warns once takes it at the
    // second Enter.
    boekingsStaat();
    lijn.dagboekSoort = "B";
    lijn.weigeringen = 1;
    ASSERT_NE(grootboek::ToonRekeningKiezer(gedeeld, 0, 1000), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr) << "the line refused once";
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.reken + " " + lijn.naam, "1000 Kas");
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);

    // A letter typed in the booking line starts the search on the name.
    boekingsStaat();
    ASSERT_NE(grootboek::ToonRekeningKiezer(gedeeld, 'r', 0), nullptr);
    p.Wacht();
    const std::string naam = p.Cel(kGrootboek, huidigeRij(p, kGrootboek), 1);
    EXPECT_EQ(naam.substr(0, 1), "R") << naam;
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(lijn.naam, naam);
}

// Down in the account cell of the booking screen opens the account list as its
// picker; the chosen account lands in the line and the booking screen has the focus
// again (the home screen, which fills the work area, does not come in front of it).
TEST(GrootboekKiezer, FromTheBookingScreenTheChosenAccountLandsInTheLineWhichKeepsTheFocus)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    gaNaar(p, "frmDagBoekenNew", "INKOOP");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Down);
    ASSERT_NE(p.Scherm(kGrootboek), nullptr);
    EXPECT_EQ(p.Scherm(kGrootboek)->windowTitle(), "");
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(kGrootboek), nullptr);
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr);
    EXPECT_EQ(p.Cel("frmBalans1New", 1, 1) + "|" + p.Cel("frmBalans1New", 1, 2), "800|Autopark");
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(p.Scherm("frmBalans1New")->isAncestorOf(p.Focus()));
    // The line stays unfinished; the next test starts without it.
}
