/*
 * Gives each registered client its own QTimer, keyed by the client's address.
 */
#include "ui/QtTimerHost.h"

namespace corvane {

void QtTimerHost::Register(Client& timer) {
    auto qtTimer = std::make_unique<QTimer>();
    qtTimer->setTimerType(Qt::PreciseTimer);
    qtTimer->setInterval(timer.Interval());
    // The entry is created before the lambda takes a reference to it; std::map never moves its
    // nodes, so the reference stays valid until Unregister erases the entry along with its QTimer.
    Entry& entry = timers_[&timer];
    QObject::connect(qtTimer.get(), &QTimer::timeout, [&timer, &entry] {
        // The first tick after Resume sets the QTimer back to the plain interval, so later ticks
        // come every interval after it.
        if (entry.resuming) {
            entry.resuming = false;
            entry.timer->start(timer.Interval());
        }
        timer.Tick();
    });
    entry.timer = std::move(qtTimer);
}

void QtTimerHost::Unregister(Client& timer) {
    timers_.erase(&timer);
}

void QtTimerHost::Start(Client& timer) {
    Entry& entry = timers_.at(&timer);
    entry.resuming = false;
    // Example: started at t with a 1000 ms interval, the rhythm's moments are t+1 s, t+2 s and so
    // on.
    entry.firstTick = MonotonicClock::now() + std::chrono::milliseconds(timer.Interval());
    entry.timer->start(timer.Interval());
}

void QtTimerHost::Stop(Client& timer) {
    timers_.at(&timer).timer->stop();
}

void QtTimerHost::Suspend(Client& timer) {
    timers_.at(&timer).timer->stop();
}

void QtTimerHost::Resume(Client& timer) {
    using std::chrono::nanoseconds;
    auto sinceEpoch = [](MonotonicClock::time_point moment) {
        return std::chrono::duration_cast<nanoseconds>(moment.time_since_epoch()).count();
    };
    Entry& entry = timers_.at(&timer);
    const std::int64_t now = sinceEpoch(MonotonicClock::now());
    const std::int64_t interval = nanoseconds(std::chrono::milliseconds(timer.Interval())).count();
    const std::int64_t next = FirstTickNotBefore(sinceEpoch(entry.firstTick), interval, now);
    entry.resuming = true;
    // Example: firstTick at 10 s, a 1 s interval and a resume at 12.3 s give 13 s, so the timer is
    // armed for 700 ms, rounded up so that it never fires early.
    entry.timer->start(std::chrono::ceil<std::chrono::milliseconds>(nanoseconds(next - now)));
}

void QtTimerHost::CallAtMomentEnd(MomentListener& listener) {
    // A call is queued only when Add returns true.
    if (waiting_.Add(listener)) {
        QTimer::singleShot(0, &momentEnd_, [this] { waiting_.TellAll(); });
    }
}

void QtTimerHost::Forget(MomentListener& listener) {
    waiting_.Forget(listener);
}

}  // namespace corvane
