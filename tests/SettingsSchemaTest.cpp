/*
 * Checks the settings schema's consistency. Every default passes its own allowed-value test, and
 * no name repeats within a key when case is ignored. Numbered families build their names and key
 * paths from their numbers, and allowed values are matched as exact texts.
 */
#include <gtest/gtest.h>

#include <set>

#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

// Lowercases each byte so that names differing only in case collide in the set below.
std::string Folded(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(SettingsSchemaTest, EveryDefaultIsAnAllowedValueAndNoNameRepeatsInItsKey) {
    std::set<std::pair<SettingsKey, std::string>> seen;
    for (const SettingDefinition& definition : AllSettings()) {
        // Program-key definitions are not checked against their own default. Instead, the loop
        // below checks each program's start time, days and flash defaults from DefaultsOfProgram.
        if (definition.key != SettingsKey::Program) {
            EXPECT_TRUE(definition.allowed.Allows(definition.defaultValue)) << definition.name;
        }
        // insert returns false in second when the pair is already there, so a repeated name fails.
        EXPECT_TRUE(seen.insert({definition.key, Folded(definition.name)}).second) << definition.name;
    }
    for (int program = 0; program < kProgramCount; ++program) {
        const ProgramDefaults defaults = DefaultsOfProgram(program);
        EXPECT_TRUE(Definition(Setting::StartTime).allowed.Allows(defaults.startTime)) << program;
        EXPECT_TRUE(Definition(Setting::Days).allowed.Allows(defaults.days)) << program;
        EXPECT_TRUE(Definition(Setting::Flash).allowed.Allows(defaults.flash)) << program;
    }
}

TEST(SettingsSchemaTest, FamiliesAreNamedByTheirNumbers) {
    // A family takes its number into the name, and FlashRedOn pairs name the next number too, so 7
    // gives Flash7RedOn8Yellow. TurnStyle takes SBLeft or NBRight as its number, and
    // IntervalLength is named by the bare number.
    const std::tuple<Setting, int, const char*> cases[] = {
        {Setting::PhaseFlashColor, 2, "Phase2FlashColor"},
        {Setting::PedFlashCircuit, 6, "Ped6FlashCircuit"},
        {Setting::FlashRedOnYellow, 7, "Flash7RedOn8Yellow"},
        {Setting::FlashRedOnGreen, 1, "Flash1RedOn2Green"},
        {Setting::AutoIncludePed, 8, "AutoIncludePed8"},
        {Setting::RingOrder, 2, "Ring2Order"},
        {Setting::TurnStyle, SBLeft, "SBLeft"},
        {Setting::TurnStyle, NBRight, "NBRight"},
        {Setting::IntervalLength, 4, "4"},
    };
    for (const auto& [setting, number, name] : cases) {
        EXPECT_EQ(Definition(setting, number).name, name);
    }
    EXPECT_EQ(KeyPath(SettingsKey::ProgramPhase, 7, 3), "\\SOFTWARE\\Vek\\Corvane\\Prog7\\Phase3");
    EXPECT_EQ(KeyPathOf(Definition(Setting::PedA)), "\\SOFTWARE\\Vek\\Corvane\\COMPort");
}

TEST(SettingsSchemaTest, AllowedValuesAreExactTexts) {
    // No leading zero, exponent, bare or trailing dot, or space is accepted. StartTime stops at
    // 1439, and an interval length may carry a fraction but stays at most 9999.
    const std::tuple<Setting, int, const char*, bool> cases[] = {
        {Setting::PhaseA, 0, "-1", true},
        {Setting::PhaseA, 0, "8", false},
        {Setting::PedA, 0, "-1", true},
        {Setting::PedA, 0, "7", false},
        {Setting::StartTime, 0, "1439", true},
        {Setting::StartTime, 0, "1440", false},
        {Setting::StartTime, 0, "01", false},
        {Setting::StartTime, 0, "1.5", false},
        {Setting::RingOrder, 1, "2143", true},
        {Setting::RingOrder, 1, "5678", false},
        {Setting::PhaseFlashColor, 3, "y", false},
        {Setting::IntervalLength, 4, "2", true},
        {Setting::IntervalLength, 4, "2.5", true},
        {Setting::IntervalLength, 1, "0.25", true},
        {Setting::IntervalLength, 5, "0", true},
        {Setting::IntervalLength, 2, "9999", true},
        {Setting::IntervalLength, 2, "9999.5", false},
        {Setting::IntervalLength, 4, "-1", false},
        {Setting::IntervalLength, 4, "1e1", false},
        {Setting::IntervalLength, 4, ".5", false},
        {Setting::IntervalLength, 4, "2.", false},
        {Setting::IntervalLength, 4, "02", false},
        {Setting::IntervalLength, 4, "2 ", false},
        {Setting::IntervalLength, 4, "", false},
    };
    for (const auto& [setting, number, text, allowed] : cases) {
        EXPECT_EQ(Definition(setting, number).allowed.Allows(text), allowed) << text;
    }
}

}  // namespace
}  // namespace corvane
