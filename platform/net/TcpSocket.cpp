/*
 * Runs one non-blocking IPv4 TCP connection as a state machine driven by readiness from the loop.
 * Connect opens the descriptor and waits for it to become writable, finishConnect settles the
 * outcome, and from then on onReady sends what is queued before it reads. updateWatch derives the
 * wanted readiness from state_ and the queue. Callbacks may close or destroy the socket, so code
 * that goes on using members after one first checks a weak pointer to alive_.
 */
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tkr::net {

std::string socketErrorText(int err)
{
    switch (err) {
    case ECONNREFUSED:
        return "Connection is forcefully rejected";
    case ETIMEDOUT:
        return "Connection timed out";
    case ECONNRESET:
        return "Connection is reset by remote side";
    case EPIPE:
        return "Connection is aborted due to timeout or other failure";
    case EHOSTUNREACH:
    case ENETUNREACH:
        return "Network cannot be reached from this host at this time";
    default:
        return std::strerror(err);
    }
}

TcpSocket::TcpSocket(EventLoop& loop)
    : loop_(loop)
{
}

TcpSocket::~TcpSocket()
{
    *alive_ = false;
    // Close raises no callback, so no handler sees a half-destroyed object.
    Close();
}

std::string TcpSocket::LocalIP() const
{
    if (fd_ < 0)
        return {};
    sockaddr_in sa {};
    socklen_t len = sizeof sa;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0 || sa.sin_family != AF_INET)
        return {};
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &sa.sin_addr, buf, sizeof buf);
    return buf;
}

void TcpSocket::postError(int err, const std::string& description)
{
    // The task holds only a weak pointer, so one that runs after the destructor finds it expired
    // and leaves the members alone.
    std::weak_ptr<bool> alive = alive_;
    loop_.post([this, alive, err, description] {
        auto a = alive.lock();
        if (a && *a && onError)
            onError(err, description);
    });
}

void TcpSocket::Connect()
{
    Close();
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    std::string port = std::to_string(RemotePort);
    if (RemoteHost.empty() || getaddrinfo(RemoteHost.c_str(), port.c_str(), &hints, &res) != 0 || !res) {
        state_ = sckError;
        postError(11001, "Host not found");
        return;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        int err = errno;
        freeaddrinfo(res);
        state_ = sckError;
        postError(err, socketErrorText(err));
        return;
    }
    int rc = ::connect(fd_, res->ai_addr, res->ai_addrlen);
    // errno is saved before freeaddrinfo can change it.
    int err = errno;
    freeaddrinfo(res);
    if (rc == 0) {
        state_ = sckConnecting;
        updateWatch(); // the ready handler finishes the connection in the loop
        return;
    }
    if (err != EINPROGRESS) {
        fail(err);
        return;
    }
    state_ = sckConnecting;
    updateWatch();
}

void TcpSocket::Close()
{
    if (fd_ >= 0) {
        loop_.unwatch(fd_);
        ::close(fd_);
        fd_ = -1;
    }
    state_ = sckClosed;
    received_.clear();
    outbuf_.clear();
    outpos_ = 0;
}

bool TcpSocket::SendData(const std::string& bytes)
{
    if (state_ != sckConnected)
        return false;
    // A fully sent buffer is dropped here so that outpos_ restarts at 0; a partly sent one keeps
    // its sent prefix. With 10 bytes queued and 4 sent, new bytes go behind the 10 and sending
    // resumes at offset 4.
    if (outpos_ == outbuf_.size()) {
        outbuf_.clear();
        outpos_ = 0;
    }
    outbuf_ += bytes;
    flush();
    // True means the bytes were queued; a send failure arrives through onError.
    return true;
}

std::string TcpSocket::GetData()
{
    std::string out;
    out.swap(received_);
    return out;
}

