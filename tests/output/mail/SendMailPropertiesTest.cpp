/*
 * Tests what the properties of the mail client accept, what they report and what they store. A
 * setter that refuses a value does not throw but queues a text, and the next Send reports the
 * queued texts together instead of connecting. The tests therefore set values, call Send through
 * queuedTexts and look at the lines of the report. The last tests follow the settings into a
 * store, into a new client that reads them back and into a file on disk.
 */
#include "tests/output/mail/MailClientFixture.h"
#include "tests/output/mail/MailPeers.h"

#include "tests/support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using tkr::mail::clsSendMail;

namespace {

using mailtest::kUnresolvable;

// The texts that the next Send reports, each without its line end.
std::vector<std::string> queuedTexts(clsSendMail& m, MailOutcome& o)
{
    // Emptied first, so that an empty list afterwards means that this Send reported no failure.
    // Send really runs: on a client without errors it would try to deliver.
    o.failures.clear();
    m.Send();
    std::vector<std::string> lines;
    if (o.failures.empty())
        return lines;
    std::string all = o.failures.back();
    // Each text ends in CR LF and is taken off the front of the report. Anything after the last CR
    // LF would be left out.
    for (std::size_t p; (p = all.find("\r\n")) != std::string::npos; all.erase(0, p + 2))
        lines.push_back(all.substr(0, p));
    return lines;
}

bool has(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

TEST_F(MailClientTest, AddressCheck)
{
    struct Case {
        const char* address;
        bool valid;
    };
    const std::vector<Case> cases = {
        { "jan@voorbeeld.nl", true },
        { "@voorbeeld.nl", true }, // the part before "@" is not examined
        { "a@b@voorbeeld.nl", false },
        { "a@localhost", false },
        { "a@nieuws.email", true }, // any top-level domain of letters
        { "a@gemeente.amsterdam", true },
        { "a@xn--80ak6aa92e.xn--p1ai", true },
        { "a@voorbeeld.n", false },
        { "a@voorbeeld.nl.", false },
        { "a@10.1.2.3", true },
        { "a@240.1.2.3", false },
        { "  jan@voorbeeld.nl ", true },
        { "jan smit@voorbeeld.nl", false },
        { "jan@voorbeeld.nl>\r\nRCPT TO:<x@y.nl", false },
        { "jan\n@voorbeeld.nl", false },
        { "<jan@voorbeeld.nl>", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mail->IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST_F(MailClientTest, SettersQueueTheirErrorsForTheNextSend)
{
    mail->from("boekhouding@telkaro.nl");
    // A trailing delimiter gives an empty last address.
    mail->Recipient("a@voorbeeld.nl;b@voorbeeld.nl;");
    EXPECT_EQ(mail->Recipient(), "a@voorbeeld.nl;b@voorbeeld.nl;");
    mail->CcRecipient("c@voorbeeld");
    mail->BccRecipient("d@voorbeeld.nl");
    // Ports end at 65535, so 70000 is refused and 25 stays.
    mail->SMTPPort(70000);
    EXPECT_EQ(mail->SMTPPort(), 25);
    mail->Attachment("/nonexistent/factuur.pdf");
    // One Send must bring the errors of all the setters above, and nothing about the valid Bcc
    // address.
    auto texts = queuedTexts(*mail, out);
    EXPECT_TRUE(has(texts, "Missing or Invalid Recipient E-mail Address"));
    EXPECT_TRUE(has(texts, "Invalid Cc: Recipient E-mail Address"));
    EXPECT_FALSE(has(texts, "Invalid Bcc: Recipient E-mail Address"));
    EXPECT_TRUE(has(texts, "Invalid Remote Port"));
    EXPECT_TRUE(has(texts, "The file you tried to attach does not exist"));
    EXPECT_EQ(out.successes, 0);

    // Correcting a value clears its error; the queue was emptied by the report.
    mail->Recipient("a@voorbeeld.nl");
    mail->SMTPPort(0);
    mail->SMTPPort(2525);
    // Cc and attachment are optional, so empty is a good value for both. A host is required, and
    // its error must be the one line left in the report.
    mail->CcRecipient("");
    mail->Attachment("");
    mail->SMTPHost("");
    EXPECT_EQ(queuedTexts(*mail, out), std::vector<std::string> { "Invalid or Missing SMTP Host Name" })
        << "only the missing server remains";
}

TEST_F(MailClientTest, SendRefusesBeforeConnecting)
{
    struct Case {
        std::function<void(clsSendMail&)> set;
        const char* text;
    };
    const std::vector<Case> cases = {
        { [](clsSendMail& m) { m.from(""); }, "Missing or Invalid Sender E-mail Address" },
        { [](clsSendMail& m) { m.Recipient(""); }, "No Recipient E-mail Address Specified" },
        { [](clsSendMail& m) {
             m.AsHTML(true);
             m.EncodeType(1);
         },
            "Sending HTML requires MIME encoding" },
        { [](clsSendMail& m) {
             // One recipient and two in Cc make three, above the maximum of two: the limit counts
             // the lists together.
             m.MaxRecipients(2);
             m.CcRecipient("b@voorbeeld.nl;c@voorbeeld.nl");
         },
            "Too many recipients" },
    };
    for (const auto& c : cases) {
        // A client and an outcome per case, so that a queued error cannot turn up in the next one.
        MailOutcome o;
        auto m = make(o);
        m->SMTPHost("127.0.0.1");
        m->SMTPPort(9); // nothing may connect there
        m->from("boekhouding@telkaro.nl");
        m->Recipient("a@voorbeeld.nl");
        c.set(*m);
        auto texts = queuedTexts(*m, o);
        EXPECT_TRUE(has(texts, c.text)) << c.text;
        // One event in total means one failure report, however many checks failed, and no success
        // besides it.
        EXPECT_EQ(o.events(), 1) << c.text;
        EXPECT_FALSE(o.sawStatus("Connecting to SMTP Server (127.0.0.1)...")) << c.text;
    }
}

TEST_F(MailClientTest, ListsFollowTheDelimiter)
{
    // Of a longer text only the first character becomes the delimiter.
    mail->Delimiter(",;");
    EXPECT_EQ(mail->Delimiter(), ",");
    // Blanks and tabs around each name are removed, and the names are joined again with the
    // delimiter.
    mail->RecipientDisplayName(" Jan ,\tPiet\t");
    EXPECT_EQ(mail->RecipientDisplayName(), "Jan,Piet");
    // After an empty delimiter the text comes back as it was given. Taken as one address it fails,
    // because it contains a second "@".
    mail->Delimiter("");
    mail->Recipient("a@voorbeeld.nl,b@voorbeeld.nl");
    EXPECT_EQ(mail->Recipient(), "a@voorbeeld.nl,b@voorbeeld.nl");
    EXPECT_FALSE(mail->IsValidEmailAddress(mail->Recipient()));
}

TEST_F(MailClientTest, SmallSetters)
{
    // A priority of 2 leaves the word as it was: empty at first, and still "Low" after 5.
    mail->Priority(2);
    EXPECT_EQ(mail->PriorityWord(), "");
    mail->Priority(5);
    mail->Priority(2);
    EXPECT_EQ(mail->PriorityWord(), "Low");
    mail->Priority(1);
    EXPECT_EQ(mail->PriorityWord(), "High");

    // Backslashes become slashes, and a missing scheme and closing slash are added. An existing
    // scheme is recognised in capitals too, so it is not put in front twice.
    mail->ContentBase("www.telkaro.nl\\plaatjes");
    EXPECT_EQ(mail->ContentBase(), "http://www.telkaro.nl/plaatjes/");
    mail->ContentBase("HTTP://x.nl/");
    EXPECT_EQ(mail->ContentBase(), "HTTP://x.nl/");

    // 121 seconds and 0 attempts are out of range and do not take effect, while the negative
    // numbers below lose their sign.
    mail->ConnectTimeout(121);
    mail->ConnectRetry(0);
    EXPECT_EQ(mail->ConnectTimeout(), 40);
    EXPECT_EQ(mail->ConnectRetry(), 4);
    mail->MessageTimeout(-30);
    EXPECT_EQ(mail->MessageTimeout(), 30);
    mail->MaxRecipients(-7);
    EXPECT_EQ(mail->MaxRecipients(), 7);

    // The extension is compared without regard to case. With an unknown extension, or none, the
    // second argument is the answer.
    EXPECT_EQ(mail->GetContentType("scan.JPG", "x/y"), "image/jpeg");
    EXPECT_EQ(mail->GetContentType("archief.zzz", "application/octet-stream"), "application/octet-stream");
    EXPECT_EQ(mail->GetContentType("README", "x/y"), "x/y");
}

TEST_F(MailClientTest, HostChecksByMode)
{
    // Send empties the queue, so each call counts the errors since the one before.
    auto hostErrors = [&] {
        auto texts = queuedTexts(*mail, out);
        return std::count(texts.begin(), texts.end(), "Invalid or Missing SMTP Host Name");
    };
    mail->SMTPHostValidation(1);
    mail->SMTPHost("mail.telkaro.nl");
    EXPECT_EQ(mail->SMTPHost(), "mail.telkaro.nl");
    // Mode 1 looks at the form of the name; one without a dot is refused and the earlier host
    // stays.
    mail->SMTPHost("mailserver");
    EXPECT_EQ(mail->SMTPHost(), "mail.telkaro.nl");
    EXPECT_EQ(hostErrors(), 1);

    mail->SMTPHostValidation(0);
    // Nine characters with the zero byte. Even in mode 0, which checks nothing, the host is cut at
    // that byte.
    mail->SMTPHost(std::string("anything\0", 9));
    EXPECT_EQ(mail->SMTPHost(), "anything");
    // Accepted in mode 0, which gives the switch to mode 3 below a current host that does not
    // resolve.
    mail->SMTPHost(kUnresolvable);
    // A new mode checks the current host again.
    mail->SMTPHostValidation(3);
    EXPECT_EQ(hostErrors(), 1);
    mail->SMTPHost(" localhost ");
    EXPECT_EQ(mail->SMTPHost(), "localhost");
    mail->SMTPHost(kUnresolvable);
    EXPECT_EQ(mail->SMTPHost(), "localhost");
    // The argument is changed too: the caller gets the name back without its blanks.
    std::string name = " localhost";
    EXPECT_EQ(mail->GetIPAddress(name), "127.0.0.1");
    EXPECT_EQ(name, "localhost");
}

TEST_F(MailClientTest, PersistentSettings)
{
    // The default "<absent>" tells a key that was not written from one that holds an empty text.
    auto stored
        = [&](const std::string& key) { return settings.GetSetting("Zendrix", "Settings", key, "<absent>"); };
    mail->from("voor@telkaro.nl");
    EXPECT_EQ(stored("From"), "<absent>") << "nothing is written while off";
    mail->PersistentSettings(true);
    mail->from("boekhouding@telkaro.nl");
    mail->SMTPHostValidation(0);
    mail->SMTPHost("smtp.telkaro.nl");
    mail->SMTPPort(2525);
    mail->ConnectTimeout(500); // rejected, but written as given
    mail->UseAuthentication(true);
    mail->Username("boekhouding");
    mail->Password("geheim");
    // Stored as 50, after the sign was dropped, whereas the refused time-out above is stored as it
    // was given.
    mail->MaxRecipients(-50);
    EXPECT_EQ(stored("PersistentSettings"), "-1");
    EXPECT_EQ(stored("ConnectTimeout"), "500");
    EXPECT_EQ(stored("UseAuthentication"), "-1");
    EXPECT_EQ(stored("MaxRecipients"), "50");
    // Searches the values of the whole store, not just one key, since the password must not end up
    // under another name either.
    for (const auto& [key, value] : settings.values)
        EXPECT_EQ(value.find("geheim"), std::string::npos) << std::get<2>(key);

    // Switching off writes nothing, so the next client reads the stored values.
    mail->PersistentSettings(false);
    MailOutcome o;
    // A client reads the store when it is made, so this one shows what the first left behind. The
    // password is empty because it was not written.
    auto next = make(o);
    EXPECT_TRUE(next->PersistentSettings());
    EXPECT_EQ(next->from(), "boekhouding@telkaro.nl");
    EXPECT_EQ(next->SMTPHost(), "smtp.telkaro.nl");
    EXPECT_EQ(next->SMTPPort(), 2525);
    EXPECT_EQ(next->ConnectTimeout(), 500) << "read back without the setter's check";
    EXPECT_TRUE(next->UseAuthentication());
    EXPECT_EQ(next->Username(), "boekhouding");
    EXPECT_EQ(next->Password(), "");
    EXPECT_EQ(next->MaxRecipients(), 50);

    // Flags are read from "True"/"False" too; a broken store gives defaults.
    settings.SaveSetting("Zendrix", "Settings", "UsePopAuthentication", "True");
    // A maximum of 0 would allow no recipient at all, so on reading the default of 100 replaces
    // it.
    settings.SaveSetting("Zendrix", "Settings", "MaxRecipients", "0");
    auto third = make(o);
    EXPECT_TRUE(third->UsePopAuthentication());
    EXPECT_EQ(third->MaxRecipients(), 100);
}

// A store that cannot be written no longer passes for stored: the client tells it, once
// per value it could not keep, and goes on with the value it was given.
TEST(MailSettingsStore, AnUnwritableStoreIsToldAndTheValueStillHolds)
{
    // Only writing fails; reading still works through the base class, so the client can be made as
    // usual.
    struct VolleSchijf : tkr::mail::MemorySettingsStore {
        void SaveSetting(const std::string&, const std::string&, const std::string&, const std::string&) override
        {
            throw std::runtime_error("disk full");
        }
    } store;
    tkr::net::PollLoop loop;
    tkr::mail::modMXQuery mx;
    clsSendMail mail(store, loop, mx);
    std::vector<std::string> meldingen;
    mail.Melding = [&](const std::string& t) { meldingen.push_back(t); };
    mail.from("voor@telkaro.nl");
    EXPECT_TRUE(meldingen.empty()) << "nothing is written while off";
    mail.PersistentSettings(true);
    mail.from("boekhouding@telkaro.nl");
    // Switching the settings on may already write and report, so the test looks at the last
    // message and not at the number of them.
    ASSERT_FALSE(meldingen.empty());
    EXPECT_EQ(meldingen.back(), "De instellingen van de mail konden niet worden opgeslagen.");
    EXPECT_EQ(mail.from(), "boekhouding@telkaro.nl");
}

TEST(ProgramSettings, MailSettingsLiveInTheirOwnFile)
{
    tkrtest::TempDir home;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv gave. Afterwards `old`
    // serves only to tell whether the variable existed.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    {
        tkr::net::PollLoop loop;
        tkr::mail::ProgramSettingsStore store;
        tkr::mail::modMXQuery mx;
        {
            // Goes out of scope before the second client is made, so the values can only come from
            // the store.
            clsSendMail first(store, loop, mx);
            first.PersistentSettings(true);
            first.from("boekhouding@telkaro.nl");
            first.SMTPPort(587);
            first.Password("geheim");
        }
        clsSendMail second(store, loop, mx);
        EXPECT_EQ(second.from(), "boekhouding@telkaro.nl");
        EXPECT_EQ(second.SMTPPort(), 587);
        // Read as plain text, to check the place, the section and the key names, which later runs
        // depend on. The port is kept under "RemotePort".
        std::string file = tkrtest::readFile(home / "telkaro" / "Zendrix.ini");
        EXPECT_NE(file.find("[Settings]"), std::string::npos) << file;
        EXPECT_NE(file.find("RemotePort=587"), std::string::npos) << file;
        EXPECT_EQ(file.find("geheim"), std::string::npos) << file;
    }
    // A variable that was not set is removed again, as an empty one is not the same. The checks
    // above use EXPECT, which goes on after a failure, so that this is still reached; an ASSERT
    // would return before it.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
