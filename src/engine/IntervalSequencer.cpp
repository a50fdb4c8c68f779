// The interval sequencer: both rings step through their ring orders, each phase through its
// intervals, each interval lasting its stored length counted in ticks of exactly 0.1 s.
//
// Three rules keep the sequence one a real intersection may show. With eight phases in use the
// rings keep a barrier between positions 1-2 and 3-4 of their orders, so phases on different
// sides are never served together. In Manual Advance a ring rests in its green and only Next
// ends it, while every clearance is timed in full. And a change of program by the schedule waits
// for the end of the cycle, when every ring in sight shows red.

#include <algorithm>
#include <array>

#include "engine/IntervalRules.h"
#include "engine/frmMain.h"
#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

const FixedDecimal kTick = FixedDecimal::FromTenths(1);

// The green intervals, where a ring rests in Manual Advance.
bool RestsInGreen(const RingState& ring) {
    return ring.Interval == IntervalCode::Walk || ring.Interval == IntervalCode::ExtendGreen;
}

// Interval 0 is where a run starts: the starting phase already shows its Walk (or green), and
// the ring begins timing it once the time left from before has run out.
bool InGreen(const RingState& ring) {
    return ring.Interval == 0 || RestsInGreen(ring);
}

// The last position on each side of the barrier.
bool EndsSideOfBarrier(const RingState& ring) {
    return ring.Position == 2 || ring.Position == 4;
}

}  // namespace

void frmMain::SequencerTick() {
    const bool manual = lCurrentStatus == OperatingMode::ManualAdvance;
    std::array<bool, 2> ends{};
    std::array<bool, 2> resting{};
    for (std::size_t index = 0; index < 2; ++index) {
        RingState& ring = tables_.Rings[index];
        resting[index] = manual && RestsInGreen(ring);
        if (ring.AtBarrier || resting[index]) {
            continue;
        }
        // An interval begun between two ticks lasts at least its full length.
        if (ring.BeganByNext) {
            ring.BeganByNext = false;
            continue;
        }
        ring.TimeLeft -= kTick;
        ends[index] = ring.TimeLeft <= FixedDecimal();
        if (ends[index] && ring.Interval == IntervalCode::RedClear && EndsSideOfBarrier(ring) && BarrierKept()) {
            // Rests in red until the other ring has finished its side too.
            ring.AtBarrier = true;
            ring.TimeLeft = FixedDecimal();
            ends[index] = false;
        }
    }
    RingState& ring1 = tables_.Rings[0];
    RingState& ring2 = tables_.Rings[1];
    if ((ring1.AtBarrier || ring2.AtBarrier) && ((ring1.AtBarrier && ring2.AtBarrier) || !BarrierKept())) {
        // Both cross on the same tick; a ring out of sight holds nothing back.
        ends[0] = ends[0] || ring1.AtBarrier;
        ends[1] = ends[1] || ring2.AtBarrier;
        ring1.AtBarrier = false;
        ring2.AtBarrier = false;
    }
    if (ends[0] && EndsCycle(ring1) && lCurrentStatus == OperatingMode::Run && lNextProgram != lCurrentProgram) {
        if (!ChangeProgramAtCycleEnd()) {
            return;
        }
    }
    for (std::int32_t index = 0; index < 2; ++index) {
        const auto at = static_cast<std::size_t>(index);
        if (ends[at]) {
            BeginNextInterval(index);
        }
        // A resting ring's row keeps the time left it shows.
        if (ends[at] || !resting[at]) {
            display.lblTimeLeft[index].SetCaption(tables_.Rings[at].TimeLeft.Format(1));
        }
    }
    policePanel.ShowControllerState(lCurrentStatus, NextMayBePressed());
}

void frmMain::ManualAdvanceStep() {
    for (std::int32_t index = 0; index < 2; ++index) {
        RingState& ring = tables_.Rings[static_cast<std::size_t>(index)];
        if (!InGreen(ring)) {
            continue;
        }
        ring.Interval = std::max(ring.Interval, IntervalCode::Walk);
        BeginNextInterval(index);
        ring.BeganByNext = true;
        display.lblTimeLeft[index].SetCaption(ring.TimeLeft.Format(1));
    }
    policePanel.ShowControllerState(lCurrentStatus, NextMayBePressed());
}

bool frmMain::NextMayBePressed() const {
    if (lCurrentStatus != OperatingMode::ManualAdvance) {
        return false;
    }
    for (const RingState& ring : tables_.Rings) {
        if (!InGreen(ring) && !ring.AtBarrier) {
            return false;
        }
    }
    return true;
}

