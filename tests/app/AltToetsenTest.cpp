// Alt with a letter in the boxes of both programs: never text, never stored; it goes to the
// screen's button of that letter, else to the menu of that letter, else nowhere. AltGr still
// types. And Alt starts the menu bar at its first menu after a menu opened by a click.
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/home/screens/frmBoekhouding.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Gereedschap.h"
#include "service/customers/screens/frmKlantIVW.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"
#include "shell/screens/KaartScherm.h"
#include "shell/screens/LijstScherm.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

using namespace tkr;

namespace {

QString tekstVan(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return "(geen vak)";
}

std::string naamVan(const QWidget* w)
{
    return w ? w->objectName().toStdString() : "(niets)";
}

// A key as X11 hands it with AltGr held: no Alt, the third level's character.
void altGr(QWidget* w, Qt::Key toets, const QString& teken, Qt::KeyboardModifiers m = Qt::GroupSwitchModifier)
{
    QTest::sendKeyEvent(QTest::Press, w, toets, teken, m);
    QTest::sendKeyEvent(QTest::Release, w, toets, teken, m);
    tkrtest::Programma::Wacht();
}

db::Connection& c()
{
    return db::DatabaseConnectie();
}

std::string waarde(const std::string& sql)
{
    return c().scalar(sql).toText();
}

// ZEPT2010 with customer 10.001 and its machine SN1001 on the home screen.
std::unique_ptr<tkrtest::Programma> zeptMetKlant()
{
    auto p = std::make_unique<tkrtest::Programma>(tkrtest::Programma::Zept());
    c().execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c().execute("INSERT INTO Klanten (Field1, Field2, Field5, Field27, Field32) "
                "VALUES ('10.001', 'Bakkerij de Graaf', 'Ede', '12-24', '1')");
    c().execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) "
                "VALUES ('001.0000', '10.001', '1', 'SN1001', '12-24')");
    c().execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    c().execute("INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'Jan Smit', 'js')");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
    p->Toets(Qt::Key_Z);
    return p;
}

lijsten::KaartScherm* kaart(tkrtest::Programma& p, const char* naam)
{
    return dynamic_cast<lijsten::KaartScherm*>(p.Scherm(naam));
}

// The focus put in a box of a screen, as a click would.
QWidget* vak(tkrtest::Programma& p, QWidget* w)
{
    if (!w)
        return nullptr;
    QTest::mouseClick(w, Qt::LeftButton);
    p.Wacht();
    return w;
}

