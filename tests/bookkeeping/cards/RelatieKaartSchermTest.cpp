// The relation card and the information text it opens, in the running program, worked by
// keyboard from the debtor list.
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Gereedschap.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace tkr;

namespace {

class KaartMetInfoTekst : public ::testing::Test {
protected:
    tkrtest::Programma p;
    static db::Connection& c() { return db::DatabaseConnectie(); }
    const std::string vraag
        = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";

    std::filesystem::path tekst(int nummer) const
    {
        return p.AdministratieMap() / "DEMO" / ("D" + std::to_string(nummer) + ".txt");
    }
    kaarten::RelatieKaartScherm* kaart() const
    {
        return dynamic_cast<kaarten::RelatieKaartScherm*>(p.Scherm("frmDebiteur"));
    }
    frmInfoTekstScherm* info() const
    {
        return dynamic_cast<frmInfoTekstScherm*>(p.Scherm(schermnaam::InfoTekstScherm));
    }
    int64_t debiteuren(int64_t nummer) const
    {
        return c().query("SELECT COUNT(*) FROM TABELD WHERE NUM=?", { nummer })[0].toInt();
    }
    // The list's button with that accelerator, on the list's row `rij`.
    void lijstKnop(int rij, Qt::Key letter)
    {
        auto* lijst = dynamic_cast<relaties::RelatieLijstScherm*>(p.Scherm("frmDebiteurenNew"));
        ASSERT_NE(lijst, nullptr);
        lijst->MSHFlexGrid1->setFocus();
        p.Wacht();
        for (int i = 0; i < 20 && lijst->MSHFlexGrid1->Row() < rij; ++i)
            p.Toets(Qt::Key_Down);
        for (int i = 0; i < 20 && lijst->MSHFlexGrid1->Row() > rij; ++i)
            p.Toets(Qt::Key_Up);
        ASSERT_EQ(lijst->MSHFlexGrid1->Row(), rij);
        p.Toets(letter, Qt::AltModifier);
        p.Toets(Qt::Key_Return);
        ASSERT_NE(kaart(), nullptr);
    }
    // Enter in the card's field "Info Tekst", which holds "J".
    void infoTekstVeld()
    {
        kaart()->Text1[42]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
    }
    // A line typed at the end of the open information text.
    void typRegel(const QString& regel)
    {
        ASSERT_NE(info(), nullptr);
        ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
        info()->Text1->moveCursor(QTextCursor::End);
        p.Toets(Qt::Key_Return);
        p.Typ(regel);
    }
    // Insert and Enter in the list's grid: a new card, the next number proposed.
    void nieuweKaart()
    {
        auto* lijst = dynamic_cast<relaties::RelatieLijstScherm*>(p.Scherm("frmDebiteurenNew"));
        ASSERT_NE(lijst, nullptr);
        lijst->MSHFlexGrid1->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Insert);
        p.Toets(Qt::Key_Return);
        ASSERT_NE(kaart(), nullptr);
        ASSERT_EQ(kaart()->kaart().modus(), lijsten::Bewerking::Invoeren);
    }
    // The card's field typed over.
    void typInVeld(int veld, const QString& tekst)
    {
        kaart()->Text1[static_cast<size_t>(veld)]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_A, Qt::ControlModifier);
        p.Typ(tekst);
    }
    // Info Tekst J and Enter make the text; Enter there again opens it, and a line is typed.
    void maakTekst(const QString& regel)
    {
        typInVeld(42, "J");
        p.Toets(Qt::Key_Return);
        infoTekstVeld();
        typRegel(regel);
    }
    // Ctrl+Tab until the card is in front.
    void kaartVoor()
    {
        for (int i = 0; i < 4 && !p.Vooraan("frmDebiteur"); ++i)
            p.Toets(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(p.Vooraan("frmDebiteur"));
    }
    // The ways a card closes without a store, the card in front.
    struct Sluitwijze {
        const char* naam;
        std::function<void(tkrtest::Programma&, kaarten::RelatieKaartScherm&)> sluit;
    };
    static std::vector<Sluitwijze> sluitwijzen()
    {
        return {
            { "Esc in Naam1",
                [](tkrtest::Programma& p, kaarten::RelatieKaartScherm& k) {
                    k.Text1[1]->setFocus();
                    p.Wacht();
                    p.Toets(Qt::Key_Escape);
                } },
            { "Alt+A Enter",
                [](tkrtest::Programma& p, kaarten::RelatieKaartScherm&) {
                    p.Toets(Qt::Key_A, Qt::AltModifier);
                    p.Toets(Qt::Key_Return);
                } },
            { "Esc on a button",
                [](tkrtest::Programma& p, kaarten::RelatieKaartScherm&) {
                    p.Toets(Qt::Key_A, Qt::AltModifier);
                    p.Toets(Qt::Key_Escape);
                } },
            { "a menu entry",
                [](tkrtest::Programma& p, kaarten::RelatieKaartScherm&) {
                    menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens");
                    p.Wacht(50);
                } },
        };
    }
    // The mode button of the card, pressed with Enter, the question answered.
    void modusKnop(int antwoord)
    {
        kaart()->Command1[1]->setFocus();
        p.Wacht();
        p.BeantwoordBox(antwoord);
        const size_t boxen = p.Boxen().size();
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(p.Boxen().size(), boxen + 1);
        EXPECT_EQ(p.Boxen().back(), vraag);
    }
};

