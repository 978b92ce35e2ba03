// The running program as one: every menu entry that is built opens its screen in the
// real main window as designed.
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Posten.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

using namespace tkr;

namespace {

// Screens and actions that menu entries name but that are not built yet: their entries
// are disabled. A screen that gets built is taken off this list and is then run below.
const std::set<std::string> kNogNietGebouwd = {
#include "NogNietGebouwd.inc"
};

// The pages that the table of help topics names for a screen, in the book of the
// bookkeeping product ("" for a row without a topic), without anchors.
std::set<std::string> helpVan(const std::string& scherm)
{
    std::set<std::string> uit;
    for (const auto& o : helponderwerp::kOnderwerpen)
        if (scherm == o.scherm) {
            const std::string p = !o.pagina ? ""
                : *o.pagina                 ? o.pagina
                            : helponderwerp::EerstePagina(o.boek ? o.boek : helponderwerp::Boekhouding);
            uit.insert(p.substr(0, p.find('#')));
        }
    return uit;
}

// The help pages the desktop was asked to open since `vanaf`: each must be a page that
// exists (the URL's file, without its anchor).
std::vector<std::string> geopendeHelp(const tkrtest::NepBureaublad& bureaublad, size_t vanaf)
{
    std::vector<std::string> paginas;
    const auto aanroepen = bureaublad.Aanroepen();
    for (size_t i = vanaf; i < aanroepen.size(); ++i) {
        std::string pad = aanroepen[i];
        if (pad.rfind("file://", 0) == 0)
            pad = pad.substr(7);
        pad = pad.substr(0, pad.find('#'));
        EXPECT_TRUE(std::filesystem::is_regular_file(pad)) << aanroepen[i];
        paginas.push_back(std::filesystem::path(pad).filename().string());
    }
    return paginas;
}

// Screens that only make a report: they hand it to the preview and go once they are up.
const std::set<std::string> kRapportMakers = { "frmRekeningenSchemaNew", "frmPeriodeBalansNew",
    "frmPeriodeExplrekeningNew", "frmPeriodeVermogenNew", "frmSaldivandeRekeningenNew" };

std::string doel(const menu::MenuIngang& e)
{
    return e.scherm ? e.scherm : e.actie ? e.actie : "";
}

bool heeftKinderen(const menu::MenuIngang& e)
{
    for (const auto& k : menu::MenuIngangen())
        if (std::string_view(k.groep) == e.naam)
            return true;
    return false;
}

// The screen is a sub-window of the main window at its designed size, inside the work
// area, with the focus.
void alsOntworpen(QMdiArea* vlak, QWidget* s)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
    ASSERT_NE(sub, nullptr) << "a screen is a sub-window of the main window";
    EXPECT_TRUE(sub->isVisible());
    const QSize ontwerp = ui::OntwerpGrootte(s);
    ASSERT_TRUE(ontwerp.isValid()) << "the screen declares its designed size";
    EXPECT_EQ(s->size(), ontwerp.expandedTo(s->minimumSizeHint())) << "designed, or what its layout needs";
    if (ui::ZonderVensterknoppen(s)) {
        EXPECT_FALSE(sub->windowFlags()
            & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint))
            << "a title bar only";
    }
    EXPECT_TRUE(vlak->viewport()->rect().contains(sub->geometry()))
        << "inside the work area: " << sub->geometry().x() << "," << sub->geometry().y() << " "
        << sub->width() << "x" << sub->height();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && s->isAncestorOf(focus))
        << "focus on " << (focus ? focus->objectName().toStdString() : "nothing");
}

} // namespace

