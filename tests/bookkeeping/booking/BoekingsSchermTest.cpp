// The booking screen in the running program: bookings typed with the keys only, what the
// booking file and the ledger hold afterwards, the close rules, and a look at the screen.
#include "bookkeeping/booking/screens/frmBalans1New.h"

#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/RegelOverdracht.h"
#include "bookkeeping/ledger/Beginbalans.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace {

using namespace tkr;
using boeking::Kolom;

class BoekingsSchermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db::DatabaseConnectie();
        c.execute("INSERT INTO TABELD (NUM, NAAM) VALUES (1, 'Bakkerij De Korenaar BV')");
        c.execute("INSERT INTO TABELI (NUM, NAAM) VALUES (7, 'Kantoorhandel Pen & Papier')");
        c.execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
    }

    // `opening`: the line a mutation overview hands the screen it opens; `terug`: the command
    // of the overview the screen returns to.
    boeking::frmBalans1New* open(const std::string& code,
        std::optional<boeking::OverzichtOpening> opening = std::nullopt, const std::string& terug = {})
    {
        auto rs
            = db::DatabaseConnectie().query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK=?", { code });
        const Boekingsdagboek dagboek { code, rs[0].toText(), std::to_string(rs[1].toInt()), "0" };
        boeking::OverzichtOpening o = opening.value_or(boeking::OverzichtOpening {});
        o.dagboek = dagboek;
        o.vanuitOverzicht = opening.has_value();
        menu::ToonScherm(
            schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1", .terug = terug }, o);
        p.Wacht(20);
        return static_cast<boeking::frmBalans1New*>(p.Scherm("frmBalans1New"));
    }
    boeking::frmBalans1New* scherm()
    {
        return static_cast<boeking::frmBalans1New*>(p.Scherm("frmBalans1New"));
    }
    int kolom() { return scherm()->MSHFlexGrid1->Col(); }
    // The field of the line in hand, as the screen keeps it (0: no line half entered).
    int64_t invoerStap() { return scherm()->Bewerkstaat().InvoerStap; }
    int rij() { return scherm()->MSHFlexGrid1->Row(); }

    // One booking line as a bookkeeper types it: Enter opens the line, then each field the
    // cursor comes to gets its text (or is passed with Enter) until the line is stored.
    // kPostKiezen in a field presses PageDown there: in the document it lists the open items
    // and Enter takes the selected one into the line, in the amount it proposes what is open.
    static constexpr const char* kPostKiezen = "<PageDown>";
    void boek(const std::map<int, std::string>& velden)
    {
        const int start = rij();
        ASSERT_EQ(kolom(), 0);
        p.Toets(Qt::Key_Return);
        for (int stap = 0; stap < 14 && rij() == start && invoerStap() != 0; ++stap) {
            const int k = kolom();
            const auto it = velden.find(k);
            if (it != velden.end() && it->second == kPostKiezen) {
                p.Toets(Qt::Key_PageDown);
                if (qobject_cast<QTreeWidget*>(p.Focus())) {
                    p.Toets(Qt::Key_Return);
                    ASSERT_NE(kolom(), k) << "no item taken: " << p.Banner();
                    continue;
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(p.Focus())) {
                // The VAT code's drop-down: the code is chosen in the list.
                const int i = combo->findText(QString::fromStdString(it == velden.end() ? "0" : it->second));
                ASSERT_GE(i, 0) << "VAT code not offered";
                combo->setCurrentIndex(i);
                p.Toets(Qt::Key_Return);
            } else if (it != velden.end()) {
                p.Typ(QString::fromStdString(it->second));
            }
            p.Toets(Qt::Key_Return);
            ASSERT_TRUE(kolom() != k || rij() != start) << "field " << k << " refused: " << p.Banner();
        }
        ASSERT_EQ(rij(), start + 1) << p.Banner();
        ASSERT_EQ(kolom(), 0);
    }
    std::string cel(int r, int k) { return p.Cel("frmBalans1New", r, k); }
    // Esc backs out of the line in hand and the screen closes.
    void sluitZonderRegel()
    {
        for (int i = 0; i < 8 && invoerStap() != 0; ++i)
            p.Toets(Qt::Key_Escape);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm()));
        p.Wacht(20);
        ASSERT_EQ(scherm(), nullptr) << p.Banner();
    }
    // Enter opens a new line and the account is typed and accepted.
    void opRekening(const char* reken)
    {
        p.Toets(Qt::Key_Return);
        p.Typ(reken);
        p.Toets(Qt::Key_Return);
    }
    // A bank line on the debtors' control account, with the relation list opened by a
    // letter in its relation field and given the focus (none when it did not); `voor`
    // gets the booking grid's editing state from just before the letter.
    QWidget* relatieLijstOpRegel(RasterStaat& voor)
    {
        open("BANK");
        opRekening("1300");
        if (kolom() != boeking::kRelatie)
            return nullptr;
        voor = scherm()->Bewerkstaat();
        p.Typ("b");
        p.Wacht(20);
        QWidget* lijst = p.Scherm("frmDebiteurenNew");
        return lijst && lijst->isAncestorOf(p.Focus()) ? lijst : nullptr;
    }
    std::string regel(int64_t n)
    {
        auto rs = db::DatabaseConnectie().query("SELECT S, REKEN, TEGEN_REKE, COALESCE(SUBADMIN,''), RELAT, "
                                                "FAKTUUR, DATUM, BEDRAG, BTW_CODE, BTW_REK, "
                                                "BTW_BEDRAG, PERIODE, OMSCHRIJV FROM TABELB WHERE REGEL=?",
            { n });
        if (rs.eof())
            return "none";
        std::string t;
        for (size_t i = 0; i < rs.fieldCount(); ++i)
            t += (i ? "|" : "") + rs[i].toText();
        return t;
    }
    double totaal(int64_t reken)
    {
        return db::DatabaseConnectie()
            .scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { reken })
            .toDouble();
    }
    int64_t aantal() { return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt(); }
    // One booking line written straight into the file (amounts in cents).
    static void zetRegel(const std::string& s, const std::string& soort, int64_t regel, int64_t reken,
        int64_t tegen, int64_t relat, int64_t faktuur, const std::string& datum, int64_t bedrag,
        const std::string& oms)
    {
        db::DatabaseConnectie().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
            "VALUES (1, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
            { s, soort, regel, reken, tegen, relat, faktuur, datum, bedrag, oms });
    }

    // Keys typed ahead as a keyboard sends them: a capital comes with Shift pressed around it.
    void typVooruitMetShift(const QString& tekst)
    {
        QWidget* focus = p.Focus();
        QWindow* venster = focus ? focus->window()->windowHandle() : nullptr;
        ASSERT_NE(venster, nullptr);
        auto stuur = [venster](QEvent::Type soort, int toets, Qt::KeyboardModifiers mod, const QString& t) {
            QCoreApplication::postEvent(venster, new QKeyEvent(soort, toets, mod, t));
        };
        for (QChar c : tekst) {
            const bool hoofd = c.isUpper();
            const Qt::KeyboardModifiers mod = hoofd ? Qt::ShiftModifier : Qt::NoModifier;
            if (hoofd)
                stuur(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {});
            stuur(QEvent::KeyPress, c.toUpper().unicode(), mod, QString(c));
            stuur(QEvent::KeyRelease, c.toUpper().unicode(), mod, QString(c));
            if (hoofd)
                stuur(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {});
        }
        p.Wacht();
    }

    tkrtest::Programma p;
};

