// The administration chooser in the running program, worked by keys only.
#include "admin/screens/frmVanDBFnaarMDB.h"
#include "common/routines/Datum.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace tkr;

namespace {

std::string bedrijf(const std::filesystem::path& bestand)
{
    db::Connection c;
    c.open(bestand);
    return c.scalar("SELECT Bedrijf FROM TABELA").toText();
}

// The chooser opened, the new administration KLANT made by keys; its first question stands.
void maakKlant(tkrtest::Programma& p)
{
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Typ("KLANT");
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(
        p.Banner(), "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?");
}

} // namespace

TEST(KiezerInProgramma, MakesAnAdministrationAndTakesOverDemoByKeysOnly)
{
    tkrtest::Programma p;
    const auto demo = p.AdministratieMap() / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension);
    {
        db::Connection c;
        c.open(demo);
        c.execute("UPDATE TABELA SET Bedrijf='Demo BV'");
    }
    const char* kiezer = "frmAdministratieKiezenNew";
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    EXPECT_EQ(p.Cel(kiezer, 1, 0), "DEMO");

    // A new name, Enter to be told it is new, Enter to make it: its row shows its name.
    p.Typ("KLANT");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De administratie KLANT bestaat niet, druk op Enter om deze nu aan te maken.");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(
        p.Banner(), "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?");
    EXPECT_EQ(p.Cel(kiezer, 1, 0), "KLANT");
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_EQ(p.Focus()->objectName(), "Command1_2") << "Kiezen answers yes";

    // Yes: the list offers every administration as the source; typing picks DEMO.
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Cel(kiezer, 1, 0), "DEMO");
    EXPECT_EQ(p.Cel(kiezer, 2, 0), "KLANT");
    p.Typ("DE");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De gegevens uit DEMO overnemen (Kiezen=Ja, Afsluiten breekt het copieren af)?");

    // Enter on Kiezen answers every question with yes; the home screen shows the company
    // data taken over at once, while the chooser is still open.
    EXPECT_EQ(p.Cel("frmBoekhouding", 2, 0), "NIEUWE ADMINISTRATIE");
    for (int i = 0; i < 4 && p.Banner().rfind("Wilt u de relaties", 0) != 0; ++i)
        p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Scherm(kiezer), nullptr);
    EXPECT_EQ(p.Cel("frmBoekhouding", 2, 0), "DEMO BV");
    // The date box takes the suggested date.
    for (int i = 0; i < 12 && p.Banner().rfind("Alle gegevens zijn", 0) != 0; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Alle gegevens zijn overgenomen uit de oude administratie. Kies nu afsluiten.");
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_EQ(p.Focus()->objectName(), "Command1_0") << "Afsluiten ends the dialogue";
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm(kiezer), nullptr) << "the chooser closed";

    EXPECT_EQ(HuidigeDatabaseNaam, "KLANT");
    // The booking year is KLANT's: the menu actions work on it.
    const auto jaar = db::DatabaseConnectie().query("SELECT Boekja_van, Boekja_tot FROM TABELA");
    EXPECT_EQ(Staat().BoekjaarVan, jaar["Boekja_van"].toText());
    EXPECT_EQ(Staat().BoekjaarTot, jaar["Boekja_tot"].toText());
    EXPECT_TRUE(p.KiesMenu("mnuInstellingenWachtwoord"));
    EXPECT_NE(p.Scherm("frmWachtwoord"), nullptr);
    EXPECT_EQ(
        bedrijf(p.AdministratieMap() / "KLANT" / (std::string("KLANT") + db::kDatabaseExtension)), "Demo BV");
}

