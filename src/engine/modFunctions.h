#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/CenterForm.h"
#include "settings/Flag.h"

// Small routines shared by the engine, the loader and the windows. CenterForm lives with the
// forms (controls/CenterForm.h), so that windows below the engine centre themselves too.

namespace corvane {

struct TimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// True for odd numbers, negative ones included; decides left-turn (odd) from through phases.
Flag IsOdd(std::int32_t n);

// Minutes after midnight of a time of day; seconds are ignored.
std::int32_t MinutesOfDay(const TimeOfDay& t);

// The time of day `m` minutes after midnight, for 0 <= m <= 1439; other values name no time of
// day and give nothing.
std::optional<TimeOfDay> MinutesToTime(std::int32_t m);

// The text in capitals, as the status window shows its captions.
std::string UpperCase(std::string text);

}  // namespace corvane
