// The traffic simulator over SUMO's C++ client library. The same source serves both of SUMO's
// libraries, which share one interface: libsumo runs SUMO in this process (fast, no window);
// libtraci drives a sumo-gui process over TraCI. This file is built once for each, and each
// build makes one of the two starters below.

#ifdef CORVANE_SUMO_OVER_TRACI
#include <libsumo/libtraci.h>
namespace sumo = libtraci;
#define CORVANE_START_SUMO StartSumoGui
#else
#include <libsumo/libsumo.h>
namespace sumo = libsumo;
#define CORVANE_START_SUMO StartSumoInProcess
#endif

#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "traffic/SumoStarters.h"

namespace corvane {
namespace {

constexpr const char* kJunction = "C";
// The legs' letters in the network's edge names: "N2C" comes in from the north, "C2N" leaves to it.
constexpr std::array<char, kCrossings> kLegLetters = {'N', 'E', 'S', 'W'};
// The approach whose traffic comes in on each leg.
constexpr std::array<Approach, kCrossings> kApproachFromLeg = {Approach::Southbound, Approach::Westbound,
                                                               Approach::Northbound, Approach::Eastbound};

std::string IncomingEdge(Leg leg) {
    return std::string(1, kLegLetters[static_cast<std::size_t>(leg)]) + "2C";
}
std::string OutgoingEdge(Leg leg) {
    return "C2" + std::string(1, kLegLetters[static_cast<std::size_t>(leg)]);
}
std::string EdgeOfLane(const std::string& lane) {
    return lane.substr(0, lane.rfind('_'));
}

std::optional<Leg> LegOfEdge(const std::string& edge, bool incoming) {
    for (std::int32_t leg = 0; leg < kCrossings; ++leg) {
        if (edge == (incoming ? IncomingEdge(static_cast<Leg>(leg)) : OutgoingEdge(static_cast<Leg>(leg)))) {
            return static_cast<Leg>(leg);
        }
    }
    return std::nullopt;
}

// Legs run clockwise, so from the leg a vehicle comes in on, the next leg is to its left.
Turn TurnBetween(Leg from, Leg to) {
    const int step = (static_cast<int>(to) - static_cast<int>(from) + kCrossings) % kCrossings;
    return step == 1 ? Turn::Left : step == 2 ? Turn::Through : Turn::Right;
}

std::string RouteOf(Movement movement) {
    return std::string(ApproachName(movement.approach)) + "_" + std::string(TurnName(movement.turn));
}

class SumoIntersection final : public TrafficSimulator {
public:
    // Throws what SUMO throws when the network is not what this program drives.
    explicit SumoIntersection(const TrafficSimulatorSettings& settings) {
        std::vector<std::string> command = {settings.gui ? "sumo-gui" : "sumo",
                                            "--net-file",
                                            settings.network,
                                            "--step-length",
                                            "0.1",
                                            "--seed",
                                            std::to_string(settings.seed),
                                            "--no-step-log",
                                            "true",
                                            "--no-warnings",
                                            "true",
                                            "--collision.check-junctions",
                                            "true",
                                            "--collision.action",
                                            "warn",
                                            "--collision.mingap-factor",
                                            "0"};
        if (settings.gui) {
            command.insert(command.end(), {"--start", "true", "--quit-on-end", "true", "--delay", "100"});
            if (!settings.guiSettings.empty()) {
                command.insert(command.end(), {"--gui-settings-file", settings.guiSettings});
            }
        }
        // sumo-gui that cannot start (no display) is given up after about ten seconds, not a minute.
        constexpr int kConnectAttempts = 10;
        sumo::Simulation::start(command, -1, kConnectAttempts);
        ReadLinks();
        for (std::int32_t number = 0; number < kMovements; ++number) {
            const Movement movement = MovementOfNumber(number);
            sumo::Route::add(RouteOf(movement),
                             {IncomingEdge(LegOf(movement.approach)), OutgoingEdge(DestinationOf(movement))});
        }
    }

    ~SumoIntersection() override {
        try {
            sumo::Simulation::close();
        } catch (const std::exception&) {
            // SUMO already stopped (sumo-gui closed by its user); nothing is left to close.
        }
    }

    const std::vector<SignalLink>& Links() const override { return links_; }

    void SetSignals(const IntersectionSignals& signals) override {
        std::string states(links_.size(), 'O');
        for (std::size_t index = 0; index < links_.size(); ++index) {
            if (links_[index].movement) {
                states[index] = signals.movements[static_cast<std::size_t>(MovementNumber(*links_[index].movement))];
            } else if (links_[index].crossing) {
                states[index] = signals.crossings[static_cast<std::size_t>(*links_[index].crossing)];
            }
        }
        sumo::TrafficLight::setRedYellowGreenState(kJunction, states);
    }

    std::string LinkStates() override { return sumo::TrafficLight::getRedYellowGreenState(kJunction); }

    void SendVehicle(const std::string& id, Movement movement) override {
        sumo::Vehicle::add(id, RouteOf(movement), "DEFAULT_VEHTYPE", "now", "best", "base", "max");
    }

    void SendPedestrian(const std::string& id, Leg leg, bool fromRightSide) override {
        // Walkers start and end a few metres from the junction, on the sidewalks of the leg's two
        // edges; crossing from one to the other takes them over the crossing.
        constexpr double kFromJunction = 5;
        const std::string in = IncomingEdge(leg);
        const std::string out = OutgoingEdge(leg);
        const double inEnd = sumo::Lane::getLength(in + "_0") - kFromJunction;
        if (fromRightSide) {
            sumo::Person::add(id, in, inEnd);
            sumo::Person::appendWalkingStage(id, {in, out}, kFromJunction);
        } else {
            sumo::Person::add(id, out, kFromJunction);
            sumo::Person::appendWalkingStage(id, {out, in}, inEnd);
        }
    }

