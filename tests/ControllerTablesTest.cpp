/*
 * Tests small engine helpers: the status name for each mode code, reading phases from the digits
 * of a ring-order number, filling the load-switch tables from stored settings, and the fixed-point
 * decimal that counts down time left. Only the load-switch test needs a temporary store, which is
 * filled with its defaults before particular settings are overwritten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "TempStore.h"
#include "engine/ControllerTables.h"
#include "engine/LoadTables.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

using testing::TempStore;

// Codes 0 to 7 have names; any other code, 8 or -1 here, gives empty text.
TEST(StatusNameTest, EachModeHasItsNameAndOtherCodesNone) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "Startup Flash"},
        {1, "run"},
        {2, "Police Flash"},
        {3, "Program flash"},
        {4, "4 way Stop"},
        {5, "Conflict Detected"},
        {6, "Railroad Pre-Empt"},
        {7, "Manual Advance"},
        {8, ""},
        {-1, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(VekGetStatusName(code), name) << code;
    }
}

// The digits of 1243, read left to right, give the phase for positions 1 to 4. Position 3 lies
// past the two digits of 12, and a negative order gives 0 at every position.
TEST(RingOrderTest, PositionsServeTheDigitsOfTheOrder) {
    const std::int32_t expected[] = {1, 2, 4, 3};
    for (int position = 1; position <= 4; ++position) {
        EXPECT_EQ(PhaseAtPosition(1243, position), expected[position - 1]);
    }
    EXPECT_EQ(PhaseAtPosition(12, 3), 0);
    EXPECT_EQ(PhaseAtPosition(-123, 1), 0);
}

// The stored Y for phase 3 is not taken because odd phases always flash red, and pedestrian 4
// (Peds[1]) stays R as well. A circuit stored as "two" reads as 0. Peds[2] is pedestrian 6, with
// index 10 because pedestrians follow the eight phases in load-switch order (8 + 2).
TEST(InitLoadSwitchesTest, FillsTheFixedFieldsAndRereadsFlashSettings) {
    TempStore store;
    WriteMissingDefaults(store.registry);
    const std::string root(SettingsRoot);
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, root, "Phase3FlashColor", "Y");
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, root, "Phase4FlashColor", "Y");
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, root, "Ped4FlashColor", "Y");
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, root, "Ped6FlashCircuit", "1");
    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, root, "Phase7FlashCircuit", "two");

    ControllerTables tables;
    // A run-time field set beforehand must still be set afterwards, which shows InitLoadSwitches
    // leaves it alone.
    tables.Peds[1].Called = kTrue;
    InitLoadSwitches(tables, store.registry);

    EXPECT_EQ(tables.Phases[2].FlashColor, "R");  // odd phases always flash red
    EXPECT_EQ(tables.Phases[0].FlashColor, "R");
    EXPECT_EQ(tables.Phases[3].FlashColor, "Y");
    EXPECT_EQ(tables.Peds[1].FlashColor, "R");
    EXPECT_EQ(tables.Peds[2].FlashCircuit, 1);
    EXPECT_EQ(tables.Phases[6].FlashCircuit, 0);  // not a number
    EXPECT_EQ(tables.Phases[7].Name, "Phase");
    EXPECT_EQ(tables.Phases[7].Number, 8);
    EXPECT_EQ(tables.Phases[7].Index, 7);
    EXPECT_EQ(tables.Peds[2].Name, "Ped");
    EXPECT_EQ(tables.Peds[2].Number, 6);
    EXPECT_EQ(tables.Peds[2].Index, 10);
    EXPECT_EQ(tables.Peds[1].Called, kTrue);
    EXPECT_TRUE(store.messages.messages.empty());
}

// A count-down by tenths takes ceil(length × 10) steps. For 1.05 that is 11 steps, from 10500
// ten-thousandths, which a double could miss. The -1e-9 keeps the expected count from being pushed
// up by double rounding, for example 0.3 × 10. 1.23456 rounds to 12346 ten-thousandths.
TEST(TimeLeftTest, CountingDownByTenthsIsExact) {
    for (const double length : {4.0, 0.3, 2.7, 9999.0, 1.05}) {
        FixedDecimal timeLeft = FixedDecimal::FromDouble(length);
        int ticks = 0;
        while (timeLeft > FixedDecimal()) {
            timeLeft -= FixedDecimal::FromTenths(1);
            ++ticks;
        }
        EXPECT_EQ(ticks, static_cast<int>(std::ceil(length * 10 - 1e-9))) << length;
    }
    EXPECT_EQ(FixedDecimal::FromDouble(2.0).TenThousandths(), 20000);
    EXPECT_EQ(FixedDecimal::FromDouble(1.23456).TenThousandths(), 12346);
}

// Format rounds halves away from zero: 25500 gives "2.6" and -25500 gives "-2.6" at one decimal.
// 12345 at zero decimals gives "1".
TEST(TimeLeftTest, FormatsWithTheRequestedDecimals) {
    const std::tuple<std::int64_t, int, const char*> cases[] = {
        {40000, 4, "4.0000"}, {39000, 1, "3.9"},   {-1000, 1, "-0.1"}, {0, 1, "0.0"},
        {25500, 1, "2.6"},    {-25500, 1, "-2.6"}, {12345, 0, "1"},    {5, 4, "0.0005"},
    };
    for (const auto& [raw, decimals, text] : cases) {
        EXPECT_EQ(FixedDecimal::FromTenThousandths(raw).Format(decimals), text) << raw;
    }
}

}  // namespace
}  // namespace corvane
