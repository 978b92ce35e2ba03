// An invoice made with the keys only in the running program: the header with the debtor
// from the debtor list, articles at VAT codes 1, 2 and 0 (one discounted), a free text on
// a revenue account and a credit line, then the print screen and the invoice text.
// Afterwards the booking file holds the invoice's lines, the invoice adds up to 0.00, the
// numbering is whole and the ledger totals are those of the booking lines.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Artikelen.h"
#include "schermnamen/Facturering.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace tkr;

class FactuurSchermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db::DatabaseConnectie();
        c.execute("INSERT INTO TABELD (NUM, NAAM, ADRES, PC, PLAATS, DEB_N_AFDR) "
                  "VALUES (1234, 'Jansen BV', 'Dorpsstraat 1', '1234 AB', 'Ergens', 'J')");
        c.execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
            "VALUES (3, 'MEMORI', 'N', 1, 4300, 0, '', 0, 0, '2024-03-01', 1000, 'Papier', 0, 0, 0, 0, 0)");
        c.execute("UPDATE TABELR SET BEDRAG=10 WHERE REKEN=4300");
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        auto rs = c.query("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT='F'");
        Staat().HuidigDagboek = { data::Trim(rs[0].toText()), "F", std::to_string(rs[1].toInt()), "0", "" };
        Staat().HuidigeMenuknop = "menuknop1";
    }

    void enter(const QString& tekst = {})
    {
        if (!tekst.isEmpty())
            p.Typ(tekst);
        p.Toets(Qt::Key_Return);
        p.Wacht(30);
    }

    // One line: the article picked from the article list (Enter on the empty row opens it
    // on its first article; Down moves to the next), quantity, price (empty: the
    // article's), discount, VAT code.
    void artikel(int omlaag, const char* aantal, const char* prijs, const char* korting, const char* code)
    {
        enter();
        ASSERT_NE(p.Scherm(schermnaam::Artikelen), nullptr) << "geen artikelkeuze";
        for (int i = 0; i < omlaag; ++i)
            p.Toets(Qt::Key_Down);
        enter();
        ASSERT_EQ(p.Scherm(schermnaam::Artikelen), nullptr);
        for (const char* veld : { aantal, prijs, korting, code })
            enter(veld);
        ASSERT_EQ(p.Banner().find("Deze combinatie"), std::string::npos) << p.Banner();
    }

    tkrtest::Programma p;
};