// TKR2010's debtor list, Insert Enter: a new card.
kaarten::RelatieKaartScherm* nieuweDebiteur(tkrtest::Programma& p)
{
    if (!menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"))
        return nullptr;
    p.Wacht();
    auto* lijst = dynamic_cast<lijsten::LijstScherm*>(p.Scherm("frmDebiteurenNew"));
    if (!lijst)
        return nullptr;
    lijst->GridFocus();
    p.Wacht();
    p.Toets(Qt::Key_Insert);
    p.Toets(Qt::Key_Return);
    return dynamic_cast<kaarten::RelatieKaartScherm*>(p.Scherm("frmDebiteur"));
}

struct Vak {
    const char* naam;
    bool zept;
    // Opens the screen and gives the box the focus.
    std::function<QWidget*(tkrtest::Programma&)> open;
    // The box's value once stored, when the screen stores it (after the text was checked).
    std::function<std::string(tkrtest::Programma&)> bewaard = {};
};

const Vak kVakken[] = {
    { "ZEPT customer card, Wijzigen",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            if (!p.KiesMenu("mnuRelatieWijzigen") || !kaart(p, "frmKlantIVW"))
                return nullptr;
            return vak(p, kaart(p, "frmKlantIVW")->Text1[1]);
        },
        [](tkrtest::Programma& p) {
            auto* k = kaart(p, "frmKlantIVW");
            k->Command1[0]->setFocus();
            p.Toets(Qt::Key_Return);
            p.Toets(Qt::Key_Return);
            p.Wacht(20);
            return waarde("SELECT trim(Field2) FROM Klanten WHERE Field1 = '10.001'");
        } },
    { "ZEPT new customer card",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            if (!p.KiesMenu("mnuRelatieInvoeren") || !kaart(p, "frmKlantIVW"))
                return nullptr;
            p.Toets(Qt::Key_Return); // the proposed number
            return vak(p, kaart(p, "frmKlantIVW")->Text1[1]);
        } },
    { "ZEPT machine card",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            p.Toets(Qt::Key_W);
            auto* k = kaart(p, "frmMachineIVW");
            return k ? vak(p, k->Text1[3]) : nullptr;
        },
        [](tkrtest::Programma& p) {
            auto* k = kaart(p, "frmMachineIVW");
            k->Command1[0]->setFocus();
            p.Toets(Qt::Key_Return);
            p.Toets(Qt::Key_Return);
            p.Wacht(20);
            return waarde("SELECT trim(Field4) FROM Machine WHERE Field2 = '10.001'");
        } },
    { "ZEPT service visit",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            p.Toets(Qt::Key_S);
            auto* k = kaart(p, "frmServiceIVW");
            return k ? vak(p, k->Text1[10]) : nullptr;
        } },
    { "ZEPT agenda entry's staff list",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            menu::ToonScherm("frmAgendaInvoer");
            p.Wacht(20);
            p.Typ("14122099"); // the limit date; the list of staff is next
            p.Toets(Qt::Key_Return);
            return p.Focus();
        } },
    { "ZEPT customer list's search box",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            if (!p.KiesMenu("mnuRelatiescherm"))
                return nullptr;
            p.Wacht();
            p.Toets(Qt::Key_F3);
            return p.Focus();
        } },
    { "ZEPT mail form",
        true,
        [](tkrtest::Programma& p) -> QWidget* {
            if (!p.KiesMenu("mnuMailBoek"))
                return nullptr;
            p.Wacht();
            auto* lijst = dynamic_cast<lijsten::LijstScherm*>(p.Scherm("frmMailBoekNew"));
            if (!lijst)
                return nullptr;
            lijst->Knop(2)->click(); // Relatie Mailen
            p.Wacht(20);
            QWidget* mail = p.Scherm("frmSendMail");
            return mail ? vak(p, mail->findChild<QWidget*>("txtMsg")) : nullptr;
        } },
    { "TKR relation card",
        false,
        [](tkrtest::Programma& p) -> QWidget* {
            auto* k = nieuweDebiteur(p);
            return k ? vak(p, k->Text1[1]) : nullptr;
        },
        [](tkrtest::Programma& p) {
            auto* k = kaart(p, "frmDebiteur");
            k->Command1[1]->setFocus();
            p.Toets(Qt::Key_Return);
            p.Toets(Qt::Key_Return);
            p.Wacht(20);
            return waarde("SELECT trim(NAAM) FROM TABELD ORDER BY NUM DESC LIMIT 1");
        } },
    { "TKR information text",
        false,
        [](tkrtest::Programma& p) -> QWidget* {
            auto* k = nieuweDebiteur(p);
            if (!k)
                return nullptr;
            vak(p, k->Text1[42]);
            p.Toets(Qt::Key_A, Qt::ControlModifier);
            p.Typ("J");
            p.Toets(Qt::Key_Return);
            vak(p, k->Text1[42]);
            p.Toets(Qt::Key_Return);
            auto* info = dynamic_cast<frmInfoTekstScherm*>(p.Scherm(schermnaam::InfoTekstScherm));
            return info ? vak(p, info->Text1) : nullptr;
        } },
    { "TKR ledger accounts' grid editor",
        false,
        [](tkrtest::Programma& p) -> QWidget* {
            if (!menu::KiesMenu("mnuGrootBoekRekeningenGrootboekrekeningen"))
                return nullptr;
            p.Wacht();
            auto* lijst = dynamic_cast<lijsten::LijstScherm*>(p.Scherm("frmGrootboekenNew"));
            if (!lijst)
                return nullptr;
            lijst->GridFocus();
            p.Wacht();
            p.Toets(Qt::Key_Down);
            QTest::mouseClick(lijst->findChild<QPushButton*>("Command1_3"), Qt::LeftButton); // Wijzigen
            p.Wacht();
            p.Toets(Qt::Key_Return);
            return p.Focus();
        } },
};