TEST_F(BoekingsSchermTest, FourBookingsTypedWithTheKeysReachTheBookingFileAndTheLedger)
{
    // Memorial: office costs against the suspense account; dates typed as digits in the mask.
    ASSERT_NE(open("MEMORI"), nullptr);
    boek({ { boeking::kReken, "4300" }, { boeking::kDocument, "12" }, { boeking::kDatum, "15032024" },
        { boeking::kBedrag, "60.50" }, { boeking::kOmschrijving, "Kantoorartikelen" } });
    EXPECT_EQ(cel(1, boeking::kNaam), "Kantoorkosten");
    EXPECT_EQ(scherm()->Label1[3]->text().toStdString(), "Saldo  MEMORI  -60,50");
    // A credit amount gets its minus after the digits.
    boek({ { boeking::kReken, "1090" }, { boeking::kDatum, "15032024" }, { boeking::kBedrag, "60.50-" },
        { boeking::kOmschrijving, "Kruispost" } });
    EXPECT_EQ(regel(1), "MEMORI|4300|0||0|12|2024-03-15|6050|0|0|0|1|Kantoorartikelen");
    EXPECT_EQ(regel(2), "MEMORI|1090|0||0|0|2024-03-15|-6050|0|0|0|1|Kruispost");
    // The home screen counts the stored lines along.
    QWidget* thuis = p.Scherm("frmBoekhouding");
    ASSERT_NE(thuis, nullptr);
    EXPECT_EQ(thuis->findChild<FlexGrid*>("MSHFlexGrid1")->TextMatrix(5, 0), "2 boekingsregels");
    EXPECT_EQ(cel(2, boeking::kRegel), "2");
    EXPECT_DOUBLE_EQ(totaal(4300), 60.50);
    EXPECT_DOUBLE_EQ(totaal(1090), -60.50);
    p.Toets(Qt::Key_Escape); // Esc on the empty last row: the close button
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();

    // Purchase invoice: 121.00 including high VAT for creditor 7, whose name becomes the description.
    open("INKOOP");
    boek({ { boeking::kReken, "7001" }, { boeking::kRelatie, "7" }, { boeking::kDocument, "501" },
        { boeking::kDatum, "20032024" }, { boeking::kBedrag, "121" }, { boeking::kBtwCode, "3" } });
    EXPECT_EQ(cel(1, boeking::kBtwBedrag), "-21,00");
    EXPECT_EQ(regel(3), "INKOOP|7001|1600||7|501|2024-03-20|12100|3|1703|-2100|1|Kantoorhandel Pen & Papier");
    EXPECT_DOUBLE_EQ(totaal(7001), 100.00);
    EXPECT_DOUBLE_EQ(totaal(1600), -121.00);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();

    // Sales invoice: 242.00 including high VAT for debtor 1, a credit on the revenue account
    // (the screen puts the minus in front itself).
    open("VERKOO");
    boek({ { boeking::kReken, "8001" }, { boeking::kRelatie, "1" }, { boeking::kDocument, "1001" },
        { boeking::kDatum, "21032024" }, { boeking::kBedrag, "242" }, { boeking::kBtwCode, "1" },
        { boeking::kOmschrijving, "Brood en banket" } });
    EXPECT_EQ(regel(4), "VERKOO|8001|1300||1|1001|2024-03-21|-24200|1|1701|4200|1|Brood en banket");
    EXPECT_DOUBLE_EQ(totaal(8001), -200.00);
    EXPECT_DOUBLE_EQ(totaal(1300), 242.00);
    ASSERT_EQ(boeking::OpenPosten("V", "D", 1, false).size(), 1u);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();

    // The debtor pays into the bank: the line on the debtors' account names the invoice.
    open("BANK");
    boek({ { boeking::kReken, "1300" }, { boeking::kRelatie, "1" }, { boeking::kDocument, "1001" },
        { boeking::kDatum, "02042024" }, { boeking::kBedrag, "242-" } });
    EXPECT_EQ(regel(5), "BANK|1300|1020|D|1|1001|2024-04-02|-24200|0|0|0|1|Bakkerij De Korenaar BV");
    EXPECT_TRUE(boeking::OpenPosten("V", "D", 1, false).empty());
    EXPECT_DOUBLE_EQ(totaal(1020), 242.00);
    EXPECT_EQ(aantal(), 5);
}

TEST_F(BoekingsSchermTest, TheScreenStaysOpenWhileTheJournalIsOutOfBalance)
{
    open("MEMORI");
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "15032024" }, { boeking::kBedrag, "10" } });
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_NE(scherm(), nullptr);
    EXPECT_EQ(p.Banner(), "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
    // Another screen of the menu is refused as well.
    EXPECT_NE(menu::OpenDagboekverschil(), Money());

    // A half-typed line abandoned with Esc leaves no line and no renumbering behind.
    const auto voor = aantal();
    p.Toets(Qt::Key_Return);
    p.Typ("4400");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kDocument);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Typ("16032024");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kBedrag);
    p.Typ("5");
    for (int i = 0; i < 6 && kolom() != 0; ++i)
        p.Toets(Qt::Key_Escape);
    EXPECT_EQ(kolom(), 0);
    EXPECT_EQ(invoerStap(), 0);
    EXPECT_EQ(cel(2, boeking::kReken), "");
    EXPECT_EQ(aantal(), voor);

    // The balancing line brings the balance to 0.00; then the screen closes.
    boek({ { boeking::kReken, "1090" }, { boeking::kDatum, "15032024" }, { boeking::kBedrag, "10-" } });
    p.Venster().VerwijderMededeling();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(scherm(), nullptr) << p.Banner();
}

// While the journal is out of balance, whatever would close the screens stops before
// anything closes: the account list opened over the line stays with the keys in it, the
// booking screen stands right under it with its label, the banner gives the reason (the
// balance; the line in hand, for an entry that checks that first), and the administration
// stays open; the list then goes on with the next key.
TEST_F(BoekingsSchermTest, AnOutOfBalanceJournalStopsEveryCloseBeforeItsPickListGoes)
{
    const char* kSaldo = "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";
    struct Geval {
        const char* naam;
        std::function<void(tkrtest::Programma&)> doe;
        const char* reden;
    };
    const Geval gevallen[] = {
        { "Kies Administratie", [](tkrtest::Programma& p) { p.KiesMenu("mnuInstellingenKiesAdministratie"); },
            kSaldo },
        { "the window's close", [](tkrtest::Programma& p) { p.Venster().close(); }, kSaldo },
        { "an entry that closes the screens",
            [](tkrtest::Programma& p) { p.KiesMenu("mnuInstellingenVoorkeurenLogo"); }, kSaldo },
        { "an entry that checks first", [](tkrtest::Programma& p) { p.KiesMenu("mnuDagBoeken"); },
            "U kunt het boekingenscherm niet midden in een regel verlaten." },
    };
    ASSERT_NE(open("MEMORI"), nullptr);
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "15032024" }, { boeking::kBedrag, "10" } });
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    QWidget* lijst = p.Scherm("frmGrootboekenNew");
    ASSERT_NE(lijst, nullptr);
    QWidget* plek = p.Focus();
    ASSERT_TRUE(lijst->isAncestorOf(plek));
    FlexGrid* rekeningen = lijst->findChild<FlexGrid*>("MSHFlexGrid1");
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const int rekening = rekeningen->Row();
        g.doe(p);
        p.Wacht(50);
        ASSERT_EQ(p.Scherm("frmGrootboekenNew"), lijst);
        ASSERT_NE(scherm(), nullptr);
        EXPECT_EQ(p.Banner(), g.reden);
        EXPECT_EQ(p.Focus(), plek);
        const auto stapel = p.Venster().findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_GE(stapel.size(), 2);
        EXPECT_EQ(stapel[stapel.size() - 1]->widget(), lijst);
        EXPECT_EQ(stapel[stapel.size() - 2]->widget(), scherm());
        EXPECT_TRUE(lijst->isVisible());
        EXPECT_TRUE(scherm()->isVisible());
        EXPECT_EQ(scherm()->Label1[0]->text().toStdString(), "DEMO");
        EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
        EXPECT_TRUE(db::DatabaseConnectie().isOpen());
        EXPECT_EQ(p.Scherm("frmAdministratieKiezenNew"), nullptr);
        EXPECT_EQ(p.Beeindigd(), 0);
        p.Toets(Qt::Key_Down);
        p.Wacht(20);
        EXPECT_EQ(rekeningen->Row(), rekening + 1) << "the keys go on in the list";
    }
}

