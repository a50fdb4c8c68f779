#pragma once

#include "controls/Timer.h"
#include "platform/TimerHost.h"

// The controller under systemd as a notify service: it says when it has started (READY=1) and,
// when the unit asks for a watchdog, that it is alive (WATCHDOG=1) at half the watchdog's
// interval, as systemd advises. The pings come from a timer among the controller's own, on the
// one event loop that runs every tick: a tick that never returns stops them, and systemd then
// ends the program and starts it afresh. Started any other way, it does nothing.

namespace corvane {

class ServiceNotifier {
public:
    explicit ServiceNotifier(TimerHost& timers);
    ServiceNotifier(const ServiceNotifier&) = delete;
    ServiceNotifier& operator=(const ServiceNotifier&) = delete;

    // The controller is running: READY=1, and the pings from now on.
    void Started();

private:
    Timer watchdog_;
};

}  // namespace corvane
