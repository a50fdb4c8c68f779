#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ControllerTables.h"

// Judges, after every moment of a run, the rules a controller at a real intersection must keep
// in Run and Manual Advance:
//   - no vehicle head goes from green to red (also through dark) without its full programmed
//     yellow;
//   - with eight phases in use no ring-1 phase is lit (green or yellow) together with a ring-2
//     phase on the other side of the barrier (1 or 2 with 7 or 8, 3 or 4 with 5 or 6);
//   - Next is enabled exactly while the mode is Manual Advance and no ring times a clearance;
//   - a pedestrian call is served (Walk shown) at its phase's next Walk, and never dropped before.
// The operator's lights Off darken everything by design: while they are off nothing is judged,
// and what the heads showed before is forgotten. The checker judges what the program shows, not
// how it got there, so it works the same however the engine gathers its lamp updates.

namespace corvane {

class Simulation;
class frmMain;

// What the program shows at the end of one moment.
struct SafetyMoment {
    // A ring's place in its sequence.
    struct RingPlace {
        std::int32_t phase = 0;
        std::int32_t interval = 0;
        bool atBarrier = false;
    };

    std::int64_t ms = 0;
    std::int32_t mode = OperatingMode::StartupFlash;
    bool lightsOff = false;
    bool nextEnabled = false;
    // What each phase's vehicle head shows, phase k at k - 1: "R", "Y", "G", "RG" or "O".
    std::array<std::string, 8> vehicleLamps;
    // What each pedestrian head shows, Ped 2, 4, 6, 8 at 0 to 3: "R", "G" (Walk) or "O".
    std::array<std::string, 4> pedLamps;
    std::array<bool, 4> pedCalled{};
    std::array<RingPlace, 2> rings;
};

// What the rules need to know of the settings, asked only when a rule needs it.
struct SafetyFacts {
    std::function<bool()> eightPhasesInUse;
    // The yellow programmed for `phase` in the running program, in seconds.
    std::function<double(std::int32_t phase)> programmedYellowSeconds;
};

enum class SafetyRule { GreenToRedWithoutYellow, ShortYellow, ConflictingPhasesLit, NextWrong, CallNotServed };
inline constexpr SafetyRule kSafetyRules[] = {SafetyRule::GreenToRedWithoutYellow, SafetyRule::ShortYellow,
                                              SafetyRule::ConflictingPhasesLit, SafetyRule::NextWrong,
                                              SafetyRule::CallNotServed};

struct SafetyViolation {
    std::int64_t ms = 0;
    SafetyRule rule = SafetyRule::GreenToRedWithoutYellow;
    std::string what;  // the load switch or the phases, and how
};

class SafetyChecker {
public:
    // Only the first `describedMax` violations are kept with their description; all are counted.
    explicit SafetyChecker(SafetyFacts facts, std::size_t describedMax = 10);

    void Check(const SafetyMoment& moment);

    std::int64_t MomentsChecked() const { return momentsChecked_; }
    std::int64_t ViolationCount() const { return violationCount_; }
    std::int64_t ViolationCount(SafetyRule rule) const { return countByRule_[static_cast<std::size_t>(rule)]; }
    const std::vector<SafetyViolation>& FirstViolations() const { return firstViolations_; }

private:
    void CheckYellows(const SafetyMoment& moment);
    void CheckBarrier(const SafetyMoment& moment);
    void CheckNext(const SafetyMoment& moment);
    void CheckCalls(const SafetyMoment& moment, bool judged);
    void Report(std::int64_t ms, SafetyRule rule, std::string what);

    SafetyFacts facts_;
    std::size_t describedMax_;
    std::int64_t momentsChecked_ = 0;
    std::int64_t violationCount_ = 0;
    std::array<std::int64_t, std::size(kSafetyRules)> countByRule_{};
    std::vector<SafetyViolation> firstViolations_;

    // Per vehicle head: the last colour it showed lit ("" when forgotten), since when it shows
    // yellow and the yellow it must show.
    std::array<std::string, 8> lastLit_;
    std::array<std::int64_t, 8> yellowSinceMs_{};
    std::array<std::int64_t, 8> yellowDueMs_{};
    // Per even phase (Ped 2, 4, 6, 8): whether it was in its Walk at the last judged moment, and
    // whether a call waits for its next Walk.
    std::array<bool, 4> inWalk_{};
    std::array<bool, 4> callWaiting_{};
};

// The rule's name in a report: "green to red without yellow", …
std::string RuleName(SafetyRule rule);

// What `main` shows now, as the checker reads it.
SafetyMoment ObserveMoment(frmMain& main, const ControllerTables& tables, std::int64_t ms);

// The facts as the store holds them for the program `simulation` runs.
SafetyFacts StoredFacts(Simulation& simulation);

}  // namespace corvane
