/*
 * Implements the shared helpers: the odd test, minute conversions in both directions, and
 * upper-casing.
 */
#include "engine/modFunctions.h"

#include <cctype>
#include <cmath>

namespace corvane {

Flag IsOdd(std::int32_t n) {
    // Halving by 2.0 keeps the sign, so -3 gives -1.5, which is not whole, and counts as odd.
    const double half = n / 2.0;
    return ToFlag(half != std::floor(half));
}

std::int32_t MinutesOfDay(const TimeOfDay& t) {
    return t.Hour * 60 + t.Minute;
}

std::optional<TimeOfDay> MinutesToTime(std::int32_t m) {
    if (m < 0 || m > 23 * 60 + 59) {
        return std::nullopt;
    }
    // For example, 125 gives 2:05:00.
    return TimeOfDay{m / 60, m % 60, 0};
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace corvane
