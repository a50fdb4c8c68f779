/*
 * Tests SafetyChecker in two ways: hand-built SafetyMoments passed one at a time to Check, and
 * moments observed from a running simulation at each of its ticks. The hand-built cases set out
 * the rules the checker is expected to keep. Green must not go to red without a yellow, even with
 * a dark step in between. A yellow must last its programmed length, and lights-off or flash modes
 * clear what the heads showed. Phases across the barrier must not be lit together when eight
 * phases are in use, Next must be enabled only when it should be, and pedestrian calls must be
 * served. Each test reads the outcome through FirstViolations, ViolationCount and MomentsChecked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "sim/SafetyChecker.h"

namespace corvane {
namespace {

using Rules = std::vector<SafetyRule>;

// The checker fed by hand: one moment a step, every head red and both rings resting in phases 1
// and 5 unless a step says otherwise, eight phases in use and 3 s yellows.
class SafetyCheckerTest : public ::testing::Test {
protected:
    // Builds the baseline moment from which each step differs. nextEnabled follows the mode so
    // that the baseline itself keeps the Next rule: the Next cases expect Next enabled in Run to
    // be a violation.
    SafetyMoment Moment(std::int64_t ms, std::int32_t mode = OperatingMode::Run) {
        SafetyMoment moment;
        moment.ms = ms;
        moment.mode = mode;
        moment.vehicleLamps.fill("R");
        moment.pedLamps.fill("R");
        moment.rings = {{{1, IntervalCode::Walk, false}, {5, IntervalCode::Walk, false}}};
        moment.nextEnabled = mode == OperatingMode::ManualAdvance;
        return moment;
    }
    // Shows phase 1's head as `lamps` at `ms`.
    void Head1(std::int64_t ms, const std::string& lamps, std::int32_t mode = OperatingMode::Run) {
        SafetyMoment moment = Moment(ms, mode);
        // Phase 1's head is vehicleLamps[0], which is why violations on it are described as "load
        // switch 0".
        moment.vehicleLamps[0] = lamps;
        checker.Check(moment);
    }
    // The rules the violations found broke, in order.
    std::vector<SafetyRule> Found() const {
        std::vector<SafetyRule> rules;
        for (const SafetyViolation& violation : checker.FirstViolations()) {
            rules.push_back(violation.rule);
        }
        return rules;
    }

    bool eightPhases = true;
    // The checker takes two callbacks. The first reads eightPhases through this at each call, so a
    // test may change the flag after construction. The second returns a 3 s yellow whatever int it
    // is given.
    SafetyChecker checker{{[this] { return eightPhases; }, [](std::int32_t) { return 3.0; }}};
};

// Traced: G at 0 then R at 100 is the first violation. G at 200, dark "O" at 300, then R at 400 is
// the second, stamped 400. The dark step does not hide the green before it.
TEST_F(SafetyCheckerTest, GreenToRedStraightOrThroughDarkIsCaughtAndNamesItsLoadSwitch) {
    Head1(0, "G");
    Head1(100, "R");
    Head1(200, "G");
    Head1(300, "O");
    Head1(400, "R");
    EXPECT_EQ(Found(), (Rules{SafetyRule::GreenToRedWithoutYellow, SafetyRule::GreenToRedWithoutYellow}));
    EXPECT_EQ(checker.FirstViolations()[1].ms, 400);
    EXPECT_EQ(checker.FirstViolations()[1].what, "load switch 0");
    EXPECT_EQ(checker.ViolationCount(SafetyRule::GreenToRedWithoutYellow), 2);
    EXPECT_EQ(checker.ViolationCount(SafetyRule::ShortYellow), 0);
    EXPECT_EQ(checker.MomentsChecked(), 5);
}

struct YellowCase {
    const char* name;
    std::int64_t yellowMs;
    const char* yellowLamps;
    int violations;
};

void PrintTo(const YellowCase& c, std::ostream* os) {
    *os << c.name << ": " << c.yellowLamps << " for " << c.yellowMs << " ms -> " << c.violations;
}

class SafetyCheckerYellowTest : public SafetyCheckerTest, public ::testing::WithParamInterface<YellowCase> {};

// The yellow starts at 1000 and red comes at 1000 + yellowMs, so 2900 ms falls short of the 3000
// ms programmed and gives one ShortYellow. A two-colour head's "RG" is treated as yellow.
TEST_P(SafetyCheckerYellowTest, AYellowCountsFromItsFirstMomentAgainstTheProgrammedLength) {
    const YellowCase& c = GetParam();
    Head1(0, "G");
    Head1(1000, c.yellowLamps);
    Head1(1000 + c.yellowMs, "R");
    EXPECT_EQ(checker.ViolationCount(), c.violations);
    EXPECT_EQ(Found(), Rules(static_cast<std::size_t>(c.violations), SafetyRule::ShortYellow));
}

INSTANTIATE_TEST_SUITE_P(SafetyCheckerYellow, SafetyCheckerYellowTest,
                         ::testing::Values(YellowCase{"Short", 2900, "Y", 1}, YellowCase{"Full", 3000, "Y", 0},
                                           YellowCase{"Longer", 3300, "Y", 0},
                                           YellowCase{"ShortOnTwoColourHead", 2900, "RG", 1},
                                           YellowCase{"FullOnTwoColourHead", 3000, "RG", 0}),
                         [](const ::testing::TestParamInfo<YellowCase>& info) { return std::string(info.param.name); });

// The test expects no violation from either sequence: neither the 100 ms of yellow after the
// lights return nor the red at 1000 after a yellow shown in PoliceFlash.
TEST_F(SafetyCheckerTest, LightsOffAndFlashModesEndWhatTheHeadsShowedBefore) {
    // A yellow cut by the lights going off, and the rest of it after they come on again.
    Head1(0, "Y");
    SafetyMoment dark = Moment(500);
    dark.lightsOff = true;
    dark.vehicleLamps.fill("O");
    checker.Check(dark);
    Head1(600, "Y");
    Head1(700, "R");
    // A green left for a flash mode, and Run entered again from there.
    Head1(800, "G");
    Head1(900, "Y", OperatingMode::PoliceFlash);
    Head1(1000, "R");
    EXPECT_EQ(checker.ViolationCount(), 0);
    // Judging starts again at once.
    Head1(1100, "G");
    Head1(1200, "R");
    EXPECT_EQ(Found(), (Rules{SafetyRule::GreenToRedWithoutYellow}));
}

struct BarrierCase {
    const char* name;
    int ring1Phase;
    int ring2Phase;
    const char* ring2Lamps;
    bool eightPhases;
    std::optional<std::string> reported;
};

void PrintTo(const BarrierCase& c, std::ostream* os) {
    *os << c.name << ": phase " << c.ring1Phase << " G with phase " << c.ring2Phase << ' ' << c.ring2Lamps
        << (c.eightPhases ? ", eight phases" : ", fewer phases") << " -> " << c.reported.value_or("nothing");
}

class SafetyCheckerBarrierTest : public SafetyCheckerTest, public ::testing::WithParamInterface<BarrierCase> {};

// Ring 1's phase is lit green and ring 2's phase shows ring2Lamps. Pairs on opposite sides of the
// barrier (1–2 against 7–8, 3–4 against 5–6) are expected to be reported by phase numbers.
// Same-side pairs, a red ring 2 head, or fewer phases in use are expected to report nothing.
TEST_P(SafetyCheckerBarrierTest, PhasesOnDifferentSidesOfTheBarrierMayNotBeLitTogether) {
    const BarrierCase& c = GetParam();
    // Set before Check because the checker's callback reads the flag when the moment is judged.
    eightPhases = c.eightPhases;
    SafetyMoment moment = Moment(0);
    // Phase n's head is vehicleLamps[n - 1].
    moment.vehicleLamps[static_cast<std::size_t>(c.ring1Phase - 1)] = "G";
    moment.vehicleLamps[static_cast<std::size_t>(c.ring2Phase - 1)] = c.ring2Lamps;
    checker.Check(moment);
    if (c.reported) {
        ASSERT_EQ(Found(), (Rules{SafetyRule::ConflictingPhasesLit}));
        EXPECT_EQ(checker.FirstViolations()[0].what, *c.reported);
    } else {
        EXPECT_EQ(checker.ViolationCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SafetyCheckerBarrier, SafetyCheckerBarrierTest,
    ::testing::Values(BarrierCase{"OneWithSeven", 1, 7, "G", true, "phases 1 and 7"},
                      BarrierCase{"TwoWithEightYellow", 2, 8, "Y", true, "phases 2 and 8"},
                      BarrierCase{"ThreeWithFive", 3, 5, "G", true, "phases 3 and 5"},
                      BarrierCase{"FourWithSixTwoColourYellow", 4, 6, "RG", true, "phases 4 and 6"},
                      BarrierCase{"SameSideOneWithSix", 1, 6, "G", true, std::nullopt},
                      BarrierCase{"SameSideFourWithEight", 4, 8, "G", true, std::nullopt},
                      BarrierCase{"AcrossWithRingTwoRed", 1, 7, "R", true, std::nullopt},
                      BarrierCase{"AcrossWithFewerPhasesInUse", 1, 7, "G", false, std::nullopt}),
    [](const ::testing::TestParamInfo<BarrierCase>& info) { return std::string(info.param.name); });

struct NextCase {
    const char* name;
    std::int32_t mode;
    std::int32_t ring1Interval;
    bool ring1AtBarrier;
    bool nextEnabled;
    bool violation;
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name << ": mode " << c.mode << ", ring 1 in interval " << c.ring1Interval
        << (c.ring1AtBarrier ? " at the barrier" : "") << ", Next " << (c.nextEnabled ? "enabled" : "disabled")
        << " -> " << (c.violation ? "violation" : "fine");
}

class SafetyCheckerNextTest : public SafetyCheckerTest, public ::testing::WithParamInterface<NextCase> {};

// Only ring 1 is varied; ring 2 stays in phase 5 Walk. The cases expect the following. Next
// enabled outside ManualAdvance is wrong. In ManualAdvance it must be enabled in Walk or interval
// 0. It must be disabled in PedClear, Yellow and RedClear, except for RedClear at the barrier.
TEST_P(SafetyCheckerNextTest, NextIsEnabledExactlyInManualAdvanceWithNoRingTimingAClearance) {
    const NextCase& c = GetParam();
    SafetyMoment moment = Moment(0, c.mode);
    moment.rings[0] = {1, c.ring1Interval, c.ring1AtBarrier};
    moment.nextEnabled = c.nextEnabled;
    checker.Check(moment);
    EXPECT_EQ(Found(), c.violation ? Rules{SafetyRule::NextWrong} : Rules{});
}

INSTANTIATE_TEST_SUITE_P(
    SafetyCheckerNext, SafetyCheckerNextTest,
    ::testing::Values(
        NextCase{"EnabledInRun", OperatingMode::Run, IntervalCode::Walk, false, true, true},
        NextCase{"EnabledInStartupFlash", OperatingMode::StartupFlash, 0, false, true, true},
        NextCase{"DisabledInRun", OperatingMode::Run, IntervalCode::Walk, false, false, false},
        NextCase{"EnabledInGreen", OperatingMode::ManualAdvance, IntervalCode::Walk, false, true, false},
        NextCase{"EnabledInStartingGreen", OperatingMode::ManualAdvance, 0, false, true, false},
        NextCase{"DisabledInGreen", OperatingMode::ManualAdvance, IntervalCode::Walk, false, false, true},
        NextCase{"EnabledInPedClear", OperatingMode::ManualAdvance, IntervalCode::PedClear, false, true, true},
        NextCase{"EnabledInYellow", OperatingMode::ManualAdvance, IntervalCode::Yellow, false, true, true},
        NextCase{"EnabledInRedClear", OperatingMode::ManualAdvance, IntervalCode::RedClear, false, true, true},
        NextCase{"DisabledInYellow", OperatingMode::ManualAdvance, IntervalCode::Yellow, false, false, false},
        NextCase{"EnabledAtTheBarrier", OperatingMode::ManualAdvance, IntervalCode::RedClear, true, true, false}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// Ped 4's call, phase 4 in ring 1: moments that call, then show the ring and Ped 4's head.
class SafetyCheckerCallTest : public SafetyCheckerTest {
protected:
    // Each call advances the clock 100 ms from the last. Ped 4 is index 1 in the ped arrays. A "G"
    // ped head is what these tests treat as its Walk being lit.
    void Show(std::int32_t phase, std::int32_t interval, const std::string& pedLamps, bool called) {
        SafetyMoment moment = Moment(ms_ += 100);
        moment.rings[0] = {phase, interval, false};
        moment.pedLamps[1] = pedLamps;
        moment.pedCalled[1] = called;
        checker.Check(moment);
    }

private:
    std::int64_t ms_ = 0;
};

// The call made during phase 3 is served at phase 4's Walk. The call made while that Walk is
// already lit is carried through PedClear and phase 1 to the next phase 4 Walk, so no violation is
// expected.
TEST_F(SafetyCheckerCallTest, ACallServedAtTheNextWalkIsFineEvenWhenMadeDuringAWalk) {
    Show(3, IntervalCode::Walk, "R", true);
    Show(4, IntervalCode::Walk, "G", false);
    // Too late for this Walk: it waits, lit, for the next.
    Show(4, IntervalCode::Walk, "G", true);
    Show(4, IntervalCode::PedClear, "R", true);
    Show(1, IntervalCode::Walk, "R", true);
    Show(4, IntervalCode::Walk, "G", false);
    EXPECT_EQ(checker.ViolationCount(), 0);
}

// The call is still held when phase 4 reaches Walk, but the ped head stays red.
TEST_F(SafetyCheckerCallTest, ACallWithoutWalkAtItsPhasesNextWalkIsCaught) {
    Show(3, IntervalCode::Walk, "R", true);
    Show(4, IntervalCode::Walk, "R", false);
    ASSERT_EQ(Found(), (Rules{SafetyRule::CallNotServed}));
    EXPECT_EQ(checker.FirstViolations()[0].what, "Ped 4: no Walk at its phase's Walk");
}

// The call disappears in phase 4's Yellow without a Walk having been shown.
TEST_F(SafetyCheckerCallTest, ACallForgottenBeforeItsPhasesWalkIsCaught) {
    Show(4, IntervalCode::PedClear, "R", true);
    Show(4, IntervalCode::Yellow, "R", false);
    ASSERT_EQ(Found(), (Rules{SafetyRule::CallNotServed}));
    EXPECT_EQ(checker.FirstViolations()[0].what, "Ped 4: call dropped before its phase's Walk");
}

// The checker on the real program, moment by moment.
class SafetyCheckerRunTest : public testing::SimulationTest {
protected:
    // Steps the simulation tick by tick up to endMs and checks the moment observed at each tick,
    // skipping ticks while the main window does not exist. The final RunUntil brings the clock to
    // endMs even when no tick falls exactly there.
    void CheckEveryMomentTo(double seconds) {
        const auto endMs = static_cast<std::int64_t>(seconds * 1000);
        for (std::optional<std::int64_t> next = Sim().NextTickMs(); next && *next <= endMs; next = Sim().NextTickMs()) {
            Sim().RunUntil(*next);
            if (Sim().Main() != nullptr) {
                checker->Check(ObserveMoment(Main(), Tables(), *next));
            }
        }
        Sim().RunUntil(endMs);
    }
    // Acts, and checks the moment of the action; returns why the operator could not act, or "".
    std::string CheckAct(const std::string& action) {
        // The moment of the action is checked as well, so a change the operator makes between
        // ticks is judged at once.
        const std::string refused = Act(action);
        checker->Check(ObserveMoment(Main(), Tables(), Sim().NowMs()));
        return refused;
    }
    // One line per violation, "ms rule: what", so that a comparison against "" prints every one on
    // failure.
    std::string Violations() const {
        std::string described;
        for (const SafetyViolation& violation : checker->FirstViolations()) {
            described += std::to_string(violation.ms) + " " + RuleName(violation.rule) + ": " + violation.what + "\n";
        }
        return described;
    }

    // Optional because the checker is built from StoredFacts only after Start has stored the
    // settings.
    std::optional<SafetyChecker> checker;
};

TEST_F(SafetyCheckerRunTest, ManualAdvanceAndRunWithACallBreakNoRule) {
    Defaults();
    SetSetting("", "AutoIncludePed4", "0");
    Start("2026-12-07 07:00:00");
    checker.emplace(StoredFacts(Sim()));
    CheckEveryMomentTo(10.05);
    EXPECT_EQ(CheckAct("call 9"), "");
    CheckEveryMomentTo(20.05);
    EXPECT_EQ(CheckAct("mode 7"), "");
    for (const double at : {30.05, 40.05, 50.05}) {
        CheckEveryMomentTo(at);
        EXPECT_EQ(CheckAct("next"), "");
    }
    EXPECT_EQ(CheckAct("mode 1"), "");
    CheckEveryMomentTo(120);
    EXPECT_EQ(Violations(), "");
    // Guards that the loop really checked ticks over the 120 s and did not pass vacuously.
    EXPECT_GT(checker->MomentsChecked(), 1000);
}

TEST_F(SafetyCheckerRunTest, EightPhasesStoredUnderRingsThatDriftedApartIsCaughtAsAConflict) {
    // With four phases in use ring 2 keeps no barrier; a long first green lets it drift across.
    Defaults();
    SetSetting("", "PhasesInUse", "4");
    SetSetting("\\Prog3\\Phase1", "1", "20");
    Start("2026-12-07 07:00:00");
    checker.emplace(StoredFacts(Sim()));
    CheckEveryMomentTo(25);
    EXPECT_EQ(checker->ViolationCount(), 0);
    // The checker is not rebuilt. The test relies on StoredFacts reading PhasesInUse when a moment
    // is checked, so the same moment that passed before now counts as eight-phase.
    SetSetting("", "PhasesInUse", "8");
    checker->Check(ObserveMoment(Main(), Tables(), Sim().NowMs()));
    ASSERT_GT(checker->ViolationCount(), 0);
    EXPECT_EQ(checker->FirstViolations()[0].rule, SafetyRule::ConflictingPhasesLit);
}

}  // namespace
}  // namespace corvane