void frmMain::BeginNextInterval(std::int32_t index) {
    RingState& ring = tables_.Rings[static_cast<std::size_t>(index)];
    ++ring.Interval;
    if (IsTrue(IsOdd(ring.Phase)) && ring.Interval == IntervalCode::PedClear) {
        ring.Interval = IntervalCode::ExtendGreen;  // a left-turn phase has no pedestrian clearance
    }
    if (ring.Interval == IntervalCode::ExtendGreen && !IsTrue(NeedsExtension(ring.Phase))) {
        ring.Interval = IntervalCode::Yellow;
    }
    if (ring.Interval > IntervalCode::RedClear) {
        ring.Interval = IntervalCode::Walk;
        ring.Position = NextServedPosition(ring);
        ring.Phase = PhaseAtPosition(ring.Order, ring.Position);
        display.lblPhase[index].SetCaption(std::to_string(ring.Phase));
    }
    const std::string caption = IntervalCaption(ring.Interval, ring.Phase);
    display.lblInterval[index].SetCaption(caption);
    display.lblPhase[index].SetCaption(std::to_string(ring.Phase));
    ring.TimeLeft = FixedDecimal::FromDouble(VekGetIntervalLength(lCurrentProgram, ring.Phase, ring.Interval));
    if (observer_) {
        observer_->IntervalBegan(index + 1, ring, caption);
    }
    ApplyInterval(ring.Phase, ring.Interval);
}

std::int32_t frmMain::NextServedPosition(const RingState& ring) const {
    std::int32_t position = ring.Position % 4 + 1;
    // Only one phase is passed over per change, even if the next is not in use either.
    if (IsTrue(IsPhaseSkipped(PhaseAtPosition(ring.Order, position)))) {
        position = position % 4 + 1;
    }
    return position;
}

bool frmMain::EndsCycle(const RingState& ring) const {
    return ring.Interval == IntervalCode::RedClear && NextServedPosition(ring) <= ring.Position;
}

bool frmMain::BarrierKept() {
    return ReadSetting(registry_, Setting::PhasesInUse).ToLong() == 8;
}

bool frmMain::ChangeProgramAtCycleEnd() {
    lCurrentProgram = lNextProgram;
    display.lblCurrentProgram.SetCaption(std::to_string(lCurrentProgram) + "  ");
    if (ReadProgramSetting(registry_, Setting::Flash, lCurrentProgram).ToDouble() == 0) {
        return true;
    }
    lCurrentStatus = OperatingMode::ProgramFlash;
    policePanel.SelectMode(OperatingMode::ProgramFlash);
    return false;
}

void frmMain::StartRun() {
    VekEndFlash();
    lCurrentStatus = OperatingMode::Run;
    policePanel.SelectMode(OperatingMode::Run);
    TimerConflict.SetEnabled(true);
    for (RingState& ring : tables_.Rings) {
        ring.Position = 1;
        ring.Interval = 0;
        ring.Phase = PhaseAtPosition(ring.Order, 1);
        ring.AtBarrier = false;
        ring.BeganByNext = false;
    }
    VekToggleRYGFlashing(0);
    for (std::int32_t phase = 1; phase <= 8; ++phase) {
        if (phase != tables_.Rings[0].Phase && phase != tables_.Rings[1].Phase) {
            ApplyInterval(phase, IntervalCode::RedClear);
        }
    }
    ApplyInterval(tables_.Rings[0].Phase, IntervalCode::Walk);
    ApplyInterval(tables_.Rings[1].Phase, IntervalCode::Walk);
    TimerConflict.SetEnabled(false);
}

double frmMain::VekGetIntervalLength(std::int32_t lProgram, std::int32_t lPhase, std::int32_t lInterval) {
    // An interval without a stored length, or one that is no interval at all, lasts a second.
    const SettingDefinition* length = FindDefinition(Setting::IntervalLength, lInterval);
    if (length == nullptr) {
        return 1;
    }
    const std::string key = KeyPathOf(*length, lProgram, lPhase);
    const basINIRegistry::ReadGroup oneLook(registry_);
    if (!registry_.RegValueExists(HKEY_LOCAL_MACHINE, key, length->name)) {
        return 1;
    }
    return ReadAllowedValue(registry_, *length, key, length->defaultValue).ToDouble();
}

Flag frmMain::IsPhaseSkipped(std::int32_t phase) const {
    return ToFlag(phase >= 1 && phase < 5 && !display.fraLoadSwitch[phase - 1].Visible());
}

// No detector asks for more green, so the extension interval is never timed.
Flag frmMain::NeedsExtension(std::int32_t) const {
    return kFalse;
}

bool frmMain::ClickCall(std::int32_t index) {
    if (index < 0 || index >= kLoadSwitchCount || !display.cmdCall[index].CanClick()) {
        return false;
    }
    display.cmdCall[index].Click();
    return true;
}

void frmMain::cmdCall_Click(std::int32_t index) {
    if (lCurrentStatus != OperatingMode::Run) {
        return;
    }
    if (index >= kFirstPedLoadSwitch) {
        tables_.Peds[static_cast<std::size_t>(index - kFirstPedLoadSwitch)].Called = kTrue;
    }
    display.LEDCall[index].SetLit(true);
}

}  // namespace corvane
