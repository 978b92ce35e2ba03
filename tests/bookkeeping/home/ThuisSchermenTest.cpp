// The home screen and the settings editor in the real program, offscreen.
#include "admin/layout/AdministratieLayout.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "records/AdminKenmerken.h"
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

using namespace tkr;
using namespace tkr::boekhouding;

namespace {

std::string rij(int r)
{
    return frmBoekhouding::Instantie()->MSHFlexGrid1->TextMatrix(r, 0);
}

QWidget* actiefScherm(tkrtest::Programma& p)
{
    QMdiSubWindow* sub = p.Venster().Werkblad()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

TEST(ThuisSchermen, NewProgramFolderOpensDemoOnTheMaximisedHomeScreen)
{
    tkrtest::Programma p;
    p.Wacht(50);
    ASSERT_NE(frmBoekhouding::Instantie(), nullptr);
    EXPECT_TRUE(p.Venster().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p.Venster().HuidigProduct(), tkr::Product::Boekhouding);
    EXPECT_EQ(rij(0), "Telkaro-2010  ");
    EXPECT_EQ(rij(2), "NIEUWE ADMINISTRATIE");
    EXPECT_EQ(rij(4), "1234 AA Woonplaats");
    EXPECT_EQ(rij(5), "0 boekingsregels");
    EXPECT_EQ(rij(6), "BTW-percentage afhankelijk van datum");
    EXPECT_TRUE(frmBoekhouding::Instantie()->Logica().Geladen());

    // 1 prints all debtors' open items straight into the preview and leaves no list
    // behind; K opens the settings editor.
    p.Toets(Qt::Key_1);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm("frmAlleRelatiesPostenNew"), nullptr);
    QWidget* voorbeeld = p.Scherm("frmPreview");
    ASSERT_NE(voorbeeld, nullptr);
    EXPECT_TRUE(menu::ProbeerSchermTeSluiten(voorbeeld));
    p.Wacht(50);
    EXPECT_EQ(actiefScherm(p), frmBoekhouding::Instantie());
    p.Toets(Qt::Key_K);
    p.Wacht(50);
    QWidget* editor = p.Scherm("frmAdministratieKenmerken");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(actiefScherm(p), editor);
    EXPECT_EQ(p.Banner(), "De beginbalans is nog niet (opnieuw) berekend.");

    // Every menu action first asks the home screen whether the database is usable.
    EXPECT_TRUE(menu::ProbeerSchermTeSluiten(editor));
    p.Wacht(20);
    const std::string map = HuidigeDatabaseDir;
    HuidigeDatabaseDir = "/tmp/elders";
    p.KiesMenu("mnuKenmerkenAdministratie");
    EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), nullptr);
    EXPECT_EQ(p.Banner(),
        "Dit is geen Database-map02.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.");
    HuidigeDatabaseDir = map;
}

// The home grid follows the notices of other screens: a count of booking lines, and the
// totals with the lines counted anew, change that line alone; settings show the settings
// as they are held, another administration shows them in capitals; a notice of relations
// leaves the grid alone.
TEST(ThuisSchermen, GridFollowsTheNoticesOfChanges)
{
    tkrtest::Programma p;
    p.Wacht(50);
    ASSERT_NE(frmBoekhouding::Instantie(), nullptr);
    const struct {
        const char* naam;
        AdministratieWijziging wijziging;
        const char* gehouden; // the company name the shared settings values hold
        const char* bedrijf;
        const char* regels;
    } gevallen[] = {
        { "count", { Wijziging::Boekingsregels, 42 }, "Bakkerij De Ruyter", "NIEUWE ADMINISTRATIE",
            "42 boekingsregels" },
        { "settings", { Wijziging::Kenmerken, {} }, "Bakkerij De Ruyter", "Bakkerij De Ruyter",
            "0 boekingsregels" },
        { "totals", { Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} }, "Bakkerij Visser",
            "Bakkerij De Ruyter", "0 boekingsregels" },
        { "administration", { Wijziging::Administratie, {} }, "Bakkerij Visser", "BAKKERIJ VISSER",
            "0 boekingsregels" },
        { "relations", { Wijziging::Relaties, {} }, "Iets anders", "BAKKERIJ VISSER", "0 boekingsregels" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Staat().AdministratieKenmerken.BEDRIJF = g.gehouden;
        MeldWijziging(g.wijziging);
        EXPECT_EQ(rij(2), g.bedrijf);
        EXPECT_EQ(rij(5), g.regels);
    }
}

