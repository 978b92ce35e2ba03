// The relation lists and cards in the running program, worked by keyboard.
#include "bookkeeping/cards/screens/RelatieKaartScherm.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "bookkeeping/relations/screens/frmDebCreSubAdmNew.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Relaties.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/LijstScherm.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <iostream>
#include <vector>

using namespace tkr;
using relaties::RelatieSoort;

namespace {

struct Soort {
    RelatieSoort soort;
    const char* ingang; // the fixed-data entry
    const char* tabel;
    const char* lijst;
    const char* kaart;
    const char* letter;
};
const Soort kSoorten[] = {
    { RelatieSoort::Debiteur, "mnuDebiteurenRelatieVasteGegevens", "TABELD", "frmDebiteurenNew",
        "frmDebiteur", "D" },
    { RelatieSoort::Crediteur, "mnuCrediteurenRelatieVasteGegevens", "TABELI", "frmCrediteurenNew",
        "frmCrediteur", "C" },
    { RelatieSoort::SubAdministratie, "mnuSubAdministratiesRelatieVasteGegevens", "TABELS",
        "frmSubAdministratiesNew", "frmSubAdministratie", "S" },
};

db::Connection& relatieDb()
{
    return db::DatabaseConnectie();
}

void relatie(const char* tabel, int64_t nummer, const std::string& naam, const std::string& plaats = "Urk")
{
    relatieDb().execute(std::string("INSERT INTO ") + tabel
            + " (NUM, NAAM, SLEUTEL_1, ADRES, PC, PLAATS) VALUES (?,?,?,?,?,?)",
        { nummer, naam, naam.substr(0, 4), "Kade 1", "1234 AB", plaats });
}

class RelatieSchermen : public ::testing::Test {
protected:
    tkrtest::Programma p;

    relaties::RelatieLijstScherm* lijst(const Soort& s)
    {
        return dynamic_cast<relaties::RelatieLijstScherm*>(p.Scherm(s.lijst));
    }
    kaarten::RelatieKaartScherm* kaart(const Soort& s)
    {
        return dynamic_cast<kaarten::RelatieKaartScherm*>(p.Scherm(s.kaart));
    }
    void open(const Soort& s)
    {
        ASSERT_TRUE(menu::KiesMenu(s.ingang));
        p.Wacht();
        ASSERT_NE(lijst(s), nullptr);
    }
    // Enter on the list's button with that accelerator letter.
    void knop(Qt::Key letter)
    {
        p.Toets(letter, Qt::AltModifier);
        p.Toets(Qt::Key_Return);
    }
    std::string focusNaam() const
    {
        QWidget* w = p.Focus();
        return w ? w->objectName().toStdString() : std::string();
    }
    // Types text of any script into the focused control, character by character.
    void typ(const QString& tekst)
    {
        for (QChar teken : tekst) {
            QWidget* w = p.Focus();
            ASSERT_NE(w, nullptr);
            QKeyEvent neer(QEvent::KeyPress,
                teken.isLetter() && teken.unicode() < 128 ? teken.toUpper().unicode() : 0, Qt::NoModifier,
                QString(teken));
            QKeyEvent op(QEvent::KeyRelease, neer.key(), Qt::NoModifier, QString(teken));
            QApplication::sendEvent(w, &neer);
            QApplication::sendEvent(w, &op);
            p.Wacht();
        }
    }
    // Moves the list's current row by the arrow keys.
    void rij(const Soort& s, int doel)
    {
        lijst(s)->MSHFlexGrid1->setFocus();
        p.Wacht();
        for (int i = 0; i < 20 && lijst(s)->MSHFlexGrid1->Row() > doel; ++i)
            p.Toets(Qt::Key_Up);
        for (int i = 0; i < 20 && lijst(s)->MSHFlexGrid1->Row() < doel; ++i)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(lijst(s)->MSHFlexGrid1->Row(), doel);
    }
    // Types into the focused field after emptying it, then Enter.
    void veld(const QString& tekst)
    {
        if (auto* vak = qobject_cast<QLineEdit*>(p.Focus()))
            vak->selectAll();
        p.Toets(Qt::Key_Delete);
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    // Keys typed faster than the program takes them, as Programma::TypVooruit types them,
    // with Insert among them: a step is a key (Enter, Insert) or a text.
    struct Stap {
        Qt::Key toets = Qt::Key_unknown;
        const char* tekst = "";
    };
    void vooruit(std::initializer_list<Stap> stappen)
    {
        QWindow* venster = p.Focus()->window()->windowHandle();
        auto post = [venster](int toets, const QString& teken) {
            QCoreApplication::postEvent(
                venster, new QKeyEvent(QEvent::KeyPress, toets, Qt::NoModifier, teken));
            QCoreApplication::postEvent(
                venster, new QKeyEvent(QEvent::KeyRelease, toets, Qt::NoModifier, teken));
        };
        for (const Stap& s : stappen) {
            if (s.toets != Qt::Key_unknown)
                post(s.toets, s.toets == Qt::Key_Return ? QStringLiteral("\r") : QString());
            for (QChar c : QString::fromUtf8(s.tekst))
                post(c.toUpper().unicode(), QString(c));
        }
        p.Wacht(50);
    }
    int64_t aantal(const char* tabel, const std::string& waar = "1=1")
    {
        return relatieDb().query(std::string("SELECT COUNT(*) FROM ") + tabel + " WHERE " + waar)[0].toInt();
    }
};

TEST_F(RelatieSchermen, ARelationOfEachKindIsMadeChangedAndDeletedThroughListAndCard)
{
    for (const Soort& s : kSoorten) {
        SCOPED_TRACE(s.tabel);
        relatie(s.tabel, 7, "Zeven BV");
        open(s);
        // Insert opens an empty card with the next number proposed.
        knop(Qt::Key_I);
        auto* k = kaart(s);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(focusNaam(), "Text1_0");
        EXPECT_EQ(k->Text1[0]->text(), "8");
        EXPECT_EQ(k->Text1[1]->text(), "");
        p.Toets(Qt::Key_Return);
        veld("Nieuw & Co");
        p.Toets(Qt::Key_Return); // Naam2
        veld("NIEUW");
        veld("Markt 3");
        EXPECT_EQ(focusNaam(), "Text1_5");
        p.Toets(Qt::Key_Insert); // the mode button
        EXPECT_EQ(focusNaam(), "Command1_1");
        EXPECT_EQ(p.Banner().find("ingevoerd"), std::string::npos);
        p.Toets(Qt::Key_Return);
        EXPECT_NE(p.Banner().find("ingevoerd"), std::string::npos) << p.Banner();
        auto rs = relatieDb().query(std::string("SELECT NAAM, SLEUTEL_1, ADRES FROM ") + s.tabel + " WHERE NUM=8");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs[0].toText(), "Nieuw & Co");
        EXPECT_EQ(rs[2].toText(), "Markt 3");
        // The list shows the new relation in its last row.
        EXPECT_EQ(p.Cel(s.lijst, 2, 0), "8");
        EXPECT_EQ(p.Cel(s.lijst, 2, 2), "Nieuw & Co");
        EXPECT_EQ(focusNaam(), "Command1_0");
        p.Toets(Qt::Key_Return); // close: back to the list's grid
        EXPECT_EQ(p.Scherm(s.kaart), nullptr);

        // Change: the row of relation 8 and the button Wijzigen.
        rij(s, 2);
        knop(Qt::Key_W);
        k = kaart(s);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Text1[1]->text(), "Nieuw & Co");
        EXPECT_FALSE(k->Text1[0]->isEnabled());
        EXPECT_EQ(focusNaam(), "Text1_1");
        veld("Nieuw en Zonen");
        lijst(s); // the list stays loaded behind the card
        k->Command1[1]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
        EXPECT_NE(p.Banner().find("gewijzigd"), std::string::npos) << p.Banner();
        EXPECT_EQ(relatieDb().query(std::string("SELECT NAAM FROM ") + s.tabel + " WHERE NUM=8")[0].toText(),
            "Nieuw en Zonen");
        EXPECT_EQ(p.Cel(s.lijst, 2, 2), "Nieuw en Zonen");
        p.Toets(Qt::Key_Escape);
        EXPECT_EQ(p.Scherm(s.kaart), nullptr);

