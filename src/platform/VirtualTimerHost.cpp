#include "platform/VirtualTimerHost.h"

#include <algorithm>

namespace corvane {

VirtualTimerHost::Entry* VirtualTimerHost::Find(const Client& timer) {
    for (Entry& entry : timers_) {
        if (entry.timer == &timer) {
            return &entry;
        }
    }
    return nullptr;
}

void VirtualTimerHost::Register(Client& timer) {
    timers_.push_back({&timer, State::Stopped, 0});
}

void VirtualTimerHost::Unregister(Client& timer) {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const Entry& entry) { return entry.timer == &timer; }),
        timers_.end());
}

void VirtualTimerHost::Start(Client& timer) {
    if (Entry* entry = Find(timer)) {
        entry->state = State::Running;
        entry->dueMs = nowMs_ + timer.Interval();
    }
}

void VirtualTimerHost::Stop(Client& timer) {
    if (Entry* entry = Find(timer)) {
        entry->state = State::Stopped;
    }
}

void VirtualTimerHost::Suspend(Client& timer) {
    if (Entry* entry = Find(timer); entry && entry->state == State::Running) {
        entry->state = State::Suspended;
    }
}

void VirtualTimerHost::Resume(Client& timer) {
    Entry* entry = Find(timer);
    if (entry == nullptr || entry->state != State::Suspended) {
        return;
    }
    entry->state = State::Running;
    entry->dueMs = FirstTickNotBefore(entry->dueMs, timer.Interval(), nowMs_);
    if (entry->dueMs == nowMs_ && !StillToComeNow(*entry)) {
        entry->dueMs += timer.Interval();
    }
}

void VirtualTimerHost::CallAtMomentEnd(MomentListener& listener) {
    waiting_.Add(listener);
}

void VirtualTimerHost::Forget(MomentListener& listener) {
    waiting_.Forget(listener);
}

void VirtualTimerHost::EndMoment() {
    waiting_.TellAll();
}

bool VirtualTimerHost::TickDueAt(std::int64_t ms) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [ms](const Entry& entry) { return entry.state == State::Running && entry.dueMs <= ms; });
}

bool VirtualTimerHost::StillToComeNow(const Entry& entry) const {
    if (ticking_ == nullptr) {
        return false;
    }
    // Ticks at one moment run in rank order: is the ticking timer's entry before this one's?
    for (const Entry& other : timers_) {
        if (other.timer == ticking_) {
            return true;
        }
        if (&other == &entry) {
            return false;
        }
    }
    return false;
}

std::optional<std::int64_t> VirtualTimerHost::NextDueMs() const {
    std::optional<std::int64_t> next;
    for (const Entry& entry : timers_) {
        if (entry.state == State::Running && (!next || entry.dueMs < *next)) {
            next = entry.dueMs;
        }
    }
    return next;
}

void VirtualTimerHost::RunUntil(std::int64_t ms) {
    // An action between two runs that did not end its moment ends it as time moves on.
    EndMoment();
    while (!stopRequested_) {
        // The earliest due tick; at one moment, the timer registered first.
        std::size_t next = timers_.size();
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            if (timers_[i].state == State::Running &&
                (next == timers_.size() || timers_[i].dueMs < timers_[next].dueMs)) {
                next = i;
            }
        }
        if (next == timers_.size() || timers_[next].dueMs > ms) {
            break;
        }
        Entry& entry = timers_[next];
        nowMs_ = entry.dueMs;
        // The following tick is scheduled first, so that the tick itself may stop or restart it.
        entry.dueMs += entry.timer->Interval();
        Client* timer = entry.timer;
        ticking_ = timer;
        timer->Tick();
        ticking_ = nullptr;
        // After every tick due now: a timer resumed by the moment's end has had its tick now.
        if (!TickDueAt(nowMs_)) {
            EndMoment();
        }
    }
    if (!stopRequested_ && ms > nowMs_) {
        nowMs_ = ms;
    }
}

}  // namespace corvane