// Esc in the settings editor closes it whole: no empty frame stays behind.
TEST(ThuisSchermen, EscClosesTheSettingsEditorWithItsFrame)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.Toets(Qt::Key_K);
    p.Wacht(50);
    ASSERT_NE(p.Scherm("frmAdministratieKenmerken"), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(100);
    for (QMdiSubWindow* sub : p.Venster().Werkblad()->subWindowList())
        EXPECT_FALSE(sub->isVisible() && (!sub->widget() || !sub->widget()->isVisible()))
            << sub->objectName().toStdString();
    EXPECT_EQ(actiefScherm(p), frmBoekhouding::Instantie());
}

// "Beginbalans" in the settings editor of an administration without booking lines makes
// nothing and leaves the banner as it was.
TEST(ThuisSchermen, OpeningBalanceWithoutBookingLinesMakesNothing)
{
    tkrtest::Programma p;
    p.Wacht(50);
    ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
    QWidget* editor = p.Scherm("frmAdministratieKenmerken");
    ASSERT_NE(editor, nullptr);
    auto* knop = editor->findChild<QPushButton*>("Command1_2");
    ASSERT_NE(knop, nullptr);
    ASSERT_EQ(knop->text(), "&Beginbalans");
    const std::string voor = p.Banner();
    knop->click();
    p.Wacht(20);
    EXPECT_EQ(p.Banner(), voor);
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB").toInt(), 0);
}

// The settings editor changes the company data, the booking year and the VAT-rate mode,
// and the administration opened again shows them.
TEST(ThuisSchermen, SettingsEditorStoresWhatTheReopenedAdministrationShows)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.KiesMenu("mnuKenmerkenAdministratie");
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Text1[0]->hasFocus());
    p.Typ("2031");
    p.Toets(Qt::Key_Return);
    EXPECT_TRUE(e->Text1[1]->hasFocus());
    e->Text1[1]->setText("01-01-2031");
    e->Text1[2]->setText("31-12-2031");
    e->Text1[3]->setFocus();
    p.Typ("Bakkerij de Korrel");
    p.Toets(Qt::Key_Return);
    e->Check1->setChecked(true);
    e->Command1[1]->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
    EXPECT_EQ(rij(2), "BAKKERIJ DE KORREL");

    // F10 to an administration of an old layout and back: it is upgraded on the way, and
    // the stored values come from the file.
    {
        db::Connection klant;
        std::filesystem::create_directories(p.AdministratieMap() / "KLANT1");
        admin::MaakAdministratieBestand(p.AdministratieMap() / "KLANT1" / "KLANT1.db", klant);
        klant.execute("UPDATE TABELA SET VERSIENUM=1, Bedrijf='Klant een'");
    }
    Registry::Instance().RegSave("DatabaseNaamF10", "KLANT1");
    p.Venster().Werkblad()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(frmBoekhouding::Instantie()->parentWidget()));
    frmBoekhouding::Instantie()->setFocus();
    p.Toets(Qt::Key_F10);
    p.Wacht(20);
    EXPECT_EQ(HuidigeDatabaseNaam, "KLANT1");
    EXPECT_EQ(rij(2), "KLANT EEN");
    EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT VERSIENUM FROM TABELA").toText(), "20181224");
    Staat().AdministratieKenmerken = {};
    p.Toets(Qt::Key_F10);
    p.Wacht(20);
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    EXPECT_EQ(Staat().AdministratieKenmerken.BOEKJAAR, "2031");
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarVan, "01-01-2031");
    EXPECT_TRUE(Staat().AdministratieKenmerken.BTW);
    EXPECT_EQ(rij(2), "BAKKERIJ DE KORREL");
    EXPECT_EQ(rij(6), "BTW-percentage afhankelijk van tabel");
}

