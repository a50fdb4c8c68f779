/*
 * Builds the table of setting definitions once, on the first call of AllSettings, and answers
 * lookups, key paths, allowed-text checks and program defaults from it. Choices, Range, AnyText
 * and RangeWithFractions fill AllowedValues in its field order. BuildSettings appends definitions
 * grouped by key: root, COMPort, Preview, then program and phase values. This keeps each key's
 * definitions next to each other, which the loader's previous-key test relies on. Definition and
 * FindDefinition search that table by setting and number, and KeyPath builds a path under
 * SettingsRoot.
 */
#include "settings/SettingsSchema.h"

#include <cstdlib>
#include <iostream>

#include "settings/SettingValue.h"
#include "settings/basINIRegistry.h"

namespace corvane {
namespace {

// Minimum and maximum stay 0 unused, because Allows consults a non-empty choice list before any
// range.
AllowedValues Choices(std::vector<std::string> choices) {
    return {std::move(choices), 0, 0, false};
}
AllowedValues Range(std::int32_t minimum, std::int32_t maximum) {
    return {{}, minimum, maximum, false};
}
AllowedValues AnyText() {
    return {{}, 0, 0, true};
}
// The fifth field is fractions, so the text may carry digits after a point.
AllowedValues RangeWithFractions(std::int32_t minimum, std::int32_t maximum) {
    return {{}, minimum, maximum, false, true};
}

// Stored flags are the texts "1" and "0", matching Flag.h.
const AllowedValues kOnOff = Choices({"1", "0"});

// Digits without a leading zero (or a lone "0"), then optionally a point and more digits.
bool IsPlainDecimal(std::string_view text) {
    // When there is no point, the fraction part stands in as "0", so a plain "12" passes. "12.5"
    // and "0.5" pass, while "012", "5." and "-1" fail.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "0" : text.substr(point + 1);
    auto digitsOnly = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digitsOnly(whole) && digitsOnly(fraction) && (whole.size() == 1 || whole.front() != '0');
}

std::vector<SettingDefinition> BuildSettings() {
    std::vector<SettingDefinition> all;
    auto add = [&all](SettingsKey key, Setting setting, int number, std::string name, std::string defaultValue,
                      AllowedValues allowed) {
        all.push_back({key, setting, number, std::move(name), std::move(defaultValue), std::move(allowed)});
    };
    const auto root = SettingsKey::Root;

    // Even phases also get pedestrian values, so phase 2 adds Ped2FlashColor and Ped2FlashCircuit
    // before Phase2FlashColor and Phase2FlashCircuit. Phases 1 and 5 default to yellow and the
    // rest to red. Odd phases default to circuit 1 and even phases to circuit 2.
    for (int i = 1; i <= kPhaseCount; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 0) {
            add(root, Setting::PedFlashColor, i, "Ped" + n + "FlashColor", "R", Choices({"R"}));
            add(root, Setting::PedFlashCircuit, i, "Ped" + n + "FlashCircuit", "2", Choices({"1", "2"}));
        }
        add(root, Setting::PhaseFlashColor, i, "Phase" + n + "FlashColor", (i == 1 || i == 5) ? "Y" : "R",
            Choices({"R", "Y"}));
        add(root, Setting::PhaseFlashCircuit, i, "Phase" + n + "FlashCircuit", i % 2 ? "1" : "2", Choices({"1", "2"}));
    }
    for (int ped = 2; ped <= kPhaseCount; ped += 2) {
        add(root, Setting::AutoIncludePed, ped, "AutoIncludePed" + std::to_string(ped), "1", kOnOff);
    }
    add(root, Setting::RingOrder, 1, "Ring1Order", "1234", Choices({"1234", "1243", "2134", "2143"}));
    add(root, Setting::RingOrder, 2, "Ring2Order", "5678", Choices({"5678", "5687", "6578", "6587"}));
    add(root, Setting::PhasesInUse, 0, "PhasesInUse", "8", Choices({"2", "3", "4", "8"}));
    // Each family gets members 1, 3, 5 and 7, numbered by the odd phase; for example, odd 3 of the
    // yellow family is "Flash3RedOn4Yellow".
    for (const auto& [setting, colour] :
         {std::pair{Setting::FlashRedOnGreen, "Green"}, std::pair{Setting::FlashRedOnYellow, "Yellow"}}) {
        for (int odd = 1; odd < kPhaseCount; odd += 2) {
            add(root, setting, odd, "Flash" + std::to_string(odd) + "RedOn" + std::to_string(odd + 1) + colour, "1",
                kOnOff);
        }
    }
    add(root, Setting::FlashDontWalkOnGreen, 0, "FlashDontWalkOnGreen", "1", kOnOff);
    add(root, Setting::FlashDontWalkOnYellow, 0, "FlashDontWalkOnYellow", "1", kOnOff);
    add(root, Setting::ColorMode, 0, "ColorMode", "3", Choices({"2", "3"}));

