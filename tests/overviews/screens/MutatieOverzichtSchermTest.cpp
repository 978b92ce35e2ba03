#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/screens/frmBalans1New.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "overviews/screens/SchermOmgeving.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Facturering.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/overviews/screens/FactuurMaken.h"
#include "tests/support/SchermTest.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tkr;

constexpr const char* kOverzicht = "frmMutatieOverZichtNew";

class MutatieOverzichtSchermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db::DatabaseConnectie();
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        Staat().BoekjaarVan = Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
        DecimaalTeken = ".";
        // Cash lines on account 4300 against the cash account 1000.
        for (int n : { 3, 5, 8 })
            c.execute(
                "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, "
                "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
                "VALUES (1, 'KAS', 'N', ?, 4300, 1000, '', 0, 0, ?, ?, ?, 0, 0, 0, 0, 0)",
                { n, "2024-01-1" + std::to_string(n), n * 1000 - 10000 * (n == 5),
                    "kantoor " + std::to_string(n) });
    }
    FlexGrid* raster() { return p.Scherm(kOverzicht)->findChild<FlexGrid*>("MSHFlexGrid1"); }
    std::string totaal(int r, int k) { return p.Cel(kOverzicht, r, k, "MSHFlexGrid2"); }
    // The command the overview keeps.
    std::string opdracht() { return static_cast<lijsten::LijstScherm*>(p.Scherm(kOverzicht))->Opdracht(); }
    // Enter on the current row opens it in the booking screen; End and Esc close that again.
    void heenEnTerug(int rij, const std::string& regel)
    {
        while (raster()->Row() < rij)
            p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        ASSERT_NE(p.Scherm("frmBalans1New"), nullptr) << p.Banner();
        EXPECT_FALSE(p.Scherm(kOverzicht)->isVisible());
        // The line handed over is the booking screen's line in hand, under the cursor.
        auto* scherm = static_cast<boeking::frmBalans1New*>(p.Scherm("frmBalans1New"));
        EXPECT_EQ(scherm->editor().Opdracht(), "menuknop1");
        EXPECT_EQ(scherm->editor().TerugOpdracht(), opdracht());
        EXPECT_EQ(scherm->editor().Regel().REGEL, regel);
        EXPECT_EQ(p.Cel("frmBalans1New", scherm->MSHFlexGrid1->Row(), boeking::kRegel), regel);
        EXPECT_EQ(scherm->Dagboek().code, "KAS");
        p.Toets(Qt::Key_End);
        p.Toets(Qt::Key_Escape);
        p.Wacht(20);
        ASSERT_EQ(p.Scherm("frmBalans1New"), nullptr) << p.Banner();
        ASSERT_TRUE(p.Scherm(kOverzicht)->isVisible());
        EXPECT_EQ(raster()->Row(), rij);
    }

    tkrtest::Programma p;
};

TEST_F(MutatieOverzichtSchermTest, EnterOpensTheLineInTheBookingScreenAndEscComesBackOnTheSameRow)
{
    ASSERT_TRUE(p.KiesMenu("mnuMutatiesMutatieOverzicht"));
    lijsttest::gaNaar(p, lijsttest::kGrootboek, "4300");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm(kOverzicht), nullptr);
    EXPECT_EQ(lijsttest::rij(p, kOverzicht, 1, 7), "KAS|3|0|0|13-01-2024|30.00|kantoor 3");
    EXPECT_EQ(p.Cel(kOverzicht, 2, 5), "-50.00");
    EXPECT_EQ(p.Cel(kOverzicht, 3, 1), "8");
    EXPECT_EQ(totaal(0, 5), "110.00");
    EXPECT_EQ(totaal(1, 5), "-50.00");
    EXPECT_EQ(totaal(1, 6), "Per saldo:" + std::string(14 + 5, ' ') + "60.00");

    heenEnTerug(2, "5");
    EXPECT_EQ(opdracht(), "menuknop31");
    EXPECT_EQ(p.Cel(kOverzicht, 2, 1), "5");

    // Esc closes the overview and shows the ledger list it came from.
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kOverzicht), nullptr);
    ASSERT_NE(p.Scherm(lijsttest::kGrootboek), nullptr);
    EXPECT_TRUE(p.Scherm(lijsttest::kGrootboek)->isVisible());
}

