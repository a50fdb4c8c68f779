/*
 * Maps a stored palette slot number to its red, green and blue levels, using slot 0 for any number
 * that names no colour.
 */
#include "preview/PaletteColour.h"

namespace corvane {

Colour PaletteColour(const ColorPalette& palette, std::int32_t slot) {
    const bool named = slot >= 0 && static_cast<std::size_t>(slot) < palette.size() &&
                       !palette[static_cast<std::size_t>(slot)].ColorName.empty();
    // Slot 0 is read without a check, so the palette must hold at least one slot.
    const PaletteColor& colour = palette[named ? static_cast<std::size_t>(slot) : 0];
    return {static_cast<std::uint8_t>(colour.RedLevel), static_cast<std::uint8_t>(colour.GreenLevel),
            static_cast<std::uint8_t>(colour.BlueLevel)};
}

}  // namespace corvane
