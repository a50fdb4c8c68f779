#pragma once

#include <cstdint>

#include "settings/basINIRegistry.h"

// The start-up loader's work on the store: bring it into a usable state. Defaults are written only
// where values are missing, never over existing ones. A failing store operation shows its message
// and the step goes on; each step's writes land together or not at all.

namespace corvane {

// Creates timing program `program` (0 to 12) whole with its defaults when its key is missing.
// An existing program is left exactly as it is, even when it lacks values.
void EnsureProgram(basINIRegistry& registry, int program);

// Writes every missing configuration, relay and preview default, creating the COMPort and
// Preview keys when missing. Returns the southbound left-turn head's style as it then stands in
// the store, for the simulated intersection's tables.
std::int32_t CheckMissingValues(basINIRegistry& registry);

// The store as after the program's first start: every missing timing program and default.
void WriteMissingDefaults(basINIRegistry& registry);

}  // namespace corvane
