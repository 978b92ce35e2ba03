/*
 * Runs TcpSocket against a peer thread on the loopback address. Connect and SendData start the
 * work, and the callbacks run while the test drives the PollLoop through runUntil; Events gathers
 * what they report. The peer is declared before the loop and the socket, so those two are
 * destroyed first and the peer's destructor then joins its thread.
 */
#include "platform/net/TcpSocket.h"
#include "platform/net/EventLoop.h"
#include "tests/platform/net/LoopbackPeer.h"

#include <gtest/gtest.h>

using tkr::net::PollLoop;
using tkr::net::TcpSocket;

namespace {

// A host name that fails without a query leaving the machine: the resolver
// refuses a label of more than 63 characters before asking any server.
const std::string kUnresolvable = std::string(64, 'h') + ".test";

struct Events {
    int connects = 0;
    int closes = 0;
    std::vector<std::pair<int, std::string>> errors;
    // progressBytes adds up the amounts of successive events, while lastRemaining keeps just the
    // newest value.
    std::size_t progressBytes = 0;
    std::size_t lastRemaining = 0;
    int progressEvents = 0;
    std::string data;
};

// The callbacks hold references to the socket and the record, so both must stay in place as long
// as the loop delivers events.
void record(TcpSocket& s, Events& e)
{
    s.onConnect = [&] { ++e.connects; };
    s.onClose = [&] { ++e.closes; };
    s.onError = [&](int n, const std::string& d) { e.errors.emplace_back(n, d); };
    s.onSendProgress = [&](std::size_t sent, std::size_t left) {
        e.progressBytes += sent;
        e.lastRemaining = left;
        ++e.progressEvents;
    };
    // One answer may arrive in several pieces, so the data is appended and compared once the
    // exchange is over.
    s.onDataArrival = [&s, &e](std::size_t) { e.data += s.GetData(); };
}

} // namespace

TEST(TcpSocket, ConnectExchangeAndPeerClose)
{
    // Returning from the script makes the peer close the connection, which is what raises onClose
    // below.
    nettest::LoopbackPeer peer([](int fd) {
        std::string got = nettest::LoopbackPeer::readBytes(fd, 5);
        std::string answer = "220 " + got + "\r\n";
        ::send(fd, answer.data(), answer.size(), 0);
    });
    PollLoop loop;
    TcpSocket s(loop);
    Events e;
    record(s, e);
    s.RemoteHost = "localhost";
    s.RemotePort = peer.port();
    EXPECT_FALSE(s.SendData("early")) << "nothing goes out before the connection";
    s.Connect();
    EXPECT_EQ(e.connects, 0) << "events run in the loop, not inside Connect";
    ASSERT_TRUE(nettest::runUntil(loop, [&] { return e.connects == 1; }));
    EXPECT_EQ(s.State(), TcpSocket::sckConnected);
    EXPECT_EQ(s.LocalIP(), "127.0.0.1");
    ASSERT_TRUE(s.SendData("HELLO"));
    ASSERT_TRUE(nettest::runUntil(loop, [&] { return e.closes == 1; }));
    EXPECT_EQ(e.data, "220 HELLO\r\n") << "data arrives before the close";
    // "early" has five characters too: had the refused send been kept, the sum would be 10.
    EXPECT_EQ(e.progressBytes, 5u);
    // A close by the peer leaves the socket in sckClosing; it takes our own Close to reach
    // sckClosed.
    EXPECT_EQ(s.State(), TcpSocket::sckClosing);
    EXPECT_TRUE(e.errors.empty());
    s.Close();
    EXPECT_EQ(s.State(), TcpSocket::sckClosed);
}

TEST(TcpSocket, LargeSendReportsProgressUntilDrained)
{
    std::string payload;
    // The i / 4096 term shifts the pattern per 4 KiB block, so a lost or swapped neighbouring
    // block shows. Byte 0 is 0, while byte 4096 is 53248 + 1, which is 1 after the cast.
    for (int i = 0; i < 16 * 1024 * 1024; ++i)
        payload += static_cast<char>(i * 13 + i / 4096);
    // The peer's thread writes this. It is compared after the inner block, where the peer's
    // destructor has joined that thread, so no lock is needed.
    std::string received;
    {
        nettest::LoopbackPeer peer(
            [&](int fd) {
                // A slow reader at first, so the socket has to queue.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                received = nettest::LoopbackPeer::readBytes(fd, payload.size());
            },
            4096);
        PollLoop loop;
        TcpSocket s(loop);
        Events e;
        record(s, e);
        s.RemoteHost = "127.0.0.1";
        s.RemotePort = peer.port();
        s.Connect();
        ASSERT_TRUE(nettest::runUntil(loop, [&] { return e.connects == 1; }));
        ASSERT_TRUE(s.SendData(payload));
        EXPECT_GT(s.BytesQueued(), 0u) << "a send larger than the kernel buffer is queued";
        ASSERT_TRUE(nettest::runUntil(loop, [&] { return s.BytesQueued() == 0; }));
        EXPECT_EQ(e.progressBytes, payload.size());
        EXPECT_EQ(e.lastRemaining, 0u);
        EXPECT_GT(e.progressEvents, 1);
    }
    // A plain comparison keeps a mismatch from printing two strings of 16 MiB.
    EXPECT_TRUE(received == payload);
}

TEST(TcpSocket, FailuresRaiseTheErrorEvent)
{
    struct Case {
        std::string host;
        bool refusedPort;
        int number;
        const char* text;
    };
    int closedPort = 0;
    {
        nettest::LoopbackPeer unused([](int) {});
        // The system picked this free port. Once the peer is destroyed nothing listens on it, so a
        // later connect is refused.
        closedPort = unused.port();
        // Connect once so the peer's thread ends; the port is closed afterwards.
        PollLoop loop;
        TcpSocket s(loop);
        s.RemoteHost = "127.0.0.1";
        s.RemotePort = closedPort;
        s.Connect();
        nettest::runUntil(loop, [&] { return s.State() != TcpSocket::sckConnecting; });
    }
    const std::vector<Case> cases = {
        { "127.0.0.1", true, ECONNREFUSED, "Connection is forcefully rejected" },
        { kUnresolvable, false, 11001, "Host not found" },
    };
    for (const auto& c : cases) {
        PollLoop loop;
        TcpSocket s(loop);
        Events e;
        record(s, e);
        s.RemoteHost = c.host;
        s.RemotePort = closedPort;
        s.Connect();
        // Even a failure known at once has to wait for the loop, so a caller is not called back
        // from within Connect.
        EXPECT_TRUE(e.errors.empty()) << c.host;
        ASSERT_TRUE(nettest::runUntil(loop, [&] { return !e.errors.empty(); })) << c.host;
        EXPECT_EQ(e.errors[0], std::make_pair(c.number, std::string(c.text)));
        EXPECT_EQ(s.State(), TcpSocket::sckError);
        EXPECT_EQ(e.connects, 0);
    }
}

// The socket is destroyed while its failure may still be waiting in the loop. The counter lives
// outside the inner block, so a late callback would be counted.
TEST(TcpSocket, EventsOfAGoneSocketAreDropped)
{
    PollLoop loop;
    int errors = 0;
    {
        TcpSocket s(loop);
        s.onError = [&](int, const std::string&) { ++errors; };
        s.RemoteHost = kUnresolvable;
        s.Connect();
    }
    loop.processEvents(0);
    EXPECT_EQ(errors, 0);
}
