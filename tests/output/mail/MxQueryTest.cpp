/*
 * Tests the MX lookup in layers, from raw bytes up to a mail that is sent through it. The helpers
 * build a reply by copying a query and appending hand-made records, which go straight to the
 * parser or come back from a scripted DNS server on 127.0.0.1. MxServerTest prepares a lookup
 * object aimed at such a server, and DnsmasqTest uses the same object against a real dnsmasq. The
 * last tests cover host names and the mail client, which asks the lookup when it has no server of
 * its own.
 */
#include "output/mail/Ping.h"
#include "output/mail/clsResolve.h"
#include "output/mail/modMXQuery.h"
#include "tests/output/mail/MailClientFixture.h"
#include "tests/output/mail/MailPeers.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace tkr::mail;

namespace {

using mailtest::kUnresolvable;

// DNS numbers are big-endian, so the high byte goes first. Only the low 16 bits of the value are
// kept.
std::string u16(unsigned v)
{
    return { static_cast<char>(v >> 8), static_cast<char>(v & 0xFF) };
}

// An MX answer record with a compressed owner name; `exchange` is the raw name.
std::string mxRecord(unsigned preference, const std::string& exchange, unsigned type = 15)
{
    // The data of an MX record is the 16-bit preference followed by the exchange name, and the
    // length field counts both. The owner C0 0C points to offset 12, the question's name right
    // after the header. Strings with zero bytes are given an explicit length, since a plain
    // literal would stop at the first zero. The time to live 0E10 is 3600 seconds.
    std::string rdata = u16(preference) + exchange;
    return std::string("\xC0\x0C", 2) + u16(type) + u16(1) + std::string("\0\0\x0e\x10", 4)
        + u16(rdata.size()) + rdata;
}

std::string name(const std::string& dotted)
{
    // EncodeLabels writes a zero byte only for an empty part between or after dots, so the root
    // label that ends a name is added here. The dotted name must not end in a dot itself.
    return EncodeLabels(dotted) + std::string(1, '\0');
}

// A reply to the query: the question copied, then the records.
std::string reply(const std::string& query, const std::vector<std::string>& records, bool response = true)
{
    // Copying the query keeps its id and question, which a genuine reply must repeat. In byte 2
    // the top bit marks a response and the low bit repeats the wish for recursion; bytes 6 and 7
    // hold the answer count. The query must have at least the 12 bytes of a header.
    std::string r = query;
    r[2] = static_cast<char>(response ? 0x81 : 0x01);
    r[3] = static_cast<char>(0x80);
    r.replace(6, 2, u16(records.size()));
    for (const auto& rec : records)
        r += rec;
    return r;
}

// Gives the chosen exchanger, and through `ok` whether the reply could be read. The two differ: a
// well-formed reply without a usable record gives "" with `ok` true.
std::string best(const std::string& r, int answers, bool* ok = nullptr)
{
    std::vector<MXRecord> list;
    std::string b;
    bool good = PickBestExchanger(r, answers, list, b);
    if (ok)
        *ok = good;
    return b;
}

} // namespace

TEST(MxQuery, QueryDatagram)
{
    // The 28 bytes are the header of 12 (id, recursion wanted, one question), the name of 12 with
    // its closing zero, type 15 for MX and class 1.
    std::string q = BuildMxQuery(0x11DF, "telkaro.nl");
    EXPECT_EQ(q,
        std::string(
            "\x11\xDF\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x07telkaro\x02nl\x00\x00\x0F\x00\x01", 28));
    // An empty part gives a zero byte, so "a..b." has one in the middle and one at the end. The
    // literal is split because "\x01a" would be read as one escape.
    EXPECT_EQ(EncodeLabels("a..b."),
        std::string("\x01"
                    "a\x00\x01"
                    "b\x00",
            6));
}

