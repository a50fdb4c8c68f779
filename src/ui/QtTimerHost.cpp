#include "ui/QtTimerHost.h"

namespace corvane {

void QtTimerHost::Register(Client& timer) {
    auto qtTimer = std::make_unique<QTimer>();
    qtTimer->setTimerType(Qt::PreciseTimer);
    qtTimer->setInterval(timer.Interval());
    QObject::connect(qtTimer.get(), &QTimer::timeout, [&timer] { timer.Tick(); });
    timers_[&timer] = std::move(qtTimer);
}

void QtTimerHost::Unregister(Client& timer) {
    timers_.erase(&timer);
}

void QtTimerHost::Start(Client& timer) {
    timers_.at(&timer)->start();
}

void QtTimerHost::Stop(Client& timer) {
    timers_.at(&timer)->stop();
}

}  // namespace corvane