        // Delete: Verwijderen opens the card, whose mode button confirms.
        rij(s, 2);
        knop(Qt::Key_V);
        k = kaart(s);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(focusNaam(), "Command1_1");
        EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop verwijderen om het verwijderen te bevestigen.");
        p.Toets(Qt::Key_Return);
        EXPECT_NE(p.Banner().find("verwijderd"), std::string::npos) << p.Banner();
        EXPECT_EQ(aantal(s.tabel, "NUM=8"), 0);
        EXPECT_FALSE(k->Command1[1]->isEnabled());
        p.Toets(Qt::Key_Return); // Afsluiten: the list is read again
        ASSERT_NE(lijst(s), nullptr);
        EXPECT_EQ(p.Cel(s.lijst, 1, 0), "7");
        EXPECT_EQ(p.Cel(s.lijst, 2, 0), "");
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(lijst(s)));
        p.Wacht();
    }
}

// New debtors typed one after the other by the same keys, from the list and from the card
// that has just stored one, each get a new empty card: none is typed over the first. The
// keys of each debtor are typed ahead of the program, as fast typing gives them.
TEST_F(RelatieSchermen, DebtorsTypedOneAfterTheOtherEachGetANewCard)
{
    const Soort& s = kSoorten[0];
    open(s);
    struct Debiteur {
        const char* naam;
        const char* zoek;
        const char* adres;
    };
    const Debiteur debiteuren[] = { { "Alfa BV", "ALFA", "Straat 1" }, { "Beta BV", "BETA", "Laan 2" },
        { "Gamma BV", "GAMMA", "Plein 3" } };
    int nummer = 0;
    for (const Debiteur& d : debiteuren) {
        SCOPED_TRACE(d.naam);
        ++nummer;
        // Insert and Enter open the card (the proposed number, then Naam1, Naam2,
        // Zoekargument, Postadres); Insert and Enter store it.
        vooruit({ { Qt::Key_Insert }, { Qt::Key_Return }, { Qt::Key_Return, d.naam }, { Qt::Key_Return },
            { Qt::Key_Return, d.zoek }, { Qt::Key_Return, d.adres }, { Qt::Key_Return }, { Qt::Key_Insert },
            { Qt::Key_Return } });
        EXPECT_EQ(p.Banner(), "Er is een nieuwe debiteur ingevoerd in de administratie.");
        // The card stays open on what it stored.
        auto* k = kaart(s);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Text1[0]->text().toStdString(), std::to_string(nummer));
        EXPECT_EQ(k->Text1[1]->text().toStdString(), d.naam);
        EXPECT_EQ(focusNaam(), "Command1_0");
    }
    EXPECT_EQ(aantal(s.tabel), 3);
    nummer = 0;
    for (const Debiteur& d : debiteuren) {
        auto rs = relatieDb().query("SELECT NAAM, SLEUTEL_1, ADRES FROM TABELD WHERE NUM=?", { ++nummer });
        ASSERT_FALSE(rs.eof()) << nummer;
        EXPECT_EQ(rs[0].toText(), d.naam);
        EXPECT_EQ(rs[1].toText(), d.zoek);
        EXPECT_EQ(rs[2].toText(), d.adres);
    }

    // The list's button Invoeren while the card is still open gives a new empty card too,
    // not the card of the relation stored last.
    lijst(s)->Command1_Click(1);
    p.Wacht();
    auto* k = kaart(s);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Text1[0]->text(), "4");
    EXPECT_TRUE(k->Text1[0]->isEnabled());
    EXPECT_EQ(k->Text1[1]->text(), "");
    EXPECT_EQ(k->Command1[1]->text(), "&Invoeren");
    EXPECT_EQ(focusNaam(), "Text1_0");
}

