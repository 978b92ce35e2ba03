#pragma once
// Drives our sockets from Qt's event loop through socket notifiers, so a
// screen's mail client gets its socket events while the program runs.
#include "platform/net/EventLoop.h"

#include <QObject>
#include <QSocketNotifier>
#include <map>
#include <memory>

namespace tkr::net {

class QtEventLoop : public EventLoop {
public:
    QtEventLoop();
    ~QtEventLoop() override;
    void watch(int fd, bool wantRead, bool wantWrite, Handler handler) override;
    void unwatch(int fd) override;
    void post(std::function<void()> task) override;
    // Lets Qt process its events, waiting at most maxWaitMs for one.
    void processEvents(int maxWaitMs) override;

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
        Handler handler;
    };
    void fire(int fd, bool readable, bool writable);
    std::map<int, Watch> watches_;
    QObject context_;
};

} // namespace tkr::net
