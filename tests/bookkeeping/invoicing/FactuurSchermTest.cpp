// An invoice made with the keys only in the running program: the header with the debtor
// from the debtor list, articles at VAT codes 1, 2 and 0 (one discounted), a free text on
// a revenue account and a credit line, then the print screen and the invoice text.
// Afterwards the booking file holds the invoice's lines, the invoice adds up to 0.00, the
// numbering is whole and the ledger totals are those of the booking lines.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/invoicing/FactuurKop.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/screens/frmBedrijfslogo.h"
#include "bookkeeping/invoicing/screens/frmFactuurKiezen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditorHulp.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/AppSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Artikelen.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Posten.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "shell/ui/MDIForm1.h"
#include "tests/output/mail/screens/TijdensVerzenden.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace tkr;
namespace fs = std::filesystem;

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
        factuurDagboek = { data::Trim(rs[0].toText()), "F", std::to_string(rs[1].toInt()), "0" };
    }

    // A stored invoice, "Onderhoud" of 01-03-2024, for debtor 5678 Pietersen.
    facturen::FactuurContext slaFactuurOp()
    {
        db::DatabaseConnectie().execute("INSERT INTO TABELD (NUM, NAAM, ADRES, PC, PLAATS) "
                                        "VALUES (5678, 'Pietersen', 'Kerkpad 2', '5678 CD', 'Elders')");
        facturen::FactuurContext opgeslagen;
        opgeslagen.FactuurNummer = *facturen::opslag::VolgendFactuurNummer();
        opgeslagen.Dagboek = factuurDagboek.code;
        opgeslagen.Tegenrekening = opgeslagen.DebiteurenRekening = std::stoll(factuurDagboek.rekening);
        opgeslagen.FactuurDatum = "01-03-2024";
        opgeslagen.HuidigePeriode = 3;
        opgeslagen.FactuurRelatie = opgeslagen.FactuurAfleveradres = 5678;
        opgeslagen.FactuurOmschrijving = "Onderhoud";
        facturen::opslag::MaakFactuur(opgeslagen, true);
        return opgeslagen;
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

    // The header of a new invoice by keys, from the number on: the debtor from the debtor
    // list, the date and the subject; the lines screen opens.
    void kop()
    {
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
    }

    static int64_t som(const std::string& waar)
    {
        return db::DatabaseConnectie()
            .scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE " + waar)
            .toInt();
    }

    // The numbering of the booking file is whole and every ledger total is the sum of its
    // booking lines.
    static void bestandKlopt()
    {
        auto& c = db::DatabaseConnectie();
        const int64_t regels = c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
        EXPECT_EQ(c.scalar("SELECT MAX(REGEL) FROM TABELB").toInt(), regels);
        EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT REGEL) FROM TABELB").toInt(), regels);
        for (auto rs = c.query("SELECT B.REKEN, SUM(B.BEDRAG), ROUND(R.BEDRAG*100) FROM TABELB B "
                               "JOIN TABELR R ON R.REKEN=B.REKEN GROUP BY B.REKEN");
             !rs.eof(); rs.moveNext())
            EXPECT_EQ(rs[2].toInt(), rs[1].toInt()) << "rekening " << rs[0].toInt();
    }

    // Keys that reach the window ahead of everything the program left for later, as keys
    // typed on a loaded machine do: each goes to whatever has the focus when its turn comes.
    void typVoorAlles(const QString& tekst, bool eerstEnterLos = false)
    {
        QWidget* focus = p.Focus();
        ASSERT_NE(focus, nullptr);
        QWindow* venster = focus->window()->windowHandle();
        auto stuur = [venster](QEvent::Type soort, int toets, const QString& t) {
            QCoreApplication::postEvent(
                venster, new QKeyEvent(soort, toets, Qt::NoModifier, t), Qt::HighEventPriority);
        };
        if (eerstEnterLos)
            stuur(QEvent::KeyRelease, Qt::Key_Return, "\r");
        for (QChar c : tekst) {
            stuur(QEvent::KeyPress, c.unicode(), QString(c));
            stuur(QEvent::KeyRelease, c.unicode(), QString(c));
        }
    }

    // Amounts as the grid shows them, with a point for the decimal mark.
    static std::string punt(std::string t)
    {
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    }

    tkrtest::Programma p;
    // The invoice journal the journal list chose.
    Boekingsdagboek factuurDagboek;
};

// A debtor number that does not exist never becomes another debtor: it is refused with
// Enters typed ahead, the list opens only with Down, and a known number then goes on.
TEST_F(FactuurSchermTest, EenOnbekendDebiteurnummerWordtGeweigerd)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    enter(); // the number
    p.Typ("999");
    for (int i = 0; i < 3; ++i)
        p.Toets(Qt::Key_Return);
    p.Wacht(30);
    EXPECT_EQ(p.Scherm("frmDebiteurenNew"), nullptr) << "de lijst opende op een andere debiteur";
    EXPECT_NE(p.Banner().find("Relatie 999 bestaat niet"), std::string::npos) << p.Banner();
    EXPECT_NE(p.Cel(schermnaam::FactuurKiezen, 2, 2), "Jansen BV");
    p.Toets(Qt::Key_Down);
    p.Wacht(30);
    ASSERT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
    enter(); // the debtor under the cursor
    EXPECT_EQ(p.Cel(schermnaam::FactuurKiezen, 2, 2), "Jansen BV");
}

TEST_F(FactuurSchermTest, EenVerkoopGefactureerdMetToetsen)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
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
    ASSERT_NO_FATAL_FAILURE(kop());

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
    bestandKlopt();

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
    EXPECT_EQ(punt(p.Cel(schermnaam::FactuurAfdrukken, 13, 4)), "87.43");
    p.Toets(Qt::Key_F); // to "&Factuur Afdrukken "
    enter();
    auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
    ASSERT_NE(voorbeeld, nullptr);
    const std::string tekst = punt(voorbeeld->Voorbeeld().Document.tekst);
    EXPECT_NE(tekst.find("Deb.nr.: 1234\r\nFactuur: 1\r\n"), std::string::npos);
    EXPECT_NE(
        tekst.find("   -1.00    omschrijving van artikel 2         15.00  stuks       0.00     -15.00  H"),
        std::string::npos);
    EXPECT_NE(tekst.find("Factuurbedrag" + std::string(63, ' ') + "87.43"), std::string::npos);
}

