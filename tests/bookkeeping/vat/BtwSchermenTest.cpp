// The VAT screens in the running program, worked by keyboard.
#include "bookkeeping/vat/screens/BtwSchermen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"
#include "tests/support/WeigertSluiten.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace tkr;

namespace {

db::Connection& c()
{
    return db::DatabaseConnectie();
}

class BtwSchermen : public ::testing::Test {
protected:
    tkrtest::Programma p;

    // Runs a menu entry as its action runs, also an entry the menu does not show.
    bool kies(const char* ingang)
    {
        const bool gedaan = menu::KiesMenu(ingang);
        p.Wacht();
        return gedaan;
    }
    std::string focusNaam() const
    {
        QWidget* w = p.Focus();
        return w ? w->objectName().toStdString() : std::string();
    }
    void lijn(const char* soort, int64_t reken, int64_t bedrag, const std::string& datum,
        const std::string& oms = "")
    {
        static int64_t regel = 0;
        c().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
            "VALUES (1,?,?,?,?,0,?,0,0,?,?,?,0,0,0,0,0,0)",
            { std::string(soort == std::string("F") ? "FAKTUU" : "INKOOP"), std::string(soort), ++regel,
                reken, std::string(oms.empty() ? "" : "F"), datum, bedrag, oms });
    }
};

TEST_F(BtwSchermen, VatCodesShowTheirAccountsAndOnlyCodesFiveToEightOpen)
{
    ASSERT_TRUE(p.KiesMenu("mnuBTWRekeningen"));
    const std::string s = "frmBTWNew";
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(p.Cel(s, 1, 1), " Af te dragen");
    EXPECT_EQ(p.Cel(s, 3, 1), " Te verrekenen");
    EXPECT_EQ(p.Cel(s, 1, 2), "1701");
    EXPECT_EQ(p.Cel(s, 1, 3), "21");
    EXPECT_EQ(p.Cel(s, 5, 1), " Af te dragen");
    auto* scherm = static_cast<btw::frmBTWNew*>(p.Scherm(s));
    EXPECT_EQ(scherm->Knop(1)->text().toStdString(), "&BTW afhank. van tabel");
    EXPECT_FALSE(scherm->Knop(1)->isEnabled());
    scherm->Knop(3)->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "U kunt de eerste 4 BTW-codes niet aanpassen.");
    scherm->MSHFlexGrid1->setFocus();
    p.Wacht();
    for (int i = 0; i < 4; ++i)
        p.Toets(Qt::Key_Down);
    ASSERT_EQ(scherm->MSHFlexGrid1->Row(), 5);
    scherm->Knop(3)->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_FALSE(scherm->Knop(3)->isEnabled());
    EXPECT_EQ(scherm->Bewerkstaat().Modus, lijsten::Bewerking::Wijzigen);
    // Code 5 gets a new VAT account and a rate: Enter leads to the account; the first
    // Enter on an unknown account makes it in the ledger, the second takes it, and Enter
    // on the rate writes the code's row.
    for (int i = 0; i < 5 && scherm->MSHFlexGrid1->Col() < 2; ++i)
        p.Toets(Qt::Key_Return);
    ASSERT_EQ(scherm->MSHFlexGrid1->Col(), 2);
    p.Typ("1711");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(c().scalar("SELECT NAAMREKENI FROM TABELR WHERE REKEN=1711").toText(), "BTW  Af te dragen");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(scherm->MSHFlexGrid1->Col(), 3);
    p.Typ("9");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De BTW-Rekening is aangepast.");
    const auto w = c().query("SELECT BTW_REK, BTW_PERC12 FROM TABELW WHERE BTW_ID=5");
    EXPECT_EQ(w[0].toInt(), 1711);
    EXPECT_EQ(w[1].toText(), "9");
    EXPECT_EQ(c().scalar("SELECT SOORT FROM TABELR WHERE REKEN=1711").toText(), "P");
    EXPECT_TRUE(scherm->Knop(3)->isEnabled());
}