    const auto port = SettingsKey::COMPort;
    add(port, Setting::Port, 0, "Port", "1", Range(0, 2));
    add(port, Setting::PhaseA, 0, "PhaseA", "2", Range(-1, 7));
    add(port, Setting::PhaseB, 0, "PhaseB", "4", Range(-1, 7));
    add(port, Setting::PedA, 0, "PedA", "8", Choices({"-1", "8", "9", "10", "11"}));
    // COM1 defaults to "/dev/ttyS0" and COM2 to "/dev/ttyS1".
    for (int com = 1; com <= 2; ++com) {
        add(port, Setting::PortDevice, com, "COM" + std::to_string(com) + "Device",
            "/dev/ttyS" + std::to_string(com - 1), AnyText());
        // Set after the push because add has no parameter for it. It marks the device just added
        // as optional, which keeps the loader from writing it.
        all.back().optional = true;
    }

    const auto preview = SettingsKey::Preview;
    add(preview, Setting::RYGHousingColor, 0, "RYGHousingColor", "1", Range(0, 5));
    add(preview, Setting::PedHousingColor, 0, "PedHousingColor", "2", Range(0, 5));
    add(preview, Setting::SupportPoleColor, 0, "SupportPoleColor", "3", Range(0, 5));
    const char* turnHeads[] = {"NBLeft", "NBRight", "WBLeft", "WBRight", "EBLeft", "EBRight", "SBLeft", "SBRight"};
    // TurnHead starts at 1, so head - NBLeft indexes the names from 0, while the stored number
    // stays the enum value, 1 to 8.
    for (int head = NBLeft; head <= SBRight; ++head) {
        add(preview, Setting::TurnStyle, head, turnHeads[head - NBLeft], "0", Range(0, 5));
    }
    add(preview, Setting::TurnSignalSignage, 0, "TurnSignalSignage", "1", Choices({"0", "1"}));

    const auto program = SettingsKey::Program;
    // Program values have no default here; DefaultsOfProgram supplies them per program.
    add(program, Setting::Flash, 0, "Flash", "", Choices({"0", "1"}));
    add(program, Setting::StartTime, 0, "StartTime", "", Range(0, 1439));
    add(program, Setting::Days, 0, "Days", "", Range(0, 127));

    const auto phase = SettingsKey::ProgramPhase;
    const char* intervalDefaults[] = {"4", "3", "1", "2", "1"};
    // The value names are the interval codes "1" to "5", with defaults taken by index from
    // intervalDefaults.
    for (int interval = 1; interval <= 5; ++interval) {
        add(phase, Setting::IntervalLength, interval, std::to_string(interval), intervalDefaults[interval - 1],
            RangeWithFractions(0, 9999));
    }
    add(phase, Setting::SkipPhase, 0, "SkipPhase", "0", Choices({"0", "1"}));
    return all;
}

}  // namespace

