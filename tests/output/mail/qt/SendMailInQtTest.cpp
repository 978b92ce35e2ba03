/*
 * Sends one mail through clsSendMail on a QtEventLoop to a fake SMTP server, then checks the
 * callbacks, the ticks of a timer on the same thread and the bytes received.
 */
#include "output/mail/clsSendMail.h"
#include "platform/net/qt/QtEventLoop.h"
#include "tests/output/mail/MailPeers.h"

#include <QTimer>
#include <gtest/gtest.h>

// A screen's mail client runs on Qt's event loop: the send completes while
// the screen's own timers keep running.
TEST(SendMailInQt, SendsWhileTheScreenStaysAlive)
{
    mailtest::FakeSmtpServer server(mailtest::Replies {}, /*byteByByte=*/true);
    tkr::net::QtEventLoop loop;
    tkr::mail::MemorySettingsStore settings;
    tkr::mail::modMXQuery mx;
    mx.ResolvConfPath = "/nonexistent/resolv.conf";
    tkr::mail::clsSendMail mail(settings, loop, mx);
    int successes = 0, ticks = 0;
    std::vector<std::string> failures;
    mail.SendSuccesful = [&] { ++successes; };
    mail.SendFailed = [&](const std::string& e) { failures.push_back(e); };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    mail.SMTPHost("127.0.0.1");
    mail.SMTPPort(server.port());
    mail.ConnectTimeout(mailtest::kAnsweringTimeout);
    mail.MessageTimeout(mailtest::kAnsweringTimeout);
    mail.from("boekhouding@telkaro.nl");
    mail.Recipient("klant@voorbeeld.nl");
    mail.Subject("Rapport");
    mail.Message("Zie bijlage.");
    mail.Send();
    // Checked straight after Send() with no further event loop run, so Send() must return only
    // once the outcome callback has run.
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(failures.empty());
    // At 5 ms a tick, six ticks need roughly 30 ms of running event loop; a send that blocked it
    // would leave none.
    EXPECT_GT(ticks, 5);
    // The lone dot ends the SMTP message data; QUIT right behind it shows that no second message
    // followed.
    EXPECT_NE(server.received().find("\r\n.\r\nQUIT\r\n"), std::string::npos);
}