void probeerVak(const Vak& v)
{
    std::unique_ptr<tkrtest::Programma> p = v.zept ? zeptMetKlant() : std::make_unique<tkrtest::Programma>();
    QWidget* w = v.open(*p);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(p->Focus(), w) << "the focus is in " << naamVan(p->Focus());
    p->Typ("k");
    const std::string getypt = tekstVan(w).toStdString();
    ASSERT_NE(getypt.find('k'), std::string::npos) << "the box takes letters: " << getypt;
    // Letters of no button and no menu of either program.
    for (const Qt::Key letter : { Qt::Key_Q, Qt::Key_X, Qt::Key_Z })
        for (const Qt::KeyboardModifiers m : { Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier }) {
            p->Toets(letter, m);
            EXPECT_EQ(tekstVan(w).toStdString(), getypt) << "Alt+" << char(letter);
            EXPECT_EQ(p->Focus(), w) << "Alt+" << char(letter) << " went to " << naamVan(p->Focus());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    // AltGr still types: X11 hands it without Alt, and Ctrl+Alt stands for it too.
    altGr(w, static_cast<Qt::Key>(0x20AC), QStringLiteral("€"));
    altGr(w, Qt::Key_At, QStringLiteral("@"));
    altGr(w, Qt::Key_E, QStringLiteral("€"), Qt::ControlModifier | Qt::AltModifier);
    const QString metAltGr = tekstVan(w);
    EXPECT_TRUE(metAltGr.contains(QStringLiteral("€@€")) && metAltGr.size() == QString::fromStdString(getypt).size() + 3)
        << metAltGr.toStdString();
    if (v.bewaard) {
        for (int i = 0; i < 3; ++i)
            p->Toets(Qt::Key_Backspace);
        ASSERT_EQ(tekstVan(w).toStdString(), getypt);
        // (The machine card stores its serial in capitals.)
        EXPECT_EQ(QString::fromStdString(v.bewaard(*p)).toUpper().toStdString(),
            QString::fromStdString(getypt).trimmed().toUpper().toStdString());
    }
}

TEST(AltToetsen, AnAltLetterIsNeverTypedIntoABoxNorStored)
{
    for (const Vak& v : kVakken) {
        SCOPED_TRACE(v.naam);
        probeerVak(v);
    }
}

// With no button of its letter on the screen, Alt with a letter opens the bar's drop-down menu
// whose caption starts with it. An entry of the bar that acts at once is never run by it: with
// Boekingen and BTW both on TKR2010's bar, Alt+B opens BTW.
TEST(AltToetsen, AnAltLetterOfNoButtonOpensTheMenuOfThatLetter)
{
    {
        tkrtest::Programma p;
        const Vak& tekst = kVakken[8];
        ASSERT_STREQ(tekst.naam, "TKR information text");
        QWidget* w = tekst.open(p);
        ASSERT_NE(w, nullptr);
        p.Typ("regel");
        const QString getypt = tekstVan(w);
        for (const auto& [letter, menu] : { std::pair<Qt::Key, const char*> { Qt::Key_F, "mnuFacturen" },
                 { Qt::Key_I, "mnuInstellingenTKR" }, { Qt::Key_B, "mnuBTW" } }) {
            SCOPED_TRACE(menu);
            p.Toets(letter, Qt::AltModifier);
            p.Wacht(20);
            QWidget* open = QApplication::activePopupWidget();
            EXPECT_EQ(naamVan(open), menu);
            auto* m = qobject_cast<QMenu*>(open);
            EXPECT_TRUE(m && m->activeAction() == m->actions().value(0)) << "its first entry chosen";
            EXPECT_EQ(tekstVan(w).toStdString(), getypt.toStdString());
            EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr);
            ASSERT_NE(p.Scherm(schermnaam::InfoTekstScherm), nullptr);
            if (open)
                open->close();
            p.Wacht();
            w->setFocus();
            p.Wacht();
        }
    }
    auto p = zeptMetKlant();
    QWidget* w = kVakken[0].open(*p);
    ASSERT_NE(w, nullptr);
    const QString voor = tekstVan(w);
    p->Toets(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(naamVan(QApplication::activePopupWidget()), "mnuRapportages");
    EXPECT_EQ(tekstVan(w).toStdString(), voor.toStdString());
}

// ZEPT2010's bar entries that act at once (MailBoek, Stamgegevens, Routelijsten, Agenda,
// Planningen, TelefoonBoek, Boekhouding) are never run by an Alt letter: their screen reset
// would close the card the user types in. On each card the letter goes to the card's button
// of that letter, else opens the drop-down menu of that letter (Relaties before Routelijsten,
// Programma before Planningen), else nowhere; the card, its focus and its typing stay, and a
// name typed is stored.
TEST(AltToetsen, AnAltLetterNeverRunsAnEntryOfTheBarNorClosesTheCard)
{
    const char* const schermen[] = { "frmMailBoekNew", "frmStamGegevensNew", "frmRoutelijstNew", "frmAgendaNew",
        "frmPlanWeekOverzichtNew", "frmTelefoonboekNew" };
    const std::pair<Qt::Key, const char*> letters[] = { { Qt::Key_M, "" }, { Qt::Key_S, "" },
        { Qt::Key_R, "mnuRelaties1" }, { Qt::Key_A, "" }, { Qt::Key_P, "mnuProgramma" }, { Qt::Key_T, "" },
        { Qt::Key_B, "" } };
    struct Kaart {
        const Vak& vak;
        const char* scherm;
    };
    const Kaart kaarten[] = { { kVakken[0], "frmKlantIVW" }, { kVakken[1], "frmKlantIVW" },
        { kVakken[2], "frmMachineIVW" }, { kVakken[3], "frmServiceIVW" } };
    for (const Kaart& k : kaarten) {
        SCOPED_TRACE(k.vak.naam);
        auto p = zeptMetKlant();
        QWidget* w = k.vak.open(*p);
        ASSERT_NE(w, nullptr);
        QWidget* scherm = p->Scherm(k.scherm);
        ASSERT_NE(scherm, nullptr);
        p->Typ("K");
        const std::string getypt = tekstVan(w).toStdString();
        for (const auto& [letter, menu] : letters) {
            SCOPED_TRACE(std::string("Alt+") + char(letter));
            p->Toets(letter, Qt::AltModifier);
            p->Wacht(20);
            for (const char* s : schermen)
                EXPECT_EQ(p->Scherm(s), nullptr) << s << " runs";
            ASSERT_EQ(p->Scherm(k.scherm), scherm) << "the card is closed";
            EXPECT_EQ(tekstVan(w).toStdString(), getypt);
            QWidget* open = QApplication::activePopupWidget();
            auto* knop = qobject_cast<QPushButton*>(p->Focus());
            if (knop && scherm->isAncestorOf(knop)) {
                EXPECT_TRUE(knop->text().contains(QString("&") + QChar(letter), Qt::CaseInsensitive))
                    << knop->text().toStdString();
                EXPECT_EQ(open, nullptr);
            } else {
                EXPECT_EQ(naamVan(open), *menu ? menu : "(niets)");
                if (!*menu)
                    EXPECT_EQ(p->Focus(), w) << "went to " << naamVan(p->Focus());
            }
            if (open)
                open->close();
            p->Wacht();
            w->setFocus();
            p->Wacht();
        }
        if (k.vak.bewaard)
            EXPECT_EQ(QString::fromStdString(k.vak.bewaard(*p)).toUpper().toStdString(),
                QString::fromStdString(getypt).trimmed().toUpper().toStdString());
    }
}

// In a grid editor's box an Alt letter that no button of the grid marks opens the bar's menu
// of that letter, as in any other box; one a button marks stays the grid's (Alt+A goes to
// Afsluiten and opens no Afdrukken menu). The row's typing stays.
TEST(AltToetsen, AnAltLetterInAGridEditorOpensTheMenuOfThatLetter)
{
    tkrtest::Programma p;
    QWidget* w = kVakken[9].open(p);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(p.Focus(), w);
    p.Typ("k");
    const std::string getypt = tekstVan(w).toStdString();
    struct Geval {
        Qt::Key letter;
        const char* menu;
        const char* focus; // the control with the focus after it, when not the box
    };
    for (const Geval& g : { Geval { Qt::Key_F, "mnuFacturen", nullptr }, Geval { Qt::Key_B, "mnuBTW", nullptr },
             Geval { Qt::Key_A, "(niets)", "Command1_0" }, Geval { Qt::Key_Q, "(niets)", nullptr } }) {
        SCOPED_TRACE(std::string("Alt+") + char(g.letter));
        p.Toets(g.letter, Qt::AltModifier);
        p.Wacht(20);
        QWidget* open = QApplication::activePopupWidget();
        EXPECT_EQ(naamVan(open), g.menu);
        EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr);
        EXPECT_EQ(tekstVan(w).toStdString(), getypt);
        if (open) {
            open->close();
            p.Wacht();
        } else if (g.focus) {
            EXPECT_EQ(naamVan(p.Focus()), g.focus);
        } else {
            EXPECT_EQ(p.Focus(), w) << "went to " << naamVan(p.Focus());
        }
        w->setFocus();
        p.Wacht();
    }
}

