#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "traffic/Movements.h"

// What the traffic simulation shows after one of its steps: the vehicles and pedestrians in the
// network, who came and went, the queues and the collisions.

namespace corvane {

struct TrafficStep {
    struct Vehicle {
        std::string id;
        double speed = 0;     // m/s
        double timeLoss = 0;  // s lost so far against driving at the desired speed throughout
    };
    struct Pedestrian {
        std::string id;
        double speed = 0;  // m/s
    };

    double seconds = 0;  // the simulation's time after the step
    std::vector<Vehicle> vehicles;
    std::vector<std::string> departed;  // vehicles that entered the network in the step
    std::vector<std::string> arrived;   // vehicles that left it
    std::vector<Pedestrian> pedestrians;
    std::vector<std::string> pedestriansArrived;
    // Vehicles standing on each movement's approach lanes, and those that crossed its stop line
    // in the step, by MovementNumber.
    std::array<std::int32_t, kMovements> halting{};
    std::array<std::int32_t, kMovements> crossedStopLine{};
    std::int32_t collisions = 0;  // collisions that began in the step
};

}  // namespace corvane