TEST(ProgramScreens, EveryEnabledMenuEntryOpensItsScreenAtItsDesignedSizeWithTheFocus)
{
    ASSERT_TRUE(tkrtest::OpBureaublad1600x1000());
    // F1 shows the help pages of the checkout, through a desktop of our own.
    setenv("TKR_HELP", (tkrtest::sourceDir() / "help").c_str(), 1);
    tkrtest::NepBureaublad bureaublad;
    tkrtest::Programma p;
    MDIForm1& w = p.Venster();
    QMdiArea* vlak = w.Werkblad();
    std::set<std::string> nietGebouwd;
    int geopend = 0;
    const menu::MenuIngang* afsluiten = nullptr;
    for (const menu::MenuIngang& e : menu::MenuIngangen()) {
        if (e.soort == menu::Soort::Streep || e.soort == menu::Soort::Ingang || heeftKinderen(e))
            continue;
        QAction* a = w.Menu(e.naam);
        ASSERT_NE(a, nullptr) << e.naam;
        const bool gebouwd
            = e.scherm ? menu::SchermBestaat(e.scherm) : !e.actie || menu::ActieBestaat(e.actie);
        if (!gebouwd) {
            nietGebouwd.insert(doel(e));
            EXPECT_FALSE(a->isEnabled()) << e.naam;
            continue;
        }
        // Hidden entries (which other screens run directly) and entries disabled by design.
        if (!a->isEnabled())
            continue;
        if (e.actie && std::string(e.actie) == menu::kActieAfsluiten) {
            afsluiten = &e;
            continue;
        }
        SCOPED_TRACE(e.naam);
        const size_t eerder = bureaublad.Aanroepen().size();
        p.KiesMenu(e.naam);
        if (e.actie && std::string(e.actie) == menu::kActieHelp) {
            const auto paginas = geopendeHelp(bureaublad, eerder);
            ASSERT_EQ(paginas.size(), 1u);
            EXPECT_EQ(paginas[0], e.argument);
            continue;
        }
        if (e.scherm && kRapportMakers.count(e.scherm)) {
            // A report maker: it hands its report to the preview and goes once it is
            // up, so the preview is what the entry leaves on screen.
            p.Wacht(20);
            EXPECT_EQ(p.Scherm(e.scherm), nullptr);
            QWidget* voorbeeld = p.Scherm("frmPreview");
            ASSERT_NE(voorbeeld, nullptr);
            EXPECT_TRUE(voorbeeld->isVisible());
            ++geopend;
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(voorbeeld));
            p.Wacht();
        } else if (e.scherm && (e.vlaggen & menu::AlsKlantGekozen)) {
            // Opened only for the customer the service home screen shows, and none is shown.
            EXPECT_EQ(p.Scherm(e.scherm), nullptr);
        } else if (e.scherm) {
            QWidget* s = p.Scherm(e.scherm);
            ASSERT_NE(s, nullptr);
            ++geopend;
            alsOntworpen(vlak, s);
            // F1 opens the screen's own topic, a page that exists.
            QWidget* focus = QApplication::focusWidget();
            const size_t voorF1 = bureaublad.Aanroepen().size();
            p.Toets(Qt::Key_F1);
            p.Wacht();
            const auto paginas = geopendeHelp(bureaublad, voorF1);
            const std::set<std::string> eigen = helpVan(e.scherm);
            const std::string waar = "F1 on " + (focus ? focus->objectName().toStdString() : "nothing");
            if (paginas.empty())
                EXPECT_TRUE(eigen.count("")) << waar << " showed no page";
            else {
                EXPECT_EQ(paginas.size(), 1u) << waar;
                EXPECT_TRUE(eigen.count(paginas.back())) << waar << " opened " << paginas.back();
            }
            while (QWidget* box = QApplication::activeModalWidget())
                box->close();
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
            p.Wacht();
        }
        if (!db::DatabaseConnectie().isOpen())
            module1ext::OpenDatabase();
    }
    EXPECT_GT(geopend, 0);
    EXPECT_EQ(nietGebouwd, kNogNietGebouwd) << "the list of screens not built yet is current";
    if (nietGebouwd != kNogNietGebouwd)
        for (const auto& d : nietGebouwd)
            std::cout << "    \"" << d << "\",\n";

    // "Afsluiten" ends the program.
    ASSERT_NE(afsluiten, nullptr);
    p.KiesMenu(afsluiten->naam);
    EXPECT_EQ(p.Beeindigd(), 1);
}

