// One indication per load switch and moment: whatever a moment paints on the way (all red before
// a run starts, dark before a flash begins), the lamps, the preview and the relay line get only
// each load switch's final indication, and a flash mode entered lights its heads at once.
//
// Timing used: the controller window loads at 1.000; the slow flasher ticks at 1.550 + 0.550 n
// (half-period 0.550) and lights circuit 1 on even n. Monday 07:00 enters Run at 6.000 with
// phases 1 and 5 green; Monday 00:00 enters Program Flash at 6.000. Actions fall on odd
// milliseconds, so no tick shares their moment.

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SequenceScenario.h"
#include "field/LoadSwitches.h"

namespace corvane {
namespace {

using testing::Lines;
using testing::Words;

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";
constexpr const char* kMondayMidnight = "2026-12-07 00:00:00";
constexpr double kHalfPeriod = 0.550;

class LampMomentScenarioTest : public testing::SequenceScenario {
protected:
    // Each load switch shown more than once at one moment, as "T LOAD-SWITCH: CODES".
    Lines RepeatedLamps() const {
        std::map<std::pair<std::string, std::string>, std::string> shown;
        Lines repeated;
        for (const std::string& line : Trace("lamp")) {
            const std::vector<std::string> words = Words(line);
            std::string& codes = shown[{words[0], words[1]}];
            if (!codes.empty()) {
                repeated.push_back(words[0] + " " + words[1] + ": " + codes + " " + words[2]);
            }
            codes += (codes.empty() ? "" : " ") + words[2];
        }
        return repeated;
    }

    // The relay messages written in [from, to], without their times.
    Lines Sent(double from, double to) const {
        Lines sent;
        for (const std::string& line : Trace("relay", from, to)) {
            sent.push_back(Words(line)[1]);
        }
        return sent;
    }