void TcpSocket::updateWatch()
{
    if (fd_ < 0)
        return;
    bool wantRead = state_ == sckConnected;
    // Writability is wanted only while connecting or with bytes queued: an idle socket is nearly
    // always writable and would keep waking the loop.
    bool wantWrite = state_ == sckConnecting || (state_ == sckConnected && BytesQueued() > 0);
    if (!wantRead && !wantWrite) {
        loop_.unwatch(fd_);
        return;
    }
    loop_.watch(fd_, wantRead, wantWrite, [this](bool r, bool w) { onReady(r, w); });
}

void TcpSocket::onReady(bool readable, bool writable)
{
    std::weak_ptr<bool> alive = alive_;
    if (state_ == sckConnecting) {
        if (writable || readable)
            finishConnect();
        return;
    }
    if (state_ != sckConnected)
        return;
    if (writable)
        flush();
    auto a = alive.lock();
    if (!a || !*a)
        return;
    if (readable && state_ == sckConnected)
        readAll();
}

void TcpSocket::finishConnect()
{
    int err = 0;
    socklen_t len = sizeof err;
    // A non-blocking connect leaves its result in SO_ERROR; 0 means the connection stands.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    if (err != 0) {
        fail(err);
        return;
    }
    state_ = sckConnected;
    // The watch is set before onConnect because the handler may destroy the socket; no member is
    // touched after it.
    updateWatch();
    if (onConnect)
        onConnect();
}

void TcpSocket::readAll()
{
    std::size_t before = received_.size();
    bool closed = false;
    int err = 0;
    char buf[8192];
    // One readiness takes a bounded amount: a peer that sends as fast as we read would
    // otherwise keep this loop going, and the handler would see nothing until the peer
    // stops. The poll reports the socket readable again for the rest.
    constexpr std::size_t kPerRound = 64 * 1024;
    // The limit is tested before each recv, so a round may pass it by less than one buffer: at
    // 65535 bytes another 8192 can still come, 73727 in all.
    for (std::size_t taken = 0; taken < kPerRound;) {
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n > 0) {
            received_.append(buf, static_cast<std::size_t>(n));
            taken += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0)
            closed = true;
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            err = errno;
        else if (errno == EINTR)
            continue;
        break;
    }
    std::weak_ptr<bool> alive = alive_;
    // The handler gets the total waiting, earlier untaken bytes included, and gets it before a
    // close or error found in the same round is acted on.
    if (received_.size() > before && onDataArrival)
        onDataArrival(received_.size());
    auto a = alive.lock();
    if (!a || !*a || fd_ < 0 || state_ != sckConnected)
        return; // the handler closed or dropped the socket
    if (err) {
        fail(err);
    } else if (closed) {
        state_ = sckClosing;
        // A socket at end of stream stays readable, so watching it would fire again and again. The
        // descriptor stays open, and received_ stays available to GetData, until Close.
        loop_.unwatch(fd_);
        if (onClose)
            onClose();
    }
}

void TcpSocket::flush()
{
    while (fd_ >= 0 && outpos_ < outbuf_.size()) {
        // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a SIGPIPE signal that could
        // end the process.
        ssize_t n = ::send(fd_, outbuf_.data() + outpos_, outbuf_.size() - outpos_, MSG_NOSIGNAL);
        if (n > 0) {
            outpos_ += static_cast<std::size_t>(n);
            std::weak_ptr<bool> alive = alive_;
            if (onSendProgress)
                onSendProgress(static_cast<std::size_t>(n), BytesQueued());
            auto a = alive.lock();
            if (!a || !*a)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        fail(n < 0 ? errno : EPIPE);
        return;
    }
    if (outpos_ == outbuf_.size()) {
        outbuf_.clear();
        outpos_ = 0;
    }
    updateWatch();
}

void TcpSocket::fail(int err)
{
    if (fd_ >= 0) {
        loop_.unwatch(fd_);
        ::close(fd_);
        fd_ = -1;
    }
    // received_ is kept, unlike in Close, so data that came before the error can still be taken.
    outbuf_.clear();
    outpos_ = 0;
    state_ = sckError;
    postError(err, socketErrorText(err));
}

} // namespace tkr::net