// The same in a grid: on ZEPT2010's home screen the customer grid leaves an Alt letter to the
// window, which opens Relaties by Alt+R and runs neither MailBoek nor Routelijsten.
TEST(AltToetsen, AnAltLetterInAGridOpensTheMenuOfThatLetter)
{
    auto p = zeptMetKlant();
    QWidget* thuis = p->Scherm("frmServicePlanning");
    ASSERT_NE(thuis, nullptr);
    auto* grid = thuis->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    p->Wacht();
    ASSERT_EQ(p->Focus(), grid);
    for (const auto& [letter, menu] : { std::pair<Qt::Key, const char*> { Qt::Key_R, "mnuRelaties1" },
             { Qt::Key_M, "(niets)" }, { Qt::Key_O, "mnuRapportages" } }) {
        SCOPED_TRACE(std::string("Alt+") + char(letter));
        p->Toets(letter, Qt::AltModifier);
        p->Wacht(20);
        QWidget* open = QApplication::activePopupWidget();
        EXPECT_EQ(naamVan(open), menu);
        EXPECT_EQ(p->Scherm("frmMailBoekNew"), nullptr);
        EXPECT_EQ(p->Scherm("frmRoutelijstNew"), nullptr);
        EXPECT_EQ(p->Scherm("frmServiceIVW"), nullptr) << "no home key runs";
        if (open) {
            open->close();
            p->Wacht();
        }
        grid->setFocus();
        p->Wacht();
    }
}

