// The settings editor of the administration, typed by keys.
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/ui/Toepassing.h"
#include "tests/support/SchermTest.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tkr;
using boekhouding::frmAdministratieKenmerken;

namespace {

// The firm's VAT number keeps its letters wherever they stand: with and without the
// country code, and the B of a Dutch number.
TEST(KenmerkenScherm, TheFirmsVatNumberIsStoredAsTyped)
{
    tkrtest::Programma p;
    p.Wacht(50);
    for (const char* nummer : { "001122334B01", "NL001122334B01" }) {
        SCOPED_TRACE(nummer);
        ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
        auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
        ASSERT_NE(e, nullptr);
        // A booking year within its period, so that the editor stores.
        e->Text1[0]->setText("2026");
        e->Text1[1]->setText("01-01-2026");
        e->Text1[2]->setText("31-12-2026");
        e->Text1[15]->setFocus();
        p.Wacht();
        p.Typ(nummer);
        p.Toets(Qt::Key_Return);
        e->Command1[1]->setFocus();
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
        EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT BTW_NUMMER FROM TABELA").toText(), nummer);
        p.Toets(Qt::Key_Escape);
        p.Wacht();
    }
}

// A booking period typed wrong keeps the editor open when it closes; the screen reset of
// another menu entry stops at it, the entry goes no further, the program goes on with the
// period as stored and the editor keeps what was typed.
TEST(KenmerkenScherm, APeriodTypedWrongStaysInTheEditorWhenAnotherEntryIsChosen)
{
    tkrtest::Programma p;
    p.Wacht(50);
    const std::string opgeslagen = Staat().AdministratieKenmerken.BoekjaarVan;
    ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(p.Focus(), e->Text1[1]);
    p.Typ("81");
    const QString getypt = e->Text1[1]->text();
    ASSERT_EQ(getypt.left(2), "81");

    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarVan, opgeslagen);
    EXPECT_NE(p.Banner(), ui::FoutTekst());
    EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr) << "the entry goes no further";
    ASSERT_EQ(p.Scherm("frmAdministratieKenmerken"), e) << "the editor keeps its typing";
    EXPECT_EQ(e->Text1[1]->text(), getypt);
}

} // namespace