// A debtor whose information text holds a typed line that is not stored: its delete asks
// first. Nee keeps the debtor, its text file and the typed line, with the text in front; the
// text then stores for the debtor that still is. Ja deletes the debtor and its text, and the
// next new debtor of that number starts with a text of its own.
TEST_F(KaartMetInfoTekst, TheDeleteOfADebtorAsksForItsTypedTextAndANeeKeepsBoth)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (6, 'Zes BV', 'ZES', 'N'), "
                "(7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();

    lijstKnop(2, Qt::Key_W);
    infoTekstVeld();
    typRegel("Belt op vrijdag");
    const QString getypt = "Afspraken\nBelt op vrijdag";
    ASSERT_EQ(info()->Text1->toPlainText(), getypt);
    kaart()->Command1[0]->click(); // Afsluiten: the text stays open
    p.Wacht();
    ASSERT_EQ(kaart(), nullptr);
    ASSERT_NE(info(), nullptr);

    lijstKnop(2, Qt::Key_V);
    modusKnop(ui::vbNo);
    EXPECT_EQ(debiteuren(7), 1);
    EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->Text1->toPlainText(), getypt);
    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    ASSERT_NE(kaart(), nullptr);
    EXPECT_EQ(kaart()->kaart().modus(), lijsten::Bewerking::Verwijderen);
    EXPECT_TRUE(kaart()->Command1[1]->isEnabled());
    EXPECT_EQ(p.Banner().find("verwijderd"), std::string::npos) << p.Banner();
    // Opslaan in the text stores it for the debtor, which is still there.
    info()->Command1[0]->click();
    p.Wacht();
    EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\nBelt op vrijdag\r\n");

    info()->Text1->setFocus();
    typRegel("Niet meer leveren");
    modusKnop(ui::vbYes);
    EXPECT_EQ(debiteuren(7), 0);
    EXPECT_EQ(info(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(tekst(7)));
    EXPECT_EQ(p.Banner(), "De debiteur is verwijderd uit de administratie.");
    p.Wacht(50);
    EXPECT_FALSE(std::filesystem::exists(tekst(7)));

    // The next new debtor gets number 7 and a new text, with nothing of the deleted one.
    kaart()->Command1[0]->click();
    p.Wacht();
    lijstKnop(1, Qt::Key_I);
    ASSERT_EQ(kaart()->Text1[0]->text(), "7");
    kaart()->Text1[42]->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_J);
    p.Toets(Qt::Key_Return); // makes the text
    infoTekstVeld(); // shows it
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->Text1->toPlainText(), "voer hier uw tekst in");
}

