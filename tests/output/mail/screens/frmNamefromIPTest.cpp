// The name-from-IP tool in the real program: its button rule, the system's resolver on
// loopback names, and its message boxes through a stand-in resolver.
#include "output/mail/screens/frmNamefromIP.h"
#include "output/mail/clsResolve.h"
#include "platform/ui/MsgBox.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using tkr::mail::frmNamefromIP;

namespace {

// The first name /etc/hosts gives 127.0.0.1.
std::string hostsNaam()
{
    std::ifstream hosts("/etc/hosts");
    for (std::string regel; std::getline(hosts, regel);) {
        std::istringstream woorden(regel);
        std::string adres, naam;
        if (woorden >> adres >> naam && adres == "127.0.0.1")
            return naam;
    }
    return {};
}

struct StandIn : tkr::mail::NaamOplosser {
    bool start = true;
    std::string adres, naam;
    bool StartSocketLibrary() override { return start; }
    std::string HostNaarAdres(const std::string&) override { return adres; }
    std::string AdresNaarHost(const std::string&) override { return naam; }
};

class NaamTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entry is hidden in the menu: its action runs as the main window runs it.
        ASSERT_TRUE(tkr::menu::KiesMenu("mnuInstellingenResolve"));
        tkrtest::Programma::Wacht();
        tool_ = dynamic_cast<frmNamefromIP*>(p_.Scherm("frmNamefromIP"));
        ASSERT_NE(tool_, nullptr);
    }
    void TearDown() override { frmNamefromIP::ZetOplosser(nullptr); }

    // The text as pasted (no keys), then a click on button `knop`; the result shown.
    std::string bereken(const std::string& invoer, int knop)
    {
        tool_->Text1->setText(QString::fromStdString(invoer));
        QTest::mouseClick(tool_->Command1[knop], Qt::LeftButton);
        return tool_->Label1->text().toStdString();
    }

    tkrtest::Programma p_;
    frmNamefromIP* tool_ = nullptr;
};

} // namespace

// Each typed key first sets the buttons by the text before it: only a text that already
// starts with "www" makes the name-to-address button the usable one.
TEST_F(NaamTool, TypedKeysChooseTheButtonByTheTextBeforeThem)
{
    EXPECT_TRUE(tool_->Command1[1]->isEnabled() && tool_->Command1[2]->isEnabled());
    EXPECT_EQ(p_.Focus(), tool_->Text1);
    struct Stap {
        int toets;
        bool adresNaarNaam, naamNaarAdres;
    };
    const std::vector<Stap> stappen = {
        { Qt::Key_W, true, false }, { Qt::Key_W, true, false }, { Qt::Key_W, true, false },
        { Qt::Key_Period, false, true }, // "www" is in the box now
        { Qt::Key_N, false, true }, { Qt::Key_Backspace, false, true }, { Qt::Key_Backspace, false, true },
        { Qt::Key_Backspace, false, true }, // the box held "www" before this key
        { Qt::Key_X, true, false }, // and "ww" before this one
    };
    for (size_t i = 0; i < stappen.size(); ++i) {
        SCOPED_TRACE(i);
        p_.Toets(stappen[i].toets);
        EXPECT_EQ(tool_->Command1[1]->isEnabled(), stappen[i].adresNaarNaam);
        EXPECT_EQ(tool_->Command1[2]->isEnabled(), stappen[i].naamNaarAdres);
    }
    EXPECT_EQ(tool_->Text1->text().toStdString(), "wwx");
    p_.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p_.Scherm("frmNamefromIP"), nullptr);
}

TEST_F(NaamTool, SystemResolverAnswersForLoopback)
{
    EXPECT_EQ(bereken("localhost", 2), "127.0.0.1");
    const std::string naam = hostsNaam();
    if (!naam.empty()) {
        EXPECT_EQ(bereken("127.0.0.1", 1), naam);
    }
    EXPECT_TRUE(p_.Boxen().empty());
    // Esc on a button closes the tool too.
    tool_->Command1[0]->setFocus();
    p_.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p_.Scherm("frmNamefromIP"), nullptr);
}

TEST_F(NaamTool, FailuresShowTheirMessageAndAnEmptyResult)
{
    StandIn oplosser;
    frmNamefromIP::ZetOplosser(&oplosser);
    struct Geval {
        bool start;
        const char* invoer;
        int knop;
        const char* melding; // nullptr: no message
    };
    const std::vector<Geval> gevallen = {
        { true, "www.voorbeeld.nl", 1, "Invalid IP address" },
        { true, "10.1.2.3", 1, "Call to gethostbyaddr failed." },
        { true, "geen.voorbeeld.nl", 2, nullptr },
        { false, "10.1.2.3", 1, "Failed to open Socket" },
        { false, "www.voorbeeld.nl", 2, "Failed to open Socket." },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.invoer);
        oplosser.start = g.start;
        tool_->Label1->setText("vorige");
        const size_t boxen = p_.Boxen().size();
        EXPECT_EQ(bereken(g.invoer, g.knop), "");
        ASSERT_EQ(p_.Boxen().size(), boxen + (g.melding ? 1 : 0));
        if (g.melding) {
            EXPECT_EQ(p_.Boxen().back(), g.melding);
        }
    }
    oplosser.start = true;
    oplosser.naam = "server.kantoor.test";
    EXPECT_EQ(bereken("10.1.2.3", 1), "server.kantoor.test");
    QTest::mouseClick(tool_->Command1[0], Qt::LeftButton);
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p_.Scherm("frmNamefromIP"), nullptr);
}