TEST_F(BoekingsSchermTest, DeleteClosesTheNumberingOverAllJournals)
{
    open("KAS");
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "12.10" },
        { boeking::kBtwCode, "3" } });
    boek({ { boeking::kReken, "4800" }, { boeking::kDatum, "02022024" }, { boeking::kBedrag, "5" } });
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    open("MEMORI");
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "1" } });
    boek({ { boeking::kReken, "1090" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "1-" } });
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(aantal(), 4);
    EXPECT_DOUBLE_EQ(totaal(1000), -17.10);

    open("KAS");
    ASSERT_EQ(cel(1, boeking::kBedrag), "12,10");
    // Up to the first line; its amount made 0 first, then Delete twice.
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(rij(), 1);
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(
        p.Banner(), "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");
    boek({ { boeking::kBedrag, "0" } });
    EXPECT_DOUBLE_EQ(totaal(1703), 0.00);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(rij(), 1);
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(p.Banner(), "Druk nogmaals om deze boeking definitief te verwijderen.");
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(regel(1), "KAS|4800|1000||0|0|2024-02-02|500|0|0|0|1|");
    EXPECT_EQ(regel(2), "MEMORI|4300|0||0|0|2024-02-01|100|0|0|0|1|");
    EXPECT_EQ(regel(4), "none");
    EXPECT_EQ(cel(1, boeking::kRegel), "1");
    EXPECT_DOUBLE_EQ(totaal(1000), -5.00);
    EXPECT_DOUBLE_EQ(totaal(4300), 1.00);
}

// The balance the screen shows when it opens is what the journal's lines give: after
// lines stored, changed and deleted in the screen, after another program and this one
// elsewhere wrote lines, and when it opens again with nothing written in between.
TEST_F(BoekingsSchermTest, TheBalanceShownOnOpeningIsWhatTheJournalsLinesGive)
{
    auto& c = db::DatabaseConnectie();
    const int64_t kas = c.scalar("SELECT TEGENREKEN FROM TABELC WHERE BOEK='KAS'").toInt();
    auto uitDeRegels = [&] {
        const char* som = "SELECT COALESCE(SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)),0) FROM TABELB ";
        const int64_t andere = c.scalar(std::string(som)
                                        + "WHERE DB_SOORT NOT IN ('N','F') AND REKEN=? AND DATUM "
                                          "BETWEEN '2024-01-01' AND '2024-12-31'",
                                    { kas })
                                   .toInt();
        const int64_t eigen = c.scalar(std::string(som)
                                       + "WHERE S='KAS' AND DB_SOORT='N' AND TEGEN_REKE=? AND DATUM "
                                         "BETWEEN '2024-01-01' AND '2024-12-31'",
                                   { kas })
                                  .toInt();
        return boekhouding::SaldoRegel("KAS", Money::fromCents(andere - eigen));
    };
    auto heropen = [&](const char* wat) {
        SCOPED_TRACE(wat);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm()));
        p.Wacht(20);
        ASSERT_EQ(scherm(), nullptr) << p.Banner();
        ASSERT_NE(open("KAS"), nullptr);
        EXPECT_EQ(scherm()->Label1[3]->text().toStdString(), uitDeRegels());
    };
    ASSERT_NE(open("KAS"), nullptr);
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "12.10" } });
    boek({ { boeking::kReken, "4800" }, { boeking::kDatum, "02022024" }, { boeking::kBedrag, "5" } });
    boek({ { boeking::kReken, "4000" }, { boeking::kDatum, "03022024" }, { boeking::kBedrag, "7" } });
    ASSERT_NO_FATAL_FAILURE(heropen("lines stored"));
    ASSERT_NO_FATAL_FAILURE(heropen("nothing written"));
    // The first line's amount changed; the last one made 0 and deleted.
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(rij(), 1);
    boek({ { boeking::kBedrag, "20" } });
    ASSERT_NO_FATAL_FAILURE(heropen("a line changed"));
    p.Toets(Qt::Key_Up);
    ASSERT_EQ(rij(), 3);
    boek({ { boeking::kBedrag, "0" } });
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Delete);
    p.Toets(Qt::Key_Delete);
    ASSERT_EQ(aantal(), 2);
    ASSERT_NO_FATAL_FAILURE(heropen("a line deleted"));
    {
        db::Connection ander;
        ander.open(c.path());
        ander.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, BTW_BEDRAG) "
                      "VALUES ('KAS', 'N', 50, 4300, ?, '2024-03-01', 1500, 315)",
            { kas });
    }
    ASSERT_NO_FATAL_FAILURE(heropen("a line by another program"));
    // Another journal booked on the cash account, by this program outside the screen.
    zetRegel("INKOOP", "I", 51, kas, 0, 0, 0, "2024-03-02", 900, "");
    ASSERT_NO_FATAL_FAILURE(heropen("a line of another journal"));
    EXPECT_EQ(scherm()->Label1[3]->text().toStdString(),
        boekhouding::SaldoRegel("KAS", Money::fromCents(-2000 - 500 - 1815 + 900)));
}

// A first Delete press that the bookkeeper does not follow up leaves the line as it was:
// Enter then changes that line; it does not lose its number and get stored as a new one.
TEST_F(BoekingsSchermTest, AnUnconfirmedDeleteLeavesTheLineItsNumber)
{
    open("KAS");
    boek({ { boeking::kReken, "4000" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "121" } });
    boek({ { boeking::kReken, "4100" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "0" } });
    boek({ { boeking::kReken, "4200" }, { boeking::kDatum, "01022024" }, { boeking::kBedrag, "5" } });
    // Up to the middle line, opened and left again with Esc before Delete.
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Escape);
    ASSERT_EQ(kolom(), 0);
    p.Toets(Qt::Key_Delete);
    EXPECT_EQ(p.Banner(), "Druk nogmaals om deze boeking definitief te verwijderen.");
    boek({ { boeking::kOmschrijving, "toch houden" } });
    EXPECT_EQ(aantal(), 3);
    EXPECT_EQ(cel(2, boeking::kRegel), "2");
}

TEST_F(BoekingsSchermTest, GoToLineSearchAndTheListsUnderTheGrid)
{
    const char* regels[][3] = { { "1", "KAS", "huur januari" }, { "2", "BANK", "rente" },
        { "3", "KAS", "huur februari" }, { "4", "KAS", "koffie" } };
    for (auto& r : regels)
        zetRegel(r[1], "N", std::stoll(r[0]), 4680, std::string(r[1]) == "KAS" ? 1000 : 1020, 0, 0,
            "2024-01-10", 50000, r[2]);
    open("KAS");
    ASSERT_EQ(scherm()->MSHFlexGrid1->Rows(), 5);

    // F10 in the line-number column opens "Naar regel: "; Enter goes to the first line at or
    // after it, and past the last line (4) to the last line, not to the empty entry row.
    const struct {
        const char* naar;
        int rij;
        const char* label;
    } naarRegel[]
        = { { "2", 2, "Regelnummer: 3" }, { "99", 3, "Regelnummer: 4" }, { "1", 1, "Regelnummer: 1" } };
    for (const auto& g : naarRegel) {
        SCOPED_TRACE(g.naar);
        p.Toets(Qt::Key_F10);
        EXPECT_EQ(scherm()->Label3Label->text().toStdString(), "Naar regel: ");
        ASSERT_TRUE(scherm()->Text3Vak->hasFocus());
        p.Typ(g.naar);
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(rij(), g.rij);
        EXPECT_EQ(scherm()->Label1[1]->text().toStdString(), g.label);
        EXPECT_FALSE(scherm()->Text3Vak->isVisible());
    }

    // F3 searches the journal's lines; Enter on a found line shows it among the journal's lines.
    p.Toets(Qt::Key_F3);
    EXPECT_EQ(scherm()->Label3Label->text().toStdString(), "Zoek naar: ");
    p.Typ("februari");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(cel(0, 1), "Dagboek");
    ASSERT_EQ(scherm()->MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(cel(1, boeking::kOmschrijving), "huur februari");
    EXPECT_EQ(cel(1, 1), "KAS");
    // Down takes the cursor from the box into the found lines.
    ASSERT_TRUE(scherm()->Text3Vak->hasFocus());
    p.Toets(Qt::Key_Down);
    ASSERT_FALSE(scherm()->Text3Vak->hasFocus());
    p.Toets(Qt::Key_F10);
    EXPECT_EQ(p.Banner(), "De F10-functie werkt hier niet.");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(cel(0, 1), "Reken");
    EXPECT_EQ(rij(), 2);
    EXPECT_EQ(cel(2, boeking::kOmschrijving), "huur februari");

    // F9 in the account field lists every line of that account, in line order.
    p.Toets(Qt::Key_Return); // opens the line: the cursor is in the account field
    ASSERT_EQ(kolom(), boeking::kReken);
    p.Toets(Qt::Key_F9);
    QTreeWidget* lijst = scherm()->ListView[3];
    ASSERT_TRUE(lijst->isVisible());
    ASSERT_EQ(lijst->topLevelItemCount(), 4);
    EXPECT_EQ(lijst->topLevelItem(1)->text(0).toStdString(), "BANK");
    EXPECT_EQ(lijst->topLevelItem(1)->text(5).toStdString(), "500,00");
    // Esc in the list gives the grid the focus back.
    ASSERT_TRUE(lijst->hasFocus());
    p.Toets(Qt::Key_Escape);
    EXPECT_FALSE(lijst->isVisible());
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
    EXPECT_EQ(kolom(), boeking::kReken);
}

TEST_F(BoekingsSchermTest, ABankPaymentIsMatchedToTheOpenItemWithTheKeys)
{
    // A sale of 242.00 to debtor 1, invoice 1001, stands open.
    zetRegel("VERKOO", "V", 1, 8001, 1300, 1, 1001, "2024-03-21", -24200, "Brood");
    open("BANK");
    opRekening("1300");
    ASSERT_EQ(kolom(), boeking::kRelatie);
    p.Typ("1");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kDocument);
    // The relation's line stands under the grid; PageDown lists its open items.
    ASSERT_TRUE(scherm()->ListView[boeking::kLijstRelatie]->isVisible());
    EXPECT_EQ(scherm()->ListView[boeking::kLijstRelatie]->topLevelItem(0)->text(2).toStdString(),
        "Bakkerij De Korenaar BV");
    p.Toets(Qt::Key_PageDown);
    QTreeWidget* posten = scherm()->ListView[boeking::kLijstPosten];
    ASSERT_TRUE(posten->isVisible());
    ASSERT_TRUE(posten->hasFocus());
    ASSERT_EQ(posten->topLevelItemCount(), 1);
    EXPECT_EQ(posten->topLevelItem(0)->text(7).toStdString(), "-242,00");
    // Enter takes the item into the line; the line goes on with the cost centre.
    p.Toets(Qt::Key_Return);
    EXPECT_FALSE(posten->isVisible());
    EXPECT_TRUE(scherm()->ListView[boeking::kLijstGekozenPost]->isVisible());
    EXPECT_EQ(cel(1, boeking::kDocument), "1001");
    ASSERT_EQ(kolom(), boeking::kKostplaats);
    p.Toets(Qt::Key_Return);
    p.Typ("02042024");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kBedrag);
    // PageDown proposes what is still open on the item.
    p.Toets(Qt::Key_PageDown);
    EXPECT_EQ(cel(1, boeking::kBedrag), "-242,00");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kOmschrijving);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(regel(2), "BANK|1300|1020|D|1|1001|2024-04-02|-24200|0|0|0|1|Bakkerij De Korenaar BV");
    EXPECT_TRUE(boeking::OpenPosten("N", "D", 1, false).empty());
}

