/*
 * Runs the corvane-traffic command. It parses the command line into simulator and traffic options,
 * then loads the demand, the script and the store. It runs the controller against SUMO once, or
 * once for each program given to --compare, then prints the reports side by side and, if asked,
 * writes them as CSV. Each run starts its own SUMO instance and Simulation, joins them through
 * TrafficRun, and pins its timing program through the main window's creation hook. The exit status
 * is 2 for usage, input, start-up or report-writing problems, and 1 when SUMO stopped mid-run but
 * its measures were still reported.
 */
#include "traffic/TrafficCommand.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/frmMain.h"
#include "platform/LineReader.h"
#include "settings/SettingsAccess.h"
#include "sim/SimulatorCommandLine.h"
#include "traffic/ProgressBar.h"
#include "traffic/TrafficReport.h"
#include "traffic/TrafficRun.h"

namespace corvane {
namespace {

constexpr const char* kProgram = "corvane-traffic";

std::string Usage() {
    return R"(usage: corvane-traffic [--store PATH] [--start "YYYY-MM-DD HH:MM:SS"] [--for SECONDS]
                       [--script FILE] [--trace KINDS] [--demand FILE] [--seed N]
                       [--report FILE] [--compare PROGRAM_A PROGRAM_B] [--gui] [--gui-settings FILE]

Runs the Corvane controller in virtual time with traffic on its intersection: SUMO moves
vehicles and pedestrians under the controller's lamps, one step of 0.1 s for every 100 ms of
virtual time, and the delays, queues and stops they meet are printed at the end.

)" + SimulatorOptionsUsage("3600", "none") +
           R"(  --demand FILE    vehicles per hour for each movement and pedestrians per hour for each
                   crossing (default: the moderate demand installed with the program)
  --seed N         the random seed of the arrivals and of SUMO (default 1)
  --report FILE    also writes the measures to FILE as CSV
  --compare A B    runs the same demand and seed twice, under timing program A and then B
                   whatever the time of day, and prints the two side by side
  --gui            shows the run in sumo-gui
  --gui-settings FILE
                   as --gui, with sumo-gui's view settings from FILE (viewport, delay, snapshots)
  --network FILE   the SUMO network (default: the one built with the program)
)";
}

// Returns the exit status 2 that RunTraffic passes back for a bad command line, after printing the
// problem and the full usage text.
int UsageError(std::ostream& err, const std::string& problem) {
    err << kProgram << ": " << problem << "\n\n" << Usage();
    return 2;
}

// The folder of the traffic files built and installed with the program: share/corvane/traffic
// beside the folder the program runs from, in a build tree as in an installation.
std::filesystem::path TrafficDataFolder() {
    std::error_code error;
    // If read_symlink fails, the path is left empty and the folder becomes relative to the working
    // directory. The two parent_path steps climb from the executable to the folder above the one
    // it sits in.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "share" / "corvane" / "traffic";
}

struct TrafficOptions {
    std::string demandPath = TrafficDataFolder() / "demand.txt";
    std::string networkPath = TrafficDataFolder() / "intersection.net.xml";
    std::uint64_t seed = 1;
    std::string reportPath;
    std::vector<std::int32_t> programs;  // pinned for each run; empty: one run by the time of day
    bool gui = false;
    std::string guiSettings;
};

