#pragma once

#include <cstdint>

// The twelve load switches of the cabinet, by number: 0 to 7 drive Phase 1 to Phase 8 and 8 to
// 11 drive the pedestrian heads Ped 2, Ped 4, Ped 6 and Ped 8; -1 means none. The controller,
// the relay assignment and the simulated intersection all name load switches this way.

namespace corvane {

inline constexpr std::int32_t kLoadSwitchCount = 12;
inline constexpr std::int32_t kFirstPedLoadSwitch = 8;

}  // namespace corvane