TEST_F(MutatieOverzichtSchermTest, TheSearchFollowsTheTypedTextAndSurvivesAVisitToTheBookingScreen)
{
    ASSERT_TRUE(p.KiesMenu("mnuMutatieZoekennaarMutatieRegels"));
    p.Wacht(20);
    auto* vak = p.Scherm(kOverzicht)->findChild<QLineEdit*>("Text1_0");
    ASSERT_NE(vak, nullptr);
    EXPECT_EQ(p.Focus(), vak);
    EXPECT_EQ(p.Cel(kOverzicht, 0, 2), "Reken");
    p.Typ("KANTOOR");
    EXPECT_EQ(raster()->Rows(), 4);
    EXPECT_EQ(totaal(1, 6), "Per saldo:" + std::string(14 + 5, ' ') + "60.00");
    p.Typ(" 8");
    EXPECT_EQ(raster()->Rows(), 2);
    EXPECT_EQ(p.Cel(kOverzicht, 1, 1), "8");
    // No line holds the text: one empty row, totals 0.
    p.Typ("x");
    EXPECT_EQ(lijsttest::rij(p, kOverzicht, 1, 7), "||||||");
    EXPECT_EQ(totaal(0, 5), "0.00");
    p.Toets(Qt::Key_Backspace);
    p.Toets(Qt::Key_Down);
    EXPECT_NE(p.Focus(), vak) << "Down goes to the grid";
    heenEnTerug(1, "8");
    EXPECT_EQ(opdracht(), "menuknop33");
    EXPECT_EQ(vak->text(), "KANTOOR 8");
    EXPECT_EQ(p.Cel(kOverzicht, 1, 1), "8");
    // Esc in the box closes the screen; no list follows.
    vak->setFocus();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kOverzicht), nullptr);
    EXPECT_EQ(p.Scherm(lijsttest::kGrootboek), nullptr);
}

// The overview searches as it was opened to, whatever command is in hand when it shows
// again: the search is repeated, not an account's lines read.
TEST_F(MutatieOverzichtSchermTest, ShownAgainUnderAnotherCommandItStillSearches)
{
    ASSERT_TRUE(p.KiesMenu("mnuMutatieZoekennaarMutatieRegels"));
    p.Wacht(20);
    p.Typ("KANTOOR 8");
    ASSERT_EQ(raster()->Rows(), 2);
    {
        module1ext::SchermVenster(p.Scherm(kOverzicht))->hide();
        menu::ToonSchermVoor(kOverzicht, "menuknop31");
        p.Wacht(20);
    }
    EXPECT_EQ(opdracht(), "menuknop33");
    EXPECT_EQ(raster()->Rows(), 2);
    EXPECT_EQ(p.Cel(kOverzicht, 1, 1), "8");
    EXPECT_EQ(p.Focus(), p.Scherm(kOverzicht)->findChild<QLineEdit*>("Text1_0"));
}

// A line found by its text shows what it books on its own account, whichever account's
// overview was open before: the cash line on 4300 that the overview of the cash account
// 1000 shows as -30.00 is +30.00 in the search.
TEST_F(MutatieOverzichtSchermTest, TheSearchSignsEveryLineByItsOwnAccountAfterAnotherAccountsOverview)
{
    ASSERT_TRUE(p.KiesMenu("mnuMutatiesMutatieOverzicht"));
    lijsttest::gaNaar(p, lijsttest::kGrootboek, "1000");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm(kOverzicht), nullptr);
    EXPECT_EQ(p.Cel(kOverzicht, 1, 5), "-30.00");
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(p.Scherm(kOverzicht), nullptr);

    ASSERT_TRUE(p.KiesMenu("mnuMutatieZoekennaarMutatieRegels"));
    p.Wacht(20);
    p.Typ("kantoor");
    ASSERT_EQ(raster()->Rows(), 4);
    EXPECT_EQ(p.Cel(kOverzicht, 1, 5), "30.00");
    EXPECT_EQ(p.Cel(kOverzicht, 2, 5), "-50.00");
    EXPECT_EQ(totaal(0, 5), "110.00");
    EXPECT_EQ(totaal(1, 5), "-50.00");
}

// An account picked in a picker while the overview waits behind the booking screen does
// not change the account the overview reads again when it shows: its caption and its
// lines stay those of the account it was opened on.
TEST_F(MutatieOverzichtSchermTest, AnAccountPickedMeanwhileLeavesTheOverviewOnItsOwnAccount)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
        "VALUES (1, 'KAS', 'N', 9, 4200, 1000, '', 0, 0, '2024-01-20', 700, 'zaag', 0, 0, 0, 0, 0)");
    ASSERT_TRUE(p.KiesMenu("mnuMutatiesMutatieOverzicht"));
    lijsttest::gaNaar(p, lijsttest::kGrootboek, "4300");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm(kOverzicht), nullptr);
    const QString titel = p.Scherm(kOverzicht)->windowTitle();
    const std::string eerste = lijsttest::rij(p, kOverzicht, 1, 7);

    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmBalans1New"), nullptr) << p.Banner();
    const auto lijn = std::make_shared<lijsttest::ProefLijn>();
    {
        ASSERT_NE(grootboek::ToonRekeningKiezer(lijn, 0, 4200), nullptr);
        p.Wacht();
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
    }
    ASSERT_EQ(lijn->reken, "4200");
    ASSERT_EQ(p.Scherm(lijsttest::kGrootboek), nullptr) << "the picker closed";

    p.Scherm("frmBalans1New")->findChild<FlexGrid*>("MSHFlexGrid1")->setFocus();
    p.Toets(Qt::Key_End);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(p.Scherm("frmBalans1New"), nullptr) << p.Banner();
    ASSERT_TRUE(p.Scherm(kOverzicht)->isVisible());
    EXPECT_EQ(p.Scherm(kOverzicht)->windowTitle(), titel);
    EXPECT_EQ(raster()->Rows(), 4);
    EXPECT_EQ(lijsttest::rij(p, kOverzicht, 1, 7), eerste);
}