// The settings editor worked by keys only, as on a real keyboard: the period fields take
// their digits from their start, and a capital's Shift does not count as the first key,
// so the first letter still replaces the field's old text.
TEST(ThuisSchermen, SettingsEditorIsTypedByKeysAlone)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.KiesMenu("mnuKenmerkenAdministratie");
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text1[3]->cursorPosition(), 0) << "a field shows its text from the start";
    p.Typ("2031");
    p.Toets(Qt::Key_Return);
    ASSERT_TRUE(e->Text1[1]->hasFocus());
    p.Typ("01012031");
    EXPECT_EQ(e->Text1[1]->text().toStdString(), "01-01-2031");
    p.Toets(Qt::Key_Return);
    ASSERT_TRUE(e->Text1[2]->hasFocus());
    p.Typ("31122031");
    EXPECT_EQ(e->Text1[2]->text().toStdString(), "31-12-2031");
    p.Toets(Qt::Key_Return);
    ASSERT_TRUE(e->Text1[3]->hasFocus());
    p.Toets(Qt::Key_Shift, Qt::ShiftModifier);
    p.Typ("Bakkerij");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(e->Text1[3]->text().toStdString(), "Bakkerij") << "the field keeps what was typed";
    p.Toets(Qt::Key_W, Qt::ControlModifier);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
    const auto a
        = db::DatabaseConnectie().query("SELECT Boekjaar, Boekja_van, Boekja_tot, Bedrijf FROM TABELA");
    EXPECT_EQ(a["Boekjaar"].toText(), "2031");
    EXPECT_EQ(a["Boekja_van"].toText(), "01-01-2031");
    EXPECT_EQ(a["Boekja_tot"].toText(), "31-12-2031");
    EXPECT_EQ(a["Bedrijf"].toText(), "BAKKERIJ");
}

// The home grid keeps its fonts however often it is laid out: the title twice the size
// of the data rows.
TEST(ThuisSchermen, HomeGridKeepsItsFontsWhenLaidOutAgain)
{
    tkrtest::Programma p;
    p.Wacht(50);
    auto* thuis = frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    auto grootte = [&](int r) {
        return thuis->MSHFlexGrid1->CellFontAt(r, 0).pointSizeF();
    };
    const double titel = grootte(0);
    const double regel = grootte(2);
    for (int i = 0; i < 3; ++i)
        thuis->AdministratieGegevens();
    EXPECT_EQ(grootte(0), titel);
    EXPECT_EQ(grootte(2), regel);
    EXPECT_NEAR(titel, 2 * regel, 1.0);
}

// A key runs its menu entry also where the menu hides that entry: 0 opens the
// booking-file maintenance with all four sections ("Instellen en Beheren Periodes").
TEST(ThuisSchermen, KeyRunsTheEntryThatTheMenuHides)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.Toets(Qt::Key_0);
    p.Wacht(20);
    QWidget* beheer = p.Scherm("frmMutatieBestandBeheer");
    ASSERT_NE(beheer, nullptr);
    for (QPushButton* knop : beheer->findChildren<QPushButton*>())
        EXPECT_TRUE(knop->isEnabled()) << knop->objectName().toStdString();
    EXPECT_EQ(menu::OpdrachtVan(beheer), "") << "the entry opens the screen without a command";
    EXPECT_FALSE(menu::IngangGelopen()) << "an entry without a command leaves the home screen idle";
}

// The home screen laid out in proportion to the main window: the title bar at the top and
// a bar at the bottom, both nine tenths wide; the summary grid a quarter of the height and
// 35 percent of the width, standing on the lower bar with their right edges in line, and
// the date picker right under the title bar at that same edge.
TEST(ThuisSchermen, HomeScreenIsLaidOutInProportionToTheMainWindow)
{
    tkrtest::Programma p;
    p.Wacht(50);
    auto* thuis = frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    const QSize hoofd = p.Venster().size();
    const QRect titel = thuis->Label6[0]->geometry().united(thuis->Label6[1]->geometry());
    const QRect onder = thuis->Label5[0]->geometry().united(thuis->Label5[1]->geometry());
    const QRect raster = thuis->MSHFlexGrid1->geometry();
    const QRect datum = thuis->DTPicker1->geometry();
    EXPECT_EQ(titel.top(), 0);
    EXPECT_NEAR(titel.width(), thuis->width() * 0.9, 2);
    EXPECT_EQ(onder.width(), titel.width());
    EXPECT_EQ(onder.left(), titel.left());
    EXPECT_EQ(onder.bottom(), thuis->height() - 1);
    EXPECT_NEAR(raster.height(), hoofd.height() * 0.25, 2);
    EXPECT_NEAR(raster.width(), hoofd.width() * 0.35, 2);
    EXPECT_EQ(raster.bottom() + 1, onder.top());
    EXPECT_EQ(raster.right(), onder.right());
    EXPECT_EQ(datum.right(), titel.right());
    EXPECT_EQ(datum.top(), titel.bottom() + 1);
    // The date reads whole, the weekday of the longest name too.
    thuis->DTPicker1->setDate(QDate(2026, 12, 17)); // donderdag
    p.Wacht();
    EXPECT_EQ(tkrtest::Programma::Afgekapt(thuis->DTPicker1), "");
    // Every line can be read whole, also a company name of the full 40 characters.
    thuis->VulRaster({ "BANKETBAKKERIJ VAN DER ZWALUW EN ZONEN BV", "Straat 1", "1234 AA WOONPLAATS",
        "0 boekingsregels", "BTW-percentage afhankelijk van datum" });
    FlexGrid& g = *thuis->MSHFlexGrid1;
    for (int r : { 0, 2, 3, 4, 5, 6 }) {
        SCOPED_TRACE(r);
        EXPECT_LE(QFontMetrics(g.CellFontAt(r, 0)).horizontalAdvance(QString::fromStdString(g.TextMatrix(r, 0))),
            g.ColWidth(0) - 8);
    }
}

