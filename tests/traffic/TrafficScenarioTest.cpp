/*
 * Runs the controller's Simulation and SUMO together through TrafficRun for ten simulated minutes
 * of light demand. One test compares, after every step, the state SUMO shows on each signal link
 * with the state its load switch asks for, using fixed tables from movement and crossing to load
 * switch. Others check SUMO's link layout, and that the factory and realistic plans serve traffic
 * with no vehicle entering on red and, for the realistic plan, no collision.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>

#include "TrafficFixture.h"
#include "engine/frmMain.h"
#include "platform/VirtualClock.h"
#include "traffic/TrafficRun.h"

// The controller and SUMO in lockstep over ten simulated minutes of light traffic.

namespace corvane::testing {
namespace {

// Ten simulated minutes: 600 s × 1000 ms.
constexpr std::int64_t kTenMinutesMs = 600'000;

// SUMO in this process on the intersection.
TrafficSimulatorSettings Settings(std::uint64_t seed) {
    // A fixed seed keeps each run repeatable.
    TrafficSimulatorSettings settings;
    settings.network = CORVANE_TRAFFIC_NETWORK;
    settings.seed = seed;
    return settings;
}

class TrafficScenarioTest : public TrafficTest {
protected:
    // Runs ten minutes from a Monday afternoon, calling `afterStep` after every step.
    TrafficReport Run(const std::function<void(Simulation&, TrafficSimulator&)>& afterStep = {}) {
        std::string problem;
        // If SUMO cannot start, the test fails and an empty report is returned, so the caller's
        // checks fail rather than touching a null simulator.
        const std::unique_ptr<TrafficSimulator> traffic = StartTrafficSimulator(Settings(5), problem);
        EXPECT_NE(traffic, nullptr) << problem;
        if (!traffic) {
            return {};
        }
        Simulation controller(*store.store, *store.conflictLog, *ParseLocalDateTime("2026-12-07 15:00:00"));
        TrafficRun run(controller, *traffic, LightDemand(), 5);
        if (afterStep) {
            // The lambda captures `controller` and `traffic` by reference; both live only until
            // Run returns, which is after RunUntil.
            run.onStep = [&] { afterStep(controller, *traffic); };
        }
        // No value back means the run reached the ten minutes without a problem.
        EXPECT_EQ(run.RunUntil(kTenMinutesMs), std::nullopt);
        return run.Measures().Report();
    }
};

// The load switch each movement and crossing follows with eight phases, as the simulated
// intersection's heads show them: southbound left Phase 1, through Phase 6, right Phase 3, ...
const std::map<std::pair<Approach, Turn>, std::int32_t> kEightPhaseMovements = {
    {{Approach::Southbound, Turn::Left}, 0},    {{Approach::Southbound, Turn::Through}, 5},
    {{Approach::Southbound, Turn::Right}, 2},   {{Approach::Westbound, Turn::Left}, 6},
    {{Approach::Westbound, Turn::Through}, 3},  {{Approach::Westbound, Turn::Right}, 0},
    {{Approach::Eastbound, Turn::Left}, 2},     {{Approach::Eastbound, Turn::Through}, 7},
    {{Approach::Eastbound, Turn::Right}, 4},    {{Approach::Northbound, Turn::Left}, 4},
    {{Approach::Northbound, Turn::Through}, 1}, {{Approach::Northbound, Turn::Right}, 6}};
const std::map<Leg, std::int32_t> kEightPhaseCrossings = {
    {Leg::North, 9}, {Leg::East, 8}, {Leg::South, 11}, {Leg::West, 10}};

// The link state a load switch asks for, told from its lamps and flashing as the controller keeps them.
char Asked(Simulation& controller, std::int32_t loadSwitch, bool crossing) {
    const ControllerTables& tables = controller.Program().tables;
    const LoadSwitch& record = loadSwitch < kFirstPedLoadSwitch
                                   ? tables.Phases[static_cast<std::size_t>(loadSwitch)]
                                   : tables.Peds[static_cast<std::size_t>(loadSwitch - kFirstPedLoadSwitch)];
    const std::string lamp = controller.Main()->display.LampCode(loadSwitch);
    if (IsTrue(record.Flashing) && lamp != "G") {
        // A flashing Don't Walk lets nobody start across.
        return crossing ? 'r' : record.FlashColor == "R" ? 's' : 'o';
    }
    return lamp == "G" ? 'G' : lamp == "Y" ? 'y' : lamp == "O" ? 'O' : 'r';
}

TEST_F(TrafficScenarioTest, EveryLinkShowsWhatItsLoadSwitchAsksAtEveryStep) {
    RealisticPlan();
    std::int64_t mismatches = 0;
    std::int64_t stepsChecked = 0;
    std::set<char> statesSeen;
    Run([&](Simulation& controller, TrafficSimulator& traffic) {
        // Steps before the controller has its main window are not checked or counted.
        if (controller.Main() == nullptr) {
            return;
        }
        const std::string states = traffic.LinkStates();
        // A failed ASSERT here only leaves this step's lambda; later steps still run.
        ASSERT_EQ(states.size(), traffic.Links().size());
        ++stepsChecked;
        for (std::size_t index = 0; index < states.size(); ++index) {
            const SignalLink& link = traffic.Links()[index];
            const char asked =
                link.movement
                    ? Asked(controller, kEightPhaseMovements.at({link.movement->approach, link.movement->turn}), false)
                    : Asked(controller, kEightPhaseCrossings.at(*link.crossing), true);
            statesSeen.insert(states[index]);
            // Every mismatch is counted, but only the first five are reported, to keep the output
            // short.
            if (states[index] != asked && mismatches++ < 5) {
                ADD_FAILURE() << "at " << controller.NowMs() << " ms link " << index << " shows " << states[index]
                              << ", its load switch asks " << asked;
            }
        }
    });
    EXPECT_EQ(mismatches, 0);
    // Most of the run's steps must have been checked, not just a few after a late start.
    EXPECT_GT(stepsChecked, 5900);
    // The start-up flash and the run: every kind of state was checked.
    EXPECT_EQ(statesSeen, (std::set<char>{'G', 'y', 'r', 's', 'O'}));
}

TEST_F(TrafficScenarioTest, TheLinksAreTheTwelveMovementsAndFourCrossings) {
    std::string problem;
    const std::unique_ptr<TrafficSimulator> traffic = StartTrafficSimulator(Settings(1), problem);
    ASSERT_NE(traffic, nullptr) << problem;
    std::multiset<std::int32_t> movements;
    std::set<Leg> crossings;
    for (const SignalLink& link : traffic->Links()) {
        // Each link is either a movement or a crossing, never both or neither.
        ASSERT_NE(link.movement.has_value(), link.crossing.has_value());
        if (link.movement) {
            movements.insert(MovementNumber(*link.movement));
        } else {
            crossings.insert(*link.crossing);
        }
    }
    for (std::int32_t number = 0; number < kMovements; ++number) {
        // Two through lanes, one lane for each turn.
        EXPECT_EQ(movements.count(number), MovementOfNumber(number).turn == Turn::Through ? 2u : 1u)
            << MovementName(MovementOfNumber(number));
    }
    // Four different legs, one crossing each.
    EXPECT_EQ(crossings.size(), 4u);
}

// No plan is written, so the controller runs the store's defaults.
TEST_F(TrafficScenarioTest, TheFactoryPlanServesEveryMovementAndCrossingAndNoneEntersOnRed) {
    const TrafficReport report = Run();
    for (std::int32_t number = 0; number < kMovements; ++number) {
        EXPECT_GT(report.movements[static_cast<std::size_t>(number)].served, 0)
            << MovementName(MovementOfNumber(number));
    }
    for (std::int32_t leg = 0; leg < kCrossings; ++leg) {
        EXPECT_GT(report.crossings[static_cast<std::size_t>(leg)].served, 0) << CrossingName(static_cast<Leg>(leg));
    }
    EXPECT_EQ(report.allMovements.enteredOnRed, 0);
}

TEST_F(TrafficScenarioTest, ARealisticPlanRunsWithoutACollisionOrAVehicleOnRed) {
    RealisticPlan();
    const TrafficReport report = Run();
    // Over ten minutes of light demand, more than 150 vehicles must get through.
    EXPECT_GT(report.allMovements.served, 150);
    EXPECT_EQ(report.allMovements.enteredOnRed, 0);
    EXPECT_EQ(report.collisions, 0);
}

}  // namespace
}  // namespace corvane::testing
