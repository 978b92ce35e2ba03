#pragma once
// A TCP peer on 127.0.0.1 that runs on its own thread: it accepts one
// connection and hands it to a script (blocking socket calls, time-outs).
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace nettest {

class LoopbackPeer {
public:
    using Script = std::function<void(int fd)>;
    // receiveBuffer: a small receive buffer makes the sender queue sooner.
    explicit LoopbackPeer(Script script, int receiveBuffer = 0)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(listen_, 1);
        thread_ = std::thread([this, script] {
            pollfd p { listen_, POLLIN, 0 };
            if (::poll(&p, 1, 5000) <= 0)
                return;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0)
                return;
            timeval tv { 5, 0 };
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            script(fd);
            ::close(fd);
        });
    }
    ~LoopbackPeer()
    {
        thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }

    // Reads until `n` bytes came, the peer closed or the time-out hit.
    static std::string readBytes(int fd, std::size_t n)
    {
        std::string out;
        char buf[65536];
        while (out.size() < n) {
            ssize_t got = ::recv(fd, buf, sizeof buf, 0);
            if (got <= 0)
                break;
            out.append(buf, static_cast<std::size_t>(got));
        }
        return out;
    }

private:
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Runs the loop until the condition holds or the time-out passes.
template <class Loop, class Cond> bool runUntil(Loop& loop, Cond cond, int timeoutMs = 5000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.processEvents(10);
    }
    return true;
}

} // namespace nettest