// The questions of the take-over are answered on the buttons, and the keys reach both:
// Tab and Shift+Tab go from one to the other, Alt with the underlined letter to its button.
TEST(KiezerInProgramma, TheTakeOverQuestionsReachBothButtonsByKeys)
{
    tkrtest::Programma p;
    maakKlant(p);
    if (::testing::Test::HasFatalFailure())
        return;
    struct Stap {
        int toets;
        Qt::KeyboardModifiers met;
        const char* focus;
    };
    const std::vector<Stap> stappen = {
        { Qt::Key_Tab, Qt::NoModifier, "Command1_0" },
        { Qt::Key_Tab, Qt::NoModifier, "Command1_2" },
        { Qt::Key_Backtab, Qt::ShiftModifier, "Command1_0" },
        { Qt::Key_K, Qt::AltModifier, "Command1_2" },
        { Qt::Key_A, Qt::AltModifier, "Command1_0" },
    };
    for (const auto& s : stappen) {
        p.Toets(s.toets, s.met);
        ASSERT_NE(p.Focus(), nullptr);
        EXPECT_EQ(p.Focus()->objectName().toStdString(), s.focus)
            << QKeySequence(s.toets).toString().toStdString();
    }
    // Only a move: Enter then answers no.
    EXPECT_EQ(
        p.Banner(), "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "U heeft het copieren afgebroken. De nieuwe administratie is nu leeg.");
}

// The opening-balance date is typed over the proposed one; a date outside the booking year
// after the old one is refused, and the typed date is the one the opening balance gets and
// the new booking year starts on.
TEST(KiezerInProgramma, TheTypedOpeningBalanceDateIsTheOneUsed)
{
    tkrtest::Programma p;
    const auto demo = p.AdministratieMap() / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension);
    {
        db::Connection c;
        c.open(demo);
        c.execute("UPDATE TABELA SET Boekjaar='2026', Boekja_van='01-01-2026', Boekja_tot='31-12-2026'");
        // A bank line on the creditors' account without a relation, as the bank import books it.
        c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, "
                  "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG) VALUES "
                  "(5, 'BANK', 'N', 1, 1600, 1020, '0', 0, 0, '2026-05-04', 4500, 'Af', -2, 0, 0, 0)");
        c.execute("UPDATE TABELR SET BEDRAG=45 WHERE REKEN=1600");
        c.execute("UPDATE TABELR SET BEDRAG=-45 WHERE REKEN=1020");
    }
    maakKlant(p);
    if (::testing::Test::HasFatalFailure())
        return;
    p.Toets(Qt::Key_Return);
    p.Typ("DE");
    p.Toets(Qt::Key_Return);
    for (int i = 0; i < 12 && p.Banner().rfind("Voer nu eerst", 0) != 0; ++i)
        p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Banner(), "Voer nu eerst de beginbalansdatum in in het datumveld hieronder (bv '28-03-2008'");
    auto* vak = qobject_cast<QLineEdit*>(p.Focus());
    ASSERT_NE(vak, nullptr);
    EXPECT_EQ(vak->objectName(), "MaskEdBox1");
    EXPECT_EQ(vak->text().toStdString(), DagEerst(Vandaag()));

    const auto klant = p.AdministratieMap() / "KLANT" / (std::string("KLANT") + db::kDatabaseExtension);
    auto regels = [&] {
        db::Connection c;
        c.open(klant);
        return c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    };
    p.Typ("15062026");
    EXPECT_EQ(vak->text().toStdString(), "15-06-2026");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(),
        "De beginbalansdatum moet in het nieuwe boekjaar liggen, van 01-01-2027 tot en met 31-12-2027.");
    EXPECT_EQ(p.BannerKleur(), QColor(Qt::red));
    EXPECT_EQ(regels(), 0);
    EXPECT_EQ(p.Focus(), vak);

    p.Typ("01012027");
    EXPECT_EQ(vak->text().toStdString(), "01-01-2027");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Alle gegevens zijn overgenomen uit de oude administratie. Kies nu afsluiten.");
    db::Connection c;
    c.open(klant);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE DATUM<>'2027-01-01'").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT BEDRAG FROM TABELB WHERE REKEN=1600 AND RELAT=0").toInt(), 4500);
    EXPECT_EQ(c.scalar("SELECT PERIODE FROM TABELB WHERE REKEN=1600").toInt(), 1);
    // The new booking year runs from the opening balance, and the program books in it at
    // once, before the chooser has closed.
    const auto jaar = c.query("SELECT Boekjaar, Boekja_van, Boekja_tot FROM TABELA");
    EXPECT_EQ(jaar[0].toText(), "2027");
    EXPECT_EQ(jaar[1].toText(), "01-01-2027");
    EXPECT_EQ(jaar[2].toText(), "31-12-2027");
    EXPECT_EQ(Staat().BoekjaarVan, "01-01-2027");
    EXPECT_EQ(Staat().BoekjaarTot, "31-12-2027");
}

