// The bulk-mail screen in the real program, sending through a real SMTP server on
// 127.0.0.1: what arrives, in which envelope and over how many connections.
#include "output/mail/screens/frmBulkMail.h"
#include "platform/settings/AppSettings.h"
#include "platform/ui/MsgBox.h"
#include "schermnamen/Uitvoer.h"
#include "shell/menu/Menus.h"
#include "tests/output/mail/SmtpSink.h"
#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <set>

using namespace tkr;
using mail::frmBulkMail;

namespace {

const std::vector<std::string> kKlanten = { "bakker@voorbeeld.nl", "visser@voorbeeld.nl", "smit@voorbeeld.nl",
    "de.jong@voorbeeld.nl", "o'brien@voorbeeld.nl" };

std::string lijst(const std::vector<std::string>& adressen)
{
    std::string s;
    for (const auto& a : adressen)
        s += (s.empty() ? "" : ";") + a;
    return s;
}

} // namespace

class BulkMail : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sink_ = new mailtest::SmtpSink; }
    static void TearDownTestSuite()
    {
        delete sink_;
        sink_ = nullptr;
    }

    void SetUp() override
    {
        if (sink_->port() <= 0)
            GTEST_SKIP() << "no aiosmtpd for /usr/bin/python3";
        p_ = std::make_unique<tkrtest::Programma>();
        // What the mail form stored: the server, its port and the sender.
        mailtest::storeMailServer(sink_->port(), "planning@velmora.nl");
        settings::SaveSetting("Zendrix", "Settings", "FromDisplayName", "Velmora Planning");
        f_ = dynamic_cast<frmBulkMail*>(menu::ToonScherm("frmBulkMail", true));
        tkrtest::Programma::Wacht();
        ASSERT_NE(f_, nullptr);
    }

    // The message as the overview list leaves it: its addresses in the recipient box, with
    // the ";" it leaves behind the last one.
    void vulIn(const std::string& aantal, bool bulk)
    {
        f_->findChild<QLineEdit*>("txtTo")->setText(QString::fromStdString(lijst(kKlanten) + ";"));
        f_->txtToName->setText("Klanten van Velmora");
        f_->txtSubject->setText("Onderhoud in mei");
        f_->txtMsg->setPlainText("Geachte klant,\nIn mei komen wij langs.");
        f_->txtQty->setText(QString::fromStdString(aantal));
        f_->optSend[bulk ? 1 : 0]->setChecked(true);
    }

    // Presses "Send"; the messages stored by it.
    std::vector<int> verstuur()
    {
        const int voor = sink_->stored();
        QTest::mouseClick(f_->cmdSend, Qt::LeftButton);
        std::vector<int> nieuw;
        for (int n = voor; n < sink_->stored(); ++n)
            nieuw.push_back(n);
        return nieuw;
    }

    static std::string tekst(const QLabel* l) { return l->text().toStdString(); }

    static inline mailtest::SmtpSink* sink_ = nullptr;
    std::unique_ptr<tkrtest::Programma> p_;
    frmBulkMail* f_ = nullptr;
};