// The article picked and its quantity typed at once on a loaded machine: the keys reach the
// window before, between or after the steps the pick leaves for later (the picker's close,
// the line made ready, the focus handed back to the lines). Wherever they come, they land
// in the quantity the cursor shows, and the line is stored with it.
TEST_F(FactuurSchermTest, EenAantalDatMetDeKeuzeMeeGetyptWordtTelt)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    ASSERT_NO_FATAL_FAILURE(kop());
    QPointer<QWidget> scherm = p.Scherm(schermnaam::FactuurenArtikelen);
    auto* raster = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
    auto& c = db::DatabaseConnectie();
    int regels = 0;
    const auto laatsteAantal = [&] {
        return c.scalar("SELECT SUBSTR(OMSCHRIJV,1,11) FROM TABELB WHERE SUBADMIN='F' ORDER BY REGEL DESC")
            .toText();
    };
    // How many rounds of the program's own later steps run before the keys come.
    for (const int rondes : { 0, 1, 2, 3, 4, 6, 10 }) {
        SCOPED_TRACE("rondes " + std::to_string(rondes));
        enter();
        QWidget* kiezer = p.Scherm(schermnaam::Artikelen);
        ASSERT_NE(kiezer, nullptr);
        ASSERT_TRUE(kiezer->isAncestorOf(p.Focus()));
        QTest::keyPress(p.Focus(), Qt::Key_Return);
        for (int i = 0; i < rondes; ++i)
            QCoreApplication::sendPostedEvents();
        typVoorAlles("10", true);
        p.Wacht(30);
        ASSERT_NE(scherm, nullptr) << "the keys closed the lines";
        ASSERT_EQ(p.Scherm(schermnaam::Artikelen), nullptr);
        const int rij = raster->Row();
        EXPECT_EQ(raster->Col(), 3);
        auto* vak = qobject_cast<QLineEdit*>(p.Focus());
        ASSERT_NE(vak, nullptr) << "the focus is not in an edit box";
        EXPECT_TRUE(scherm->isAncestorOf(vak));
        EXPECT_TRUE(vak->text().startsWith("10")) << vak->text().toStdString();
        enter();
        EXPECT_EQ(punt(raster->TextMatrix(rij, 3)), "10.000");
        enter();
        enter("0");
        enter("1");
        ASSERT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE SUBADMIN='F'").toInt(), ++regels) << p.Banner();
        EXPECT_EQ(laatsteAantal(), "     10.000");
        EXPECT_EQ(raster->Row(), rij + 1);
    }
    // A whole line typed ahead of the screen, the pick of the first article included.
    p.TypVooruit("\r\r7\r\r0\r1\r");
    p.Wacht(50);
    ASSERT_NE(scherm, nullptr);
    EXPECT_EQ(p.Scherm(schermnaam::Artikelen), nullptr);
    ASSERT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE SUBADMIN='F'").toInt(), ++regels) << p.Banner();
    EXPECT_EQ(laatsteAantal(), "      7.000");
    bestandKlopt();
}

