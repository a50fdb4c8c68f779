#pragma once

#include <string>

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
