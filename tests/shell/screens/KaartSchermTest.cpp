// The card base: the field table made into boxes and captions in its tab order, what
// the card shows of its logic, the focus moves, and the events passed to the screen.
#include "shell/screens/KaartScherm.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace tkr;
using lijsten::Bewerking;

namespace {

class ProefLogica : public lijsten::KaartVelden {
public:
    std::array<std::string, 3> teksten { "een", "twee", "drie" };
    std::array<bool, 3> open { true, false, true };
    bool knopAan = true;
    bool dicht = false;
    const std::string& tekst(int veld) const override { return teksten.at(static_cast<size_t>(veld)); }
    void zetTekst(int veld, const std::string& t) override { teksten.at(static_cast<size_t>(veld)) = t; }
    bool aan(int veld) const override { return open.at(static_cast<size_t>(veld)); }
    bool modusKnopAan() const override { return knopAan; }
    bool gesloten() const override { return dicht; }
};

// Three fields whose tab order puts the last before the middle, the buttons after them,
// and the mode button first of the two.
const lijsten::KaartVeld kProefVelden[] = {
    { "Nummer", lijsten::VeldSoort::Masker, "####", 4, 1500, 0, 1000, 285, 0, 1400, 0 },
    { "Naam", lijsten::VeldSoort::Vak, "", 10, 1500, 300, 2000, 285, 0, 1400, 2 },
    { "Plaats", lijsten::VeldSoort::Vak, "", 0, 1500, 600, 2000, 285, 0, 1400, 1 },
};
const lijsten::KaartBesturing kProefOverige[] = {
    { { ui::Soort::Knop, "Command1", 0, 0, 1000, 1200, 255, "&Afsluiten" }, 11 },
    { { ui::Soort::Knop, "Command1", 1, 1300, 1000, 1200, 255, "&Opslaan" }, 10 },
    { { ui::Soort::Eigen, "MaskEdBox1", 0, 1500, 0, 1000, 255 }, 12 },
};

class ProefKaart : public lijsten::KaartScherm {
public:
    ProefLogica logica;
    std::vector<std::string> gebeurd;
    ProefKaart()
        : KaartScherm({ "frmProef", "Proef", 4000, 1500, kProefVelden, kProefOverige })
    {
        ZetModusKnop(1);
        ZetKaart(logica);
    }
    using KaartScherm::ToonVelden;
    using KaartScherm::VraagFocus;

protected:
    void Laad() override { gebeurd.push_back("laad"); }
    bool VeldToets(int veld, QKeyEvent&) override
    {
        gebeurd.push_back("toets " + std::to_string(veld) + " " + logica.tekst(veld));
        return false;
    }
    void KnopToets(int knop, int toets) override
    {
        gebeurd.push_back("knop " + std::to_string(knop) + (toets == vk::Enter ? " Enter" : " ander"));
    }
};

class KaartSchermTest : public ::testing::Test {
protected:
    HeadlessMainWindow poort;
    void SetUp() override { InstalleerHoofdvenster(&poort); }
    void TearDown() override
    {
        InstalleerHoofdvenster(nullptr);
    }
};

TEST_F(KaartSchermTest, TheFieldTableMakesTheBoxesCaptionsAndTabOrder)
{
    ProefKaart k;
    ASSERT_EQ(k.AantalVelden(), 3);
    EXPECT_EQ(k.Text1[1]->objectName(), "Text1_1");
    EXPECT_EQ(k.Label1[2]->text(), "Plaats");
    EXPECT_EQ(k.Text1[0]->maxLength(), 4);
    EXPECT_EQ(k.Text1[2]->maxLength(), 32767);
    ASSERT_EQ(k.Command1.size(), 2u);
    ASSERT_NE(k.MaskEdBox1, nullptr);
    EXPECT_EQ(k.Combo1, nullptr);
    // Fields and buttons in the order of their places in the table, not of their indices.
    const std::vector<QWidget*> verwacht { k.Text1[0], k.Text1[2], k.Text1[1], k.Command1[1], k.Command1[0],
        k.MaskEdBox1 };
    for (size_t i = 0; i + 1 < verwacht.size(); ++i) {
        QWidget* volgende = verwacht[i]->nextInFocusChain();
        while (volgende->focusPolicy() == Qt::NoFocus)
            volgende = volgende->nextInFocusChain();
        EXPECT_EQ(volgende, verwacht[i + 1]) << i;
    }
}

TEST_F(KaartSchermTest, TheCardShowsItsLogicAndMovesTheFocusOnlyAfterTheHandler)
{
    ProefKaart k;
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    EXPECT_EQ(k.gebeurd, std::vector<std::string> { "laad" });
    k.logica.knopAan = false;
    k.ToonVelden();
    EXPECT_EQ(k.Text1[1]->text(), "twee");
    EXPECT_FALSE(k.Text1[1]->isEnabled());
    EXPECT_FALSE(k.Command1[1]->isEnabled());
    EXPECT_TRUE(k.Command1[0]->isEnabled());

    k.Text1[0]->setFocus();
    k.logica.open[1] = true;
    k.VraagFocus(lijsten::KnopDoel(0));
    EXPECT_TRUE(k.Text1[0]->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.Command1[0]->hasFocus());
    // The focus moves show the logic's state first: the field opened meanwhile takes it.
    k.VraagFocus(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.Text1[1]->hasFocus());
    // A card that has closed moves nothing.
    k.logica.dicht = true;
    k.VraagFocus(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.Text1[1]->hasFocus());
}

TEST_F(KaartSchermTest, KeysReachTheScreenWithTheTextTyped)
{
    ProefKaart k;
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    k.Text1[2]->setFocus();
    k.Text1[2]->setText("Delft");
    QTest::keyClick(k.Text1[2], Qt::Key_Return);
    // Tab passes on a button; any other key and a click go to the screen.
    k.Command1[0]->setFocus();
    QTest::keyClick(k.Command1[0], Qt::Key_Tab);
    QTest::keyClick(k.Command1[1], Qt::Key_X);
    QTest::mouseClick(k.Command1[0], Qt::LeftButton);
    const std::vector<std::string> verwacht { "laad", "toets 2 Delft", "knop 1 ander", "knop 0 Enter" };
    EXPECT_EQ(k.gebeurd, verwacht);
}

// Alt with a button's letter moves the focus to that button from a field or a button and
// presses nothing, so the Enter after it is the press; a letter no enabled button has does
// nothing.
TEST_F(KaartSchermTest, AltWithAButtonsLetterMovesTheFocusToItAndPressesNothing)
{
    ProefKaart k;
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    auto drukken = [&k] { return std::count_if(k.gebeurd.begin(), k.gebeurd.end(), [](const std::string& g) {
        return g.ends_with(" Enter");
    }); };
    k.Text1[2]->setFocus();
    QTest::keyClick(k.Text1[2], Qt::Key_O, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_TRUE(k.Command1[1]->hasFocus());
    QTest::keyClick(k.Command1[1], Qt::Key_A, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_TRUE(k.Command1[0]->hasFocus());
    EXPECT_EQ(drukken(), 0);
    QTest::keyClick(k.Command1[0], Qt::Key_Return);
    EXPECT_EQ(k.gebeurd.back(), "knop 0 Enter");

    k.logica.knopAan = false;
    k.ToonVelden();
    k.Text1[2]->setFocus();
    for (Qt::Key letter : { Qt::Key_O, Qt::Key_X }) {
        QTest::keyClick(k.Text1[2], letter, Qt::AltModifier);
        QTest::qWait(200);
        EXPECT_TRUE(k.Text1[2]->hasFocus()) << letter;
    }
    EXPECT_EQ(drukken(), 1);
}

TEST(KaartModus, TheModeButtonFollowsTheMode)
{
    struct Geval {
        Bewerking modus;
        const char* knop;
        std::vector<int> naarKnop;
        std::vector<int> nietNaarKnop;
    };
    const Geval gevallen[] = {
        { Bewerking::Invoeren, "&Invoeren", { 'I', vk::Insert }, { 'W', 'V', vk::Delete } },
        { Bewerking::Wijzigen, "&Wijzigen", { 'W' }, { 'I', vk::Insert, 'V', vk::Delete } },
        { Bewerking::Verwijderen, "&Verwijderen", { 'V', vk::Delete }, { 'I', 'W', vk::Insert } },
        { Bewerking::Geen, "&Opslaan", {}, { 'I', 'W', 'V', vk::Insert, vk::Delete } },
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(lijsten::ModusKnopTekst(g.modus), g.knop);
        for (int t : g.naarKnop)
            EXPECT_TRUE(lijsten::IsModusToets(g.modus, t)) << g.knop << " " << t;
        for (int t : g.nietNaarKnop)
            EXPECT_FALSE(lijsten::IsModusToets(g.modus, t)) << g.knop << " " << t;
    }
    EXPECT_EQ(lijsten::BevestigVraag(Bewerking::Wijzigen),
        "Druk nogmaals op de knop Wijzigen om het Wijzigen te bevestigen.");
    Bewerking b = Bewerking::Verwijderen;
    lijsten::BeeindigBewerking(b);
    EXPECT_EQ(b, Bewerking::Geen);
}

} // namespace