// Esc gives a field back the text it had when the editor opened, also after a save
// in between.
TEST(ThuisSchermen, EscRestoresTheTextOfTheOpeningAlsoAfterASave)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.KiesMenu("mnuKenmerkenAdministratie");
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    const QString geopend = e->Text1[3]->text();
    e->Text1[0]->setText("2031");
    e->Text1[1]->setText("01-01-2031");
    e->Text1[2]->setText("31-12-2031");
    e->Text1[3]->setFocus();
    p.Typ("Bakkerij");
    p.Toets(Qt::Key_Return);
    e->Command1[1]->setFocus();
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
    e->Text1[3]->setFocus();
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(e->Text1[3]->text().toStdString(), geopend.toStdString());
    EXPECT_TRUE(e->Text1[2]->hasFocus());
}

// Keys on the editor's own controls stay there: Ctrl+W moves to "Wijzigen" and never
// reaches the home screen, whose W opens the VAT menu.
TEST(ThuisSchermen, CtrlKeysInTheSettingsEditorStayThere)
{
    tkrtest::Programma p;
    p.Wacht(50);
    p.KiesMenu("mnuKenmerkenAdministratie");
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    for (const char* naam : { "Command1_0", "Command1_1", "Command1_2", "Check1" }) {
        SCOPED_TRACE(naam);
        auto* w = e->findChild<QWidget*>(naam);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        p.Toets(Qt::Key_W, Qt::ControlModifier);
        p.Wacht(20);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(p.Scherm("frmAdministratieKenmerken"), e);
        EXPECT_EQ(actiefScherm(p), e);
        if (QWidget* pop = QApplication::activePopupWidget())
            pop->close();
        if (w != e->Check1) {
            EXPECT_TRUE(e->Command1[1]->hasFocus());
        }
    }
}

// The editor that the start opens over an invalid booking period takes the keys itself:
// Ctrl+A and Ctrl+W move between its buttons and reach nothing behind it.
TEST(ThuisSchermen, TheEditorOpenedAtStartTakesTheKeys)
{
    tkrtest::Programma p;
    p.Wacht(50);
    db::DatabaseConnectie().execute("UPDATE TABELA SET Boekja_van='xx'");
    p.Herstart();
    p.Wacht(100);
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(e->isAncestorOf(p.Focus())) << p.Focus()->objectName().toStdString();
    p.Toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(e->Command1[0]->hasFocus());
    p.Toets(Qt::Key_W, Qt::ControlModifier);
    p.Wacht(20);
    EXPECT_TRUE(e->Command1[1]->hasFocus());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The opening balance has its key like the editor's other buttons: Ctrl+B, the underlined
// letter of "Beginbalans", brings the focus to it from a field or a button, and Enter runs it.
TEST(ThuisSchermen, CtrlBTakesTheSettingsEditorToTheOpeningBalance)
{
    tkrtest::Programma p;
    p.Wacht(50);
    db::DatabaseConnectie().execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, "
        "RELAT, FAKTUUR, DATUM, BEDRAG, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
        "VALUES (1, 'KAS', 'N', 1, 4300, 1000, 0, 0, '2000-02-01', 1000, 0, 0, 0, 0)");
    p.KiesMenu("mnuKenmerkenAdministratie");
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Command1[2]->text().toStdString(), "&Beginbalans");
    for (const char* naam : { "Text1_3", "Command1_0" }) {
        SCOPED_TRACE(naam);
        auto* w = e->findChild<QWidget*>(naam);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        p.Toets(Qt::Key_B, Qt::ControlModifier);
        p.Wacht(20);
        EXPECT_TRUE(e->Command1[2]->hasFocus());
    }
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(p.Banner(), "De beginbalans is berekend en oude boekingen zijn gesloten.");
}

