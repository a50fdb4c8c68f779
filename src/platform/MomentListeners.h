#pragma once

#include <algorithm>
#include <vector>

#include "platform/TimerHost.h"

// The listeners waiting for the end of the present moment, for a timer host: each waits once,
// and all are told in the order they asked.

namespace corvane {

class MomentListeners {
public:
    // Adds `listener` unless it waits already. True when it is the first to wait this moment, so
    // the host knows to arrange the moment's end.
    bool Add(TimerHost::MomentListener& listener) {
        if (std::find(waiting_.begin(), waiting_.end(), &listener) != waiting_.end()) {
            return false;
        }
        waiting_.push_back(&listener);
        return waiting_.size() == 1;
    }

    void Forget(TimerHost::MomentListener& listener) {
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &listener), waiting_.end());
    }

    // Tells every waiting listener. One that asks again while being told waits for the next
    // moment's end.
    void TellAll() {
        std::vector<TimerHost::MomentListener*> told;
        told.swap(waiting_);
        for (TimerHost::MomentListener* listener : told) {
            listener->MomentEnded();
        }
    }

private:
    std::vector<TimerHost::MomentListener*> waiting_;
};

}  // namespace corvane