// The store of a changed debtor asks the same: Nee stores nothing of the card and keeps the
// typed text; Ja stores the card and drops the typing.
TEST_F(KaartMetInfoTekst, TheStoreOfADebtorAsksForItsTypedTextAndANeeStoresNothing)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    lijstKnop(1, Qt::Key_W);
    kaart()->Text1[1]->setText("Zeven en Zonen");
    infoTekstVeld();
    typRegel("Belt op vrijdag");

    modusKnop(ui::vbNo);
    EXPECT_EQ(c().query("SELECT NAAM FROM TABELD WHERE NUM=7")[0].toText(), "Zeven BV");
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->Text1->toPlainText(), "Afspraken\nBelt op vrijdag");
    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    EXPECT_EQ(kaart()->kaart().modus(), lijsten::Bewerking::Wijzigen);

    modusKnop(ui::vbYes);
    EXPECT_EQ(c().query("SELECT NAAM FROM TABELD WHERE NUM=7")[0].toText(), "Zeven en Zonen");
    EXPECT_EQ(info(), nullptr);
    EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");
}

// The information text closed by its Afsluiten or Esc gives the card it was opened from
// the focus back, in front, with the relation list under it still loaded and in view: the
// home screen does not come up over the list.
TEST_F(KaartMetInfoTekst, TheClosedTextLeavesItsCardInFront)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    lijstKnop(1, Qt::Key_W);
    for (const bool metEsc : { false, true }) {
        SCOPED_TRACE(metEsc ? "Esc" : "Afsluiten");
        infoTekstVeld();
        ASSERT_NE(info(), nullptr);
        ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
        if (metEsc)
            p.Toets(Qt::Key_Escape);
        else
            info()->Command1[1]->click();
        p.Wacht(50);
        EXPECT_EQ(info(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmDebiteur"));
        ASSERT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
        std::vector<std::string> stapel;
        auto* sub = qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(kaart()));
        ASSERT_NE(sub, nullptr);
        for (QMdiSubWindow* w : sub->mdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (!w->isHidden())
                stapel.push_back(w->objectName().toStdString());
        EXPECT_EQ(stapel, (std::vector<std::string> { "frmBoekhouding", "frmDebiteurenNew", "frmDebiteur" }));
    }
}

// A new card closed without a store, whichever way, takes the text it made with it (closing
// its text, which holds nothing unstored), so the next new debtor of that number starts
// without it. The text typed for a debtor stored under another number than the one it was
// made for goes with the debtor.
TEST_F(KaartMetInfoTekst, ANewDebtorsTextGoesWithItsCardOrWithTheDebtor)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (2, 'Twee BV', 'TWEE', 'N')");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    for (const Sluitwijze& w : sluitwijzen()) {
        SCOPED_TRACE(w.naam);
        nieuweKaart();
        ASSERT_EQ(kaart()->Text1[0]->text(), "3");
        typInVeld(1, "Proef");
        maakTekst("Notitie kaart");
        info()->Command1[0]->click(); // Opslaan
        p.Wacht();
        ASSERT_EQ(tkrtest::readFile(tekst(3)), "voer hier uw tekst in\r\nNotitie kaart\r\n");
        kaartVoor();
        w.sluit(p, *kaart());
        p.Wacht(50);
        EXPECT_EQ(kaart(), nullptr);
        EXPECT_EQ(info(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(tekst(3)));
        EXPECT_EQ(debiteuren(3), 0);
    }

    nieuweKaart();
    ASSERT_EQ(kaart()->Text1[0]->text(), "3");
    typInVeld(0, "5");
    p.Toets(Qt::Key_Return);
    typInVeld(1, "Echte klant");
    maakTekst("NOTITIE ECHTE KLANT");
    info()->Command1[0]->click();
    p.Wacht();
    kaartVoor();
    typInVeld(0, "3");
    p.Toets(Qt::Key_I, Qt::AltModifier);
    p.Toets(Qt::Key_Return);
    p.Wacht(50);
    EXPECT_EQ(debiteuren(3), 1);
    EXPECT_EQ(p.Banner(), "Er is een nieuwe debiteur ingevoerd in de administratie.");
    EXPECT_EQ(tkrtest::readFile(tekst(3)), "voer hier uw tekst in\r\nNOTITIE ECHTE KLANT\r\n");
    EXPECT_FALSE(std::filesystem::exists(tekst(5)));
}

