// The conflict monitor in virtual time: the ring-barrier rule, the check in Run whenever the store
// says eight phases are in use, the reaction to a conflict, its trace line and its entry in the
// Conflict Log, which the window of that name lists.
//
// How a real conflict arises: with four phases in use ring 2 is out of sight and holds nothing
// back, so a Walk of 20 s for phase 1 (program 3, which Monday 07:00 runs) lets ring 2 run ahead:
// phase 1 is green 6.1-26.1 while phase 7 is green from 23.1. Storing "PhasesInUse" = 8 then
// shows the monitor phases 1 and 7 together at its next check, 24.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "platform/VirtualClock.h"

namespace corvane {
namespace {

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";
constexpr const char* kStoreEightPhases = "set \\SOFTWARE\\Vek\\Corvane PhasesInUse 8";

// What the twelve load switches show on the main window, in load-switch order.
std::string LampsOf(const frmMain& main) {
    std::string lamps;
    for (std::int32_t i = 0; i < kLoadSwitchCount; ++i) {
        lamps += (i == 0 ? "" : " ") + main.display.LampCode(i);
    }
    return lamps;
}

TEST(ConflictRuleTest, PhasesConflictExactlyWhenTheyLieOnDifferentSidesOfTheBarrier) {
    struct Pair {
        std::int32_t ring1;
        std::int32_t ring2;
        bool conflict;
    };
    const Pair pairs[] = {
        {1, 5, false}, {1, 6, false}, {2, 5, false}, {2, 6, false},  // both before the barrier
        {3, 7, false}, {3, 8, false}, {4, 7, false}, {4, 8, false},  // both after it
        {1, 7, true},  {1, 8, true},  {2, 7, true},  {2, 8, true},   // ring 2 crossed alone
        {3, 5, true},  {3, 6, true},  {4, 5, true},  {4, 6, true},   // ring 1 crossed alone
        {0, 7, false}, {3, 0, false}, {0, 0, false},                 // a ring showing nothing
        {7, 1, false}, {5, 3, false}, {2, 4, false}, {9, 5, false},  // no phase of that ring
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(IsTrue(frmMain::VekHasConflict(pair.ring1, pair.ring2)), pair.conflict)
            << pair.ring1 << " with " << pair.ring2;
    }
}

class ConflictScenarioTest : public testing::SimulationTest {
protected:
    // Four phases in use and a long phase 1 Walk, so ring 2 runs ahead unseen from the start.
    void StartDrifting() {
        Defaults();
        SetSetting("", "PhasesInUse", "4");
        SetSetting("\\Prog3\\Phase1", "1", "20");
        Start(kMondayMorning);
    }
    // A drifted run until the monitor finds phases 1 and 7 together at 24.1.
    void RunIntoAConflict() {
        StartDrifting();
        RunTo(24.0);
        ASSERT_EQ(Act(kStoreEightPhases), "");
        RunTo(24.1);
        ASSERT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected);
    }
    // The rows the Conflict Log window showed when it last changed them.
    std::string LastListed() {
        const std::vector<std::string> lines = Trace("ui");
        std::string listed = "(never listed)";
        const std::string prefix = " frmConflictLog.ListView1 value ";
        for (const std::string& line : lines) {
            if (const std::size_t at = line.find(prefix); at != std::string::npos) {
                listed = line.substr(at + prefix.size());
            }
        }
        return listed;
    }
};

TEST_F(ConflictScenarioTest, DefaultTimingsWithEightPhasesRunTwoCyclesWithoutAConflict) {
    Defaults();
    Start(kMondayMorning);
    RunTo(80.0);
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    EXPECT_TRUE(Trace("conflict").empty());
}

TEST_F(ConflictScenarioTest, WithFourPhasesInUseRingTwoOutOfSightIsNotChecked) {
    StartDrifting();
    RunTo(45.0);
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    EXPECT_TRUE(Trace("conflict").empty());
}

TEST_F(ConflictScenarioTest, EightPhasesInTheStoreMakeTheMonitorFindTheDriftedRings) {
    StartDrifting();
    RunTo(24.0);
    ASSERT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    ASSERT_EQ(Act(kStoreEightPhases), "");  // no Configuration save
    RunTo(24.1);
    EXPECT_EQ(Trace("conflict"), (std::vector<std::string>{"24.100 1 7"}));
    EXPECT_EQ(Trace("mode", 24.1, 24.1), (std::vector<std::string>{"24.100 5 Conflict Detected"}));
    EXPECT_TRUE(Main().display.ConflictLED.Lit());
    EXPECT_EQ(Main().policePanel.optMode.Selected(), OperatingMode::ConflictDetected);
}

TEST_F(ConflictScenarioTest, AConflictFlashesEveryHeadAndKeepsTheIndicatorLitUntilTheNextFlashMode) {
    RunIntoAConflict();
    RunTo(24.65);  // slow flasher tick 42: circuit 1
    EXPECT_EQ(LampsOf(Main()), "R O R O R O R O O O O O");
    RunTo(25.2);
    EXPECT_EQ(LampsOf(Main()), "O R O R O R O R O O O O");

    RunTo(30.0);
    EXPECT_EQ(Trace("conflict").size(), 1U);  // no checks outside Run
    ASSERT_EQ(Act("mode 1"), "");
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    EXPECT_TRUE(Main().display.ConflictLED.Lit());
    ASSERT_EQ(Act("mode 2"), "");
    EXPECT_FALSE(Main().display.ConflictLED.Lit());
}

TEST_F(ConflictScenarioTest, TheConflictLogWindowListsEachConflictNewestFirstAcrossARestart) {
    RunIntoAConflict();
    ASSERT_EQ(Act("open frmConflictLog"), "");
    EXPECT_EQ(LastListed(), "2026-12-07|07:00:24|3|1|7");
    const std::vector<std::string> headers = Trace("ui");
    EXPECT_NE(std::find(headers.begin(), headers.end(),
                        "24.100 frmConflictLog.ListView1 text \"Date|Time|Program|Ring 1 Phase|Ring 2 Phase\""),
              headers.end());

    SetSetting("", "PhasesInUse", "4");
    Start("2026-12-08 07:00:00");  // the program again, a day later
    RunTo(26.0);
    ASSERT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    ASSERT_EQ(Act("open frmConflictLog"), "");
    EXPECT_EQ(LastListed(), "2026-12-07|07:00:24|3|1|7");

    // Still drifting: phase 1 is green 56.1-76.1 while phase 7 is green 57.1-61.1.
    RunTo(58.0);
    ASSERT_EQ(Act(kStoreEightPhases), "");
    RunTo(58.1);
    ASSERT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected);
    EXPECT_EQ(LastListed(), "2026-12-07|07:00:24|3|1|7") << "the open list is read again at the focus";
    ASSERT_EQ(Act("open frmConflictLog"), "");
    EXPECT_EQ(LastListed(), "2026-12-08|07:00:58|3|1|7;2026-12-07|07:00:24|3|1|7");
}