// On TKR2010's home screen its keys are the plain letters and digits: with Alt or Ctrl held
// they run nothing. An Alt letter opens the bar's drop-down menu of that letter (Alt+B BTW,
// never Boekingen), else nothing; a Ctrl key does nothing. Either still counts as the key
// that ends the notice asking for one. The plain key runs.
TEST(AltToetsen, AnAltOrCtrlKeyOnTheBookkeepingHomeScreenRunsNoHomeKey)
{
    tkrtest::Programma p;
    auto* thuis = boekhouding::frmBoekhouding::Instantie();
    ASSERT_NE(thuis, nullptr);
    const auto focusThuis = [&] {
        p.Venster().Werkblad()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(thuis->parentWidget()));
        thuis->setFocus();
        p.Wacht();
    };
    focusThuis();
    ASSERT_EQ(p.Focus(), thuis);
    const char* const schermen[] = { "frmDagBoekenNew", "frmAdministratieKenmerken", "frmRelatiesMenu",
        "frmAlleRelatiesPostenNew", "frmPreview" };
    struct Geval {
        Qt::Key toets;
        Qt::KeyboardModifiers m;
        const char* menu;
    };
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    for (const Geval& g : { Geval { Qt::Key_B, alt, "mnuBTW" }, Geval { Qt::Key_K, alt, "(niets)" },
             Geval { Qt::Key_K, alt | Qt::ShiftModifier, "(niets)" }, Geval { Qt::Key_R, alt, "(niets)" },
             Geval { Qt::Key_W, alt, "(niets)" }, Geval { Qt::Key_1, alt, "(niets)" },
             Geval { Qt::Key_B, ctrl, "(niets)" }, Geval { Qt::Key_K, ctrl, "(niets)" },
             Geval { Qt::Key_W, ctrl, "(niets)" }, Geval { Qt::Key_1, ctrl, "(niets)" } }) {
        SCOPED_TRACE(std::string(g.m & Qt::AltModifier ? "Alt+" : "Ctrl+") + char(g.toets));
        p.Toets(g.toets, g.m);
        p.Wacht(20);
        QWidget* open = QApplication::activePopupWidget();
        EXPECT_EQ(naamVan(open), g.menu);
        for (const char* s : schermen)
            EXPECT_EQ(p.Scherm(s), nullptr) << s << " runs";
        if (open) {
            open->close();
            p.Wacht();
        }
        focusThuis();
    }

    Staat().DatabaseMapGeldig = 0;
    p.Toets(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(Staat().DatabaseMapGeldig, -1) << "an Alt key is a key too";
    focusThuis();
    p.Toets(Qt::Key_K);
    p.Wacht(20);
    EXPECT_NE(p.Scherm("frmAdministratieKenmerken"), nullptr) << "the plain key runs";
}