// A line of 0.00 between two others, deleted with two presses: the row leaves the grid,
// the cursor's row (drawn over the grid) shows the line that moved up into its place, the
// rows follow the file's numbering and the invoice's totals stay as they were.
TEST_F(FactuurSchermTest, EenRegelVanNulTussenAnderenVerwijderd)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    ASSERT_NO_FATAL_FAILURE(kop());
    artikel(0, "2", "", "0", "1");
    artikel(0, "0", "", "0", "0");
    artikel(1, "3", "", "0", "2");
    QWidget* scherm = p.Scherm(schermnaam::FactuurenArtikelen);
    auto* raster = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
    // The booked rows keep no colour of the cursor, which stands on the empty row.
    ASSERT_EQ(raster->Row(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(raster->CellBackColorAt(r, 1), gridhulp::Plain) << "rij " << r;
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(raster->Row(), 2);
    ASSERT_EQ(punt(raster->TextMatrix(2, 6)), "0.00");
    const std::string totalen = p.Cel(schermnaam::FactuurenArtikelen, 0, 4, "MSHFlexGrid4");

    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(p.Banner(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    p.Toets(Qt::Key_Delete);
    p.Wacht(30);

    auto& c = db::DatabaseConnectie();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='F'").toInt(), 2);
    const auto regelVan = [&](int artikel) {
        return c.scalar("SELECT REGEL FROM TABELB WHERE SUBADMIN='F' AND ART_NUMMER=?", { artikel }).toText();
    };
    std::vector<std::vector<std::string>> rijen;
    for (int r = 1; r < raster->Rows(); ++r)
        rijen.push_back(
            { raster->TextMatrix(r, 0), raster->TextMatrix(r, 2), punt(raster->TextMatrix(r, 6)) });
    EXPECT_EQ(rijen,
        (std::vector<std::vector<std::string>> {
            { regelVan(1), "1", "20.00" }, { regelVan(2), "2", "45.00" }, { "", "", "" } }));
    ASSERT_EQ(raster->Row(), 2);
    // What the user sees on the cursor's row: the overlay and the edit box over the grid.
    const auto overlays = scherm->findChildren<FlexGrid*>(QRegularExpression("^fgFgEdit"));
    ASSERT_EQ(overlays.size(), 1);
    const FlexGrid* cursorRij = overlays.front();
    for (int k = 0; k < raster->Cols(); ++k)
        EXPECT_EQ(cursorRij->TextMatrix(0, k), raster->TextMatrix(2, k)) << "kolom " << k;
    EXPECT_EQ(p.Cel(schermnaam::FactuurenArtikelen, 0, 4, "MSHFlexGrid4"), totalen);
    EXPECT_EQ(som("DB_SOORT='F'"), 0);
    EXPECT_EQ(som("REKEN=1300"), 2000 + 420 + 4500 + 405);
    bestandKlopt();
}

// The second Delete of a line whose delete meets a damaged file asks the repair's question
// and stops: the repair runs, and the invoice keeps all its lines, in the grid and in the
// repaired file, with nothing of the delete done. The old file is kept beside it.
TEST_F(FactuurSchermTest, EenVerwijderingOpEenBeschadigdBestandVraagtHetHerstelEnStopt)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    ASSERT_NO_FATAL_FAILURE(kop());
    artikel(0, "2", "", "0", "1");
    artikel(0, "0", "", "0", "0");
    artikel(1, "3", "", "0", "2");
    QWidget* scherm = p.Scherm(schermnaam::FactuurenArtikelen);
    auto* raster = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(raster->Row(), 2);
    const auto rijen = [&] {
        std::vector<std::string> r;
        for (int i = 1; i < raster->Rows(); ++i)
            r.push_back(raster->TextMatrix(i, 0) + "|" + raster->TextMatrix(i, 2));
        return r;
    };
    const auto voor = rijen();
    auto& c = db::DatabaseConnectie();
    const std::string regelsVoor
        = c.scalar("SELECT group_concat(REGEL || ':' || ART_NUMMER || ':' || BEDRAG, ',') FROM "
                   "(SELECT * FROM TABELB ORDER BY REGEL)")
              .toText();
    p.Toets(Qt::Key_Delete);
    ASSERT_EQ(p.Banner(), "Druk nogmaals om dit artikel definitief te verwijderen.");

    // The booking file's indexes are damaged under the open program; its rows are whole.
    const fs::path bestand = c.path();
    const int64_t pagina = c.scalar("PRAGMA page_size").toInt();
    std::vector<int64_t> wortels;
    for (auto rs = c.query("SELECT rootpage FROM sqlite_master WHERE type='index' AND tbl_name='TABELB'");
         !rs.eof(); rs.moveNext())
        wortels.push_back(rs[0].toInt());
    ASSERT_FALSE(wortels.empty());
    std::string inhoud = tkrtest::readFile(bestand);
    for (int64_t w : wortels)
        inhoud.replace(static_cast<size_t>((w - 1) * pagina), static_cast<size_t>(pagina),
            std::string(static_cast<size_t>(pagina), '\xA5'));
    // A changed file counter makes the open connection read the pages anew.
    inhoud[27] = static_cast<char>(inhoud[27] + 1);
    tkrtest::writeFile(bestand, inhoud);

    p.Toets(Qt::Key_Delete);
    p.Wacht(30);
    const auto& boxen = p.Boxen();
    EXPECT_EQ(std::count_if(boxen.begin(), boxen.end(),
                  [](const std::string& b) {
                      return b.rfind("De database of het netwerk functioneert niet goed.", 0) == 0;
                  }),
        1);
    EXPECT_EQ(p.Banner(), "De database DEMO is hersteld. Druk op een toets.");
    EXPECT_TRUE(fs::exists(bestand.string() + ".oud"));
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(c.scalar("PRAGMA integrity_check").toText(), "ok");
    EXPECT_EQ(c.scalar("SELECT group_concat(REGEL || ':' || ART_NUMMER || ':' || BEDRAG, ',') FROM "
                       "(SELECT * FROM TABELB ORDER BY REGEL)")
                  .toText(),
        regelsVoor);
    EXPECT_EQ(rijen(), voor);
    bestandKlopt();
}

// An invoice opened from the browser while another is typed in the header: each screen
// keeps its own invoice. The lines screen shows the stored invoice, and the header goes on
// to make its new invoice for its own debtor, leaving the stored one as it was.
TEST_F(FactuurSchermTest, EenBekekenFactuurLaatDeFactuurInDeKopMetRust)
{
    auto& c = db::DatabaseConnectie();
    const facturen::FactuurContext opgeslagen = slaFactuurOp();
    ASSERT_EQ(opgeslagen.FactuurNummer, "1");

    // The header: a new invoice for debtor 1234, up to its date.
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    auto* kop = dynamic_cast<facturen::frmFactuurKiezen*>(p.Scherm(schermnaam::FactuurKiezen));
    ASSERT_NE(kop, nullptr);
    ASSERT_EQ(kop->Text1[facturen::kNummer]->text(), "2");
    enter(); // the number
    enter("1234");
    enter(); // the delivery debtor is the debtor
    ASSERT_EQ(p.Cel(schermnaam::FactuurKiezen, 2, 2), "Jansen BV");

    // The browser opens the stored invoice's lines.
    menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
    p.Wacht(50);
    QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    browser->findChild<QWidget*>("MSHFlexGrid1")->setFocus();
    p.Wacht(30);
    ASSERT_EQ(p.Cel(schermnaam::FactuurBekijken, 1, 0), "1");
    enter();
    QWidget* regels = p.Scherm(schermnaam::FactuurenArtikelen);
    ASSERT_NE(regels, nullptr);
    EXPECT_TRUE(regels->windowTitle().startsWith("Artikelen voor Factuur 1 van bedrijfsnr 5678"))
        << regels->windowTitle().toStdString();
    const facturen::FactuurContext& inKop = kop->kop().Context();
    EXPECT_EQ(inKop.FactuurNummer, "2");
    EXPECT_EQ(inKop.FactuurRelatie, 1234);
    EXPECT_FALSE(inKop.FactuurBestaat);

    // The header confirms its own invoice.
    kop->Text1[facturen::kDatum]->setText("15-03-2024");
    QTest::keyClick(kop->Text1[facturen::kDatum], Qt::Key_Return);
    kop->Text1[facturen::kBetreft]->setText("Levering maart");
    QTest::keyClick(kop->Text1[facturen::kBetreft], Qt::Key_Return);
    p.Wacht(50);
    regels = p.Scherm(schermnaam::FactuurenArtikelen);
    ASSERT_NE(regels, nullptr);
    EXPECT_TRUE(regels->windowTitle().startsWith("Artikelen voor Factuur 2 van bedrijfsnr 1234"))
        << regels->windowTitle().toStdString();
    const auto debiteurRegel = [&](int factuur) {
        auto rs
            = c.query("SELECT RELAT, OMSCHRIJV FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=?",
                { factuur });
        return rs.eof() ? std::string("geen")
                        : std::to_string(rs[0].toInt()) + " " + data::Trim(rs[1].toText());
    };
    EXPECT_EQ(debiteurRegel(1), "5678 Onderhoud");
    EXPECT_EQ(debiteurRegel(2), "1234 Levering maart");
}

// The hint beside the field in hand and the debtor's name and address beside it read
// whole, field after field.
TEST_F(FactuurSchermTest, DeKopToontDeHintsEnDeRelatieHeel)
{
    menu::ToonScherm(schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
    p.Wacht(50);
    auto* grid = p.Scherm(schermnaam::FactuurKiezen)->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    const auto heel = [&](const char* veld) {
        for (int k : { 2, 3 })
            EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid, k), "") << veld << ", kolom " << k;
    };
    EXPECT_EQ(grid->TextMatrix(0, 3), "<Pijl Neer> = Keuze Facturen");
    heel("nummer");
    enter();
    EXPECT_EQ(grid->TextMatrix(2, 3), "<Pijl Neer> = Keuze Relaties");
    heel("relatie");
    enter("1234");
    EXPECT_EQ(p.Cel(schermnaam::FactuurKiezen, 2, 2), "Jansen BV");
    EXPECT_EQ(grid->TextMatrix(6, 3), "<Pijl Neer> = Keuze Relaties");
    heel("afleveradres");
    enter();
    EXPECT_EQ(grid->TextMatrix(10, 3).find("<Enter> = Bevestig"), 1u);
    heel("datum");
}

// The texts that showed cut at 1600x1000 read whole at their control's font: the
// header's date hint beside a long relation, the booking screen's caption with its booking
// period on the memorial and the sales journal, and an invoice's description in the
// relation's items.
TEST_F(FactuurSchermTest, DeAfgekapteTekstenLezenHeel)
{
    auto& c = db::DatabaseConnectie();
    slaFactuurOp();
    c.execute("UPDATE TABELD SET NAAM='Pietersen Exportorder BV', ADRES='Industrieweg 112 unit 4' "
              "WHERE NUM=5678");
    // An open sales invoice of 121.00 for the relation, booked in balance.
    c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) VALUES "
              "(7, 'VERKOO', 'V', 1, 1300, 0, 'D', 5678, 2024, '2024-07-15', 12100, 'Exportorder 2024-07', "
              "0, 0, 0, 0, 0), (7, 'VERKOO', 'V', 2, 8001, 0, '', 0, 2024, '2024-07-15', -12100, "
              "'Exportorder 2024-07', 0, 0, 0, 0, 0)");
    // What the case shows, and the part of it that is cut (empty: it reads whole).
    struct Meting {
        std::string tekst;
        std::string afgekapt;
    };
    const auto kop = [&] {
        menu::ToonScherm(
            schermnaam::FactuurKiezenOp, menu::Opening { .opdracht = "menuknop1" }, factuurDagboek);
        p.Wacht(50);
        enter(); // the number
        enter("5678");
        enter(); // the delivery debtor is the debtor
        auto* grid = p.Scherm(schermnaam::FactuurKiezen)->findChild<FlexGrid*>("MSHFlexGrid1");
        std::string afgekapt = tkrtest::Programma::AfgekaptInKolom(*grid, 3);
        if (afgekapt.empty())
            afgekapt = tkrtest::Programma::AfgekaptInKolom(*grid, 2);
        return Meting { grid->TextMatrix(10, 3), afgekapt };
    };
    const auto opschrift = [&](const char* dagboek) {
        auto rs = c.query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK=?", { std::string(dagboek) });
        boeking::OverzichtOpening o;
        o.dagboek = { dagboek, rs[0].toText(), std::to_string(rs[1].toInt()), "0" };
        menu::ToonScherm(schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1" }, o);
        p.Wacht(50);
        auto* sub = qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(p.Scherm(schermnaam::Balans1)));
        // The title bar's label as the window's style lays it out.
        QStyleOptionTitleBar balk;
        balk.initFrom(sub);
        balk.subControls = QStyle::SC_All;
        balk.titleBarFlags = sub->windowFlags();
        balk.titleBarState = int(sub->windowState());
        balk.text = sub->windowTitle();
        balk.rect
            = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &balk, sub));
        const QRect label
            = sub->style()->subControlRect(QStyle::CC_TitleBar, &balk, QStyle::SC_TitleBarLabel, sub);
        const QFontMetrics maat(QApplication::font("QMdiSubWindowTitleBar"));
        const std::string tekst = sub->windowTitle().toStdString();
        return Meting { tekst, maat.horizontalAdvance(sub->windowTitle()) <= label.width() ? "" : tekst };
    };
    const auto posten = [&] {
        menu::ToonScherm(
            schermnaam::RelatiePostenVan, menu::Opening { .opdracht = "menuknop513" }, { "D", 5678 });
        p.Wacht(50);
        auto* grid = p.Scherm(schermnaam::RelatiePosten)->findChild<FlexGrid*>("MSHFlexGrid1");
        return Meting { grid->TextMatrix(1, 1), tkrtest::Programma::AfgekaptInKolom(*grid, 1) };
    };
    const struct {
        const char* naam;
        std::function<Meting()> meet;
        const char* scherm;
        std::string verwacht; // what the text holds
    } gevallen[] = {
        { "datum in de kop", kop, schermnaam::FactuurKiezen, "<Enter> = Bevestig systeemdatum" },
        { "omschrijving in relatieposten", posten, schermnaam::RelatiePosten, "Exportorder 2024-07" },
        { "opschrift VERKOO", [&] { return opschrift("VERKOO"); }, schermnaam::Balans1, "Dagboek VERKOO" },
        // Last: its journal does not balance, so the screen stays.
        { "opschrift MEMORI", [&] { return opschrift("MEMORI"); }, schermnaam::Balans1, "Dagboek MEMORI" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const Meting m = g.meet();
        EXPECT_NE(m.tekst.find(g.verwacht), std::string::npos) << m.tekst;
        EXPECT_EQ(m.afgekapt, "");
        // The screen that stays (the last) refuses its close.
        if (QWidget* w = p.Scherm(g.scherm)) {
            EXPECT_EQ(menu::ProbeerSchermTeSluiten(w), &g != &gevallen[std::size(gevallen) - 1]);
        }
        p.Wacht(20);
    }
}

