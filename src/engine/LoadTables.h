#pragma once

#include "engine/ControllerTables.h"
#include "settings/basINIRegistry.h"

// Copying the settings the controller keeps in memory from the store into its tables. A missing
// value reads as 0, off or "".

namespace corvane {

// Ring orders, flasher circuits and flash colours of the phases, and the pedestrian
// auto-include flags.
void LoadSettings(basINIRegistry& registry, ControllerTables& tables);

// The days, start time and flash flag of programs 0 to 12 into the schedule table.
void LoadProgramming(basINIRegistry& registry, ControllerTables& tables);

// Fills the fixed fields of the twelve load switches (name, number, index) and reads their flash
// colours and flasher circuits again from the store. Odd phases and pedestrian heads always
// flash red, whatever the store says. State, AutoInclude, Called and Flashing stay as they are.
void InitLoadSwitches(ControllerTables& tables, basINIRegistry& registry);

}  // namespace corvane
