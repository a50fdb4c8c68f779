/*
 * Formats a count of ten-thousandths as a decimal with a chosen number of places.
 */
#include "engine/FixedDecimal.h"

#include <cstdlib>

namespace corvane {

std::string FixedDecimal::Format(int decimals) const {
    if (decimals < 0) {
        decimals = 0;
    } else if (decimals > 4) {
        decimals = 4;
    }
    std::int64_t divisor = 1;
    // The divisor is 10 to the power of the dropped places: 10000 for 0 places, 1 for 4.
    for (int i = decimals; i < 4; ++i) {
        divisor *= 10;
    }
    // Round the magnitude to the requested places, halves away from zero.
    const bool negative = raw_ < 0;
    // Unsigned negation keeps the smallest 64-bit value from overflowing.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(raw_) : raw_;
    const std::uint64_t udivisor = static_cast<std::uint64_t>(divisor);
    std::uint64_t units = magnitude / udivisor;
    const std::uint64_t remainder = magnitude % udivisor;
    // With raw 25000 and 0 places, units 2 and remainder 5000 round up to "3".
    if (remainder * 2 >= udivisor) {
        ++units;
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // The sign is written only when something nonzero remains, so -0.00001 prints "0".
    std::string text = (negative && units != 0) ? "-" : "";
    text += std::to_string(units / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(units % scale);
        text += '.';
        // The fraction is zero-padded: raw -1000 with 4 places gives "-0.1000".
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

}  // namespace corvane
