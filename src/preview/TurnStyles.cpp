/*
 * Translates between the settings window's tab order of approaches (Northbound, Westbound,
 * Eastbound, Southbound) and the head tables' order (Southbound, Westbound, Eastbound, Northbound)
 * for the eight turn heads, and loads their stored styles into the tables.
 */
#include "preview/TurnStyles.h"

#include <array>

#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

// The approaches in tab order.
constexpr std::array<Approach, kApproachCount> kTableApproach = {Approach::Northbound, Approach::Westbound,
                                                                 Approach::Eastbound, Approach::Southbound};

}  // namespace

TurnHead TurnHeadOf(TurnSide side, int approach) {
    // Two keys per tab counted from NBLeft, left before right: tab 1's right head is NBLeft + 3.
    return static_cast<TurnHead>(NBLeft + 2 * approach + static_cast<int>(side));
}

std::size_t PreviewHeadIndex(TurnHead head) {
    // For NBLeft + 3, approach 1 is Westbound and the side is right, giving record 1 * 4 + 3 = 7;
    // an approach past 3 makes at() throw std::out_of_range.
    const int approach = (head - NBLeft) / 2;
    const bool right = (head - NBLeft) % 2 == 1;
    return VehicleHeadIndex(kTableApproach.at(static_cast<std::size_t>(approach)),
                            right ? RightTurnHead : LeftTurnHead);
}

void ReadTurnStyles(basINIRegistry& registry, PreviewTables& tables) {
    const basINIRegistry::ReadGroup oneLook(registry);
    for (int head = NBLeft; head <= SBRight; ++head) {
        tables.PreviewHeads.at(PreviewHeadIndex(static_cast<TurnHead>(head))).TurnStyle =
            ReadSetting(registry, Setting::TurnStyle, head).ToLong();
    }
}

std::string TurnStyleArtworkName(std::int32_t style) {
    return "turnstyle-" + std::to_string(style);
}

}  // namespace corvane