// A new card whose open text holds typing asks before it closes without a store, whichever
// way: Nee keeps the card, the text with its typing in front, and the text's file; Ja lets
// the three go.
TEST_F(KaartMetInfoTekst, ANewCardAsksForItsTypedTextBeforeItGoes)
{
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    for (const Sluitwijze& w : sluitwijzen()) {
        SCOPED_TRACE(w.naam);
        nieuweKaart();
        const int nummer = std::stoi(kaart()->Text1[0]->text().toStdString());
        typInVeld(1, "Proef");
        maakTekst("Belt op vrijdag");
        const QString getypt = "voer hier uw tekst in\nBelt op vrijdag";
        for (const int antwoord : { ui::vbNo, ui::vbYes }) {
            kaartVoor();
            const size_t boxen = p.Boxen().size();
            p.BeantwoordBox(antwoord);
            w.sluit(p, *kaart());
            p.Wacht(50);
            ASSERT_EQ(p.Boxen().size(), boxen + 1);
            EXPECT_EQ(p.Boxen().back(), vraag);
            if (antwoord == ui::vbNo) {
                ASSERT_NE(kaart(), nullptr);
                EXPECT_EQ(kaart()->kaart().modus(), lijsten::Bewerking::Invoeren);
                ASSERT_NE(info(), nullptr);
                EXPECT_EQ(info()->Text1->toPlainText(), getypt);
                EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
                EXPECT_TRUE(std::filesystem::exists(tekst(nummer)));
            } else {
                EXPECT_EQ(kaart(), nullptr);
                EXPECT_EQ(info(), nullptr);
                EXPECT_FALSE(std::filesystem::exists(tekst(nummer)));
            }
        }
    }
}

// Wijzigen by keys with a line typed in the card's text: Alt+W moves the focus to the card's
// button and asks nothing; the Enter after it presses the button, which asks. Nee keeps the
// text with its line and stores nothing; Ja stores and lets the line go.
TEST_F(KaartMetInfoTekst, AltWAndEnterOnTheCardAskForTheTypedText)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO, DAT_WIJZIG) "
                "VALUES (7, 'Zeven BV', 'ZEVE', 'N', '01-01-2020')");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    lijstKnop(1, Qt::Key_W);
    p.Wacht(50);
    for (int i = 0; i < 41; ++i)
        p.Toets(Qt::Key_Return);
    ASSERT_EQ(p.Focus(), kaart()->Text1[42]);
    p.Toets(Qt::Key_A, Qt::ControlModifier);
    p.Typ("J");
    p.Toets(Qt::Key_Return); // makes the text
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(p.Focus(), kaart()->Text1[42]);
    p.Toets(Qt::Key_Return); // opens it
    p.Wacht(50);
    ASSERT_NE(info(), nullptr);
    ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    p.Toets(Qt::Key_End, Qt::ControlModifier);
    p.Toets(Qt::Key_Return);
    p.Typ("Belt op vrijdag");
    const QString getypt = "voer hier uw tekst in\nBelt op vrijdag";
    auto gewijzigd = [this] { return c().query("SELECT DAT_WIJZIG FROM TABELD WHERE NUM=7")[0].toText() != "01-01-2020"; };

    for (const int antwoord : { ui::vbNo, ui::vbYes }) {
        kaartVoor();
        const size_t boxen = p.Boxen().size();
        p.BeantwoordBox(antwoord);
        p.Toets(Qt::Key_W, Qt::AltModifier);
        p.Wacht(300);
        EXPECT_EQ(p.Boxen().size(), boxen);
        EXPECT_EQ(p.Focus(), kaart()->Command1[1]);
        EXPECT_FALSE(gewijzigd());
        p.Toets(Qt::Key_Return);
        p.Wacht(300);
        ASSERT_EQ(p.Boxen().size(), boxen + 1);
        EXPECT_EQ(p.Boxen().back(), vraag);
        if (antwoord == ui::vbNo) {
            EXPECT_FALSE(gewijzigd());
            EXPECT_EQ(kaart()->kaart().modus(), lijsten::Bewerking::Wijzigen);
            ASSERT_NE(info(), nullptr);
            EXPECT_EQ(info()->Text1->toPlainText(), getypt);
            EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
        } else {
            EXPECT_TRUE(gewijzigd());
            EXPECT_EQ(p.Banner(), "De debiteur is gewijzigd opgeslagen in de administratie.");
            EXPECT_EQ(info(), nullptr);
            EXPECT_EQ(tkrtest::readFile(tekst(7)), "voer hier uw tekst in\r\n");
        }
    }
}

