#include "settings/LoaderSteps.h"

#include <optional>

#include "settings/SettingsAccess.h"

namespace corvane {

void EnsureProgram(basINIRegistry& registry, int program) {
    const std::string programPath = KeyPath(SettingsKey::Program, program);
    // Nearly every start finds the program: a plain read settles that without asking for the
    // write lock, which another process may be holding. A lock not given in time already leaves
    // the program missing rather than waiting for it again.
    if (registry.RegKeyExists(HKEY_LOCAL_MACHINE, programPath) || registry.WriteLockHeldElsewhere()) {
        return;
    }
    basINIRegistry::Transaction transaction(registry);
    // Tested again under the write lock, so that two programs starting at once cannot both decide
    // the program is missing.
    if (registry.WriteLockHeldElsewhere() || registry.RegKeyExists(HKEY_LOCAL_MACHINE, programPath)) {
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

namespace {

// The configuration, relay and preview values the missing-values step writes when missing.
bool WrittenWhenMissing(const SettingDefinition& definition) {
    return (definition.key == SettingsKey::Root || definition.key == SettingsKey::COMPort ||
            definition.key == SettingsKey::Preview) &&
           !definition.optional;
}

bool AnyWrittenWhenMissingIsMissing(basINIRegistry& registry) {
    const basINIRegistry::ReadGroup oneLook(registry);
    for (const SettingDefinition& definition : AllSettings()) {
        if (WrittenWhenMissing(definition) &&
            !registry.RegValueExists(HKEY_LOCAL_MACHINE, KeyPathOf(definition), definition.name)) {
            return true;
        }
    }
    return false;
}

// The style as it stands in the store; a missing one is the empty result, 0, without a message.
std::int32_t StoredStyle(basINIRegistry& registry, const SettingDefinition& style) {
    const std::string path = KeyPathOf(style);
    const basINIRegistry::ReadGroup oneLook(registry);
    if (!registry.RegValueExists(HKEY_LOCAL_MACHINE, path, style.name)) {
        return 0;
    }
    return registry.GetRegValue(HKEY_LOCAL_MACHINE, path, style.name).ToLong();
}

}  // namespace

std::int32_t CheckMissingValues(basINIRegistry& registry) {
    const SettingDefinition& southboundLeft = Definition(Setting::TurnStyle, SBLeft);
    // As with the programs: the write lock is asked for only when something is missing, and not
    // again once it was not given in time.
    if (registry.WriteLockHeldElsewhere() || !AnyWrittenWhenMissingIsMissing(registry)) {
        return StoredStyle(registry, southboundLeft);
    }
    basINIRegistry::Transaction transaction(registry);
    if (registry.WriteLockHeldElsewhere()) {
        return StoredStyle(registry, southboundLeft);
    }
    std::int32_t southboundLeftStyle = 0;
    std::optional<SettingsKey> previousKey;
    for (const SettingDefinition& definition : AllSettings()) {
        if (!WrittenWhenMissing(definition)) {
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
