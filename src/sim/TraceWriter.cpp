/*
 * Turns the controller engine's events and the windows' changes into trace lines. Each line is
 * prefixed by the time from elapsedMs_, and only the kinds asked for are kept. Follow hooks the
 * writer into a program: the main window sends engine events here, and each window is observed
 * from its load until its unload. Label, show and hide lines come only from frmMain, while ui
 * lines come from every observed window. ParseTraceKinds reads the --trace list into the kinds
 * that the Wants checks consult.
 */
#include "sim/TraceWriter.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/PrintableText.h"
#include "settings/SettingsText.h"

namespace corvane {
namespace {

// The names --trace accepts; "all" takes every entry of this table.
constexpr std::pair<std::string_view, TraceKind> kKindNames[] = {
    {"mode", TraceKind::Mode},       {"program", TraceKind::Program},   {"ring", TraceKind::Ring},
    {"lamp", TraceKind::Lamp},       {"conflict", TraceKind::Conflict}, {"relay", TraceKind::Relay},
    {"label", TraceKind::Label},     {"show", TraceKind::Show},         {"hide", TraceKind::Hide},
    {"message", TraceKind::Message}, {"error", TraceKind::Error},       {"ui", TraceKind::Ui},
};

// Drops the padding spaces at the end of an interval caption, so the ring line ends with its text.
std::string_view WithoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<std::set<TraceKind>> ParseTraceKinds(std::string_view list) {
    std::set<TraceKind> kinds;
    if (list == "all") {
        for (const auto& [name, kind] : kKindNames) {
            kinds.insert(kind);
        }
        return kinds;
    }
    // Splits at commas, e.g. "mode,lamp" into mode and lamp; a repeated name is harmless in the
    // set. A trailing comma ends the loop and is accepted, but an empty item inside ("mode,,lamp")
    // is unknown and refuses the whole list. An empty list gives an empty set, which traces
    // nothing.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        for (const auto& [kindName, kind] : kKindNames) {
            if (kindName == name) {
                kinds.insert(kind);
                known = true;
            }
        }
        if (!known) {
            return std::nullopt;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return kinds;
}

std::set<TraceKind> DefaultTraceKinds() {
    return {TraceKind::Mode, TraceKind::Program, TraceKind::Ring, TraceKind::Conflict};
}

void TraceWriter::Write(const std::string& text) {
    // For example, 12345 ms is written "12.345 ", with the milliseconds zero-padded to three
    // digits.
    const std::int64_t ms = elapsedMs_();
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%03lld ", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    out_ << time << PrintableText(text) << '\n';
    // With kByStream the writer leaves the flushing to the stream.
    if (flush_ == Flush::kEachLine) {
        out_.flush();
    }
}

void TraceWriter::Follow(CorvaneProgram& program) {
    // The main window gives engine events through SetObserver, and its display and police panel
    // forms are observed from when it is created.
    program.onMainWindowCreated.push_back([this](frmMain& main) {
        main.SetObserver(this);
        main.display.form.AddObserver(*this);
        main.policePanel.form.AddObserver(*this);
    });
    // Observing each window from its load and dropping it at its unload keeps the observer lists
    // of unloaded windows free of this writer.
    program.onFormLoading.push_back([this](Form& form) { form.AddObserver(*this); });
    program.onFormUnloading.push_back([this](Form& form) { form.RemoveObserver(*this); });
}

void TraceWriter::ShowOrHide(const std::string& name, bool visible) {
    if (Wants(visible ? TraceKind::Show : TraceKind::Hide)) {
        Write((visible ? "show " : "hide ") + name);
    }
}

void TraceWriter::WriteUi(const std::string& subject, ControlChange property, const std::optional<std::string>& value) {
    // Nothing means the subject has no such property, so no line is written.
    if (!value) {
        return;
    }
    // Only captions are quoted; every other value is written as the property gives it.
    Write("ui " + subject + ' ' + std::string(PropertyName(property)) + ' ' +
          (property == ControlChange::Caption ? QuotedText(*value) : *value));
}

void TraceWriter::StatusChanged(std::int32_t lCurrentStatus) {
    if (Wants(TraceKind::Mode)) {
        Write("mode " + std::to_string(lCurrentStatus) + ' ' + VekGetStatusName(lCurrentStatus));
    }
}

void TraceWriter::ProgramChanged(std::int32_t lCurrentProgram) {
    if (Wants(TraceKind::Program)) {
        Write("program " + std::to_string(lCurrentProgram));
    }
}

void TraceWriter::IntervalBegan(std::int32_t ring, const RingState& state, std::string_view caption) {
    if (Wants(TraceKind::Ring)) {
        Write("ring " + std::to_string(ring) + ' ' + std::to_string(state.Phase) + ' ' +
              std::to_string(state.Interval) + ' ' + state.TimeLeft.Format(4) + ' ' +
              std::string(WithoutTrailingSpaces(caption)));
    }
}

void TraceWriter::LampsShown(std::int32_t loadSwitch, std::string_view lamps) {
    if (Wants(TraceKind::Lamp)) {
        Write("lamp " + std::to_string(loadSwitch) + ' ' + std::string(lamps));
    }
}

void TraceWriter::ConflictFound(std::int32_t ring1Phase, std::int32_t ring2Phase) {
    if (Wants(TraceKind::Conflict)) {
        Write("conflict " + std::to_string(ring1Phase) + ' ' + std::to_string(ring2Phase));
    }
}

void TraceWriter::ControlChanged(const Control& control, ControlChange change) {
    // Focus changes never give a ui line.
    if (Wants(TraceKind::Ui) && change != ControlChange::Focus) {
        WriteUi(control.Owner().Name() + '.' + control.Name(), change, control.Property(change));
    }
    // The label, show and hide lines are the controller window's alone.
    if (control.Owner().Name() != "frmMain") {
        return;
    }
    // Captions change ten times a second; a trace without labels looks no further at them.
    if (change == ControlChange::Caption && Wants(TraceKind::Label)) {
        // Only captioned controls whose names begin with "lbl" give label lines; a caption change
        // on any other control gives none.
        const auto* label = dynamic_cast<const CaptionedControl*>(&control);
        if (label && control.Name().starts_with("lbl")) {
            Write("label " + control.Name() + ' ' + QuotedText(label->Caption()));
        }
    } else if (change == ControlChange::Visibility) {
        // ShowOrHide checks the show or hide kind itself, so Visibility is handled here whatever
        // kinds are traced.
        ShowOrHide(control.Name(), control.Visible());
    }
}

void TraceWriter::FormChanged(const Form& form, ControlChange change) {
    if (Wants(TraceKind::Ui)) {
        WriteUi(form.Name(), change, form.Property(change));
    }
    // Of all the windows, only frmMain gives show and hide lines for itself.
    if (change == ControlChange::Visibility && form.Name() == "frmMain") {
        ShowOrHide(form.Name(), form.Visible());
    }
}

void TraceWriter::FormLoaded(const Form& form) {
    if (!Wants(TraceKind::Ui)) {
        return;
    }
    // The window's properties come first, then every control's, in the order of kEveryProperty;
    // WriteUi skips those a subject lacks.
    for (const ControlChange property : kEveryProperty) {
        WriteUi(form.Name(), property, form.Property(property));
    }
    for (const Control* control : form.Controls()) {
        for (const ControlChange property : kEveryProperty) {
            WriteUi(form.Name() + '.' + control->Name(), property, control->Property(property));
        }
    }
}

void TraceWriter::RelayWritten(std::string_view bytes) {
    if (Wants(TraceKind::Relay)) {
        // Keeps only the text before the first carriage return: "ABC\r\n" is traced as "relay
        // ABC", and text with no \r is traced whole.
        Write("relay " + std::string(bytes.substr(0, bytes.find('\r'))));
    }
}

void TraceWriter::Message(std::string_view text) {
    if (Wants(TraceKind::Message)) {
        Write("message " + QuotedText(text));
    }
}

// RunSimulator reports actions that could not be done through this.
void TraceWriter::Error(std::string_view text) {
    if (Wants(TraceKind::Error)) {
        Write("error " + QuotedText(text));
    }
}

}  // namespace corvane