// A year typed through the booking screen, and the opening balance of the next year: every
// item carries what the items list leaves open on it (a settled one 0.00), per relation and
// invoice, the items of each control account add up to that account's balance in the
// ledger, and the VAT accounts carry their balances.
TEST_F(BoekingsSchermTest, TheOpeningBalanceCarriesWhatTheItemsListLeavesOpen)
{
    auto& c = db::DatabaseConnectie();
    c.execute("INSERT INTO TABELD (NUM, NAAM) VALUES (2, 'Slagerij Vos')");
    c.execute("INSERT INTO TABELI (NUM, NAAM) VALUES (8, 'Drukkerij Letter')");
    using boeking::kBedrag, boeking::kBtwCode, boeking::kDatum, boeking::kDocument, boeking::kOmschrijving,
        boeking::kReken, boeking::kRelatie;
    struct Boeking {
        const char* dagboek;
        std::map<int, std::string> velden;
    };
    auto factuur = [](const char* reken, const char* relatie, const char* doc, const char* datum,
                       const char* bedrag, const char* btw) {
        return std::map<int, std::string> { { kReken, reken }, { kRelatie, relatie }, { kDocument, doc },
            { kDatum, datum }, { kBedrag, bedrag }, { kBtwCode, btw } };
    };
    auto betaling
        = [](const char* reken, const char* relatie, const char* doc, const char* datum, const char* bedrag) {
              return std::map<int, std::string> { { kReken, reken }, { kRelatie, relatie },
                  { kDocument, doc }, { kDatum, datum }, { kBedrag, bedrag } };
          };
    const char* pak = kPostKiezen;
    const std::vector<Boeking> jaar = {
        { "VERKOO", factuur("8001", "1", "1001", "05022024", "1210", "1") }, // paid
        { "VERKOO", factuur("8001", "1", "1002", "06022024", "605", "1") }, // part-paid
        { "VERKOO", factuur("8101", "2", "1003", "07022024", "109", "2") }, // unpaid, low VAT
        { "VERKOO", factuur("8001", "2", "1004", "08022024", "121-", "1") }, // credit note
        { "INKOOP", factuur("7001", "7", "501", "09022024", "605", "3") }, // paid
        { "INKOOP", factuur("7001", "8", "502", "10022024", "242", "3") }, // unpaid
        { "KAS", { { kReken, "4300" }, { kDatum, "11022024" }, { kBedrag, "121" }, { kBtwCode, "3" } } },
        { "BANK", betaling("1300", "1", pak, "01032024", pak) }, // 1001 from its open item
        { "BANK", betaling("1300", "1", "1002", "02032024", "300-") },
        { "BANK", betaling("1300", "2", "0", "03032024", "50-") }, // a payment without invoice
        { "BANK", betaling("1600", "7", pak, "04032024", pak) }, // 501 from its open item
    };
    for (const auto& b : jaar) {
        SCOPED_TRACE(b.dagboek);
        if (!scherm() || scherm()->Dagboek().code != b.dagboek) {
            if (scherm()) {
                p.Toets(Qt::Key_Escape);
                p.Wacht(20);
                ASSERT_EQ(scherm(), nullptr) << p.Banner();
            }
            ASSERT_NE(open(b.dagboek), nullptr);
        }
        boek(b.velden);
        p.Venster().VerwijderMededeling();
    }
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();
    // What was typed: the payments taken from the items carry the item's amount.
    EXPECT_EQ(c.scalar("SELECT BEDRAG FROM TABELB WHERE S='BANK' AND FAKTUUR=1001").toInt(), -121000);
    EXPECT_EQ(c.scalar("SELECT BEDRAG FROM TABELB WHERE S='BANK' AND FAKTUUR=501").toInt(), 60500);

    // The year's items as the list shows them, and the ledger's balances at its end.
    std::map<std::tuple<std::string, int64_t, int64_t>, int64_t> lijst;
    for (const char* sub : { "D", "C" })
        for (const auto& post : boeking::OpenPosten(sub[0] == 'D' ? "V" : "I", sub, 0, true))
            if (post.relatie != 0) // a line without a relation is no one's item
                lijst[{ sub, post.relatie, post.factuur }] = -post.saldo.cents();
    ASSERT_TRUE(boekhouding::BerekenPeriodeCijfers("menuknop1"));
    std::map<int64_t, int64_t> grootboek;
    for (int64_t r : { 1000, 1020, 1300, 1600, 1701, 1702, 1703 })
        grootboek[r] = std::llround(totaal(r) * 100);

    c.execute("UPDATE TABELA SET Boekjaar='2025', BOEKJA_VAN='01-01-2025', BOEKJA_TOT='31-12-2025'");
    Staat().AdministratieKenmerken.BOEKJAAR = "2025";
    ASSERT_EQ(boekhouding::BerekenBeginbalans("2025"), boekhouding::BeginbalansUitkomst::Berekend);
    auto opening = [&](const std::string& sql, db::Params p) {
        return c.scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE DB_SOORT='B' AND " + sql, p)
            .toInt();
    };
    const struct {
        const char* sub;
        int64_t relatie, factuur, open;
    } posten[] = {
        { "D", 1, 1001, 0 }, // sale paid
        { "D", 1, 1002, 60500 - 30000 }, // sale part-paid
        { "D", 2, 1003, 10900 }, // sale unpaid
        { "D", 2, 1004, -12100 }, // credit note
        { "D", 2, 0, -5000 }, // payment without invoice
        { "C", 7, 501, 0 }, // purchase paid
        { "C", 8, 502, -24200 }, // purchase unpaid
    };
    for (const auto& g : posten) {
        SCOPED_TRACE(std::string(g.sub) + " " + std::to_string(g.relatie) + " " + std::to_string(g.factuur));
        EXPECT_EQ(opening("SUBADMIN=? AND RELAT=? AND FAKTUUR=?", { g.sub, g.relatie, g.factuur }), g.open);
        EXPECT_EQ((lijst[{ g.sub, g.relatie, g.factuur }]), g.open);
    }
    // Every item of the list, settled or open, carries what the list leaves open on it.
    for (const auto& [sleutel, open] : lijst)
        EXPECT_EQ(opening("SUBADMIN=? AND RELAT=? AND FAKTUUR=?",
                      { std::get<0>(sleutel), std::get<1>(sleutel), std::get<2>(sleutel) }),
            open);
    // The carried items and balances are the ledger's balances at the end of the year.
    for (const auto& [reken, saldo] : grootboek) {
        SCOPED_TRACE(reken);
        EXPECT_EQ(opening("REKEN=?", { reken }), saldo);
    }
    EXPECT_NE(grootboek[1701], 0);
    EXPECT_NE(grootboek[1702], 0);
    EXPECT_NE(grootboek[1703], 0);
    EXPECT_EQ(opening("1=1", {}), 0);
}