// A new administration whose take-over is declined: the folder line names its folder,
// and its settings editor opens with the request to fill in the company data.
TEST(KiezerInProgramma, ANewAdministrationOpensItsSettingsWithTheRequestToFillThemIn)
{
    tkrtest::Programma p;
    const char* kiezer = "frmAdministratieKiezenNew";
    maakKlant(p);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* map = p.Scherm(kiezer)->findChild<QLabel*>("Label2");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->text().toStdString(),
        "De administratie staat in de map: " + (p.AdministratieMap() / "KLANT").string());

    // No to the take-over, and Afsluiten on the abort message.
    auto* afsluiten = p.Scherm(kiezer)->findChild<QPushButton*>("Command1_0");
    ASSERT_NE(afsluiten, nullptr);
    afsluiten->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "U heeft het copieren afgebroken. De nieuwe administratie is nu leeg.");
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(kiezer), nullptr);
    QWidget* editor = p.Scherm("frmAdministratieKenmerken");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(p.Banner(), "Vul nu alvast de bedrijfsgegevens van deze administratie in .");
    // The keys go to the editor, not to the home screen behind it.
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(editor->isAncestorOf(p.Focus())) << p.Focus()->objectName().toStdString();
    p.Toets(Qt::Key_W, Qt::ControlModifier);
    p.Wacht(20);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A name typed faster than the list is rebuilt lands whole and in order, however the
// presses and releases of its keys overlap: each key posted at once behind the other, the
// next key pressed before the previous one is let go, or all pressed before any is let go.
TEST(KiezerInProgramma, ANameTypedFastLandsWholeAndInOrder)
{
    const QString naam = "NIEUW26";
    struct Geval {
        const char* naam;
        // The keys as (index into the name, pressed), in the order they arrive.
        std::vector<std::pair<int, bool>> (*volgorde)(int n);
    };
    const std::vector<Geval> gevallen = {
        { "press and release per key",
            [](int n) {
                std::vector<std::pair<int, bool>> v;
                for (int i = 0; i < n; ++i)
                    v.insert(v.end(), { { i, true }, { i, false } });
                return v;
            } },
        { "the next key pressed before the previous one is let go",
            [](int n) {
                std::vector<std::pair<int, bool>> v { { 0, true } };
                for (int i = 1; i < n; ++i)
                    v.insert(v.end(), { { i, true }, { i - 1, false } });
                v.push_back({ n - 1, false });
                return v;
            } },
        { "all pressed before any is let go",
            [](int n) {
                std::vector<std::pair<int, bool>> v;
                for (int i = 0; i < n; ++i)
                    v.push_back({ i, true });
                for (int i = 0; i < n; ++i)
                    v.push_back({ i, false });
                return v;
            } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::Programma p;
        ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
        QWidget* scherm = p.Scherm("frmAdministratieKiezenNew");
        ASSERT_NE(scherm, nullptr);
        ASSERT_NE(p.Focus(), nullptr);
        QWindow* venster = p.Focus()->window()->windowHandle();
        ASSERT_NE(venster, nullptr);
        for (const auto& [i, neer] : g.volgorde(static_cast<int>(naam.size()))) {
            const QChar c = naam[i];
            QCoreApplication::postEvent(venster,
                new QKeyEvent(
                    neer ? QEvent::KeyPress : QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c)));
        }
        p.Wacht(20);
        auto* zoek = scherm->findChild<QLabel*>("Label1_1");
        ASSERT_NE(zoek, nullptr);
        EXPECT_EQ(zoek->text().toStdString(), naam.toStdString());
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(
            p.Banner(), "De administratie NIEUW26 bestaat niet, druk op Enter om deze nu aan te maken.");
    }
}

