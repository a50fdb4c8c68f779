/*
 * Runs the simulator command in-process through RunSimulatorCommand, and once as a real process,
 * then checks its exit status, its error text and the trace it prints. The trace is lines of "T
 * KIND ...", which the helpers split into time and kind. Each fixture test gets a temporary folder
 * holding its own store file and numbered script files; Stored opens a store file after a run to
 * read one value back. A refused script or command line must give status 2, no output and a store
 * where nothing was written. Later tests cover the trace writer's quoting and the command-line
 * options.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "TempStore.h"
#include "controls/Control.h"
#include "settings/SettingsText.h"
#include "sim/SimulationScript.h"
#include "sim/SimulatorCommand.h"
#include "sim/TraceWriter.h"

namespace corvane {
namespace {

using testing::CommandRun;
using testing::RunSimulatorCommand;
using testing::TempDir;

// The start moment most runs share; from it a plain run reaches program 3 and Run at 6.000.
constexpr const char* kMondayMorning = "2026-12-07 07:00:00";

// getline drops each '\n' but keeps any '\r', and a last line without '\n' is still returned;
// empty text gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The kind of a trace line "T KIND ...".
std::string KindOf(const std::string& line) {
    // With "6.100 ring 1 ..." this gives "ring". A line with nothing after its kind, such as
    // "0.500 error", has no second space: find gives npos and the substring runs to the end,
    // giving "error".
    const std::size_t start = line.find(' ') + 1;
    return line.substr(start, line.find(' ', start) - start);
}

// Reads the first field as a number: "10.000 mode 7 ..." gives 10.0.
double TimeOf(const std::string& line) {
    return std::stod(line.substr(0, line.find(' ')));
}

std::vector<std::string> LinesOfKind(const std::string& out, const std::string& kind) {
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(out)) {
        if (KindOf(line) == kind) {
            lines.push_back(line);
        }
    }
    return lines;
}

// "line 2" and not "line 21".
bool NamesLine(const std::string& text, int line) {
    const std::string wanted = "line " + std::to_string(line);
    for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
        const std::size_t after = at + wanted.size();
        // The match counts when the text ends there or the next character is not a digit.
        if (after == text.size() || !std::isdigit(static_cast<unsigned char>(text[after]))) {
            return true;
        }
    }
    return false;
}

// "T KIND" or "T KIND ...": T with digits, a point and three decimals, KIND in lower case.
bool HasTimeAndKind(const std::string& line) {
    // Example: "6.100 ring" passes. "6.1 ring" fails at the decimals, and "6.100 Ring" fails at
    // the kind, whose letters must be lower case.
    std::size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
        ++i;
    }
    // The size check makes sure the point, three decimals and the following space all exist before
    // they are indexed.
    if (i == 0 || line.size() < i + 5 || line[i] != '.') {
        return false;
    }
    for (std::size_t d = i + 1; d <= i + 3; ++d) {
        if (!std::isdigit(static_cast<unsigned char>(line[d]))) {
            return false;
        }
    }
    i += 4;
    if (line[i] != ' ') {
        return false;
    }
    const std::size_t kindStart = ++i;
    while (i < line.size() && std::islower(static_cast<unsigned char>(line[i]))) {
        ++i;
    }
    // The kind must have at least one letter and be followed by the end of the line or a space.
    return i > kindStart && (i == line.size() || line[i] == ' ');
}

class SimulatorCommandTest : public ::testing::Test {
protected:
    // The simulator on this test's own store.
    CommandRun Run(std::vector<std::string> arguments) {
        // Puts "--store" and this test's file in front, so runs in one test share one store.
        arguments.insert(arguments.begin(), {"--store", store});
        return RunWithout(arguments);
    }
    // Passes the arguments as given, for tests that choose their own store or none.
    static CommandRun RunWithout(const std::vector<std::string>& arguments) { return RunSimulatorCommand(arguments); }
    std::string Script(const std::string& text) {
        // The counter gives every script in a test its own file, so a later script does not
        // overwrite an earlier one's path.
        const std::string path = dir.File("script" + std::to_string(++scripts_) + ".txt");
        std::ofstream(path) << text;
        return path;
    }
    // A value in a store file after a run; nothing when the key does not exist.
    static std::optional<std::string> Stored(const std::string& path, const std::string& key, const std::string& name) {
        std::unique_ptr<SqliteSettingsStore> opened = testing::OpenStore(path);
        RecordingMessageSink messages;
        basINIRegistry registry(*opened, messages);
        // Checking the key first gives nullopt for a key that was never written, instead of
        // whatever GetRegValue answers for it.
        if (!registry.RegKeyExists(HKEY_LOCAL_MACHINE, key)) {
            return std::nullopt;
        }
        return registry.GetRegValue(HKEY_LOCAL_MACHINE, key, name).Text();
    }

    TempDir dir;
    // Only a path: nothing creates the file before a run, as the help test relies on.
    std::string store = dir.File("settings.db");

private:
    int scripts_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The script.

TEST_F(SimulatorCommandTest, AMalformedScriptIsRefusedWithItsLineBeforeTheRun) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"5 police\n3 police\n", 2},  // the times go backwards
        {"# an operator's day\n\n2 police\n2 fly\n", 4},
        {"1 mode 8\n", 1},
        {"1 mode -1\n", 1},
        {"1 mode\n", 1},
        {"1 mode two\n", 1},
        {"1 call 12\n", 1},
        {"1 call 1.5\n", 1},
        {"1 lights dim\n", 1},
        {"1 lights\n", 1},
        {"1 next 2\n", 1},
        {"1 close frmSetup now\n", 1},
        {"1 open\n", 1},
        {"1 click frmSetup\n", 1},
        {"1 click .cmdSave\n", 1},
        {"1 click frmSetup.optPhases(x)\n", 1},
        {"1 type frmTiming.txtStartHours\n", 1},
        {"1 type txtStartHours 7\n", 1},
        {"1 police\n2 set \"\\SOFTWARE\\Vek\\Corvane\" ColorMode\n", 2},
        {"1 set \"\\SOFTWARE\\Vek\\Corvane\" ColorMode 2 3\n", 1},
        {"1 police\n2 police\n3 set \"\\SOFTWARE\\Vek\\Corvane\" Note \"no end\n", 3},
        {"soon police\n", 1},
        {"-1 police\n", 1},
        {"7\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets its own store, named by its index in the array, so no earlier case can
        // have written it.
        const std::string caseStore = dir.File("refused-" + std::to_string(&c - cases) + ".db");
        const CommandRun run =
            RunWithout({"--store", caseStore, "--start", kMondayMorning, "--for", "10", "--script", Script(c.script)});
        // Exit status 2 marks a refusal, with the offending script line named on the error stream.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(NamesLine(run.err, c.line)) << run.err;
        EXPECT_EQ(run.out, "");
        // Nothing ran: not even the start-up loader wrote its defaults.
        EXPECT_EQ(Stored(caseStore, "\\SOFTWARE\\Vek\\Corvane\\Prog0", "Flash"), std::nullopt);
    }
}

// Quoted and unquoted key paths, comments after a value and alone on a line, indented comments and
// blank lines must all be accepted in one script.
TEST_F(SimulatorCommandTest, ScriptsTakeCommentsAndQuotedTextsInSet) {
    const std::string script = Script(
        "# Program 3's phase 1, written while the start-up flash runs.\n"
        "2 set \"\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase1\" 1 \"2.55\"   # its green\n"
        "   # an indented comment\n"
        "\n"
        "2 set \\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase1 4 3\n"
        "2 set \"\\SOFTWARE\\Vek\\Corvane\" Note \"a \\\"quoted\\\" # text in C:\\\\corvane\"\n");
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "9", "--script", script});
    // Status 0 means the whole script parsed and ran; the error text is shown if not.
    ASSERT_EQ(run.status, 0) << run.err;
    // The green length written at 2 s is in force when Run begins at 6.100, and so is the yellow
    // length, at 8.700.
    EXPECT_EQ(LinesOfKind(run.out, "ring"),
              (std::vector<std::string>{"6.100 ring 1 1 1 2.5500 GREEN", "6.100 ring 2 5 1 4.0000 GREEN",
                                        "8.700 ring 1 1 4 3.0000 YELLOW"}));
    // Inside quotes, '#' is text and not a comment; backslash-quote gives a quote and a doubled
    // backslash gives one backslash.
    EXPECT_EQ(Stored(store, "\\SOFTWARE\\Vek\\Corvane", "Note"), "a \"quoted\" # text in C:\\corvane");
}

TEST(SimulationScriptTest, TypeTakesTheRestOfItsLineAsItStands) {
    std::istringstream script(
        "5 type frmTiming.txtYellowInterval(2) 3 # not a comment\n"
        "6 type frmTiming.txtStartHours \"\"\n"
        "7 type frmTiming.txtStartMinutes  \"05\"\r\n"
        "8 click frmSetup.optPhases(0)   # a comment\n"
        "9 type frmTiming.txtStartMinutes 1\r\r\n");
    // Parsing alone, without a run: the actions keep their times, windows, controls and texts for
    // inspection.
    const ParsedScript parsed = ParseSimulationScript(script);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 5u);
    EXPECT_EQ(parsed.actions[0].kind, ScriptActionKind::Type);
    EXPECT_EQ(parsed.actions[0].form, "frmTiming");
    // The control keeps its index in parentheses as part of its name.
    EXPECT_EQ(parsed.actions[0].control, "txtYellowInterval(2)");
    // After "type" and the control, the rest of the line is the text as written, '#' included.
    EXPECT_EQ(parsed.actions[0].text, "3 # not a comment");
    EXPECT_EQ(parsed.actions[1].text, "");
    // One space separates the control from its text; the second space and the quotes stay in the
    // text.
    EXPECT_EQ(parsed.actions[2].text, " \"05\"");
    EXPECT_EQ(parsed.actions[3].kind, ScriptActionKind::Click);
    // A click takes no text, so its trailing comment is dropped.
    EXPECT_EQ(parsed.actions[3].control, "optPhases(0)");
    // Only the line's own end is dropped: a carriage return before it belongs to the text.
    EXPECT_EQ(parsed.actions[4].text, "1\r");
}

TEST_F(SimulatorCommandTest, AnActionRunsAfterEveryTickDueAtItsTimeAndNotAfterTheEnd) {
    // At 6.000 the start-up flash ends in Run before the operator chooses Police Flash.
    const std::string script = Script("6 mode 2\n9.25 mode 1\n11 mode 2\n");
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "10", "--trace", "mode,ring", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    // An action at a moment runs after that moment's ticks: Run starts at 6.000 before mode 2, and
    // after mode 1 at 9.250 the rings begin on the next tick, 9.300. The action at 11 is past the
    // end at 10 and never runs.
    EXPECT_EQ(LinesOf(run.out), (std::vector<std::string>{
                                    "6.000 mode 1 run",
                                    "6.000 mode 2 Police Flash",
                                    "9.250 mode 1 run",
                                    "9.300 ring 1 1 1 4.0000 GREEN",
                                    "9.300 ring 2 5 1 4.0000 GREEN",
                                }));
}

TEST_F(SimulatorCommandTest, AnActionTheOperatorCannotDoIsTracedAsAnErrorAndTheRunGoesOn) {
    const std::string script = Script(
        "0.5 police\n"  // the controller window is not open yet
        "8 mode 3\n"    // Program Flash is disabled
        "8 mode 0\n"    // Startup Flash too
        "8 mode 5\n"    // Conflict Detected too
        "8 mode 6\n"    // Railroad Pre-Empt is hidden
        "8.5 call 0\n"  // a phase panel has no CALL button
        "8.5 call 8\n"  // Ped 2 is included automatically: its CALL button is hidden
        "9 next\n"      // Next is disabled outside Manual Advance
        "10 mode 7\n"
        "11 next\n"
        "12 mode 2\n");
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "13", "--trace", "mode,error", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    // Every refused action leaves one error line at its time, and the run goes on. "11 next" is
    // accepted in Manual Advance and leaves no mode or error line.
    const std::vector<std::string> expected = {
        "0.500 error",
        "6.000 mode 1 run",
        "8.000 error",
        "8.000 error",
        "8.000 error",
        "8.000 error",
        "8.500 error",
        "8.500 error",
        "9.000 error",
        "10.000 mode 7 Manual Advance",
        "12.000 mode 2 Police Flash",
    };
    ASSERT_EQ(lines.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind(x, 0) == 0 is a prefix test: each line must begin with its expected time and kind.
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
        if (KindOf(lines[i]) == "error") {
            // error "TEXT", with some text.
            const std::string quoted = lines[i].substr(expected[i].size());
            // What follows "error" must be a space and a quoted text of at least one character,
            // e.g. ' "x"', which is four characters.
            EXPECT_TRUE(quoted.size() > 3 && quoted.rfind(" \"", 0) == 0 && quoted.back() == '"') << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]);
        }
    }
}

TEST_F(SimulatorCommandTest, WindowsOpenAndCloseByNameAndTheirControlsAnswerClicks) {
    const std::string script = Script(
        "2 open frmAbout\n"
        "3 click frmAbout.cmdOK\n"
        "4 click frmAbout.cmdOK\n"  // the window is hidden now
        "5 open frmAbout\n"         // still loaded: shown again, not loaded again
        "6 close frmAbout\n"
        "7 close frmAbout\n"
        "7 click frmAbout.cmdOK\n"
        "8 open frmPolicePanel\n"
        "8 click frmPolicePanel.optMode(3)\n"
        "8 click frmPolicePanel.cmdNone\n"
        "8 type frmPolicePanel.optMode(2) 2\n"
        "8 click frmPolicePanel.fraLights\n"
        "9 click frmPolicePanel.optMode(2)\n"
        "10 open frmNowhere\n"
        "11 close frmPolicePanel\n"
        "11 click frmPolicePanel.optMode(1)\n"
        "12 open frmAbout\n");
    const CommandRun run =
        Run({"--start", kMondayMorning, "--for", "13", "--trace", "ui,error,mode", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(run.out)) {
        // The controller window's own lines are another test's.
        if (line.find(" ui frmMain") == std::string::npos && TimeOf(line) >= 2) {
            lines.push_back(line);
        }
    }
    // has looks for an exact line; count counts lines beginning with a prefix.
    auto has = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted) != lines.end(); };
    auto count = [&](const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.starts_with(prefix); });
    };
    // Each load describes the window and every control once.
    EXPECT_EQ(lines.front(), "2.000 ui frmAbout text \"About Corvane\"");
    EXPECT_TRUE(has("2.000 ui frmAbout.cmdOK text \"OK\""));
    EXPECT_TRUE(has("2.000 ui frmAbout.cmdOK geometry 3960 1920 1095 375"));
    EXPECT_TRUE(has("2.000 ui frmAbout geometry 11700 6750 5400 2700"));
    EXPECT_TRUE(has("2.000 ui frmAbout visible 1"));
    EXPECT_TRUE(has("3.000 ui frmAbout visible 0"));
    EXPECT_TRUE(has("4.000 error \"frmAbout.cmdOK is hidden\""));
    EXPECT_TRUE(has("5.000 ui frmAbout visible 1"));
    // Showing a window that is still loaded describes none of its controls again.
    EXPECT_EQ(count("5.000 ui frmAbout.cmdOK"), 0);
    EXPECT_TRUE(has("6.000 ui frmAbout visible 0"));
    // Both the second close and the click at 7 s find the window gone, and each gives the same
    // error.
    EXPECT_EQ(count("7.000 error \"the window frmAbout is not open\""), 2);
    EXPECT_TRUE(has("8.000 ui frmPolicePanel visible 1"));
    EXPECT_TRUE(has("8.000 error \"frmPolicePanel.optMode(3) is disabled\""));
    EXPECT_TRUE(has("8.000 error \"the window frmPolicePanel has no control cmdNone\""));
    EXPECT_TRUE(has("8.000 error \"frmPolicePanel.optMode(2) is not a text box\""));
    EXPECT_TRUE(has("8.000 error \"frmPolicePanel.fraLights cannot be clicked\""));
    // Clicking an enabled option traces its new value, then the mode it selects.
    EXPECT_TRUE(has("9.000 ui frmPolicePanel.optMode(2) value 1"));
    EXPECT_TRUE(has("9.000 mode 2 Police Flash"));
    EXPECT_TRUE(has("10.000 error \"there is no window frmNowhere to open\""));
    // The police panel only hides: it stays loaded, and a hidden window's controls cannot be used.
    EXPECT_TRUE(has("11.000 ui frmPolicePanel visible 0"));
    EXPECT_TRUE(has("11.000 error \"frmPolicePanel.optMode(1) is hidden\""));
    EXPECT_TRUE(has("12.000 ui frmAbout.cmdOK text \"OK\"")) << "loaded afresh after its close box";
}

TEST_F(SimulatorCommandTest, TheControllerWindowIsDescribedAtItsLoadAndFollowedInUi) {
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "6.1", "--trace", "ui"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    // The controller window is described at its load at 1 s: its caption, label colours as hex, a
    // lamp's fill, a button's state and its visibility. At 6.100 the interval label changes to
    // GREEN.
    for (const char* wanted : {"1.000 ui frmMain text \"Corvane\"", "1.000 ui frmMain.lblLegend(0) text \" DATE\"",
                               "1.000 ui frmMain.lblLegend(0) back C0C0C0", "1.000 ui frmMain.lblLegend(0) fore FF0000",
                               "1.000 ui frmMain.Red(3) fill none", "1.000 ui frmMain.cmdCall(8) enabled 1",
                               "1.000 ui frmMain visible 1", "6.100 ui frmMain.lblInterval(0) text \"GREEN\""}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
    }
}

TEST_F(SimulatorCommandTest, CloseEndsTheRunWithAllOffWrittenAtOnce) {
    // At 6.000 the start of Run has just queued a burst of relay messages; they are never sent.
    const std::string script = Script("6 close\n20 mode 2\n");
    const CommandRun run =
        Run({"--start", kMondayMorning, "--for", "60", "--trace", "relay,mode,error,ring", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_FALSE(lines.empty());
    // The last line of the run is the relay message written by the close.
    EXPECT_EQ(lines.back(), "6.000 relay F0");
    for (const std::string& line : lines) {
        // Nothing after the close at 6 s is traced; the mode change at 20 s never runs.
        EXPECT_LE(TimeOf(line), 6.0) << line;
    }
    // The burst was queued at the end of the 6.000 moment, after the relay tick then: only the
    // close's "F0" is written at 6.000.
    int atTheClose = 0;
    for (const std::string& line : LinesOfKind(run.out, "relay")) {
        // Counts the relay lines at exactly 6.000; only the close's message may be among them.
        atTheClose += TimeOf(line) == 6.0 ? 1 : 0;
    }
    EXPECT_EQ(atTheClose, 1) << run.out;
}

// ---------------------------------------------------------------------------------------------
// The trace.

TEST_F(SimulatorCommandTest, TheDefaultTraceShowsModesProgramsAndRings) {
    // Errors, messages, lamps, labels and relay messages all happen here, but are not asked for.
    const std::string script = Script("7 mode 3\n7 set \"\\SOFTWARE\\Vek\\Nowhere\" X 1\n");
    // No --trace option: the default kinds alone must appear.
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "12", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> kinds;
    for (const std::string& line : LinesOf(run.out)) {
        kinds.insert(KindOf(line));
    }
    // Exactly three kinds, although the script also causes an error and a store message.
    EXPECT_EQ(kinds, (std::set<std::string>{"mode", "program", "ring"}));
}

TEST_F(SimulatorCommandTest, TraceTakesACommaListOrAllAndRefusesAnUnknownKind) {
    const std::string script = Script("7 mode 3\n7 set \"\\SOFTWARE\\Vek\\Nowhere\" X 1\n");
    auto kindsOf = [](const std::string& out) {
        std::set<std::string> kinds;
        for (const std::string& line : LinesOf(out)) {
            kinds.insert(KindOf(line));
        }
        return kinds;
    };

    // A comma list keeps exactly the named kinds.
    const CommandRun some = Run({"--start", kMondayMorning, "--for", "8", "--trace", "relay,mode", "--script", script});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(kindsOf(some.out), (std::set<std::string>{"relay", "mode"}));

    const CommandRun all = Run({"--start", kMondayMorning, "--for", "8", "--trace", "all", "--script", script});
    ASSERT_EQ(all.status, 0) << all.err;
    // "all" gives all eleven kinds this script produces.
    EXPECT_EQ(kindsOf(all.out), (std::set<std::string>{"mode", "program", "ring", "lamp", "relay", "label", "show",
                                                       "hide", "message", "error", "ui"}));

    // One unknown name in the list refuses the whole command line before anything runs.
    const CommandRun unknown = Run({"--start", kMondayMorning, "--for", "8", "--trace", "mode,colour"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--trace"), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.out, "");
}

TEST_F(SimulatorCommandTest, TraceLinesHaveTheirFormats) {
    // Lengths chosen to test rounding (1.23456) and zero lengths, plus a key path holding an
    // escaped quote, which gives a store message at 7 s.
    const std::string script = Script(
        "2 set \"\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase1\" 1 2.55\n"
        "2 set \"\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase1\" 4 1.23456\n"
        "2 set \"\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase1\" 5 0\n"
        "2 set \"\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase2\" 1 0\n"
        "7 set \"\\SOFTWARE\\Vek\\No\\\"where\" X 1\n");
    const CommandRun run = Run({"--start", kMondayMorning, "--for", "14", "--trace", "all", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);

    for (const std::string& line : lines) {
        // Every line of every kind has the time with three decimals and a lower-case kind.
        EXPECT_TRUE(HasTimeAndKind(line)) << line;
    }
    // Line breaks inside texts are written escaped, so the output holds no carriage return.
    EXPECT_EQ(run.out.find('\r'), std::string::npos);

    // Lengths with four decimals, rounded; captions without their trailing spaces.
    std::vector<std::string> ringOne;
    for (const std::string& line : LinesOfKind(run.out, "ring")) {
        if (line.find(" ring 1 ") != std::string::npos) {
            ringOne.push_back(line);
        }
    }
    // A zero-length interval is still traced, with 0.0000, at the moment it begins.
    EXPECT_EQ(ringOne, (std::vector<std::string>{
                           "6.100 ring 1 1 1 2.5500 GREEN",
                           "8.700 ring 1 1 4 1.2346 YELLOW",
                           "10.000 ring 1 1 5 0.0000 RED CLEAR",
                           "10.100 ring 1 2 1 0.0000 WALK",
                           "10.200 ring 1 2 2 3.0000 PED CLEAR",
                           "13.200 ring 1 2 4 2.0000 YELLOW",
                       }));

    // The relay line opens at the load and the queue's first message follows 5 ms later.
    const std::vector<std::string> relay = LinesOfKind(run.out, "relay");
    // Asserted first so the first two relay lines can be read.
    ASSERT_GE(relay.size(), 2u);
    EXPECT_EQ(relay[0], "1.000 relay CPA00000000");
    EXPECT_EQ(relay[1], "1.005 relay F0");

    // Labels keep their spaces inside the quotes.
    const std::vector<std::string> labels = LinesOfKind(run.out, "label");
    auto has = [](const std::vector<std::string>& in, const std::string& line) {
        return std::find(in.begin(), in.end(), line) != in.end();
    };
    EXPECT_TRUE(has(labels, "1.100 label lblStatus \" STARTUP FLASH\""));
    EXPECT_TRUE(has(labels, "1.100 label lblTime \"07:00:01  \""));
    EXPECT_TRUE(has(labels, "6.100 label lblStatus \" RUN\""));
    EXPECT_TRUE(has(labels, "6.100 label lblInterval(0) \"GREEN\""));

    // A store message: two lines, its path with backslashes and a quote.
    EXPECT_EQ(LinesOfKind(run.out, "message"),
              (std::vector<std::string>{
                  "7.000 message \"Unable to Open the Registry Path: \\r\\n[SOFTWARE\\\\Vek\\\\No\\\"where]\""}));
}

// Texts are put in double quotes, with quote, backslash, CR and LF escaped: say "hi" becomes "say
// \"hi\"" with its inner quotes escaped.
TEST(SimulatorTraceWriterTest, QuotesEscapeQuotesBackslashesAndLineBreaks) {
    EXPECT_EQ(QuotedText(""), "\"\"");
    EXPECT_EQ(QuotedText(" RUN"), "\" RUN\"");
    EXPECT_EQ(QuotedText("say \"hi\""), "\"say \\\"hi\\\"\"");
    EXPECT_EQ(QuotedText("C:\\corvane"), "\"C:\\\\corvane\"");
    EXPECT_EQ(QuotedText("one\r\ntwo"), "\"one\\r\\ntwo\"");
}

TEST(SimulatorTraceWriterTest, ControlChangesBecomeLabelShowAndHideLinesAtTheirTime) {
    std::ostringstream out;
    std::int64_t nowMs = 0;
    // The writer's clock reads nowMs, so each change below is traced at the time set just before
    // it; only four kinds are written.
    TraceWriter writer(out, *ParseTraceKinds("label,show,hide,error"), [&nowMs] { return nowMs; });
    Form form("frmMain", "Corvane");
    // The writer observes the form, so control changes reach it without further calls.
    form.AddObserver(writer);
    Label phase(form, "lblPhase(0)");
    Frame panel(form, "fraLoadSwitch(3)");

    nowMs = 5;
    phase.SetCaption("a \"b\" \\ c\r\nd");
    phase.SetCaption("a \"b\" \\ c\r\nd");  // unchanged: no line
    // 61005 ms is written as 61.005 s.
    nowMs = 61005;
    panel.SetVisible(false);
    // A day's worth of milliseconds is written as 86400.000: the time keeps counting seconds and
    // does not wrap.
    nowMs = 86400000;
    panel.SetVisible(true);
    // The error is stamped with the same clock as the changes before it.
    writer.Error("the button \"Next\" is disabled");

    EXPECT_EQ(LinesOf(out.str()), (std::vector<std::string>{
                                      "0.005 label lblPhase(0) \"a \\\"b\\\" \\\\ c\\r\\nd\"",
                                      "61.005 hide fraLoadSwitch(3)",
                                      "86400.000 show fraLoadSwitch(3)",
                                      "86400.000 error \"the button \\\"Next\\\" is disabled\"",
                                  }));
}

// ---------------------------------------------------------------------------------------------
// The command line.

TEST_F(SimulatorCommandTest, StartSetsTheVirtualClock) {
    // Sunday 03:00 belongs to Saturday 21:00's program 6, a flash program.
    const CommandRun sunday = Run({"--start", "2026-12-13 03:00:00", "--for", "7"});
    // The start moment alone chooses the program: at this one the default schedule gives program 6
    // and mode 3 at 6.000.
    ASSERT_EQ(sunday.status, 0) << sunday.err;
    EXPECT_EQ(LinesOf(sunday.out), (std::vector<std::string>{"6.000 program 6", "6.000 mode 3 Program flash"}));

    const CommandRun monday = Run({"--start", kMondayMorning, "--for", "6.1"});
    // A run of 6.1 s includes the lines at exactly 6.100, so the end moment is inclusive.
    EXPECT_EQ(LinesOf(monday.out),
              (std::vector<std::string>{"6.000 program 3", "6.000 mode 1 run", "6.100 ring 1 1 1 4.0000 GREEN",
                                        "6.100 ring 2 5 1 4.0000 GREEN"}));
}

TEST_F(SimulatorCommandTest, ForRunsSixtySecondsUnlessToldOtherwise) {
    const CommandRun byDefault = Run({"--start", kMondayMorning});
    const CommandRun sixty = Run({"--start", kMondayMorning, "--for", "60"});
    const CommandRun longer = Run({"--start", kMondayMorning, "--for", "62"});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    // Without --for the run lasts 60 s, so both outputs are the same.
    EXPECT_EQ(byDefault.out, sixty.out);
    EXPECT_LE(TimeOf(LinesOf(sixty.out).back()), 60.0);
    // Two more seconds give more lines, showing 60 s is the limit and not the end of the activity.
    EXPECT_GT(LinesOf(longer.out).size(), LinesOf(sixty.out).size());
}

TEST_F(SimulatorCommandTest, AWrongCommandLineIsRefusedBeforeTheRun) {
    // Calendar and time errors, wrongly spelled durations, options missing their values, an
    // unknown option and a stray word.
    const std::vector<std::vector<std::string>> refused = {
        {"--start", "2026-02-29 10:00:00"},
        {"--start", "2026-12-07"},
        {"--start", "2026-12-07T07:00:00"},
        {"--start", "07:00:00"},
        {"--start", "2026-12-07 07:-1:00"},
        {"--for", "-1"},
        {"--for", "a minute"},
        {"--for", "60s"},
        {"--for"},
        {"--start"},
        {"--script"},
        {"--trace"},
        {"--speed", "2"},
        {"now"},
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const std::vector<std::string>& arguments = refused[i];
        // Names the case by its option and, when it has one, its value.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments.back() : ""));
        const std::string caseStore = dir.File("refused-" + std::to_string(i) + ".db");
        std::vector<std::string> withStore = {"--store", caseStore};
        withStore.insert(withStore.end(), arguments.begin(), arguments.end());
        const CommandRun run = RunWithout(withStore);
        EXPECT_EQ(run.status, 2);
        // The error must name the offending option or word.
        EXPECT_NE(run.err.find(arguments.front()), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // The start-up loader never ran on a refused command line.
        EXPECT_EQ(Stored(caseStore, "\\SOFTWARE\\Vek\\Corvane\\Prog0", "Flash"), std::nullopt);
    }
}

TEST_F(SimulatorCommandTest, HelpDescribesTheOptionsAndRunsNothing) {
    const CommandRun run = Run({"--help"});
    // Help succeeds with status 0 and writes nothing to the error stream.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("usage: corvane-sim"), std::string::npos) << run.out;
    for (const char* word : {"--store", "--start", "--for", "--script", "--trace", "mode", "program", "ring", "lamp",
                             "relay", "label", "show", "hide", "message", "error", "all"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
    // Nothing runs, so no store file is created.
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(SimulatorCommandTest, TheStoreComesFromStoreElseFromTheEnvironment) {
    const std::string fromEnvironment = dir.File("environment.db");
    const char* previous = std::getenv("CORVANE_STORE");
    // The old value is copied, as setenv may overwrite the text getenv pointed to.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("CORVANE_STORE", fromEnvironment.c_str(), 1);

    const CommandRun given = Run({"--start", kMondayMorning, "--for", "2"});
    EXPECT_EQ(given.status, 0) << given.err;
    // An explicit --store wins: the file the environment names is never created.
    EXPECT_FALSE(std::filesystem::exists(fromEnvironment));
    // Program 12's Flash value shows the defaults were written into the store given.
    EXPECT_EQ(Stored(store, "\\SOFTWARE\\Vek\\Corvane\\Prog12", "Flash"), "1");

    // Without --store, the environment variable names the store.
    const CommandRun environment = RunWithout({"--start", kMondayMorning, "--for", "2"});
    EXPECT_EQ(environment.status, 0) << environment.err;
    EXPECT_EQ(Stored(fromEnvironment, "\\SOFTWARE\\Vek\\Corvane\\Prog12", "Flash"), "1");

    // Restores the variable as it was, so later tests see the same environment.
    if (saved) {
        setenv("CORVANE_STORE", saved->c_str(), 1);
    } else {
        unsetenv("CORVANE_STORE");
    }
}

TEST_F(SimulatorCommandTest, AnUnusableStoreStopsTheRunNamingTheFile) {
    const std::string garbage = dir.File("garbage.db");
    const std::string text = "this is no settings store, only text that happens to be here\n";
    std::ofstream(garbage) << text;
    const CommandRun notAStore = RunWithout({"--store", garbage, "--start", kMondayMorning, "--for", "2"});
    // A file that is not a store stops the run with status 2 and names the file.
    EXPECT_EQ(notAStore.status, 2);
    EXPECT_NE(notAStore.err.find(garbage), std::string::npos) << notAStore.err;
    EXPECT_EQ(notAStore.out, "");
    std::ifstream in(garbage);
    // The file must keep its text: the refused store is not overwritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    const std::string folder = dir.File("a-folder");
    std::filesystem::create_directory(folder);
    // A folder given as the store is refused the same way.
    const CommandRun aFolder = RunWithout({"--store", folder, "--start", kMondayMorning, "--for", "2"});
    EXPECT_EQ(aFolder.status, 2);
    EXPECT_NE(aFolder.err.find(folder), std::string::npos) << aFolder.err;
    EXPECT_EQ(aFolder.out, "");
}

TEST_F(SimulatorCommandTest, AMissingScriptIsNamed) {
    const std::string missing = dir.File("no-such-script.txt");
    // A script that does not exist is refused before the run, with its path named.
    const CommandRun run = Run({"--start", kMondayMorning, "--script", missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(SimulatorCommandTest, TheProgramRunsFromTheCommandLine) {
    auto shell = [](const std::string& command, std::string& out) {
        // The real binary is run through the shell. CORVANE_SIM_BINARY is a string literal pasted
        // into the command, and paths are wrapped in single quotes for the shell.
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t read;
        // Reads until fread returns 0, so output of any length is kept whole.
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, read);
        }
        const int status = pclose(pipe);
        // pclose gives a wait status; WIFEXITED and WEXITSTATUS turn it into the exit code, and -1
        // stands for no normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(shell("'" CORVANE_SIM_BINARY "' --store '" + store + "' --start '" + kMondayMorning + "' --for 6.1", out),
              0);
    // The exact default output with '\n' line ends, as the in-process run gives.
    EXPECT_EQ(out, "6.000 program 3\n6.000 mode 1 run\n6.100 ring 1 1 1 4.0000 GREEN\n6.100 ring 2 5 1 4.0000 GREEN\n");

    std::string refused;
    // The error text goes to /dev/null; the invalid "--for soon" must still give status 2 and no
    // output.
    EXPECT_EQ(shell("'" CORVANE_SIM_BINARY "' --store '" + store + "' --for soon 2>/dev/null", refused), 2);
    EXPECT_EQ(refused, "");
}

}  // namespace
}  // namespace corvane