// The browser's Kopregels opens the lines editor on the invoice header lines, numbered
// "Regel 1" to "Regel 15"; each number reads whole, also once a line is typed and the
// editor has moved on to its last column.
TEST_F(FactuurSchermTest, DeKopregelsTonenElkRegelnummerHeel)
{
    menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
    p.Wacht(50);
    QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    auto* kopregels = browser->findChild<QPushButton*>("Command1_3");
    ASSERT_NE(kopregels, nullptr);
    kopregels->click();
    p.Wacht(50);
    QWidget* regels = p.Scherm(schermnaam::KHVRegels);
    ASSERT_NE(regels, nullptr);
    // The group the browser's button names.
    EXPECT_EQ(regels->windowTitle().toStdString(), "Kopregels Factuur");
    auto* grid = regels->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->TextMatrix(15, 0), "Regel 15");
    // The row heads read whole: wide enough, and not scrolled out of view in part.
    const auto heel = [&] {
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid, 0), "");
        EXPECT_EQ(grid->columnViewportPosition(0), 0);
    };
    heel();
    grid->setFocus();
    p.Typ("Vanaf mei nieuw adres");
    heel();
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    ASSERT_EQ(grid->TextMatrix(1, 1), "Vanaf mei nieuw adres");
    ASSERT_EQ(grid->Col(), 2);
    heel();
    // The lines as typed read whole too.
    EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid, 1), "");
}

// The browser's Voetregels while the Kopregels editor is open: the Kopregels editor makes
// way for the Voetregels editor, which comes in front of the browser.
TEST_F(FactuurSchermTest, EenTweedeGroepRegelsKomtVoorDeBrowser)
{
    menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
    p.Wacht(50);
    QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    for (const auto& [knop, titel] : { std::pair { "Command1_3", "Kopregels Factuur" },
             std::pair { "Command1_4", "Voetregels Factuur" } }) {
        SCOPED_TRACE(titel);
        auto* k = browser->findChild<QPushButton*>(knop);
        ASSERT_NE(k, nullptr);
        k->click();
        p.Wacht(50);
        QWidget* regels = p.Scherm(schermnaam::KHVRegels);
        ASSERT_NE(regels, nullptr);
        EXPECT_EQ(regels->windowTitle().toStdString(), titel);
        EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
    }
}