// The menu "BTW" does not offer the entry (it cannot be chosen there); run as the entry
// runs, the screen works.
TEST_F(BtwSchermen, ARevenueAccountGetsItsCodeByKeys)
{
    QAction* ingang = p.Venster().Menu("mnuInstellingBTWomzetperGrootboekrekening");
    ASSERT_NE(ingang, nullptr);
    EXPECT_FALSE(ingang->isVisible());
    EXPECT_FALSE(p.KiesMenu("mnuInstellingBTWomzetperGrootboekrekening"));
    EXPECT_TRUE(p.Venster().Menu("mnuBTWRekeningen")->isVisible());
    ASSERT_TRUE(kies("mnuInstellingBTWomzetperGrootboekrekening"));
    const std::string s = "frmBTWIndelingNew";
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(p.Cel(s, 1, 0), "8001");
    EXPECT_EQ(p.Cel(s, 1, 2), "");
    auto* scherm = static_cast<btw::frmBTWIndelingNew*>(p.Scherm(s));
    ASSERT_EQ(scherm->MSHFlexGrid1->Col(), 2);
    p.Typ("2");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(c().scalar("SELECT BTW_CODE FROM TABELR WHERE REKEN=8001").toText(), "2");
    EXPECT_EQ(p.Cel(s, 1, 2), "2");
}

TEST_F(BtwSchermen, AQuartersReturnGoesToThePreviewAndTheFile)
{
    lijn("F", 8001, -10000, "2024-02-01", std::string(29, ' ') + "1");
    lijn("F", 1701, -2100, "2024-02-01");
    lijn("I", 1703, 1234, "2024-03-01");
    lijn("I", 1703, 9999, "2024-04-01"); // after the quarter
    const auto boekjaar = c().query("SELECT Boekja_van, Boekja_tot FROM TABELA");
    const std::string jaar = boekjaar[0].toText() + boekjaar[1].toText();
    ASSERT_TRUE(p.KiesMenu("mnuBTWOverZichtBTWOmzet1"));
    const std::string s = "frmBTWOmzet1New";
    auto* scherm = static_cast<btw::BtwOmzetScherm*>(p.Scherm(s));
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(p.Cel(s, 13, 1), "Het berekende bedrag is een geschat en theoretisch bedrag");
    if (auto* raster = p.Scherm(s)->findChild<FlexGrid*>("MSHFlexGrid1")) {
        EXPECT_GT(raster->columnSpan(13 - raster->FixedRows(), 1), 1)
            << "the note reads on over the empty cells";
        EXPECT_EQ(raster->columnSpan(1, 1), 1);
    }
    EXPECT_EQ(focusNaam(), "MaskEdBox1_0");
    p.Typ("01012024");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(focusNaam(), "MaskEdBox1_1");
    p.Typ("31032024");
    EXPECT_EQ(scherm->MaskEdBox1[1]->text().toStdString(), "31-03-2024");
    p.Toets(Qt::Key_Return);
    // Enter in the end date stores the period; the button computes it.
    EXPECT_EQ(c().scalar("SELECT VanDatum FROM TABELA").toText(), "01-01-2024");
    EXPECT_EQ(c().scalar("SELECT TotDatum FROM TABELA").toText(), "31-03-2024");
    EXPECT_EQ(focusNaam(), "Command1_0");
    for (int run = 0; run < 2; ++run) {
        p.Toets(Qt::Key_Return);
        p.Wacht(50);
        EXPECT_TRUE(p.Venster().isEnabled());
        EXPECT_EQ(p.Cel(s, 1, 5), "21");
        EXPECT_EQ(p.Cel(s, 10, 5), "12");
        EXPECT_EQ(p.Cel(s, 12, 5), "9");
        ASSERT_NE(p.Scherm("frmPreview"), nullptr);
        // The preview has the focus, not the screen behind it.
        QWidget* w = p.Focus();
        while (w && w != p.Scherm("frmPreview"))
            w = w->parentWidget();
        EXPECT_NE(w, nullptr);
        if (run == 0)
            scherm->Knop(0)->setFocus();
    }
    std::ifstream f(p.ProgrammaMap() / "Afdruk.csv", std::ios::binary);
    std::stringstream inhoud;
    inhoud << f.rdbuf();
    EXPECT_NE(inhoud.str().find("Periode: 01-01-2024 tot en met 31-03-2024"), std::string::npos);
    auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm("frmPreview"));
    ASSERT_NE(voorbeeld, nullptr);
    EXPECT_EQ(inhoud.str(), voorbeeld->Voorbeeld().Document.tekst);
    const auto na = c().query("SELECT Boekja_van, Boekja_tot FROM TABELA");
    EXPECT_EQ(na[0].toText() + na[1].toText(), jaar);
}