TEST_F(RelatieSchermen, ABookedRelationStaysAndANewCardStartsEmptyAndRefusesANumberInUse)
{
    for (const Soort& s : kSoorten) {
        SCOPED_TRACE(s.tabel);
        relatie(s.tabel, 5, "Geboekt BV");
        relatieDb().execute("UPDATE " + std::string(s.tabel) + " SET BANK='NL99', TELEFOON='0301234' WHERE NUM=5");
        relatieDb().execute("INSERT INTO TABELB (Regel, Reken, SubAdmin, Relat, Bedrag) VALUES (1, 1300, ?, 5, 10)",
            { s.letter });
        open(s);
        knop(Qt::Key_V);
        EXPECT_EQ(p.Scherm(s.kaart), nullptr);
        EXPECT_NE(p.Banner().find("kan niet verwijderd worden"), std::string::npos) << p.Banner();
        EXPECT_EQ(aantal(s.tabel, "NUM=5"), 1);

        // A card of an existing relation, then a new one: nothing of the first is shown or stored.
        knop(Qt::Key_W);
        ASSERT_NE(kaart(s), nullptr);
        EXPECT_EQ(kaart(s)->Text1[11]->text(), "0301234");
        p.Toets(Qt::Key_Escape); // field 1: closes, back to the list
        EXPECT_EQ(p.Scherm(s.kaart), nullptr);
        knop(Qt::Key_I);
        auto* k = kaart(s);
        ASSERT_NE(k, nullptr);
        for (int i : { 1, 3, 11 })
            EXPECT_EQ(k->Text1[static_cast<size_t>(i)]->text(), "") << i;
        EXPECT_EQ(k->Text1[0]->text(), "6");
        // A number in use is refused, and no success is shown.
        veld("5");
        EXPECT_EQ(p.Banner(),
            std::string(s.soort == RelatieSoort::SubAdministratie ? "Het subadministratie-nummer "
                    : s.soort == RelatieSoort::Crediteur          ? "Het crediteurnummer "
                                                                  : "Het debiteurnummer ")
                + "5 bestaat al.");
        k->Command1[1]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner().find("ingevoerd"), std::string::npos) << p.Banner();
        EXPECT_EQ(focusNaam(), "Text1_0");
        veld("12");
        k->Command1[1]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
        EXPECT_NE(p.Banner().find("ingevoerd"), std::string::npos) << p.Banner();
        auto rs = relatieDb().query(std::string("SELECT NAAM, TELEFOON, BANK FROM ") + s.tabel + " WHERE NUM=12");
        ASSERT_FALSE(rs.eof());
        EXPECT_TRUE(rs[0].toText().empty());
        EXPECT_TRUE(rs[1].toText().empty());
        EXPECT_TRUE(rs[2].toText().empty());
        p.Toets(Qt::Key_Escape);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(lijst(s)));
        p.Wacht();
    }
}

// The card opened by a button of its list hands the list back by how it closes: its
// close button and Esc in its number or name field put the list's grid in focus, Esc on
// a button leaves the focus where the list had it.
TEST_F(RelatieSchermen, TheCardHandsTheFocusBackToItsListAsItCloses)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 7, "Zeven BV");
    open(s);
    struct Geval {
        const char* naam;
        bool vanafKnop; // the key goes to the card's close button, else to its name field
        Qt::Key toets;
        bool opGrid; // else on the list's Wijzigen button, which opened the card
    };
    const Geval gevallen[] = {
        { "close button", true, Qt::Key_Return, true },
        { "Esc in the name field", false, Qt::Key_Escape, true },
        { "Esc on a button", true, Qt::Key_Escape, false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        rij(s, 1);
        knop(Qt::Key_W);
        auto* k = kaart(s);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(focusNaam(), "Text1_1");
        if (g.vanafKnop) {
            k->Command1[0]->setFocus();
            p.Wacht();
        }
        p.Toets(g.toets);
        p.Wacht();
        EXPECT_EQ(p.Scherm(s.kaart), nullptr);
        ASSERT_NE(lijst(s), nullptr);
        // The grid hands its focus on to its edit box.
        QWidget* focus = p.Focus();
        EXPECT_EQ(focus == lijst(s)->MSHFlexGrid1 || focus == lijst(s)->clsmshflexgrid->EditBox(), g.opGrid)
            << focusNaam();
        if (!g.opGrid)
            EXPECT_EQ(focusNaam(), "Command1_3");
    }
}

TEST_F(RelatieSchermen, TheInformationTextIsMadeFromTheCardAndGoesWithItsRelation)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 3, "Drie BV");
    open(s);
    knop(Qt::Key_W);
    auto* k = kaart(s);
    ASSERT_NE(k, nullptr);
    const auto bestand = p.AdministratieMap() / "DEMO" / "D3.txt";
    k->Text1[42]->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_J);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(k->Text1[42]->text(), "J");
    EXPECT_EQ(focusNaam(), "Command1_1");
    ASSERT_TRUE(std::filesystem::exists(bestand));
    EXPECT_EQ(tkrtest::readFile(bestand), "voer hier uw tekst in\r\n");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(relatieDb().query("SELECT DEB_MEMO FROM TABELD WHERE NUM=3")[0].toText(), "J");
    p.Toets(Qt::Key_Escape);
    // Deleting the relation takes its information text along.
    rij(s, 1);
    knop(Qt::Key_V);
    ASSERT_NE(kaart(s), nullptr);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(aantal(s.tabel, "NUM=3"), 0);
    EXPECT_FALSE(std::filesystem::exists(bestand));
}

