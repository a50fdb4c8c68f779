#include "settings/LoaderSteps.h"

#include <optional>

#include "settings/SettingsAccess.h"

namespace corvane {

void EnsureProgram(basINIRegistry& registry, int program) {
    const std::string programPath = KeyPath(SettingsKey::Program, program);
    // The existence test runs inside the group, under the write lock, so that two programs
    // starting at once cannot both decide the program is missing.
    basINIRegistry::Transaction transaction(registry);
    if (registry.RegKeyExists(HKEY_LOCAL_MACHINE, programPath)) {
        transaction.Commit();
        return;
    }
    registry.CreateRegKey(HKEY_LOCAL_MACHINE, programPath);
    const ProgramDefaults defaults = DefaultsOfProgram(program);
    registry.SetRegValue(HKEY_LOCAL_MACHINE, programPath, Definition(Setting::Flash).name, defaults.flash);
    registry.SetRegValue(HKEY_LOCAL_MACHINE, programPath, Definition(Setting::StartTime).name, defaults.startTime);
    registry.SetRegValue(HKEY_LOCAL_MACHINE, programPath, Definition(Setting::Days).name, defaults.days);
    for (int phase = 1; phase <= kPhaseCount; ++phase) {
        const std::string phasePath = KeyPath(SettingsKey::ProgramPhase, program, phase);
        registry.CreateRegKey(HKEY_LOCAL_MACHINE, phasePath);
        for (const SettingDefinition& definition : AllSettings()) {
            if (definition.key == SettingsKey::ProgramPhase) {
                registry.SetRegValue(HKEY_LOCAL_MACHINE, phasePath, definition.name, definition.defaultValue);
            }
        }
    }
    transaction.Commit();
}

std::int32_t CheckMissingValues(basINIRegistry& registry) {
    const SettingDefinition& southboundLeft = Definition(Setting::TurnStyle, SBLeft);
    basINIRegistry::Transaction transaction(registry);
    std::int32_t southboundLeftStyle = 0;
    std::optional<SettingsKey> previousKey;
    for (const SettingDefinition& definition : AllSettings()) {
        if ((definition.key != SettingsKey::Root && definition.key != SettingsKey::COMPort &&
             definition.key != SettingsKey::Preview) ||
            definition.optional) {
            continue;
        }
        const std::string path = KeyPathOf(definition);
        // The configuration key exists once program 0 does; the relay and preview keys are
        // created here, because a value is only ever written into an existing key.
        if (definition.key != previousKey && definition.key != SettingsKey::Root &&
            !registry.RegKeyExists(HKEY_LOCAL_MACHINE, path)) {
            registry.CreateRegKey(HKEY_LOCAL_MACHINE, path);
        }
        previousKey = definition.key;
        if (!registry.RegValueExists(HKEY_LOCAL_MACHINE, path, definition.name)) {
            registry.SetRegValue(HKEY_LOCAL_MACHINE, path, definition.name, definition.defaultValue);
        }
        if (&definition == &southboundLeft) {
            southboundLeftStyle = registry.GetRegValue(HKEY_LOCAL_MACHINE, path, definition.name).ToLong();
        }
    }
    transaction.Commit();
    return southboundLeftStyle;
}

void WriteMissingDefaults(basINIRegistry& registry) {
    for (int program = 0; program < kProgramCount; ++program) {
        EnsureProgram(registry, program);
    }
    CheckMissingValues(registry);
}

}  // namespace corvane
