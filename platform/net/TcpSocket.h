#pragma once
// A TCP client socket that raises the events of the old socket control:
// connect, data arrival, send progress, close (by the peer) and error. It is
// non-blocking and driven by an EventLoop; events run inside processEvents().
#include "platform/net/EventLoop.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tkr::net {

class TcpSocket {
public:
    // The state numbers callers compare with.
    enum SocketState { sckClosed = 0, sckConnecting = 6, sckConnected = 7, sckClosing = 8, sckError = 9 };

    explicit TcpSocket(EventLoop& loop);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    std::string RemoteHost;
    int RemotePort = 0;

    int State() const { return state_; }
    // The local address of the connection in dotted form; empty when not connected.
    std::string LocalIP() const;

    // Starts a connection to RemoteHost:RemotePort; the outcome arrives as
    // onConnect or onError.
    void Connect();
    // Closes at once; raises no event.
    void Close();
    // Queues bytes for sending; false when the socket is not connected.
    bool SendData(const std::string& bytes);
    // Everything received and not yet taken.
    std::string GetData();
    std::size_t BytesReceived() const { return received_.size(); }
    std::size_t BytesQueued() const { return outbuf_.size() - outpos_; }

    std::function<void()> onConnect;
    std::function<void(std::size_t bytesTotal)> onDataArrival;
    std::function<void(std::size_t bytesSent, std::size_t bytesRemaining)> onSendProgress;
    std::function<void()> onClose;
    std::function<void(int number, const std::string& description)> onError;

private:
    void updateWatch();
    void onReady(bool readable, bool writable);
    void finishConnect();
    void readAll();
    void flush();
    void fail(int err);
    void postError(int err, const std::string& description);

    EventLoop& loop_;
    int fd_ = -1;
    int state_ = sckClosed;
    std::string received_;
    std::string outbuf_;
    std::size_t outpos_ = 0;
    // Cleared when the socket goes, so posted events of a dead socket do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Text of a socket error number, as the error event describes it.
std::string socketErrorText(int err);

} // namespace tkr::net