TEST_F(ConflictScenarioTest, ALogThatCannotBeWrittenLeavesTheReactionWholeAndIsReportedOnce) {
    store.conflictLog = SqliteConflictLog::Open(store.dir.File("missing/settings.db"));
    RunIntoAConflict();
    EXPECT_TRUE(Main().display.ConflictLED.Lit());
    RunTo(24.65);
    EXPECT_EQ(LampsOf(Main()), "R O R O R O R O O O O O");
    ASSERT_EQ(Trace("message").size(), 1U);
    EXPECT_NE(Trace("message")[0].find("Conflict Log"), std::string::npos) << Trace("message")[0];

    // A second conflict: back to Run with ring 2 unseen, which drifts it across again.
    ASSERT_EQ(Act("set \\SOFTWARE\\Vek\\Corvane PhasesInUse 4"), "");
    ASSERT_EQ(Act("mode 1"), "");
    RunTo(45.0);
    ASSERT_EQ(Act(kStoreEightPhases), "");
    RunTo(46.0);
    ASSERT_EQ(Trace("conflict").size(), 2U);
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected);
    EXPECT_EQ(Trace("message").size(), 1U);

    ASSERT_EQ(Act("open frmConflictLog"), "");
    EXPECT_EQ(LastListed(), "");
    EXPECT_EQ(Trace("message").size(), 2U) << "a log that cannot be read says so";
}

}  // namespace
}  // namespace corvane