TEST(MxQuery, ReplyWalk)
{
    const std::string q = BuildMxQuery(7, "example.test");
    const std::string full = name("mx-a.example.test");
    // A label of four characters and a pointer to offset 12, seven bytes in all, reads as
    // "mx-b.example.test".
    const std::string pointerTail = std::string("\x04mx-b\xC0\x0C", 7); // ends in a pointer to the question
    struct Case {
        const char* what;
        std::vector<std::string> records;
        std::string expected;
    };
    // Preferences are unsigned 16-bit numbers: read as signed, 40000 would be -25536 and win from
    // 10. A root exchange is an empty name and cannot be a host, so its preference 1 does not
    // count. When the first answer has another type (5 here), the result is empty although an MX
    // record follows, and the reply still counts as readable.
    const std::vector<Case> cases = {
        { "lowest preference wins",
            { mxRecord(20, full), mxRecord(5, pointerTail), mxRecord(10, name("mx-c.test")) },
            "mx-b.example.test" },
        { "equal preferences keep the first", { mxRecord(10, full), mxRecord(10, pointerTail) },
            "mx-a.example.test" },
        { "40000 against 10", { mxRecord(40000, full), mxRecord(10, pointerTail) }, "mx-b.example.test" },
        { "root exchange is skipped", { mxRecord(1, std::string(1, '\0')), mxRecord(30, full) },
            "mx-a.example.test" },
        { "first answer not MX", { mxRecord(0, full, 5), mxRecord(10, full) }, "" },
    };
    for (const auto& c : cases) {
        std::string r = reply(q, c.records);
        bool ok = false;
        EXPECT_EQ(best(r, static_cast<int>(c.records.size()), &ok), c.expected) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
    std::vector<MXRecord> list;
    std::string b;
    // The list comes back sorted by preference, and the two records of 20 keep the order in which
    // they arrived.
    ASSERT_TRUE(PickBestExchanger(
        reply(q, { mxRecord(20, full), mxRecord(5, pointerTail), mxRecord(20, name("mx-c.test")) }), 3, list,
        b));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, "mx-b.example.test");
    EXPECT_EQ(list[1].Name, "mx-a.example.test");
    EXPECT_EQ(list[2].Name, "mx-c.test");
}

TEST(MxQuery, MalformedRepliesAreRejected)
{
    const std::string q = BuildMxQuery(7, "example.test");
    const std::string ok = reply(q, { mxRecord(10, name("mx.example.test")) });
    // The exchange name is the last thing in the reply, so its length taken from the end gives its
    // offset: 44 here. The cases below keep what comes before it and put a bad name in its place.
    const std::size_t exchangeAt = ok.size() - name("mx.example.test").size();
    struct Case {
        const char* what;
        std::string bytes;
        int answers;
    };
    // A pointer has its top two bits set and the offset in the other 14. At offset 44 this one
    // reads C02C, its own place, so a reader that simply follows it would not come to an end.
    std::string selfLoop = ok.substr(0, exchangeAt) + u16(0xC000 | exchangeAt);
    // The pointer at 44 leads to 46, and the one at 46 leads back to 44.
    std::string twoLoop
        = ok.substr(0, exchangeAt) + u16(0xC000 | (exchangeAt + 2)) + u16(0xC000 | exchangeAt);
    // The label announces 63 characters, and two follow.
    std::string pastEnd = ok.substr(0, exchangeAt) + std::string("\x3Fmx", 3);
    std::string pointerPastEnd = ok.substr(0, exchangeAt) + u16(0xC000 | 0x3FFF);
    // Top bits 01 mean neither a label (00) nor a pointer (11). The literal is split because "abc"
    // are hexadecimal digits and would join the escape.
    std::string reservedLabel = ok.substr(0, exchangeAt)
        + std::string("\x45"
                      "abc\x00",
            5);
    // Five labels of 63 characters take 320 bytes with their length bytes. Each label is allowed
    // by itself; the total passes the 255 of a name.
    std::string longName = ok.substr(0, exchangeAt);
    for (int i = 0; i < 5; ++i)
        longName += std::string(1, '\x3F') + std::string(63, 'a');
    longName += std::string(1, '\0');
    const std::vector<Case> cases = {
        { "pointer to itself", selfLoop, 1 },
        { "two pointers in a loop", twoLoop, 1 },
        { "label past the end", pastEnd, 1 },
        { "pointer past the end", pointerPastEnd, 1 },
        { "reserved label type", reservedLabel, 1 },
        { "name longer than 255", longName, 1 },
        { "more answers than records", ok, 3 },
        { "cut inside the record", ok.substr(0, exchangeAt - 1), 1 },
        { "cut inside the question", ok.substr(0, 15), 1 },
        { "header only", ok.substr(0, 12), 1 },
    };
    for (const auto& c : cases) {
        // Starts as true, so that the check below passes only when the parser itself reports the
        // failure.
        bool good = true;
        EXPECT_EQ(best(c.bytes, c.answers, &good), "") << c.what;
        EXPECT_FALSE(good) << c.what;
    }
}

