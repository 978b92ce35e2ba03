/*
 * Runs posted tasks and socket handlers on the thread that calls processEvents. watch holds one
 * entry per descriptor and replaces an earlier one. Each processEvents call runs the waiting tasks
 * first, then polls a snapshot of the watches and calls the handlers of ready descriptors.
 */
#include "platform/net/EventLoop.h"

#include <cerrno>
#include <poll.h>
#include <thread>
#include <vector>

namespace tkr::net {

void PollLoop::watch(int fd, bool wantRead, bool wantWrite, Handler handler)
{
    watches_[fd] = Watch { wantRead, wantWrite, std::move(handler) };
}

void PollLoop::unwatch(int fd)
{
    watches_.erase(fd);
}

void PollLoop::post(std::function<void()> task)
{
    posted_.push_back(std::move(task));
}

void PollLoop::processEvents(int maxWaitMs)
{
    if (!posted_.empty()) {
        // Emptied before the tasks run, so a task posted by one of them waits for the next call.
        auto tasks = std::move(posted_);
        posted_.clear();
        for (auto& t : tasks)
            t();
        maxWaitMs = 0;
    }
    std::vector<pollfd> fds;
    for (const auto& [fd, w] : watches_) {
        short ev = 0;
        if (w.read)
            ev |= POLLIN;
        if (w.write)
            ev |= POLLOUT;
        if (ev)
            fds.push_back(pollfd { fd, ev, 0 });
    }
    if (fds.empty()) {
        if (maxWaitMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(maxWaitMs));
        return;
    }
    int n = ::poll(fds.data(), fds.size(), maxWaitMs < 0 ? 0 : maxWaitMs);
    if (n <= 0)
        return;
    for (const auto& p : fds) {
        if (!p.revents)
            continue;
        // A handler may unwatch or close other descriptors: look each one up again.
        auto it = watches_.find(p.fd);
        if (it == watches_.end())
            continue;
        // An error is reported as readiness in the directions asked for, so the handler is called.
        bool err = p.revents & (POLLERR | POLLHUP | POLLNVAL);
        bool readable = (p.revents & POLLIN) || (err && it->second.read);
        bool writable = (p.revents & POLLOUT) || (err && it->second.write);
        // The copy keeps the handler alive if it unwatches its own descriptor.
        Handler h = it->second.handler;
        h(readable, writable);
    }
}

} // namespace tkr::net
