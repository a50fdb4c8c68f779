// Fuzzes the reader of corvane-sim scripts. What it takes must keep the script's promises (times
// in order, numbers in range, controls well formed, nothing kept from a refused script), and
// must read the same again when written out as a script.

#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "sim/SimulationScript.h"

namespace {

using namespace corvane;

// Wraps a word in double quotes, putting a backslash before each quote or backslash inside it; for
// example, a"b becomes "a\"b".
std::string Quoted(const std::string& word) {
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

// Writes milliseconds as seconds with exactly three decimals, padding the fraction with zeros; for
// example, 5007 gives "5.007" and 42 gives "0.042". The times reaching it are never negative,
// because CheckAction holds them to at least the previous time, starting from 0.
std::string Seconds(std::int64_t ms) {
    std::string fraction = std::to_string(ms % 1000);
    return std::to_string(ms / 1000) + '.' + std::string(3 - fraction.size(), '0') + fraction;
}

// Joins form and control with a dot; CheckAction has already ensured the form holds no dot, so the
// first dot splits the pair again.
std::string Target(const ScriptAction& action) {
    return action.form + '.' + action.control;
}

// One action as a script line, CR LF ended: a typed text keeps its own last CR that way.
std::string Written(const ScriptAction& action) {
    std::string line = Seconds(action.atMs) + ' ';
    // Every action kind gets the keyword and operands that the reader accepts, so reading the line
    // again gives the same action.
    switch (action.kind) {
        case ScriptActionKind::Mode:
            line += "mode " + std::to_string(action.number);
            break;
        case ScriptActionKind::LightsOn:
            line += "lights on";
            break;
        case ScriptActionKind::LightsOff:
            line += "lights off";
            break;
        case ScriptActionKind::Next:
            line += "next";
            break;
        case ScriptActionKind::Call:
            line += "call " + std::to_string(action.number);
            break;
        case ScriptActionKind::Police:
            line += "police";
            break;
        case ScriptActionKind::Set:
            line += "set " + Quoted(action.key) + ' ' + Quoted(action.name) + ' ' + Quoted(action.text);
            break;
        case ScriptActionKind::Close:
            line += "close";
            break;
        case ScriptActionKind::Open:
            line += "open " + Quoted(action.form);
            break;
        case ScriptActionKind::Click:
            line += "click " + Quoted(Target(action));
            break;
        case ScriptActionKind::Type:
            // A non-empty typed text is written raw to the line's end, while an empty one is
            // written as a pair of quotes.
            line += "type " + Target(action) + ' ' + (action.text.empty() ? std::string("\"\"") : action.text);
            break;
        case ScriptActionKind::CloseForm:
            line += "close " + Quoted(action.form);
            break;
    }
    return line + "\r\n";
}

// Compares every field except the line number, since the rewritten script puts one action on each
// line and its line numbers differ from the input's.
bool Same(const ScriptAction& a, const ScriptAction& b) {
    return a.atMs == b.atMs && a.kind == b.kind && a.number == b.number && a.key == b.key && a.name == b.name &&
           a.text == b.text && a.form == b.form && a.control == b.control;
}

void CheckAction(const ScriptAction& action, std::int64_t previousMs, int previousLine) {
    // Times may repeat but must never go back, and each action must come from a later line than
    // the one before it.
    FUZZ_CHECK(action.atMs >= previousMs && action.line > previousLine);
    switch (action.kind) {
        case ScriptActionKind::Mode:
            FUZZ_CHECK(action.number >= 0 && action.number <= 7);
            break;
        case ScriptActionKind::Call:
            FUZZ_CHECK(action.number >= 0 && action.number <= 11);
            break;
        case ScriptActionKind::Click:
        case ScriptActionKind::Type:
            FUZZ_CHECK(!action.form.empty() && !action.control.empty());
            FUZZ_CHECK(action.form.find('.') == std::string::npos);
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    const ParsedScript parsed = ParseSimulationScript(in);
    // A refused script must name a positive line and a message and must keep none of its actions.
    if (parsed.errorLine != 0) {
        FUZZ_CHECK(parsed.errorLine > 0 && parsed.actions.empty() && !parsed.error.empty());
        return 0;
    }
    // Starting from 0 makes the first action's time non-negative, as Seconds needs.
    std::int64_t previousMs = 0;
    int previousLine = 0;
    std::string script;
    for (const ScriptAction& action : parsed.actions) {
        CheckAction(action, previousMs, previousLine);
        previousMs = action.atMs;
        previousLine = action.line;
        script += Written(action);
    }
    // Reading the written script must succeed and give the same number of actions, each the same
    // field for field.
    std::istringstream written(script);
    const ParsedScript again = ParseSimulationScript(written);
    FUZZ_CHECK(again.errorLine == 0 && again.actions.size() == parsed.actions.size());
    for (std::size_t i = 0; i < parsed.actions.size(); ++i) {
        FUZZ_CHECK(Same(parsed.actions[i], again.actions[i]));
    }
    return 0;
}