// Lines typed in the Kopregels editor and not stored are not dropped when the browser's
// Voetregels asks for the editor: the user is asked first; Nee keeps the typed lines in
// front, Ja makes way for the Voetregels, over the browser, and stores nothing of the typing. The browser's
// Afsluiten and Positie Adres, which close the editor, ask the same; on Nee the editor
// stays and the browser goes no further.
TEST_F(FactuurSchermTest, EenTweedeGroepVraagtEerstBijGetypteRegels)
{
    menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
    p.Wacht(50);
    QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    const auto knop = [&](const char* naam) {
        auto* k = browser->findChild<QPushButton*>(naam);
        ASSERT_NE(k, nullptr);
        k->click();
        p.Wacht(50);
    };
    knop("Command1_3");
    QWidget* kop = p.Scherm(schermnaam::KHVRegels);
    ASSERT_NE(kop, nullptr);
    const std::string opgeslagen = facturen::opslag::LeesTekstRegels(1, 1).at(0).tekst;
    auto* grid = kop->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    p.Typ("Vanaf mei nieuw adres");
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    const std::string getypt = grid->TextMatrix(1, 1);
    ASSERT_NE(getypt, opgeslagen);

    const std::string vraag
        = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?";
    p.BeantwoordBox(ui::vbNo);
    knop("Command1_4");
    ASSERT_FALSE(p.Boxen().empty());
    EXPECT_EQ(p.Boxen().back(), vraag);
    ASSERT_EQ(p.Scherm(schermnaam::KHVRegels), kop);
    EXPECT_EQ(kop->windowTitle().toStdString(), "Kopregels Factuur");
    EXPECT_EQ(grid->TextMatrix(1, 1), getypt);
    EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
    for (const char* sluitend : { "Command1_0", "Command1_5" }) {
        SCOPED_TRACE(sluitend);
        p.BeantwoordBox(ui::vbNo);
        knop(sluitend);
        EXPECT_EQ(p.Boxen().back(),
            "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?");
        ASSERT_EQ(p.Scherm(schermnaam::KHVRegels), kop);
        EXPECT_EQ(grid->TextMatrix(1, 1), getypt);
        EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
        EXPECT_EQ(p.Scherm(schermnaam::PositieAdres), nullptr);
        EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
    }

    p.BeantwoordBox(ui::vbYes);
    knop("Command1_4");
    EXPECT_EQ(p.Boxen().back(), vraag);
    QWidget* voet = p.Scherm(schermnaam::KHVRegels);
    ASSERT_NE(voet, nullptr);
    EXPECT_EQ(voet->windowTitle().toStdString(), "Voetregels Factuur");
    EXPECT_EQ(facturen::opslag::LeesTekstRegels(1, 1).at(0).tekst, opgeslagen);
    // The browser stays in view under the new editor, not under the home screen.
    std::vector<std::string> stapel;
    for (QMdiSubWindow* sub : p.Venster().Werkblad()->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible())
            stapel.push_back(sub->objectName().toStdString());
    EXPECT_EQ(stapel, (std::vector<std::string> { "frmBoekhouding", "frmFactuurBekijkenNew", "frmKHVRegelsNew" }));
}

// A cell half typed in the lines editor when a click on the browser's Voetregels asks for the
// editor: after Nee the typing goes on in that cell, as if nothing had been asked.
TEST_F(FactuurSchermTest, NaNeeGaatHetTypenInDeRegelDoor)
{
    // The cells of the first line after Enter, "abc", [the question], "de" and Enter.
    const auto typ = [&](bool vraag) -> std::pair<std::string, std::string> {
        menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
        p.Wacht(50);
        QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
        EXPECT_NE(browser, nullptr);
        // A click, which takes the keys to the button.
        const auto knop = [&](const char* naam) {
            auto* k = browser ? browser->findChild<QPushButton*>(naam) : nullptr;
            ASSERT_NE(k, nullptr);
            QTest::mouseClick(k, Qt::LeftButton);
            p.Wacht(50);
        };
        knop("Command1_3");
        QWidget* kop = p.Scherm(schermnaam::KHVRegels);
        auto* grid = kop ? kop->findChild<FlexGrid*>("MSHFlexGrid1") : nullptr;
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return {};
        grid->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
        p.Typ("abc");
        if (vraag) {
            const size_t boxen = p.Boxen().size();
            p.BoxNeemtFocus();
            p.BeantwoordBox(ui::vbNo);
            knop("Command1_4");
            EXPECT_EQ(p.Boxen().size(), boxen + 1);
            EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), kop);
            EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
        }
        p.Typ("de");
        p.Toets(Qt::Key_Return);
        p.Wacht(50);
        std::pair<std::string, std::string> cellen { grid->TextMatrix(1, 1), grid->TextMatrix(1, 2) };
        p.BeantwoordBox(ui::vbYes);
        knop("Command1_0"); // the browser's Afsluiten, dropping the typing
        EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), nullptr);
        return cellen;
    };
    const auto zonderVraag = typ(false);
    EXPECT_NE(zonderVraag, (std::pair<std::string, std::string> {}));
    EXPECT_EQ(typ(true), zonderVraag);
}

// The logo switches: a box per kind of output, ticked or empty, whose cell keeps the
// state as the letter it is stored and read by; the kinds' names read whole.
class LogoSchermTest : public ::testing::Test {
protected:
    FlexGrid* open()
    {
        EXPECT_TRUE(p.KiesMenu("mnuInstellingenVoorkeurenLogo"));
        QWidget* scherm = p.WachtOpScherm(schermnaam::Bedrijfslogo, 2000);
        return scherm ? scherm->findChild<FlexGrid*>("MSHFlexGrid1") : nullptr;
    }
    bool opgeslagen(const char* kolom)
    {
        return db::DatabaseConnectie().query(std::string("SELECT ") + kolom + " FROM TABELA")[0].toInt() != 0;
    }

    tkrtest::Programma p;
};

// What a switch's cell shows, as far as pixels tell: whether the marks drawn on its
// background stand as a square frame at the cell's centre, and how many pixels inside
// the frame differ from the frame's inner corner (an empty box has none).
struct Getekend {
    bool vierkantInHetMidden = false;
    int binnenGetekend = 0;
};

Getekend getekend(FlexGrid& grid, int rij)
{
    grid.setTopRow(1);
    const QRect cel = grid.visualRect(grid.model()->index(rij - grid.FixedRows(), 0));
    const QImage beeld = grid.viewport()->grab(cel).toImage();
    const QRgb achter = beeld.pixel(1, 1);
    QRect vlek;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixel(x, y) != achter)
                vlek |= QRect(x, y, 1, 1);
    Getekend g;
    if (vlek.isEmpty())
        return g;
    const QPoint midden = QRect(QPoint(), beeld.size()).center();
    g.vierkantInHetMidden = vlek.width() >= 8 && std::abs(vlek.width() - vlek.height()) <= 1
        && (vlek.center() - midden).manhattanLength() <= 2;
    const QRect binnen = vlek.adjusted(2, 2, -2, -2);
    const QRgb leeg = beeld.pixel(binnen.topLeft());
    for (int y = binnen.top(); y <= binnen.bottom(); ++y)
        for (int x = binnen.left(); x <= binnen.right(); ++x)
            if (qGray(beeld.pixel(x, y)) + 40 < qGray(leeg))
                ++g.binnenGetekend;
    return g;
}

