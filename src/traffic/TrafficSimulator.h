#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "traffic/Movements.h"
#include "traffic/SignalFollower.h"
#include "traffic/TrafficStep.h"

// The microscopic traffic simulation of the intersection (SUMO), seen as what this program needs
// of it: signal links to set, vehicles and pedestrians to send, steps of 0.1 s to take and what
// each step shows. SUMO keeps its state in the process, so only one runs at a time.

namespace corvane {

// What one signal link of the junction carries: a movement, or a crossing.
struct SignalLink {
    std::optional<Movement> movement;
    std::optional<Leg> crossing;
};

class TrafficSimulator {
public:
    static constexpr double kStepSeconds = 0.1;

    virtual ~TrafficSimulator() = default;

    // The junction's links in SUMO's order.
    virtual const std::vector<SignalLink>& Links() const = 0;
    virtual void SetSignals(const IntersectionSignals& signals) = 0;
    // The state of every link as SUMO holds it now, one letter a link in the order of Links().
    virtual std::string LinkStates() = 0;

    virtual void SendVehicle(const std::string& id, Movement movement) = 0;
    // A pedestrian across the crossing over `leg`, starting on one side or the other.
    virtual void SendPedestrian(const std::string& id, Leg leg, bool fromRightSide) = 0;

    // Takes one step; or gives why SUMO stopped (then the simulator is of no further use).
    virtual std::optional<std::string> Step(TrafficStep& step) = 0;
    // SUMO's time spent in its steps so far, in seconds of wall time.
    virtual double StepWallSeconds() const = 0;
};

struct TrafficSimulatorSettings {
    std::string network;  // the .net.xml file
    std::uint64_t seed = 0;
    bool gui = false;  // runs sumo-gui, driven over TraCI, instead of SUMO in this process
    // With gui, sumo-gui's view settings file (its viewport, delay, snapshots to take); "" for none.
    std::string guiSettings;
};

// Starts SUMO on the network; null, with `problem` told, when it cannot.
std::unique_ptr<TrafficSimulator> StartTrafficSimulator(const TrafficSimulatorSettings& settings, std::string& problem);

}  // namespace corvane