TEST(MxQuery, RandomMutationsOfRepliesStayInBounds)
{
    const std::string q = BuildMxQuery(7, "example.test");
    // The first record writes its name out, the second points to the question and the third, with
    // offset 43, into the first record. Changes to one part can so reach the reading of another.
    const std::string seed = reply(q,
        { mxRecord(20, name("mx-a.example.test")), mxRecord(5, std::string("\x04mx-b\xC0\x0C", 7)),
            mxRecord(10, std::string("\x02mx\xC0\x2B", 5)) });
    // The fixed seed gives the same series of mutations in each run; how far the series gets
    // depends on the speed of the machine, as two seconds end the loop too.
    std::mt19937 gen(20241214);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int rounds = 0;
    while (rounds < 200000 && std::chrono::steady_clock::now() < deadline) {
        std::string r = seed;
        int edits = 1 + static_cast<int>(gen() % 6);
        for (int e = 0; e < edits; ++e) {
            switch (gen() % 4) {
            case 0: // a byte changed
                r[gen() % r.size()] = static_cast<char>(gen());
                break;
            case 1: // cut short
                r.resize(gen() % (r.size() + 1));
                break;
            case 2: // a pointer planted anywhere
                // A pointer takes two bytes, so the position stops one short of the last byte. The
                // offsets run up to 1023, so that many lead past the end of the reply.
                if (r.size() > 2) {
                    std::size_t at = gen() % (r.size() - 1);
                    r[at] = static_cast<char>(0xC0 | (gen() % 4));
                    r[at + 1] = static_cast<char>(gen());
                }
                break;
            default: // random bytes appended
                for (unsigned k = gen() % 8; k > 0; --k)
                    r += static_cast<char>(gen());
            }
            // Has to be inside the loop over the edits: after a cut to nothing, the next edit
            // would take a remainder by zero in gen() % r.size().
            if (r.empty())
                r = seed.substr(0, 12);
        }
        std::vector<MXRecord> list;
        std::string b;
        // The count passed is 0 to 7 whatever the header says, so it is often more than the
        // records present. Whether the reply is accepted does not matter here; the names that come
        // out must stay within 255 characters.
        PickBestExchanger(r, static_cast<int>(gen() % 8), list, b);
        for (const auto& m : list)
            ASSERT_LE(m.Name.size(), 255u);
        // The start may lie up to three bytes past the end. A read that succeeds must leave the
        // position inside the reply, or on its end.
        std::size_t pos = gen() % (r.size() + 4);
        std::string n;
        if (ReadDnsName(r, pos, n)) {
            ASSERT_LE(pos, r.size());
        }
        ++rounds;
    }
    // Guards against a test that passes because it hardly ran.
    EXPECT_GT(rounds, 1000);
}

TEST(MxQuery, ResolverConfiguration)
{
    ResolverConfig cfg = ParseResolvConf(tkrtest::readFile(tkrtest::fixture("mail/resolv.conf")));
    EXPECT_EQ(cfg.NameServers, (std::vector<std::string> { "127.0.0.1", "192.0.2.53" }));
    EXPECT_EQ(cfg.Domain, "kantoor.example.test");

    modMXQuery mx;
    mx.ResolvConfPath = tkrtest::fixture("mail/resolv.conf").string();
    // Takes the servers and the local domain from the file and derives the base domain, here the
    // local domain without its first label. Lookups without a domain walk between these two.
    mx.FindNameServers();
    EXPECT_EQ(mx.NameServerCount, 2);
    EXPECT_EQ(mx.LocalDomain, "kantoor.example.test");
    EXPECT_EQ(mx.BaseDomain, "example.test");

    // With no file to read there is no server to ask, so QueryMailExchanger throws before a query
    // goes out. Callers can tell the error by its number and source as well as by its text.
    modMXQuery none;
    none.ResolvConfPath = "/nonexistent/resolv.conf";
    try {
        none.QueryMailExchanger("example.test");
        ADD_FAILURE() << "no error";
    } catch (const MXQueryError& e) {
        EXPECT_STREQ(e.what(), "No DNS entries found, MX Query cannot contine.");
        EXPECT_EQ(e.Number(), 20000);
        EXPECT_EQ(e.Source(), "MXQuery");
    }
}