// The entry points that the relations side menu runs to the item screens (the menu bar
// carries none of them) open their screens in the same way; the home screen's direct
// prints are left out.
TEST(ProgramScreens, TheSideMenusEntryPointsOpenTheirScreensAsDesigned)
{
    tkrtest::Programma p;
    QMdiArea* vlak = p.Venster().Werkblad();
    int geopend = 0;
    for (const menu::MenuIngang& e : menu::MenuIngangen()) {
        if (e.soort != menu::Soort::Ingang || !e.scherm || e.actie
            || (e.scherm != std::string(schermnaam::AlleRelatiesPosten)
                && e.scherm != std::string(schermnaam::Posten)))
            continue;
        SCOPED_TRACE(e.naam);
        ASSERT_TRUE(menu::KiesMenu(e.naam));
        p.Wacht(20);
        QWidget* s = p.Scherm(e.scherm);
        ASSERT_NE(s, nullptr);
        ++geopend;
        alsOntworpen(vlak, s);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
        p.Wacht(20);
        if (!db::DatabaseConnectie().isOpen())
            module1ext::OpenDatabase();
    }
    EXPECT_GE(geopend, 6);
}

// A first start on a new program folder: the main window fills the screen and no more,
// the booking year is read, and a program password set from the menu is asked for at
// the next start, where a wrong one is refused.
TEST(StartUp, BookingYearAtStartAndTheProgramPasswordAskedAtTheNextStart)
{
    tkrtest::Programma p;
    MDIForm1& w = p.Venster();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_LE(w.frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_TRUE(IsDatum(Staat().BoekjaarVan) && IsDatum(Staat().BoekjaarTot))
        << "'" << Staat().BoekjaarVan << "' '" << Staat().BoekjaarTot << "'";
    EXPECT_EQ(p.Scherm("frmWachtwoord"), nullptr) << "no password asked without one";

    // "Wachtwoord": J, the new password twice, Bewaren.
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenWachtwoord"));
    ASSERT_NE(p.Scherm("frmWachtwoord"), nullptr);
    p.Typ("j");
    p.Toets(Qt::Key_Return);
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_EQ(p.Focus()->objectName(), "Command1(1)") << "Bewaren";
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmWachtwoord"), nullptr);
    Registry::Instance().RegGet("Wachtwoord");
    EXPECT_FALSE(Registry::Instance().setting().empty());

    // The next start asks for it before anything else can be done.
    p.Herstart();
    QWidget* vraag = p.Scherm("frmWachtwoord");
    ASSERT_NE(vraag, nullptr);
    EXPECT_TRUE(vraag->isVisible());
    EXPECT_FALSE(p.Venster().menuBar()->isEnabled());
    ASSERT_NE(p.Focus(), nullptr);
    EXPECT_TRUE(vraag->isAncestorOf(p.Focus()));
    p.Typ("GEHEIM");
    p.Toets(Qt::Key_Return);
    EXPECT_NE(p.Scherm("frmWachtwoord"), nullptr) << "a wrong password is refused";
    EXPECT_FALSE(p.Venster().menuBar()->isEnabled());
    p.Typ("geheim");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm("frmWachtwoord"), nullptr);
    EXPECT_TRUE(p.Venster().menuBar()->isEnabled());
}

// The grid editor's notices show in the main window's banner.
TEST(ProgramScreens, TheGridEditorsNoticeShowsInTheBanner)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuInstellingenKiesAdministratie"));
    p.Toets(Qt::Key_Left);
    EXPECT_EQ(p.Banner(), "U kunt hier niet naar de vorige kolom.");
    EXPECT_EQ(p.BannerKleur(), ui::KleurVan(Groen));
}