// Reads the traffic options; "" or what is wrong.
std::string TakeTrafficOption(const std::vector<std::string>& arguments, std::size_t& i, TrafficOptions& options) {
    const std::string& option = arguments[i];
    // The check below needs two arguments after --compare and one after any other option: with i
    // at --compare, i + 2 must still be a valid index.
    const std::size_t values = option == "--compare" ? 2 : 1;
    if (i + values >= arguments.size()) {
        return option + (values == 2 ? " needs two timing programs" : " needs a value");
    }
    const std::string& value = arguments[++i];
    if (value.empty() && option != "--compare") {
        return option + " needs a value, not an empty text";
    }
    if (option == "--demand") {
        options.demandPath = value;
    } else if (option == "--network") {
        options.networkPath = value;
    } else if (option == "--report") {
        options.reportPath = value;
    } else if (option == "--gui-settings") {
        options.gui = true;
        options.guiSettings = value;
    } else if (option == "--seed") {
        const std::optional<std::int64_t> seed = ParseWholeNumber(value, 0, 2147483647);
        if (!seed) {
            return "--seed takes a whole number from 0 to 2147483647";
        }
        options.seed = static_cast<std::uint64_t>(*seed);
    } else if (option == "--compare") {
        // Advances i a second time, so after --compare, i rests on its second program and the
        // caller's loop moves past both values.
        for (const std::string& text : {value, arguments[++i]}) {
            const std::optional<std::int64_t> program = ParseWholeNumber(text, 0, kProgramCount - 1);
            if (!program) {
                return "--compare takes two timing programs, each from 0 to 12";
            }
            options.programs.push_back(static_cast<std::int32_t>(*program));
        }
    } else {
        return "unknown option " + option;
    }
    return "";
}

// Makes `program` the one the time of day picks at every minute of the week.
void PinProgram(ControllerTables& tables, std::int32_t program) {
    // Every other entry loses its days, so the time of day has no other program to choose.
    for (ProgramSchedule& entry : tables.Programs) {
        entry.Days = 0;
    }
    ProgramSchedule& pinned = tables.Programs[static_cast<std::size_t>(program)];
    pinned.Days = 127;
    pinned.StartTime = 0;
}

struct RunSetup {
    const SimulatorOptions& simulator;
    const TrafficOptions& traffic;
    const TrafficDemand& demand;
    const ParsedScript& script;
    SimulatorStore& store;
};

// One run, pinned to `program` when given; its report, or nothing with the reason told on `err`.
std::optional<TrafficReport> RunOnce(const RunSetup& setup, std::optional<std::int32_t> program, std::ostream& out,
                                     std::ostream& err, bool showProgress, int& status) {
    TrafficSimulatorSettings settings{setup.traffic.networkPath, setup.traffic.seed, setup.traffic.gui,
                                      setup.traffic.guiSettings};
    std::string problem;
    const std::unique_ptr<TrafficSimulator> traffic = StartTrafficSimulator(settings, problem);
    if (!traffic) {
        err << kProgram << ": SUMO cannot start on " << setup.traffic.networkPath << ": " << problem << '\n';
        status = 2;
        return std::nullopt;
    }
    Simulation* running = nullptr;
    // The trace's clock reads through running, which stays null until the Simulation exists, so
    // anything traced before then is stamped 0. The trace must come first because the Simulation
    // is given a pointer to it.
    TraceWriter trace(out, setup.simulator.kinds, [&running] { return running ? running->NowMs() : 0; });
    Simulation controller(*setup.store.store, *setup.store.conflictLog, setup.simulator.start, &trace);
    running = &controller;
    if (program) {
        // The pin is applied through the main window's creation hook rather than here. The program
        // number is copied into the lambda.
        controller.Program().onMainWindowCreated.push_back(
            [&controller, pinned = *program](frmMain&) { PinProgram(controller.Program().tables, pinned); });
    }

    TrafficRun run(controller, *traffic, setup.demand, setup.traffic.seed);
    // Converts seconds to whole milliseconds, rounded: 3600 s gives 3600000 ms.
    const std::int64_t endMs = std::llround(setup.simulator.seconds * 1000);
    ProgressBar progress(err, showProgress);
    // Every simulation step offers the bar a redraw, and ProgressBar itself limits how often it
    // draws.
    run.onStep = [&] { progress.Show(run.NowMs(), endMs, run.VehiclesInNetwork()); };
    const std::optional<std::string> stopped =
        run.RunUntil(endMs, setup.script.actions,
                     [&trace](const ScriptAction&, const std::string& refused) { trace.Error(refused); });
    // Erases the bar before the messages below, so that they start on a clean line.
    progress.Finish();
    if (program && IsTrue(controller.Program().tables.Programs[static_cast<std::size_t>(*program)].Flash)) {
        err << kProgram << ": program " << *program << " is a flash program: the controller flashed throughout\n";
    }
    if (stopped) {
        err << kProgram << ": SUMO stopped at " << run.NowMs() / 1000.0 << " s: " << *stopped << '\n';
        status = 1;
    }
    // A run that SUMO stopped early still returns its measures, with status already set to 1.
    return run.Measures().Report();
}

}  // namespace

