#pragma once

// Runs the windows' timers. A timer registers with its host, asks the host to start it when it is
// enabled and to stop it when it is disabled; from the start the host calls Tick once per interval
// until stopped. The desktop's host runs real timers on the window thread; the simulator's
// advances a virtual clock and fires due timers in a fixed order. Ticks never overlap.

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
};

}  // namespace corvane
