/*
 * Fixture set-up writes every missing default into the test's temporary registry. The helpers then
 * overwrite phase intervals, apply the realistic plan and build the light demand.
 */
#include "TrafficFixture.h"

#include "settings/LoaderSteps.h"

namespace corvane::testing {

TrafficTest::TrafficTest() {
    // Each test starts from a store holding every default, so it only writes what it changes.
    WriteMissingDefaults(store.registry);
}

// The value is stored under SettingsRoot\ProgN\PhaseM, named by the interval number: program 2,
// phase 3, interval 1 is "…\Prog2\Phase3" value "1".
void TrafficTest::SetInterval(int program, int phase, int interval, const std::string& text) {
    store.registry.SetRegValue(
        HKEY_LOCAL_MACHINE,
        std::string(SettingsRoot) + "\\Prog" + std::to_string(program) + "\\Phase" + std::to_string(phase),
        std::to_string(interval), text);
}

void TrafficTest::RealisticPlan() {
    // All 208 interval writes (13 programs × 8 phases × 2) and the eight flash values go into one
    // transaction; a failed commit fails the test.
    basINIRegistry::Transaction group(store.registry);
    for (int program = 0; program <= 12; ++program) {
        for (int phase = 1; phase <= 8; ++phase) {
            SetInterval(program, phase, 4, "4");
            SetInterval(program, phase, 5, "2");
        }
    }
    // Left-turn phases 1, 3, 5 and 7, each with its paired through phase, for example
    // Flash1RedOn2Green and Flash1RedOn2Yellow.
    for (int left = 1; left <= 7; left += 2) {
        for (const char* when : {"Green", "Yellow"}) {
            store.registry.SetRegValue(HKEY_LOCAL_MACHINE, SettingsRoot,
                                       "Flash" + std::to_string(left) + "RedOn" + std::to_string(left + 1) + when, "0");
        }
    }
    ASSERT_TRUE(group.Commit());
}

TrafficDemand TrafficTest::LightDemand() {
    TrafficDemand demand;
    for (std::int32_t number = 0; number < kMovements; ++number) {
        // Through movements get 240 vehicles an hour, turns 60.
        demand.vehiclesPerHour[static_cast<std::size_t>(number)] =
            MovementOfNumber(number).turn == Turn::Through ? 240 : 60;
    }
    demand.pedestriansPerHour.fill(30);
    return demand;
}

}  // namespace corvane::testing
