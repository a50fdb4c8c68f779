#include "preview/TurnStyles.h"

#include <array>

#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

// The approach's place in PreviewHeads, for the approaches in tab order.
constexpr std::array<std::size_t, kApproachCount> kTableApproach = {3, 1, 2, 0};
constexpr std::size_t kHeadsPerApproach = 4;
constexpr std::size_t kRightTurnSlot = 3;

}  // namespace

TurnHead TurnHeadOf(TurnSide side, int approach) {
    return static_cast<TurnHead>(NBLeft + 2 * approach + static_cast<int>(side));
}

std::size_t PreviewHeadIndex(TurnHead head) {
    const int approach = (head - NBLeft) / 2;
    const bool right = (head - NBLeft) % 2 == 1;
    return kTableApproach.at(static_cast<std::size_t>(approach)) * kHeadsPerApproach + (right ? kRightTurnSlot : 0);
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
