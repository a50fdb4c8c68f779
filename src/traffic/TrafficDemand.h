#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "traffic/Movements.h"

// How much traffic comes to the intersection: vehicles per hour for each movement and
// pedestrians per hour for each crossing. Written as text, one rate per line:
//
//   # "#" starts a comment
//   southbound left 120        APPROACH TURN VEHICLES-PER-HOUR
//   north crossing 60          LEG crossing PEDESTRIANS-PER-HOUR
//
// A movement or crossing not named has no traffic; one named twice is an error.

namespace corvane {

struct TrafficDemand {
    std::array<double, kMovements> vehiclesPerHour{};
    std::array<double, kCrossings> pedestriansPerHour{};
};

// The most a single lane or crossing is asked to carry; more could never enter the network.
inline constexpr double kMostPerHour = 3600;

struct ParsedDemand {
    TrafficDemand demand;
    std::int64_t errorLine = 0;  // 0 when the whole text was read
    std::string error;
};

ParsedDemand ParseTrafficDemand(std::istream& in);

}  // namespace corvane
