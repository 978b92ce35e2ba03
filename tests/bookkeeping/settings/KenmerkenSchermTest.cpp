// The settings editor of the administration, typed by keys.
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "platform/db/Database.h"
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

} // namespace