// Both ways of sending: every copy goes to all five customers through the envelope alone,
// numbered in its subject; "Normal" opens a connection per copy, "Bulk Send" one for all.
TEST_F(BulkMail, EachCopyReachesAllRecipientsBlindOverOneOrManyConnections)
{
    // The overview list finds the recipient box empty on load.
    EXPECT_EQ(f_->findChild<QLineEdit*>("txtTo")->text(), "");
    EXPECT_EQ(f_->txtQty->text(), "1");
    EXPECT_EQ(f_->txtServer->text(), "127.0.0.1");
    EXPECT_EQ(f_->txtFrom->text(), "planning@velmora.nl");

    for (const bool bulk : { false, true }) {
        SCOPED_TRACE(bulk ? "Bulk Send" : "Normal");
        vulIn("3", bulk);
        const auto berichten = verstuur();
        ASSERT_EQ(berichten.size(), 3u) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
        EXPECT_TRUE(p_->Boxen().empty()) << p_->Boxen().back();
        std::set<std::string> verbindingen;
        for (size_t i = 0; i < berichten.size(); ++i) {
            const auto pad = sink_->message(berichten[i]);
            verbindingen.insert(tkrtest::readFile(pad.string() + ".peer"));
            // The envelope holds the sender's own address and every customer.
            std::string envelop = "from planning@velmora.nl\nrcpt planning@velmora.nl\n";
            for (const auto& a : kKlanten)
                envelop += "rcpt " + a + "\n";
            EXPECT_EQ(tkrtest::readFile(pad.string() + ".env"), envelop + "login -\n");
            // The received headers name none of them.
            auto m = mailtest::ParseMessage(pad);
            EXPECT_EQ(m.defects, 0) << m.output;
            EXPECT_EQ(m.headers["Subject"], "Onderhoud in mei (Message #  " + std::to_string(i + 1) + ")");
            EXPECT_EQ(m.headers["To"], "Klanten van Velmora <planning@velmora.nl>");
            EXPECT_EQ(m.headers.count("Bcc"), 0u);
            EXPECT_EQ(m.headers.count("Cc"), 0u);
            for (const auto& [naam, waarde] : m.headers)
                for (const auto& a : kKlanten)
                    EXPECT_EQ(waarde.find(a), std::string::npos) << naam << ": " << waarde;
            EXPECT_EQ(m.partText(0), "Geachte klant,\nIn mei komen wij langs.\n");
        }
        EXPECT_EQ(verbindingen.size(), bulk ? 1u : 3u);
        EXPECT_EQ(tekst(f_->lblProgress), "Send Successful!");
        const std::string tijd = tekst(f_->lblTime);
        EXPECT_EQ(tijd.rfind(" 3 Messages sent in ", 0), 0u) << tijd;
        EXPECT_EQ(tijd.substr(tijd.size() - 9), " seconds.") << tijd;
        EXPECT_TRUE(f_->cmdSend->isEnabled());
        EXPECT_GT(f_->lstStatus->count(), 0);
    }
}

// The Email list handing the open screen the addresses of other marked customers: they
// replace the recipients, and what the user typed (subject, message, the recipient's name
// and the count) stays; a send goes to the new addresses only.
TEST_F(BulkMail, NewAddressesKeepTheTypedSubjectAndMessage)
{
    vulIn("1", false);
    const schermnaam::BulkMailAan aan { "nieuw@voorbeeld.nl;ander@voorbeeld.nl;" };
    EXPECT_EQ(menu::ToonScherm(schermnaam::BulkMailMet, menu::Opening {}, aan), f_);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p_->Scherm("frmBulkMail"), f_);
    EXPECT_EQ(f_->txtTo->text().toStdString(), aan.adressen);
    EXPECT_EQ(f_->txtToName->text(), "Klanten van Velmora");
    EXPECT_EQ(f_->txtSubject->text(), "Onderhoud in mei");
    EXPECT_EQ(f_->txtMsg->toPlainText(), "Geachte klant,\nIn mei komen wij langs.");
    const auto berichten = verstuur();
    ASSERT_EQ(berichten.size(), 1u) << (p_->Boxen().empty() ? "" : p_->Boxen().back());
    EXPECT_EQ(tkrtest::readFile(sink_->message(berichten[0]).string() + ".env"),
        "from planning@velmora.nl\nrcpt planning@velmora.nl\nrcpt nieuw@voorbeeld.nl\nrcpt "
        "ander@voorbeeld.nl\nlogin -\n");
}

// Nothing goes out without a subject, a message or a count; the screen is ready again.
TEST_F(BulkMail, MissingSubjectMessageOrCountSendsNothing)
{
    struct Geval {
        const char* onderwerp;
        const char* bericht;
        const char* aantal;
        const char* banner; // empty: no banner
    };
    const std::vector<Geval> gevallen = {
        { "", "Tekst", "1", "U heeft nog geen onderwerp ingevoerd." },
        { "Onderwerp", "", "1", "U heeft nog geen bericht ingevoerd." },
        { "Onderwerp", "Tekst", "0", "" },
        { "Onderwerp", "Tekst", "", "" },
        { "Onderwerp", "Tekst", "mei", "" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.onderwerp) + "|" + g.bericht + "|" + g.aantal);
        vulIn(g.aantal, false);
        f_->txtSubject->setText(g.onderwerp);
        f_->txtMsg->setPlainText(g.bericht);
        EXPECT_TRUE(verstuur().empty());
        if (*g.banner) {
            EXPECT_EQ(p_->Banner(), g.banner);
            EXPECT_EQ(p_->BannerKleur(), QColor(0, 255, 0));
        }
        EXPECT_EQ(tekst(f_->lblTime), "");
        EXPECT_TRUE(f_->cmdSend->isEnabled());
        EXPECT_TRUE(p_->Boxen().empty());
    }
}

