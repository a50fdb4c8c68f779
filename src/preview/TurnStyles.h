#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "preview/PreviewHead.h"
#include "settings/SettingsSchema.h"
#include "settings/basINIRegistry.h"

// The styles of the simulated intersection's eight turn heads: where each head's style is
// stored, which record of the head tables it is, and the picture that shows each style. A head
// takes styles 0 to 5: 0 to 2 a three-section head of its own (three arrows; a red ball over
// two arrows; red and yellow balls over a green arrow), 3 a green arrow under the through head,
// 4 a yellow and a green arrow under it, 5 a cluster sharing the through head's red ball.

namespace corvane {

inline constexpr int kTurnStyleCount = 6;

// The approaches in the order the settings window's tabs show them, and the two turn heads of
// each.
inline constexpr int kApproachCount = 4;  // 0 Northbound, 1 Westbound, 2 Eastbound, 3 Southbound
enum class TurnSide : int { Left = 0, Right = 1 };

// The stored style of the turn head on `side` of `approach` (0 to 3, in tab order).
TurnHead TurnHeadOf(TurnSide side, int approach);

// The head's record in PreviewHeads, whose approaches run Southbound, Westbound, Eastbound,
// Northbound: "SBLeft" is head 0, "SBRight" head 3, ... "NBRight" head 15.
std::size_t PreviewHeadIndex(TurnHead head);

// Reads the eight stored styles into the TurnStyle of the turn heads of `tables`; a missing or
// unreadable value, or one that is not a number, is style 0.
void ReadTurnStyles(basINIRegistry& registry, PreviewTables& tables);

// The name of the picture that shows style `style`: "turnstyle-0" to "turnstyle-5".
std::string TurnStyleArtworkName(std::int32_t style);

}  // namespace corvane
