/*
 * Holds the command-line pieces shared by the virtual-time programs: the usage lines, the option
 * defaults, taking one option with its value, reading the script and opening the store. A program
 * builds SimulatorOptions and passes each option and value to TakeSimulatorOption. It then calls
 * ReadScript and OpenSimulatorStore, which print any problem on err after the program's name and
 * report failure through their result.
 */
#include "sim/SimulatorCommandLine.h"

#include <ctime>
#include <fstream>

#include "platform/LineReader.h"
#include "platform/PrintableText.h"
#include "settings/SettingValue.h"
#include "settings/StoreLocation.h"

namespace corvane {
namespace {

// The local wall-clock time, the default start: tm_year counts from 1900 and tm_mon from 0, hence
// the offsets, while tm_wday (0 for Sunday) passes through as is.
LocalDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

}  // namespace

// Takes the defaults as text so each program shows its own, such as "60" and
// "mode,program,ring,conflict" for corvane-sim.
std::string SimulatorOptionsUsage(const std::string& defaultSeconds, const std::string& defaultKinds) {
    return R"(  --store PATH     the settings store; otherwise $CORVANE_STORE, otherwise
                   /var/lib/corvane/settings.db
  --start TIME     the local date and time at which the program starts (default: now)
  --for SECONDS    virtual seconds to run (default )" +
           defaultSeconds + R"()
  --script FILE    operator actions, one per line: T ACTION ARGUMENTS, T in seconds:
                     mode N | lights on | lights off | next | call I | police |
                     set KEY NAME TEXT | close        ("#" starts a comment)
                   and the windows, by name, as an operator uses them:
                     open FORM | click FORM.CONTROL[(I)] |
                     type FORM.CONTROL[(I)] TEXT | close FORM
                   (open frmPreview, click frmPreviewSettings.optRYGHousing(3))
  --trace KINDS    a comma list of mode, program, ring, lamp, conflict, relay, label,
                   show, hide, message, error, ui; or all
                   (default: )" +
           defaultKinds + ")\n";
}

// The store path and a start of now are set here, so a later --store or --start simply overwrites
// them.
SimulatorOptions::SimulatorOptions(double defaultSeconds, std::set<TraceKind> defaultKinds)
    : storePath(DefaultStorePath()), start(LocalNow()), seconds(defaultSeconds), kinds(std::move(defaultKinds)) {}

std::optional<std::string> TakeSimulatorOption(const std::string& option, const std::string& value,
                                               SimulatorOptions& options) {
    // An empty --script would otherwise read as no script in ReadScript, and an empty --store as a
    // path; both are refused instead.
    if (value.empty() && (option == "--store" || option == "--script")) {
        return option + " needs a file name, not an empty text";
    }
    if (option == "--store") {
        options.storePath = value;
    } else if (option == "--start") {
        const std::optional<LocalDateTime> parsed = ParseLocalDateTime(value);
        if (!parsed) {
            return "--start takes a date and time as \"YYYY-MM-DD HH:MM:SS\"";
        }
        options.start = *parsed;
    } else if (option == "--for") {
        const std::optional<double> parsed = ParseNumber(value);
        // Accepts 0 to 1e9 seconds: "-1", "2e9" and text that is not a number are refused. A run
        // of 0 seconds performs only the actions at time 0.
        if (!parsed || *parsed < 0 || *parsed > 1e9) {
            return "--for takes a number of seconds";
        }
        options.seconds = *parsed;
    } else if (option == "--script") {
        options.scriptPath = value;
    } else if (option == "--trace") {
        const std::optional<std::set<TraceKind>> parsed = ParseTraceKinds(value);
        if (!parsed) {
            return "--trace takes a comma list of trace kinds, or all";
        }
        options.kinds = *parsed;
    } else {
        // Nothing, so that the caller can try options of its own before calling this one unknown.
        return std::nullopt;
    }
    // The empty text means the option was taken.
    return "";
}

bool ReadScript(const std::string& program, const SimulatorOptions& options, ParsedScript& script, std::ostream& err) {
    // With no --script the script stays empty and the run has no actions.
    if (options.scriptPath.empty()) {
        return true;
    }
    std::ifstream file;
    if (const std::string problem = OpenTextFile(options.scriptPath, file); !problem.empty()) {
        err << program << ": cannot read the script " << options.scriptPath << ": " << problem << '\n';
        return false;
    }
    // A nonzero errorLine marks a malformed script. PrintableText escapes control characters in
    // the error so that the message stays on one line.
    script = ParseSimulationScript(file);
    if (script.errorLine != 0) {
        err << program << ": " << options.scriptPath << ", line " << script.errorLine << ": "
            << PrintableText(script.error) << '\n';
        return false;
    }
    return true;
}

SimulatorStore OpenSimulatorStore(const std::string& program, const SimulatorOptions& options, std::ostream& err) {
    const std::string& path = options.storePath;
    OpenedStore opened = SqliteSettingsStore::Open(path);
    if (!opened.store) {
        err << program << ": cannot use the settings store " << path << ": " << opened.Problem(path) << '\n';
        // An empty SimulatorStore, whose null store tells the caller to stop.
        return {};
    }
    // A store that opens but refuses writes is only warned about; the run goes on with it.
    if (!opened.writesRefused.empty()) {
        err << program << ": the settings store " << path << ": " << opened.writesRefused << '\n';
    }
    // The conflict log is opened on the same path as the settings.
    return {std::move(opened.store), SqliteConflictLog::Open(path)};
}

}  // namespace corvane