bool AllowedValues::Allows(std::string_view text) const {
    // The order decides: any-text wins first, then the choice list, and only then the numeric
    // range.
    if (anyText) {
        return true;
    }
    if (!choices.empty()) {
        for (const std::string& choice : choices) {
            if (choice == text) {
                return true;
            }
        }
        return false;
    }
    // ParseNumber tolerates spaces, signs and exponents, so the later text comparison is what
    // narrows the form. "07" parses as 7 but differs from "7" and fails. "-1" for PhaseA is within
    // -1 to 7 and equals its own decimal form, so it passes.
    const std::optional<double> number = ParseNumber(text);
    if (!number || *number < minimum || *number > maximum) {
        return false;
    }
    // "1e3" parses to 1000 but is not plain decimal, so it fails, and IsPlainDecimal's digit test
    // turns down any sign.
    if (fractions) {
        return IsPlainDecimal(text);
    }
    // Only the plain decimal form of a whole number: no fraction, sign, spaces or leading zeros.
    return std::to_string(static_cast<std::int64_t>(*number)) == text;
}

const std::vector<SettingDefinition>& AllSettings() {
    // A function-local static is built once, on the first call, and never changed afterwards. That
    // keeps the references and pointers handed out by Definition and FindDefinition valid, and
    // lets callers compare definitions by address.
    static const std::vector<SettingDefinition> all = BuildSettings();
    return all;
}

const SettingDefinition* FindDefinition(Setting setting, int number) {
    for (const SettingDefinition& definition : AllSettings()) {
        // A linear search that returns the first entry matching both setting and number.
        if (definition.setting == setting && definition.number == number) {
            return &definition;
        }
    }
    return nullptr;
}

const SettingDefinition& Definition(Setting setting, int number) {
    if (const SettingDefinition* definition = FindDefinition(setting, number)) {
        return *definition;
    }
    // The message names the setting by its enum value before the process aborts.
    std::cerr << "no setting " << static_cast<int>(setting) << " numbered " << number << '\n';
    std::abort();
}

// Program and phase are used only by the keys that need them. For example, ProgramPhase with
// program 3 and phase 2 gives SettingsRoot followed by "\Prog3\Phase2".
std::string KeyPath(SettingsKey key, int program, int phase) {
    std::string path(SettingsRoot);
    switch (key) {
        case SettingsKey::Root:
            break;
        case SettingsKey::COMPort:
            path += "\\COMPort";
            break;
        case SettingsKey::Preview:
            path += "\\Preview";
            break;
        case SettingsKey::Program:
            path += "\\Prog" + std::to_string(program);
            break;
        case SettingsKey::ProgramPhase:
            path += "\\Prog" + std::to_string(program) + "\\Phase" + std::to_string(phase);
            break;
    }
    return path;
}

std::string KeyPathOf(const SettingDefinition& definition, int program, int phase) {
    return KeyPath(definition.key, program, phase);
}

ProgramDefaults DefaultsOfProgram(int program) {
    // Programs 1 to 6 are a day plan and a night flash plan for Sunday, weekdays and Saturday;
    // 7 to 12 have no day until an operator gives them one; 0 is the fallback.
    static constexpr ProgramDefaults kScheduled[] = {
        {"0", "127", "0"},   {"495", "1", "0"},  {"1170", "1", "1"},  {"360", "62", "0"},
        {"1320", "62", "1"}, {"480", "64", "0"}, {"1260", "64", "1"},
    };
    // The table has seven entries, for programs 0 to 6, each giving start time, days and flash in
    // the field order of ProgramDefaults.
    if (program >= 0 && program <= 6) {
        return kScheduled[program];
    }
    // Programs 7 to 12 get start "0" and days "0", and their flash alternates: 7 gives "0" and 8
    // gives "1".
    return {"0", "0", program % 2 ? "0" : "1"};
}

std::string_view ProgramDefaults::Of(Setting setting) const {
    switch (setting) {
        case Setting::StartTime:
            return startTime;
        case Setting::Days:
            return days;
        case Setting::Flash:
            return flash;
        default:
            // Any other setting gives an empty view.
            return {};
    }
}

}  // namespace corvane
