// The bank statement import screen, opened from the journal list in telebanking mode.
#include "bookkeeping/bankimport/screens/frmTeleBanking.h"

#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "tests/bookkeeping/accounts/LijstSchermTest.h"
#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

using namespace tkr;

namespace {

namespace fs = std::filesystem;

TEST(TeleBankingScherm, TheJournalListOpensTheImportWhichPostsAndMovesTheDate)
{
    tkrtest::Programma p;
    auto& c = db::DatabaseConnectie();
    // BANK_REKEN matches the account in the :25: line of the statement below, and DATUM is the
    // date the screen first shows, as 01-01-2023.
    c.execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT, DATUM) VALUES "
              "('RABO','N',1020,'NL11RABO0123456789','RABOBANK MT940','2023-01-01')");
    // The folder and statement must exist before the screen opens, because the file list is
    // checked without any refresh.
    const fs::path map = p.ProgrammaMap() / "telebank" / "RABOBANK";
    fs::create_directories(map);
    {
        std::ofstream f(map / "0301.940", std::ios::binary);
        // The two entries lie on either side of the start date typed later: 31 December 2023 for
        // 100,00 and 5 January 2024 for 50,00. From 01-01-2024 only the second counts, hence one
        // imported booking.
        f << ":20:X\r\n:25:NL11RABO0123456789 EUR\r\n:61:231231C000000000100,00N541EREF\r\nNL22\r\n"
             ":86:/REMI/betaling\r\nx\r\n:61:240105D000000000050,00N541EREF\r\nNL33\r\n:86:/REMI/"
             "kosten\r\ny\r\n"
             ":62F:C\r\n";
    }
    ASSERT_TRUE(p.KiesMenu("mnuTeleBanking"));
    lijsttest::gaNaar(p, "frmDagBoekenNew", "RABO");
    p.Toets(Qt::Key_Return);
    QWidget* scherm = p.Scherm("frmTeleBanking");
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr);
    EXPECT_EQ(p.Cel("frmTeleBanking", 1, 0), "RABOBANK");
    EXPECT_EQ(p.Cel("frmTeleBanking", 1, 1), "SWI");
    auto* bestanden = scherm->findChild<QListWidget*>("File1");
    ASSERT_EQ(bestanden->count(), 1);
    EXPECT_EQ(bestanden->item(0)->text(), "0301.SWI") << "a .940 file takes the ending .SWI";
    auto* datum = scherm->findChild<ui::MaskEdit*>("MaskEdBox1");
    EXPECT_EQ(datum->masker().Tekst(), "01-01-2023");

    // The date field has the keys from the start: a new date, Enter, Enter on Importeren.
    EXPECT_EQ(p.Focus(), datum);
    // Only digits are typed; the mask supplies the dashes.
    p.Typ("01012024");
    EXPECT_EQ(datum->masker().Tekst(), "01-01-2024");
    // The file is already selected without a click, so the keyboard alone can complete the import.
    EXPECT_EQ(bestanden->currentRow(), 0);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Focus(), scherm->findChild<QPushButton*>("Command1_1"));
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Er zijn 1 RABOBANK-boekingen geimporteerd in de administratie.");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE S='RABO' AND ART_NUMMER=-2").toInt(), 1);
    EXPECT_EQ(datum->masker().Tekst(), "06-01-2024") << "the date moves to the day after the newest line";
    // The newest line is of 5 January, so the field moves to 06-01-2024 and the journal row stores
    // the same day in ISO form.
    EXPECT_EQ(c.scalar("SELECT DATUM FROM TABELC WHERE BOEK='RABO'").toText(), "2024-01-06");

    // Enter on a file in the list leads to the date field.
    bestanden->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Focus(), datum);

    // "Verwijder" asks first, then reports its count.
    auto* verwijder = scherm->findChild<QLabel*>("Label2_1");
    // The answer is set before the click, since the question comes up while the click is handled.
    // After No the imported line must still be there.
    p.BeantwoordBox(ui::vbNo);
    QTest::mouseClick(verwijder, Qt::LeftButton);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE S='RABO'").toInt(), 1);
    p.BeantwoordBox(ui::vbYes);
    QTest::mouseClick(verwijder, Qt::LeftButton);
    // Stops the test here if no box was shown, because back() on an empty container is undefined.
    ASSERT_FALSE(p.Boxen().empty());
    EXPECT_EQ(p.Boxen().back(), "Wilt u alle boekingsregels van dagboek RABO verwijderen?");
    EXPECT_EQ(p.Banner(), "Er zijn 1 boekingsregels verwijderd.");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE S='RABO'").toInt(), 0);

    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmTeleBanking"), nullptr);
}

} // namespace
