// The relation card and the information text it opens, in the running program, worked by
// keyboard from the debtor list.
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Gereedschap.h"
#include "shell/menu/Menus.h"
#include "shell/screens/InfoTekst.h"
#include "tests/support/SchermTest.h"

#include <QPlainTextEdit>
#include <QPushButton>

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
// the focus back, in front, with the relation list under it still loaded.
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
        EXPECT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
    }
}

} // namespace