// The return by invoice closes before its preview shows; one that stays (a refused close)
// shows none over it, and once it lets go the next press does.
TEST_F(BtwSchermen, AReturnByInvoiceThatStaysShowsNoPreview)
{
    ASSERT_TRUE(p.KiesMenu("mnuBTWOverZichtBTWOmzet2"));
    const char* naam = "frmBTWOmzet2New";
    auto* scherm = static_cast<btw::BtwOmzetScherm*>(p.Scherm(naam));
    ASSERT_NE(scherm, nullptr);
    scherm->MaskEdBox1[0]->setText("01-01-2024");
    scherm->MaskEdBox1[1]->setText("31-03-2024");
    {
        tkrtest::WeigertSluiten weigert(scherm);
        scherm->Knop(0)->setFocus();
        p.Toets(Qt::Key_Return);
        p.Wacht(50);
        EXPECT_EQ(weigert.Geweigerd(), 1);
        EXPECT_EQ(p.Scherm("frmPreview"), nullptr);
        EXPECT_TRUE(p.Vooraan(naam));
    }
    scherm->Knop(0)->setFocus();
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(naam), nullptr);
    EXPECT_NE(p.Scherm("frmPreview"), nullptr);
}

TEST_F(BtwSchermen, EqualDatesAreRefused)
{
    ASSERT_TRUE(p.KiesMenu("mnuBTWOverZichtBTWOmzet2"));
    auto* scherm = static_cast<btw::BtwOmzetScherm*>(p.Scherm("frmBTWOmzet2New"));
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(p.Cel("frmBTWOmzet2New", 3, 0), "1a");
    scherm->MaskEdBox1[0]->setText("01-01-2024");
    scherm->MaskEdBox1[1]->setText("01-01-2024");
    scherm->Knop(0)->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De begindatum is gelijk aan de einddatum. Pas dit nu aan.");
    EXPECT_EQ(p.Scherm("frmPreview"), nullptr);
}

// Enter on a date in the end box stores the period: with a begin that is no date it is
// refused with its banner, stores nothing and sends the user back to the begin.
TEST_F(BtwSchermen, APeriodWhoseBeginIsNoDateIsNotStored)
{
    c().execute("UPDATE TABELA SET VanDatum='01-01-2024', TotDatum='31-03-2024'");
    struct Geval {
        const char* van;
        bool klik; // the end box reached by a click instead of Tab
        const char* ingang = "mnuBTWOverZichtBTWOmzet1";
        const char* naam = "frmBTWOmzet1New";
    };
    const Geval gevallen[] = { { "81", false }, { "31022024", false }, { "31022024", true },
        { "81", true, "mnuBTWOverZichtBTWOmzet2", "frmBTWOmzet2New" } };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.naam) + " " + g.van + (g.klik ? " click" : " Tab"));
        ASSERT_TRUE(p.KiesMenu(g.ingang));
        auto* scherm = static_cast<btw::BtwOmzetScherm*>(p.Scherm(g.naam));
        ASSERT_NE(scherm, nullptr);
        ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
        p.Typ(g.van);
        if (g.klik) {
            QTest::mouseClick(scherm->MaskEdBox1[1], Qt::LeftButton, {}, QPoint(2, 5));
            p.Wacht();
        } else {
            p.Toets(Qt::Key_Tab);
        }
        ASSERT_EQ(focusNaam(), "MaskEdBox1_1");
        p.Typ("30062024"); // (after Tab the box takes no typing: it keeps its date)
        const std::string tot = scherm->MaskEdBox1[1]->text().toStdString();
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), "De begindatum is geen geldige datum. Pas dit nu aan.");
        EXPECT_EQ(c().scalar("SELECT VanDatum || ' ' || TotDatum FROM TABELA").toText(), "01-01-2024 31-03-2024");
        EXPECT_EQ(focusNaam(), "MaskEdBox1_0");
        EXPECT_FALSE(scherm->Knop(0)->hasFocus());
        // A date typed over the begin stores the period.
        p.Typ("01042024");
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(c().scalar("SELECT VanDatum || ' ' || TotDatum FROM TABELA").toText(), "01-04-2024 " + tot);
        EXPECT_EQ(focusNaam(), "Command1_0");
        c().execute("UPDATE TABELA SET VanDatum='01-01-2024', TotDatum='31-03-2024'");
        scherm->Knop(1)->setFocus();
        p.Toets(Qt::Key_Return); // Afsluiten
        ASSERT_EQ(p.Scherm(g.naam), nullptr);
    }
}

