#pragma once

#include <cstdint>

// Runs the windows' timers. A timer registers with its host, asks the host to start it when it is
// enabled and to stop it when it is disabled; from the start the host calls Tick once per interval
// until stopped. The desktop's host runs real timers on the window thread; the simulator's
// advances a virtual clock and fires due timers in a fixed order. Ticks never overlap.
//
// A started timer with nothing to do may be suspended: it costs no wake-ups until resumed, and
// keeps the rhythm its start set, so that resuming it is as if it had ticked idly all along.

namespace corvane {

class TimerHost {
public:
    // What a host runs: a periodic task with a fixed interval.
    class Client {
    public:
        virtual int Interval() const = 0;
        virtual void Tick() = 0;

    protected:
        ~Client() = default;
    };

    virtual ~TimerHost() = default;
    // Gives each client its rank: clients due at the same moment tick in the order they registered.
    virtual void Register(Client& client) = 0;
    virtual void Unregister(Client& client) = 0;
    virtual void Start(Client& client) = 0;
    virtual void Stop(Client& client) = 0;
    // Holds back a started client's ticks; its rhythm stays the one Start set.
    virtual void Suspend(Client& client) = 0;
    // Lets a suspended client tick again on the next moment of its rhythm that has not gone by.
    // When that moment is now, it ticks now only if its tick would still be to come now: a
    // client resumed by the tick of a client ranked before it ticks at once; one resumed after
    // the ticks due now (or by a client ranked after it) waits one interval.
    virtual void Resume(Client& client) = 0;
};

// The first moment of a rhythm, one tick at `due` and one every `interval` after it, that is
// not before `now`. Any unit, as long as all three share it.
constexpr std::int64_t FirstTickNotBefore(std::int64_t due, std::int64_t interval, std::int64_t now) {
    return due >= now ? due : due + (now - due + interval - 1) / interval * interval;
}

}  // namespace corvane