TEST_F(BoekingsSchermTest, ALetterInTheRelationFieldOpensTheRelationListWhoseChoiceFillsTheLine)
{
    RasterStaat voor;
    ASSERT_NE(relatieLijstOpRegel(voor), nullptr) << "the picker has the focus";
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmDebiteurenNew"), nullptr);
    EXPECT_EQ(cel(1, boeking::kRelatie), "1");
    EXPECT_EQ(kolom(), boeking::kDocument);
    EXPECT_EQ(scherm()->ListView[boeking::kLijstRelatie]->topLevelItem(0)->text(0).toStdString(), "1");
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
}

// The relation list opened over the line browses with its own grid state: closed by
// Escape, it leaves the booking grid's state as the booking screen had it.
TEST_F(BoekingsSchermTest, TheRelationListClosedByEscapeLeavesTheBookingGridsStateAsItWas)
{
    RasterStaat voor;
    ASSERT_NE(relatieLijstOpRegel(voor), nullptr) << "the picker has the focus";
    p.Toets(Qt::Key_Down);
    for (int i = 0; i < 3 && p.Scherm("frmDebiteurenNew"); ++i) {
        p.Toets(Qt::Key_Escape);
        p.Wacht(20);
    }
    ASSERT_EQ(p.Scherm("frmDebiteurenNew"), nullptr);
    // What the list sets for its own grid when it loads and browses.
    auto vanLijst = [](const RasterStaat& s) {
        return std::tuple(
            s.KeuzeKolom, s.ZoekenAan, s.ZoekTekst, s.EersteKolom, s.EnterNaarScherm, s.KlikKiestRij);
    };
    EXPECT_EQ(vanLijst(scherm()->Bewerkstaat()), vanLijst(voor));
    EXPECT_EQ(kolom(), boeking::kRelatie);
}

// A number that is no account opens the account list too, with the keys in the list:
// Down moves its cursor and Enter takes the account.
TEST_F(BoekingsSchermTest, AnUnknownAccountNumberOpensTheListWithTheKeys)
{
    ASSERT_NE(open("MEMORI"), nullptr);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kReken);
    p.Typ("4");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_EQ(p.Scherm("frmGrootboekenNew"), nullptr) << "an unknown number is refused";
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    QWidget* lijst = p.Scherm("frmGrootboekenNew");
    ASSERT_NE(lijst, nullptr);
    ASSERT_TRUE(lijst->isAncestorOf(p.Focus())) << "the picker has the focus";
    FlexGrid* rekeningen = lijst->findChild<FlexGrid*>("MSHFlexGrid1");
    const int eerst = rekeningen->Row();
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    ASSERT_EQ(rekeningen->Row(), eerst + 1) << "Down moves the list's cursor";
    const std::string reken = p.Cel("frmGrootboekenNew", eerst + 1, 0);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmGrootboekenNew"), nullptr) << "Enter takes the account";
    EXPECT_EQ(cel(1, boeking::kReken), reken);
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
}

// A number that is not in the chart, typed with the Enters that follow it ahead of the
// screen, never becomes the account nearest to it: it is refused, in every kind of
// journal, and the line goes on once a known number is typed over it.
TEST_F(BoekingsSchermTest, AnAccountNumberNotInTheChartNeverBecomesAnotherAccount)
{
    for (const char* dagboek : { "MEMORI", "VERKOO", "KAS" }) {
        SCOPED_TRACE(dagboek);
        ASSERT_NE(open(dagboek), nullptr);
        p.TypVooruit("\r4310\r\r\r");
        p.Wacht(20);
        EXPECT_EQ(p.Scherm("frmGrootboekenNew"), nullptr);
        EXPECT_EQ(kolom(), boeking::kReken);
        EXPECT_EQ(cel(1, boeking::kReken), "4310");
        EXPECT_EQ(cel(1, boeking::kNaam), "");
        EXPECT_NE(p.Banner().find("4310 bestaat niet"), std::string::npos) << p.Banner();
        p.Typ("4300");
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(cel(1, boeking::kReken), "4300");
        EXPECT_NE(kolom(), boeking::kReken);
        ASSERT_NO_FATAL_FAILURE(sluitZonderRegel());
    }
    EXPECT_EQ(aantal(), 0);
}

// A line just stored shows as the lines read from the file show it (no relation is an
// empty cell, a zero VAT code and amount are hidden), and the cursor row, drawn over the
// grid by the editor's overlay row, shows what the row under it shows.
TEST_F(BoekingsSchermTest, StoredLinesAndTheCursorRowShowWhatTheLinesReadFromTheFileShow)
{
    ASSERT_NE(open("KAS"), nullptr);
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "15032024" }, { boeking::kBedrag, "60.50" },
        { boeking::kOmschrijving, "Koffie" } });
    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "16032024" }, { boeking::kBedrag, "12" },
        { boeking::kOmschrijving, "Melk" } });
    // A text painted in its cell's colour is not seen.
    auto zicht = [](const FlexGrid& g, int r) {
        std::vector<std::string> t;
        for (int k = 0; k < boeking::kId; ++k)
            t.push_back(g.CellForeColorAt(r, k) == g.CellBackColorAt(r, k) ? "" : g.TextMatrix(r, k));
        return t;
    };
    const auto getypt = std::make_pair(zicht(*scherm()->MSHFlexGrid1, 1), zicht(*scherm()->MSHFlexGrid1, 2));
    EXPECT_EQ(getypt.first[boeking::kRelatie], "");
    EXPECT_EQ(getypt.first[boeking::kBtwCode], "");
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();
    ASSERT_NE(open("KAS"), nullptr);
    FlexGrid& grid = *scherm()->MSHFlexGrid1;
    EXPECT_EQ(zicht(grid, 1), getypt.first);
    EXPECT_EQ(zicht(grid, 2), getypt.second);

    FlexGrid* overlay = nullptr;
    for (FlexGrid* g : scherm()->findChildren<FlexGrid*>())
        if (g->objectName().startsWith("fgFgEdit"))
            overlay = g;
    ASSERT_NE(overlay, nullptr);
    p.Toets(Qt::Key_Up);
    p.Wacht(20);
    ASSERT_EQ(rij(), 2);
    for (int k = boeking::kReken; k < boeking::kId; ++k) {
        SCOPED_TRACE(k);
        const bool verborgen = grid.CellForeColorAt(2, k) == boeking::kCelAchtergrond;
        EXPECT_EQ(overlay->TextMatrix(0, k), grid.TextMatrix(2, k));
        EXPECT_EQ(overlay->CellForeColorAt(0, k) == overlay->CellBackColorAt(0, k), verborgen);
    }
}