// The debtor line of an invoice found by its subject opens the invoice's lines; Esc there
// brings the overview back on the same row, with its own code and the focus on its grid.
TEST_F(MutatieOverzichtSchermTest, AnInvoiceLineOpensTheInvoiceLinesAndEscComesBack)
{
    overzichttest::MaakFactuur();
    ASSERT_TRUE(p.KiesMenu("mnuMutatieZoekennaarMutatieRegels"));
    p.Wacht(20);
    auto* vak = p.Scherm(kOverzicht)->findChild<QLineEdit*>("Text1_0");
    p.Typ("LEVERING");
    ASSERT_EQ(raster()->Rows(), 2) << "the debtor line";
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm(schermnaam::FactuurenArtikelen), nullptr) << p.Banner();
    EXPECT_FALSE(p.Scherm(kOverzicht)->isVisible());
    EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 1, 2), "1");
    EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 1, 6), "25.00");
    EXPECT_NE(p.Scherm(schermnaam::FactuurenArtikelen)->windowTitle().indexOf("Jansen BV"), -1);
    {
        // A screen opened over the lines may leave its own code behind.
        p.Toets(Qt::Key_Escape);
        p.Wacht(20);
    }
    ASSERT_EQ(p.Scherm(schermnaam::FactuurenArtikelen), nullptr);
    ASSERT_TRUE(p.Scherm(kOverzicht)->isVisible());
    EXPECT_EQ(opdracht(), "menuknop33");
    EXPECT_EQ(raster()->Row(), 1);
    EXPECT_NE(p.Focus(), vak) << "the grid, not the search box";
    EXPECT_EQ(vak->text(), "LEVERING");
}

// Back from an invoice's lines the grid has the focus; what is typed then is a new search
// text, typed as fast as a user does: it lands in the box, and the grid follows it.
TEST_F(MutatieOverzichtSchermTest, TypedAfterAnInvoicesLinesTheSearchBoxTakesTheKeys)
{
    overzichttest::MaakFactuur();
    ASSERT_TRUE(p.KiesMenu("mnuMutatieZoekennaarMutatieRegels"));
    p.Wacht(20);
    auto* vak = p.Scherm(kOverzicht)->findChild<QLineEdit*>("Text1_0");
    p.Typ("LEVERING");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm(schermnaam::FactuurenArtikelen), nullptr) << p.Banner();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_TRUE(p.Scherm(kOverzicht)->isVisible());
    ASSERT_NE(p.Focus(), vak);
    for (int i = 0; i < 8; ++i)
        p.Toets(Qt::Key_Backspace);
    EXPECT_EQ(vak->text().toStdString(), "");
    p.TypVooruit("Kantoor");
    p.Wacht(20);
    EXPECT_EQ(p.Focus(), vak);
    EXPECT_EQ(vak->text().toStdString(), "Kantoor");
    EXPECT_EQ(raster()->Rows(), 4);
    EXPECT_EQ(p.Cel(kOverzicht, 3, 1), "8");
}

// The lines screen still loaded on one invoice, opened by an overview on another, shows
// that other invoice: the invoice reaches the loaded screen.
TEST_F(MutatieOverzichtSchermTest, TheLoadedInvoiceLinesShowTheNextInvoiceTheOverviewOpens)
{
    overzichttest::MaakFactuur(1, 2000);
    overzichttest::MaakFactuur(2, 3000);
    QWidget overzicht;
    overzichten::SchermOmgeving omgeving(overzicht, "menuknop33");
    struct Geval {
        const char* nummer;
        const char* bedrag;
    };
    for (const Geval g : { Geval { "1", "25.00" }, Geval { "2", "37.50" } }) {
        SCOPED_TRACE(g.nummer);
        facturen::FactuurContext f;
        f.FactuurNummer = g.nummer;
        omgeving.ToonFactuurRegels(f, "menuknop33", "menuknop33");
        p.Wacht(20);
        QWidget* regels = p.Scherm(schermnaam::FactuurenArtikelen);
        ASSERT_NE(regels, nullptr) << p.Banner();
        EXPECT_TRUE(regels->windowTitle().startsWith(QString("Artikelen voor Factuur ") + g.nummer + " van"))
            << regels->windowTitle().toStdString();
        EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 1, 6), g.bedrag);
    }
}

} // namespace
