/*
 * Runs corvane-sim. It reads the command line into SimulatorOptions through the shared option
 * taker, then reads the script and opens the store, and then drives a Simulation through the
 * script's actions in time order and on to the end of the run. A failure before the run returns 2
 * with a message on err. A finished run returns 0. The trace's clock reads the simulation's
 * virtual time once the simulation exists, and 0 before it does.
 */
#include "sim/SimulatorCommand.h"

#include <cmath>
#include <iostream>

#include "sim/Simulation.h"
#include "sim/SimulatorCommandLine.h"

namespace corvane {
namespace {

std::string Usage() {
    return R"(usage: corvane-sim [--store PATH] [--start "YYYY-MM-DD HH:MM:SS"] [--for SECONDS]
                  [--script FILE] [--trace KINDS]

Runs the Corvane controller in virtual time, from its start-up on, and prints what it does.
A day runs in seconds; the settings store is the real one.

)" + SimulatorOptionsUsage("60", "mode,program,ring,conflict") +
           R"(
Each trace line is "T KIND ...", T in virtual seconds with three decimals.
)";
}

// Returns 2, the same exit code that a script or store that cannot be used gives.
int UsageError(std::ostream& err, const std::string& problem) {
    err << "corvane-sim: " << problem << "\n\n" << Usage();
    return 2;
}

}  // namespace

int RunSimulator(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    SimulatorOptions options(60, DefaultTraceKinds());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help") {
            out << Usage();
            return 0;
        }
        // Every option takes a value, so a last argument cannot be complete: "--for" alone there
        // gives "--for needs a value", and a bare "x" gives "unexpected x".
        if (i + 1 == arguments.size()) {
            return UsageError(err, option.starts_with("--") ? option + " needs a value" : "unexpected " + option);
        }
        // Nothing means the option is not a shared one, an empty text means it was taken, and any
        // other text is what is wrong with its value.
        const std::optional<std::string> problem = TakeSimulatorOption(option, arguments[++i], options);
        if (!problem) {
            return UsageError(err, "unknown option " + option);
        }
        if (!problem->empty()) {
            return UsageError(err, *problem);
        }
    }

    ParsedScript script;
    if (!ReadScript("corvane-sim", options, script, err)) {
        return 2;
    }
    const SimulatorStore opened = OpenSimulatorStore("corvane-sim", options, err);
    if (!opened.store) {
        return 2;
    }

    // For example, --for 2.5 gives 2500 ms; llround rounds to the nearest millisecond.
    const std::int64_t endMs = std::llround(options.seconds * 1000);
    Simulation* running = nullptr;
    TraceWriter trace(out, options.kinds, [&running] { return running ? running->NowMs() : 0; });
    Simulation simulation(*opened.store, *opened.conflictLog, options.start, &trace);
    running = &simulation;
    for (const ScriptAction& action : script.actions) {
        // Breaking rather than skipping stops at the first action past the end, or after a close
        // has ended the run.
        if (action.atMs > endMs || simulation.Ended()) {
            break;
        }
        simulation.RunUntil(action.atMs);
        // An action that cannot be done becomes an error line in the trace and does not end the
        // run.
        if (const std::optional<std::string> problem = simulation.Perform(action)) {
            trace.Error(*problem);
        }
    }
    // Runs out the remaining time even when the script ends early or is empty.
    simulation.RunUntil(endMs);
    out.flush();
    return 0;
}

}  // namespace corvane
