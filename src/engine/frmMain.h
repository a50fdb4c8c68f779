#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/Timer.h"
#include "engine/ControllerTables.h"
#include "engine/EngineObserver.h"
#include "engine/MainWindowDisplay.h"
#include "engine/ObservedLong.h"
#include "engine/OperatingModeActions.h"
#include "engine/PendingLamps.h"
#include "engine/frmPolicePanel.h"
#include "field/RelayOutput.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/TimerHost.h"
#include "preview/IntersectionPreview.h"
#include "settings/ConflictLog.h"
#include "settings/basINIRegistry.h"

// The controller: the logic of the main window. It loads the window, runs the six timers that
// drive everything (the 100 ms main tick with the interval sequencer and the time-of-day choice,
// the two flashers, the conflict monitor, the end of the start-up flash and the relay drain),
// applies the operating modes, and shows each load switch's final indication of a moment on the
// window's lamps, the relay output and the simulated intersection. It includes no GUI code: the window draws `display`,
// and the police panel it owns draws `policePanel`.
//
// The class is the one module the main window is; its parts live in files by concern:
// frmMain.cpp (load, timers, main tick, shut-down), IntervalSequencer.cpp, FlashModes.cpp,
// LampOutput.cpp and ConflictMonitor.cpp.

namespace corvane {

// What the controller works with: the settings and the platform's services.
struct ControllerServices {
    basINIRegistry& registry;
    TimerHost& timers;
    const Clock& clock;
    SerialLine& serialLine;
    MessageSink& messages;
    ScreenSize screen;
    // Where the conflict monitor records each conflict it finds.
    ConflictLog& conflictLog;
};

class frmMain final : public OperatingModeActions {
public:
    static constexpr int kTimeOfDayIntervalMs = 100;
    static constexpr int kFlashIntervalMs = 550;
    static constexpr int kFastFlashIntervalMs = 125;
    static constexpr int kConflictIntervalMs = 1000;
    static constexpr int kStartupIntervalMs = 5000;

    // `preview` is the simulated intersection that every lamp change and phase layout reaches.
    frmMain(const ControllerServices& services, ControllerTables& tables, IntersectionPreview& preview);

    void SetObserver(EngineObserver* observer) { observer_ = observer; }

    // Window events.
    void Form_Load();
    void Form_GotFocus();
    // Closing the window: every relay terminal off at once, queued messages dropped.
    void Form_Unload();

    // The operator's actions on this window: false, with nothing done, when the control is hidden.
    bool ClickCall(std::int32_t index);
    void MenuPolicePanel();

    // Public members read and written by the other windows.
    ObservedLong lCurrentProgram;
    ObservedLong lCurrentStatus;
    std::int32_t lNextProgram = 0;

    // Operating modes and flashing.
    void VekStartFlash() override;
    void VekEndFlash() override;
    void VekLightsOut() override;
    // The lights switched on again in a flash mode: every phase flashes again, painted at once as
    // the slow flasher's present half-cycle shows it.
    void VekResumeFlash() override;
    void VekToggleRYGFlashing(std::int32_t lMode);
    void StartRun() override;
    void AllRed() override;
    void ApplyInterval(std::int32_t phase, std::int32_t interval) override;
    // Next: each ring resting in a green goes on with the interval after it, shown at once.
    void ManualAdvanceStep() override;
    bool TimingRefused() override;

    // Sequencer rules.
    void SequencerTick();
    double VekGetIntervalLength(std::int32_t lProgram, std::int32_t lPhase, std::int32_t lInterval);
    Flag IsPhaseSkipped(std::int32_t phase) const;
    Flag NeedsExtension(std::int32_t phase) const;

