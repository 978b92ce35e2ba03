/*
 * Plays scripted server replies to the mail client and checks both the events it reports and the
 * exact bytes it sends. A FakeSmtpServer is given replies by stage of the dialogue, and stages
 * without one are answered normally. Tests with several cases make a new client and a new
 * MailOutcome for each, then call useServer and set the options again before Send, because nothing
 * set on the earlier client carries over. Failures are compared as full text, with the line end
 * the client adds to a server's reply.
 */
#include "tests/output/mail/MailClientFixture.h"
#include "tests/output/mail/MailPeers.h"

#include <chrono>
#include <functional>

using mailtest::FakeSmtpServer;

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(MailClientTest, RepliesSplitByteByByteAreFramed)
{
    // With each reply arriving in single bytes, the client must collect until a line is complete;
    // acting on what one read returns would make it answer too early.
    FakeSmtpServer server(mailtest::Replies {}, /*byteByByte=*/true);
    useServer(server.port());
    mail->UseAuthentication(true);
    mail->Username("boekhouding");
    mail->Password("geheim");
    mail->Send();
    EXPECT_EQ(out.successes, 1);
    EXPECT_TRUE(out.failures.empty()) << out.failures.front();
    EXPECT_TRUE(out.sawStatus("Host Login OK!"));
    EXPECT_TRUE(out.sawStatus("Transmission Complete..."));
    ASSERT_FALSE(out.progress.empty());
    EXPECT_EQ(out.progress.back(), 100);
    std::string got = server.received();
    // Position 0 means the session starts with exactly these commands in this order. The two lines
    // after AUTH LOGIN are the user name and password in Base64, as that log-in method requires.
    EXPECT_EQ(got.find("EHLO telkaro.nl\r\nAUTH LOGIN\r\nYm9la2hvdWRpbmc=\r\nZ2VoZWlt\r\nMAIL FROM: "
                       "<boekhouding@telkaro.nl>\r\nRCPT TO: <klant@voorbeeld.nl>\r\nDATA\r\n"),
        0u);
    // The lone dot ends the message, and QUIT may follow only after it.
    EXPECT_NE(got.find("\r\n.\r\nQUIT\r\n"), std::string::npos);
}

TEST_F(MailClientTest, ServerRefusalsFailWithTheServersText)
{
    struct Case {
        const char* stage;
        const char* reply;
    };
    // The stage names the point at which the reply is given: "PASS" answers the password and "DOT"
    // the end of the message. The last case repeats RCPT with a two-line reply, where "550-"
    // announces another line, so stopping after the first would lose half the text.
    const std::vector<Case> cases = {
        { "GREETING", "554 5.3.2 geen dienst\r\n" },
        { "EHLO", "421 4.3.0 bezet\r\n" },
        { "AUTH", "504 5.5.4 mechanism not supported\r\n" },
        { "PASS", "535 5.7.8 authentication failed\r\n" },
        { "MAIL", "451 4.3.0 try again later\r\n" },
        { "RCPT", "550 5.1.1 unknown user\r\n" },
        { "DATA", "554 5.5.1 no valid recipients\r\n" },
        { "DOT", "552 5.3.4 message too big\r\n" },
        { "RCPT", "550-5.1.1 first line\r\n550 5.1.1 second line\r\n" },
    };
    for (bool byteByByte : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.stage) + (byteByByte ? " byte by byte" : ""));
            FakeSmtpServer server(mailtest::Replies { { c.stage, c.reply } }, byteByByte);
            // A new outcome for each case keeps the count of failures at one; a shared one would
            // add up over all eighteen passes.
            MailOutcome o;
            mail = make(o);
            useServer(server.port());
            mail->UseAuthentication(true);
            mail->Username("u");
            mail->Password("p");
            mail->Send();
            EXPECT_EQ(o.successes, 0);
            ASSERT_EQ(o.failures.size(), 1u);
            // The expected text is the complete reply, including its line end, plus one more from
            // the client: "421 4.3.0 bezet" ends in two CR LF pairs.
            EXPECT_EQ(o.failures[0], std::string(c.reply) + "\r\n");
        }
    }
}

