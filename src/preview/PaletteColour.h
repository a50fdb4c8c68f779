#pragma once

#include <cstdint>

#include "controls/Colour.h"
#include "settings/ColorPalette.h"

// The colour a stored palette slot number stands for, as the simulated intersection paints its
// housings and poles with it.

namespace corvane {

// The colour of palette slot `slot`. A number that names no colour of the palette (outside its
// slots, or one of its empty slots; only an outside edit of the store gives one) stands for slot
// 0, Battleship Grey: a housing or pole keeps a colour the Preview Settings window can name.
Colour PaletteColour(const ColorPalette& palette, std::int32_t slot);

}  // namespace corvane
