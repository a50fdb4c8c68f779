#include "ui/QtTimerHost.h"

namespace corvane {

void QtTimerHost::Register(Client& timer) {
    auto qtTimer = std::make_unique<QTimer>();
    qtTimer->setTimerType(Qt::PreciseTimer);
    qtTimer->setInterval(timer.Interval());
    Entry& entry = timers_[&timer];
    QObject::connect(qtTimer.get(), &QTimer::timeout, [&timer, &entry] {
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
    Entry& entry = timers_.at(&timer);
    const MonotonicClock::time_point now = MonotonicClock::now();
    const auto interval =
        std::chrono::duration_cast<MonotonicClock::duration>(std::chrono::milliseconds(timer.Interval()));
    const MonotonicClock::time_point next = MonotonicClock::time_point(MonotonicClock::duration(FirstTickNotBefore(
        entry.firstTick.time_since_epoch().count(), interval.count(), now.time_since_epoch().count())));
    entry.resuming = true;
    entry.timer->start(std::chrono::ceil<std::chrono::milliseconds>(next - now));
}

}  // namespace corvane