namespace {

// Every screen of the product's menu whose focus lands in a grid (or its edit box) and
// that has a row of buttons: the buttons' letters, each followed by two blanks, typed
// fast as a user types a name. Typed text presses no button: the screen stays open, no
// button takes the focus, no box is asked and no row goes. Answers how many were typed into.
int TypKnopLettersInRasters(tkrtest::Programma& p, menu::Product product)
{
    MDIForm1& w = p.Venster();
    int getypt = 0;
    for (const menu::MenuIngang& e : menu::MenuIngangen()) {
        if (e.product != product || !e.scherm || e.soort == menu::Soort::Streep
            || e.soort == menu::Soort::Ingang || heeftKinderen(e) || kRapportMakers.count(e.scherm)
            || (e.vlaggen & menu::AlsKlantGekozen))
            continue;
        QAction* a = w.Menu(e.naam);
        if (!a || !a->isEnabled() || !menu::SchermBestaat(e.scherm))
            continue;
        p.KiesMenu(e.naam);
        p.Wacht(20);
        while (QWidget* box = QApplication::activeModalWidget())
            box->close();
        QPointer<QWidget> s = p.Scherm(e.scherm);
        if (!s)
            continue;
        QWidget* focus = p.Focus();
        FlexGrid* grid = nullptr;
        for (QWidget* f = focus; f && f != s && !grid; f = f->parentWidget())
            grid = qobject_cast<FlexGrid*>(f);
        if (!grid && qobject_cast<KeyTextBox*>(focus))
            for (FlexGrid* g : s->findChildren<FlexGrid*>())
                if (g->isVisible() && !grid)
                    grid = g;
        QString letters;
        for (QPushButton* k : s->findChildren<QPushButton*>()) {
            const qsizetype amp = k->text().indexOf('&');
            if (k->objectName().startsWith("Command1") && amp >= 0 && amp + 1 < k->text().size())
                letters += k->text().at(amp + 1).toLower();
        }
        if (!grid || !s->isAncestorOf(focus) || letters.isEmpty()) {
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
            p.Wacht();
            continue;
        }
        SCOPED_TRACE(e.scherm);
        ++getypt;
        const int rijen = grid->Rows();
        const size_t boxen = p.Boxen().size();
        QString tekst;
        for (QChar l : letters)
            tekst += QString(l) + "  ";
        p.TypVooruit(tekst);
        p.Wacht(20);
        while (QWidget* box = QApplication::activeModalWidget())
            box->close();
        if (s.isNull()) {
            ADD_FAILURE() << "typing \"" << tekst.toStdString() << "\" closed the screen";
            continue;
        }
        EXPECT_EQ(qobject_cast<QPushButton*>(p.Focus()), nullptr)
            << "typing \"" << tekst.toStdString() << "\" went to " << p.Focus()->objectName().toStdString();
        EXPECT_EQ(p.Boxen().size(), boxen) << (p.Boxen().empty() ? "" : p.Boxen().back());
        EXPECT_EQ(grid->Rows(), rijen);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
        p.Wacht();
        if (!db::DatabaseConnectie().isOpen())
            module1ext::OpenDatabase();
    }
    return getypt;
}

} // namespace

TEST(ProgramScreens, LettersAndBlanksTypedInAListPressNoButton)
{
    {
        tkrtest::Programma p;
        EXPECT_GE(TypKnopLettersInRasters(p, menu::Product::Boekhouding), 8);
    }
    tkrtest::Programma zept { tkrtest::Programma::Zept() };
    EXPECT_GE(TypKnopLettersInRasters(zept, menu::Product::ServicePlanning), 3);
}