TEST_F(BtwSchermen, IntraCommunitySuppliesPerInvoice)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, BTW_LANDCO, BTW_IDENTI) VALUES (20, 'Müller', 'DE', 'DE1')");
    c().execute(
        "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG) VALUES "
        "('FAKTUU', 'F', 1, 1300, 'D', 20, 2001, '2024-02-01', 10000)");
    ASSERT_TRUE(p.KiesMenu("mnuICLeveringenperafnemerperfactuur"));
    const std::string s = "frmICLeveringenNew";
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(p.Scherm(s)->windowTitle().toStdString(), "IC-Leveringen per Afnemer per Factuur");
    EXPECT_EQ(p.Cel(s, 1, 2), "2001");
    EXPECT_EQ(p.Cel(s, 3, 0), "Totaal");
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm(s), nullptr);
}

// The notes under the VAT overviews and the dates of the supplies per invoice read whole
// at our font: each cell is as wide as its text, a note over the empty cells beside it.
TEST_F(BtwSchermen, NotesAndDatesReadWhole)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, BTW_LANDCO, BTW_IDENTI) VALUES (20, 'Müller', 'DE', 'DE1')");
    c().execute(
        "INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG) VALUES "
        "('FAKTUU', 'F', 1, 1300, 'D', 20, 2001, '2024-10-12', 10000)");
    struct Geval {
        const char* ingang;
        const char* scherm;
        int rij, kolom;
        const char* tekst;
        bool lijst = false;
    };
    const Geval gevallen[] = {
        { "mnuBTWOverZichtBTWOmzet1", "frmBTWOmzet1New", 13, 1,
            "Het berekende bedrag is een geschat en theoretisch bedrag" },
        { "mnuBTWOverZichtBTWOmzet2", "frmBTWOmzet2New", 13, 1, "(*) = theoretisch en geschat bedrag" },
        { "mnuICLeveringenperafnemerperfactuur", "frmICLeveringenNew", 1, 3, "12-10-2024", true },
    };
    for (const Geval& g : gevallen) {
        ASSERT_TRUE(p.KiesMenu(g.ingang)) << g.ingang;
        p.Wacht(20);
        QWidget* scherm = p.Scherm(g.scherm);
        ASSERT_NE(scherm, nullptr) << g.scherm;
        auto* raster = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
        ASSERT_EQ(raster->TextMatrix(g.rij, g.kolom), g.tekst);
        const QRect cel = raster->visualRect(raster->model()->index(g.rij - raster->FixedRows(), g.kolom));
        EXPECT_LE(raster->KolomBreedteVoor(QString::fromUtf8(g.tekst)), cel.width() + 1) << g.tekst;
        // A list without notes: every column but the hidden ID reads whole, its head included.
        for (int k = 0; g.lijst && k + 1 < raster->Cols(); ++k)
            EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*raster, k), "") << g.scherm << ", kolom " << k;
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm));
        p.Wacht(20);
    }
}

} // namespace