TEST_F(LogoSchermTest, EachSwitchShowsATickedOrAnEmptyBoxAndKeepsItsStateAsItsLetter)
{
    db::DatabaseConnectie().execute(
        "UPDATE TABELA SET LOGOPERIODE=0, LOGOFACTUUR=1, LOGOAANMANING=0, "
        "LOGODAGBOEK=0, LOGOGROOTBOEK=0, LOGOSALDIVDREKENINGEN=0, LOGOOPENPOSTEN=0");
    FlexGrid* grid = open();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(1, 0), facturen::kLogoUit);
    EXPECT_EQ(grid->TextMatrix(2, 0), facturen::kLogoAan);
    EXPECT_EQ(std::string(facturen::kLogoAan), "\xC3\xBE");

    const Getekend uit = getekend(*grid, 1);
    const Getekend aan = getekend(*grid, 2);
    EXPECT_TRUE(uit.vierkantInHetMidden) << "an empty box, not the letter q";
    EXPECT_TRUE(aan.vierkantInHetMidden) << "a ticked box, not the letter thorn";
    EXPECT_EQ(uit.binnenGetekend, 0);
    EXPECT_GT(aan.binnenGetekend, 3);

    // Enter on the first row ticks it: the cell takes the letter, the switch is stored.
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 0), facturen::kLogoAan);
    EXPECT_GT(getekend(*grid, 1).binnenGetekend, 3);
    EXPECT_TRUE(opgeslagen("LOGOPERIODE"));
    p.Scherm(schermnaam::Bedrijfslogo)->findChild<QPushButton*>("Command1_0")->click();
    p.Wacht(20);
    ASSERT_EQ(p.Scherm(schermnaam::Bedrijfslogo), nullptr);

    grid = open();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(1, 0), facturen::kLogoAan);
    EXPECT_EQ(grid->TextMatrix(3, 0), facturen::kLogoUit);
    // The kinds' names read whole.
    EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*grid, 1), "");
}

// The browser's invoice in the preview, closed with Afsluiten, with Esc or by the window's
// own close: the browser is in front again with the focus in its list, whose rows Down
// moves.
TEST_F(FactuurSchermTest, DePreviewGeeftDeFocusTerugAanDeLijstVanDeBrowser)
{
    facturen::FactuurContext tweede = slaFactuurOp();
    tweede.FactuurNummer = *facturen::opslag::VolgendFactuurNummer();
    tweede.FactuurOmschrijving = "Reparatie";
    facturen::opslag::MaakFactuur(tweede, true);

    menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
    p.Wacht(50);
    QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    auto* lijst = browser->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(lijst, nullptr);
    ASSERT_GE(lijst->Rows(), 3);
    const struct {
        const char* naam;
        std::function<void(frmPreview&)> sluit;
    } manieren[] = {
        { "Afsluiten", [](frmPreview& v) { v.CmdClose->click(); } },
        { "Esc", [this](frmPreview&) { p.Toets(Qt::Key_Escape); } },
        { "venster", [](frmPreview& v) { module1ext::SchermVenster(&v)->close(); } },
    };
    for (const auto& m : manieren) {
        SCOPED_TRACE(m.naam);
        lijst->setFocus();
        lijst->setRow(1);
        p.Wacht(20);
        browser->findChild<QPushButton*>("Command1_2")->click(); // "Toon &Factuur"
        p.Wacht(50);
        auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
        ASSERT_NE(voorbeeld, nullptr);
        ASSERT_TRUE(voorbeeld->isVisible());
        ASSERT_TRUE(p.Vooraan(schermnaam::Preview));
        m.sluit(*voorbeeld);
        p.Wacht(50);
        EXPECT_TRUE(p.Vooraan(schermnaam::FactuurBekijken));
        ASSERT_NE(p.Focus(), nullptr);
        EXPECT_TRUE(browser->isAncestorOf(p.Focus())) << p.Focus()->objectName().toStdString();
        p.Toets(Qt::Key_Down);
        EXPECT_EQ(lijst->Row(), 2);
        EXPECT_NE(p.Scherm(schermnaam::FactuurBekijken), nullptr);
    }
}

// The invoice browser hidden under the preview it opened closes with it when another
// administration is chosen (or another entry runs): no screen is left with the former
// administration's invoices.
TEST_F(FactuurSchermTest, DeBrowserOnderZijnPreviewSluitBijEenAndereAdministratie)
{
    slaFactuurOp();
    // The choice of administration last: it closes DEMO.
    for (const char* ingang : { "mnuInstellingenGrootboekRekeningen", "mnuInstellingenKiesAdministratie" }) {
        SCOPED_TRACE(ingang);
        menu::ToonSchermVoor(schermnaam::FactuurBekijken, "menuknop61");
        p.Wacht(50);
        QWidget* browser = p.Scherm(schermnaam::FactuurBekijken);
        ASSERT_NE(browser, nullptr);
        browser->findChild<FlexGrid*>("MSHFlexGrid1")->setRow(1);
        browser->findChild<QPushButton*>("Command1_2")->click(); // "Toon &Factuur"
        p.Wacht(50);
        ASSERT_NE(p.Scherm(schermnaam::Preview), nullptr);
        ASSERT_TRUE(module1ext::SchermVenster(browser)->isHidden());
        p.KiesMenu(ingang);
        p.Wacht(50);
        EXPECT_EQ(menu::GeladenScherm(schermnaam::Preview), nullptr);
        EXPECT_EQ(menu::GeladenScherm(schermnaam::FactuurBekijken), nullptr);
    }
}

} // namespace

namespace {

// A key as the keyboard gives it: to the main window, which hands it to the control that
// has the focus, wherever that is.
void toetsAanVenster(tkrtest::Programma& p, Qt::Key toets, const QString& tekst = {})
{
    QWindow* venster = p.Venster().windowHandle();
    QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyPress, toets, Qt::NoModifier, tekst));
    QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyRelease, toets, Qt::NoModifier, tekst));
    tkrtest::Programma::Wacht(50);
}

// F, as the keyboard gives it, opens the home screen's invoices menu.
void fOpentFacturen(tkrtest::Programma& p)
{
    QMenu* facturen = p.Venster().MenuGroep("mnuFacturen");
    ASSERT_NE(facturen, nullptr);
    toetsAanVenster(p, Qt::Key_F, "f");
    EXPECT_TRUE(facturen->isVisible());
    facturen->hide();
}