// With no administration connected and a booking year that is no date, a menu entry with
// the leave check does nothing: the open screens stay and no banner is shown, not even
// the reset's.
TEST(ThuisSchermen, AnInvalidBookingYearRefusesAMenuEntryAndClosesNothing)
{
    for (const char* van : { "", "geen datum" }) {
        SCOPED_TRACE(van);
        tkrtest::Programma p;
        p.Wacht(50);
        ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
        p.Wacht(20);
        const QPointer<QWidget> editor = p.Scherm("frmAdministratieKenmerken");
        ASSERT_NE(editor, nullptr);
        module1ext::SluitDatabase();
        Staat().BoekjaarVan = van;
        p.Venster().VerwijderMededeling();
        const std::string rust = p.Banner(); // the panel's text when no banner shows
        std::set<std::string> getoond;
        QTimer kijker;
        QObject::connect(&kijker, &QTimer::timeout, [&] {
            if (p.Banner() != rust)
                getoond.insert(p.Banner());
        });
        kijker.start(0);
        ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenRekeningenSchema"));
        p.Wacht(20);
        kijker.stop();
        ASSERT_TRUE(editor) << "the open screen was closed";
        EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(p.Scherm("frmRekeningenSchemaNew"), nullptr);
        EXPECT_EQ(p.Scherm("frmPreview"), nullptr);
        EXPECT_TRUE(getoond.empty()) << *getoond.begin();
    }
}

// The end of the program that the home screen refuses (the folder holds no administrations)
// stops before any working screen closes: the program runs on with the list as it was, in
// front with the keys where they were, and the banner gives the reason.
TEST(ThuisSchermen, AnEndTheHomeScreenRefusesLeavesTheWorkingScreensAsTheyWere)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenGrootboekRekeningen"));
    p.Wacht(20);
    QWidget* lijst = p.Scherm("frmGrootboekenNew");
    ASSERT_NE(lijst, nullptr);
    QWidget* plek = p.Focus();
    ASSERT_TRUE(lijst->isAncestorOf(plek));
    tkrtest::TempDir leeg;
    const std::string map = HuidigeDatabaseDir;
    HuidigeDatabaseDir = leeg.path().string();
    p.Venster().close();
    p.Wacht(20);
    HuidigeDatabaseDir = map;
    EXPECT_EQ(p.Scherm("frmGrootboekenNew"), lijst);
    EXPECT_EQ(p.Banner(),
        "Dit is geen Database-map03.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.");
    EXPECT_TRUE(p.Venster().isVisible());
    EXPECT_EQ(p.Beeindigd(), 0);
    EXPECT_TRUE(p.Vooraan("frmGrootboekenNew"));
    EXPECT_EQ(p.Focus(), plek);
}

// F10 opens the other administration only once the working screens are gone, as a choice of
// administration does: a screen that stays (the settings editor with a period that is no date)
// keeps the administration it works on open.
TEST(ThuisSchermen, F10SwitchesOnlyWhenTheWorkingScreensHaveClosed)
{
    struct Geval {
        const char* begin; // typed into the editor's begin of the booking period
        bool wisselt;
    };
    for (const Geval& g : { Geval { nullptr, true }, Geval { "81", false } }) {
        SCOPED_TRACE(g.begin ? g.begin : "nothing typed");
        tkrtest::Programma p;
        p.Wacht(50);
        {
            db::Connection klant;
            std::filesystem::create_directories(p.AdministratieMap() / "KLANT1");
            admin::MaakAdministratieBestand(p.AdministratieMap() / "KLANT1" / "KLANT1.db", klant);
        }
        Registry::Instance().RegSave("DatabaseNaamF10", "KLANT1");
        ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
        p.Wacht(20);
        const QPointer<QWidget> editor = p.Scherm("frmAdministratieKenmerken");
        ASSERT_NE(editor, nullptr);
        if (g.begin) {
            p.Toets(Qt::Key_Down);
            p.Typ(g.begin);
        }
        p.Venster().Werkblad()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(frmBoekhouding::Instantie()->parentWidget()));
        frmBoekhouding::Instantie()->setFocus();
        p.Toets(Qt::Key_F10);
        p.Wacht(20);
        if (g.wisselt) {
            EXPECT_EQ(HuidigeDatabaseNaam, "KLANT1");
            EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), nullptr);
        } else {
            EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
            ASSERT_TRUE(editor) << "the refusing editor was closed";
            EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), editor);
            EXPECT_TRUE(static_cast<frmAdministratieKenmerken*>(editor.data())->Text1[1]->text().startsWith("81"));
            Registry::Instance().RegGet("DatabaseNaamF10");
            EXPECT_EQ(DatabaseNaamF10, "KLANT1");
        }
    }
}
