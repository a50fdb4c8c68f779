/*
 * Copies settings from the store into the controller tables: ring orders, each phase's flasher
 * circuit and flash colour, the pedestrian auto-include flags, the program schedule, and the fixed
 * name, number and panel index of each load switch.
 */
#include "engine/LoadTables.h"

#include "engine/modFunctions.h"
#include "settings/SettingsAccess.h"

namespace corvane {

void LoadSettings(basINIRegistry& registry, ControllerTables& tables) {
    tables.Rings[0].Order = ReadAllowedSetting(registry, Setting::RingOrder, 1).ToLong();
    tables.Rings[1].Order = ReadAllowedSetting(registry, Setting::RingOrder, 2).ToLong();
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        tables.Phases[static_cast<std::size_t>(phase - 1)].FlashCircuit =
            ReadSetting(registry, Setting::PhaseFlashCircuit, phase).ToLong();
    }
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        tables.Phases[static_cast<std::size_t>(phase - 1)].FlashColor =
            ReadSetting(registry, Setting::PhaseFlashColor, phase).Text();
    }
    for (std::size_t ped = 0; ped < tables.Peds.size(); ++ped) {
        // Pedestrian head j serves even phase 2j + 2, so its flag is read under that phase: head 0
        // under phase 2, head 3 under phase 8.
        tables.Peds[ped].AutoInclude =
            ReadSetting(registry, Setting::AutoIncludePed, 2 * static_cast<int>(ped) + 2).ToFlag();
    }
}

void LoadProgramming(basINIRegistry& registry, ControllerTables& tables) {
    // Programs are numbered from 0, so each entry's table index is also its program number.
    for (int program = 0; program < kProgramCount; ++program) {
        ProgramSchedule& entry = tables.Programs[static_cast<std::size_t>(program)];
        entry.Program = program;
        entry.Days = ReadAllowedProgramSetting(registry, Setting::Days, program).ToLong();
        entry.StartTime = ReadAllowedProgramSetting(registry, Setting::StartTime, program).ToLong();
        entry.Flash = ReadProgramSetting(registry, Setting::Flash, program).ToFlag();
    }
}

void InitLoadSwitches(ControllerTables& tables, basINIRegistry& registry) {
    for (std::int32_t k = 1; k <= kPhaseCount; ++k) {
        LoadSwitch& phase = tables.Phases[static_cast<std::size_t>(k - 1)];
        phase.Name = "Phase";
        phase.Number = k;
        // A phase's index is its panel position, k - 1, and the pedestrian heads follow from
        // kFirstPedLoadSwitch, the same split LayoutLoadSwitches uses to pick a record for each
        // panel.
        phase.Index = k - 1;
        phase.FlashColor = IsTrue(IsOdd(k)) ? "R" : ReadSetting(registry, Setting::PhaseFlashColor, k).Text();
        phase.FlashCircuit = ReadSetting(registry, Setting::PhaseFlashCircuit, k).ToLong();
    }
    for (std::int32_t j = 0; j < 4; ++j) {
        LoadSwitch& ped = tables.Peds[static_cast<std::size_t>(j)];
        ped.Name = "Ped";
        ped.Number = 2 * j + 2;
        ped.Index = j + kFirstPedLoadSwitch;
        ped.FlashColor = "R";
        ped.FlashCircuit = ReadSetting(registry, Setting::PedFlashCircuit, ped.Number).ToLong();
    }
}

}  // namespace corvane
