#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A colour as the windows use it, red, green and blue from 0 to 255.

namespace corvane {

struct Colour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    bool operator==(const Colour&) const = default;

    // A colour written as the system writes colours: &H00BBGGRR, blue in the high byte.
    static constexpr Colour FromBgr(std::uint32_t bgr) {
        return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
                static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
    }

    // "RRGGBB" in capital hexadecimal digits.
    std::string Hex() const {
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", Red, Green, Blue);
        return text;
    }
};

namespace Colours {
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Red = Colour::FromBgr(0x000000FF);
inline constexpr Colour Yellow = Colour::FromBgr(0x0000FFFF);
inline constexpr Colour Green = Colour::FromBgr(0x0000C000);
inline constexpr Colour Orange = Colour::FromBgr(0x000080FF);
inline constexpr Colour LightGrey = Colour::FromBgr(0x00C0C0C0);
// The face of buttons, frames and windows.
inline constexpr Colour ButtonFace = Colour::FromBgr(0x00F0F0F0);
inline constexpr Colour WindowText = Black;
}  // namespace Colours

}  // namespace corvane