// A lookup pointed at our own server on 127.0.0.1.
class MxServerTest : public ::testing::Test {
protected:
    // Fills in by hand what FindNameServers would take from the configuration of the machine, so
    // the outcome does not depend on that. NameServerCount has to follow the size of the list. The
    // time-out of 400 ms keeps the tests with a silent server short.
    modMXQuery lookup(int port, std::vector<std::string> servers = { "127.0.0.1" })
    {
        modMXQuery mx;
        mx.NameServers = std::move(servers);
        mx.NameServerCount = static_cast<int>(mx.NameServers.size());
        mx.LocalDomain = "kantoor.example.test";
        mx.BaseDomain = "example.test";
        mx.DnsPort = port;
        mx.ReceiveTimeoutMs = 400;
        return mx;
    }
    static std::string questionName(const std::string& query)
    {
        // The question follows directly on the header of 12 bytes.
        std::size_t pos = 12;
        std::string n;
        ReadDnsName(query, pos, n);
        return n;
    }
};

TEST_F(MxServerTest, OnlyTheAnswerFromTheServerToThisQueryCounts)
{
    std::string genuine = "good.example.test";
    // The query meets four replies, the genuine one last. The first has the right id but comes
    // from another socket, and is sent before the server itself answers. Had one of the first
    // three been taken, "evil.example.test" would come back; the count of 1 shows that their
    // records were not added to the list either.
    mailtest::FakeDnsServer server([&](const std::string& query, int clientPort) {
        std::string forged = reply(query, { mxRecord(1, name("evil.example.test")) });
        // From another port, then with another id, then not marked as a response.
        mailtest::FakeDnsServer::sendFromElsewhere(clientPort, forged);
        std::string wrongId = forged;
        // An exclusive or with a value other than zero changes the byte whatever id the query had.
        wrongId[1] = static_cast<char>(wrongId[1] ^ 0x55);
        std::string notResponse = reply(query, { mxRecord(1, name("evil.example.test")) }, false);
        return std::vector<std::string> { wrongId, notResponse,
            reply(query, { mxRecord(10, name(genuine)) }) };
    });
    modMXQuery mx = lookup(server.port());
    EXPECT_EQ(mx.QueryMailExchanger("example.test"), genuine);
    EXPECT_EQ(mx.ExchangerCount, 1);
}