// A refused greeting of HELO or EHLO ends the send: one failure event with the
// server's text, then the connection is closed, and no status of a later step
// comes after it.
TEST_F(MailClientTest, ARefusedHeloIsTheLastWordOfTheSend)
{
    for (bool auth : { false, true }) {
        for (const char* reply : { "421 4.3.0 bezet\r\n", "554 5.7.1 geen toegang\r\n" }) {
            SCOPED_TRACE(std::string(reply) + (auth ? " to EHLO" : " to HELO"));
            // The client greets with EHLO when a log-in is wanted and with HELO otherwise, so the
            // refusal has to be scripted for the matching stage or it would never be given.
            FakeSmtpServer server(mailtest::Replies { { auth ? "EHLO" : "HELO", reply } });
            MailOutcome o;
            mail = make(o);
            useServer(server.port());
            mail->UseAuthentication(auth);
            mail->Send();
            ASSERT_EQ(o.failures.size(), 1u);
            EXPECT_EQ(o.failures[0], std::string(reply) + "\r\n");
            EXPECT_EQ(o.successes, 0);
            EXPECT_EQ(o.fromFailure(), (std::vector<std::string> { "<failed>", "Closing Connection..." }));
            EXPECT_FALSE(o.sawStatus("Sending Sender Information..."));
            EXPECT_FALSE(o.sawStatus("Login Not Supported by Host, Continuing..."));
            // The sender must not be announced after a refused greeting, whatever the status
            // events say.
            EXPECT_EQ(server.received().find("MAIL FROM"), std::string::npos);
        }
    }
}

// A server that sends a line without end does not make the client hold it all:
// the send fails at once.
TEST_F(MailClientTest, AnEndlessReplyLineFailsTheSend)
{
    // One stage is the wait for the greeting, the other a reply in the middle of the dialogue, so
    // the length limit is tested in both.
    for (const char* stage : { "GREETING", "MAIL" }) {
        SCOPED_TRACE(stage);
        FakeSmtpServer server(mailtest::Replies { { stage, "ENDLESS" } });
        MailOutcome o;
        mail = make(o);
        useServer(server.port());
        // Both time-outs lie well above the 10 seconds allowed below. A client that merely waited
        // for the end of the line would therefore fail the test; only a limit on length passes it.
        mail->ConnectTimeout(20);
        mail->MessageTimeout(20);
        const auto start = std::chrono::steady_clock::now();
        mail->Send();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_EQ(o.failures.size(), 1u);
        EXPECT_EQ(o.failures[0], "The SMTP Host sent a reply that is too long\r\n");
        EXPECT_EQ(o.fromFailure(), (std::vector<std::string> { "<failed>", "Closing Connection..." }));
    }
}

TEST_F(MailClientTest, DroppedOrSilentServerFails)
{
    // "DROP" makes the server close the connection at that stage, and an empty reply makes it stay
    // silent. Both are expected to end in the same time-out text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "GREETING", "DROP" },
        { "GREETING", "" }, // connected, but never greets
        { "HELO", "DROP" },
        { "MAIL", "DROP" },
        { "RCPT", "DROP" },
        { "DATA", "DROP" },
        { "DOT", "DROP" },
    };
    for (const auto& [stage, reply] : cases) {
        SCOPED_TRACE(stage + " " + reply);
        FakeSmtpServer server(mailtest::Replies { { stage, reply } });
        MailOutcome o;
        mail = make(o);
        useServer(server.port());
        // Keeps the case of the silent greeting short, as that one can only end by running out of
        // time.
        mail->ConnectTimeout(1);
        auto start = std::chrono::steady_clock::now();
        mail->Send();
        EXPECT_EQ(o.successes, 0);
        ASSERT_EQ(o.failures.size(), 1u);
        EXPECT_EQ(o.failures[0], "Timeout occurred: The SMTP Host did not respond to the request\r\n");
        // A closed connection is not waited on for the whole message time-out.
        if (reply == "DROP" && stage != "GREETING") {
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        }
    }
}

