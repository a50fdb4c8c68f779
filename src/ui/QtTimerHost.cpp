#include "ui/QtTimerHost.h"

#include <algorithm>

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
    using std::chrono::nanoseconds;
    auto sinceEpoch = [](MonotonicClock::time_point moment) {
        return std::chrono::duration_cast<nanoseconds>(moment.time_since_epoch()).count();
    };
    Entry& entry = timers_.at(&timer);
    const std::int64_t now = sinceEpoch(MonotonicClock::now());
    const std::int64_t interval = nanoseconds(std::chrono::milliseconds(timer.Interval())).count();
    const std::int64_t next = FirstTickNotBefore(sinceEpoch(entry.firstTick), interval, now);
    entry.resuming = true;
    entry.timer->start(std::chrono::ceil<std::chrono::milliseconds>(nanoseconds(next - now)));
}

void QtTimerHost::CallAtMomentEnd(MomentListener& listener) {
    if (std::find(waiting_.begin(), waiting_.end(), &listener) != waiting_.end()) {
        return;
    }
    waiting_.push_back(&listener);
    if (waiting_.size() == 1) {
        QTimer::singleShot(0, &momentEnd_, [this] { EndMoment(); });
    }
}

void QtTimerHost::Forget(MomentListener& listener) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &listener), waiting_.end());
}

void QtTimerHost::EndMoment() {
    std::vector<MomentListener*> told;
    told.swap(waiting_);
    for (MomentListener* listener : told) {
        listener->MomentEnded();
    }
}

}  // namespace corvane
