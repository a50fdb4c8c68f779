#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The signal heads of the simulated intersection: which load switch drives each one, and how it
// is drawn. These tables outlive the intersection window, so its heads keep their assignment
// while it is closed.

namespace corvane {

struct PreviewHead {
    std::int32_t LoadSwitchIndex = 0;  // 0 to 11, -1 for none
    std::string HeadKind;              // "LEFT", "BALL" or "RIGHT"
    std::int32_t PositionPercent = 0;  // across the approach panel
    std::int32_t TurnStyle = 0;        // 0 to 5 for a turn head, -1 for a through head
};

// The heads' places in the tables: approach * kHeadsPerApproach + slot for a vehicle head,
// approach * kPedHeadsPerApproach + side for a pedestrian head.
enum class Approach : std::int32_t { Southbound, Westbound, Eastbound, Northbound };
inline constexpr std::int32_t kApproaches = 4;
inline constexpr std::int32_t kHeadsPerApproach = 4;
inline constexpr std::int32_t kPedHeadsPerApproach = 2;
enum HeadSlot : std::int32_t { LeftTurnHead, FirstThroughHead, SecondThroughHead, RightTurnHead };

inline constexpr std::size_t VehicleHeadIndex(Approach approach, HeadSlot slot) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(approach) * kHeadsPerApproach + slot);
}
inline constexpr std::size_t PedHeadIndex(Approach approach, std::int32_t side) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(approach) * kPedHeadsPerApproach + side);
}

struct PreviewTables {
    // Index = approach * 4 + slot; approaches Southbound, Westbound, Eastbound, Northbound;
    // slots left turn, two through heads, right turn.
    std::array<PreviewHead, 16> PreviewHeads;
    // Two per approach; only LoadSwitchIndex and PositionPercent are used.
    std::array<PreviewHead, 9> PreviewPedHeads;
};

}  // namespace corvane