namespace {

// Every screen of the product with a grid, from the menu bar and the side menu's entry
// points, worked by keys as a user works a list and closed by keys: a row marked (Shift
// with the arrow), Enter and letters in the grid, back to the buttons with Shift+Tab and
// Esc there. The grid paints from the screen's own rows up to the close: the screen goes
// and the program goes on. Answers how many screens were worked.
int WerkLijstenEnSluit(tkrtest::Programma& p, menu::Product product)
{
    MDIForm1& w = p.Venster();
    int gewerkt = 0;
    for (const menu::MenuIngang& e : menu::MenuIngangen()) {
        if (e.product != product || !e.scherm || e.actie || e.soort == menu::Soort::Streep || heeftKinderen(e)
            || kRapportMakers.count(e.scherm) || (e.vlaggen & menu::AlsKlantGekozen))
            continue;
        QAction* a = e.soort == menu::Soort::Ingang ? nullptr : w.Menu(e.naam);
        if ((e.soort != menu::Soort::Ingang && (!a || !a->isEnabled())) || !menu::SchermBestaat(e.scherm))
            continue;
        auto open = [&] {
            menu::KiesMenu(e.naam);
            p.Wacht(20);
            while (QWidget* box = QApplication::activeModalWidget())
                box->close();
            return QPointer<QWidget>(p.Scherm(e.scherm));
        };
        auto sluit = [&](QPointer<QWidget>& s) {
            p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
            p.Toets(Qt::Key_Escape);
            p.Wacht(20);
            while (QWidget* box = QApplication::activeModalWidget())
                box->close();
            EXPECT_TRUE(module1ext::SluitOpenSchermen());
            p.Wacht(20);
            EXPECT_TRUE(s.isNull());
            EXPECT_TRUE(w.isVisible());
            if (!db::DatabaseConnectie().isOpen())
                module1ext::OpenDatabase();
        };
        QPointer<QWidget> s = open();
        if (!s || s->findChildren<FlexGrid*>().isEmpty()) {
            EXPECT_TRUE(module1ext::SluitOpenSchermen());
            p.Wacht();
            continue;
        }
        SCOPED_TRACE(e.naam);
        ++gewerkt;
        // Closed at once from the buttons, the rows as loaded.
        sluit(s);
        s = open();
        if (s.isNull()) {
            ADD_FAILURE() << "it does not open again";
            continue;
        }
        // Alt with the letter of a button goes to that button, from the grid: it takes the
        // focus, or it is pressed where the screen's next keys belong in what it opens.
        if (auto* lijst = dynamic_cast<lijsten::LijstScherm*>(s.data()))
            for (QPushButton* k : lijst->Command1()) {
                const qsizetype amp = k->text().indexOf('&');
                if (amp < 0 || amp + 1 >= k->text().size() || !k->isVisible() || !k->isEnabled())
                    continue;
                const QChar letter = k->text().at(amp + 1).toUpper();
                lijst->GridFocus();
                p.Wacht();
                QSignalSpy gedrukt(k, &QPushButton::clicked);
                QTest::keyPress(p.Focus(), Qt::Key_Alt, Qt::AltModifier);
                QTest::keyClick(p.Focus(), static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
                QTest::keyRelease(p.Focus(), Qt::Key_Alt);
                p.Wacht();
                auto* nu = qobject_cast<QPushButton*>(p.Focus());
                EXPECT_TRUE(gedrukt.count() == 1
                    || (nu && nu->text().contains(QString("&") + letter, Qt::CaseInsensitive)))
                    << "Alt+" << letter.toLatin1() << " went to "
                    << (p.Focus() ? p.Focus()->objectName().toStdString() : "nothing");
                if (gedrukt.count() == 1) {
                    // What it opened is given up again, so the round goes on as loaded.
                    QTest::keyClick(p.Focus(), Qt::Key_Escape);
                    p.Wacht();
                }
            }
        for (const int toets : { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up }) {
            p.Toets(toets, Qt::ShiftModifier);
            p.Toets(Qt::Key_Shift);
        }
        p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return);
        p.Typ("ab");
        sluit(s);
    }
    return gewerkt;
}

} // namespace

TEST(ProgramScreens, EveryListWorkedByKeysClosesAndTheProgramGoesOn)
{
    tkrtest::NepBureaublad bureaublad;
    {
        tkrtest::Programma p;
        EXPECT_GE(WerkLijstenEnSluit(p, menu::Product::Boekhouding), 20);
    }
    tkrtest::Programma zept { tkrtest::Programma::Zept() };
    // Customers with an address and a machine, so that every overview has rows.
    for (const char* nummer : { "10.001", "10.002", "10.003" }) {
        db::DatabaseConnectie().execute(
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, "
            "Field15, Field32, Field33) VALUES (?, 'Smit', 'Kerkweg 1', '1234 AB', "
            "'Ede', '0318-1', 'a@x.nl', '1', '2')",
            { nummer });
        db::DatabaseConnectie().execute(
            "INSERT INTO Machine (Field1, Field2, Field3, Field7) VALUES ('002.0000', ?, '1', 'Piet')",
            { nummer });
    }
    EXPECT_GE(WerkLijstenEnSluit(zept, menu::Product::ServicePlanning), 10);
}
