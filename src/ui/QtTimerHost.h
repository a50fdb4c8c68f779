#pragma once

#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

#include "platform/MomentListeners.h"
#include "platform/TimerHost.h"

// The windows' timers on Qt's event loop: one precise QTimer per timer, on the window thread,
// so ticks never overlap each other or the windows' events. A suspended timer's QTimer is
// stopped; resuming arms it for the next moment of the rhythm its start set, measured on the
// monotonic clock, and from that tick on it runs at its interval again. A moment ends when the
// event loop comes back from the ticks and events in progress: the listeners waiting are told
// from a call queued behind them.

namespace corvane {

class QtTimerHost final : public TimerHost {
public:
    void Register(Client& timer) override;
    void Unregister(Client& timer) override;
    void Start(Client& timer) override;
    void Stop(Client& timer) override;
    void Suspend(Client& timer) override;
    void Resume(Client& timer) override;
    void CallAtMomentEnd(MomentListener& listener) override;
    void Forget(MomentListener& listener) override;

private:
    using MonotonicClock = std::chrono::steady_clock;
    struct Entry {
        std::unique_ptr<QTimer> timer;
        // The first tick after the last start; the rhythm runs on from it every interval.
        MonotonicClock::time_point firstTick;
        // Armed for a resumed tick rather than for the interval.
        bool resuming = false;
    };

    std::map<const Client*, Entry> timers_;
    MomentListeners waiting_;
    // Owns the queued call that ends the moment, so that it dies with the host.
    QObject momentEnd_;
};

}  // namespace corvane
