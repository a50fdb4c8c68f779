/*
 * Builds the program on virtual timers and a virtual clock, with its messages recorded and
 * optionally traced, and advances it only through RunUntil and Perform. Perform closes every
 * operator action as a timer moment of its own. PerformAction sends settings writes and control
 * operations on without needing the controller window, and sends every other action through
 * frmMain and its police panel. Closing frmMain stops the timers and marks the run ended, after
 * which RunUntil does nothing and every action is refused.
 */
#include "sim/Simulation.h"

#include "controls/TextBox.h"

namespace corvane {

Simulation::Simulation(SettingsStore& store, ConflictLog& conflictLog, LocalDateTime start, TraceWriter* trace)
    : clock_(start, [this] { return timers_.NowMs(); }),
      messages_(recorded_,
                [trace](std::string_view text) {
                    if (trace) {
                        trace->Message(text);
                    }
                }),
      registry_(store, messages_) {
    if (trace) {
        // The relay trace exists only when a trace is given, and it lives in relayTrace_ as long
        // as the line it listens to.
        line_.Listen(relayTrace_.emplace(*trace));
    }
    program_ = std::make_unique<CorvaneProgram>(
        ControllerServices{registry_, timers_, clock_, line_, messages_, kScreen, conflictLog});
    if (trace) {
        // The trace follows the program before Start, so it sees the start-up events too.
        trace->Follow(*program_);
    }
    // Start begins the program's start-up at t = 0; nothing fires until RunUntil moves the clock.
    program_->Start();
}

void Simulation::RunUntil(std::int64_t ms) {
    if (!ended_) {
        timers_.RunUntil(ms);
    }
}

std::optional<std::string> Simulation::Perform(const ScriptAction& action) {
    std::optional<std::string> problem = PerformAction(action);
    // An operator's action is a moment of its own.
    timers_.EndMoment();
    // The moment ends even when the action was refused.
    return problem;
}

std::optional<std::string> Simulation::PerformAction(const ScriptAction& action) {
    if (ended_) {
        return "the program has ended";
    }
    if (action.kind == ScriptActionKind::Set) {
        // A setting is written straight to the store, which works before the controller window
        // exists; SetRegValue writes only into an existing key.
        registry_.SetRegValue(HKEY_LOCAL_MACHINE, action.key, action.name, action.text);
        return std::nullopt;
    }
    if (action.kind == ScriptActionKind::Click || action.kind == ScriptActionKind::Type) {
        return OperateControl(action);
    }
    if (action.kind == ScriptActionKind::CloseForm && action.form == "frmMain") {
        // Closing frmMain by name is the same as close: it ends the run.
        ScriptAction close = action;
        close.kind = ScriptActionKind::Close;
        return PerformAction(close);
    }
    frmMain* main = Main();
    if (main == nullptr) {
        return "the controller window is not open yet";
    }
    frmPolicePanel& panel = main->policePanel;
    switch (action.kind) {
        case ScriptActionKind::Mode:
            // A refused mode says whether its option is visible but disabled, or hidden.
            if (!panel.ClickMode(action.number)) {
                const OptionButton& option = panel.optMode.Option(action.number);
                return "the option \"" + option.Caption() + "\" is " + (option.Visible() ? "disabled" : "hidden");
            }
            break;
        case ScriptActionKind::LightsOn:
        case ScriptActionKind::LightsOff:
            panel.ClickLights(action.kind == ScriptActionKind::LightsOn ? frmPolicePanel::kLightsOn
                                                                        : frmPolicePanel::kLightsOff);
            break;
        case ScriptActionKind::Next:
            if (!panel.ClickNext()) {
                return "the button \"Next\" is disabled";
            }
            break;
        case ScriptActionKind::Call:
            if (!main->ClickCall(action.number)) {
                return "the CALL button of load switch " + std::to_string(action.number) + " is hidden";
            }
            break;
        case ScriptActionKind::Police:
            main->MenuPolicePanel();
            break;
        case ScriptActionKind::Close:
            // Unload runs before the timers stop; from here on RunUntil fires nothing and every
            // action is refused.
            main->Form_Unload();
            timers_.RequestStop();
            ended_ = true;
            break;
        case ScriptActionKind::Open:
            if (!program_->Open(action.form)) {
                return "there is no window " + action.form + " to open";
            }
            break;
        case ScriptActionKind::CloseForm:
            if (!program_->Close(action.form)) {
                return "the window " + action.form + " is not open";
            }
            break;
        case ScriptActionKind::Set:
        case ScriptActionKind::Click:
        case ScriptActionKind::Type:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> Simulation::OperateControl(const ScriptAction& action) {
    const Form* form = program_->FindForm(action.form);
    if (form == nullptr) {
        return "the window " + action.form + " is not open";
    }
    Control* control = form->Find(action.control);
    const std::string name = action.form + '.' + action.control;
    if (control == nullptr) {
        return "the window " + action.form + " has no control " + action.control;
    }
    auto* textBox = dynamic_cast<TextBox*>(control);
    // Typing needs a text box, and clicking needs a clickable control.
    if (action.kind == ScriptActionKind::Type ? textBox == nullptr : !control->Clickable()) {
        return name + (action.kind == ScriptActionKind::Type ? " is not a text box" : " cannot be clicked");
    }
    if (!control->CanOperate()) {
        // A control that cannot be operated is called hidden while it is enabled, and disabled
        // otherwise.
        return name + (control->Enabled() ? " is hidden" : " is disabled");
    }
    if (textBox != nullptr) {
        textBox->Type(action.text);
    } else {
        control->Click();
    }
    return std::nullopt;
}

}  // namespace corvane