TEST_F(MxServerTest, TimeOutsAndTheNextServer)
{
    {
        mailtest::FakeDnsServer silent([](const std::string&, int) { return std::vector<std::string> {}; });
        modMXQuery mx = lookup(silent.port());
        auto start = std::chrono::steady_clock::now();
        try {
            mx.QueryMailExchanger("example.test");
            ADD_FAILURE() << "no error";
        } catch (const MXQueryError& e) {
            EXPECT_STREQ(e.what(), "Problem receiving MX query");
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    {
        // The first server does not answer (nor sends a broken reply); the next one is asked.
        int seen = 0;
        // The second reply is readable up to its exchange name: the record starts at query.size(),
        // and 12 bytes of fixed fields and 2 of preference later the pointer leads to itself.
        mailtest::FakeDnsServer flaky([&](const std::string& query, int) {
            if (++seen == 1)
                return std::vector<std::string> {};
            if (seen == 2)
                return std::vector<std::string> { reply(
                    query, { mxRecord(5, u16(0xC000 | (query.size() + 14))) }) };
            return std::vector<std::string> { reply(query, { mxRecord(5, name("mx.example.test")) }) };
        });
        // The unresolvable server is passed over without a query. The other three all lead to the
        // same fake server, which explains the three queries: silence, a broken reply and a good
        // one.
        modMXQuery mx = lookup(flaky.port(), { kUnresolvable, "127.0.0.1", "localhost", "127.0.0.1" });
        EXPECT_EQ(mx.QueryMailExchanger("example.test"), "mx.example.test");
        EXPECT_EQ(flaky.queries(), 3);
    }
}

TEST_F(MxServerTest, WalkUpToTheBaseDomain)
{
    std::vector<std::string> asked;
    // The handler runs on the thread of the server. The list is read after the lookup returns, and
    // the reply that ends a lookup is sent after the name was added.
    mailtest::FakeDnsServer server([&](const std::string& query, int) {
        asked.push_back(questionName(query));
        return std::vector<std::string> { reply(query, {}) };
    });
    modMXQuery mx = lookup(server.port());
    // Without a domain the walk starts at the local domain and, as long as there is no record,
    // drops labels up to the base domain. "elders.test" lies outside the base domain and is asked
    // once.
    EXPECT_EQ(mx.QueryMailExchanger(""), "");
    EXPECT_EQ(asked, (std::vector<std::string> { "kantoor.example.test", "example.test" }));
    asked.clear();
    EXPECT_EQ(mx.QueryMailExchanger("elders.test"), "");
    EXPECT_EQ(asked, std::vector<std::string> { "elders.test" });

    mx.BaseDomain = "b.nl";
    try {
        mx.QueryMailExchanger("x.a.b.nl"); // walks to a.b.nl, which is too short
        ADD_FAILURE() << "no error";
    } catch (const MXQueryError& e) {
        EXPECT_STREQ(e.what(), "No Valid Domain Specified");
    }
}

// dnsmasq on 127.0.0.1 with MX records of several preferences.
class DnsmasqTest : public MxServerTest {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/sbin/dnsmasq") && !tkrtest::haveProgram("dnsmasq"))
            GTEST_SKIP() << "dnsmasq is not installed";
        std::string binary = std::filesystem::exists("/usr/sbin/dnsmasq") ? "/usr/sbin/dnsmasq" : "dnsmasq";
        // The port was free a moment ago; another test may take it before dnsmasq binds it,
        // and dnsmasq then ends at once. It gets a few ports, each with time for a slow start.
        std::string said;
        // An attempt ends in a server that answers or in a process that is dropped, after which a
        // new port is tried.
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = mailtest::freePort(true);
            // In the foreground the process started here is the server itself, so ended() and the
            // destructor act on the right one. The other options keep out the configuration, host
            // names and upstream servers of the machine. The last argument adds standard error to
            // what rest() returns.
            dnsmasq_ = std::make_unique<mailtest::BackgroundProcess>(
                std::vector<std::string> { binary, "--keep-in-foreground", "--no-resolv", "--no-hosts",
                    "--conf-file=/dev/null", "--listen-address=127.0.0.1", "--bind-interfaces",
                    "--port=" + std::to_string(port_), "--pid-file=" + (dir_ / "pid").string(),
                    "--mx-host=example.test,mx-twenty.example.test,20",
                    "--mx-host=example.test,mx-five.example.test,5",
                    "--mx-host=example.test,mx-ten.example.test,10",
                    "--mx-host=other.test,mail.other.test,30" },
                true);
            if (answers())
                return;
            // Must come before the reset, which stops the process and takes its unread output
            // along.
            said = dnsmasq_->rest(200);
            dnsmasq_.reset();
        }
        FAIL() << "dnsmasq did not answer; it said: " << said;
    }
    // Ready once it answers; false once it has ended, or after 30 s.
    bool answers()
    {
        modMXQuery probe = lookup(port_);
        probe.ReceiveTimeoutMs = 100;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Asking ended() as well means that a dnsmasq that lost its port is noticed at once and
        // not after 30 seconds.
        while (std::chrono::steady_clock::now() < deadline && !dnsmasq_->ended()) {
            try {
                if (!probe.QueryMailExchanger("other.test").empty())
                    return true;
            } catch (const MXQueryError&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return false;
    }
    // Declared before the process, and so destroyed after it: dnsmasq has stopped by the time its
    // directory with the pid file goes.
    tkrtest::TempDir dir_;
    int port_ = 0;
    std::unique_ptr<mailtest::BackgroundProcess> dnsmasq_;
};

TEST_F(DnsmasqTest, PicksTheLowestPreference)
{
    modMXQuery mx = lookup(port_);
    // The records were given to dnsmasq as 20, 5 and 10, so the order checked below comes from
    // sorting.
    EXPECT_EQ(mx.QueryMailExchanger("example.test"), "mx-five.example.test");
    ASSERT_EQ(mx.ExchangerList.size(), 3u);
    EXPECT_EQ(mx.ExchangerList[0].Preference, 5);
    EXPECT_EQ(mx.ExchangerList[1].Preference, 10);
    EXPECT_EQ(mx.ExchangerList[2].Preference, 20);
    // The own domain has no MX record: the lookup walks up to the base domain.
    EXPECT_EQ(mx.QueryMailExchanger(""), "mx-five.example.test");
    // Holds the domain that gave the answer, not the one where the walk began.
    EXPECT_EQ(mx.QueryDomain, "example.test");
    // A reply without an MX record is an empty result and no error, unlike a server that stays
    // silent.
    EXPECT_EQ(mx.QueryMailExchanger("geen.invalid"), "");
}

TEST(HostNames, ResolveBothWays)
{
    std::vector<std::string> messages;
    clsResolve r;
    r.ShowMessage = [&](const std::string& m) { messages.push_back(m); };
    EXPECT_EQ(r.GetIPFromHostName("localhost"), "127.0.0.1");
    // A name that does not resolve gives "" without a message. Only the text that is no address,
    // further on, is reported.
    EXPECT_EQ(r.GetIPFromHostName(kUnresolvable), "");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(r.GetHostNameFromIP("localhost"), "");
    EXPECT_EQ(r.GetHostNameFromIP("127.0.0.1"), "localhost");
    EXPECT_EQ(messages, std::vector<std::string> { "Invalid IP address" });
    EXPECT_EQ(modMXQuery::HostNameFromAddress("127.0.0.1"), "localhost");
    // Four numbers are required. The classic inet_aton would read "1.2.3" as 1.2.0.3.
    EXPECT_EQ(modMXQuery::HostNameFromAddress("1.2.3"), "");
}

// Without a server set, the client sends to the exchanger of its own domain.
TEST_F(MailClientTest, NoServerSendsToTheOwnDomainsExchanger)
{
    mailtest::FakeSmtpServer smtp(mailtest::Replies {});
    std::vector<std::string> asked;
    mailtest::FakeDnsServer dns([&](const std::string& query, int) {
        std::size_t pos = 12;
        std::string n;
        ReadDnsName(query, pos, n);
        asked.push_back(n);
        return std::vector<std::string> { reply(query, { mxRecord(10, name("localhost")) }) };
    });
    // The lookup object of the fixture is filled by hand, as in MxServerTest, so the client does
    // not use the name servers of the machine.
    mx.NameServers = { "127.0.0.1" };
    mx.NameServerCount = 1;
    mx.LocalDomain = "kantoor.example.test";
    mx.BaseDomain = "example.test";
    mx.DnsPort = dns.port();
    mx.ReceiveTimeoutMs = 1000;
    useServer(smtp.port());
    // Comes after useServer, so that Send finds no host and has to ask for the exchanger. The
    // reply names "localhost", which leads to the fake SMTP server on the port set before.
    mail->SMTPHost("");
    mail->Send();
    EXPECT_EQ(out.successes, 1);
    // The first domain had a record, so there was no walk up to the base domain.
    EXPECT_EQ(asked, std::vector<std::string> { "kantoor.example.test" });
    EXPECT_TRUE(out.sawStatus("Performing MX Query"));
    EXPECT_TRUE(out.sawStatus("Connecting to SMTP Server (localhost)..."));
    // The exchanger that was found stays behind as the host of the client.
    EXPECT_EQ(mail->SMTPHost(), "localhost");
}

TEST_F(MailClientTest, EchoCheckOfTheHost)
{
    // In mode 2 a host is accepted when it answers an echo. Ping also writes to its arguments: the
    // address becomes the numeric one.
    mail->SMTPHostValidation(2);
    std::string address = "localhost", rtt, size;
    bool match = false;
    if (!tkr::mail::EchoAvailable()) {
        // Where no echo can be sent, the host must resolve.
        EXPECT_FALSE(mail->Ping(address, rtt, size, match));
        mail->SMTPHost("localhost");
        EXPECT_EQ(mail->SMTPHost(), "localhost");
        mail->SMTPHost(kUnresolvable);
        // A refused host leaves the earlier one in place.
        EXPECT_EQ(mail->SMTPHost(), "localhost");
        return;
    }
    ASSERT_TRUE(mail->Ping(address, rtt, size, match));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(size, "32 bytes");
    mail->SMTPHost("localhost");
    EXPECT_EQ(mail->SMTPHost(), "127.0.0.1") << "the address that answered is kept";
}