TEST_F(RelatieSchermen, TheMaskedFieldsStoreWhatWasTypedWithoutSeparatorsOrUntypedPositions)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 4, "Vier BV");
    open(s);
    knop(Qt::Key_W);
    auto* k = kaart(s);
    ASSERT_NE(k, nullptr);
    k->Text1[38]->setFocus();
    p.Wacht();
    EXPECT_EQ(focusNaam(), "MaskEdBox1_0");
    EXPECT_EQ(k->MaskEdBox1->text(), "____.____.____.____.__");
    p.Typ("NL91ABNA0417164300");
    EXPECT_EQ(k->MaskEdBox1->text(), "NL91.ABNA.0417.1643.00");
    EXPECT_EQ(k->Text1[38]->text(), "NL91.ABNA.0417.1643.00");
    p.Toets(Qt::Key_Return);
    // The overlay moves on to the BIC; nothing typed there stores empty.
    EXPECT_EQ(focusNaam(), "MaskEdBox1_0");
    EXPECT_EQ(k->HuidigeVeldIndex(), 39);
    p.Toets(Qt::Key_Return);
    k->Command1[1]->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Return);
    auto rs = relatieDb().query("SELECT IBAN_1, IBAN_1_BIC FROM TABELD WHERE NUM=4");
    EXPECT_EQ(rs[0].toText(), "NL91ABNA0417164300");
    EXPECT_TRUE(rs[1].toText().empty());
}

// A VAT number keeps every letter typed, on the card of each kind: the B of a Dutch
// number and the letters of a foreign one, wherever they stand.
TEST_F(RelatieSchermen, TheVatNumberIsStoredAsTyped)
{
    struct Geval {
        const Soort& soort;
        const char* getypt;
        const char* overlay;
    };
    const Geval gevallen[] = {
        { kSoorten[0], "001122334B01", "00.1122.33.4B0.1__" },
        { kSoorten[1], "001122334B01", "00.1122.33.4B0.1__" },
        { kSoorten[1], "ESX1234567X", "ES.X123.45.67X.___" },
        { kSoorten[2], "U12345678", "U1.2345.67.8__.___" },
    };
    for (const Geval& g : gevallen) {
        const Soort& s = g.soort;
        SCOPED_TRACE(std::string(s.tabel) + " " + g.getypt);
        relatieDb().execute(std::string("DELETE FROM ") + s.tabel);
        relatie(s.tabel, 4, "Vier BV");
        open(s);
        knop(Qt::Key_W);
        auto* k = kaart(s);
        ASSERT_NE(k, nullptr);
        k->Text1[34]->setFocus();
        p.Wacht();
        ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
        p.Typ(g.getypt);
        EXPECT_EQ(k->MaskEdBox1->text().toStdString(), g.overlay);
        // The field and the current relation's value follow the overlay key by key.
        EXPECT_EQ(k->kaart().relatie().BTW_IDENTI, k->Text1[34]->text().toStdString());
        p.Toets(Qt::Key_Return);
        k->Command1[1]->setFocus();
        p.Wacht();
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(relatieDb().query(std::string("SELECT BTW_IDENTI FROM ") + s.tabel + " WHERE NUM=4")[0].toText(),
            g.getypt);
        p.Toets(Qt::Key_Escape);
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(lijst(s)));
        p.Wacht();
    }
}

// An xdg-open of our own first on PATH that notes what it was asked to open.
class NepOpenen {
public:
    NepOpenen()
        : pad_(qgetenv("PATH"))
    {
        tkrtest::writeFile(
            map_ / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log().string() + "'\n");
        std::filesystem::permissions(map_ / "xdg-open", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(map_.path().string()) + ":" + pad_);
    }
    ~NepOpenen() { qputenv("PATH", pad_); }
    std::filesystem::path log() const { return map_ / "geopend.log"; }

private:
    tkrtest::TempDir map_;
    QByteArray pad_;
};