    // The longest time a vehicle load switch was dark within [from, to], counting a dark stretch
    // begun before `from` from its beginning.
    double LongestDark(int loadSwitch, double from, double to) const {
        double longest = 0;
        double darkSince = -1;
        auto closeStretch = [&](double end) {
            if (darkSince >= 0 && end >= from) {
                longest = std::max(longest, end - darkSince);
            }
        };
        for (const std::string& line : LampLines(loadSwitch, 0, to)) {
            const std::vector<std::string> words = Words(line);
            const double at = std::stod(words[0]);
            if (words[1] == "O") {
                darkSince = darkSince >= 0 ? darkSince : at;
            } else {
                closeStretch(at);
                darkSince = -1;
            }
        }
        closeStretch(to);
        return longest;
    }
};

TEST_F(LampMomentScenarioTest, EnteringRunFromStartUpShowsEachHeadOnlyItsFinalIndication) {
    Defaults();
    SetSetting("\\COMPort", "PhaseA", "0");
    SetSetting("\\COMPort", "PhaseB", "-1");
    SetSetting("\\COMPort", "PedA", "-1");
    Start(kMondayMorning);
    RunTo(6.099);
    EXPECT_EQ(LampLines(0, 6.0, 6.0), (Lines{"6.000 G"}));
    EXPECT_EQ(LampLines(4, 6.0, 6.0), (Lines{"6.000 G"}));
    EXPECT_EQ(LampLines(1, 6.0, 6.0), (Lines{"6.000 R"}));
    // Phase 1 followed by vehicle head A (terminals 1-3): one triple, straight to green.
    EXPECT_EQ(Sent(6.0, 6.099), (Lines{"F1", "F2", "N3"}));
    EXPECT_EQ(RepeatedLamps(), Lines{});
}

// Operator actions that repaint many load switches, each a moment of its own, and the ticks that
// begin intervals and flash: nothing is shown twice at one moment.
TEST_F(LampMomentScenarioTest, NoLoadSwitchIsShownTwiceAtOneMomentThroughEveryMode) {
    Defaults();
    Start(kMondayMorning);
    const std::vector<std::pair<double, std::string>> actions = {
        {8.037, "mode 2"},     {10.037, "mode 4"}, {12.037, "lights off"}, {13.037, "lights on"},
        {15.037, "mode 1"},    {20.037, "mode 7"}, {26.037, "next"},       {40.037, "lights off"},
        {41.037, "lights on"}, {43.037, "mode 1"}, {50.037, "mode 2"},     {52.037, "mode 7"},
    };
    for (const auto& [at, action] : actions) {
        RunTo(at);
        ASSERT_EQ(Act(action), "") << action << " at " << at;
    }
    RunTo(80);
    EXPECT_EQ(RepeatedLamps(), Lines{});
    EXPECT_EQ(SafetyViolations(2.0, false), Lines{});
}

TEST_F(LampMomentScenarioTest, ProgramFlashAfterStartUpShowsEachHeadOncePerMoment) {
    Defaults();
    Start(kMondayMidnight);
    RunTo(10);
    EXPECT_EQ(RepeatedLamps(), Lines{});
}

// How a flash mode is entered: at the window's load, by the schedule after the start-up flash or
// at the end of a cycle in Run, or by the operator.
struct FlashEntry {
    std::string name;
    std::string start;
    // The operator's choice at `at`, or "" for a flash the controller enters by itself.
    std::string action;
    double at;
};

void PrintTo(const FlashEntry& entry, std::ostream* os) {
    *os << entry.name;
}

class FlashEntryTest : public LampMomentScenarioTest, public ::testing::WithParamInterface<FlashEntry> {};

TEST_P(FlashEntryTest, NoHeadStaysDarkLongerThanOneHalfPeriod) {
    const FlashEntry& entry = GetParam();
    Defaults();
    Start(entry.start);
    RunTo(entry.at);
    if (!entry.action.empty()) {
        ASSERT_EQ(Act(entry.action), "");
    }
    RunTo(entry.at + 3);
    for (int loadSwitch = 0; loadSwitch < kFirstPedLoadSwitch; ++loadSwitch) {
        EXPECT_LE(LongestDark(loadSwitch, entry.at, entry.at + 3), kHalfPeriod + 1e-9) << "load switch " << loadSwitch;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, FlashEntryTest,
                         ::testing::Values(FlashEntry{"StartUpFlashAtLoad", kMondayMorning, "", 1.0},
                                           FlashEntry{"ProgramFlashAfterStartUp", kMondayMidnight, "", 6.0},
                                           // The night's flash program takes over at the end of the cycle under way.
                                           FlashEntry{"ProgramFlashByTheScheduleAtCycleEnd", "2026-12-07 21:59:30", "",
                                                      40.1},
                                           FlashEntry{"PoliceFlashFromRun", kMondayMorning, "mode 2", 11.037},
                                           FlashEntry{"FourWayStopFromRun", kMondayMorning, "mode 4", 11.037},
                                           FlashEntry{"PoliceFlashFromProgramFlash", kMondayMidnight, "mode 2", 7.037}),
                         [](const ::testing::TestParamInfo<FlashEntry>& info) { return info.param.name; });

// A flash mode entered with heads followed on the relay board: each followed group gets only the
// triple of the indication its load switch ends the moment with, never an all-off ahead of it
// (a lit head would blink dark on the real lamps), while the groups that follow nothing are
// switched off. Phase 2 (load switch 1) flashes red on circuit 2, lit at 11.037.
struct RelayFlashEntry {
    std::string name;
    std::string action;
    std::string phaseA;
    std::string phaseB;
    std::string pedA;
    Lines sent;
};

void PrintTo(const RelayFlashEntry& entry, std::ostream* os) {
    *os << entry.name;
}

class RelayFlashEntryTest : public LampMomentScenarioTest, public ::testing::WithParamInterface<RelayFlashEntry> {};

TEST_P(RelayFlashEntryTest, FollowedHeadsGetOnlyTheirFinalTripleAndTheOthersGoDark) {
    const RelayFlashEntry& entry = GetParam();
    Defaults();
    SetSetting("\\COMPort", "PhaseA", entry.phaseA);
    SetSetting("\\COMPort", "PhaseB", entry.phaseB);
    SetSetting("\\COMPort", "PedA", entry.pedA);
    Start(kMondayMorning);
    RunTo(11.037);
    ASSERT_EQ(Act(entry.action), "");
    RunTo(11.137);
    EXPECT_EQ(LampLines(1, 11.037, 11.137), (Lines{"11.037 R"}));
    EXPECT_EQ(Sent(11.037, 11.137), entry.sent);
}

INSTANTIATE_TEST_SUITE_P(Entries, RelayFlashEntryTest,
                         ::testing::Values(RelayFlashEntry{"PoliceFlashWithHeadA", "mode 2", "1", "-1", "-1",
                                                           Lines{"F6", "F5", "F4", "F8", "F7", "N1", "F2", "F3"}},
                                           // Ped 2 (load switch 8) is dark in every flash mode.
                                           RelayFlashEntry{"FourWayStopWithHeadBAndThePedestrianHead", "mode 4", "-1",
                                                           "1", "8",
                                                           Lines{"F3", "F2", "F1", "N4", "F5", "F6", "F8", "F7"}}),
                         [](const ::testing::TestParamInfo<RelayFlashEntry>& info) { return info.param.name; });

// The operator's Off darkens everything by design: every terminal off, then each followed head's
// dark triple.
TEST_F(LampMomentScenarioTest, LightsOffSwitchesEveryTerminalOffThenTheFollowedHeads) {
    Defaults();
    SetSetting("\\COMPort", "PhaseA", "1");
    SetSetting("\\COMPort", "PhaseB", "-1");
    SetSetting("\\COMPort", "PedA", "-1");
    Start(kMondayMorning);
    RunTo(11.037);
    ASSERT_EQ(Act("lights off"), "");
    RunTo(11.137);
    EXPECT_EQ(Sent(11.037, 11.137), (Lines{"F0", "F3", "F2", "F1"}));
}

}  // namespace
}  // namespace corvane