// The keys both VAT master screens take before their controls: help on the buttons,
// the edit box put back on the cell after Enter, Page Down and the double quote that
// open a line for a change, and Esc on the first line that closes.
TEST_F(BtwSchermen, ScreenKeysBeforeTheControls)
{
    enum class Vanaf { Raster, Knop0, Knop3 };
    struct Geval {
        const char* naam;
        const char* menu;
        const char* scherm;
        int omlaag; // Down presses in the grid first
        bool dicht; // the line is not opened: no edit mode, no cell being edited
        Vanaf vanaf;
        std::vector<int> toetsen; // Qt keys; Qt::Key_QuoteDbl is typed as a character
        const char* help; // the help topic shown, or none
        bool open; // the screen is still open
        lijsten::Bewerking modus; // the screen's edit mode afterwards
        int rij; // the grid's current row afterwards
    };
    const std::vector<Geval> gevallen = {
        { "F1 on Afsluiten", "mnuBTWRekeningen", "frmBTWNew", 0, false, Vanaf::Knop0, { Qt::Key_F1 },
            "BTW-Rekeningen.htm", true, lijsten::Bewerking::Geen, 1 },
        { "F1 on Wijzigen", "mnuBTWRekeningen", "frmBTWNew", 0, false, Vanaf::Knop3, { Qt::Key_F1 },
            "BTW-Rekeningen.htm", true, lijsten::Bewerking::Geen, 1 },
        { "Page Down on a closed line", "mnuInstellingBTWomzetperGrootboekrekening", "frmBTWIndelingNew", 1,
            true, Vanaf::Raster, { Qt::Key_PageDown }, nullptr, true, lijsten::Bewerking::Wijzigen, 2 },
        { "double quote on a closed line", "mnuInstellingBTWomzetperGrootboekrekening", "frmBTWIndelingNew",
            1, true, Vanaf::Raster, { Qt::Key_QuoteDbl }, nullptr, true, lijsten::Bewerking::Wijzigen, 2 },
        { "Esc on line 2", "mnuInstellingBTWomzetperGrootboekrekening", "frmBTWIndelingNew", 1, false,
            Vanaf::Raster, { Qt::Key_Escape }, nullptr, true, lijsten::Bewerking::Wijzigen, 1 },
        { "Esc on line 1", "mnuInstellingBTWomzetperGrootboekrekening", "frmBTWIndelingNew", 0, false,
            Vanaf::Raster, { Qt::Key_Escape }, nullptr, false, lijsten::Bewerking::Geen, 1 },
    };
    // Three revenue accounts, so that there is a second line to go to; it has code 2.
    for (int64_t r : { 8002, 8003 })
        c().execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV, BTW_CODE) "
                    "SELECT ?, 'Omzet', SOORT, GROEP, 0, 0, '2' FROM TABELR WHERE REKEN=8001",
            { r });
    std::vector<std::string> topics;
    shell::HuidigeOmgeving().toonHelp
        = [&](const std::string&, const std::string& t) { topics.push_back(t); };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        topics.clear();
        ASSERT_TRUE(kies(g.menu));
        auto* scherm = static_cast<lijsten::LijstScherm*>(p.Scherm(g.scherm));
        ASSERT_NE(scherm, nullptr);
        scherm->MSHFlexGrid1->setFocus();
        p.Wacht();
        for (int i = 0; i < g.omlaag; ++i)
            p.Toets(Qt::Key_Down);
        if (g.dicht) {
            scherm->Bewerkstaat().Modus = lijsten::Bewerking::Geen;
            scherm->Bewerkstaat().CelBewerken = 0;
        }
        if (g.vanaf != Vanaf::Raster)
            scherm->Knop(g.vanaf == Vanaf::Knop0 ? 0 : 3)->setFocus();
        p.Wacht();
        for (int k : g.toetsen) {
            if (k == Qt::Key_QuoteDbl)
                p.Typ("\"");
            else
                p.Toets(k);
        }
        EXPECT_EQ(topics, g.help ? std::vector<std::string> { g.help } : std::vector<std::string> {});
        if (!g.open) {
            EXPECT_EQ(p.Scherm(g.scherm), nullptr);
            continue;
        }
        ASSERT_EQ(p.Scherm(g.scherm), scherm);
        EXPECT_EQ(scherm->Bewerkstaat().Modus, g.modus);
        EXPECT_EQ(scherm->MSHFlexGrid1->Row(), g.rij);
        // The edit box stands on the current line, in the column the grid editor keeps.
        EXPECT_EQ(scherm->MSHFlexGrid1->Col(), scherm->Bewerkstaat().HuidigeKolom);
        // The double quote is typed, and starts the cell's text anew.
        if (g.toetsen.front() == Qt::Key_QuoteDbl) {
            EXPECT_EQ(scherm->clsmshflexgrid->EditBox()->text(), "\"");
        }
    }
}
