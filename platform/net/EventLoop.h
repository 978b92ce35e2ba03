#pragma once
// The event pump that drives our sockets. A socket tells the loop which of
// its descriptors it waits on; the loop calls back when one is ready. The
// plain PollLoop serves tools and tests without a window; the Qt loop in
// platform/net/qt serves the screens.
#include <functional>
#include <map>
#include <vector>

namespace tkr::net {

class EventLoop {
public:
    // Called with readable/writable when the descriptor is ready (or has an error).
    using Handler = std::function<void(bool readable, bool writable)>;

    virtual ~EventLoop() = default;
    // Starts or changes the watch on a descriptor.
    virtual void watch(int fd, bool wantRead, bool wantWrite, Handler handler) = 0;
    virtual void unwatch(int fd) = 0;
    // Runs the task at the next processEvents(), not inside the caller.
    virtual void post(std::function<void()> task) = 0;
    // Runs what is pending; waits at most maxWaitMs for something to happen.
    virtual void processEvents(int maxWaitMs) = 0;
};

// A small poll() loop: processEvents() polls every watched descriptor once.
class PollLoop : public EventLoop {
public:
    void watch(int fd, bool wantRead, bool wantWrite, Handler handler) override;
    void unwatch(int fd) override;
    void post(std::function<void()> task) override;
    void processEvents(int maxWaitMs) override;

private:
    std::vector<std::function<void()>> posted_;
    struct Watch {
        bool read = false;
        bool write = false;
        Handler handler;
    };
    std::map<int, Watch> watches_;
};

} // namespace tkr::net