// A copy that fails does not stop the run: each failure shows its own box, and the
// timing report stays away.
TEST_F(BulkMail, EveryFailingCopyIsToldAndTheRunGoesOn)
{
    vulIn("2", false);
    f_->txtTo->setText("bakker@voorbeeld.nl;geen adres");
    p_->BeantwoordBox(ui::vbOK);
    p_->BeantwoordBox(ui::vbOK);
    EXPECT_TRUE(verstuur().empty());
    ASSERT_EQ(p_->Boxen().size(), 2u);
    for (const auto& box : p_->Boxen())
        EXPECT_EQ(box,
            "Your attempt to send mail failed for the following reason(s): \r\nInvalid Bcc: Recipient E-mail "
            "Address\r\n");
    EXPECT_EQ(tekst(f_->lblTime), "");
    EXPECT_EQ(tekst(f_->lblProgress), "");

    // The next run with good addresses reports its time again. Sent by Enter on the button;
    // the Enters and the space typed behind it, handled once the send has ended, send nothing
    // more and press no other button: the focus is still with the screen itself. Tab takes
    // the user on, and Send is pressed again from there.
    vulIn("1", true);
    f_->cmdSend->setFocus();
    const int voor = sink_->stored();
    p_->Toets(Qt::Key_Return);
    EXPECT_EQ(sink_->stored(), voor + 1);
    EXPECT_EQ(tekst(f_->lblTime).rfind(" 1 Messages sent in ", 0), 0u) << tekst(f_->lblTime);
    EXPECT_EQ(p_->Focus(), f_);
    for (const Qt::Key toets : { Qt::Key_Return, Qt::Key_Return, Qt::Key_Space })
        p_->Toets(toets);
    EXPECT_EQ(sink_->stored(), voor + 1);
    EXPECT_EQ(f_->txtSubject->text(), "Onderhoud in mei");
    EXPECT_TRUE(f_->cmdSend->isEnabled());
    QTest::keyClick(f_, Qt::Key_Tab);
    ASSERT_NE(p_->Focus(), f_);
    f_->cmdSend->setFocus();
    p_->Toets(Qt::Key_Return);
    EXPECT_EQ(sink_->stored(), voor + 2);
}

// By keys: the count box takes digits only, Reset empties it (so nothing is sent until a
// number is typed), Esc closes the screen.
TEST_F(BulkMail, CountBoxTakesDigitsAndResetEmptiesIt)
{
    f_->txtQty->clear();
    f_->txtQty->setFocus();
    p_->Typ("a1,b2 x");
    EXPECT_EQ(f_->txtQty->text(), "12");
    p_->Toets(Qt::Key_Backspace);
    EXPECT_EQ(f_->txtQty->text(), "1");

    vulIn("2", false);
    f_->txtAttach->setText("/tmp/x.pdf");
    QTest::mouseClick(f_->cmdReset, Qt::LeftButton);
    for (QLineEdit* vak : { f_->txtQty, f_->txtTo, f_->txtToName, f_->txtSubject, f_->txtAttach })
        EXPECT_EQ(vak->text(), "") << vak->objectName().toStdString();
    EXPECT_EQ(f_->txtMsg->toPlainText(), "");
    EXPECT_EQ(f_->txtServer->text(), "127.0.0.1");
    EXPECT_EQ(f_->txtFromName->text(), "Velmora Planning");

    f_->txtSubject->setFocus();
    p_->Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht(50);
    EXPECT_EQ(p_->Scherm("frmBulkMail"), nullptr);
}

