/*
 * Accumulates per-movement and per-crossing measures from each traffic step, keyed by the ids
 * given to VehicleSent and PedestrianSent, so those calls must come before the steps that mention
 * the ids. In Observe, departures set each vehicle's wait to enter and samples update its time
 * loss and stop count. On arrival a vehicle's record is folded into its movement's totals and the
 * all-movement totals, then erased, so only vehicles in flight are held. Pedestrians collect
 * standing time until they arrive. Report turns the running totals into means and a 95th
 * percentile without changing any state.
 */
#include "traffic/TrafficMeasures.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// SUMO's own threshold: a vehicle or pedestrian slower than this stands.
constexpr double kHaltingSpeed = 0.1;

// Gives 0 instead of dividing by zero, so a movement with nothing served or no steps reports 0.
double PerItem(double sum, std::int64_t count) {
    return count > 0 ? sum / static_cast<double>(count) : 0;
}

}  // namespace

TrafficMeasures::TrafficMeasures() = default;

void TrafficMeasures::VehicleSent(const std::string& id, Movement movement, double dueSeconds) {
    // Assigning by id replaces any earlier record under the same id.
    vehicles_[id] = {MovementNumber(movement), dueSeconds};
}

void TrafficMeasures::PedestrianSent(const std::string& id, Leg crossing) {
    pedestrians_[id] = {static_cast<std::int32_t>(crossing)};
}

void TrafficMeasures::Observe(const TrafficStep& step, const IntersectionSignals& signals, bool judged) {
    // The step length comes from the previous step's time, so the first call measures from 0; for
    // example, seconds_ 12.3 and step.seconds 12.4 give about 0.1 s.
    const double stepSeconds = step.seconds - seconds_;
    seconds_ = step.seconds;
    ++steps_;
    collisions_ += step.collisions;

    // For example, in a step ending at 5.1 s and lasting 0.1 s, a vehicle due at 5.03 s gets
    // max(0, 5.0 - 5.03) = 0, while one due at 4.2 s gets 0.8 s.
    for (const std::string& id : step.departed) {
        if (const auto found = vehicles_.find(id); found != vehicles_.end()) {
            // Departures happen at the start of a step; a vehicle due then has not waited.
            found->second.enterDelay = std::max(0.0, step.seconds - stepSeconds - found->second.dueSeconds);
        }
    }
    for (const TrafficStep::Vehicle& sample : step.vehicles) {
        const auto found = vehicles_.find(sample.id);
        if (found == vehicles_.end()) {
            continue;
        }
        VehicleRecord& vehicle = found->second;
        // The simulator's time loss is cumulative, so the latest sample replaces the old value
        // rather than adding to it.
        vehicle.timeLoss = sample.timeLoss;
        const bool halted = sample.speed < kHaltingSpeed;
        // A stop counts only on the change from moving to halted, so a vehicle standing through
        // many steps counts once per halt.
        if (halted && !vehicle.halted) {
            ++vehicle.stops;
        }
        vehicle.halted = halted;
    }
    for (const std::string& id : step.arrived) {
        if (const auto found = vehicles_.find(id); found != vehicles_.end()) {
            // The record is erased after serving, so a second arrival under the same id is
            // ignored.
            movements_[static_cast<std::size_t>(found->second.movement)].Serve(found->second);
            allMovements_.Serve(found->second);
            vehicles_.erase(found);
        }
    }

    // `queued` sums the halting vehicles of every movement in this one step, so the overall
    // maxQueue is the largest total at a single moment, not the sum of each movement's maximum.
    std::int32_t queued = 0;
    for (std::size_t movement = 0; movement < movements_.size(); ++movement) {
        MovementTotals& totals = movements_[movement];
        totals.queueSum += step.halting[movement];
        totals.maxQueue = std::max(totals.maxQueue, step.halting[movement]);
        queued += step.halting[movement];
        // Stop-line crossings count as entered on red only while judged and only under the letter
        // 'r'; any other letter adds nothing.
        if (judged && signals.movements[movement] == 'r') {
            totals.enteredOnRed += step.crossedStopLine[movement];
            allMovements_.enteredOnRed += step.crossedStopLine[movement];
        }
    }
    allMovements_.queueSum += queued;
    allMovements_.maxQueue = std::max(allMovements_.maxQueue, queued);

    for (const TrafficStep::Pedestrian& sample : step.pedestrians) {
        if (const auto found = pedestrians_.find(sample.id);
            found != pedestrians_.end() && sample.speed < kHaltingSpeed) {
            found->second.waited += stepSeconds;
        }
    }
    for (const std::string& id : step.pedestriansArrived) {
        if (const auto found = pedestrians_.find(id); found != pedestrians_.end()) {
            // Each arrival is counted both in its own crossing and in the all-crossing totals.
            for (CrossingTotals* totals :
                 {&crossings_[static_cast<std::size_t>(found->second.crossing)], &allCrossings_}) {
                ++totals->served;
                totals->waitSum += found->second.waited;
            }
            pedestrians_.erase(found);
        }
    }
}

void TrafficMeasures::MovementTotals::Serve(const VehicleRecord& vehicle) {
    const double delay = vehicle.enterDelay + vehicle.timeLoss;
    ++served;
    delaySum += delay;
    // Delay is kept in tenths of a second: 12.34 s rounds to 123 and lands in bin 123. Negative
    // values clamp to bin 0, and anything from 3599.9 s upward lands in the last bin.
    const auto bin =
        static_cast<std::size_t>(std::clamp(std::llround(delay * 10), 0LL, static_cast<long long>(kDelayBins) - 1));
    ++delayHistogram[bin];
    stops += vehicle.stops;
}

MovementMeasures TrafficMeasures::MovementTotals::Measures(std::int64_t steps) const {
    MovementMeasures measures;
    measures.served = served;
    measures.meanDelay = PerItem(delaySum, served);
    // The smallest delay that at least 95 in 100 vehicles did not exceed.
    const auto wanted = static_cast<std::uint64_t>(std::ceil(0.95 * static_cast<double>(served)));
    std::uint64_t counted = 0;
    for (std::size_t bin = 0; bin < delayHistogram.size() && served > 0; ++bin) {
        counted += delayHistogram[bin];
        if (counted >= wanted) {
            measures.p95Delay = static_cast<double>(bin) / 10;
            break;
        }
    }
    // The mean queue divides by every step observed, including steps in which the movement had no
    // vehicles.
    measures.meanQueue = PerItem(static_cast<double>(queueSum), steps);
    measures.maxQueue = maxQueue;
    measures.stopsPerVehicle = PerItem(static_cast<double>(stops), served);
    measures.enteredOnRed = enteredOnRed;
    return measures;
}

CrossingMeasures TrafficMeasures::CrossingTotals::Measures() const {
    return {served, PerItem(waitSum, served)};
}

TrafficReport TrafficMeasures::Report() const {
    TrafficReport report;
    report.seconds = seconds_;
    for (std::size_t movement = 0; movement < movements_.size(); ++movement) {
        report.movements[movement] = movements_[movement].Measures(steps_);
    }
    report.allMovements = allMovements_.Measures(steps_);
    for (std::size_t crossing = 0; crossing < crossings_.size(); ++crossing) {
        report.crossings[crossing] = crossings_[crossing].Measures();
    }
    report.allCrossings = allCrossings_.Measures();
    report.collisions = collisions_;
    return report;
}

}  // namespace corvane
