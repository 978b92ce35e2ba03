#pragma once
// Small host screens for the grid editor tests: a relation list with the four
// list buttons, a booking-style grid and a pick list, plus a main window that
// records its banners.
#include "common/state/Bewerking.h"
#include "grid/GridEditor.h"
#include "grid/GridHost.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "shell/screens/Werk.h"

#include "platform/locale/Locale.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace gridtest {

class TestVenster : public tkr::GridHoofdvenster {
public:
    static constexpr const char* Rust = "De administraties staan in: /tmp/Database";
    void Mededeling(const std::string& tekst, long achtergrond, long, int) override
    {
        meldingen.push_back(tekst);
        paneel = tekst;
        kleur = achtergrond;
    }
    void VerwijderMededeling() override { paneel = Rust; }
    std::string PaneelTekst() const override { return paneel; }
    tkr::Product HuidigProduct() const override { return product; }
    std::string Caption() const override { return "Telkaro 2010"; }
    void SetFocus() override { ++focus; }
    void MsgBox(const std::string& tekst) override { berichten.push_back(tekst); }

    std::vector<std::string> meldingen;
    std::vector<std::string> berichten;
    std::string paneel = Rust;
    tkr::Product product = tkr::Product::Boekhouding;
    long kleur = 0;
    int focus = 0;
};

struct Kolom {
    const char* kop;
    int uitlijning; // 1 text, 7 number
    int typbreedte; // ColData
    int breedte; // pixels
};

// A list screen with a grid MSHFlexGrid1, a button row Command1 and an F3 search box.
class TestScherm : public QWidget, public tkr::GridHost {
public:
    // `opdracht`: the command the screen is opened with; its grid rules follow it.
    TestScherm(const std::string& naam, const std::vector<Kolom>& kolommen,
        const std::vector<std::string>& rijen, const std::vector<QString>& knopTeksten,
        std::string opdracht = "menuknop2");
    ~TestScherm() override;

    QWidget* Scherm() override { return this; }
    std::string Tag() override { return tag; }
    std::vector<QPushButton*> Command1() override { return knoppen; }
    QLineEdit* Text3() override { return text3; }
    QLabel* Label3() override { return label3; }
    int cpZijSprong() override { return zijSprong; }
    void MSHFlexGrid1_KeyDown(int& keyCode, int) override { doorgestuurd.push_back(keyCode); }
    void MSHFlexGrid1_GotFocus() override
    {
        // Like the list screens: while a row is edited, each cell reached is armed anew.
        if (tkr::lijsten::Bewerkt(Bewerkstaat().Modus))
            Bewerkstaat().CelBewerken = -1;
        ++gotFocus;
        if (bijGotFocus)
            bijGotFocus();
    }
    void Command1_Click(int index) override { geklikt.push_back(index); }
    tkr::SchermRegels Regels() override
    {
        auto r = regels;
        r.werk = werk ? *werk : tkr::lijsten::WerkVoor(opdracht);
        if (kopieBewaard)
            r.kopieBewaard = *kopieBewaard;
        return r;
    }
    void Unload() override { ++gesloten; }
    std::string BoekRelatieSoort() override { return relatieSoort; }
    std::string BoekDagboekSoort() override { return dagboekSoort; }

    // What the list's buttons do (the screen's own handlers).
    void knopGedrukt(int index);
    // Shows the screen, active, with the editor bound and the grid focused.
    void open();
    std::vector<std::string> kolom(int c) const;

    tkr::FlexGrid* grid = nullptr;
    std::vector<QPushButton*> knoppen;
    QLineEdit* text3 = nullptr;
    QLabel* label3 = nullptr;
    tkr::GridEditor clsmshflexgrid;
    std::string tag;
    int zijSprong = 1;
    bool verwijderenBevestigd = true;
    int gevraagd = 0;
    int gesloten = 0;
    int gotFocus = 0;
    std::vector<int> doorgestuurd;
    std::vector<int> geklikt;
    std::function<void()> bijGotFocus;
    std::optional<int> kopieBewaard; // another saved-copy number than the screen's own
    tkr::SchermRegels regels; // the grid rules, from the name it stands in for
    std::string opdracht; // the command the screen was opened with
    std::optional<tkr::SchermRegels::Werk> werk; // the grid's work set by hand, not by the command
    std::string relatieSoort; // the relation kind of the booking line in hand
    std::string dagboekSoort; // the kind of the journal it is booked in
};

