#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/MessageSink.h"
#include "platform/MessageTee.h"
#include "platform/SimulatedSerialLine.h"
#include "platform/VirtualClock.h"
#include "platform/VirtualTimerHost.h"
#include "program/CorvaneProgram.h"
#include "settings/ConflictLog.h"
#include "settings/basINIRegistry.h"
#include "sim/SimulationScript.h"
#include "sim/TraceWriter.h"

// The whole program in virtual time, on a real settings store: it starts as the program does
// (the loader's twenty steps from t = 0, the controller window at t = 1.000), its timers fire as
// RunUntil moves the clock, and operator actions go through the same calls the windows make.
// The relay line is a simulated one that keeps nothing, and the simulation keeps nothing that
// grows with the length of the run. Scenario tests and corvane-sim both use it.

namespace corvane {

class Simulation {
public:
    // `conflictLog` is kept in the same file as `store`; `trace` (optional) receives every event.
    // All three must outlive the simulation.
    Simulation(SettingsStore& store, ConflictLog& conflictLog, LocalDateTime start, TraceWriter* trace = nullptr);

    // Fires every timer tick due up to `ms` after the start, unless the program has ended.
    void RunUntil(std::int64_t ms);
    std::int64_t NowMs() const { return timers_.NowMs(); }
    // When the next timer tick is due, or nothing once no timer runs.
    std::optional<std::int64_t> NextTickMs() const { return timers_.NextDueMs(); }
    // Does what an operator would; returns why it could not be done, or nothing.
    std::optional<std::string> Perform(const ScriptAction& action);
    // The controller window was closed.
    bool Ended() const { return ended_; }

    CorvaneProgram& Program() { return *program_; }
    // The controller window; null before t = 1.000.
    frmMain* Main() { return program_->MainWindow(); }
    basINIRegistry& Registry() { return registry_; }
    // The relay line, for listening to it.
    SimulatedSerialLine& Line() { return line_; }
    const std::vector<RecordedMessage>& Messages() const { return recorded_.messages; }

    // A screen of 1920 x 1080 pixels at 15 twips a pixel.
    static constexpr ScreenSize kScreen{28800, 16200};

private:
    std::optional<std::string> PerformAction(const ScriptAction& action);
    // A click or typing on a control of a window.
    std::optional<std::string> OperateControl(const ScriptAction& action);

    // Puts what goes out on the line in the trace; the answers it throws away are not traced.
    class RelayTrace final : public SimulatedSerialLine::Listener {
    public:
        explicit RelayTrace(TraceWriter& trace) : trace_(trace) {}
        void Written(std::string_view bytes) override { trace_.RelayWritten(bytes); }
        void InputDiscarded() override {}

    private:
        TraceWriter& trace_;
    };

    VirtualTimerHost timers_;
    VirtualClock clock_;
    SimulatedSerialLine line_;
    std::optional<RelayTrace> relayTrace_;
    RecordingMessageSink recorded_;
    MessageTee messages_;
    basINIRegistry registry_;
    std::unique_ptr<CorvaneProgram> program_;
    bool ended_ = false;
};

}  // namespace corvane
