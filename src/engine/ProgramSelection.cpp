/*
 * Picks the timing program for a minute of the week by laying each program's start time on every
 * weekday set in its Days mask. MinuteOfWeek counts minutes from 00:00 of day 0.
 */
#include "engine/ProgramSelection.h"

namespace corvane {
namespace {

constexpr std::int32_t kMinutesPerDay = 1440;

}  // namespace

std::int32_t MinuteOfWeek(const TimeOfDay& time, std::int32_t dayIndex) {
    return dayIndex * kMinutesPerDay + time.Hour * 60 + time.Minute;
}

std::int32_t ProgramForMinuteOfWeek(const std::array<ProgramSchedule, 13>& programs, std::int32_t now) {
    // best tracks the latest start at or before now; latest tracks the week's latest start overall
    // and is used when now comes before every start.
    std::int32_t best = -1, bestMinute = 0, latest = 0, latestMinute = 0;
    for (std::int32_t program = 1; program <= 12; ++program) {
        const ProgramSchedule& entry = programs[static_cast<std::size_t>(program)];
        // A start time that is no minute of the day makes no entry; counted into the week it
        // could even overflow.
        if (entry.StartTime < 0 || entry.StartTime >= kMinutesPerDay) {
            continue;
        }
        for (std::int32_t day = 0; day < 7; ++day) {
            if ((entry.Days & (1 << day)) == 0) {
                continue;
            }
            const std::int32_t minute = day * kMinutesPerDay + entry.StartTime;
            // Strict comparisons keep the lowest program at a tied minute, and since bestMinute
            // starts at 0 an entry at minute 0 never wins. For example, a Monday 06:00 entry is
            // minute 1440 + 360 = 1800 and is chosen for any now from 1800 up to the next later
            // start.
            if (minute > bestMinute && minute <= now) {
                best = program;
                bestMinute = minute;
            }
            if (minute > latestMinute) {
                latest = program;
                latestMinute = minute;
            }
        }
    }
    if (best > 0) {
        return best;
    }
    return latest > 0 ? latest : 0;
}

}  // namespace corvane
