/*
 * Runs the invoice check through the program's own screens and compares what its grid, total field
 * and banner show with booking lines written straight into the database. A test first books lines
 * whose amounts do or do not cancel per invoice, then has the fixture walk from the menu entry
 * through the journal list to the check. From there it presses keys and looks at which screens
 * remain. The journal found during set-up links these steps: the lines are booked in it and the
 * check is run on it.
 */
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Facturering.h"
#include "shell/menu/Menus.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/overviews/screens/FactuurMaken.h"
#include "tests/support/SchermTest.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tkr;

constexpr const char* kBalans = "frmBalans2New";

class FactuurControleSchermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db::DatabaseConnectie();
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        Staat().BoekjaarVan = Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
        // The tests compare amounts as text, such as 50.00, so the decimal sign has to be fixed.
        DecimaalTeken = ".";
        dagboek = c.scalar("SELECT BOEK FROM TABELC WHERE DB_SOORT='F'").toText();
        // A fatal failure here makes GoogleTest skip the test body, so no line is booked on an
        // empty journal name.
        ASSERT_FALSE(dagboek.empty());
    }
    // The amount is in cents and signed: 12100 and -12100 under one invoice number cancel out.
    // Period, account, relation and date are the same for each line, so an invoice's balance
    // depends on the amounts alone.
    void factuurLijn(int64_t regel, int64_t faktuur, int64_t bedrag)
    {
        db::DatabaseConnectie().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, "
            "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) VALUES (3, ?, 'F', ?, "
            "8000, 0, 'D', 1, ?, '2024-02-01', ?, 'factuur', 0, 2, 0, 0, 0)",
            { dagboek, regel, faktuur, bedrag });
    }
    // The invoice check chosen from its menu entry on the invoice journal.
    void controleer()
    {
        ASSERT_TRUE(p.KiesMenu("mnuFacturenControleFacturen"));
        p.Wacht(20);
        lijsttest::gaNaar(p, "frmDagBoekenNew", dagboek);
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        ASSERT_NE(p.Scherm(kBalans), nullptr) << p.Banner();
    }

    std::string dagboek;
    tkrtest::Programma p;
};

TEST_F(FactuurControleSchermTest, TheUnbalancedInvoiceIsListedWithItsRunningBalanceAndEscCloses)
{
    // Invoice 11 sums to 0 and stays off the list. Invoice 12 keeps 5000 - 4000 = 1000 cents, so
    // its two rows carry the running balances 50.00 and 10.00, the last being the total as well.
    factuurLijn(1, 11, 12100);
    factuurLijn(2, 11, -12100);
    factuurLijn(3, 12, 5000);
    factuurLijn(4, 12, -4000);
    controleer();
    EXPECT_EQ(p.Scherm(kBalans)->windowTitle(), "Overzicht Facturen met boekingsverschillen");
    EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr) << "the journal list goes";
    EXPECT_EQ(lijsttest::rij(p, kBalans, 0, 3), "FacNr|Klant|Datum");
    EXPECT_EQ(lijsttest::rij(p, kBalans, 1, 11), "12|1|01-02-2024|3|50.00|2.00|0.00|8000||factuur|50.00");
    EXPECT_EQ(p.Cel(kBalans, 2, 10), "10.00");
    EXPECT_EQ(p.Scherm(kBalans)->findChild<QLineEdit*>("Text3_1")->text().toStdString(),
        "10.00" + std::string(8, ' '));
    EXPECT_EQ(p.Banner().find("evenwicht"), std::string::npos);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kBalans), nullptr);
}

// Enter on a listed line opens that invoice's lines in place of the check; closing them
// writes the totals back, so the invoice balances, and nothing reopens the check.
TEST_F(FactuurControleSchermTest, EnterOpensTheInvoiceLinesAndTheirCloseWritesTheTotalsBack)
{
    overzichttest::MaakFactuur();
    auto& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELB SET BEDRAG=BEDRAG+100 WHERE FAKTUUR=1 AND SUBADMIN='D'");
    const auto saldo = [&] { return c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE FAKTUUR=1").toInt(); };
    // A sum of exactly 100 cents shows that the made invoice balanced before and that the update
    // raised a single line.
    ASSERT_EQ(saldo(), 100);
    controleer();
    ASSERT_EQ(p.Cel(kBalans, 1, 0), "1");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(kBalans), nullptr);
    ASSERT_NE(p.Scherm(schermnaam::FactuurenArtikelen), nullptr) << p.Banner();
    EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 1, 6), "25.00");
    EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 0, 4, "MSHFlexGrid4"), "Incl.: 30.25");
    // Return goes to the widget with the focus, so the button needs it first.
    p.Scherm(schermnaam::FactuurenArtikelen)->findChild<QWidget*>("Command1_0")->setFocus(); // "&Afsluiten"
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(schermnaam::FactuurenArtikelen), nullptr);
    EXPECT_EQ(saldo(), 0);
    EXPECT_EQ(p.Scherm(kBalans), nullptr);
}

TEST_F(FactuurControleSchermTest, AllBalancedListsNothingAndSaysSo)
{
    factuurLijn(1, 11, 12100);
    factuurLijn(2, 11, -12100);
    controleer();
    EXPECT_EQ(p.Cel(kBalans, 1, 0), "");
    EXPECT_EQ(p.Banner(), "Alle facturen zijn in evenwicht.");
    // With a filled list this key replaces the check by the invoice's lines; here the check must
    // stay open.
    p.Toets(Qt::Key_Return); // nothing to open
    p.Wacht(20);
    EXPECT_NE(p.Scherm(kBalans), nullptr);
}

} // namespace