TEST_F(MailClientTest, ConnectionLostWhileSendingAnAttachment)
{
    tkrtest::TempDir dir;
    // At 4194304 bytes the file takes many writes, so the connection is lost while the client is
    // still sending and not while it waits for a reply.
    tkrtest::writeFile(dir / "archief.zip", std::string(4 * 1024 * 1024, '\x5a'));
    FakeSmtpServer server(mailtest::Replies { { "BODY", "DROP" } });
    useServer(server.port());
    mail->Attachment((dir / "archief.zip").string());
    mail->Send();
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures.size(), 1u);
    // The text of the failure is left open; what counts is that it comes once and that the send is
    // not also reported as complete.
    EXPECT_FALSE(out.sawStatus("Transmission Complete..."));
}

TEST_F(MailClientTest, FailuresOfTheClientsOwnReportOnce)
{
    FakeSmtpServer server(mailtest::Replies {});
    struct Case {
        const char* what;
        int port;
        // Applied after useServer, so that a case can override whatever the common set-up chose.
        std::function<void(tkr::mail::clsSendMail&)> set;
        const char* text;
    };
    // The first case needs a port on which nothing listens. The second uses the running server, so
    // only the missing time can make it fail.
    const std::vector<Case> cases = {
        // A refused connection is not tried again.
        { "refused", mailtest::freePort(false), [](auto& m) { m.ConnectRetry(3); },
            "Connection is forcefully rejected\r\n" },
        // A wait without time never succeeds, and says so.
        { "no message time", server.port(), [](auto& m) { m.MessageTimeout(0); },
            "Timeout occurred: The SMTP Host did not respond to the request\r\n" },
    };
    for (const auto& c : cases) {
        MailOutcome o;
        mail = make(o);
        useServer(c.port);
        c.set(*mail);
        mail->Send();
        EXPECT_EQ(o.successes, 0) << c.what;
        ASSERT_EQ(o.failures.size(), 1u) << c.what;
        EXPECT_EQ(o.failures[0], c.text) << c.what;
        // The failure is told before the connection is closed.
        EXPECT_EQ(o.fromFailure(), (std::vector<std::string> { "<failed>", "Closing Connection..." }))
            << c.what;
    }
}

TEST_F(MailClientTest, LoginChallengesAndOffers)
{
    {
        // A challenge that asks for neither name nor password gets "*".
        FakeSmtpServer server(
            mailtest::Replies { { "AUTH", "334 Zm9v\r\n" }, { "USER", "535 5.7.8 no\r\n" } });
        useServer(server.port());
        mail->UseAuthentication(true);
        mail->Send();
        // After AUTH LOGIN the client sends an empty line and then "*", which in SMTP cancels a
        // log-in. The 535 scripted for the next stage then becomes the failure.
        EXPECT_NE(server.received().find("AUTH LOGIN\r\n\r\n*\r\n"), std::string::npos);
        ASSERT_EQ(out.failures.size(), 1u) << out.failures[1];
        EXPECT_EQ(out.failures[0], "535 5.7.8 no\r\n\r\n");
    }
    {
        // A server that offers no login: the mail goes without.
        FakeSmtpServer server(mailtest::Replies { { "EHLO", "250-fake.test\r\n250 SIZE 1000\r\n" } });
        // The scripted EHLO reply lists SIZE but no AUTH. Unlike a refused log-in this is no
        // failure: the client reports it, sends no AUTH command and delivers the message.
        MailOutcome o;
        mail = make(o);
        useServer(server.port());
        mail->UseAuthentication(true);
        mail->Send();
        EXPECT_TRUE(o.sawStatus("Login Not Supported by Host, Continuing..."));
        EXPECT_EQ(o.successes, 1);
        EXPECT_EQ(server.received().find("AUTH"), std::string::npos);
    }
}

