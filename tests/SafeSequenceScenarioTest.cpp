// What the rings may show, in virtual time: Manual Advance that rests in greens and times every
// clearance, the Next button enabled only where it may be pressed, the police panel showing the
// controller's mode, the barrier between the two sides of the ring orders, and the schedule's
// program taking over a run at the end of a cycle.
//
// Monday 07:00 runs program 3 from 6.000 with its defaults (green/Walk 4 s, Ped Clear 3 s, Yellow
// 2 s, Red Clear 1 s): phases 1 and 5 green 6.1-10.1, yellow -12.1, red clear -13.1; phases 2 and
// 6 walk 13.1-17.1, ped clear -20.1, yellow -22.1, red clear -23.1; phases 3 and 7 green from
// 23.1; ring 1's cycle ends at 40.1 and 74.1. Monday 00:00 runs flash program 2.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SequenceScenario.h"

namespace corvane {
namespace {

using testing::Lines;

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";
constexpr const char* kMondayMidnight = "2026-12-07 00:00:00";
constexpr double kYellow = 2.0;

class SafeSequenceScenarioTest : public testing::SequenceScenario {
protected:
    bool NextEnabled() { return Main().policePanel.cmdNext.Enabled(); }
    // The times at which the Next button was enabled (1) or disabled (0) after the panel's load,
    // as "T 1".
    Lines NextSwitchings() const {
        Lines lines;
        for (const std::string& line : Trace("ui", 1.001)) {
            const std::vector<std::string> words = testing::Words(line);
            if (words[1] == "frmPolicePanel.cmdNext" && words[2] == "enabled") {
                lines.push_back(words[0] + " " + words[3]);
            }
        }
        return lines;
    }
};

// --- Next -------------------------------------------------------------------------------------

TEST_F(SafeSequenceScenarioTest, NextIsEnabledExactlyWhileManualAdvanceHasNoRingTimingAClearance) {
    Start(kMondayMorning);
    RunTo(8.0);
    EXPECT_NE(Act("next"), "");  // Run
    RunTo(11.0);                 // both rings in the yellow of phases 1 and 5
    ASSERT_EQ(Act("mode 7"), "");
    EXPECT_FALSE(NextEnabled());
    EXPECT_NE(Act("next"), "");
    RunTo(30.0);
    // The clearances are timed out and the rings rest in the Walk of phases 2 and 6.
    EXPECT_EQ(Trace("ring", 11.0, 30.0), (Lines{"12.100 1 1 5 1.0000 RED CLEAR", "12.100 2 5 5 1.0000 RED CLEAR",
                                                "13.100 1 2 1 4.0000 WALK", "13.100 2 6 1 4.0000 WALK"}));
    EXPECT_TRUE(NextEnabled());
    ASSERT_EQ(Act("next"), "");
    EXPECT_FALSE(NextEnabled());
    RunTo(40.0);
    EXPECT_TRUE(NextEnabled());
    ASSERT_EQ(Act("mode 2"), "");
    EXPECT_FALSE(NextEnabled());
    EXPECT_EQ(NextSwitchings(), (Lines{"13.100 1", "30.000 0", "36.100 1", "40.000 0"}));
}

TEST_F(SafeSequenceScenarioTest, ManualAdvanceIsRefusedDuringTheStartupFlashSoNextNeverOutlivesIt) {
    Start(kMondayMorning);
    RunTo(3.0);
    EXPECT_FALSE(Main().policePanel.optMode.Option(OperatingMode::ManualAdvance).Enabled());
    EXPECT_NE(Act("mode 7"), "");
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::StartupFlash);
    RunTo(6.5);
    ASSERT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    EXPECT_TRUE(Main().policePanel.optMode.Option(OperatingMode::ManualAdvance).Enabled());
    EXPECT_FALSE(NextEnabled());
    for (int press = 0; press < 3; ++press) {
        EXPECT_NE(Act("next"), "");
    }
    RunTo(45.0);
    EXPECT_EQ(RingLines(1, 6.5, 14.0),
              (Lines{"10.100 1 1 4 2.0000 YELLOW", "12.100 1 1 5 1.0000 RED CLEAR", "13.100 1 2 1 4.0000 WALK"}));
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

// --- Manual Advance ---------------------------------------------------------------------------

TEST_F(SafeSequenceScenarioTest, ManualAdvanceRestsInGreenAndNextShowsEachIntervalAtOnce) {
    Start(kMondayMorning);
    RunTo(8.0);  // 2.1 s left of the green of phases 1 and 5
    ASSERT_EQ(Act("mode 7"), "");
    RunTo(20.0);
    EXPECT_EQ(Trace("ring", 8.0, 20.0), Lines{});
    EXPECT_EQ(Trace("lamp", 8.0, 20.0), Lines{});
    EXPECT_EQ(Main().display.lblTimeLeft[0].Caption(), "2.1");

    ASSERT_EQ(Act("next"), "");
    EXPECT_EQ(Trace("ring", 20.0, 20.0), (Lines{"20.000 1 1 4 2.0000 YELLOW", "20.000 2 5 4 2.0000 YELLOW"}));
    EXPECT_EQ(Main().display.LampCode(0), "Y");
    EXPECT_EQ(Main().display.LampCode(4), "Y");
    EXPECT_EQ(Main().display.lblInterval[0].Caption(), "YELLOW ");
    EXPECT_EQ(Main().display.lblTimeLeft[0].Caption(), "2.0");
    RunTo(30.0);
    // Begun between two ticks, the yellow is not counted at the first: it lasts 2.1 s here.
    EXPECT_EQ(RingLines(1, 20.001, 30.0), (Lines{"22.100 1 1 5 1.0000 RED CLEAR", "23.100 1 2 1 4.0000 WALK"}));
    EXPECT_EQ(Main().display.lblTimeLeft[0].Caption(), "4.0");

    // From Walk the phase goes on with Ped Clear, and rests again in the next phase's green.
    ASSERT_EQ(Act("next"), "");
    RunTo(37.0);
    EXPECT_EQ(RingLines(1, 30.0, 37.0), (Lines{"30.000 1 2 2 3.0000 PED CLEAR", "33.100 1 2 4 2.0000 YELLOW",
                                               "35.100 1 2 5 1.0000 RED CLEAR", "36.100 1 3 1 4.0000 GREEN"}));

    // Run goes on from the time left the rows show; nothing is started again.
    ASSERT_EQ(Act("mode 1"), "");
    EXPECT_EQ(Trace("lamp", 37.0, 37.0), Lines{});
    RunTo(45.0);
    EXPECT_EQ(RingLines(1, 37.0, 45.0),
              (Lines{"41.000 1 3 4 2.0000 YELLOW", "43.000 1 3 5 1.0000 RED CLEAR", "44.000 1 4 1 4.0000 WALK"}));
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

TEST_F(SafeSequenceScenarioTest, NextPressedBetweenTwoTicksStillGivesTheWholeYellow) {
    Start(kMondayMorning);
    RunTo(8.0);
    ASSERT_EQ(Act("mode 7"), "");
    RunTo(9.05);
    ASSERT_EQ(Act("next"), "");
    RunTo(12.0);
    EXPECT_EQ(RingLines(1, 9.0, 12.0), (Lines{"9.050 1 1 4 2.0000 YELLOW", "11.100 1 1 5 1.0000 RED CLEAR"}));
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

// Phase 5's green shortened to 1 s: ring 2 reaches the barrier at 20.1, ring 1 rests in phase 2's
// Walk from 16.0.
TEST_F(SafeSequenceScenarioTest, ManualAdvanceKeepsTheBarrierAndNextMovesOnlyTheRingsInGreen) {
    Defaults();
    SetLengths(5, {"1"});
    Start(kMondayMorning);
    RunTo(16.0);
    ASSERT_EQ(Act("mode 7"), "");
    EXPECT_FALSE(NextEnabled());
    RunTo(25.0);
    EXPECT_EQ(Trace("ring", 16.0, 25.0), (Lines{"17.100 2 6 4 2.0000 YELLOW", "19.100 2 6 5 1.0000 RED CLEAR"}));
    EXPECT_EQ(Main().display.lblTimeLeft[1].Caption(), "0.0");
    EXPECT_EQ(Main().display.lblTimeLeft[0].Caption(), "1.1");
    EXPECT_TRUE(NextEnabled());

    ASSERT_EQ(Act("next"), "");
    RunTo(40.0);
    EXPECT_EQ(Trace("ring", 25.0, 40.0),
              (Lines{"25.000 1 2 2 3.0000 PED CLEAR", "28.100 1 2 4 2.0000 YELLOW", "30.100 1 2 5 1.0000 RED CLEAR",
                     "31.100 1 3 1 4.0000 GREEN", "31.100 2 7 1 4.0000 GREEN"}));
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

// --- The police panel ---------------------------------------------------------------------------

struct ModePathCase {
    const char* name;
    const char* start;
    std::vector<std::string> actions;  // one a second from 8.0
    std::vector<std::int32_t> modes;   // the mode after each
};

void PrintTo(const ModePathCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.start << ", " << ::testing::PrintToString(c.actions) << " -> "
        << ::testing::PrintToString(c.modes);
}

class SafeSequencePanelTest : public SafeSequenceScenarioTest, public ::testing::WithParamInterface<ModePathCase> {};

TEST_P(SafeSequencePanelTest, ShowsTheModeTheControllerIsInAfterEveryChoice) {
    const ModePathCase& c = GetParam();
    Start(c.start);
    for (std::size_t i = 0; i < c.actions.size(); ++i) {
        RunTo(8.0 + static_cast<double>(i));
        ASSERT_EQ(Act(c.actions[i]), "") << c.actions[i];
        EXPECT_EQ(Main().lCurrentStatus, c.modes[i]) << c.actions[i];
        EXPECT_EQ(Main().policePanel.optMode.Selected(), c.modes[i]) << c.actions[i];
    }
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    SafeSequencePanel, SafeSequencePanelTest,
    ::testing::Values(ModePathCase{"FromProgramFlash", kMondayMidnight, {"mode 7", "mode 1"}, {7, 1}},
                      ModePathCase{"FromPoliceFlash", kMondayMorning, {"mode 2", "mode 7", "mode 1"}, {2, 7, 1}},
                      ModePathCase{
                          "FromFourWayStop", kMondayMorning, {"mode 4", "mode 7", "mode 2", "mode 7"}, {4, 7, 2, 7}},
                      ModePathCase{"FromRun", kMondayMorning, {"mode 7", "mode 1", "mode 7"}, {7, 1, 7}}),
    [](const ::testing::TestParamInfo<ModePathCase>& info) { return std::string(info.param.name); });

// --- The start-up timer -----------------------------------------------------------------------

TEST_F(SafeSequenceScenarioTest, RunChosenDuringTheStartupFlashGoesOnWhenTheStartupTimerFires) {
    Start(kMondayMorning);
    RunTo(2.0);
    ASSERT_EQ(Act("mode 1"), "");
    RunTo(13.0);
    EXPECT_EQ(RingLines(1), (Lines{"2.100 1 1 1 4.0000 GREEN", "6.100 1 1 4 2.0000 YELLOW",
                                   "8.100 1 1 5 1.0000 RED CLEAR", "9.100 1 2 1 4.0000 WALK"}));
    EXPECT_EQ(Trace("mode"), (Lines{"2.000 1 run"}));
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

// --- The barrier ------------------------------------------------------------------------------

struct BarrierCase {
    const char* phasesInUse;
    Lines ring2;  // what ring 2 begins from phase 6's red clear on
};

void PrintTo(const BarrierCase& c, std::ostream* os) {
    *os << c.phasesInUse << " phases in use -> ring 2 " << ::testing::PrintToString(c.ring2);
}

class SafeSequenceBarrierTest : public SafeSequenceScenarioTest, public ::testing::WithParamInterface<BarrierCase> {};

// Phase 1's green lengthened to 20 s: ring 1 finishes phases 1 and 2 at 39.1, ring 2 phases 5
// and 6 at 23.1.
TEST_P(SafeSequenceBarrierTest, ARingThatFinishesItsSideRestsInRedUntilTheOtherHasFinishedToo) {
    const BarrierCase& c = GetParam();
    Defaults();
    SetSetting("", "PhasesInUse", c.phasesInUse);
    SetLengths(1, {"20"});
    Start(kMondayMorning);
    RunTo(60.0);
    EXPECT_EQ(RingLines(2, 22.1, 39.1), c.ring2);
    EXPECT_EQ(RingLines(1, 38.1, 39.1), (Lines{"38.100 1 2 5 1.0000 RED CLEAR", "39.100 1 3 1 4.0000 GREEN"}));
    EXPECT_EQ(SafetyViolations(kYellow, std::string(c.phasesInUse) == "8"), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    SafeSequenceBarrier, SafeSequenceBarrierTest,
    ::testing::Values(BarrierCase{"8", {"22.100 2 6 5 1.0000 RED CLEAR", "39.100 2 7 1 4.0000 GREEN"}},
                      // Ring 2 is out of sight and holds nothing back.
                      BarrierCase{
                          "4",
                          {"22.100 2 6 5 1.0000 RED CLEAR", "23.100 2 7 1 4.0000 GREEN", "27.100 2 7 4 2.0000 YELLOW",
                           "29.100 2 7 5 1.0000 RED CLEAR", "30.100 2 8 1 4.0000 WALK", "34.100 2 8 2 3.0000 PED CLEAR",
                           "37.100 2 8 4 2.0000 YELLOW", "39.100 2 8 5 1.0000 RED CLEAR"}}),
    [](const ::testing::TestParamInfo<BarrierCase>& info) {
        return std::string("With") + info.param.phasesInUse + "Phases";
    });

TEST_F(SafeSequenceScenarioTest, ARingRestingAtTheBarrierShowsRedClearWithNoTimeLeft) {
    Defaults();
    SetLengths(1, {"20"});
    Start(kMondayMorning);
    RunTo(39.0);
    EXPECT_EQ(LabelLines("lblTimeLeft(1)", 23.05, 39.0), (Lines{"23.100 \"0.0\""}));
    EXPECT_EQ(Main().display.lblInterval[1].Caption(), "RED CLEAR ");
    for (const int loadSwitch : {4, 5, 6, 7}) {
        EXPECT_EQ(Main().display.LampCode(loadSwitch), "R") << "load switch " << loadSwitch;
    }
}

// --- The schedule in Run ----------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    const char* program4Flash;
    std::int32_t mode;
    Lines ring1;  // what ring 1 begins at the end of the cycle
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.name << ": program 4 Flash " << c.program4Flash << " -> mode " << c.mode << ", ring 1 "
        << ::testing::PrintToString(c.ring1);
}

class SafeSequenceScheduleTest : public SafeSequenceScenarioTest, public ::testing::WithParamInterface<ScheduleCase> {};

// Started Monday 21:59:00, program 3 runs from 6.0; program 4 is chosen from 22:00 (60.0) and
// takes over when ring 1's second cycle ends, at 74.1.
TEST_P(SafeSequenceScheduleTest, TheSchedulesProgramTakesOverAtTheEndOfTheCycle) {
    const ScheduleCase& c = GetParam();
    Defaults();
    SetSetting("\\Prog4", "Flash", c.program4Flash);
    SetSetting("\\Prog4\\Phase1", "1", "9");
    Start("2026-12-07 21:59:00");
    RunTo(74.0);
    EXPECT_EQ(Main().lCurrentProgram, 3);
    EXPECT_EQ(Main().display.lblCurrentProgram.Caption(), "3  ");
    RunTo(74.1);
    EXPECT_EQ(Trace("program"), (Lines{"6.000 3", "74.100 4"}));
    EXPECT_EQ(Main().display.lblCurrentProgram.Caption(), "4  ");
    EXPECT_EQ(Main().lCurrentStatus, c.mode);
    EXPECT_EQ(Main().policePanel.optMode.Selected(), c.mode);
    RunTo(80.0);
    EXPECT_EQ(RingLines(1, 73.1, 80.0), c.ring1);
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    SafeSequenceSchedule, SafeSequenceScheduleTest,
    ::testing::Values(
        ScheduleCase{
            "RunProgram", "0", OperatingMode::Run, {"73.100 1 4 5 1.0000 RED CLEAR", "74.100 1 1 1 9.0000 GREEN"}},
        ScheduleCase{"FlashProgram", "1", OperatingMode::ProgramFlash, {"73.100 1 4 5 1.0000 RED CLEAR"}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST_F(SafeSequenceScenarioTest, TheScheduleWaitsOutsideRunAndRunEnteredAgainAppliesItAtTheEndOfItsFirstCycle) {
    Start("2026-12-07 21:59:00");
    RunTo(50.0);
    ASSERT_EQ(Act("mode 2"), "");
    RunTo(100.0);
    EXPECT_EQ(Main().lCurrentProgram, 3);
    ASSERT_EQ(Act("mode 1"), "");
    // The rings first count down what was left at 50.0 (1.1 s of phase 2's Walk), then one cycle.
    RunTo(140.0);
    EXPECT_EQ(Trace("program", 50.0, 140.0), (Lines{"135.100 4"}));
    EXPECT_EQ(RingLines(1, 100.0, 101.1), (Lines{"101.100 1 1 1 4.0000 GREEN"}));
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::ProgramFlash);
    EXPECT_EQ(SafetyViolations(kYellow), Lines{});
}

}  // namespace
}  // namespace corvane
