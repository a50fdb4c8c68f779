#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "preview/PreviewHead.h"

// The traffic of the intersection: twelve vehicle movements (a turn from one approach) and four
// pedestrian crossings (one over each leg). Approaches are numbered as the simulated
// intersection's head tables number them, so a movement finds its signal head there.

namespace corvane {

enum class Turn : std::int32_t { Left, Through, Right };
inline constexpr std::int32_t kTurns = 3;

struct Movement {
    Approach approach = Approach::Southbound;
    Turn turn = Turn::Through;
    friend bool operator==(const Movement&, const Movement&) = default;
};

inline constexpr std::int32_t kMovements = kApproaches * kTurns;

// Movements are numbered approach by approach, left, through, right: 0 is southbound left.
inline constexpr std::int32_t MovementNumber(Movement movement) {
    return static_cast<std::int32_t>(movement.approach) * kTurns + static_cast<std::int32_t>(movement.turn);
}
inline constexpr Movement MovementOfNumber(std::int32_t number) {
    return {static_cast<Approach>(number / kTurns), static_cast<Turn>(number % kTurns)};
}

// The leg a crossing goes over.
enum class Leg : std::int32_t { North, East, South, West };
inline constexpr std::int32_t kCrossings = 4;

// "southbound", "westbound", "eastbound", "northbound".
std::string_view ApproachName(Approach approach);
// "left", "through", "right".
std::string_view TurnName(Turn turn);
// "north", "east", "south", "west".
std::string_view LegName(Leg leg);
// "southbound left", …
std::string MovementName(Movement movement);
// "north crossing", …
std::string CrossingName(Leg leg);

std::optional<Approach> ApproachNamed(std::string_view name);
std::optional<Turn> TurnNamed(std::string_view name);
std::optional<Leg> LegNamed(std::string_view name);

// The approach whose through traffic passes alongside a crossing: pedestrians on the crossing
// over the east leg walk beside the northbound lanes (traffic keeps right), and so on.
Approach ApproachAlongside(Leg leg);

}  // namespace corvane