// A relation or cost centre that does not exist, typed with the Enters that follow it
// ahead of the screen, is refused like an unknown account: no list opens on the nearest
// one for the next Enter to take, the cursor stays on the number, and Down opens the list
// on purpose.
TEST_F(BoekingsSchermTest, AnUnknownRelationOrCostCentreIsRefusedAndDownOpensItsList)
{
    db::DatabaseConnectie().execute("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats')");
    struct Geval {
        const char* dagboek;
        const char* toetsen; // up to the unknown number and the Enters typed after it
        Kolom kolom;
        const char* banner;
        const char* lijst;
        const char* bekend; // a number that exists: the line goes on with it
    };
    const Geval gevallen[] = {
        { "VERKOO", "\r8001\r99\r\r\r", boeking::kRelatie, "Relatie 99 bestaat niet", "frmDebiteurenNew",
            "1" },
        { "INKOOP", "\r7001\r98\r\r\r", boeking::kRelatie, "Relatie 98 bestaat niet", "frmCrediteurenNew",
            "7" },
        { "BANK", "\r1300\r99\r\r\r", boeking::kRelatie, "Relatie 99 bestaat niet", "frmDebiteurenNew", "1" },
        { "MEMORI", "\r4300\r12\r9\r\r\r", boeking::kKostplaats, "Kostenplaats 9 bestaat niet",
            "frmKostenPlaatsNew", "7" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.dagboek);
        ASSERT_NE(open(g.dagboek), nullptr);
        p.TypVooruit(g.toetsen);
        p.Wacht(20);
        EXPECT_EQ(p.Scherm(g.lijst), nullptr) << "no list opens on the nearest entry";
        EXPECT_EQ(kolom(), g.kolom);
        EXPECT_EQ(rij(), 1);
        EXPECT_NE(p.Banner().find(g.banner), std::string::npos) << p.Banner();
        p.Toets(Qt::Key_Down);
        p.Wacht(20);
        ASSERT_NE(p.Scherm(g.lijst), nullptr) << "Down opens the list";
        p.Toets(Qt::Key_Escape);
        p.Wacht(20);
        ASSERT_EQ(p.Scherm(g.lijst), nullptr);
        ASSERT_EQ(kolom(), g.kolom);
        p.Typ(g.bekend);
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        EXPECT_EQ(cel(1, g.kolom), g.bekend);
        EXPECT_NE(kolom(), g.kolom) << p.Banner();
        ASSERT_NO_FATAL_FAILURE(sluitZonderRegel());
    }
    EXPECT_EQ(aantal(), 0);
}

// A letter in the account column opens the account list on it; Enter there puts the
// account into the line, which goes on with the field that typing the number would reach,
// and shows the account's totals. A control account that does not fit the journal warns
// first and is taken with the second Enter.
TEST_F(BoekingsSchermTest, TheAccountChosenInTheListFillsTheLineWhichGoesOnWithItsNextField)
{
    struct Geval {
        const char* dagboek;
        const char* letter;
        const char* reken;
        const char* naam;
        int volgende;
        bool waarschuwt;
    };
    const Geval gevallen[] = {
        { "MEMORI", "h", "4680", "Huur pand", boeking::kDocument, false },
        { "VERKOO", "d", "1300", "Debiteuren", boeking::kRelatie, false },
        { "VERKOO", "w", "4100", "Werk door derden", boeking::kRelatie, false },
        { "INKOOP", "d", "1300", "Debiteuren", boeking::kRelatie, true },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.dagboek) + " " + g.letter);
        ASSERT_NE(open(g.dagboek), nullptr);
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(kolom(), boeking::kReken);
        p.Typ(g.letter);
        p.Wacht(20);
        QWidget* lijst = p.Scherm("frmGrootboekenNew");
        ASSERT_NE(lijst, nullptr);
        ASSERT_TRUE(lijst->isAncestorOf(p.Focus())) << "the picker has the focus";
        const int keuze = lijst->findChild<FlexGrid*>("MSHFlexGrid1")->Row();
        ASSERT_EQ(p.Cel("frmGrootboekenNew", keuze, 0), g.reken);
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        if (g.waarschuwt) {
            EXPECT_EQ(
                p.Banner(), "Deze rekening past niet in dit dagboek! Druk op Enter om toch door te gaan.");
            ASSERT_NE(p.Scherm("frmGrootboekenNew"), nullptr) << "the list stays for the second Enter";
            EXPECT_EQ(cel(1, boeking::kReken), "");
            p.Toets(Qt::Key_Return);
            p.Wacht(20);
        }
        EXPECT_EQ(p.Scherm("frmGrootboekenNew"), nullptr);
        EXPECT_EQ(cel(1, boeking::kReken), g.reken);
        EXPECT_EQ(cel(1, boeking::kNaam), g.naam);
        EXPECT_EQ(kolom(), g.volgende);
        EXPECT_EQ(invoerStap(), g.volgende);
        EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
        QTreeWidget* saldo = scherm()->ListView[boeking::kLijstSaldo];
        ASSERT_TRUE(saldo->isVisible());
        EXPECT_EQ(saldo->topLevelItem(0)->text(0).toStdString(), std::string("Rekening: ") + g.naam);
        // The line goes on as typed: Esc backs out of it and the screen closes.
        ASSERT_NO_FATAL_FAILURE(sluitZonderRegel());
    }
    EXPECT_EQ(aantal(), 0);
}

// The account picked from the list is booked with the rest of the line.
TEST_F(BoekingsSchermTest, ALineWithAPickedAccountIsStored)
{
    open("MEMORI");
    p.Toets(Qt::Key_Return);
    p.Typ("h");
    p.Wacht(20);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_EQ(kolom(), boeking::kDocument);
    for (const char* tekst : { "12", "", "15032024", "80", "", "", "Huur maart" }) {
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    EXPECT_EQ(rij(), 2) << p.Banner();
    EXPECT_EQ(regel(1).substr(0, 12), "MEMORI|4680|");
    EXPECT_EQ(totaal(4680), 80.0);
}

// Down in the cost-centre column opens the cost-centre list; Enter there puts the code into
// the line, which stays in the column until Enter checks the code. Esc in the list leaves
// the line in the column.
TEST_F(BoekingsSchermTest, TheCostCentreChosenInTheListFillsTheLineWhichEnterThenChecks)
{
    db::DatabaseConnectie().execute(
        "INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats'), (8, 'Kantoor')");
    open("MEMORI");
    opRekening("4300");
    ASSERT_EQ(kolom(), boeking::kDocument);
    p.Typ("12");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kKostplaats);
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmKostenPlaatsNew"), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(kolom(), boeking::kKostplaats);
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));

    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    QWidget* lijst = p.Scherm("frmKostenPlaatsNew");
    ASSERT_NE(lijst, nullptr);
    ASSERT_TRUE(lijst->isAncestorOf(p.Focus())) << "the picker has the focus";
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(p.Cel("frmKostenPlaatsNew", lijst->findChild<FlexGrid*>("MSHFlexGrid1")->Row(), 0), "8");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(cel(1, boeking::kKostplaats), "8");
    EXPECT_EQ(kolom(), boeking::kKostplaats);
    EXPECT_EQ(invoerStap(), boeking::kKostplaats);
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kDatum);
    EXPECT_EQ(cel(1, boeking::kKostplaats), "8");
    for (const char* tekst : { "15032024", "60", "", "", "Koffie" }) {
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    EXPECT_EQ(rij(), 2) << p.Banner();
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT KOSTPLAATS FROM TABELB WHERE REGEL=1").toInt(), 8);
}

// Without cost centres the list answers "0" at the first key; the line stays in the
// column, and a code typed over it is checked by Enter like any other.
TEST_F(BoekingsSchermTest, AnEmptyCostCentreListLeavesTheLineInTheColumnWithZero)
{
    open("MEMORI");
    opRekening("4300");
    p.Typ("12");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kKostplaats);
    p.Toets(Qt::Key_Down);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmKostenPlaatsNew"), nullptr);
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(p.Banner(), "U heeft nog geen kostenplaatsen ingevoerd.");
    EXPECT_EQ(cel(1, boeking::kKostplaats), "0");
    EXPECT_EQ(kolom(), boeking::kKostplaats);
    EXPECT_EQ(invoerStap(), boeking::kKostplaats);
    EXPECT_TRUE(scherm()->isAncestorOf(p.Focus()));
    // An unknown code typed over the answer is refused instead of passing.
    p.Typ("9");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmKostenPlaatsNew"), nullptr);
    EXPECT_EQ(kolom(), boeking::kKostplaats);
    EXPECT_NE(p.Banner().find("Kostenplaats 9 bestaat niet"), std::string::npos) << p.Banner();
}

