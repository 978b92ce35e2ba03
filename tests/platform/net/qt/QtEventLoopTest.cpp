#include "platform/net/qt/QtEventLoop.h"
#include "platform/net/TcpSocket.h"
#include "tests/platform/net/LoopbackPeer.h"

#include <QTimer>
#include <gtest/gtest.h>

using tkr::net::QtEventLoop;
using tkr::net::TcpSocket;

// The socket's events arrive through Qt's event loop, also while a timer of
// the screen runs beside them.
TEST(QtEventLoop, SocketEventsArriveInQtsLoop)
{
    nettest::LoopbackPeer peer([](int fd) {
        const char greeting[] = "220 ready\r\n";
        ::send(fd, greeting, sizeof greeting - 1, 0);
        std::string got = nettest::LoopbackPeer::readBytes(fd, 6);
        std::string answer = "221 " + got;
        ::send(fd, answer.data(), answer.size(), 0);
    });
    QtEventLoop loop;
    TcpSocket s(loop);
    int connects = 0, closes = 0, ticks = 0;
    std::string data;
    s.onConnect = [&] { ++connects; };
    s.onClose = [&] { ++closes; };
    s.onDataArrival = [&](std::size_t) {
        data += s.GetData();
        if (data == "220 ready\r\n")
            s.SendData("QUIT\r\n");
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    s.RemoteHost = "127.0.0.1";
    s.RemotePort = peer.port();
    s.Connect();
    ASSERT_TRUE(nettest::runUntil(loop, [&] { return closes == 1; }));
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(data, "220 ready\r\n221 QUIT\r\n");
    // Qt's own timers keep running in the same loop (the exchange may be over
    // before the first tick on a fast machine, so wait for it, bounded).
    EXPECT_TRUE(nettest::runUntil(
        loop, [&] { return ticks > 0; }, 1000));
    s.Close();
    // A closed socket's watches are gone: running the loop further is harmless.
    loop.processEvents(20);
}

TEST(QtEventLoop, PostedTasksRunLater)
{
    QtEventLoop loop;
    int ran = 0;
    loop.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(nettest::runUntil(
        loop, [&] { return ran == 1; }, 1000));
}