TEST_F(RelatieSchermen, TheNameAndAddressListGoesToTheWordProcessorUnlessItHoldsThePrintBefore)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 1, "Müller GmbH", "Köln");
    NepOpenen openen;
    open(s);
    // Ctrl turns the last button into the print button.
    p.Toets(Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(lijst(s)->Command1()[3]->text().toStdString(), "Af&drukken");
    knop(Qt::Key_D);
    EXPECT_EQ(p.Banner(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    const auto txt = p.ProgrammaMap() / "Afdruk.txt";
    const auto rtf = p.ProgrammaMap() / "Afdruk.rtf";
    // The text file in the Windows code page, the rich text in Courier New of 5 points.
    const std::string tekst = tkrtest::readFile(txt);
    EXPECT_NE(tekst.find("M\xFCller GmbH"), std::string::npos);
    EXPECT_NE(tekst.find("K\xF6ln"), std::string::npos);
    EXPECT_NE(tekst.find("\r\n"), std::string::npos);
    const std::string rijk = tkrtest::readFile(rtf);
    EXPECT_NE(rijk.find("Courier New"), std::string::npos);
    EXPECT_NE(rijk.find("\\fs10"), std::string::npos);
    EXPECT_EQ(tkrtest::readFile(openen.log()), rtf.string() + "\n");

    // The word processor still holds the print before: nothing is written or opened.
    std::filesystem::remove(txt);
    tkrtest::writeFile(p.ProgrammaMap() / ".~lock.Afdruk.rtf#", "");
    knop(Qt::Key_D);
    EXPECT_EQ(p.Banner(), "Het afdrukken is afgebroken, bv. omdat het output-bestand nog open staat.");
    EXPECT_FALSE(std::filesystem::exists(txt));
    EXPECT_EQ(tkrtest::readFile(openen.log()), rtf.string() + "\n");
}

TEST_F(RelatieSchermen, TheSideMenuOpensTheListsAndTheListsComeBackToIt)
{
    relatie("TABELI", 1, "Leverancier");
    ASSERT_TRUE(p.KiesMenu("mnuRelaties2"));
    ASSERT_NE(p.Scherm("frmRelatiesMenu"), nullptr);
    EXPECT_EQ(focusNaam(), "Command1_0");
    p.Toets(Qt::Key_C); // the creditors' tab
    EXPECT_EQ(focusNaam(), "Command1_8");
    p.Toets(Qt::Key_Return); // "Vaste Gegevens"
    ASSERT_NE(p.Scherm("frmCrediteurenNew"), nullptr);
    EXPECT_EQ(lijst(kSoorten[1])->Opdracht(), "menuknop521");
    EXPECT_EQ(p.Cel("frmCrediteurenNew", 1, 2), "Leverancier");
    // Esc closes the list and shows the side menu again, on the item chosen.
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmCrediteurenNew"), nullptr);
    QWidget* menu = p.Scherm("frmRelatiesMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(RelatieMenu, 8);
}

// Two lists open side by side, each with its own command: the grid of each follows the
// work of the command its own screen was opened with, whichever screen was opened last.
// F5 in the debtor list does nothing; in the ledger accounts it switches the items shown.
TEST_F(RelatieSchermen, EachListKeepsTheRulesOfItsOwnCommandWhateverWasOpenedLast)
{
    relatie("TABELD", 1, "Bakker");
    open(kSoorten[0]);
    // The ledger accounts beside it, opened with their own command (the menu entry would
    // close the debtor list first).
    auto* grootboek
        = dynamic_cast<lijsten::LijstScherm*>(menu::ToonSchermVoor("frmGrootboekenNew", "menuknop71"));
    p.Wacht();
    ASSERT_NE(grootboek, nullptr);
    ASSERT_NE(lijst(kSoorten[0]), nullptr);

    struct Geval {
        lijsten::LijstScherm* scherm;
        bool wisselt; // F5 switches between open and all items
    };
    const Geval gevallen[]
        = { { lijst(kSoorten[0]), false }, { grootboek, true }, { lijst(kSoorten[0]), false } };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.scherm->objectName().toStdString());
        module1ext::SchermVenster(g.scherm)->activateWindow();
        g.scherm->MSHFlexGrid1->setFocus();
        p.Wacht();
        const int16_t voor = g.scherm->Bewerkstaat().AllePosten;
        p.Toets(Qt::Key_F5);
        EXPECT_EQ(g.scherm->Bewerkstaat().AllePosten, g.wisselt ? (voor == -1 ? 0 : -1) : voor);
    }
}

// Two relation lists open side by side for the mutation overview, the debtors' and the
// other relations': the debtor chosen in the first opens the overview on that debtor as a
// debtor (the sale on its control account counts), also when the other list was loaded
// after it.
TEST_F(RelatieSchermen, TheOverviewOpensOnTheRelationOfTheListItWasChosenIn)
{
    for (const char* tabel : { "TABELD", "TABELS", "TABELB" })
        relatieDb().execute(std::string("DELETE FROM ") + tabel);
    relatie("TABELD", 1, "Bakker");
    relatie("TABELS", 1, "Smid");
    // A sale on the debtor's control account and its payment.
    const std::string datum = *data::IsoDatum(Staat().AdministratieKenmerken.BoekjaarVan);
    const char* sql = "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, "
                      "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, "
                      "KOSTPLAATS, DICHT) VALUES (1,?,?,?,?,?,?,1,5,?,?,'',0,0,0,0,0,0)";
    relatieDb().execute(sql, { "VERK", "V", 1, 8001, 1300, "", datum, -12100 });
    relatieDb().execute(sql, { "BANK", "N", 2, 1300, 1020, "D", datum, -12100 });

    // What the overview shows: both grids, cell by cell; its caption.
    std::string titel;
    auto overzicht = [&](bool andereErnaast) {
        std::vector<std::string> cellen;
        // Opened by the ledger list on the debtors' control account.
        menu::ToonScherm(schermnaam::DebiteurenOp, menu::Opening { .opdracht = "menuknop31" },
            { .reken = 1300, .naam = "Debiteuren" });
        p.Wacht();
        if (andereErnaast) {
            menu::ToonSchermVoor(kSoorten[2].lijst, "menuknop31");
            p.Wacht();
        }
        auto* debiteuren = lijst(kSoorten[0]);
        EXPECT_NE(debiteuren, nullptr);
        if (!debiteuren)
            return cellen;
        debiteuren->lijst().Toets(vk::Enter);
        p.Wacht(20);
        QWidget* scherm = p.Scherm("frmMutatieOverZichtNew");
        EXPECT_NE(scherm, nullptr);
        if (!scherm)
            return cellen;
        titel = scherm->windowTitle().toStdString();
        for (const char* raster : { "MSHFlexGrid1", "MSHFlexGrid2" }) {
            auto* g = scherm->findChild<FlexGrid*>(raster);
            for (int r = 0; g && r < g->Rows(); ++r)
                for (int k = 0; k < g->Cols(); ++k)
                    cellen.push_back(g->TextMatrix(r, k));
        }
        EXPECT_TRUE(module1ext::SluitOpenSchermen());
        p.Wacht(200);
        return cellen;
    };
    const auto alleen = overzicht(false);
    ASSERT_FALSE(alleen.empty());
    EXPECT_NE(titel.find("(Bakker)"), std::string::npos) << titel;
    EXPECT_EQ(titel.rfind("MutatieOverZicht Rekening: 1300  ", 0), 0u) << titel;
    EXPECT_EQ(overzicht(true), alleen);
    EXPECT_NE(titel.find("(Bakker)"), std::string::npos) << titel;
    EXPECT_EQ(titel.rfind("MutatieOverZicht Rekening: 1300  ", 0), 0u) << titel;
}

// The menu opens on its tab head, where the arrows and Enter do nothing: Tab leads down into
// the entries, and the item Tab lands on is the one marked and the one the keys act on.
TEST_F(RelatieSchermen, TabWalksTheSideMenuFromItsTabHeadIntoTheEntries)
{
    relatie("TABELD", 1, "Klant");
    ASSERT_TRUE(p.KiesMenu("mnuRelaties2"));
    QWidget* menu = p.Scherm("frmRelatiesMenu");
    ASSERT_NE(menu, nullptr);
    const auto gemarkeerd = [menu](int item) {
        const auto* w = menu->findChild<QLineEdit*>(QString("Command1_%1").arg(item));
        return w->palette().color(QPalette::Base) == menu->palette().color(QPalette::Highlight);
    };
    EXPECT_EQ(focusNaam(), "Command1_0");
    p.Toets(Qt::Key_Tab);
    EXPECT_EQ(focusNaam(), "Command1_1");
    EXPECT_TRUE(gemarkeerd(1));
    EXPECT_TRUE(gemarkeerd(0)); // the head of the tab shown
    // Right on a tab head shows the next tab and leaves the focus where it is.
    p.Toets(Qt::Key_Right);
    EXPECT_EQ(focusNaam(), "Command1_1");
    EXPECT_TRUE(gemarkeerd(2));
    p.Toets(Qt::Key_Left);
    EXPECT_TRUE(gemarkeerd(0));
    EXPECT_FALSE(gemarkeerd(2));
    p.Toets(Qt::Key_Tab);
    p.Toets(Qt::Key_Tab);
    EXPECT_EQ(focusNaam(), "Command1_3");
    EXPECT_TRUE(gemarkeerd(3));
    EXPECT_FALSE(gemarkeerd(1));
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(focusNaam(), "Command1_5");
    p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusNaam(), "Command1_4");
    EXPECT_TRUE(gemarkeerd(4));
    EXPECT_FALSE(gemarkeerd(5));
    p.Toets(Qt::Key_Return); // "GrootboekKaart"
    ASSERT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
    EXPECT_EQ(lijst(kSoorten[0])->Opdracht(), "menuknop512");
    EXPECT_EQ(RelatieMenu, 4);
}