    std::optional<std::string> Step(TrafficStep& step) override {
        try {
            const auto started = std::chrono::steady_clock::now();
            sumo::Simulation::step();
            stepWall_ += std::chrono::steady_clock::now() - started;
            Sample(step);
            return std::nullopt;
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    }

    double StepWallSeconds() const override { return std::chrono::duration<double>(stepWall_).count(); }

private:
    static Leg LegOf(Approach approach) {
        for (std::size_t leg = 0; leg < kApproachFromLeg.size(); ++leg) {
            if (kApproachFromLeg[leg] == approach) {
                return static_cast<Leg>(leg);
            }
        }
        return Leg::North;
    }
    static Leg DestinationOf(Movement movement) {
        const int step = movement.turn == Turn::Left ? 1 : movement.turn == Turn::Through ? 2 : 3;
        return static_cast<Leg>((static_cast<int>(LegOf(movement.approach)) + step) % kCrossings);
    }

    // Which movement or crossing each signal link carries, from the lanes it joins; and the
    // approach lanes of each movement.
    void ReadLinks() {
        const libsumo::TraCIPosition centre = sumo::Junction::getPosition(kJunction);
        for (const std::vector<libsumo::TraCILink>& joined : sumo::TrafficLight::getControlledLinks(kJunction)) {
            SignalLink link;
            if (!joined.empty()) {
                const libsumo::TraCILink& first = joined.front();
                const std::optional<Leg> from = LegOfEdge(EdgeOfLane(first.fromLane), true);
                const std::optional<Leg> to = LegOfEdge(EdgeOfLane(first.toLane), false);
                if (from && to) {
                    link.movement =
                        Movement{kApproachFromLeg[static_cast<std::size_t>(*from)], TurnBetween(*from, *to)};
                    approachLanes_[first.fromLane] = MovementNumber(*link.movement);
                } else {
                    link.crossing = LegOfCrossing(first.toLane, centre);
                }
            }
            links_.push_back(link);
        }
    }

    // The leg a crossing lane goes over: the one on the side of the junction where it lies.
    static Leg LegOfCrossing(const std::string& lane, const libsumo::TraCIPosition& centre) {
        double x = 0;
        double y = 0;
        const std::vector<libsumo::TraCIPosition> shape = sumo::Lane::getShape(lane).value;
        for (const libsumo::TraCIPosition& point : shape) {
            x += (point.x - centre.x) / static_cast<double>(shape.size());
            y += (point.y - centre.y) / static_cast<double>(shape.size());
        }
        if (std::abs(y) >= std::abs(x)) {
            return y > 0 ? Leg::North : Leg::South;
        }
        return x > 0 ? Leg::East : Leg::West;
    }

    void Sample(TrafficStep& step) {
        step.seconds = sumo::Simulation::getTime();
        step.departed = sumo::Simulation::getDepartedIDList();
        step.arrived = sumo::Simulation::getArrivedIDList();
        // SUMO reports a collision at every step while the two stay entangled: each pair counts once.
        step.collisions = 0;
        for (const libsumo::TraCICollision& collision : sumo::Simulation::getCollisions()) {
            if (collided_.insert(collision.collider + '\n' + collision.victim).second) {
                ++step.collisions;
            }
        }
        step.halting.fill(0);
        step.crossedStopLine.fill(0);
        for (const auto& [lane, movement] : approachLanes_) {
            step.halting[static_cast<std::size_t>(movement)] += sumo::Lane::getLastStepHaltingNumber(lane);
        }

        step.vehicles.clear();
        std::unordered_map<std::string, std::int32_t> onApproach;
        for (const std::string& id : sumo::Vehicle::getIDList()) {
            step.vehicles.push_back({id, sumo::Vehicle::getSpeed(id), sumo::Vehicle::getTimeLoss(id)});
            if (const auto lane = approachLanes_.find(sumo::Vehicle::getLaneID(id)); lane != approachLanes_.end()) {
                onApproach[id] = lane->second;
            } else if (const auto before = onApproach_.find(id); before != onApproach_.end()) {
                ++step.crossedStopLine[static_cast<std::size_t>(before->second)];
            }
        }
        onApproach_ = std::move(onApproach);

        step.pedestrians.clear();
        step.pedestriansArrived.clear();
        std::unordered_set<std::string> walking;
        for (const std::string& id : sumo::Person::getIDList()) {
            step.pedestrians.push_back({id, sumo::Person::getSpeed(id)});
            walking.insert(id);
        }
        for (const std::string& id : walking_) {
            if (!walking.contains(id)) {
                step.pedestriansArrived.push_back(id);
            }
        }
        walking_ = std::move(walking);
    }

    std::vector<SignalLink> links_;
    std::unordered_map<std::string, std::int32_t> approachLanes_;  // lane → MovementNumber
    std::unordered_map<std::string, std::int32_t> onApproach_;     // vehicle → its approach lane's movement
    std::unordered_set<std::string> walking_;
    std::unordered_set<std::string> collided_;  // "collider\nvictim" of every collision so far
    std::chrono::steady_clock::duration stepWall_{};
};

}  // namespace

std::unique_ptr<TrafficSimulator> CORVANE_START_SUMO(const TrafficSimulatorSettings& settings, std::string& problem) {
    try {
        return std::make_unique<SumoIntersection>(settings);
    } catch (const std::exception& failure) {
        problem = failure.what();
        try {
            sumo::Simulation::close();
        } catch (const std::exception&) {
            // Nothing was started.
        }
        return nullptr;
    }
}

}  // namespace corvane
