// The relation lists and cards in the running program, worked by keyboard.
#include "bookkeeping/cards/frmRelatieKaart.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MaskEdit.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <iostream>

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

db::Connection& c()
{
    return db::DatabaseConnectie();
}

void relatie(const char* tabel, int64_t nummer, const std::string& naam, const std::string& plaats = "Urk")
{
    c().execute(std::string("INSERT INTO ") + tabel
            + " (NUM, NAAM, SLEUTEL_1, ADRES, PC, PLAATS) VALUES (?,?,?,?,?,?)",
        { nummer, naam, naam.substr(0, 4), "Kade 1", "1234 AB", plaats });
}

class RelatieSchermen : public ::testing::Test {
protected:
    tkrtest::Programma p;

    relaties::frmRelatieLijst* lijst(const Soort& s)
    {
        return dynamic_cast<relaties::frmRelatieLijst*>(p.Scherm(s.lijst));
    }
    kaarten::frmRelatieKaart* kaart(const Soort& s)
    {
        return dynamic_cast<kaarten::frmRelatieKaart*>(p.Scherm(s.kaart));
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
        p.Toets(letter, Qt::ShiftModifier);
        p.Toets(Qt::Key_Return);
    }
    std::string focusNaam() const
    {
        QWidget* w = p.Focus();
        return w ? w->objectName().toStdString() : std::string();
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
    int64_t aantal(const char* tabel, const std::string& waar = "1=1")
    {
        return c().query(std::string("SELECT COUNT(*) FROM ") + tabel + " WHERE " + waar)[0].toInt();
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
        auto rs = c().query(std::string("SELECT NAAM, SLEUTEL_1, ADRES FROM ") + s.tabel + " WHERE NUM=8");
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
        EXPECT_EQ(c().query(std::string("SELECT NAAM FROM ") + s.tabel + " WHERE NUM=8")[0].toText(),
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
        menu::OntlaadScherm(lijst(s));
        p.Wacht();
    }
}

} // namespace