// A damaged administration chosen by keys is refused with its reason; the chooser closed on
// that refusal, by Esc in the list or by Afsluiten, opens DEMO, and the banner still says so
// once the home screen stands again.
TEST(KiezerInProgramma, ADamagedAdministrationIsRefusedWithItsReasonAndTheCloseSaysDemoIsOpened)
{
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> toetsen;
    };
    const Geval gevallen[] = {
        { "Esc in the list", { { Qt::Key_Escape, Qt::NoModifier } } },
        { "Afsluiten", { { Qt::Key_A, Qt::AltModifier }, { Qt::Key_Return, Qt::NoModifier } } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::Programma p;
        const auto demo = p.AdministratieMap() / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension);
        const auto beta = p.AdministratieMap() / "BETA" / (std::string("BETA") + db::kDatabaseExtension);
        std::filesystem::create_directories(beta.parent_path());
        std::string inhoud = tkrtest::readFile(demo);
        inhoud.replace(0, 6 * 4096, std::string(6 * 4096, '\xA5'));
        tkrtest::writeFile(beta, inhoud);

        ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
        p.Typ("BETA");
        p.Toets(Qt::Key_Return);
        p.Wacht(30);
        const std::string reden = "De database BETA.db kan niet worden gebruikt: het bestand is geen database, "
                                  "of zo beschadigd dat het er geen meer lijkt.";
        EXPECT_EQ(p.Banner(), reden);
        EXPECT_FALSE(db::DatabaseConnectie().isOpen());
        ASSERT_NE(p.Scherm("frmAdministratieKiezenNew"), nullptr);

        for (const auto& [toets, mods] : g.toetsen)
            p.Toets(toets, mods);
        p.Wacht(100);
        EXPECT_EQ(p.Scherm("frmAdministratieKiezenNew"), nullptr);
        EXPECT_EQ(p.Banner(), reden + " Telkaro 2010 gaat nu met DEMO werken.");
        EXPECT_TRUE(db::DatabaseConnectie().isOpen());
        EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
        EXPECT_EQ(p.Venster().PanelText(2), "Het programma gebruikt: DEMO.db");
    }
}

// Esc in the list closes the chooser, also after a screen that kept its grids on a column
// of its own ("Instelling GrootboekRekeningen" works in the previous year's column).
TEST(KiezerInProgramma, EscClosesTheChooserWhateverScreenCameBefore)
{
    tkrtest::Programma p;
    for (const char* ervoor : { "", "mnuInstellingenGrootboekRekeningen" }) {
        SCOPED_TRACE(ervoor);
        if (*ervoor) {
            ASSERT_TRUE(p.KiesMenu(ervoor));
        }
        ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
        ASSERT_NE(p.Scherm("frmAdministratieKiezenNew"), nullptr);
        p.Toets(Qt::Key_Escape);
        p.Wacht(30);
        EXPECT_EQ(p.Scherm("frmAdministratieKiezenNew"), nullptr);
    }
}

// The conversion screen's texts can be read whole in their designed boxes, also the
// longer folder line after a folder was chosen.
TEST(ConversieInProgramma, ItsTextsFitTheirBoxes)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenConvertDBFtoMDB"));
    auto* scherm = p.Scherm("frmVanDBFnaarMDB");
    ASSERT_NE(scherm, nullptr);
    auto past = [](const QLabel* l) {
        const QRect vak = l->contentsRect();
        const QRect nodig
            = l->fontMetrics().boundingRect(vak, Qt::TextWordWrap | int(l->alignment()), l->text());
        return nodig.height() <= vak.height() && nodig.width() <= vak.width();
    };
    for (const char* naam : { "Label1_0", "Label1_1" }) {
        SCOPED_TRACE(naam);
        auto* l = scherm->findChild<QLabel*>(naam);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(past(l));
    }
    static_cast<admin::frmVanDBFnaarMDB*>(scherm)->ZetPad(p.AdministratieMap());
    p.Wacht(20); // as it is drawn
    EXPECT_TRUE(past(scherm->findChild<QLabel*>("Label1_1")));
}

