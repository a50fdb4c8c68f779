#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/MomentListeners.h"
#include "platform/TimerHost.h"

// Timers in virtual time, for tests and the simulator: nothing runs until RunUntil moves the
// virtual clock, which then fires every due tick in time order; ticks due at the same moment
// fire in the order their timers registered; a moment ends after its last tick, or, for an
// operator's action, when EndMoment is called. A day of controller time runs in seconds, and
// every run is exactly repeatable.

namespace corvane {

class VirtualTimerHost final : public TimerHost {
public:
    std::int64_t NowMs() const { return nowMs_; }
    // When the next tick is due, or nothing when no timer runs: a caller stepping from moment to
    // moment runs until exactly then.
    std::optional<std::int64_t> NextDueMs() const;

    void Register(Client& timer) override;
    void Unregister(Client& timer) override;
    void Start(Client& timer) override;
    void Stop(Client& timer) override;
    void Suspend(Client& timer) override;
    void Resume(Client& timer) override;
    void CallAtMomentEnd(MomentListener& listener) override;
    void Forget(MomentListener& listener) override;

    // Ends a moment an action left open, fires every tick due at or before `ms`, then leaves the
    // clock at `ms`; returns early, with the clock at the last tick, once RequestStop was called.
    void RunUntil(std::int64_t ms);
    // Ends the run in progress after the present tick (the program was closed).
    void RequestStop() { stopRequested_ = true; }
    // Ends the moment of an operator's action: every listener waiting is told. One that asks
    // again while being told is told at the end of the next moment.
    void EndMoment();

private:
    // A program has a handful of timers, in registration order; a scan finds the next due one
    // faster than any ordered container would.
    // A suspended timer keeps `dueMs`, its next tick as it was when suspended: its rhythm.
    enum class State { Stopped, Running, Suspended };
    struct Entry {
        Client* timer;
        State state;
        std::int64_t dueMs;
    };
    Entry* Find(const Client& timer);
    // Whether `entry`'s tick due now would still be to come: only inside the tick, at this
    // moment, of a timer ranked before it.
    bool StillToComeNow(const Entry& entry) const;
    // Whether a running timer still has a tick due at `ms`.
    bool TickDueAt(std::int64_t ms) const;

    std::int64_t nowMs_ = 0;
    std::vector<Entry> timers_;
    // The timer whose tick is running, if any.
    const Client* ticking_ = nullptr;
    bool stopRequested_ = false;
    MomentListeners waiting_;
};

}  // namespace corvane