// A menu of ZEPT2010 opened by a click and closed by Esc leaves the bar holding the keyboard;
// the next Alt still starts at the first menu, and Alt Down Enter runs Afsluiten. Alt
// pressed twice still lets the bar go.
TEST(AltToetsen, AltStartsAtTheFirstMenuAfterAMenuOpenedByAClick)
{
    // Every menu of the bar is clicked where it shows: the bar shows them all on the desktop
    // the program is laid out for.
    ASSERT_TRUE(tkrtest::OpBureaublad1600x1000());
    tkrtest::Programma p { tkrtest::Programma::Zept() };
    QMenuBar* balk = p.Venster().menuBar();
    const auto doel = [] {
        QWidget* menu = QApplication::activePopupWidget();
        return menu ? menu : QApplication::focusWidget();
    };
    const auto toets = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ASSERT_NE(doel(), nullptr);
        QTest::keyPress(doel(), k, m);
        if (doel())
            QTest::keyRelease(doel(), k, k == Qt::Key_Alt ? Qt::NoModifier : m);
        p.Wacht();
    };
    QAction* eerste = nullptr;
    for (QAction* a : balk->actions())
        if (!eerste && a->isVisible())
            eerste = a;
    ASSERT_NE(eerste, nullptr);
    for (const char* naam :
        { "mnuProgramma", "mnuRapportages", "mnuRelaties1", "mnuInstellingenZEPT", "mnuHelpmenuZEPT" }) {
        SCOPED_TRACE(naam);
        QAction* geklikt = p.Venster().Menu(naam);
        ASSERT_TRUE(geklikt && geklikt->menu());
        QTest::mouseClick(balk, Qt::LeftButton, {}, balk->actionGeometry(geklikt).center());
        p.Wacht();
        ASSERT_EQ(QApplication::activePopupWidget(), geklikt->menu());
        toets(Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        toets(Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(balk->activeAction(), eerste);
        EXPECT_TRUE(balk->hasFocus());
        toets(Qt::Key_Alt, Qt::AltModifier);
        EXPECT_FALSE(balk->hasFocus()) << "a second Alt lets the bar go";
    }
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->actionGeometry(p.Venster().Menu("mnuHelpmenuZEPT")).center());
    p.Wacht();
    toets(Qt::Key_Escape);
    toets(Qt::Key_Alt, Qt::AltModifier);
    toets(Qt::Key_Down);
    toets(Qt::Key_Return);
    EXPECT_EQ(p.Beeindigd(), 1) << "Alt Down Enter runs Afsluiten";
}

} // namespace
