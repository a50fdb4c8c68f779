#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "traffic/SignalFollower.h"
#include "traffic/TrafficStep.h"

// The measures traffic engineers judge a timing plan by, gathered step by step: for each
// movement the vehicles served, their delay (the time lost against driving through at the
// desired speed, and any wait to enter the network), queues and stops; for each crossing the
// pedestrians served and their wait; vehicles that entered on red, and collisions. Memory does
// not grow with the length of a run: delays are kept as a histogram of tenths of a second.

namespace corvane {

struct MovementMeasures {
    std::int64_t served = 0;
    double meanDelay = 0;  // s per vehicle
    double p95Delay = 0;   // s
    double meanQueue = 0;  // vehicles
    std::int32_t maxQueue = 0;
    double stopsPerVehicle = 0;
    std::int64_t enteredOnRed = 0;
};

struct CrossingMeasures {
    std::int64_t served = 0;
    double meanWait = 0;  // s per pedestrian
};

struct TrafficReport {
    double seconds = 0;  // simulated
    std::array<MovementMeasures, kMovements> movements;
    MovementMeasures allMovements;
    std::array<CrossingMeasures, kCrossings> crossings;
    CrossingMeasures allCrossings;
    std::int64_t collisions = 0;
};

class TrafficMeasures {
public:
    TrafficMeasures();

    // A vehicle of `movement` was sent on its way, due to enter at `dueSeconds`.
    void VehicleSent(const std::string& id, Movement movement, double dueSeconds);
    void PedestrianSent(const std::string& id, Leg crossing);

    // One step, taken under `signals`; a vehicle crossing its stop line on red counts only when
    // `judged` (the controller runs its timing: Run or Manual Advance).
    void Observe(const TrafficStep& step, const IntersectionSignals& signals, bool judged);

    TrafficReport Report() const;

private:
    static constexpr std::size_t kDelayBins = 36000;  // tenths of a second up to an hour; more in the last

    struct VehicleRecord {
        std::int32_t movement = 0;
        double dueSeconds = 0;
        double enterDelay = 0;
        double timeLoss = 0;
        bool halted = false;
        std::int32_t stops = 0;
    };
    struct PedestrianRecord {
        std::int32_t crossing = 0;
        double waited = 0;
    };
    struct MovementTotals {
        std::int64_t served = 0;
        double delaySum = 0;
        std::vector<std::uint32_t> delayHistogram = std::vector<std::uint32_t>(kDelayBins);
        std::int64_t queueSum = 0;
        std::int32_t maxQueue = 0;
        std::int64_t stops = 0;
        std::int64_t enteredOnRed = 0;

        void Serve(const VehicleRecord& vehicle);
        MovementMeasures Measures(std::int64_t steps) const;
    };
    struct CrossingTotals {
        std::int64_t served = 0;
        double waitSum = 0;
        CrossingMeasures Measures() const;
    };

    std::unordered_map<std::string, VehicleRecord> vehicles_;
    std::unordered_map<std::string, PedestrianRecord> pedestrians_;
    std::array<MovementTotals, kMovements> movements_;
    MovementTotals allMovements_;
    std::array<CrossingTotals, kCrossings> crossings_;
    CrossingTotals allCrossings_;
    std::int64_t steps_ = 0;
    double seconds_ = 0;
    std::int64_t collisions_ = 0;
};

}  // namespace corvane
