// The conflict monitor: once a second in Run with eight phases in use, the phase each ring shows
// green or yellow (as the present moment leaves the lamps) is checked against the ring-barrier
// rule; a conflict puts the controller into conflict flash and is written to the conflict log.

#include "engine/frmMain.h"
#include "platform/ProgramInfo.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

enum class BarrierSide { None, First, Second };

// Positions 1 and 2 of each ring (phases 1, 2 and 5, 6) lie before the barrier, 3 and 4 after it.
// A number that is no phase of the ring lies nowhere.
BarrierSide SideOfBarrier(std::int32_t ring, std::int32_t phase) {
    const std::int32_t position = phase - (ring - 1) * 4;
    if (position < 1 || position > 4) {
        return BarrierSide::None;
    }
    return position <= 2 ? BarrierSide::First : BarrierSide::Second;
}

}  // namespace

void frmMain::TimerConflict_Timer() {
    if (lCurrentStatus != OperatingMode::Run) {
        return;
    }
    // Read at each check, like everything else that depends on the phases in use: with fewer
    // phases ring 2 is out of sight and may stand anywhere.
    if (ReadSetting(registry_, Setting::PhasesInUse).ToLong() != 8) {
        return;
    }
    const std::int32_t ring1Phase = ActivePhaseOfRing(1);
    const std::int32_t ring2Phase = ActivePhaseOfRing(2);
    if (IsTrue(VekHasConflict(ring1Phase, ring2Phase))) {
        ReactToConflict(ring1Phase, ring2Phase);
    }
}

void frmMain::ReactToConflict(std::int32_t ring1Phase, std::int32_t ring2Phase) {
    if (observer_) {
        observer_->ConflictFound(ring1Phase, ring2Phase);
    }
    lCurrentStatus = OperatingMode::ConflictDetected;
    policePanel.SelectMode(OperatingMode::ConflictDetected);
    VekStartFlash();
    display.ConflictLED.SetLit(true);
    // Only after the heads flash: the log must never hold the reaction up.
    RecordConflict(ring1Phase, ring2Phase);
}

void frmMain::RecordConflict(std::int32_t ring1Phase, std::int32_t ring2Phase) {
    const StoreResult written = conflictLog_.Append({clock_.Now(), lCurrentProgram, ring1Phase, ring2Phase});
    if (written.ok() || conflictLogFailureShown_) {
        return;
    }
    conflictLogFailureShown_ = true;
    messages_.ShowMessage(kProgramTitle,
                          "Unable to write the conflict of phases " + std::to_string(ring1Phase) + " and " +
                              std::to_string(ring2Phase) + " to the Conflict Log: " + written.text +
                              "\r\nThe controller is in conflict flash all the same. This is shown once.",
                          MessageIcon::Warning);
}

std::int32_t frmMain::ActivePhaseOfRing(std::int32_t ring) const {
    for (std::int32_t phase = (ring - 1) * 4 + 1; phase <= ring * 4; ++phase) {
        if (ShowsGreenOrYellow(phase)) {
            return phase;
        }
    }
    return 0;
}

bool frmMain::ShowsGreenOrYellow(std::int32_t phase) const {
    const std::int32_t loadSwitch = phase - 1;
    if (const std::optional<std::string>& painted = pendingLamps_.Painted(loadSwitch)) {
        return *painted == "G" || *painted == "Y";
    }
    return display.Green[loadSwitch].Lit() || display.Yellow[loadSwitch].Lit();
}

Flag frmMain::VekHasConflict(std::int32_t lRing1Phase, std::int32_t lRing2Phase) {
    const BarrierSide ring1Side = SideOfBarrier(1, lRing1Phase);
    const BarrierSide ring2Side = SideOfBarrier(2, lRing2Phase);
    return ToFlag(ring1Side != BarrierSide::None && ring2Side != BarrierSide::None && ring1Side != ring2Side);
}

}  // namespace corvane
