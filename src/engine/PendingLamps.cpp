/*
 * Collects the latest indication each load switch is painted within a moment and hands them, in
 * first-painted order, to the show callback when the host reports the moment's end.
 */
#include "engine/PendingLamps.h"

#include <utility>

namespace corvane {

PendingLamps::PendingLamps(TimerHost& host, Show show) : host_(host), show_(std::move(show)) {}

PendingLamps::~PendingLamps() {
    host_.Forget(*this);
}

void PendingLamps::Paint(std::int32_t loadSwitch, const std::string& indication) {
    std::optional<std::string>& painted = painted_.at(static_cast<std::size_t>(loadSwitch));
    if (!painted) {
        // Only a first paint records the switch, so a green painted over red keeps its place and
        // is shown once.
        order_.push_back(loadSwitch);
    }
    painted = indication;
    host_.CallAtMomentEnd(*this);
}

const std::optional<std::string>& PendingLamps::Painted(std::int32_t loadSwitch) const {
    return painted_.at(static_cast<std::size_t>(loadSwitch));
}

void PendingLamps::Discard() {
    painted_.fill(std::nullopt);
    order_.clear();
}

void PendingLamps::MomentEnded() {
    std::vector<Indication> moment;
    for (const std::int32_t loadSwitch : std::exchange(order_, {})) {
        // The exchanges empty order_ and each slot before show_ runs, leaving both ready for the
        // next moment.
        moment.push_back({loadSwitch, *std::exchange(painted_[static_cast<std::size_t>(loadSwitch)], std::nullopt)});
    }
    show_(moment);
}

}  // namespace corvane