// A journal of 3,000 lines opens on its last line; the rows read as stored when asked, go-to-line and End
// reach them, and a line stored at the end follows the last one.
TEST_F(BoekingsSchermTest, ALongJournalIsReadAsTheGridShowsIt)
{
    {
        db::Transaction tx(db::DatabaseConnectie());
        for (int n = 1; n <= 3000; ++n)
            zetRegel("KAS", "N", n, 4300, 1000, 0, n % 2 ? 0 : 17, "2024-01-10", 100,
                "regel " + std::to_string(n));
        tx.commit();
    }
    auto* s = open("KAS");
    ASSERT_NE(s, nullptr);
    FlexGrid& g = *s->MSHFlexGrid1;
    ASSERT_EQ(g.Rows(), 3002);
    EXPECT_EQ(rij(), 3001);
    EXPECT_EQ(cel(1, boeking::kOmschrijving), "regel 1");
    EXPECT_EQ(cel(1, boeking::kDocument), "");
    EXPECT_EQ(cel(2, boeking::kDocument), "17");
    EXPECT_EQ(cel(1500, boeking::kBedrag), "1,00");
    // A zero VAT amount is painted in the background colour, shown or not.
    EXPECT_EQ(g.CellForeColorAt(5, boeking::kBtwBedrag), g.CellForeColorAt(3000, boeking::kBtwBedrag));
    EXPECT_NE(g.CellForeColorAt(5, boeking::kBtwBedrag), 0);

    p.Toets(Qt::Key_F10);
    p.Typ("1500");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(rij(), 1500);
    EXPECT_EQ(cel(rij(), boeking::kOmschrijving), "regel 1500");
    p.Toets(Qt::Key_End);
    EXPECT_EQ(rij(), 3001);

    boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "11012024" }, { boeking::kBedrag, "2" },
        { boeking::kOmschrijving, "de laatste" } });
    EXPECT_EQ(cel(3001, boeking::kRegel), "3001");
    EXPECT_EQ(regel(3001), "KAS|4300|1000||0|0|2024-01-11|200|0|0|0|1|de laatste");
    EXPECT_EQ(cel(3000, boeking::kOmschrijving), "regel 3000");
    EXPECT_EQ(g.Rows(), 3003);
}

// The grid reads the rows it shows by line number. A line deleted or stored in the middle
// of a long journal moves every later line of every journal: the rows below show their
// new numbers, each with its own line, also those read only afterwards.
TEST_F(BoekingsSchermTest, RowsReadAfterALineWentOrCameInTheMiddleShowTheirOwnLines)
{
    // 900 lines, every third one of the memorial journal between those of the cash book.
    {
        db::Transaction tx(db::DatabaseConnectie());
        for (int n = 1; n <= 900; ++n)
            zetRegel(n % 3 ? "KAS" : "MEMORI", "N", n, 4300, n % 3 ? 1000 : 0, 0, 0, "2024-01-10",
                n % 3 ? 0 : 100, "regel " + std::to_string(n));
        tx.commit();
    }
    auto* s = open("KAS");
    ASSERT_NE(s, nullptr);
    const int rijen = s->MSHFlexGrid1->Rows();
    ASSERT_EQ(rijen, 602);
    // Each row shows the line the file holds under the number it shows.
    const auto klopt = [&](int van) {
        for (int r = van; r < s->MSHFlexGrid1->Rows() - 1; ++r) {
            const std::string nummer = cel(r, boeking::kRegel);
            const auto oms = db::DatabaseConnectie().scalar(
                "SELECT OMSCHRIJV FROM TABELB WHERE S='KAS' AND REGEL=?", { std::stoll(nummer) });
            ASSERT_EQ(cel(r, boeking::kOmschrijving), oms.toText()) << "row " << r << ", line " << nummer;
        }
    };
    const struct {
        const char* naam;
        std::function<void()> doe;
        int rijen;
    } stappen[] = {
        { "line 302 deleted",
            [&] {
                p.Toets(Qt::Key_F10);
                p.Typ("302");
                p.Toets(Qt::Key_Return);
                ASSERT_EQ(cel(rij(), boeking::kOmschrijving), "regel 302");
                p.Toets(Qt::Key_Delete);
                ASSERT_EQ(p.Banner(), "Druk nogmaals om deze boeking definitief te verwijderen.");
                p.Toets(Qt::Key_Delete);
                ASSERT_EQ(regel(900), "none");
            },
            rijen - 1 },
        // The new line takes the number after the row above it (38).
        { "a line stored before line 40",
            [&] {
                p.Toets(Qt::Key_F10);
                p.Typ("40");
                p.Toets(Qt::Key_Return);
                p.Toets(Qt::Key_Insert);
                boek({ { boeking::kReken, "4300" }, { boeking::kDatum, "10012024" },
                    { boeking::kBedrag, "0" }, { boeking::kOmschrijving, "ertussen" } });
                ASSERT_EQ(db::DatabaseConnectie()
                              .scalar("SELECT REGEL FROM TABELB WHERE OMSCHRIJV='ertussen'")
                              .toInt(),
                    39);
            },
            rijen },
        // The second line takes the number the first one had, and goes as well.
        { "two neighbouring lines deleted",
            [&] {
                p.Toets(Qt::Key_F10);
                p.Typ("101");
                p.Toets(Qt::Key_Return);
                for (const char* oms : { "regel 100", "regel 101" }) {
                    ASSERT_EQ(cel(rij(), boeking::kOmschrijving), oms);
                    ASSERT_EQ(cel(rij(), boeking::kRegel), "101");
                    p.Toets(Qt::Key_Delete);
                    p.Toets(Qt::Key_Delete);
                }
            },
            rijen - 2 },
    };
    for (const auto& stap : stappen) {
        SCOPED_TRACE(stap.naam);
        stap.doe();
        EXPECT_EQ(s->MSHFlexGrid1->Rows(), stap.rijen);
        klopt(1);
    }
}

TEST_F(BoekingsSchermTest, ALineHandedOverByTheMutationOverviewIsShownAndTheScreenReturns)
{
    for (int n : { 3, 5, 8 })
        zetRegel("KAS", "N", n, 4300, 1000, 0, 0, "2024-01-10", 100, "x");
    open("KAS", boeking::OverzichtOpening { .regel = 5 }, "menuknop31");
    EXPECT_EQ(rij(), 2);
    EXPECT_EQ(cel(rij(), boeking::kRegel), "5");
    EXPECT_EQ(scherm()->editor().TerugOpdracht(), "menuknop31");
    p.Toets(Qt::Key_End);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    ASSERT_EQ(scherm(), nullptr) << p.Banner();
    EXPECT_TRUE(p.Scherm("frmBoekhouding")->isEnabled());
    // The line was taken with that load: a later screen opened for an overview without
    // one starts on the first line, not on line 5.
    open("KAS", boeking::OverzichtOpening { .regel = std::nullopt });
    EXPECT_EQ(rij(), 1);
}

// The screen works under the command it was opened with: a command the menu dispatches
// for another screen meanwhile changes neither its layout nor the lines it shows.
TEST_F(BoekingsSchermTest, TheScreenKeepsTheCommandItWasOpenedWith)
{
    for (int n : { 1, 2 })
        zetRegel("KAS", "N", n, 4300, 1000, 0, 0, "2024-01-10", 100, "x");
    open("KAS");
    ASSERT_EQ(scherm()->MSHFlexGrid1->Rows(), 4);
    // F3 and Escape in its box lay the grid out and read the journal's lines again.
    p.Toets(Qt::Key_F3);
    ASSERT_TRUE(scherm()->Text3Vak->hasFocus());
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(cel(0, boeking::kReken), "Reken");
    ASSERT_EQ(scherm()->MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(cel(2, boeking::kRegel), "2");
}

TEST_F(BoekingsSchermTest, TheDebtorsVatCodeIsProposedAndTheChosenCodeIsStoredWithItsAmount)
{
    // Debtor 1 books low VAT (code 2, account 1702); this sale is at high VAT (code 1).
    db::DatabaseConnectie().execute("UPDATE TABELD SET BTW_REKEN='1702' WHERE NUM=1");
    open("VERKOO");
    opRekening("1300");
    ASSERT_EQ(kolom(), boeking::kRelatie);
    p.Typ("1");
    for (int stap = 0; stap < 3; ++stap)
        p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kDatum);
    p.Typ("21032024");
    p.Toets(Qt::Key_Return);
    p.Typ("242");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kBtwCode);
    EXPECT_EQ(cel(1, boeking::kBtwCode), "2");
    p.Typ("1");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kBtwBedrag);
    EXPECT_EQ(cel(1, boeking::kBtwCode), "1");
    EXPECT_EQ(cel(1, boeking::kBtwBedrag), "-42,00");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(regel(1), "VERKOO|1300|1300|D|1|1|2024-03-21|24200|1|1701|-4200|1|Bakkerij De Korenaar BV");
}