TEST_F(MailClientTest, OneConnectionForSeveralMessages)
{
    FakeSmtpServer server(mailtest::Replies {});
    useServer(server.port());
    // A connection opened by hand stays open across sends. When Send has to connect by itself, it
    // also ends the session with QUIT.
    ASSERT_TRUE(mail->connect());
    for (int i = 0; i < 3; ++i)
        mail->Send();
    EXPECT_EQ(out.successes, 3);
    EXPECT_EQ(count(server.received(), "MAIL FROM:"), 3);
    // QUIT must not appear until Disconnect is called; one sent after a message would end the
    // session for the next.
    EXPECT_EQ(count(server.received(), "QUIT"), 0);
    mail->Disconnect();
    EXPECT_EQ(count(server.received(), "QUIT"), 1);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(MailClientTest, MessageTextLayout)
{
    FakeSmtpServer server(mailtest::Replies {});
    useServer(server.port());
    // Two addresses share one display name. It goes to the first, and the second is expected to
    // show its own address as its name.
    mail->Recipient("a@voorbeeld.nl;b@voorbeeld.nl");
    mail->RecipientDisplayName("Jan Smit");
    mail->CcRecipient("c@voorbeeld.nl");
    mail->BccRecipient("geheim@voorbeeld.nl");
    mail->FromDisplayName("Boekhouding");
    mail->ReplyToAddress("antwoord@telkaro.nl");
    // The line break tries to smuggle in a header. CR and LF each become a space, which explains
    // the two spaces expected before "Bcc:" and keeps it part of the subject.
    mail->Subject("Aanmaning\r\nBcc: stiekem@voorbeeld.nl");
    mail->Priority(1);
    mail->Receipt(true);
    mail->Message(".\nregel twee\n");
    mail->Send();
    ASSERT_EQ(out.successes, 1);
    std::string got = server.received();
    // Two To addresses, one Cc and one Bcc: every recipient needs its own RCPT command.
    EXPECT_EQ(count(got, "RCPT TO:"), 4);
    std::size_t data = got.find("DATA\r\n");
    ASSERT_NE(data, std::string::npos);
    // Skips the 6 characters of "DATA\r\n", so the text starts at the first header.
    std::string msg = got.substr(data + 6);
    // The leading and trailing line ends make sure whole lines match and not just parts of them.
    // The last entry also shows the body on the wire: the lone "." is doubled, a bare "\n" becomes
    // CR LF, and a further line end comes before the closing dot.
    for (const char* line : {
             "\r\nFrom: \"Boekhouding\" <boekhouding@telkaro.nl>\r\n",
             "\r\nTo: \"Jan Smit\" <a@voorbeeld.nl>, \r\n\t\"b@voorbeeld.nl\" <b@voorbeeld.nl>\r\n",
             "\r\nCc: \"c@voorbeeld.nl\" <c@voorbeeld.nl>\r\n",
             "\r\nSubject: Aanmaning  Bcc: stiekem@voorbeeld.nl\r\n",
             "\r\nReply-to: <antwoord@telkaro.nl>\r\n",
             "\r\nMIME-Version: 1.0\r\nX-Priority: 1\r\nX-MSMail-Priority: High\r\n",
             "\r\nDisposition-Notification-To: \"Boekhouding\" <boekhouding@telkaro.nl>\r\n",
             "\r\nContent-Type: text/plain;\r\n\tcharset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: "
             "7bit\r\n\r\n"
             "..\r\nregel twee\r\n\r\n.\r\n",
         })
        EXPECT_NE(msg.find(line), std::string::npos) << line;
    EXPECT_EQ(msg.find("geheim@"), std::string::npos) << "Bcc stays out of the headers";
    // Message-ID is the very first line, so it has no line end before it and is checked by
    // position instead.
    EXPECT_EQ(msg.rfind("Message-ID: <", 0), 0u);
}

TEST_F(MailClientTest, UuencodedAttachmentsAndOnlyBcc)
{
    tkrtest::TempDir dir;
    // The explicit length keeps the leading zero byte. With 4 + 50 = 54 bytes the file needs two
    // uuencoded lines, one of 45 bytes and one of 9.
    tkrtest::writeFile(dir / "data.bin", std::string("\x00\x01\x02\xff", 4) + std::string(50, 'x'));
    tkrtest::writeFile(dir / "leeg.txt", "");
    FakeSmtpServer server(mailtest::Replies {});
    useServer(server.port());
    mail->Recipient("");
    mail->BccRecipient("a@voorbeeld.nl");
    mail->EncodeType(1);
    mail->Attachment((dir / "data.bin").string() + ";" + (dir / "leeg.txt").string());
    mail->Send();
    ASSERT_EQ(out.successes, 1);
    std::string got = server.received();
    // With only a Bcc recipient the To header is still written, but empty.
    EXPECT_NE(got.find("\r\nTo: \r\n"), std::string::npos);
    EXPECT_EQ(got.find("MIME-Version"), std::string::npos);
    // A uuencoded line starts with its length plus 32: 45 gives "M" and the remaining 9 give ")"
    // below. Six zero bits are written as a backtick, not a space, so the bytes 0, 1, 2 become two
    // backticks, "$" and a double quote.
    EXPECT_NE(got.find("begin 600 data.bin\r\nM``$\"_WAX"), std::string::npos);
    // The empty file has no data lines: its "end" directly follows its "begin".
    EXPECT_NE(got.find("\r\n)>'AX>'AX>'AX\r\nend\r\nbegin 600 leeg.txt\r\nend\r\n.\r\n"), std::string::npos);
}

TEST_F(MailClientTest, PopLoginBeforeSending)
{
    struct Case {
        const char* what;
        mailtest::Replies pop;
        bool delivered;
        // Compared only when delivered is false, so the accepted case leaves it empty.
        const char* failure;
    };
    const std::vector<Case> cases = {
        { "accepted", { { "POP3", "+OK POP3 ready\r\n" } }, true, "" },
        { "refused", { { "POP3", "+OK POP3 ready\r\n" }, { "POP3 PASS", "-ERR invalid password\r\n" } },
            false, "-ERR invalid password\r\n\r\n" },
        // A log-in that never finishes fails; it is not called a success.
        { "silent", { { "POP3", "" } }, false,
            "Timeout occurred: The SMTP Host did not respond to the request\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // POP3 is always asked on its own port 110, which only a privileged test may open.
        FakeSmtpServer pop(c.pop, false, 110);
        if (!pop.listening())
            GTEST_SKIP() << "port 110 on 127.0.0.1 cannot be opened here";
        FakeSmtpServer smtp(mailtest::Replies {});
        MailOutcome o;
        mail = make(o);
        useServer(smtp.port());
        // Shortens the wait in the silent case, where the POP3 server accepts the connection but
        // says nothing.
        mail->ConnectTimeout(1);
        mail->UsePopAuthentication(true);
        mail->POP3Host("127.0.0.1");
        mail->Username("boekhouding");
        mail->Password("geheim");
        mail->Send();
        EXPECT_EQ(o.successes, c.delivered ? 1 : 0);
        EXPECT_EQ(o.sawStatus("POP3 Authentication Successful..."), c.delivered);
        if (c.delivered) {
            // The POP3 session only logs in and quits; no mail is listed or fetched.
            EXPECT_EQ(pop.received(), "USER boekhouding\r\nPASS geheim\r\nQUIT\r\n");
            EXPECT_EQ(smtp.connections(), 1);
        } else {
            ASSERT_EQ(o.failures.size(), 1u);
            EXPECT_EQ(o.failures[0], c.failure);
            // The log-in comes before the SMTP connection, so when it fails the SMTP server must
            // not be contacted at all.
            EXPECT_EQ(smtp.connections(), 0);
        }
    }
}