// The screen holds what the user composes: a menu entry over a subject or text typed since
// the screen was loaded, reset or sent asks first; Nee keeps it, typed and in front, and the
// entry opens nothing; Ja closes it and the entry goes on.
TEST_F(BulkMail, AMenuEntryAsksBeforeATypedSubjectOrTextGoes)
{
    const std::string vraag = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";
    struct Geval {
        const char* wat;
        std::function<void()> doe;
        int antwoord; // to the question; 0: none asked
    };
    const Geval gevallen[] = {
        { "untouched", [] {}, 0 },
        { "a typed subject, Nee", [this] { f_->txtSubject->setText("Onderhoud in mei"); }, ui::vbNo },
        { "a typed subject, Ja", [this] { f_->txtSubject->setText("Onderhoud in mei"); }, ui::vbYes },
        { "a typed text, Ja", [this] { f_->txtMsg->setPlainText("Geachte klant,"); }, ui::vbYes },
        { "sent",
            [this] {
                vulIn("1", false);
                ASSERT_EQ(verstuur().size(), 1u);
            },
            0 },
        { "typed after the send",
            [this] {
                vulIn("1", false);
                ASSERT_EQ(verstuur().size(), 1u);
                f_->txtSubject->setText("Onderhoud in juni");
            },
            ui::vbYes },
        { "reset",
            [this] {
                vulIn("1", false);
                QTest::mouseClick(f_->cmdReset, Qt::LeftButton);
            },
            0 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        if (QWidget* herstel = menu::GeladenScherm("frmBackupenRestoreNew")) {
            ASSERT_TRUE(menu::ProbeerSchermTeSluiten(herstel));
        }
        if (!p_->Scherm("frmBulkMail")) {
            f_ = dynamic_cast<frmBulkMail*>(menu::ToonScherm("frmBulkMail", true));
            tkrtest::Programma::Wacht();
        }
        ASSERT_NE(f_, nullptr);
        g.doe();
        const size_t boxen = p_->Boxen().size();
        if (g.antwoord)
            p_->BeantwoordBox(g.antwoord);
        const bool nee = g.antwoord == ui::vbNo;
        ASSERT_TRUE(p_->KiesMenu("mnuInstellingenMutatieBestandBackUpenRestoreRestore"));
        tkrtest::Programma::Wacht();
        ASSERT_EQ(p_->Boxen().size(), boxen + (g.antwoord ? 1 : 0));
        if (g.antwoord) {
            EXPECT_EQ(p_->Boxen().back(), vraag);
        }
        EXPECT_EQ(p_->Scherm("frmBulkMail"), nee ? f_ : nullptr);
        EXPECT_EQ(p_->Scherm("frmBackupenRestoreNew") != nullptr, !nee);
        if (nee) {
            EXPECT_TRUE(p_->Vooraan("frmBulkMail"));
            EXPECT_EQ(f_->txtSubject->text(), "Onderhoud in mei");
        }
    }
}

TEST(BulkMailRegels, CountSubjectAndTimingAreWrittenWithTheSignPlace)
{
    struct Aantal {
        const char* tekst;
        int64_t waarde;
    };
    for (const auto& a : std::vector<Aantal> {
             { "3", 3 }, { "", 0 }, { "  12ab", 12 }, { "x5", 0 }, { "99999999999", 2147483647 } })
        EXPECT_EQ(mail::AantalKopieen(a.tekst), a.waarde) << a.tekst;
    EXPECT_EQ(mail::KopieOnderwerp("Onderhoud", 1), "Onderhoud (Message #  1)");
    EXPECT_EQ(mail::ZonderLegeAdressen("a@x.nl;; b@x.nl ; ;"), "a@x.nl; b@x.nl ");
    EXPECT_EQ(mail::TijdVerslag(3, 1234.56, ","), " 3 Messages sent in 1.234,6 seconds.");
    EXPECT_EQ(mail::TijdVerslag(2, 0.04, "."), " 2 Messages sent in 0.0 seconds.");
    // A run over midnight.
    EXPECT_EQ(mail::TijdVerslag(1, -86399.5, ","), " 1 Messages sent in -86.399,5 seconds.");
}
