#pragma once

#include <cstdint>
#include <span>

// The flash colours of the through phases 2, 4, 6 and 8 (left-turn phases always flash red).
// Phases 2 and 6 flash alike, and so do phases 4 and 8; at most one of the two pairs flashes
// yellow. Choosing a colour for one phase sets others with it; each of those choices brings its
// own rule in turn, and together they end where all four phases agree.

namespace corvane {

enum class FlashColour { Red, Yellow };

struct FlashColourChoice {
    std::int32_t phase;  // 2, 4, 6 or 8
    FlashColour colour;
    bool operator==(const FlashColourChoice&) const = default;
};

// What choosing `choice` also sets, in the order it sets them; nothing for any other phase.
std::span<const FlashColourChoice> AlsoSet(FlashColourChoice choice);

}  // namespace corvane