// The side menu's tab heads are laid out for a narrower font than ours: each reads whole
// in its designed box ("SubAdmin.", not "ubAdmin.").
TEST_F(RelatieSchermen, TheSideMenusTabHeadsReadWhole)
{
    ASSERT_TRUE(p.KiesMenu("mnuRelaties2"));
    QWidget* menu = p.Scherm("frmRelatiesMenu");
    ASSERT_NE(menu, nullptr);
    p.Wacht(20);
    const int breedtes[] = { 800, 900, 900 };
    for (int t = 0; t < 3; ++t) {
        auto* kop = menu->findChild<QLineEdit*>(QString("Command1_%1").arg(t));
        ASSERT_NE(kop, nullptr);
        SCOPED_TRACE(kop->text().toStdString());
        EXPECT_EQ(kop->width(), ui::TwipsNaarPixels(breedtes[t]));
        // Drawn with the cursor after the last letter, the first still stands at the left.
        kop->setCursorPosition(static_cast<int>(kop->text().size()));
        kop->grab();
        const int midden = kop->height() / 2;
        EXPECT_EQ(kop->cursorPositionAt(QPoint(3, midden)), 0);
        EXPECT_EQ(kop->cursorPositionAt(QPoint(kop->width() - 2, midden)), kop->text().size());
    }
    EXPECT_EQ(menu->findChild<QLineEdit*>("Command1_2")->text(), "SubAdmin.");
}

// The booking line as the booking screen offers it to its relation picker.
class ProefRegel : public relaties::RelatieKeuzeDoel {
public:
    std::string reken = "1300";
    std::string rekenNaam;
    int64_t relat = 0;
    std::string relatieNaam;
    int verder = 0;
    int terug = 0;
    int hersteld = 0;
    std::string Rekening() const override { return reken; }
    int64_t Relatie() const override { return relat; }
    void ZetRekening(const std::string& r, const std::string& naam) override
    {
        reken = r;
        rekenNaam = naam;
    }
    void ZetRelatie(int64_t nummer, const RelatieRecord& r) override
    {
        relat = nummer;
        relatieNaam = r.NAAM;
    }
    void GaVerderNaAntwoord() override { ++verder; }
    void GaTerugNaarRelatie() override { ++terug; }
    void HerstelRegel() override { ++hersteld; }
    RasterStaat staat; // the booking grid's editing state
    RasterStaat* Bewerkstaat() override { return &staat; }
    std::string dagboekSoort; // the journal the line is booked in
    std::string DagboekSoort() const override { return dagboekSoort; }
};

TEST_F(RelatieSchermen, ThePickerSearchesAsTypedAndWritesTheChosenRelationBackIntoTheBookingLine)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 1, "Jansen");
    relatie(s.tabel, 2, "Müller GmbH", "Köln");
    relatie(s.tabel, 3, "'t Hoekje");
    relatie(s.tabel, 4, "Korting 100% BV");
    relatie(s.tabel, 5, "Korting 1000 BV");
    const auto gedeeld = std::make_shared<ProefRegel>();
    ProefRegel& regel = *gedeeld;
    regel.dagboekSoort = "V";
    regel.relat = 0;
    // The key typed in the booking grid starts the search: lower case finds upper case
    // beyond ASCII.
    auto* l = dynamic_cast<relaties::RelatieLijstScherm*>(relaties::ToonRelatieKiezer(RelatieSoort::Debiteur, 'M', gedeeld));
    ASSERT_NE(l, nullptr);
    p.Wacht();
    typ(QString::fromUtf8("ü"));
    p.Wacht(1300);
    EXPECT_EQ(l->Text3Vak->text().toStdString(), "mü");
    EXPECT_EQ(p.Cel(s.lijst, 1, 2), "Müller GmbH");
    EXPECT_EQ(p.Cel(s.lijst, 2, 0), "");
    p.Toets(Qt::Key_Return); // to the hits
    p.Toets(Qt::Key_Return); // the hit is chosen
    EXPECT_EQ(p.Scherm(s.lijst), nullptr);
    EXPECT_EQ(regel.relat, 2);
    EXPECT_EQ(regel.relatieNaam, "Müller GmbH");
    EXPECT_EQ(regel.hersteld, 1);
    EXPECT_EQ(regel.verder, 1);
    EXPECT_EQ(regel.staat.InvoerStap, 4); // the line goes on with the document number
    EXPECT_EQ(relatieDb().query("SELECT LAST_DEBNR FROM TABELA")[0].toInt(), 2);

    // Apostrophes and "%" are searched as they are typed.
    struct Zoek {
        const char* tekst;
        std::vector<std::string> nummers;
    };
    const Zoek zoeken[] = { { "'t h", { "3" } }, { "100%", { "4" } }, { "HOEKJE", { "3" } }, { "_", {} } };
    for (const Zoek& z : zoeken) {
        SCOPED_TRACE(z.tekst);
        l = dynamic_cast<relaties::RelatieLijstScherm*>(relaties::ToonRelatieKiezer(RelatieSoort::Debiteur, 0, gedeeld));
        ASSERT_NE(l, nullptr);
        p.Toets(Qt::Key_F3);
        ASSERT_EQ(focusNaam(), "Text3");
        typ(QString::fromUtf8(z.tekst));
        p.Wacht(1300);
        std::vector<std::string> gevonden;
        for (int r = 1; r <= static_cast<int>(z.nummers.size()) + 1; ++r)
            if (!p.Cel(s.lijst, r, 0).empty())
                gevonden.push_back(p.Cel(s.lijst, r, 0));
        EXPECT_EQ(gevonden, z.nummers);
        // Esc in the box keeps the hits; Esc in the grid brings the whole list back, and
        // the next Esc closes the picker and returns to the relation cell.
        p.Toets(Qt::Key_Escape);
        p.Toets(Qt::Key_Escape);
        EXPECT_EQ(p.Cel(s.lijst, 5, 0), "5");
        const int terug = regel.terug;
        p.Toets(Qt::Key_Escape);
        EXPECT_EQ(p.Scherm(s.lijst), nullptr);
        EXPECT_EQ(regel.terug, terug + 1);
    }
}

