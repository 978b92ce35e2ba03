/*
 * Carries out the EventLoop calls with Qt socket notifiers and timers. watch keeps one entry for
 * each descriptor with up to two notifiers; their signals go to fire, which looks the descriptor
 * up again and runs a copy of its handler. context_ is the receiver for these signals and for
 * posted tasks, so they stop once it is destroyed.
 */
#include "platform/net/qt/QtEventLoop.h"
#include "platform/ui/WachtendeInvoer.h"

#include <QCoreApplication>
#include <QTimer>

namespace tkr::net {

QtEventLoop::QtEventLoop() = default;
QtEventLoop::~QtEventLoop() = default;

void QtEventLoop::watch(int fd, bool wantRead, bool wantWrite, Handler handler)
{
    Watch& w = watches_[fd];
    w.handler = std::move(handler);
    auto setUp = [&](std::unique_ptr<QSocketNotifier>& n, QSocketNotifier::Type type, bool want) {
        if (!want) {
            if (n) {
                n->setEnabled(false);
                // Deleted later, because watch can be called from a handler that this notifier's
                // own signal is running.
                n.release()->deleteLater();
            }
            return;
        }
        if (n)
            return;
        n = std::make_unique<QSocketNotifier>(fd, type);
        bool isRead = type == QSocketNotifier::Read;
        QObject::connect(n.get(), &QSocketNotifier::activated, &context_,
            [this, fd, isRead] { fire(fd, isRead, !isRead); });
    };
    setUp(w.read, QSocketNotifier::Read, wantRead);
    setUp(w.write, QSocketNotifier::Write, wantWrite);
}

void QtEventLoop::fire(int fd, bool readable, bool writable)
{
    auto it = watches_.find(fd);
    if (it == watches_.end())
        return;
    Handler h = it->second.handler; // the handler may unwatch its own descriptor
    h(readable, writable);
}

void QtEventLoop::unwatch(int fd)
{
    auto it = watches_.find(fd);
    if (it == watches_.end())
        return;
    // A notifier may be the sender of the signal now running: let Qt delete it later.
    for (auto* n : { it->second.read.release(), it->second.write.release() }) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    watches_.erase(it);
}

void QtEventLoop::post(std::function<void()> task)
{
    // A zero timer runs the task from the event loop on a later pass, not inside post itself.
    QTimer::singleShot(0, &context_, std::move(task));
}

void QtEventLoop::processEvents(int maxWaitMs)
{
    // The user works beside the run: keys and clicks are handled as they come.
    ui::LaatGebeurtenissenLopenNaast(QEventLoop::AllEvents);
    if (maxWaitMs <= 0)
        return;
    // The timer gives a waiting pass an event to wake on after maxWaitMs, even when nothing else
    // happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxWaitMs);
    ui::LaatGebeurtenissenLopenNaast(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace tkr::net