// The sign of a typed amount as it reaches the booking file: a minus typed before or after
// the digits, and the minus the screen puts in front by itself from the journal, the
// relation and the account when the first digit is typed.
struct TekenGeval {
    const char* naam;
    const char* dagboek;
    std::map<int, std::string> velden;
    int64_t bedrag; // cents in TABELB
};

void PrintTo(const TekenGeval& g, std::ostream* os)
{
    *os << g.naam;
}

class BedragTekenTest : public BoekingsSchermTest, public ::testing::WithParamInterface<TekenGeval> { };

TEST_P(BedragTekenTest, TheTypedAmountIsStoredWithItsSign)
{
    const auto& g = GetParam();
    ASSERT_NE(open(g.dagboek), nullptr);
    auto velden = g.velden;
    velden[boeking::kDatum] = "15032024";
    boek(velden);
    const auto rs = db::DatabaseConnectie().query("SELECT BEDRAG FROM TABELB WHERE REGEL=1");
    ASSERT_FALSE(rs.eof()) << p.Banner();
    EXPECT_EQ(rs[0].toInt(), g.bedrag);
}

INSTANTIATE_TEST_SUITE_P(BoekingsSchermTest, BedragTekenTest,
    ::testing::Values(TekenGeval { "MinusFirst", "KAS",
                          { { boeking::kReken, "4300" }, { boeking::kBedrag, "-7,35" } }, -735 },
        TekenGeval {
            "MinusLast", "KAS", { { boeking::kReken, "4300" }, { boeking::kBedrag, "7,35-" } }, -735 },
        TekenGeval {
            "CostInCash", "KAS", { { boeking::kReken, "4300" }, { boeking::kBedrag, "12,10" } }, 1210 },
        TekenGeval { "RevenueInCash", "KAS",
            { { boeking::kReken, "8001" }, { boeking::kBedrag, "121,00" }, { boeking::kBtwCode, "0" } },
            -12100 },
        TekenGeval { "CreditorInPurchase", "INKOOP",
            { { boeking::kReken, "1600" }, { boeking::kRelatie, "7" }, { boeking::kDocument, "501" },
                { boeking::kBedrag, "121" } },
            -12100 },
        TekenGeval { "SaleWithoutRelationKind", "VERKOO",
            { { boeking::kReken, "8001" }, { boeking::kRelatie, "1" }, { boeking::kDocument, "1001" },
                { boeking::kBedrag, "242" }, { boeking::kBtwCode, "0" } },
            -24200 }),
    [](const ::testing::TestParamInfo<TekenGeval>& i) { return std::string(i.param.naam); });

// With TKR_SCREENSHOT set (run under Xvfb), the whole screen with a few lines is saved there.
TEST_F(BoekingsSchermTest, Screenshot)
{
    const char* pad = std::getenv("TKR_SCREENSHOT");
    db::DatabaseConnectie().execute(
        "UPDATE TABELA SET VANDATUM='01-01-2024', TOTDATUM='31-12-2024', BOEKJAAR='2024'");
    if (pad) {
        p.Venster().showMaximized();
        p.Wacht(200);
    }
    open("KAS");
    boek({ { boeking::kReken, "4300" }, { boeking::kDocument, "17" }, { boeking::kDatum, "01022024" },
        { boeking::kBedrag, "121" }, { boeking::kBtwCode, "3" },
        { boeking::kOmschrijving, "Printerpapier" } });
    boek({ { boeking::kReken, "4800" }, { boeking::kDatum, "02022024" }, { boeking::kBedrag, "7.50" },
        { boeking::kOmschrijving, "Bankkosten februari" } });
    boek({ { boeking::kReken, "8700" }, { boeking::kDatum, "05022024" }, { boeking::kBedrag, "250" },
        { boeking::kBtwCode, "0" }, { boeking::kOmschrijving, "Verhuur aanhanger" } });
    p.Toets(Qt::Key_Return);
    p.Typ("4400");
    p.Wacht(20);
    EXPECT_EQ(cel(3, boeking::kBedrag), "-250,00");
    EXPECT_EQ(scherm()->Label1[3]->text().toStdString(), "Saldo  KAS  121,50");
    if (pad)
        p.Venster().screen()->grabWindow(0).save(pad);
}

// Keys typed faster than the screen takes them wait in the window's queue while each
// cell's edit box opens: every key still lands in the field the cursor has reached by
// its turn, the first minus of an amount included.
TEST_F(BoekingsSchermTest, KeysTypedAheadOfTheScreenAllCount)
{
    open("MEMORI");
    p.TypVooruit("\r4300\r\r\r15032024\r-100\r\r\rKantoor\r\r1090\r\r\r15032024\r100\r\r\rKruispost\r");
    EXPECT_EQ(regel(1), "MEMORI|4300|0||0|0|2024-03-15|-10000|0|0|0|1|Kantoor");
    EXPECT_EQ(regel(2), "MEMORI|1090|0||0|0|2024-03-15|10000|0|0|0|1|Kruispost");
    EXPECT_EQ(rij(), 3);
    EXPECT_EQ(kolom(), 0);
}

// A word typed fast into an empty line's account column opens the account list on its
// first letter; the rest of the word goes on searching there, whether the letters reach
// the list or the line, and nothing is lost on the way.
TEST_F(BoekingsSchermTest, AWordTypedFastInTheAccountColumnSearchesTheList)
{
    const char* woorden[] = { "Verkoop", "huur pand", "Kas", "w1 d", "Verkoop" };
    for (const char* dagboek : { "MEMORI", "VERKOO" }) {
        ASSERT_NE(open(dagboek), nullptr);
        for (const char* woord : woorden) {
            SCOPED_TRACE(std::string(dagboek) + " " + woord);
            p.Toets(Qt::Key_Return);
            ASSERT_EQ(kolom(), boeking::kReken);
            typVooruitMetShift(woord);
            p.Wacht(50);
            QWidget* lijst = p.Scherm("frmGrootboekenNew");
            ASSERT_NE(lijst, nullptr);
            EXPECT_TRUE(lijst->isAncestorOf(p.Focus())) << "the picker has the focus";
            p.Toets(Qt::Key_Return);
            p.Wacht(20);
            if (p.Scherm("frmGrootboekenNew")) {
                p.Toets(Qt::Key_Return);
                p.Wacht(20);
            }
            EXPECT_EQ(p.Scherm("frmGrootboekenNew"), nullptr);
            for (int i = 0; i < 8 && invoerStap() != 0; ++i)
                p.Toets(Qt::Key_Escape);
        }
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm()));
        p.Wacht(20);
        ASSERT_EQ(scherm(), nullptr) << p.Banner();
    }
    EXPECT_EQ(aantal(), 0);
}

// A letter opens the account list; Escape leaves it without an account, and the number
// typed next lands in the account column whole, each digit after the one before.
TEST_F(BoekingsSchermTest, AfterEscapeFromTheAccountListTheNumberTypedLandsWhole)
{
    ASSERT_NE(open("MEMORI"), nullptr);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(kolom(), boeking::kReken);
    p.Typ("h");
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmGrootboekenNew"), nullptr);
    for (int i = 0; i < 3 && p.Scherm("frmGrootboekenNew"); ++i) {
        p.Toets(Qt::Key_Escape);
        p.Wacht(20);
    }
    ASSERT_EQ(p.Scherm("frmGrootboekenNew"), nullptr);
    ASSERT_EQ(kolom(), boeking::kReken);
    p.Typ("4680");
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmGrootboekenNew"), nullptr) << "a known account opens no list";
    EXPECT_EQ(cel(1, boeking::kReken), "4680");
    EXPECT_EQ(kolom(), boeking::kDocument);
}

} // namespace
