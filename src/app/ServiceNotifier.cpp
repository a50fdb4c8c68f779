#include "app/ServiceNotifier.h"

#include <systemd/sd-daemon.h>

#include <algorithm>
#include <cstdint>

namespace corvane {
namespace {

// Half the interval the service manager set in WATCHDOG_USEC, in milliseconds; 0 without one.
int PingIntervalMs() {
    std::uint64_t usec = 0;
    if (sd_watchdog_enabled(0, &usec) <= 0) {
        return 0;
    }
    constexpr std::uint64_t kLongest = 24ULL * 3600 * 1000;
    return static_cast<int>(std::clamp<std::uint64_t>(usec / 2000, 1, kLongest));
}

}  // namespace

ServiceNotifier::ServiceNotifier(TimerHost& timers)
    : watchdog_(timers, "TimerServiceWatchdog", PingIntervalMs(), [] { sd_notify(0, "WATCHDOG=1"); }) {}

void ServiceNotifier::Started() {
    sd_notify(0, "READY=1");
    if (watchdog_.Interval() > 0) {
        watchdog_.SetEnabled(true);
    }
}

}  // namespace corvane
