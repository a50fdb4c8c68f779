/*
 * Each call to Check takes one SafetyMoment, normally built by ObserveMoment from the controller
 * window and its tables, and hands it to four rule checks. Those checks keep per-head and
 * per-pedestrian state from one moment to the next, so moments must be given in time order. The
 * yellow and barrier checks run only in Run or Manual Advance with the lights on, while the Next
 * and call checks run at every moment. Every violation goes through Report, which counts it and
 * keeps the first few with a description. StoredFacts asks the store and the running program anew
 * each time a rule needs a fact.
 */
#include "sim/SafetyChecker.h"

#include <cmath>
#include <utility>

#include "engine/frmMain.h"
#include "settings/SettingsAccess.h"
#include "sim/Simulation.h"

namespace corvane {
namespace {

// Only Run and Manual Advance are judged; every other mode, such as the flash modes, counts as not
// running.
bool Running(std::int32_t mode) {
    return mode == OperatingMode::Run || mode == OperatingMode::ManualAdvance;
}

// Two-colour heads show yellow as red and green together.
std::string ShownColour(const std::string& lamps) {
    return lamps == "RG" ? "Y" : lamps;
}

// Lit means green or yellow, with "RG" counting as yellow; red and dark "O" are not lit.
bool Lit(const std::string& lamps) {
    const std::string colour = ShownColour(lamps);
    return colour == "G" || colour == "Y";
}

// A ring times a clearance in Ped Clear, Yellow or Red Clear, except while it waits at the
// barrier, where it counts as resting.
bool TimesClearance(const SafetyMoment::RingPlace& ring) {
    const bool clearance = ring.interval == IntervalCode::PedClear || ring.interval == IntervalCode::Yellow ||
                           ring.interval == IntervalCode::RedClear;
    return clearance && !ring.atBarrier;
}

// Formats milliseconds with three decimals: 1500 gives "1.500 s" and 42 gives "0.042 s", the zero
// padding coming from adding 1000 and dropping the leading 1.
std::string Seconds(std::int64_t ms) {
    const std::string thousandths = std::to_string(1000 + ms % 1000).substr(1);
    return std::to_string(ms / 1000) + "." + thousandths + " s";
}

}  // namespace

std::string RuleName(SafetyRule rule) {
    switch (rule) {
        case SafetyRule::GreenToRedWithoutYellow:
            return "green to red without yellow";
        case SafetyRule::ShortYellow:
            return "yellow shorter than programmed";
        case SafetyRule::ConflictingPhasesLit:
            return "conflicting phases lit together";
        case SafetyRule::NextWrong:
            return "Next enabled wrongly";
        case SafetyRule::CallNotServed:
            return "pedestrian call not served at the next Walk";
    }
    // Reached only for a value outside the five named rules.
    return "";
}

SafetyChecker::SafetyChecker(SafetyFacts facts, std::size_t describedMax)
    : facts_(std::move(facts)), describedMax_(describedMax) {}

void SafetyChecker::Check(const SafetyMoment& moment) {
    ++momentsChecked_;
    // Judging needs a running mode and the lights on; Next and calls are still followed in the
    // other moments so their state stays current.
    const bool judged = Running(moment.mode) && !moment.lightsOff;
    if (judged) {
        CheckYellows(moment);
        CheckBarrier(moment);
    } else {
        // A flash mode or the lights off: what comes after is judged afresh.
        lastLit_.fill("");
    }
    CheckNext(moment);
    CheckCalls(moment, judged);
}

void SafetyChecker::CheckYellows(const SafetyMoment& moment) {
    // Heads are indexed from 0, so head 2 belongs to phase 3.
    for (std::size_t head = 0; head < lastLit_.size(); ++head) {
        const std::string colour = ShownColour(moment.vehicleLamps[head]);
        if (colour != "R" && colour != "Y" && colour != "G") {
            continue;  // dark: the head's last colour decides what may follow
        }
        std::string& last = lastLit_[head];
        const std::string where = "load switch " + std::to_string(head);
        // Dark moments were skipped above, so green, then dark, then red still counts as green to
        // red.
        if (colour == "R" && last == "G") {
            Report(moment.ms, SafetyRule::GreenToRedWithoutYellow, where);
        }
        // Example: a yellow from 10000 ms with 3000 ms due, turning red at 12500 ms, reports
        // "yellow for 2.500 s of 3.000 s".
        if (colour == "R" && last == "Y" && moment.ms - yellowSinceMs_[head] < yellowDueMs_[head]) {
            Report(moment.ms, SafetyRule::ShortYellow,
                   where + ": yellow for " + Seconds(moment.ms - yellowSinceMs_[head]) + " of " +
                       Seconds(yellowDueMs_[head]));
        }
        if (colour == "Y" && last != "Y") {
            yellowSinceMs_[head] = moment.ms;
            // A yellow already under way when judging began (the lights came on again) owes
            // only what is left of it.
            const auto phase = static_cast<std::int32_t>(head) + 1;
            // Otherwise the due length is the phase's programmed yellow as it stands when the
            // yellow begins, rounded to whole milliseconds.
            yellowDueMs_[head] = last.empty() ? 0 : std::llround(facts_.programmedYellowSeconds(phase) * 1000);
        }
        last = colour;
    }
}

void SafetyChecker::CheckBarrier(const SafetyMoment& moment) {
    std::vector<std::pair<int, int>> litAcross;
    // Pairs ring-1 phases 1 to 4 with ring-2 phases 5 to 8; the test keeps 1 or 2 with 7 or 8, and
    // 3 or 4 with 5 or 6.
    for (int ring1 = 1; ring1 <= 4; ++ring1) {
        for (int ring2 = 5; ring2 <= 8; ++ring2) {
            const bool acrossBarrier = (ring1 <= 2) != (ring2 <= 6);
            if (acrossBarrier && Lit(moment.vehicleLamps[static_cast<std::size_t>(ring1 - 1)]) &&
                Lit(moment.vehicleLamps[static_cast<std::size_t>(ring2 - 1)])) {
                litAcross.emplace_back(ring1, ring2);
            }
        }
    }
    // With fewer phases in use ring 2 is out of sight, and its lamps may show anything.
    if (litAcross.empty() || !facts_.eightPhasesInUse()) {
        return;
    }
    // The phase count is asked only once a pair has been found; each pair is reported on its own,
    // up to eight in one moment.
    for (const auto& [ring1, ring2] : litAcross) {
        Report(moment.ms, SafetyRule::ConflictingPhasesLit,
               "phases " + std::to_string(ring1) + " and " + std::to_string(ring2));
    }
}

void SafetyChecker::CheckNext(const SafetyMoment& moment) {
    const SafetyMoment::RingPlace* timing = nullptr;
    for (const SafetyMoment::RingPlace& ring : moment.rings) {
        // Keeps the first ring that times a clearance, to name it in the message.
        if (TimesClearance(ring) && timing == nullptr) {
            timing = &ring;
        }
    }
    const bool manual = moment.mode == OperatingMode::ManualAdvance;
    // Next is right when it is enabled exactly if the mode is Manual Advance and no ring times a
    // clearance.
    if (moment.nextEnabled == (manual && timing == nullptr)) {
        return;
    }
    std::string what;
    // Disabled can only be wrong in Manual Advance with every ring resting; enabled outside Manual
    // Advance names the mode; otherwise timing is set and names the clearing ring.
    if (!moment.nextEnabled) {
        what = "disabled in Manual Advance with every ring resting";
    } else if (!manual) {
        what = "enabled in mode " + std::to_string(moment.mode);
    } else {
        what = "enabled while phase " + std::to_string(timing->phase) + " times interval " +
               std::to_string(timing->interval);
    }
    Report(moment.ms, SafetyRule::NextWrong, what);
}

void SafetyChecker::CheckCalls(const SafetyMoment& moment, bool judged) {
    for (std::size_t ped = 0; ped < inWalk_.size(); ++ped) {
        // Pedestrian index 0 to 3 stands for the even phases 2, 4, 6 and 8.
        const auto phase = static_cast<std::int32_t>(2 * (ped + 1));
        bool walkNow = false;
        for (const SafetyMoment::RingPlace& ring : moment.rings) {
            // Interval 0 is the Walk a run starts in.
            walkNow = walkNow || (ring.phase == phase && ring.interval <= IntervalCode::Walk);
        }
        // inWalk_ follows every moment, judged or not, so walkBegins is true only on the first
        // moment of a Walk.
        walkNow = walkNow && Running(moment.mode);
        const bool walkBegins = walkNow && !inWalk_[ped];
        inWalk_[ped] = walkNow;
        const bool walkShown = moment.pedLamps[ped] == "G";
        const std::string where = "Ped " + std::to_string(phase);
        // A waiting call is served when its phase's Walk begins; a missing Walk is reported only
        // in a judged moment.
        if (callWaiting_[ped] && walkBegins) {
            callWaiting_[ped] = false;
            if (judged && !walkShown) {
                Report(moment.ms, SafetyRule::CallNotServed, where + ": no Walk at its phase's Walk");
            }
        } else if (callWaiting_[ped] && !moment.pedCalled[ped]) {
            callWaiting_[ped] = false;
            // A call that vanishes before its Walk is reported unless the lights are off or the
            // Walk is shown at that moment.
            if (!moment.lightsOff && !walkShown) {
                Report(moment.ms, SafetyRule::CallNotServed, where + ": call dropped before its phase's Walk");
            }
        }
        // This is set after the checks, so a call still set when its Walk begins waits again for
        // the following Walk.
        if (moment.pedCalled[ped]) {
            callWaiting_[ped] = true;
        }
    }
}

void SafetyChecker::Report(std::int64_t ms, SafetyRule rule, std::string what) {
    // Every violation is counted in total and per rule, whether or not its description is kept.
    ++violationCount_;
    ++countByRule_[static_cast<std::size_t>(rule)];
    if (firstViolations_.size() < describedMax_) {
        firstViolations_.push_back({ms, rule, std::move(what)});
    }
}

SafetyMoment ObserveMoment(frmMain& main, const ControllerTables& tables, std::int64_t ms) {
    SafetyMoment moment;
    moment.ms = ms;
    moment.mode = main.lCurrentStatus;
    moment.lightsOff = main.policePanel.optLights.IsSelected(frmPolicePanel::kLightsOff);
    moment.nextEnabled = main.policePanel.cmdNext.Enabled();
    for (std::size_t phase = 0; phase < moment.vehicleLamps.size(); ++phase) {
        // Lamp codes are read from the display through each table entry's Index, not through the
        // array position.
        moment.vehicleLamps[phase] = main.display.LampCode(tables.Phases[phase].Index);
    }
    for (std::size_t ped = 0; ped < moment.pedLamps.size(); ++ped) {
        moment.pedLamps[ped] = main.display.LampCode(tables.Peds[ped].Index);
        moment.pedCalled[ped] = IsTrue(tables.Peds[ped].Called);
    }
    for (std::size_t ring = 0; ring < moment.rings.size(); ++ring) {
        const RingState& state = tables.Rings[ring];
        moment.rings[ring] = {state.Phase, state.Interval, state.AtBarrier};
    }
    return moment;
}

SafetyFacts StoredFacts(Simulation& simulation) {
    // Both lambdas hold `simulation` by reference, so it must outlive the facts. Each call reads
    // the store or the running program anew, and any PhasesInUse other than 8 counts as fewer
    // phases.
    return {[&simulation] { return ReadSetting(simulation.Registry(), Setting::PhasesInUse).ToLong() == 8; },
            [&simulation](std::int32_t phase) {
                frmMain& main = *simulation.Main();
                return main.VekGetIntervalLength(main.lCurrentProgram, phase, IntervalCode::Yellow);
            }};
}

}  // namespace corvane
