/*
 * A timer keeps its enabled and suspended flags and passes each change to its host, registering
 * when built and unregistering when destroyed.
 */
#include "controls/Timer.h"

namespace corvane {

Timer::Timer(TimerHost& host, std::string name, int intervalMs, std::function<void()> onTick)
    : host_(host), name_(std::move(name)), intervalMs_(intervalMs), onTick_(std::move(onTick)) {
    host_.Register(*this);
}

Timer::~Timer() {
    if (enabled_) {
        host_.Stop(*this);
    }
    host_.Unregister(*this);
}

void Timer::SetEnabled(bool enabled) {
    // Returning early means enabling a running timer never restarts it at the host.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Any enable or disable ends a suspension without a separate Resume to the host.
    suspended_ = false;
    if (enabled) {
        host_.Start(*this);
    } else {
        host_.Stop(*this);
    }
}

void Timer::Suspend() {
    if (enabled_ && !suspended_) {
        suspended_ = true;
        host_.Suspend(*this);
    }
}

void Timer::Resume() {
    if (suspended_) {
        suspended_ = false;
        host_.Resume(*this);
    }
}

}  // namespace corvane
