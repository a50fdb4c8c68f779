/*
 * Turns the approach, turn and crossing-leg enums into names and back through fixed tables indexed
 * by the enum's value, so each table's order must follow its enum's order. The names also build
 * movement and crossing labels. Looking up a name returns nothing when the name is unknown.
 */
#include "traffic/Movements.h"

namespace corvane {
namespace {

constexpr std::array<std::string_view, kApproaches> kApproachNames = {"southbound", "westbound", "eastbound",
                                                                      "northbound"};
constexpr std::array<std::string_view, kTurns> kTurnNames = {"left", "through", "right"};
constexpr std::array<std::string_view, kCrossings> kLegNames = {"north", "east", "south", "west"};

// Searches the table in order for an exact, case-sensitive match and casts the index back to the
// enum: "north" finds a leg, but "North" gives nothing.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view ApproachName(Approach approach) {
    return kApproachNames[static_cast<std::size_t>(approach)];
}
std::string_view TurnName(Turn turn) {
    return kTurnNames[static_cast<std::size_t>(turn)];
}
std::string_view LegName(Leg leg) {
    return kLegNames[static_cast<std::size_t>(leg)];
}

// The approach's name and the turn's name joined by a space, such as "eastbound right".
std::string MovementName(Movement movement) {
    return std::string(ApproachName(movement.approach)) + " " + std::string(TurnName(movement.turn));
}

// Such as "north crossing".
std::string CrossingName(Leg leg) {
    return std::string(LegName(leg)) + " crossing";
}

std::optional<Approach> ApproachNamed(std::string_view name) {
    return Named<Approach>(kApproachNames, name);
}
std::optional<Turn> TurnNamed(std::string_view name) {
    return Named<Turn>(kTurnNames, name);
}
std::optional<Leg> LegNamed(std::string_view name) {
    return Named<Leg>(kLegNames, name);
}

// Indexed in kLegNames order: the leg named north gives Westbound, east gives Northbound, south
// gives Eastbound and west gives Southbound.
Approach ApproachAlongside(Leg leg) {
    constexpr std::array<Approach, kCrossings> kAlongside = {Approach::Westbound, Approach::Northbound,
                                                             Approach::Eastbound, Approach::Southbound};
    return kAlongside[static_cast<std::size_t>(leg)];
}

}  // namespace corvane