// Two lines each with a picker open: the answer goes to the line that opened the list it
// is chosen in, not to the one that opened a picker last.
TEST_F(RelatieSchermen, APickerAnswersTheLineThatOpenedIt)
{
    relatie(kSoorten[0].tabel, 3, "Jansen");
    relatie(kSoorten[1].tabel, 7, "Pietersen");
    const auto eerste = std::make_shared<ProefRegel>();
    const auto tweede = std::make_shared<ProefRegel>();
    eerste->dagboekSoort = tweede->dagboekSoort = "M";
    auto* crediteuren = dynamic_cast<relaties::RelatieLijstScherm*>(relaties::ToonRelatieKiezer(RelatieSoort::Crediteur, 0, eerste));
    ASSERT_NE(crediteuren, nullptr);
    ASSERT_NE(relaties::ToonRelatieKiezer(RelatieSoort::Debiteur, 0, tweede), nullptr);
    p.Wacht();
    crediteuren->MSHFlexGrid1->setFocus();
    p.Wacht();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Scherm(kSoorten[1].lijst), nullptr);
    EXPECT_EQ(eerste->relat, 7);
    EXPECT_EQ(eerste->verder, 1);
    EXPECT_EQ(tweede->relat, 0);
    EXPECT_EQ(tweede->verder, 0);
}

} // namespace

namespace {

// The default settings, worked through the grid editor as a user would.
class VoorkeurenScherm : public RelatieSchermen {
protected:
    static constexpr const char* kScherm = "frmDebCreSubAdmNew";
    std::string cel(int rij, int kolom) const { return p.Cel(kScherm, rij, kolom); }
    FlexGrid& grid() { return *dynamic_cast<relaties::frmDebCreSubAdmNew*>(p.Scherm(kScherm))->MSHFlexGrid1; }
    std::string opgeslagen(const char* kolom)
    {
        return relatieDb().query(std::string("SELECT ") + kolom + " FROM TABELA")[0].toText();
    }
    void open()
    {
        KolomIndex = 0;
        ASSERT_TRUE(p.KiesMenu("mnuVoorkeurenDCS"));
        ASSERT_NE(p.Scherm(kScherm), nullptr);
    }
    // From the first column down to a row, then Enter over the description into the
    // debtors' cell.
    void naarRij(int rij)
    {
        while (grid().Row() < rij)
            p.Toets(Qt::Key_Down);
        ASSERT_EQ(grid().Row(), rij);
        ASSERT_EQ(grid().Col(), 0);
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
        ASSERT_EQ(grid().Col(), 2);
    }
};

TEST_F(VoorkeurenScherm, EachRowIsTypedInItsOwnWayAndStoredByEnterInItsLastCell)
{
    open();
    EXPECT_EQ(focusNaam(), "tbFgEdit1");
    EXPECT_EQ(cel(1, 1), "Meest gebruikte BTW-Rekening");
    // Payment terms: Enter in the debtors' cell stores nothing and moves right; Enter
    // in "SubAdmin" stores the row and goes on to the next row.
    const std::string dagen = opgeslagen("Deb_dagen");
    naarRij(2);
    p.Typ("27");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_EQ(opgeslagen("Deb_dagen"), dagen);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(opgeslagen("Deb_dagen"), "27");
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), 0);

    // The description cannot be typed in.
    p.Toets(Qt::Key_Return);
    p.Typ("j");
    EXPECT_EQ(p.Banner(), "U kunt de omschrijving niet wijzigen.");
    EXPECT_EQ(cel(3, 1), "Op overzicht Aanmaningen (J/N)");
    p.Toets(Qt::Key_Escape);

    // A J/N cell changes with every J or N and takes nothing else; a debtors-only row
    // is stored by Enter in its one cell, which goes on to the next row.
    while (grid().Col() > 0)
        p.Toets(Qt::Key_Escape);
    naarRij(7);
    const std::string voor = cel(7, 2);
    ASSERT_TRUE(voor == "J" || voor == "N") << voor;
    const std::string ander = voor == "J" ? "N" : "J";
    struct Geval {
        const char* toets;
        std::string na;
    };
    for (const Geval& g : { Geval { "j", ander }, Geval { "n", voor }, Geval { "x", voor },
             Geval { "5", voor }, Geval { "N", ander } }) {
        p.Typ(g.toets);
        EXPECT_EQ(cel(7, 2), g.na) << g.toets;
    }
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(opgeslagen("Deb_BTW"), ander);
    EXPECT_EQ(grid().Row(), 8);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(cel(7, 0), "7");

    // The discount takes digits only, in its mask of two places either side.
    naarRij(9);
    p.Typ("05,25");
    EXPECT_EQ(cel(9, 2), "05,25");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(opgeslagen("Deb_Kortin"), "5.25");

    // Esc in the first column closes the window.
    ASSERT_EQ(grid().Col(), 0);
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm(kScherm), nullptr);
}