// However the card opens its text (a click on Info Tekst, Enter there reached by Enters or by
// Shift+Tab from the buttons), the text opens as stored: the Enter typed after the
// click is that click's opening, not a line, and a menu entry then asks nothing. A line typed
// after that is typing, and the menu entry asks.
TEST_F(KaartMetInfoTekst, TheTextOpensAsStoredHoweverTheCardOpensIt)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    struct Opening {
        const char* naam;
        std::function<void()> open;
    };
    const Opening openingen[] = {
        { "a click, Enter",
            [this] {
                QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
                p.Wacht(50);
                p.Toets(Qt::Key_Return);
            } },
        { "Enters",
            [this] {
                for (int i = 0; i < 42; ++i)
                    p.Toets(Qt::Key_Return);
            } },
        { "Shift+Tab from the buttons, Enter",
            [this] {
                p.Toets(Qt::Key_A, Qt::AltModifier);
                p.Toets(Qt::Key_Backtab, Qt::ShiftModifier);
                p.Toets(Qt::Key_Return);
            } },
    };
    for (const Opening& o : openingen) {
        for (const bool typen : { false, true }) {
            SCOPED_TRACE(std::string(o.naam) + (typen ? ", a line typed" : ""));
            ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
            p.Wacht();
            lijstKnop(1, Qt::Key_W);
            p.Wacht(50);
            o.open();
            p.Wacht(50);
            ASSERT_NE(info(), nullptr);
            ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
            EXPECT_EQ(info()->Text1->toPlainText(), "Afspraken");
            if (typen)
                p.Toets(Qt::Key_Return);
            const size_t boxen = p.Boxen().size();
            if (typen)
                p.BeantwoordBox(ui::vbYes);
            ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
            p.Wacht(50);
            EXPECT_EQ(p.Boxen().size(), boxen + (typen ? 1 : 0));
            EXPECT_EQ(info(), nullptr);
            EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");
        }
    }
}

