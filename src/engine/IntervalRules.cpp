/*
 * Maps an interval code to what a vehicle head and a pedestrian head show ("G", "Y" or "R") and to
 * the status-window caption for a ring.
 */
#include "engine/IntervalRules.h"

#include "engine/ControllerTables.h"
#include "engine/modFunctions.h"

namespace corvane {

std::string VehicleIndication(std::int32_t interval) {
    switch (interval) {
        case IntervalCode::Walk:
        case IntervalCode::PedClear:
        case IntervalCode::ExtendGreen:
            return "G";
        case IntervalCode::Yellow:
            return "Y";
        default:
            return "R";
    }
}

// Only Walk gives the pedestrian head "G"; PedClear and Yellow give "Y", and every other code,
// RedClear and 0 included, gives "R".
std::string PedestrianIndication(std::int32_t interval) {
    switch (interval) {
        case IntervalCode::Walk:
            return "G";
        case IntervalCode::PedClear:
        case IntervalCode::Yellow:
            return "Y";
        default:
            return "R";
    }
}

std::string IntervalCaption(std::int32_t interval, std::int32_t phase) {
    std::string caption;
    switch (interval) {
        case IntervalCode::Walk:
            caption = "Walk ";
            break;
        case IntervalCode::PedClear:
            caption = "Ped Clear ";
            break;
        case IntervalCode::ExtendGreen:
            caption = "Extend Grn";
            break;
        case IntervalCode::Yellow:
            caption = "Yellow ";
            break;
        case IntervalCode::RedClear:
            caption = "Red Clear ";
            break;
        default:
            break;
    }
    // An odd phase has no pedestrian head, so its Walk and PedClear read as green: phase 3 in Walk
    // gets "Green", not "Walk ".
    if (IsTrue(IsOdd(phase)) && (interval == IntervalCode::Walk || interval == IntervalCode::PedClear)) {
        caption = "Green";
    }
    return UpperCase(caption);
}

}  // namespace corvane