// A menu entry chosen while the invoice's mail waits for a server that never answers
// closes nothing: the mail form comes to the front with a red banner. Once the send has
// timed out, Esc closes the form, the preview and the browser in turn, and F on the home
// screen opens its invoices menu.
TEST_F(FactuurSchermTest, EenMenukeuzeTerwijlDeMailVerstuurtSluitNietsEnFWerktDaarna)
{
    slaFactuurOp();
    db::DatabaseConnectie().execute("UPDATE TABELD SET E_MAIL='piet@voorbeeld.nl' WHERE NUM=5678");
    // A server that takes the connection and never says a word.
    const int stil = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres {};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    ASSERT_EQ(bind(stil, reinterpret_cast<sockaddr*>(&adres), lengte), 0);
    ASSERT_EQ(listen(stil, 4), 0);
    getsockname(stil, reinterpret_cast<sockaddr*>(&adres), &lengte);
    struct Dicht {
        int s;
        ~Dicht() { ::close(s); }
    } dicht { stil };
    for (const auto& [naam, waarde] : std::vector<std::pair<std::string, std::string>> {
             { "PersistentSettings", "-1" }, { "RemoteHost", "127.0.0.1" },
             { "RemotePort", std::to_string(ntohs(adres.sin_port)) }, { "From", "boek@telkaro.nl" },
             { "ConnectTimeout", "1" }, { "MessageTimeout", "1" }, { "ConnectRetry", "1" } })
        settings::SaveSetting("Zendrix", "Settings", naam, waarde);

    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenBekijkenFacturen"));
    p.Wacht(50);
    const QPointer<QWidget> browser = p.Scherm(schermnaam::FactuurBekijken);
    ASSERT_NE(browser, nullptr);
    browser->findChild<QPushButton*>("Command1_2")->click(); // "Toon &Factuur"
    p.Wacht(50);
    const QPointer<frmPreview> voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
    ASSERT_NE(voorbeeld, nullptr);
    voorbeeld->cmdMailen->click();
    p.Wacht(50);
    QWidget* mail = p.Scherm(schermnaam::SendMail);
    ASSERT_NE(mail, nullptr);
    mail->findChild<QPlainTextEdit*>("txtMsg")->setPlainText("Hierbij de factuur.");

    // The entry, chosen while the send waits.
    bool gekozen = false;
    auto* formulier = dynamic_cast<mail::MailScherm*>(mail);
    ASSERT_NE(formulier, nullptr);
    mailtest::TijdensVerzenden(formulier, [&] {
        gekozen = true;
        EXPECT_TRUE(p.KiesMenu("mnuAfdrukkenRekeningenSchema"));
        p.Wacht(20);
        EXPECT_TRUE(p.Vooraan(schermnaam::SendMail));
        EXPECT_EQ(p.Banner(), "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.");
        EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
        ASSERT_TRUE(voorbeeld);
        EXPECT_EQ(p.Scherm(schermnaam::Preview), voorbeeld);
        EXPECT_FALSE(voorbeeld->isHidden());
    });
    p.BeantwoordBox(ui::vbOK);
    mail->findChild<QPushButton*>("cmdSend")->click();
    ASSERT_TRUE(gekozen);
    ASSERT_EQ(p.Boxen().size(), 1u);
    p.Wacht(50);

    // Esc closes the form (its text, not sent, let go at the question), the preview and the
    // browser, each in front in turn.
    p.BeantwoordBox(ui::vbYes);
    for (const char* scherm : { schermnaam::SendMail, schermnaam::Preview, schermnaam::FactuurBekijken }) {
        SCOPED_TRACE(scherm);
        ASSERT_TRUE(p.Vooraan(scherm));
        toetsAanVenster(p, Qt::Key_Escape);
        EXPECT_EQ(p.Scherm(scherm), nullptr);
    }
    fOpentFacturen(p);
}

} // namespace

namespace {

constexpr const char* kVraagSluiten
    = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";

// The invoice browser opened from the menu, and its lines editor opened on the Kopregels by
// keys (Alt+K, Enter) with a line typed and not stored.
class BrowserRegelsTest : public FactuurSchermTest {
protected:
    void SetUp() override
    {
        FactuurSchermTest::SetUp();
        slaFactuurOp();
        opgeslagen = facturen::opslag::LeesTekstRegels(1, 1).at(0).tekst;
        ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenBekijkenFacturen"));
        p.Wacht(50);
        browser = p.Scherm(schermnaam::FactuurBekijken);
        ASSERT_NE(browser, nullptr);
        lijst = browser->findChild<FlexGrid*>("MSHFlexGrid1");
        ASSERT_NE(lijst, nullptr);
    }

    void openGetypt()
    {
        p.Toets(Qt::Key_K, Qt::AltModifier);
        p.Toets(Qt::Key_Return);
        p.Wacht(50);
        regels = p.Scherm(schermnaam::KHVRegels);
        ASSERT_NE(regels, nullptr);
        ASSERT_TRUE(p.Vooraan(schermnaam::KHVRegels));
        p.Typ("Vanaf mei nieuw adres");
        p.Toets(Qt::Key_Return);
        p.Wacht(50);
        ASSERT_EQ(regels->findChild<FlexGrid*>("MSHFlexGrid1")->TextMatrix(1, 1), "Vanaf mei nieuw adres");
    }

    // The focus is in the browser's list (the grid or the editor's box on it).
    bool inLijst() const
    {
        QWidget* f = p.Focus();
        return f
            && (f == lijst || lijst->isAncestorOf(f)
                || (lijst->parentWidget() == f->parentWidget() && f->objectName() == "tbFgEdit1"));
    }

    std::string opgeslagen;
    QPointer<QWidget> browser;
    FlexGrid* lijst = nullptr;
    QPointer<QWidget> regels;
};

// Esc on any button of the browser takes back the lines editor and the address position
// and gives the list the focus; the browser stays. Lines typed in the editor go only after
// the question: Nee keeps them in front, and the browser with them. Esc in the list closes
// the browser.
TEST_F(BrowserRegelsTest, EscOpEenKnopSluitDeZijschermenEnNietDeBrowser)
{
    const struct {
        Qt::Key letter;
        const char* knop;
    } knoppen[] = { { Qt::Key_K, "Command1_3" }, { Qt::Key_V, "Command1_4" }, { Qt::Key_R, "Command1_5" },
        { Qt::Key_A, "Command1_0" }, { Qt::Key_P, "Command1_1" }, { Qt::Key_F, "Command1_2" } };
    // Ctrl+Tab brings the browser in front; Alt with the letter puts the focus on the button.
    const auto opKnop = [&](Qt::Key letter, const char* knop) {
        p.Toets(Qt::Key_Tab, Qt::ControlModifier);
        p.Wacht(50);
        ASSERT_TRUE(p.Vooraan(schermnaam::FactuurBekijken));
        p.Toets(letter, Qt::AltModifier);
        ASSERT_NE(p.Focus(), nullptr);
        ASSERT_EQ(p.Focus()->objectName().toStdString(), knop);
    };
    for (const auto& k : knoppen) {
        SCOPED_TRACE(k.knop);
        openGetypt();
        const size_t gevraagd = p.Boxen().size();
        opKnop(k.letter, k.knop);
        p.BeantwoordBox(ui::vbNo);
        p.Toets(Qt::Key_Escape);
        p.Wacht(50);
        ASSERT_EQ(p.Boxen().size(), gevraagd + 1);
        EXPECT_EQ(p.Boxen().back(), kVraagSluiten);
        EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), regels);
        EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
        EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
        EXPECT_EQ(regels->findChild<FlexGrid*>("MSHFlexGrid1")->TextMatrix(1, 1), "Vanaf mei nieuw adres");