// The relation list: number, name, place, balance, key.
std::unique_ptr<TestScherm> relatieLijst(const std::string& opdracht = "menuknop2");
// A booking-style grid: line, account, text, relation, document, -, date, amount, -, key.
std::unique_ptr<TestScherm> boekingsScherm(const std::string& opdracht = "menuknop2");

// Each test starts from a fresh program state with a recording main window.
class GridEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkr::locale::DecimaalTeken = ",";
        tkr::ZetGridHoofdvenster(&venster);
        tkr::HerstelStaat();
    }

    void TearDown() override
    {
        scherm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tkr::ZetGridHoofdvenster(nullptr);
    }

    // A relation list wider than usual: number and 15 text columns "K1" .. "K15".
    void openBredeLijst()
    {
        std::vector<Kolom> kolommen { { "Nummer", 7, 5, 50 } };
        std::string r1 = "101", r2 = "102";
        for (int k = 1; k <= 15; ++k) {
            kolommen.push_back({ "K", 1, 10, 40 });
            r1 += "\tK" + std::to_string(k);
            r2 += "\tL" + std::to_string(k);
        }
        scherm
            = std::make_unique<TestScherm>("frmDebiteurenNew", kolommen, std::vector<std::string> { r1, r2 },
                std::vector<QString> { "&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" });
    }

    // The relation list, opened with `opdracht`.
    void openLijst(const std::string& opdracht = "menuknop2")
    {
        scherm = relatieLijst(opdracht);
        scherm->grid->AddItem("12\tSchouten\tBreda\t3,00\td12");
        scherm->open();
        ASSERT_EQ(QApplication::focusWidget(), editor().EditBox());
    }

    tkr::GridEditor& editor() { return scherm->clsmshflexgrid; }
    tkr::FlexGrid& grid() { return *scherm->grid; }
    QWidget* focus() { return QApplication::focusWidget(); }

    void toets(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), k, m);
    }
    void typ(const std::string& tekst)
    {
        for (char c : tekst) {
            ASSERT_NE(focus(), nullptr);
            QTest::keyClick(focus(), c);
        }
    }
    std::string rij(int r)
    {
        std::string uit;
        for (int c = 0; c < grid().Cols(); ++c)
            uit += (c ? "|" : "") + grid().TextMatrix(r, c);
        return uit;
    }
    // Puts the list in change mode the way the user does: Alt+W jumps to "&Wijzigen" (the
    // letter alone is text), Space presses it.
    void wijzigen()
    {
        QKeyEvent neer(QEvent::KeyPress, Qt::Key_W, Qt::AltModifier, "w");
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_W, Qt::AltModifier, "w");
        QApplication::sendEvent(focus(), &neer);
        QApplication::sendEvent(focus(), &los);
        ASSERT_EQ(focus(), scherm->knoppen[3]);
        toets(Qt::Key_Space);
        ASSERT_EQ(scherm->Bewerkstaat().Modus, tkr::lijsten::Bewerking::Wijzigen);
        ASSERT_EQ(focus(), editor().EditBox());
    }

    // Opens `lijst` with its drop-down in column 2, changes the first row and goes to that
    // column, where the drop-down may open.
    void naarKeuzeKolom(std::unique_ptr<TestScherm> lijst)
    {
        scherm = std::move(lijst);
        scherm->Bewerkstaat().KeuzeKolom = 2;
        scherm->open();
        wijzigen();
        scherm->Bewerkstaat().WijzigenToegestaan = -1;
        toets(Qt::Key_Return);
        toets(Qt::Key_Return);
    }

    TestVenster venster;
    std::unique_ptr<TestScherm> scherm;
};

} // namespace gridtest
