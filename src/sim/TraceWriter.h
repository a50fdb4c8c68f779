#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

#include "controls/Control.h"
#include "controls/Form.h"
#include "engine/EngineObserver.h"
#include "engine/frmMain.h"
#include "program/CorvaneProgram.h"

// The trace of a run, one event per line: "T KIND ...", T in seconds with three decimals.
//
//   mode CODE NAME                       lCurrentStatus changed
//   program N                            lCurrentProgram changed
//   ring R PHASE INTERVAL LENGTH CAPTION a ring began an interval
//   lamp INDEX CODE                      a load switch was painted: R, Y, G, RG or O
//   conflict R1PHASE R2PHASE             the conflict monitor found the two phases shown together
//   relay TEXT                           a message went out on the serial line
//   label NAME "TEXT"                    a main-window label's caption changed
//   show NAME / hide NAME                a main-window control appeared or vanished
//   message "TEXT"                       a modal message
//   error "TEXT"                         an operator action that could not be done
//   ui FORM.CONTROL PROPERTY VALUE       something a person can see in a window changed
//   ui FORM PROPERTY VALUE               ... of the window itself
//
// A window's load prints each of its properties and every property of every control once; text
// values are quoted as labels are. A control character anywhere in a line (a stored text typed
// into a box, say) is shown escaped as PrintableText shows it, so one event is always one line.

namespace corvane {

enum class TraceKind { Mode, Program, Ring, Lamp, Conflict, Relay, Label, Show, Hide, Message, Error, Ui };

// A comma list of kind names, or "all"; nothing for a list with an unknown name.
std::optional<std::set<TraceKind>> ParseTraceKinds(std::string_view list);
std::set<TraceKind> DefaultTraceKinds();

class TraceWriter final : public EngineObserver, public FormObserver {
public:
    // A trace of a program in real time passes each line on at once (kEachLine); a simulated
    // run, which writes lines far faster than anyone reads them, leaves that to the stream.
    enum class Flush { kEachLine, kByStream };
    TraceWriter(std::ostream& out, std::set<TraceKind> kinds, std::function<std::int64_t()> elapsedMs,
                Flush flush = Flush::kByStream)
        : out_(out), kinds_(std::move(kinds)), elapsedMs_(std::move(elapsedMs)), flush_(flush) {}

    // Traces the program's controller and its windows from their loads on; `program` must
    // outlive the trace.
    void Follow(CorvaneProgram& program);

    void StatusChanged(std::int32_t lCurrentStatus) override;
    void ProgramChanged(std::int32_t lCurrentProgram) override;
    void IntervalBegan(std::int32_t ring, const RingState& state, std::string_view caption) override;
    void LampsShown(std::int32_t loadSwitch, std::string_view lamps) override;
    void ConflictFound(std::int32_t ring1Phase, std::int32_t ring2Phase) override;
    void ControlChanged(const Control& control, ControlChange change) override;
    void FormChanged(const Form& form, ControlChange change) override;
    void FormLoaded(const Form& form) override;
    void RelayWritten(std::string_view bytes);
    void Message(std::string_view text);
    void Error(std::string_view text);

private:
    bool Wants(TraceKind kind) const { return kinds_.count(kind) != 0; }
    // Writes one whole line: the time, then `text` with its control characters escaped.
    void Write(const std::string& text);
    // "show NAME" or "hide NAME", for the controller window and its controls.
    void ShowOrHide(const std::string& name, bool visible);
    // "ui SUBJECT PROPERTY VALUE", when `value` is a property the subject has.
    void WriteUi(const std::string& subject, ControlChange property, const std::optional<std::string>& value);

    std::ostream& out_;
    std::set<TraceKind> kinds_;
    std::function<std::int64_t()> elapsedMs_;
    Flush flush_;
};

}  // namespace corvane
