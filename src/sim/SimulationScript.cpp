/*
 * Turns a script of timed operator actions into ScriptActions, one per line, or into a single
 * error with its line number and no actions at all. Each line starts with its time in seconds, and
 * times may repeat but never go backwards. Type lines are split first by SplitTypeLine so their
 * text is kept raw. Every other line is cut into words by Words and matched on its second word,
 * the verb, with a fixed argument count. The control targets of click and type go through
 * SplitTarget.
 */
#include "sim/SimulationScript.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/LineReader.h"
#include "settings/SettingValue.h"

namespace corvane {
namespace {

// Splits a line into words, honouring double quotes and stopping at a comment. Nothing on error.
std::optional<std::vector<std::string>> Words(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Blanks separate words; a tab and a carriage return count as blanks.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A "#" outside quotes ends the line; inside quotes it is part of the word.
        if (c == '#') {
            break;
        }
        std::string word;
        if (c == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    // The word ends at its closing quote: "ab"cd gives two words, ab and cd, and
                    // "" gives an empty word.
                    ++i;
                    break;
                } else {
                    word += line[i];
                }
            }
            if (!closed) {
                error = "a quoted text has no closing quote";
                return std::nullopt;
            }
        } else {
            // An unquoted word runs to the next blank, keeping quotes and "#" inside it, so a#b is
            // one word.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// A "type" line keeps the rest of the line after its control as the text, comment signs and
// quotes included. Its time, control and text; nothing when the line holds another action.
struct TypeLine {
    std::string time;
    std::string target;
    std::optional<std::string> text;
};

std::optional<TypeLine> SplitTypeLine(std::string_view line) {
    auto skipBlanks = [&](std::size_t i) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        return i;
    };
    auto wordEnd = [&](std::size_t i) {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        return i;
    };
    std::size_t start = skipBlanks(0);
    std::size_t end = wordEnd(start);
    // The first word is kept as the time before the line is known to be a type line.
    TypeLine typed{std::string(line.substr(start, end - start)), {}, {}};
    start = skipBlanks(end);
    end = wordEnd(start);
    // Any line whose second word is not "type" is left to Words.
    if (line.substr(start, end - start) != "type") {
        return std::nullopt;
    }
    start = skipBlanks(end);
    end = wordEnd(start);
    typed.target = line.substr(start, end - start);
    // Text needs at least one character after the target. That one blank is dropped, and
    // everything after it, further blanks included, is the text: 5 type frmA.txtB(0) hi # x gives
    // the text "hi # x".
    if (end < line.size() && line[end] != '\r') {
        const std::string_view rest = line.substr(end + 1);
        // Exactly two quotes stand for the empty text; any other quotes are kept as written.
        typed.text = rest == "\"\"" ? std::string() : std::string(rest);
    }
    return typed;
}

// "FORM.CONTROL" or "FORM.CONTROL(INDEX)" into the action's form and control.
bool SplitTarget(std::string_view target, ScriptAction& action) {
    // The form runs to the first dot and must not be empty, and neither may the control after it.
    const std::size_t dot = target.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
        return false;
    }
    action.form = target.substr(0, dot);
    // An index stays in the control name: frmMain.cmdCall(3) gives the form frmMain and the
    // control cmdCall(3).
    action.control = target.substr(dot + 1);
    const std::size_t open = action.control.find('(');
    if (open == std::string::npos) {
        return true;
    }
    const std::string_view index = std::string_view(action.control).substr(open + 1);
    // An index needs a name before "(", at least one digit, only digits, and ")" as the last
    // character, so cmdCall() and cmdCall(3)x are refused.
    return open > 0 && index.size() >= 2 && index.back() == ')' &&
           index.substr(0, index.size() - 1).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

ParsedScript ParseSimulationScript(std::istream& in) {
    ParsedScript parsed;
    LineReader reader(in);
    std::string line;
    std::int64_t previousMs = 0;
    auto fail = [&](std::string error) {
        // An error drops every action parsed so far, so the caller gets either all actions or
        // none.
        parsed.actions.clear();
        parsed.errorLine = reader.LineNumber();
        parsed.error = std::move(error);
        return parsed;
    };
    // The time at the start of a line: its action's moment, in order.
    auto takeTime = [&](const std::string& word, ScriptAction& action, std::string& error) {
        // Seconds from 0 to 1e9 are accepted and rounded to whole milliseconds: 2.5 gives 2500.
        const std::optional<double> seconds = ParseNumber(word);
        if (!seconds || *seconds < 0 || *seconds > 1e9) {
            error = "a line must start with its time in seconds, not \"" + word + "\"";
            return false;
        }
        action.line = reader.LineNumber();
        action.atMs = std::llround(*seconds * 1000);
        // Equal times are allowed, so several actions can share a moment; previousMs carries
        // across lines.
        if (action.atMs < previousMs) {
            error = "the times must not go backwards";
            return false;
        }
        previousMs = action.atMs;
        return true;
    };
    while (reader.Next(line)) {
        std::string error;
        ScriptAction action;
        // Type lines are tried before Words so their text is not split at blanks, quotes or "#".
        if (const std::optional<TypeLine> typed = SplitTypeLine(line)) {
            if (!takeTime(typed->time, action, error)) {
                return fail(error);
            }
            if (!SplitTarget(typed->target, action)) {
                return fail("type takes a control as FORM.CONTROL or FORM.CONTROL(INDEX)");
            }
            if (!typed->text) {
                return fail("type takes a text after its control (\"\" for none)");
            }
            action.kind = ScriptActionKind::Type;
            action.text = *typed->text;
            parsed.actions.push_back(std::move(action));
            continue;
        }
        const std::optional<std::vector<std::string>> words = Words(line, error);
        if (!words) {
            return fail(error);
        }
        // Blank lines and lines holding only a comment are skipped.
        if (words->empty()) {
            continue;
        }
        if (!takeTime((*words)[0], action, error)) {
            return fail(error);
        }
        if (words->size() < 2) {
            return fail("an action is missing after the time");
        }
        const std::string& verb = (*words)[1];
        const std::size_t arguments = words->size() - 2;
        auto expect = [&](std::size_t count, const char* usage) -> bool {
            if (arguments != count) {
                error = std::string("expected ") + usage;
                return false;
            }
            return true;
        };
        if (verb == "mode") {
            if (!expect(1, "mode N")) {
                return fail(error);
            }
            // Mode takes an option number from 0 to 7.
            const std::optional<std::int64_t> option = ParseWholeNumber((*words)[2], 0, 7);
            if (!option) {
                return fail("mode takes an option number from 0 to 7");
            }
            action.kind = ScriptActionKind::Mode;
            action.number = static_cast<int>(*option);
        } else if (verb == "lights") {
            if (!expect(1, "lights on or lights off") || ((*words)[2] != "on" && (*words)[2] != "off")) {
                return fail("expected lights on or lights off");
            }
            action.kind = (*words)[2] == "on" ? ScriptActionKind::LightsOn : ScriptActionKind::LightsOff;
        } else if (verb == "close" && arguments == 1) {
            action.kind = ScriptActionKind::CloseForm;
            action.form = (*words)[2];
        } else if (verb == "open") {
            if (!expect(1, "open FORM")) {
                return fail(error);
            }
            action.kind = ScriptActionKind::Open;
            action.form = (*words)[2];
        } else if (verb == "click") {
            if (!expect(1, "click FORM.CONTROL") || !SplitTarget((*words)[2], action)) {
                return fail("click takes a control as FORM.CONTROL or FORM.CONTROL(INDEX)");
            }
            action.kind = ScriptActionKind::Click;
        } else if (verb == "next" || verb == "police" || verb == "close") {
            if (!expect(0, (verb + " without arguments").c_str())) {
                return fail(error);
            }
            action.kind = verb == "next"     ? ScriptActionKind::Next
                          : verb == "police" ? ScriptActionKind::Police
                                             : ScriptActionKind::Close;
        } else if (verb == "call") {
            if (!expect(1, "call I")) {
                return fail(error);
            }
            // Call takes a load switch from 0 to 11.
            const std::optional<std::int64_t> loadSwitch = ParseWholeNumber((*words)[2], 0, 11);
            if (!loadSwitch) {
                return fail("call takes a load switch from 0 to 11");
            }
            action.kind = ScriptActionKind::Call;
            action.number = static_cast<int>(*loadSwitch);
        } else if (verb == "set") {
            // Set takes exactly three words, so a TEXT with blanks must be quoted.
            if (!expect(3, "set KEY NAME TEXT")) {
                return fail(error);
            }
            action.kind = ScriptActionKind::Set;
            action.key = (*words)[2];
            action.name = (*words)[3];
            action.text = (*words)[4];
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        parsed.actions.push_back(std::move(action));
    }
    // A problem the reader reports after the loop also fails the whole parse.
    if (!reader.Problem().empty()) {
        return fail(reader.Problem());
    }
    return parsed;
}

}  // namespace corvane