TEST_F(VoorkeurenScherm, TheVatAccountComesFromTheListAndCombinedBookingsOnlyFromTheButton)
{
    open();
    const std::string rekening = opgeslagen("DebBTWRek");
    naarRij(1);
    // The drop-down offers no account and the VAT accounts of the booking year's rates.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Down);
    auto* lijst = p.Scherm(kScherm)->findChild<QComboBox*>("cbFgCombo1");
    ASSERT_NE(lijst, nullptr);
    EXPECT_TRUE(lijst->isVisible());
    std::vector<std::string> items;
    for (int i = 0; i < lijst->count(); ++i)
        items.push_back(lijst->itemText(i).toStdString());
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "0");
    EXPECT_NE(std::find(items.begin(), items.end(), "1701"), items.end());
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(focusNaam(), "tbFgEdit1");

    // A typed account that is no VAT code's account is refused and the cursor stays.
    p.Typ("9999");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Deze BTW-Rekening komt niet voor in de BTW-tabel of heeft als percentage 0.");
    EXPECT_EQ(grid().Col(), 2);
    for (int i = 0; i < 4; ++i)
        p.Toets(Qt::Key_Backspace);
    p.Typ("1701");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(grid().Col(), 3);
    // The accounts are taken in "SubAdmin" but reach the settings row with the next store.
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(opgeslagen("DebBTWRek"), rekening);
    naarRij(2);
    for (int i = 0; i < 3; ++i)
        p.Toets(Qt::Key_Return);
    EXPECT_EQ(opgeslagen("DebBTWRek"), "1701");

    // Combined bookings: changed and closed keeps the stored value; "Wijzigen" stores it.
    Registry::Instance().RegSave("StandaardRekening", "J");
    while (grid().Row() < 11)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Typ("n");
    EXPECT_EQ(cel(11, 2), "N");
    auto* scherm = dynamic_cast<relaties::frmDebCreSubAdmNew*>(p.Scherm(kScherm));
    scherm->Knop(0)->click();
    p.Wacht();
    EXPECT_EQ(p.Scherm(kScherm), nullptr);
    Registry::Instance().RegGet("StandaardRekening");
    EXPECT_EQ(StandaardRekening, "J");
    open();
    while (grid().Row() < 11)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    p.Typ("n");
    dynamic_cast<relaties::frmDebCreSubAdmNew*>(p.Scherm(kScherm))->Knop(1)->click();
    p.Wacht();
    Registry::Instance().RegGet("StandaardRekening");
    EXPECT_EQ(StandaardRekening, "N");
}

// Passing through the card with Enter leaves the masked fields as plain boxes: none keeps
// a selection or the overlay behind, and Down from the last masked field leaves the
// overlay on that field's row instead of moving it over "Info Tekst".
TEST_F(RelatieSchermen, EnterThroughTheCardLeavesNoOverlayOrSelectionBehind)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 4, "Vier BV");
    relatieDb().execute("UPDATE TABELD SET BTW_IDENTI='123456789B01', IBAN_1='NL91ABNA0417164300' WHERE NUM=4");
    open(s);
    knop(Qt::Key_W);
    auto* k = kaart(s);
    ASSERT_NE(k, nullptr);
    std::vector<int> bezocht;
    for (int i = 0; i < 60 && focusNaam() != "Command1_1"; ++i) {
        bezocht.push_back(k->HuidigeVeldIndex());
        p.Toets(Qt::Key_Return);
    }
    ASSERT_EQ(focusNaam(), "Command1_1");
    // Each field is visited once, in order.
    for (size_t i = 1; i < bezocht.size(); ++i)
        EXPECT_EQ(bezocht[i], bezocht[i - 1] + 1);
    EXPECT_FALSE(k->MaskEdBox1->isVisible());
    for (int i : { 32, 34, 38, 39, 40, 41 })
        EXPECT_FALSE(k->Text1[i]->hasSelectedText()) << "field " << i;
    p.Toets(Qt::Key_Return);
    auto rs = relatieDb().query("SELECT IBAN_1, BTW_IDENTI FROM TABELD WHERE NUM=4");
    EXPECT_EQ(rs[0].toText(), "NL91ABNA0417164300");
    EXPECT_EQ(rs[1].toText(), "123456789B01");

    k->Text1[41]->setFocus();
    p.Wacht();
    ASSERT_EQ(focusNaam(), "MaskEdBox1_0");
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(focusNaam(), "Text1_42");
    EXPECT_EQ(k->MaskEdBox1->y(), k->Text1[41]->y());
}

} // namespace

// A row chosen with the mouse is the row the buttons act on, as a row reached by keys.
TEST_F(RelatieSchermen, TheButtonsActOnTheRowClickedWithTheMouse)
{
    const Soort& s = kSoorten[0];
    relatie(s.tabel, 1, "Jansen");
    relatie(s.tabel, 2, "Pietersen");
    open(s);
    FlexGrid* grid = lijst(s)->MSHFlexGrid1;
    grid->setFocus();
    p.Wacht();
    ASSERT_EQ(grid->Row(), 1);
    const QPoint punt = grid->visualRect(grid->model()->index(2, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, punt);
    p.Wacht();
    ASSERT_EQ(grid->Row(), 2);
    knop(Qt::Key_W);
    auto* k = kaart(s);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Text1[1]->text(), "Pietersen");
}
