/*
 * Simulates an operator: Act asks Choose for one ScriptAction, passes it to the simulation's
 * Perform, and tallies it under the label KindOf gives it. Choose rolls 0 to 99 to pick the kind
 * of action. lightsOff_ carries over between calls, so a lights-off is always followed by
 * lights-on at the next action. The caller times actions with NextActionAfter, and all draws come
 * from the one seeded engine, so the same seed and call order repeat a run.
 */
#include "soak/RandomOperator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ControllerTables.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

// The modes an operator can choose on the police panel.
constexpr int kChosenModes[] = {OperatingMode::Run, OperatingMode::PoliceFlash, OperatingMode::FourWayStop,
                                OperatingMode::ManualAdvance};
constexpr int kPhaseCounts[] = {2, 4, 8};

// Labels are the keys of tallies_, so each mode number gets its own tally, and Set actions are
// split by setting name.
std::string KindOf(const ScriptAction& action) {
    switch (action.kind) {
        case ScriptActionKind::Mode:
            return "mode " + std::to_string(action.number);
        case ScriptActionKind::Next:
            return "next";
        case ScriptActionKind::Call:
            return "call";
        case ScriptActionKind::LightsOff:
            return "lights off";
        case ScriptActionKind::LightsOn:
            return "lights on";
        case ScriptActionKind::Set:
            return action.name == Definition(Setting::PhasesInUse).name ? "phases in use" : "interval length";
        default:
            return "other";
    }
}

// A null main means no program is loaded yet, which counts as not running and so allows a
// phases-in-use edit.
bool RingsRunning(const frmMain* main) {
    return main != nullptr &&
           (main->lCurrentStatus == OperatingMode::Run || main->lCurrentStatus == OperatingMode::ManualAdvance);
}

}  // namespace

RandomOperator::RandomOperator(std::uint64_t seed, double actionsPerHour)
    : random_(seed), meanGapMs_(3600.0 * 1000 / actionsPerHour) {}

int RandomOperator::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

std::int64_t RandomOperator::NextActionAfter(std::int64_t ms) {
    // Evenly spread gaps around the mean; never two actions in one millisecond.
    const auto longest = static_cast<std::int64_t>(std::llround(2 * meanGapMs_));
    // The gap is uniform over 1 to twice the mean. For example, 120 actions an hour gives a 30000
    // ms mean and gaps of 1 to 60000 ms. The max with 1 keeps the range valid when the mean rounds
    // to 0.
    return ms + std::uniform_int_distribution<std::int64_t>(1, std::max<std::int64_t>(longest, 1))(random_);
}

void RandomOperator::Act(Simulation& simulation) {
    const ScriptAction action = Choose(simulation);
    Tally& tally = tallies_[KindOf(action)];
    ++tally.done;
    // A true result from Perform is what the tally counts as a refusal.
    if (simulation.Perform(action)) {
        ++tally.refused;
    }
}

ScriptAction RandomOperator::Choose(Simulation& simulation) {
    ScriptAction action;
    if (lightsOff_) {
        lightsOff_ = false;
        action.kind = ScriptActionKind::LightsOn;
        return action;
    }
    const frmMain* main = simulation.Main();
    const int roll = Uniform(0, 99);
    // The roll splits as 0–19 mode (20%), 20–44 Next (25%), 45–59 CALL (15%), 60–63 lights off
    // (4%), 64–94 timing edit (31%) and 95–99 phases in use (5%).
    if (roll < 20) {
        action.kind = ScriptActionKind::Mode;
        action.number = kChosenModes[Uniform(0, 3)];
    } else if (roll < 45) {
        action.kind = ScriptActionKind::Next;
    } else if (roll < 60) {
        action.kind = ScriptActionKind::Call;
        action.number = Uniform(kFirstPedLoadSwitch, kLoadSwitchCount - 1);
    } else if (roll < 64) {
        lightsOff_ = true;
        action.kind = ScriptActionKind::LightsOff;
    } else if (roll < 95 || RingsRunning(main)) {
        return TimingEdit(main);
    } else {
        return PhasesInUseEdit();
    }
    return action;
}

ScriptAction RandomOperator::TimingEdit(const frmMain* main) {
    // Mostly the running program, so that the edits are felt.
    const int program = main != nullptr && Uniform(0, 1) == 0 ? main->lCurrentProgram : Uniform(0, kProgramCount - 1);
    const SettingDefinition& length = Definition(Setting::IntervalLength, Uniform(1, 5));
    ScriptAction action;
    action.kind = ScriptActionKind::Set;
    action.key = KeyPathOf(length, program, Uniform(1, kPhaseCount));
    action.name = length.name;
    action.text = Length();
    return action;
}

ScriptAction RandomOperator::PhasesInUseEdit() {
    const SettingDefinition& phases = Definition(Setting::PhasesInUse);
    ScriptAction action;
    action.kind = ScriptActionKind::Set;
    action.key = KeyPathOf(phases);
    action.name = phases.name;
    action.text = std::to_string(kPhaseCounts[Uniform(0, 2)]);
    return action;
}

std::string RandomOperator::Length() {
    const int whole = Uniform(0, 30);
    // One length in four has hundredths.
    if (whole == 30 || Uniform(0, 3) != 0) {
        return std::to_string(whole);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", whole, Uniform(0, 99));
    return text;
}

}  // namespace corvane