TEST_F(FactuurSchermTest, EenVerkoopGefactureerdMetToetsen)
{
    menu::ToonScherm(schermnaam::FactuurKiezen);
    p.Wacht(50);
    auto* nummer = qobject_cast<QLineEdit*>(p.Focus());
    ASSERT_NE(nummer, nullptr);
    EXPECT_EQ(nummer->text(), "1");
    EXPECT_EQ(p.Cel(schermnaam::FactuurKiezen, 0, 2), "Nieuwe Factuur");
    {
        // The caption names the booking period whole, within the screen's width.
        QWidget* kop = p.Scherm(schermnaam::FactuurKiezen);
        const QString titel = kop->windowTitle();
        EXPECT_TRUE(titel.startsWith("Factuur Kiezen ")) << titel.toStdString();
        EXPECT_TRUE(titel.endsWith(QString::fromStdString(
            " Boekingsperiode:  " + Staat().BoekjaarVan + " tot " + Staat().BoekjaarTot)));
        EXPECT_LE(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titel),
            ui::OntwerpGrootte(kop).width() - ui::TwipsNaarPixels(300))
            << titel.toStdString();
    }
    enter(); // the number
    enter(); // an empty debtor field: the debtor list
    ASSERT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
    enter(); // the debtor under the cursor
    EXPECT_EQ(p.Cel(schermnaam::FactuurKiezen, 2, 2), "Jansen BV");
    EXPECT_EQ(p.Cel(schermnaam::FactuurKiezen, 5, 2), "1234 AB  Ergens");
    enter(); // the delivery debtor is the debtor
    p.Toets(Qt::Key_Home);
    enter("15032024");
    enter("Levering maart");
    ASSERT_NE(p.Scherm(schermnaam::FactuurenArtikelen), nullptr) << p.Banner();

    artikel(0, "2", "12.5", "0", "1");
    artikel(1, "3", "", "10", "2");
    artikel(0, "1", "", "0", "0");
    // A free text on revenue account 8700, the seventh revenue account.
    p.Toets(Qt::Key_F5);
    enter("Voorrijkosten");
    for (int i = 0; i < 6; ++i)
        p.Toets(Qt::Key_Down);
    enter();
    enter("17.50");
    enter("1");
    artikel(1, "-1", "", "0", "1"); // a credit line

    // The free text opened again: its accounts come up on the account it is booked on.
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    enter();
    enter();
    p.Wacht(30);
    auto* rekeningen = p.Scherm(schermnaam::FactuurenArtikelen)->findChild<FlexGrid*>("MSHFlexGrid3");
    ASSERT_TRUE(rekeningen->isVisible());
    EXPECT_EQ(rekeningen->TextMatrix(rekeningen->Row(), 0), "8700");
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);

    auto& c = db::DatabaseConnectie();
    const auto som = [&](const std::string& waar) {
        return c.scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE " + waar).toInt();
    };
    // The line kinds of an invoice: one debtor line, the VAT lines, five lines of the invoice.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='F'").toInt(), 5);
    EXPECT_EQ(
        c.scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND COALESCE(SUBADMIN,'')=''").toInt(), 2);
    EXPECT_EQ(
        c.scalar("SELECT OMSCHRIJV FROM TABELB WHERE REKEN=8700").toText(), "Voorrijkosten                1");
    EXPECT_EQ(som("DB_SOORT='F'"), 0);
    // 2024: 21 % and 9 %; 27.50 at code 1, 40.50 at code 2, 10.00 at code 0.
    EXPECT_EQ(som("REKEN=1701"), -578);
    EXPECT_EQ(som("REKEN=1702"), -365);
    EXPECT_EQ(som("REKEN=1300"), 8743);
    const int64_t regels = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    EXPECT_EQ(c.scalar("SELECT MAX(REGEL) FROM TABELB").toInt(), regels);
    EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT REGEL) FROM TABELB").toInt(), regels);
    for (auto rs = c.query("SELECT B.REKEN, SUM(B.BEDRAG), ROUND(R.BEDRAG*100) FROM TABELB B "
                           "JOIN TABELR R ON R.REKEN=B.REKEN GROUP BY B.REKEN");
         !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs[2].toInt(), rs[1].toInt()) << "rekening " << rs[0].toInt();

    // The picker closed with Esc leaves the row empty and the lines taking the keys.
    enter();
    ASSERT_NE(p.Scherm(schermnaam::Artikelen), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(30);
    EXPECT_EQ(p.Scherm(schermnaam::Artikelen), nullptr);
    auto* raster = p.Scherm(schermnaam::FactuurenArtikelen)->findChild<QWidget*>("MSHFlexGrid1");
    EXPECT_TRUE(raster->isEnabled());
    EXPECT_TRUE(p.Scherm(schermnaam::FactuurenArtikelen)->isAncestorOf(p.Focus()));
    EXPECT_EQ(qobject_cast<FlexGrid*>(raster)->Col(), 0);
    // Opened again, the picker takes the keys.
    enter();
    ASSERT_NE(p.Scherm(schermnaam::Artikelen), nullptr);
    EXPECT_TRUE(p.Scherm(schermnaam::Artikelen)->isAncestorOf(p.Focus()));
    p.Toets(Qt::Key_Escape);
    p.Wacht(30);
    ASSERT_EQ(p.Scherm(schermnaam::Artikelen), nullptr);

    // The picker leaves the line in change mode: Esc ends that, and Esc in the empty row
    // then closes the lines; the print screen shows the invoice.
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(schermnaam::FactuurAfdrukken), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    ASSERT_NE(p.Scherm(schermnaam::FactuurAfdrukken), nullptr);
    // Amounts show with the user's decimal mark.
    const auto punt = [](std::string t) {
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    };
    EXPECT_EQ(punt(p.Cel(schermnaam::FactuurAfdrukken, 13, 4)), "87.43");
    p.Toets(Qt::Key_F); // to "&Factuur Afdrukken "
    enter();
    const std::string tekst = punt(AfdrukTekst);
    EXPECT_NE(tekst.find("Deb.nr.: 1234\r\nFactuur: 1\r\n"), std::string::npos);
    EXPECT_NE(
        tekst.find("   -1.00    omschrijving van artikel 2         15.00  stuks       0.00     -15.00  H"),
        std::string::npos);
    EXPECT_NE(tekst.find("Factuurbedrag" + std::string(63, ' ') + "87.43"), std::string::npos);
}

} // namespace