// "Map" shows the drive and folder lists where the search labels stand: the lists stand
// in front, as lists always did over labels.
TEST(KiezerInProgramma, TheFolderListsStandInFrontOfTheSearchLabels)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    QWidget* scherm = p.Scherm("frmAdministratieKiezenNew");
    ASSERT_NE(scherm, nullptr);
    auto* map = scherm->findChild<QPushButton*>("Command1_1");
    ASSERT_NE(map, nullptr);
    map->click();
    p.Wacht();
    for (const char* naam : { "Drive1", "Dir1" }) {
        SCOPED_TRACE(naam);
        auto* lijst = scherm->findChild<QWidget*>(naam);
        ASSERT_NE(lijst, nullptr);
        ASSERT_TRUE(lijst->isVisible());
        QWidget* bovenop = scherm->childAt(lijst->geometry().center());
        EXPECT_TRUE(bovenop == lijst || lijst->isAncestorOf(bovenop))
            << (bovenop ? bovenop->objectName().toStdString() : "-");
    }
}

// A new name typed in the chooser is shown on a row of its own with no details yet, also on
// the row the cursor's overlay draws; every other administration keeps its own row.
TEST(KiezerInProgramma, ANewNameGetsAnEmptyRowAndTheOthersKeepTheirs)
{
    tkrtest::Programma p;
    const char* kiezer = "frmAdministratieKiezenNew";
    const auto map = p.AdministratieMap();
    std::filesystem::create_directories(map / "VERMEER");
    std::filesystem::copy_file(map / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension),
        map / "VERMEER" / (std::string("VERMEER") + db::kDatabaseExtension));
    {
        db::Connection c;
        c.open(map / "VERMEER" / (std::string("VERMEER") + db::kDatabaseExtension));
        c.execute("UPDATE TABELA SET Boekjaar='2026', Bedrijf='Vermeer Drukwerk', Adres='Havenkade 7'");
    }
    // Name, booking year, company and street of every row, the current row as the overlay
    // over it shows it.
    auto lijst = [&] {
        std::vector<std::string> rijen;
        QWidget* scherm = p.Scherm(kiezer);
        auto* grid = scherm->findChild<FlexGrid*>("MSHFlexGrid1");
        FlexGrid* overlay = nullptr;
        for (auto* g : scherm->findChildren<FlexGrid*>())
            if (g->objectName().startsWith("fgFgEdit") && g->isVisible())
                overlay = g;
        for (int r = 1; r < grid->Rows(); ++r) {
            std::string rij = grid->TextMatrix(r, 0);
            for (int k = 1; k <= 3; ++k)
                rij += "|"
                    + (r == grid->Row() && overlay ? overlay->TextMatrix(0, k) : grid->TextMatrix(r, k));
            rijen.push_back(rij);
        }
        return rijen;
    };
    using Rijen = std::vector<std::string>;
    const std::string demo = "DEMO|9999|Nieuwe Administratie|Straat";
    const std::string vermeer = "VERMEER|2026|Vermeer Drukwerk|Havenkade 7";

    // VERMEER chosen and the chooser opened again on it.
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Typ("VERMEER");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(lijst(), Rijen({ vermeer }));
    p.Toets(Qt::Key_Escape);
    p.Wacht(30);
    ASSERT_EQ(p.Scherm(kiezer), nullptr);
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    EXPECT_EQ(lijst(), Rijen({ demo, vermeer }));

    p.Typ("VERMEER27");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De administratie VERMEER27 bestaat niet, druk op Enter om deze nu aan te maken.");
    EXPECT_EQ(lijst(), Rijen({ "VERMEER27|||" }));
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(
        p.Banner(), "Wilt u gegevens overnemen uit een andere administratie (Kiezen='Ja',Afsluiten='Nee')?");
    EXPECT_EQ(lijst(), Rijen({ "VERMEER27|||" }));
    // The source question lists every administration again, each with its own details.
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(lijst(), Rijen({ demo, vermeer, "VERMEER27|9999|Nieuwe Administratie|Straat" }));
}
