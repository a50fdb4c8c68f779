#pragma once

#include <cstdint>

// Runs the windows' timers. A timer registers with its host, asks the host to start it when it is
// enabled and to stop it when it is disabled; from the start the host calls Tick once per interval
// until stopped. The desktop's host runs real timers on the window thread; the simulator's
// advances a virtual clock and fires due timers in a fixed order. Ticks never overlap.
//
// A started timer with nothing to do may be suspended: it costs no wake-ups until resumed, and
// keeps the rhythm its start set, so that resuming it is as if it had ticked idly all along.
//
// A moment is every tick due at the same millisecond, or one operator action. What changes
// several times within a moment (a lamp painted red, then green) asks to be told when the
// moment ends, and lets out only its final state then.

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

    // Told once when the moment it asked about has ended.
    class MomentListener {
    public:
        virtual void MomentEnded() = 0;

    protected:
        ~MomentListener() = default;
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
    // Tells `listener` once the present moment has ended: after the last tick due now, or after
    // the operator's action in progress. Asking again before then changes nothing. A client the
    // listener resumes has had its tick of this moment, as after an action.
    virtual void CallAtMomentEnd(MomentListener& listener) = 0;
    // A listener that goes away is told nothing more.
    virtual void Forget(MomentListener& listener) = 0;
};

// The first moment of a rhythm, one tick at `due` and one every `interval` after it, that is
// not before `now`. Any unit, as long as all three share it.
constexpr std::int64_t FirstTickNotBefore(std::int64_t due, std::int64_t interval, std::int64_t now) {
    return due >= now ? due : due + (now - due + interval - 1) / interval * interval;
}

}  // namespace corvane
