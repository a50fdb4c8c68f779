#pragma once

#include <cstdint>

#include "preview/PreviewHead.h"

// Which load switch drives each head of the simulated intersection, for the number of phases in
// use. With eight phases every head follows its own phase; with fewer, the heads of a phase not
// in use follow the phase that serves their movement, or nothing.

namespace corvane {

// Writes the LoadSwitchIndex of every vehicle head and of pedestrian heads 0 to 7 for 2, 3, 4 or
// 8 phases in use, and returns true; any other number changes nothing and gives false. Nothing
// else in the tables is touched.
//
// Three phases serve the north-south movements as four phases do (left turns Phase 1, through
// Phase 2) and give the east-west approaches to Phase 3 alone, so every head follows one of the
// load switches the controller window shows for three phases: Phase 1, 2, 3, Ped 2 and Ped 4.
bool AssignPreviewHeads(PreviewTables& tables, std::int32_t phasesInUse);

}  // namespace corvane
