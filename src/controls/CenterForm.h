#pragma once

#include <cstdint>

#include "controls/Form.h"

// Centring a window on the screen, which every window does when it loads or gets the focus.

namespace corvane {

// A window's place and size in twips (1/1440 inch).
using FormGeometry = TwipsRect;

struct ScreenSize {
    std::int32_t Width = 0;   // twips
    std::int32_t Height = 0;  // twips
};

// Puts the window in the middle of the screen; halves round to the even neighbour, and a window
// larger than the screen gets a negative position.
void CenterForm(FormGeometry& w, const ScreenSize& screen);
void CenterForm(Form& form, const ScreenSize& screen);

}  // namespace corvane