        opKnop(k.letter, k.knop);
        p.BeantwoordBox(ui::vbYes);
        p.Toets(Qt::Key_Escape);
        p.Wacht(50);
        ASSERT_EQ(p.Boxen().size(), gevraagd + 2);
        EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), nullptr);
        EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
        EXPECT_TRUE(p.Vooraan(schermnaam::FactuurBekijken));
        EXPECT_TRUE(inLijst()) << (p.Focus() ? p.Focus()->objectName().toStdString() : "nothing");
        EXPECT_EQ(facturen::opslag::LeesTekstRegels(1, 1).at(0).tekst, opgeslagen);
    }

    // With no editor open, and with the address position open, nothing is asked.
    const size_t gevraagd = p.Boxen().size();
    for (const bool positie : { false, true }) {
        SCOPED_TRACE(positie ? "positie" : "geen");
        for (const auto& k : knoppen) {
            SCOPED_TRACE(k.knop);
            if (positie) {
                p.Toets(Qt::Key_R, Qt::AltModifier);
                p.Toets(Qt::Key_Return);
                p.Wacht(50);
                ASSERT_NE(p.Scherm(schermnaam::PositieAdres), nullptr);
                module1ext::ZetVenstervoor(browser);
                p.Wacht(20);
            }
            p.Toets(k.letter, Qt::AltModifier);
            ASSERT_EQ(p.Focus()->objectName().toStdString(), k.knop);
            p.Toets(Qt::Key_Escape);
            p.Wacht(50);
            EXPECT_EQ(p.Scherm(schermnaam::PositieAdres), nullptr);
            EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
            EXPECT_TRUE(p.Vooraan(schermnaam::FactuurBekijken));
            EXPECT_TRUE(inLijst()) << (p.Focus() ? p.Focus()->objectName().toStdString() : "nothing");
        }
    }
    EXPECT_EQ(p.Boxen().size(), gevraagd);

    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), nullptr);
}

// The lines editor's own Afsluiten closes it without a question and stores nothing: the
// browser is in front again with the list's focus. Esc on either of its buttons closes it so
// while nothing is typed; over typed lines it asks: Nee keeps the editor in front with its
// lines, Ja closes it and stores nothing. Any other close asks too: a menu entry, whose Nee
// keeps the editor with its typing. An editor left alone by the browser's Esc in its list
// closes by its Afsluiten the same way, and the home screen then takes the next key.
TEST_F(BrowserRegelsTest, DeRegelsEigenAfsluitenVraagtNietsEnEscVraagtBijGetypteRegels)
{
    const struct {
        const char* naam;
        Qt::Key letter;
        Qt::Key toets;
        bool getypt;
        int antwoord; // to the question; 0: none asked
    } manieren[] = {
        { "Afsluiten", Qt::Key_A, Qt::Key_Return, true, 0 },
        { "Esc op Afsluiten, niets getypt", Qt::Key_A, Qt::Key_Escape, false, 0 },
        { "Esc op Wijzigen, niets getypt", Qt::Key_W, Qt::Key_Escape, false, 0 },
        { "Esc op Afsluiten, Nee", Qt::Key_A, Qt::Key_Escape, true, ui::vbNo },
        { "Esc op Wijzigen, Nee", Qt::Key_W, Qt::Key_Escape, true, ui::vbNo },
        { "Esc op Afsluiten, Ja", Qt::Key_A, Qt::Key_Escape, true, ui::vbYes },
        { "Esc op Wijzigen, Ja", Qt::Key_W, Qt::Key_Escape, true, ui::vbYes },
    };
    for (const auto& m : manieren) {
        SCOPED_TRACE(m.naam);
        if (m.getypt) {
            openGetypt();
        } else {
            p.Toets(Qt::Key_K, Qt::AltModifier);
            p.Toets(Qt::Key_Return);
            p.Wacht(50);
            regels = p.Scherm(schermnaam::KHVRegels);
            ASSERT_NE(regels, nullptr);
        }
        const size_t gevraagd = p.Boxen().size();
        p.Toets(m.letter, Qt::AltModifier);
        if (m.antwoord)
            p.BeantwoordBox(m.antwoord);
        p.Toets(m.toets);
        p.Wacht(50);
        ASSERT_EQ(p.Boxen().size(), gevraagd + (m.antwoord ? 1 : 0));
        if (m.antwoord == ui::vbNo) {
            EXPECT_EQ(p.Boxen().back(), kVraagSluiten);
            ASSERT_EQ(p.Scherm(schermnaam::KHVRegels), regels);
            EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));
            EXPECT_EQ(regels->findChild<FlexGrid*>("MSHFlexGrid1")->TextMatrix(1, 1), "Vanaf mei nieuw adres");
            p.Toets(Qt::Key_A, Qt::AltModifier);
            p.Toets(Qt::Key_Return);
            p.Wacht(50);
        }
        EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), nullptr);
        EXPECT_TRUE(p.Vooraan(schermnaam::FactuurBekijken));
        EXPECT_TRUE(inLijst()) << (p.Focus() ? p.Focus()->objectName().toStdString() : "nothing");
        EXPECT_EQ(facturen::opslag::LeesTekstRegels(1, 1).at(0).tekst, opgeslagen);
    }

    openGetypt();
    p.BeantwoordBox(ui::vbNo);
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenBekijkenFacturen"));
    p.Wacht(50);
    EXPECT_EQ(p.Boxen().back(), kVraagSluiten);
    EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), regels);
    EXPECT_EQ(p.Scherm(schermnaam::FactuurBekijken), browser);
    EXPECT_TRUE(p.Vooraan(schermnaam::KHVRegels));

    // Alone: the browser closed by Esc in its list.
    const size_t gevraagd = p.Boxen().size();
    module1ext::ZetVenstervoor(browser);
    lijst->setFocus();
    p.Wacht(20);
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    ASSERT_EQ(p.Scherm(schermnaam::FactuurBekijken), nullptr);
    ASSERT_EQ(p.Scherm(schermnaam::KHVRegels), regels);
    module1ext::ZetVenstervoor(regels);
    p.Wacht(20);
    p.Toets(Qt::Key_A, Qt::AltModifier);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(p.Boxen().size(), gevraagd);
    EXPECT_EQ(p.Scherm(schermnaam::KHVRegels), nullptr);
    fOpentFacturen(p);
}

} // namespace
