#pragma once
// A mail client on a plain poll loop, with its four events recorded.
#include "output/mail/clsSendMail.h"
#include "platform/net/EventLoop.h"
#include "tests/output/mail/MailPeers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct MailOutcome {
    int successes = 0;
    std::vector<std::string> failures;
    std::vector<std::string> statuses;
    std::vector<int> progress;
    // Statuses and outcomes in the order they came, outcomes as "<failed>" or "<sent>".
    std::vector<std::string> log;
    int events() const { return successes + static_cast<int>(failures.size()); }
    // The log from the first failure event on.
    std::vector<std::string> fromFailure() const
    {
        auto it = log.begin();
        while (it != log.end() && *it != "<failed>")
            ++it;
        return { it, log.end() };
    }
    bool sawStatus(const std::string& s) const
    {
        for (const auto& x : statuses)
            if (x == s)
                return true;
        return false;
    }
};

class MailClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No lookup may leave the machine: the MX lookup finds no name servers.
        mx.ResolvConfPath = "/nonexistent/resolv.conf";
        mail = make(out);
    }

    std::unique_ptr<tkr::mail::clsSendMail> make(MailOutcome& o)
    {
        auto m = std::make_unique<tkr::mail::clsSendMail>(settings, loop, mx);
        m->SendSuccesful = [&o] {
            ++o.successes;
            o.log.push_back("<sent>");
        };
        m->SendFailed = [&o](const std::string& e) {
            o.failures.push_back(e);
            o.log.push_back("<failed>");
        };
        m->Status = [&o](const std::string& s) {
            o.statuses.push_back(s);
            o.log.push_back(s);
        };
        m->Progress = [&o](int p) { o.progress.push_back(p); };
        m->MimeTypesPath = tkrtestFixture("mail/mime.types");
        return m;
    }

    // A sender, one recipient and a short text, sent to a server on 127.0.0.1.
    void useServer(int port)
    {
        mail->SMTPHost("127.0.0.1");
        mail->SMTPPort(port);
        mail->ConnectTimeout(mailtest::kAnsweringTimeout);
        mail->MessageTimeout(mailtest::kAnsweringTimeout);
        mail->ConnectRetry(1);
        mail->from("boekhouding@telkaro.nl");
        mail->Recipient("klant@voorbeeld.nl");
        mail->Subject("Factuur 2024-001");
        mail->Message("Geachte klant,\r\nHierbij de factuur.");
    }

    static std::string tkrtestFixture(const std::string& rel);

    tkr::net::PollLoop loop;
    tkr::mail::MemorySettingsStore settings;
    tkr::mail::modMXQuery mx;
    MailOutcome out;
    std::unique_ptr<tkr::mail::clsSendMail> mail;
};

#include "tests/support/TestSupport.h"
inline std::string MailClientTest::tkrtestFixture(const std::string& rel)
{
    return tkrtest::fixture(rel).string();
}
