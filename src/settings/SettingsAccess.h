#pragma once

#include <string>
#include <string_view>

#include "settings/SettingValue.h"
#include "settings/SettingsSchema.h"
#include "settings/basINIRegistry.h"

// Reading a setting by its definition, from the key the schema puts it in.

namespace corvane {

// A configuration, relay or preview setting.
inline SettingValue ReadSetting(basINIRegistry& registry, Setting setting, int number = 0) {
    const SettingDefinition& definition = Definition(setting, number);
    return registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition), definition.name);
}

// A value of the key of timing program `program`: "StartTime", "Days" or "Flash".
inline SettingValue ReadProgramSetting(basINIRegistry& registry, Setting setting, int program) {
    const SettingDefinition& definition = Definition(setting);
    return registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition, program), definition.name);
}

// A value the controller times or schedules by, from `keyPath`: the stored text when the
// settings allow it, the empty result when it is missing (or cannot be read); any other text is
// replaced by `fallback`, and the operator is told once per value and run.
inline SettingValue ReadAllowedValue(basINIRegistry& registry, const SettingDefinition& definition,
                                     std::string_view keyPath, std::string_view fallback) {
    const SettingValue stored = registry.GetRegValue(HKEY_LOCAL_MACHINE, keyPath, definition.name);
    if (stored.IsEmpty() || definition.allowed.Allows(stored.Text())) {
        return stored;
    }
    registry.ReportUnusableValue(keyPath, definition.name, stored.Text(), fallback);
    return SettingValue(std::string(fallback));
}

// A configuration setting through ReadAllowedValue, its default standing in for a text that is
// not allowed.
inline SettingValue ReadAllowedSetting(basINIRegistry& registry, Setting setting, int number = 0) {
    const SettingDefinition& definition = Definition(setting, number);
    return ReadAllowedValue(registry, definition, KeyPathOf(definition), definition.defaultValue);
}

// "StartTime" or "Days" of timing program `program` through ReadAllowedValue, the program's own
// default standing in for a text that is not allowed.
inline SettingValue ReadAllowedProgramSetting(basINIRegistry& registry, Setting setting, int program) {
    const SettingDefinition& definition = Definition(setting);
    return ReadAllowedValue(registry, definition, KeyPathOf(definition, program),
                            DefaultsOfProgram(program).Of(setting));
}

// The device file of COM port `port`: an administrator's "COM<n>Device" when present, else the
// default; "" for a port other than COM1 and COM2.
inline std::string PortDevice(basINIRegistry& registry, int port) {
    const SettingDefinition* device = FindDefinition(Setting::PortDevice, port);
    if (device == nullptr) {
        return {};
    }
    const std::string key = KeyPathOf(*device);
    const basINIRegistry::ReadGroup oneLook(registry);
    if (!registry.RegValueExists(HKEY_LOCAL_MACHINE, key, device->name)) {
        return device->defaultValue;
    }
    return registry.GetRegValue(HKEY_LOCAL_MACHINE, key, device->name).Text();
}

}  // namespace corvane