    std::int32_t SelectProgramByTime();
    // Paints a load switch; only its last indication of the moment is shown, when it ends.
    void OutputIndication(std::int32_t loadSwitch, const std::string& indication);
    std::int32_t ActivePhaseOfRing(std::int32_t ring) const;
    // True when the two lie on different sides of the barrier: phase 1 or 2 of ring 1 with 7 or 8
    // of ring 2, or 3 or 4 with 5 or 6. A ring showing no phase (0) conflicts with nothing.
    static Flag VekHasConflict(std::int32_t lRing1Phase, std::int32_t lRing2Phase);
    void SyncPreviewPhases();
    // The colour the slow flasher lights a flashing load switch in: red for every phase in 4-way
    // stop, otherwise its own flash colour.
    std::string FlashingColour(const LoadSwitch& loadSwitch);

    MainWindowDisplay display;
    frmPolicePanel policePanel;

    // In the order they tick when due at the same moment; the relay drain, relay.TimerCOMPort,
    // comes last.
    Timer TimerTimeOfDay;
    Timer TimerFlash;
    Timer TimerFastFlash;
    Timer TimerConflict;
    Timer TimerStartup;
    RelayOutput relay;

private:
    std::int32_t CurrentStatus() const override { return lCurrentStatus; }
    void SetCurrentStatus(std::int32_t code) override { lCurrentStatus = code; }
    RingState& Ring(int index) override { return tables_.Rings[static_cast<std::size_t>(index)]; }

    // The sequencer's steps: a ring begins the interval after the one it is in; the position a
    // ring serves next; whether a ring ending its red clearance ends its cycle; whether the rings
    // keep their barrier (eight phases in use, read at each check); the schedule's program taking
    // over at the end of a cycle, false when it is a flash program and the rings stop.
    void BeginNextInterval(std::int32_t index);
    std::int32_t NextServedPosition(const RingState& ring) const;
    bool EndsCycle(const RingState& ring) const;
    bool BarrierKept();
    bool ChangeProgramAtCycleEnd();
    // Next may be pressed: Manual Advance, and no ring is timing a clearance.
    bool NextMayBePressed() const;

    // Once the settings store is found damaged: every head flashes as in conflict flash (without
    // the conflict indicator) for the rest of the run. Called after each timer tick, so a failed
    // read's lamps are replaced within the moment that made them and never shown.
    void FlashOnStoreFailure();
    // A tick of one of the controller's timers, followed by FlashOnStoreFailure.
    std::function<void()> CheckedTick(void (frmMain::*tick)());
    // Every load switch stops flashing and is painted dark; the relay line is left to the caller.
    void DarkenLoadSwitches();
    void TimerTimeOfDay_Timer();
    void TimerStartup_Timer();
    void TimerFlash_Timer();
    // Paints every flashing load switch as the slow flasher shows it while `circuit` is lit.
    void PaintSlowFlash(std::int32_t circuit);
    void TimerFastFlash_Timer();
    void TimerConflict_Timer();
    void cmdCall_Click(std::int32_t index);
    void ApplyTimeOfDayProgram();
    // Shows a moment's final indication on the window's lamps, the relay line and the preview.
    void ShowIndication(std::int32_t loadSwitch, const std::string& shown);
    // Whether a phase shows green or yellow, as the present moment leaves it.
    bool ShowsGreenOrYellow(std::int32_t phase) const;
    void ApplyPassiveLeftRule(std::int32_t evenPhase, const std::string& indication);
    // Enters conflict flash for the pair found, then writes it to the conflict log.
    void ReactToConflict(std::int32_t ring1Phase, std::int32_t ring2Phase);
    void RecordConflict(std::int32_t ring1Phase, std::int32_t ring2Phase);
    LoadSwitch& PhaseRecord(std::int32_t phase) { return tables_.Phases[static_cast<std::size_t>(phase - 1)]; }

    basINIRegistry& registry_;
    ControllerTables& tables_;
    const Clock& clock_;
    IntersectionPreview& preview_;
    ScreenSize screen_;
    MessageSink& messages_;
    ConflictLog& conflictLog_;
    // A log that cannot be written is told to the operator once a run, not at every conflict.
    bool conflictLogFailureShown_ = false;
    bool storeFailureFlash_ = false;
    EngineObserver* observer_ = nullptr;
    std::optional<LocalDateTime> lastClockShown_;
    PendingLamps pendingLamps_;
};

}  // namespace corvane