int RunTraffic(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress) {
    SimulatorOptions simulator(3600, {});
    TrafficOptions traffic;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // --help ends parsing at once with status 0, even when later arguments are wrong.
        if (option == "--help") {
            out << Usage();
            return 0;
        }
        if (option == "--gui") {
            traffic.gui = true;
            continue;
        }
        // Tries the shared simulator options first, with the next argument as the value. An empty
        // problem means the option was taken along with its value, and no result means it is not a
        // simulator option.
        if (i + 1 < arguments.size()) {
            if (const std::optional<std::string> problem = TakeSimulatorOption(option, arguments[i + 1], simulator)) {
                if (!problem->empty()) {
                    return UsageError(err, *problem);
                }
                ++i;
                continue;
            }
        }
        // A bare word is rejected outright. Anything that starts with -- falls through to the
        // traffic options, which reject names they do not know.
        if (!option.starts_with("--")) {
            return UsageError(err, "unexpected " + option);
        }
        if (const std::string problem = TakeTrafficOption(arguments, i, traffic); !problem.empty()) {
            return UsageError(err, problem);
        }
    }

    std::ifstream demandFile;
    if (const std::string problem = OpenTextFile(traffic.demandPath, demandFile); !problem.empty()) {
        err << kProgram << ": cannot read the demand " << traffic.demandPath << ": " << problem << '\n';
        return 2;
    }
    const ParsedDemand demand = ParseTrafficDemand(demandFile);
    // An errorLine of 0 means the demand parsed; any other value is the line the error is reported
    // on.
    if (demand.errorLine != 0) {
        err << kProgram << ": " << traffic.demandPath << ", line " << demand.errorLine << ": " << demand.error << '\n';
        return 2;
    }
    ParsedScript script;
    if (!ReadScript(kProgram, simulator, script, err)) {
        return 2;
    }
    SimulatorStore store = OpenSimulatorStore(kProgram, simulator, err);
    if (!store.store) {
        return 2;
    }

    // Without --compare, a single empty pin makes one run under whatever program the time of day
    // chooses.
    std::vector<std::optional<std::int32_t>> pins(traffic.programs.begin(), traffic.programs.end());
    if (pins.empty()) {
        pins.emplace_back();
    }
    const RunSetup setup{simulator, traffic, demand.demand, script, store};
    std::vector<NamedReport> reports;
    int status = 0;
    for (const std::optional<std::int32_t> program : pins) {
        std::optional<TrafficReport> report = RunOnce(setup, program, out, err, showProgress, status);
        // A run whose SUMO could not start ends the command at once, and the reports of any
        // earlier runs are not printed.
        if (!report) {
            return status;
        }
        reports.push_back({program ? "program " + std::to_string(*program) : "by time of day", *report});
    }

    WriteReportTable(out, reports);
    if (!traffic.reportPath.empty()) {
        std::ofstream csv(traffic.reportPath);
        WriteReportCsv(csv, reports);
        csv.close();
        // The stream is checked only after close, so a failure to open, to write or to flush all
        // end with status 2.
        if (!csv) {
            err << kProgram << ": cannot write the report " << traffic.reportPath << '\n';
            return 2;
        }
    }
    out.flush();
    return status;
}

}  // namespace corvane
