#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/Simulation.h"
#include "traffic/ArrivalStream.h"
#include "traffic/SignalFollower.h"
#include "traffic/TrafficDemand.h"
#include "traffic/TrafficMeasures.h"
#include "traffic/TrafficSimulator.h"

// The controller in virtual time and the traffic simulation in lockstep: every 100 ms of virtual
// time the controller's timers run up to the moment, every signal link is set from the load
// switch that drives it, the vehicles and pedestrians due in the next 0.1 s are sent, and the
// traffic simulation takes its step.

namespace corvane {

class TrafficRun {
public:
    static constexpr std::int64_t kStepMs = 100;

    // Both must outlive the run.
    TrafficRun(Simulation& controller, TrafficSimulator& traffic, const TrafficDemand& demand, std::uint64_t seed);

    // Steps on until `endMs` of virtual time, or until the controller window is closed, doing
    // each of `actions` (in time order) when due; an action the operator could not do is passed
    // to `refused`. Returns why the traffic simulation stopped early, or nothing.
    std::optional<std::string> RunUntil(
        std::int64_t endMs, const std::vector<ScriptAction>& actions = {},
        const std::function<void(const ScriptAction&, const std::string&)>& refused = {});

    // Called after every step.
    std::function<void()> onStep;

    std::int64_t NowMs() const { return nowMs_; }
    // Vehicles in the network after the last step.
    std::size_t VehiclesInNetwork() const { return step_.vehicles.size(); }
    const TrafficMeasures& Measures() const { return measures_; }

private:
    // One step of 100 ms from the present moment; or why the traffic simulation stopped.
    std::optional<std::string> Step();
    bool ControllerJudged();
    void SendDue(double untilSeconds);

    struct Source {
        ArrivalStream arrivals;
        std::optional<double> next;
    };

    Simulation& controller_;
    TrafficSimulator& traffic_;
    IntersectionSignals signals_;
    std::vector<Source> vehicleSources_;     // by MovementNumber
    std::vector<Source> pedestrianSources_;  // by Leg
    TrafficMeasures measures_;
    TrafficStep step_;
    std::int64_t nowMs_ = 0;
    std::int64_t sent_ = 0;
    std::size_t nextAction_ = 0;
};

}  // namespace corvane