// A new card that made two texts, D1 with a line typed and open, then D11, whose opening the
// user refused to keep D1's typing: the card's close, whichever way (the list's Insert that
// makes it anew too), asks about the open D1 text. Nee keeps the card as typed, the text with
// its line and both files; Ja lets the card, the text and the two files go, and a text of a
// stored debtor stays.
TEST_F(KaartMetInfoTekst, ARefusedReopeningLeavesTheCardAskingForItsOpenText)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (2, 'Twee BV', 'TWEE', 'J')");
    tkrtest::writeFile(tekst(2), "Afspraken twee\r\n");
    const std::string opnieuw
        = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?";
    const QString getypt = "voer hier uw tekst in\nGETYPT IN TEKST 1";
    auto klikInfoTekst = [this] {
        QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
        p.Wacht(50);
    };
    std::vector<Sluitwijze> wijzen = sluitwijzen();
    wijzen.push_back({ "the card's window closed",
        [](tkrtest::Programma&, kaarten::RelatieKaartScherm& k) { module1ext::SchermVenster(&k)->close(); } });
    // The list's Insert makes the card anew: on Ja an empty one stands in its place.
    const std::string nieuweKaartUitLijst = "Insert in the list";
    wijzen.push_back({ nieuweKaartUitLijst.c_str(), [](tkrtest::Programma& p, kaarten::RelatieKaartScherm&) {
                          auto* lijst = dynamic_cast<relaties::RelatieLijstScherm*>(p.Scherm("frmDebiteurenNew"));
                          ASSERT_NE(lijst, nullptr);
                          lijst->MSHFlexGrid1->setFocus();
                          p.Wacht();
                          p.Toets(Qt::Key_Insert);
                          p.Toets(Qt::Key_Return);
                      } });
    // Ends the program on Ja: the last one.
    wijzen.push_back(
        { "the program's window closed", [](tkrtest::Programma& p, kaarten::RelatieKaartScherm&) { p.Venster().close(); } });

    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    for (const Sluitwijze& w : wijzen) {
        SCOPED_TRACE(w.naam);
        nieuweKaart();
        typInVeld(0, "1");
        p.Toets(Qt::Key_Return);
        p.Typ("Kaart A");
        p.Toets(Qt::Key_Return);
        klikInfoTekst();
        p.Toets(Qt::Key_A, Qt::ControlModifier);
        p.Typ("J");
        p.Toets(Qt::Key_Return);
        ASSERT_TRUE(std::filesystem::exists(tekst(1)));
        klikInfoTekst();
        ASSERT_NE(info(), nullptr);
        ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
        p.Toets(Qt::Key_End, Qt::ControlModifier);
        p.Toets(Qt::Key_Return);
        p.Typ("GETYPT IN TEKST 1");
        ASSERT_EQ(info()->Text1->toPlainText(), getypt);
        kaartVoor();
        typInVeld(0, "11");
        klikInfoTekst();
        ASSERT_TRUE(std::filesystem::exists(tekst(11)));
        p.BeantwoordBox(ui::vbNo);
        klikInfoTekst();
        ASSERT_EQ(p.Boxen().back(), opnieuw);
        ASSERT_EQ(info()->Text1->toPlainText(), getypt);

        for (const int antwoord : { ui::vbNo, ui::vbYes }) {
            SCOPED_TRACE(antwoord == ui::vbNo ? "Nee" : "Ja");
            kaartVoor();
            const size_t boxen = p.Boxen().size();
            p.BeantwoordBox(antwoord);
            w.sluit(p, *kaart());
            p.Wacht(50);
            ASSERT_EQ(p.Boxen().size(), boxen + 1);
            EXPECT_EQ(p.Boxen().back(), vraag);
            EXPECT_EQ(tkrtest::readFile(tekst(2)), "Afspraken twee\r\n");
            if (antwoord == ui::vbNo) {
                EXPECT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
                ASSERT_NE(kaart(), nullptr);
                EXPECT_EQ(kaart()->Text1[0]->text(), "11");
                EXPECT_EQ(kaart()->Text1[1]->text(), "Kaart A");
                ASSERT_NE(info(), nullptr);
                EXPECT_EQ(info()->Text1->toPlainText(), getypt);
                // The door that makes the card anew shows the card it kept.
                if (w.naam != nieuweKaartUitLijst) {
                    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
                }
                EXPECT_TRUE(std::filesystem::exists(tekst(1)));
                EXPECT_TRUE(std::filesystem::exists(tekst(11)));
            } else {
                if (w.naam == nieuweKaartUitLijst) {
                    ASSERT_NE(kaart(), nullptr);
                    EXPECT_EQ(kaart()->Text1[1]->text(), "");
                } else {
                    EXPECT_EQ(kaart(), nullptr);
                }
                EXPECT_EQ(info(), nullptr);
                EXPECT_FALSE(std::filesystem::exists(tekst(1)));
                EXPECT_FALSE(std::filesystem::exists(tekst(11)));
            }
        }
        EXPECT_EQ(debiteuren(1) + debiteuren(11), 0);
    }
    EXPECT_EQ(p.Beeindigd(), 1);
}

// A click on the home screen's background with the card's text holding a typed line: Nee
// leaves the screens as they were, the text in front with its line and the keys in it, and
// Ctrl+Tab goes from the text to the card, as it did before the click, not to the home screen.
// Ja closes them all and gives the home screen the keys, as a click does with nothing open.
TEST_F(KaartMetInfoTekst, ANeeToTheHomeScreensClickLeavesTheScreensInTheirOrder)
{
    QMdiArea* vlak = p.Venster().Werkblad();
    auto volgorde = [vlak](QMdiArea::WindowOrder soort) {
        std::vector<std::string> namen;
        for (QMdiSubWindow* sub : vlak->subWindowList(soort))
            if (sub->isVisible())
                namen.push_back(sub->widget()->objectName().toStdString());
        return namen;
    };
    auto ctrlTab = [this] {
        QTest::keyPress(p.Focus(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(p.Focus(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyRelease(p.Focus(), Qt::Key_Control);
        p.Wacht(50);
    };
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    nieuweKaart();
    typInVeld(0, "1");
    p.Toets(Qt::Key_Return);
    p.Typ("Kaart A");
    QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
    p.Wacht(50);
    p.Toets(Qt::Key_A, Qt::ControlModifier);
    p.Typ("J");
    p.Toets(Qt::Key_Return);
    QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
    p.Wacht(50);
    typRegel("GETYPT");
    const QString getypt = info()->Text1->toPlainText();
    const auto gestapeld = volgorde(QMdiArea::StackingOrder);
    const auto geactiveerd = volgorde(QMdiArea::ActivationHistoryOrder);
    ASSERT_EQ(gestapeld.back(), schermnaam::InfoTekstScherm);

    QWidget* thuis = p.Scherm("frmBoekhouding");
    ASSERT_NE(thuis, nullptr);
    const size_t boxen = p.Boxen().size();
    p.BeantwoordBox(ui::vbNo);
    QTest::mouseClick(thuis, Qt::LeftButton, {}, QPoint(5, 5));
    p.Wacht(50);
    ASSERT_EQ(p.Boxen().size(), boxen + 1);
    EXPECT_EQ(p.Boxen().back(), vraag);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->Text1->toPlainText(), getypt);
    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    EXPECT_EQ(p.Focus(), info()->Text1);
    EXPECT_EQ(volgorde(QMdiArea::StackingOrder), gestapeld);
    EXPECT_EQ(volgorde(QMdiArea::ActivationHistoryOrder), geactiveerd);
    ctrlTab();
    EXPECT_TRUE(p.Vooraan("frmDebiteur"));
    ctrlTab();
    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    p.Typ("X");
    EXPECT_EQ(info()->Text1->toPlainText(), getypt + "X");

    p.BeantwoordBox(ui::vbYes);
    QTest::mouseClick(thuis, Qt::LeftButton, {}, QPoint(5, 5));
    p.Wacht(50);
    EXPECT_EQ(p.Boxen().size(), boxen + 2);
    EXPECT_EQ(volgorde(QMdiArea::StackingOrder), std::vector<std::string> { "frmBoekhouding" });
    EXPECT_TRUE(p.Vooraan("frmBoekhouding"));
    EXPECT_EQ(debiteuren(1), 0);
    EXPECT_FALSE(std::filesystem::exists(tekst(1)));
    p.Scherm("frmBoekhouding")->clearFocus();
    QTest::mouseClick(thuis, Qt::LeftButton, {}, QPoint(5, 5));
    p.Wacht(50);
    EXPECT_EQ(p.Boxen().size(), boxen + 2);
    EXPECT_TRUE(p.Vooraan("frmBoekhouding"));
}

// A click on Info Tekst while the open text holds a typed line asks before it opens the text
// anew; the Enter that answers Ja is spent on the question, so the next Enter in the text
// opened as stored is a line break.
TEST_F(KaartMetInfoTekst, AnEnterAfterAReopeningThatAskedIsTyping)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    lijstKnop(1, Qt::Key_W);
    QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
    p.Wacht(50);
    ASSERT_NE(info(), nullptr);
    p.Toets(Qt::Key_End, Qt::ControlModifier);
    p.Toets(Qt::Key_Return);
    p.Typ("Belt op vrijdag");
    ASSERT_EQ(info()->Text1->toPlainText(), "Afspraken\nBelt op vrijdag");

    kaartVoor();
    p.BeantwoordBox(ui::vbYes);
    QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
    p.Wacht(50);
    ASSERT_EQ(p.Boxen().back(),
        "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?");
    ASSERT_NE(info(), nullptr);
    ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    ASSERT_EQ(info()->Text1->toPlainText(), "Afspraken");
    p.Toets(Qt::Key_Return);
    p.Typ("NIEUW");
    EXPECT_EQ(info()->Text1->toPlainText(), "\nNIEUWAfspraken");
}

} // namespace

// The text's own Esc over a line typed and not stored asks first: Nee keeps the text in
// front with the line, the typing going on where it was; Ja closes it and the file stays as
// it was. Its Afsluiten closes it over a typed line without a question.
TEST_F(KaartMetInfoTekst, EscOverATypedLineAsksAndAfsluitenDoesNot)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
    p.Wacht();
    lijstKnop(1, Qt::Key_W);
    infoTekstVeld();
    typRegel("Belt op vrijdag");
    const size_t boxen = p.Boxen().size();
    p.BeantwoordBox(ui::vbNo);
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    ASSERT_EQ(p.Boxen().size(), boxen + 1);
    EXPECT_EQ(p.Boxen().back(), vraag);
    ASSERT_NE(info(), nullptr);
    EXPECT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
    p.Typ(" of maandag");
    EXPECT_EQ(info()->Text1->toPlainText(), "Afspraken\nBelt op vrijdag of maandag");

    p.BeantwoordBox(ui::vbYes);
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    ASSERT_EQ(p.Boxen().size(), boxen + 2);
    EXPECT_EQ(info(), nullptr);
    EXPECT_TRUE(p.Vooraan("frmDebiteur"));
    EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");

    infoTekstVeld();
    typRegel("Belt op maandag");
    info()->Command1[1]->click();
    p.Wacht(50);
    EXPECT_EQ(p.Boxen().size(), boxen + 2);
    EXPECT_EQ(info(), nullptr);
    EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");
}

// The text made anew after its question is the card's text as the first was: its Esc (its
// line let go at the question) closes it alone and gives the card back in front, the list
// still under it, whether the card shows a stored debtor or a new one not stored yet.
TEST_F(KaartMetInfoTekst, TheTextMadeAnewClosesAloneAndGivesTheCardBack)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, DEB_MEMO) VALUES (7, 'Zeven BV', 'ZEVE', 'J')");
    tkrtest::writeFile(tekst(7), "Afspraken\r\n");
    for (const bool nieuw : { false, true }) {
        SCOPED_TRACE(nieuw ? "new debtor" : "stored debtor");
        ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens"));
        p.Wacht();
        if (nieuw) {
            nieuweKaart();
            typInVeld(1, "Kaart A");
            typInVeld(42, "J");
            p.Toets(Qt::Key_Return);
        } else {
            lijstKnop(1, Qt::Key_W);
        }
        QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
        p.Wacht(50);
        ASSERT_NE(info(), nullptr);
        p.Typ("Belt op vrijdag");

        kaartVoor();
        p.BeantwoordBox(ui::vbYes);
        QTest::mouseClick(kaart()->Text1[42], Qt::LeftButton);
        p.Wacht(50);
        ASSERT_NE(info(), nullptr);
        ASSERT_TRUE(p.Vooraan(schermnaam::InfoTekstScherm));
        p.Typ("NIEUW");

        const size_t boxen = p.Boxen().size();
        p.BeantwoordBox(ui::vbYes);
        p.Toets(Qt::Key_Escape);
        p.Wacht(50);
        ASSERT_EQ(p.Boxen().size(), boxen + 1);
        EXPECT_EQ(p.Boxen().back(), vraag);
        EXPECT_EQ(info(), nullptr);
        ASSERT_NE(kaart(), nullptr);
        EXPECT_TRUE(p.Vooraan("frmDebiteur"));
        EXPECT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
        if (nieuw)
            EXPECT_EQ(kaart()->Text1[1]->text(), "Kaart A");
        EXPECT_EQ(tkrtest::readFile(tekst(7)), "Afspraken\r\n");
        p.BeantwoordBoxenMet([](const std::string&, int) { return ui::BoxAntwoord { ui::vbYes }; });
        menu::KiesMenu("mnuDebiteurenRelatieVasteGegevens");
        p.Wacht(50);
        p.BeantwoordBoxenMet({});
    }
}
